#include "calc/ResultAccumulation.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CRunTimeSchemeSourceBase.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// A result pointer of a design type that frees itself.
class Result
{
public:
    explicit Result(int designType) { AllocResultByType(m_result, designType); }
    ~Result() { FreeResultByType(m_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    void* Get() const { return m_result; }
    template <typename Record> Record* As() const { return static_cast<Record*>(m_result); }

private:
    void* m_result = nullptr;
};

// Scheme manager stand-in: one scheme holding room 42.
class FakeSchemes : public CRunTimeSchemeSourceBase
{
public:
    const unsigned char* SchemeFlagsOfRoom(int roomNodeId) const override
    {
        return roomNodeId == 42 ? Flags.data() : nullptr;
    }
    std::vector<unsigned char> Flags = std::vector<unsigned char>(Days * Hours, 0);
};
} // namespace

TEST(ResultByType, AllocationShapes)
{
    const std::pair<int, int> steps[] = {{0, 1}, {1, 1},  {2, 1},   {3, 1}, {4, 12}, {5, 365},
                                         {6, 1}, {7, 12}, {8, 365}, {9, 0}, {-1, 0}};
    for (const auto& [type, count] : steps)
        EXPECT_EQ(ResultStepCount(type), count) << type;

    Result daily(5);
    auto* days = daily.As<CCalculate_Result_IsACLoadStepCalculation>();
    for (int d : {0, 180, 364}) {
        EXPECT_EQ(days[d].Hourly[54][23], 0);
        EXPECT_EQ(days[d].Totals, nullptr);
    }
    days[364].Hourly[0][0] = 5;
    days[364].ComputeTotals();
    ResetResultByType(daily.Get());
    EXPECT_EQ(days[364].Hourly[0][0], 0);
    EXPECT_EQ(days[364].Totals->Value[0], 0);

    void* none = nullptr;
    AllocResultByType(none, 9);
    EXPECT_EQ(none, nullptr);
    FreeResultByType(nullptr);
    EXPECT_EQ(ResultDesignType(nullptr), -1);
}

TEST(ResultAccumulation, EstimatesAddLoadsWhateverThePeakMode)
{
    for (int peakMode : {0, 1}) {
        Result total(0), room(0);
        room.As<CCalculate_Result_IsACLoadSimpleEstimation>()->Value[0] = 1000;
        room.As<CCalculate_Result_IsACLoadSimpleEstimation>()->Value[1] = 50;
        AddResultToTotal(total.Get(), room.Get(), peakMode, 0);
        AddResultToTotal(total.Get(), room.Get(), peakMode, 0);
        EXPECT_EQ(total.As<CCalculate_Result_IsACLoadSimpleEstimation>()->Value[0], 2000);
        EXPECT_EQ(total.As<CCalculate_Result_IsACLoadSimpleEstimation>()->Value[1], 0);
        ComputeResultTotals(total.Get(), 0);

        Result itemized(1), part(1);
        part.As<CCalculate_Result_IsACLoadItemizedEstimation>()->Value[14] = 300;
        AddResultToTotal(itemized.Get(), part.Get(), peakMode, 1);
        EXPECT_EQ(itemized.As<CCalculate_Result_IsACLoadItemizedEstimation>()->Value[14], 300);
    }
}

TEST(ResultAccumulation, PeakModeSumsPeaksAndLeavesHourlyArrays)
{
    Result total(3), a(3), b(3);
    a.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[0][10] = 1000;
    b.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[0][16] = 800;

    AddResultToTotal(total.Get(), a.Get(), 1, 3);
    AddResultToTotal(total.Get(), b.Get(), 1, 3);
    auto* sum = total.As<CCalculate_Result_IsACLoadCalculation>();
    EXPECT_EQ(sum->Totals->Value[0], 1800);
    EXPECT_EQ(sum->Hourly[0][10], 0);

    Result hourly(3);
    AddResultToTotal(hourly.Get(), a.Get(), 0, 3);
    AddResultToTotal(hourly.Get(), b.Get(), 0, 3);
    ComputeResultTotals(hourly.Get(), 3);
    EXPECT_EQ(hourly.As<CCalculate_Result_IsACLoadCalculation>()->Totals->Value[0], 1000)
        << "the peak of the summed hours";
}

TEST(ResultAccumulation, StepIMeetsStepI)
{
    Result total(5), room1(5), room2(5);
    room1.As<CCalculate_Result_IsACLoadStepCalculation>()[200].Hourly[10][12] = 5;
    room2.As<CCalculate_Result_IsACLoadStepCalculation>()[200].Hourly[10][12] = 7;
    room2.As<CCalculate_Result_IsACLoadStepCalculation>()[0].Hourly[10][0] = 1;
    AddResultToTotal(total.Get(), room1.Get(), 0, 5);
    AddResultToTotal(total.Get(), room2.Get(), 0, 5);
    auto* days = total.As<CCalculate_Result_IsACLoadStepCalculation>();
    EXPECT_EQ(days[200].Hourly[10][12], 12);
    EXPECT_EQ(days[0].Hourly[10][0], 1);
    EXPECT_EQ(days[199].Hourly[10][12], 0);
    EXPECT_EQ(days[201].Hourly[10][12], 0);

    ComputeResultTotals(total.Get(), 5);
    EXPECT_EQ(days[200].Totals->Value[10], 12);
    EXPECT_EQ(days[364].Totals->Value[10], 0);

    Result monthly(7), month(7);
    month.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[11].Hourly[0][3] = -900;
    AddResultToTotal(monthly.Get(), month.Get(), 1, 7);
    EXPECT_EQ(monthly.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[11].Totals->Value[0], -900);
    EXPECT_EQ(monthly.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[11].Hourly[0][3], 0);
}

// A heated room's record holds its load without the heat exchanged between dwellings in array 0
// (the book's Q总) and that heat in array 25 (Q6). Every sum of rooms takes an hour of each side
// while the room needs heat on that side: Q总 + Q6 of the sum (Qg) is the sum of the rooms' own Qg.
TEST(ResultAccumulation, EverySumOfRoomsTakesTheHeatBetweenDwellingsByOneRule)
{
    const struct
    {
        const char* what;
        float without, exchange; // the room's Q总 and Q6 at the hour
        float sumWithout, sumExchange;
    } hours[] = {
        {"loses either way", -1000, -250, -1000, -250},
        {"gains without, loses with", 100, -250, 0, -150},
        {"loses without, gains with", -100, 250, -100, 100},
        {"gains either way", 100, 250, 0, 0},
    };
    for (int designType : {6, 7, 8}) {
        for (const auto& hour : hours) {
            SCOPED_TRACE(testing::Message() << designType << " " << hour.what);
            Result room(designType), total(designType);
            auto& r =
                room.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[ResultStepCount(designType) - 1];
            r.Hourly[0][2] = hour.without;
            r.Hourly[5][2] = hour.without; // an inside wall holds it all
            r.Hourly[25][2] = r.Hourly[27][2] = hour.exchange;
            r.Hourly[24][2] = hour.without + hour.exchange; // the equipment, sized with it
            AddRoomResultToTotal(total.Get(), room.Get(), 0, designType);
            AddRoomResultToTotal(total.Get(), room.Get(), 0, designType);
            const auto& t =
                total.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[ResultStepCount(designType) - 1];
            EXPECT_FLOAT_EQ(t.Hourly[0][2], 2 * hour.sumWithout);
            EXPECT_FLOAT_EQ(t.Hourly[5][2], 2 * hour.sumWithout);
            EXPECT_FLOAT_EQ(t.Hourly[25][2], 2 * hour.sumExchange);
            const bool with = hour.without + hour.exchange <= 0;
            EXPECT_FLOAT_EQ(t.Hourly[27][2], with ? 2 * hour.exchange : 0.0f);
            EXPECT_FLOAT_EQ(t.Hourly[24][2], with ? 2 * (hour.without + hour.exchange) : 0.0f);
        }
    }

    Result cooling(3), member(3);
    member.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[9][0] = 5;
    member.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[0][0] = 7;
    AddRoomResultToTotal(cooling.Get(), member.Get(), 0, 3);
    EXPECT_EQ(cooling.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[0][0], 7)
        << "air conditioning adds as it is";
    EXPECT_EQ(cooling.As<CCalculate_Result_IsACLoadCalculation>()->Hourly[9][0], 5);
}

// A heated room whose gains outweigh its losses at an hour needs no heat then and gives none to the
// others: a storey or building adds each room's losses alone, the sum of the loads it prints.
TEST(ResultAccumulation, ARoomsSurplusHeatLowersNoOtherRoomsHeating)
{
    // Room A loses 1000 W all day through its outside wall (array 1); room B loses 300 W through
    // its wall and its other loads give 500 W (array 21) from 08:00 to 17:00, and 100 W before.
    const auto build = [](int designType, const float lossA, float lossB, float gainB, float earlyGainB, Result& a,
                          Result& b) {
        for (int step = 0; step < ResultStepCount(designType); ++step) {
            auto& ra = a.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[step];
            auto& rb = b.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[step];
            for (int h = 0; h < 24; ++h) {
                const float gain = h >= 8 && h < 17 ? gainB : earlyGainB;
                ra.Hourly[1][h] = ra.Hourly[22][h] = ra.Hourly[0][h] = -lossA;
                rb.Hourly[1][h] = rb.Hourly[22][h] = -lossB;
                rb.Hourly[21][h] = gain;
                rb.Hourly[0][h] = gain - lossB;
            }
        }
    };
    for (int designType : {6, 7, 8}) {
        SCOPED_TRACE(designType);
        Result a(designType), b(designType);
        build(designType, 1000, 300, 500, 100, a, b);
        Result total(designType);
        AddRoomResultToTotal(total.Get(), a.Get(), 0, designType);
        AddRoomResultToTotal(total.Get(), b.Get(), 0, designType);
        const int last = ResultStepCount(designType) - 1;
        const auto& t = total.As<CCalculate_Result_IsHeatingLoadStepCalculation>()[last];
        // Before 08:00 B loses 200 W; at noon nothing.
        EXPECT_FLOAT_EQ(t.Hourly[0][3], -1200.0f);
        EXPECT_FLOAT_EQ(t.Hourly[0][12], -1000.0f);
        EXPECT_FLOAT_EQ(t.Hourly[1][12], -1000.0f);
        EXPECT_FLOAT_EQ(t.Hourly[21][12], 0.0f);
        EXPECT_FLOAT_EQ(t.Hourly[21][3], 100.0f);
    }
}

// A writer that declares the arrays it filled has those alone cleared by a reset and added into
// totals; a total that takes them counts them as filled in turn.
TEST(ResultAccumulation, DeclaredFilledArraysAreTheOnesResetAndAdded)
{
    using Record = CCalculate_Result_IsHeatingLoadStepCalculation;
    constexpr unsigned long long arrays3and30 = 1ull << 3 | 1ull << 30;
    Result room(8), total(8), storey(8);
    auto* r = room.As<Record>();
    r[0].Hourly[3][0] = -5;
    r[364].Hourly[30][23] = -7;
    EXPECT_EQ(ResultFilledArrays(room.Get()), AnyResultArray);
    SetResultFilledArrays(room.Get(), arrays3and30);
    EXPECT_EQ(ResultFilledArrays(room.Get()), arrays3and30);

    // A total never declared stays open to any array; a declared one widens by the member's.
    SetResultFilledArrays(storey.Get(), 1ull << 5);
    for (int pass = 0; pass < 2; ++pass) {
        AddResultToTotal(total.Get(), room.Get(), 0, 8);
        AddResultToTotal(storey.Get(), room.Get(), 0, 8);
    }
    EXPECT_EQ(ResultFilledArrays(total.Get()), AnyResultArray);
    EXPECT_EQ(ResultFilledArrays(storey.Get()), arrays3and30 | 1ull << 5);
    for (const Result* sum : {&total, &storey}) {
        EXPECT_EQ(sum->As<Record>()[0].Hourly[3][0], -10);
        EXPECT_EQ(sum->As<Record>()[364].Hourly[30][23], -14);
    }
    // Peaks only: the hourly arrays are left alone, and so are the declarations.
    AddResultToTotal(storey.Get(), room.Get(), 1, 8);
    EXPECT_EQ(ResultFilledArrays(storey.Get()), arrays3and30 | 1ull << 5);

    ResetResultByType(storey.Get());
    ResetResultByType(room.Get());
    for (const Result* reset : {&room, &storey}) {
        EXPECT_EQ(ResultFilledArrays(reset->Get()), AnyResultArray);
        EXPECT_EQ(reset->As<Record>()[0].Hourly[3][0], 0);
        EXPECT_EQ(reset->As<Record>()[364].Hourly[30][23], 0);
        // The peaks added above made totals, which a reset clears.
        ASSERT_NE(reset->As<Record>()[364].Totals, nullptr);
        EXPECT_EQ(reset->As<Record>()[364].Totals->Value[30], 0);
    }

    // Records with more arrays than bits take no declaration.
    Result detailed(3);
    SetResultFilledArrays(detailed.Get(), 1);
    EXPECT_EQ(ResultFilledArrays(detailed.Get()), AnyResultArray);
}

TEST(ResultAccumulation, OperatingSchemeSwitchesHoursOfItsRoomsOnly)
{
    Result daily(5), other(5);
    for (int d = 0; d < 365; ++d)
        for (auto& array : daily.As<CCalculate_Result_IsACLoadStepCalculation>()[d].Hourly)
            for (float& v : array)
                v = 1;
    other.As<CCalculate_Result_IsACLoadStepCalculation>()[0].Hourly[0][3] = 1;

    ApplyRunTimeScheme(42, daily.Get(), 5);
    EXPECT_EQ(daily.As<CCalculate_Result_IsACLoadStepCalculation>()[0].Hourly[0][3], 1)
        << "no scheme manager";

    FakeSchemes schemes;
    for (int d = 0; d < 365; ++d)
        for (int h = 8; h <= 18; ++h)
            schemes.Flags[static_cast<size_t>(d * 24 + h)] = 1;
    ApplyRunTimeScheme(42, daily.Get(), 4);
    EXPECT_EQ(daily.As<CCalculate_Result_IsACLoadStepCalculation>()[0].Hourly[0][3], 1) << "daily type only";
    ApplyRunTimeScheme(7, other.Get(), 5);
    EXPECT_EQ(other.As<CCalculate_Result_IsACLoadStepCalculation>()[0].Hourly[0][3], 1)
        << "room in no scheme";

    ApplyRunTimeScheme(42, daily.Get(), 5);
    auto* days = daily.As<CCalculate_Result_IsACLoadStepCalculation>();
    for (int d : {0, 364})
        for (int h = 0; h < 24; ++h) {
            const float expected = h >= 8 && h <= 18 ? 1.0f : 0.0f;
            EXPECT_EQ(days[d].Hourly[51][h], expected) << d << " " << h;
            EXPECT_EQ(days[d].Hourly[16][h], expected) << d << " " << h;
        }
}
