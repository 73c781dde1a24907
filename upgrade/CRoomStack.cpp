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
    bool up = false;
    for (int step = m_rooms.StoreyAgainst(CRoomBeyond::CeilingKind, start); step >= 0 && !up;
         step = m_rooms.StoreyAgainst(CRoomBeyond::CeilingKind, step))
        up = step == storey;
    const int kind = up ? CRoomBeyond::CeilingKind : CRoomBeyond::FloorKind;
    const QHash<int, QSet<int>>& ties = up ? m_above : m_below;
    int room = roomId;
    for (int step = m_rooms.StoreyAgainst(kind, start); step >= 0; step = m_rooms.StoreyAgainst(kind, step)) {
        const QSet<int> next = ties.value(room);
        if (next.size() != 1)
            return -1;
        room = *next.cbegin();
        if (step == storey)
            return room;
    }
    return -1;
}
