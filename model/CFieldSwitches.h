#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class CElementBase;

// A column the calculation reads only while another column of the same element, its switch, holds
// one of some values: a coefficient behind the tick that makes it the room's own ("自定义冬季得热修正
// 系数"), a temperature difference typed behind the adjacency choice "直接输入邻室温差", the sizes of
// an outside shade behind a shade type that has one. Written alone, such a value is stored and
// never read. Its bounds are the column's CFieldRanges entry.
struct SFieldSwitch
{
    int Type; // element type
    const char* Column;
    const char* Switch;
    QList<int> Values; // the switch's values under which the column is read
};

// Every editor writes such a column through here, so that no edit writes half a field.
class CFieldSwitches
{
public:
    // The entry of the element type's column; null for a column read whatever the element holds.
    static const SFieldSwitch* Find(int type, const QString& column);
    // Writes the value into the element's column and, where the column is read behind a switch that
    // holds none of its values, the switch too: to shown, what the editor shows or writes for the
    // switch, else (-1, none) to the first of them; a switch shown off stays so. A room's counting flags take the listing of its results
    // with them (CRoom::FollowCoolingCount, FollowHeatingCount).
    static void Write(CElementBase& element, const QString& column, const QVariant& value, int shown = -1);
};
