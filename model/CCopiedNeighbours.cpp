#include "model/CCopiedNeighbours.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
constexpr int kStoreyType = 2;
constexpr int kRoomType = 3;
// Inside walls, floor slabs and floors name the room beyond them.
constexpr int kLinkingTypes[] = {13, 16, 21};

bool IsLinking(const CNodeData& node)
{
    return std::find(std::begin(kLinkingTypes), std::end(kLinkingTypes), node.Type()) != std::end(kLinkingTypes);
}

// The link the element of the node holds; kind 0 when it cannot be loaded.
CRoomBeyond::SLink LinkOf(CNodeData& node)
{
    const CElementBase* element = node.LoadElement();
    return element ? CAdjacentRoomLink::Of(*element, node.ParentElementId()) : CRoomBeyond::SLink();
}

// The storey an element of the kind in the storey lies against once the storeys gone are.
int Against(const CRoomBeyond& rooms, int kind, int storey, const QSet<int>& gone)
{
    int against = rooms.StoreyAgainst(kind, storey);
    while (kind != CInsideWall::TypeCode && gone.contains(against))
        against = rooms.StoreyAgainst(kind, against);
    return against;
}

// The copies that name a room, each with its source.
using Pairs = QList<std::pair<CNodeData*, CNodeData*>>;

bool PairCopies(CNodeData& source, CNodeData& copy, QHash<int, int>& rooms, QHash<int, int>& storeys, Pairs& linking)
{
    if (source.Type() != copy.Type() || source.ChildCount() != copy.ChildCount())
        return false;
    if (source.Type() == kRoomType)
        rooms.insert(source.GetElementId(), copy.GetElementId());
    if (source.Type() == kStoreyType)
        storeys.insert(source.GetElementId(), copy.GetElementId());
    if (IsLinking(copy))
        linking << std::make_pair(&source, &copy);
    for (int i = 0; i < source.ChildCount(); ++i)
        if (!PairCopies(*source.Child(i), *copy.Child(i), rooms, storeys, linking))
            return false;
    return true;
}
} // namespace

void CCopiedNeighbours::KeepPlace(CNodeData& target)
{
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    if (target.Type() == kRoomType) {
        m_inPlace.insert(target.GetElementId());
        for (int i = 0; i < target.ChildCount(); ++i) {
            CNodeData& child = *target.Child(i);
            if (!IsLinking(child) || child.Type() == CInsideWall::TypeCode)
                continue;
            const int found = rooms.Find(LinkOf(child)).RoomId;
            const auto key = std::make_pair(target.GetElementId(), child.Type());
            // Slabs of a kind over two rooms say no one room lies beyond the room.
            if (!m_keptRooms.contains(key))
                m_keptRooms.insert(key, found);
            else if (m_keptRooms.value(key) != found)
                m_keptRooms.insert(key, -1);
        }
    } else if (IsLinking(target) && target.Type() != CInsideWall::TypeCode) {
        m_keptSlabs.insert(&target, rooms.Find(LinkOf(target)).RoomId);
    }
}

void CCopiedNeighbours::Add(CNodeData& source, CNodeData& copy, bool stacked)
{
    QHash<int, int> rooms, storeys;
    Pairs linking;
    if (!PairCopies(source, copy, rooms, storeys, linking))
        return;
    for (auto room = rooms.cbegin(); room != rooms.cend(); ++room) {
        m_rooms.insert(room.key(), room.value());
        // A room written over in place lies where it stood, not over its source.
        if (stacked && !m_inPlace.contains(room.value()) && room.key() != room.value()) {
            m_sourceOf.insert(room.value(), room.key());
            m_stackedCopies.insert(room.key(), room.value());
        }
    }
    m_storeys.insert(storeys);
    // Taken now: a paste may since have given a source that held a name alone the number of a copy.
    for (const auto& [from, to] : linking) {
        if (const CRoomBeyond::SLink link = LinkOf(*from); link.Kind != 0)
            m_copies << SCopy{to, link};
        if (stacked && from->Type() != CInsideWall::TypeCode)
            m_sourceSlabs << from;
    }
}

void CCopiedNeighbours::AddElement(const CElementBase& source, CNodeData& copy)
{
    if (const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(source, -1); link.Kind != 0 && IsLinking(copy))
        m_copies << SCopy{&copy, link};
}

void CCopiedNeighbours::Forget(const CNodeData& copy)
{
    m_copies.removeIf([&copy](const SCopy& made) { return made.Node == &copy; });
}

bool CCopiedNeighbours::Link()
{
    m_leftByName.clear();
    if (m_copies.isEmpty())
        return true;
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    Stack stack;
    return LinkCopies(rooms, stack, {}, {}) && LinkSources(rooms, {});
}

bool CCopiedNeighbours::CopyContent(CNodeData& source, CNodeData& target, bool stacked)
{
    if (!target.CopyContentFrom(&source, true))
        return false;
    Add(source, target, stacked);
    return Link();
}

bool CCopiedNeighbours::LinkAllUnder(CNodeData& top)
{
    m_leftByName.clear();
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    const QList<int> cut = m_rooms.uniqueKeys();
    const QSet<int> going(cut.cbegin(), cut.cend());
    const QList<int> storeys = m_storeys.keys();
    const QSet<int> gone(storeys.cbegin(), storeys.cend());
    Stack stack;
    if (!LinkCopies(rooms, stack, going, gone))
        return false;
    const QList<int> placed = m_rooms.values();
    const QSet<int> copies(placed.cbegin(), placed.cend());
    QList<CNodeData*> following;
    top.Traverse([&](CNodeData* node) {
        if (IsLinking(*node) && !copies.contains(node->ParentElementId()) && !going.contains(node->ParentElementId()))
            following << node;
        return false;
    });
    for (CNodeData* node : following) {
        const CRoomBeyond::SLink link = LinkOf(*node);
        const int found = rooms.Find(link).RoomId;
        if (!going.contains(found))
            continue;
        // It lies against the storey it did, or against the next one where the storey it lay
        // against was cut whole.
        const int storey = Against(rooms, link.Kind, rooms.StoreyOf(link.OwnRoomId), gone);
        if (!Place(rooms, *node, storey, rooms.RoomName(found), {m_rooms.values(found)}, going))
            return false;
    }
    return true;
}

QList<QList<int>> CCopiedNeighbours::Stacked(const CRoomBeyond& rooms, Stack& stack, int room, int storey,
                                             const QSet<int>& going) const
{
    const int source = m_sourceOf.value(room, room);
    QList<int> lineage = m_stackedCopies.values(source);
    lineage << source;
    for (const int each : std::as_const(lineage))
        if (each != room && !going.contains(each) && rooms.StoreyOf(each) == storey)
            return {lineage};
    if (!stack) {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        stack.emplace(rooms, CRoomBeyond::ReadLinks(query));
    }
    QList<int> beyond;
    for (const int each : std::as_const(lineage))
        if (const int found = stack->In(each, storey); found > 0)
            beyond << found;
    return {lineage, beyond};
}

bool CCopiedNeighbours::LinkCopies(const CRoomBeyond& rooms, Stack& stack, const QSet<int>& going,
                                   const QSet<int>& gone)
{
    for (const SCopy& copy : std::as_const(m_copies)) {
        const CRoomBeyond::SFound found = rooms.Find(copy.Source);
        // A number of a room that cannot lie beyond the source still names the room meant.
        const int named = found.Found() ? found.RoomId : CRoomBeyond::Misplaced(found.How) ? copy.Source.RoomId : -1;
        const QString name = named > 0 ? rooms.RoomName(named) : copy.Source.RoomName;
        const int own = copy.Node->ParentElementId();
        const int landing = rooms.StoreyOf(own);
        const bool wall = copy.Source.Kind == CInsideWall::TypeCode;
        // What lay beyond the room or slab written over in place.
        const int kept = wall                               ? -1
                         : m_keptSlabs.contains(copy.Node) ? m_keptSlabs.value(copy.Node)
                                                           : m_keptRooms.value(std::make_pair(own, copy.Source.Kind), -1);
        if (!wall && kept <= 0 && landing == rooms.StoreyOf(copy.Source.OwnRoomId))
            continue;
        const int storey = Against(rooms, copy.Source.Kind, landing, gone);
        QList<QList<int>> candidates;
        if (kept > 0)
            candidates << QList<int>{kept};
        candidates << m_rooms.values(named);
        if (!wall && m_sourceOf.contains(own))
            candidates << Stacked(rooms, stack, own, storey, going);
        if (!Place(rooms, *copy.Node, storey, name, candidates, going))
            return false;
    }
    return true;
}

bool CCopiedNeighbours::LinkSources(const CRoomBeyond& rooms, const QSet<int>& going)
{
    for (CNodeData* node : std::as_const(m_sourceSlabs)) {
        const CRoomBeyond::SLink link = LinkOf(*node);
        if (link.Kind == 0 || going.contains(link.OwnRoomId) || rooms.Find(link).Found() ||
            (link.RoomId <= 0 && link.RoomName.trimmed().isEmpty()))
            continue;
        const int storey = rooms.StoreyAgainst(link.Kind, rooms.StoreyOf(link.OwnRoomId));
        const CRoomBeyond::SPlaced placed = rooms.Place(link.Kind, link.OwnRoomId, storey, QString(),
                                                        {m_stackedCopies.values(link.OwnRoomId)}, going);
        if (placed.RoomId > 0 &&
            !CAdjacentRoomLink::Write(*node, placed.RoomId, placed.RoomName, &placed.StoreyName))
            return false;
    }
    return true;
}

bool CCopiedNeighbours::Place(const CRoomBeyond& rooms, CNodeData& node, int storey, const QString& name,
                              const QList<QList<int>>& candidates, const QSet<int>& going)
{
    const CElementBase* element = node.LoadElement();
    if (!element)
        return false;
    const CRoomBeyond::SLink now = CAdjacentRoomLink::Of(*element, node.ParentElementId());
    const CRoomBeyond::SPlaced placed = rooms.Place(now.Kind, now.OwnRoomId, storey, name, candidates, going);
    // A slab that named no room and has none of its own room's lineage beyond it stays as it is.
    if (placed.RoomId < 0 && name.trimmed().isEmpty())
        return true;
    const bool wall = now.Kind == CInsideWall::TypeCode;
    if ((now.RoomId != placed.RoomId || now.RoomName != placed.RoomName ||
         (!wall && now.StoreyName != placed.StoreyName)) &&
        !CAdjacentRoomLink::Write(node, placed.RoomId, placed.RoomName, wall ? nullptr : &placed.StoreyName))
        return false;
    if (placed.RoomId < 0) {
        const CElementBase& written = *node.LoadElement();
        const auto status = [&written](const char* column) {
            return written.GetAttribute(QString::fromLatin1(column)).toInt();
        };
        m_leftByName << QStringLiteral("%1：%2，邻室只保留名称“%3”，%4")
                            .arg(node.GetFullPath(QStringLiteral("~")), placed.Why, name,
                                 CNeighbourLinks::TakenWithoutRoom(now.Kind, status("AdjacentRoomStatus_Heating"),
                                                                   status("AdjacentRoomStatus"),
                                                                   CNeighbourLinks::TypedOf(written)));
    }
    return true;
}

QString CCopiedNeighbours::Notice(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("下列内墙、楼板和地板所邻的楼层中没有原来的邻室，只保留了邻室名称（该楼层有了这一名称的房间即以其为邻室）：\n") +
           lines.join(QLatin1Char('\n'));
}
