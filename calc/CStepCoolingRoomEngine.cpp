// The step air-conditioning types: a room's loads on the design day of every month (design type
// 4), and one pass of the daily type (5) over the 365 days of the weather year.
#include "calc/CStepCoolingRoomEngine.h"
#include "calc/ACStepArgs.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Storey.h"
#include "calc/CSeasonBounds.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultByType.h"
#include "calc/RoomCalcContext.h"
#include "calc/SeriesStatistics.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CDefaultValue.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The monthly design day of the week schedules.
constexpr int kMonthlyDesignDay = 2;

float Narrow(double value)
{
    return static_cast<float>(value);
}

// The monthly design days the library derives from the design weather, at the room's indoor states.
struct SMonthlyClimate
{
    float DryBulb[kMonths][kHours]{};
    float PeakDryBulb[kMonths]{};
    float WetBulb[kMonths][kHours]{};
    float Pressure[kMonths]{};
    int Winter[kMonths]{};
    float IndoorTemp[kMonths]{};
    float IndoorRH[kMonths]{};
    float MeanDryBulb[kMonths]{};
};

void BuildMonthlyClimate(CCalcLibraryBase& library, const CLIB_WeatherParameter& weather, const CRoom& room,
                         const CSeasonBounds& seasons, SMonthlyClimate& c)
{
    const float twg = Narrow(weather.SummerAirConditioningDesignDrybulbTemperature);
    const float twk = Narrow(weather.WinterAirConditioningDesignDrybulbTemperature);
    const float range = Narrow(weather.SummerTemperatueRange);
    const float summerPressure = Narrow(weather.SummerBarometric);
    const float winterPressure = Narrow(weather.WinterBarometric);
    const float winterTemp = Narrow(room.WinterACTemperature);
    const float winterRH = Narrow(room.WinterACRH);
    const float summerTemp = Narrow(room.SummerACTemperature);
    const float summerRH = Narrow(room.SummerACRH);

    library.GetDB12(twg, range, twk, &c.DryBulb[0][0]);
    // The warmest hour of the month's design day. The value of largest magnitude would be the
    // coldest hour of a frosty month, and the library would then build the whole day one daily
    // range too cold.
    for (int m = 0; m < kMonths; ++m)
        c.PeakDryBulb[m] = *std::max_element(c.DryBulb[m], c.DryBulb[m] + kHours);
    library.GetWB12(summerPressure, winterPressure, twg,
                    Narrow(weather.SummerAirConditioningDesignWetbulbTemperature), range, twk,
                    Narrow(weather.WinterAirConditioningDesignRelativeHumidity), &c.WetBulb[0][0]);
    library.GetpMonthly(summerPressure, winterPressure, c.Pressure);
    for (int m = 0; m < kMonths; ++m)
        c.Winter[m] =
            library.GetIsUsingepsilon(c.Pressure[m], winterTemp, winterRH, c.DryBulb[m], c.WetBulb[m]) != 0;
    for (int m = 0; m < kMonths; ++m)
        library.GetIndoortRH(c.Pressure[m], winterTemp, winterRH, summerTemp, summerRH, c.DryBulb[m],
                             c.WetBulb[m], &c.IndoorTemp[m], &c.IndoorRH[m]);
    // A month of one season alone is held at that season's indoor state.
    for (int m = 0; m < kMonths; ++m) {
        const bool byWeather = c.Winter[m] == 1;
        c.Winter[m] = CStepCoolingRoomEngine::IsWinterStep(seasons, m, kMonths, byWeather) ? 1 : 0;
        if (c.Winter[m] != byWeather) {
            c.IndoorTemp[m] = c.Winter[m] ? winterTemp : summerTemp;
            c.IndoorRH[m] = c.Winter[m] ? winterRH : summerRH;
        }
    }
    for (int m = 0; m < kMonths; ++m)
        c.MeanDryBulb[m] = AverageOf(weather.TemperatureParameter.Temperature[0][m], kHours);
}

} // namespace

bool CStepCoolingRoomEngine::CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                                                const CElementDetailCallback& detail)
{
    return m_manager.RunRoomFrame(room, detail, [this, &room](RoomCalcContext& context) {
        m_manager.ApplyDesignContext();
        m_manager.CalcLibrary().SetRoomType(context.Room->RoomType);
        if (CurrentDesignType() == 4)
            CalculateACLoadMonthly(context, room);
        else
            CalculateACLoadDaily(context, room);
    });
}

void CStepCoolingRoomEngine::CalculateACLoadMonthly(RoomCalcContext& context, CCalculate_Room& room)
{
    auto* months = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(room.Result);
    if (m_manager.CurrentStorey()) {
        m_manager.ComputeElementArea(m_manager.CurrentStorey()->Entry);
        m_manager.CurrentStorey()->Entry.GetElement();
    }

    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    SMonthlyClimate climate;
    BuildMonthlyClimate(m_manager.CalcLibrary(), weather, *context.Room, m_manager.Seasons(), climate);
    m_manager.WinterGainNote().AddRoom(
        4, context, std::any_of(std::begin(climate.Winter), std::end(climate.Winter), [](int w) { return w == 1; }));

    ACStepPass pass = ACStepArgs::PassOf(context, m_manager.StoreyElevation());
    pass.Steady = context.WinterSteady != 0 ? 1 : 0;
    pass.Steps.resize(kMonths);
    for (int m = 0; m < kMonths; ++m) {
        ACStep& s = pass.Steps[static_cast<size_t>(m)];
        const float* designDryBulb = weather.TemperatureParameter.Temperature[0][m];
        s.Month = m + 1;
        s.SolarDay = ACEnvelope::SolarDay;
        s.DayType = kMonthlyDesignDay;
        // The month's season (the project's seasons, else its weather) also chooses the columns of
        // constructions and elements and the form of the outdoor-air load, as a day's does.
        s.SummerColumns = climate.Winter[m] == 0;
        s.Winter = climate.Winter[m];
        s.TwgDay = pass.SummerDryBulb;
        s.Peak = climate.PeakDryBulb[m];
        s.Mean = climate.MeanDryBulb[m];
        s.IndoorTemp = climate.IndoorTemp[m];
        s.IndoorRH = climate.IndoorRH[m];
        s.Pressure = climate.Pressure[m];
        s.DryBulb = climate.DryBulb[m];
        s.WetBulb = climate.WetBulb[m];
        s.GroundTemperature = Narrow(weather.GroundTemperature[m]);
        s.GroundDryBulb = designDryBulb;
        // In a winter month the outdoor air is taken for its sensible load alone.
        s.FreshAirSensibleOnly = climate.Winter[m] == 1;
        s.AirBand = IsBandStep(m_manager.Seasons(), m, kMonths, climate.Winter[m] == 1);
        s.Heated = IsHeatedStep(m_manager.Seasons(), context, m, kMonths);
    }
    CalculateACStepElements(context, room, pass, months);

    // The daily type sums its days with the same rule, so that the two types split the loads
    // alike (see SumLoads).
    for (int m = 0; m < kMonths; ++m)
        months[m].SumLoads(months[m].HeatedHoursOf(IsHeatedStep(m_manager.Seasons(), context, m, kMonths)));
    KeepSeasons(m_manager.Seasons(), context, months, kMonths);
    const int unit = CProjectData::Exists() ? CProjectData::Current().Unit : 0;
    for (int m = 0; m < kMonths; ++m)
        months[m].ConvertToKcal(unit);
}

void CStepCoolingRoomEngine::CalculateRoomDailyACLoads(CCalculate_Room& room, const RoomCalcContext& context,
                                                       const ACDailyClimate& climate,
                                                       const float* passTemperature,
                                                       const float* passHumidity, bool heats,
                                                       CCalculate_Result_IsACLoadStepCalculation* result)
{
    const bool winterSolar = CDefaultValue::Int(QStringLiteral("ContainSunSolarWinter")) == 1;
    if (m_manager.CurrentStorey()) {
        m_manager.ComputeElementArea(m_manager.CurrentStorey()->Entry);
        m_manager.CurrentStorey()->Entry.GetElement();
    }

    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    ACStepPass pass = ACStepArgs::PassOf(context, m_manager.StoreyElevation());
    pass.Steady = context.WinterSteady != 0 ? 1 : 0;
    pass.PlusFactor = context.FullYearPlusFactor;
    pass.Steps.resize(ACDailyClimate::Days);
    const CSeasonBounds& seasons = m_manager.Seasons();
    int day = 0;
    for (int m = 0; m < 12; ++m) {
        for (int i = 0; i < kMonthLength[m]; ++i, ++day) {
            ACStep& s = pass.Steps[static_cast<size_t>(day)];
            const bool winterDay = climate.WinterDay[day] == 1;
            s.Month = m + 1;
            s.SolarDay = i + 1;
            s.DayType = climate.DayType[day];
            s.SummerColumns = climate.WinterDay[day] == 0;
            s.Winter = climate.WinterDay[day];
            s.TwgDay = climate.DaySeries1[day];
            s.Peak = climate.DaySeries1[day];
            s.Mean = climate.DaySeries2[day];
            s.IndoorTemp = passTemperature[day];
            s.IndoorRH = passHumidity[day];
            s.Pressure = climate.Pressure[day];
            s.DryBulb = climate.HourDryBulb[day];
            s.WetBulb = climate.HourWetBulb[day];
            s.GroundTemperature = static_cast<float>(weather.GroundTemperature[m]);
            s.GroundDryBulb = climate.HourDryBulb[day];
            s.Global = climate.HourValue5[day];
            s.GlobalMean = climate.HourValue6[day];
            s.ZeroSolar = winterDay && !winterSolar;
            s.AirBand = IsBandStep(seasons, day, ACDailyClimate::Days, winterDay);
            s.Heated = heats && climate.HeatedDay[day] == 1;
        }
    }
    CalculateACStepElements(context, room, pass, result);

    // Choosing the pass of an hour needs only the indoor sums; the merged day is summed whole.
    for (int d = 0; d < ACDailyClimate::Days; ++d)
        result[d].SumIndoorLoads(result[d].HeatedHoursOf(heats && climate.HeatedDay[d] == 1));
    const int unit = CProjectData::Exists() ? CProjectData::Current().Unit : 0;
    for (int d = 0; d < ACDailyClimate::Days; ++d)
        result[d].ConvertToKcal(unit);
}

bool CStepCoolingRoomEngine::IsWinterStep(const CSeasonBounds& seasons, int step, int steps, bool byWeather)
{
    const bool cooling = seasons.ContainsStep(CSeasonBounds::Cooling, step, steps);
    const bool heating = seasons.ContainsStep(CSeasonBounds::Heating, step, steps);
    return cooling == heating ? byWeather : heating;
}

bool CStepCoolingRoomEngine::IsBandStep(const CSeasonBounds& seasons, int step, int steps, bool winter)
{
    return winter || (seasons.ContainsStep(CSeasonBounds::Cooling, step, steps) &&
                      seasons.ContainsStep(CSeasonBounds::Heating, step, steps));
}

bool CStepCoolingRoomEngine::IsHeatedStep(const CSeasonBounds& seasons, const RoomCalcContext& context,
                                          int step, int steps)
{
    return context.WinterAC && seasons.ContainsStep(CSeasonBounds::Heating, step, steps);
}

void CStepCoolingRoomEngine::KeepSeasons(const CSeasonBounds& seasons, const RoomCalcContext& context,
                                         CCalculate_Result_IsACLoadStepCalculation* records, int steps)
{
    constexpr int kOutdoorAirflow = 51;
    for (int step = 0; step < steps; ++step) {
        const bool cooling = seasons.ContainsStep(CSeasonBounds::Cooling, step, steps);
        const bool heating = seasons.ContainsStep(CSeasonBounds::Heating, step, steps);
        const bool cools = context.SummerCooling && cooling,
                   heats = IsHeatedStep(seasons, context, step, steps);
        records[step].KeepSeasons(cools, heats);
        // A room the plant does not condition in the season the step lies in takes none of its
        // outdoor air, as the other types leave a side out; between the seasons the air stays.
        if ((cooling || heating) && !cools && !heats)
            std::fill(std::begin(records[step].Hourly[kOutdoorAirflow]),
                      std::end(records[step].Hourly[kOutdoorAirflow]), 0.0f);
    }
}

bool CStepCoolingRoomEngine::SelectDayIndoorState(float, float tempA, float rhA, float tempB, float rhB,
                                                  const float* dryBulb24, const float*, float& temp,
                                                  float& rh)
{
    float peak = dryBulb24[0];
    for (int hour = 1; hour < kHours; ++hour)
        peak = std::max(peak, dryBulb24[hour]);
    const bool bIsHigh = tempB > tempA;
    const float highTemp = bIsHigh ? tempB : tempA;
    const float highRh = bIsHigh ? rhB : rhA;
    const float lowTemp = bIsHigh ? tempA : tempB;
    const float lowRh = bIsHigh ? rhA : rhB;
    const double midpoint = lowTemp + (highTemp - lowTemp) * 0.5;
    const bool high = peak >= midpoint;
    temp = high ? highTemp : lowTemp;
    rh = high ? highRh : lowRh;
    return true;
}
