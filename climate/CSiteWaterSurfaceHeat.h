#pragma once
#include "model/CWaterSurfaceHeat.h"

// The heat of water surfaces as the calculation library counts it at the project's weather station:
// at the lower of its summer and winter pressures (the thinner the air, the more water evaporates),
// into air that holds no vapour, the most any room's air takes. Without weather, at the standard
// atmosphere.
class CSiteWaterSurfaceHeat : public CWaterSurfaceHeat
{
public:
    double HeatPerArea(double waterTemperature) const override;
};
