#pragma once
#include "upgrade/CRoomBeyond.h"

class CElementBase;
class CNodeData;

// The link an inside wall (13), floor slab (16) or floor (21) stores of the room beyond it, read
// off the element object, so that the room is found by the one rule (CRoomBeyond) from what the
// element holds in memory, a page's unsaved pick included.
namespace CAdjacentRoomLink {
// The element's link; its own room is ownRoomId. Kind 0 for an element of another kind.
CRoomBeyond::SLink Of(const CElementBase& element, int ownRoomId);
// The rooms and storeys of the open project.
CRoomBeyond ProjectRooms();
// Writes the room beyond, its name and, for a slab or floor given one, its storey's name into the
// element of the node and its row, inside the caller's tree edit (which gives the element's values
// back should it roll back). False when the element cannot be loaded or its row written.
bool Write(CNodeData& node, int roomId, const QString& name, const QString* storey = nullptr);
} // namespace CAdjacentRoomLink
