#pragma once
#include "upgrade/CRoomBeyond.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class CElementBase;
class CNodeData;

// The one link rule of every road that copies rooms or elements (paste, cut, 批量复制, 楼层组 应用,
// 房间镜像, a storey or building pasted, 批量添加 from a template): once the copies are in, each inside wall, floor slab and floor
// among them names the room of its name in the storey it lies against now (CRoomBeyond::Place: its
// own storey for an inside wall, the storey above for a floor slab, the one below for a floor), the
// copy of a room copied with it first, so that a storey or building copied whole, or rooms copied
// together, lie between their own copies. A floor slab or floor copied within its own storey lies
// against what its source does and keeps its link. Where that storey holds no room of the name, or
// two, the link holds the name alone, by which a room placed there later is found, and the road
// tells which (LeftByName). After a cut, the elements elsewhere that named a room cut follow it by
// the same rule from where they lie.
class CCopiedNeighbours
{
public:
    // A subtree and its copy, holding the same nodes in the same order; a pair that differs is
    // passed over. The links of the source are taken as they are now.
    void Add(CNodeData& source, CNodeData& copy);
    // An element made with the values of one that belongs to no room (the template of a batch
    // add): it lies where it is made, whatever storey the template's room stands in.
    void AddElement(const CElementBase& source, CNodeData& copy);
    // Links the copies, inside the road's tree edit. False when a row could not be written.
    bool Link();
    // The target takes the source's values and content (CNodeData::CopyContentFrom), the copies
    // linked, inside the road's tree edit. False when a step fails.
    bool CopyContent(CNodeData& source, CNodeData& target);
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
    bool LinkCopies(const CRoomBeyond& rooms, const QSet<int>& going);
    // Writes where the link of the node goes: the room named in the storey it lies against.
    bool Place(const CRoomBeyond& rooms, CNodeData& node, int storey, int named, const QString& name,
               const QSet<int>& going);

    // The element id of every room and storey copied, to its copy's.
    QHash<int, int> m_rooms;
    QHash<int, int> m_storeys;
    QList<SCopy> m_copies;
    QStringList m_leftByName;
};
