#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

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
// share finds neither: a guess could link the wrong room. A floor slab's room beyond stands in the
// storey right above its own, a floor's in the one right below: a room of any other storey found
// for one finds none (a floor two storeys above the room it names, as copies of an earlier version
// left them, or a floor slab naming a room beneath it). It lives with the upgrade, the lowest
// layer that reads a project's rooms, so that an upgraded link is found as every later reader finds
// it.
//
// The storeys of a building stand in the order of the project tree (folders entered): those above
// ground upwards, those below ground downwards from the ground, the first of them just below it, as
// "批量设置楼层" makes 楼层-1, 楼层-2; but a storey below ground holding a 地面 stands under those
// that hold none, and of those holding one, one more of whose floor is on it under one less (a
// basement over part of a deeper one), whatever their order in the tree: the ground is under the
// lowest; and where that leaves the order open, a 楼板 and a 地板 naming each other's rooms put the
// one under the other (a room under one above ground standing first).
//
// What a slab lies against, and what covers or bears a room, is read from the storeys' rooms: a room
// taller than its storey by more than half the storey over it stands through that storey (an atrium,
// a double-height hall), its top facing the storey over its top; the rooms of a storey cover (bear)
// all of the rooms facing them where their floor reaches AllShare of theirs, else part, and then the
// storey beyond is looked through as well, up to the first that covers (bears) all; a storey without
// rooms ends it (open sky, the ground). A slab's room beyond stands in one of the storeys so reached,
// or in the storey right over (under) its own.
class CRoomBeyond
{
public:
    // The element kinds that name a room beyond them.
    static constexpr int InsideWallKind = 13;
    static constexpr int CeilingKind = 16;
    static constexpr int FloorKind = 21;
    // The share of a storey's floor from which the floor of the storey over (under) it covers (bears)
    // all of it: typed rooms rarely add up to the last square metre of the storey they stand on.
    static constexpr double AllShare = 0.95;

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
        FarStorey,     // a slab's or floor's number or name finding a room of another storey of its
                       // building than the one it lies against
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
    // The SQL of a room's floor area, m², of the Room table's columns (alias "r." or none).
    static QString FloorAreaSql(const QString& alias = QString());

    SFound Find(const SLink& link) const;
    // Why the link finds no room, e.g. "所在楼层“一层”没有名为“会议室102”的房间"; empty when it does.
    QString Why(const SLink& link) const;
    // Whether the link names a room of the project that cannot lie beyond it (OtherStorey,
    // OwnStorey, OtherBuilding, FarStorey): a link a copy, an older file or a wrong pick left behind.
    static bool Misplaced(EFound how);

    // The storey an element of the kind in the storey lies against: its own for an inside wall, the
    // one above for a floor slab, the one below for a floor; -1 where there is none.
    int StoreyAgainst(int kind, int storey) const;
    // Where a link goes once its element or the room it named has moved (a paste, a cut, a batch
    // copy, a storey group, a room mirror, an older file's repair): to the one room of the first of
    // the candidate groups that has exactly one standing in the storey it lies against (the copies
    // of the room it named, the rooms that lie where its own room lies), else to the room of its
    // name there; never to the element's own room nor to one of going (a cut's rooms). Without one,
    // or with two of the name, it holds the name alone, and Why says so ("楼上的楼层“三层”没有名为
    // “走廊”的房间"); without a name and a candidate there, it holds nothing and Why is empty.
    struct SPlaced
    {
        int RoomId = -1;
        QString RoomName;
        QString StoreyName; // of the storey it lies against; empty where there is none
        QString Why;
    };
    SPlaced Place(int kind, int ownRoomId, int storey, const QString& name,
                  const QList<QList<int>>& candidates = {}, const QSet<int>& going = {}) const;

    // What a room's top (up) or floor faces, by the areas of the storeys' rooms.
    struct SReach
    {
        QList<int> Storeys; // looked through, nearest first; none: the sky (the ground) or a storey without rooms
        int First = -1;     // the storey right over the storey of the room's top (under its own); -1: none
        bool All = false;   // one of them covers (bears) all of the rooms facing them
        double Own = 0;     // m², of the rooms facing them: those whose top (floor) is where the room's is
        double Least = 0;   // m², of it that they cover (bear) at least: the largest of their floors
        double Most = 0;    // m², and at most: their floors together
    };
    SReach Reach(int roomId, bool up) const;
    // Sizes held in memory in place of the file's (a page's values not written yet): a room's floor
    // area and height, a storey's height; what covers and bears each room is read again.
    struct SSizes
    {
        QHash<int, std::pair<double, double>> Rooms; // area, height
        QHash<int, double> Storeys;
    };
    void TakeSizes(const SSizes& sizes);
    // The storey the room's top is in: its own, or one over it that the room stands through.
    int TopStoreyOf(int roomId) const;
    // The storey right over (under) the storey in its building; -1 where there is none.
    int NextStorey(int storey, bool up) const;
    bool BelowGround(int storey) const;

    bool HasRoom(int roomId) const { return m_rooms.contains(roomId); }
    QString RoomName(int roomId) const;
    // Of the room's floor, m².
    double RoomArea(int roomId) const { return m_rooms.value(roomId).Area; }
    // The name of the storey the room stands in.
    QString StoreyName(int roomId) const;
    int StoreyOf(int roomId) const;
    QString StoreyNameOf(int storey) const { return m_storeys.value(storey).Name; }
    // "大楼~楼层~房间" of the room.
    QString RoomPath(int roomId) const;

private:
    struct SRoom
    {
        QString Name;
        int Storey = -1;
        double Area = 0;   // of its floor, m²
        double Height = 0; // m
        int Top = -1;      // the storey of its top
    };
    struct SStorey
    {
        QString Name;
        int Building = -1;
        bool BelowGround = false;
        int Level = 0; // in its building: 1, 2, ... above ground, 0, -1, ... below it
        double Height = 0;
        bool HoldsGround = false;
        int Over = -1, Under = -1;
        // The rooms standing on it, and those whose top is in it: what covers the storey under it,
        // and what bears the one over it.
        double Area = 0, TopArea = 0;
        int Rooms = 0, TopRooms = 0;
        SReach Up, Down; // of the rooms whose top is in it, and of those standing on it
    };
    // Numbers the storeys of each building by the tree's order of them; grounded: the rooms on a 地面.
    void Stack(CDbQuery& query, const QSet<int>& grounded);
    // Each room's top, each storey's rooms and what they reach.
    void Reach();
    SReach ReachFrom(int storey, bool up) const;
    // The storeys in which a slab's room beyond may stand, nearest first.
    QList<int> Against(const SLink& link) const;
    // The rooms of the name where the link looks for it; where is the place named for a message.
    QList<int> Named(const SLink& link, QString* where = nullptr) const;
    // How a slab's or floor's link that found the room fares where it stands: found, or in a storey
    // it cannot lie against.
    SFound AgainstOwn(const SLink& link, int roomId, EFound how) const;
    // "楼上的楼层“三层”" or "楼下的楼层“一层”", the storey a slab or floor of the storey lies against;
    // "所在楼层“一层”之下没有楼层" where there is none.
    QString AgainstText(int kind, int storey) const;
    int BuildingOf(int roomId) const;

    QHash<int, SRoom> m_rooms;
    QHash<int, SStorey> m_storeys;
    QHash<int, QString> m_buildings;
    QSet<std::pair<int, int>> m_namedEachOther; // (room under, room over) by their slabs' numbers
};
