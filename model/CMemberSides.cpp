#include "model/CMemberSides.h"

#include "model/CBlindStorey.h"
#include "model/CCeiling.h"
#include "model/CElementBase.h"
#include "model/CFloor.h"
#include "model/CGlassRoof.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CRoomPlaces.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "upgrade/CRoomBeyond.h"

#include <algorithm>

namespace {
QString GroupOf(CNodeData& storey)
{
    const CElementBase* element = storey.LoadElement();
    return element ? element->GetAttribute(QStringLiteral("StoreyGroupName")) : QString();
}

bool IsRoof(int type)
{
    return type == CRoof::TypeCode || type == CBlindStorey::TypeCode || type == CGlassRoof::TypeCode;
}
} // namespace

CMemberSides::CMemberSides(const CNodeData& member, const CNodeData& base, const CRoomBeyond& rooms,
                           ERoad road, const CStoreyStack* stack)
    : m_road(road)
{
    const QString group = road == ERoad::GroupApply ? GroupOf(const_cast<CNodeData&>(member)) : QString();
    for (const ESide side : {ESide::Top, ESide::Bottom}) {
        m_member[Index(side)] = Read(member, side, group, road, rooms);
        m_base[Index(side)] = Read(base, side, group, road, rooms);
    }
    std::optional<CStoreyStack> own;
    if (!stack) {
        CNodeData* root = const_cast<CNodeData*>(&member);
        while (root->Parent())
            root = root->Parent();
        stack = &own.emplace(*root, rooms);
    }
    m_topDown = stack->ListedTopDown(member) || stack->ListedTopDown(base);
    if (m_member[Index(ESide::Top)].Kind != EBeyond::Other)
        return;
    for (const CNodeData* room : CStoreyStack::RoomsOf(member))
        if (stack->Over(*room).All())
            m_covered.insert(room->NodeId());
}

CMemberSides::SBeyond CMemberSides::Read(const CNodeData& storey, ESide side, const QString& group, ERoad road,
                                         const CRoomBeyond& rooms)
{
    const int next = rooms.StoreyAgainst(
        side == ESide::Top ? CRoomBeyond::CeilingKind : CRoomBeyond::FloorKind, storey.GetElementId());
    if (next < 0)
        return {};
    CNodeData* root = const_cast<CNodeData*>(&storey);
    while (root->Parent())
        root = root->Parent();
    CNodeData* node = root->FindNode(CStorey::TypeCode, next);
    if (!node)
        return {};
    const bool idle = CStoreyStack::Idle(*node);
    // A storey of the group stands as its base's copy once applied, whatever it holds now.
    const QString its = GroupOf(*node);
    if (!group.trimmed().isEmpty() && its.compare(group, Qt::CaseInsensitive) == 0)
        return {EBeyond::Group, next, node->Caption()};
    // A storey of another group may take its base's rooms in the same apply, whatever it holds now;
    // a paste fills no other storey.
    if (road == ERoad::GroupApply && !its.trimmed().isEmpty())
        return {EBeyond::Other, next, node->Caption(), its, idle};
    return {CRoomPlaces::RoomsAtOrBelow(*node).isEmpty() ? EBeyond::Empty : EBeyond::Other, next, node->Caption(),
            QString(), idle};
}

std::optional<CMemberSides::ESide> CMemberSides::SideOf(int type)
{
    if (IsRoof(type) || type == CCeiling::TypeCode)
        return ESide::Top;
    if (type == CFloor::TypeCode || type == CGround::TypeCode || type == CProjectionFloor::TypeCode)
        return ESide::Bottom;
    return std::nullopt;
}

CMemberSides::EBeyond CMemberSides::Kind(ESide side, bool ofBase) const
{
    const EBeyond kind = (ofBase ? m_base : m_member)[Index(side)].Kind;
    // Over a room a storey without rooms is open sky as nothing is; under it, it is a storey (an
    // open 架空层, a plant floor not entered), not the ground.
    return side == ESide::Top && kind == EBeyond::Empty ? EBeyond::Nothing : kind;
}

bool CMemberSides::SameUnder() const
{
    const SBeyond& own = m_member[Index(ESide::Bottom)];
    const SBeyond& base = m_base[Index(ESide::Bottom)];
    return own.Id == base.Id ||
           (!own.OtherGroup.isEmpty() && own.OtherGroup.compare(base.OtherGroup, Qt::CaseInsensitive) == 0);
}

bool CMemberSides::Takes(ESide side) const
{
    if (m_topDown)
        return false;
    const EBeyond own = Kind(side, false);
    if (own != Kind(side, true))
        return false;
    if (m_road == ERoad::Paste || own != EBeyond::Other)
        return true;
    // A storey outside the group over a member may cover part of it (a 屋顶层 with a 机房): the
    // member's own tops say which part. Under it, the base's floors face the rooms under the base,
    // not those of another storey (a plant storey left out of the group).
    return side == ESide::Bottom && SameUnder();
}

bool CMemberSides::Keeps(int type, const CNodeData& room) const
{
    const std::optional<ESide> side = SideOf(type);
    if (!side || Takes(*side))
        return false;
    if (m_topDown)
        return true;
    const EBeyond beyond = Kind(*side, false);
    // A storey of the group covers and bears all of the member's rooms, as a copy of the base: no
    // roof of their own stays under it, nor a 悬空地板 or 地面 over it. Nor a roof under rooms
    // outside the group that cover all of the room.
    if (IsRoof(type) && beyond == EBeyond::Other)
        return !m_covered.contains(room.NodeId());
    const bool open = IsRoof(type) || type == CGround::TypeCode || type == CProjectionFloor::TypeCode;
    return !(open && beyond == EBeyond::Group);
}

bool CMemberSides::Brings(int type, bool paired, bool ownKept) const
{
    const std::optional<ESide> side = SideOf(type);
    if (!side)
        return true;
    if (m_topDown)
        return !paired || !ownKept;
    // Pasted where the same stands as around its source, a storey's copies fit there as they did.
    if (m_road == ERoad::Paste && Takes(*side))
        return true;
    // A member's room is covered as its group's storey covers it; a pasted storey's room left with
    // nothing of its own would be open there.
    if (paired && !Takes(*side) && (ownKept || m_road == ERoad::GroupApply))
        return false;
    const EBeyond beyond = Kind(*side, false);
    // Roofs and 悬空地板 face the open air (no storey, or one without rooms), 地面 the ground alone.
    if (IsRoof(type) || type == CGround::TypeCode)
        return beyond == EBeyond::Nothing;
    if (type == CProjectionFloor::TypeCode)
        return beyond == EBeyond::Nothing || beyond == EBeyond::Empty;
    return *side == ESide::Top ? beyond == EBeyond::Group : beyond != EBeyond::Nothing;
}

bool CMemberSides::Bare(ESide side, const QSet<int>& types, const CNodeData* room) const
{
    if (m_topDown)
        return false;
    const EBeyond beyond = Kind(side, false);
    const auto holds = [&types](auto fits) { return std::any_of(types.cbegin(), types.cend(), fits); };
    const auto onSide = [side](int type) { return SideOf(type) == side; };
    if (side == ESide::Top) {
        if (beyond == EBeyond::Nothing)
            return !holds(IsRoof);
        return beyond == EBeyond::Other && !(room && m_covered.contains(room->NodeId())) && !holds(onSide);
    }
    if (beyond == EBeyond::Nothing)
        return !holds([](int type) { return type == CGround::TypeCode || type == CProjectionFloor::TypeCode; });
    return beyond == EBeyond::Empty && !holds(onSide);
}

bool CMemberSides::BareAlways(ESide side, bool newRoom) const
{
    // A paste names only what it leaves open: a room it left as its source was is the source's to fix.
    return m_road == ERoad::GroupApply &&
           (Kind(side, false) != EBeyond::Other || (newRoom && side == ESide::Top));
}

QString CMemberSides::Lacking(ESide side) const
{
    const EBeyond beyond = Kind(side, false);
    if (side == ESide::Top)
        return beyond == EBeyond::Nothing ? QStringLiteral("屋顶") : QStringLiteral("屋顶或楼板");
    return beyond == EBeyond::Nothing ? QStringLiteral("地面或悬空地板") : QStringLiteral("地板、悬空地板或地面");
}

QString CMemberSides::Beyond(ESide side, bool ofBase) const
{
    const SBeyond& beyond = (ofBase ? m_base : m_member)[Index(side)];
    const QString where = side == ESide::Top ? QStringLiteral("之上") : QStringLiteral("之下");
    // A storey outside the group the run leaves out closes nothing in it: a top or bottom taken away
    // under (over) it is a choice made knowing so. One of the group takes its base's state.
    const QString idle = beyond.Idle ? QStringLiteral("闲置的") : QString();
    switch (beyond.Kind) {
    case EBeyond::Group:
        return QStringLiteral("%1是本组的楼层“%2”").arg(where, beyond.Storey);
    case EBeyond::Other:
        if (!beyond.OtherGroup.isEmpty())
            return QStringLiteral("%1是楼层组“%2”的%3楼层“%4”").arg(where, beyond.OtherGroup, idle, beyond.Storey);
        if (m_road == ERoad::Paste)
            return QStringLiteral("%1是%2楼层“%3”").arg(where, idle, beyond.Storey);
        return QStringLiteral("%1是组外%2楼层“%3”").arg(where, beyond.Idle ? idle : QStringLiteral("的"), beyond.Storey);
    case EBeyond::Empty:
        return QStringLiteral("%1是没有房间的楼层“%2”").arg(where, beyond.Storey);
    case EBeyond::Nothing:
        break;
    }
    return side == ESide::Top ? QStringLiteral("之上没有楼层") : QStringLiteral("之下没有楼层（地面）");
}

QString CMemberSides::SideName(ESide side)
{
    return side == ESide::Top ? QStringLiteral("顶部（屋顶、楼板）")
                              : QStringLiteral("底部（地板、悬空地板、地面）");
}
