#include "model/CCopiedNeighbours.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CInsideWall.h"
#include "model/CNodeData.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
constexpr int kRoomType = 3;
// Inside walls, floor slabs and floors name the room beyond them.
constexpr int kLinkingTypes[] = {13, 16, 21};

bool IsLinking(const CNodeData& node)
{
    return std::find(std::begin(kLinkingTypes), std::end(kLinkingTypes), node.Type()) != std::end(kLinkingTypes);
}

// The copies that name a room, each with its source.
using Pairs = QList<std::pair<CNodeData*, CNodeData*>>;

bool PairCopies(CNodeData& source, CNodeData& copy, QHash<int, int>& rooms, Pairs& linking)
{
    if (source.Type() != copy.Type() || source.ChildCount() != copy.ChildCount())
        return false;
    if (source.Type() == kRoomType)
        rooms.insert(source.GetElementId(), copy.GetElementId());
    if (IsLinking(copy))
        linking << std::make_pair(&source, &copy);
    for (int i = 0; i < source.ChildCount(); ++i)
        if (!PairCopies(*source.Child(i), *copy.Child(i), rooms, linking))
            return false;
    return true;
}

// The room the element names by its number now; -1 when it cannot be loaded.
int NamedNow(CNodeData& node)
{
    const CElementBase* element = node.LoadElement();
    return element ? element->GetAttribute(QStringLiteral("AdjacentRoomID")).toInt() : -1;
}
} // namespace

void CCopiedNeighbours::Add(CNodeData& source, CNodeData& copy)
{
    QHash<int, int> rooms;
    Pairs linking;
    if (!PairCopies(source, copy, rooms, linking))
        return;
    m_rooms.insert(rooms);
    // The source names the room as copied: the paste may since have linked the copy in its storey.
    for (const auto& [from, to] : linking)
        m_linking << SLinking{to, NamedNow(*from)};
}

bool CCopiedNeighbours::Link() const
{
    if (m_linking.isEmpty())
        return true;
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    return Relink(rooms, m_linking) && KeepWallsInTheirStoreys(rooms, m_linking);
}

bool CCopiedNeighbours::LinkAllUnder(CNodeData& top) const
{
    if (m_rooms.isEmpty())
        return Link();
    QList<SLinking> linking;
    top.Traverse([&linking](CNodeData* node) {
        if (IsLinking(*node))
            linking << SLinking{node, NamedNow(*node)};
        return false;
    });
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    if (!Relink(rooms, linking))
        return false;
    // The copies, and those that named a room of the cut, are this paste's to keep in their storeys.
    QList<SLinking> moved = m_linking;
    std::copy_if(linking.cbegin(), linking.cend(), std::back_inserter(moved),
                 [this](const SLinking& each) { return m_rooms.contains(each.Named); });
    return KeepWallsInTheirStoreys(rooms, moved);
}

bool CCopiedNeighbours::Relink(const CRoomBeyond& rooms, const QList<SLinking>& linking) const
{
    for (const SLinking& each : linking) {
        const auto copy = m_rooms.constFind(each.Named);
        if (copy == m_rooms.constEnd())
            continue;
        const QString storey = rooms.StoreyName(*copy);
        if (!CAdjacentRoomLink::Write(*each.Node, *copy, rooms.RoomName(*copy),
                                      each.Node->Type() == CInsideWall::TypeCode ? nullptr : &storey))
            return false;
    }
    return true;
}

bool CCopiedNeighbours::KeepWallsInTheirStoreys(const CRoomBeyond& rooms, const QList<SLinking>& linking) const
{
    for (const SLinking& each : linking) {
        if (each.Node->Type() != CInsideWall::TypeCode)
            continue;
        const CElementBase* element = each.Node->LoadElement();
        if (!element)
            return false;
        const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(*element, each.Node->ParentElementId());
        if (rooms.Find(link).How != CRoomBeyond::EFound::OtherStorey)
            continue;
        // The room of the name it named before the paste, in the wall's own storey; never a room
        // copied: a cut's go.
        const QString name = rooms.RoomName(rooms.HasRoom(each.Named) ? each.Named : link.RoomId);
        const CRoomBeyond::SFound here = rooms.Find({link.Kind, link.OwnRoomId, -1, name, QString()});
        const int room = here.Found() && !m_rooms.contains(here.RoomId) ? here.RoomId : -1;
        if (!CAdjacentRoomLink::Write(*each.Node, room, name))
            return false;
    }
    return true;
}
