#pragma once
#include <QString>

class CNodeData;

// The room of the project a batch edit links an inside wall, floor slab or floor to, from the room
// picked in the editor's drop-down (its ID and caption). An inside wall's neighbour stands in the
// wall's own storey, as on the wall's page: a wall of another storey takes the room of that caption
// in its own storey, so that one pick serves the rooms of storeys copied from one another. A slab
// or floor takes the picked room itself.
//
// Raises Exception naming the room and the cause (no room of that caption in the wall's storey,
// several, the wall's own room, a picked room no longer in the project): the editor then writes
// nothing.
namespace CBatchAdjacentRoom {
// The ID of the room the element under the ticked room (room) is linked to.
int For(int elementType, CNodeData& room, const QString& caption, int pickedId);
}
