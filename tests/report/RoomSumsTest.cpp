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
#include "model/COthers.h"
#include "model/COutsideWall.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CHLDReport.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CQORReportField.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/report/BookFixture.h"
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
        float wall[kHours], gains[kHours], none[kHours]{};
        for (int h = 0; h < kHours; ++h) {
            wall[h] = WallLoss(name, h);
            gains[h] = Gains(name, h);
        }
        auto* steps = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result);
        for (int step = 0; step < ResultStepCount(CurrentDesignType()); ++step)
            for (int h = 0; h < kHours; ++h) {
                auto& hourly = steps[step].Hourly;
                hourly[1][h] = hourly[22][h] = wall[h];
                hourly[21][h] = gains[h];
                hourly[0][h] = hourly[24][h] = wall[h] + gains[h];
            }
        if (detail && room.Entry.Node)
            for (int i = 0; i < room.Entry.Node->ChildCount(); ++i) {
                CElementBase* element = room.Entry.Node->Child(i)->LoadElement();
                float rates[7]{};
                float blocks[8][24]{};
                float loads[kHours];
                std::copy(std::begin(element->Type() == kOthersKind ? gains : wall),
                          std::end(element->Type() == kOthersKind ? gains : wall), loads);
                std::copy(std::begin(wall), std::end(wall), blocks[0]);
                if (element->Type() == kOthersKind)
                    std::fill(std::begin(blocks[0]), std::end(blocks[0]), 0.0f);
                detail(element, rates, blocks, loads, none, 0, 1.0);
            }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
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
        }
        auto& building = Element<CBuilding>(m_building);
        building.HIsOutputLoadStatisticsData = building.HIsOutputLoadHourlyData = 1;
        building.UpdateRecord();
        auto& storey = Element<CStorey>(m_f1);
        storey.HIsOutputLoadStatisticsData = storey.HIsOutputLoadHourlyData = 1;
        storey.UpdateRecord();
        // Statistics and hourly tables of January and of 1 January.
        m_parameters.MonthCheck.fill(0);
        m_parameters.MonthCheck[0] = 1;
        m_parameters.MonthCheck_Total = m_parameters.MonthCheck;
        m_parameters.DayCheck.fill(0);
        m_parameters.DayCheck[0] = 1;
        m_parameters.DayCheck_Total = m_parameters.DayCheck;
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
    // The largest loss of the curve of the node's total heating load.
    double CurveFigure(CNodeData* node)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷曲线"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        const std::unique_ptr<CLoadCurveList> curves = manager.BuildLoadCurves(node->TreeItem());
        const int index = curves ? curves->Find(QStringLiteral("总采暖负荷")) : -1;
        if (index < 0) {
            ADD_FAILURE() << "no curve";
            return NAN;
        }
        const std::vector<float>& values = curves->Curve(index).Values;
        return *std::min_element(values.begin(), values.end());
    }
    // The heating book's Q总 of the row whose text names the level.
    double HeatingBookFigure(const QString& label)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        manager.BuildCalcStructureFrom(Root().TreeItem());
        CHLDReport book;
        book.BuildReport(manager);
        for (int row = 0; row < book.RowCount(); ++row)
            if (book.Row(row).Texts[3] == label)
                return book.Row(row).Texts[17].toDouble();
        ADD_FAILURE() << "no book row " << label.toStdString();
        return NAN;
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

namespace {
// The load summary of the shipped demonstration project under the design type, through didivov_book,
// after the SQL.
QString DemoSummary(const QString& sql, int designType)
{
    QTemporaryDir dir;
    const QString project = CopyOfDemoProject(dir.path(), sql);
    EXPECT_FALSE(project.isEmpty());
    QProcess process;
    process.start(QStringLiteral(BOOK_TOOL),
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
