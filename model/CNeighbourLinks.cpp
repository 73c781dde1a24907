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

QString Degrees(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("℃");
}

// What a run takes through an element whose room beyond is gone: the element's own option of the
// season, as "采暖按“无外门窗的非采暖房间”" or "空调按输入的邻室温差（夏季2.0℃，冬季-1.0℃）".
QString HeatingTaken(int kind, int status, const CNeighbourLinks::STyped& typed)
{
    if (status == CNeighbourRoom::TypedDifferenceStatus(kind))
        return QStringLiteral("采暖按输入的邻室温差%1").arg(Degrees(typed.Heating));
    return QStringLiteral("采暖按“%1”").arg(CNeighbourRoom::HeatingStatusText(kind, status));
}

QString CoolingTaken(int status, const CNeighbourLinks::STyped& typed)
{
    if (status == CNeighbourRoom::kEnteredDifference)
        return QStringLiteral("空调按输入的邻室温差（夏季%1，冬季%2）")
            .arg(Degrees(typed.Summer), Degrees(typed.Winter));
    if (status == CNeighbourRoom::kCoefficient)
        return QStringLiteral("空调按折扣系数%1").arg(typed.Coefficient);
    return QStringLiteral("空调按“%1”").arg(CNeighbourRoom::CoolingStatusText(status));
}

} // namespace

CNeighbourLinks::STyped CNeighbourLinks::TypedOf(const CElementBase& element)
{
    if (const auto* wall = dynamic_cast<const CInsideWall*>(&element))
        return {wall->Temperature_Range, wall->Summer_NearRoomDeltaT, wall->Winter_NearRoomDeltaT,
                wall->Coefficient};
    if (const auto* slab = dynamic_cast<const CAdjacentRoomSlab*>(&element))
        return {slab->Temperature_Range, slab->NearRoomDeltaT_Sum, slab->NearRoomDeltaT_Win,
                slab->Coefficient_Value};
    return {};
}

QString CNeighbourLinks::TakenWithoutRoom(int kind, int heatingStatus, int coolingStatus, const STyped& typed)
{
    if (heatingStatus == CNeighbourRoom::HeatedRoomStatus(kind))
        return QStringLiteral("邻室状况为“%1”，采暖计算将提示找不到邻室，%2计算，请重新选择邻室或改选邻室状况")
            .arg(CNeighbourRoom::HeatingStatusText(kind, heatingStatus), CoolingTaken(coolingStatus, typed));
    return QStringLiteral("%1、%2计算").arg(HeatingTaken(kind, heatingStatus, typed), CoolingTaken(coolingStatus, typed));
}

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
        // Elements that go with the nodes need not be told, nor those out of the tree: a cut storey
        // taken out to be pasted over its neighbour goes too, its copies linked anew.
        if (found < 0 || rooms.contains(stored.Link.OwnRoomId) ||
            !(rooms.contains(found) || storeys.contains(beyond.StoreyOf(found))))
            continue;
        CNodeData* node = root.FindNode(stored.Link.Kind, stored.Id);
        if (!node)
            continue;
        links.m_held << SHeld{stored,
                              found,
                              beyond.RoomName(found),
                              beyond.StoreyName(found),
                              node->GetFullPath(QStringLiteral("~")),
                              node->LoadElement() ? TypedOf(*node->LoadElement()) : STyped()};
    }
    return links;
}

bool CNeighbourLinks::Write(CNodeData& root, const CRoomBeyond::SStoredLink& stored, int roomId,
                            const QString& name, const QString* storey)
{
    CNodeData* node = root.FindNode(stored.Link.Kind, stored.Id);
    return node && CAdjacentRoomLink::Write(*node, roomId, name, storey);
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
        // The names of the room as it went, by which it is found once it is back.
        const bool wall = held.Stored.Link.Kind == CInsideWall::TypeCode;
        if (present && beyond.Find(present->Link).How == CRoomBeyond::EFound::NumberGone &&
            !Write(root, *present, -1, held.FoundName, wall ? nullptr : &held.FoundStorey))
            return false;
    }
    return true;
}

bool CNeighbourLinks::WriteRoom(CNodeData& root, const CRoomBeyond& beyond,
                                const CRoomBeyond::SStoredLink& stored, int roomId)
{
    const QString storey = beyond.StoreyName(roomId);
    // Only slabs and floors name the storey; an inside wall's neighbour stands in its own.
    return Write(root, stored, roomId, beyond.RoomName(roomId),
                 stored.Link.Kind == CInsideWall::TypeCode ? nullptr : &storey);
}

bool CNeighbourLinks::CarryNames(CNodeData& root) const
{
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const SHeld& held : m_held)
        if (!WriteRoom(root, beyond, held.Stored, held.Found))
            return false;
    return true;
}

bool CNeighbourLinks::Follow(CNodeData& root, const QHash<int, int>& successors, bool tookNames) const
{
    if (m_held.isEmpty() || successors.isEmpty())
        return true;
    const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
    for (const SHeld& held : m_held) {
        const auto successor = successors.constFind(held.Found);
        if (successor == successors.constEnd())
            continue;
        // Read afresh: a room placed under the name it holds has given it its number already.
        const std::optional<CRoomBeyond::SStoredLink> present = Present(held.Stored);
        if (!present)
            continue;
        const CRoomBeyond::SFound found = beyond.Find(present->Link);
        if ((tookNames ? found.RoomId != *successor : !found.Found()) && !WriteRoom(root, beyond, *present, *successor))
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
        // Both seasons: the cooling of a room beyond that was conditioned took its temperatures, which
        // the element's own option replaces now as silently as the heating's.
        // A copy made in its place under another name (Follow) is not called of the same name.
        const QString taken = now <= 0 ? TakenWithoutRoom(kind, same->HeatingStatus, same->CoolingStatus, held.Typed)
                              : beyond.RoomName(now) == held.FoundName
                                  ? QStringLiteral("现以同名的“%1”为邻室").arg(beyond.RoomName(now))
                                  : QStringLiteral("现以替代它的“%1”为邻室").arg(beyond.RoomName(now));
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
