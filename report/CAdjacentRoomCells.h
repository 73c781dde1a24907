#pragma once
#include <QString>

class CAdjacentRoomSlab;
class CElementBase;
class CCalculate_Manager;
class CInsideWall;
class CRoom;

// What the run took beyond a partition (inside wall, floor slab or floor), as the book's tables
// print it: the option of the space beyond with the room it names, and the temperature difference
// (beyond minus this room, K). Cooling types print summer and winter, the detailed type each
// difference as the calculation library takes it for the option, the monthly and daily types those
// fixed for the year; the heating types the heating option. The estimates take no partitions:
// empty cells. A room or season the run leaves out took nothing: "不计".
class CAdjacentRoomCells
{
public:
    CAdjacentRoomCells(CCalculate_Manager& manager, int designType) : m_manager(manager), m_designType(designType) {}

    struct SCells
    {
        QString Status;
        QString Delta;
    };
    SCells Of(const CInsideWall& wall, const CRoom& room);
    SCells Of(const CAdjacentRoomSlab& slab, const CRoom& room);

    // The heating option the run takes for an inside wall, floor slab or floor of the room of the ID
    // (an inside door or window takes its wall's), the room beyond named
    // ("邻室“楼梯间”：无外门窗的非采暖房间"); empty for another element.
    QString HeatingStatusText(const CElementBase& element, int ownRoomId);

private:
    struct SBeyond;
    SCells Taken(const SBeyond& beyond, const CRoom& room);
    SCells Cooling(const SBeyond& beyond, const CRoom& room);
    SCells Heating(const SBeyond& beyond, const CRoom& room);
    QString Named(int roomId, const QString& option);
    // The caption of the heating option the run took towards the room of the ID.
    QString HeatingOption(int kind, int status, int roomId, int ownRoomId);

    CCalculate_Manager& m_manager;
    int m_designType;
};
