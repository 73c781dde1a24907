#include "model/CCopiedNeighbours.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"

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

void CCopiedNeighbours::Add(CNodeData& source, CNodeData& copy)
{
    QHash<int, int> rooms, storeys;
    Pairs linking;
    if (!PairCopies(source, copy, rooms, storeys, linking))
        return;
    m_rooms.insert(rooms);
    m_storeys.insert(storeys);
    // Taken now: a paste may since have given a source that held a name alone the number of a copy.
    for (const auto& [from, to] : linking)
        if (const CRoomBeyond::SLink link = LinkOf(*from); link.Kind != 0)
            m_copies << SCopy{to, link};
}

void CCopiedNeighbours::AddElement(const CElementBase& source, CNodeData& copy)
{
    if (const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(source, -1); link.Kind != 0 && IsLinking(copy))
        m_copies << SCopy{&copy, link};
}

bool CCopiedNeighbours::Link()
{
    m_leftByName.clear();
    return m_copies.isEmpty() || LinkCopies(CAdjacentRoomLink::ProjectRooms(), {});
}

bool CCopiedNeighbours::CopyContent(CNodeData& source, CNodeData& target)
{
    if (!target.CopyContentFrom(&source, true))
        return false;
    Add(source, target);
    return Link();
}

bool CCopiedNeighbours::LinkAllUnder(CNodeData& top)
{
    m_leftByName.clear();
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    const QList<int> cut = m_rooms.keys();
    const QSet<int> going(cut.cbegin(), cut.cend());
    if (!LinkCopies(rooms, going))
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
        // It lies where it did: against the storey the room cut stood in, or that storey's copy
        // where it was cut with it.
        const int stood = rooms.StoreyOf(found);
        const int storey = node->Type() == CInsideWall::TypeCode ? rooms.StoreyOf(link.OwnRoomId)
                                                                 : m_storeys.value(stood, stood);
        if (!Place(rooms, *node, storey, found, rooms.RoomName(found), going))
            return false;
    }
    return true;
}

bool CCopiedNeighbours::LinkCopies(const CRoomBeyond& rooms, const QSet<int>& going)
{
    for (const SCopy& copy : std::as_const(m_copies)) {
        const CRoomBeyond::SFound found = rooms.Find(copy.Source);
        // A number of a room that cannot lie beyond the source still names the room meant.
        const int named = found.Found() ? found.RoomId : CRoomBeyond::Misplaced(found.How) ? copy.Source.RoomId : -1;
        const QString name = named > 0 ? rooms.RoomName(named) : copy.Source.RoomName;
        if (name.trimmed().isEmpty())
            continue;
        const int landing = rooms.StoreyOf(copy.Node->ParentElementId());
        const bool wall = copy.Source.Kind == CInsideWall::TypeCode;
        if (!wall && landing == rooms.StoreyOf(copy.Source.OwnRoomId))
            continue;
        if (!Place(rooms, *copy.Node, rooms.StoreyAgainst(copy.Source.Kind, landing), named, name, going))
            return false;
    }
    return true;
}

bool CCopiedNeighbours::Place(const CRoomBeyond& rooms, CNodeData& node, int storey, int named, const QString& name,
                              const QSet<int>& going)
{
    const CElementBase* element = node.LoadElement();
    if (!element)
        return false;
    const CRoomBeyond::SLink now = CAdjacentRoomLink::Of(*element, node.ParentElementId());
    const CRoomBeyond::SPlaced placed =
        rooms.Place(now.Kind, now.OwnRoomId, storey, name, m_rooms.value(named, -1), going);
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
