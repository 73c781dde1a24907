#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CNodeData;
class CRoomBeyond;

// What stands over and under each room of a project as it stands now, and which of its tops and
// bottoms contradict it: the one rule by which every road that puts a storey or a room over or
// under another, and every run, judges a room's roofs, slabs and floors. The storeys of a building
// stand in CRoomBeyond's order (the tree's, folders entered).
//
// Of the storey right over a room, its rooms cover the room: by the rooms' outlines where the room
// and every room of that storey were traced (the share of the room's floor under them), else by
// area: a storey whose rooms' floor area reaches that of the room's storey covers it all, a smaller
// one (a 屋顶层 with a 机房) part. A storey without rooms covers nothing: open sky. Of the storey right
// under it, its rooms bear the room alike; without one the room stands on the ground.
//
// A room's element fits what stands there: a roof (屋顶, 闷顶, 玻璃屋顶) only where nothing covers all
// of the room; a 地面 only on the lowest storey; a 地板 only over a storey; a 悬空地板 only where the
// rooms under it do not bear it all. A 楼板 fits anywhere. A room where nothing covers all of it has
// a top: a roof or a 楼板.
class CStoreyStack
{
public:
    // The share of a room a storey's rooms cover (bear) from which they cover (bear) all of it, and
    // up to which they cover none, by outlines: traced rooms one over another leave the walls between
    // them out.
    static constexpr double AllShare = 0.95;
    static constexpr double NoneShare = 0.05;

    // What stands on one side of a room.
    struct SBeyond
    {
        const CNodeData* Storey = nullptr; // the storey right over (under) the room's; none: sky, ground
        bool HasRooms = false;
        double Share = 0; // of the room's floor its rooms cover (bear), 0..1
        bool ByOutline = false;
        // Its rooms cover (bear) all of the room.
        bool All() const { return HasRooms && Share >= AllShare; }
        // Nothing covers (bears) the room: no storey, one without rooms, or rooms beside it.
        bool None() const { return !HasRooms || Share <= NoneShare; }
    };

    // Reads the rooms and their elements below root (the project) in the storeys' order of rooms.
    CStoreyStack(CNodeData& root, const CRoomBeyond& rooms);

    SBeyond Over(const CNodeData& room) const;
    SBeyond Under(const CNodeData& room) const;
    // Whether an element of the type fits the room where it stands; true for every kind but roofs,
    // 地面, 地板 and 悬空地板.
    bool Fits(const CNodeData& room, int type) const;
    // The room's roofs, 地面, 地板 and 悬空地板 that do not fit, those in its folders included.
    QList<CNodeData*> Misfits(const CNodeData& room) const;
    // Whether nothing covers all of the room and it has neither roof nor 楼板.
    bool Topless(const CNodeData& room) const;
    // Of the room's building: a storey holding a 地面 stands over one holding a roof, as a tree whose
    // storeys are listed top-down puts them. Such a stack is named, never mended.
    bool Inverted(const CNodeData& room) const;
    // Why the room's top or bottom contradicts what stands there, one text for each (a roof under a
    // room that covers it, a room with neither roof nor 楼板 where nothing covers all of it, a 地面
    // above the lowest storey, a 地板 over the ground, a 悬空地板 over rooms that bear it all, the
    // stack inverted); none when it is sound.
    QStringList Contradictions(const CNodeData& room) const;
    // "之上是楼层“三层”（其房间覆盖本房间）", "之上没有楼层", "之下没有楼层（地面）".
    QString Beyond(const CNodeData& room, bool over) const;
    // The storey right over (under) the storey; none at the top (bottom) of its building.
    const CNodeData* Next(const CNodeData& storey, bool over) const;
    // Whether the storey's building reads as listed top-down: its lowest storey holds roofs and no
    // 地面, its top one 地面 and no roof. Its tops and bottoms are named, never mended.
    bool ListedTopDown(const CNodeData& storey) const;

    // The kinds a roof is of.
    static bool IsRoof(int type);
    // "屋顶", "地面", … of a top or bottom kind.
    static QString KindName(int type);
    // The room's elements of the top and bottom kinds, those in its folders included, but disabled ones.
    static QList<CNodeData*> SideElements(const CNodeData& room);
    // The rooms of the storey, those in its folders included.
    static QList<const CNodeData*> RoomsOf(const CNodeData& storey);

private:
    struct SStorey
    {
        const CNodeData* Node = nullptr;
        const CNodeData* Over = nullptr;
        const CNodeData* Under = nullptr;
        QList<const CNodeData*> Rooms;
        double Area = 0; // of its rooms' floors, m²
        bool Traced = false; // every room of it has an outline
        bool HoldsGround = false;
        bool HoldsRoof = false;
    };
    SBeyond Side(const CNodeData& room, bool over) const;
    const SStorey* StoreyOfRoom(const CNodeData& room) const;
    // The share of the room's traced outline that the outlines of the other storey's rooms cover.
    double TracedShare(const CNodeData& room, const SStorey& other) const;

    QHash<const CNodeData*, SStorey> m_storeys;
    QHash<const CNodeData*, const CNodeData*> m_building; // of each storey
    QHash<const CNodeData*, bool> m_inverted;             // of each building
};
