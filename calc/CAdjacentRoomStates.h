#pragma once
#include "model/CNeighbourRoom.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class CInsideWall;
class CRoom;

// What the rooms beyond inside walls, floor slabs and floors are in this run, read once per room:
// the options the calculation passes follow the neighbour's present state rather than what was
// stored when the element was linked to it.
class CAdjacentRoomStates
{
public:
    // The room of the ID, null when the project has none.
    const CNeighbourRoom* Room(int roomId);

    // The heating option an element of kind 13, 16 or 21 passes: its own, except that one naming a
    // room as "采暖房间" that is not heated takes the unheated option of that room's kind, which
    // the warnings say once for the element's path.
    int HeatingStatus(int kind, int status, int roomId, const std::function<QString()>& elementPath);

    // The room height whose height addition an element of a civil room passes for its heating
    // status: the heat a warmer heated room of the project gives through it is that room's loss,
    // taken with that room's height addition (none for an industrial room), so that the building
    // sums the two sides to nothing; the room's own height for everything else.
    float HeatingHeight(int kind, int status, int roomId, float roomTemp, float adjacentTemp, bool industrial,
                        float height);

    // The cooling option and temperature difference (neighbour minus this room) an inside wall
    // passes in summer or winter: a wall linked to a room of the project under "直接输入邻室温差"
    // takes the two rooms' design temperatures of the season, or "散热量很少" when the
    // neighbour is not conditioned then; any other wall its own columns.
    struct SCooling
    {
        int Status;
        float Delta;
    };
    SCooling Cooling(const CInsideWall& wall, const CRoom& room, bool summer);

private:
    QHash<int, std::optional<CNeighbourRoom>> m_rooms;
    QSet<QString> m_warned;
};
