#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

class CLIB_RoomOccupation;
class COccupationFields;

// Electronic equipment of a room (type 7, table ElectronicEquipment). HeatReleaseUnit and the
// second coefficient set are stored for the page and the calculation, which give them meaning.
class CElectronicEquipment : public CLoadElement
{
public:
    CElectronicEquipment() : CLoadElement(7) {}

    int TypeP = 0; // unit of Power: 0 total W, non-zero W per m² of floor
    double Power = 0;
    // The size the room's use last gave it (UseSizingOf's Given), 0 for none: what it holds is the
    // use's while it holds that size (UseGaveHeld); UseSizeUntold where an upgrade could not tell.
    double UseSize = 0;
    double SimultaneousUseCoefficient = 0;
    double UsageCoefficient = 0;
    double LoadCoefficient = 0;
    double HeatRelease = 0; // load entered directly
    int HeatReleaseUnit = 0;
    int EleCatMethod = 0;    // 0 as heating equipment, 1 as motor equipment, 2 direct load, 3 office
    double PowerDensity = 0; // W/m²
    double NormalSimUseCoefficient = 0;
    double NormalUsageCoefficient = 0;
    double NormalLoadCoefficient = 0;

    // Coefficients 1.0, 0.8, 0.5 (both sets), nothing entered directly; with a room above, the
    // room's use as ApplyOccupation takes it, else no power and the default schedule. Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // Schedule ("ElectronicEquipmentScheduleName"); Power and TypeP, read by method 0 with usage and
    // load coefficients 1 ("ElectronicEquipmentPower"); the simultaneous use coefficient of methods 0
    // and 1 ("ElectronicUseCoefficient"), as the fields ask. A power of 0 is none given: a power the
    // room's former use gave (former, when known; SizedBy) goes to 0 in the method that holds it, one
    // of the element's own stays. A power given goes only where takes (another of the kind in the
    // room takes it: this one keeps its own, by its own method).
    // Changes only the object.
    EUseSizing ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                               const CLIB_RoomOccupation* former = nullptr, bool takes = true);
    // What the element holds of the power the room's former use (null when unknown) gave: a use
    // gives by the default method or, as a density, the office method; the other methods hold their own.
    SUseHold UseHold(const CLIB_RoomOccupation* former) const;

    // Power × area when TypeP is non-zero, else Power.
    double GetPower(float area) const;
    // Whether the element holds the heat the use gives: the use's power as the use gives it (method
    // 0, its unit), or a use's power per m² as the power density of method 3, which the room takes as
    // heat as it is. Never for a use that gives none.
    bool SizedBy(const CLIB_RoomOccupation& use) const;
    // The power (the density, under the office method) a use gave goes: 0, and nothing recorded as the use's.
    void DropUseSize();

    // The method a use's power is read by: the power as heat, times the three coefficients.
    static constexpr int kUseMethod = 0;
    // The method of office and electric appliances: a power density (W/m²) taken as heat.
    static constexpr int kDensityMethod = 3;
    // Method 1 takes the equipment as electric motors of this efficiency whose driven machines stand
    // outside the room: the room gets the motors' losses, (1 − η)/η of the power they deliver.
    static constexpr double MotorEfficiency = 0.84;

    // What the loads take by EleCatMethod: the power (W, or W per m² of floor) of method 0 and 1,
    // the heat release entered of method 2 and the power density of method 3, and the three
    // coefficients that scale it (simultaneous use, usage, load); NaN for a coefficient the method
    // does not take. Method 1 also takes MotorEfficiency (NaN for the others). An unknown method
    // takes nothing: power NaN.
    struct SMethodInput
    {
        double Power;
        bool PerArea;
        double Coefficients[3];
        double Efficiency;
    };
    SMethodInput MethodInput() const;
    // The caption of a method 0..3, as the page offers it; empty for another.
    static QString MethodName(int method);
};
