#include "calc/COutdoorAirBand.h"

void COutdoorAirBand::Treat(float* total, float* sensible, const float* summerTotal, const float* summerSensible,
                            bool sensibleOnly)
{
    // Judged on the air's enthalpy, its heat and moisture together as the total load counts them,
    // never on its dry bulb alone: air cooler than the summer state that holds more heat is above it
    // and cooled down to it, air warmer than the winter state that holds less heat is below it and
    // heated up to it. Humidity alone decides nothing: air moister than the summer state that holds
    // less heat would count its drying as heating by its enthalpy difference to that state. A load
    // that counts the sensible part alone sees the dry bulb alone.
    const float* winterJudged = sensibleOnly ? sensible : total;
    const float* summerJudged = sensibleOnly ? summerSensible : summerTotal;
    for (int h = 0; h < 24; ++h) {
        if (winterJudged[h] < 0)
            continue;
        const bool cools = summerJudged[h] > 0;
        total[h] = cools ? summerTotal[h] : 0.0f;
        sensible[h] = cools ? summerSensible[h] : 0.0f;
    }
}
