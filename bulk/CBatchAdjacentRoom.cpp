#include "bulk/CBatchAdjacentRoom.h"

#include "model/CAdjacentRoomCheck.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {
constexpr int kInsideWallType = 13;

[[noreturn]] void Refuse(const CNodeData& room, const QString& cause)
{
    throw Exception(QStringLiteral("%1：%2，工程未作任何修改。").arg(room.GetFullPath(QStringLiteral("~")), cause));
}

// The captions of the nodes, "、" between.
QString Captions(const QList<CNodeData*>& nodes)
{
    QStringList captions;
    for (const CNodeData* node : nodes)
        captions << node->Caption();
    return captions.join(QStringLiteral("、"));
}
} // namespace

QList<CNodeData*> CBatchAdjacentRoom::Facing(const CRoomBeyond& rooms, int elementType, CNodeData& room,
                                             const QList<CNodeData*>& elements, int roomId, const QString& caption)
{
    QList<CNodeData*> facing;
    QList<CNodeData*> unnamed;
    QList<CNodeData*> others;
    for (CNodeData* node : elements) {
        const CElementBase* element = node->LoadElement();
        if (!element)
            continue;
        const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(*element, room.GetElementId());
        const int found = rooms.Find(link).RoomId;
        // A name whose room is not found still says which room lies beyond.
        if (found > 0 ? found == roomId : link.RoomName == caption && !caption.isEmpty())
            facing << node;
        else if (found < 0 && link.RoomName.trimmed().isEmpty())
            unnamed << node;
        else
            others << node;
    }
    if (!facing.isEmpty())
        return facing;
    const QString kind = ElementTypeName(elementType);
    if (unnamed.size() > 1)
        Refuse(room, QStringLiteral("有%1面%2（%3）没有指定邻室，不能确定哪一面与“%4”相邻，请在各%2页上分别指定")
                         .arg(unnamed.size())
                         .arg(kind, Captions(unnamed), caption));
    if (unnamed.isEmpty() && !others.isEmpty())
        Refuse(room, QStringLiteral("%1（%2）都已以其他房间为邻室，没有与“%3”相邻的%1").arg(kind, Captions(others), caption));
    return unnamed;
}

void CBatchAdjacentRoom::OneStorey(int elementType, const QList<CNodeData*>& rooms, const QString& caption)
{
    QList<CNodeData*> storeys;
    for (CNodeData* room : rooms) {
        QList<CNodeData*> below;
        room->CollectDescendants(below);
        CNodeData* storey = room->GetStoreyNode();
        if (storey && !storeys.contains(storey) &&
            std::any_of(below.cbegin(), below.cend(), [&](const CNodeData* node) { return node->Type() == elementType; }))
            storeys << storey;
    }
    if (storeys.size() > 1)
        throw Exception(QStringLiteral("勾选的房间分属%1个楼层（%2），%3的邻室“%4”只在一个楼层之上或之下，"
                                       "请按楼层分别修改，工程未作任何修改。")
                            .arg(storeys.size())
                            .arg(Captions(storeys), ElementTypeName(elementType), caption));
}

int CBatchAdjacentRoom::For(const CRoomBeyond& rooms, int elementType, CNodeData& room, const QString& caption,
                            int pickedId)
{
    const int own = room.GetElementId();
    if (elementType != kInsideWallType) {
        if (!rooms.HasRoom(pickedId))
            Refuse(room, QStringLiteral("邻室“%1”不在工程中，请点%2重新选择")
                             .arg(caption, CAdjacentRoomCheck::PickButtonText()));
        if (pickedId == own)
            Refuse(room, QStringLiteral("邻室“%1”就是本房间，楼板和地板的邻室须是另一房间").arg(caption));
        return pickedId;
    }
    // The room picked where it stands in the wall's storey, else the room of its name there.
    const CRoomBeyond::SLink link{kInsideWallType, own, rooms.StoreyOf(pickedId) == rooms.StoreyOf(own) ? pickedId : -1,
                                  caption, QString()};
    const CRoomBeyond::SFound found = rooms.Find(link);
    if (!found.Found() && (link.RoomId == own || caption == room.Caption()))
        Refuse(room, QStringLiteral("邻室“%1”就是本房间，内墙的邻室须是另一房间").arg(caption));
    if (!found.Found())
        Refuse(room, rooms.Why(link) + QStringLiteral("，内墙的邻室须在本楼层"));
    return found.RoomId;
}
