#include "tests/calc/RoomEngineFixture.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_System_Manage.h"
#include "model/CRoom.h"
#include "platform/core/CGbkCodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Per m² of room area: summer total, sensible, moisture (g/h), outdoor air (m³/h); winter total,
// moisture, outdoor air. Every hour of an array holds scale x area, doubled at the room's peak
// hour (area / 10), so rooms of one system peak at different hours.
constexpr float kSummerTotal = 50;
constexpr float kSummerSensible = 30;
constexpr float kSummerMoisture = 10;
constexpr float kSummerAir = 6;
constexpr float kWinterTotal = -40;
constexpr float kWinterMoisture = 5;
constexpr float kWinterAir = 4;

void FillArray(float* values, float scale, float area, float factor = 1)
{
    const int peakHour = static_cast<int>(area / 10);
    for (int h = 0; h < 24; ++h)
        values[h] = scale * area * factor * (h == peakHour ? 2.0f : 1.0f);
}

// Arrays: total, sensible (-1 for none), moisture, outdoor air.
template <typename Record>
void FillSummer(Record& record, std::array<int, 4> arrays, float area, float factor = 1)
{
    FillArray(record.Hourly[arrays[0]], kSummerTotal, area, factor);
    FillArray(record.Hourly[arrays[1]], kSummerSensible, area, factor);
    FillArray(record.Hourly[arrays[2]], kSummerMoisture, area, factor);
    FillArray(record.Hourly[arrays[3]], kSummerAir, area, factor);
}

template <typename Record> void FillWinter(Record& record, std::array<int, 3> arrays, float area)
{
    FillArray(record.Hourly[arrays[0]], kWinterTotal, area);
    FillArray(record.Hourly[arrays[1]], kWinterMoisture, area);
    FillArray(record.Hourly[arrays[2]], kWinterAir, area);
}

// The step types carry the room's own cooling in July (monthly) or on 22 July (daily), its own
// heating in January or on 22 January; every other step holds three times the summer values, to
// show a wrong pick.
void FillSteps(CCalculate_Result_IsACLoadStepCalculation* steps, int count, int summerStep, int winterStep,
               float area)
{
    for (int s = 0; s < count; ++s) {
        if (s == winterStep)
            FillWinter(steps[s], {8, 16, 51}, area);
        else
            FillSummer(steps[s], {6, 7, 16, 51}, area, s == summerStep ? 1.0f : 3.0f);
    }
}

void FillResult(void* result, float area)
{
    switch (CurrentDesignType()) {
    case 2: {
        auto& record = *static_cast<CCalculate_Result_IsACLoadIntelligentEstimation*>(result);
        FillSummer(record, {2, 3, 4, 5}, area);
        FillWinter(record, {11, 13, 14}, area);
        break;
    }
    case 3: {
        auto& record = *static_cast<CCalculate_Result_IsACLoadCalculation*>(result);
        FillSummer(record, {2, 3, 4, 5}, area);
        FillWinter(record, {11, 18, 19}, area);
        break;
    }
    case 4:
        FillSteps(static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result), 12, 6, 0, area);
        break;
    case 5:
        FillSteps(static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result), 365, 202, 21, area);
        break;
    default:
        break;
    }
}

// Fills each room's result with the known pattern; can press "终止" or fail at a chosen room.
class FilledRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                            const CElementDetailCallback&) override
    {
        if (CCalMsgOutput::IsCurrentStopped())
            return false;
        Rooms << room.Entry.Caption;
        CCalResultBuffer::Current().AcquireResult(room.Result);
        Fill(room.Result, static_cast<float>(dynamic_cast<const CRoom*>(room.Entry.GetElement())->Area));
        if (Rooms.size() == StopAt)
            CCalMsgOutput::Current().Stop();
        return Rooms.size() != FailAt;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}

    QStringList Rooms;
    void (*Fill)(void* result, float area) = FillResult;
    int StopAt = 0; // 1-based room during which the user stops
    int FailAt = 0; // 1-based room that fails
};

const QRegularExpression& LoadLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^-?\d+\.\d{6} -?\d+\.\d{6} -?\d+\.\d{6}$)"));
    return pattern;
}

// Systems: primary "PA-1" (R1, R2), "PA-2" (R3, in a folder of S1); outdoor "新风1" (R2, R4).
// R5 names none and is listed after them as the rooms of no system; R6 is disabled.
class ConditionFileTest : public RoomEngineFixture
{
protected:
    void SetUp() override
    {
        RoomEngineFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_parameters.ProjectName = QStringLiteral("测试工程");
        SetDesignType(3);
        SetRoom(R1, QStringLiteral("PA-1"), QString(), {26, 55, 20, 40});
        SetRoom(R2, QStringLiteral("PA-1"), QStringLiteral("新风1"), {25, 50, 18, 45});
        SetRoom(R3, QStringLiteral("PA-2"), QString(), {27, 65, 16, 30});
        SetRoom(R4, QString(), QStringLiteral("新风1"), {24, 60, 22, 35});
        SetRoom(R5, QString(), QString(), {23, 52, 19, 42});
    }

    void SetRoom(CNodeData* node, const QString& primary, const QString& outdoor,
                 std::array<double, 4> states)
    {
        EditRoom(node, [&](CRoom& room) {
            room.PrimaryAirSystemName = primary;
            room.OutsideAirSystemName = outdoor;
            room.SummerACTemperature = states[0];
            room.SummerACRH = states[1];
            room.WinterACTemperature = states[2];
            room.WinterACRH = states[3];
        });
    }

    QString Path() const { return m_dir.filePath(QStringLiteral("system_id.txt")); }

    // Builds the structure of the whole project and exports, as the command does.
    bool Export(int loadType, const QString& path, bool withProgress = true)
    {
        CCalResultBuffer pool;
        std::optional<CCalMsgOutput> progress;
        if (withProgress)
            progress.emplace(QStringLiteral("正在计算负荷"), nullptr);
        bool written = false;
        {
            CCalculate_Manager manager;
            manager.SetRoomEngine(&m_engine);
            manager.SetConditionLoadType(loadType);
            manager.BuildCalcStructureFrom(Item(&Root()));
            written = manager.ExportConditionAnalysisFile(path);
        }
        return written;
    }

    // The file's lines, after checking its form: GBK, CR LF after every line, none after the last.
    QStringList ReadLines() const
    {
        QFile file(Path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\nEndSys"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        return CGbkCodec::FromGbk(bytes).split(QStringLiteral("\r\n"));
    }

    static QStringList LoadLines(const QStringList& lines) { return lines.filter(LoadLinePattern()); }

    static void ExpectLines(const QStringList& actual, const QStringList& expected)
    {
        for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
            EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(actual.size(), expected.size());
    }

    QString Label(const CNodeData* storey, const CNodeData* room, const CNodeData* building) const
    {
        return storey->Caption() + QLatin1Char('~') + room->Caption() + QLatin1Char('(') +
               building->Caption() + QLatin1Char(')');
    }

    // The whole file of the design types 2 to 5, total heat, W project, loads summed hour by hour.
    // The daily type names each system's days after the project's name: here 22 July and 22
    // January, as no day holds a load with outdoor air.
    QStringList ExpectedFile() const
    {
        const QStringList r1States = {QStringLiteral("N"), QStringLiteral("1 26.000000 0 0.550000"),
                                      QStringLiteral("N"), QStringLiteral("1 20.000000 0 0.400000")};
        const QStringList r2States = {QStringLiteral("N"), QStringLiteral("1 25.000000 0 0.500000"),
                                      QStringLiteral("N"), QStringLiteral("1 18.000000 0 0.450000")};
        const QStringList r3States = {QStringLiteral("N"), QStringLiteral("1 27.000000 0 0.650000"),
                                      QStringLiteral("N"), QStringLiteral("1 16.000000 0 0.300000")};
        const QStringList r4States = {QStringLiteral("N"), QStringLiteral("1 24.000000 0 0.600000"),
                                      QStringLiteral("N"), QStringLiteral("1 22.000000 0 0.350000")};
        const QStringList r5States = {QStringLiteral("N"), QStringLiteral("1 23.000000 0 0.520000"),
                                      QStringLiteral("N"), QStringLiteral("1 19.000000 0 0.420000")};
        QStringList lines{CurrentDesignType() == 5
                              ? QStringLiteral("测试工程（逐日计算，各系统取其房间合计负荷（含新风）最大的一天：PA-1：夏季7月22日，"
                                               "冬季1月22日；PA-2：夏季7月22日，冬季1月22日；新风1：夏季7月22日，冬季1月22日；"
                                               "不属于任何空调系统的房间：夏季7月22日，冬季1月22日）")
                              : QStringLiteral("测试工程"),
                          QStringLiteral("1"),
                          QStringLiteral("100020.000000 0.000000 20.000000 1.204000"),
                          QStringLiteral("102170.000000 0.000000 20.000000 1.204000"),
                          QStringLiteral("W"),
                          QStringLiteral("0 33.500000 26.400000 0"),
                          QStringLiteral("W"),
                          QStringLiteral("1 -9.900000 0 0.440000")};
        lines << QStringLiteral("SYSTEM") << QStringLiteral("PA-1") << QStringLiteral("ROOM")
              << R1->Caption() + QLatin1Char(',') + R2->Caption() << r1States
              << QStringLiteral("2.500000 0.500000 300.000000")
              << QStringLiteral("2.000000 0.250000 200.000000") << QStringLiteral("ROOM") << Label(S1, R1, B1)
              << r1States << QStringLiteral("1.000000 0.200000 120.000000")
              << QStringLiteral("0.800000 0.100000 80.000000") << QStringLiteral("ROOM") << Label(S1, R2, B1)
              << r2States << QStringLiteral("2.000000 0.400000 240.000000")
              << QStringLiteral("1.600000 0.200000 160.000000") << QStringLiteral("EndRoom");
        lines << QStringLiteral("SYSTEM") << QStringLiteral("PA-2") << QStringLiteral("ROOM") << R3->Caption()
              << r3States << QStringLiteral("3.000000 0.600000 360.000000")
              << QStringLiteral("2.400000 0.300000 240.000000") << QStringLiteral("ROOM") << Label(S1, R3, B1)
              << r3States << QStringLiteral("3.000000 0.600000 360.000000")
              << QStringLiteral("2.400000 0.300000 240.000000") << QStringLiteral("EndRoom");
        lines << QStringLiteral("SYSTEM") << QStringLiteral("新风1") << QStringLiteral("ROOM")
              << R2->Caption() + QLatin1Char(',') + R4->Caption() << r2States
              << QStringLiteral("5.000000 1.000000 600.000000")
              << QStringLiteral("4.000000 0.500000 400.000000") << QStringLiteral("ROOM") << Label(S1, R2, B1)
              << r2States << QStringLiteral("2.000000 0.400000 240.000000")
              << QStringLiteral("1.600000 0.200000 160.000000") << QStringLiteral("ROOM") << Label(S2, R4, B1)
              << r4States << QStringLiteral("4.000000 0.800000 480.000000")
              << QStringLiteral("3.200000 0.400000 320.000000") << QStringLiteral("EndRoom");
        lines << QStringLiteral("SYSTEM") << QStringLiteral("不属于任何空调系统的房间") << QStringLiteral("ROOM")
              << R5->Caption() << r5States << QStringLiteral("5.000000 1.000000 600.000000")
              << QStringLiteral("4.000000 0.500000 400.000000") << QStringLiteral("ROOM") << Label(S3, R5, B2)
              << r5States << QStringLiteral("5.000000 1.000000 600.000000")
              << QStringLiteral("4.000000 0.500000 400.000000") << QStringLiteral("EndRoom")
              << QStringLiteral("EndSys");
        return lines;
    }

    QTemporaryDir m_dir;
    FilledRoomEngine m_engine;
};

class ConditionFileTypes : public ConditionFileTest, public testing::WithParamInterface<int>
{
};

TEST_P(ConditionFileTypes, WritesHeaderBlocksAndPeakLoadsOfTheDesignDays)
{
    SetDesignType(GetParam());
    ASSERT_TRUE(Export(CCalculate_System_Manage::TotalHeat, Path()));
    ExpectLines(ReadLines(), ExpectedFile());
    EXPECT_EQ(m_engine.Rooms, QStringList({R1->Caption(), R2->Caption(), R3->Caption(), R4->Caption(), R5->Caption()}))
        << "a room of no system is calculated and listed, a disabled one not";
}

INSTANTIATE_TEST_SUITE_P(ConditionFile, ConditionFileTypes, testing::Values(2, 3, 4, 5));

// The intelligent estimate sums its winter day whole, so a room whose gains outweigh its losses at
// noon holds a gain in its winter array: the winter line is its largest loss all the same, a gain
// being no heating, however much larger, the rooms' and the systems' lines as without it.
void FillWithWinterNoonGain(void* result, float area)
{
    FillResult(result, area);
    static_cast<CCalculate_Result_IsACLoadIntelligentEstimation*>(result)->Hourly[11][12] = 300 * area;
}

TEST_F(ConditionFileTest, TheWinterLineIsTheLargestLossNotAGain)
{
    SetDesignType(2);
    m_engine.Fill = FillWithWinterNoonGain;
    ASSERT_TRUE(Export(CCalculate_System_Manage::TotalHeat, Path()));
    ExpectLines(ReadLines(), ExpectedFile());
}

// A daily year of offices on weekdays and rooms open every day, told apart by their area: R1 (10 m²)
// and R4 (40 m²) work Monday to Friday, R2 (20 m²) and R3 (30 m²) all week. Every hour of a day holds
// the same values: the indoor load, the outdoor air's load, the outdoor airflow (m³/h) and a moisture
// of a tenth of the indoor load (g/h). Summer runs from 1 May to 30 September, winter is the rest.
struct SDayLoads
{
    float Indoor, OutdoorAir, Airflow;
};

SDayLoads MixedWeekDay(float area, int day)
{
    const bool weekday = day % 7 >= 1 && day % 7 <= 5; // 1 January is a Sunday
    const bool summer = day >= 120 && day < 273;
    const float k = area / 10;
    if (area == 10 || area == 40) {
        if (!weekday)
            return {0, 0, 0};
        if (!summer)
            return day == 15 ? SDayLoads{-1000 * k, -800 * k, 160 * k} : SDayLoads{-1000 * k, -500 * k, 100 * k};
        if (area == 40)
            return day == 197 ? SDayLoads{2000, 2000, 400} : SDayLoads{2000, 1000, 200};
        // 19 July has R1's largest indoor load, 18 July its largest with the outdoor air.
        return day == 198 ? SDayLoads{1000, 600, 120} : day == 199 ? SDayLoads{1300, 100, 20} : SDayLoads{1000, 500, 100};
    }
    if (!summer)
        return {-300 * k, -100 * k, 30 * k};
    if (area == 30)
        return day == 203 ? SDayLoads{900, 300, 90} : SDayLoads{800, 200, 80};
    return {400, 100, 50};
}

void FillMixedWeek(void* result, float area)
{
    auto* days = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result);
    for (int day = 0; day < 365; ++day) {
        const SDayLoads loads = MixedWeekDay(area, day);
        auto& hourly = days[day].Hourly;
        std::fill_n(hourly[14], 24, loads.Indoor);
        std::fill_n(hourly[15], 24, loads.Indoor * 0.6f);
        std::fill_n(hourly[loads.Indoor > 0 ? 6 : 8], 24, loads.Indoor);
        std::fill_n(hourly[loads.Indoor > 0 ? 7 : 9], 24, loads.Indoor * 0.6f);
        std::fill_n(hourly[16], 24, std::fabs(loads.Indoor) / 10);
        std::fill_n(hourly[12], 24, loads.OutdoorAir);
        std::fill_n(hourly[10], 24, loads.Indoor + loads.OutdoorAir);
        std::fill_n(hourly[11], 24, loads.Indoor * 0.6f + loads.OutdoorAir * 0.5f);
        // A day's loads and its air's are of one sign: cooling or heating the whole of them.
        const bool cooling = loads.Indoor + loads.OutdoorAir > 0;
        std::fill_n(hourly[cooling ? 0 : 2], 24, loads.Indoor + loads.OutdoorAir);
        if (cooling)
            std::fill_n(hourly[1], 24, loads.Indoor * 0.6f + loads.OutdoorAir * 0.5f);
        std::fill_n(hourly[17], 24, loads.Airflow > 0 ? area / 10 : 0.0f);
        std::fill_n(hourly[51], 24, loads.Airflow);
    }
}

// Each system takes the day on which its rooms together need the most with their outdoor air, each
// room on its own week: PA-1 (R1, R2) 18 July, 1500 + 500 W against 2000 W on the other weekdays,
// 1700 W of indoor load alone on 19 July and only R2's 500 W on Saturday 22 July; PA-2 (R3) its
// Sunday 23 July; 新风1 (R2, R4) Monday 17 July. In winter PA-1 and 新风1 the Monday 16 January,
// PA-2, the same every day, the first day; so do the rooms of no system (R5) in either season. Each
// system's rooms are written with its days.
TEST_F(ConditionFileTest, EachSystemTakesTheDayItsRoomsTogetherPeakWithTheirOutdoorAir)
{
    SetDesignType(5);
    m_engine.Fill = FillMixedWeek;
    CCalResultBuffer pool;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
    CCalculate_Manager manager;
    manager.SetRoomEngine(&m_engine);
    manager.BuildCalcStructureFrom(Item(&Root()));
    ASSERT_TRUE(manager.ExportConditionAnalysisFile(Path()));
    const QStringList lines = ReadLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("测试工程（逐日计算，各系统取其房间合计负荷（含新风）最大的一天：PA-1：夏季7月18日，"
                                            "冬季1月16日；PA-2：夏季7月23日，冬季1月1日；新风1：夏季7月17日，冬季1月16日；"
                                            "不属于任何空调系统的房间：夏季5月1日，冬季1月1日）"));
    // kW, kg/h, m³/h: summer line, winter line; PA-1, R1, R2, PA-2, R3, 新风1, R2, R4, no system, R5.
    ExpectLines(LoadLines(lines),
                {"1.400000 0.140000 170.000000", "1.600000 0.160000 220.000000", "1.000000 0.100000 120.000000",
                 "1.000000 0.100000 160.000000", "0.400000 0.040000 50.000000", "0.600000 0.060000 60.000000",
                 "0.900000 0.090000 90.000000", "0.900000 0.090000 90.000000", "0.900000 0.090000 90.000000",
                 "0.900000 0.090000 90.000000", "2.400000 0.240000 450.000000", "4.600000 0.460000 700.000000",
                 "0.400000 0.040000 50.000000", "0.600000 0.060000 60.000000", "2.000000 0.200000 400.000000",
                 "4.000000 0.400000 640.000000", "0.400000 0.040000 50.000000", "1.500000 0.150000 150.000000",
                 "0.400000 0.040000 50.000000", "1.500000 0.150000 150.000000"});
    EXPECT_EQ(manager.ConditionDaysNote(),
              QStringLiteral("逐日计算的负荷取各系统房间合计负荷（含新风）最大的一天，各房间按其当天的时间表：\n"
                             "PA-1：夏季7月18日（星期二），冬季1月16日（星期一）\n"
                             "PA-2：夏季7月23日（星期日），冬季1月1日（星期日）\n"
                             "新风1：夏季7月17日（星期一），冬季1月16日（星期一）\n"
                             "不属于任何空调系统的房间：夏季5月1日（星期一），冬季1月1日（星期日）"));
}

TEST_F(ConditionFileTest, HeatingTypeWritesTheBlocksWithoutLoadLines)
{
    SetDesignType(6);
    ASSERT_TRUE(Export(CCalculate_System_Manage::TotalHeat, Path()));
    QStringList expected = ExpectedFile();
    expected.removeIf([](const QString& line) { return LoadLinePattern().match(line).hasMatch(); });
    ExpectLines(ReadLines(), expected);
}

// The load lines in file order: PA-1, R1, R2, PA-2, R3, 新风1, R2, R4, the rooms of no system, R5;
// summer line, then winter.
TEST_F(ConditionFileTest, LoadTypeUnitAndStatisticalStyleShapeTheLoadLines)
{
    const struct
    {
        const char* name;
        int loadType;
        int unit;
        int style;
        const char* unitLine;
        QStringList loads;
    } cases[] = {
        {"sensible heat",
         CCalculate_System_Manage::SensibleHeat,
         0,
         0,
         "1",
         {"1.500000 0.500000 300.000000", "2.000000 0.250000 200.000000", "0.600000 0.200000 120.000000",
          "0.800000 0.100000 80.000000", "1.200000 0.400000 240.000000", "1.600000 0.200000 160.000000",
          "1.800000 0.600000 360.000000", "2.400000 0.300000 240.000000", "1.800000 0.600000 360.000000",
          "2.400000 0.300000 240.000000", "3.000000 1.000000 600.000000", "4.000000 0.500000 400.000000",
          "1.200000 0.400000 240.000000", "1.600000 0.200000 160.000000", "2.400000 0.800000 480.000000",
          "3.200000 0.400000 320.000000", "3.000000 1.000000 600.000000", "4.000000 0.500000 400.000000",
          "3.000000 1.000000 600.000000", "4.000000 0.500000 400.000000"}},
        {"latent heat: total minus sensible in summer, nothing in winter",
         CCalculate_System_Manage::LatentHeat,
         0,
         0,
         "1",
         {"1.000000 0.500000 300.000000", "0.000000 0.250000 200.000000", "0.400000 0.200000 120.000000",
          "0.000000 0.100000 80.000000", "0.800000 0.400000 240.000000", "0.000000 0.200000 160.000000",
          "1.200000 0.600000 360.000000", "0.000000 0.300000 240.000000", "1.200000 0.600000 360.000000",
          "0.000000 0.300000 240.000000", "2.000000 1.000000 600.000000", "0.000000 0.500000 400.000000",
          "0.800000 0.400000 240.000000", "0.000000 0.200000 160.000000", "1.600000 0.800000 480.000000",
          "0.000000 0.400000 320.000000", "2.000000 1.000000 600.000000", "0.000000 0.500000 400.000000",
          "2.000000 1.000000 600.000000", "0.000000 0.500000 400.000000"}},
        {"kcal/h project: loads unscaled",
         CCalculate_System_Manage::TotalHeat,
         1,
         0,
         "0",
         {"2500.000000 0.500000 300.000000", "2000.000000 0.250000 200.000000",
          "1000.000000 0.200000 120.000000", "800.000000 0.100000 80.000000",
          "2000.000000 0.400000 240.000000", "1600.000000 0.200000 160.000000",
          "3000.000000 0.600000 360.000000", "2400.000000 0.300000 240.000000",
          "3000.000000 0.600000 360.000000", "2400.000000 0.300000 240.000000",
          "5000.000000 1.000000 600.000000", "4000.000000 0.500000 400.000000",
          "2000.000000 0.400000 240.000000", "1600.000000 0.200000 160.000000",
          "4000.000000 0.800000 480.000000", "3200.000000 0.400000 320.000000",
          "5000.000000 1.000000 600.000000", "4000.000000 0.500000 400.000000",
          "5000.000000 1.000000 600.000000", "4000.000000 0.500000 400.000000"}},
        {"summed peaks: a system carries the sum of its rooms' peaks",
         CCalculate_System_Manage::TotalHeat,
         0,
         1,
         "1",
         {"3.000000 0.600000 360.000000", "2.400000 0.300000 240.000000", "1.000000 0.200000 120.000000",
          "0.800000 0.100000 80.000000", "2.000000 0.400000 240.000000", "1.600000 0.200000 160.000000",
          "3.000000 0.600000 360.000000", "2.400000 0.300000 240.000000", "3.000000 0.600000 360.000000",
          "2.400000 0.300000 240.000000", "6.000000 1.200000 720.000000", "4.800000 0.600000 480.000000",
          "2.000000 0.400000 240.000000", "1.600000 0.200000 160.000000", "4.000000 0.800000 480.000000",
          "3.200000 0.400000 320.000000", "5.000000 1.000000 600.000000", "4.000000 0.500000 400.000000",
          "5.000000 1.000000 600.000000", "4.000000 0.500000 400.000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_parameters.Unit = c.unit;
        m_parameters.StatisticalStyle = c.style;
        ASSERT_TRUE(Export(c.loadType, Path()));
        const QStringList lines = ReadLines();
        ASSERT_GT(lines.size(), 1);
        EXPECT_EQ(lines[1], QString::fromLatin1(c.unitLine));
        ExpectLines(LoadLines(lines), c.loads);
    }
}

TEST_F(ConditionFileTest, NothingToWriteOrAStoppedRunLeavesNoFile)
{
    const struct
    {
        const char* name;
        int stopAt;
        int failAt;
        bool withProgress;
        bool noSystems;
        QString path;
    } cases[] = {
        {"the user stops during the second room", 2, 0, true, false, {}},
        {"a room fails without a progress window to hold the stop", 0, 3, false, false, {}},
        {"the folder does not exist", 0, 0, true, false, QStringLiteral("missing/system_id.txt")},
        {"no room names a system (kept last: it clears the names)", 0, 0, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noSystems)
            for (CNodeData* room : {R1, R2, R3, R4, R5})
                SetRoom(room, QString(), QString(), {26, 55, 20, 40});
        m_engine = FilledRoomEngine();
        m_engine.StopAt = c.stopAt;
        m_engine.FailAt = c.failAt;
        const QString path = c.path.isEmpty() ? Path() : m_dir.filePath(c.path);
        EXPECT_FALSE(Export(CCalculate_System_Manage::TotalHeat, path, c.withProgress));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
}

// Statistics rows and grouping, with the systems filled by hand.
class ConditionFileSystems : public ConditionFileTest
{
protected:
    struct SRow
    {
        QString Label;
        void* Result;
        float Area;
        int Step;
        int RoomFlag;
        float HeatArea;
        float SummerTotalPeak; // the result's totals field of array 2 when the row is written
    };

    std::unique_ptr<CCalculate_Room> MakeRoom(CNodeData* node)
    {
        auto room = std::make_unique<CCalculate_Room>(CBaseData(*Item(node)));
        CCalResultBuffer::Current().AcquireResult(room->Result);
        FillResult(room->Result, static_cast<float>(dynamic_cast<const CRoom*>(node->LoadElement())->Area));
        return room;
    }

    static float SummerTotalPeak(void* result)
    {
        const auto* record = static_cast<const CCalculate_Result_IsACLoadCalculation*>(result);
        return record->Totals ? record->Totals->Value[2] : -1.0f;
    }
};

TEST_F(ConditionFileSystems, AddRoomGroupsByExactNameInOrderOfFirstAppearance)
{
    CCalResultBuffer pool;
    auto r1 = MakeRoom(R1);
    auto r2 = MakeRoom(R2);
    auto r3 = MakeRoom(R3);
    {
        CCalculate_System_Manage systems;
        systems.AddRoom(QStringLiteral("PA"), *r1);
        systems.AddRoom(QStringLiteral("pa"), *r2);
        systems.AddRoom(QString(), *r3);
        systems.AddRoom(QStringLiteral("PA"), *r3);

        ASSERT_EQ(systems.Systems().size(), 2U);
        const CCalculate_System& upper = *systems.Systems()[0];
        EXPECT_EQ(upper.Name(), QStringLiteral("PA"));
        EXPECT_EQ(upper.RoomNames(), R1->Caption() + QLatin1Char(',') + R3->Caption());
        EXPECT_EQ(upper.Rooms(), (std::vector<CCalculate_Room*>{r1.get(), r3.get()}));
        EXPECT_EQ(systems.Systems()[1]->Name(), QStringLiteral("pa"));
        // Hour 1 is R1's peak hour: 2 x 50 x 10 + 50 x 30.
        EXPECT_FLOAT_EQ(
            static_cast<const CCalculate_Result_IsACLoadCalculation*>(upper.Result())->Hourly[2][1], 2500.0f);
        EXPECT_EQ(pool.SpareCount(), 0);
    }
    EXPECT_EQ(pool.SpareCount(), 2) << "the systems' records go back to the pool";
}

TEST_F(ConditionFileSystems, StatisticsRowsPerRoomAndSystemForEveryStep)
{
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        m_parameters.StatisticalStyle = style;
        CCalResultBuffer pool;
        auto r1 = MakeRoom(R1);
        auto r2 = MakeRoom(R2);
        auto r4 = MakeRoom(R4);
        CCalculate_System_Manage systems;
        systems.AddRoom(QStringLiteral("PA-1"), *r1);
        systems.AddRoom(QStringLiteral("PA-1"), *r2);
        systems.AddRoom(QStringLiteral("PA-2"), *r4);

        std::vector<SRow> rows;
        QStringList lists[2] = {{QStringLiteral("x")}, {}};
        systems.WriteStatistics(
            lists, 2,
            [&](const QString& label, void* result, float area, int step, int roomFlag, float heatArea) {
                rows.push_back({label, result, area, step, roomFlag, heatArea, SummerTotalPeak(result)});
            });

        EXPECT_EQ(lists[0], QStringList({QStringLiteral("x"), QStringLiteral(" "), QStringLiteral(" ")}));
        EXPECT_EQ(lists[1], QStringList({QStringLiteral(" "), QStringLiteral(" ")}));
        void* pa1 = systems.Systems()[0]->Result();
        void* pa2 = systems.Systems()[1]->Result();
        // Summed hour by hour the system peaks at R2's hour (50 x 10 + 2 x 50 x 20); summed peaks
        // add the rooms' peaks (1000 + 2000), which recomputing would wipe out.
        const float pa1Peak = style == 0 ? 2500.0f : 3000.0f;
        const std::vector<SRow> expected = {
            {R1->Caption(), r1->Result, 10, 0, 1, -1, 1000},
            {R1->Caption(), r1->Result, 10, 1, 1, -1, 1000},
            {R2->Caption(), r2->Result, 20, 0, 1, -1, 2000},
            {R2->Caption(), r2->Result, 20, 1, 1, -1, 2000},
            {QStringLiteral("PA-1"), pa1, 30, 0, 0, -1, pa1Peak},
            {QStringLiteral("PA-1"), pa1, 30, 1, 0, -1, pa1Peak},
            {R4->Caption(), r4->Result, 40, 0, 1, -1, 4000},
            {R4->Caption(), r4->Result, 40, 1, 1, -1, 4000},
            {QStringLiteral("PA-2"), pa2, 40, 0, 0, -1, 4000},
            {QStringLiteral("PA-2"), pa2, 40, 1, 0, -1, 4000},
        };
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].Label, expected[i].Label);
            EXPECT_EQ(rows[i].Result, expected[i].Result);
            EXPECT_FLOAT_EQ(rows[i].Area, expected[i].Area);
            EXPECT_EQ(rows[i].Step, expected[i].Step);
            EXPECT_EQ(rows[i].RoomFlag, expected[i].RoomFlag);
            EXPECT_FLOAT_EQ(rows[i].HeatArea, expected[i].HeatArea);
            EXPECT_FLOAT_EQ(rows[i].SummerTotalPeak, expected[i].SummerTotalPeak);
        }
    }
}

} // namespace
