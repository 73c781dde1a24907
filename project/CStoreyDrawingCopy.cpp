#include "project/CStoreyDrawingCopy.h"

#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
using CNodePairs = QHash<const CNodeData*, const CNodeData*>;

// Children pair kind by kind in their order: a road may take some of a kind away from the copy
// (roofs under a covering storey) or add the target's own after the copies, never walls or rooms.
void PairNodes(const CNodeData& source, const CNodeData& copy, CNodePairs& pairs)
{
    pairs.insert(&source, &copy);
    QHash<int, std::vector<const CNodeData*>> copied;
    for (int i = 0; i < copy.ChildCount(); ++i)
        copied[copy.Child(i)->Type()].push_back(copy.Child(i));
    QHash<int, size_t> taken;
    for (int i = 0; i < source.ChildCount(); ++i) {
        const CNodeData* child = source.Child(i);
        const std::vector<const CNodeData*>& ofKind = copied[child->Type()];
        if (const size_t n = taken[child->Type()]++; n < ofKind.size())
            PairNodes(*child, *ofKind[n], pairs);
    }
}

// The traced room and its walls tied to the source room's copy and named as it is.
void Retie(CCADAreaInfo& room, const CNodeData& sourceRoom, const CNodeData& copiedRoom,
           const CNodePairs& pairs)
{
    room.roomElementId = copiedRoom.GetElementId();
    room.name = copiedRoom.Caption();
    for (int w = 0; w < room.walls.Count(); ++w) {
        CCADWallInfo* wall = room.walls.Get(w);
        CNodeData* sourceWall =
            wall->nodeId < 0 ? nullptr : const_cast<CNodeData&>(sourceRoom).FindNodeById(wall->nodeId);
        const CNodeData* copiedWall =
            sourceWall && sourceWall->GetElementId() == wall->id ? pairs.value(sourceWall, nullptr) : nullptr;
        wall->id = copiedWall ? copiedWall->GetElementId() : -1;
        wall->nodeId = copiedWall ? copiedWall->NodeId() : -1;
        if (copiedWall)
            wall->name = copiedWall->Caption();
    }
}

// The stored drawing of the source storey rewritten for its copy; rooms without a copy left out.
std::shared_ptr<CADStoreyInfo> CopiedDrawing(const CADStoreyInfo& stored, const CNodeData& source,
                                             const CNodeData& copy, const CNodePairs& pairs)
{
    auto drawing = std::make_shared<CADStoreyInfo>();
    drawing->Assign(stored);
    drawing->storeyId = copy.GetElementId();
    auto& sourceStorey = const_cast<CNodeData&>(source);
    // A 楼层组 member's rooms keep the names of the rooms they replaced: a wall names the room
    // beyond it as its copy is called.
    QHash<QString, QString> renamed;
    for (int i = drawing->rooms.Count() - 1; i >= 0; --i) {
        CCADAreaInfo* room = drawing->rooms.Get(i);
        const CNodeData* sourceRoom = sourceStorey.FindNode(CRoom::TypeCode, room->roomElementId);
        const CNodeData* copiedRoom = sourceRoom ? pairs.value(sourceRoom, nullptr) : nullptr;
        if (!copiedRoom) {
            drawing->rooms.Delete(i);
            continue;
        }
        renamed.insert(room->name, copiedRoom->Caption());
        Retie(*room, *sourceRoom, *copiedRoom, pairs);
    }
    for (int i = 0; i < drawing->rooms.Count(); ++i) {
        CCADAreaInfo* room = drawing->rooms.Get(i);
        for (int w = 0; w < room->walls.Count(); ++w) {
            CCADWallInfo* wall = room->walls.Get(w);
            wall->adjacentRoom = renamed.value(wall->adjacentRoom, wall->adjacentRoom);
        }
    }
    return drawing;
}

// The traced room tied to the room, and the drawing it lies on; null where none is.
CCADAreaInfo* Traced(const CCADInfo& model, int roomId, const CADStoreyInfo** storey = nullptr)
{
    for (int s = 0; s < model.Count(); ++s)
        for (auto* node = model.Get(s)->rooms.NodeAt(0); node; node = node->next)
            if (node->item->roomElementId == roomId) {
                if (storey)
                    *storey = model.Get(s);
                return node->item;
            }
    return nullptr;
}

// Whether two traced rooms lie in one place of one drawing, corner by corner.
bool SamePlace(const CCADAreaInfo& a, const CDWGInfo& onA, const CCADAreaInfo& b, const CDWGInfo& onB)
{
    if (onA.fileName != onB.fileName || onA.north != onB.north || onA.unit != onB.unit ||
        onA.originX != onB.originX || onA.originY != onB.originY)
        return false;
    const std::vector<CCADPoint> ca = a.Corners(), cb = b.Corners();
    return std::equal(ca.begin(), ca.end(), cb.begin(), cb.end(),
                      [](const CCADPoint& p, const CCADPoint& q) { return p.x == q.x && p.y == q.y; });
}

// What a room written over in place is traced with from now on: the outline and walls of its
// source where it stands in its source's place (the partitions naming its own neighbours), else
// nothing.
std::shared_ptr<CCADAreaInfo> WrittenOver(const CCADInfo& model, const CNodeData& source,
                                          const CNodeData& copy, bool mirrored)
{
    const CADStoreyInfo* atStorey = nullptr;
    const CADStoreyInfo* fromStorey = nullptr;
    const CCADAreaInfo* at = Traced(model, copy.GetElementId(), &atStorey);
    const CCADAreaInfo* from = mirrored || source.Type() != CRoom::TypeCode
                                   ? nullptr
                                   : Traced(model, source.GetElementId(), &fromStorey);
    if (!at || !from || !SamePlace(*from, fromStorey->drawing, *at, atStorey->drawing) ||
        from->walls.Count() != at->walls.Count())
        return nullptr;
    auto room = std::make_shared<CCADAreaInfo>();
    room->Assign(*from);
    CNodePairs pairs;
    PairNodes(source, copy, pairs);
    Retie(*room, source, copy, pairs);
    for (int w = 0; w < room->walls.Count(); ++w)
        room->walls.Get(w)->adjacentRoom = const_cast<CCADAreaInfo*>(at)->walls.Get(w)->adjacentRoom;
    return room;
}
} // namespace

bool CStoreyDrawingCopy::NodeCopied(const CNodeData& source, const CNodeData& copy, CCADInfo& model,
                                    bool mirrored)
{
    // Only a room written over keeps an ID of its own: every other copy is new.
    const int writtenOver =
        copy.Type() == CRoom::TypeCode && Traced(model, copy.GetElementId()) ? copy.GetElementId() : -1;
    const std::shared_ptr<CCADAreaInfo> retraced =
        writtenOver < 0 ? nullptr : WrittenOver(model, source, copy, mirrored);
    std::vector<std::shared_ptr<CADStoreyInfo>> drawings;
    if (!mirrored) {
        CNodePairs pairs;
        PairNodes(source, copy, pairs);
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
            if (it.key()->Type() == CStorey::TypeCode)
                if (const CADStoreyInfo* stored = model.FindStorey(it.key()->GetElementId()))
                    drawings.push_back(CopiedDrawing(*stored, *it.key(), *it.value(), pairs));
    }
    if (drawings.empty() && writtenOver < 0)
        return false;
    CTreeEdit::OnCommit([&model, drawings, writtenOver, retraced] {
        for (int s = 0; writtenOver >= 0 && s < model.Count(); ++s) {
            CMyList<CCADAreaInfo>& rooms = model.Get(s)->rooms;
            for (int i = rooms.Count() - 1; i >= 0; --i) {
                if (rooms.Get(i)->roomElementId != writtenOver)
                    continue;
                if (retraced)
                    rooms.Get(i)->Assign(*retraced);
                else
                    rooms.Delete(i);
            }
        }
        for (const std::shared_ptr<CADStoreyInfo>& drawing : drawings) {
            if (CADStoreyInfo* present = model.FindStorey(drawing->storeyId)) {
                present->Assign(*drawing);
                continue;
            }
            auto added = std::make_unique<CADStoreyInfo>();
            added->Assign(*drawing);
            model.Add(added.release());
        }
    });
    return true;
}
