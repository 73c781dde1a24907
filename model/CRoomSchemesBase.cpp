#include "model/CRoomSchemesBase.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"

#include <QHash>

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
        s_changePending = false;
        if (!Exists() || Current().SchemeCount() != kept.size())
            return;
        for (int i = 0; i < kept.size(); ++i)
            Current().SchemeRooms(i) = kept[i];
    });
}

void CRoomSchemesBase::TellChanged()
{
    // Told once for the edit, however many rooms it moves; outside an edit at once.
    if (!s_onChanged || s_changePending)
        return;
    s_changePending = true;
    CTreeEdit::OnCommit([] {
        s_changePending = false;
        if (s_onChanged)
            s_onChanged();
    });
}

void CRoomSchemesBase::SetOnChanged(std::function<void()> changed)
{
    s_onChanged = std::move(changed);
}

void CRoomSchemesBase::Move(int from, int to)
{
    if (!Exists() || from == to || (SchemesOf(from).isEmpty() && SchemesOf(to).isEmpty()))
        return;
    CRoomSchemesBase& schemes = Current();
    schemes.KeepForUndo();
    for (int i = 0; i < schemes.SchemeCount(); ++i) {
        QList<int>& rooms = schemes.SchemeRooms(i);
        rooms.removeAll(to);
        const qsizetype at = rooms.indexOf(from);
        if (at < 0)
            continue;
        rooms[at] = to;
        rooms.removeAll(from);
    }
    TellChanged();
}

void CRoomSchemesBase::Join(int source, int copy)
{
    if (!Exists() || source == copy || SchemesOf(source).isEmpty())
        return;
    CRoomSchemesBase& schemes = Current();
    schemes.KeepForUndo();
    for (int i = 0; i < schemes.SchemeCount(); ++i) {
        QList<int>& rooms = schemes.SchemeRooms(i);
        if (rooms.contains(source) && !rooms.contains(copy))
            rooms << copy;
    }
    TellChanged();
}

QString CRoomSchemesBase::RoomNames(const QStringList& paths)
{
    constexpr qsizetype kNamed = 10;
    QString names = paths.mid(0, kNamed).join(QStringLiteral("、"));
    if (paths.size() > kNamed)
        names += QStringLiteral("等%1个房间").arg(paths.size());
    return names;
}

QString CRoomSchemesBase::JoinedNotice(const QList<CNodeData*>& copies)
{
    if (!Exists())
        return QString();
    QStringList schemes;
    QHash<QString, QStringList> paths;
    for (CNodeData* copy : copies)
        for (const QString& scheme : SchemesOf(copy->NodeId())) {
            if (!schemes.contains(scheme))
                schemes << scheme;
            // The project's name says nothing.
            paths[scheme] << copy->NodePath().section(QLatin1Char('~'), 1);
        }
    QStringList lines;
    for (const QString& scheme : std::as_const(schemes))
        lines << QStringLiteral("已向运行方案“%1”加入复制的房间：%2").arg(scheme, RoomNames(paths[scheme]));
    return lines.join(QLatin1Char('\n'));
}

void CRoomSchemesBase::Drop(const QSet<int>& roomNodeIds)
{
    if (!Exists() || roomNodeIds.isEmpty())
        return;
    CRoomSchemesBase& schemes = Current();
    const auto listed = [&roomNodeIds](int id) { return roomNodeIds.contains(id); };
    bool any = false;
    for (int i = 0; i < schemes.SchemeCount() && !any; ++i)
        any = std::any_of(schemes.SchemeRooms(i).cbegin(), schemes.SchemeRooms(i).cend(), listed);
    if (!any)
        return;
    schemes.KeepForUndo();
    for (int i = 0; i < schemes.SchemeCount(); ++i)
        schemes.SchemeRooms(i).removeIf(listed);
    TellChanged();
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
