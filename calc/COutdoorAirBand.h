#pragma once

// The outdoor air of a winter month or day: the winter state is the least the air is brought up to
// and the summer state the most it is brought down to; air between the two is let in untreated.
class COutdoorAirBand
{
public:
    // Hour by hour over 24 hours: total and sensible hold the loads (W, cooling positive) of the air
    // brought to the winter state and receive those of the state it is brought to: the winter
    // state's where they heat, else the summer state's (summerTotal, summerSensible) where they
    // cool, else 0. The air is judged by its total load, or by its sensible load where sensibleOnly
    // (the form in which the hour's outdoor-air load counts).
    static void Treat(float* total, float* sensible, const float* summerTotal, const float* summerSensible,
                      bool sensibleOnly);
};
