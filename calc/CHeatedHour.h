#pragma once

#include <bitset>

// One hour of a room as its plant meets it, where moisture is never heat. Loads in W, cooling
// positive; a room's latent load is its full load less its sensible one.
// - Where the room's heating counts (a month or day of the heating season, the winter design day),
//   the hour is heated when the room's sensible load heats, however its moisture lifts its full
//   load. Where it does not, an hour whose full load cools is cooled, as cooling always judges.
// - A heated hour charges the room its sensible load alone: its moisture warms nothing, and a
//   heating plant does not dry it. Any other hour charges the room its full load.
// - The room's moisture spares the humidifying of its outdoor air, never more, at every hour the
//   room is not cooled; at a cooled hour the cooling dries it.
// So the heating's full load is its sensible load plus min(humidifying + latent, 0).
class CHeatedHour
{
public:
    // The hours of a day at which the room is heated.
    using Hours = std::bitset<24>;

    static bool IsHeated(float full, float sensible, bool heatingCounts)
    {
        return sensible < 0 && (heatingCounts || !(full > 0));
    }
    // The room's full load as charged.
    static float RoomFull(float full, float sensible, bool heated) { return heated ? sensible : full; }
    // The room's moisture left to spare humidifying (W): its latent load, but where it is cooled.
    static float SpareLatent(float full, float sensible, bool heated)
    {
        return heated || !(full > 0) ? full - sensible : 0.0f;
    }

    // The outdoor air's full load (total, 24 hours, in place) less the humidifying that the room's
    // moisture spares (latent, from SpareLatent): at the hours its air is warmed and humidified
    // (total <= sensible <= 0) the humidifying total − sensible becomes min(total − sensible +
    // latent, 0). Air charged as cooling or let in untreated is left as it is.
    static void SpareHumidifying(float* total, const float* sensible, const float* latent);

    // A day whose room's heating counts at every hour (a winter design day), 24 hours in place: the
    // room's full load (full, beside its sensible load) as charged, and its outdoor air's full load
    // (airTotal, beside airSensible) less the humidifying the room's moisture spares, that moisture
    // at zoneShare (the conditioned zone's share of a stratified room's loads, else 1). A day summed
    // whole (summedWhole), a gain offsetting the air's heating rather than cooled, is heated at every
    // hour: no hour's moisture is heat, and every hour's spares the humidifying.
    static void DesignDay(float* full, const float* sensible, float* airTotal, const float* airSensible,
                          double zoneShare = 1.0, bool summedWhole = false);
};
