// The heating passes take the steps of an element whose library arguments repeat an earlier
// element's from the run's memo (CHeatingStepMemo): the memo's own rules, and the benchmark's
// office building under the daily heating type with and without it.
#include "bench/CBenchProject.h"
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CDizedozevLibrary.h"
#include "calc/CHeatingStepMemo.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultByType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kDays = 365;

// The real library, counting the outside-wall calls and saying as it is told whether it repeats.
class CCountingLibrary : public CDizedozevLibrary
{
public:
    explicit CCountingLibrary(bool repeats) : m_repeats(repeats) {}
    bool RepeatsResults() const override { return m_repeats; }
    void GetHL_OutWall_Angle_v2012(int32_t direction, float area, float k, float tn, const float* profile24,
                                   int32_t industry, float height, float gradient, float coefNorth,
                                   float coefEast, float coefSouthEast, float coefSouth, float windPlus,
                                   float elevation, float windSpeed, float* out24, double directionAngle,
                                   float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                                   float* rate4, float* rate5, float* block1, float* block2,
                                   float* block3) override
    {
        ++WallCalls;
        CDizedozevLibrary::GetHL_OutWall_Angle_v2012(direction, area, k, tn, profile24, industry, height, gradient,
                                                     coefNorth, coefEast, coefSouthEast, coefSouth, windPlus,
                                                     elevation, windSpeed, out24, directionAngle, rate0, rate1,
                                                     rate2, block0, rate3, rate4, rate5, block1, block2, block3);
    }

    int WallCalls = 0;

private:
    bool m_repeats;
};

// The building's 365 daily records, every hourly array, after a run with the library.
std::vector<float> BuildingYear(CBenchProject& project, CCalcLibraryBase& library)
{
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer pool;
    CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
    void* total = nullptr;
    AllocResultByType(total, 8);
    {
        CCalculate_Manager manager;
        manager.SetCalcLibrary(&library);
        EXPECT_EQ(manager.Calculate(project.BuildingItem(), total), 1);
    }
    using Record = CCalculate_Result_IsHeatingLoadStepCalculation;
    std::vector<float> values;
    for (int day = 0; day < kDays; ++day) {
        const float* first = &static_cast<const Record*>(total)[day].Hourly[0][0];
        values.insert(values.end(), first, first + Record::ArrayCount * kHours);
    }
    FreeResultByType(total);
    return values;
}

TEST(HeatingStepMemoRun, EqualRoomsCallTheLibraryOnceForEachWallFacingAndAddUpTheSameToTheBit)
{
    // One storey of rooms facing south, west, north and east in turn, alike in all else.
    constexpr int kRooms = CBenchProject::RoomsPerStorey;
    CBenchProject project(8);
    project.BuildOfficeBuilding(kRooms);

    CCountingLibrary alone(false), repeating(true);
    const std::vector<float> computed = BuildingYear(project, alone);
    const std::vector<float> remembered = BuildingYear(project, repeating);

    EXPECT_EQ(alone.WallCalls, kRooms * kDays);
    EXPECT_EQ(repeating.WallCalls, 4 * kDays);
    ASSERT_EQ(remembered.size(), computed.size());
    EXPECT_EQ(std::memcmp(remembered.data(), computed.data(), computed.size() * sizeof(float)), 0);
    // A building that loses heat: the sums are not all zero.
    EXPECT_LT(*std::min_element(computed.begin(), computed.end()), -1000.0f);
}

// A key of one word.
CHeatingStepMemo::Key KeyOf(uint32_t word)
{
    return {word};
}

TEST(HeatingStepMemo, KeepsWhatARepeatingLibraryGaveForTheProfilesItWasPreparedFor)
{
    CCountingLibrary repeating(true), other(true), counting(false);
    const std::vector<float> year(kDays * kHours, -5.0f);
    std::vector<float> warmer = year;
    warmer[100] = -4.0f;
    const float values[2] = {1.5f, -2.5f};

    CHeatingStepMemo memo(3 * sizeof values);
    memo.Prepare(repeating, year.data(), kDays);
    EXPECT_EQ(memo.Find(KeyOf(1)), nullptr);
    memo.Keep(KeyOf(1), values, 2);
    const float* kept = memo.Find(KeyOf(1));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, values);
    EXPECT_EQ(kept[1], -2.5f);
    // A second keeping of the key keeps the first values.
    const float later[2] = {7, 7};
    memo.Keep(KeyOf(1), later, 2);
    EXPECT_EQ(memo.Find(KeyOf(1))[0], 1.5f);
    // Equal profiles of the same library keep what was kept.
    const std::vector<float> copy = year;
    memo.Prepare(repeating, copy.data(), kDays);
    EXPECT_NE(memo.Find(KeyOf(1)), nullptr);
    // Beyond the limit (three pairs of floats) nothing more is kept.
    memo.Keep(KeyOf(2), values, 2);
    memo.Keep(KeyOf(3), values, 2);
    memo.Keep(KeyOf(4), values, 2);
    EXPECT_NE(memo.Find(KeyOf(3)), nullptr);
    EXPECT_EQ(memo.Find(KeyOf(4)), nullptr);
    EXPECT_EQ(memo.Bytes(), 3 * sizeof values);

    // Other profiles, another library, one that does not repeat: all forgotten.
    struct Case
    {
        const char* what;
        CCalcLibraryBase& library;
        const std::vector<float>& profiles;
        int steps;
        bool enabled;
    };
    const Case cases[] = {{"one warmer hour", repeating, warmer, kDays, true},
                          {"fewer steps", repeating, year, 12, true},
                          {"another library", other, year, kDays, true},
                          {"a library that does not repeat", counting, year, kDays, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        memo.Prepare(repeating, year.data(), kDays);
        memo.Keep(KeyOf(1), values, 2);
        ASSERT_NE(memo.Find(KeyOf(1)), nullptr);
        memo.Prepare(c.library, c.profiles.data(), c.steps);
        EXPECT_EQ(memo.Find(KeyOf(1)), nullptr);
        EXPECT_EQ(memo.Bytes(), 0u);
        EXPECT_EQ(memo.Enabled(), c.enabled);
        memo.Keep(KeyOf(1), values, 2);
        EXPECT_EQ(memo.Find(KeyOf(1)) != nullptr, c.enabled);
    }
}

} // namespace
