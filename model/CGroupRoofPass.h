#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CNodeData;
class CRoomBeyond;

// The roofs a 楼层组's storeys hold under another storey of the group, which its 应用 takes away: as
// the storey question passes a roof up to the room over it, each passes up to the copy of its base
// room in the group's top storey of its building (a storey of the group with none of the group over
// it: a tower's top under a 屋顶层 with a 机房, or under the sky), where that copy has no roof and
// nothing covers all of it; of one base room the highest storey's roof passes, the others go. So
// a tower whose roofs were passed up to a member, raised by the group, ends with them on its top.
// A building that reads as listed top-down (CStoreyStack::ListedTopDown) passes none.
//
// Read before the apply, while every storey stands as before. The apply copies the tops first, so
// that their copies stand when the roofs of the storeys under them pass (PassUp inside each
// member's copy, before what it held goes; the base's once every member is applied).
class CGroupRoofPass
{
public:
    CGroupRoofPass(const CNodeData& base, const QList<CNodeData*>& members, const CRoomBeyond& rooms);

    // The members in the order the apply copies the base over them: the tops first.
    QList<CNodeData*> Order() const;
    // The roofs of the storey that pass up where the top's copy takes them (the others go), and the
    // top of each storey: what the question names in place of their going.
    const QSet<const CNodeData*>& Passing() const { return m_passing; }
    // The base's rooms whose copies in their top are to take a roof passed up: they are not left
    // open there.
    QSet<const CNodeData*> Receiving(const CNodeData& top) const;
    // The top a roof passes up to; none for a roof that does not pass.
    const CNodeData* TopOf(const CNodeData& roof) const;
    // Of the storey: "楼层“大楼~二层”之上是本组的楼层“三层”：客房201、…的屋顶19个将移到本组最高的楼层
    // “七层”中对应的房间（其中没有屋顶、其上也没有楼层完全覆盖的房间；其余去掉）"; empty for none.
    QString Question(const CNodeData& storey) const;
    // Moves the storey's passing roofs up to the rooms of their top that take them (inside the
    // caller's edit); false when a row cannot be written.
    bool PassUp(CNodeData& storey);
    // After the passes: "楼层“…四层”的屋顶19个已移到楼层“…七层”的房间（客房701、…）", a line per storey.
    QString Notice() const;

private:
    struct SRoof
    {
        CNodeData* Element = nullptr;
        const CNodeData* Storey = nullptr;
        const CNodeData* BaseRoom = nullptr; // the base's room whose copy the roof's room is (or is)
        const CNodeData* Top = nullptr;
    };
    struct SMoved
    {
        const CNodeData* Storey = nullptr;
        const CNodeData* Top = nullptr;
        int Roofs = 0;
        QStringList Rooms; // reached
    };
    const CNodeData* m_base = nullptr;
    QList<CNodeData*> m_members;
    QSet<const CNodeData*> m_tops;
    QHash<const CNodeData*, const CNodeData*> m_over; // a storey of the group over each covered one
    QList<SRoof> m_roofs;                             // passing, the highest storey's first
    QSet<const CNodeData*> m_passing;
    QSet<const CNodeData*> m_received; // rooms of the tops that took a roof
    QList<SMoved> m_moved;
};
