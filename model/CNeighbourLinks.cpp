#include "model/CNeighbourLinks.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"

namespace {
constexpr int kStoreyType = 2;
constexpr int kRoomType = 3;

// The rooms at or below the nodes, and the storeys among the nodes.
void Collect(const QList<CNodeData*>& nodes, QSet<int>& rooms, QSet<int>& storeys)
{
    for (CNodeData* node : nodes) {
        if (!node)
            continue;
        if (node->Type() == kStoreyType)
            storeys.insert(node->GetElementId());
        node->Traverse([&rooms](CNodeData* below) {
            if (below->Type() == kRoomType)
                rooms.insert(below->GetElementId());
            return false;
        });
    }
}

QList<CRoomBeyond::SStoredLink> ProjectLinks()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    return CRoomBeyond::ReadLinks(query);
}
} // namespace

CNeighbourLinks CNeighbourLinks::Finding(CNodeData& root, const QList<CNodeData*>& nodes)
{
    QSet<int> rooms;
    QSet<int> storeys;
    Collect(nodes, rooms, storeys);
    CNeighbourLinks links;
    if (rooms.isEmpty() && storeys.isEmpty())
        return links;
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const CRoomBeyond::SStoredLink& stored : ProjectLinks()) {
        const int found = beyond.Find(stored.Link).RoomId;
        // Elements that go with the nodes need not be told.
        if (found < 0 || rooms.contains(stored.Link.OwnRoomId) ||
            !(rooms.contains(found) || storeys.contains(beyond.StoreyOf(found))))
            continue;
        const CNodeData* node = root.FindNode(stored.Link.Kind, stored.Id);
        links.m_held << SHeld{stored,
                              found,
                              beyond.RoomName(found),
                              beyond.StoreyName(found),
                              beyond.StoreyOf(found) == beyond.StoreyOf(stored.Link.OwnRoomId),
                              node ? node->GetFullPath(QStringLiteral("~")) : stored.Name};
    }
    return links;
}

bool CNeighbourLinks::Write(CNodeData& root, const CRoomBeyond::SStoredLink& stored, int roomId,
                            const QString& name, const QString* storey)
{
    CNodeData* node = root.FindNode(stored.Link.Kind, stored.Id);
    CElementBase* element = node ? node->LoadElement() : nullptr;
    if (!element)
        return false;
    node->KeepElementsForUndo(false);
    if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
        wall->AdjacentRoomID = roomId;
        wall->AdjacentRoomName = name;
    } else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element)) {
        slab->AdjacentRoomID = roomId;
        slab->AdjacentRoomName = name;
        if (storey)
            slab->AdjacentRoomStoreyName = *storey;
    }
    return element->UpdateRecord() == 1;
}

std::optional<CRoomBeyond::SStoredLink> CNeighbourLinks::Present(const CRoomBeyond::SStoredLink& stored)
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    for (const CRoomBeyond::SStoredLink& link : CRoomBeyond::ReadLinks(query, stored.Link.OwnRoomId))
        if (link.Table == stored.Table && link.Id == stored.Id)
            return link;
    return std::nullopt;
}

bool CNeighbourLinks::HoldByName(CNodeData& root) const
{
    if (m_held.isEmpty())
        return true;
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const SHeld& held : m_held) {
        const std::optional<CRoomBeyond::SStoredLink> present = Present(held.Stored);
        // The names of the room as it went, by which it is found once it is back. An inside wall
        // looks for a name in its own storey only, where a room of another storey is not found again.
        const bool wall = held.Stored.Link.Kind == CInsideWall::TypeCode;
        if (wall && !held.SameStorey)
            continue;
        if (present && beyond.Find(present->Link).How == CRoomBeyond::EFound::NumberGone &&
            !Write(root, *present, -1, held.FoundName, wall ? nullptr : &held.FoundStorey))
            return false;
    }
    return true;
}

bool CNeighbourLinks::CarryNames(CNodeData& root) const
{
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const SHeld& held : m_held) {
        const QString storey = beyond.StoreyName(held.Found);
        // Only slabs and floors name the storey; an inside wall's neighbour stands in its own.
        if (!Write(root, held.Stored, held.Found, beyond.RoomName(held.Found),
                   held.Stored.Link.Kind == CInsideWall::TypeCode ? nullptr : &storey))
            return false;
    }
    return true;
}

QStringList CNeighbourLinks::AfterDeletion(bool lostOnly) const
{
    if (m_held.isEmpty())
        return {};
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    QStringList lines;
    for (const SHeld& held : m_held) {
        const int kind = held.Stored.Link.Kind;
        // Read afresh: the edit may have linked the element again.
        const std::optional<CRoomBeyond::SStoredLink> same = Present(held.Stored);
        if (!same)
            continue;
        const int now = beyond.Find(same->Link).RoomId;
        if (lostOnly && now > 0)
            continue;
        QString taken;
        if (now > 0)
            taken = QStringLiteral("现以同名的“%1”为邻室").arg(beyond.RoomName(now));
        else if (same->HeatingStatus == CNeighbourRoom::HeatedRoomStatus(kind))
            taken = QStringLiteral("邻室状况为“%1”，采暖计算将提示找不到邻室，请重新选择邻室或改选邻室状况")
                        .arg(CNeighbourRoom::HeatingStatusText(kind, same->HeatingStatus));
        else
            taken = QStringLiteral("采暖按“%1”、空调按“%2”计算")
                        .arg(CNeighbourRoom::HeatingStatusText(kind, same->HeatingStatus),
                             CNeighbourRoom::CoolingStatusText(same->CoolingStatus));
        lines << QStringLiteral("%1：邻室“%2”已删除，%3").arg(held.Path, held.FoundName, taken);
    }
    return lines;
}

QString CNeighbourLinks::DeletionNotice(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("下列内墙、楼板和地板以删除的房间为邻室：\n") + lines.join(QLatin1Char('\n'));
}

bool CNeighbourLinks::FindPlaced(CNodeData& root, CNodeData& placed)
{
    QSet<int> rooms;
    QSet<int> storeys;
    Collect({&placed}, rooms, storeys);
    if (rooms.isEmpty())
        return true;
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const CRoomBeyond::SStoredLink& stored : ProjectLinks()) {
        const CRoomBeyond::SFound found = beyond.Find(stored.Link);
        if (found.How == CRoomBeyond::EFound::ByName && rooms.contains(found.RoomId) &&
            !Write(root, stored, found.RoomId, stored.Link.RoomName, nullptr))
            return false;
    }
    return true;
}
