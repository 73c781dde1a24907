// One room's surplus heat warms no other room in any output that sums rooms: the load summary, the
// statistics by storey and by air system, the heating book's subtotals and totals, the hourly
// tables of the monthly and daily types and the load curves all print the figure of the rooms'
// losses alone. A room brings nothing of a season it is not conditioned in into the sums.
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CLoadCurveList.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRoomLoadEngineBase.h"
#include "calc/ResultByType.h"
#include "model/CBuilding.h"
#include "model/CInsideWall.h"
#include "model/COthers.h"
#include "model/COutsideWall.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CHLDReport.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CQORReportField.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/report/BookFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CTestProgramFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>
#include <cmath>

namespace {

constexpr int kHours = 24;
constexpr int kOthersKind = 28; // COthers

// Three heated rooms of one building, by hand. R1 (F1) loses 2000 W in the working hours 8:00 to
// 16:00 and 1000 W otherwise; R2 (F1), a server room, loses 300 W through its wall and its
// equipment gives 5000 W in the working hours; R3 (F2) loses 500 W all day. Each hour of each month
// or day alike. The working hours: R1 2000 + R3 500 = 2500 W lost (R2 gains, heating no other
// room), against 2000 - 4700 + 500 = -2200 netted; otherwise 1000 + 300 + 500 = 1800 W. The
// building's heating load is 2500 W, storey F1's 2000 W, and so is a system of R1 and R2.
constexpr float kBuilding = -2500, kStoreyF1 = -2000, kSystem = -2000;

bool WorkingHour(int hour)
{
    return hour >= 8 && hour <= 16;
}

// The rooms by their captions, "R1…", "R2…", "R3…".
float WallLoss(const QString& room, int hour)
{
    if (room.startsWith(QStringLiteral("R1")))
        return WorkingHour(hour) ? -2000.0f : -1000.0f;
    return room.startsWith(QStringLiteral("R2")) ? -300.0f : -500.0f;
}

float Gains(const QString& room, int hour)
{
    return room.startsWith(QStringLiteral("R2")) && WorkingHour(hour) ? 5000.0f : 0.0f;
}

// The same rooms with heat between dwellings (户间传热), at every hour: R1 loses 1000 W and passes
// 200 W more to a neighbouring dwelling; R2 loses 300 W, gains 600 W from its equipment and passes
// 800 W to a dwelling, so that it needs 500 W with that heat though it gains 300 W without it; R3
// loses 500 W and passes none. A sum counts R1's 200 W and of R2's 800 W the 500 W that make it
// need heat: storey F1 needs 1000 W without that heat (Q总), 1700 W with it (Qg), and names 700 W of
// it (Q6); the building 1500, 2200 and 700 W. The rooms' own exchanges add to 1000 W.
struct SDwellingRoom
{
    float Wall, Gains, Exchange;
};
SDwellingRoom DwellingRoom(const QString& room)
{
    if (room.startsWith(QStringLiteral("R1")))
        return {-1000, 0, -200};
    if (room.startsWith(QStringLiteral("R2")))
        return {-300, 600, -800};
    return {-500, 0, 0};
}
constexpr float kStoreyF1Exchange = -700, kStoreyF1With = -1700, kBuildingWith = -2200, kBuildingWithout = -1500;

// Writes each room's hours into every step of its record, and, for the heating book, calls back
// its wall and its other loads as the detailed heating calculation does.
class SurplusRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override
    {
        CCalResultBuffer::Current().AcquireResult(room.Result);
        const QString name = room.Entry.Caption;
        float wall[kHours], gains[kHours], exchange[kHours], none[kHours]{};
        for (int h = 0; h < kHours; ++h) {
            const SDwellingRoom dwelling = DwellingRoom(name);
            wall[h] = Dwellings ? dwelling.Wall : WallLoss(name, h);
            gains[h] = Dwellings ? dwelling.Gains : Gains(name, h);
            exchange[h] = Dwellings ? dwelling.Exchange : 0.0f;
        }
        float none24[kHours]{};
        // As the heating engine holds it: the load without the heat between dwellings, that heat
        // apart (through inside walls), the equipment sized with it.
        auto* steps = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result);
        for (int step = 0; step < ResultStepCount(CurrentDesignType()); ++step)
            for (int h = 0; h < kHours; ++h) {
                auto& hourly = steps[step].Hourly;
                hourly[1][h] = hourly[22][h] = wall[h];
                hourly[21][h] = gains[h];
                hourly[0][h] = wall[h] + gains[h];
                const float* exchanged = ExchangeStep < 0 || ExchangeStep == step ? exchange : none24;
                for (int array : {25, 26, 27, 28})
                    hourly[array][h] = exchanged[h];
                hourly[24][h] = wall[h] + gains[h] + exchanged[h];
            }
        if (detail && room.Entry.Node)
            for (int i = 0; i < room.Entry.Node->ChildCount(); ++i) {
                CElementBase* element = room.Entry.Node->Child(i)->LoadElement();
                const float* own = element->Type() == kOthersKind            ? gains
                                   : element->Type() == CInsideWall::TypeCode ? exchange
                                                                              : wall;
                float rates[7]{};
                float blocks[8][24]{};
                float loads[kHours];
                std::copy(own, own + kHours, loads);
                if (element->Type() != kOthersKind)
                    std::copy(own, own + kHours, blocks[0]);
                detail(element, rates, blocks, loads, none, 0, 1.0);
            }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    // The rooms of DwellingRoom, else those of WallLoss and Gains.
    bool Dwellings = false;
    // The one step whose rooms exchange heat between dwellings; -1: every step.
    int ExchangeStep = -1;
};

// The heating book previews itself when made: nothing to show here.
class HiddenHeatingBookPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override {}
};

class RoomSumsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        m_building = Building(QStringLiteral("A"), false);
        m_f1 = Storey(m_building, QStringLiteral("F1"));
        CNodeData* f2 = Storey(m_building, QStringLiteral("F2"));
        for (CNodeData* storey : {m_f1, m_f1, f2}) {
            const QString name = QStringLiteral("R%1").arg(++m_rooms);
            CNodeData* node = Room(storey, name, 20);
            auto& room = Element<CRoom>(node);
            room.HLRoomQuantity = 1;
            room.bOutputHL = 1;
            room.PrimaryAirSystemName = storey == m_f1 ? QStringLiteral("AHU") : QString();
            room.UpdateRecord();
            Make(node, COutsideWall::TypeCode, QStringLiteral("外墙"));
            Make(node, kOthersKind, QStringLiteral("其它"));
            auto& partition = Element<CInsideWall>(Make(node, CInsideWall::TypeCode, QStringLiteral("内墙")));
            partition.TransHeat_Between = 1;
            partition.UpdateRecord();
        }
        auto& building = Element<CBuilding>(m_building);
        building.HIsOutputLoadStatisticsData = building.HIsOutputLoadHourlyData = 1;
        building.UpdateRecord();
        auto& storey = Element<CStorey>(m_f1);
        storey.HIsOutputLoadStatisticsData = storey.HIsOutputLoadHourlyData = 1;
        storey.UpdateRecord();
        ChooseFirstMonthAndDay();
        Show();
    }

    // The lines of the load summary of the node.
    QStringList Summary(CNodeData* node)
    {
        m_calcHost.OutputLines.clear();
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        manager.OutputLoadSummary(node->TreeItem());
        return m_calcHost.OutputLines;
    }
    // The peak of the first line of the summary that names the label.
    static double SummaryFigure(const QStringList& lines, const QString& label)
    {
        static const QRegularExpression figure(QStringLiteral("^3:%1: (-?[0-9]+\\.[0-9]+)"));
        for (const QString& line : lines) {
            const QRegularExpressionMatch match =
                QRegularExpression(figure.pattern().arg(QRegularExpression::escape(label))).match(line);
            if (match.hasMatch())
                return match.captured(1).toDouble();
        }
        ADD_FAILURE() << "no " << label.toStdString() << " in "
                      << lines.join(QLatin1Char('\n')).toStdString();
        return NAN;
    }
    // The statistics section's value of the row that ends with the name, in the column of the field.
    double StatisticsFigure(const QString& name, const char* field)
    {
        CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
        if (!section) {
            ADD_FAILURE() << "no statistics";
            return NAN;
        }
        const CQORReportField* column = section->FindField(QString::fromLatin1(field));
        for (int row = 0; row < section->RecordCount(); ++row)
            if (section->Cell(row, 0).endsWith(name) && column)
                return section->Cell(row, column->m_Index).toDouble();
        ADD_FAILURE() << "no statistics row " << name.toStdString() << " in " << Rows(*section).toStdString();
        return NAN;
    }
    // The peak of the hourly table's row of the node's total heating load: the table follows the
    // part's title page.
    double HourlyFigure(const QString& name)
    {
        const CQORReport* table = nullptr;
        for (int i = 0; i + 1 < m_bookReport->SubReportCount(); ++i)
            if (m_bookReport->SubReport(i)
                    ->Parameter(QStringLiteral("subtitle"))
                    .endsWith(QStringLiteral("、负荷逐时数据 单位:W")))
                table = m_bookReport->SubReport(i + 1);
        const CQORReportField* peak = table ? table->FindField(QStringLiteral("MaxValue")) : nullptr;
        if (!peak) {
            ADD_FAILURE() << "no hourly table in " << Titles().join(QLatin1Char(' ')).toStdString();
            return NAN;
        }
        for (int row = 0; row < table->RecordCount(); ++row)
            if (table->Cell(row, 0) == name && table->Cell(row, 1).contains(QStringLiteral("总采暖负荷")))
                return table->Cell(row, peak->m_Index).toDouble();
        ADD_FAILURE() << "no hourly row " << name.toStdString() << " in " << Rows(*table).toStdString();
        return NAN;
    }
    // The heating book of the project (design type 6).
    std::unique_ptr<CHLDReport> HeatingBook()
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        manager.BuildCalcStructureFrom(Root().TreeItem());
        auto book = std::make_unique<CHLDReport>();
        book->BuildReport(manager);
        return book;
    }
    // The heating book's Q总 of the row whose text names the level.
    double HeatingBookFigure(const QString& label)
    {
        const std::unique_ptr<CHLDReport> book = HeatingBook();
        for (int row = 0; row < book->RowCount(); ++row)
            if (book->Row(row).Texts[3] == label)
                return book->Row(row).Texts[17].toDouble();
        ADD_FAILURE() << "no book row " << label.toStdString();
        return NAN;
    }
    // The load curves of the node.
    std::unique_ptr<CLoadCurveList> Curves(CNodeData* node)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷曲线"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        return manager.BuildLoadCurves(node->TreeItem());
    }
    // The curve of that name over the node: its largest loss, or its largest value.
    double CurveFigure(CNodeData* node, const QString& name = QStringLiteral("总采暖负荷"), bool loss = true)
    {
        const std::unique_ptr<CLoadCurveList> curves = Curves(node);
        const int index = curves ? curves->Find(name) : -1;
        if (index < 0) {
            ADD_FAILURE() << "no curve " << name.toStdString();
            return NAN;
        }
        const std::vector<float>& values = curves->Curve(index).Values;
        return loss ? *std::min_element(values.begin(), values.end()) : *std::max_element(values.begin(), values.end());
    }

    SurplusRoomEngine m_engine;
    HiddenHeatingBookPreview m_preview;
    CNodeData* m_building = nullptr;
    CNodeData* m_f1 = nullptr;
    int m_rooms = 0;
};
} // namespace

TEST_F(RoomSumsTest, EveryOutputThatSumsRoomsAddsTheirLossesAlone)
{
    for (int type : {6, 7, 8}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        SetDesignType(type);
        const QString step = type == 6   ? QString()
                             : type == 7 ? QStringLiteral("一月")
                                         : QStringLiteral("一月一日");
        const QString building = Path(m_building), storey = Path(m_f1);

        // The load list of "最大负荷": the first step's lines for the monthly and daily types.
        EXPECT_FLOAT_EQ(SummaryFigure(Summary(m_building), QStringLiteral("总采暖负荷")), kBuilding);
        EXPECT_FLOAT_EQ(SummaryFigure(Summary(m_f1), QStringLiteral("总采暖负荷")), kStoreyF1);
        EXPECT_FLOAT_EQ(SummaryFigure(Summary(&Root()), QStringLiteral("总采暖负荷")), kBuilding);
        EXPECT_FLOAT_EQ(CurveFigure(m_building), kBuilding);

        // The statistics by storey, then by air system, and the hourly tables.
        OnlySections({192, 310});
        SetFlags({287}, 1);
        m_parameters.StatisticsType = 1;
        Assemble(&m_engine);
        EXPECT_FLOAT_EQ(StatisticsFigure(building, "Total_Load_Heating"), kBuilding);
        EXPECT_FLOAT_EQ(StatisticsFigure(storey, "Total_Load_Heating"), kStoreyF1);
        if (type != 6) {
            EXPECT_FLOAT_EQ(HourlyFigure(step + QStringLiteral("  ") + building), kBuilding);
            EXPECT_FLOAT_EQ(HourlyFigure(step + QStringLiteral("  ") + storey), kStoreyF1);
        }
        m_parameters.StatisticsType = 0;
        Assemble(&m_engine);
        EXPECT_FLOAT_EQ(StatisticsFigure(QStringLiteral("AHU"), "Total_Load_Heating"), kSystem);

        // The heating book of the detailed type: the storey's subtotal, the building's total and
        // the project's.
        if (type == 6) {
            EXPECT_FLOAT_EQ(HeatingBookFigure(m_f1->Caption() + QLatin1Char('/') + m_building->Caption() +
                                              QStringLiteral("小计")),
                            kStoreyF1);
            EXPECT_FLOAT_EQ(HeatingBookFigure(m_building->Caption() + QStringLiteral("总计")), kBuilding);
            EXPECT_FLOAT_EQ(HeatingBookFigure(QStringLiteral("大楼汇总")), kBuilding);
        }
    }
}

// Heat between dwellings by one rule in every heating type: a sum counts a room's loads while the
// room needs heat, its Q总 without that heat and its Qg with it; what it names of that heat (Q6) is
// what makes Qg of Q总, which it says. A room's own lines add up as well. The load summary with its
// season lines, the curves, the statistics, the hourly tables and the heating book alike.
TEST_F(RoomSumsTest, TheHeatBetweenDwellingsIsWhatTheLegendsSayInEveryHeatingType)
{
    m_engine.Dwellings = true;
    const QString exchange = QStringLiteral("户间传热负荷");
    const QString counted = QStringLiteral("户间传热负荷(计入需热房间的部分)");
    const QString with = QStringLiteral("总采暖负荷(含户间传热)");
    const QString without = QStringLiteral("总采暖负荷");
    CNodeData* r1 = m_f1->Child(0);
    CNodeData* r2 = m_f1->Child(1);
    for (int type : {6, 7, 8}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        SetDesignType(type);

        // The load list of "最大负荷" (the first step's of the monthly and daily types): the storey
        // and the building name what they count of the heat; R1, which needs heat either way, all
        // of its own; R2 the 500 W that make it need heat, as its three lines add up.
        const QStringList building = Summary(m_building);
        EXPECT_FLOAT_EQ(SummaryFigure(building, without), kBuildingWithout);
        EXPECT_FLOAT_EQ(SummaryFigure(building, counted), kStoreyF1Exchange);
        EXPECT_FLOAT_EQ(SummaryFigure(building, with), kBuildingWith);
        const QStringList storey = Summary(m_f1);
        EXPECT_FLOAT_EQ(SummaryFigure(storey, without), -1000);
        EXPECT_FLOAT_EQ(SummaryFigure(storey, counted), kStoreyF1Exchange);
        EXPECT_FLOAT_EQ(SummaryFigure(storey, with), kStoreyF1With);
        const QStringList first = Summary(r1);
        EXPECT_FLOAT_EQ(SummaryFigure(first, without), -1000);
        EXPECT_FLOAT_EQ(SummaryFigure(first, exchange), -200);
        EXPECT_FLOAT_EQ(SummaryFigure(first, with), -1200);
        const QStringList second = Summary(r2);
        EXPECT_FLOAT_EQ(SummaryFigure(second, without), 0);
        EXPECT_FLOAT_EQ(SummaryFigure(second, counted), -500);
        EXPECT_FLOAT_EQ(SummaryFigure(second, with), -500);
        // The season of the monthly and daily types: its load without that heat, and with it.
        if (type != 6) {
            const QString season = building.filter(QStringLiteral("制热季节（")).join(QLatin1Char('\n'));
            EXPECT_TRUE(season.contains(QStringLiteral("：热负荷最大值 -1500.00 W"))) << season.toStdString();
            EXPECT_TRUE(season.contains(QStringLiteral("：热负荷(含户间传热)最大值 -2200.00 W"))) << season.toStdString();
        }

        // The curves, hour by hour: a sum's as the summary's; a room's its own hours, gains and
        // all, which add up.
        EXPECT_FLOAT_EQ(CurveFigure(m_building, without), kBuildingWithout);
        EXPECT_FLOAT_EQ(CurveFigure(m_building, counted), kStoreyF1Exchange);
        EXPECT_FLOAT_EQ(CurveFigure(m_building, with), kBuildingWith);
        EXPECT_FLOAT_EQ(CurveFigure(r2, without, false), 300);
        EXPECT_FLOAT_EQ(CurveFigure(r2, exchange), -800);
        EXPECT_FLOAT_EQ(CurveFigure(r2, with), -500);

        // The statistics and the hourly tables print the load without that heat and say where it is.
        OnlySections({192, 310});
        SetFlags({287}, 1);
        m_parameters.StatisticsType = 1;
        Assemble(&m_engine);
        EXPECT_FLOAT_EQ(StatisticsFigure(Path(m_building), "Total_Load_Heating"), kBuildingWithout);
        const CQORReport* statistics = Section(QStringLiteral("负荷统计数据 单位:W"));
        ASSERT_NE(statistics, nullptr);
        EXPECT_TRUE(statistics->Notes().join(QString()).contains(QStringLiteral("采暖负荷不含户间传热")))
            << statistics->Notes().join(QLatin1Char('\n')).toStdString();
        if (type != 6) {
            const QString step = type == 7 ? QStringLiteral("一月") : QStringLiteral("一月一日");
            EXPECT_FLOAT_EQ(HourlyFigure(step + QStringLiteral("  ") + Path(m_building)), kBuildingWithout);
            // The table follows the part's title page.
            bool named = false;
            for (int i = 0; i + 1 < m_bookReport->SubReportCount(); ++i)
                named |= m_bookReport->SubReport(i)
                             ->Parameter(QStringLiteral("subtitle"))
                             .endsWith(QStringLiteral("、负荷逐时数据 单位:W")) &&
                         m_bookReport->SubReport(i + 1)->Notes().join(QString()).contains(
                             QStringLiteral("采暖负荷不含户间传热"));
            EXPECT_TRUE(named) << Titles().join(QLatin1Char(' ')).toStdString();
        }
        m_parameters.StatisticsType = 0;

        // The heating book: a room's Q总 + Q6 = Qg as its rows give them, a sum's Q6 what it counts,
        // as its legend says.
        if (type == 6) {
            const std::unique_ptr<CHLDReport> book = HeatingBook();
            const auto row = [&book](const QString& label) -> const CRptRecord* {
                for (int i = 0; i < book->RowCount(); ++i)
                    if (book->Row(i).Texts[3] == label)
                        return &book->Row(i);
                ADD_FAILURE() << "no book row " << label.toStdString();
                return nullptr;
            };
            const CRptRecord* room = row(m_f1->Caption() + QLatin1Char('/') + r2->Caption() + QStringLiteral("合计"));
            const CRptRecord* sum = row(m_f1->Caption() + QLatin1Char('/') + m_building->Caption() +
                                        QStringLiteral("小计"));
            ASSERT_TRUE(room && sum);
            EXPECT_EQ((QStringList{room->Texts[17], room->Texts[18], room->Texts[19]}),
                      (QStringList{"300.00", "-800.00", "-500.00"}));
            EXPECT_EQ((QStringList{sum->Texts[17], sum->Texts[18], sum->Texts[19]}),
                      (QStringList{"-1000.00", "-700.00", "-1700.00"}));
            EXPECT_TRUE(book->Report().Notes().join(QString()).contains(
                QStringLiteral("其Q6为户间传热计入需热房间的部分，即Qg - Q总")))
                << book->Report().Notes().join(QLatin1Char('\n')).toStdString();
        }
    }
}

namespace {
// The load summary of the shipped demonstration project under the design type, through didivov_book,
// after the SQL.
QString DemoSummary(const QString& sql, int designType)
{
    QTemporaryDir dir;
    const QString project = CopyOfDemoProject(dir.path(), sql);
    EXPECT_FALSE(project.isEmpty());
    QProcess process;
    process.start(BookTool(),
                  {project, dir.filePath(QStringLiteral("book.txt")), QStringLiteral("--type"),
                   QString::number(designType), QStringLiteral("--summary")});
    EXPECT_TRUE(process.waitForFinished(120000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The figure after the label and its colon (half or full width), below the heading where one is
// given (a month of the monthly type).
double Figure(const QString& summary, const QString& label, const QString& heading = {})
{
    const qsizetype from = heading.isEmpty() ? 0 : summary.indexOf(QRegularExpression(QLatin1Char('^') + heading,
                                                                                    QRegularExpression::MultilineOption));
    EXPECT_GE(from, 0) << heading.toStdString();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1[:：]\\s*(-?\\d+\\.\\d\\d)").arg(QRegularExpression::escape(label)),
                           QRegularExpression::MultilineOption)
            .match(summary, std::max<qsizetype>(from, 0));
    EXPECT_TRUE(match.hasMatch()) << label.toStdString() << "\n" << summary.toStdString();
    return match.captured(1).toDouble();
}
} // namespace

// A room the air conditioning cools but does not heat carries nothing of winter, in its own figures
// and in every sum, in every air-conditioning type: the demonstration's 会议室102 cooled only gives
// the project the winter loads, moisture and outdoor air of the room left out altogether (January of
// the monthly type lying in the heating season alone), and the summer ones of the room conditioned
// both ways.
TEST(RoomSumsDemo, ARoomCooledOnlyCarriesNothingOfWinterIntoTheSums)
{
    const QString room = QStringLiteral("update Room set %1 where Name = '会议室102'");
    struct SCase
    {
        int Type;
        std::vector<const char*> Winter, Summer;
        const char* WinterHeading = "";
        const char* SummerHeading = "";
    };
    const SCase cases[] = {
        {0, {"总热负荷"}, {"总冷负荷"}},
        {1, {"新风热负荷", "室内热负荷"}, {"新风冷负荷", "室内冷负荷"}},
        {2, {"冬季室内湿负荷(g/h)", "冬季新风量(m^3/h)"}, {"夏季室内湿负荷(g/h)", "夏季新风量(m^3/h)"}},
        {3, {"冬季室内湿负荷(g/h)", "冬季新风量(m^3/h)"}, {"夏季室内湿负荷(g/h)", "夏季新风量(m^3/h)"}},
        {4, {"新风量(m^3/h)", "室内湿负荷(g/h)", "总负荷(全热)"}, {"新风量(m^3/h)", "室内湿负荷(g/h)"}, "一月份", "七月份"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Type);
        const QString both = DemoSummary(QString(), c.Type);
        const QString cooledOnly = DemoSummary(room.arg(QStringLiteral("ACHRoomQuantity = 0")), c.Type);
        const QString off = DemoSummary(room.arg(QStringLiteral("ACRoomQuantity = 0, ACHRoomQuantity = 0")), c.Type);
        const QString winterHeading = QString::fromUtf8(c.WinterHeading);
        const QString summerHeading = QString::fromUtf8(c.SummerHeading);
        for (const char* winter : c.Winter) {
            const QString label = QString::fromUtf8(winter);
            EXPECT_NE(Figure(both, label, winterHeading), Figure(off, label, winterHeading))
                << winter << ": the room takes part";
            EXPECT_DOUBLE_EQ(Figure(cooledOnly, label, winterHeading), Figure(off, label, winterHeading)) << winter;
        }
        for (const char* summer : c.Summer) {
            const QString label = QString::fromUtf8(summer);
            EXPECT_DOUBLE_EQ(Figure(cooledOnly, label, summerHeading), Figure(both, label, summerHeading)) << summer;
        }
    }
}

// A node whose rooms exchange heat between dwellings on one step only (February, 2 January) shows
// the load with that heat on every step: where a step has none, the load alone, never 0.
TEST_F(RoomSumsTest, TheCurveWithTheHeatBetweenDwellingsCarriesTheLoadOnEveryStepOfEveryNode)
{
    m_engine.Dwellings = true;
    m_engine.ExchangeStep = 1;
    const QString with = QStringLiteral("总采暖负荷(含户间传热)");
    CNodeData* f2 = m_building->Child(1);
    const struct
    {
        CNodeData* Node;
        const char* Exchange; // the curve of that heat; null: the node has none
    } nodes[] = {{&Root(), "户间传热负荷(计入需热房间的部分)"}, {m_building, "户间传热负荷(计入需热房间的部分)"},
                 {m_f1, "户间传热负荷(计入需热房间的部分)"},    {f2, nullptr},
                 {m_f1->Child(0), "户间传热负荷"},              {m_f1->Child(1), "户间传热负荷"},
                 {f2->Child(0), nullptr}};
    for (int type : {7, 8}) {
        SetDesignType(type);
        for (const auto& node : nodes) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << Path(node.Node).toStdString());
            const std::unique_ptr<CLoadCurveList> curves = Curves(node.Node);
            ASSERT_NE(curves, nullptr);
            const int load = curves->Find(QStringLiteral("总采暖负荷"));
            ASSERT_GE(load, 0);
            if (!node.Exchange) {
                EXPECT_LT(curves->Find(with), 0);
                continue;
            }
            const int exchange = curves->Find(QString::fromUtf8(node.Exchange));
            const int both = curves->Find(with);
            ASSERT_GE(exchange, 0);
            ASSERT_GE(both, 0);
            const std::vector<float>& without = curves->Curve(load).Values;
            const std::vector<float>& heat = curves->Curve(exchange).Values;
            const std::vector<float>& sum = curves->Curve(both).Values;
            int wrong = 0, firstWrong = -1, differing = 0;
            for (size_t i = 0; i < without.size(); ++i) {
                if (sum[i] != without[i] + heat[i] && wrong++ == 0)
                    firstWrong = static_cast<int>(i);
                differing += sum[i] != without[i] ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "first at value " << firstWrong << ": " << sum[std::max(firstWrong, 0)];
            // Only the step with the heat differs from the load.
            EXPECT_EQ(differing, 24);
        }
    }
}
