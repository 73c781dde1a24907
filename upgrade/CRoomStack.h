#pragma once
#include "upgrade/CRoomBeyond.h"

#include <QHash>
#include <QList>
#include <QSet>

// Which rooms lie over which, as the floor slabs (楼板) and floors (地板) between them say: a slab
// whose link finds its room by the one rule (CRoomBeyond) ties its own room to the room beyond, the
// one it lies against above or below. A room lies over or under another where a chain of such ties
// runs between them, each step the one room tied to the last; a step to two rooms, or to none, or
// past the storey, ends it.
class CRoomStack
{
public:
    CRoomStack(const CRoomBeyond& rooms, const QList<CRoomBeyond::SStoredLink>& links);

    // The room of the storey that lies over or under the room; -1 where the chain does not reach it.
    int In(int roomId, int storey) const;

private:
    const CRoomBeyond& m_rooms;
    QHash<int, QSet<int>> m_above;
    QHash<int, QSet<int>> m_below;
};
