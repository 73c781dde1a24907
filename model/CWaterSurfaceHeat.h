#pragma once
#include "platform/core/CCurrent.h"

// The heat a water surface gives its room by evaporating, as the calculation counts it: what the
// value rules hold with the room's other sources of heat. The layer that has the calculation
// library and the weather installs the source; without one no heat is counted for water surfaces.
class CWaterSurfaceHeat : public CCurrent<CWaterSurfaceHeat>
{
public:
    static constexpr const char* SlotName = "CWaterSurfaceHeat";

    virtual ~CWaterSurfaceHeat() = default;
    // W per m² of a surface of water at the temperature, ℃: the most the calculation counts for
    // it in a room of the project's site.
    virtual double HeatPerArea(double waterTemperature) const = 0;
};
