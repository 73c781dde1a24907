#include "bulk/CBatchAdjacentRoom.h"

#include "model/CNodeData.h"
#include "platform/core/Exception.h"

#include <QList>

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
} // namespace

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
