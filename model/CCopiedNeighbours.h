#pragma once
#include <QHash>
#include <QList>

class CNodeData;

// Rooms copied together, and the inside walls, floor slabs and floors of their copies that name a
// room: once every copy is in, each that named a room copied with it names that room's copy, so
// a storey copied whole, or its rooms copied into another storey together, lie between their own
// rooms. One that names a room left behind keeps naming it.
class CCopiedNeighbours
{
public:
    // A subtree and its copy, holding the same nodes in the same order; a pair that differs is
    // passed over.
    void Add(CNodeData& source, CNodeData& copy);
    // False when a row could not be written.
    bool Link() const;
    // As Link, for every wall and slab under top: the copies of a cut take the place of its rooms,
    // whoever named them.
    bool LinkAllUnder(CNodeData& top) const;

private:
    bool Relink(const QList<CNodeData*>& linking) const;

    // The element id of every room copied, to its copy's.
    QHash<int, int> m_rooms;
    QList<CNodeData*> m_linking;
};
