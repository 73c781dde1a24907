/*
 * Deletes nodes from the project tree, or empties targets so that copies or newly placed rooms can
 * come below them, and carries over what the old rooms owned. The caller builds the list of nodes,
 * announces what is coming through Incoming, and then runs the deletion, which records each room
 * that goes in m_goneRooms. Once the new rooms stand in the tree, TakePlaces matches them to those
 * records and hands over kept elements, schemes, air systems, storey groups, names and neighbour
 * links. Copies and SidesNotBrought read the successors it noted, so they are meaningful only
 * after it. Changes to the object's own lists register undo steps, so a rolled-back edit restores
 * them along with the tree.
 */
#include "model/CNodeDeletion.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomPlaces.h"
#include "model/CRoomSchemesBase.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/core/Exception.h"
#include "upgrade/CRoomStack.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// Null when no tree view exists, so callers test the result before using it.
CProjectTreeHostBase* Host()
{
    return CTreeView2DB::Exists() ? CTreeView2DB::Current().Host() : nullptr;
}





} // namespace

// Reduces the list to its topmost nodes: nulls, nodes without a parent, duplicates and nodes below
// another given node are dropped. Given a storey and two of its rooms, only the storey stays,
// since its rooms go with it. RunNodes relies on this when it renumbers the parents after the
// deletion.
CNodeDeletion::CNodeDeletion(const QList<CNodeData*>& nodes)
{
    const QSet<const CNodeData*> given(nodes.cbegin(), nodes.cend());
    QSet<const CNodeData*> taken;
    for (CNodeData* node : nodes) {
        if (!node || !node->Parent() || taken.contains(node))
            continue;
        bool below = false;
        // The walk compares ancestors with the whole input, not with what was taken so far, so a
        // room listed before its storey is dropped as well. A root in the list is skipped itself
        // but still counts as an ancestor, so nothing below it is taken either.
        for (const CNodeData* up = node->Parent(); up && !below; up = up->Parent())
            below = given.contains(up);
        if (below)
            continue;
        taken.insert(node);
        m_nodes << node;
    }
}

// The targets stay in the tree and only their children are deleted. Null, childless and repeated
// targets are passed over. Where one target lies below another, the constructor keeps only the
// outer one's children, while both still get an entry in m_contents.
CNodeDeletion CNodeDeletion::Replacing(const QList<CNodeData*>& targets)
{
    QList<CNodeData*> children;
    QList<CNodeData*> holding;
    for (CNodeData* target : targets) {
        if (!target || target->ChildCount() == 0 || holding.contains(target))
            continue;
        holding << target;
        for (int i = 0; i < target->ChildCount(); ++i)
            children << target->Child(i);
    }
    CNodeDeletion deletion(children);
    for (CNodeData* target : holding)
        deletion.m_contents << ContentOf(*target);
    return deletion;
}

// Adds to Replacing an entry for the targets that have no children, so that RunNodes marks them as
// replaced and Copies finds the rooms placed below them. The search through m_contents keeps a
// target given twice from being entered twice.
CNodeDeletion CNodeDeletion::Overwriting(const QList<CNodeData*>& targets)
{
    CNodeDeletion deletion = Replacing(targets);
    for (CNodeData* target : targets)
        if (target && target->ChildCount() == 0 &&
            std::none_of(deletion.m_contents.cbegin(), deletion.m_contents.cend(),
                         [target](const SContent& content) { return content.Target == target; }))
            deletion.m_contents << ContentOf(*target);
    return deletion;
}

void CNodeDeletion::Incoming(const CNodeData& anchor, const QStringList& places)
{
    const CNodeData* at = CRoomPlaces::AnchorOf(anchor);
    // Must be tested before the operator[] below, which creates the key. That way m_anchors holds
    // each anchor once, in the order of first arrival.
    if (!m_incoming.contains(at))
        m_anchors << at;
    QList<SIncoming>& incoming = m_incoming[at];
    for (const QString& place : places)
        incoming << SIncoming{place, nullptr};
}

// Announces that source will be copied onto anchor, while both still stand as they are. It records
// the source, the places its rooms will fill, the pairing of old rooms with source rooms, and what
// the old rooms keep. KeepOwnElements reads m_sources and m_pairs, so it comes last.
void CNodeDeletion::Incoming(const CNodeData& anchor, const CNodeData& source, EKeep keep)
{
    m_sources.insert(&anchor, &source);
    if (keep == EKeep::Member)
        m_keepingNames.insert(CRoomPlaces::AnchorOf(anchor));
    // The copies keep their sources' captions: a copy's place is its source's below the source.
    QList<CNodeData*> theirs;
    QStringList places;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(source)))
        if (room != &source) {
            theirs << room;
            places << CRoomPlaces::PlaceBelow(source, *room);
        }
    // The empty list registers the anchor even when the source has no rooms below it.
    Incoming(anchor, QStringList());
    QList<SIncoming>& incoming = m_incoming[CRoomPlaces::AnchorOf(anchor)];
    for (qsizetype i = 0; i < theirs.size(); ++i)
        incoming << SIncoming{places[i], theirs[i]};
    // A node written onto itself gets no pairing; its rooms are then matched by their own place
    // instead of a paired one, as PlaceTaken decides.
    if (&anchor == &source)
        return;
    m_paired.insert(CRoomPlaces::AnchorOf(anchor));
    const CRoomPairing pairing(anchor, source);
    for (auto pair = pairing.Pairs().cbegin(); pair != pairing.Pairs().cend(); ++pair)
        m_pairs.insert(pair.key(), *pair);
    KeepStoreyGroups(anchor, source, pairing);
    if (keep != EKeep::Nothing)
        KeepOwnElements(anchor, keep);
}

// Records two things: the storey pairs with both captions as they read now, and the group each
// copied storey is to have, keyed by its place below the source. TakePlaces applies the second
// once the copies stand.
void CNodeDeletion::KeepStoreyGroups(const CNodeData& anchor, const CNodeData& source, const CRoomPairing& pairing)
{
    // A storey written over in place keeps its group (CNodeData::CopyContentFrom); those below a
    // building give theirs to the copies that take their places, as their rooms do; a copy that
    // takes no storey's place joins no group of the source's building.
    if (anchor.Type() == CStorey::TypeCode || pairing.Storeys().isEmpty())
        return;
    QList<SStoreyPair>& pairs = m_storeyPairs[CRoomPlaces::AnchorOf(anchor)];
    for (const auto& [own, theirs] : pairing.Storeys())
        pairs << SStoreyPair{own, theirs, own->Caption(), theirs->Caption()};
    QHash<QString, SStoreyGroup>& groups = m_storeyGroups[CRoomPlaces::AnchorOf(anchor)];
    // Every storey of the source first gets an empty entry, and the loop below overwrites those
    // that are paired. With three source storeys of which two are paired, the third keeps the
    // empty entry, and TakePlaces clears the group name its copy brought along.
    const_cast<CNodeData&>(source).Traverse([&](CNodeData* node) {
        if (node->Type() == CStorey::TypeCode)
            groups.insert(CRoomPlaces::PlaceBelow(source, *node), SStoreyGroup());
        return false;
    });
    for (const auto& [own, theirs] : pairing.Storeys())
        if (const CElementBase* storey = const_cast<CNodeData*>(own)->LoadElement())
            groups.insert(CRoomPlaces::PlaceBelow(source, *theirs),
                          {storey->GetAttribute(QStringLiteral("StoreyGroupName")), own->Caption()});
}

// Lists a room's elements in tree order as if its folders did not exist: a CSubTree node is
// replaced by its contents, at any depth. Children of the elements themselves are not visited.
QList<CNodeData*> CNodeDeletion::ElementsOf(CNodeData& room)
{
    QList<CNodeData*> elements;
    for (int i = 0; i < room.ChildCount(); ++i) {
        CNodeData* child = room.Child(i);
        if (child->Type() == CSubTree::TypeCode)
            elements << ElementsOf(*child);
        else
            elements << child;
    }
    return elements;
}

// Chooses which elements of the old rooms outlive them and lists them in m_kept by room node id.
// Side rules apply only when a storey is written over by a storey; without them a paste keeps
// nothing, and a member is judged by element kind alone.
void CNodeDeletion::KeepOwnElements(const CNodeData& anchor, EKeep keep)
{
    const CNodeData* source = m_sources.value(&anchor);
    std::optional<CMemberSides> sides;
    if (anchor.Type() == CStorey::TypeCode && source && source->Type() == CStorey::TypeCode) {
        // The stack is built from the tree's root on first need and shared by later calls, so it
        // shows the tree as it stood at that first call.
        if (!m_stack) {
            CNodeData* root = const_cast<CNodeData*>(&anchor);
            while (root->Parent())
                root = root->Parent();
            m_stack = std::make_shared<const CStoreyStack>(*root, CAdjacentRoomLink::ProjectRooms());
        }
        sides.emplace(anchor, *source, CAdjacentRoomLink::ProjectRooms(),
                      keep == EKeep::Member ? CMemberSides::ERoad::GroupApply : CMemberSides::ERoad::Paste,
                      m_stack.get());
        // SidesNotBrought asks the same rules again when the copies are in place.
        m_sides.insert(&anchor, *sides);
    }
    if (!sides && keep != EKeep::Member)
        return;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(anchor))) {
        const auto pair = m_pairs.constFind(room->NodeId());
        // A room without a source room keeps nothing here.
        if (room == &anchor || pair == m_pairs.constEnd() || !pair->Source)
            continue;
        QList<CNodeData*> below;
        pair->Source->CollectDescendants(below);
        QSet<int> kinds;
        for (const CNodeData* node : std::as_const(below))
            kinds.insert(node->Type());
        // A room's top and bottom are those of what stands over and under its storey; a member's
        // other elements are its base room's where that has any of their kind.
        QList<CNodeData*> kept;
        for (CNodeData* element : ElementsOf(*room)) {
            const std::optional<CMemberSides::ESide> side = sides ? CMemberSides::SideOf(element->Type()) : std::nullopt;
            // An element on a side is judged by the side rules alone. Any other is kept only for a
            // member, only when it hangs directly under the room and only when the source room has
            // nothing of its type. If the source room has types A and B and the member room has A
            // and C, C is kept and A goes.
            if (side ? sides->Keeps(element->Type(), *room)
                     : keep == EKeep::Member && element->Parent() == room && !kinds.contains(element->Type()))
                kept << element;
        }
        if (!kept.isEmpty()) {
            m_kept.insert(room->NodeId(), kept);
            DiscountKept(anchor, kept);
        }
    }
}

// The node itself is left out, so a node with no rooms below it gives an empty list.
QStringList CNodeDeletion::PlacesBelow(const CNodeData& node)
{
    QStringList places;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(node)))
        if (room != &node)
            places << CRoomPlaces::PlaceBelow(node, *room);
    return places;
}

// Notes what must be known about the rooms after their nodes are gone, so ids, captions and paths
// are copied as values. Systems and lineage are read only on request, since only the real deletion
// hands them on.
QList<CNodeDeletion::SGoneRoom> CNodeDeletion::GoneRoomsOf(const QList<CNodeData*>& nodes, bool withSystems) const
{
    QList<SGoneRoom> rooms;
    for (CNodeData* node : nodes)
        for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*node)) {
            SGoneRoom gone;
            gone.NodeId = room->NodeId();
            gone.ElementId = room->GetElementId();
            gone.Caption = room->Caption();
            gone.Path = CRoomPlaces::RoomPath(*room);
            // Taken from the deleted node's parent, which stays in the tree, so the pointer
            // outlives the deletion. The constructor has ensured that there is a parent.
            gone.Anchor = CRoomPlaces::AnchorOf(*node->Parent());
            gone.Place = CRoomPlaces::PlaceBelow(*gone.Anchor, *room);
            gone.Column = m_pairs.value(room->NodeId()).Place;
            gone.Schemes = CRoomSchemesBase::SchemesOf(room->NodeId());
            if (withSystems) {
                gone.Systems = CRoomSystems::Of(*room);
                gone.Lineage = CRoomLineage::Of(*room);
            }
            rooms << gone;
        }
    return rooms;
}

// Works out, without changing the tree, which of the rooms to be deleted will be replaced and by
// which source room. What remains in Left are the arrivals that replace no room.
CNodeDeletion::SPairing CNodeDeletion::Pairing(bool withSystems) const
{
    SPairing pairing{GoneRoomsOf(m_nodes, withSystems), m_incoming};
    for (SGoneRoom& room : pairing.Rooms) {
        const QString& place = PlaceTaken(room);
        // A room without a place, such as one that has no partner in the pairing, matches nothing
        // and stays untaken.
        if (room.Taken || place.isEmpty())
            continue;
        QList<SIncoming>& left = pairing.Left[room.Anchor];
        const auto coming = std::find_if(left.begin(), left.end(),
                                         [&place](const SIncoming& incoming) { return incoming.Place == place; });
        if (coming == left.end())
            continue;
        room.Taken = true;
        room.Source = coming->Source;
        // Each arrival serves one room: if two old rooms share a place and one room comes, the
        // first gets it and the second counts as lost. The source is read before the erase, which
        // invalidates the iterator.
        left.erase(coming);
    }
    return pairing;
}

const QString& CNodeDeletion::PlaceTaken(const SGoneRoom& room) const
{
    // Copies of a source pair by the rule of the pairing; rooms placed anew come to the place of
    // the room of their name.
    return m_paired.contains(room.Anchor) ? room.Column : room.Place;
}

// Gathers the rooms that would drop out of their schemes: those deleted without a replacement,
// then those MovedOnto found to lose schemes. Empty when no schemes exist.
QList<CNodeDeletion::SGoneRoom> CNodeDeletion::SchemeRoomsLost() const
{
    if (!CRoomSchemesBase::Exists())
        return {};
    QList<SGoneRoom> rooms = Pairing(false).Rooms;
    rooms.removeIf([](const SGoneRoom& room) { return room.Taken || room.Schemes.isEmpty(); });
    return rooms + m_movedOnto;
}

// Notes what a room loses when a cut room is written over it. It reads the systems and schemes of
// both rooms, so it has to be called before the write.
void CNodeDeletion::MovedOnto(const CNodeData& room, const CNodeData& source)
{
    if (room.Type() != CRoom::TypeCode)
        return;
    SGoneRoom written;
    written.NodeId = room.NodeId();
    written.Caption = room.Caption();
    written.Path = CRoomPlaces::RoomPath(room);
    // The cut room brings its air systems too.
    written.Systems = CRoomSystems::Of(const_cast<CNodeData&>(room));
    // Equal systems are no change and are not recorded. This comes before the test for schemes, so
    // system changes are noted even in a project without any.
    if (const CRoomSystems brought = CRoomSystems::Of(const_cast<CNodeData&>(source)); !(brought == written.Systems)) {
        m_systemsMoved.Leave(written.Systems, written.Path);
        m_systemsMoved.Join(brought, written.Path);
    }
    if (!CRoomSchemesBase::Exists())
        return;
    written.Schemes = CRoomSchemesBase::SchemesOf(room.NodeId());
    // Only schemes the cut room does not belong to are lost: with the room in A and B and the cut
    // room in B and C, A remains in the list.
    for (const QString& scheme : CRoomSchemesBase::SchemesOf(source.NodeId()))
        written.Schemes.removeAll(scheme);
    if (!written.Schemes.isEmpty())
        m_movedOnto << written;
}

// Lists the rooms below replaced targets that took no old room's place. Before TakePlaces has set
// the successors, every room there would count as such.
QList<CNodeData*> CNodeDeletion::Copies() const
{
    QSet<int> successors;
    for (const SGoneRoom& room : m_goneRooms)
        if (room.Successor >= 0)
            successors.insert(room.Successor);
    QList<CNodeData*> copies;
    for (const SContent& content : m_contents)
        if (content.Gone && m_sources.contains(content.Target))
            for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target))
                if (room != content.Target && !successors.contains(room->NodeId()))
                    copies << room;
    return copies;
}

// Moves the kept elements out of the doomed rooms to a node outside the tree, where DeleteNodeRows
// on the room does not reach them. RunNodes therefore calls it before the first deletion.
bool CNodeDeletion::HoldKept(const QList<CNodeData*>& nodes)
{
    if (m_kept.isEmpty())
        return true;
    if (!m_holder)
        m_holder = std::make_shared<CNodeData>();
    for (CNodeData* node : nodes)
        for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*node)) {
            const QList<CNodeData*> kept = m_kept.value(room->NodeId());
            // An element that no longer belongs to the room is not moved.
            for (CNodeData* element : kept)
                if (element->GetNonFolderParent() == room && !element->MoveUnder(*m_holder))
                    return false;
            if (kept.isEmpty())
                continue;
            m_held.insert(room->NodeId(), kept);
            CTreeEdit::OnUndo([this, id = room->NodeId()] { m_held.remove(id); });
        }
    return true;
}

// Ends the holding of one room's elements: they move under the successor or, when there is none,
// are deleted. Taking the entry out of m_held makes a second call for the same room do nothing.
bool CNodeDeletion::PlaceKept(int roomNodeId, CNodeData* successor)
{
    const QList<CNodeData*> held = m_held.take(roomNodeId);
    if (held.isEmpty())
        return true;
    CTreeEdit::OnUndo([this, roomNodeId, held] { m_held.insert(roomNodeId, held); });
    for (CNodeData* element : held)
        if (!(successor ? element->MoveUnder(*successor) : element->DeleteNodeRows(false)))
            return false;
    return true;
}

// Lists the elements of the new rooms that the side rules say should not have come with the copy;
// it deletes nothing itself. Call it after TakePlaces, which moves the kept elements into the
// rooms and sets the successors this depends on. Without side rules for the anchor the list is
// empty.
QList<CNodeData*> CNodeDeletion::SidesNotBrought(const CNodeData& node) const
{
    QList<CNodeData*> copies;
    const auto sides = m_sides.constFind(CRoomPlaces::AnchorOf(node));
    if (sides == m_sides.constEnd())
        return copies;
    QSet<const CNodeData*> kept;
    for (const QList<CNodeData*>& elements : m_kept)
        for (const CNodeData* element : elements)
            kept.insert(element);
    QSet<int> successors;
    for (const SGoneRoom& room : m_goneRooms)
        if (room.Successor >= 0)
            successors.insert(room.Successor);
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(node))) {
        if (room == &node)
            continue;
        const QList<CNodeData*> elements = ElementsOf(*room);
        // The sides the room keeps something of its own on.
        QSet<int> ownSides;
        // This needs a pass of its own, since a kept element may come after a copied one on the
        // same side, and the verdict on the copied one depends on it.
        for (const CNodeData* element : elements)
            if (const auto side = CMemberSides::SideOf(element->Type()); side && kept.contains(element))
                ownSides.insert(CMemberSides::Index(*side));
        for (CNodeData* element : elements) {
            const auto side = CMemberSides::SideOf(element->Type());
            if (!kept.contains(element) && !sides->Brings(element->Type(), successors.contains(room->NodeId()),
                                                          side && ownSides.contains(CMemberSides::Index(*side))))
                copies << element;
        }
    }
    return copies;
}

// Gives the new rooms below the node's anchor what the rooms that stood at their places had. The
// copies must already be in the tree. On false some steps may have been done, and the surrounding
// edit has to be rolled back to undo them.
bool CNodeDeletion::TakePlaces(const CNodeData& node, bool keepNames)
{
    m_takeFailure.clear();
    const CNodeData* anchor = CRoomPlaces::AnchorOf(node);
    QHash<QString, QList<CNodeData*>> placed;
    // Several rooms can share a place, so each place holds a queue. With two old rooms and one new
    // room at a place, the first old room gets the successor and the second none.
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(*anchor)))
        placed[CRoomPlaces::PlaceBelow(*anchor, *room)] << room;
    // The element ids of the rooms gone to those now at their places, for the links that named them.
    QHash<int, int> successors;
    QList<std::pair<CNodeData*, QString>> names;
    for (SGoneRoom& room : m_goneRooms) {
        const QString& place = PlaceTaken(room);
        if (room.Anchor != anchor || room.Taken)
            continue;
        QList<CNodeData*>& free = placed[place];
        CNodeData* successor = place.isEmpty() || free.isEmpty() ? nullptr : free.takeFirst();
        // Also called without a successor, because the elements held for the room must then be
        // deleted rather than left in the holder.
        if (!PlaceKept(room.NodeId, successor))
            return false;
        if (!successor)
            continue;
        // Schemes go by node id, whereas the neighbour links collected in successors below go by
        // element id.
        CRoomSchemesBase::Move(room.NodeId, successor->NodeId());
        if (!room.Systems.GiveTo(*successor) || !room.Lineage.PassTo(*successor))
            return false;
        successors.insert(room.ElementId, successor->GetElementId());
        if (keepNames && successor->Caption() != room.Caption)
            names.append({successor, room.Caption});
        // Taken keeps the commit step set up in RunNodes from dropping this room's schemes, and
        // keeps a later call from placing the room again.
        room.Taken = true;
        room.Successor = successor->NodeId();
        // The undo step looks the room up by id instead of holding a reference, since m_goneRooms
        // can grow or shrink before it runs.
        CTreeEdit::OnUndo([this, id = room.NodeId] {
            for (SGoneRoom& undone : m_goneRooms)
                if (undone.NodeId == id) {
                    undone.Taken = false;
                    undone.Successor = -1;
                }
        });
    }
    if (const auto groups = m_storeyGroups.constFind(anchor); groups != m_storeyGroups.constEnd()) {
        bool written = true;
        const_cast<CNodeData*>(anchor)->Traverse([&](CNodeData* node) {
            if (node->Type() != CStorey::TypeCode)
                return false;
            const auto group = groups->constFind(CRoomPlaces::PlaceBelow(*anchor, *node));
            CElementBase* storey = group != groups->constEnd() ? node->LoadElement() : nullptr;
            if (!storey)
                return false;
            // Storeys that already have the right group are not written. The undo copy has to be
            // made before the attribute changes.
            if (storey->GetAttribute(QStringLiteral("StoreyGroupName")) != group->Group) {
                node->KeepElementsForUndo(false);
                storey->SetAttribute(QStringLiteral("StoreyGroupName"), group->Group);
                written = storey->UpdateRecord() == 1;
            }
            // The group's base, stored by the names of building and storey, is the storey that took
            // its place.
            const CNodeData* building = node->GetNonFolderParent();
            // In building A, when the copy 2F took the place of 1F, a group whose base is A~1F
            // gets A~2F. Storeys without a group, or with an unchanged caption, need no update.
            if (written && building && !group->Group.trimmed().isEmpty() && group->Former != node->Caption())
                TDM_Project::Current().ExecSQL(CSQLStatement(
                    "update StoreyGroup set BaseStorey = ? where StoreyGroupName = ? COLLATE NOCASE and "
                    "BaseStorey = ? COLLATE NOCASE",
                    {building->Caption() + QLatin1Char('~') + node->Caption(), group->Group,
                     building->Caption() + QLatin1Char('~') + group->Former}));
            return !written;
        });
        if (!written)
            return false;
    }
    if (!TakeNames(names))
        return false;
    if (successors.isEmpty())
        return true;
    // Links are followed from the root, since neighbours naming a deleted room may stand outside
    // the anchor.
    CNodeData* root = const_cast<CNodeData*>(anchor);
    while (root->Parent())
        root = root->Parent();
    for (const CNeighbourLinks& links : std::as_const(m_links))
        if (!links.Follow(*root, successors, keepNames))
            return false;
    // Links that now lead to a successor may no longer be orphaned, so the cached list must be
    // built again.
    m_orphaned.reset();
    return true;
}

// Renames in two rounds. If room 7 is to become B and room 9 is to become A while they hold A and
// B, they first become #7 and #9, which frees both names. On an overlong name the reason is left
// in m_takeFailure.
bool CNodeDeletion::TakeNames(const QList<std::pair<CNodeData*, QString>>& names)
{
    // Names may cross (two base rooms swapped theirs): every room first steps aside under a name no
    // room holds, then takes the name of the room whose place it took.
    const auto freeName = [](CNodeData& room, const QString& stem, const QString& pattern) {
        CNodeData* scope = room.GetNonFolderParent();
        QString name = stem;
        // The bare stem is tried first, then numbers from 1: #7, #7-1, #7-2. A room without a
        // parent takes the stem unchecked.
        for (int n = 1; scope && scope->FindNodeByCaption(room.Type(), name); ++n)
            name = pattern.arg(stem).arg(n);
        return name;
    };
    for (const auto& [room, name] : names)
        if (!room->RenameNode(freeName(*room, QStringLiteral("#%1").arg(room->NodeId()), QStringLiteral("%1-%2"))))
            return false;
    for (const auto& [room, name] : names) {
        CNodeData* scope = room->GetNonFolderParent();
        // A copy of a room new to the source came under the name: it takes a name of its own, as a
        // copy beside a room of its name does.
        if (CNodeData* holder = scope ? scope->FindNodeByCaption(CRoom::TypeCode, name) : nullptr;
            holder && holder != room && !holder->RenameNode(freeName(*holder, name, QStringLiteral("%1[副本%2]"))))
            return false;
        if (!room->RenameNode(name)) {
            // The limit counts GBK bytes, not characters. A rename that fails for another reason
            // leaves m_takeFailure empty.
            if (CGbkCodec::ToGbk(name).size() > CNodeData::MaxCaptionBytes)
                m_takeFailure = QStringLiteral("房间“%1~%2”的名称长于%3个字节（一个汉字占2个字节），取代它的副本不能取此名称")
                                    .arg(scope ? CRoomPlaces::RoomPath(*scope) : QString(), name)
                                    .arg(CNodeData::MaxCaptionBytes);
            return false;
        }
    }
    return true;
}

// With nothing to delete or replace there is no question, and the answer is yes.
bool CNodeDeletion::AskToReplace(const QString& lead) const
{
    if (m_nodes.isEmpty() && m_contents.isEmpty())
        return true;
    return CTool::Current().AskBeforeLoss(QStringLiteral("确认替换"), ReplacementQuestion(lead), 0,
                                          QStringLiteral("是"), QStringLiteral("否")) == 6;
}

// Without a host there is no open page to commit, which counts as success.
bool CNodeDeletion::CommitOpenPage() const
{
    CProjectTreeHostBase* host = Host();
    return !host || host->CommitOpenPageBeside(m_nodes);
}

// Runs the deletion and reports a failure. An exception inside a larger edit is passed on to it,
// but a plain false from Run is shown here in either case.
bool CNodeDeletion::RunAndTell()
{
    bool deleted = false;
    // A file that refuses the deletion (another program reading it, a full disk) leaves the tree
    // and the file as they were; inside a larger edit, the failure is that edit's to tell.
    const bool outermost = !CTreeEdit::Active();
    QString cause;
    try {
        // Lives only inside the try block, so the progress note is destroyed before a failure
        // message is shown.
        CCutomProgres note(QStringLiteral("正在删除，请稍候..."));
        deleted = Run();
    } catch (const Exception& failure) {
        if (!outermost)
            throw;
        cause = failure.Message();
    }
    if (!deleted)
        CTool::Current().ShowMessage(cause.isEmpty() ? Failure() : Failure() + QLatin1Char('\n') + cause);
    return deleted;
}

// Index -1 stands for all entries of m_contents.
bool CNodeDeletion::Run()
{
    return RunNodes(m_nodes, -1);
}

// Does one target's share of the deletion, so that targets can be emptied and refilled one at a
// time. Only nodes directly under the target are deleted; a target without an entry in m_contents
// is left alone and reported as success.
bool CNodeDeletion::RunBelow(CNodeData& target)
{
    m_takeFailure.clear();
    QList<CNodeData*> below;
    for (CNodeData* node : std::as_const(m_nodes))
        if (node->Parent() == &target)
            below << node;
    int content = -1;
    for (int i = 0; i < m_contents.size() && content < 0; ++i)
        if (m_contents[i].Target == &target)
            content = i;
    return content < 0 || RunNodes(below, content);
}

// Performs the deletion for Run and RunBelow. Everything that needs the old rooms is read first,
// then the kept elements move out, the rows go, and only after that are the object's lists
// updated. The node list is a copy, so shortening m_nodes does not alter it even when Run passes
// m_nodes itself.
bool CNodeDeletion::RunNodes(const QList<CNodeData*> nodes, int content)
{
    // What the targets' copies write over, and their tops and bottoms, are told as they were.
    const SPairing pairing = m_sources.isEmpty() ? SPairing() : Pairing(false);
    // Freezes the report texts while the old content can still be read; after the deletion they
    // could not be worked out.
    const auto remember = [&](SContent& written) {
        written.Gone = true;
        if (m_sources.contains(written.Target)) {
            written.Values = ValueLines(written, pairing, QStringLiteral("已"));
            written.Sides = SideLines(written, QStringLiteral("已"));
            written.Bare = BareLines(written, QStringLiteral("已"));
        }
    };
    // A target that holds nothing is replaced too: what comes below it are copies.
    if (nodes.isEmpty()) {
        // No rows are deleted on this path, so the entries are changed directly, after the undo
        // step has copied them.
        CTreeEdit::OnUndo([this, contents = m_contents] { m_contents = contents; });
        for (int i = 0; i < m_contents.size(); ++i)
            if (content < 0 || i == content)
                remember(m_contents[i]);
        return true;
    }
    CNodeData* root = nodes.first();
    while (root->Parent())
        root = root->Parent();
    // Every return before Commit leaves this edit uncommitted, so a step that fails does not stand
    // as half a deletion.
    CTreeEdit edit;
    // The links must be found while the rooms they name still exist; HoldByName follows when the
    // rows are gone.
    const CNeighbourLinks links = CNeighbourLinks::Finding(*root, nodes);
    // A room placed where one of them stood takes its air systems.
    const QList<SGoneRoom> goneRooms = GoneRoomsOf(nodes, true);
    // What the targets hold beyond their sources is told once it went.
    QList<SContent> told = m_contents;
    // The texts go into the copy, so a step that fails below leaves m_contents as it was.
    for (int i = 0; i < told.size(); ++i)
        if (content < 0 || i == content) {
            if (!m_sources.isEmpty())
                told[i].Extras = Extras(told[i], pairing);
            told[i].Kept = KeptLines(told[i], QStringLiteral("已"));
            remember(told[i]);
        }
    if (!HoldKept(nodes))
        return false;
    // Renumbering the siblings left once per parent rather than after every node gives the same
    // rows at a fraction of the writes when many rooms of a storey go.
    QList<CNodeData*> parents;
    for (CNodeData* node : nodes) {
        if (!parents.contains(node->Parent()))
            parents << node->Parent();
        if (!node->DeleteNodeRows(false))
            return false;
    }
    // No node deleted lies below another, so none of their parents went with them.
    for (CNodeData* parent : parents)
        if (!parent->RenumberChildren())
            return false;
    if (!links.HoldByName(*root))
        return false;
    // An edit around this one that is rolled back takes back what went with the rows.
    CTreeEdit::OnUndo([this, kept = m_nodes, contents = m_contents, linkCount = m_links.size(),
                       goneCount = m_goneRooms.size()] {
        // This method only appends to m_links and m_goneRooms, so their old sizes are enough to
        // cut them back. m_nodes can lose entries anywhere and m_contents is changed in place, so
        // both are restored from full copies.
        m_nodes = kept;
        m_contents = contents;
        m_links.resize(linkCount);
        m_goneRooms.resize(goneCount);
        m_orphaned.reset();
    });
    const QSet<CNodeData*> gone(nodes.cbegin(), nodes.cend());
    m_nodes.removeIf([&gone](CNodeData* node) { return gone.contains(node); });
    for (int i = 0; i < m_contents.size(); ++i)
        if (content < 0 || i == content)
            m_contents[i] = told[i];
    m_links << links;
    m_orphaned.reset();
    // The rooms no room took the place of leave their schemes once the caller's edit is done.
    const qsizetype firstGone = m_goneRooms.size();
    m_goneRooms << goneRooms;
    if (std::any_of(goneRooms.cbegin(), goneRooms.cend(), [](const SGoneRoom& room) { return !room.Schemes.isEmpty(); }))
        CTreeEdit::OnCommit([this, firstGone] {
            // Taken is read at commit because TakePlaces sets it only after this method has
            // returned. A room that found a successor by then has had its schemes moved and must
            // not be dropped.
            QSet<int> left;
            for (qsizetype i = firstGone; i < m_goneRooms.size(); ++i)
                if (!m_goneRooms[i].Taken && !m_goneRooms[i].Schemes.isEmpty())
                    left.insert(m_goneRooms[i].NodeId);
            CRoomSchemesBase::Drop(left);
        });
    // A page open beside them may show a wall that named a room deleted.
    CTreeEdit::OnCommit([this] {
        if (!Orphaned().isEmpty())
            if (CProjectTreeHostBase* host = Host())
                host->ShowOpenPageAgain();
    });
    edit.Commit();
    return true;
}

// Builds the list on first use and caches it; RunNodes, its undo step and TakePlaces clear the
// cache when the links change. The returned reference is good only until then.
const QStringList& CNodeDeletion::Orphaned() const
{
    // Read once the edit is done: a room placed since under a name the elements hold is theirs.
    if (!m_orphaned) {
        QStringList lines;
        for (const CNeighbourLinks& links : m_links)
            lines << links.AfterDeletion();
        m_orphaned = lines;
    }
    return *m_orphaned;
}

QString CNodeDeletion::Notice() const
{
    return CNeighbourLinks::DeletionNotice(Orphaned());
}

// Shows nothing when there is nothing to report. It draws on the texts RunNodes stored, so it
// belongs after the run.
void CNodeDeletion::TellReplaced() const
{
    QString notice = ReplacementNotice();
    if (notice.isEmpty())
        return;
    // What went is not gone from the file while its write waits there.
    if (const QString pending = CWaitingNotice::Pending(TDM_Project::Current().ProjectCon.FileName());
        !pending.isEmpty())
        notice += QStringLiteral("\n\n") + pending;
    CTool::Current().ShowMessageBox(QStringLiteral("提示"), notice, 6, 2);
}
