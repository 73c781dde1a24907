#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

class CLIB_RoomOccupation;
class COccupationFields;

// The lighting of a room (type 5, table Lighting). Lamp powers in W.
class CLighting : public CLoadElement
{
public:
    CLighting() : CLoadElement(5) {}

    double SimultaneousUseCoefficient = 0;
    double LampPower = 0;                        // incandescent
    double ConcealedFluorescencePower = 0;       // fluorescent in a ceiling glass cover
    double ExposedFluorescencePower_Inside = 0;  // exposed, ballast inside the room
    double ExposedFluorescencePower_Outside = 0; // exposed, ballast outside the room
    int LampshadeType = 0;                       // 0 with holes, 1 without

    // Coefficient 0.65, no lamps, lampshade 0; with a room above, the lamp power, schedule and
    // coefficient of the room's use (no lamps where a lighting of the room, as the file holds it,
    // already holds the room's or its use's standard over its floor), else the default lighting
    // schedule. Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // "LightingPower": the use's W/m² times the room's floor area (CRoom::FloorArea) goes into the
    // lamp column chosen by the default LightingPowerTo (0 LampPower, 1 concealed, 2 exposed
    // inside, 3 exposed outside) and the other three become 0; any other choice leaves the four
    // unchanged. A use of 0 W/m² gives no lamps: lamps the room's former density gave (hold, as
    // DensityHold tells) go to 0, lamps typed stay. Lamps given go only where takes (another
    // lighting of the room takes them: this one keeps its own). "LightScheduleName": the schedule.
    // "SimultaneousUseCoefficient": the coefficient. The names are the record columns the fields ask
    // for. Changes only the object.
    EUseSizing ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                               SUseHold hold = {}, bool takes = true);
    // The four lamp powers together, W.
    double Lamps() const;
    // What the lamps hold of a lighting density (W/m²) over a floor (m²): whether they are its
    // product, within what a rounding of the floor (CRoom::AreaStep) moves it, and whether they hold any.
    SUseHold DensityHold(double density, double floorArea) const;
    // The room's lighting power (W) into the lamp column the default LightingPowerTo names
    // (0 LampPower, 1 concealed, 2 exposed inside, 3 exposed outside) and 0 into the other three;
    // any other target changes nothing. Changes only the object.
    void SetLampPower(int target, double power);

    // Stores the page's columns and then the position of this element's row (found by ID) on the
    // element's data set; hides the generic update on purpose, as the room page and bulk editing
    // write lighting this way. Returns the rows changed: 0 (and no position written) when the row
    // is gone or the element has no data set. A failing statement raises
    // "执行数据发生异常:\n%s\n执行的语句:%s".
    int UpdateRecord();
};
