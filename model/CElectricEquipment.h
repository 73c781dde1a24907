#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

#include <QStringList>

class CLIB_RoomOccupation;
class COccupationFields;

// Electric motor equipment of a room (type 8, table ElectricEquipment).
class CElectricEquipment : public CLoadElement
{
public:
    CElectricEquipment() : CLoadElement(8) {}

    // The efficiency a new motor takes, motor and machine in the room (location 0).
    static constexpr double DefaultMotorEfficiency = 0.8;

    int EquipmentLocation = 0; // 0 motor and machine in the room, 1 motor only, 2 machine only

    // The captions of EquipmentLocation 0 to 2, as the pages list them.
    static QStringList LocationNames();
    int TypeP = 0;             // unit of Power: 0 total W, non-zero W per m² of floor
    double Power = 0;
    // The size the room's use last gave it (UseSizingOf's Given), 0 for none: what it holds is the
    // use's while it holds that size (UseGaveHeld); UseSizeUntold where an upgrade could not tell.
    double UseSize = 0;
    double SimultaneousUseCoefficient = 0;
    double ElectromotorEfficient = 0;
    double HumidityLoad = 0; // g/h
    double InputPowerCoefficient = 0;
    double LoadMultiple_Move = 0;       // load coefficient
    double InputPowerMultiple_Move = 0; // usage coefficient

    // Coefficient 1.0, efficiency 0.8, load 0.5, usage 0.8, input power 0.25; with a room above,
    // power, unit, coefficient and schedule of the room's use, else no power and the default
    // schedule. Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // Schedule ("ElectricEquipmentScheduleName"); Power and TypeP ("ElectricEquipmentPower"), a
    // power above 0 taken as heat at full use (location 0, efficiency, load, usage and input-power
    // coefficients 1), a power of 0 being none given: the power the room's former use gave (former,
    // when known) goes to 0, one of the element's own stays; coefficient ("ElectricUseCoefficient"),
    // as the fields ask. A power given goes only where takes (another of the kind in the room takes
    // it: this one keeps its own). Changes only the object.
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
