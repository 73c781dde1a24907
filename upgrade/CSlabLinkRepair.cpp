#include "upgrade/CSlabLinkRepair.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CRoomBeyond.h"

namespace {

// Whether two links name one room: by its number, or both by the same names.
bool SameRoom(const CRoomBeyond::SLink& a, const CRoomBeyond::SLink& b)
{
    if (a.RoomId > 0 || b.RoomId > 0)
        return a.RoomId == b.RoomId;
    return !a.RoomName.isEmpty() && a.RoomName == b.RoomName && a.StoreyName == b.StoreyName;
}
} // namespace

QStringList CSlabLinkRepair::Run(CDbQuery& query)
{
    const CRoomBeyond rooms = CRoomBeyond::Read(query);
    const QList<CRoomBeyond::SStoredLink> links = CRoomBeyond::ReadLinks(query);
    struct SRepair
    {
        CRoomBeyond::SStoredLink Stored;
        CRoomBeyond::SPlaced Placed;
        QString Why;
    };
    // All placed from the links as stored, before any is written.
    QList<SRepair> repairs;
    for (const CRoomBeyond::SStoredLink& stored : links) {
        const CRoomBeyond::SLink& link = stored.Link;
        if ((link.Kind != CRoomBeyond::CeilingKind && link.Kind != CRoomBeyond::FloorKind) ||
            !CRoomBeyond::Misplaced(rooms.Find(link).How))
            continue;
        const QString name = rooms.HasRoom(link.RoomId) ? rooms.RoomName(link.RoomId) : link.RoomName;
        const int storey = rooms.StoreyAgainst(link.Kind, rooms.StoreyOf(link.OwnRoomId));
        // A copy keeps what its source's slab names, and its source's name unless the copies were
        // renamed by their storey.
        QList<int> namedAlike, sources;
        for (const CRoomBeyond::SStoredLink& other : links)
            if (other.Link.Kind == link.Kind && rooms.StoreyOf(other.Link.OwnRoomId) == storey &&
                SameRoom(other.Link, link)) {
                sources << other.Link.OwnRoomId;
                if (rooms.RoomName(other.Link.OwnRoomId) == rooms.RoomName(link.OwnRoomId))
                    namedAlike << other.Link.OwnRoomId;
            }
        repairs << SRepair{stored, rooms.Place(link.Kind, link.OwnRoomId, storey, name, {namedAlike, sources}),
                           rooms.Why(link)};
    }
    QStringList lines;
    for (const SRepair& repair : repairs) {
        const CRoomBeyond::SLink& link = repair.Stored.Link;
        const CRoomBeyond::SPlaced& placed = repair.Placed;
        ExecQueryGuarded(
            query,
            CSQLStatement(QStringLiteral("update %1 set AdjacentRoomID = ?, AdjacentRoomName = ?, "
                                         "%2 = ? where ID = ?")
                              .arg(CRoomBeyond::TableOf(link.Kind), CRoomBeyond::StoreyColumnOf(link.Kind)),
                          {placed.RoomId, placed.RoomName, placed.StoreyName, repair.Stored.Id}));
        const QString where =
            QStringLiteral("%1的楼层“%2”")
                .arg(link.Kind == CRoomBeyond::CeilingKind ? QStringLiteral("楼上") : QStringLiteral("楼下"),
                     placed.StoreyName);
        lines << QStringLiteral("%1~%2：%3，%4")
                     .arg(rooms.RoomPath(link.OwnRoomId), repair.Stored.Name, repair.Why,
                          placed.RoomId > 0
                              ? QStringLiteral("已改为%1的“%2”").arg(where, placed.RoomName)
                              : placed.Why + QStringLiteral("，邻室只保留名称“%1”").arg(placed.RoomName));
    }
    return lines;
}

QString CSlabLinkRepair::Notice(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral(
               "下列楼板和地板的邻室不在其所邻的楼层（楼板的邻室在楼上的楼层，地板的邻室在楼下的楼层），"
               "打开工程时已按所邻楼层的房间改正：\n") +
           lines.join(QLatin1Char('\n'));
}
