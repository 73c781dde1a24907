#include "upgrade/CWallLinkRepair.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CRoomBeyond.h"

namespace {
constexpr int kPartition = 13;
}

QStringList CWallLinkRepair::Run(CDbQuery& query)
{
    const CRoomBeyond rooms = CRoomBeyond::Read(query);
    QStringList lines;
    for (const CRoomBeyond::SStoredLink& stored : CRoomBeyond::ReadLinks(query)) {
        const CRoomBeyond::SLink& link = stored.Link;
        if (link.Kind != kPartition || rooms.Find(link).How != CRoomBeyond::EFound::OtherStorey)
            continue;
        const QString name = rooms.RoomName(link.RoomId);
        const CRoomBeyond::SPlaced placed =
            rooms.Place(kPartition, link.OwnRoomId, rooms.StoreyOf(link.OwnRoomId), name);
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("update InsideWall set AdjacentRoomID = ?, "
                                                             "AdjacentRoomName = ? where ID = ?"),
                                              {placed.RoomId, placed.RoomName, stored.Id}));
        lines << QStringLiteral("%1~%2：%3，%4")
                     .arg(rooms.RoomPath(link.OwnRoomId), stored.Name, rooms.Why(link),
                          placed.RoomId > 0 ? QStringLiteral("已改为本楼层的“%1”").arg(name)
                                            : placed.Why + QStringLiteral("，邻室只保留名称“%1”").arg(name));
    }
    return lines;
}

QString CWallLinkRepair::Notice(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("下列内墙的邻室在其他楼层（内墙的邻室应在本楼层），打开工程时已按本楼层的同名房间改正：\n") +
           lines.join(QLatin1Char('\n'));
}
