#pragma once
#include "platform/core/CCurrent.h"

#include <optional>
#include <utility>
#include <vector>

// The outlines of the rooms traced from a drawing, by the room's element ID: what a room entered
// by its area is held to in place of a shape guessed from its floor (CValueRules::SpaceOf). The
// layer that reads the drawings installs the source; without one no room has an outline.
class CRoomOutlines : public CCurrent<CRoomOutlines>
{
public:
    static constexpr const char* SlotName = "CRoomOutlines";

    // One edge of the outline: its length, m, and the way its outer side faces, degrees clockwise
    // from north.
    struct SEdge
    {
        double Length = 0;
        double Azimuth = 0;
    };
    struct SOutline
    {
        double Area = 0;      // m², as the room took it when it was traced
        double Perimeter = 0; // m, round the traced corners
        int Corners = 0;
        std::vector<SEdge> Edges; // round the corners in their order
        // The corners, m, in the building's plan: from the building origin of the storey's drawing,
        // true north up, so that the outlines of storeys one over another meet.
        std::vector<std::pair<double, double>> Plan;
    };

    virtual ~CRoomOutlines() = default;
    // The outline traced for the room; none for a room not traced.
    virtual std::optional<SOutline> Find(int roomId) const = 0;
};
