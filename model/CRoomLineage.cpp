#include "model/CRoomLineage.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomPlaces.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QUuid>

QString CRoomLineage::NewKey()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

CRoomLineage CRoomLineage::Of(CNodeData& room)
{
    const auto* element = room.Type() == CRoom::TypeCode ? dynamic_cast<const CRoom*>(room.LoadElement()) : nullptr;
    return element ? CRoomLineage{element->RoomKey, element->MadeFromKey} : CRoomLineage{};
}

void CRoomLineage::Begin(CElementBase& element, const QString& madeFrom)
{
    if (auto* room = dynamic_cast<CRoom*>(&element)) {
        room->RoomKey = NewKey();
        room->MadeFromKey = madeFrom;
    }
}

bool CRoomLineage::PassTo(CNodeData& room) const
{
    return Write(room, Of(room).MadeFrom.isEmpty());
}

bool CRoomLineage::Follow(CNodeData& source, CNodeData& copy)
{
    const QList<CNodeData*> from = CRoomPlaces::RoomsAtOrBelow(source);
    const QList<CNodeData*> to = CRoomPlaces::RoomsAtOrBelow(copy);
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
        if (!Of(*from[i]).Write(*to[i], true))
            return false;
    return true;
}

bool CRoomLineage::Write(CNodeData& room, bool record) const
{
    if (Key.isEmpty())
        return true;
    auto* element = room.Type() == CRoom::TypeCode ? dynamic_cast<CRoom*>(room.LoadElement()) : nullptr;
    if (!element)
        return false;
    if (element->RoomKey == Key && (!record || element->MadeFromKey == MadeFrom))
        return true;
    room.KeepElementsForUndo(false);
    element->RoomKey = Key;
    if (record)
        element->MadeFromKey = MadeFrom;
    return element->UpdateRecord() == 1;
}

QHash<QString, QString> CRoomLineage::ProjectRecords()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, "select RoomKey, MadeFromKey from Room where coalesce(RoomKey, '') <> ''");
    QHash<QString, QString> records;
    for (query.First(); !query.Eof(); query.Next())
        records.insert(query.Field(0).toString(), query.Field(1).toString());
    return records;
}

QHash<QString, int> CRoomLineage::ProjectKeys()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, "select RoomKey, ID from Room where coalesce(RoomKey, '') <> ''");
    QHash<QString, int> keys;
    for (query.First(); !query.Eof(); query.Next())
        keys.insert(query.Field(0).toString(), query.Field(1).toInt());
    return keys;
}

void CRoomLineage::Forget(const QHash<QString, int>& kept)
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, "select ID, coalesce(RoomKey, '') from Room");
    QList<int> brought;
    for (query.First(); !query.Eof(); query.Next())
        if (kept.value(query.Field(1).toString(), -1) != query.Field(0).toInt())
            brought << query.Field(0).toInt();
    query.Close();
    CDbTransaction transaction(TDM_Project::Current().ProjectCon);
    for (int id : std::as_const(brought))
        ExecQueryGuarded(query, {"update Room set RoomKey = ?, MadeFromKey = NULL where ID = ?", {NewKey(), id}});
    transaction.Commit();
}

void CRoomLineage::ForgetRecords()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    ExecQueryGuarded(query, "update Room set MadeFromKey = NULL where MadeFromKey is not null");
}
