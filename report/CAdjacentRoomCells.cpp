#include "report/CAdjacentRoomCells.h"

#include "calc/CAdjacentRoomStates.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CPartitionDifference.h"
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
    const SBeyond beyond{CInsideWall::TypeCode, wall.AdjacentRoomID, false, wall.Coefficient,
                         wall.Winter_Heat_Transfer,   wall.AdjacentRoomStatus_Heating, wall.Winter_NearRoomDeltaT,
                         &wall,                       nullptr};
    return m_designType >= 6 ? Heating(beyond, room) : Cooling(beyond, room);
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Of(const CAdjacentRoomSlab& slab, const CRoom& room)
{
    const SBeyond beyond{slab.Type(), slab.AdjacentRoomID,          true,   slab.Coefficient_Value,
                         slab.bWinter_Heat_Transfer != 0, slab.AdjacentRoomStatus_Heating, slab.Temperature_Range,
                         nullptr,     &slab};
    return m_designType >= 6 ? Heating(beyond, room) : Cooling(beyond, room);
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
    const int roomId = element.GetAttribute(QStringLiteral("AdjacentRoomID")).toInt();
    return Named(roomId, CNeighbourRoom::HeatingStatusText(element.Type(), status));
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Heating(const SBeyond& beyond, const CRoom& room)
{
    CAdjacentRoomStates& rooms = m_manager.AdjacentRooms();
    // The run's own rule: a typed difference that is the two heated rooms' own is taken as the room.
    const int status = beyond.Wall ? rooms.HeatingStatus(*beyond.Wall, room.ID) : rooms.HeatingStatus(*beyond.Slab, room.ID);
    const CNeighbourRoom* neighbour = rooms.Room(beyond.RoomId);
    QString delta = QStringLiteral("—");
    if (status == CNeighbourRoom::HeatedRoomStatus(beyond.Kind) && neighbour)
        delta = Difference(neighbour->WinterHeatingTemperature - room.WinterHeatingTemperature);
    else if (status == CNeighbourRoom::TypedDifferenceStatus(beyond.Kind))
        delta = Difference(beyond.HeatingTyped);
    return {Named(beyond.RoomId, CNeighbourRoom::HeatingStatusText(beyond.Kind, status)), delta};
}

CAdjacentRoomCells::SCells CAdjacentRoomCells::Cooling(const SBeyond& beyond, const CRoom& room)
{
    if (m_designType < kDetailedType)
        return {};
    CAdjacentRoomStates& rooms = m_manager.AdjacentRooms();
    const auto season = [&](bool summer) -> SCells {
        const CAdjacentRoomStates::SCooling taken =
            beyond.Wall ? rooms.Cooling(*beyond.Wall, room, summer) : rooms.Cooling(*beyond.Slab, room, summer);
        const int stored = beyond.Wall ? beyond.Wall->AdjacentRoomStatus : beyond.Slab->AdjacentRoomStatus;
        QString option = taken.Status != stored ? QStringLiteral("空调房间（按两房间设计温度之差）")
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
    if (m_designType == kDetailedType && !beyond.WinterCounted)
        return {Named(beyond.RoomId, Seasons(summer.Status, QStringLiteral("不计"))),
                QStringLiteral("夏季 %1").arg(summer.Delta)};
    const SCells winter = season(false);
    return {Named(beyond.RoomId, summer.Status == winter.Status ? summer.Status : Seasons(summer.Status, winter.Status)),
            summer.Delta == winter.Delta ? summer.Delta : QStringLiteral("夏季 %1；冬季 %2").arg(summer.Delta, winter.Delta)};
}
