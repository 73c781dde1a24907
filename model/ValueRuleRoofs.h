#pragma once
#include "model/CValueRules.h"
#include "model/ValueRuleShape.h"

// The value rules of a room's roofs, slabs and horizontal walls (CValueRules, through
// ValueRuleEnvelope): each against the room's plan and height, the flat parts of the room together
// against its plan and its steep roofs together round its outline.
namespace ValueRuleRoofs {
// Of an element that does not stand round the room as a wall; none for any other.
std::optional<CInvalidValue> ElementRefusal(const CEnvelopeElement& element, const CValueRules::SRoomSpace& room);
std::optional<CInvalidValue> RoomRefusal(const std::vector<const CElementBase*>& elements,
                                         const CValueRules::SRoomSpace& room);
// The sloped roofs among the elements as the walls under them see them (CValueRules::UnderRoofs);
// over a room of no known shape as shape says.
std::vector<CValueRules::SRoofFace> Faces(const std::vector<const CElementBase*>& elements,
                                          const CValueRules::SRoomSpace& room,
                                          ValueRuleShape::Shapeless shape = ValueRuleShape::Shapeless::Strip);
// The most those roofs may rise above the room's walls, m, up to the next 0.1 m.
double Rise(const std::vector<CValueRules::SRoofFace>& faces);
// The most of a wall of that length facing the azimuth that stands above the room's walls under its
// sloped roofs, m²: the wall's length at the roofs' rise, or, where every sloped roof faces across
// the wall (a gable end, a shed's side), the roofs' cross-section over it.
double AboveWalls(const CValueRules::SRoomSpace& room, double azimuth, double length);
} // namespace ValueRuleRoofs
