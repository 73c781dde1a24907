// The book a user prints with the default options: the statistics by storey where the project has
// no air systems, by system with each room's path and the buildings' totals where it has them, the
// storeys' areas in the hourly heads, a word in every section that has nothing to show, notes that
// follow the design type and formula texts numbered below the chapter. Rooms are calculated by the
// recording engine (a room's load is its area, at noon for the detailed type).
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CRoomLoadEngineBase.h"
#include "calc/ResultByType.h"
#include "model/CBuilding.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPaginator.h"
#include "tests/report/BookFixture.h"
#include "tests/report/ReportTestSupport.h"

#include <QRegularExpression>

namespace {
const QString kStatistics = QStringLiteral("负荷统计数据 单位:W");
const QString kOwnPeaks = QStringLiteral(
    "表中各项负荷为该项逐时值中的最大值，出现在该项自己的时刻：各分项之和一般不等于总负荷"
    "（如外墙与外窗之和不等于外墙(含外门窗)），各分项之和也可大于总负荷。");
// What the area columns hold with the shipped index basis.
const QString kBuildingAreas = QStringLiteral(
    "冷、热指标面积：房间为其面积，楼层和建筑为其建筑面积（楼层：所填建筑面积与其全部房间面积之和的较大者；"
    "建筑：所填地上、地下建筑面积各与其楼层建筑面积之和的较大者）（参数初始化“计算负荷单位面积指标依据”为“建筑面积”）");

class BookDefaultsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        BookFixture::SetUp();
        m_engine.PumpLoad = 0;
    }
    // The first column of every row.
    static QStringList Names(const CQORReport& report)
    {
        QStringList names;
        for (int r = 0; r < report.RecordCount(); ++r)
            names << report.Cell(r, 0);
        return names;
    }
    // The text item of the laid-out report that holds the text, or null.
    static const CReportPage::SItem* ItemHolding(const QList<CReportPage>& pages, const QString& text)
    {
        for (const CReportPage& page : pages)
            for (const CReportPage::SItem& item : page.items)
                if (item.lines.join(QString()).contains(text))
                    return &item;
        return nullptr;
    }

    RecordingRoomEngine m_engine;
};
} // namespace

TEST_F(BookDefaultsTest, StatisticsByASystemTheProjectLacksAreByStoreyWithALineAcrossThePage)
{
    SetDesignType(3);
    m_parameters.StatisticsType = 0;
    CNodeData* building = Building(QStringLiteral("A"));
    CNodeData* storey = Storey(building, QStringLiteral("F1"), true);
    CNodeData* r1 = Room(storey, QStringLiteral("R1"), 20, true);
    CNodeData* r2 = Room(storey, QStringLiteral("R2"), 30, true);
    OnlySections({192});
    SetFlags({193}, 1);
    Assemble(&m_engine);
    const CQORReport* statistics = Section(kStatistics);
    ASSERT_NE(statistics, nullptr) << Titles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Names(*statistics), (QStringList{Path(r1), Path(r2), Path(storey), Path(building)}));
    EXPECT_EQ(statistics->Cell(3, 1), QStringLiteral("50.00"));
    ASSERT_EQ(statistics->Notes().size(), 3);
    EXPECT_TRUE(statistics->Notes()[0].contains(QStringLiteral("没有定义空调系统")));
    EXPECT_TRUE(statistics->Notes()[0].contains(QStringLiteral("按楼层统计")));
    EXPECT_EQ(statistics->Notes()[1], kBuildingAreas + QStringLiteral("。"));
    // Each column is its own peak: parts need not add up to a total.
    EXPECT_EQ(statistics->Notes()[2], kOwnPeaks);
    // The project keeps its choice: a system added later is listed by system at once.
    EXPECT_EQ(m_parameters.StatisticsType, 0);

    // The note is a line of its own across the page, above the table, not a cell of the name column.
    const QList<CReportPage> pages = CReportPaginator::Paginate(const_cast<CQORReport*>(statistics)->ReportObject());
    const CReportPage::SItem* note = ItemHolding(pages, QStringLiteral("没有定义空调系统"));
    const CReportPage::SItem* name = ItemHolding(pages, Path(r1));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(note->lines.size(), 1);
    EXPECT_GT(note->rect.width(), 0.9 * (pages[0].size.width() - 30));
    EXPECT_LT(note->rect.bottom(), name->rect.top());
}

TEST_F(BookDefaultsTest, StatisticsBySystemNameRoomsByTheirPathAndEndWithTheBuildingsTotals)
{
    SetDesignType(3);
    m_parameters.StatisticsType = 0;
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("1"));
    // Two storeys alike: their rooms share their names.
    CNodeData* a = Building(QStringLiteral("A"));
    CNodeData* b = Building(QStringLiteral("B"));
    CNodeData* r1 = Room(Storey(a, QStringLiteral("F")), QStringLiteral("病房"), 20);
    CNodeData* r2 = Room(Storey(a, QStringLiteral("F")), QStringLiteral("病房"), 30);
    CNodeData* r3 = Room(Storey(b, QStringLiteral("F")), QStringLiteral("病房"), 40);
    ASSERT_EQ(r1->Caption(), r3->Caption());
    for (CNodeData* room : {r1, r3}) {
        Element<CRoom>(room).PrimaryAirSystemName = QStringLiteral("K-1");
        Element<CRoom>(room).UpdateRecord();
    }
    OnlySections({192});
    SetFlags({193}, 1);
    Assemble(&m_engine);
    const CQORReport* statistics = Section(kStatistics);
    ASSERT_NE(statistics, nullptr);
    ASSERT_EQ(statistics->Notes().size(), 3);
    EXPECT_EQ(statistics->Notes().mid(0, 2), (QStringList{kBuildingAreas + QStringLiteral("；系统为其房间面积之和。"), kOwnPeaks}));
    EXPECT_TRUE(statistics->Notes()[2].contains(QStringLiteral("不属于任何空调系统"))) << statistics->Notes()[2].toStdString();
    // The second room of A belongs to no system: listed after the systems with the sum of such rooms,
    // and counted in A's total.
    EXPECT_EQ(Names(*statistics), (QStringList{Path(r1), Path(r3), QStringLiteral("K-1"), Path(r2),
                                               QStringLiteral("不属于任何空调系统的房间"), a->Caption(), b->Caption(),
                                               QStringLiteral("大楼汇总")}));
    const int area = statistics->FindField(QStringLiteral("Room_Area"))->m_Index;
    const struct
    {
        int row;
        const char* load;
        const char* area;
    } expected[] = {{2, "60.00", "60.00"}, {4, "30.00", "30.00"}, {5, "50.00", "50.00"}, {6, "40.00", "40.00"},
                    {7, "90.00", "90.00"}};
    for (const auto& e : expected) {
        EXPECT_EQ(statistics->Cell(e.row, 1), QString::fromLatin1(e.load)) << e.row;
        EXPECT_EQ(statistics->Cell(e.row, area), QString::fromLatin1(e.area)) << e.row;
    }
}

TEST_F(BookDefaultsTest, TheHourlyHeadOfAStoreyGivesItsFloorArea)
{
    SetDesignType(3);
    CNodeData* storey = Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1"));
    Element<CStorey>(storey).IsOutputLoadHourlyData = 1;
    Element<CStorey>(storey).UpdateRecord();
    Room(storey, QStringLiteral("R1"), 20);
    Room(storey, QStringLiteral("R2"), 30);
    OnlySections({310});
    // No area typed on the storey page: its rooms' area; a larger one typed: that one. The index rows
    // divide by it, as the head says.
    for (const auto& [declared, shown] :
         {std::pair{0.0, "建筑面积:50.00m^2  冷指标面积:50.00m^2 热指标面积:50.00m^2"},
          std::pair{80.0, "建筑面积:80.00m^2  冷指标面积:80.00m^2 热指标面积:80.00m^2"}}) {
        Element<CStorey>(storey).StoreyArea = declared;
        Element<CStorey>(storey).UpdateRecord();
        Assemble(&m_engine);
        const CQORReport* hourly = m_bookReport->SubReport(m_bookReport->SubReportCount() - 1);
        QString head;
        for (int i = 0; i < hourly->SubReportCount(); ++i)
            if (hourly->SubReport(i)->Parameter(QStringLiteral("Name")) == Path(storey))
                head = hourly->SubReport(i)->Parameter(QStringLiteral("strParams"));
        EXPECT_TRUE(head.contains(QString::fromUtf8(shown))) << head.toStdString();
    }
}

TEST_F(BookDefaultsTest, SectionsWithNothingToShowSayWhy)
{
    // No room chosen for the detailed input tables: the part's page says so.
    SetDesignType(3);
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    CNodeData* room = Room(storey, QStringLiteral("R1"), 20);
    Element<CRoom>(room).IsOutputLoadCalculationParameter = 0;
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    OnlySections({80});
    Assemble(&m_engine);
    ASSERT_EQ(Titles(), (QStringList{QStringLiteral("封面"), QStringLiteral("一、负荷详细计算参数")}));
    EXPECT_EQ(Section(QStringLiteral("负荷详细计算参数"))->Notes(),
              QStringList{QStringLiteral("没有选择输出详细计算参数的房间：请在“输出”对话框的“详细计算参数”中勾选房间。")});

    // The monthly type with no month ticked: the statistics and the hourly part say which choice
    // is missing and which month holds the largest load (the same in every month here: the first);
    // the rooms are calculated once for both.
    SetDesignType(4);
    m_parameters.StatisticsType = 1;
    m_parameters.MonthCheck_Total.fill(0);
    m_parameters.MonthCheck.fill(0);
    OnlySections({192, 310});
    m_engine = RecordingRoomEngine();
    Assemble(&m_engine);
    ASSERT_EQ(Titles(), (QStringList{QStringLiteral("封面"), QStringLiteral("一、负荷统计数据 单位:W"),
                                     QStringLiteral("二、负荷逐时数据 单位:W"), QStringLiteral("负荷逐时数据")}));
    const QString peak = QStringLiteral("本次计算全部房间的最大冷负荷出现在一月。");
    EXPECT_EQ(Section(QStringLiteral("负荷统计数据 单位:W"))->Notes(),
              QStringList{QStringLiteral("没有选择输出统计数据的月份：请在“输出”对话框的“统计数据”中选择月份。") + peak});
    EXPECT_EQ(m_bookReport->SubReport(3)->Notes(),
              QStringList{QStringLiteral("没有选择输出逐时数据的月份：请在“输出”对话框的“逐时数据”中选择月份。") + peak});
    EXPECT_EQ(m_engine.Rooms, QStringList{room->Caption()});

    // The daily type asks for days.
    SetDesignType(5);
    m_parameters.DayCheck_Total.fill(0);
    OnlySections({192});
    Assemble(&m_engine);
    EXPECT_EQ(Section(QStringLiteral("负荷统计数据 单位:W"))->Notes(),
              QStringList{QStringLiteral("没有选择输出统计数据的日期：请在“输出”对话框的“统计数据”中选择日期。"
                                         "本次计算全部房间的最大冷负荷出现在一月一日。")});
}

TEST_F(BookDefaultsTest, WithNoDayTickedTheNotesNameTheDaysOfTheLargestLoads)
{
    // Each room cools most on 20 July (day 200) and loses most heat on 21 January (day 20); under
    // heating it gains most on 20 July.
    class PeakDayEngine : public CRoomLoadEngineBase
    {
    public:
        bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback&) override
        {
            Rooms << room.Entry.Caption;
            CCalResultBuffer::Current().AcquireResult(room.Result);
            if (CurrentDesignType() == 5) {
                auto* days = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(room.Result);
                // The room's own load (its people's), summed as the daily calculation sums it.
                days[200].Hourly[17][15] = 500;
                days[100].Hourly[17][15] = 450;
                days[20].Hourly[17][6] = -800;
                for (int day : {20, 100, 200})
                    days[day].SumLoads();
            } else {
                auto* days = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result);
                days[20].Hourly[0][6] = -800;
                days[300].Hourly[0][6] = -700;
                // A summer afternoon's larger gain is no heating load.
                days[200].Hourly[0][14] = 900;
            }
            return true;
        }
        void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
        QStringList Rooms;
    };
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    const QStringList rooms = {Room(storey, QStringLiteral("R1"), 20, true)->Caption(),
                               Room(storey, QStringLiteral("R2"), 30, true)->Caption()};
    m_parameters.StatisticsType = 1;
    const struct
    {
        int type;
        const char* peaks;
    } cases[] = {{5, "本次计算全部房间的最大冷负荷出现在七月二十日，最大热负荷出现在一月二十一日。"},
                 {8, "本次计算全部房间的最大采暖负荷出现在一月二十一日。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetDesignType(c.type);
        m_parameters.DayCheck.fill(0);
        m_parameters.DayCheck_Total.fill(0);
        OnlySections({192, 310});
        PeakDayEngine engine;
        Assemble(&engine);
        const QString peaks = QString::fromUtf8(c.peaks);
        EXPECT_EQ(Section(QStringLiteral("负荷统计数据 单位:W"))->Notes(),
                  QStringList{QStringLiteral("没有选择输出统计数据的日期：请在“输出”对话框的“统计数据”中选择日期。") + peaks});
        EXPECT_EQ(m_bookReport->SubReport(m_bookReport->SubReportCount() - 1)->Notes(),
                  QStringList{QStringLiteral("没有选择输出逐时数据的日期：请在“输出”对话框的“逐时数据”中选择日期。") + peaks});
        // The rooms are calculated once for both notes.
        EXPECT_EQ(engine.Rooms, rooms);
    }
}

TEST_F(BookDefaultsTest, TheRemarksFollowTheDesignType)
{
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("0"));
    const struct
    {
        int type;
        const char* sign;
        const char* index;
    } cases[] = {{0, "1，本报告中，冷负荷和热负荷均以正值表示（负荷指标×面积）", "2，本报告采用空调面积冷（热）指标"},
                 {1, "1，本报告中，冷负荷和热负荷均以正值表示（负荷指标×面积）", "2，本报告采用空调面积冷（热）指标"},
                 {3, "1，本报告中，正值表示冷负荷，负值表示热负荷", "2，本报告采用空调面积冷（热）指标"},
                 {6, "1，本报告中，负值表示房间失热（采暖热负荷），正值表示房间得热", "2，本报告采用采暖面积热指标"},
                 {8, "1，本报告中，负值表示房间失热（采暖热负荷），正值表示房间得热", "2，本报告采用采暖面积热指标"}};
    for (const auto& c : cases) {
        SetDesignType(c.type);
        OnlySections({613});
        Assemble();
        const CQORReport* remarks = Section(QStringLiteral("计算书说明"));
        ASSERT_NE(remarks, nullptr) << c.type;
        EXPECT_EQ(remarks->Cell(0, 0), QString::fromUtf8(c.sign)) << c.type;
        EXPECT_EQ(remarks->Cell(1, 0), QString::fromUtf8(c.index)) << c.type;
    }
}

// The method of the step cooling types says what their winter months and days leave out, with the
// coefficients used and where they are set, and where the daily type's envelope weather comes from.
TEST_F(BookDefaultsTest, TheStepCoolingMethodNamesTheWinterGainCoefficientAndTheDailyEnvelopeDay)
{
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    Room(storey, QStringLiteral("R1"), 20);
    CNodeData* own = Room(storey, QStringLiteral("R2"), 30);
    Element<CRoom>(own).Is_WinterHeatGainCoefficient = 1;
    Element<CRoom>(own).WinterHeatGainCoefficient = 0.5;
    Element<CRoom>(own).UpdateRecord();
    SetDefault(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("0.3"));
    const QString dailyEnvelope = QStringLiteral("取自全年逐时气象数据的只有：透过玻璃的太阳辐射得热");
    for (int type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        SetDesignType(type);
        OnlySections({79});
        Assemble();
        const CQORReport* formulas = Section(QStringLiteral("负荷计算方法及公式"));
        ASSERT_NE(formulas, nullptr);
        const QString rows = Rows(*formulas);
        EXPECT_TRUE(rows.contains(QStringLiteral("当日最高干球温度和夏季室外温度日较差Δt_r构成的设计日")));
        EXPECT_TRUE(rows.contains(dailyEnvelope));
        // The ground's outdoor side at the hour the run takes it: the one furthest from 0 ℃.
        EXPECT_TRUE(rows.contains(QStringLiteral("逐月、逐日计算取该月设计日或当日逐时干球温度中绝对值最大者")));
        EXPECT_FALSE(rows.contains(QStringLiteral("当日最高温度时刻")));
        const QString steps = type == 5 ? QStringLiteral("日子") : QStringLiteral("月份");
        const QString project = QStringLiteral("%1计算中判为冬季的%2，人员、照明、设备和食物的得热和散湿以及透过玻璃的"
                                               "太阳辐射得热都乘以冬季得热修正系数0.30（在“工程参数库→参数初始化”")
                                    .arg(type == 5 ? QStringLiteral("逐日") : QStringLiteral("逐月"), steps);
        const QString room = QStringLiteral("房间[%1]在判为冬季的%2，人员、照明、设备和食物的得热和散湿以及太阳辐射"
                                            "得热乘以其自定义冬季得热修正系数0.50")
                                 .arg(Path(own), steps);
        EXPECT_EQ(rows.contains(project), type != 3) << rows.toStdString();
        EXPECT_EQ(rows.contains(room), type != 3);
        EXPECT_FALSE(rows.contains(Path(own).section(QLatin1Char('~'), 0, 1) + QStringLiteral("~R1")));
    }
}

TEST_F(BookDefaultsTest, FormulaTextsNumberTheirPartsBelowTheChapterAndDescribeTheMethodOfTheType)
{
    // The chapter is "五、负荷计算方法及公式" or so: its parts are (一), (二) ..., never 一、 again.
    // The two estimates multiply indexes by areas and print that method, not the hourly one.
    const QRegularExpression chapterNumber(QStringLiteral("^[一二三四五六七八九十]+、"));
    const struct
    {
        int type;
        const char* first;
        const char* holds;
        int fewestRows;
    } cases[] = {{0, "（一）计算方法", "Q_c = q_c·F；Q_h = q_h·F", 8},
                 {1, "（一）计算方法", "室内负荷：Q_n = Q - Q_x（总负荷减新风负荷）。", 8},
                 {3, "（一）计算依据", "（九）房间对得热的响应（辐射时间序列）", 10},
                 {6, "（一）计算依据", "（二）围护结构耗热量", 10}};
    for (const auto& c : cases) {
        SetDesignType(c.type);
        OnlySections({79});
        Assemble();
        const CQORReport* formulas = Section(QStringLiteral("负荷计算方法及公式"));
        ASSERT_NE(formulas, nullptr);
        ASSERT_GT(formulas->RecordCount(), c.fewestRows) << c.type;
        EXPECT_EQ(formulas->Cell(0, 0), QString::fromUtf8(c.first)) << c.type;
        QStringList rows;
        for (int r = 0; r < formulas->RecordCount(); ++r) {
            rows << formulas->Cell(r, 0);
            EXPECT_FALSE(chapterNumber.match(formulas->Cell(r, 0)).hasMatch())
                << c.type << ": " << formulas->Cell(r, 0).toStdString();
        }
        EXPECT_TRUE(rows.contains(QString::fromUtf8(c.holds))) << c.type;
        if (c.type <= 1) {
            EXPECT_TRUE(rows.filter(QStringLiteral("辐射时间序列")).isEmpty()) << c.type;
        }
    }

    // The text's fresh-air formula is hourly; a steady calculation says what its loads hold.
    const struct
    {
        int type;
        const char* steady;
        const char* held; // empty: no note
    } airCases[] = {{3, "1", "新风冷、热负荷在有新风的各时刻均按计算新风量L = L_0·X_max"},
                    {2, "1", "夏季新风冷负荷在有新风的各时刻均按计算新风量L = L_0·X_max"},
                    {3, "0", ""},
                    {4, "1", ""}};
    for (const auto& c : airCases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.steady);
        SetDefault(QStringLiteral("newwind_steadystate"), QString::fromLatin1(c.steady));
        SetDesignType(c.type);
        OnlySections({79});
        Assemble();
        const QStringList notes = Section(QStringLiteral("负荷计算方法及公式"))->Notes();
        if (*c.held == 0) {
            EXPECT_TRUE(notes.isEmpty());
            continue;
        }
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes[0].contains(QString::fromUtf8(c.held))) << notes[0].toStdString();
        EXPECT_TRUE(notes[0].contains(QStringLiteral("Q = ρ_w·L_0·X_max·(h_w - h_n)/3.6")));
    }
}
