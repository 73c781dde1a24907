#include "model/CStoreyStack.h"

#include "model/CBlindStorey.h"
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

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Typed floor areas are kept to two decimals.
constexpr double kAreaSlack = 0.01;
// Sample points along each side of a traced room's bounds.
constexpr int kSamples = 20;
// Half the thickness of the thickest wall between two rooms, m.
constexpr double kWall = 0.3;

using Polygon = std::vector<std::pair<double, double>>;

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

bool IsBottom(int type)
{
    return type == CGround::TypeCode || type == CFloor::TypeCode || type == CProjectionFloor::TypeCode;
}

QString Area(double area)
{
    return QString::number(std::round(area * 100) / 100);
}

QString Names(const QList<const CNodeData*>& rooms)
{
    QStringList names;
    for (const CNodeData* room : rooms)
        names << room->Caption();
    return names.join(QStringLiteral("、"));
}
} // namespace

CStoreyStack::CStoreyStack(CNodeData& root, const CRoomBeyond& rooms)
    : m_rooms(rooms)
{
    QHash<int, const CNodeData*>& byId = m_byId;
    root.Traverse([&](CNodeData* node) {
        if (node->Type() != CStorey::TypeCode)
            return false;
        SStorey& storey = m_storeys[node];
        storey.Node = node;
        storey.Rooms = RoomsOf(*node);
        byId.insert(node->GetElementId(), node);
        return false;
    });
    // A page's sizes are held in its elements before they are written: they are what stands.
    CRoomBeyond::SSizes sizes;
    for (SStorey& storey : m_storeys) {
        if (const auto* element = dynamic_cast<const CStorey*>(storey.Node->Element()))
            sizes.Storeys.insert(storey.Node->GetElementId(), element->StoreyHeight);
        for (const CNodeData* room : std::as_const(storey.Rooms))
            if (const auto* element = dynamic_cast<const CRoom*>(room->Element()))
                sizes.Rooms.insert(room->GetElementId(), {element->FloorArea(), element->Height});
    }
    if (!sizes.Rooms.isEmpty() || !sizes.Storeys.isEmpty())
        m_rooms.TakeSizes(sizes);
    const bool outlines = CRoomOutlines::Exists();
    for (SStorey& storey : m_storeys) {
        const int id = storey.Node->GetElementId();
        storey.Over = byId.value(m_rooms.NextStorey(id, true));
        storey.Under = byId.value(m_rooms.NextStorey(id, false));
        storey.Traced = !storey.Rooms.isEmpty();
        for (const CNodeData* room : std::as_const(storey.Rooms)) {
            storey.HoldsGround = storey.HoldsGround || Holds(*room, IsGround);
            storey.HoldsRoof = storey.HoldsRoof || Holds(*room, IsRoof);
            std::optional<CRoomOutlines::SOutline> outline;
            if (outlines && room->GetElementId() > 0)
                outline = CRoomOutlines::Current().Find(room->GetElementId());
            if (outline && outline->Plan.size() >= 3) {
                SPlan plan;
                plan.Corners = outline->Plan;
                plan.X0 = plan.X1 = outline->Plan[0].first;
                plan.Y0 = plan.Y1 = outline->Plan[0].second;
                for (const auto& [x, y] : outline->Plan) {
                    plan.X0 = std::min(plan.X0, x);
                    plan.X1 = std::max(plan.X1, x);
                    plan.Y0 = std::min(plan.Y0, y);
                    plan.Y1 = std::max(plan.Y1, y);
                }
                m_planOf.insert(room, static_cast<int>(m_plans.size()));
                m_plans.push_back(std::move(plan));
            } else {
                storey.Traced = false;
            }
        }
    }
    // Where each room's top is, once every outline has its place.
    for (SStorey& storey : m_storeys) {
        for (const CNodeData* room : std::as_const(storey.Rooms)) {
            const CNodeData* top = byId.value(m_rooms.TopStoreyOf(room->GetElementId()), storey.Node);
            m_top.insert(room, top);
            m_storeys[top].TopRooms << room;
        }
        for (const CNodeData* room : std::as_const(storey.Rooms))
            if (const auto plan = m_planOf.constFind(room); plan != m_planOf.cend()) {
                storey.Plans.push_back(&m_plans[*plan]);
                storey.Widest = std::max(storey.Widest, m_plans[*plan].X1 - m_plans[*plan].X0);
            }
        std::sort(storey.Plans.begin(), storey.Plans.end(),
                  [](const SPlan* a, const SPlan* b) { return a->X0 < b->X0; });
    }
    for (SStorey& storey : m_storeys)
        storey.TopTraced = !storey.TopRooms.isEmpty() &&
                           std::all_of(storey.TopRooms.cbegin(), storey.TopRooms.cend(),
                                       [this](const CNodeData* room) { return m_planOf.contains(room); });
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
    // A disabled element, or one in a folder made idle, counts for nothing in a run: neither a top
    // nor a contradiction.
    const std::function<void(const CNodeData&)> collect = [&](const CNodeData& node) {
        for (int i = 0; i < node.ChildCount(); ++i) {
            CNodeData* child = node.Child(i);
            if (!child->IsActive())
                continue;
            if (IsTopOrBottom(child->Type()))
                elements << child;
            collect(*child);
        }
    };
    collect(room);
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

const CStoreyStack::SStorey* CStoreyStack::StoreyOf(const CNodeData& room, bool top) const
{
    const CNodeData* storey = top ? m_top.value(&room) : room.GetStoreyNode();
    const auto found = m_storeys.constFind(storey);
    return found == m_storeys.cend() ? nullptr : &found.value();
}

bool CStoreyStack::TracedShare(const CNodeData& room, bool over, SBeyond& beyond) const
{
    const auto own = m_planOf.constFind(&room);
    if (own == m_planOf.cend())
        return false;
    SPlan& plan = m_plans[*own];
    // The points of the room's floor looked at, the same over and under it.
    std::vector<std::pair<double, double>>& samples = plan.Samples;
    if (samples.empty())
        for (int i = 0; i < kSamples; ++i) {
            const double x = plan.X0 + (plan.X1 - plan.X0) * (i + 0.5) / kSamples;
            for (int j = 0; j < kSamples; ++j) {
                const double y = plan.Y0 + (plan.Y1 - plan.Y0) * (j + 0.5) / kSamples;
                if (Inside(plan.Corners, x, y))
                    samples.emplace_back(x, y);
            }
        }
    if (samples.empty())
        return false;
    std::vector<bool> covered(samples.size(), false);
    size_t count = 0;
    QList<const CNodeData*> storeys;
    // A stack has as many storeys as it has: the walk ends.
    for (const CNodeData* next = beyond.Storey; next && storeys.size() < m_storeys.size();) {
        const SStorey& other = m_storeys[next];
        if ((over ? other.Rooms : other.TopRooms).isEmpty())
            break;
        // Of the rooms whose top is in the storey under, a room standing through it is no floor to
        // bear this one; by outline only what stands on the storey covers or bears.
        if (!(over ? other.Traced : other.TopTraced))
            return false;
        storeys << next;
        const auto first =
            std::lower_bound(other.Plans.cbegin(), other.Plans.cend(), plan.X0 - kWall - other.Widest,
                             [](const SPlan* p, double x) { return p->X0 < x; });
        std::vector<const SPlan*> near;
        for (auto it = first; it != other.Plans.cend() && (*it)->X0 <= plan.X1 + kWall; ++it)
            if ((*it)->X1 >= plan.X0 - kWall && (*it)->Y0 <= plan.Y1 + kWall && (*it)->Y1 >= plan.Y0 - kWall)
                near.push_back(*it);
        // What bears the room is what tops out under it, which the outlines of the rooms standing
        // on the storey give only where none stands through it or into it.
        if (!over && !(other.TopRooms.size() == other.Rooms.size() &&
                       std::all_of(other.TopRooms.cbegin(), other.TopRooms.cend(),
                                   [next](const CNodeData* r) { return r->GetStoreyNode() == next; })))
            return false;
        const auto under = [&near](double x, double y) {
            return std::any_of(near.cbegin(), near.cend(), [x, y](const SPlan* p) {
                return x >= p->X0 && x <= p->X1 && y >= p->Y0 && y <= p->Y1 && Inside(p->Corners, x, y);
            });
        };
        for (size_t k = 0; k < samples.size(); ++k) {
            if (covered[k])
                continue;
            const auto [x, y] = samples[k];
            // Rooms are traced inside their walls: a point with rooms on both sides within a wall's
            // thickness lies under the wall between them.
            if (under(x, y) || (under(x - kWall, y) && under(x + kWall, y)) ||
                (under(x, y - kWall) && under(x, y + kWall))) {
                covered[k] = true;
                ++count;
            }
        }
        if (double(count) / samples.size() >= AllShare)
            break;
        next = over ? other.Over : other.Under;
    }
    beyond.ByOutline = true;
    beyond.Storeys = storeys;
    beyond.Share = double(count) / samples.size();
    return true;
}

CStoreyStack::SBeyond CStoreyStack::Side(const CNodeData& room, bool over) const
{
    QHash<const CNodeData*, SBeyond>& cache = m_sides[over ? 0 : 1];
    if (const auto found = cache.constFind(&room); found != cache.cend())
        return *found;
    SBeyond beyond;
    const SStorey* own = StoreyOf(room, over);
    if (own) {
        beyond.Storey = over ? own->Over : own->Under;
        if (beyond.Storey) {
            const SStorey& next = m_storeys[beyond.Storey];
            beyond.HasRooms = !(over ? next.Rooms : next.TopRooms).isEmpty();
        }
    }
    if (beyond.HasRooms && !((over ? own->TopTraced : own->Traced) && TracedShare(room, over, beyond))) {
        const CRoomBeyond::SReach reach = m_rooms.Reach(room.GetElementId(), over);
        beyond.ByOutline = false;
        beyond.Storeys.clear();
        for (const int id : reach.Storeys)
            if (const CNodeData* storey = m_byId.value(id))
                beyond.Storeys << storey;
        // A storey covering (bearing) nearly all of those facing it may leave out a room no larger
        // than what it leaves out: such a room may stand wholly beside it (a 门斗, a room that
        // overhangs), and is covered (borne) in part as far as the areas tell.
        const double area = m_rooms.RoomArea(room.GetElementId());
        const bool all = reach.All && !(area > kAreaSlack && area <= reach.Own - reach.Least + kAreaSlack);
        // Part of the rooms facing them, and of no room in particular: never none.
        beyond.Share = all                       ? 1.0
                       : reach.Own > kAreaSlack ? std::clamp(reach.Least / reach.Own, NoneShare + 0.01,
                                                             AllShare - 0.01)
                                                : 0.5;
    }
    cache.insert(&room, beyond);
    return beyond;
}

bool CStoreyStack::BelowGround(const CNodeData& storey) const
{
    return m_rooms.BelowGround(storey.GetElementId());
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
    const CNodeData* top = &storey;
    // A stack has as many storeys as it has: the walks end.
    for (int i = 0; i < m_storeys.size() && Next(*top, true); ++i)
        top = Next(*top, true);
    // The storeys above ground read so whatever stands below ground.
    const CNodeData* lowest = top;
    for (int i = 0; i < m_storeys.size() && Next(*lowest, false) && !BelowGround(*Next(*lowest, false)); ++i)
        lowest = Next(*lowest, false);
    if (lowest == top)
        return false;
    const SStorey bottom = m_storeys.value(lowest);
    const SStorey upper = m_storeys.value(top);
    // Its top may hold roofs of its own (a podium listed top-down): read upward, a storey on the
    // ground would stand on one that is not, which no sound building does.
    return bottom.HoldsRoof && !bottom.HoldsGround && upper.HoldsGround;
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
    if (type == CGround::TypeCode || type == CProjectionFloor::TypeCode)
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
    const SBeyond over = Over(room);
    return (over.Storeys.isEmpty() || (over.ByOutline && !over.All())) && !Holds(room, IsTop);
}

bool CStoreyStack::Bottomless(const CNodeData& room) const
{
    const SBeyond under = Under(room);
    return (under.Storeys.isEmpty() || (under.ByOutline && !under.All())) && !Holds(room, IsBottom);
}

bool CStoreyStack::Inverted(const CNodeData& room) const
{
    const SStorey* own = StoreyOf(room, false);
    return own && ListedTopDown(*own->Node);
}

QString CStoreyStack::StoreyNames(const QList<const CNodeData*>& storeys) const
{
    QStringList names;
    for (const CNodeData* storey : storeys)
        names << (Idle(*storey) ? QStringLiteral("闲置的楼层“%1”") : QStringLiteral("楼层“%1”")).arg(storey->Caption());
    return names.join(QStringLiteral("、"));
}

bool CStoreyStack::Idle(const CNodeData& storey)
{
    for (const CNodeData* node = &storey; node; node = node->Parent())
        if (!node->IsActive())
            return true;
    return false;
}

QString CStoreyStack::Beyond(const CNodeData& room, bool over) const
{
    const SBeyond beyond = Side(room, over);
    const QString where = over ? QStringLiteral("之上") : QStringLiteral("之下");
    if (!beyond.Storey)
        return over ? QStringLiteral("之上没有楼层") : QStringLiteral("之下没有楼层（地面）");
    const QString storey = QStringLiteral("%1是%2").arg(
        where, StoreyNames(beyond.Storeys.isEmpty() ? QList<const CNodeData*>{beyond.Storey} : beyond.Storeys));
    if (!beyond.HasRooms)
        return storey + QStringLiteral("（没有房间）");
    const QString rooms = over ? QStringLiteral("覆盖") : QStringLiteral("承托");
    // Rooms made idle count for nothing in a run: a roof passed up to them, or one taken from under
    // them, is a choice to be made knowing so (an idle storey is named so already).
    int idle = 0, all = 0;
    for (const CNodeData* node :
         beyond.Storeys.isEmpty() ? QList<const CNodeData*>{beyond.Storey} : beyond.Storeys) {
        const auto other = m_storeys.constFind(node);
        if (other == m_storeys.cend() || !node->IsActive())
            continue;
        for (const CNodeData* room : over ? other->Rooms : other->TopRooms) {
            ++all;
            for (const CNodeData* up = room; up && up != node; up = up->Parent())
                if (!up->IsActive()) {
                    ++idle;
                    break;
                }
        }
    }
    const QString left = idle == 0     ? QString()
                         : idle == all ? QStringLiteral("，均闲置")
                                       : QStringLiteral("，其中%1个闲置").arg(idle);
    if (beyond.All())
        return storey + QStringLiteral("（其房间%1本房间%2）").arg(rooms, left);
    if (beyond.None())
        return storey + QStringLiteral("（其房间不在本房间%1%2）").arg(where, left);
    return storey + QStringLiteral("（其房间%1本房间的一部分%2）").arg(rooms, left);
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
        const QString what = QStringLiteral("%1%2个").arg(KindName(type)).arg(misfits.value(type));
        texts << QStringLiteral("有%1，而房间%2%3")
                     .arg(what, Beyond(room, top),
                          type == CGround::TypeCode ? QStringLiteral("，不是最低的楼层") : QString());
    }
    if (Topless(room))
        texts << QStringLiteral("既没有屋顶也没有楼板，而房间%1（顶部不计传热）").arg(Beyond(room, true));
    if (Bottomless(room))
        texts << QStringLiteral("既没有地面、地板也没有悬空地板，而房间%1（底部不计传热）").arg(Beyond(room, false));
    if (Inverted(room)) {
        const SStorey* own = StoreyOf(room, false);
        if (own && !BelowGround(*own->Node) && own->HoldsGround && Holds(room, IsGround))
            texts << QStringLiteral("所在楼层有地面，却在有屋顶的楼层之上：请核对楼层在树中的次序（地上楼层自下而上）");
    }
    return texts;
}

QString CStoreyStack::StoreyNote(const CNodeData& storey, bool over) const
{
    const auto own = m_storeys.constFind(&storey);
    if (own == m_storeys.cend())
        return QString();
    // The rooms facing the storeys beyond by area, which cover (bear) part of them.
    QList<const CNodeData*> facing;
    for (const CNodeData* room : over ? own->TopRooms : own->Rooms) {
        const SBeyond beyond = Side(*room, over);
        if (beyond.HasRooms && !beyond.ByOutline && !beyond.All())
            facing << room;
    }
    if (facing.isEmpty())
        return QString();
    const CRoomBeyond::SReach reach = m_rooms.Reach(facing.first()->GetElementId(), over);
    const QString beyond = QStringLiteral("%1的%2").arg(over ? QStringLiteral("其上") : QStringLiteral("其下"),
                                                       StoreyNames(Side(*facing.first(), over).Storeys));
    QList<const CNodeData*> closed, open;
    double closedArea = 0, largest = 0, openArea = 0;
    for (const CNodeData* room : std::as_const(facing)) {
        const double area = m_rooms.RoomArea(room->GetElementId());
        if (Holds(*room, over ? IsRoof : IsGround)) {
            closed << room;
            closedArea += area;
            largest = std::max(largest, area);
        }
        if (!Holds(*room, over ? IsTop : IsBottom)) {
            open << room;
            openArea += area;
        }
    }
    QStringList texts;
    const QString kind = over ? QStringLiteral("屋顶") : QStringLiteral("地面");
    if (closedArea + reach.Least > reach.Own + largest + kAreaSlack)
        texts << QStringLiteral("%1有%2共%3m²，而%4的房间至少%5本层%6m²中的%7m²，因此至少有%8m²%2在其房间%9"
                                "（房间未描图，不能确定是哪些房间）")
                     .arg(Names(closed), kind, Area(closedArea), beyond,
                          over ? QStringLiteral("覆盖") : QStringLiteral("承托"), Area(reach.Own),
                          Area(reach.Least), Area(closedArea + reach.Least - reach.Own),
                          over ? QStringLiteral("之下") : QStringLiteral("之上"));
    if (openArea > reach.Most + kAreaSlack)
        texts << QStringLiteral("%1%2，共%3m²，而%4的房间至多%5本层%6m²中的%7m²，因此至少有%8m²%9不计传热")
                     .arg(Names(open),
                          over ? QStringLiteral("既没有屋顶也没有楼板") : QStringLiteral("既没有地面、地板也没有悬空地板"),
                          Area(openArea), beyond, over ? QStringLiteral("覆盖") : QStringLiteral("承托"),
                          Area(reach.Own), Area(reach.Most), Area(openArea - reach.Most),
                          over ? QStringLiteral("顶部") : QStringLiteral("底部"));
    return texts.join(QLatin1Char('\n'));
}

QStringList CStoreyStack::StoreyNotes(const CNodeData& storey) const
{
    // The run asks once for each of the storey's rooms: the notes are made once.
    if (const auto made = m_notes.constFind(&storey); made != m_notes.cend())
        return *made;
    QStringList notes;
    for (const bool over : {true, false})
        if (const QString note = StoreyNote(storey, over); !note.isEmpty())
            notes << note.split(QLatin1Char('\n'));
    m_notes.insert(&storey, notes);
    return notes;
}
