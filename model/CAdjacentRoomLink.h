#pragma once
#include "upgrade/CRoomBeyond.h"

class CElementBase;

// The link an inside wall (13), floor slab (16) or floor (21) stores of the room beyond it, read
// off the element object, so that the room is found by the one rule (CRoomBeyond) from what the
// element holds in memory, a page's unsaved pick included.
namespace CAdjacentRoomLink {
// The element's link; its own room is ownRoomId. Kind 0 for an element of another kind.
CRoomBeyond::SLink Of(const CElementBase& element, int ownRoomId);
// The rooms and storeys of the open project.
CRoomBeyond ProjectRooms();
} // namespace CAdjacentRoomLink
