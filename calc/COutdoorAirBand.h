#pragma once

#include <bitset>

// The outdoor air of a room kept between its two indoor states: the winter state is the least the
// air is brought up to and the summer state the most it is brought down to; air between the two is
// let in untreated. Loads in W, cooling positive, 24 hours.
class COutdoorAirBand
{
public:
    // The hours of a day at which the room is heated.
    using HeatedHours = std::bitset<24>;

    // The air of a day whose room is heated at every hour (a winter design day): Treat with every
    // hour heated.
    static void Heated(float* total, float* sensible);

    // Hour by hour: total and sensible hold the loads of the air brought to the winter state, other
    // those of the air brought to the state it is taken to else (the summer state in the band, the
    // step's own state outside it), and total and sensible receive what the air is charged.
    // - Wherever the air is heated it is charged its warming, the sensible load where that heats, and
    //   its humidifying, the moisture's part where that heats, never its total heat: no credit for
    //   moisture above the winter state nor for warmth above its temperature; 0 where it needs
    //   neither (a heating plant neither cools nor dries). It is heated at every heated hour, and at
    //   any other hour in the band where it is not cooled: one test by temperature and one by
    //   moisture, whatever the room's own load.
    // - At other hours in the band it is cooled, by the summer state's loads, where it holds more
    //   heat (enthalpy) than that state; outside the band it takes other's loads.
    // A load that counts the sensible part alone (sensibleOnly) is judged and charged by it alone.
    static void Treat(float* total, float* sensible, const float* otherTotal, const float* otherSensible,
                      HeatedHours heated, bool band, bool sensibleOnly);
};
