#pragma once

// The outdoor air of a room kept between its two indoor states: the winter state is the least the
// air is brought up to and the summer state the most it is brought down to; air between the two is
// let in untreated. Loads in W, cooling positive, 24 hours.
class COutdoorAirBand
{
public:
    // The air of hours at which the room is heated: total and sensible hold the loads of the air
    // brought to the winter state and receive what heating it needs, its warming where it is colder
    // than that state and its humidifying where it is drier, 0 else. A heating plant neither turns
    // the moisture of air moister than the state into heat nor dries it.
    static void Heated(float* total, float* sensible);

    // Hour by hour: total and sensible hold the loads of the air brought to the winter state and
    // receive those of the state it is brought to. At hours the room is heated (heated) the air is
    // heated as Heated says where it needs it; at other hours it is brought up to the winter state
    // by its total load where it holds less heat (enthalpy) than that state. Air heated neither way
    // is brought down to the summer state (summerTotal, summerSensible) where it holds more heat
    // than that, else left untreated (0). A load that counts the sensible part alone (sensibleOnly)
    // sees the dry bulb alone.
    static void Treat(float* total, float* sensible, const float* summerTotal, const float* summerSensible,
                      bool heated, bool sensibleOnly);
};
