#include "bulk/CBatchRoomCopy.h"

#include "model/CCopiedNeighbours.h"
#include "model/CCopiesJoined.h"
#include "model/CMissingValues.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CNodeFilter.h"
#include "model/CNodeTreeView.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TMirrorForm.h"
#include "platform/core/CTool.h"

#include <QHash>

namespace {
constexpr int kPasteAsChild = 2;

void MapItems(CTreeItem* item, QHash<const CNodeData*, CTreeItem*>& items)
{
    if (item->Node())
        items.insert(item->Node(), item);
    for (int i = 0; i < item->Count(); ++i)
        MapItems(item->Item(i), items);
}
} // namespace

CBatchRoomCopy::SResult CBatchRoomCopy::Copy(const QList<CNodeData*>& rooms, const QList<CNodeData*>& storeys,
                                             bool ownStoreyOnly, int mode)
{
    SResult result;
    // The clipboard works on view items: a view of storeys and rooms of its own, so that nothing
    // depends on what the main window shows.
    CNodeTreeView view;
    const CNodeFilter filter(CRoom::TypeCode);
    CTreeView2DB::Current().FillTreeView(view, &filter, false);
    QHash<const CNodeData*, CTreeItem*> items;
    for (int i = 0; i < view.TopCount(); ++i)
        MapItems(view.TopItem(i), items);

    bool mirrorFailed = false;
    CNodeClipboard::MirrorFunction mirror;
    if (mode == 1 || mode == 2)
        mirror = [&mirrorFailed](int mirrorMode, CNodeData& source, CNodeData& copy) {
            if (!TMirrorForm::MirrorCopy(mirrorMode, source, copy))
                mirrorFailed = true;
        };

    const auto failure = [] {
        SResult failed;
        failed.PairFound = true;
        failed.Failed = true;
        return failed;
    };
    // A value a room's file lacks would be written into its copies as one.
    for (CNodeData* room : rooms)
        if (const auto missing = room && items.contains(room) ? CMissingValues::Below(*room) : std::nullopt) {
            CTool::Current().ShowMessage(QStringLiteral("%1，未复制。").arg(*missing));
            return failure();
        }
    CNodeClipboard& clipboard = CNodeClipboard::Current();
    CTreeEdit edit;
    // Rooms copied into one storey lie between each other's copies there, as a copied storey's do,
    // and the copies of a room in storeys one over another over each other.
    CCopiedNeighbours neighbours;
    QList<CNodeData*> copies;
    for (CNodeData* room : rooms) {
        CTreeItem* roomItem = room && room->Type() == CRoom::TypeCode ? items.value(room) : nullptr;
        if (!roomItem)
            continue;
        clipboard.CopyNode(roomItem);
        for (CNodeData* storey : storeys) {
            CTreeItem* storeyItem = storey && storey->Type() == CStorey::TypeCode ? items.value(storey) : nullptr;
            if (!storeyItem)
                continue;
            result.PairFound = true;
            // A room inside a folder still belongs to the storey above the folder.
            if (ownStoreyOnly && room->GetStoreyNode() != storey)
                continue;
            CNodeData* copy = clipboard.PasteMirrored(storeyItem, kPasteAsChild, mode, mirror);
            if (!copy || mirrorFailed)
                return failure();
            neighbours.Add(*room, *copy, !mirror);
            copies << copy;
            ++result.Copied;
        }
    }
    if (!neighbours.Link())
        return failure();
    // The copies stand over and under the storeys around theirs: one question for them all.
    QList<const CNodeData*> landed;
    for (const CNodeData* copy : std::as_const(copies))
        if (const CNodeData* storey = copy->GetStoreyNode(); storey && !landed.contains(storey))
            landed << storey;
    if (!landed.isEmpty() && !CStackMending(CTreeView2DB::Current().Root(), landed).AskAndMend())
        return failure();
    result.LeftByName << neighbours.LeftByName();
    edit.Commit();
    result.Joined = CCopiesJoined::Notice(copies);
    return result;
}
