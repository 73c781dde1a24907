#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
using Step = CCalculate_Result_IsACLoadStepCalculation;

struct SplitCase
{
    float indoorSensible, outdoorSensible;
    float coolingSensible, heatingSensible;
};
} // namespace

TEST(StepRecord, SumLoadsSplitsEachPartByItsOwnSign)
{
    const SplitCase cases[] = {
        {300, 200, 500, 0},
        {-300, 200, 200, -300},
        {-300, -200, 0, -500},
        {0, 0, 0, 0},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.indoorSensible << " / " << c.outdoorSensible);
        auto day = std::make_unique<Step>();
        day->Hourly[20][9] = c.indoorSensible; // lighting: a sensible indoor component
        day->Hourly[13][9] = c.outdoorSensible;
        day->SumLoads();
        EXPECT_EQ(day->Hourly[15][9], c.indoorSensible);
        EXPECT_EQ(day->Hourly[1][9], c.coolingSensible);
        EXPECT_EQ(day->Hourly[3][9], c.heatingSensible);
        EXPECT_EQ(day->Hourly[11][9], c.indoorSensible + c.outdoorSensible);
    }
}

TEST(StepRecord, SumLoadsBuildsEnvelopeIndoorAndMoistureSums)
{
    auto day = std::make_unique<Step>();
    day->Hourly[45][14] = 100; // outside walls
    day->Hourly[34][14] = 50;  // outside windows
    day->Hourly[53][14] = -30; // basement walls
    day->Hourly[17][14] = 70;  // people, full
    day->Hourly[18][14] = 40;  // people, sensible
    day->Hourly[28][14] = 25;  // evaporation: full load only
    day->Hourly[19][14] = 11;  // people moisture
    day->Hourly[31][14] = 4;   // infiltration moisture
    day->Hourly[12][14] = -400;
    day->Hourly[48][14] = 999; // recomputed, not kept
    day->Hourly[0][14] = 999;
    day->SumLoads();
    EXPECT_EQ(day->Hourly[48][14], 120);
    EXPECT_EQ(day->Hourly[14][14], 215);
    EXPECT_EQ(day->Hourly[15][14], 160);
    EXPECT_EQ(day->Hourly[16][14], 15);
    EXPECT_EQ(day->Hourly[10][14], -185);
    EXPECT_EQ(day->Hourly[0][14], 215);
    EXPECT_EQ(day->Hourly[2][14], -400);
    EXPECT_EQ(day->Hourly[6][14], 215);
    EXPECT_EQ(day->Hourly[8][14], 0);
    EXPECT_EQ(day->Hourly[5][14], 0);
    EXPECT_EQ(day->Hourly[4][14], -400);
}

TEST(StepRecord, HourOperations)
{
    auto day = std::make_unique<Step>();
    for (auto& array : day->Hourly)
        for (float& v : array)
            v = 2;
    day->ComputeTotals();

    day->ClearHour(7);
    EXPECT_EQ(day->Hourly[0][7], 0);
    EXPECT_EQ(day->Hourly[54][7], 0);
    EXPECT_EQ(day->Hourly[12][7], 2) << "outdoor air keeps the hour";
    EXPECT_EQ(day->Hourly[51][7], 2) << "outdoor airflow keeps the hour";
    EXPECT_EQ(day->Hourly[16][7], 2) << "moisture keeps the hour";
    EXPECT_EQ(day->Hourly[0][8], 2);
    ASSERT_NE(day->Totals, nullptr);
    for (float field : day->Totals->Value)
        EXPECT_EQ(field, 0) << "every totals field is zeroed";

    day->ApplyHourFactor(8, 1);
    EXPECT_EQ(day->Hourly[3][8], 2);
    day->ApplyHourFactor(8, 0);
    for (const auto& array : day->Hourly)
        EXPECT_EQ(array[8], 0);
    EXPECT_EQ(day->Hourly[3][9], 2);

    auto source = std::make_unique<Step>();
    source->Hourly[51][8] = 77;
    day->CopyHour(*source, 8);
    EXPECT_EQ(day->Hourly[51][8], 77);
    EXPECT_EQ(day->Hourly[0][8], 0);

    // Hours outside the day are ignored rather than written past the array.
    day->ClearHour(24);
    day->ApplyHourFactor(-1, 0);
    day->CopyHour(*source, 24);
    EXPECT_EQ(day->Hourly[1][0], 2);
}

// A day's cooling and heating parts keep the room's own load and its outdoor air's each on the side
// of its own sign, of the seasons it lies in: a cooling day counts a room's gain though its cool
// outdoor air would more than offset it, and not that air; a heating day the reverse; a day in both
// keeps both sides apart. The loads themselves stay what the room and its air do, so that the total
// (array 10) is their sum and the outdoor-air load (array 12) the air's, of either sign; a day in
// neither keeps nothing but the airflow.
TEST(StepRecord, KeepSeasonsKeepsEachPartOfTheSeasonsOfItsSign)
{
    struct SCase
    {
        bool cooling, heating;
        float indoor, air;                  // people (full and sensible), outdoor air (both)
        float coolingFull, heatingFull;     // arrays 0 and 2
        float airCooling, airHeating;       // arrays 5 and 4
        float keptAir, keptIndoor, moisture; // arrays 12, 14, 16
    };
    const SCase cases[] = {
        {true, true, -300, 200, 200, -300, 200, 0, 200, -300, 5},
        {true, false, 500, -700, 500, 0, 0, 0, -700, 500, 5},
        {true, false, -300, 200, 200, 0, 200, 0, 200, -300, 5},
        {false, true, -300, 200, 0, -300, 0, 0, 200, -300, 5},
        {false, true, 500, -700, 0, -700, 0, -700, -700, 500, 5},
        {false, false, 500, 200, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cooling " << c.cooling << ", heating " << c.heating << ", indoor "
                                        << c.indoor << ", air " << c.air);
        auto day = std::make_unique<Step>();
        day->Hourly[17][9] = day->Hourly[18][9] = c.indoor;
        day->Hourly[19][9] = 5; // the people's moisture
        day->Hourly[12][9] = day->Hourly[13][9] = c.air;
        day->Hourly[51][9] = 100;
        day->SumLoads();
        day->KeepSeasons(c.cooling, c.heating);
        EXPECT_EQ(day->Hourly[0][9], c.coolingFull);
        EXPECT_EQ(day->Hourly[1][9], c.coolingFull) << "the sensible parts alike";
        EXPECT_EQ(day->Hourly[2][9], c.heatingFull);
        EXPECT_EQ(day->Hourly[5][9], c.airCooling);
        EXPECT_EQ(day->Hourly[4][9], c.airHeating);
        EXPECT_EQ(day->Hourly[12][9], c.keptAir);
        EXPECT_EQ(day->Hourly[14][9], c.keptIndoor);
        EXPECT_EQ(day->Hourly[17][9], c.keptIndoor) << "the room's own components go with it";
        EXPECT_EQ(day->Hourly[16][9], c.moisture);
        EXPECT_EQ(day->Hourly[10][9], c.keptIndoor + c.keptAir);
        EXPECT_EQ(day->Hourly[51][9], 100) << "the airflow is the plant's to keep";
    }
}
