// The season figures of the monthly (design type 4) and daily (design type 5) air-conditioning
// loads: a winter day's outdoor air, whichever pass gives the room its load, and the totals of a
// month or day that lies in one season only.
#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CSeasonBounds.h"
#include "model/CGround.h"
#include "model/CLighting.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using StepRecord = CCalculate_Result_IsACLoadStepCalculation;
constexpr int kHours = 24;
constexpr double kPi = 3.14159265358979323846;

// Psychrometrics by hand (ASHRAE Handbook Fundamentals ch. 1): saturation pressure over water
// (Hyland–Wexler) or ice, Pa.
double SaturationPressure(double t)
{
    const double T = t + 273.15;
    if (t >= 0)
        return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                        1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
    return std::exp(-5.6745359e3 / T + 6.3925247 - 9.6778430e-3 * T + 6.2215701e-7 * T * T +
                    2.0747825e-9 * T * T * T - 9.4840240e-13 * T * T * T * T + 4.1635019 * std::log(T));
}

double HumidityRatio(double vapourPressure, double p)
{
    return 0.621945 * vapourPressure / (p - vapourPressure);
}

// From the dry and the wet bulb, kg/kg.
double HumidityRatioOfWetBulb(double t, double wetBulb, double p)
{
    const double ws = HumidityRatio(SaturationPressure(wetBulb), p);
    if (wetBulb >= 0)
        return ((2501 - 2.326 * wetBulb) * ws - 1.006 * (t - wetBulb)) / (2501 + 1.86 * t - 4.186 * wetBulb);
    return ((2830 - 0.24 * wetBulb) * ws - 1.006 * (t - wetBulb)) / (2830 + 1.86 * t - 2.1 * wetBulb);
}

double Enthalpy(double t, double w)
{
    return 1.006 * t + w * (2501 + 1.86 * t);
}

// The total load of an airflow (m³/h) of outdoor air (t, wet bulb) brought to the room's state
// (roomT ℃, roomRH %) at the pressure p (Pa), W: Q = ρ·L·(h_o − h_i)/3.6 with ρ the dry air in a m³
// of the outdoor air, p/(287.042·T·(1 + 1.607858·W_o)).
double OutdoorAirLoad(double airflow, double p, double t, double wetBulb, double roomT, double roomRH)
{
    const double wo = HumidityRatioOfWetBulb(t, wetBulb, p);
    const double wi = HumidityRatio(roomRH / 100 * SaturationPressure(roomT), p);
    const double dryAir = p / (287.042 * (t + 273.15) * (1 + 1.607858 * wo));
    return dryAir * airflow * (Enthalpy(t, wo) - Enthalpy(roomT, wi)) / 3.6;
}

// The sensible part of the load of an airflow of outdoor air at t ℃ holding wo kg/kg, W:
// Q = ρ·L·(1.006 + 1.86·W_o)·(t − roomT)/3.6.
double SensibleOf(double airflow, double p, double t, double wo, double roomT)
{
    const double dryAir = p / (287.042 * (t + 273.15) * (1 + 1.607858 * wo));
    return dryAir * airflow * (1.006 + 1.86 * wo) * (t - roomT) / 3.6;
}

// The part of that load that its moisture makes, W: Q = ρ·L·(W_o − W_n)·(2501 + 1.86·roomT)/3.6,
// the total less the sensible part.
double MoistureOf(double airflow, double p, double t, double wo, double roomT, double roomRH)
{
    const double wi = HumidityRatio(roomRH / 100 * SaturationPressure(roomT), p);
    const double dryAir = p / (287.042 * (t + 273.15) * (1 + 1.607858 * wo));
    return dryAir * airflow * (wo - wi) * (2501 + 1.86 * roomT) / 3.6;
}

// The same of outdoor air given by its dry and wet bulb.
double OutdoorAirSensible(double airflow, double p, double t, double wetBulb, double roomT)
{
    return SensibleOf(airflow, p, t, HumidityRatioOfWetBulb(t, wetBulb, p), roomT);
}

double OutdoorAirMoisture(double airflow, double p, double t, double wetBulb, double roomT, double roomRH)
{
    return MoistureOf(airflow, p, t, HumidityRatioOfWetBulb(t, wetBulb, p), roomT, roomRH);
}

// What the recording library answers for the climate in the tests that set its loads by hand:
// 101325 Pa every month and day, every month judged winter by its weather but October (month counts
// the calls, from 0), the month's indoor state 20 ℃ / 40 %; nothing for any other call.
std::optional<double> ClimateOf(const RecordedCall& call, int output, int& month)
{
    if (call.Name == QLatin1String("GetpDaily") || call.Name == QLatin1String("GetpMonthly"))
        return 101325;
    if (call.Name == QLatin1String("GetIsUsingepsilon"))
        return month++ % 12 == 9 ? 0 : 1;
    if (call.Name == QLatin1String("GetIndoortRH"))
        return output == 0 ? 20 : 40;
    return std::nullopt;
}

// The pressure of day d of the year (0 = 1 January), between the summer and the winter one, the
// winter one on 15 January.
double DayPressure(double summer, double winter, int day)
{
    return (summer + winter) / 2 + (winter - summer) / 2 * std::cos(2 * kPi * (day + 1 - 15) / 365.0);
}

class ACStepSeasonFiguresTest : public OfficeRoomFixture
{
protected:
    StepRecord* Steps() { return &Total<StepRecord>(); }

    // The room's own outdoor-air states (自定义新风状态), ticked (own 1) or not.
    void OwnOutdoorAirStates(int own, double summerT, double summerRH, double winterT, double winterRH)
    {
        EditRoom(m_room, [=](CRoom& room) {
            room.NewWind_Type = own;
            room.NewWind_Temp_St = summerT;
            room.NewWind_Humidity_Sh = summerRH;
            room.NewWind_Temp_Wt = winterT;
            room.NewWind_Humidity_Wh = winterRH;
        });
    }

    // A schedule of the given name at 100 % at every hour of every day.
    void InsertAllDaySchedule(const QString& name)
    {
        const QString day = name + QStringLiteral("_0");
        QStringList columns{QStringLiteral("DayScheduleName")};
        QVariantList values{day};
        for (int h = 0; h < kHours; ++h) {
            columns << QStringLiteral("Value_%1").arg(h);
            values << 100.0;
        }
        m_project.ExecSQL({QStringLiteral("insert into DaySchedule (%1) values (%2)")
                               .arg(columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')),
                           values});
        m_project.ExecSQL({"insert into WeekSchedule (DaySchedule_DesignDay, DaySchedule_WinterDesignDay, "
                           "DaySchedule_Monday, DaySchedule_Tuesday, DaySchedule_Wednesday, DaySchedule_Thursday, "
                           "DaySchedule_Friday, DaySchedule_Saturday, DaySchedule_Sunday, DaySchedule_Holiday) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           QVariantList(10, day)});
        const int week = m_project.QueryInt(CSQLStatement("select max(ID) from WeekSchedule"));
        QVariantList schedule{name};
        for (int m = 0; m < 12; ++m)
            schedule << week;
        m_project.ExecSQL({"insert into Schedule (Name, WeekSchedule_1, WeekSchedule_2, WeekSchedule_3, "
                           "WeekSchedule_4, WeekSchedule_5, WeekSchedule_6, WeekSchedule_7, WeekSchedule_8, "
                           "WeekSchedule_9, WeekSchedule_10, WeekSchedule_11, WeekSchedule_12, ScheduleType) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                           schedule});
    }
};

// More winter gains leave less to heat. The office over a week of January (15 to 21 January, the
// heating season alone; cooling June to August) of a synthetic year, with its winter gain
// coefficient 0, 0.3, 0.6 and 1.0: the more of its people's, lamps' and sun's heat counts, the more
// hours it needs no heat at 20 ℃ and, at 1.0, the more hours its gains outweigh its losses even at
// 26 ℃, which take the room's load from the summer pass. The outdoor air of every hour of those
// winter days is brought to the winter indoor state all the same, 20 ℃ / 40 %, by hand with the
// hour's airflow, its outdoor dry and wet bulb and the day's pressure: warmed, and humidified less
// what the people's moisture spares where the room is heated (their latent load, full less
// sensible), all of it where the summer pass cools the room and dries that moisture, and, where the
// room is neither heated nor cooled, no more than the humidifying.
TEST_F(ACStepSeasonFiguresTest, WinterGainsLowerTheSeasonHeatingAndTheOutdoorAirKeepsTheWinterState)
{
    const CSyntheticWeatherYear year;
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    SetDefault(QStringLiteral("ContainSunSolarWinter"), QStringLiteral("1"));
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Heating, {1, 15}, {1, 21});
    seasons.Set(CSeasonBounds::Cooling, {6, 1}, {8, 31});
    seasons.Save();
    constexpr int kFirst = 14, kLast = 20;

    std::vector<double> heating; // kWh, negative
    int summerPassHours = 0;
    int airHours = 0;
    for (const double coefficient : {0.0, 0.3, 0.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "winter gain coefficient " << coefficient);
        EditRoom(m_room, [coefficient](CRoom& room) {
            room.Is_WinterHeatGainCoefficient = 1;
            room.WinterHeatGainCoefficient = coefficient;
        });
        SwitchDesignType(5);
        ASSERT_EQ(RunReal(), 3);
        const StepRecord* days = Steps();
        double energy = 0;
        for (int d = kFirst; d <= kLast; ++d)
            for (int h = 0; h < kHours; ++h)
                energy += days[d].Hourly[2][h];
        heating.push_back(energy / 1000);
        if (coefficient != 1.0)
            continue;
        for (int d = kFirst; d <= kLast; ++d)
            for (int h = 0; h < kHours; ++h) {
                const auto& r = days[d].Hourly;
                // A winter day's hour takes a gain only from the summer pass: the winter pass's
                // hours lose heat or are cleared.
                summerPassHours += r[14][h] > 0 ? 1 : 0;
                airHours += r[51][h] > 0 ? 1 : 0;
                const double p = DayPressure(m_weather.SummerBarometric, m_weather.WinterBarometric, d);
                const double t = year.DryBulb[d][h], wetBulb = year.WetBulb[d][h];
                const double warming = std::min(OutdoorAirSensible(r[51][h], p, t, wetBulb, 20), 0.0);
                const double humidifying = std::min(OutdoorAirMoisture(r[51][h], p, t, wetBulb, 20, 40), 0.0);
                const bool heated = r[9][h] < 0, cooled = r[6][h] > 0;
                SCOPED_TRACE(testing::Message() << "day " << d << " hour " << h
                                                << (heated ? ", heated" : cooled ? ", cooled" : ", neither"));
                EXPECT_NEAR(r[13][h], warming, 0.002 * std::fabs(warming) + 0.05);
                if (heated || cooled) {
                    const double latent = heated ? r[17][h] - r[18][h] + r[28][h] : 0.0;
                    const double byHand = warming + std::min(humidifying + latent, 0.0);
                    EXPECT_NEAR(r[12][h], byHand, 0.002 * std::fabs(byHand) + 0.05);
                } else {
                    EXPECT_GE(r[12][h], warming + humidifying - 0.05);
                    EXPECT_LE(r[12][h], warming + 0.05);
                }
            }
    }
    EXPECT_GT(summerPassHours, 0) << "the week has hours of the summer pass to test";
    EXPECT_GT(airHours, summerPassHours);
    for (size_t k = 1; k < heating.size(); ++k)
        EXPECT_GE(heating[k], heating[k - 1]) << "coefficient step " << k << ": heating " << heating[k]
                                              << " kWh after " << heating[k - 1] << " kWh";
    EXPECT_GT(heating.back(), heating.front()) << "the gains count";
}

// On a winter day the outdoor air is brought down to the summer state (26 ℃ / 60 %) where it holds
// more heat (enthalpy) than that, and else warmed where colder than 20 ℃ and humidified where drier
// than the winter state (20 ℃ / 40 %), each by its own test, never credited with the moisture or the
// warmth it holds above that state, and let in untreated where it needs neither; at an hour whose
// room is heated it is never cooled. The office under seasons that share April and October (cooling
// 1 April to 31 October, heating 1 October to 30 April), over their days that the weather judges
// winter (warmest hour below 23 ℃), the most of them; on 10 April hours of air set apart: a cold
// morning, 22 ℃ with a wet bulb of 21 ℃ (cooler than the summer state but holding more heat) at
// 10:00, when the room is heated (untreated: neither warmed nor humidified, and not cooled), and at
// noon and in the afternoon, when it is not heated, 18 ℃ / 16 ℃ (cooler than the winter state,
// holding more heat than it but less than the summer one: warmed all the same), 13 ℃ / 11 ℃ (colder
// than the winter state and moister, holding less heat: warmed alone, its moisture no credit),
// 22 ℃ / 21 ℃ again (cooled to the summer state) and 22 ℃ / 9 ℃ (warmer than the winter state but
// drier: humidified alone). Each hour's load and sensible part by hand with the hour's airflow, its
// outdoor air and the day's pressure.
TEST_F(ACStepSeasonFiguresTest, AWinterDaysOutdoorAirIsTreatedOnlyOutsideTheTwoStates)
{
    CSyntheticWeatherYear year;
    constexpr int kDay = 99; // 10 April, a Monday
    const struct
    {
        int Hour;
        float DryBulb, WetBulb;
        const char* State; // the state the air is brought to
    } set[] = {
        {8, year.DryBulb[kDay][8], year.WetBulb[kDay][8], "winter"},
        {10, 22, 21, "none"},
        {12, 18, 16, "winter"},
        {13, 13, 11, "winter"},
        {14, 22, 21, "summer"},
        {15, 22, 9, "winter"},
    };
    for (const auto& c : set) {
        year.DryBulb[kDay][c.Hour] = c.DryBulb;
        year.WetBulb[kDay][c.Hour] = c.WetBulb;
    }
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Cooling, {4, 1}, {10, 31});
    seasons.Set(CSeasonBounds::Heating, {10, 1}, {4, 30});
    seasons.Save();
    SwitchDesignType(5);
    ASSERT_EQ(RunReal(), 3);
    const StepRecord* days = Steps();

    // The state the air is brought to: "winter", "summer" or "none"; heated up to the winter state,
    // it is warmed where colder than it and humidified where drier, each by its own part of the load.
    const auto expectHour = [&](int d, int h, const char* state, const char* what) {
        const auto& r = days[d].Hourly;
        const double p = DayPressure(m_weather.SummerBarometric, m_weather.WinterBarometric, d);
        const double t = year.DryBulb[d][h], wetBulb = year.WetBulb[d][h];
        double total = 0, sensible = 0;
        if (state[0] == 's') {
            total = OutdoorAirLoad(r[51][h], p, t, wetBulb, 26, 60);
            sensible = OutdoorAirSensible(r[51][h], p, t, wetBulb, 26);
        } else if (state[0] == 'w') {
            sensible = std::min(OutdoorAirSensible(r[51][h], p, t, wetBulb, 20), 0.0);
            total = sensible + std::min(OutdoorAirMoisture(r[51][h], p, t, wetBulb, 20, 40), 0.0);
        }
        EXPECT_NEAR(r[12][h], total, 0.002 * std::fabs(total) + 0.05) << what << ", day " << d << " hour " << h;
        EXPECT_NEAR(r[13][h], sensible, 0.002 * std::fabs(sensible) + 0.05) << what << ", day " << d << " hour " << h;
        EXPECT_NEAR(r[4][h], std::min(total, 0.0), 0.002 * std::fabs(total) + 0.05) << "the outdoor air's heating";
    };
    for (const auto& c : set) {
        SCOPED_TRACE(testing::Message() << "10 April, " << c.Hour << ":00");
        ASSERT_GT(days[kDay].Hourly[51][c.Hour], 0) << "the hour has outdoor air";
        if (c.Hour >= 10) {
            ASSERT_EQ(c.Hour == 10, days[kDay].Hourly[8][c.Hour] < 0) << "the room heated at 10:00 alone";
        }
        EXPECT_EQ(c.State[0] == 'w', days[kDay].Hourly[12][c.Hour] < 0);
        expectHour(kDay, c.Hour, c.State, c.State);
    }

    // Every hour of the shared months' winter days by the same rule, the state judged by hand.
    int winterDays = 0;
    int states[4] = {};
    for (int d = 90; d < 304; ++d) {
        if (d == 120)
            d = 273;
        if (*std::max_element(year.DryBulb[d], year.DryBulb[d] + kHours) >= 23)
            continue;
        ++winterDays;
        for (int h = 0; h < kHours; ++h) {
            const double flow = days[d].Hourly[51][h];
            const double p = DayPressure(m_weather.SummerBarometric, m_weather.WinterBarometric, d);
            const double t = year.DryBulb[d][h], wetBulb = year.WetBulb[d][h];
            const bool heated = days[d].Hourly[9][h] < 0;
            const bool warmed = OutdoorAirSensible(1, p, t, wetBulb, 20) < 0;
            const bool humidified = OutdoorAirMoisture(1, p, t, wetBulb, 20, 40) < 0;
            int state = OutdoorAirLoad(1, p, t, wetBulb, 26, 60) > 0 ? 1 : warmed || humidified ? 0 : 2;
            if (heated)
                state = warmed || humidified ? 3 : 2;
            states[state] += flow > 0 ? 1 : 0;
            static const char* const names[] = {"winter", "summer", "none", "winter"};
            expectHour(d, h, names[state], heated ? "a heated hour of a winter day" : "a winter day");
        }
    }
    EXPECT_GT(winterDays, 30);
    EXPECT_GT(states[0], 0) << "hours heated";
    EXPECT_GT(states[1], 0) << "hours cooled";
    EXPECT_GT(states[2], 0) << "hours untreated";
    EXPECT_GT(states[3], 0) << "hours of a heated room";
}

// A heating plant warms the outdoor air of a heated room and humidifies it where it is drier than
// the winter state, but turns none of its moisture into heat; a room that is cooled on a day of both
// seasons has its cool air warmed alike, however much heat its moisture holds. The office
// held at 22 ℃ / 30 % in winter and 26 ℃ / 60 % in summer, 265.37 m³/h of outdoor air (252.1 at the
// schedule's 95 % from 09:00 to 11:00), 2 kW of lamps and no winter gains, under seasons sharing
// November and March (cooling 1 March to 30 November, heating 1 November to 31 March), by hand at
// the day's pressure p = (100020 + 102170)/2 + 1075·cos(2π(d + 1 − 15)/365) Pa, dry air
// ρ = p/(287.042·T·(1 + 1.607858·W_o)), h = 1.006·t + W·(2501 + 1.86·t), and the winter state
// W_n = 0.621945·p_w/(p − p_w) with p_w 30 % of 2645.0 Pa at 22 ℃:
// - 27 December (a Wednesday, winter, heated at every hour), p = 102113.0 Pa, W_n = 4.8704 g/kg,
//   h_n = 34.512 kJ/kg:
//   10:00, 12.57 ℃ with a wet bulb of 12.36 ℃: W_o = 8.7857 g/kg, h_o = 34.824 kJ/kg, above the
//   winter state's, ρ = 1.2277 kg/m³: warmed alone, 1.2277·252.1·(1.006 + 1.86·0.0087857)·(12.57 −
//   22)/3.6 = −828.86 W (its moisture would have offset it with +855.66 W, leaving +26.80 W);
//   11:00, 5 ℃ / 1 ℃: W_o = 2.4103 g/kg, h_o = 11.081 kJ/kg, ρ = 1.2740: warmed, −1532.59 W, and
//   humidified, 1.2740·252.1·(0.0024103 − 0.0048704)·(2501 + 1.86·22)/3.6 = −557.90 W: −2090.48 W,
//   its total load to the winter state;
//   09:00, 23 ℃ / 10 ℃: W_o = 2.2701 g/kg, ρ = 1.1969: warmer than the room, humidified alone,
//   −553.98 W, its sensible part 0 (to the winter state it would be −469.31 W, +84.67 W of it
//   sensible, cooling warm air in a heated room).
// - 3 November (a Friday, in both seasons, judged summer by its 24.05 ℃ at 14:00), p = 101427.2 Pa,
//   10:00, 15.14 ℃ / 14.16 ℃: W_o = 9.6589 g/kg, h_o = 39.660 kJ/kg, between the winter state's
//   34.597 and the summer state's 58.341, ρ = 1.2069: the room cooled, its air colder than 22 ℃
//   warmed alone all the same, 1.2069·252.1·(1.006 + 1.86·0.0096589)·(15.14 − 22)/3.6 = −593.70 W,
//   as at a heated hour (its moisture would have offset it with +1021.64 W; brought to the summer
//   state it would be −1578.91 W).
TEST_F(ACStepSeasonFiguresTest, AHeatedRoomsAirIsWarmedNotCreditedWithItsMoistureAndACooledOnesAlike)
{
    CSyntheticWeatherYear year;
    const struct
    {
        int Day, Hour;
        float DryBulb, WetBulb;
        bool Heated;
        double Total, Sensible;
    } hours[] = {
        {360, 10, 12.57f, 12.36f, true, -828.86, -828.86},
        {360, 11, 5, 1, true, -2090.48, -1532.59},
        {360, 9, 23, 10, true, -553.98, 0},
        {306, 10, 15.14f, 14.16f, false, -593.70, -593.70},
    };
    for (const auto& c : hours) {
        year.DryBulb[c.Day][c.Hour] = c.DryBulb;
        year.WetBulb[c.Day][c.Hour] = c.WetBulb;
    }
    year.DryBulb[306][14] = 24.05f;
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Cooling, {3, 1}, {11, 30});
    seasons.Set(CSeasonBounds::Heating, {11, 1}, {3, 31});
    seasons.Save();
    EditRoom(m_room, [](CRoom& room) {
        room.WinterACTemperature = 22;
        room.WinterACRH = 30;
        room.InputTypeofOutsideAirSupply = 2;
        room.OutsideAirSupply = 252.1 / 0.95;
        room.Is_WinterHeatGainCoefficient = 1;
        room.WinterHeatGainCoefficient = 0;
    });
    for (int i = 0; i < m_room->ChildCount(); ++i)
        if (auto* lighting = dynamic_cast<CLighting*>(m_room->Child(i)->LoadElement())) {
            lighting->ExposedFluorescencePower_Outside = 2000;
            EXPECT_EQ(lighting->UpdateRecord(), 1);
        }
    // A room given outdoor-air states of its own, the same as its design states, takes them alike.
    for (const int own : {0, 1}) {
        SCOPED_TRACE(own ? "its own outdoor-air states" : "its design states");
        OwnOutdoorAirStates(own, 26, 60, 22, 30);
        SwitchDesignType(5);
        ASSERT_EQ(RunReal(), 3);
        for (const auto& c : hours) {
            SCOPED_TRACE(testing::Message() << "day " << c.Day << ", " << c.Hour << ":00");
            const auto& r = Steps()[c.Day].Hourly;
            ASSERT_NEAR(r[51][c.Hour], 252.1, 1e-3);
            ASSERT_EQ(c.Heated, r[8][c.Hour] < 0) << "the room heated";
            ASSERT_EQ(!c.Heated, r[6][c.Hour] > 0) << "the room cooled";
            EXPECT_NEAR(r[12][c.Hour], c.Total, 0.002 * std::fabs(c.Total) + 0.05);
            EXPECT_NEAR(r[13][c.Hour], c.Sensible, 0.002 * std::fabs(c.Sensible) + 0.05);
            EXPECT_NEAR(r[4][c.Hour], c.Total, 0.002 * std::fabs(c.Total) + 0.05) << "the outdoor air's heating";
            EXPECT_EQ(r[5][c.Hour], 0.0f) << "and no cooling";
        }
    }
}

// A month that lies in both seasons and is judged summer holds its room at the summer state, and
// where that room loses heat its heating counts in the season's: at those hours its outdoor air is a
// heated room's, warmed where colder than the winter temperature (20 ℃) and never credited with the
// moisture it holds above the winter state (20 ℃ / 40 %). Under the seasons of a new project (cooling
// 5月1日–10月1日, heating 10月1日–5月1日) May lies in both; its design day (the library's monthly
// climate of Beijing: 16.2 ℃ to 23.6 ℃, 9.6 g/kg all day) is cool and moist at night, between the two
// states by its heat. The office with outdoor air at every hour; each hour it is heated by hand, with
// the month's pressure and the hour's airflow.
TEST_F(ACStepSeasonFiguresTest, AMonthInBothSeasonsWarmsTheOutdoorAirOfTheHoursItsRoomIsHeated)
{
    CSeasonBounds().Save();
    InsertAllDaySchedule(QStringLiteral("全天新风"));
    EditRoom(m_room, [](CRoom& room) { room.ScheduleName = QStringLiteral("全天新风"); });
    SwitchDesignType(4);
    ASSERT_EQ(RunReal(), 3);

    float dryBulb[12][kHours], wetBulb[12][kHours], pressure[12];
    CCalcLibraryBase& library = CDizedozevLibrary::Instance();
    const auto f = [](double v) { return static_cast<float>(v); };
    library.GetDB12(f(m_weather.SummerAirConditioningDesignDrybulbTemperature), f(m_weather.SummerTemperatueRange),
                    f(m_weather.WinterAirConditioningDesignDrybulbTemperature), &dryBulb[0][0]);
    library.GetWB12(f(m_weather.SummerBarometric), f(m_weather.WinterBarometric),
                    f(m_weather.SummerAirConditioningDesignDrybulbTemperature),
                    f(m_weather.SummerAirConditioningDesignWetbulbTemperature), f(m_weather.SummerTemperatueRange),
                    f(m_weather.WinterAirConditioningDesignDrybulbTemperature),
                    f(m_weather.WinterAirConditioningDesignRelativeHumidity), &wetBulb[0][0]);
    library.GetpMonthly(f(m_weather.SummerBarometric), f(m_weather.WinterBarometric), pressure);

    constexpr int kMay = 4;
    const auto& r = Steps()[kMay].Hourly;
    int heatedHours = 0;
    for (int h = 0; h < kHours; ++h) {
        if (!(r[8][h] < 0))
            continue;
        SCOPED_TRACE(testing::Message() << "May, " << h << ":00, the room heated (" << r[8][h] << " W)");
        ++heatedHours;
        ASSERT_GT(r[51][h], 0) << "the hour has outdoor air";
        const double t = dryBulb[kMay][h], wb = wetBulb[kMay][h], p = pressure[kMay];
        const double sensible = std::min(OutdoorAirSensible(r[51][h], p, t, wb, 20), 0.0);
        const double total = sensible + std::min(OutdoorAirMoisture(r[51][h], p, t, wb, 20, 40), 0.0);
        EXPECT_LT(total, 0) << "air colder than the room";
        EXPECT_NEAR(r[12][h], total, 0.002 * std::fabs(total) + 0.05);
        EXPECT_NEAR(r[13][h], sensible, 0.002 * std::fabs(sensible) + 0.05);
        EXPECT_NEAR(r[4][h], total, 0.002 * std::fabs(total) + 0.05) << "the outdoor air's heating";
    }
    EXPECT_GT(heatedHours, 0) << "May has hours at which the room is heated";
}

// At an hour whose room is heated, outdoor air warmer than the room's winter temperature and moister
// than its winter state needs neither warming nor humidifying, and the heating plant neither cools nor
// dries it: its load and its sensible part are 0, no cooling and no warming to the summer state. The
// office (20 ℃ / 40 % in winter) on a ground slab of K 3.0 W/(m²·K), without winter gains, on a warm,
// humid 16 January (a Monday; 22.5 ℃ with a wet bulb of 22.3 ℃ all day), which lies in both seasons
// (cooling from 10 January, heating 1 October to 1 May) and is judged winter by its 22.5 ℃: the slab
// keeps the room heated all day (−488.25 W at 10:00). By hand at 10:00, p = 102169.84 Pa, 114 m³/h:
// W_o = 16.756 g/kg, h_o = 65.243 kJ/kg, above the summer state's 58.102 (26 ℃ / 60 %); brought to that
// state, as it is now, the air counts +265.08 W of cooling and drying and −134.76 W of sensible heating
// (the warming from 22.5 ℃ to 26 ℃), where the heated room needs neither.
TEST_F(ACStepSeasonFiguresTest, AHeatedRoomsWarmHumidAirIsNeitherCooledNorDried)
{
    CSyntheticWeatherYear year;
    constexpr int kDay = 15;
    for (int h = 0; h < kHours; ++h) {
        year.DryBulb[kDay][h] = 22.5f;
        year.WetBulb[kDay][h] = 22.3f;
    }
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Cooling, {1, 10}, {10, 1});
    seasons.Set(CSeasonBounds::Heating, {10, 1}, {5, 1});
    seasons.Save();
    m_project.ExecSQL({"insert into Ground_Lib (ID, Name, K_S, K_W) values (1, '地面', 3.0, 3.0)"});
    auto* ground = dynamic_cast<CGround*>(Make(m_room, CGround::TypeCode)->LoadElement());
    ground->material_id = 1;
    ground->IsLWInputArea = 2;
    EXPECT_EQ(ground->UpdateRecord(), 1);
    Show();
    EditRoom(m_room, [](CRoom& room) {
        room.Is_WinterHeatGainCoefficient = 1;
        room.WinterHeatGainCoefficient = 0;
    });
    SwitchDesignType(5);
    ASSERT_EQ(RunReal(), 3);

    const auto& r = Steps()[kDay].Hourly;
    int heatedHours = 0;
    for (int h = 0; h < kHours; ++h) {
        if (!(r[8][h] < 0) || !(r[51][h] > 0))
            continue;
        SCOPED_TRACE(testing::Message() << "16 January, " << h << ":00, the room heated (" << r[8][h] << " W)");
        ++heatedHours;
        const double p = DayPressure(m_weather.SummerBarometric, m_weather.WinterBarometric, kDay);
        ASSERT_GT(OutdoorAirSensible(1, p, 22.5, 22.3, 20), 0) << "warmer than the room";
        ASSERT_GT(OutdoorAirMoisture(1, p, 22.5, 22.3, 20, 40), 0) << "moister than the winter state";
        ASSERT_GT(OutdoorAirLoad(1, p, 22.5, 22.3, 26, 60), 0) << "holding more heat than the summer state";
        EXPECT_EQ(r[12][h], 0.0f) << "the outdoor air's load";
        EXPECT_EQ(r[13][h], 0.0f) << "its sensible part";
        EXPECT_EQ(r[5][h], 0.0f) << "no cooling of a heated room's air";
        EXPECT_EQ(r[3][h], r[9][h]) << "the sensible heating is the room's alone";
    }
    EXPECT_GT(heatedHours, 0) << "the day has heated hours with outdoor air";
}

// Wherever outdoor air is charged as heating it is charged its warming to the winter temperature and
// its humidifying where drier than the winter state, whatever the room's own load: a heating plant,
// or the unit that brings the air to the room's state, turns none of its moisture into heat. Three
// airs, the loads of 252.1 m³/h at 101325 Pa by hand (ρ = p/(287.042·T·(1 + 1.607858·W_o)),
// h = 1.006·t + W·(2501 + 1.86·t)), each against the room's states (20 ℃ / 40 %, W_n 5.796 g/kg,
// h_n 34.831 kJ/kg in winter; 26 ℃ / 60 %, h_n 58.374 in summer) and against states of its own
// (22 ℃ / 30 %, W_n 4.909 g/kg, h_n 34.609; 25 ℃ / 55 %, h_n 52.883), total (sensible) in W:
// - 11.9 ℃ with a wet bulb of 11.7 ℃, near saturation (W_o 8.474 g/kg, h_o 33.352 kJ/kg, below
//   either winter state): to 20 ℃ / 40 % −126.51 (−708.07), its moisture offsetting +581.56 of the
//   warming; to 22 ℃ / 30 % −107.54 (−882.91); to 26 ℃ / 60 % −2140.72 (−1232.57); to 25 ℃ / 55 %
//   −1670.96 (−1145.15). Warmed alone: −708.07, or −882.91.
// - 2 ℃ with a wet bulb of −1 ℃, dry (W_o 2.402 g/kg): −2398.71 (−1627.77), −2378.86 (−1808.63),
//   −4505.68 (−2170.36), −4014.29 (−2079.93): warmed and humidified, its total load.
// - 23 ℃ with a wet bulb of 17 ℃ (W_o 9.631 g/kg, h_o 47.638), between every winter and summer
//   state: +1052.71 (+252.49), +1070.95 (+84.16), −882.44 (−252.49), −431.12 (−168.33): untreated.
// Each air meets the room heated (−500 W), heated by 1 W, idle (+1 W held at the winter state, −1 W
// at the summer one), cooled by 1 W and by 400 W, the same charge at each: on a winter day, on days
// in both seasons judged winter and summer, in a month of both seasons and in a winter month of the
// monthly type, whose outdoor air counts its sensible part alone (its warming). Seasons: cooling
// April to October, heating October to April; 11 April (25 ℃ at 15:00) and October judged summer.
TEST_F(ACStepSeasonFiguresTest, OutdoorAirChargedAsHeatingIsItsWarmingWhateverTheRoomsLoad)
{
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Cooling, {4, 1}, {10, 31});
    seasons.Set(CSeasonBounds::Heating, {10, 1}, {4, 30});
    seasons.Save();
    CSyntheticWeatherYear year;
    year.DryBulb[100][15] = 25;
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));

    // The library's loads of each air (total, sensible) brought to a state of the temperature given.
    const struct
    {
        const char* Name;
        float Loads[4][3]; // state temperature, total, sensible
        // Its charge as heating, against the room's states and against its own: the warming alone,
        // and with the humidifying.
        float Warming[2], Charge[2];
    } airs[] = {
        {"11.9 ℃ near saturation",
         {{20, -126.51f, -708.07f},
          {22, -107.54f, -882.91f},
          {26, -2140.72f, -1232.57f},
          {25, -1670.96f, -1145.15f}},
         {-708.07f, -882.91f},
         {-708.07f, -882.91f}},
        {"a dry 2 ℃",
         {{20, -2398.71f, -1627.77f},
          {22, -2378.86f, -1808.63f},
          {26, -4505.68f, -2170.36f},
          {25, -4014.29f, -2079.93f}},
         {-1627.77f, -1808.63f},
         {-2398.71f, -2378.86f}},
        {"23 ℃ between the states",
         {{20, 1052.71f, 252.49f},
          {22, 1070.95f, 84.16f},
          {26, -882.44f, -252.49f},
          {25, -431.12f, -168.33f}},
         {0, 0},
         {0, 0}},
    };
    constexpr int kLoads = 5;
    const char* const loadNames[kLoads] = {"heated", "heated by 1 W", "idle", "cooled by 1 W",
                                           "cooled by 400 W"};
    // Hour air·5 + load: the air of the hour, and the room's load at the state of the pass.
    int month = 0;
    m_library.Fill = [&](const RecordedCall& call, int output, int hour) -> double {
        if (const std::optional<double> climate = ClimateOf(call, output, month))
            return *climate;
        if (hour >= 3 * kLoads)
            return 0;
        const int load = hour % kLoads;
        if (call.Name == QLatin1String("GetCL_OutEnclose_Wall_v2005_Angle")) {
            const bool winterState = call.Real(7) == 20;
            const double loads[kLoads] = {-500, -1, winterState ? 1 : -1, 1, 400};
            return loads[load];
        }
        if (call.Name != QLatin1String("GetCL_FreshAir_D") || output == 3)
            return 0;
        if (output == 0)
            return 252.1;
        for (const auto& state : airs[hour / kLoads].Loads)
            if (state[0] == call.Real(3))
                return state[output];
        ADD_FAILURE() << "no air brought to " << call.Real(3) << " ℃";
        return 0;
    };
    const struct
    {
        int DesignType, Step;
        bool SensibleOnly;
        const char* Name;
    } steps[] = {{5, 14, false, "15 January, a winter day"},
                 {5, 99, false, "10 April, both seasons, judged winter"},
                 {5, 100, false, "11 April, both seasons, judged summer"},
                 {4, 9, false, "October, both seasons, judged summer"},
                 {4, 0, true, "January, a winter month"}};
    for (const int own : {0, 1}) {
        SCOPED_TRACE(own ? "the room's own outdoor-air states" : "the room's design states");
        OwnOutdoorAirStates(own, 25, 55, 22, 30);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.Name);
            SwitchDesignType(step.DesignType);
            month = 0;
            ASSERT_EQ(Run(m_room), 3);
            const auto& r = Steps()[step.Step].Hourly;
            for (int h = 0; h < 3 * kLoads; ++h) {
                const auto& air = airs[h / kLoads];
                SCOPED_TRACE(testing::Message() << air.Name << ", the room " << loadNames[h % kLoads]);
                ASSERT_EQ(r[8][h] < 0, h % kLoads < 2) << "the room heated";
                const float total = step.SensibleOnly ? air.Warming[own] : air.Charge[own];
                const float sensible = air.Warming[own];
                EXPECT_NEAR(r[12][h], total, 0.01);
                EXPECT_NEAR(r[13][h], sensible, 0.01);
                EXPECT_NEAR(r[4][h], total, 0.01) << "the outdoor air's heating";
                EXPECT_EQ(r[5][h], 0.0f) << "and no cooling";
            }
        }
    }
}

// Moisture is never heat. The office with people alone inside, their heat and moisture at the winter
// gain coefficient 0.6: 201.6 W sensible and 62.4 W latent (4 persons at 20 ℃, 84 W and 26 W each,
// times 0.6), and a wall whose loss sets the room's hour: heated (its sensible load −500 W), heated
// by 20 W while the people's moisture lifts its full load to +42.4 W (its sensible load −40 W at the
// summer state, its full load there +22.4 W), neither heated nor cooled (+1 W at the winter state,
// −100 W at the summer one) and cooled (+400 W, +300 W). 300 m³/h of outdoor air
// of four kinds, against the winter state 20 ℃ / 40 % (W_n 5.796 g/kg, h_n 34.83 kJ/kg) at
// 101325 Pa, by hand (ρ = p/(287.042·T·(1 + 1.607858·W_o)), warming ρ·L·(1.006 + 1.86·W_o)·(t −
// 20)/3.6, moisture's part ρ·L·(W_o − W_n)·(2501 + 1.86·20)/3.6):
// - 12 ℃ at 95 % (W_o 8.288 g/kg, h_o 32.99 kJ/kg), moister than the winter state: warmed, −831.88 W,
//   its moisture (+643.92 W) no credit;
// - 15 ℃ at 90 % (W_o 9.566 g/kg, h_o 39.28 kJ/kg), colder than the room and above the winter
//   state's heat: warmed, −514.66 W, its moisture (+962.20 W) no credit;
// - 10 ℃ at 75 % (W_o 5.705 g/kg), drier, needing less humidifying (−23.73 W) than the people's
//   moisture spares: warmed, −1046.56 W, and not humidified;
// - 2 ℃ at 50 % (W_o 2.174 g/kg), drier, needing more: warmed, −1936.95 W, and humidified −979.35 W
//   less the 62.4 W the people spare, −916.95 W.
// The detailed type's room gives off its envelope's moisture too, 37.6 W of latent load: no heat
// either, it spares the humidifying beside the people's.
// At every hour the heating's 显热 is the room's sensible load where it is heated and the air's
// warming, its 全热 that plus min(humidifying + latent, 0), the latent the people's where the room is
// not cooled (a cooled room's moisture is dried by the cooling): in a winter month of the monthly
// type, which counts no humidifying, 全热 = 显热; in October of both seasons (judged summer), on
// 15 January of the daily type, on 11 April of both seasons (judged summer by its 25 ℃ at 15:00,
// the summer state first, but for an hour whose sensible load heats at the winter state) and on the
// winter design day of the detailed type and of the intelligent estimate (which sums that day whole,
// a gain offsetting the air's heating: the room's sensible load of either sign at every hour, its
// moisture sparing the humidifying at every hour). A heated hour charges the room no cooling however
// much moisture it gives off. Seasons: cooling April to October, heating October to April.
TEST_F(ACStepSeasonFiguresTest, HeatingIsNeverLoweredByMoisture)
{
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Cooling, {4, 1}, {10, 31});
    seasons.Set(CSeasonBounds::Heating, {10, 1}, {4, 30});
    seasons.Save();
    CSyntheticWeatherYear year;
    year.DryBulb[100][15] = 25;
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    SetDefault(QStringLiteral("ACLoadPlusPercent"), QStringLiteral("0"));
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("0")); // the detailed type's air hour by hour
    EditRoom(m_room, [](CRoom& room) {
        room.Is_WinterHeatGainCoefficient = 1;
        room.WinterHeatGainCoefficient = 0.6;
        room.Maintenance_Gain = 1; // the detailed type's envelope moisture
        room.Maintenance_Time = room.ScheduleName;
    });

    constexpr double kAirflow = 300, kPeopleSensible = 201.6, kLatent = 62.4, kEnvelopeLatent = 37.6;
    const struct
    {
        const char* Name;
        double DryBulb, RH;
    } airs[] = {{"12 ℃ at 95 %", 12, 95}, {"15 ℃ at 90 %", 15, 90}, {"10 ℃ at 75 %", 10, 75}, {"2 ℃ at 50 %", 2, 50}};
    enum Kind
    {
        Heated,
        HeatedByItsSensibleLoad, // its full load a gain
        Neither,
        Cooled,
        Kinds
    };
    const char* const kindNames[Kinds] = {"heated", "heated, its full load a gain", "neither heated nor cooled",
                                          "cooled"};
    // The room's sensible load at the winter state and at the summer one.
    const double roomSensible[Kinds][2] = {{-500, -600}, {-20, -40}, {1, -100}, {400, 300}};
    // Hour air·4 + kind.
    const auto airOf = [&](int hour) { return airs[hour / Kinds]; };
    const auto humidity = [](double t, double rh, double p) {
        return HumidityRatio(rh / 100 * SaturationPressure(t), p);
    };
    int month = 0; // October is the one month its weather judges summer
    m_library.Fill = [&](const RecordedCall& call, int output, int hour) -> double {
        if (const std::optional<double> climate = ClimateOf(call, output, month))
            return *climate;
        if (hour >= 4 * Kinds)
            return 0;
        if (call.Name == QLatin1String("GetCL_Person"))
            return output == 0 ? kPeopleSensible + kLatent : kPeopleSensible;
        if (call.Name == QLatin1String("GetDL_Enclosure")) // moisture g/h, its latent load W
            return output == 0 ? 55.0 : kEnvelopeLatent;
        if (call.Name == QLatin1String("GetCL_OutEnclose_Wall_v2005_Angle"))
            return roomSensible[hour % Kinds][call.Real(7) == 20 ? 0 : 1] - kPeopleSensible;
        if (call.Name == QLatin1String("GetCL_Enclose_Simple")) // the estimate's envelope, in winter
            return roomSensible[hour % Kinds][0] - kPeopleSensible;
        if (call.Name != QLatin1String("GetCL_FreshAir_D") || output == 3)
            return 0;
        if (output == 0)
            return kAirflow;
        const auto air = airOf(hour);
        const double p = call.Real(2), wo = humidity(air.DryBulb, air.RH, p);
        const double sensible = SensibleOf(kAirflow, p, air.DryBulb, wo, call.Real(3));
        return output == 2 ? sensible : sensible + MoistureOf(kAirflow, p, air.DryBulb, wo, call.Real(3), call.Real(4));
    };

    // The heating's 全热 and 显热 by hand at the pressure p.
    const auto expected = [&](int hour, double p, bool heated, bool cooled, bool humidifies, double roomLatent) {
        const auto air = airOf(hour);
        const double wo = humidity(air.DryBulb, air.RH, p);
        const double warming = std::min(SensibleOf(kAirflow, p, air.DryBulb, wo, 20), 0.0);
        const double humidifying = std::min(MoistureOf(kAirflow, p, air.DryBulb, wo, 20, 40), 0.0);
        const double sensible = (heated ? roomSensible[hour % Kinds][0] : 0.0) + warming;
        const double latent = cooled ? 0.0 : roomLatent;
        return std::pair(humidifies ? sensible + std::min(humidifying + latent, 0.0) : sensible, sensible);
    };
    const struct
    {
        int DesignType, Step;
        bool Humidifies; // a winter month counts the air's sensible part alone
        const char* Name;
    } steps[] = {{4, 0, false, "January, a winter month"},
                 {4, 9, true, "October, both seasons, judged summer"},
                 {5, 14, true, "15 January, a winter day"},
                 {5, 100, true, "11 April, both seasons, judged summer"},
                 {3, 0, true, "the winter design day"},
                 {2, 0, true, "the intelligent estimate's winter design day"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        SwitchDesignType(step.DesignType);
        month = 0;
        m_library.Calls.clear();
        ASSERT_EQ(Run(m_room), 3);
        const bool designDay = step.DesignType <= 3;
        double p = 101325; // the design day's: its winter design pressure
        for (const RecordedCall& call : m_library.CallsOf(QStringLiteral("GetCL_FreshAir_D")))
            if (designDay && call.Real(3) == 20)
                p = call.Real(2);
        for (int hour = 0; hour < 4 * Kinds; ++hour) {
            const Kind kind = static_cast<Kind>(hour % Kinds);
            SCOPED_TRACE(testing::Message() << airOf(hour).Name << ", the room " << kindNames[kind]);
            // The monthly and detailed types hold the room at one state: its moisture makes it
            // cooled wherever it is not heated.
            // The estimate sums its winter day whole, a gain offsetting the air's heating: as
            // heated at every hour, its sensible load of either sign.
            const bool summedWhole = step.DesignType == 2;
            const bool heated = kind == Heated || kind == HeatedByItsSensibleLoad;
            const bool cooled = !summedWhole && (kind == Cooled || (!heated && step.DesignType != 5));
            // The detailed type's room gives off its envelope's moisture too.
            const double roomLatent = kLatent + (step.DesignType == 3 ? kEnvelopeLatent : 0.0);
            const auto [full, sensible] =
                expected(hour, p, heated || summedWhole, cooled, step.Humidifies, roomLatent);
            if (summedWhole) {
                const auto& r = Total<CCalculate_Result_IsACLoadIntelligentEstimation>().Hourly;
                EXPECT_NEAR(r[9][hour], full, 0.01) << "总热负荷(全热)";
                EXPECT_NEAR(r[10][hour], sensible, 0.01) << "总热负荷(显热)";
                continue;
            }
            if (step.DesignType == 3) {
                const auto& r = Total<CCalculate_Result_IsACLoadCalculation>().Hourly;
                EXPECT_NEAR(r[9][hour], full, 0.01) << "总热负荷(全热)";
                EXPECT_NEAR(r[10][hour], sensible, 0.01) << "总热负荷(显热)";
                if (heated)
                    EXPECT_EQ(r[13][hour], 0.0f) << "no cooling of a heated room";
                continue;
            }
            const auto& r = Steps()[step.Step].Hourly;
            EXPECT_NEAR(r[2][hour], full, 0.01) << "总热负荷(全热)";
            EXPECT_NEAR(r[3][hour], sensible, 0.01) << "总热负荷(显热)";
            if (heated) {
                EXPECT_EQ(r[6][hour], 0.0f) << "no cooling of a heated room";
                EXPECT_NEAR(r[14][hour], roomSensible[kind][0], 0.01) << "室内负荷(全热), the room's sensible load";
            }
        }
    }
}

// A room given an outdoor-air state of its own (自定义新风状态) has its outdoor air brought to the
// winter one in a winter month or on a winter day, and to the summer one else, as the detailed
// type takes them. Ticked with the room's own design states, nothing changes in the monthly or the
// daily type. Given 24 ℃ / 50 % for summer and 16 ℃ / 30 % for winter, every hour of a week of
// January (the heating season alone) is brought to 16 ℃ / 30 % and of a week of July (the cooling
// season alone) to 24 ℃ / 50 %, by hand with the hour's airflow, its outdoor air and the day's
// pressure.
TEST_F(ACStepSeasonFiguresTest, ARoomsOwnOutdoorAirStateIsItsWinterOneInWinter)
{
    const CSyntheticWeatherYear year;
    m_weather.HourlyBlob = year.FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    CSeasonBounds seasons;
    seasons.Set(CSeasonBounds::Heating, {1, 15}, {1, 21});
    seasons.Set(CSeasonBounds::Cooling, {6, 1}, {8, 31});
    seasons.Save();

    for (const int designType : {4, 5}) {
        SCOPED_TRACE(testing::Message() << "design type " << designType);
        const int steps = designType == 4 ? 12 : 365;
        std::vector<StepRecord> plain(static_cast<size_t>(steps));
        int differences = 0;
        std::string first;
        for (const int own : {0, 1}) {
            OwnOutdoorAirStates(own, 26, 60, 20, 40);
            SwitchDesignType(designType);
            ASSERT_EQ(RunReal(), 3);
            for (int s = 0; s < steps; ++s)
                for (int k = 0; k < StepRecord::ArrayCount; ++k)
                    for (int h = 0; h < kHours; ++h) {
                        const float ticked = Steps()[s].Hourly[k][h];
                        float& before = plain[static_cast<size_t>(s)].Hourly[k][h];
                        if (own == 0)
                            before = ticked;
                        else if (ticked != before && differences++ == 0)
                            first = testing::PrintToString(std::vector<double>{double(s), double(k), double(h),
                                                                               ticked, before});
                    }
        }
        EXPECT_EQ(differences, 0) << "the first (step, array, hour, ticked, not): " << first;
    }

    OwnOutdoorAirStates(1, 24, 50, 16, 30);
    SwitchDesignType(5);
    ASSERT_EQ(RunReal(), 3);
    const StepRecord* days = Steps();
    int airHours = 0;
    for (const int first : {14, 195}) {
        const bool winter = first == 14;
        for (int d = first; d < first + 7; ++d)
            for (int h = 0; h < kHours; ++h) {
                const auto& r = days[d].Hourly;
                airHours += r[51][h] > 0 ? 1 : 0;
                const double p = DayPressure(m_weather.SummerBarometric, m_weather.WinterBarometric, d);
                const double byHand = OutdoorAirLoad(r[51][h], p, year.DryBulb[d][h], year.WetBulb[d][h],
                                                     winter ? 16 : 24, winter ? 30 : 50);
                EXPECT_NEAR(r[12][h], byHand, 0.002 * std::fabs(byHand) + 0.05) << "day " << d << " hour " << h;
            }
    }
    EXPECT_GT(airHours, 0);
}

// In a month or day lying in one season only, 总负荷(全热) (array 10) is the room's load and its outdoor
// air's added, and 新风负荷 (array 12) the outdoor air's, of either sign, as their captions say; only
// the season parts (arrays 0 to 9) leave the other season out. By hand, with the people +300 W and
// the outdoor air −100 W at every hour (all else 0), under the seasons of a new project (cooling
// 5月1日–10月1日, heating 10月1日–5月1日): 14 = 300, 12 = −100, 10 = 200 in September (cooling alone:
// cooling parts 300 and 300 indoors, heating parts 0) and in April (heating alone: heating −100,
// the outdoor air's, cooling 0).
TEST_F(ACStepSeasonFiguresTest, AOneSeasonStepTotalsTheRoomAndItsOutdoorAirOfEitherSign)
{
    CSeasonBounds().Save();
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    SetDefault(QStringLiteral("ACLoadPlusFullYearPercent"), QStringLiteral("0"));
    m_library.Fill = CRecordingCalcLibrary::PeopleAndOutdoorAir(300, 250, 120, -100);
    const struct
    {
        int DesignType;
        int Step;
        bool Cooling; // else heating
        const char* Name;
    } steps[] = {
        {4, 8, true, "September"},
        {4, 3, false, "April"},
        {5, 257, true, "15 September"},
        {5, 104, false, "15 April"},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.Name);
        SwitchDesignType(c.DesignType);
        ASSERT_EQ(Run(m_room), 3);
        const auto& h = Steps()[c.Step].Hourly;
        for (int hour : {3, 10}) {
            SCOPED_TRACE(hour);
            EXPECT_FLOAT_EQ(h[14][hour], 300);
            EXPECT_FLOAT_EQ(h[12][hour], -100);
            EXPECT_FLOAT_EQ(h[10][hour], 200);
            EXPECT_FLOAT_EQ(h[0][hour], c.Cooling ? 300 : 0);
            EXPECT_FLOAT_EQ(h[6][hour], c.Cooling ? 300 : 0);
            EXPECT_FLOAT_EQ(h[2][hour], c.Cooling ? 0 : -100);
            EXPECT_FLOAT_EQ(h[4][hour], c.Cooling ? 0 : -100);
            EXPECT_FLOAT_EQ(h[5][hour], 0);
            EXPECT_FLOAT_EQ(h[8][hour], 0);
            EXPECT_FLOAT_EQ(h[51][hour], 120) << "the outdoor air flows";
        }
    }
}

} // namespace
