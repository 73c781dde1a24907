#include "model/CAdjacentRoomCheck.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"

std::optional<QString> CAdjacentRoomCheck::Refusal(const CElementBase& element, const CNodeData* node)
{
    const int heated = CNeighbourRoom::HeatedRoomStatus(element.Type());
    if (heated < 0 || !node ||
        EleAttrsReadColumn(element, QStringLiteral("AdjacentRoomStatus_Heating")).toInt() != heated)
        return std::nullopt;
    const int roomId = EleAttrsReadColumn(element, QStringLiteral("AdjacentRoomID")).toInt();
    const CNodeData* own = node->GetRoomNode();
    auto* top = const_cast<CNodeData*>(node);
    while (top->Parent())
        top = top->Parent();
    if (roomId > 0 && (!own || own->GetElementId() != roomId) && top->FindNode(3, roomId))
        return std::nullopt;
    return QStringLiteral("采暖的邻室状况为“%1”，但没有指定是哪一个房间，请点“…”选择邻室，或改选其他邻室状况")
        .arg(CNeighbourRoom::HeatingStatusText(element.Type(), heated));
}
