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

void PairNodes(const CNodeData& source, const CNodeData& copy, CNodePairs& pairs)
{
    pairs.insert(&source, &copy);
    int next = 0;
    for (int i = 0; i < source.ChildCount(); ++i) {
        const CNodeData* child = source.Child(i);
        if (!CNodeData::CanBeChildOf(child->Type(), &copy))
            continue;
        if (const CNodeData* copied = copy.Child(next++))
            PairNodes(*child, *copied, pairs);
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
    for (int i = drawing->rooms.Count() - 1; i >= 0; --i) {
        CCADAreaInfo* room = drawing->rooms.Get(i);
        CNodeData* sourceRoom = sourceStorey.FindNode(CRoom::TypeCode, room->roomElementId);
        const CNodeData* copiedRoom = sourceRoom ? pairs.value(sourceRoom, nullptr) : nullptr;
        if (!copiedRoom) {
            drawing->rooms.Delete(i);
            continue;
        }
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
    return drawing;
}
} // namespace

bool CStoreyDrawingCopy::NodeCopied(const CNodeData& source, const CNodeData& copy, CCADInfo& model)
{
    CNodePairs pairs;
    PairNodes(source, copy, pairs);
    std::vector<std::shared_ptr<CADStoreyInfo>> drawings;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        if (it.key()->Type() == CStorey::TypeCode)
            if (const CADStoreyInfo* stored = model.FindStorey(it.key()->GetElementId()))
                drawings.push_back(CopiedDrawing(*stored, *it.key(), *it.value(), pairs));
    if (drawings.empty())
        return false;
    CTreeEdit::OnCommit([&model, drawings] {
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
