#include "bulk/CBatchAdjacentRoom.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {
constexpr int kRoomType = 3;
constexpr int kInsideWallType = 13;

[[noreturn]] void Refuse(const CNodeData& room, const QString& cause)
{
    throw Exception(QStringLiteral("%1：%2，工程未作任何修改。").arg(room.GetFullPath(QStringLiteral("~")), cause));
}

// The rooms of the storey (in its folders too) with the caption; the picked one alone when it is
// among them.
QList<CNodeData*> RoomsOf(const CNodeData& storey, const QString& caption, int pickedId)
{
    QList<CNodeData*> below;
    storey.CollectDescendants(below);
    QList<CNodeData*> named;
    for (CNodeData* node : below) {
        if (node->Type() != kRoomType)
            continue;
        if (pickedId > 0 && node->GetElementId() == pickedId)
            return {node};
        if (node->Caption() == caption)
            named << node;
    }
    return named;
}

// Whether a room of the project has the ID.
bool InProject(const CNodeData& room, int id)
{
    if (id <= 0)
        return false;
    const CNodeData* top = &room;
    while (top->Parent())
        top = top->Parent();
    QList<CNodeData*> below;
    top->CollectDescendants(below);
    for (const CNodeData* node : below)
        if (node->Type() == kRoomType && node->GetElementId() == id)
            return true;
    return false;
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

QList<CNodeData*> CBatchAdjacentRoom::Facing(int elementType, CNodeData& room, const QList<CNodeData*>& elements,
                                             int roomId, const QString& caption)
{
    QList<CNodeData*> facing;
    QList<CNodeData*> unnamed;
    QList<CNodeData*> others;
    for (CNodeData* node : elements) {
        const CElementBase* element = node->LoadElement();
        if (!element)
            continue;
        const int named = EleAttrsReadColumn(*element, QStringLiteral("AdjacentRoomID")).toInt();
        const QString name = EleAttrsReadColumn(*element, QStringLiteral("AdjacentRoomName")).toString();
        // A room of the project is named by its ID; a name whose room is not found still says
        // which room lies beyond.
        const bool linked = named != room.GetElementId() && InProject(room, named);
        if (linked ? named == roomId : name == caption && !name.isEmpty())
            facing << node;
        else if (!linked && name.isEmpty())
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

int CBatchAdjacentRoom::For(int elementType, CNodeData& room, const QString& caption, int pickedId)
{
    if (elementType != kInsideWallType) {
        if (pickedId <= 0 || !InProject(room, pickedId))
            Refuse(room, QStringLiteral("邻室“%1”不在工程中，请点“…”重新选择").arg(caption));
        if (pickedId == room.GetElementId())
            Refuse(room, QStringLiteral("邻室“%1”就是本房间，楼板和地板的邻室须是另一房间").arg(caption));
        return pickedId;
    }
    const CNodeData* storey = room.GetStoreyNode();
    const QList<CNodeData*> named = storey ? RoomsOf(*storey, caption, pickedId) : QList<CNodeData*>();
    const QString storeyCaption = storey ? storey->Caption() : QString();
    if (named.isEmpty())
        Refuse(room, QStringLiteral("所在楼层“%1”没有名为“%2”的房间，内墙的邻室须在本楼层").arg(storeyCaption, caption));
    if (named.size() > 1)
        Refuse(room, QStringLiteral("所在楼层“%1”有%2个名为“%3”的房间，不能确定内墙的邻室")
                         .arg(storeyCaption)
                         .arg(named.size())
                         .arg(caption));
    if (named.first() == &room)
        Refuse(room, QStringLiteral("邻室“%1”就是本房间，内墙的邻室须是另一房间").arg(caption));
    return named.first()->GetElementId();
}
