#pragma once
#include "model/CNeighbourRoom.h"
#include "upgrade/CRoomBeyond.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

class CAdjacentRoomSlab;
class CElementBase;
class CInsideWall;
class CRoom;

// What the rooms beyond inside walls, floor slabs and floors are in this run: the rooms, storeys
// and links of the project read once, on first use, and found in memory after. The room beyond an element is found by the one rule of CRoomBeyond (its number, else its name in
// its storey). An element naming a room of the project by an option that describes that room's
// state (heated or not, conditioned or not) takes the state the room has now, both ways, and the
// warnings say so once for the element: a room heated or cooled after the element was linked to
// it, or no longer, is taken as it is. So is a temperature difference typed as just the two rooms'
// own design difference of the season (what drawing imports of earlier versions wrote between
// rooms held alike). Another typed number (a difference, a coefficient) is used as typed; where
// the two rooms' design temperatures say otherwise the warnings name it.
class CAdjacentRoomStates
{
public:
    // The element's "building~storey~room~element", asked for only when something is said.
    using PathOf = std::function<QString()>;

    // The room of the ID, null when the project has none.
    const CNeighbourRoom* Room(int roomId);
    // The ID of the room beyond the element of the room ownRoomId, -1 when none is found or the
    // element is of another kind.
    int BeyondId(const CElementBase& element, int ownRoomId);
    // Why no room is found beyond it ("所在楼层“一层”没有名为“会议室102”的房间"), empty when one is.
    QString WhyNoRoomBeyond(const CElementBase& element, int ownRoomId);
    // The same where its link names a room, by number or name, and finds none (a room of the
    // project that cannot lie beyond it, CRoomBeyond::Misplaced, a name no room there has); empty
    // where it finds one or names none.
    QString WhyUnfound(const CElementBase& element, int ownRoomId);
    // The project's rooms, storeys and links as this run read them.
    const CRoomBeyond& Rooms();

    // The heating option an element of kind 13, 16 or 21 passes: towards a room of the project,
    // "采暖房间" when that room is heated, and when it is not, the stored unheated option or, for
    // a stored "采暖房间", the unheated option of that room's kind. A typed difference, and any
    // option of an element naming no room, stays as stored. With a path, a change is said once.
    int HeatingStatus(int kind, int status, int roomId, const PathOf& elementPath = {});
    // The same for an inside wall, floor slab or floor of the room ownRoomId, its room beyond found
    // by the rule, with its typed difference: one typed as the two rooms' own design difference
    // follows the room as "采暖房间" does: towards a heated room it is that room's heat, which takes
    // the additions as that room's loss does, so that the two rooms exchange equal and opposite
    // amounts; towards an unheated one the unheated option of its kind.
    int HeatingStatus(const CElementBase& element, int ownRoomId, const PathOf& elementPath = {});

    // A typed heating difference (neighbour minus this room) towards a heated room of the project
    // is used as typed; where the two rooms' design temperatures differ by another amount the
    // warnings say so once for the element.
    void CheckTypedHeatingDifference(int kind, int roomId, int ownRoomId, double typed, const PathOf& elementPath);

    // An inside wall, ceiling or floor that passes "采暖房间" gives the room beyond the heat only when
    // that room names this one back by the element facing it (an inside wall, its floor, its
    // ceiling), found by the same rule; when it has none the warnings say so once for the element.
    void CheckNamedBack(int kind, int roomId, int ownRoomId, const PathOf& elementPath);
    bool NamedBack(int kind, int roomId, int ownRoomId);
    // Whether the heated room beyond is warmer than this one and does not name it back: it counts no
    // loss through the element, so this room takes no gain through it either, and the run passes the
    // element as a typed difference of 0 K.
    bool OneSidedGain(int kind, int roomId, int ownRoomId);

    // The room height whose height addition an element of a civil room passes for its heating
    // status: the heat a warmer heated room of the project gives through it is that room's loss,
    // taken with that room's height addition (none for an industrial room), so that the building
    // sums the two sides to nothing; the room's own height for everything else.
    float HeatingHeight(int kind, int status, int roomId, float roomTemp, float adjacentTemp, bool industrial,
                        float height);

    // The cooling option and temperature difference (neighbour minus this room) an inside wall,
    // floor slab or floor passes in summer or winter. Towards a room of the project conditioned in
    // that season, an option of an unconditioned room (0 to 3) becomes "直接输入邻室温差" with the
    // difference of the two rooms' design temperatures of the season; a difference typed as just
    // that difference follows the room in both seasons, towards a room not conditioned in the
    // season as "散热量很少（如办公室等）"; every other case passes the element's own columns, a
    // typed difference or coefficient towards a conditioned room with a warning where it is not
    // what the two rooms' design temperatures give. With a path, these are said once for the
    // element and season.
    struct SCooling
    {
        int Status;
        float Delta;
        // The room beyond is conditioned in the season and its design difference was taken.
        bool FollowsConditioned = false;
    };
    SCooling Cooling(const CInsideWall& wall, const CRoom& room, bool summer, const PathOf& elementPath = {});
    SCooling Cooling(const CAdjacentRoomSlab& slab, const CRoom& room, bool summer,
                     const PathOf& elementPath = {});

    // For the cooling page of an inside wall, floor slab or floor of the room ownRoomId linked to a
    // room of the project: what the runs take in each season with the option status and the
    // differences typed, e.g. "邻室“走廊”是本工程的房间：夏季按两房间室内设计温度之差2.0℃计算；冬季该房间
    // 不空调，按所选邻室状况计算". Empty when the element names no room of the project.
    QString CoolingNote(int status, int roomId, int ownRoomId, double summerTyped, double winterTyped);

private:
    // What an element beyond which a room lies stores for cooling, its room beyond found.
    struct SCoolingColumns
    {
        int Kind;
        int Id;
        int Status;
        int RoomId;
        double Stored; // the typed difference of the season
        double Coefficient;
    };
    // The links the elements of the room store.
    const QList<CRoomBeyond::SStoredLink>& LinksOf(int roomId);
    SCooling Cooling(const SCoolingColumns& element, const CRoom& room, bool summer,
                     const PathOf& elementPath);

    // Posts the warning once in the run.
    void Warn(const QString& text);

    std::optional<QHash<int, CNeighbourRoom>> m_rooms;
    std::optional<CRoomBeyond> m_beyond;
    std::optional<QHash<int, QList<CRoomBeyond::SStoredLink>>> m_links; // by the element's own room
    std::map<std::tuple<int, int, int>, bool> m_namedBack; // kind, room beyond, this room
    QSet<QString> m_warned;
    QSet<quint64> m_coolingSaid; // kind, element ID and season
};
