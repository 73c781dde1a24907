#pragma once
#include <QStringList>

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
};
