#pragma once
#include <QString>
#include <optional>

class CElementBase;
class CNodeData;

// An inside wall (13), floor slab (16) or floor (21) passing "采暖房间" for heating names the heated
// room beyond it: a room of the project other than its own. Without one the run could only drop
// the element's heat, so the pages and the batch editor refuse to store it.
namespace CAdjacentRoomCheck {
// Why the element under the node cannot be stored as it is; none for an element that names its
// room, passes another option, or is of another kind.
std::optional<QString> Refusal(const CElementBase& element, const CNodeData* node);
}
