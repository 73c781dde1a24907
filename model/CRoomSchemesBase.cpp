#include "model/CRoomSchemesBase.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"

#include <algorithm>

QStringList CRoomSchemesBase::SchemesOf(int roomNodeId)
{
    QStringList names;
    if (!Exists())
        return names;
    CRoomSchemesBase& schemes = Current();
    for (int i = 0; i < schemes.SchemeCount(); ++i)
        if (schemes.SchemeRooms(i).contains(roomNodeId))
            names << schemes.SchemeName(i);
    return names;
}

void CRoomSchemesBase::KeepForUndo()
{
    QList<QList<int>> kept;
    for (int i = 0; i < SchemeCount(); ++i)
        kept << SchemeRooms(i);
    CTreeEdit::OnUndo([kept] {
        if (!Exists() || Current().SchemeCount() != kept.size())
            return;
        for (int i = 0; i < kept.size(); ++i)
            Current().SchemeRooms(i) = kept[i];
    });
}

void CRoomSchemesBase::Move(int from, int to)
{
    if (!Exists() || from == to || SchemesOf(from).isEmpty())
        return;
    CRoomSchemesBase& schemes = Current();
    schemes.KeepForUndo();
    for (int i = 0; i < schemes.SchemeCount(); ++i) {
        QList<int>& rooms = schemes.SchemeRooms(i);
        const qsizetype at = rooms.indexOf(from);
        if (at < 0)
            continue;
        rooms.removeAll(from);
        if (!rooms.contains(to))
            rooms.insert(std::min(at, rooms.size()), to);
    }
}

void CRoomSchemesBase::Drop(const QSet<int>& roomNodeIds)
{
    if (!Exists() || roomNodeIds.isEmpty())
        return;
    CRoomSchemesBase& schemes = Current();
    schemes.KeepForUndo();
    for (int i = 0; i < schemes.SchemeCount(); ++i)
        schemes.SchemeRooms(i).removeIf([&roomNodeIds](int id) { return roomNodeIds.contains(id); });
}

void CRoomSchemesBase::MoveRooms(CNodeData& source, CNodeData& copy)
{
    if (!Exists())
        return;
    const auto rooms = [](CNodeData& top) {
        QList<int> ids;
        top.Traverse([&ids](CNodeData* node) {
            if (node->Type() == CRoom::TypeCode)
                ids << node->NodeId();
            return false;
        });
        return ids;
    };
    const QList<int> from = rooms(source);
    const QList<int> to = rooms(copy);
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
        Move(from[i], to[i]);
}
