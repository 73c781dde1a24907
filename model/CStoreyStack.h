#pragma once
#include "upgrade/CRoomBeyond.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CNodeData;

// What stands over and under each room of a project as it stands now, and which of its tops and
// bottoms contradict it: the one rule by which every road that puts a storey or a room over or
// under another, and every run, judges a room's roofs, slabs and floors. The storeys of a building,
// which rooms stand through the storey over theirs, and what the storeys' floor areas allow, are
// CRoomBeyond's.
//
// A room's top faces the storeys over the storey of its top, its floor those under its own: the
// nearest, and beyond one that covers (bears) part of it the next, up to the first that covers
// (bears) all; a storey without rooms is open sky (nothing). By the rooms' outlines where the room
// and every room of those storeys were traced (the share of the room's floor under their outlines),
// else by the storeys' floor areas: a storey whose rooms' floor reaches CRoomBeyond::AllShare of
// that of the rooms facing it covers (bears) all of each, but of a room no larger than the floor it
// leaves out (which may stand wholly beside it) part; a smaller one part of them, of no room in
// particular.
//
// What the rule is sure of is named room by room and may be mended: a roof (屋顶, 闷顶, 玻璃屋顶)
// where something covers all of the room, a 地面 or 悬空地板 where something bears all of it, a
// room with neither roof nor 楼板 under the open sky (or partly under it, by outlines), one with
// neither 地面, 地板 nor 悬空地板 over nothing. What the areas only allow is named once for the
// storey, with both areas, and never mended: roofs (地面) only where the roofed rooms and the floor
// that covers (bears) them together exceed the storey by more than its largest roofed room (a 机房
// stands on part of a roofed room), rooms without a top (bottom) only where together they exceed
// what could cover (bear) them. A 地板 fits anywhere: under the lowest storey it faces a space not
// modelled, which its status says; a 楼板 fits anywhere.
class CStoreyStack
{
public:
    static constexpr double AllShare = CRoomBeyond::AllShare;
    // The share up to which a room's outline has nothing over (under) it.
    static constexpr double NoneShare = 0.05;

    // What stands on one side of a room.
    struct SBeyond
    {
        const CNodeData* Storey = nullptr;  // the nearest over the room's top (under its floor); none: sky, ground
        QList<const CNodeData*> Storeys;    // those whose rooms cover (bear) it, nearest first
        bool HasRooms = false;              // the nearest holds rooms
        double Share = 0; // of the room's floor its rooms cover (bear), 0..1
        bool ByOutline = false;
        // Its rooms cover (bear) all of the room.
        bool All() const { return HasRooms && Share >= AllShare; }
        // Nothing covers (bears) the room: no storey, one without rooms, or rooms beside it.
        bool None() const { return !HasRooms || Share <= NoneShare; }
    };

    // Reads the rooms and their elements below root (the project).
    CStoreyStack(CNodeData& root, const CRoomBeyond& rooms);

    SBeyond Over(const CNodeData& room) const;
    SBeyond Under(const CNodeData& room) const;
    // Whether an element of the type surely fits the room where it stands; true for every kind but
    // roofs, 地面 and 悬空地板.
    bool Fits(const CNodeData& room, int type) const;
    // The room's roofs, 地面 and 悬空地板 that surely do not fit, those in its folders included.
    QList<CNodeData*> Misfits(const CNodeData& room) const;
    // Whether the room has neither roof nor 楼板 and is surely open on top (no storey over it, or by
    // outlines one covering only part); Bottomless the same below.
    bool Topless(const CNodeData& room) const;
    bool Bottomless(const CNodeData& room) const;
    // Whether the room's building reads as listed top-down (ListedTopDown).
    bool Inverted(const CNodeData& room) const;
    // Why the room's top or bottom surely contradicts what stands there, one text for each; none
    // when it is sound.
    QStringList Contradictions(const CNodeData& room) const;
    // What the floor areas of the storey's rooms and of those over and under it allow but cannot
    // place in one room: roofs (地面) that some room over (under) must face, rooms without a top
    // (bottom) more than what could close them. One text for each; none when the areas allow all.
    QStringList StoreyNotes(const CNodeData& storey) const;
    // "之上是楼层“三层”（其房间覆盖本房间）", "之上是闲置的楼层“三层”…", "之下没有楼层（地面）".
    QString Beyond(const CNodeData& room, bool over) const;
    // The storey right over (under) the storey; none at the top (bottom) of its building.
    const CNodeData* Next(const CNodeData& storey, bool over) const;
    // Whether the storey's building reads as listed top-down: its lowest storey above ground holds
    // roofs and no 地面, its top one 地面. Its tops and bottoms are named, never mended.
    bool ListedTopDown(const CNodeData& storey) const;
    bool BelowGround(const CNodeData& storey) const;
    // Whether the run leaves the storey out: made idle, or in a folder or building made idle.
    static bool Idle(const CNodeData& storey);

    // The kinds a roof is of.
    static bool IsRoof(int type);
    // "屋顶", "地面", … of a top or bottom kind.
    static QString KindName(int type);
    // The room's elements of the top and bottom kinds, those in its folders included, but disabled ones.
    static QList<CNodeData*> SideElements(const CNodeData& room);
    // The rooms of the storey, those in its folders included.
    static QList<const CNodeData*> RoomsOf(const CNodeData& storey);

private:
    struct SPlan
    {
        std::vector<std::pair<double, double>> Corners;
        double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        std::vector<std::pair<double, double>> Samples; // of its floor, once looked at
    };
    struct SStorey
    {
        const CNodeData* Node = nullptr;
        const CNodeData* Over = nullptr;
        const CNodeData* Under = nullptr;
        QList<const CNodeData*> Rooms;    // standing on it
        QList<const CNodeData*> TopRooms; // whose top is in it
        bool Traced = false;              // every room standing on it has an outline
        bool TopTraced = false;           // every room whose top is in it
        bool HoldsGround = false;
        bool HoldsRoof = false;
        // The outlines of the rooms standing on it, by their left edge.
        std::vector<const SPlan*> Plans;
        double Widest = 0;
    };
    SBeyond Side(const CNodeData& room, bool over) const;
    const SStorey* StoreyOf(const CNodeData& room, bool top) const;
    // The share of the room's outline that the outlines of the rooms of the storeys cover, adding
    // storey by storey up to the first that brings it to AllShare; false where one of them is not traced.
    bool TracedShare(const CNodeData& room, bool over, SBeyond& beyond) const;
    // "楼层“夹层”、闲置的楼层“三层”".
    QString StoreyNames(const QList<const CNodeData*>& storeys) const;
    QString StoreyNote(const CNodeData& storey, bool over) const;

    CRoomBeyond m_rooms;
    QHash<const CNodeData*, SStorey> m_storeys;
    QHash<int, const CNodeData*> m_byId; // the storeys by element ID
    QHash<const CNodeData*, const CNodeData*> m_top; // of each room, the storey of its top
    mutable std::vector<SPlan> m_plans;
    QHash<const CNodeData*, int> m_planOf; // index into m_plans
    mutable QHash<const CNodeData*, SBeyond> m_sides[2];
    mutable QHash<const CNodeData*, QStringList> m_notes; // of each storey
};
