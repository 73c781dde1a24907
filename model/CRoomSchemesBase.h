#pragma once
#include "platform/core/CCurrent.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class CNodeData;

// The operating schemes as the project tree's edits see them: named lists of rooms by tree node id,
// kept beside the tree, which a room keeps its place in only while its node does. The scheme
// manager implements the three accessors and is registered while it lives; without one no room is
// in a scheme and the helpers do nothing.
//
// The helpers change the lists inside the caller's tree edit (CTreeEdit): an edit rolled back
// gives every scheme back the rooms it listed.
class CRoomSchemesBase : public CCurrent<CRoomSchemesBase>
{
public:
    static constexpr const char* SlotName = "CRoomSchemesBase";

    virtual ~CRoomSchemesBase() = default;

    // The names of the schemes that list the room, in list order.
    static QStringList SchemesOf(int roomNodeId);
    // The room to takes the place of the room from: every scheme that lists from lists to in its
    // place, once, and to leaves the schemes that do not list from (those it joined as a copy).
    static void Move(int from, int to);
    // A copy joins every scheme its source is in, after the rooms the scheme lists.
    static void Join(int source, int copy);
    // A cut's rooms keep their places: each room at or below the source gives them to its copy, the
    // room at the same position at or below the copy.
    static void MoveRooms(CNodeData& source, CNodeData& copy);
    // Every scheme drops the rooms.
    static void Drop(const QSet<int>& roomNodeIds);
    // "已向运行方案“门诊”加入复制的房间：大楼1~二层[副本1]~诊室1" a line per scheme that lists one of the
    // rooms; empty when none does.
    static QString JoinedNotice(const QList<CNodeData*>& copies);
    // The paths joined with "、", the first ten, then "等12个房间".
    static QString RoomNames(const QStringList& paths);
    // Called once after the outermost tree edit that changed a scheme's rooms has committed (at
    // once outside an edit), not after one rolled back: the program writes the scheme file then.
    static void SetOnChanged(std::function<void()> changed);

protected:
    virtual int SchemeCount() const = 0;
    virtual QString SchemeName(int index) const = 0;
    virtual QList<int>& SchemeRooms(int index) = 0;

private:
    // The lists as they are, given back should the edit roll back.
    void KeepForUndo();
    // After a change of the lists: the change told once the edit stands.
    static void TellChanged();

    static inline std::function<void()> s_onChanged;
    // A change of the edit in hand waits to be told.
    static inline bool s_changePending = false;
};
