// The project's cooling and heating seasons: their days and months, as tbl_config stores them, and
// the loads of the monthly and daily design types outside them.
#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CSeasonBounds.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <algorithm>
#include <vector>

namespace {

using Season = CSeasonBounds::Season;
constexpr Season kCooling = CSeasonBounds::Cooling;
constexpr Season kHeating = CSeasonBounds::Heating;
constexpr int kYearDays = 365;

// Days of the year counted from 0 (1 January); no 29 February.
TEST(SeasonBounds, ASeasonHoldsItsFirstAndLastDayAndMayRunOverTheNewYear)
{
    CSeasonBounds seasons; // a new project's: cooling 5月1日–10月1日, heating 10月1日–5月1日
    struct SDay
    {
        Season season;
        int day;
        bool in;
    } days[] = {
        {kCooling, 119, false}, {kCooling, 120, true}, {kCooling, 273, true}, {kCooling, 274, false},
        {kHeating, 272, false}, {kHeating, 273, true}, {kHeating, 364, true}, {kHeating, 0, true},
        {kHeating, 120, true},  {kHeating, 121, false},
    };
    for (const SDay& d : days)
        EXPECT_EQ(seasons.ContainsDay(d.season, d.day), d.in) << d.season << " day " << d.day;
    EXPECT_EQ(seasons.Text(kHeating), QStringLiteral("10月1日至5月1日"));

    // Beijing's heating period; a month is in the season by any of its days.
    seasons.Set(kHeating, {11, 15}, {3, 15});
    const int heatedDays[12] = {31, 28, 15, 0, 0, 0, 0, 0, 0, 0, 16, 31};
    for (int month = 0; month < 12; ++month) {
        EXPECT_EQ(seasons.DaysInMonth(kHeating, month), heatedDays[month]) << month;
        EXPECT_EQ(seasons.ContainsStep(kHeating, month, 12), heatedDays[month] > 0) << month;
    }
    EXPECT_TRUE(seasons.ContainsStep(kHeating, 73, kYearDays));  // 15 March
    EXPECT_FALSE(seasons.ContainsStep(kHeating, 74, kYearDays)); // 16 March
    // A season of one day.
    seasons.Set(kCooling, {7, 1}, {7, 1});
    EXPECT_EQ(seasons.DaysInMonth(kCooling, 6), 1);
    EXPECT_EQ(seasons.DaysInMonth(kCooling, 7), 0);

    EXPECT_TRUE(CSeasonBounds::IsDate(2, 28));
    EXPECT_FALSE(CSeasonBounds::IsDate(2, 29));
    EXPECT_FALSE(CSeasonBounds::IsDate(13, 1));
}

class SeasonsTest : public OfficeRoomFixture
{
protected:
    void Exec(const QString& sql) { m_project.ExecSQL(CSQLStatement(sql)); }
    QString Value(const char* key)
    {
        return m_project.QueryString(
            CSQLStatement(QStringLiteral("select paramvalue from tbl_config where paramkey = ?"), {QLatin1String(key)}));
    }
    void Store(Season season, CSeasonBounds::SDate begin, CSeasonBounds::SDate end)
    {
        CSeasonBounds seasons = CSeasonBounds::Load();
        seasons.Set(season, begin, end);
        seasons.Save();
    }
};

// The rows a new project holds are the defaults; what is saved is read back; a value that makes
// no date keeps the default's part; a project without any row limits nothing.
TEST_F(SeasonsTest, TheBoundsAreReadAndWrittenAsStored)
{
    const CSeasonBounds shipped = CSeasonBounds::Load();
    EXPECT_TRUE(shipped.Limited());
    EXPECT_EQ(shipped.Text(kCooling), QStringLiteral("5月1日至10月1日"));
    EXPECT_EQ(shipped.Text(kHeating), QStringLiteral("10月1日至5月1日"));

    Store(kHeating, {11, 15}, {3, 15});
    EXPECT_EQ(Value("heat_beginmonth") + Value("heat_beginday") + Value("heat_endmonth") + Value("heat_endday"),
              QStringLiteral("1115315"));
    EXPECT_EQ(CSeasonBounds::Load().Text(kHeating), QStringLiteral("11月15日至3月15日"));

    Exec(QStringLiteral("update tbl_config set paramvalue = '2' where paramkey = 'heat_endmonth'"));
    Exec(QStringLiteral("update tbl_config set paramvalue = '30' where paramkey = 'heat_endday'"));
    Exec(QStringLiteral("update tbl_config set paramvalue = '五' where paramkey = 'cool_beginmonth'"));
    const CSeasonBounds odd = CSeasonBounds::Load();
    EXPECT_EQ(odd.Text(kHeating), QStringLiteral("11月15日至2月1日")) << "no 30 February";
    EXPECT_EQ(odd.Text(kCooling), QStringLiteral("5月1日至10月1日"));

    Exec(QStringLiteral("delete from tbl_config where paramkey = 'cool_endday'"));
    Store(kCooling, {6, 1}, {8, 31});
    EXPECT_EQ(Value("cool_endday"), QStringLiteral("31")) << "a missing row is written anew";

    Exec(QStringLiteral("delete from tbl_config"));
    const CSeasonBounds none = CSeasonBounds::Load();
    EXPECT_FALSE(none.Limited());
    EXPECT_EQ(none.Text(kHeating), QStringLiteral("全年"));
    EXPECT_TRUE(none.ContainsStep(kCooling, 0, kYearDays));
    EXPECT_TRUE(none.ContainsStep(kHeating, 200, kYearDays));
}

// Daily heating: a day outside the heating season carries no load at all, a day inside carries
// the loss it has without seasons.
TEST_F(SeasonsTest, ADayOutsideTheHeatingSeasonCarriesNoHeatingLoad)
{
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    SwitchDesignType(8);
    Exec(QStringLiteral("delete from tbl_config"));
    ASSERT_EQ(RunReal(), 3);
    using Record = CCalculate_Result_IsHeatingLoadStepCalculation;
    std::vector<float> unlimited;
    for (int day : {16, 73, 74, 150})
        unlimited.insert(unlimited.end(), (&Total<Record>())[day].Hourly[0], (&Total<Record>())[day].Hourly[0] + 24);
    ASSERT_LT(*std::min_element(unlimited.begin() + 48, unlimited.end()), 0.0f)
        << "without seasons spring nights lose heat";

    Store(kHeating, {11, 15}, {3, 15});
    SwitchDesignType(8);
    ASSERT_EQ(RunReal(), 3);
    const Record* days = &Total<Record>();
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(days[16].Hourly[0][h], unlimited[static_cast<size_t>(h)]) << h;
        EXPECT_EQ(days[73].Hourly[0][h], unlimited[static_cast<size_t>(24 + h)]) << h;
        for (int day : {74, 150, 200})
            for (int array = 0; array < Record::ArrayCount; ++array)
                ASSERT_EQ(days[day].Hourly[array][h], 0.0f) << "day " << day << " array " << array;
    }
}

// Monthly air conditioning, cooling from June to August and heating in September: May lies in
// neither season and carries no load at all, its outdoor air's and its moisture included; September, in the
// heating season alone, counts as winter and its afternoon gains are no cooling load; July holds
// its cooling and no heating load.
TEST_F(SeasonsTest, AMonthOutsideASeasonCarriesNoLoadOfIt)
{
    using Record = CCalculate_Result_IsACLoadStepCalculation;
    const auto anyHour = [](const float* values, auto test) { return std::any_of(values, values + 24, test); };
    const auto positive = [](float v) { return v > 0; };
    const auto nonZero = [](float v) { return v != 0; };
    SwitchDesignType(4);
    Exec(QStringLiteral("delete from tbl_config"));
    ASSERT_EQ(RunReal(), 3);
    ASSERT_TRUE(anyHour((&Total<Record>())[4].Hourly[0], positive)) << "without seasons May cools";
    ASSERT_TRUE(anyHour((&Total<Record>())[8].Hourly[0], positive)) << "and September";

    Store(kCooling, {6, 1}, {8, 31});
    Store(kHeating, {9, 1}, {9, 30});
    SwitchDesignType(4);
    ASSERT_EQ(RunReal(), 3);
    const Record* months = &Total<Record>();
    // Its moisture is no load of the plant either.
    ASSERT_TRUE(anyHour((&Total<Record>())[6].Hourly[19], nonZero)) << "people give off moisture";
    for (int array : {0, 2, 4, 5, 10, 11, 12, 13, 14, 15, 16, 19, 48})
        EXPECT_FALSE(anyHour(months[4].Hourly[array], nonZero)) << "May, array " << array;
    for (int array : {0, 1, 5, 6, 7})
        EXPECT_FALSE(anyHour(months[8].Hourly[array], nonZero)) << "September, array " << array;
    for (int array : {2, 3, 4, 8, 9})
        EXPECT_FALSE(anyHour(months[6].Hourly[array], nonZero)) << "July, array " << array;
    EXPECT_TRUE(anyHour(months[6].Hourly[0], positive));
}

} // namespace
