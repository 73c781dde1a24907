#include "calc/COutdoorAirBand.h"

#include <algorithm>

namespace {

constexpr int kBandHours = 24;

// The heating the air of one hour needs to reach the winter state, in place: its warming and its
// humidifying, each where it heats. The total load less its sensible part is the moisture's,
// (W_o − W_n)·(2501 + 1.86·t_n) per kg of dry air, of the sign of the moisture difference alone.
// 0 where the air needs neither.
void HeatHour(float& total, float& sensible, bool sensibleOnly)
{
    const float warming = std::min(sensible, 0.0f);
    const float humidifying = sensibleOnly ? 0.0f : std::min(total - sensible, 0.0f);
    total = warming + humidifying;
    sensible = warming;
}

} // namespace

void COutdoorAirBand::Heated(float* total, float* sensible)
{
    Treat(total, sensible, total, sensible, HeatedHours().set(), true, false);
}

void COutdoorAirBand::Treat(float* total, float* sensible, const float* otherTotal,
                            const float* otherSensible, HeatedHours heated, bool band, bool sensibleOnly)
{
    // A heating plant, or the unit that brings the air up to the winter state, warms and humidifies
    // each where the air falls short and turns no moisture into heat, whatever the room around it
    // does. At an hour that is not heated, air holding more heat (enthalpy) than the summer state is
    // cooled down to it; any other air is warmed where colder than the winter state and humidified
    // where drier, each by its own test: cool air whose moisture lifts its enthalpy above the winter
    // state is warmed all the same, as it would be at a heated hour.
    const float* otherJudged = sensibleOnly ? otherSensible : otherTotal;
    for (int h = 0; h < kBandHours; ++h) {
        if (heated[static_cast<size_t>(h)] || (band && !(otherJudged[h] > 0))) {
            HeatHour(total[h], sensible[h], sensibleOnly);
            continue;
        }
        total[h] = otherTotal[h];
        sensible[h] = otherSensible[h];
    }
}
