#pragma once
#include "calc/CRoomLoadEngineBase.h"

#include <QString>

class CBuilding;
class CRoom;

// The values the room engine works out once per room before the work of the design type, read by
// every design-type branch. Lives for one call of CCalculate_Manager::CalculateRoomLoads.
struct RoomCalcContext
{
    // Captions of the room's node and its ancestors below the root, top first, joined with "~".
    QString RoomPath;
    // Winter outdoor wet bulb (℃); 0 when the psychrometric library is missing.
    double OutdoorWetBulb = 0;
    CRoom* Room = nullptr;         // not owned: the element behind the room's entry
    CBuilding* Building = nullptr; // not owned: the element of the current building
    // WinterHeatRebateCoefficient when the room's IsWinterHeatRebateCoefficient is 1, else 1.
    double HeatRebateFactor = 1.0;
    // Heights (m) of the building's above-ground storeys summed, and how many they are.
    double AboveGroundHeight = 0;
    int StoreyCount = 0;
    // 1 + "ACLoadPlusPercent" / 100, applied only when it differs from 1 by more than 0.0001.
    double CoolPlusFactor = 1.0;
    bool CoolPlusOn = false;
    bool SteadyFreshAir = false;
    double FullYearPlusFactor = 1.0;
    double HeatPlusFactor = 1.0;
    bool HeatPlusOn = false;
    // ACRoomQuantity = 1 and ACHRoomQuantity = 1 exactly.
    bool SummerCooling = false;
    bool WinterAC = false;
    float PersonsPerArea = 0;   // persons per m²
    float OutdoorAirVolume = 0; // m³/h
    int NetWallArea = 0;        // non-zero: walls and roofs pass their area net of their openings
    bool CalcInfiltration = false;
    float WinterGainFactor = 1.0f;
    // The moisture of people, equipment and food in winter (a winter step, the winter design day)
    // counts times WinterGainFactor, as the library counts their heat: both or neither.
    void ScaleWinterMoisture(float* values24) const;
    // 0 after the set-up; the estimate and detailed branches read "IsWinterACLoadSteady" into it.
    int WinterSteady = 0;
    const CElementDetailCallback* DetailCallback = nullptr; // null or empty: none
    // Rates 0 to 6 as the library's detail tail writes them; for an outside door or window by the
    // crack method, with DetailInfiltration 1, 7 to 12 hold its crack length l (m), L0 (m³/(m·h)), m, the
    // air L (m³/h), the tightness grade (0 to 4: I to V) and C_r.
    float DetailRates[13]{};
    // How the opening in hand lets air in: 0 not an opening, 1 by its cracks, 2 by the room's air
    // changes.
    int DetailInfiltration = 0;
    float DetailBlocks[8][24]{};
    float DetailExtra[24]{};

    // Takes the room's result record and fills the context (path and wet bulb already set); false,
    // with the record reset, for a room the design type does not concern. Raises on a failed query
    // or a value that does not convert.
    bool Prepare(CCalculate_Manager& manager, CCalculate_Room& room);
};

// Summer and winter sides of the season pairs, summer first.
enum ACSeason : int
{
    Summer = 0,
    Winter = 1
};

// The design weather and settings of the detailed air-conditioning calculation, read once at the
// start of the branch. Arrays indexed by ACSeason hold the July value at 0 and the January value
// at 1. Every value is narrowed to the 32-bit float the library takes.
struct ACDesignConditions
{
    float Latitude = 0;
    float Longitude = 0;
    float SummerDryBulb = 0;     // summer design dry bulb
    float WinterDryBulb = 0;     // winter design dry bulb
    float SummerWetBulb = 0;     // summer design wet bulb
    float SummerMeanDryBulb = 0; // summer daily mean design dry bulb
    float Pressure[2]{};         // Pa
    float SummerWindSpeed = 0;
    float WinterWindSpeed = 0;
    int GroundGrade = 0;
    float TimeZone = 0;
    float GroundTemperature[2]{}; // July, January
    float HourlyDryBulb[2][24]{}; // July, January rows of the design temperature table
    float HourlyWetBulb[2][24]{};
    float MaxDryBulb[2]{};      // largest of the row's 24 dry bulbs
    float RoomTemperature[2]{}; // the room's SummerACTemperature, WinterACTemperature
    float RoomRH[2]{};          // the room's SummerACRH, WinterACRH (percent)
    float Height = 0;           // the room's Height
    float StoreyElevation = 0;  // elevation (m) of the storey being calculated
    // "HeatingLoadCoefficient_North", "_East", "_SouthEast", "_South", in that order.
    float OrientationCoef[4]{};
    // "ContainSunSolarWinter" = 1: winter solar gains are kept.
    bool ContainSunSolarWinter = true;
    int WinterSteadyFlag = 0; // 1 when RoomCalcContext::WinterSteady is non-zero

    static int Month(ACSeason s) { return s == Summer ? 7 : 1; }
    static int WinterFlag(ACSeason s) { return s == Summer ? 0 : 1; }
    // The steady flag of a call: 0 in summer.
    int SteadyFlag(ACSeason s) const { return s == Summer ? 0 : WinterSteadyFlag; }
    // Third value of the inner design block: the summer daily mean, or the winter design dry bulb.
    float InnerMean(ACSeason s) const { return s == Summer ? SummerMeanDryBulb : WinterDryBulb; }
};
