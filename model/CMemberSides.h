#pragma once
#include <QSet>
#include <QString>

#include <optional>

class CNodeData;
class CRoomBeyond;
class CStoreyStack;

// A member storey of a 楼层组 beside its base storey: what stands over and under each, and so which
// of the member's tops (roofs, 楼板) and bottoms (地板, 悬空地板, 地面) its rooms take from their base
// rooms. A room's top and bottom are those of what stands over and under its own storey:
// - its top comes from the base where a storey of the group stands over both, or nothing over both
//   (no storey, or one without rooms in no group); its bottom where the same stands under both: a
//   storey of the group, the same storey outside it holding rooms (or storeys of one other group,
//   which the same apply fills alike), one without rooms, or the ground;
// - of what comes, only what fits what stands there: roofs under nothing, 楼板 under a storey of the
//   group, 地板 over a storey, 悬空地板 over nothing or a storey without rooms, 地面 over the ground;
// - elsewhere (a storey outside the group over the member, a 屋顶层 with a 机房 among them, a storey
//   outside the group under the member that is not the one under the base, or a side unlike the
//   base's: a podium or a basement under the base and a storey of the group under the member, a
//   storey without rooms under the one and the ground under the other) the member's room keeps its
//   own elements of that side and takes none, but for those that cannot face what stands there:
//   roofs under a storey of the group or under one outside it whose rooms cover all of the room
//   (CStoreyStack's judgement), 悬空地板 and 地面 over a storey of the group. Under a storey that
//   covers part of the room (a 屋顶层 with a 机房) its roofs stay. A copy that comes as a new room,
//   having none of its own, takes there what fits (a new top storey its base rooms' roofs), and
//   under a storey outside the group nothing.
// Where the member's or the base's building reads as listed top-down (CStoreyStack::ListedTopDown),
// what stands over and under them cannot be read: the member's rooms keep their own tops and
// bottoms whole, and only copies that come as new rooms, or take the place of a room holding nothing
// there, bring their base rooms' (the run names what contradicts the stack).
// A storey pasted onto a storey follows the same rule with its source as the base, none of the
// storeys around it becoming a copy: no storey is of a group, and where the same stands on a side of
// both (a storey that holds rooms too) the copies bring all they hold there, as a paste between
// storeys alike always did.
class CMemberSides
{
public:
    enum class ESide
    {
        Top,
        Bottom
    };
    enum class EBeyond
    {
        Group,  // a storey of the group
        Other,  // a storey outside the group that holds rooms, or one of another group
        Empty,  // a storey in no group without rooms: open sky over a room, a storey under it
        Nothing // no storey: the sky, the ground
    };

    enum class ERoad
    {
        GroupApply, // 楼层组 "应用": the group's storeys become the base's copies
        Paste       // a storey pasted onto a storey: what stands around it stays as it is
    };

    // Read while both stand as before the apply or the paste; rooms: the project's rooms and storeys;
    // stack: the project's stack read then, shared by the members of one apply (none: read here).
    CMemberSides(const CNodeData& member, const CNodeData& base, const CRoomBeyond& rooms,
                 ERoad road = ERoad::GroupApply, const CStoreyStack* stack = nullptr);

    // The side an element of the type closes; none for every other kind.
    static std::optional<ESide> SideOf(int type);
    // Whether the member's rooms take their base rooms' elements of the side.
    bool Takes(ESide side) const;
    // Whether the member room's own element of the type stays: on a side it does not take, unless it
    // cannot face what stands there (a roof under a storey whose rooms cover all of the room; a
    // 悬空地板 or a 地面 over a storey of the group).
    bool Keeps(int type, const CNodeData& room) const;
    // Whether a base room's element of the type comes with its copy: one that takes the place of a
    // member's room (paired), or one that comes as a new room. Pasted, a room that keeps nothing of
    // its own on the side (ownKept false) takes there what a new room takes.
    bool Brings(int type, bool paired, bool ownKept = true) const;
    // Whether a room holding elements of these types after the apply is left open on the side: under
    // the open sky without a roof, under a storey outside the group without any top unless its rooms
    // cover all of room (the member's room the copy replaces; none for a copy that comes as a new
    // room); over the ground without a 地面 or 悬空地板, over a storey without rooms without any
    // bottom. Never under or over a storey of the group, nor over a storey outside it that holds rooms.
    bool Bare(ESide side, const QSet<int>& types, const CNodeData* room) const;
    // Whether a room bare there is left so whatever it and its base room held (the open sky, the
    // ground, the open air, and of a new room the top under a storey outside the group: a copy new
    // to the group's top under a 屋顶层 with a 机房), or only where one of them held something there
    // (under a storey outside the group, whose rooms may cover much of it); of a paste always the
    // latter.
    bool BareAlways(ESide side, bool newRoom = false) const;
    // What a room bare on the side lacks: "屋顶", "屋顶或楼板", "地面或悬空地板", "地板、悬空地板或地面".
    QString Lacking(ESide side) const;
    // "之上是本组的楼层“四层”", "之下没有楼层（地面）", of the member or of the base.
    QString Beyond(ESide side, bool ofBase) const;
    // "顶部（屋顶、楼板）", "底部（地板、悬空地板、地面）".
    static QString SideName(ESide side);
    // Whether the member's or the base's building reads as listed top-down: nothing of their rooms'
    // tops and bottoms is taken.
    bool ListedTopDown() const { return m_topDown; }
    // 0 for the top, 1 for the bottom: a side's place in an array of two.
    static int Index(ESide side) { return side == ESide::Top ? 0 : 1; }

private:
    struct SBeyond
    {
        EBeyond Kind = EBeyond::Nothing;
        int Id = -1;        // the storey's element ID, where one stands
        QString Storey;     // its caption, where one stands
        QString OtherGroup; // the other 楼层组 it is in, where it is in one
        bool Idle = false;  // outside the group, left out by the run
    };
    static SBeyond Read(const CNodeData& storey, ESide side, const QString& group, ERoad road,
                        const CRoomBeyond& rooms);
    // What stands on the side of the member or the base, as the side takes it.
    EBeyond Kind(ESide side, bool ofBase) const;

    // Whether the member's storey and the base's have the same under them: one storey, or storeys of
    // one other group.
    bool SameUnder() const;

    ERoad m_road = ERoad::GroupApply;
    bool m_topDown = false;
    SBeyond m_member[2];
    SBeyond m_base[2];
    QSet<int> m_covered; // node IDs of the member's rooms that a storey outside the group covers all of
};
