#pragma once
#include "model/CValueRules.h"

// The value rules of a room's envelope (CValueRules, which calls them beside those of its loads).
namespace ValueRuleEnvelope {
std::optional<CInvalidValue> ElementRefusal(const CEnvelopeElement& element, const CValueRules::SRoomSpace& room);
std::optional<CInvalidValue> RoomRefusal(const std::vector<const CElementBase*>& elements,
                                         const CValueRules::SRoomSpace& room);
QStringList ElementUnusual(const CEnvelopeElement& element, const CValueRules::SRoomSpace& room);
// Of a room whose elements its other rules leave unrefused.
QStringList RoomUnusual(const std::vector<const CElementBase*>& elements, const CValueRules::SRoomSpace& room);
} // namespace ValueRuleEnvelope
