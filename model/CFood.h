#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

class CLIB_RoomOccupation;
class COccupationFields;

// Food and chemical reactions in a room (type 25, table Food).
class CFood : public CLoadElement
{
public:
    CFood() : CLoadElement(25) {}

    int PeopleQuantity = 0; // diners
    // The size the room's use last gave it (UseSizingOf's Given), 0 for none: what it holds is the
    // use's while it holds that size (UseGaveHeld); UseSizeUntold where an upgrade could not tell.
    double UseSize = 0;
    double PeopleClassifyCoeffient = 0;
    double Chemistry_NoRatio = 0;      // incomplete combustion coefficient
    double Chemistry_Ratio = 0;        // chemical reaction load coefficient
    double Chemistry_Max_Value = 0;    // m³/h
    double Chemistry_Heat_Value = 0;   // kJ/m³
    double Chemistry_Moisure_Gain = 0; // kg of water per m³ of fuel
    QString Chemistry_Time;            // chemical reaction schedule

    // Keeps Name. Group coefficient 0.9, combustion 0.95, the default food and chemical reaction
    // schedules, diners from the room's people density (0 without a room above). Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // "FoodPeopleDensity" asked for: diners = the use's diners per m² × the room's Area column, cut to the
    // whole number (DinersOf); a use of 0 diners per m² gives none: the diners the room's former use
    // gave (former, when known) go to 0, the element's own stay. "PeopleScheduleName": the diners'
    // schedule is the use's people schedule; "Chemistry_Time": the chemical reaction schedule.
    // Diners given go only where takes (another of the kind in the room takes them: this one keeps
    // its own). Changes only the object.
    EUseSizing ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                               const CLIB_RoomOccupation* former = nullptr, bool takes = true);
    // What the element holds of the diners the room's former use (null when unknown) gave a room of
    // that Area.
    SUseHold UseHold(const CLIB_RoomOccupation* former, double area) const;
    // The diners the use gives a room whose Area column holds the area (m²): its diners per m² times
    // the area, cut to the whole number; 0 for a use that gives none.
    static int DinersOf(const CLIB_RoomOccupation& use, double area);
    // Whether the element holds the diners the use gives a room of that Area: never for a use that
    // gives none.
    bool SizedBy(const CLIB_RoomOccupation& use, double area) const;
    // The diners a use gave goes: 0, and nothing recorded as the use's.
    void DropUseSize();
    // Whether the diners held are those a use gave (UseGaveHeld), the use being, for diners given
    // before they were recorded, the one known to have given them to a room of that Area.
    bool GaveHeld(const CLIB_RoomOccupation* use, double area) const;
    // The diners the use gives a room of that Area, recorded as the use's.
    void TakeDinersOf(const CLIB_RoomOccupation& use, double area);
};
