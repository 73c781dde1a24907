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
        if (active)
            m_rooms << &node;
        else
            m_leftOut = true;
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

bool CCountedRooms::Conditioned(const SRoom& room)
{
    return IsHeatingDesignType() ? room.HLRoomQuantity == 1 : room.ACRoomQuantity == 1;
}

bool CCountedRooms::CoolingIndexed(const SRoom& room)
{
    return Conditioned(room);
}

bool CCountedRooms::HeatingIndexed(const SRoom& room)
{
    return IsHeatingDesignType() ? room.HLRoomQuantity == 1 : room.ACHRoomQuantity == 1;
}

double CCountedRooms::FloorArea(bool (*counted)(const SRoom&)) const
{
    double area = 0;
    for (CNodeData* node : m_rooms) {
        const bool held = node->Element() != nullptr;
        if (const auto* element = dynamic_cast<const CRoom*>(node->LoadElement())) {
            const SRoom room{std::max(0.0, element->FloorArea()), element->ACRoomQuantity, element->ACHRoomQuantity,
                             element->HLRoomQuantity};
            if (!counted || counted(room))
                area += room.FloorArea;
        }
        if (!held)
            node->ReleaseElements(false, true);
    }
    return area;
}
