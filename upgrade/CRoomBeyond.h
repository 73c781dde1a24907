#pragma once
#include <QHash>
#include <QList>
#include <QString>

class CDbQuery;

// The room beyond an inside wall (13), floor slab (16) or floor (21): the one rule by which the
// runs, the pages, the batch editor, the drawing import, the upgrade and the tree's edits (delete,
// paste, rename) find it. The room of the stored number; a link without a number (older files, a
// room deleted since: the tree's delete takes the number off) by the one room of the stored name
// within the element's storey: an inside wall's own storey, a slab's or floor's storey of the stored
// storey name in the element's own building (the whole building where no storey is named). A
// number no room has any more finds none: the room it named is gone, and another of its name need
// not be the one beyond. An inside wall's room beyond stands in its own storey, so a number of a
// room of another storey finds none either. The element's own room is never the room beyond, and a
// name two rooms share finds neither: a guess could link the wrong room. It lives with the upgrade,
// the lowest layer that reads a project's rooms, so that an upgraded link is found as every later
// reader finds it.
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

    bool HasRoom(int roomId) const { return m_rooms.contains(roomId); }
    QString RoomName(int roomId) const;
    // The name of the storey the room stands in.
    QString StoreyName(int roomId) const;
    int StoreyOf(int roomId) const;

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
    };
    // The rooms of the name where the link looks for it; where is the place named for a message.
    QList<int> Named(const SLink& link, QString* where = nullptr) const;

    QHash<int, SRoom> m_rooms;
    QHash<int, SStorey> m_storeys;
};
