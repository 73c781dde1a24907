#include "project/CStoreyDrawingCopy.h"

#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"

#include <QHash>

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
        CNodeData* sourceRoom = sourceStorey.FindNode(CRoom::TypeCode, room->roomElementId);
        const CNodeData* copiedRoom = sourceRoom ? pairs.value(sourceRoom, nullptr) : nullptr;
        if (!copiedRoom) {
            drawing->rooms.Delete(i);
            continue;
        }
        renamed.insert(room->name, copiedRoom->Caption());
        room->roomElementId = copiedRoom->GetElementId();
        room->name = copiedRoom->Caption();
        for (int w = 0; w < room->walls.Count(); ++w) {
            CCADWallInfo* wall = room->walls.Get(w);
            CNodeData* sourceWall = wall->nodeId < 0 ? nullptr : sourceRoom->FindNodeById(wall->nodeId);
            const CNodeData* copiedWall = sourceWall && sourceWall->GetElementId() == wall->id
                                              ? pairs.value(sourceWall, nullptr)
                                              : nullptr;
            wall->id = copiedWall ? copiedWall->GetElementId() : -1;
            wall->nodeId = copiedWall ? copiedWall->NodeId() : -1;
            if (copiedWall)
                wall->name = copiedWall->Caption();
        }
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

// Whether a storey's drawing ties a polygon to the room.
bool Traced(const CCADInfo& model, int roomId)
{
    for (int s = 0; s < model.Count(); ++s)
        for (auto* node = model.Get(s)->rooms.NodeAt(0); node; node = node->next)
            if (node->item->roomElementId == roomId)
                return true;
    return false;
}

void Untrace(CCADInfo& model, int roomId)
{
    for (int s = 0; s < model.Count(); ++s) {
        CMyList<CCADAreaInfo>& rooms = model.Get(s)->rooms;
        for (int i = rooms.Count() - 1; i >= 0; --i)
            if (rooms.Get(i)->roomElementId == roomId)
                rooms.Delete(i);
    }
}
} // namespace

bool CStoreyDrawingCopy::NodeCopied(const CNodeData& source, const CNodeData& copy, CCADInfo& model,
                                    bool mirrored)
{
    // Only a room written over keeps an ID of its own: every other copy is new.
    const int writtenOver =
        copy.Type() == CRoom::TypeCode && Traced(model, copy.GetElementId()) ? copy.GetElementId() : -1;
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
    CTreeEdit::OnCommit([&model, drawings, writtenOver] {
        if (writtenOver >= 0)
            Untrace(model, writtenOver);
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
