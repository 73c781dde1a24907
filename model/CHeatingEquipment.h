#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

class CLIB_RoomOccupation;
class COccupationFields;

// Electric heating equipment of a room (type 6, table HeatingEquipment).
class CHeatingEquipment : public CLoadElement
{
public:
    CHeatingEquipment() : CLoadElement(6) {}

    int TypeP = 0; // unit of Power: 0 total W, non-zero W per m² of floor
    double Power = 0;
    // The size the room's use last gave it (UseSizingOf's Given), 0 for none: what it holds is the
    // use's while it holds that size (UseGaveHeld); UseSizeUntold where an upgrade could not tell.
    double UseSize = 0;
    double SimultaneousUseCoefficient = 0;
    double UsageCoefficient = 0;
    double LoadCoefficient = 0;
    double VentilationCoefficient = 0;
    double HumidityLoad = 0; // g/h

    // Coefficients 1.0, 0.8, 0.5, 1.0; with a room above, power, unit, coefficient and schedule of
    // the room's use, else no power and the default schedule. Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // Schedule ("HeatingEquipmentScheduleName"); Power and TypeP ("HeatingEquipmentPower"), a power
    // above 0 taken as heat at full use (usage, load and ventilation coefficients 1), a power of 0
    // being none given: the power the room's former use gave (former, when known) goes to 0, one of
    // the element's own stays; coefficient ("HeatingUseCoefficient"), as the fields ask. A power
    // given goes only where takes (another of the kind in the room takes it: this one keeps its own).
    // Changes only the object.
    EUseSizing ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                               const CLIB_RoomOccupation* former = nullptr, bool takes = true);
    // What the element holds of the power the room's former use (null when unknown) gave.
    SUseHold UseHold(const CLIB_RoomOccupation* former) const;
    // Whether the element holds the power the use gives, in its unit: never for a use that gives none.
    bool SizedBy(const CLIB_RoomOccupation& use) const;
    // The power a use gave goes: 0, and nothing recorded as the use's.
    void DropUseSize();

    // Power × area when TypeP is non-zero, else Power.
    double GetPower(float area) const;
};
