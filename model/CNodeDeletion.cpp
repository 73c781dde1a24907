#include "model/CNodeDeletion.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CRoomSchemesBase.h"
#include "model/CStorey.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CTool.h"
#include "upgrade/CRoomStack.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// Below it a room has no plan to be told by (a room placed and never sized has none).
constexpr double kLeastPlanArea = 0.01;
// Plans within it (relative, and absolute in m or m²) are taken as one plan.
constexpr double kPlanTolerance = 0.01;
// A question long enough to name a few nodes, short enough for a message box.
constexpr int kNamedInQuestion = 10;
// The kinds a replacement counts: buildings, storeys and rooms by their type codes, then the rest.
constexpr int kCountedTypes[] = {1, 2, 3};
constexpr int kElementCount = 3;

QString KindAndPath(const CNodeData& node)
{
    return QStringLiteral("%1“%2”").arg(ElementTypeName(node.Type()), node.NodePath());
}

int CountBelow(const CNodeData& node)
{
    QList<CNodeData*> below;
    node.CollectDescendants(below);
    return static_cast<int>(below.size());
}

int CountIndex(int type)
{
    if (type == CSubTree::TypeCode)
        return -1;
    const auto* found = std::find(std::begin(kCountedTypes), std::end(kCountedTypes), type);
    return found == std::end(kCountedTypes) ? kElementCount
                                            : static_cast<int>(found - std::begin(kCountedTypes));
}

QString KindOf(const QList<int>& types)
{
    const bool oneKind = !types.isEmpty() && std::all_of(types.cbegin(), types.cend(), [&types](int type) {
        return type == types.first();
    });
    return oneKind ? ElementTypeName(types.first()) : QStringLiteral("节点");
}

// "a、b和c".
QString Enumerate(const QStringList& parts)
{
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral("、")) + QStringLiteral("和") + parts.last();
}

CProjectTreeHostBase* Host()
{
    return CTreeView2DB::Exists() ? CTreeView2DB::Current().Host() : nullptr;
}

// Where the rooms below a node stand for the schemes: the node, or above a folder the node that
// holds it; a room's place is taken by its captions below it (PlaceBelow).
const CNodeData* AnchorOf(const CNodeData& node)
{
    const CNodeData* anchor = &node;
    while (anchor->Type() == CSubTree::TypeCode && anchor->Parent())
        anchor = anchor->Parent();
    return anchor;
}

// The captions of the buildings, storeys and rooms from below the anchor down to the node.
QString PlaceBelow(const CNodeData& anchor, const CNodeData& node)
{
    QStringList captions;
    for (const CNodeData* up = &node; up && up != &anchor; up = up->Parent())
        if (up->Type() >= 1 && up->Type() <= CRoom::TypeCode)
            captions.prepend(up->Caption());
    return captions.join(QLatin1Char('~'));
}

// The rooms at or below the node, in tree order.
QList<CNodeData*> RoomsAtOrBelow(CNodeData& node)
{
    QList<CNodeData*> rooms;
    node.Traverse([&rooms](CNodeData* visited) {
        if (visited->Type() == CRoom::TypeCode)
            rooms << visited;
        return false;
    });
    return rooms;
}

// The room's path from its building down: the project's name says nothing.
QString RoomPath(const CNodeData& room)
{
    return room.NodePath().section(QLatin1Char('~'), 1);
}
} // namespace

CNodeDeletion::CNodeDeletion(const QList<CNodeData*>& nodes)
{
    const QSet<const CNodeData*> given(nodes.cbegin(), nodes.cend());
    QSet<const CNodeData*> taken;
    for (CNodeData* node : nodes) {
        if (!node || !node->Parent() || taken.contains(node))
            continue;
        bool below = false;
        for (const CNodeData* up = node->Parent(); up && !below; up = up->Parent())
            below = given.contains(up);
        if (below)
            continue;
        taken.insert(node);
        m_nodes << node;
    }
}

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
    const CNodeData* at = AnchorOf(anchor);
    if (!m_incoming.contains(at))
        m_anchors << at;
    QList<SIncoming>& incoming = m_incoming[at];
    for (const QString& place : places)
        incoming << SIncoming{place, nullptr};
}

void CNodeDeletion::Incoming(const CNodeData& anchor, const CNodeData& source, bool keepNames)
{
    m_sources.insert(&anchor, &source);
    if (keepNames)
        m_keepingNames.insert(AnchorOf(anchor));
    // A storey written over in place keeps its group (CNodeData::CopyContentFrom); those below a
    // building give theirs to the copies made at their places.
    if (anchor.Type() != CStorey::TypeCode) {
        QHash<QString, QString>& groups = m_storeyGroups[AnchorOf(anchor)];
        const_cast<CNodeData&>(anchor).Traverse([&](CNodeData* node) {
            if (node->Type() == CStorey::TypeCode)
                if (const CElementBase* storey = node->LoadElement())
                    groups.insert(PlaceBelow(*AnchorOf(anchor), *node),
                                  storey->GetAttribute(QStringLiteral("StoreyGroupName")));
            return false;
        });
    }
    // The copies keep their sources' captions: a copy's place is its source's below the source.
    QList<CNodeData*> theirs;
    QStringList places;
    for (CNodeData* room : RoomsAtOrBelow(const_cast<CNodeData&>(source)))
        if (room != &source) {
            theirs << room;
            places << PlaceBelow(source, *room);
        }
    Incoming(anchor, QStringList());
    QList<SIncoming>& incoming = m_incoming[AnchorOf(anchor)];
    for (qsizetype i = 0; i < theirs.size(); ++i)
        incoming << SIncoming{places[i], theirs[i]};
    if (anchor.Type() != CStorey::TypeCode || source.Type() != CStorey::TypeCode || &anchor == &source)
        return;
    QHash<int, QString> sources;
    for (qsizetype i = 0; i < theirs.size(); ++i)
        sources.insert(theirs[i]->GetElementId(), places[i]);
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    CDbQuery query(TDM_Project::Current().ProjectCon);
    const CRoomStack stack(rooms, CRoomBeyond::ReadLinks(query));
    const QList<CNodeData*> own = RoomsAtOrBelow(const_cast<CNodeData&>(anchor));
    for (CNodeData* room : own)
        if (const auto column = sources.constFind(stack.In(room->GetElementId(), source.GetElementId()));
            column != sources.constEnd())
            m_columns.insert(room->NodeId(), *column);
    PairByPlan(anchor, source, own, theirs, places);
}

void CNodeDeletion::PairByPlan(const CNodeData& anchor, const CNodeData& source, const QList<CNodeData*>& own,
                               const QList<CNodeData*>& theirs, const QStringList& places)
{
    // What a name or a slab gives a room first; a slab's pair another room's name takes is free.
    QSet<QString> claimed;
    for (CNodeData* room : own)
        if (const QString place = PlaceBelow(anchor, *room); places.contains(place))
            claimed.insert(place);
    QList<qsizetype> unpaired;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (claimed.contains(PlaceBelow(anchor, *own[i])))
            continue;
        const QString column = m_columns.value(own[i]->NodeId());
        if (!column.isEmpty() && !claimed.contains(column)) {
            claimed.insert(column);
            continue;
        }
        m_columns.remove(own[i]->NodeId());
        unpaired << i;
    }
    QList<qsizetype> free;
    for (qsizetype j = 0; j < theirs.size(); ++j)
        if (!claimed.contains(places[j]))
            free << j;
    QList<std::optional<SPlan>> ownPlans;
    for (CNodeData* room : own)
        ownPlans << PlanOf(*room);
    QList<std::optional<SPlan>> theirPlans;
    for (CNodeData* room : theirs)
        theirPlans << PlanOf(*room);
    const auto alike = [&](qsizetype i, qsizetype j) {
        return ownPlans[i] && theirPlans[j] && ownPlans[i]->Matches(*theirPlans[j]);
    };
    const auto pair = [&](qsizetype i, qsizetype j, bool guessed) {
        m_columns.insert(own[i]->NodeId(), places[j]);
        if (guessed)
            m_guesses.insert(own[i]->NodeId(),
                             SGuess{&anchor, own[i]->Caption(), source.Caption() + QLatin1Char('~') + places[j]});
        unpaired.removeOne(i);
        free.removeOne(j);
    };
    // A plan that one room of each storey has pairs them; one that several share leaves a guess.
    for (const qsizetype i : QList<qsizetype>(unpaired)) {
        QList<qsizetype> matches;
        for (const qsizetype j : std::as_const(free))
            if (alike(i, j))
                matches << j;
        if (matches.size() == 1 &&
            std::count_if(unpaired.cbegin(), unpaired.cend(), [&](qsizetype k) { return alike(k, matches.first()); }) == 1)
            pair(i, matches.first(), false);
    }
    for (const qsizetype i : QList<qsizetype>(unpaired))
        for (const qsizetype j : std::as_const(free))
            if (alike(i, j)) {
                pair(i, j, true);
                break;
            }
    // Storeys of as many rooms: a room without a plan stands where the source's room of its
    // position does, if nothing else took that room; plans that differ pair nothing.
    if (own.size() != theirs.size())
        return;
    for (const qsizetype i : QList<qsizetype>(unpaired))
        if (free.contains(i) && !(ownPlans[i] && theirPlans[i]))
            pair(i, i, true);
}

std::optional<CNodeDeletion::SPlan> CNodeDeletion::PlanOf(CNodeData& room)
{
    const auto* element = dynamic_cast<const CRoom*>(room.LoadElement());
    if (!element || element->FloorArea() < kLeastPlanArea)
        return std::nullopt;
    SPlan plan;
    plan.Area = element->FloorArea();
    if (element->IsLWInputArea == 0) {
        plan.Sides = {std::min(element->Length, element->Width), std::max(element->Length, element->Width)};
    }
    if (CRoomOutlines::Exists())
        if (const auto outline = CRoomOutlines::Current().Find(element->ID)) {
            plan.Perimeter = outline->Perimeter;
            plan.Corners = outline->Corners;
        }
    return plan;
}

bool CNodeDeletion::SPlan::Matches(const SPlan& other) const
{
    const auto within = [](double a, double b) {
        return std::abs(a - b) <= std::max(kPlanTolerance * std::max(std::abs(a), std::abs(b)), kPlanTolerance);
    };
    if (!within(Area, other.Area))
        return false;
    if (Sides && other.Sides && !(within(Sides->first, other.Sides->first) && within(Sides->second, other.Sides->second)))
        return false;
    return !(Corners > 0 && other.Corners > 0) || (Corners == other.Corners && within(Perimeter, other.Perimeter));
}

QString CNodeDeletion::GuessLines(const QList<SGoneRoom>& rooms, const QString& verb) const
{
    QList<const CNodeData*> anchors;
    QHash<const CNodeData*, QStringList> pairs;
    for (const SGoneRoom& room : rooms) {
        const auto guess = m_guesses.constFind(room.NodeId);
        if (!room.Taken || guess == m_guesses.constEnd())
            continue;
        if (!anchors.contains(guess->Anchor))
            anchors << guess->Anchor;
        pairs[guess->Anchor] << QStringLiteral("%1 ← %2").arg(guess->Room, guess->Source);
    }
    QStringList lines;
    for (const CNodeData* anchor : std::as_const(anchors))
        lines << QStringLiteral("%1的下列房间按楼层中的次序推定对应（名称和楼板不能确认，平面不能区分），%2由右边房间的副本取代：\n%3")
                     .arg(KindAndPath(*anchor), verb, pairs[anchor].join(QLatin1Char('\n')));
    return lines.join(QLatin1Char('\n'));
}

QStringList CNodeDeletion::PlacesBelow(const CNodeData& node)
{
    QStringList places;
    for (CNodeData* room : RoomsAtOrBelow(const_cast<CNodeData&>(node)))
        if (room != &node)
            places << PlaceBelow(node, *room);
    return places;
}

QList<CNodeDeletion::SGoneRoom> CNodeDeletion::GoneRoomsOf(const QList<CNodeData*>& nodes, bool withSystems) const
{
    QList<SGoneRoom> rooms;
    for (CNodeData* node : nodes)
        for (CNodeData* room : RoomsAtOrBelow(*node)) {
            SGoneRoom gone;
            gone.NodeId = room->NodeId();
            gone.ElementId = room->GetElementId();
            gone.Caption = room->Caption();
            gone.Path = RoomPath(*room);
            gone.Anchor = AnchorOf(*node->Parent());
            gone.Place = PlaceBelow(*gone.Anchor, *room);
            gone.Column = m_columns.value(room->NodeId());
            gone.Schemes = CRoomSchemesBase::SchemesOf(room->NodeId());
            if (withSystems)
                gone.Systems = CRoomSystems::Of(*room);
            rooms << gone;
        }
    return rooms;
}

CNodeDeletion::SPairing CNodeDeletion::Pairing(bool withSystems) const
{
    SPairing pairing{GoneRoomsOf(m_nodes, withSystems), m_incoming};
    // A room of its own name comes to a room's place first, then the one it lay over or under.
    for (const bool column : {false, true})
        for (SGoneRoom& room : pairing.Rooms) {
            const QString& place = column ? room.Column : room.Place;
            if (room.Taken || place.isEmpty())
                continue;
            QList<SIncoming>& left = pairing.Left[room.Anchor];
            const auto coming = std::find_if(left.begin(), left.end(),
                                             [&place](const SIncoming& incoming) { return incoming.Place == place; });
            if (coming == left.end())
                continue;
            room.Taken = true;
            room.Source = coming->Source;
            left.erase(coming);
        }
    return pairing;
}

QList<CNodeDeletion::SGoneRoom> CNodeDeletion::SchemeRoomsLost() const
{
    if (!CRoomSchemesBase::Exists())
        return {};
    QList<SGoneRoom> rooms = Pairing(false).Rooms;
    rooms.removeIf([](const SGoneRoom& room) { return room.Taken || room.Schemes.isEmpty(); });
    return rooms + m_movedOnto;
}

void CNodeDeletion::MovedOnto(const CNodeData& room, const CNodeData& source)
{
    if (room.Type() != CRoom::TypeCode)
        return;
    SGoneRoom written;
    written.NodeId = room.NodeId();
    written.Caption = room.Caption();
    written.Path = RoomPath(room);
    // The cut room brings its air systems too.
    written.Systems = CRoomSystems::Of(const_cast<CNodeData&>(room));
    if (const CRoomSystems brought = CRoomSystems::Of(const_cast<CNodeData&>(source)); !(brought == written.Systems)) {
        m_systemsMoved.Leave(written.Systems, written.Path);
        m_systemsMoved.Join(brought, written.Path);
    }
    if (!CRoomSchemesBase::Exists())
        return;
    written.Schemes = CRoomSchemesBase::SchemesOf(room.NodeId());
    for (const QString& scheme : CRoomSchemesBase::SchemesOf(source.NodeId()))
        written.Schemes.removeAll(scheme);
    if (!written.Schemes.isEmpty())
        m_movedOnto << written;
}

QString CNodeDeletion::SystemLines() const
{
    const SPairing pairing = Pairing(true);
    CRoomSystems::CChanges changes = m_systemsMoved;
    for (const SGoneRoom& room : pairing.Rooms)
        if (!room.Taken)
            changes.Leave(room.Systems, room.Path);
    // A copy that takes no room's place is in its source's systems.
    for (const CNodeData* anchor : m_anchors)
        for (const SIncoming& incoming : pairing.Left.value(anchor))
            if (incoming.Source)
                changes.Join(CRoomSystems::Of(const_cast<CNodeData&>(*incoming.Source)),
                             RoomPath(*anchor) + QLatin1Char('~') + incoming.Place);
    return changes.Lines(QStringLiteral("将"));
}

QString CNodeDeletion::GroupLines() const
{
    QStringList groups;
    QHash<QString, QStringList> paths;
    for (CNodeData* node : m_nodes)
        node->Traverse([&](CNodeData* below) {
            if (below->Type() != CStorey::TypeCode)
                return false;
            const CElementBase* storey = below->LoadElement();
            const QString group = storey ? storey->GetAttribute(QStringLiteral("StoreyGroupName")) : QString();
            if (!group.trimmed().isEmpty()) {
                if (!groups.contains(group))
                    groups << group;
                paths[group] << RoomPath(*below);
            }
            return false;
        });
    QStringList lines;
    for (const QString& group : std::as_const(groups))
        lines << QStringLiteral("将从楼层组“%1”中去掉楼层：%2").arg(group, paths[group].join(QStringLiteral("、")));
    return lines.join(QLatin1Char('\n'));
}

QString CNodeDeletion::StayLines(const SPairing& pairing) const
{
    QStringList lines;
    for (const CNodeData* anchor : m_anchors) {
        const CNodeData* source = m_sources.value(anchor);
        if (!source || anchor->Type() != CStorey::TypeCode)
            continue;
        QStringList taken;
        bool holding = false;
        for (const SGoneRoom& room : pairing.Rooms)
            if (room.Anchor == anchor) {
                holding = true;
                if (room.Taken)
                    taken << room.Caption;
            }
        if (!taken.isEmpty()) {
            const QString kept = m_keepingNames.contains(anchor) ? QStringLiteral("名称、") : QString();
            lines << QStringLiteral("其中%1的%2个房间（%3）由%4中对应房间的副本取代：保留其%5新风/回风系统和运行方案中的位置，"
                                    "其参数和其下的元素换为副本的")
                         .arg(KindAndPath(*anchor))
                         .arg(taken.size())
                         .arg(CRoomSchemesBase::RoomNames(taken), KindAndPath(*source), kept);
        }
        // A room of the source that no room of the target matches comes as a new room.
        QStringList added;
        for (const SIncoming& incoming : pairing.Left.value(anchor))
            if (incoming.Source)
                added << incoming.Source->Caption();
        if (holding && !added.isEmpty())
            lines << QStringLiteral("其中%1的%2个房间（%3）在%4中没有对应的房间，其副本作为新房间加入")
                         .arg(KindAndPath(*source))
                         .arg(added.size())
                         .arg(CRoomSchemesBase::RoomNames(added), KindAndPath(*anchor));
    }
    return lines.join(QLatin1Char('\n'));
}

QString CNodeDeletion::Extras(const SContent& content, const SPairing& pairing) const
{
    const CNodeData* source = m_sources.value(content.Target);
    if (!source || !content.Holding)
        return QString();
    // The kinds in the order met, each with the rooms that hold more of it than their pairs.
    QList<int> types;
    QHash<int, int> surplus;
    QHash<int, QStringList> holders;
    const auto beyond = [&](const CNodeData& room, const CNodeData& pair) {
        QHash<int, int> more;
        QList<int> met;
        QList<CNodeData*> below;
        room.CollectDescendants(below);
        for (const CNodeData* node : std::as_const(below))
            if (node->Type() != CSubTree::TypeCode && more[node->Type()]++ == 0)
                met << node->Type();
        below.clear();
        pair.CollectDescendants(below);
        for (const CNodeData* node : std::as_const(below))
            --more[node->Type()];
        for (int type : std::as_const(met)) {
            if (more[type] <= 0)
                continue;
            if (!types.contains(type))
                types << type;
            surplus[type] += more[type];
            holders[type] << room.Caption();
        }
    };
    QStringList roomsLeft;
    if (content.Target->Type() == CRoom::TypeCode) {
        beyond(*content.Target, *source);
    } else {
        QHash<int, const SGoneRoom*> gone;
        for (const SGoneRoom& room : pairing.Rooms)
            gone.insert(room.NodeId, &room);
        for (CNodeData* room : RoomsAtOrBelow(*content.Target))
            if (const SGoneRoom* found = gone.value(room->NodeId())) {
                if (found->Source)
                    beyond(*room, *found->Source);
                else
                    roomsLeft << room->Caption();
            }
    }
    QStringList parts;
    if (!roomsLeft.isEmpty())
        parts << QStringLiteral("%1%2个（%3）")
                     .arg(ElementTypeName(CRoom::TypeCode))
                     .arg(roomsLeft.size())
                     .arg(CRoomSchemesBase::RoomNames(roomsLeft));
    for (int type : std::as_const(types))
        parts << QStringLiteral("%1%2个（%3）")
                     .arg(ElementTypeName(type))
                     .arg(surplus[type])
                     .arg(CRoomSchemesBase::RoomNames(holders[type]));
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("其中%1有而%2没有的：%3")
        .arg(KindAndPath(*content.Target), KindAndPath(*source), parts.join(QStringLiteral("、")));
}

QList<CNodeData*> CNodeDeletion::Copies() const
{
    QSet<int> successors;
    for (const SGoneRoom& room : m_goneRooms)
        if (room.Successor >= 0)
            successors.insert(room.Successor);
    QList<CNodeData*> copies;
    for (const SContent& content : m_contents)
        if (content.Gone && m_sources.contains(content.Target))
            for (CNodeData* room : RoomsAtOrBelow(*content.Target))
                if (room != content.Target && !successors.contains(room->NodeId()))
                    copies << room;
    return copies;
}

QString CNodeDeletion::SchemeLines(const QList<SGoneRoom>& rooms, const QString& verb)
{
    QStringList schemes;
    QHash<QString, QStringList> paths;
    for (const SGoneRoom& room : rooms) {
        if (room.Taken)
            continue;
        for (const QString& scheme : room.Schemes) {
            if (!schemes.contains(scheme))
                schemes << scheme;
            paths[scheme] << room.Path;
        }
    }
    QStringList lines;
    for (const QString& scheme : std::as_const(schemes)) {
        const QStringList& named = paths[scheme];
        lines << QStringLiteral("%1从运行方案“%2”中去掉房间：%3").arg(verb, scheme, CRoomSchemesBase::RoomNames(named));
    }
    return lines.join(QLatin1Char('\n'));
}

bool CNodeDeletion::TakePlaces(const CNodeData& node, bool keepNames)
{
    m_takeFailure.clear();
    const CNodeData* anchor = AnchorOf(node);
    QHash<QString, QList<CNodeData*>> placed;
    for (CNodeData* room : RoomsAtOrBelow(const_cast<CNodeData&>(*anchor)))
        placed[PlaceBelow(*anchor, *room)] << room;
    // The element ids of the rooms gone to those now at their places, for the links that named them.
    QHash<int, int> successors;
    QList<std::pair<CNodeData*, QString>> names;
    // A room of its own name comes to a room's place first, then the one it lay over or under.
    for (const bool column : {false, true})
        for (SGoneRoom& room : m_goneRooms) {
            const QString& place = column ? room.Column : room.Place;
            if (room.Anchor != anchor || room.Taken || place.isEmpty())
                continue;
            QList<CNodeData*>& free = placed[place];
            if (free.isEmpty())
                continue;
            CNodeData* successor = free.takeFirst();
            CRoomSchemesBase::Move(room.NodeId, successor->NodeId());
            if (!room.Systems.GiveTo(*successor))
                return false;
            successors.insert(room.ElementId, successor->GetElementId());
            if (keepNames && successor->Caption() != room.Caption)
                names.append({successor, room.Caption});
            room.Taken = true;
            room.Successor = successor->NodeId();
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
            const auto group = groups->constFind(PlaceBelow(*anchor, *node));
            CElementBase* storey = group != groups->constEnd() ? node->LoadElement() : nullptr;
            if (!storey || storey->GetAttribute(QStringLiteral("StoreyGroupName")) == *group)
                return false;
            node->KeepElementsForUndo(false);
            storey->SetAttribute(QStringLiteral("StoreyGroupName"), *group);
            written = storey->UpdateRecord() == 1;
            return !written;
        });
        if (!written)
            return false;
    }
    // A name another room holds waits for that room to take its own.
    for (bool renamed = true; renamed && !names.isEmpty();) {
        renamed = false;
        for (auto name = names.begin(); name != names.end();) {
            const CNodeData* scope = name->first->GetNonFolderParent();
            const CNodeData* holder =
                scope ? const_cast<CNodeData*>(scope)->FindNodeByCaption(CRoom::TypeCode, name->second) : nullptr;
            if (holder && holder != name->first) {
                ++name;
                continue;
            }
            if (!name->first->RenameNode(name->second)) {
                if (CGbkCodec::ToGbk(name->second).size() > CNodeData::MaxCaptionBytes)
                    m_takeFailure = QStringLiteral("房间“%1~%2”的名称长于%3个字节（一个汉字占2个字节），取代它的副本不能取此名称")
                                        .arg(scope ? RoomPath(*scope) : QString(), name->second)
                                        .arg(CNodeData::MaxCaptionBytes);
                return false;
            }
            name = names.erase(name);
            renamed = true;
        }
    }
    if (successors.isEmpty())
        return true;
    CNodeData* root = const_cast<CNodeData*>(anchor);
    while (root->Parent())
        root = root->Parent();
    for (const CNeighbourLinks& links : std::as_const(m_links))
        if (!links.Follow(*root, successors))
            return false;
    m_orphaned.reset();
    return true;
}

QString CNodeDeletion::SchemeNotice() const
{
    return SchemeLines(m_goneRooms + m_movedOnto, QStringLiteral("已"));
}

CNodeDeletion::SContent CNodeDeletion::ContentOf(CNodeData& target)
{
    SContent content;
    content.Target = &target;
    content.Path = target.NodePath();
    content.Type = target.Type();
    content.Holding = target.ChildCount() > 0;
    QStringList names[kElementCount];
    for (int i = 0; i < target.ChildCount(); ++i)
        target.Child(i)->Traverse([&content, &names](CNodeData* node) {
            const int index = CountIndex(node->Type());
            if (index >= 0)
                ++content.Counts[index];
            if (index >= 0 && index < kElementCount)
                names[index] << node->Caption();
            return false;
        });
    // The outermost kind it holds names what goes: the storeys of a building, the rooms of a storey.
    for (int index = 0; index < kElementCount && content.Names.isEmpty(); ++index)
        content.Names = names[index];
    return content;
}

QString CNodeDeletion::Describe(const int (&counts)[4], const QStringList& names)
{
    static const QString kElements = QStringLiteral("元素");
    QStringList parts;
    for (int index = 0; index <= kElementCount; ++index) {
        if (counts[index] <= 0)
            continue;
        QString part = QStringLiteral("%1个%2")
                           .arg(counts[index])
                           .arg(index < kElementCount ? ElementTypeName(kCountedTypes[index]) : kElements);
        if (parts.isEmpty() && index < kElementCount && !names.isEmpty()) {
            QStringList named = names.mid(0, kNamedInQuestion);
            if (names.size() > kNamedInQuestion)
                named.last() += QStringLiteral("等");
            part += QStringLiteral("（%1）").arg(named.join(QStringLiteral("、")));
        }
        parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("空目录") : Enumerate(parts);
}

QString CNodeDeletion::Contents(const QString& verb, bool gone, const QString& note) const
{
    QList<const SContent*> shown;
    int sums[4] = {};
    QList<int> types;
    for (const SContent& content : m_contents) {
        if ((gone && !content.Gone) || !content.Holding)
            continue;
        shown << &content;
        types << content.Type;
        for (int index = 0; index <= kElementCount; ++index)
            sums[index] += content.Counts[index];
    }
    const auto line = [](const SContent& content) {
        return QStringLiteral("%1“%2”下的%3")
            .arg(ElementTypeName(content.Type), content.Path, Describe(content.Counts, content.Names));
    };
    if (shown.isEmpty())
        return QString();
    if (shown.size() == 1)
        return verb + line(*shown.first()) + note + QStringLiteral("。");
    QStringList lines{
        verb + QStringLiteral("下列%1个%2下的%3").arg(shown.size()).arg(KindOf(types), Describe(sums, {})) +
        note + QStringLiteral("：")};
    for (int i = 0; i < shown.size() && i < kNamedInQuestion; ++i)
        lines << line(*shown[i]);
    if (shown.size() > kNamedInQuestion)
        lines << QStringLiteral("……另有%1个").arg(shown.size() - kNamedInQuestion);
    return lines.join(QLatin1Char('\n'));
}

QString CNodeDeletion::Question(const QString& lead, const QString& tail) const
{
    int below = 0;
    for (const CNodeData* node : m_nodes)
        below += CountBelow(*node);
    const QString withBelow = below > 0 ? QStringLiteral("及其下的%1个节点").arg(below) : QString();
    QStringList left{SchemeLines(SchemeRoomsLost(), QStringLiteral("将")), SystemLines(), GroupLines()};
    left.removeAll(QString());
    const QString withSchemes = left.isEmpty() ? QString() : QLatin1Char('\n') + left.join(QLatin1Char('\n'));
    if (m_nodes.size() == 1)
        return lead + KindAndPath(*m_nodes.first()) + withBelow + tail + withSchemes;
    QList<int> types;
    for (const CNodeData* node : m_nodes)
        types << node->Type();
    QStringList lines{lead + QStringLiteral("下列%1个%2").arg(m_nodes.size()).arg(KindOf(types)) + withBelow +
                      tail};
    for (int i = 0; i < m_nodes.size() && i < kNamedInQuestion; ++i)
        lines << KindAndPath(*m_nodes[i]);
    if (m_nodes.size() > kNamedInQuestion)
        lines << QStringLiteral("……另有%1个").arg(m_nodes.size() - kNamedInQuestion);
    return lines.join(QLatin1Char('\n')) + withSchemes;
}

QString CNodeDeletion::ReplacementQuestion(const QString& lead) const
{
    QStringList parts{lead};
    if (const QString goes = Contents(QStringLiteral("将删除"), false, QStringLiteral("（删除后无法恢复）"));
        !goes.isEmpty())
        parts << goes;
    // A target that holds nothing still has its own values written over.
    QStringList overwritten;
    for (const SContent& content : m_contents)
        if (!content.Holding)
            overwritten << QStringLiteral("%1“%2”").arg(ElementTypeName(content.Type), content.Path);
    if (overwritten.size() == 1)
        parts << overwritten.first() + QStringLiteral("的数据将被改写（改写后无法恢复）。");
    else if (!overwritten.isEmpty())
        parts << QStringLiteral("下列%1个节点的数据将被改写（改写后无法恢复）：\n").arg(overwritten.size()) +
                     overwritten.mid(0, kNamedInQuestion).join(QLatin1Char('\n'));
    const SPairing pairing = Pairing(false);
    parts << StayLines(pairing);
    for (const SContent& content : m_contents)
        parts << Extras(content, pairing);
    parts << GuessLines(pairing.Rooms, QStringLiteral("将")) << SchemeLines(SchemeRoomsLost(), QStringLiteral("将"))
          << SystemLines();
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

bool CNodeDeletion::AskToReplace(const QString& lead) const
{
    if (m_nodes.isEmpty() && m_contents.isEmpty())
        return true;
    return CTool::Current().AskBeforeLoss(QStringLiteral("确认替换"), ReplacementQuestion(lead), 0,
                                          QStringLiteral("是"), QStringLiteral("否")) == 6;
}

bool CNodeDeletion::CommitOpenPage() const
{
    CProjectTreeHostBase* host = Host();
    return !host || host->CommitOpenPageBeside(m_nodes);
}

bool CNodeDeletion::RunAndTell()
{
    bool deleted = false;
    {
        CCutomProgres note(QStringLiteral("正在删除，请稍候..."));
        deleted = Run();
    }
    if (!deleted)
        CTool::Current().ShowMessage(Failure());
    return deleted;
}

bool CNodeDeletion::Run()
{
    return RunNodes(m_nodes, -1);
}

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

bool CNodeDeletion::RunNodes(const QList<CNodeData*> nodes, int content)
{
    // A target that holds nothing is replaced too: what comes below it are copies.
    if (nodes.isEmpty()) {
        CTreeEdit::OnUndo([this, contents = m_contents] { m_contents = contents; });
        for (int i = 0; i < m_contents.size(); ++i)
            if (content < 0 || i == content)
                m_contents[i].Gone = true;
        return true;
    }
    CNodeData* root = nodes.first();
    while (root->Parent())
        root = root->Parent();
    CTreeEdit edit;
    const CNeighbourLinks links = CNeighbourLinks::Finding(*root, nodes);
    // A room placed where one of them stood takes its air systems.
    const QList<SGoneRoom> goneRooms = GoneRoomsOf(nodes, true);
    // What the targets hold beyond their sources is told once it went.
    QHash<int, QString> extras;
    if (!m_sources.isEmpty()) {
        const SPairing pairing = Pairing(false);
        for (int i = 0; i < m_contents.size(); ++i)
            if (content < 0 || i == content)
                extras.insert(i, Extras(m_contents[i], pairing));
    }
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
        m_nodes = kept;
        m_contents = contents;
        m_links.resize(linkCount);
        m_goneRooms.resize(goneCount);
        m_orphaned.reset();
    });
    const QSet<CNodeData*> gone(nodes.cbegin(), nodes.cend());
    m_nodes.removeIf([&gone](CNodeData* node) { return gone.contains(node); });
    for (int i = 0; i < m_contents.size(); ++i)
        if (content < 0 || i == content) {
            m_contents[i].Gone = true;
            m_contents[i].Extras = extras.value(i);
        }
    m_links << links;
    m_orphaned.reset();
    // The rooms no room took the place of leave their schemes once the caller's edit is done.
    const qsizetype firstGone = m_goneRooms.size();
    m_goneRooms << goneRooms;
    if (std::any_of(goneRooms.cbegin(), goneRooms.cend(), [](const SGoneRoom& room) { return !room.Schemes.isEmpty(); }))
        CTreeEdit::OnCommit([this, firstGone] {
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

QString CNodeDeletion::ReplacementNotice() const
{
    QStringList parts;
    if (QString gone = Contents(QStringLiteral("已删除"), true, QString()); !gone.isEmpty()) {
        for (const SContent& content : m_contents)
            if (content.Gone && !content.Extras.isEmpty())
                gone += QLatin1Char('\n') + content.Extras;
        parts << gone << Notice();
    }
    parts << GuessLines(m_goneRooms, QStringLiteral("已"));
    parts << SchemeNotice();
    const QList<CNodeData*> copies = Copies();
    CRoomSystems::CChanges systems = m_systemsMoved;
    for (const SGoneRoom& room : m_goneRooms)
        if (!room.Taken)
            systems.Leave(room.Systems, room.Path);
    for (CNodeData* copy : copies)
        systems.Join(CRoomSystems::Of(*copy), RoomPath(*copy));
    parts << systems.Lines(QStringLiteral("已")) << CRoomSchemesBase::JoinedNotice(copies);
    parts.removeAll(QString());
    return parts.join(QStringLiteral("\n\n"));
}

void CNodeDeletion::TellReplaced() const
{
    const QString notice = ReplacementNotice();
    if (!notice.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("提示"), notice, 6, 2);
}

QString CNodeDeletion::Failure() const
{
    QList<int> types;
    for (const CNodeData* node : m_nodes)
        types << node->Type();
    return QStringLiteral("%1删除未能完成，工程未作任何修改。").arg(KindOf(types));
}
