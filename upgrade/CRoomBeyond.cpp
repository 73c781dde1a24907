#include "upgrade/CRoomBeyond.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <utility>

namespace {
constexpr int kInsideWall = 13;
constexpr int kCeiling = 16;
constexpr int kFloor = 21;
constexpr int kGround = 22;
// Typed floor areas are kept to two decimals.
constexpr double kAreaSlack = 0.01;
// Tree images of storeys, enabled and disabled, and of a folder made idle.
constexpr int kStoreyImages[] = {2, 32};
constexpr int kIdleFolderImage = 60;

QString SlabText(int kind)
{
    return kind == kCeiling ? QStringLiteral("楼板") : QStringLiteral("地板");
}
} // namespace

CRoomBeyond CRoomBeyond::Read(CDbQuery& query)
{
    CRoomBeyond rooms;
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name from Building")));
    for (query.First(); !query.Eof(); query.Next())
        rooms.m_buildings.insert(query.Field(0).toInt(), query.Field(1).toString());
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral(
                                "select ID, Name, parent_id, IsBelowGroundStorey, StoreyHeight from Storey")));
    for (query.First(); !query.Eof(); query.Next()) {
        SStorey storey;
        storey.Name = query.Field(1).toString();
        storey.Building = query.Field(2).toInt();
        storey.BelowGround = query.Field(3).toInt() != 0;
        storey.Height = query.Field(4).toDouble();
        rooms.m_storeys.insert(query.Field(0).toInt(), storey);
    }
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name, parent_id, %1, Height from Room")
                                              .arg(FloorAreaSql())));
    for (query.First(); !query.Eof(); query.Next())
        rooms.m_rooms.insert(query.Field(0).toInt(), {query.Field(1).toString(), query.Field(2).toInt(),
                                                      std::max(0.0, query.Field(3).toDouble()),
                                                      query.Field(4).toDouble(), query.Field(2).toInt()});
    // The rooms on a 地面 that counts (its tree item, nor the folder holding it, made idle); the
    // tree read once.
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select distinct g.parent_id from tbl_tree t "
                                                         "join Ground g on g.ID = t.f_elementid "
                                                         "join tbl_tree f on f.f_nodeid = t.f_parentid "
                                                         "where t.f_imageindex = %1 and f.f_imageindex <> %2")
                                              .arg(kGround)
                                              .arg(kIdleFolderImage)));
    QSet<int> grounded;
    for (query.First(); !query.Eof(); query.Next())
        grounded.insert(query.Field(0).toInt());
    // Rooms whose 楼板 and 地板 name each other: the user's word that one lies over the other.
    OpenQueryGuarded(query,
                     CSQLStatement(QStringLiteral("select distinct c.parent_id, f.parent_id from Ceiling c "
                                                  "join Floor f on f.parent_id = c.AdjacentRoomID "
                                                  "and f.AdjacentRoomID = c.parent_id")));
    for (query.First(); !query.Eof(); query.Next())
        rooms.m_namedEachOther.insert({query.Field(0).toInt(), query.Field(1).toInt()});
    rooms.Stack(query, grounded);
    rooms.Reach();
    return rooms;
}

QString CRoomBeyond::FloorAreaSql(const QString& alias)
{
    return QStringLiteral("(case when %1IsLWInputArea = 1 then %1Area else %1Length * %1Width end)").arg(alias);
}

void CRoomBeyond::Stack(CDbQuery& query, const QSet<int>& grounded)
{
    // The share of each storey's floor on a 地面: the lowest storey below ground stands on it
    // whole, one over part of it on part (of rooms not sized yet, by their count).
    QHash<int, double> floor, onGround;
    QHash<int, int> count, countOnGround;
    for (auto room = m_rooms.cbegin(); room != m_rooms.cend(); ++room) {
        floor[room->Storey] += room->Area;
        ++count[room->Storey];
        if (grounded.contains(room.key())) {
            onGround[room->Storey] += room->Area;
            ++countOnGround[room->Storey];
        }
    }
    QHash<int, double> groundShare;
    for (auto storey = m_storeys.begin(); storey != m_storeys.end(); ++storey) {
        const int id = storey.key();
        storey->HoldsGround = countOnGround.value(id) > 0;
        groundShare.insert(id, floor.value(id) > kAreaSlack ? onGround.value(id) / floor.value(id)
                                                            : double(countOnGround.value(id)) / count.value(id, 1));
    }
    // The buildings, storeys and folders of the tree, each parent's children in order.
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral(
                                "select f_nodeid, f_parentid, f_imageindex, f_elementid from tbl_tree where "
                                "f_imageindex in (1, 2, 30, 31, 32, 60) order by f_parentid, f_index, f_nodeid")));
    struct SNode
    {
        int Id, Image, Element;
    };
    QHash<int, QList<SNode>> children;
    QSet<int> nodes;
    for (query.First(); !query.Eof(); query.Next()) {
        const int id = query.Field(0).toInt();
        nodes.insert(id);
        children[query.Field(1).toInt()] << SNode{id, query.Field(2).toInt(), query.Field(3).toInt()};
    }
    // Each storey's place in the tree, in pre-order from the tops.
    QHash<int, int> rank;
    std::function<void(int)> walk = [&](int parent) {
        for (const SNode& child : children.value(parent)) {
            if (child.Image == kStoreyImages[0] || child.Image == kStoreyImages[1]) {
                if (!rank.contains(child.Element))
                    rank.insert(child.Element, static_cast<int>(rank.size()));
            } else {
                walk(child.Id);
            }
        }
    };
    for (auto parent = children.cbegin(); parent != children.cend(); ++parent)
        if (!nodes.contains(parent.key()))
            walk(parent.key());
    // Below ground the tree tells no order: the slabs of rooms naming each other do, a storey
    // under one above ground standing first, one under it next, and so on.
    QHash<int, int> depth;
    for (int pass = 0; pass < m_storeys.size(); ++pass) {
        bool more = false;
        for (const auto& [under, over] : std::as_const(m_namedEachOther)) {
            const int lower = m_rooms.value(under).Storey, upper = m_rooms.value(over).Storey;
            const auto low = m_storeys.constFind(lower), up = m_storeys.constFind(upper);
            if (low == m_storeys.cend() || up == m_storeys.cend() || !low->BelowGround ||
                low->Building != up->Building || lower == upper)
                continue;
            const int reached = !up->BelowGround ? 1 : depth.contains(upper) ? depth.value(upper) + 1 : 0;
            if (reached > 0 && reached < depth.value(lower, INT_MAX)) {
                depth.insert(lower, reached);
                more = true;
            }
        }
        if (!more)
            break;
    }
    // A storey the tree lacks comes after those it holds; below ground, one holding a 地面 under
    // those that hold none, and of those one more of whose floor is on the ground under one less.
    QList<int> order = m_storeys.keys();
    const auto ground = [&](int id) {
        const SStorey& storey = m_storeys[id];
        return storey.BelowGround && storey.HoldsGround ? groundShare.value(id) : -1.0;
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::make_tuple(ground(a), depth.value(a, INT_MAX), rank.value(a, INT_MAX), a) <
               std::make_tuple(ground(b), depth.value(b, INT_MAX), rank.value(b, INT_MAX), b);
    });
    QHash<int, int> above, below;
    QHash<int, QList<int>> byBuilding;
    for (const int id : order) {
        SStorey& storey = m_storeys[id];
        storey.Level = storey.BelowGround ? -below[storey.Building]++ : ++above[storey.Building];
        byBuilding[storey.Building] << id;
    }
    for (QList<int>& storeys : byBuilding) {
        std::sort(storeys.begin(), storeys.end(),
                  [this](int a, int b) { return m_storeys[a].Level < m_storeys[b].Level; });
        for (int i = 0; i + 1 < storeys.size(); ++i) {
            m_storeys[storeys[i]].Over = storeys[i + 1];
            m_storeys[storeys[i + 1]].Under = storeys[i];
        }
    }
}

void CRoomBeyond::TakeSizes(const SSizes& sizes)
{
    for (auto size = sizes.Rooms.cbegin(); size != sizes.Rooms.cend(); ++size)
        if (const auto room = m_rooms.find(size.key()); room != m_rooms.end()) {
            room->Area = std::max(0.0, size->first);
            room->Height = size->second;
        }
    for (auto height = sizes.Storeys.cbegin(); height != sizes.Storeys.cend(); ++height)
        if (const auto storey = m_storeys.find(height.key()); storey != m_storeys.end())
            storey->Height = *height;
    Reach();
}

void CRoomBeyond::Reach()
{
    for (SStorey& storey : m_storeys) {
        storey.Area = storey.TopArea = 0;
        storey.Rooms = storey.TopRooms = 0;
    }
    for (auto room = m_rooms.begin(); room != m_rooms.end(); ++room) {
        room->Top = room->Storey;
        const auto base = m_storeys.constFind(room->Storey);
        if (base == m_storeys.cend())
            continue;
        // Through each storey over it while its top stands past that storey's middle.
        double reached = base->Height;
        for (int next = base->Over; next >= 0 && base->Height > 0; next = m_storeys.value(next).Over) {
            const double height = m_storeys.value(next).Height;
            if (!(height > 0) || !(room->Height > reached + height / 2))
                break;
            reached += height;
            room->Top = next;
        }
        SStorey& own = m_storeys[room->Storey];
        own.Area += room->Area;
        ++own.Rooms;
        SStorey& top = m_storeys[room->Top];
        top.TopArea += room->Area;
        ++top.TopRooms;
    }
    for (auto storey = m_storeys.begin(); storey != m_storeys.end(); ++storey) {
        storey->Up = ReachFrom(storey.key(), true);
        storey->Down = ReachFrom(storey.key(), false);
    }
}

CRoomBeyond::SReach CRoomBeyond::ReachFrom(int storey, bool up) const
{
    SReach reach;
    const SStorey own = m_storeys.value(storey);
    reach.Own = up ? own.TopArea : own.Area;
    const int count = up ? own.TopRooms : own.Rooms;
    reach.First = up ? own.Over : own.Under;
    // A stack has as many storeys as it has: the walk ends.
    int steps = 0;
    for (int next = reach.First; next >= 0 && steps++ < m_storeys.size();) {
        const auto other = m_storeys.constFind(next);
        const double area = up ? other->Area : other->TopArea;
        const int rooms = up ? other->Rooms : other->TopRooms;
        if (rooms == 0)
            break;
        reach.Storeys << next;
        reach.Least = std::max(reach.Least, area);
        reach.Most += area;
        // Rooms not sized yet: as many rooms as face them cover (bear) them all.
        if (reach.Own <= kAreaSlack ? rooms >= count : area >= AllShare * reach.Own - kAreaSlack) {
            reach.All = true;
            break;
        }
        next = up ? other->Over : other->Under;
    }
    reach.Least = std::min(reach.Least, reach.Own);
    reach.Most = std::min(reach.Most, reach.Own);
    return reach;
}

CRoomBeyond::SReach CRoomBeyond::Reach(int roomId, bool up) const
{
    const auto room = m_rooms.constFind(roomId);
    if (room == m_rooms.cend())
        return {};
    return up ? m_storeys.value(room->Top).Up : m_storeys.value(room->Storey).Down;
}

int CRoomBeyond::TopStoreyOf(int roomId) const
{
    return m_rooms.value(roomId, SRoom{QString(), -1, 0, 0, -1}).Top;
}

bool CRoomBeyond::BelowGround(int storey) const
{
    return m_storeys.value(storey).BelowGround;
}

int CRoomBeyond::NextStorey(int storey, bool up) const
{
    const auto found = m_storeys.constFind(storey);
    if (found == m_storeys.cend())
        return -1;
    return up ? found->Over : found->Under;
}

QList<int> CRoomBeyond::Against(const SLink& link) const
{
    const auto own = m_rooms.constFind(link.OwnRoomId);
    if (own == m_rooms.cend())
        return {};
    if (link.Kind == kInsideWall)
        return {own->Storey};
    const bool up = link.Kind == kCeiling;
    QList<int> storeys = Reach(link.OwnRoomId, up).Storeys;
    // Right over (under) its own storey too, as a slab always lay: a room standing through the
    // storey over it may still name a room there.
    if (const int next = NextStorey(own->Storey, up); next >= 0 && !storeys.contains(next))
        storeys.prepend(next);
    return storeys;
}

QString CRoomBeyond::TableOf(int kind)
{
    switch (kind) {
    case kInsideWall:
        return QStringLiteral("InsideWall");
    case kCeiling:
        return QStringLiteral("Ceiling");
    case kFloor:
        return QStringLiteral("Floor");
    default:
        return QString();
    }
}

QString CRoomBeyond::StoreyColumnOf(int kind)
{
    // The two tables spell the column differently.
    return kind == kCeiling ? QStringLiteral("AdjacentRoomStoreyName")
           : kind == kFloor ? QStringLiteral("AdjacentRoomStoryName")
                            : QString();
}

QList<CRoomBeyond::SStoredLink> CRoomBeyond::ReadLinks(CDbQuery& query, int ownRoomId)
{
    QList<SStoredLink> links;
    for (const int kind : {kInsideWall, kCeiling, kFloor}) {
        const QString storey = StoreyColumnOf(kind);
        QString sql =
            QStringLiteral("select ID, Name, AdjacentRoomStatus_Heating, parent_id, AdjacentRoomID, "
                           "AdjacentRoomName, %1, AdjacentRoomStatus from %2")
                .arg(storey.isEmpty() ? QStringLiteral("''") : storey, TableOf(kind));
        QVariantList values;
        if (ownRoomId > 0) {
            sql += QStringLiteral(" where parent_id = ?");
            values << ownRoomId;
        }
        OpenQueryGuarded(query, CSQLStatement(sql, values));
        for (query.First(); !query.Eof(); query.Next())
            links << SStoredLink{TableOf(kind),
                                 query.Field(0).toInt(),
                                 query.Field(1).toString(),
                                 query.Field(2).toInt(),
                                 query.Field(7).toInt(),
                                 {kind, query.Field(3).toInt(),
                                  query.Field(4).isNull() ? -1 : query.Field(4).toInt(),
                                  query.Field(5).toString(), query.Field(6).toString()}};
    }
    return links;
}

QList<int> CRoomBeyond::Named(const SLink& link, QString* where) const
{
    const auto own = m_rooms.constFind(link.OwnRoomId);
    QList<int> storeys;
    QString place;
    if (own == m_rooms.constEnd()) {
        place = QStringLiteral("本元素不在房间中，");
    } else if (link.Kind == kInsideWall) {
        storeys << own->Storey;
        place = QStringLiteral("所在楼层“%1”").arg(m_storeys.value(own->Storey).Name);
    } else if (link.StoreyName.isEmpty()) {
        // Nearest first: the first storey the slab lies against holding a room of the name.
        const QList<int> reached = Against(link);
        for (const int storey : reached)
            if (storeys.isEmpty() &&
                std::any_of(m_rooms.cbegin(), m_rooms.cend(), [&](const SRoom& room) {
                    return room.Storey == storey && room.Name == link.RoomName;
                }))
                storeys << storey;
        const int against = storeys.isEmpty() ? reached.value(0, -1) : storeys.first();
        if (against >= 0) {
            storeys = {against};
            place = QStringLiteral("%1的楼层“%2”")
                        .arg(link.Kind == kCeiling ? QStringLiteral("楼上") : QStringLiteral("楼下"),
                             m_storeys.value(against).Name);
        } else {
            place = QStringLiteral("所在楼层“%1”%2没有楼层，")
                        .arg(m_storeys.value(own->Storey).Name,
                             link.Kind == kCeiling ? QStringLiteral("之上") : QStringLiteral("之下"));
        }
    } else {
        const int building = m_storeys.value(own->Storey).Building;
        for (auto storey = m_storeys.cbegin(); storey != m_storeys.cend(); ++storey)
            if (storey->Building == building && storey->Name == link.StoreyName)
                storeys << storey.key();
        place = storeys.isEmpty() ? QStringLiteral("所在大楼没有名为“%1”的楼层，").arg(link.StoreyName)
                                  : QStringLiteral("楼层“%1”").arg(link.StoreyName);
    }
    if (where)
        *where = place;
    QList<int> named;
    for (auto room = m_rooms.cbegin(); room != m_rooms.cend(); ++room)
        if (room.key() != link.OwnRoomId && room->Name == link.RoomName && storeys.contains(room->Storey))
            named << room.key();
    return named;
}

CRoomBeyond::SFound CRoomBeyond::Find(const SLink& link) const
{
    const bool slab = link.Kind == kCeiling || link.Kind == kFloor;
    const bool placed = m_rooms.contains(link.OwnRoomId);
    if (link.RoomId > 0) {
        if (link.RoomId == link.OwnRoomId || !m_rooms.contains(link.RoomId))
            return {-1, EFound::NumberGone};
        const bool sameStorey = StoreyOf(link.RoomId) == StoreyOf(link.OwnRoomId);
        if (link.Kind == kInsideWall && placed && !sameStorey)
            return {-1, EFound::OtherStorey};
        if (slab && placed && sameStorey)
            return {-1, EFound::OwnStorey};
        if (slab && placed && BuildingOf(link.RoomId) != BuildingOf(link.OwnRoomId))
            return {-1, EFound::OtherBuilding};
        return AgainstOwn(link, link.RoomId, EFound::ByNumber);
    }
    if (link.RoomName.trimmed().isEmpty())
        return {-1, EFound::NoneNamed};
    QList<int> named = Named(link);
    // A slab's storey named as its own: the room of the name there lies beside it, not beyond.
    if (slab && !named.isEmpty()) {
        const int own = StoreyOf(link.OwnRoomId);
        named.erase(std::remove_if(named.begin(), named.end(), [&](int room) { return StoreyOf(room) == own; }),
                    named.end());
        if (named.isEmpty())
            return {-1, EFound::OwnStorey};
    }
    if (named.size() == 1)
        return AgainstOwn(link, named.first(), EFound::ByName);
    return {-1, named.isEmpty() ? EFound::NoRoomOfName : EFound::SeveralOfName};
}

CRoomBeyond::SFound CRoomBeyond::AgainstOwn(const SLink& link, int roomId, EFound how) const
{
    const auto own = m_rooms.constFind(link.OwnRoomId);
    if ((link.Kind != kCeiling && link.Kind != kFloor) || own == m_rooms.constEnd() ||
        Against(link).contains(StoreyOf(roomId)))
        return {roomId, how};
    // Where the tree cannot tell the order of the storeys (basements without 地面, a stack listed
    // top-down), two rooms whose slabs name each other lie so whatever it reads.
    const std::pair<int, int> pair =
        link.Kind == kCeiling ? std::pair(link.OwnRoomId, roomId) : std::pair(roomId, link.OwnRoomId);
    if (how == EFound::ByNumber && m_namedEachOther.contains(pair))
        return {roomId, how};
    return {-1, EFound::FarStorey};
}

bool CRoomBeyond::Misplaced(EFound how)
{
    return how == EFound::OtherStorey || how == EFound::OwnStorey || how == EFound::OtherBuilding ||
           how == EFound::FarStorey;
}

int CRoomBeyond::StoreyAgainst(int kind, int storey) const
{
    if (kind == kInsideWall)
        return m_storeys.contains(storey) ? storey : -1;
    if (kind != kCeiling && kind != kFloor)
        return -1;
    return NextStorey(storey, kind == kCeiling);
}

CRoomBeyond::SPlaced CRoomBeyond::Place(int kind, int ownRoomId, int storey, const QString& name,
                                        const QList<QList<int>>& candidates, const QSet<int>& going) const
{
    SPlaced placed{-1, name, m_storeys.value(storey).Name, QString()};
    if (m_storeys.contains(storey)) {
        for (const QList<int>& group : candidates) {
            QSet<int> there;
            for (const int room : group)
                if (room > 0 && room != ownRoomId && !going.contains(room) && StoreyOf(room) == storey)
                    there.insert(room);
            if (there.size() == 1) {
                placed.RoomId = *there.cbegin();
                placed.RoomName = RoomName(placed.RoomId);
                return placed;
            }
        }
    }
    if (name.trimmed().isEmpty())
        return placed;
    const QString up = kind == kCeiling ? QStringLiteral("楼上") : QStringLiteral("楼下");
    if (!m_storeys.contains(storey)) {
        placed.Why = QStringLiteral("所在楼层“%1”%2没有楼层")
                         .arg(StoreyName(ownRoomId), kind == kCeiling ? QStringLiteral("之上") : QStringLiteral("之下"));
        return placed;
    }
    QList<int> named;
    for (auto room = m_rooms.cbegin(); room != m_rooms.cend(); ++room)
        if (room->Storey == storey && room->Name == name && room.key() != ownRoomId && !going.contains(room.key()))
            named << room.key();
    if (named.size() == 1) {
        placed.RoomId = named.first();
        return placed;
    }
    const QString where = storey == StoreyOf(ownRoomId)
                              ? QStringLiteral("所在楼层“%1”").arg(placed.StoreyName)
                              : QStringLiteral("%1的楼层“%2”").arg(up, placed.StoreyName);
    // Copied into the room it named (a room mirrored onto its neighbour), it would lie beyond itself.
    const bool itself = named.isEmpty() && RoomName(ownRoomId) == name && StoreyOf(ownRoomId) == storey;
    placed.Why = itself            ? QStringLiteral("%1名为“%2”的房间就是本房间").arg(where, name)
                 : named.isEmpty() ? QStringLiteral("%1没有名为“%2”的房间").arg(where, name)
                                 : QStringLiteral("%1有%2个名为“%3”的房间，不能确定是哪一个")
                                       .arg(where)
                                       .arg(named.size())
                                       .arg(name);
    return placed;
}

QString CRoomBeyond::Why(const SLink& link) const
{
    const SFound found = Find(link);
    switch (found.How) {
    case EFound::ByNumber:
    case EFound::ByName:
        return QString();
    case EFound::NoneNamed:
        return QStringLiteral("没有指定邻室");
    case EFound::NumberGone:
        if (link.RoomId == link.OwnRoomId)
            return QStringLiteral("指定的邻室就是本房间");
        return link.RoomName.isEmpty() ? QStringLiteral("原先指定的邻室已不在工程中")
                                       : QStringLiteral("原先指定的邻室“%1”已不在工程中").arg(link.RoomName);
    case EFound::OtherStorey: {
        // Storeys of two buildings may share a name.
        const bool sameBuilding = m_storeys.value(StoreyOf(link.RoomId)).Building ==
                                  m_storeys.value(StoreyOf(link.OwnRoomId)).Building;
        const QString there = sameBuilding ? QStringLiteral("楼层“%1”").arg(StoreyName(link.RoomId))
                                           : QStringLiteral("另一大楼");
        return QStringLiteral("指定的邻室“%1”在%2，不在所在楼层“%3”")
            .arg(RoomName(link.RoomId), there, StoreyName(link.OwnRoomId));
    }
    case EFound::OwnStorey:
        return QStringLiteral("指定的邻室“%1”在本楼层“%2”，%3的邻室应在其他楼层")
            .arg(link.RoomId > 0 ? RoomName(link.RoomId) : link.RoomName, StoreyName(link.OwnRoomId),
                 SlabText(link.Kind));
    case EFound::OtherBuilding:
        return QStringLiteral("指定的邻室“%1”在另一大楼“%2”，%3的邻室应在本大楼的其他楼层")
            .arg(RoomName(link.RoomId), m_buildings.value(BuildingOf(link.RoomId)), SlabText(link.Kind));
    case EFound::FarStorey: {
        int named = link.RoomId;
        if (named <= 0)
            for (const int room : Named(link))
                if (StoreyOf(room) != StoreyOf(link.OwnRoomId))
                    named = room;
        return QStringLiteral("指定的邻室“%1”在楼层“%2”，%3的邻室应在%4")
            .arg(RoomName(named), StoreyName(named), SlabText(link.Kind),
                 AgainstText(link.Kind, StoreyOf(link.OwnRoomId)));
    }
    case EFound::NoRoomOfName:
    case EFound::SeveralOfName:
        break;
    }
    QString where;
    const int count = static_cast<int>(Named(link, &where).size());
    // A place that could hold no room says why itself.
    if (where.endsWith(QStringLiteral("，")))
        return where + QStringLiteral("找不到邻室“%1”").arg(link.RoomName);
    if (count == 0)
        return QStringLiteral("%1没有名为“%2”的房间").arg(where, link.RoomName);
    return QStringLiteral("%1有%2个名为“%3”的房间，不能确定是哪一个")
        .arg(where)
        .arg(count)
        .arg(link.RoomName);
}

QString CRoomBeyond::AgainstText(int kind, int storey) const
{
    const int against = StoreyAgainst(kind, storey);
    if (against < 0)
        return QStringLiteral("%1，所在楼层“%2”%3没有楼层")
            .arg(kind == kCeiling ? QStringLiteral("楼上的楼层") : QStringLiteral("楼下的楼层"),
                 m_storeys.value(storey).Name,
                 kind == kCeiling ? QStringLiteral("之上") : QStringLiteral("之下"));
    return QStringLiteral("%1的楼层“%2”")
        .arg(kind == kCeiling ? QStringLiteral("楼上") : QStringLiteral("楼下"),
             m_storeys.value(against).Name);
}

QString CRoomBeyond::RoomName(int roomId) const
{
    return m_rooms.value(roomId).Name;
}

int CRoomBeyond::StoreyOf(int roomId) const
{
    const auto room = m_rooms.constFind(roomId);
    return room == m_rooms.constEnd() ? -1 : room->Storey;
}

QString CRoomBeyond::StoreyName(int roomId) const
{
    return m_storeys.value(StoreyOf(roomId)).Name;
}

int CRoomBeyond::BuildingOf(int roomId) const
{
    return m_storeys.value(StoreyOf(roomId)).Building;
}

QString CRoomBeyond::RoomPath(int roomId) const
{
    return QStringLiteral("%1~%2~%3").arg(m_buildings.value(BuildingOf(roomId)), StoreyName(roomId), RoomName(roomId));
}
