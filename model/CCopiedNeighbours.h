#pragma once
#include "upgrade/CRoomBeyond.h"
#include "upgrade/CRoomStack.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>

class CElementBase;
class CNodeData;

// The one link rule of every road that copies rooms or elements (paste, cut, 批量复制, 楼层组 应用,
// 房间镜像, a storey or building pasted, 批量添加 from a template): once the copies are in, each inside
// wall, floor slab and floor among them names the room that lies beyond it in the storey it lies
// against now (CRoomBeyond::Place: its own storey for an inside wall, the storey above for a floor
// slab, the one below for a floor). First the copy of the room it named, so that a storey or
// building copied whole, or rooms copied together, lie between their own copies. Then, for a slab
// or floor, the room that lies where its own room's source lies: a copied room sits right over
// (under) the room it was copied from, or a copy of that room made with it, or a room that lies
// over (under) that one by the slabs between them (CRoomStack), so that a storey pasted on its
// source, or 楼层组 members stacked, lie over one another whatever their rooms are called. Then the
// room of the name it named there. A floor slab or floor copied within its own storey lies against
// what its source does and keeps its link. Where that storey holds none of these, or two of the
// name, the link holds the name alone, by which a room placed there later is found, and the road
// tells which (LeftByName); a slab that named no room names one only where its own room's source
// lies beyond it. A room mirrored onto another lies where that one stood, not over its source. A
// room or slab written over in place (a paste onto a room or onto a slab, a room mirrored onto
// another) stands where it stood: what lay beyond it still does, so each of its floor slabs and
// floors names first the room its own slab of that kind found before (KeepPlace). A slab of a
// source that finds no room beyond it (it named a room the road replaced) takes the copy of its
// room that now lies beyond it. After a cut, the elements elsewhere that named a room cut follow it
// by the same rule from where they lie.
class CCopiedNeighbours
{
public:
    // A subtree and its copy, holding the same nodes in the same order; a pair that differs is
    // passed over. The links of the source are taken as they are now. stacked: the copy's rooms
    // lie over or under their sources (every road but a mirror).
    void Add(CNodeData& source, CNodeData& copy, bool stacked = true);
    // Before a road writes over the node in place (a paste onto a room or a slab, a room mirrored
    // onto another), while it still holds what it held: the room beyond each of the room's floor
    // slabs and floors (where its slabs of a kind found one room), or beyond the slab. The copies
    // written into it then name that room first, and the room is no copy lying over its source.
    void KeepPlace(CNodeData& target);
    // An element made with the values of one that belongs to no room (the template of a batch
    // add): it lies where it is made, whatever storey the template's room stands in.
    void AddElement(const CElementBase& source, CNodeData& copy);
    // A copy the road takes away again before it links (a 楼层组 member's floor slab or floor that
    // does not fit what stands over or under it).
    void Forget(const CNodeData& copy);
    // Links the copies added so far, inside the road's tree edit; again after more are added, those
    // before them too. False when a row could not be written.
    bool Link();
    // The target takes the source's values and content (CNodeData::CopyContentFrom), the copies
    // linked, inside the road's tree edit. False when a step fails.
    bool CopyContent(CNodeData& source, CNodeData& target, bool stacked = true);
    // As Link, for a cut whose sources go once it is done: the copies take their places, and the
    // elements below top that named one of them follow it.
    bool LinkAllUnder(CNodeData& top);

    // After linking: one line per element that holds the name of its room beyond alone, where it
    // is and why, and what the runs take through it, e.g. "工程~大楼~三层~客房~地板1：楼下的楼层“二层”
    // 没有名为“大堂”的房间，邻室只保留名称“大堂”，采暖按“…”、空调按“…”计算".
    const QStringList& LeftByName() const { return m_leftByName; }
    // The message that lists them under a heading; empty when there are none.
    static QString Notice(const QStringList& lines);

private:
    // A copy of an element that names a room beyond it, with the link its source held.
    struct SCopy
    {
        CNodeData* Node;
        CRoomBeyond::SLink Source;
    };
    // The stack of the project's rooms as the slabs now say, read once a link needs it.
    using Stack = std::optional<CRoomStack>;
    // going: the rooms a cut takes away, gone their storeys cut whole.
    bool LinkCopies(const CRoomBeyond& rooms, Stack& stack, const QSet<int>& going, const QSet<int>& gone);
    // The slabs of stacked sources that find no room: the copy of their room beyond them.
    bool LinkSources(const CRoomBeyond& rooms, const QSet<int>& going);
    // The rooms that lie where the room lies: its source and the copies of that made stacked, and,
    // where none stands in the storey, the room of the storey over or under them.
    QList<QList<int>> Stacked(const CRoomBeyond& rooms, Stack& stack, int room, int storey,
                              const QSet<int>& going) const;
    // Writes where the link of the node goes: a candidate or the room named in the storey it lies
    // against.
    bool Place(const CRoomBeyond& rooms, CNodeData& node, int storey, const QString& name,
               const QList<QList<int>>& candidates, const QSet<int>& going);

    // The element id of every room and storey copied, to its copies'.
    QMultiHash<int, int> m_rooms;
    QHash<int, int> m_storeys;
    // The source of each room copied stacked, and the reverse.
    QHash<int, int> m_sourceOf;
    QMultiHash<int, int> m_stackedCopies;
    QList<SCopy> m_copies;
    // The floor slabs and floors of the rooms copied stacked.
    QList<CNodeData*> m_sourceSlabs;
    // The element ids of the rooms written over in place, and what lay beyond them and the slabs
    // written over: by the room's element id and the kind, or by the slab's node; -1 where its slabs
    // of the kind found none or several.
    QSet<int> m_inPlace;
    QHash<std::pair<int, int>, int> m_keptRooms;
    QHash<const CNodeData*, int> m_keptSlabs;
    QStringList m_leftByName;
};
