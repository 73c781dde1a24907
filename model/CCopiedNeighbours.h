#pragma once
#include <QHash>
#include <QList>

class CNodeData;
class CRoomBeyond;

// Rooms copied together, and the inside walls, floor slabs and floors of their copies that name a
// room: once every copy is in, each that named a room copied with it names that room's copy, so
// a storey copied whole, or its rooms copied into another storey together, lie between their own
// rooms. One that names a room left behind keeps naming it, but an inside wall only within its own
// storey: where the copy landed in another storey, it names the room of that name there, or, while
// there is none, holds the name alone, by which a room placed there later is found.
class CCopiedNeighbours
{
public:
    // A subtree and its copy, holding the same nodes in the same order; a pair that differs is
    // passed over.
    void Add(CNodeData& source, CNodeData& copy);
    // False when a row could not be written.
    bool Link() const;
    // As Link, for every wall and slab under top: the copies of a cut take the place of its rooms,
    // whoever named them, and inside walls of other storeys that named them hold their names.
    bool LinkAllUnder(CNodeData& top) const;

private:
    // An element that names a room beyond it, with the room it named as copied.
    struct SLinking
    {
        CNodeData* Node;
        int Named;
    };
    // The rooms are those of the project, the copies among them.
    bool Relink(const CRoomBeyond& rooms, const QList<SLinking>& linking) const;
    // The inside walls among them whose number names a room of another storey.
    bool KeepWallsInTheirStoreys(const CRoomBeyond& rooms, const QList<SLinking>& linking) const;

    // The element id of every room copied, to its copy's.
    QHash<int, int> m_rooms;
    QList<SLinking> m_linking;
};
