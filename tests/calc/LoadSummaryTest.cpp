// The load summary of the command "最大负荷": the lines written into message category 3 for every
// design type and node kind, their values, hours and indexes, the calendar of the daily types, the
// heat exchanged between rooms under detailed heating, and a stopped or failing run.
#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CIndexArea.h"
#include "calc/CLoadCurveList.h"
#include "calc/LoadCurveTables.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CWinterGainNote.h"
#include "calc/RoomCalcContext.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultByType.h"
#include "calc/SeriesStatistics.h"
#include "platform/core/Exception.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

constexpr double kToKcal = 0.8598452;
const QString kHeaderW = QStringLiteral("====================国际单位制[W]====================");
const QString kHeaderKcal = QStringLiteral("====================工程单位制[kcal/h]====================");

// The command handler's part, headless: the node buffer, result pool and progress window, the
// header naming the project's unit, the summary, and on a stop the load category cleared. Returns
// the lines of category 3.
QStringList RunLoadSummaryCommand(FakeCalcHost& host, CTreeItem* item, CRoomLoadEngineBase* engine)
{
    host.OutputLines.clear();
    CNodeDataBuffer nodes;
    CCalResultBuffer pool;
    CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
    {
        CCalculate_Manager manager;
        manager.SetRoomEngine(engine);
        const bool kcal = CProjectData::Current().Unit != 0;
        CCalculateHostBase::PostOutputLine(
            3, QStringLiteral("====================%1====================")
                   .arg(kcal ? QStringLiteral("工程单位制[kcal/h]") : QStringLiteral("国际单位制[W]")));
        manager.OutputLoadSummary(item);
        if (progress.IsStopped())
            host.OutputLines.removeIf(
                [](const QString& line) { return line.startsWith(QStringLiteral("3:")); });
    }
    QStringList lines;
    for (const QString& line : host.OutputLines)
        if (line.startsWith(QStringLiteral("3:")))
            lines << line.mid(2);
    return lines;
}

// The numbers of a line ("%f" prints two decimals; hours such as 14:00 are no numbers).
QList<double> NumbersOf(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d\\d"));
    QList<double> numbers;
    for (auto it = number.globalMatch(line); it.hasNext();)
        numbers << it.next().captured().toDouble();
    return numbers;
}

// The value of the first line that starts with the label, after the line index from.
double ValueAfter(const QStringList& lines, const QString& label, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].startsWith(label))
            return NumbersOf(lines[i]).value(0);
    ADD_FAILURE() << "no line " << label.toStdString();
    return 0;
}

// Stands in for the room engine: gives each room a record from the pool and lets the test fill
// it; can stop the run or raise at the first room.
class SummaryRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                            const CElementDetailCallback&) override
    {
        if (Raise)
            throw Exception(QStringLiteral("房间计算失败"));
        CCalResultBuffer::Current().AcquireResult(room.Result);
        if (Fill)
            Fill(room.Result);
        if (FillRoom)
            FillRoom(room.Result, room.Entry.Node);
        if (Stop) {
            CCalMsgOutput::Current().Stop();
            return false;
        }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building& building) override
    {
        if (FillBuilding)
            FillBuilding(building.Result);
    }

    std::function<void(void*)> Fill;
    // As Fill, knowing the room's node.
    std::function<void(void*, const CNodeData*)> FillRoom;
    std::function<void(void*)> FillBuilding;
    bool Stop = false;
    bool Raise = false;
};

template <typename Record> Record& As(void* result)
{
    return *static_cast<Record*>(result);
}

void FillHours(float* values, float value)
{
    std::fill(values, values + kHours, value);
}

// A room's day as the daily calculation sums it: its own load (the people's, full and sensible)
// and its outdoor air's, hour by hour.
void FillDay(CCalculate_Result_IsACLoadStepCalculation& day, const std::function<float(int hour)>& indoor,
             float air = 0)
{
    for (int h = 0; h < kHours; ++h)
        day.Hourly[17][h] = day.Hourly[18][h] = indoor(h);
    FillHours(day.Hourly[12], air);
    FillHours(day.Hourly[13], air);
    day.SumLoads();
}

// The calculation tree of the fixture (R1 holds every element kind) with the fake room engine.
class LoadSummaryTest : public CalcFixture
{
protected:
    QStringList Summary(CNodeData* node) { return RunLoadSummaryCommand(m_calcHost, Item(node), &m_engine); }

    // Cooling 6月1日–8月31日, heating 11月15日–3月15日.
    void SetSummerAndWinterSeasons()
    {
        m_project.ExecSQL(CSQLStatement(QStringLiteral(
            "update tbl_config set paramvalue = case paramkey when 'cool_beginmonth' then '6' when 'cool_beginday' "
            "then '1' when 'cool_endmonth' then '8' when 'cool_endday' then '31' when 'heat_beginmonth' then '11' "
            "when 'heat_beginday' then '15' when 'heat_endmonth' then '3' else '15' end")));
    }

    // The first child of R1 of the kind.
    CNodeData* R1Child(int kind) const
    {
        for (int i = 0; i < R1->ChildCount(); ++i)
            if (R1->Child(i)->Type() == kind)
                return R1->Child(i);
        ADD_FAILURE() << "R1 has no child of kind " << kind;
        return nullptr;
    }

    SummaryRoomEngine m_engine;
};

TEST_F(LoadSummaryTest, EstimatesPrintTheirLoadsWithTwoDecimalsForAnyNode)
{
    SetDesignType(0);
    m_engine.Fill = [](void* result) {
        auto& estimate = As<CCalculate_Result_IsACLoadSimpleEstimation>(result);
        estimate.Value[0] = 12.5f;
        estimate.Value[1] = 99; // the room's own index: the summary's rests on the index area
        estimate.Value[3] = 7;
    };
    // An element node calculates its room alone; without an index area the index is 0. The areas
    // the indexes are per follow them.
    EXPECT_EQ(Summary(Window1), QStringList({kHeaderW, QStringLiteral("总冷负荷：\t12.50  指标(W/m^2)：0.00"),
                                             QStringLiteral("总热负荷：\t7.00  指标(W/m^2)：0.00"),
                                             QStringLiteral("冷指标面积:0.00m^2 热指标面积:0.00m^2")}));

    SetDesignType(1);
    m_engine.Fill = [](void* result) {
        auto& estimate = As<CCalculate_Result_IsACLoadItemizedEstimation>(result);
        for (int k = 0; k < CCalculate_Result_IsACLoadItemizedEstimation::ValueCount; ++k)
            estimate.Value[k] = static_cast<float>(k) + 0.25f;
    };
    // The loads in the estimate's order, each with its index on the room's area (one area for
    // cooling and heating, as the defaults have it).
    const QStringList lines = Summary(R1);
    const double area = CIndexArea::CoolingArea();
    ASSERT_GT(area, 0);
    EXPECT_EQ(CIndexArea::HeatingArea(), area);
    QStringList itemized{kHeaderW};
    for (const char* load : {"总冷 负 荷: 0.25", "总热 负 荷: 3.25", "室内冷负荷: 4.25", "室内热负荷: 5.25",
                             "围护冷负荷: 8.25", "围护热负荷: 9.25", "人员冷负荷: 10.25", "人员热负荷: 11.25",
                             "新风冷负荷: 14.25", "新风热负荷: 15.25", "其他冷负荷: 18.25", "其他热负荷: 19.25"}) {
        const QString text = QString::fromUtf8(load);
        itemized << text + QStringLiteral("  指标(W/m^2): ") +
                        QString::number(text.section(QLatin1Char(' '), -1).toDouble() / area, 'f', 2);
    }
    itemized << QStringLiteral("冷指标面积:%1m^2 热指标面积:%1m^2").arg(area, 0, 'f', 2);
    EXPECT_EQ(lines, itemized);
}

TEST_F(LoadSummaryTest, EachNodeKindPrintsItsOwnBlocks)
{
    CNodeData* people = R1Child(4);
    CNodeData* lighting = R1Child(5);
    CNodeData* infiltration = R1Child(27);
    CNodeData* others = R1Child(28);
    CNodeData* roof = R1Child(17);
    struct SCase
    {
        int type;
        const char* what;
        CNodeData* node;
        int lines; // after the header; a node of rooms ends with the note on its figures' hours
        const char* first;
    };
    const SCase cases[] = {
        {2, "room", R1, 47, "总冷负荷(全热): 0.00 发生时刻 : "},
        {2, "people: people to infiltration", people, 30, "夏季人员冷负荷(全热): 0.00 "},
        {2, "lighting", lighting, 24, "夏季照明冷负荷: 0.00 "},
        {2, "infiltration", infiltration, 4, "空气渗透冷负荷: 0.00 "},
        {2, "outside wall", Wall1, 0, nullptr},
        {2, "others", others, 0, nullptr},
        {3, "project: the areas of the indexes after the totals", &Root(), 115,
         "总冷负荷(全热): 0.00 发生时刻:-  总冷(全热)指标(W/m^2):0.00"},
        {3, "building: with the pump lines", B1, 117, nullptr},
        {3, "storey", S1, 115, nullptr},
        {3, "room", R1, 115, nullptr},
        {3, "roof", roof, 4, "屋顶冷负荷(含天窗): 0.00 "},
        {3, "people", people, 6, "夏季人员冷负荷(全热): 0.00 "},
        {3, "others", others, 0, nullptr},
        {4, "room: the seasons, then twelve months", R1, 3 + 12 * 47 + 1,
         "制冷季节5月1日至10月1日，制热季节10月1日至5月1日"},
        {4, "roof", roof, 12 * 3, "一月份 "},
        {6, "room: with the heating equipment", R1, 26, "总采暖负荷: 0.00 "},
        {6, "storey", S1, 25, nullptr},
        {6, "building", B1, 25, nullptr},
        {6, "project", &Root(), 25, nullptr},
        {6, "people", people, 0, nullptr},
        {6, "lighting", lighting, 0, nullptr},
        {6, "others", others, 1, "其他采暖负荷: 0.00 "},
        {7, "room: the heating season, then twelve months", R1, 2 + 12 * 26 + 1, "制热季节10月1日至5月1日"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.what);
        SetDesignType(c.type);
        const QStringList lines = Summary(c.node);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines[0], kHeaderW);
        EXPECT_EQ(lines.size() - 1, c.lines);
        if (c.first && lines.size() > 1) {
            EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.first))) << lines[1].toStdString();
        }
    }

    // The figures of a node of rooms are each the peak of its own hours: the last line says so.
    SetDesignType(3);
    EXPECT_EQ(Summary(R1).last(),
              QStringLiteral("注：以上各项负荷为该项逐时值中的最大值，出现在该项自己的时刻：各分项之和一般不等于总负荷"
                             "（如外墙与外窗之和不等于外墙(含外门窗)），各分项之和也可大于总负荷。"));

    // What tells the blocks apart: the building's pump lines, the room's heating equipment, the
    // heating infiltration line of the totals (once, though the room has outside windows and doors).
    SetDesignType(3);
    const QStringList building = Summary(B1);
    EXPECT_TRUE(building[3].startsWith(QStringLiteral("夏季水泵温升和水管温升冷负荷: ")));
    EXPECT_TRUE(building[4].startsWith(QStringLiteral("冬季水泵温升和水管温升冷负荷: ")));
    SetDesignType(6);
    const QStringList room = Summary(R1);
    EXPECT_EQ(room[2], QStringLiteral("户内采暖设备容量: 0.00 "));
    EXPECT_EQ(room.count(QStringLiteral("门窗空气渗透采暖负荷: 0.00 ")), 1);
    SetDesignType(4);
    const QStringList roofMonths = Summary(roof);
    EXPECT_EQ(roofMonths.mid(34, 3),
              QStringList({QStringLiteral("十二月份 "), QStringLiteral("屋顶负荷(含天窗): 0.00 "),
                           QStringLiteral("屋顶负荷: 0.00 ")}));
}

TEST_F(LoadSummaryTest, DetailedTotalsShowPeakHoursAndIndexesPerAreaInWatts)
{
    // Only the heating area counts: the room carries no cooling load. Outdoor air that varies by
    // the hour has hours of its peaks.
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("0"));
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("0"));
    SetDesignType(3);
    m_engine.Fill = [](void* result) {
        auto& r = As<CCalculate_Result_IsACLoadCalculation>(result);
        const auto peakAt = [&](int array, float base, int hour, float peak) {
            FillHours(r.Hourly[array], base);
            r.Hourly[array][hour] = peak;
        };
        peakAt(2, 100, 14, 300);  // indoor cooling
        peakAt(6, 0, 15, 50);     // outdoor-air cooling
        peakAt(9, -200, 6, -500); // total heating
        peakAt(11, -100, 6, -400);
        peakAt(13, 0, 3, 20); // winter indoor cooling: only values >= 0 count
        r.Hourly[13][5] = -80;
        peakAt(15, -30, 7, -60);
        FillHours(r.Hourly[12], -123); // arrays whose peaks the totals keep in other fields
        FillHours(r.Hourly[60], 77);
        FillHours(r.Hourly[110], 5);
        // As the room calculation adds the room to the index areas.
        CIndexArea::AddRoomArea(FindPeakValue(r.Hourly[0], kHours, 0), FindPeakValue(r.Hourly[9], kHours, 0),
                                10);
    };
    m_engine.FillBuilding = [](void* result) {
        auto& r = As<CCalculate_Result_IsACLoadCalculation>(result);
        FillHours(r.Hourly[106], 1000);
        FillHours(r.Hourly[107], -250);
    };

    const QStringList lines = Summary(R1);
    ASSERT_EQ(lines.size(), 116);
    // The indexes are per the areas named under the totals: the room's 10 m² heated, nothing cooled.
    const qsizetype areas = lines.indexOf(QStringLiteral("冷指标面积:0.00m^2 热指标面积:10.00m^2"));
    ASSERT_GT(areas, 0);
    EXPECT_TRUE(lines[areas - 1].startsWith(QStringLiteral("冬季围护结构潜热负荷: ")))
        << lines[areas - 1].toStdString();
    const QStringList indexLines = {
        QStringLiteral("总冷负荷(全热): 0.00 发生时刻:-  总冷(全热)指标(W/m^2):0.00"),
        QStringLiteral("室内冷负荷(全热): 300.00 发生时刻:14:00  室内冷(全热)指标(W/m^2): 0.00"),
        QStringLiteral("新风冷负荷: 50.00  发生时刻:15:00  新风冷指标(W/m^2): 0.00"),
        QStringLiteral("冬季总热负荷(全热): -500.00 发生时刻:06:00 冬季总热(全热)指标(W/m^2): -50.00 "),
        QStringLiteral("冬季室内热负荷(全热): -400.00 发生时刻:06:00 冬季室内热(全热)指标(W/m^2): -40.00 "),
        QStringLiteral("冬季室内冷负荷(全热): 20.00 发生时刻:03:00  冬季室内冷(全热)指标(W/m^2): 0.00 "),
        QStringLiteral("新风热负荷: -60.00  发生时刻:07:00 新风热指标(W/m^2): -6.00  "),
    };
    for (const QString& line : indexLines)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    for (const char* line :
         {"冬季室内热负荷(显热): -123.00 ", "外门冷负荷: 77.00 ", "夏季化学反应湿负荷(g/h): 5.00 ",
          "夏季人员湿负荷(g/h): 0.00 ", "地下室外墙热负荷: 0.00 "})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("围护热负荷")));

    // A kcal/h project: the loads as they are, with their unit, the index from watts.
    m_parameters.Unit = 1;
    const QStringList kcal = Summary(R1);
    EXPECT_EQ(kcal[0], kHeaderKcal);
    EXPECT_TRUE(kcal.contains(QStringLiteral(
        "冬季总热负荷(全热): -500.00 kcal/h 发生时刻:06:00 冬季总热(全热)指标(W/m^2): -58.15 ")));
    EXPECT_TRUE(kcal.contains(QStringLiteral("外门冷负荷: 77.00 kcal/h ")));
    EXPECT_TRUE(kcal.contains(QStringLiteral("夏季化学反应湿负荷(g/h): 5.00 ")));
    m_parameters.Unit = 0;

    // A building adds its pump and pipe loads.
    const QStringList building = Summary(B1);
    EXPECT_EQ(building[3], QStringLiteral("夏季水泵温升和水管温升冷负荷: 1000.00 "));
    EXPECT_EQ(building[4], QStringLiteral("冬季水泵温升和水管温升冷负荷: -250.00 "));

    // A peak held over several hours names them all, as the book's hourly tables do: the winter
    // loss of the working hours, and the steady gain of the working hours among losses at night,
    // whose every hour that gains holds the peak.
    m_engine.Fill = [](void* result) {
        auto& r = As<CCalculate_Result_IsACLoadCalculation>(result);
        for (int hour = 0; hour < kHours; ++hour) {
            const bool working = hour >= 8 && hour <= 21;
            r.Hourly[9][hour] = working ? -500.0f : -200.0f;
            r.Hourly[13][hour] = working ? 20.0f : -80.0f;
        }
    };
    const QStringList plateaus = Summary(R1);
    for (const char* line : {"冬季总热负荷(全热): -500.00 发生时刻:08:00～21:00 ", "冬季室内冷负荷(全热): 20.00 发生时刻:08:00～21:00 "})
        EXPECT_EQ(plateaus.filter(QString::fromUtf8(line)).size(), 1) << line;
}

TEST_F(LoadSummaryTest, IntelligentEstimateShowsTheStoredPeakHours)
{
    SetDesignType(2);
    m_engine.Fill = [](void* result) {
        auto& r = As<CCalculate_Result_IsACLoadIntelligentEstimation>(result);
        FillHours(r.Hourly[0], 100);
        r.Hourly[0][14] = 500;
        FillHours(r.Hourly[9], -100);
        r.Hourly[9][6] = -300;
        FillHours(r.Hourly[47], 12);
    };
    const QStringList lines = Summary(R1);
    EXPECT_EQ(lines[1], QStringLiteral("总冷负荷(全热): 500.00 发生时刻 : 14:00 "));
    EXPECT_EQ(lines[8], QStringLiteral("总热负荷(全热): -300.00 发生时刻 : 06:00 "));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("冬季空气渗透湿负荷(g/h): 12.00 "));
}

TEST_F(LoadSummaryTest, AHeatLossAndFreshAirHeldAtItsDesignPeakAreSaidBesideTheirFigures)
{
    // A room warmer than the outdoor design day loses heat most of the day, most at 7:00, yet gains
    // some at 15:00; its indoor load is a loss all day. Its fresh air is worked out steady: the
    // design peak at every hour with air, 0 without.
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("1"));
    const float freshAir[2] = {2511.75f, -5484.0f};
    m_engine.Fill = [&freshAir](void* result) {
        const int type = CurrentDesignType();
        float(*h)[kHours] = type == 2 ? As<CCalculate_Result_IsACLoadIntelligentEstimation>(result).Hourly
                                      : As<CCalculate_Result_IsACLoadCalculation>(result).Hourly;
        FillHours(h[0], -6000);
        h[0][7] = -10188.58f;
        h[0][15] = 7179.26f;
        FillHours(h[2], -5000);
        h[2][7] = -7676.83f;
        for (int hour = 7; hour < 20; ++hour) {
            h[6][hour] = freshAir[0];
            h[15][hour] = freshAir[1];
        }
    };
    const QString loss = QStringLiteral("（负值：室内设计温度下失热");
    const QString steady = QStringLiteral("（按设计工况稳态计算，有新风的时刻均取此值）");
    const QString summed = QStringLiteral(
        "（各房间按设计工况稳态计算，每个房间在其有新风的时刻取其计算新风量（设计新风量×时间表设计日的最大系数）时的值；"
        "此为各房间之和的最大值）");
    // The hour printed is the hour of the figure printed; the largest gain stands beside a loss.
    const struct
    {
        int type;
        CNodeData* node;
        QStringList lines;
    } cases[] = {
        {3,
         R1,
         {QStringLiteral("总冷负荷(全热): -10188.58（负值：室内设计温度下失热；最大得热7179.26 W，15:00） "
                         "发生时刻:07:00  总冷(全热)指标"),
          QStringLiteral(
              "室内冷负荷(全热): -7676.83（负值：室内设计温度下失热） 发生时刻:07:00  室内冷(全热)指标"),
          QStringLiteral("新风冷负荷: 2511.75") + steady + QStringLiteral("  新风冷指标(W/m^2): "),
          QStringLiteral("新风热负荷: -5484.00") + steady + QStringLiteral(" 新风热指标(W/m^2): ")}},
        // A storey's steady fresh air is its rooms' sum, each while that room has air.
        {3,
         S1,
         {QStringLiteral("新风冷负荷: 7535.25") + summed, QStringLiteral("新风热负荷: -16452.00") + summed}},
        // The estimate holds only its fresh-air cooling load steady; its cooling peaks count
        // gains alone.
        {2,
         R1,
         {QStringLiteral("新风冷负荷: 2511.75") + steady + QLatin1Char(' '),
          QStringLiteral("新风热负荷: -5484.00 ")}},
        {2, S1, {QStringLiteral("新风冷负荷: 7535.25") + summed + QLatin1Char(' ')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.node->Caption().toStdString());
        SetDesignType(c.type);
        const QStringList lines = Summary(c.node);
        for (const QString& expected : c.lines) {
            const auto found = std::find_if(lines.begin(), lines.end(),
                                            [&](const QString& line) { return line.startsWith(expected); });
            EXPECT_NE(found, lines.end()) << expected.toStdString();
        }
        // A figure that is no loss stands alone: the total and the indoor load are losses.
        EXPECT_EQ(lines.filter(loss).size(), c.type == 3 ? 2 : 0);
    }
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("0"));
    SetDesignType(3);
    const QStringList dynamic = Summary(R1);
    EXPECT_TRUE(dynamic.filter(steady).isEmpty());
    EXPECT_EQ(dynamic.filter(QStringLiteral("新风冷负荷: 2511.75  发生时刻:07:00")).size(), 1);
}

TEST_F(LoadSummaryTest, MonthsAndDaysFollowTheYearWithoutLeapDay)
{
    // Record i carries i + 1 as its total, so each label shows which record follows it.
    struct SCase
    {
        int type;
        int steps;
        const char* first;
        const char* second;
        const char* last;
    };
    const SCase cases[] = {{4, 12, "一月份 ", "二月份 ", "十二月份 "},
                           {5, 365, "一月一日", "一月二日", "十二月三十一日"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        SetDesignType(c.type);
        m_engine.Fill = [&](void* result) {
            for (int i = 0; i < c.steps; ++i)
                FillHours((&As<CCalculate_Result_IsACLoadStepCalculation>(result))[i].Hourly[10], i + 1.0f);
        };
        const QStringList lines = Summary(R1);
        // The header, then how the steps are judged and the two seasons' lines (the daily type's
        // with how they count); the note on the figures' hours last.
        const int head = c.type == 5 ? 5 : 4;
        ASSERT_EQ(lines.size(), head + c.steps * 47 + 1);
        QStringList labels;
        for (int i = 0; i < c.steps; ++i) {
            labels << lines[head + i * 47];
            EXPECT_EQ(lines[head + 1 + i * 47], QStringLiteral("总负荷(全热): %1.00 ").arg(i + 1)) << i;
        }
        EXPECT_EQ(labels[0], QString::fromUtf8(c.first));
        EXPECT_EQ(labels[1], QString::fromUtf8(c.second));
        EXPECT_EQ(labels.last(), QString::fromUtf8(c.last));
        if (c.steps == 365) {
            EXPECT_EQ(labels[31], QStringLiteral("二月一日"));
            EXPECT_EQ(labels[59], QStringLiteral("三月一日"));
            EXPECT_EQ(labels[58], QStringLiteral("二月二十八日"));
            EXPECT_FALSE(labels.contains(QStringLiteral("二月二十九日")));
            EXPECT_EQ(labels[202], QStringLiteral("七月二十二日"));
            EXPECT_EQ(labels[333], QStringLiteral("十一月三十日"));
            EXPECT_EQ(labels.removeDuplicates(), 0);
        }
    }
}

// Before the months or days, the summary says how they are judged and, for each season, its dates,
// its largest load with the step and hour and, for the daily types, its energy and the hours it
// covers: by hand, with cooling 6月1日–8月31日 (92 days, 2208 hours) and day d cooling d + 1 W all
// day, the peak is 243 W on 31 August at 0:00 (the earlier hour keeps a tie) and the energy
// 24 × Σ(152..243) = 436.08 kWh; with heating 11月15日–3月15日 (121 days) and day d losing d + 1 W,
// −365 W on 31 December and 24 × (Σ(319..365) + Σ(1..74)) = 452.38 kWh. A month's design day
// stands for no other day: monthly heating gives its peak and no energy.
TEST_F(LoadSummaryTest, EachSeasonIsNamedWithItsPeakAndEnergy)
{
    SetSummerAndWinterSeasons();
    SetDesignType(5);
    m_engine.Fill = [](void* result) {
        const CSeasonBounds seasons = CSeasonBounds::Load();
        auto* days = &As<CCalculate_Result_IsACLoadStepCalculation>(result);
        for (int d = 0; d < 365; ++d) {
            const float load = seasons.ContainsDay(CSeasonBounds::Heating, d) ? -(d + 1.0f) : d + 1.0f;
            FillDay(days[d], [load](int) { return load; });
        }
    };
    QStringList lines = Summary(R1);
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("制冷季节6月1日至8月31日，制热季节11月15日至3月15日"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("供冷供热季节"))) << "where they are set";
    EXPECT_EQ(lines[2], QStringLiteral("制冷季节（6月1日至8月31日；计入每日24小时，共2208小时）：冷负荷最大值 243.00 W"
                                       "（8月31日 0:00），季节累计冷负荷 436.08 kWh"));
    EXPECT_EQ(lines[3], QStringLiteral("制热季节（11月15日至3月15日；计入每日24小时，共2904小时）：热负荷最大值 -365.00 W"
                                       "（12月31日 0:00），季节累计热负荷 452.38 kWh"));

    SetDesignType(7);
    m_engine.Fill = [](void* result) {
        auto* months = &As<CCalculate_Result_IsHeatingLoadStepCalculation>(result);
        for (int m = 0; m < 12; ++m)
            FillHours(months[m].Hourly[0], -(m + 1.0f));
    };
    lines = Summary(R1);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("制热季节以外的月份不计采暖负荷"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("制热季节（11月15日至3月15日）：热负荷最大值 -12.00 W（12月 0:00）；"
                                       "逐月计算每月只算一个设计日，不计季节累计热负荷（设计日负荷×天数不是能耗，能耗见逐日计算）"));
    EXPECT_TRUE(lines.filter(QStringLiteral("kWh")).isEmpty()) << "a design day times the days is no energy";
}

// A room of an operating scheme asks for cooling and heating only in the hours its plan runs. The
// school's plan: weekdays 8:00–17:00 (ten hours), closed 7月17日–8月31日; 1 January is a Sunday.
// Cooling 6月1日–8月31日 is open on the weekdays of 6月1日 (a Thursday) to 7月16日: 32 days,
// 320 hours; heating 11月15日–3月15日 on 33 + 53 = 86 weekdays, 860 hours. Every room cools 1 kW
// and heats 0.5 kW in each hour but 5 kW and 3 kW in the evening and at night, when the school is
// shut: R1 alone gives 1000 W on 6月1日 8:00 and 320 kWh, −500 W on 1月2日 8:00 and 430 kWh. With
// R2 and R3 (no scheme, 92 days × 28 kWh each, named as counted round the clock) the storey's peak
// is theirs at 20:00, 10 kW, not 15 kW, and its energy 2 × 2576 + 320 = 5472 kWh.
TEST_F(LoadSummaryTest, ADailySeasonCountsTheHoursTheOperatingSchemeRuns)
{
    SetSummerAndWinterSeasons();
    SetDesignType(5);
    CRunTimeMgr schemes;
    auto school = std::make_unique<RunTimeSys>();
    school->Name = QStringLiteral("学校");
    school->RoomIds = {R1->NodeId()};
    const int closedFrom = 197; // 7月17日
    const int closedTo = 242;   // 8月31日
    for (int d = 0; d < RunTimeSys::Days; ++d)
        for (int h = 0; h < RunTimeSys::Hours; ++h) {
            const bool weekday = d % 7 >= 1 && d % 7 <= 5;
            const bool open = weekday && (d < closedFrom || d > closedTo) && h >= 8 && h <= 17;
            school->HourFlags[static_cast<size_t>(d * RunTimeSys::Hours + h)] = open ? 1 : 0;
        }
    ASSERT_TRUE(schemes.AddScheme(school->Name, school));
    m_engine.Fill = [](void* result) {
        const CSeasonBounds seasons = CSeasonBounds::Load();
        auto* days = &As<CCalculate_Result_IsACLoadStepCalculation>(result);
        for (int d = 0; d < 365; ++d) {
            if (seasons.ContainsDay(CSeasonBounds::Heating, d))
                FillDay(days[d], [](int h) { return h == 3 ? -3000.0f : -500.0f; });
            else
                FillDay(days[d], [](int h) { return h == 20 ? 5000.0f : 1000.0f; });
        }
    };

    QStringList lines = Summary(R1);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[2], QStringLiteral("制冷季节（6月1日至8月31日；计入运行方案“学校”的运行小时，共320小时）："
                                       "冷负荷最大值 1000.00 W（6月1日 8:00），季节累计冷负荷 320.00 kWh"));
    EXPECT_EQ(lines[3], QStringLiteral("制热季节（11月15日至3月15日；计入运行方案“学校”的运行小时，共860小时）："
                                       "热负荷最大值 -500.00 W（1月2日 8:00），季节累计热负荷 430.00 kWh"));

    lines = Summary(S1);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2].toStdString(), "制冷季节（6月1日至8月31日；计入运行方案“学校”的运行小时，共320小时；"
                                      "其余房间（楼层1~房间2、楼层1~房间3）每日24小时，共2208小时）："
                                      "冷负荷最大值 10000.00 W（6月1日 20:00），"
                                      "季节累计冷负荷 5472.00 kWh");
}

// One rule in the season lines of "最大负荷", the scheme summary and the annual chart: a room's own
// load and its outdoor air's each count on the side of their own sign, cooling positive, heating
// negative, neither offsetting the other nor another room's, each in its own season. By hand, with
// every room of S1 in the scheme "商场" (10:00 to 21:00, 12 hours a day) and the seasons
// 6月1日–8月31日 (92 days) and 11月15日–3月15日 (121 days): R1 gains 1000 W and its outdoor air takes
// 300 W (cooler than the room), R2 loses 300 W and its air brings 200 W, R3 loses 400 W and its
// air 100 W more. A cooling hour: R1 1000 W, R2's air 200 W, 1200 W; 1200 × 12 × 92 = 1324.80 kWh,
// 220.80 kWh of it the outdoor air's (netted, R1 700 W and R2 and R3 none: 772.80 kWh). A heating
// hour: R1's air 300 W, R2 300 W, R3 500 W, 1100 W; 1100 × 12 × 121 = 1597.20 kWh, 580.80 kWh of it
// the outdoor air's. Every room takes 100 m³/h of outdoor air; a day in no season (April) takes none.
TEST_F(LoadSummaryTest, EveryFigureOfTheDailySeasonsCountsEachPartOnTheSideOfItsSign)
{
    SetSummerAndWinterSeasons();
    SetDesignType(5);
    CRunTimeMgr schemes;
    auto mall = std::make_unique<RunTimeSys>();
    mall->Name = QStringLiteral("商场");
    mall->RoomIds = {R1->NodeId(), R2->NodeId(), R3->NodeId()};
    for (int d = 0; d < RunTimeSys::Days; ++d)
        for (int h = 0; h < RunTimeSys::Hours; ++h)
            mall->HourFlags[static_cast<size_t>(d * RunTimeSys::Hours + h)] = h >= 10 && h <= 21 ? 1 : 0;
    ASSERT_TRUE(schemes.AddScheme(mall->Name, mall));
    // As the daily calculation leaves a room's days: the parts summed and each day kept to its seasons.
    m_engine.FillRoom = [this](void* result, const CNodeData* node) {
        const float indoor = node == R1 ? 1000.0f : node == R2 ? -300.0f : -400.0f;
        const float air = node == R1 ? -300.0f : node == R2 ? 200.0f : -100.0f;
        const CSeasonBounds seasons = CSeasonBounds::Load();
        auto* days = &As<CCalculate_Result_IsACLoadStepCalculation>(result);
        for (int d = 0; d < 365; ++d) {
            FillHours(days[d].Hourly[51], 100.0f);
            FillDay(days[d], [indoor](int) { return indoor; }, air);
            days[d].KeepSeasons(seasons.ContainsDay(CSeasonBounds::Cooling, d),
                                seasons.ContainsDay(CSeasonBounds::Heating, d));
        }
    };
    constexpr double kCooling = 1324.80, kHeating = -1597.20; // kWh
    constexpr double kAirCooling = 220.80, kAirHeating = -580.80;

    // "最大负荷" of S1: the seasons' energies, and how they count.
    const QStringList lines = Summary(S1);
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("冷负荷最大值 1200.00 W（6月1日 10:00），季节累计冷负荷 1324.80 kWh")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("热负荷最大值 -1100.00 W（1月1日 10:00），季节累计热负荷 1597.20 kWh")))
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], QStringLiteral("注：季节") + COperatingHourLoads::RuleNote());

    // The annual chart of S1: its curves add up to the same energies; an hour the scheme is off
    // carries nothing; the sum of the room's and its air's loads is named so and said to be no
    // season's load.
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        const std::unique_ptr<CLoadCurveList> curves = manager.BuildLoadCurves(Item(S1));
        ASSERT_NE(curves, nullptr);
        const auto values = [&curves](const QString& name) -> const std::vector<float>& {
            const int index = curves->Find(name);
            EXPECT_GE(index, 0) << name.toStdString();
            return curves->Curve(std::max(index, 0)).Values;
        };
        const auto sum = [&values](const char* name) {
            const std::vector<float>& curve = values(QString::fromUtf8(name));
            return std::accumulate(curve.begin(), curve.end(), 0.0) / 1000.0;
        };
        EXPECT_NEAR(sum("总冷负荷(全热)"), kCooling, 0.01);
        EXPECT_NEAR(sum("总热负荷(全热)"), kHeating, 0.01);
        EXPECT_NEAR(sum("新风量(m^3/h)"), 3 * 100 * 12 * (92 + 121) / 1000.0, 0.01) << "no air in no season";
        EXPECT_EQ(curves->Find(QStringLiteral("总负荷(全热)")), -1) << "named for what it adds";
        const std::vector<float>& net = values(QStringLiteral("总负荷(全热,室内+新风)"));
        EXPECT_EQ(net[180 * 24 + 3], 0.0f) << "3:00, the mall shut";
        // The rooms' loads and their air's added, of either sign in either season:
        // 1000 − 300 − 300 + 200 − 400 − 100 = 100 W.
        EXPECT_EQ(net[180 * 24 + 12], 100.0f);
        EXPECT_EQ(net[12], 100.0f);
        EXPECT_EQ(curves->Notes(), (QStringList{COperatingHourLoads::RuleNote(), LoadCurveTables::NetLoadNote(),
                                                QStringLiteral("运行方案“商场”中的房间只计其运行小时。")}));
    }

    // The scheme summary by month: the same energies, each side its indoor part and its outdoor
    // air's, neither of the outdoor air's columns of the other sign, no outdoor air in April, and
    // the rule after the rows.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("商场.CSV"));
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        schemes.SetRoomEngine(&m_engine);
        ASSERT_TRUE(schemes.ExportSchemeCsv(csv, CRunTimeMgr::ByMonth));
    }
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2 + 12 + 1);
    double cooling = 0, heating = 0, indoorCooling = 0, airCooling = 0, indoorHeating = 0, airHeating = 0;
    for (int m = 0; m < 12; ++m) {
        const QStringList cells = rows[2 + m].split(QLatin1Char(','));
        cooling += cells[1].toDouble() / 1000;
        indoorCooling += cells[3].toDouble() / 1000;
        airCooling += cells[7].toDouble() / 1000;
        heating += cells[8].toDouble() / 1000;
        indoorHeating += cells[10].toDouble() / 1000;
        airHeating += cells[12].toDouble() / 1000;
        EXPECT_GE(cells[7].toDouble(), 0) << rows[2 + m].toStdString();
        EXPECT_LE(cells[12].toDouble(), 0) << rows[2 + m].toStdString();
    }
    EXPECT_NEAR(cooling, kCooling, 0.01);
    EXPECT_NEAR(heating, kHeating, 0.01);
    EXPECT_NEAR(airCooling, kAirCooling, 0.01);
    EXPECT_NEAR(airHeating, kAirHeating, 0.01);
    EXPECT_NEAR(indoorCooling + airCooling, cooling, 0.01);
    EXPECT_NEAR(indoorHeating + airHeating, heating, 0.01);
    EXPECT_TRUE(rows[2 + 3].startsWith(QStringLiteral("4月,0.00,0.00,0.00,0.00,0.00,0.00,"))) << rows[5].toStdString();
    EXPECT_TRUE(rows[2 + 6].split(QLatin1Char(','))[6].startsWith(QStringLiteral("111600.00")))
        << "July: three rooms, 100 m³/h, 12 hours, 31 days";
    EXPECT_EQ(rows.last(), QStringLiteral("注：") + COperatingHourLoads::RuleNote());
}

TEST_F(LoadSummaryTest, DetailedHeatingNamesTheHeatBetweenDwellingsApartAtEveryNode)
{
    // Each room loses 100 W: 30 W outside, and 70 W between dwellings (户间传热): 40 W through
    // inside walls (30 the walls, 5 their windows, 5 their doors), 20 W through its floor slab and
    // 10 W through its floor. Its record holds the load without it, and it apart (arrays 25..32).
    SetDesignType(6);
    m_engine.Fill = [](void* result) {
        auto& r = As<CCalculate_Result_IsHeatingLoadStepCalculation>(result);
        const int arrays[][2] = {{0, -30},  {1, -30},  {22, -30}, {24, -100}, {25, -70}, {26, -40},
                                 {27, -30}, {28, -40}, {29, -5},  {30, -5},   {31, -20}, {32, -10}};
        for (const auto& [array, value] : arrays)
            FillHours(r.Hourly[array], static_cast<float>(value));
    };
    struct SCase
    {
        const char* what;
        CNodeData* node;
        int rooms;
    };
    const SCase cases[] = {{"room", R1, 1}, {"storey", S1, 3}, {"building", B1, 4}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = Summary(c.node);
        // One rule at every node: the load without it, it, and the load with it, named.
        EXPECT_DOUBLE_EQ(ValueAfter(lines, QStringLiteral("总采暖负荷: ")), -30.0 * c.rooms);
        // A room's is its own; a sum's what its loads count of it, which it says (here all of it).
        EXPECT_DOUBLE_EQ(ValueAfter(lines, c.rooms == 1 ? QStringLiteral("户间传热负荷: ")
                                                        : QStringLiteral("户间传热负荷(计入需热房间的部分): ")),
                         -70.0 * c.rooms);
        EXPECT_DOUBLE_EQ(ValueAfter(lines, QStringLiteral("总采暖负荷(含户间传热): ")), -100.0 * c.rooms);
        EXPECT_DOUBLE_EQ(ValueAfter(lines, QStringLiteral("围护传热采暖负荷: ")), -30.0 * c.rooms);
        for (const char* part :
             {"内墙采暖负荷: ", "内墙采暖负荷(含内门窗): ", "楼板采暖负荷: ", "地板采暖负荷: "})
            EXPECT_DOUBLE_EQ(ValueAfter(lines, QString::fromUtf8(part)), 0.0) << part;
    }
    // Without such heat the lines that name it are left out.
    m_engine.Fill = [](void* result) {
        FillHours(As<CCalculate_Result_IsHeatingLoadStepCalculation>(result).Hourly[0], -30);
    };
    const QStringList plain = Summary(B1);
    EXPECT_FALSE(plain.join(QLatin1Char('\n')).contains(QStringLiteral("户间传热")))
        << plain.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LoadSummaryTest, AHeatedRoomsEquipmentIsSizedOnItsLargestLossAsItsLoadIs)
{
    // A server room in a heated building gains 4,718.44 W all day; a room with household metering
    // (equipment 1.1 times its load) loses 200 W at night and gains 300 W by day. The equipment is
    // sized on the largest loss, as the load is: none where the room only gains.
    SetDesignType(6);
    struct SCase
    {
        const char* what;
        float night, day;           // the load, W
        float nightEquipment, dayEquipment;
        double load, equipment;     // the figures 最大负荷 prints
    };
    const SCase cases[] = {
        {"gains all day", 4718.44f, 4718.44f, 4718.44f, 4718.44f, 0.0, 0.0},
        {"loses at night", -200, 300, -220, 330, -200.0, -220.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_engine.Fill = [&c](void* result) {
            auto& r = As<CCalculate_Result_IsHeatingLoadStepCalculation>(result);
            for (int hour = 0; hour < kHours; ++hour) {
                const bool night = hour < 7 || hour > 19;
                r.Hourly[0][hour] = night ? c.night : c.day;
                r.Hourly[24][hour] = night ? c.nightEquipment : c.dayEquipment;
            }
        };
        const QStringList lines = Summary(R1);
        EXPECT_NEAR(ValueAfter(lines, QStringLiteral("总采暖负荷: ")), c.load, 0.005);
        EXPECT_NEAR(ValueAfter(lines, QStringLiteral("户内采暖设备容量: ")), c.equipment, 0.005);
    }
}

TEST_F(LoadSummaryTest, AStoppedRunLeavesTheLoadCategoryEmpty)
{
    m_engine.Stop = true;
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        SetDesignType(type);
        EXPECT_TRUE(Summary(B1).isEmpty());
    }
}

TEST_F(LoadSummaryTest, AFailureDuringTheRunReachesTheCaller)
{
    m_engine.Raise = true;
    for (int type : {3, 5, 8}) {
        SCOPED_TRACE(type);
        SetDesignType(type);
        EXPECT_THROW(Summary(R1), Exception);
        // The header, then, where the type counts people, the share of R1's persons its two people
        // elements take.
        ASSERT_EQ(m_calcHost.OutputLines.size(), type == 8 ? 1 : 2);
        EXPECT_EQ(m_calcHost.OutputLines[0], QStringLiteral("3:") + kHeaderW);
        if (type != 8)
            EXPECT_TRUE(m_calcHost.OutputLines[1].startsWith(QStringLiteral("0:[人员]")))
                << m_calcHost.OutputLines[1].toStdString();
    }
}

TEST_F(LoadSummaryTest, PrintersComputeTotalsTheyAreGivenWithout)
{
    CCalculate_Result_IsHeatingLoadStepCalculation heating;
    FillHours(heating.Hourly[21], -5);
    CCalculate_Manager::OutputHeatingLoadSummary(heating, 28);
    CCalculate_Result_IsACLoadStepCalculation step;
    FillHours(step.Hourly[14], 42); // its peak goes to totals field 12
    CCalculate_Manager::OutputStepLoadSummary(step, 3);
    ASSERT_GE(m_calcHost.OutputLines.size(), 6);
    EXPECT_EQ(m_calcHost.OutputLines.mid(0, 6),
              QStringList({QStringLiteral("3:其他采暖负荷: -5.00 "), QStringLiteral("3:总负荷(全热): 0.00 "),
                           QStringLiteral("3:总负荷(显热): 0.00 "), QStringLiteral("3:总冷负荷(全热): 0.00 "),
                           QStringLiteral("3:总热负荷(全热): 0.00 "), QStringLiteral("3:室内负荷(全热): 42.00 ")}));
}

// The curtain and basement walls' lines name their loads as their siblings' do ("外墙负荷").
TEST_F(LoadSummaryTest, EveryElementLineNamesItsLoad)
{
    struct SCase
    {
        int kind;
        bool heating;
        const char* line;
    };
    const SCase cases[] = {{12, false, "3:玻璃幕墙负荷: "},
                           {29, false, "3:地下室外墙负荷: "},
                           {12, true, "3:玻璃幕墙采暖负荷: "},
                           {29, true, "3:地下室外墙采暖负荷: "}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        m_calcHost.OutputLines.clear();
        CCalculate_Result_IsHeatingLoadStepCalculation heating;
        CCalculate_Result_IsACLoadStepCalculation cooling;
        if (c.heating)
            CCalculate_Manager::OutputHeatingLoadSummary(heating, c.kind);
        else
            CCalculate_Manager::OutputStepLoadSummary(cooling, c.kind);
        const QStringList& lines = m_calcHost.OutputLines;
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                                [&c](const QString& line) { return line.startsWith(QString::fromUtf8(c.line)); }))
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// The office room of the detailed end-to-end test (Beijing, 4 x 5 m under a roof, a south wall
// with a window, 4 people, 200 W of lamps, 30 m³/h of outdoor air each; cooling indexes 100 W/m²
// in all, heating 80 W/m²), its building summarised under every design type with the real library.
class LoadSummaryOfficeTest : public OfficeRoomFixture
{
protected:
    QStringList Summary()
    {
        const QStringList lines =
            RunLoadSummaryCommand(m_calcHost, Item(m_room->Parent()->Parent()), nullptr);
        EXPECT_TRUE(m_calcHost.Messages.isEmpty())
            << m_calcHost.Messages.join(QLatin1Char('\n')).toStdString();
        return lines;
    }
};

// The steady method holds the load of the computed volume, 4 people × 30 m³/h times the office
// schedule's largest factor 0.95 (GB 50189-2015): 114 m³/h at every hour 07:00 to 19:59 with air; the
// volume curve is that volume, so that the load beside it is the load of the volume it shows.
TEST_F(LoadSummaryOfficeTest, SteadyFreshAirHoldsTheLoadOfTheComputedVolumeWhileAirFlowsAndCountsInTheTotal)
{
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("1"));
    SetDesignType(3);
    CNodeDataBuffer nodes;
    CCalResultBuffer pool;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
    CCalculate_Manager manager;
    const std::unique_ptr<CLoadCurveList> curves = manager.BuildLoadCurves(Item(m_room));
    ASSERT_NE(curves, nullptr);
    const auto values = [&](const QString& name) {
        const int index = curves->Find(name);
        EXPECT_GE(index, 0) << name.toStdString();
        return index >= 0 ? curves->Curve(index).Values : std::vector<float>(kHours, 0.0f);
    };
    const std::vector<float> flow = values(QStringLiteral("夏季新风量(m^3/h)(稳态计算值)"));
    const std::vector<float> air = values(QStringLiteral("新风冷负荷(稳态计算值)"));
    const std::vector<float> indoor = values(QStringLiteral("室内冷负荷(全热)"));
    const std::vector<float> total = values(QStringLiteral("总冷负荷(全热)"));
    const float peak = *std::max_element(air.begin(), air.end());
    ASSERT_GT(peak, 0);
    for (int h = 0; h < kHours; ++h) {
        SCOPED_TRACE(h);
        EXPECT_NEAR(flow[h], h >= 7 && h <= 19 ? 114.0f : 0.0f, 1e-3);
        EXPECT_EQ(air[h], flow[h] > 0 ? peak : 0.0f);
        EXPECT_FLOAT_EQ(total[h], indoor[h] + air[h]);
    }
}

TEST_F(LoadSummaryOfficeTest, EveryDesignTypeSummarisesTheBuildingInWattsAndInKcal)
{
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    // Indexes per air-conditioned floor: the room's, 4 x 5 m.
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("0"));
    constexpr double area = 20;
    struct SCase
    {
        int type;
        int steps;        // blocks, each under its label when more than one
        int linesPerStep; // without the label
    };
    const SCase cases[] = {{0, 1, 2},    {1, 1, 12}, {2, 1, 46},  {3, 1, 115}, {4, 12, 46},
                           {5, 365, 46}, {6, 1, 24}, {7, 12, 24}, {8, 365, 24}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        SetDesignType(c.type);
        m_parameters.Unit = 0;
        QStringList watt = Summary();
        m_parameters.Unit = 1;
        QStringList kcal = Summary();
        m_parameters.Unit = 0;

        // The types that print indexes name the areas they are per: the office's 20 m².
        if (c.type == 0 || c.type == 1 || c.type == 3) {
            for (QStringList* lines : {&watt, &kcal})
                EXPECT_TRUE(lines->removeOne(QStringLiteral("冷指标面积:20.00m^2 热指标面积:20.00m^2")));
        }
        // The step cooling types say first what their winter months or days leave out: the
        // office's people, lamps and winter sun count times the shipped coefficient 0.
        if (c.type == 4 || c.type == 5) {
            ASSERT_GE(watt.size(), 2);
            for (const QStringList* lines : {&watt, &kcal}) {
                EXPECT_TRUE((*lines)[1].startsWith(QStringLiteral("注：%1计算中判为冬季的")
                                                       .arg(c.type == 4 ? QStringLiteral("逐月")
                                                                        : QStringLiteral("逐日"))))
                    << (*lines)[1].toStdString();
                EXPECT_TRUE((*lines)[1].contains(QStringLiteral("冬季得热修正系数0.00（在“工程参数库→参数初始化”")))
                    << (*lines)[1].toStdString();
            }
            watt.removeAt(1);
            kcal.removeAt(1);
        }
        // Then how the steps are judged and each season: its peak in the project's unit, its
        // energy in kWh whatever the unit.
        if (c.steps > 1) {
            // The daily type says how its seasons count.
            const int seasonLines = c.type == 4 ? 3 : c.type == 5 ? 4 : 2;
            ASSERT_GE(watt.size(), 1 + seasonLines);
            for (int i = 2; i <= seasonLines; ++i) {
                SCOPED_TRACE(watt[i].toStdString());
                const QString energy = watt[i].section(QStringLiteral("季节累计"), 1);
                EXPECT_EQ(kcal[i].section(QStringLiteral("季节累计"), 1), energy);
                EXPECT_TRUE(energy.isEmpty() || watt[i].contains(QStringLiteral(" W（")));
                EXPECT_TRUE(energy.isEmpty() || kcal[i].contains(QStringLiteral(" kcal/h（")));
            }
            for (int i = 0; i < seasonLines; ++i) {
                watt.removeAt(1);
                kcal.removeAt(1);
            }
        }

        const int labelLines = c.steps > 1 ? c.steps : 0;
        const int noteLines = c.type >= 2 ? 1 : 0; // that each figure is the peak of its own hours
        ASSERT_EQ(watt.size(), 1 + labelLines + c.steps * c.linesPerStep + noteLines);
        ASSERT_EQ(kcal.size(), watt.size());
        EXPECT_EQ(watt[0], kHeaderW);
        EXPECT_EQ(kcal[0], kHeaderKcal);

        // Line by line the same text, but that every load of the kcal/h project says so beside its
        // index in W/m²; a load in kcal/h is the load in W times the factor (both rounded to two
        // decimals), an index stays in W/m². Moisture and airflow keep their own units.
        bool anyLoad = false;
        for (qsizetype i = 1; i < watt.size(); ++i) {
            static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d\\d"));
            static const QRegularExpression kcalLoad(QStringLiteral("^[^\\d-]*-?\\d+\\.\\d\\d kcal/h"));
            const bool ownUnit =
                watt[i].contains(QStringLiteral("g/h")) || watt[i].contains(QStringLiteral("m^3/h"));
            const bool figure = number.match(watt[i]).hasMatch();
            EXPECT_EQ(kcalLoad.match(kcal[i]).hasMatch(), figure && !ownUnit) << kcal[i].toStdString();
            QString wattText = watt[i];
            QString kcalText = kcal[i];
            if (figure && !ownUnit)
                kcalText.remove(kcalText.indexOf(QStringLiteral(" kcal/h")), 7);
            ASSERT_EQ(wattText.replace(number, QStringLiteral("#")),
                      kcalText.replace(number, QStringLiteral("#")))
                << watt[i].toStdString();
            if (ownUnit)
                continue;
            const QList<double> w = NumbersOf(watt[i]);
            const QList<double> k = NumbersOf(kcal[i]);
            if (w.isEmpty())
                continue;
            EXPECT_NEAR(k[0], w[0] * kToKcal, 0.011 + 1e-5 * std::fabs(k[0])) << watt[i].toStdString();
            anyLoad |= w[0] != 0;
            if (w.size() == 2) {
                EXPECT_NEAR(k[1], w[1], 0.011) << "index of " << watt[i].toStdString();
            }
        }
        EXPECT_TRUE(anyLoad);

        const auto value = [&](const char* label, qsizetype from = 0) {
            return ValueAfter(watt, QString::fromUtf8(label), from);
        };
        // The block of a month or day: the line index of its label.
        const auto step = [&](const QString& label) { return watt.indexOf(label); };
        switch (c.type) {
        case 0:
            EXPECT_EQ(watt.mid(1), QStringList({QStringLiteral("总冷负荷：\t2000.00  指标(W/m^2)：100.00"),
                                                QStringLiteral("总热负荷：\t1600.00  指标(W/m^2)：80.00")}));
            break;
        case 1:
            // The room's indexes times its area: envelope 40, people 30, outdoor air 20, others
            // 10 W/m² cooling; 50, 10, 15, 5 W/m² heating.
            EXPECT_DOUBLE_EQ(value("总冷 负 荷: "), 2000);
            EXPECT_DOUBLE_EQ(value("室内冷负荷: "), 1600);
            EXPECT_DOUBLE_EQ(value("围护冷负荷: "), 800);
            EXPECT_DOUBLE_EQ(value("新风热负荷: "), 300);
            EXPECT_DOUBLE_EQ(value("其他热负荷: "), 100);
            EXPECT_EQ(watt[5], QStringLiteral("围护冷负荷: 800.00  指标(W/m^2): 40.00"));
            break;
        case 2:
        case 3: {
            // An office cools in the working day and heats in winter.
            const QString& total = watt[1];
            const int hour = total.section(QStringLiteral("发生时刻"), 1)
                                 .section(QLatin1Char(':'), 1, 1)
                                 .trimmed()
                                 .toInt();
            EXPECT_GE(hour, 9) << total.toStdString();
            EXPECT_LE(hour, 18) << total.toStdString();
            EXPECT_GT(NumbersOf(total)[0], 0);
            EXPECT_LT(value(c.type == 2 ? "总热负荷(全热): " : "冬季总热负荷(全热): "), 0);
            if (c.type == 3) {
                const QList<double> cooling = NumbersOf(total);
                EXPECT_NEAR(cooling[1], cooling[0] / area, 0.006) << total.toStdString();
                EXPECT_TRUE(watt[3].startsWith(QStringLiteral("夏季水泵温升和水管温升冷负荷: ")));
            }
            break;
        }
        case 4:
            EXPECT_GT(value("总负荷(全热): ", step(QStringLiteral("七月份 "))), 0);
            EXPECT_LT(value("总负荷(全热): ", step(QStringLiteral("一月份 "))), 0);
            break;
        case 5:
        case 8: {
            // The calendar, and the year's extremes where the weather puts them: the hottest day
            // 18 July cools most, the coldest days of mid January lose most heat.
            const int perDay = c.linesPerStep + 1;
            EXPECT_EQ(watt[1 + 59 * perDay], QStringLiteral("三月一日"));
            EXPECT_FALSE(watt.contains(QStringLiteral("二月二十九日")));
            const char* label = c.type == 5 ? "总负荷(全热): " : "总采暖负荷: ";
            int extreme = 0;
            for (int d = 1; d < 365; ++d) {
                const double day = value(label, 1 + d * perDay);
                const double best = value(label, 1 + extreme * perDay);
                if (c.type == 5 ? day > best : day < best)
                    extreme = d;
            }
            const QString day = watt[1 + extreme * perDay];
            if (c.type == 5) {
                EXPECT_EQ(day, QStringLiteral("七月十八日"));
            } else {
                EXPECT_TRUE(day.startsWith(QStringLiteral("一月十"))) << day.toStdString();
            }
            break;
        }
        case 6:
            // The room's losses through its envelope and by infiltration make up the total.
            EXPECT_LT(value("总采暖负荷: "), 0);
            EXPECT_NEAR(value("总采暖负荷: "), value("围护传热采暖负荷: ") + value("门窗空气渗透采暖负荷: "),
                        0.02);
            break;
        case 7:
            // July's design day is warmer than the room: it gains heat at every hour and has no
            // heating load, nor any part of one.
            EXPECT_LT(value("总采暖负荷: ", step(QStringLiteral("一月份 "))), 0);
            for (const char* label : {"总采暖负荷: ", "围护传热采暖负荷: ", "门窗空气渗透采暖负荷: ", "外墙采暖负荷: "})
                EXPECT_EQ(value(label, step(QStringLiteral("七月份 "))), 0.0) << label;
            break;
        }
    }
}

} // namespace

// The winter months' coefficient of rooms that set their own: said once for the rooms of one value,
// which it names, or, where every room set it alike, once for every room; a room alone keeps its
// own line, and the project's coefficient is said for the rooms that take it.
TEST_F(LoadSummaryTest, RoomsOfOneOwnWinterCoefficientAreToldInOneLine)
{
    struct SRoom
    {
        const char* Path;
        bool Own;
        double Coefficient;
    };
    const struct
    {
        const char* Name;
        std::vector<SRoom> Rooms;
        QStringList Expected;
    } cases[] = {
        {"three rooms of 0.5",
         {{"A~1~R1", true, 0.5}, {"A~1~R2", true, 0.5}, {"A~2~R3", true, 0.5}},
         {QStringLiteral("各房间在判为冬季的月份，人员、照明、设备和食物的得热和散湿以及太阳辐射得热乘以其自定义冬季得热修正系数0.50"
                         "（在房间页“自定义冬季得热修正系数”中设定）")}},
        {"two of 0.5, one of 0.3 and one on the project's 0",
         {{"A~1~R1", true, 0.5}, {"A~1~R2", false, 0}, {"A~1~R3", true, 0.3}, {"A~2~R4", true, 0.5}},
         {CWinterGainNote::ProjectText(4, 0),
          QStringLiteral("以下2个房间在判为冬季的月份，人员、照明、设备和食物的得热和散湿以及太阳辐射得热乘以其自定义冬季得热修正系数0.50"
                         "（在房间页“自定义冬季得热修正系数”中设定）：[A~1~R1]、[A~2~R4]"),
          CWinterGainNote::RoomText(4, QStringLiteral("A~1~R3"), 0.3)}},
        {"two of 0.5 beside one of its own 1, which changes nothing",
         {{"A~1~R1", true, 0.5}, {"A~1~R2", true, 1}, {"A~1~R3", true, 0.5}},
         {QStringLiteral("以下2个房间在判为冬季的月份，人员、照明、设备和食物的得热和散湿以及太阳辐射得热乘以其自定义冬季得热修正系数0.50"
                         "（在房间页“自定义冬季得热修正系数”中设定）：[A~1~R1]、[A~1~R3]")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CWinterGainNote note;
        std::vector<std::unique_ptr<CRoom>> rooms;
        for (const SRoom& room : c.Rooms) {
            rooms.push_back(std::make_unique<CRoom>());
            rooms.back()->Is_WinterHeatGainCoefficient = room.Own ? 1 : 0;
            RoomCalcContext context;
            context.RoomPath = QString::fromUtf8(room.Path);
            context.Room = rooms.back().get();
            context.WinterGainFactor = static_cast<float>(room.Coefficient);
            // A room calculated twice is noted once.
            note.AddRoom(4, context, true);
            note.AddRoom(4, context, true);
        }
        EXPECT_EQ(note.Lines(), c.Expected);
    }
}
