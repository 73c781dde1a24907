#include "model/CAdjacentRoomCheck.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"

std::optional<QString> CAdjacentRoomCheck::Refusal(const CElementBase& element, const CNodeData* node,
                                                   const CRoomBeyond* rooms)
{
    const int heated = CNeighbourRoom::HeatedRoomStatus(element.Type());
    if (heated < 0 || !node ||
        EleAttrsReadColumn(element, QStringLiteral("AdjacentRoomStatus_Heating")).toInt() != heated)
        return std::nullopt;
    const CNodeData* own = node->GetRoomNode();
    const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(element, own ? own->GetElementId() : -1);
    const CRoomBeyond read = rooms ? CRoomBeyond() : CAdjacentRoomLink::ProjectRooms();
    const CRoomBeyond& found = rooms ? *rooms : read;
    if (found.Find(link).Found())
        return std::nullopt;
    return MissingRoomText(element.Type(), found.Why(link));
}

QString CAdjacentRoomCheck::MissingRoomText(int kind, const QString& why)
{
    return QStringLiteral("邻室状况为“%1”，但%2，请点%3选择邻室，或改选其他邻室状况")
        .arg(CNeighbourRoom::HeatingStatusText(kind, CNeighbourRoom::HeatedRoomStatus(kind)), why, PickButtonText());
}

QString CAdjacentRoomCheck::PickButtonText()
{
    return QStringLiteral("房间名称框右侧的房间图标按钮（选择邻室）");
}
