#pragma once
#include <QList>
#include <QString>

class CNodeData;
class CRoomBeyond;

// The room of the project a batch edit links an inside wall, floor slab or floor to, from the room
// picked in the editor's drop-down (its ID and caption), found among the project's rooms by the one
// rule (CRoomBeyond). An inside wall's neighbour stands in the wall's own storey, as on the wall's
// page: a wall of another storey takes the room of that caption in its own storey, so that one pick
// serves the rooms of storeys copied from one another. A slab or floor takes the picked room itself.
//
// Raises Exception naming the room and the cause (no room of that caption in the wall's storey,
// several, the wall's own room, a picked room no longer in the project): the editor then writes
// nothing.
namespace CBatchAdjacentRoom {
// The ID of the room the element under the ticked room (room) is linked to.
int For(const CRoomBeyond& rooms, int elementType, CNodeData& room, const QString& caption, int pickedId);

// Of the elements of one kind under the ticked room, those that face the room of the ID (the
// caption) and so take it with its heating option: the ones that name it already, else the one
// that names no room. An element naming another room faces that one and keeps it. Raises, naming
// them, when several name no room and none names it (which of them faces it is not known), and
// when each names another room.
QList<CNodeData*> Facing(const CRoomBeyond& rooms, int elementType, CNodeData& room,
                         const QList<CNodeData*>& elements, int roomId, const QString& caption);

// A slab or floor takes the room picked itself, which lies above or below one storey only: raises,
// naming them, when the ticked rooms holding elements of the kind stand in more than one storey.
void OneStorey(int elementType, const QList<CNodeData*>& rooms, const QString& caption);
}
