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
    // does. Whether an hour that is not heated needs that is judged on the air's enthalpy, its heat
    // and moisture together: air cooler than the winter state that holds more heat lies between the
    // states and is let in untreated, air warmer than it that holds less heat is brought up to it;
    // air cooler than the summer state that holds more heat is above it and cooled down to it.
    const float* winterJudged = sensibleOnly ? sensible : total;
    const float* otherJudged = sensibleOnly ? otherSensible : otherTotal;
    for (int h = 0; h < kBandHours; ++h) {
        if (heated[static_cast<size_t>(h)] || (band && winterJudged[h] < 0)) {
            HeatHour(total[h], sensible[h], sensibleOnly);
            continue;
        }
        const bool takesOther = !band || otherJudged[h] > 0;
        total[h] = takesOther ? otherTotal[h] : 0.0f;
        sensible[h] = takesOther ? otherSensible[h] : 0.0f;
    }
}
