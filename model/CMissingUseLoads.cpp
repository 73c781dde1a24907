/*
 * Walks the tree once at construction and keeps, for each room that lacks loads, its node pointer
 * and a finished line of text. The question and the writing both work from that list, so the rooms
 * the user was asked about are the ones filled. The list is not read again after Add, so a new
 * object is needed to see the rooms' later state, and the nodes must outlive this one.
 */
#include "model/CMissingUseLoads.h"

#include "model/CLIB_RoomOccupation.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"
#include "model/CUseLoadChanges.h"
#include "model/NameTables.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

CMissingUseLoads::CMissingUseLoads(CNodeData& under)
{
    Collect(under);
}

void CMissingUseLoads::Collect(CNodeData& node)
{
    if (node.Type() == CRoom::TypeCode) {
        const auto* room = dynamic_cast<const CRoom*>(node.LoadElement());
        if (!room)
            return;
        try {
            const QList<int> lacks = room->LackedUseLoads();
            if (lacks.isEmpty())
                return;
            QStringList kinds;
            for (const int type : lacks)
                kinds << ElementTypeName(type);
            m_rooms.append({&node, QStringLiteral("%1（%2）：%3")
                                       .arg(node.GetFullPath(QStringLiteral("~")), room->GetOccupation().Name,
                                            kinds.join(QStringLiteral("、")))});
        } catch (const Exception&) {
            // A use the library holds no more sizes nothing; the calculation names the room.
        }
        // A room ends the descent: its own children are not searched.
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i));
}

QStringList CMissingUseLoads::Lines() const
{
    QStringList lines;
    for (const SRoom& room : m_rooms)
        lines << room.Line;
    return lines;
}

QString CMissingUseLoads::Question(const QString& lead) const
{
    QStringList shown = Lines().mid(0, ListedRooms);
    // The number is the total, not the remainder: with 12 rooms, ten lines are followed by
    // “……等12个房间”.
    if (m_rooms.size() > ListedRooms)
        shown << QStringLiteral("……等%1个房间").arg(m_rooms.size());
    return lead + QLatin1Char('\n') + shown.join(QLatin1Char('\n')) +
           QStringLiteral("\n是否按各房间的用途添加这些负荷？选“否”则工程保持原样。");
}

bool CMissingUseLoads::Add(CUseLoadChanges& changes)
{
    // Gathered apart, so that the caller's changes stay untouched when a room fails.
    CUseLoadChanges added;
    {
        CTreeEdit edit;
        for (const SRoom& room : m_rooms) {
            room.Node->KeepElementsForUndo(true);
            auto* element = dynamic_cast<CRoom*>(room.Node->LoadElement());
            // Leaving here skips Commit, so the rooms already filled by this loop are not
            // committed either.
            if (!element || !element->AddUseLoads(&added))
                return false;
        }
        edit.Commit();
    }
    // Redrawn only once the edit is committed and closed; a room without a tree item is passed
    // over.
    for (const SRoom& room : m_rooms)
        if (room.Node->TreeItem())
            room.Node->BuildTreeItems(room.Node->TreeItem(), nullptr, true);
    changes = added;
    return true;
}

CMissingUseLoads::EOutcome CMissingUseLoads::Offer(const QString& lead, CUseLoadChanges& changes)
{
    if (IsEmpty())
        return EOutcome::Kept;
    if (CTool::Current().ShowMessageBox(QStringLiteral("房间缺少用途所给的负荷"), Question(lead), 9, 3,
                                        QStringLiteral("是"), QStringLiteral("否"), 2) != 6)
        return EOutcome::Kept;
    return Add(changes) ? EOutcome::Added : EOutcome::NotWritten;
}
