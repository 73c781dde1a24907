#include "model/CStackMending.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/CRoomPairing.h"
#include "model/CRoomPlaces.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "model/CTreeEdit.h"
#include "model/CTreeWrittenElsewhere.h"
#include "platform/core/CTool.h"

#include <QSet>

#include <algorithm>

namespace {
QString RoomNames(const QList<const CNodeData*>& rooms)
{
    QStringList names;
    for (const CNodeData* room : rooms)
        if (!names.contains(room->Caption()))
            names << room->Caption();
    return names.join(QStringLiteral("、"));
}

bool HoldsRoof(const CNodeData& room)
{
    const QList<CNodeData*> elements = CStoreyStack::SideElements(room);
    return std::any_of(elements.cbegin(), elements.cend(),
                       [](const CNodeData* e) { return CStoreyStack::IsRoof(e->Type()); });
}

void RebuildItems(CNodeData* room)
{
    CTreeEdit::OnCommit([room] {
        if (room->TreeItem())
            room->BuildTreeItems(room->TreeItem(), nullptr, true);
    });
}
} // namespace

QSet<const CNodeData*> CStackMending::Misfits(CNodeData& root, const QList<const CNodeData*>& storeys)
{
    QSet<const CNodeData*> misfits;
    for (const SStorey& storey : CStackMending(root, storeys).m_storeys)
        for (const QList<SMove>* moves : {&storey.Roofs, &storey.Grounds})
            for (const SMove& move : *moves)
                misfits.insert(move.Element);
    return misfits;
}

CStackMending::CStackMending(CNodeData& root, const QList<const CNodeData*>& given,
                             const QSet<const CNodeData*>& standing)
{
    const CStoreyStack stack(root, CAdjacentRoomLink::ProjectRooms());
    // The storeys the road touched and those now over and under them, in the tree's order.
    QSet<const CNodeData*> near;
    for (const CNodeData* node : given) {
        QList<const CNodeData*> storeys;
        if (node->Type() == CStorey::TypeCode)
            storeys << node;
        else
            const_cast<CNodeData*>(node)->Traverse([&storeys](CNodeData* below) {
                if (below->Type() == CStorey::TypeCode)
                    storeys << below;
                return false;
            });
        for (const CNodeData* storey : std::as_const(storeys)) {
            near.insert(storey);
            if (const CNodeData* over = stack.Next(*storey, true))
                near.insert(over);
            if (const CNodeData* under = stack.Next(*storey, false))
                near.insert(under);
        }
    }
    QList<const CNodeData*> ordered;
    root.Traverse([&](CNodeData* node) {
        if (node->Type() == CStorey::TypeCode && near.contains(node))
            ordered << node;
        return false;
    });
    QSet<const CNodeData*> receiving;
    for (const CNodeData* storey : std::as_const(ordered)) {
        // Read upside down, its ground floor would lose its 地面 and its top its roofs.
        if (stack.ListedTopDown(*storey))
            continue;
        SStorey found{storey};
        const CNodeData* over = stack.Next(*storey, true);
        // Which room over each room takes its roofs: the copies' kin first, then by name, plan and place.
        QHash<const CNodeData*, const CNodeData*> above;
        bool paired = false;
        for (const CNodeData* room : CStoreyStack::RoomsOf(*storey)) {
            for (CNodeData* element : stack.Misfits(*room)) {
                // One another running copy deleted is not in the file to be moved or deleted.
                if (standing.contains(element) || CTreeWrittenElsewhere::Gone(*element))
                    continue;
                if (CStoreyStack::IsRoof(element->Type())) {
                    if (!paired && over) {
                        paired = true;
                        const CRoomPairing pairing(*over, *storey);
                        for (auto pair = pairing.Pairs().cbegin(); pair != pairing.Pairs().cend(); ++pair)
                            if (pair->Source)
                                above.insert(pair->Source, root.FindNodeById(pair.key()));
                    }
                    const CNodeData* to = above.value(room);
                    // Only to a room that nothing covers all of and that has no roof of its own.
                    const bool takes =
                        to && stack.Fits(*to, element->Type()) && (receiving.contains(to) || !HoldsRoof(*to));
                    if (takes)
                        receiving.insert(to);
                    found.Roofs << SMove{element, takes ? const_cast<CNodeData*>(to) : nullptr, room};
                    if (found.Why.isEmpty())
                        found.Why = stack.Beyond(*room, true);
                } else if (element->Type() == CGround::TypeCode) {
                    found.Grounds << SMove{element, nullptr, room};
                    if (found.GroundWhy.isEmpty())
                        found.GroundWhy = stack.Beyond(*room, false);
                }
            }
            const CStoreyStack::SBeyond cover = stack.Over(*room);
            if (!cover.All() && !cover.None() && stack.Misfits(*room).isEmpty())
                found.Partly << room->Caption();
        }
        if (!found.Roofs.isEmpty() || !found.Grounds.isEmpty())
            m_storeys << found;
    }
}

QString CStackMending::Lines(const SStorey& storey, bool done)
{
    QStringList lines;
    const QString path = CRoomPlaces::RoomPath(*storey.Node);
    // The rooms as the question found them: a roof passed up stands in the room it reached now.
    QList<const CNodeData*> going, passing, to;
    int goingCount = 0, passingCount = 0;
    for (const SMove& move : storey.Roofs) {
        QList<const CNodeData*>& from = move.To ? passing : going;
        ++(move.To ? passingCount : goingCount);
        if (!from.contains(move.From))
            from << move.From;
        if (move.To && !to.contains(move.To))
            to << move.To;
    }
    const QString roofs = done ? QStringLiteral("已") : QStringLiteral("将");
    if (!passing.isEmpty())
        lines << QStringLiteral("楼层“%1”%2：%3的屋顶%4个%5移到其上的房间（%6）")
                     .arg(path, storey.Why, RoomNames(passing))
                     .arg(passingCount)
                     .arg(roofs, RoomNames(to));
    if (!going.isEmpty())
        lines << QStringLiteral("楼层“%1”%2：%3的屋顶%4个%5去掉")
                     .arg(path, storey.Why, RoomNames(going))
                     .arg(goingCount)
                     .arg(roofs);
    if (!storey.Grounds.isEmpty()) {
        QList<const CNodeData*> grounds;
        for (const SMove& move : storey.Grounds)
            if (!grounds.contains(move.From))
                grounds << move.From;
        lines << QStringLiteral("楼层“%1”%2，不是最低的楼层：%3的地面%4个%5去掉")
                     .arg(path, storey.GroundWhy, RoomNames(grounds))
                     .arg(storey.Grounds.size())
                     .arg(roofs);
    }
    return lines.join(QLatin1Char('\n'));
}

QString CStackMending::Question() const
{
    QStringList lines;
    for (const SStorey& storey : m_storeys)
        lines << Lines(storey, false);
    return QStringLiteral("下列房间的屋顶或地面与其上下现在的楼层不符：\n%1\n\n是否按其上下的楼层修正？"
                          "（选“否”则保持原样，计算时在警告信息中列出这些房间）")
        .arg(lines.join(QLatin1Char('\n')));
}

bool CStackMending::AskAndMend()
{
    if (IsEmpty())
        return true;
    if (CTool::Current().AskBeforeLoss(QStringLiteral("楼层上下"), Question(), 0, QStringLiteral("是"),
                                       QStringLiteral("否")) != 6)
        return true;
    if (!Mend())
        return false;
    const QString notice = Notice();
    CTreeEdit::OnCommit([notice] { CTool::Current().ShowMessageBox(QStringLiteral("提示"), notice, 6, 2); });
    return true;
}

bool CStackMending::Mend()
{
    // What goes first: its tree item goes with it before the rooms that roofs leave and reach are
    // shown again.
    for (const SStorey& storey : std::as_const(m_storeys))
        for (const QList<SMove>* moves : {&storey.Roofs, &storey.Grounds})
            for (const SMove& move : *moves)
                if (!move.To && !move.Element->DeleteNodeRows(true))
                    return false;
    for (const SStorey& storey : std::as_const(m_storeys))
        for (const SMove& move : storey.Roofs) {
            if (!move.To)
                continue;
            if (CNodeData* room = move.Element->GetRoomNode())
                RebuildItems(room);
            RebuildItems(move.To);
            if (!move.Element->MoveUnder(*move.To))
                return false;
        }
    m_mended = true;
    return true;
}

QString CStackMending::Notice() const
{
    QStringList lines;
    for (const SStorey& storey : m_storeys) {
        lines << Lines(storey, m_mended);
        if (!storey.Partly.isEmpty())
            lines << QStringLiteral("楼层“%1”的%2保留其屋顶：其上的楼层只覆盖其一部分")
                         .arg(CRoomPlaces::RoomPath(*storey.Node), storey.Partly.join(QStringLiteral("、")));
    }
    return lines.join(QLatin1Char('\n'));
}
