#pragma once
#include <QStringList>
#include <QVariant>

class CElementBase;

// What a copy writes over in an element that takes a source's values (a storey of a 楼层组, a
// room pasted onto, the room whose place a copy takes): each value of the element that differs from
// the source's, as the user knows it ("层高 3.6 → 3.3 m", "房间用途 会议室 → 办公室", "空调层 是 → 否"),
// in the order the element class names its columns, a room's floor area where its sizes are. What
// the element keeps (its name, place, key and record, air systems and group) is not among them.
class CValuesWrittenOver
{
public:
    static QStringList Of(const CElementBase& target, const CElementBase& source);
    // Of two rooms: what tells them apart at a glance, their floor areas and uses.
    static QStringList PlanAndUse(const CElementBase& target, const CElementBase& source);
    // A column of the element as the user knows it ("照明功率密度"), and a value of it in the same
    // words, with its unit ("26 ℃", "启用", "办公室").
    static QString ColumnCaption(const CElementBase& element, const QString& column);
    static QString ColumnValue(const QString& column, const QVariant& value);
};
