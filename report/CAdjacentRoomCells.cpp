#include "report/CAdjacentRoomCells.h"

#include "calc/CAdjacentRoomStates.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CPartitionDifference.h"
#include "calc/RoomDesignState.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourRoom.h"
#include "model/CRoom.h"
#include "report/StoredValueText.h"

namespace {
constexpr int kDetailedType = 3;
constexpr int kCoefficientOption = 5;

QString Difference(double value)
{
    return QString::number(value, 'f', 2);
}

QString Seasons(const QString& summer, const QString& winter)
{
    return QStringLiteral("夏季：%1；冬季：%2").arg(summer, winter);
}

// What stands for a side of the room the run does not calculate.
QString NotCounted()
{
    return QStringLiteral("不计");
}

QString NoDifference()
{
    return QStringLiteral("—");
}
} // namespace

// An element beyond which a space lies, by the columns the run reads of it.
struct CAdjacentRoomCells::SBeyond
{
    int Kind;
    int RoomId;
    bool Floor; // a floor slab or floor: the library's floor function
    double Coefficient;
    bool WinterCounted;
    int HeatingStatus;
    double HeatingTyped; // neighbour minus this room
    const CInsideWall* Wall;
    const CAdjacentRoomSlab* Slab;
};

CAdjacentRoomCells::SCells CAdjacentRoomCells::Of(const CInsideWall& wall, const CRoom& room)
{
    const SBeyond beyond{CInsideWall::TypeCode,
                         m_manager.AdjacentRooms().BeyondId(wall, room.ID),
                         false,
                         wall.Coefficient,
                         wall.Winter_Heat_Transfer,   wall.AdjacentRoomStatus_Heating, wall.Temperature_Range,
                         &wall,                       nullptr};
    return Taken(beyond, room);
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Of(const CAdjacentRoomSlab& slab, const CRoom& room)
{
    const SBeyond beyond{slab.Type(), m_manager.AdjacentRooms().BeyondId(slab, room.ID), true, slab.Coefficient_Value,
                         slab.bWinter_Heat_Transfer != 0, slab.AdjacentRoomStatus_Heating, slab.Temperature_Range,
                         nullptr,     &slab};
    return Taken(beyond, room);
}

QString CAdjacentRoomCells::Named(int roomId, const QString& option)
{
    const CNeighbourRoom* neighbour = m_manager.AdjacentRooms().Room(roomId);
    return neighbour ? QStringLiteral("邻室“%1”：%2").arg(neighbour->Name, option) : option;
}

QString CAdjacentRoomCells::HeatingStatusText(const CElementBase& element, int ownRoomId)
{
    const int status = m_manager.AdjacentRooms().HeatingStatus(element, ownRoomId);
    if (status < 0)
        return {};
    const int roomId = m_manager.AdjacentRooms().BeyondId(element, ownRoomId);
    return Named(roomId, HeatingOption(element.Type(), status, roomId, ownRoomId));
}

QString CAdjacentRoomCells::HeatingOption(int kind, int status, int roomId, int ownRoomId)
{
    QString option = CNeighbourRoom::HeatingStatusText(kind, status);
    // What the run passes for a warmer room that does not name this one back (CAdjacentRoomStates).
    if (status == CNeighbourRoom::HeatedRoomStatus(kind) &&
        m_manager.AdjacentRooms().OneSidedGain(kind, roomId, ownRoomId))
        option += QStringLiteral("（该房间未以本房间为邻室，不计传热）");
    return option;
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Taken(const SBeyond& beyond, const CRoom& room)
{
    // A room the design type leaves out takes nothing beyond its partitions.
    if (!RoomDesignedFor(room, m_designType))
        return m_designType < kDetailedType ? SCells{} : SCells{Named(beyond.RoomId, NotCounted()), NoDifference()};
    return m_designType >= 6 ? Heating(beyond, room) : Cooling(beyond, room);
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Heating(const SBeyond& beyond, const CRoom& room)
{
    CAdjacentRoomStates& rooms = m_manager.AdjacentRooms();
    // The run's own rule: a typed difference that is the two heated rooms' own is taken as the room.
    const int status = beyond.Wall ? rooms.HeatingStatus(*beyond.Wall, room.ID) : rooms.HeatingStatus(*beyond.Slab, room.ID);
    const CNeighbourRoom* neighbour = rooms.Room(beyond.RoomId);
    const bool oneSided = status == CNeighbourRoom::HeatedRoomStatus(beyond.Kind) &&
                          rooms.OneSidedGain(beyond.Kind, beyond.RoomId, room.ID);
    QString delta = NoDifference();
    if (oneSided)
        delta = Difference(0);
    else if (status == CNeighbourRoom::HeatedRoomStatus(beyond.Kind) && neighbour)
        delta = Difference(neighbour->WinterHeatingTemperature - room.WinterHeatingTemperature);
    else if (status == CNeighbourRoom::TypedDifferenceStatus(beyond.Kind))
        delta = Difference(beyond.HeatingTyped);
    return {Named(beyond.RoomId, HeatingOption(beyond.Kind, status, beyond.RoomId, room.ID)), delta};
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Cooling(const SBeyond& beyond, const CRoom& room)
{
    if (m_designType < kDetailedType)
        return {};
    CAdjacentRoomStates& rooms = m_manager.AdjacentRooms();
    const auto season = [&](bool summer) -> SCells {
        // A room cooled only or heated only is left out of the other season.
        if (!(summer ? room.ACRoomQuantity : room.ACHRoomQuantity))
            return {NotCounted(), NoDifference()};
        const CAdjacentRoomStates::SCooling taken =
            beyond.Wall ? rooms.Cooling(*beyond.Wall, room, summer) : rooms.Cooling(*beyond.Slab, room, summer);
        QString option = taken.FollowsConditioned ? QStringLiteral("空调房间（按两房间设计温度之差）")
                                                  : CNeighbourRoom::CoolingStatusText(taken.Status);
        if (taken.Status == kCoefficientOption)
            option += QStringLiteral(" %1").arg(StoredValueText(beyond.Coefficient));
        QString delta;
        if (m_designType == kDetailedType)
            delta = Difference(CPartitionDifference(m_manager).DetailedCooling(
                room, beyond.Floor, taken.Status, taken.Delta, static_cast<float>(beyond.Coefficient), summer));
        else
            // The monthly and daily types take the outdoor mean of each day.
            delta = taken.Status == CNeighbourRoom::kEnteredDifference ? Difference(taken.Delta)
                                                                        : QStringLiteral("随室外日平均温度");
        return {option, delta};
    };
    const SCells summer = season(true);
    // The detailed type counts the winter side only when the element is ticked to.
    const SCells winter =
        m_designType == kDetailedType && !beyond.WinterCounted ? SCells{NotCounted(), NoDifference()} : season(false);
    if (winter.Status == NotCounted() && summer.Status != NotCounted())
        return {Named(beyond.RoomId, Seasons(summer.Status, winter.Status)), QStringLiteral("夏季 %1").arg(summer.Delta)};
    if (summer.Status == NotCounted() && winter.Status != NotCounted())
        return {Named(beyond.RoomId, Seasons(summer.Status, winter.Status)), QStringLiteral("冬季 %1").arg(winter.Delta)};
    return {Named(beyond.RoomId, summer.Status == winter.Status ? summer.Status : Seasons(summer.Status, winter.Status)),
            summer.Delta == winter.Delta ? summer.Delta : QStringLiteral("夏季 %1；冬季 %2").arg(summer.Delta, winter.Delta)};
}
