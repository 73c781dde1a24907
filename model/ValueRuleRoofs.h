#pragma once
#include "model/CValueRules.h"

// The value rules of a room's roofs, slabs and horizontal walls (CValueRules, through
// ValueRuleEnvelope): each against the room's plan and height, the flat parts of the room together
// against its plan and its steep roofs together round its outline.
namespace ValueRuleRoofs {
// Of an element that does not stand round the room as a wall; none for any other.
std::optional<CInvalidValue> ElementRefusal(const CEnvelopeElement& element, const CValueRules::SRoomSpace& room);
std::optional<CInvalidValue> RoomRefusal(const std::vector<const CElementBase*>& elements,
                                         const CValueRules::SRoomSpace& room);
// The most the sloped roofs among the elements may rise above the room's walls, m, up to the next
// 0.1 m (CValueRules::UnderRoofs).
double Rise(const std::vector<const CElementBase*>& elements, const CValueRules::SRoomSpace& room);
} // namespace ValueRuleRoofs
