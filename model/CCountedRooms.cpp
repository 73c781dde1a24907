#include "model/CCountedRooms.h"

#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"

#include <algorithm>

CCountedRooms::CCountedRooms(const CElementNode* node)
{
    auto* start = dynamic_cast<CNodeData*>(const_cast<CElementNode*>(node));
    if (!start)
        return;
    m_known = true;
    // A storey in an idle folder or building is left out with it.
    bool active = true;
    for (const CNodeData* above = start->Parent(); above; above = above->Parent())
        active = active && above->IsActive();
    Walk(*start, active);
}

void CCountedRooms::Walk(CNodeData& node, bool active)
{
    active = active && node.IsActive();
    if (node.Type() == CRoom::TypeCode) {
        auto* room = dynamic_cast<CRoom*>(node.LoadElement());
        if (!active)
            m_leftOut = true;
        else if (room)
            m_rooms << room;
        return;
    }
    const bool storey = node.Type() == CStorey::TypeCode;
    const bool before = m_leftOut;
    if (storey)
        m_leftOut = !active;
    for (int i = 0; i < node.ChildCount(); ++i)
        Walk(*node.Child(i), active);
    if (storey) {
        (m_leftOut ? m_partStoreys : m_wholeStoreys) << &node;
        m_leftOut = m_leftOut || before;
    }
}

bool CCountedRooms::Conditioned(const CRoom& room)
{
    return IsHeatingDesignType() ? room.HLRoomQuantity == 1 : room.ACRoomQuantity == 1;
}

bool CCountedRooms::CoolingIndexed(const CRoom& room)
{
    return Conditioned(room);
}

bool CCountedRooms::HeatingIndexed(const CRoom& room)
{
    return IsHeatingDesignType() ? room.HLRoomQuantity == 1 : room.ACHRoomQuantity == 1;
}

double CCountedRooms::FloorArea(bool (*counted)(const CRoom&)) const
{
    double area = 0;
    for (const CRoom* room : m_rooms)
        if (!counted || counted(*room))
            area += std::max(0.0, room->FloorArea());
    return area;
}
