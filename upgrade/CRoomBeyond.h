#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class CDbQuery;

// The room beyond an inside wall (13), floor slab (16) or floor (21): the one rule by which the
// runs, the pages, the batch editor, the drawing import, the upgrade and the tree's edits (delete,
// paste, rename) find it. The room of the stored number; a link without a number (older files, a
// room deleted since: the tree's delete takes the number off) by the one room of the stored name
// within the element's storey: an inside wall's own storey, a slab's or floor's storey of the stored
// storey name in the element's own building (where no storey is named, the storey it lies against:
// above a ceiling, below a floor). A number no room has any more finds none: the room it named is
// gone, and another of its name need not be the one beyond. An inside wall's room beyond stands in
// its own storey, a slab's or floor's in another storey of its building, so a number of a room
// elsewhere finds none either. The element's own room is never the room beyond, and a name two rooms
// share finds neither: a guess could link the wrong room. It lives with the upgrade, the lowest
// layer that reads a project's rooms, so that an upgraded link is found as every later reader finds
// it.
//
// The storeys of a building stand in the order of the project tree (folders entered): those above
// ground upwards, those below ground downwards from the ground, the first of them just below it, as
// "批量设置楼层" makes 楼层-1, 楼层-2.
class CRoomBeyond
{
public:
    // What an element stores of the room beyond it, and the room it belongs to.
    struct SLink
    {
        int Kind = 0;
        int OwnRoomId = -1;
        int RoomId = -1;
        QString RoomName;
        QString StoreyName; // slabs and floors
    };
    enum class EFound
    {
        ByNumber,
        ByName,
        NoneNamed,     // neither a room's number nor a name
        NumberGone,    // a number no room other than its own has
        OtherStorey,   // an inside wall's number naming a room of another storey
        OwnStorey,     // a slab's or floor's number or name finding a room of its own storey
        OtherBuilding, // a slab's or floor's number naming a room of another building
        NoRoomOfName,  // no room of the name where it is looked for
        SeveralOfName, // more than one
    };
    struct SFound
    {
        int RoomId = -1;
        EFound How = EFound::NoneNamed;
        bool Found() const { return RoomId > 0; }
    };
    // An element of a project table that stores a link.
    struct SStoredLink
    {
        QString Table;
        int Id = 0;
        QString Name;
        int HeatingStatus = 0;
        int CoolingStatus = 0;
        SLink Link;
    };

    // The rooms and storeys of the project database of the query's connection.
    static CRoomBeyond Read(CDbQuery& query);
    // The links stored by the inside walls, floor slabs and floors, all of them or those of one room.
    static QList<SStoredLink> ReadLinks(CDbQuery& query, int ownRoomId = -1);
    // The table of a kind ("InsideWall", "Ceiling", "Floor") and its column of the storey's name
    // (empty for inside walls).
    static QString TableOf(int kind);
    static QString StoreyColumnOf(int kind);

    SFound Find(const SLink& link) const;
    // Why the link finds no room, e.g. "所在楼层“一层”没有名为“会议室102”的房间"; empty when it does.
    QString Why(const SLink& link) const;
    // Whether the link names a room of the project that cannot lie beyond it (OtherStorey,
    // OwnStorey, OtherBuilding): a link a copy or an older file left behind.
    static bool Misplaced(EFound how);

    // The storey an element of the kind in the storey lies against: its own for an inside wall, the
    // one above for a floor slab, the one below for a floor; -1 where there is none.
    int StoreyAgainst(int kind, int storey) const;
    // Where a link goes once its element or the room it named has moved (a paste, a cut, a batch
    // copy, a storey group, a room mirror, an older file's repair): to the room of its name in the
    // storey it lies against, the copy of the room it named (copy) first where it stands there;
    // never to the element's own room nor to one of going (a cut's rooms). Without one, or with two
    // of the name, it holds the name alone, and Why says so ("楼上的楼层“三层”没有名为“走廊”的房间").
    struct SPlaced
    {
        int RoomId = -1;
        QString RoomName;
        QString StoreyName; // of the storey it lies against; empty where there is none
        QString Why;
    };
    SPlaced Place(int kind, int ownRoomId, int storey, const QString& name, int copy = -1,
                  const QSet<int>& going = {}) const;

    bool HasRoom(int roomId) const { return m_rooms.contains(roomId); }
    QString RoomName(int roomId) const;
    // The name of the storey the room stands in.
    QString StoreyName(int roomId) const;
    int StoreyOf(int roomId) const;
    // "大楼~楼层~房间" of the room.
    QString RoomPath(int roomId) const;

private:
    struct SRoom
    {
        QString Name;
        int Storey = -1;
    };
    struct SStorey
    {
        QString Name;
        int Building = -1;
        bool BelowGround = false;
        int Level = 0; // in its building: 1, 2, ... above ground, 0, -1, ... below it
    };
    // Numbers the storeys of each building by the tree's order of them.
    void Stack(CDbQuery& query);
    // The rooms of the name where the link looks for it; where is the place named for a message.
    QList<int> Named(const SLink& link, QString* where = nullptr) const;
    int BuildingOf(int roomId) const;

    QHash<int, SRoom> m_rooms;
    QHash<int, SStorey> m_storeys;
    QHash<int, QString> m_buildings;
};
