#include "upgrade/CRoomBeyond.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

namespace {
constexpr int kInsideWall = 13;
constexpr int kCeiling = 16;
constexpr int kFloor = 21;
} // namespace

CRoomBeyond CRoomBeyond::Read(CDbQuery& query)
{
    CRoomBeyond rooms;
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name, parent_id from Storey")));
    for (query.First(); !query.Eof(); query.Next())
        rooms.m_storeys.insert(query.Field(0).toInt(), {query.Field(1).toString(), query.Field(2).toInt()});
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name, parent_id from Room")));
    for (query.First(); !query.Eof(); query.Next())
        rooms.m_rooms.insert(query.Field(0).toInt(), {query.Field(1).toString(), query.Field(2).toInt()});
    return rooms;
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
    } else {
        const int building = m_storeys.value(own->Storey).Building;
        for (auto storey = m_storeys.cbegin(); storey != m_storeys.cend(); ++storey)
            if (storey->Building == building &&
                (link.StoreyName.isEmpty() || storey->Name == link.StoreyName))
                storeys << storey.key();
        place = link.StoreyName.isEmpty() ? QStringLiteral("所在大楼")
                : storeys.isEmpty() ? QStringLiteral("所在大楼没有名为“%1”的楼层，").arg(link.StoreyName)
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
    if (link.RoomId > 0) {
        if (link.RoomId == link.OwnRoomId || !m_rooms.contains(link.RoomId))
            return {-1, EFound::NumberGone};
        if (link.Kind == kInsideWall && m_rooms.contains(link.OwnRoomId) &&
            StoreyOf(link.RoomId) != StoreyOf(link.OwnRoomId))
            return {-1, EFound::OtherStorey};
        return {link.RoomId, EFound::ByNumber};
    }
    if (link.RoomName.trimmed().isEmpty())
        return {-1, EFound::NoneNamed};
    const QList<int> named = Named(link);
    if (named.size() == 1)
        return {named.first(), EFound::ByName};
    return {-1, named.isEmpty() ? EFound::NoRoomOfName : EFound::SeveralOfName};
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
