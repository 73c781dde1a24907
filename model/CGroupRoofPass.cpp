#include "model/CGroupRoofPass.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CMemberSides.h"
#include "model/CNodeData.h"
#include "model/CRoomPairing.h"
#include "model/CRoomPlaces.h"
#include "model/CStoreyStack.h"
#include "model/CTreeEdit.h"
#include "upgrade/CRoomBeyond.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {
QList<CNodeData*> RoofsOf(const CNodeData& room)
{
    QList<CNodeData*> roofs;
    for (CNodeData* element : CStoreyStack::SideElements(room))
        if (CStoreyStack::IsRoof(element->Type()))
            roofs << element;
    return roofs;
}

// The room of the anchor whose copy's source is the room given, as the pairing reads them.
const CNodeData* PairedWith(const CNodeData& anchor, const CRoomPairing& pairing, const CNodeData& source)
{
    for (auto pair = pairing.Pairs().cbegin(); pair != pairing.Pairs().cend(); ++pair)
        if (pair->Source == &source)
            return const_cast<CNodeData&>(anchor).FindNodeById(pair.key());
    return nullptr;
}

void RebuildItems(CNodeData* room)
{
    CTreeEdit::OnCommit([room] {
        if (room->TreeItem())
            room->BuildTreeItems(room->TreeItem(), nullptr, true);
    });
}

QString Names(const QStringList& names)
{
    QStringList unique;
    for (const QString& name : names)
        if (!unique.contains(name))
            unique << name;
    return unique.join(QStringLiteral("、"));
}
} // namespace

CGroupRoofPass::CGroupRoofPass(const CNodeData& base, const QList<CNodeData*>& members,
                               const CRoomBeyond& rooms)
    : m_base(&base), m_members(members)
{
    QHash<int, const CNodeData*> group{{base.GetElementId(), &base}};
    for (const CNodeData* member : members)
        group.insert(member->GetElementId(), member);
    for (const CNodeData* storey : std::as_const(group))
        if (const CNodeData* over =
                group.value(rooms.StoreyAgainst(CRoomBeyond::CeilingKind, storey->GetElementId())))
            m_over.insert(storey, over);
    // Each covered storey's top and how far under it it stands.
    QHash<const CNodeData*, const CNodeData*> topOf;
    QHash<const CNodeData*, int> depth;
    for (const CNodeData* storey : std::as_const(group)) {
        const CNodeData* top = storey;
        int steps = 0;
        while (m_over.contains(top) && steps <= group.size()) {
            top = m_over.value(top);
            ++steps;
        }
        if (m_over.contains(top))
            continue; // a ring of storeys over one another: no top
        if (steps == 0)
            m_tops.insert(storey);
        else {
            topOf.insert(storey, top);
            depth.insert(storey, steps);
        }
    }
    QList<const CNodeData*> covered = topOf.keys();
    if (covered.isEmpty())
        return;
    std::sort(covered.begin(), covered.end(), [&depth](const CNodeData* a, const CNodeData* b) {
        return depth.value(a) != depth.value(b) ? depth.value(a) < depth.value(b)
                                                : a->GetElementId() < b->GetElementId();
    });
    // Whether the top's copy of a base room will hold a roof of its own after the apply.
    CNodeData* root = const_cast<CNodeData*>(&base);
    while (root->Parent())
        root = root->Parent();
    const CStoreyStack stack(*root, rooms);
    QHash<const CNodeData*, std::shared_ptr<CMemberSides>> sides;
    QHash<const CNodeData*, std::shared_ptr<CRoomPairing>> pairings;
    const auto pairing = [&](const CNodeData& storey) -> const CRoomPairing& {
        auto& found = pairings[&storey];
        if (!found)
            found = std::make_shared<CRoomPairing>(storey, base);
        return *found;
    };
    const auto roofed = [&](const CNodeData& top, const CNodeData& baseRoom) {
        if (&top == &base)
            return !RoofsOf(baseRoom).isEmpty();
        auto& side = sides[&top];
        if (!side)
            side = std::make_shared<CMemberSides>(top, base, rooms, CMemberSides::ERoad::GroupApply, &stack);
        const CNodeData* own = PairedWith(top, pairing(top), baseRoom);
        bool ownTop = false;
        for (const CNodeData* element : own ? CStoreyStack::SideElements(*own) : QList<CNodeData*>())
            if (CMemberSides::SideOf(element->Type()) == CMemberSides::ESide::Top &&
                side->Keeps(element->Type(), *own)) {
                ownTop = true;
                if (CStoreyStack::IsRoof(element->Type()))
                    return true;
            }
        const QList<CNodeData*> theirs = RoofsOf(baseRoom);
        return std::any_of(theirs.cbegin(), theirs.cend(), [&](const CNodeData* roof) {
            return side->Brings(roof->Type(), own != nullptr, ownTop);
        });
    };
    QSet<std::pair<const CNodeData*, const CNodeData*>> claimed; // top, base room
    using SClaim = std::pair<const CNodeData*, const CNodeData*>;
    for (const CNodeData* storey : std::as_const(covered)) {
        // Read upside down, its top's roofs would pass down: a building listed top-down keeps them.
        if (stack.ListedTopDown(*storey))
            continue;
        const CNodeData* top = topOf.value(storey);
        for (const CNodeData* room : CStoreyStack::RoomsOf(*storey)) {
            const QList<CNodeData*> roofs = RoofsOf(*room);
            if (roofs.isEmpty())
                continue;
            const CNodeData* baseRoom =
                storey == &base ? room : pairing(*storey).Pairs().value(room->NodeId()).Source;
            if (!baseRoom || claimed.contains(SClaim(top, baseRoom)) || roofed(*top, *baseRoom))
                continue;
            claimed.insert(SClaim(top, baseRoom));
            for (CNodeData* roof : roofs) {
                m_roofs << SRoof{roof, storey, baseRoom, top};
                m_passing.insert(roof);
            }
        }
    }
}

QList<CNodeData*> CGroupRoofPass::Order() const
{
    QList<CNodeData*> order;
    for (CNodeData* member : m_members)
        if (m_tops.contains(member))
            order << member;
    for (CNodeData* member : m_members)
        if (!m_tops.contains(member))
            order << member;
    return order;
}

QSet<const CNodeData*> CGroupRoofPass::Receiving(const CNodeData& top) const
{
    QSet<const CNodeData*> rooms;
    for (const SRoof& roof : m_roofs)
        if (roof.Top == &top)
            rooms.insert(roof.BaseRoom);
    return rooms;
}

const CNodeData* CGroupRoofPass::TopOf(const CNodeData& roof) const
{
    for (const SRoof& passing : m_roofs)
        if (passing.Element == &roof)
            return passing.Top;
    return nullptr;
}

QString CGroupRoofPass::Question(const CNodeData& storey) const
{
    QStringList rooms;
    int count = 0;
    const CNodeData* top = nullptr;
    for (const SRoof& roof : m_roofs)
        if (roof.Storey == &storey) {
            rooms << roof.Element->GetRoomNode()->Caption();
            top = roof.Top;
            ++count;
        }
    if (!top)
        return QString();
    return QStringLiteral("楼层“%1”之上是本组的楼层“%2”：%3的屋顶%4个将移到本组最高的楼层“%5”中对应的房间"
                          "（其中没有屋顶、其上也没有楼层完全覆盖的房间；其余去掉）")
        .arg(CRoomPlaces::RoomPath(storey), m_over.value(&storey)->Caption(), Names(rooms))
        .arg(count)
        .arg(top->Caption());
}

bool CGroupRoofPass::PassUp(CNodeData& storey)
{
    // A copy that fails takes its passes back with it: so does what is told of them.
    CTreeEdit::OnUndo([this, moved = m_moved, received = m_received] {
        m_moved = moved;
        m_received = received;
    });
    // What covers the tops' rooms, read once their copies stand: the storeys over them are outside
    // the group, and stay as they are.
    std::optional<CStoreyStack> stack;
    QHash<const CNodeData*, const CNodeData*> from; // the room each top's room took its roof from
    QHash<const CNodeData*, std::shared_ptr<CRoomPairing>> pairings;
    for (const SRoof& roof : std::as_const(m_roofs)) {
        if (roof.Storey != &storey)
            continue;
        const CNodeData* target = roof.BaseRoom;
        if (roof.Top != m_base) {
            auto& pairing = pairings[roof.Top];
            if (!pairing)
                pairing = std::make_shared<CRoomPairing>(*roof.Top, *m_base);
            target = PairedWith(*roof.Top, *pairing, *roof.BaseRoom);
        }
        CNodeData* room = roof.Element->GetRoomNode();
        if (!target || !room)
            continue;
        if (m_received.contains(target) ? from.value(target) != room : !RoofsOf(*target).isEmpty())
            continue;
        if (!stack) {
            CNodeData* root = &storey;
            while (root->Parent())
                root = root->Parent();
            stack.emplace(*root, CAdjacentRoomLink::ProjectRooms());
        }
        if (stack->Over(*target).All())
            continue;
        auto* to = const_cast<CNodeData*>(target);
        RebuildItems(room);
        RebuildItems(to);
        if (!roof.Element->MoveUnder(*to))
            return false;
        m_received.insert(target);
        from.insert(target, room);
        auto moved = std::find_if(m_moved.begin(), m_moved.end(),
                                  [&](const SMoved& m) { return m.Storey == &storey; });
        if (moved == m_moved.end()) {
            m_moved << SMoved{&storey, roof.Top, 0, {}};
            moved = m_moved.end() - 1;
        }
        ++moved->Roofs;
        moved->Rooms << target->Caption();
    }
    return true;
}

QString CGroupRoofPass::Notice() const
{
    QStringList lines;
    for (const SMoved& moved : m_moved)
        lines << QStringLiteral("楼层“%1”的屋顶%2个已移到楼层“%3”的房间（%4）")
                     .arg(CRoomPlaces::RoomPath(*moved.Storey))
                     .arg(moved.Roofs)
                     .arg(CRoomPlaces::RoomPath(*moved.Top), Names(moved.Rooms));
    return lines.join(QLatin1Char('\n'));
}
