#include "calc/CAdjacentRoomStates.h"

#include "calc/CCalculateHostBase.h"
#include "model/CInsideWall.h"
#include "model/CRoom.h"

namespace {
constexpr int kAdjacentWarningCategory = 0;

QString AdjacentKindText(int kind)
{
    switch (kind) {
    case 13:
        return QStringLiteral("[内墙]");
    case 16:
        return QStringLiteral("[楼板]");
    default:
        return QStringLiteral("[地板]");
    }
}
} // namespace

const CNeighbourRoom* CAdjacentRoomStates::Room(int roomId)
{
    auto found = m_rooms.find(roomId);
    if (found == m_rooms.end())
        found = m_rooms.insert(roomId, CNeighbourRoom::Read(roomId));
    return found->has_value() ? &**found : nullptr;
}

int CAdjacentRoomStates::HeatingStatus(int kind, int status, int roomId,
                                       const std::function<QString()>& elementPath)
{
    if (status != CNeighbourRoom::HeatedRoomStatus(kind))
        return status;
    const CNeighbourRoom* room = Room(roomId);
    if (!room || room->Heated)
        return status;
    const int unheated = room->HeatingStatus(kind);
    const QString path = elementPath();
    if (!m_warned.contains(path)) {
        m_warned.insert(path);
        CCalculateHostBase::PostOutputLine(
            kAdjacentWarningCategory, QStringLiteral("%1%2[邻室“%3”不采暖，按“%4”计算]")
                                  .arg(AdjacentKindText(kind), path, room->Name,
                                       CNeighbourRoom::HeatingStatusText(kind, unheated)));
    }
    return unheated;
}

float CAdjacentRoomStates::HeatingHeight(int kind, int status, int roomId, float roomTemp, float adjacentTemp,
                                         bool industrial, float height)
{
    // An industrial room's height sets its own temperature, which the neighbour's must not replace.
    if (industrial || status != CNeighbourRoom::HeatedRoomStatus(kind) || !(adjacentTemp > roomTemp))
        return height;
    const CNeighbourRoom* room = Room(roomId);
    if (!room)
        return height;
    return room->Industrial ? 0.0f : static_cast<float>(room->Height);
}

CAdjacentRoomStates::SCooling CAdjacentRoomStates::Cooling(const CInsideWall& wall, const CRoom& room, bool summer)
{
    const float stored = static_cast<float>(summer ? wall.Summer_NearRoomDeltaT : wall.Winter_NearRoomDeltaT);
    if (wall.AdjacentRoomStatus != CNeighbourRoom::kEnteredDifference)
        return {wall.AdjacentRoomStatus, stored};
    const CNeighbourRoom* neighbour = Room(wall.AdjacentRoomID);
    if (!neighbour)
        return {wall.AdjacentRoomStatus, stored};
    const double delta = summer ? neighbour->SummerACTemperature - room.SummerACTemperature
                                : neighbour->WinterACTemperature - room.WinterACTemperature;
    const int status = neighbour->CoolingStatus(summer);
    return {status, status == CNeighbourRoom::kEnteredDifference ? static_cast<float>(delta) : 0.0f};
}
