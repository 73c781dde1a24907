#include "calc/COutdoorAirBand.h"

#include <algorithm>

namespace {

constexpr int kBandHours = 24;

// The heating the air of one hour needs to reach the winter state, in place: its warming, the
// sensible load where that heats, and its humidifying, the moisture's part where that heats. The
// total load less its sensible part is that part, (W_o − W_n)·(2501 + 1.86·t_n) per kg of dry air,
// of the sign of the moisture difference alone. Returns whether it needs any, leaving the loads as
// they were where it needs none.
bool HeatHour(float& total, float& sensible, bool sensibleOnly)
{
    const float warming = std::min(sensible, 0.0f);
    const float humidifying = sensibleOnly ? 0.0f : std::min(total - sensible, 0.0f);
    if (warming + humidifying >= 0)
        return false;
    total = warming + humidifying;
    sensible = warming;
    return true;
}

} // namespace

void COutdoorAirBand::Heated(float* total, float* sensible)
{
    for (int h = 0; h < kBandHours; ++h)
        if (!HeatHour(total[h], sensible[h], false))
            total[h] = sensible[h] = 0.0f;
}

void COutdoorAirBand::Treat(float* total, float* sensible, const float* summerTotal, const float* summerSensible,
                            bool heated, bool sensibleOnly)
{
    // Judged on the air's enthalpy, its heat and moisture together as the total load counts them,
    // never on its dry bulb alone: air cooler than the summer state that holds more heat is above it
    // and cooled down to it, and where the room is not heated, air warmer than the winter state that
    // holds less heat is below it and heated up to it. A heated room's plant warms and humidifies,
    // each where the air falls short, and takes no moisture above the winter state for heat. A load
    // that counts the sensible part alone sees the dry bulb alone.
    const float* winterJudged = sensibleOnly ? sensible : total;
    const float* summerJudged = sensibleOnly ? summerSensible : summerTotal;
    for (int h = 0; h < kBandHours; ++h) {
        const bool heats = heated ? HeatHour(total[h], sensible[h], sensibleOnly) : winterJudged[h] < 0;
        if (heats)
            continue;
        const bool cools = summerJudged[h] > 0;
        total[h] = cools ? summerTotal[h] : 0.0f;
        sensible[h] = cools ? summerSensible[h] : 0.0f;
    }
}
