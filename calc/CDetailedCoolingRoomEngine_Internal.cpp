// Detailed air-conditioning loads of a room: outdoor air and the internal loads (people, lighting,
// equipment, food with its chemical reaction, water surfaces, infiltration).
#include "calc/ArraySums.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CDetailedCoolingRoomEngine.h"
#include "calc/CElementSchedule.h"
#include "calc/COutdoorAirBand.h"
#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CEvaporating.h"
#include "model/CFood.h"
#include "model/CHeatingEquipment.h"
#include "model/CInfiltration.h"
#include "model/CLighting.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>

namespace {

// The library calls here receive no array length, and FindAbsPeak24 has the day's length in its
// name, so this constant cannot change on its own without breaking the hourly arrays passed around
// below.
constexpr int Hours = 24;
// Both enumerators serve directly as row numbers of two-row arrays, here and in the design
// conditions, so they have to stay 0 and 1 in some order. The loops below run summer first.
constexpr ACSeason Seasons[] = {Summer, Winter};

// Element type codes of the room's lists read here.
constexpr int HeatingEquipmentKind = 6;
constexpr int ElectronicEquipmentKind = 7;
constexpr int ElectricEquipmentKind = 8;
constexpr int FoodKind = 25;
constexpr int EvaporatingKind = 26;
constexpr int InfiltrationKind = 27;

// Result arrays of the detailed record written here.
enum ResultArray : int
{
    // The numbers are row indexes into result.Hourly, so changing one sends its values to another
    // quantity's row. Rows 8 to 12, 17 and 50 to 109 lie between the listed ones and are not
    // written in these methods.
    IndoorCoolTotal = 2,
    IndoorCoolSensible = 3,
    SummerMoisture = 4,
    SummerAirVolume = 5,
    FreshAirCoolTotal = 6,
    FreshAirCoolSensible = 7,
    WinterIndoorCoolTotal = 13,
    WinterIndoorCoolSensible = 14,
    FreshAirHeatTotal = 15,
    FreshAirHeatSensible = 16,
    WinterMoisture = 18,
    WinterAirVolume = 19,
    PeopleSummerTotal = 20,
    PeopleSummerSensible = 21,
    PeopleSummerMoisture = 22,
    PeopleWinterTotal = 23,
    PeopleWinterSensible = 24,
    PeopleWinterMoisture = 25,
    LightingSummer = 26,
    LightingWinter = 27,
    HeatingEquipmentSummer = 28,
    HeatingEquipmentWinter = 29,
    HeatingEquipmentSummerMoisture = 30,
    HeatingEquipmentWinterMoisture = 31,
    ElectronicSummer = 32,
    ElectronicWinter = 33,
    ElectricSummer = 34,
    ElectricWinter = 35,
    ElectricSummerMoisture = 36,
    ElectricWinterMoisture = 37,
    FoodSummer = 38,
    FoodWinter = 39,
    FoodSummerMoisture = 40,
    FoodWinterMoisture = 41,
    WaterSummer = 42,
    WaterWinter = 43,
    WaterSummerMoisture = 44,
    WaterWinterMoisture = 45,
    InfiltrationSummer = 46,
    InfiltrationWinter = 47,
    InfiltrationSummerMoisture = 48,
    InfiltrationWinterMoisture = 49,
    // The chemical reaction rows are assigned for a food element, whereas the other rows listed
    // here are accumulated with Add or AddACSeasonPair.
    ChemicalSummerMoisture = 110,
    ChemicalWinterMoisture = 111,
    ChemicalSummerTotal = 112,
    ChemicalWinterTotal = 113,
    ChemicalSummerLatent = 114,
    ChemicalWinterLatent = 115,
};

using SeasonArrays = float[2][Hours];

// The design-day schedules of the named schedule, indexed by season: January into the winter
// row, July into the summer row, day type 1.
void ReadSeasonSchedules(CCalculate_Manager& manager, const CElementSchedule& schedule, SeasonArrays& schedules)
{
    manager.GetDaySchedule(schedule, ACDesignConditions::Month(Winter), 1, schedules[Winter]);
    manager.GetDaySchedule(schedule, ACDesignConditions::Month(Summer), 1, schedules[Summer]);
}

// The element of an entry, its area brought up to date first. An entry without an element of the
// expected class ends the room's calculation.
template <typename Element> Element& StartElement(CCalculate_Manager& manager, const CBaseData& entry)
{
    manager.ComputeElementArea(entry);
    auto* element = dynamic_cast<Element*>(entry.GetElement());
    // A pointer dynamic_cast gives null both for a missing element and for one of another class,
    // so both cases end in the same exception, which carries the entry's caption. Loads of entries
    // handled before the throw have already been added to the result.
    if (!element)
        throw Exception(QStringLiteral("无法读取元素[%1]").arg(entry.Caption));
    return *element;
}

// Summer outputs take the cooling plus factor; winter outputs of internal gains take it too, but
// never the winter rebate factor.
void ApplyGainFactors(const RoomCalcContext& context, ACSeason season, float* values)
{
    // The last argument of the winter call switches the rebate factor off. Outdoor air and the
    // heat of infiltration need it on, which is why those two methods choose between the factor
    // functions themselves instead of calling this helper.
    if (season == Summer)
        CDetailedCoolingRoomEngine::ApplyACSummerFactors(context, values);
    else
        CDetailedCoolingRoomEngine::ApplyACWinterFactors(context, values, false);
}

// The moisture of people, equipment and food: on the winter design day it takes the winter gain
// coefficient, as their heat does in the library.
void ApplyMoistureFactors(const RoomCalcContext& context, ACSeason season, float* values)
{
    // This suits only moisture whose library call was not given WinterGainFactor, as with
    // GetDL_Person, GetDL_Equipment and GetDL_Addition_Food. The water surface call receives the
    // coefficient itself, so sending its moisture through here would apply it twice.
    if (season == Winter)
        context.ScaleWinterMoisture(values);
    ApplyGainFactors(context, season, values);
}

// Steady outdoor air: every hour that carries a load holds the day's peak.
void FlattenToPeak(float* values)
{
    // The peak has to be read before the loop, because the loop overwrites the values it is taken
    // from.
    const float peak = CCalculate_Manager::FindAbsPeak24(values);
    // Hours at or below the threshold count as having no load and keep their value. A day of 0, 50
    // and 100 becomes 0, 100 and 100, so the hours when the schedule is off stay off.
    for (int h = 0; h < Hours; ++h)
        if (std::fabs(values[h]) > 1e-8f)
            values[h] = peak;
}

// Accumulates instead of assigning, so several entries of one kind sum up in the same result row.
void Add(float* destination, const float* values)
{
    AddArray(destination, values, Hours, false);
}

// Model values are doubles while the library's arrays and most of its parameters are floats. Going
// through this function makes the loss of precision, down to about seven significant digits,
// visible at the call.
float Narrow(double value)
{
    return static_cast<float>(value);
}

} // namespace

// Works on the room itself and not on a list of entries, hence the unnamed room parameter. It
// chooses the indoor reference state and the outdoor weather, lets the library derive air volume,
// total and sensible load per season, applies the factors and adds the outcome to the result. With
// steady outdoor air the rows are finally levelled to their peak.
void CDetailedCoolingRoomEngine::CalculateACOutdoorAir(RoomCalcContext& context,
                                                       const ACDesignConditions& conditions, CCalculate_Room&,
                                                       CCalculate_Result_IsACLoadCalculation& result)
{
    const CRoom& room = *context.Room;
    SeasonArrays schedule{};
    ReadSeasonSchedules(m_manager, CElementSchedule::OutdoorAir(room), schedule);

    float temperature[2];
    float humidity[2];
    // A nonzero type means the room has its own fresh air state for each season. Otherwise the
    // design temperature and humidity of the room take its place.
    if (room.NewWind_Type != 0) {
        temperature[Summer] = Narrow(room.NewWind_Temp_St);
        humidity[Summer] = Narrow(room.NewWind_Humidity_Sh);
        temperature[Winter] = Narrow(room.NewWind_Temp_Wt);
        humidity[Winter] = Narrow(room.NewWind_Humidity_Wh);
    } else {
        // Copies both seasons at once, which works because the design conditions and the local
        // arrays are indexed by the same season values.
        std::copy_n(conditions.RoomTemperature, 2, temperature);
        std::copy_n(conditions.RoomRH, 2, humidity);
    }

    SeasonArrays dryBulb{};
    SeasonArrays wetBulb{};
    // With steady outdoor air each hour gets the same design state, so the weather adds no
    // variation over the day and the schedule alone still differs from hour to hour. The winter
    // wet bulb comes from the context, while the other three values come from the design
    // conditions.
    if (context.SteadyFreshAir) {
        std::fill_n(dryBulb[Summer], Hours, conditions.SummerDryBulb);
        std::fill_n(wetBulb[Summer], Hours, conditions.SummerWetBulb);
        std::fill_n(dryBulb[Winter], Hours, conditions.WinterDryBulb);
        std::fill_n(wetBulb[Winter], Hours, Narrow(context.OutdoorWetBulb));
    } else {
        // Copies 48 values in one run, both season rows together. This relies on the source having
        // the same layout as SeasonArrays, two rows of 24 floats.
        std::copy_n(&conditions.HourlyDryBulb[0][0], 2 * Hours, &dryBulb[0][0]);
        std::copy_n(&conditions.HourlyWetBulb[0][0], 2 * Hours, &wetBulb[0][0]);
    }

    SeasonArrays volume{};
    SeasonArrays total{};
    SeasonArrays sensible{};
    // Receives the last output of the library call, which is not stored. Both seasons may
    // overwrite the same buffer because nobody reads it.
    float unused[Hours]{};
    for (ACSeason s : Seasons) {
        m_manager.CalcLibrary().GetCL_FreshAir_D(context.OutdoorAirVolume, conditions.Pressure[s],
                                                 temperature[s], humidity[s], dryBulb[s], wetBulb[s],
                                                 schedule[s], volume[s], total[s], sensible[s], unused);
        // The winter design day's room is heated: its air is warmed and humidified, never
        // credited with moisture it holds above the winter state.
        if (s == Winter)
            COutdoorAirBand::Heated(total[s], sensible[s]);
        // The true argument lets the winter load of outdoor air take the rebate factor, which the
        // internal gains in ApplyGainFactors do not. The factors come after the winter correction
        // above, so they act on the corrected values.
        if (s == Summer) {
            ApplyACSummerFactors(context, total[s]);
            ApplyACSummerFactors(context, sensible[s]);
        } else {
            ApplyACWinterFactors(context, total[s], true);
            ApplyACWinterFactors(context, sensible[s], true);
        }
    }

    // A steady load is that of the design volume times the schedule's largest factor at every hour
    // the room has air: the volume it is computed from is that too, not the hour's.
    if (context.SteadyFreshAir)
        for (ACSeason s : Seasons)
            FlattenToPeak(volume[s]);
    // An alias for the whole result table, so writing to r changes the caller's result directly.
    float(&r)[CCalculate_Result_IsACLoadCalculation::ArrayCount][Hours] = result.Hourly;
    AddACSeasonPair(context, r[FreshAirCoolTotal], total[Summer], r[FreshAirHeatTotal], total[Winter]);
    AddACSeasonPair(context, r[FreshAirCoolSensible], sensible[Summer], r[FreshAirHeatSensible],
                    sensible[Winter]);
    // Air volumes are added for both seasons and without the load factors, since those were
    // applied only to the total and sensible arrays.
    Add(r[WinterAirVolume], volume[Winter]);
    Add(r[SummerAirVolume], volume[Summer]);

    // Volumes were levelled in their local arrays before being added, but the loads are levelled
    // in the result rows afterwards, so anything already in those rows takes part in the peak.
    // Moving this ahead of the additions would leave the new loads unlevelled.
    if (context.SteadyFreshAir)
        for (int array : {FreshAirHeatTotal, FreshAirHeatSensible, FreshAirCoolTotal, FreshAirCoolSensible})
            FlattenToPeak(r[array]);
}

void CDetailedCoolingRoomEngine::CalculateACPeople(RoomCalcContext& context,
                                                   const ACDesignConditions& conditions,
                                                   CCalculate_Room& room,
                                                   CCalculate_Result_IsACLoadCalculation& result)
{
    const CRoom& element = *context.Room;
    // The library takes the floor area and the person density as separate arguments. The density
    // is already reduced by the people fraction: 0.1 persons per area with a fraction of 0.5 is
    // passed as 0.05, and the area is not multiplied in here.
    const float area = Narrow(element.Area);
    // Each people element takes its share of the room's persons, with its own work and schedule.
    const float persons = Narrow(context.PersonsPerArea * room.PeopleFraction());
    float(&r)[CCalculate_Result_IsACLoadCalculation::ArrayCount][Hours] = result.Hourly;
    for (const auto& entry : room.People) {
        const CPeople& people = StartElement<CPeople>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(people), schedule);
        const float cluster = Narrow(people.PeopleClassifyCoeffient);
        // Computes one season's heat for the current entry and adds it to the two given rows. It
        // captures the entry's schedule and element by reference, so it must not outlive this pass
        // of the loop. The buffers are fresh and zeroed on each call, so nothing carries over
        // between seasons.
        const auto heat = [&](ACSeason s, int totalArray, int sensibleArray) {
            float total[Hours]{}, sensible[Hours]{};
            m_manager.CalcLibrary().GetCL_Person(area, persons, element.RoomType, conditions.RoomTemperature[s],
                                                 people.LaborType, cluster, conditions.SteadyFlag(s),
                                                 ACDesignConditions::WinterFlag(s), context.WinterGainFactor,
                                                 schedule[s], total, sensible);
            ApplyGainFactors(context, s, total);
            ApplyGainFactors(context, s, sensible);
            Add(r[totalArray], total);
            Add(r[sensibleArray], sensible);
        };
        // Heat is computed only for a season that the context has switched on, whereas the
        // moisture below is computed for both seasons regardless.
        if (context.SummerCooling)
            heat(Summer, PeopleSummerTotal, PeopleSummerSensible);
        if (context.WinterAC)
            heat(Winter, PeopleWinterTotal, PeopleWinterSensible);

        for (ACSeason s : Seasons) {
            float moisture[Hours]{};
            // This call has no winter flag and no gain coefficient among its arguments, unlike
            // GetCL_Person, so the winter coefficient has to come from ApplyMoistureFactors
            // afterwards.
            m_manager.CalcLibrary().GetDL_Person(area, persons, conditions.RoomTemperature[s], people.LaborType,
                                                 cluster, schedule[s], moisture);
            ApplyMoistureFactors(context, s, moisture);
            Add(r[s == Summer ? PeopleSummerMoisture : PeopleWinterMoisture], moisture);
        }
    }
}

// Lamps give off heat but no moisture, so this method has a single library call per season and one
// result row for each.
void CDetailedCoolingRoomEngine::CalculateACLighting(RoomCalcContext& context,
                                                     const ACDesignConditions& conditions,
                                                     CCalculate_Room& room,
                                                     CCalculate_Result_IsACLoadCalculation& result)
{
    for (const auto& entry : room.Lighting) {
        const CLighting& lighting = StartElement<CLighting>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(lighting), schedule);
        for (ACSeason s : Seasons) {
            // A season that is switched off is skipped before any work is done. That is why the
            // result below can go through plain Add, where the equipment methods compute both
            // seasons and hand the pair to AddACSeasonPair together with the context.
            if (!(s == Summer ? context.SummerCooling : context.WinterAC))
                continue;
            float out[Hours]{};
            m_manager.CalcLibrary().GetCL_Light(
                context.Room->RoomType, Narrow(lighting.LampPower),
                Narrow(lighting.ExposedFluorescencePower_Outside),
                Narrow(lighting.ExposedFluorescencePower_Inside), Narrow(lighting.ConcealedFluorescencePower),
                Narrow(lighting.SimultaneousUseCoefficient), lighting.LampshadeType, conditions.SteadyFlag(s),
                ACDesignConditions::WinterFlag(s), context.WinterGainFactor, schedule[s], out);
            ApplyGainFactors(context, s, out);
            Add(result.Hourly[s == Summer ? LightingSummer : LightingWinter], out);
        }
    }
}

// Each entry is handled in two passes over the seasons, heat first and then moisture. The heat of
// both seasons goes to the result as a pair along with the context, while the moisture is added
// directly for summer and winter.
void CDetailedCoolingRoomEngine::CalculateACHeatingEquipment(RoomCalcContext& context,
                                                             const ACDesignConditions& conditions,
                                                             CCalculate_Room& room,
                                                             CCalculate_Result_IsACLoadCalculation& result)
{
    const int roomType = context.Room->RoomType;
    const float roomArea = Narrow(context.Room->Area);
    for (const auto& entry : room.Elements(HeatingEquipmentKind)) {
        const CHeatingEquipment& equipment = StartElement<CHeatingEquipment>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(equipment), schedule);
        SeasonArrays load{};
        SeasonArrays moisture{};
        // The room area is passed in so that the element can work out its power from it; the value
        // does not depend on the season and is therefore taken once before the loops.
        const float power = Narrow(equipment.GetPower(roomArea));
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetCL_HeatingEquipment(
                roomType, power, Narrow(equipment.SimultaneousUseCoefficient),
                Narrow(equipment.UsageCoefficient), Narrow(equipment.LoadCoefficient),
                Narrow(equipment.VentilationCoefficient), conditions.SteadyFlag(s),
                ACDesignConditions::WinterFlag(s), context.WinterGainFactor, schedule[s], load[s]);
            ApplyGainFactors(context, s, load[s]);
        }
        for (ACSeason s : Seasons) {
            // The same library function serves electric equipment too. It takes the moisture
            // release entered for the element and the schedule, but no power, so equipment with no
            // heat load can still release moisture.
            m_manager.CalcLibrary().GetDL_Equipment(roomType, Narrow(equipment.HumidityLoad), schedule[s],
                                                    moisture[s]);
            ApplyMoistureFactors(context, s, moisture[s]);
        }
        AddACSeasonPair(context, result.Hourly[HeatingEquipmentSummer], load[Summer],
                        result.Hourly[HeatingEquipmentWinter], load[Winter]);
        Add(result.Hourly[HeatingEquipmentWinterMoisture], moisture[Winter]);
        Add(result.Hourly[HeatingEquipmentSummerMoisture], moisture[Summer]);
    }
}

// Follows the same two passes as the heating equipment. The differences lie in the heat call,
// which also takes the motor efficiency and the location of the equipment.
void CDetailedCoolingRoomEngine::CalculateACElectricEquipment(RoomCalcContext& context,
                                                              const ACDesignConditions& conditions,
                                                              CCalculate_Room& room,
                                                              CCalculate_Result_IsACLoadCalculation& result)
{
    const int roomType = context.Room->RoomType;
    const float roomArea = Narrow(context.Room->Area);
    for (const auto& entry : room.Elements(ElectricEquipmentKind)) {
        const CElectricEquipment& equipment = StartElement<CElectricEquipment>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(equipment), schedule);
        SeasonArrays load{};
        SeasonArrays moisture{};
        const float power = Narrow(equipment.GetPower(roomArea));
        // The library has one parameter for simultaneous use, so the two multiples are folded into
        // it. Values of 0.8, 0.5 and 1.5 give 0.6. The product is formed in double and narrowed
        // once.
        const float use = Narrow(equipment.SimultaneousUseCoefficient * equipment.LoadMultiple_Move *
                                 equipment.InputPowerMultiple_Move);
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetCL_ElectricEquipment(
                roomType, power, use, Narrow(equipment.InputPowerCoefficient),
                Narrow(equipment.ElectromotorEfficient), equipment.EquipmentLocation,
                conditions.SteadyFlag(s), ACDesignConditions::WinterFlag(s), context.WinterGainFactor,
                schedule[s], load[s]);
            ApplyGainFactors(context, s, load[s]);
        }
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetDL_Equipment(roomType, Narrow(equipment.HumidityLoad), schedule[s],
                                                    moisture[s]);
            ApplyMoistureFactors(context, s, moisture[s]);
        }
        AddACSeasonPair(context, result.Hourly[ElectricSummer], load[Summer], result.Hourly[ElectricWinter],
                        load[Winter]);
        Add(result.Hourly[ElectricWinterMoisture], moisture[Winter]);
        Add(result.Hourly[ElectricSummerMoisture], moisture[Summer]);
    }
}

// Only heat is produced here; electronic equipment has no moisture rows. The element's own method
// code decides which of its input fields count, and the common factors are applied after the
// switch so that each method gets them alike.
void CDetailedCoolingRoomEngine::CalculateACElectronicEquipment(RoomCalcContext& context,
                                                                const ACDesignConditions& conditions,
                                                                CCalculate_Room& room,
                                                                CCalculate_Result_IsACLoadCalculation& result)
{
    const CRoom& element = *context.Room;
    const int roomType = element.RoomType;
    for (const auto& entry : room.Elements(ElectronicEquipmentKind)) {
        const CElectronicEquipment& equipment = StartElement<CElectronicEquipment>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(equipment), schedule);
        // The zeros matter: a method code that matches no case makes no library call, so the load
        // going into the factors is zero instead of undefined.
        SeasonArrays load{};
        const float power = Narrow(equipment.GetPower(Narrow(element.Area)));
        for (ACSeason s : Seasons) {
            const int steady = conditions.SteadyFlag(s);
            const int winter = ACDesignConditions::WinterFlag(s);
            const float coef = context.WinterGainFactor;
            switch (equipment.EleCatMethod) {
            case 0:
                m_manager.CalcLibrary().GetCL_ElectronicEquipment(
                    roomType, power, Narrow(equipment.NormalSimUseCoefficient),
                    Narrow(equipment.NormalUsageCoefficient), Narrow(equipment.NormalLoadCoefficient), steady,
                    winter, coef, schedule[s], load[s]);
                break;
            case 1:
                // This method borrows the electric equipment calculation. The usage coefficient
                // takes the place of the input power coefficient, and the motor efficiency and the
                // location are constants because they are not read from the element.
                m_manager.CalcLibrary().GetCL_ElectricEquipment(
                    roomType, power, Narrow(equipment.SimultaneousUseCoefficient),
                    Narrow(equipment.UsageCoefficient), Narrow(CElectronicEquipment::MotorEfficiency), 1, steady,
                    winter, coef, schedule[s], load[s]);
                break;
            case 2: {
                // A profile of a nominal appliance, scaled so that its peak is the heat release entered.
                m_manager.CalcLibrary().GetCL_ElectronicEquipment(roomType, 100.0f, 1.0f, 0.8f, 0.5f, steady,
                                                                  winter, coef, schedule[s], load[s]);
                // A nonzero unit means the heat release was entered per unit of area: 20 in a room
                // of 50 becomes 1000. With unit zero the entered value is already the amount for
                // the whole room.
                const double heatRelease = equipment.HeatReleaseUnit != 0
                                               ? equipment.HeatRelease * element.Area
                                               : equipment.HeatRelease;
                const float peak = CCalculate_Manager::FindAbsPeak24(load[s]);
                // Scales the profile so that its peak meets the heat release. With 1000 entered
                // and a profile peak of 40 the factor is 25, and an hour of 20 becomes 500. A
                // schedule that is zero all day can leave no peak; the factor is then zero, which
                // avoids a division by zero.
                double factor = peak != 0 ? heatRelease / peak : 0.0;
                // Dividing by the peak cancels any uniform coefficient the library put into the
                // profile, so the winter gain coefficient must be multiplied in again. With a
                // coefficient of 0.5, a heat release of 1000 peaks at 500 before the later
                // factors.
                if (s == Winter)
                    factor *= context.WinterGainFactor;
                for (float& value : load[s])
                    value = Narrow(value * factor);
                break;
            }
            case 3:
                // The power is density times area, and the three coefficients are set to 1 so that
                // they reduce nothing. The product is formed in double before it is narrowed.
                m_manager.CalcLibrary().GetCL_ElectronicEquipment(
                    roomType, Narrow(element.Area * equipment.PowerDensity), 1.0f, 1.0f, 1.0f, steady, winter,
                    coef, schedule[s], load[s]);
                break;
            default:
                break;
            }
            ApplyGainFactors(context, s, load[s]);
        }
        AddACSeasonPair(context, result.Hourly[ElectronicSummer], load[Summer],
                        result.Hourly[ElectronicWinter], load[Winter]);
    }
}

// Each food entry contributes in two ways. Its ordinary heat and moisture, based on the number of
// people, go to the food rows. Its chemical reaction has a schedule of its own and is kept in the
// chemical rows, from where it is also added straight into the room's indoor cooling and moisture
// rows.
void CDetailedCoolingRoomEngine::CalculateACFood(RoomCalcContext& context,
                                                 const ACDesignConditions& conditions, CCalculate_Room& room,
                                                 CCalculate_Result_IsACLoadCalculation& result)
{
    float(&r)[CCalculate_Result_IsACLoadCalculation::ArrayCount][Hours] = result.Hourly;
    for (const auto& entry : room.Elements(FoodKind)) {
        const CFood& food = StartElement<CFood>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(food), schedule);
        SeasonArrays load{};
        SeasonArrays moisture{};
        const float cluster = Narrow(food.PeopleClassifyCoeffient);
        for (ACSeason s : Seasons) {
            // The load depends on a count of people and the cluster coefficient, not on the room's
            // area or type, so neither is passed.
            m_manager.CalcLibrary().GetCL_Addition_Food(
                food.PeopleQuantity, cluster, conditions.SteadyFlag(s), ACDesignConditions::WinterFlag(s),
                context.WinterGainFactor, schedule[s], load[s]);
            ApplyGainFactors(context, s, load[s]);
        }
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetDL_Addition_Food(food.PeopleQuantity, cluster, schedule[s],
                                                        moisture[s]);
            ApplyMoistureFactors(context, s, moisture[s]);
        }

        // The chemical reaction works in doubles; January first, then July.
        SeasonArrays chemistrySchedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Chemistry(food), chemistrySchedule);
        double chemistryHours[2][Hours]{};
        double chemistryMoisture[2][Hours]{};
        double chemistryTotal[2][Hours]{};
        double chemistryLatent[2][Hours]{};
        for (ACSeason s : {Winter, Summer}) {
            // The schedule is read as floats but the reaction call takes doubles, so the copy
            // widens each value.
            std::copy_n(chemistrySchedule[s], Hours, chemistryHours[s]);
            m_manager.CalcLibrary().GetCL_ChemicalReaction(
                food.Chemistry_NoRatio, food.Chemistry_Ratio, food.Chemistry_Max_Value,
                food.Chemistry_Heat_Value, food.Chemistry_Moisure_Gain, chemistryHours[s],
                chemistryMoisture[s], chemistryTotal[s], chemistryLatent[s]);
        }

        // Arrays 110 to 115 hold the last food element of the room; the sums below take every one.
        SeasonArrays chemistrySensible{};
        for (int h = 0; h < Hours; ++h) {
            if (context.SummerCooling) {
                r[ChemicalSummerTotal][h] = Narrow(chemistryTotal[Summer][h]);
                r[ChemicalSummerLatent][h] = Narrow(chemistryLatent[Summer][h]);
                r[ChemicalWinterTotal][h] = Narrow(chemistryTotal[Winter][h]);
                r[ChemicalWinterLatent][h] = Narrow(chemistryLatent[Winter][h]);
            }
            // These rows are assigned, not added to, so the moisture scaled and summed below
            // belongs to this food element alone. Adding here would count earlier elements again
            // in the room's moisture rows.
            r[ChemicalSummerMoisture][h] = Narrow(chemistryMoisture[Summer][h]);
            r[ChemicalWinterMoisture][h] = Narrow(chemistryMoisture[Winter][h]);
            // The library returns total and latent heat, so the sensible part is their difference:
            // 500 total with 200 latent leaves 300. It is taken before the factors run, because
            // the sensible arrays are in the list scaled below; a difference of scaled rows would
            // be scaled twice.
            chemistrySensible[Summer][h] = r[ChemicalSummerTotal][h] - r[ChemicalSummerLatent][h];
            chemistrySensible[Winter][h] = r[ChemicalWinterTotal][h] - r[ChemicalWinterLatent][h];
        }
        for (float* values : {r[ChemicalSummerMoisture], r[ChemicalSummerTotal], r[ChemicalSummerLatent],
                              r[ChemicalWinterMoisture], r[ChemicalWinterTotal], r[ChemicalWinterLatent],
                              chemistrySensible[Summer], chemistrySensible[Winter]})
            ApplyACSummerFactors(context, values);

        if (context.SummerCooling) {
            Add(r[WinterIndoorCoolTotal], r[ChemicalWinterTotal]);
            Add(r[WinterIndoorCoolSensible], chemistrySensible[Winter]);
            Add(r[IndoorCoolTotal], r[ChemicalSummerTotal]);
            Add(r[IndoorCoolSensible], chemistrySensible[Summer]);
        }
        AddACSeasonPair(context, r[FoodSummer], load[Summer], r[FoodWinter], load[Winter]);
        // The reaction's moisture goes into the season's overall moisture rows, while the ordinary
        // food moisture below goes into the food rows. Putting it in the food rows as well would
        // record it in two places.
        Add(r[SummerMoisture], r[ChemicalSummerMoisture]);
        Add(r[WinterMoisture], r[ChemicalWinterMoisture]);
        Add(r[FoodSummerMoisture], moisture[Summer]);
        Add(r[FoodWinterMoisture], moisture[Winter]);
    }
}

// Evaporation is driven by the difference between the vapour pressure at the water surface and
// that of the room air. Both library calls therefore need the water temperature as well as the
// room's temperature, humidity and air pressure for the season.
void CDetailedCoolingRoomEngine::CalculateACEvaporating(RoomCalcContext& context,
                                                        const ACDesignConditions& conditions,
                                                        CCalculate_Room& room,
                                                        CCalculate_Result_IsACLoadCalculation& result)
{
    for (const auto& entry : room.Elements(EvaporatingKind)) {
        const CEvaporating& water = StartElement<CEvaporating>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(water), schedule);
        SeasonArrays load{};
        SeasonArrays moisture{};
        const float surface = Narrow(water.SurfaceArea);
        const float waterTemperature = Narrow(water.WaterTemperature);
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetCL_Addition_Vapor_Precision(
                surface, waterTemperature, conditions.SteadyFlag(s), ACDesignConditions::WinterFlag(s),
                context.WinterGainFactor, schedule[s], load[s], conditions.RoomTemperature[s],
                conditions.RoomRH[s], conditions.Pressure[s]);
            ApplyGainFactors(context, s, load[s]);
        }
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetDL_Addition_Vapor_Precision(
                surface, waterTemperature, ACDesignConditions::WinterFlag(s), context.WinterGainFactor,
                schedule[s], moisture[s], conditions.RoomTemperature[s], conditions.RoomRH[s],
                conditions.Pressure[s]);
            // GetDL_Addition_Vapor_Precision has already been given the winter flag and the gain
            // coefficient, so only the general factors follow. ApplyMoistureFactors would bring
            // the winter coefficient in a second time.
            ApplyGainFactors(context, s, moisture[s]);
        }
        AddACSeasonPair(context, result.Hourly[WaterSummer], load[Summer], result.Hourly[WaterWinter],
                        load[Winter]);
        Add(result.Hourly[WaterSummerMoisture], moisture[Summer]);
        Add(result.Hourly[WaterWinterMoisture], moisture[Winter]);
    }
}

// Unlike the people and equipment methods, this one needs outdoor weather, because the load comes
// from the difference between the air leaking in and the room air. The heat and moisture passes
// share the same weather arrays so that both describe the same air.
void CDetailedCoolingRoomEngine::CalculateACInfiltration(RoomCalcContext& context,
                                                         const ACDesignConditions& conditions,
                                                         CCalculate_Room& room,
                                                         CCalculate_Result_IsACLoadCalculation& result)
{
    // When infiltration is switched off the method leaves before any entry is read, so its result
    // rows keep whatever they held.
    if (!context.CalcInfiltration)
        return;
    const CRoom& element = *context.Room;
    const float area = Narrow(element.Area);
    for (const auto& entry : room.Elements(InfiltrationKind)) {
        const CInfiltration& infiltration = StartElement<CInfiltration>(m_manager, *entry);
        SeasonArrays schedule{};
        ReadSeasonSchedules(m_manager, CElementSchedule::Of(infiltration), schedule);
        SeasonArrays load{};
        SeasonArrays moisture{};
        // Takes the extra output of the heat call, which is not stored. The moisture comes from
        // the separate call in the second pass.
        float unused[Hours]{};
        const float passages = static_cast<float>(infiltration.PeopleQUantity);
        // A steady winter holds the outdoor air at the design temperature all day, as the envelope's:
        // the air that leaks in is that air.
        SeasonArrays dryBulb{};
        SeasonArrays wetBulb{};
        std::copy_n(&conditions.HourlyDryBulb[0][0], 2 * Hours, &dryBulb[0][0]);
        std::copy_n(&conditions.HourlyWetBulb[0][0], 2 * Hours, &wetBulb[0][0]);
        // Only the winter row is replaced; summer keeps its hourly weather. The test uses the
        // winter flag of the design conditions, not the SteadyFreshAir switch that governs outdoor
        // air, so the two loads can use different weather. It has to follow the copies above,
        // which would otherwise overwrite the constant values.
        if (conditions.WinterSteadyFlag != 0) {
            std::fill_n(dryBulb[Winter], Hours, conditions.WinterDryBulb);
            std::fill_n(wetBulb[Winter], Hours, Narrow(context.OutdoorWetBulb));
        }
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetCL_Addition_Infiltration_N(
                area, conditions.Height, conditions.Pressure[s], conditions.RoomTemperature[s],
                conditions.RoomRH[s], dryBulb[s], wetBulb[s], passages,
                infiltration.DoorType, schedule[s], load[s], unused, Narrow(infiltration.n_data));
            // The heat of infiltration is treated like that of outdoor air: in winter it takes the
            // rebate factor, and the library call is given no winter gain coefficient.
            if (s == Summer)
                ApplyACSummerFactors(context, load[s]);
            else
                ApplyACWinterFactors(context, load[s], true);
        }
        for (ACSeason s : Seasons) {
            m_manager.CalcLibrary().GetDL_Addition_Infiltration(
                area, conditions.Height, conditions.Pressure[s], conditions.RoomTemperature[s],
                conditions.RoomRH[s], dryBulb[s], wetBulb[s], passages,
                infiltration.DoorType, schedule[s], moisture[s]);
            // The library gives kg/h; the result keeps g/h.
            for (float& value : moisture[s])
                value *= 1000.0f;
            // By now the values are in grams, so 1.2 kg/h has become 1200 g/h. In contrast to the
            // heat above, winter moisture is scaled without the rebate factor, and it does not
            // take the winter gain coefficient that people and equipment moisture get.
            ApplyGainFactors(context, s, moisture[s]);
        }
        AddACSeasonPair(context, result.Hourly[InfiltrationSummer], load[Summer],
                        result.Hourly[InfiltrationWinter], load[Winter]);
        Add(result.Hourly[InfiltrationSummerMoisture], moisture[Summer]);
        Add(result.Hourly[InfiltrationWinterMoisture], moisture[Winter]);
    }
}
