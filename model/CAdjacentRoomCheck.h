#pragma once
#include <QString>
#include <optional>

class CElementBase;
class CNodeData;
class CRoomBeyond;

// An inside wall (13), floor slab (16) or floor (21) passing "采暖房间" for heating names the heated
// room beyond it: a room of the project other than its own, found by the one rule of CRoomBeyond.
// Without one the run could only drop the element's heat, as if the room beyond were heated, so
// the pages and the batch editor refuse to store it and the run refuses to calculate it.
namespace CAdjacentRoomCheck {
// Why the element under the node cannot be stored as it is; none for an element whose link finds
// its room, that passes another option, or is of another kind. The rooms of the project are read
// anew unless given.
std::optional<QString> Refusal(const CElementBase& element, const CNodeData* node, const CRoomBeyond* rooms = nullptr);
// The refusal of an element of the kind passing "采暖房间" whose link finds no room, why ("没有指定
// 邻室", "所在楼层“一层”没有名为“会议室102”的房间") named, and what the user does about it.
QString MissingRoomText(int kind, const QString& why);
// How the pages and the batch editor's room button, a room's picture, is named in messages.
QString PickButtonText();
}
