#include "upgrade/CRoomStack.h"

CRoomStack::CRoomStack(const CRoomBeyond& rooms, const QList<CRoomBeyond::SStoredLink>& links)
    : m_rooms(rooms)
{
    for (const CRoomBeyond::SStoredLink& stored : links) {
        const CRoomBeyond::SLink& link = stored.Link;
        if (link.Kind != CRoomBeyond::CeilingKind && link.Kind != CRoomBeyond::FloorKind)
            continue;
        const int found = rooms.Find(link).RoomId;
        if (found <= 0)
            continue;
        const int upper = link.Kind == CRoomBeyond::CeilingKind ? found : link.OwnRoomId;
        const int lower = link.Kind == CRoomBeyond::CeilingKind ? link.OwnRoomId : found;
        m_above[lower].insert(upper);
        m_below[upper].insert(lower);
    }
}

int CRoomStack::In(int roomId, int storey) const
{
    const int start = m_rooms.StoreyOf(roomId);
    if (start < 0 || start == storey)
        return start < 0 ? -1 : roomId;
    // The storeys from the room's towards the one asked for, by their place in that direction.
    QHash<int, int> place;
    bool up = true;
    for (const bool way : {true, false}) {
        place.clear();
        for (int step = m_rooms.NextStorey(start, way); step >= 0 && !place.contains(step);
             step = m_rooms.NextStorey(step, way))
            place.insert(step, static_cast<int>(place.size()));
        up = way;
        if (place.contains(storey))
            break;
    }
    if (!place.contains(storey))
        return -1;
    // A tie may pass over a storey whose rooms lie beside the room (a 夹层): the chain goes on from
    // the room it reached until it reaches the storey or passes it.
    const QHash<int, QSet<int>>& ties = up ? m_above : m_below;
    int room = roomId;
    for (int steps = 0; steps <= place.size(); ++steps) {
        const QSet<int> next = ties.value(room);
        if (next.size() != 1)
            return -1;
        room = *next.cbegin();
        const int at = place.value(m_rooms.StoreyOf(room), -1);
        if (at < 0 || at > place.value(storey))
            return -1;
        if (at == place.value(storey))
            return room;
    }
    return -1;
}
