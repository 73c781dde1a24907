/*
 * Adjusts the 24 hourly loads of a heated room and its outdoor air in place. DesignDay works out
 * the moisture left over at each hour and hands it to SpareHumidifying, which takes it off the
 * humidifying of the air.
 */
#include "calc/CHeatedHour.h"

#include <algorithm>

void CHeatedHour::SpareHumidifying(float* total, const float* sensible, const float* latent)
{
    constexpr int kHours = 24;
    for (int h = 0; h < kHours; ++h) {
        if (!(total[h] <= sensible[h] && sensible[h] <= 0))
            continue;
        // Only the room's gains of moisture spare anything; none of its elements dries the air.
        const float humidifying = total[h] - sensible[h];
        // With total -500, sensible -300 and latent 80, the humidifying of -200 shrinks to -120
        // and total becomes -420. A latent load of 250 stops at 0, so total becomes -300.
        total[h] = sensible[h] + std::min(humidifying + std::max(latent[h], 0.0f), 0.0f);
    }
}

void CHeatedHour::DesignDay(float* full, const float* sensible, float* airTotal, const float* airSensible,
                            double zoneShare, bool summedWhole)
{
    constexpr int kHours = 24;
    float latent[kHours];
    for (int h = 0; h < kHours; ++h) {
        const bool heated = summedWhole || IsHeated(full[h], sensible[h], true);
        // Taken before the next statement overwrites full, because the latent load is the
        // uncharged full load less the sensible one.
        latent[h] = static_cast<float>(SpareLatent(full[h], sensible[h], heated) * zoneShare);
        full[h] = RoomFull(full[h], sensible[h], heated);
    }
    SpareHumidifying(airTotal, airSensible, latent);
}
