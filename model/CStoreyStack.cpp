#include "model/CStoreyStack.h"

#include "model/CBlindStorey.h"
#include "model/CBuilding.h"
#include "model/CCeiling.h"
#include "model/CFloor.h"
#include "model/CGlassRoof.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CStorey.h"
#include "upgrade/CRoomBeyond.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Typed floor areas are kept to two decimals: a copy's storey reaches its source's.
constexpr double kAreaSlack = 0.01;
// Sample points along each side of a traced room's bounds.
constexpr int kSamples = 24;

using Polygon = std::vector<std::pair<double, double>>;

std::optional<Polygon> OutlineOf(const CNodeData& room)
{
    if (!CRoomOutlines::Exists() || room.GetElementId() <= 0)
        return std::nullopt;
    const auto outline = CRoomOutlines::Current().Find(room.GetElementId());
    if (!outline || outline->Plan.size() < 3)
        return std::nullopt;
    return outline->Plan;
}

bool Inside(const Polygon& polygon, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& [xi, yi] = polygon[i];
        const auto& [xj, yj] = polygon[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

struct SBounds
{
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Meets(const SBounds& other) const
    {
        return X0 <= other.X1 && other.X0 <= X1 && Y0 <= other.Y1 && other.Y0 <= Y1;
    }
};

SBounds BoundsOf(const Polygon& polygon)
{
    SBounds bounds{polygon[0].first, polygon[0].second, polygon[0].first, polygon[0].second};
    for (const auto& [x, y] : polygon) {
        bounds.X0 = std::min(bounds.X0, x);
        bounds.X1 = std::max(bounds.X1, x);
        bounds.Y0 = std::min(bounds.Y0, y);
        bounds.Y1 = std::max(bounds.Y1, y);
    }
    return bounds;
}

double FloorAreaOf(const CNodeData& room)
{
    const auto* element = dynamic_cast<const CRoom*>(const_cast<CNodeData&>(room).LoadElement());
    return element ? std::max(0.0, element->FloorArea()) : 0;
}

bool IsTopOrBottom(int type)
{
    return CStoreyStack::IsRoof(type) || type == CCeiling::TypeCode || type == CFloor::TypeCode ||
           type == CGround::TypeCode || type == CProjectionFloor::TypeCode;
}

bool Holds(const CNodeData& room, bool (*kind)(int))
{
    const QList<CNodeData*> elements = CStoreyStack::SideElements(room);
    return std::any_of(elements.cbegin(), elements.cend(), [kind](const CNodeData* e) { return kind(e->Type()); });
}

bool IsGround(int type)
{
    return type == CGround::TypeCode;
}

bool IsTop(int type)
{
    return CStoreyStack::IsRoof(type) || type == CCeiling::TypeCode;
}
} // namespace

CStoreyStack::CStoreyStack(CNodeData& root, const CRoomBeyond& rooms)
{
    root.Traverse([&](CNodeData* node) {
        if (node->Type() != CStorey::TypeCode)
            return false;
        SStorey& storey = m_storeys[node];
        storey.Node = node;
        storey.Rooms = RoomsOf(*node);
        storey.Traced = !storey.Rooms.isEmpty();
        for (const CNodeData* room : std::as_const(storey.Rooms)) {
            storey.Area += FloorAreaOf(*room);
            storey.Traced = storey.Traced && OutlineOf(*room).has_value();
            storey.HoldsGround = storey.HoldsGround || Holds(*room, IsGround);
            storey.HoldsRoof = storey.HoldsRoof || Holds(*room, IsRoof);
        }
        m_building.insert(node, node->GetBuildingNode());
        return false;
    });
    QHash<int, const CNodeData*> byId;
    for (const SStorey& storey : std::as_const(m_storeys))
        byId.insert(storey.Node->GetElementId(), storey.Node);
    for (SStorey& storey : m_storeys) {
        storey.Over = byId.value(rooms.StoreyAgainst(CRoomBeyond::CeilingKind, storey.Node->GetElementId()));
        storey.Under = byId.value(rooms.StoreyAgainst(CRoomBeyond::FloorKind, storey.Node->GetElementId()));
    }
    // A roof under a storey that stands on the ground says the stack is upside down.
    for (const SStorey& storey : std::as_const(m_storeys)) {
        if (!storey.HoldsGround)
            continue;
        for (const CNodeData* under = storey.Under; under; under = m_storeys.value(under).Under)
            if (m_storeys.value(under).HoldsRoof)
                m_inverted.insert(m_building.value(storey.Node), true);
    }
}

QList<const CNodeData*> CStoreyStack::RoomsOf(const CNodeData& storey)
{
    QList<const CNodeData*> rooms;
    const_cast<CNodeData&>(storey).Traverse([&rooms](CNodeData* node) {
        if (node->Type() == CRoom::TypeCode)
            rooms << node;
        return false;
    });
    return rooms;
}

QList<CNodeData*> CStoreyStack::SideElements(const CNodeData& room)
{
    QList<CNodeData*> elements;
    const_cast<CNodeData&>(room).Traverse([&elements](CNodeData* node) {
        // A disabled element counts for nothing in a run: neither a top nor a contradiction.
        if (IsTopOrBottom(node->Type()) && node->IsActive())
            elements << node;
        return false;
    });
    return elements;
}

bool CStoreyStack::IsRoof(int type)
{
    return type == CRoof::TypeCode || type == CBlindStorey::TypeCode || type == CGlassRoof::TypeCode;
}

QString CStoreyStack::KindName(int type)
{
    switch (type) {
    case CRoof::TypeCode:
        return QStringLiteral("屋顶");
    case CBlindStorey::TypeCode:
        return QStringLiteral("闷顶");
    case CGlassRoof::TypeCode:
        return QStringLiteral("玻璃屋顶");
    case CCeiling::TypeCode:
        return QStringLiteral("楼板");
    case CFloor::TypeCode:
        return QStringLiteral("地板");
    case CGround::TypeCode:
        return QStringLiteral("地面");
    case CProjectionFloor::TypeCode:
        return QStringLiteral("悬空地板");
    default:
        return QString();
    }
}

const CStoreyStack::SStorey* CStoreyStack::StoreyOfRoom(const CNodeData& room) const
{
    const auto found = m_storeys.constFind(room.GetStoreyNode());
    return found == m_storeys.cend() ? nullptr : &found.value();
}

double CStoreyStack::TracedShare(const CNodeData& room, const SStorey& other) const
{
    const std::optional<Polygon> own = OutlineOf(room);
    if (!own)
        return 0;
    const SBounds bounds = BoundsOf(*own);
    QList<Polygon> near;
    for (const CNodeData* theirs : other.Rooms)
        if (const std::optional<Polygon> outline = OutlineOf(*theirs); outline && BoundsOf(*outline).Meets(bounds))
            near << *outline;
    int inRoom = 0, covered = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double x = bounds.X0 + (bounds.X1 - bounds.X0) * (i + 0.5) / kSamples;
        for (int j = 0; j < kSamples; ++j) {
            const double y = bounds.Y0 + (bounds.Y1 - bounds.Y0) * (j + 0.5) / kSamples;
            if (!Inside(*own, x, y))
                continue;
            ++inRoom;
            if (std::any_of(near.cbegin(), near.cend(), [x, y](const Polygon& p) { return Inside(p, x, y); }))
                ++covered;
        }
    }
    return inRoom > 0 ? double(covered) / inRoom : 0;
}

CStoreyStack::SBeyond CStoreyStack::Side(const CNodeData& room, bool over) const
{
    const SStorey* own = StoreyOfRoom(room);
    if (!own)
        return {};
    const CNodeData* next = over ? own->Over : own->Under;
    if (!next)
        return {};
    const SStorey other = m_storeys.value(next);
    SBeyond beyond{next, !other.Rooms.isEmpty()};
    if (!beyond.HasRooms)
        return beyond;
    if (own->Traced && other.Traced) {
        beyond.ByOutline = true;
        beyond.Share = TracedShare(room, other);
    } else if (own->Area <= kAreaSlack) {
        // Rooms not sized yet: as many rooms over as the storey holds cover it, fewer part of it.
        beyond.Share = other.Rooms.size() >= own->Rooms.size() ? 1.0 : 0.5;
    } else if (other.Area + kAreaSlack >= own->Area) {
        beyond.Share = 1;
    } else {
        // Part of the storey, and of no room in particular: never none.
        beyond.Share = std::clamp(own->Area > 0 ? other.Area / own->Area : 1.0, NoneShare + 0.01, AllShare - 0.01);
    }
    return beyond;
}

const CNodeData* CStoreyStack::Next(const CNodeData& storey, bool over) const
{
    const auto found = m_storeys.constFind(&storey);
    if (found == m_storeys.cend())
        return nullptr;
    return over ? found->Over : found->Under;
}

bool CStoreyStack::ListedTopDown(const CNodeData& storey) const
{
    const CNodeData* lowest = &storey;
    const CNodeData* top = &storey;
    // A stack has as many storeys as it has: the walks end.
    for (int i = 0; i < m_storeys.size() && Next(*lowest, false); ++i)
        lowest = Next(*lowest, false);
    for (int i = 0; i < m_storeys.size() && Next(*top, true); ++i)
        top = Next(*top, true);
    if (lowest == top)
        return false;
    const SStorey bottom = m_storeys.value(lowest);
    const SStorey upper = m_storeys.value(top);
    return bottom.HoldsRoof && !bottom.HoldsGround && upper.HoldsGround && !upper.HoldsRoof;
}

CStoreyStack::SBeyond CStoreyStack::Over(const CNodeData& room) const
{
    return Side(room, true);
}

CStoreyStack::SBeyond CStoreyStack::Under(const CNodeData& room) const
{
    return Side(room, false);
}

bool CStoreyStack::Fits(const CNodeData& room, int type) const
{
    if (IsRoof(type))
        return !Over(room).All();
    if (type == CGround::TypeCode)
        return !Under(room).Storey;
    if (type == CFloor::TypeCode)
        return Under(room).Storey != nullptr;
    if (type == CProjectionFloor::TypeCode)
        return !Under(room).All();
    return true;
}

QList<CNodeData*> CStoreyStack::Misfits(const CNodeData& room) const
{
    QList<CNodeData*> misfits;
    for (CNodeData* element : SideElements(room))
        if (!Fits(room, element->Type()))
            misfits << element;
    return misfits;
}

bool CStoreyStack::Topless(const CNodeData& room) const
{
    return !Over(room).All() && !Holds(room, IsTop);
}

bool CStoreyStack::Inverted(const CNodeData& room) const
{
    const SStorey* own = StoreyOfRoom(room);
    return own && m_inverted.value(m_building.value(own->Node));
}

QString CStoreyStack::Beyond(const CNodeData& room, bool over) const
{
    const SBeyond beyond = Side(room, over);
    const QString where = over ? QStringLiteral("之上") : QStringLiteral("之下");
    if (!beyond.Storey)
        return over ? QStringLiteral("之上没有楼层") : QStringLiteral("之下没有楼层（地面）");
    const QString storey = QStringLiteral("%1是楼层“%2”").arg(where, beyond.Storey->Caption());
    if (!beyond.HasRooms)
        return storey + QStringLiteral("（没有房间）");
    const QString rooms = over ? QStringLiteral("覆盖") : QStringLiteral("承托");
    if (beyond.All())
        return storey + QStringLiteral("（其房间%1本房间）").arg(rooms);
    if (beyond.None())
        return storey + QStringLiteral("（其房间不在本房间%1）").arg(where);
    return storey + QStringLiteral("（其房间%1本房间的一部分）").arg(rooms);
}

QStringList CStoreyStack::Contradictions(const CNodeData& room) const
{
    QStringList texts;
    QHash<int, int> misfits;
    QList<int> order;
    for (const CNodeData* element : Misfits(room))
        if (misfits[element->Type()]++ == 0)
            order << element->Type();
    for (const int type : std::as_const(order)) {
        const bool top = IsRoof(type);
        const QString beyond = Beyond(room, top);
        const QString what = QStringLiteral("%1%2个").arg(KindName(type)).arg(misfits.value(type));
        if (top)
            texts << QStringLiteral("有%1，而房间%2").arg(what, beyond);
        else if (type == CGround::TypeCode)
            texts << QStringLiteral("有%1，而房间%2，不是最低的楼层").arg(what, beyond);
        else
            texts << QStringLiteral("有%1，而房间%2").arg(what, beyond);
    }
    if (Topless(room))
        texts << QStringLiteral("既没有屋顶也没有楼板，而房间%1（顶部不计传热）").arg(Beyond(room, true));
    if (Inverted(room)) {
        const SStorey* own = StoreyOfRoom(room);
        if (own && own->HoldsGround && Holds(room, IsGround))
            texts << QStringLiteral("所在楼层有地面，却在有屋顶的楼层之上：请核对楼层在树中的次序（地上楼层自下而上）");
    }
    return texts;
}
