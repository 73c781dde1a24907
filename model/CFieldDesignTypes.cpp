#include "model/CFieldDesignTypes.h"

#include <initializer_list>

namespace {
// Design types as bits: 0 and 1 the quick estimates from the room's indexes, 2 the intelligent
// estimate, 3 the detailed run, 4 and 5 the monthly and daily runs, 6 to 8 the heating runs.
constexpr unsigned Types(std::initializer_list<int> types)
{
    unsigned bits = 0;
    for (int type : types)
        bits |= 1u << type;
    return bits;
}
constexpr unsigned kAirConditioning = Types({0, 1, 2, 3, 4, 5});
constexpr unsigned kCoolingRuns = Types({2, 3, 4, 5}); // the runs that read the room's conditions
constexpr unsigned kDetailed = Types({3});
constexpr unsigned kHeating = Types({6, 7, 8});

struct SOffered
{
    int Type;
    unsigned DesignTypes;
    std::initializer_list<const char*> Columns;
};

const SOffered kOffered[] = {
    // Room: the counting flags and conditions of the air-conditioning runs and of the heating runs;
    // the indexes of the estimates.
    {3, kAirConditioning, {"ACRoomQuantity", "ACHRoomQuantity", "IsWinter_Heat_Transfer"}},
    {3, kCoolingRuns, {"SummerACTemperature", "WinterACTemperature", "TemperatureVariation", "SummerACRH",
                       "WinterACRH", "RHVariation", "RoomType", "LightingPower", "PeopleDensity",
                       "InputTypeofPeopleDensity", "OutsideAirSupply", "InputTypeofOutsideAirSupply", "ScheduleName",
                       "Noise", "MaximumAirVelocity", "IsWinterHeatRebateCoefficient", "WinterHeatRebateCoefficient",
                       "Is_WinterHeatGainCoefficient", "WinterHeatGainCoefficient"}},
    {3, kDetailed, {"IsFenCengAir", "FenCengAir", "WindQuantity", "WindFanTemRise", "WindPipeTemRise", "Fan_Time",
                    "Maintenance_Gain", "Maintenance_Time", "NewWind_Type", "NewWind_Temp_St", "NewWind_Temp_Wt",
                    "NewWind_Humidity_Sh", "NewWind_Humidity_Wh"}},
    {3, kHeating, {"HLRoomQuantity", "WinterHeatingTemperature", "TemperatureVariation_Heating", "WinterHeatingRH",
                   "RHVariation_Heating", "BuildingType", "PartitionType", "IsIndustryBuilding",
                   "TemperatureGradient", "IsHeating_Flood_Solar", "IsHouseholdMetering"}},
    {3, Types({0, 1}), {"TotalCoolIndex", "TotalHeatIndex"}},
    {3, Types({1, 2}), {"EnclosureCoolIndex", "EnclosureHeatIndex"}},
    {3, Types({1}), {"PeopleCoolIndex", "PeopleHeatIndex", "OutsideAirCoolIndex", "OutsideAirHeatIndex",
                     "OthersCoolIndex", "PthersHeatIndex"}},
    // Outside windows and doors: the air let in through their cracks and by an opened door heats.
    {10, kHeating, {"ApertureLength"}},
    {11, kHeating, {"ApertureLength", "IsColdAir", "DoorType"}},
    // What lies beyond an inside wall, a ceiling or a floor, for the air-conditioning runs and for
    // the heating runs; a slab's winter heat for the runs that calculate hour by hour.
    {13, kAirConditioning,
     {"AdjacentRoomStatus", "Summer_NearRoomDeltaT", "Winter_NearRoomDeltaT", "Coefficient", "Winter_Heat_Transfer"}},
    {13, kHeating, {"AdjacentRoomStatus_Heating", "AdjacentRoomName", "Temperature_Range", "TransHeat_Between"}},
    {16, kAirConditioning, {"AdjacentRoomStatus", "NearRoomDeltaT_Sum", "NearRoomDeltaT_Win", "Coefficient_Value"}},
    {16, Types({3, 4, 5}), {"bWinter_Heat_Transfer"}},
    {16, kHeating,
     {"AdjacentRoomStatus_Heating", "AdjacentRoomName", "AdjacentRoomStoreyName", "Temperature_Range",
      "TransHeat_Between"}},
    {21, kAirConditioning, {"AdjacentRoomStatus", "NearRoomDeltaT_Sum", "NearRoomDeltaT_Win", "Coefficient_Value"}},
    {21, Types({3, 4, 5}), {"bWinter_Heat_Transfer"}},
    {21, kHeating,
     {"AdjacentRoomStatus_Heating", "AdjacentRoomName", "AdjacentRoomStoryName", "Temperature_Range",
      "TransHeat_Between"}},
    // Food: the chemical reactions of the detailed run.
    {25, kDetailed, {"Chemistry_NoRatio", "Chemistry_Ratio", "Chemistry_Max_Value", "Chemistry_Heat_Value",
                     "Chemistry_Moisure_Gain", "Chemistry_Time"}},
};
} // namespace

bool CFieldDesignTypes::Offered(int type, const QString& column, int designType)
{
    if (designType < 0 || designType > 8)
        return false;
    for (const SOffered& entry : kOffered)
        if (entry.Type == type)
            for (const char* listed : entry.Columns)
                if (column == QLatin1String(listed))
                    return (entry.DesignTypes >> designType) & 1u;
    return true;
}
