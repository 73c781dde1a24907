// The heating-load book's rows: the two-decimal cut of the element hours, direction suffixes, the
// peaks and their ties, the rows of other loads and of rooms between dwellings, the level summaries
// and their units; a run with a failing room; the book written by didivov_book.
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Room.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/ResultByType.h"
#include "calc/RoomDesignState.h"
#include "model/CInsideWall.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "report/CHLDReport.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/calc/CalcFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CTestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr int kQ1 = 12, kQTotal = 17, kQ6 = 18, kQg = 19, kSourceName = 3, kLong = 4, kWide = 5, kArea = 6,
              kAreaIndex = 94, kDeltaT = 95;

struct SElementCall
{
    float P[7]{};
    CHLDReport::HourTable Table{};
    float A[24]{};
    float B[24]{};
};

class HeatingBookRows : public ::testing::Test
{
protected:
    HeatingBookRows()
    {
        m_book.RoomSelected = true;
        m_book.BuildingLabel = QStringLiteral("1号楼总计");
        m_book.StoreyLabel = QStringLiteral("1层/1号楼小计");
        m_book.RoomLabel = QStringLiteral("101\n[办公室]");
    }
    const CRptRecord& Write(CElementBase& element, SElementCall& call, int kind, double area = 1.0)
    {
        m_book.WriteRow(&element, call.P, call.Table, call.A, call.B, area, kind);
        return m_book.Row(m_book.RowCount() - 1);
    }
    static QString Text(const CRptRecord& row, int column) { return row.Texts[static_cast<size_t>(column)]; }

    CHLDReport m_book;
};

TEST_F(HeatingBookRows, ElementHoursAreCutToTwoDecimalsBeforeTheyAreSummed)
{
    COutsideWall wall;
    wall.Name = QStringLiteral("南外墙");
    wall.Direction = 1;
    wall.Height = 3;
    SElementCall call;
    std::fill(call.Table[0], call.Table[0] + 24, -1.234f);
    std::fill(call.Table[1], call.Table[1] + 24, 2.999999f);
    std::fill(call.A, call.A + 24, -10.0f);
    std::fill(call.B, call.B + 24, -0.5f);
    call.P[1] = 0.6f;
    const CRptRecord& row = Write(wall, call, 9);
    EXPECT_EQ(Text(row, 0), QStringLiteral("1号楼总计"));
    EXPECT_EQ(Text(row, 2), QStringLiteral("101\n[办公室]"));
    EXPECT_EQ(Text(row, kQ1), QStringLiteral("-1.23"));
    EXPECT_EQ(Text(row, kQ1 + 1), QStringLiteral("3.00"));
    EXPECT_EQ(Text(row, kQ1 + 4), QStringLiteral("-0.50"));    // Q5: B
    EXPECT_EQ(Text(row, kQTotal), QStringLiteral("-10.50")); // A + B
    EXPECT_EQ(Text(row, kQ6), QStringLiteral("0.00"));
    EXPECT_EQ(Text(row, kQg), QStringLiteral("-10.50"));
    EXPECT_EQ(Text(row, 7), QStringLiteral("0.60"));
    EXPECT_EQ(Text(row, kWide), QStringLiteral("3"));
    EXPECT_EQ(Text(row, kSourceName), QStringLiteral("南外墙\n[南]"));
    // Cells no step writes keep "0"; the table is cleared for the next element.
    EXPECT_EQ(Text(row, 26), QStringLiteral("0"));
    EXPECT_EQ(call.Table[0][0], 0.0f);

    // The room's summary takes a row of its own under its caption: the cut values, summed.
    CRoom room;
    room.Area = 20;
    room.WinterHeatingTemperature = 18;
    room.InputTypeofPeopleDensity = 1;
    room.PeopleDensity = 6; // m² per person: 3 people
    SElementCall none;
    m_book.WriteRow(&room, none.P, none.Table, none.A, none.B, 20, 3);
    ASSERT_EQ(m_book.RowCount(), 2);
    const CRptRecord& sum = m_book.Row(1);
    EXPECT_EQ(Text(sum, kSourceName), QStringLiteral("101合计"));
    EXPECT_EQ(Text(sum, 2), Text(row, 2)) << "in the group of its room";
    for (const auto& [column, text] : std::vector<std::pair<int, const char*>>{
             {26, "-1.23"}, {26 + 5, "-10.50"}, {34 + 5, "-0.53"}, // per m²: -0.525
             {kQ1, "-1.23"}, {kQTotal, "-10.50"}, {kArea, "20.00"}, {kAreaIndex, "-0.53"},
             {21, "18"}, {23, "3"}, {25, "20"}, {kLong, ""}, {7, ""}})
        EXPECT_EQ(Text(sum, column), QString::fromUtf8(text)) << column;
    EXPECT_EQ(Text(row, 26), QStringLiteral("0"));
    EXPECT_EQ(Text(row, kAreaIndex), QString());
}

// The facing printed as the envelope page shows it, angle and all (8-东南 and 28 is 东南偏28°).
TEST_F(HeatingBookRows, WindowsTakeTheDirectionOfTheLastWallOrRoof)
{
    COutsideWindow window;
    window.Name = QStringLiteral("窗");
    SElementCall call;
    EXPECT_EQ(Text(Write(window, call, 10), kSourceName), QStringLiteral("窗\n[水平]"));
    COutsideWall wall;
    wall.Name = QStringLiteral("西墙");
    wall.Direction = 3;
    EXPECT_EQ(Text(Write(wall, call, 9), kSourceName), QStringLiteral("西墙\n[西]"));
    EXPECT_EQ(Text(Write(window, call, 10), kSourceName), QStringLiteral("窗\n[西]"));
    wall.Direction = 8;
    wall.Direction_Angle = 28;
    EXPECT_EQ(Text(Write(wall, call, 9), kSourceName), QStringLiteral("西墙\n[东南偏28°]"));
    EXPECT_EQ(Text(Write(window, call, 10), kSourceName), QStringLiteral("窗\n[东南偏28°]"));
    wall.Direction_Angle = 12.5;
    EXPECT_EQ(Text(Write(wall, call, 9), kSourceName), QStringLiteral("西墙\n[东南偏12.5°]"));
    // A skylight names its own direction in p[6].
    call.P[6] = 5;
    EXPECT_EQ(Text(Write(window, call, 18), kSourceName), QStringLiteral("窗\n[北]"));
    EXPECT_EQ(Text(Write(window, call, 11), kSourceName), QStringLiteral("窗\n[北]"));
}

TEST_F(HeatingBookRows, AnOpeningByTheCrackMethodNamesTheTermsOfItsInfiltration)
{
    // The south window of GB 50736 Appendix F worked by hand: l 13.2 m, L0 1.36828, m 1.25265,
    // L 21.004 m³/h, grade III, C_r 1.0.
    COutsideWall wall;
    wall.Direction = 1;
    SElementCall call;
    Write(wall, call, 9);
    COutsideWindow window;
    window.Name = QStringLiteral("南窗");
    const float crack[] = {13.2f, 1.36828f, 1.25265f, 21.004f, 2.0f, 1.0f};
    m_book.WriteRow(&window, call.P, call.Table, call.A, call.B, 1.0, 10, crack);
    EXPECT_EQ(Text(m_book.Row(m_book.RowCount() - 1), kSourceName),
              QStringLiteral("南窗\n[南]\n冷风渗透：l=13.20 m，L₀=1.37 m³/(m·h)，m=1.25，L=21.00 m³/h，气密性III级，C_r=1.00"));
    EXPECT_EQ(Text(Write(window, call, 10), kSourceName), QStringLiteral("南窗\n[南]"));
}

// The node of an element held by a room of the partitions given.
class CNodeInRoom : public CElementNode
{
public:
    explicit CNodeInRoom(int partitionType) { m_room.PartitionType = partitionType; }
    int ParentElementId() const override { return 0; }
    QString NodePath() const override { return {}; }
    CElementBase* AncestorElement(int type) const override
    {
        return type == CRoom::TypeCode ? const_cast<CRoom*>(&m_room) : nullptr;
    }

private:
    CRoom m_room;
};

TEST_F(HeatingBookRows, AnOpeningsStackCoefficientNamesWhereItComesFrom)
{
    const struct
    {
        int partition;
        float coefficient;
        const char* tail;
    } cases[] = {{0, 1.0f, "C_r=1.00（开敞空间）"},
                 {2, 0.7f, "C_r=0.70（有内门或房门，密闭性好）"},
                 {5, 0.45f, "C_r=0.45（定制：参数初始化的热压系数Cr）"}};
    for (const auto& c : cases) {
        CNodeInRoom node(c.partition);
        COutsideWindow window;
        window.Name = QStringLiteral("南窗");
        window.Node = &node;
        SElementCall call;
        const float crack[] = {4.8f, 1.36828f, 1.25265f, 7.6f, 2.0f, c.coefficient};
        m_book.WriteRow(&window, call.P, call.Table, call.A, call.B, 1.0, 10, crack);
        const QString text = Text(m_book.Row(m_book.RowCount() - 1), kSourceName);
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.tail))) << text.toStdString();
    }
}

TEST_F(HeatingBookRows, OtherLoadsAndLossesBetweenDwellings)
{
    COutsideWall others; // any element stands for the other loads
    SElementCall call;
    std::fill(call.A, call.A + 24, -7.0f);
    std::fill(call.B, call.B + 24, -3.0f);
    const CRptRecord& row = Write(others, call, 28);
    EXPECT_EQ(Text(row, kSourceName), QStringLiteral("其他"));
    EXPECT_EQ(Text(row, kQ1 + 4), QStringLiteral("0"));
    EXPECT_EQ(Text(row, kQTotal), QStringLiteral("-7.00"));
    EXPECT_EQ(Text(row, kQg), QStringLiteral("-7.00"));

    CInsideWall between;
    between.TransHeat_Between = 1;
    SElementCall inner;
    std::fill(inner.A, inner.A + 24, -4.0f);
    const CRptRecord& wallRow = Write(between, inner, 13);
    EXPECT_EQ(Text(wallRow, kQTotal), QStringLiteral("0.00"));
    EXPECT_EQ(Text(wallRow, kQ6), QStringLiteral("-4.00"));
}

// Each Q column holds what the legend names, so that every row checks by hand: Q1 = α·K·F·Δt with
// the Δt the run took, Q4 the additions, Q总 = Q1 + … + Q5 for every element but a partition whose
// heat is exchanged between dwellings, whose Q1 to Q4 make its Q6 (and the room's Q6, not its Q1 to
// Q4); Qg = Q总 + Q6; a room's index is its Qg per m².
TEST_F(HeatingBookRows, EachQColumnHoldsWhatItsLegendNames)
{
    COutsideWall wall;
    wall.Direction = 5;
    SElementCall outside;
    // A north wall: Q1 -100, Q2 (10 %) -10, Q4 -22 (20 % of 110), its loss -132 W.
    std::fill(outside.Table[0], outside.Table[0] + 24, -100.0f);
    std::fill(outside.Table[1], outside.Table[1] + 24, -10.0f);
    std::fill(outside.Table[3], outside.Table[3] + 24, -22.0f);
    std::fill(outside.A, outside.A + 24, -132.0f);
    Write(wall, outside, 9);

    // K 1.5 W/(m²·K) over 12 m²: to an unheated room at α 0.7 and t_wn - t_n = -25 K, Q1 = -315 W;
    // to a dwelling at a typed -8 K, Q1 = -144 W; each with 20 % intermittent addition in Q4.
    const struct
    {
        int Kind;
        int Between; // TransHeat_Between of the wall or slab, or p[6] of an opening
        float Alpha;
        float Q1;
        const char* DeltaT;
        const char* Q4;
        const char* Loss;
    } partitions[] = {{13, 0, 0.7f, -315, "-25.00", "-63.00", "-378.00"}, {13, 1, 1, -144, "-8.00", "-28.80", "-172.80"},
                      {14, 0, 0.7f, -315, "-25.00", "-63.00", "-378.00"}, {15, 1, 1, -144, "-8.00", "-28.80", "-172.80"},
                      {16, 0, 0.7f, -315, "-25.00", "-63.00", "-378.00"}, {21, 1, 1, -144, "-8.00", "-28.80", "-172.80"}};
    for (const auto& partition : partitions) {
        CInsideWall element;
        element.TransHeat_Between = partition.Between;
        SElementCall call;
        call.P[1] = 1.5f;
        call.P[2] = partition.Alpha;
        call.P[6] = static_cast<float>(partition.Between);
        std::fill(call.Table[0], call.Table[0] + 24, partition.Q1);
        std::fill(call.Table[3], call.Table[3] + 24, partition.Q1 * 0.2f);
        std::fill(call.A, call.A + 24, partition.Q1 * 1.2f);
        const CRptRecord& row = Write(element, call, partition.Kind, 12);
        SCOPED_TRACE(testing::Message() << partition.Kind << " " << partition.Between);
        EXPECT_EQ(Text(row, kQ1), QString::number(partition.Q1, 'f', 2));
        EXPECT_EQ(Text(row, kQ1 + 3), QString::fromLatin1(partition.Q4));
        EXPECT_EQ(Text(row, kDeltaT), QString::fromLatin1(partition.DeltaT));
        EXPECT_EQ(Text(row, kQTotal), partition.Between ? QStringLiteral("0.00") : QString::fromLatin1(partition.Loss));
        EXPECT_EQ(Text(row, kQ6), partition.Between ? QString::fromLatin1(partition.Loss) : QStringLiteral("0.00"));
        EXPECT_EQ(Text(row, kQg), QString::fromLatin1(partition.Loss));
    }

    CRoom room;
    room.Area = 20;
    SElementCall none;
    m_book.WriteRow(&room, none.P, none.Table, none.A, none.B, 20, 3);
    const CRptRecord& sum = m_book.Row(m_book.RowCount() - 1);
    // The partitions between dwellings make Q6 alone: Q1 + … + Q5 is Q总.
    EXPECT_EQ(Text(sum, kQ1), QStringLiteral("-1045.00")); // -100 - 3 × 315
    EXPECT_EQ(Text(sum, kQ1 + 1), QStringLiteral("-10.00"));
    EXPECT_EQ(Text(sum, kQ1 + 3), QStringLiteral("-211.00"));   // -22 - 3 × 63
    EXPECT_EQ(Text(sum, kQTotal), QStringLiteral("-1266.00"));  // -132 - 3 × 378
    EXPECT_EQ(Text(sum, kQ6), QStringLiteral("-518.40"));       // 3 × -172.8
    EXPECT_EQ(Text(sum, kQg), QStringLiteral("-1784.40"));
    EXPECT_EQ(Text(sum, kAreaIndex), QStringLiteral("-89.22"));
    EXPECT_EQ(Text(sum, kDeltaT), QString()) << "a sum has no Δt";
}

// Q1 = α·K·F·Δt checks from the printed figures to the hundredths of Q1: K carries the decimals it
// has, up to four (a layered wall's 0.59461 W/(m²·K) over 12.34 m² at -25 K loses 183.44 W; at the
// K of two decimals, 0.59, the product would be 182.02).
TEST_F(HeatingBookRows, KIsPrintedSoThatQ1ChecksByHand)
{
    const struct
    {
        float K;
        const char* text;
    } cases[] = {{0.59461f, "0.5946"}, {1.5f, "1.50"}, {0.125f, "0.125"}};
    for (const auto& c : cases) {
        COutsideWall wall;
        SElementCall call;
        call.P[1] = c.K;
        call.P[2] = 1;
        const float q1 = -c.K * 12.34f * 25.0f;
        std::fill(call.Table[0], call.Table[0] + 24, q1);
        std::fill(call.A, call.A + 24, q1);
        const CRptRecord& row = Write(wall, call, 9, 12.34);
        EXPECT_EQ(Text(row, 7), QString::fromLatin1(c.text));
        const double product = Text(row, 7).toDouble() * Text(row, 8).toDouble() *
                               Text(row, kArea).toDouble() * Text(row, kDeltaT).toDouble();
        EXPECT_NEAR(product, Text(row, kQ1).toDouble(), 0.01) << c.text;
    }
}

TEST(HeatingBookPeaks, ElementsKeepTheEarlierOfEqualExtremesLevelsTheLater)
{
    float values[24]{};
    values[3] = 5;
    values[9] = -5;
    EXPECT_EQ(CHLDReport::PeakOf24(values), 5.0f);
    float zeros[24]{};
    EXPECT_EQ(CHLDReport::PeakOf24(zeros), 0.0f);
    CHLDReport::HourTable sums{};
    std::copy(values, values + 24, sums[0]);
    sums[5][0] = 100;
    EXPECT_EQ(CHLDReport::LevelPeaks(sums, false)[0], -5.0f);
    // kcal/h converts every column of the level, Q总 to Qg included.
    const auto kcal = CHLDReport::LevelPeaks(sums, true);
    EXPECT_FLOAT_EQ(kcal[0], -5.0f * 0.8598452f);
    EXPECT_FLOAT_EQ(kcal[5], 100.0f * 0.8598452f);
}

TEST(HeatingBookFields, FieldsInColumnOrder)
{
    const QStringList& names = CHLDReport::FieldNames();
    ASSERT_EQ(names.size(), CRptRecord::FieldCount);
    EXPECT_EQ(names[17], QStringLiteral("Q总"));
    EXPECT_EQ(names[20], QStringLiteral("OutsideTemperature"));
    EXPECT_EQ(names[42], QStringLiteral("FArea"));
    EXPECT_EQ(names[59], QStringLiteral("BArea"));
    EXPECT_EQ(names[76], QStringLiteral("Toal"));
    EXPECT_EQ(names[83], QStringLiteral("Toal总"));
    EXPECT_EQ(names[93], QStringLiteral("ToalAg"));
    EXPECT_EQ(names[94], QStringLiteral("AreaIndex"));
}

} // namespace


namespace {

// Each room's first outside wall (or its first element) loses 10 W every hour; the room numbered
// FailAt fails as a room whose calculation raises does.
class LosingRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback& detail) override
    {
        if (++Rooms == FailAt) {
            if (StopAtFailure)
                CCalMsgOutput::Current().Stop();
            return false;
        }
        CCalResultBuffer::Current().AcquireResult(room.Result);
        // As the engines, no element of a room the design type does not calculate.
        const auto* element =
            room.Entry.Node ? dynamic_cast<const CRoom*>(room.Entry.Node->LoadElement()) : nullptr;
        if (element && !RoomDesignedFor(*element, CurrentDesignType()))
            return true;
        if (detail && room.Entry.Node && room.Entry.Node->ChildCount() > 0) {
            float rates[7]{};
            float blocks[8][24]{};
            float loads[24], extra[24]{};
            std::fill(loads, loads + 24, -10.0f);
            detail(room.Entry.Node->Child(0)->LoadElement(), rates, blocks, loads, extra, 0, 1.0);
        }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    int Rooms = 0;
    int FailAt = 0;
    // The failing room stops the run, as the user's stop does; else the run goes on, as after a
    // room refused for a value it cannot use.
    bool StopAtFailure = true;
};

class CountingPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override { ++Shown; }
    int Shown = 0;
};

class HeatingBookRun : public CalcFixture
{
protected:
    // The book of the whole project, its rooms calculated by the engine (the losing one without).
    std::unique_ptr<CHLDReport> Build(CRoomLoadEngineBase* engine = nullptr)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(engine ? engine : &m_engine);
        manager.BuildCalcStructureFrom(Item(&Root()));
        auto book = std::make_unique<CHLDReport>();
        book->BuildReport(manager);
        return book;
    }
    LosingRoomEngine m_engine;
    CountingPreview m_preview;
};

// A room whose calculation fails is named in a row of its own, every sum that misses it says so
// (its storey's, its building's and the project's), and so does the head of the book; sums of
// rooms that were all calculated stay unmarked. A stop misses the rooms after it too.
TEST_F(HeatingBookRun, AFailedRoomIsNamedAndEverySumThatMissesItSaysItIsIncomplete)
{
    SetDesignType(6);
    const auto complete = Build();
    ASSERT_EQ(m_preview.Shown, 1);
    ASSERT_GT(complete->RowCount(), 0);
    EXPECT_EQ(complete->Row(complete->RowCount() - 1).Texts[76], QStringLiteral("大楼汇总"));
    EXPECT_TRUE(complete->FailedRooms().isEmpty());
    EXPECT_TRUE(complete->IncompleteReasons().isEmpty());

    // R2 of B1/S1 fails; S2 of B1 and S3 of B2 follow it.
    const auto storey = [](const CNodeData* s, const CNodeData* b) {
        return s->Caption() + QLatin1Char('/') + b->Caption() + QStringLiteral("小计");
    };
    const QString s1 = storey(S1, B1), s2 = storey(S2, B1), s3 = storey(S3, B2),
                  b1 = B1->Caption() + QStringLiteral("总计"), b2 = B2->Caption() + QStringLiteral("总计"),
                  project = QStringLiteral("大楼汇总");
    const QString mark = QStringLiteral("(不完整)");
    const struct
    {
        bool Stop;
        QStringList Sums;
    } cases[] = {
        {false, {s1 + mark, s2, b1 + mark, s3, b2, project + mark}},
        {true, {s1 + mark, b1 + mark, project + mark}},
    };
    // Rooms of the other storeys with an element, so that their sums are printed.
    Make(R4, COutsideWall::TypeCode, QStringLiteral("外墙"));
    Make(R5, COutsideWall::TypeCode, QStringLiteral("外墙"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stop ? "stopped" : "refused");
        m_engine.Rooms = 0;
        m_engine.FailAt = 2;
        m_engine.StopAtFailure = c.Stop;
        const auto partial = Build();
        ASSERT_EQ(partial->FailedRooms().size(), 1);
        int failed = -1;
        QStringList sums;
        for (int i = 0; i < partial->RowCount(); ++i) {
            const QString name = partial->Row(i).Texts[3];
            if (name == QStringLiteral("计算失败，汇总不完整"))
                failed = i;
            if (name.contains(QStringLiteral("小计")) || name.contains(QStringLiteral("总计")) ||
                name.startsWith(project)) {
                sums << name;
                // A sum that misses the room gives no load per m² of its whole area.
                EXPECT_EQ(partial->Row(i).Texts[94].isEmpty(), name.endsWith(mark)) << name.toStdString();
            }
        }
        ASSERT_GE(failed, 0);
        EXPECT_TRUE(partial->Row(failed).Texts[2].section(QLatin1Char('\n'), 0, 0).endsWith(
            QLatin1Char('/') + partial->FailedRooms()[0]));
        // No figure that would read as the room's load.
        EXPECT_TRUE(partial->Row(failed).Texts[17].isEmpty()) << partial->Row(failed).Texts[17].toStdString();
        EXPECT_EQ(sums, c.Sums);
        EXPECT_EQ(partial->Row(partial->RowCount() - 1).Texts[76], project + mark);
        // The head of the book says it first.
        const QStringList reasons = partial->IncompleteReasons();
        ASSERT_EQ(reasons.size(), 1);
        EXPECT_TRUE(reasons[0].startsWith(
            QStringLiteral("采暖负荷计算书不完整：1个房间计算失败（%1）").arg(partial->FailedRooms()[0])))
            << reasons[0].toStdString();
        EXPECT_EQ(reasons[0].contains(QStringLiteral("其后的房间没有计算")), c.Stop);
        ASSERT_FALSE(partial->Report().Notes().isEmpty());
        EXPECT_EQ(partial->Report().Notes().first(), reasons[0]);
    }
}

// A room the run does not heat heads its rows with that, not with a design temperature it is not
// kept at.
TEST_F(HeatingBookRun, ARoomNotHeatedSaysSoInPlaceOfItsDesignTemperature)
{
    SetDesignType(6);
    auto* unheated = dynamic_cast<CRoom*>(R2->LoadElement());
    ASSERT_NE(unheated, nullptr);
    unheated->HLRoomQuantity = 0;
    ASSERT_EQ(unheated->UpdateRecord(), 1);
    ASSERT_NE(R1->Caption(), R2->Caption());
    const auto book = Build();
    QString heatedLabel, unheatedLabel;
    std::vector<const CRptRecord*> unheatedRows;
    for (int i = 0; i < book->RowCount(); ++i) {
        const QString label = book->Row(i).Texts[2];
        const QString head = label.section(QLatin1Char('\n'), 0, 0);
        if (head.endsWith(QLatin1Char('/') + R1->Caption()))
            heatedLabel = label;
        else if (head.endsWith(QLatin1Char('/') + R2->Caption()))
            unheatedLabel = label;
        if (book->Row(i).Texts[kSourceName].endsWith(QStringLiteral("不计负荷")))
            unheatedRows.push_back(&book->Row(i));
    }
    EXPECT_TRUE(heatedLabel.contains(QStringLiteral("t_n = "))) << heatedLabel.toStdString();
    EXPECT_TRUE(unheatedLabel.contains(QStringLiteral("非采暖房间，不计负荷"))) << unheatedLabel.toStdString();
    EXPECT_FALSE(unheatedLabel.contains(QStringLiteral("t_n"))) << unheatedLabel.toStdString();
    // Not the last room of its storey, it still has a row of its own under its heading: its name
    // and area, and no load.
    ASSERT_EQ(unheatedRows.size(), 1u);
    const CRptRecord& row = *unheatedRows.front();
    EXPECT_EQ(row.Texts[2], unheatedLabel);
    EXPECT_TRUE(row.Texts[kSourceName].endsWith(R2->Caption() + QStringLiteral("：不计负荷")))
        << row.Texts[kSourceName].toStdString();
    EXPECT_EQ(row.Texts[kArea], QStringLiteral("20.00"));
    EXPECT_EQ(row.Texts[kQ1], QString());
    EXPECT_EQ(row.Texts[kQTotal], QString());
}

// A storey's sums stand under the last room the book prints, never under the heading of a room
// it leaves out (not heated, not ticked for the book), which they would read as that room's.
TEST_F(HeatingBookRun, AStoreysSumsStandUnderTheLastRoomPrinted)
{
    SetDesignType(6);
    auto* last = dynamic_cast<CRoom*>(R3->LoadElement());
    ASSERT_NE(last, nullptr);
    last->HLRoomQuantity = 0;
    last->bOutputHL = 0;
    ASSERT_EQ(last->UpdateRecord(), 1);
    const auto book = Build();
    const CRptRecord* storeySum = nullptr;
    for (int i = 0; i < book->RowCount(); ++i)
        if (book->Row(i).Texts[kSourceName] ==
            S1->Caption() + QLatin1Char('/') + B1->Caption() + QStringLiteral("小计"))
            storeySum = &book->Row(i);
    ASSERT_NE(storeySum, nullptr);
    const QString head = storeySum->Texts[2].section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(head.endsWith(QLatin1Char('/') + R2->Caption())) << head.toStdString();
    for (int i = 0; i < book->RowCount(); ++i)
        EXPECT_FALSE(book->Row(i)
                         .Texts[2]
                         .section(QLatin1Char('\n'), 0, 0)
                         .endsWith(QLatin1Char('/') + R3->Caption()));
}

} // namespace

namespace {

// didivov_book --heating-book on the shipped demonstration: the book's project total is the
// "总采暖负荷" of the project's load summary in the same run.
// A partition's row names the room beyond as the run took it, and prints the Δt of its Q1: R1's
// inside wall to R2, heated, at K 1.5 W/(m²·K) over 12 m² and -8 K: Q1 -144 W, Q4 (20 %) -28.8 W.
class PartitionRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback& detail) override
    {
        CCalResultBuffer::Current().AcquireResult(room.Result);
        for (int i = 0; detail && room.Entry.Node && i < room.Entry.Node->ChildCount(); ++i) {
            CNodeData* child = room.Entry.Node->Child(i);
            if (child->Type() != CInsideWall::TypeCode)
                continue;
            float rates[7] = {20, 1.5f, 1};
            float blocks[8][24]{};
            std::fill(blocks[0], blocks[0] + 24, -144.0f);
            std::fill(blocks[3], blocks[3] + 24, -28.8f);
            float loads[24], extra[24]{};
            std::fill(loads, loads + 24, -172.8f);
            detail(child->LoadElement(), rates, blocks, loads, extra, 0, 12.0);
            Walls << child->Caption();
        }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    QStringList Walls;
};

TEST_F(HeatingBookRun, APartitionNamesTheRoomBeyondAndTheDifferenceOfItsLoss)
{
    SetDesignType(6);
    CNodeData* wallNode = nullptr;
    for (int i = 0; i < R1->ChildCount() && !wallNode; ++i)
        if (R1->Child(i)->Type() == CInsideWall::TypeCode)
            wallNode = R1->Child(i);
    ASSERT_NE(wallNode, nullptr);
    auto& wall = dynamic_cast<CInsideWall&>(*wallNode->LoadElement());
    wall.AdjacentRoomID = R2->GetElementId();
    wall.AdjacentRoomStatus_Heating = 3; // 采暖房间
    ASSERT_EQ(wall.UpdateRecord(), 1);
    PartitionRoomEngine engine;
    const auto book = Build(&engine);
    ASSERT_FALSE(engine.Walls.isEmpty());
    const CRptRecord* row = nullptr;
    for (int i = 0; i < book->RowCount(); ++i)
        if (book->Row(i).Texts[kSourceName].contains(QStringLiteral("\n邻室")))
            row = &book->Row(i);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Texts[kSourceName].endsWith(QStringLiteral("\n邻室“%1”：采暖房间").arg(R2->Caption())))
        << row->Texts[kSourceName].toStdString();
    EXPECT_EQ(row->Texts[kQ1], QStringLiteral("-144.00"));
    EXPECT_EQ(row->Texts[kQ1 + 3], QStringLiteral("-28.80"));
    EXPECT_EQ(row->Texts[kDeltaT], QStringLiteral("-8.00"));
    EXPECT_EQ(row->Texts[kQTotal], QStringLiteral("-172.80"));
}

TEST(HeatingBookTool, TheDemoBookTotalsWhatTheMaximumLoadSummaryPrints)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("demo.VLZ"));
    ASSERT_TRUE(QFile::copy(QDir(GeneratedProgramFolder()).filePath(QStringLiteral("User/示例工程/示例工程.VLZ")), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString book = dir.filePath(QStringLiteral("heat.csv"));
    QProcess process;
    process.start(BookTool(), {project, book, QStringLiteral("--heating-book"), QStringLiteral("--summary")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QString summary = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch total =
        QRegularExpression(QStringLiteral("^总采暖负荷: (-?\\d+\\.\\d\\d)"), QRegularExpression::MultilineOption)
            .match(summary);
    ASSERT_TRUE(total.hasMatch()) << summary.toStdString();

    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The project's row: its caption, then the blank size columns, the area, the blank K, α, Δt and
    // three rates, Q1 to Q5 and Q总.
    const QRegularExpressionMatch row =
        QRegularExpression(QStringLiteral("\n大楼汇总,,,[^,]+,,,,,,,(?:[^,]+,){5}(-?\\d+\\.\\d\\d),")).match(text);
    ASSERT_TRUE(row.hasMatch());
    EXPECT_EQ(row.captured(1), total.captured(1));
    EXPECT_LT(total.captured(1).toDouble(), -1000.0);

    // The area column is the area the loss was computed on: the demo's walls and windows are
    // entered by length and height, so each outside wall prints its gross area less the windows and
    // doors listed under it, and no opening prints 0.
    struct SRow { QString Kind; double Length, Height, Area; };
    std::vector<SRow> rows;
    const QRegularExpression element(QStringLiteral("\"(外墙|外窗|外门|地面)[^\"]*\",([^,]*),([^,]*),([^,]*),"));
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rows.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    int walls = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Kind != QStringLiteral("外墙"))
            continue;
        double openings = 0;
        for (size_t j = i + 1; j < rows.size() && rows[j].Kind != QStringLiteral("外墙") &&
                               rows[j].Kind != QStringLiteral("地面");
             ++j) {
            EXPECT_GT(rows[j].Area, 0.0) << j;
            openings += rows[j].Area;
        }
        EXPECT_NEAR(rows[i].Area + openings, rows[i].Length * rows[i].Height, 0.011) << i;
        ++walls;
    }
    EXPECT_GT(walls, 0);

    // The book names what its figures rest on: the design temperatures, what Q1 to Q5 hold, and
    // each room with its storey, so that rooms of one name on several storeys are told apart.
    for (const char* said :
         {"供暖室外计算温度 t_wn = -7.6℃", "Q4 中间歇附加率 Xj = 20%", "Q2 朝向修正耗热量 = Q1·Xch",
          "Q3 风力附加耗热量 = Q1·Xf", "Q4 外门附加、高度附加和间歇附加耗热量", "Q5 门窗缝隙冷风渗透耗热量",
          "外墙为扣除其上门窗后的净面积", "\"一层/办公室101\n[办公室]  室内计算温度 t_n = 20℃\"",
          "\n一层/办公室101合计,", "\n二层/办公室201合计,", "Q5 按缝隙法（GB 50736附录F）：L = L₀·l·m^b",
          "\n冷风渗透：l=", "m³/h，气密性"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said;
    // A ground slab is entered by its area: no length or width of 0 beside it.
    EXPECT_TRUE(text.contains(QStringLiteral("\n地面1,,,54.00,"))) << text.toStdString();
}

// The heating book the tool writes for a copy of the demonstration project changed by the SQL, its
// text in the format the name's ending gives; empty, the test failed, where none was written.
QString DemoHeatingBook(const QString& sql, const QString& name)
{
    QTemporaryDir dir;
    const QString project = CopyOfDemoProject(dir.path(), sql);
    if (project.isEmpty()) {
        ADD_FAILURE() << "the demonstration project could not be copied and changed";
        return {};
    }
    const QString book = dir.filePath(name);
    QProcess process;
    process.start(BookTool(), {project, book, QStringLiteral("--heating-book")});
    process.waitForFinished(120000);
    QFile file(book);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << process.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Inside walls of 6 × 3.3 m in rooms of the demonstration project, each {its room's ID, the room's
// tree node, the room beyond}, with the heating option, the typed difference and the "户间传热"
// tick given, named by the prefix and their IDs from 301: the SQL that adds them.
QString InsideWallsSql(std::initializer_list<std::array<int, 3>> walls, const QString& prefix,
                       int heatingStatus, double typedDifference, int betweenDwellings)
{
    QString sql;
    int id = 300;
    for (const auto& wall : walls) {
        ++id;
        sql +=
            QStringLiteral(
                "insert into InsideWall (ID, Name, Status, X0, Y0, Z0, X, Y, Z, material_id, InsideWallName, "
                "AdjacentRoomStatus, AdjacentRoomStatus_Heating, AdjacentRoomName, IsLWInputArea, Length, "
                "Height, "
                "Area, Temperature_Range, Summer_NearRoomDeltaT, Coefficient, Winter_Heat_Transfer, "
                "TransHeat_Between, AdjacentRoomID, parent_id) values (%1, '%2', 1, 0, 0, 0, 0, 0, 0, 1, "
                "'200加气混凝土砌块内墙(双面抹灰)', 1, %3, '', 0, 6.0, 3.3, 0, %4, 0, 1, 0, %5, %6, %7); "
                "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, "
                "f_elementid) values (4, 30, (select max(f_nodeid) + 1 from tbl_tree), %8, '%2', 13, %1); ")
                .arg(id)
                .arg(prefix + QString::number(id))
                .arg(heatingStatus)
                .arg(typedDifference)
                .arg(betweenDwellings)
                .arg(wall[2])
                .arg(wall[0])
                .arg(wall[1]);
    }
    return sql +
           QStringLiteral("delete from tbl_registry where f_key = 'ElementIDMark_InsideWall'; insert into "
                          "tbl_registry (f_key, f_value) values ('ElementIDMark_InsideWall', '400');");
}

// Heat between dwellings (户间传热) by one rule at every level: a 6 × 3.3 m inside wall of each
// office on either storey to a dwelling held 5 K colder, ticked "户间传热". Every room, storey,
// building and project row of the book holds Q1 + … + Q5 = Q总 (no other loads in the demo) and
// Qg = Q总 + Q6; the load summary's figures are the book's: its heating load Q总, the heat between
// dwellings Q6 and the load with it Qg, each named.
TEST(HeatingBookTool, TheHeatBetweenDwellingsIsNamedApartAtEveryLevel)
{
    QTemporaryDir dir;
    // 办公室101 and 办公室201, their typed difference of -5 K "直接输入邻室温差".
    const QString project = CopyOfDemoProject(
        dir.path(), InsideWallsSql({{3, 14, 4}, {6, 45, 7}}, QStringLiteral("户间墙"), 4, -5, 1));
    ASSERT_FALSE(project.isEmpty());
    const QString book = dir.filePath(QStringLiteral("heat.txt"));
    QProcess process;
    process.start(BookTool(),
                  {project, book, QStringLiteral("--heating-book"), QStringLiteral("--summary")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString summary = QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_FALSE(summary.isEmpty()) << process.readAllStandardError().constData();
    const auto figure = [&summary](const QString& label) {
        const QRegularExpressionMatch match =
            QRegularExpression(
                QStringLiteral("^%1: (-?\\d+\\.\\d\\d)").arg(QRegularExpression::escape(label)),
                QRegularExpression::MultilineOption)
                .match(summary);
        EXPECT_TRUE(match.hasMatch()) << label.toStdString() << "\n" << summary.toStdString();
        return match.captured(1).toDouble();
    };

    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int sums = 0;
    QStringList q6Rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        QStringList cells = line.split(QLatin1Char('\t'));
        // The rows of the book: the name, the sizes, K, α, Δt, the three rates, Q1 to Qg, the index.
        const QString name = cells.value(0);
        if (!name.endsWith(QStringLiteral("合计")) && !name.endsWith(QStringLiteral("小计")) &&
            !name.endsWith(QStringLiteral("总计")) && name != QStringLiteral("大楼汇总"))
            continue;
        ASSERT_GE(cells.size(), 19) << line.toStdString();
        const auto q = [&cells](int i) { return cells.at(cells.size() - 9 + i).toDouble(); }; // Q1 at 0
        SCOPED_TRACE(line.toStdString());
        // Each element's Q1 to Q4 are cut to hundredths before they are summed (its Q总 is not): a
        // tenth of a per mil at most, where a wall between dwellings would be a hundred watts.
        EXPECT_NEAR(q(0) + q(1) + q(2) + q(3) + q(4), q(5), 0.05 + 1e-4 * std::fabs(q(5)))
            << "Q1 + … + Q5 = Q总";
        EXPECT_NEAR(q(5) + q(6), q(7), 0.02) << "Qg = Q总 + Q6";
        if (q(6) != 0)
            q6Rows << name;
        if (name == QStringLiteral("大楼汇总")) {
            EXPECT_NEAR(q(5), figure(QStringLiteral("总采暖负荷")), 0.02);
            EXPECT_NEAR(q(6), figure(QStringLiteral("户间传热负荷(计入需热房间的部分)")), 0.02);
            EXPECT_NEAR(q(7), figure(QStringLiteral("总采暖负荷(含户间传热)")), 0.02);
        }
        ++sums;
    }
    EXPECT_GE(sums, 8 + 2 + 1 + 1);
    // Both offices, both storeys, the building and the project hold it.
    EXPECT_EQ(q6Rows.size(), 6) << q6Rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(figure(QStringLiteral("户间传热负荷(计入需热房间的部分)")), -100.0);
}

// A room the run refuses (a window of -2) leaves a heating book that says so: every sum that misses
// it is marked, the other storey's is not, and the tool's last line says that the book is not
// whole, with exit status 1.
TEST(HeatingBookTool, ABookThatMissesARefusedRoomMarksEverySumAndSaysSoLast)
{
    QTemporaryDir dir;
    const QString project = CopyOfDemoProject(
        dir.path(), QStringLiteral("update OutsideWindow set Quantity = -2 where ID = (select f_elementid from tbl_tree "
                                   "where f_imageindex = 10 and f_parentid = (select f_nodeid from tbl_tree where "
                                   "f_caption = '外墙1' and f_parentid = (select f_nodeid from tbl_tree where "
                                   "f_caption = '大堂')))"));
    ASSERT_FALSE(project.isEmpty());
    const QString book = dir.filePath(QStringLiteral("heat.txt"));
    QProcess process;
    process.start(BookTool(), {project, book, QStringLiteral("--heating-book")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << errors.toStdString();
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("didivov_book: 采暖负荷计算书不完整：1个房间计算失败（大堂）")))
        << errors.toStdString();
    EXPECT_TRUE(lines.last().endsWith(
        QStringLiteral("已保存到%1，文件开头注明了这一点。").arg(QDir::toNativeSeparators(book))))
        << errors.toStdString();

    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("采暖负荷计算书不完整：")) || text.contains(QStringLiteral("\n采暖负荷计算书不完整：")))
        << text.left(600).toStdString();
    QStringList sums;
    static const QRegularExpression sum(QStringLiteral("^(.+(小计|总计)|大楼汇总)(\\(不完整\\))?$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char('\t'), 0, 0);
        if (sum.match(name).hasMatch())
            sums << name;
    }
    EXPECT_EQ(sums, (QStringList{QStringLiteral("一层/示例办公楼小计(不完整)"), QStringLiteral("二层/示例办公楼小计"),
                                 QStringLiteral("示例办公楼总计(不完整)"), QStringLiteral("大楼汇总(不完整)")}))
        << text.toStdString();
}

// A gain from a warmer heated room takes that room's additions: 会议室102 made 6 m high (Xg 4 %) and
// 22 ℃, its wall to 办公室101 (3.3 m, 20 ℃, no Xg of its own) and the wall back both "采暖房间".
// 办公室101's row names the Xg its Q4 is taken with, so that the row checks by the legend: Q4 = Q1·(1
// + Xg)·(1 + Xj) - Q1 with the book's Xj of 20 %; so it does where the wall names the room by name
// alone. Where 会议室102 does not name 办公室101 back the run counts no heat there, and the row
// says only that. No row claims that its gain is the other room's loss, which it is only where the
// two walls are alike.
TEST(HeatingBookTool, AGainFromAWarmerRoomNamesTheHeightAdditionItIsTakenWith)
{
    const QString warmer = QStringLiteral("update Room set Height = 6, WinterHeatingTemperature = 22 where ID = 4; ");
    const struct
    {
        const char* Name;
        QString Sql;
        bool Gains;
    } cases[] = {
        {"by number", InsideWallsSql({{3, 14, 4}, {4, 24, 3}}, QStringLiteral("隔墙"), 3, 0, 0), true},
        {"by name",
         InsideWallsSql({{3, 14, 4}, {4, 24, 3}}, QStringLiteral("隔墙"), 3, 0, 0) +
             QStringLiteral("update InsideWall set AdjacentRoomID = 0, AdjacentRoomName = '会议室102' where ID = 301;"),
         true},
        {"one-sided", InsideWallsSql({{3, 14, 4}}, QStringLiteral("隔墙"), 3, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = DemoHeatingBook(warmer + c.Sql, QStringLiteral("heat.csv"));
        EXPECT_TRUE(text.contains(QStringLiteral("得热一侧的附加按失热房间计，其Q4按失热房间的高度附加率Xg计算")));
        EXPECT_FALSE(text.contains(QStringLiteral("得热为该邻室的失热")));
        // The gain row: its name and what is beyond, then the sizes, K, α, Δt, the three rates, Q1 to Q4.
        const QRegularExpressionMatch gain =
            QRegularExpression(
                QStringLiteral("\"隔墙301\n邻室“会议室102”：采暖房间([^\"]*)\","
                               "(?:[^,]*,){9}(-?\\d+\\.\\d\\d),(?:[^,]*,){2}(-?\\d+\\.\\d\\d),"))
                .match(text);
        ASSERT_TRUE(gain.hasMatch()) << text.toStdString();
        if (!c.Gains) {
            EXPECT_EQ(gain.captured(1), QStringLiteral("（该房间未以本房间为邻室，不计传热）"));
            continue;
        }
        EXPECT_EQ(gain.captured(1), QStringLiteral("；得热的附加按该邻室的失热计，Q4按其高度附加率Xg=4.0%"));
        const double q1 = gain.captured(2).toDouble();
        EXPECT_GT(q1, 0);
        EXPECT_NEAR(gain.captured(3).toDouble(), q1 * (1.04 * 1.2 - 1), 0.02);
        // The losing side takes its own height addition and says nothing of the other's.
        EXPECT_TRUE(text.contains(QStringLiteral("\"隔墙302\n邻室“办公室101”：采暖房间\","))) << text.toStdString();
    }
}

// The air-change estimate names on each opening's row the rate it takes, the sides it counts and
// the rule they are counted by: 办公室101's south side entered as two walls a degree apart, as a
// traced plan's pieces come out, or 12° apart, as a curve's, each with a window, is one side beside
// its west side (1.0 h⁻¹ for two), and so is a second wall turned 59° from the first, a bend; turned
// 60°, a hexagonal plan's corner, it is a side of its own (1.5 h⁻¹ for three), as one 1 m² window
// more on the east side makes three.
// The note's examples hold for the rule: the faces of a right-angled corner are two sides, and so
// are those of a hexagonal plan's corner, 60° apart; those of a 45° splay one.
TEST(HeatingBookTool, TheAirChangeEstimateNamesTheRateAndTheSidesItCounts)
{
    const auto split = [](int angle) {
        return QStringLiteral(
        "update Initialization set I_Value = '1' where I_Name = 'IsDWLEstimation';"
        "update OutsideWall set Length = 3 where ID = 4; update OutsideWindow set Quantity = 1 where ID = 4;"
        "create temp table w as select * from OutsideWall where ID = 4;"
        "update w set ID = 300, Name = '外墙3', Direction_Angle = %1; insert into OutsideWall select * from w;"
        "create temp table g as select * from OutsideWindow where ID = 4;"
        "update g set ID = 300, parent_id = 300; insert into OutsideWindow select * from g;"
        "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, f_elementid) "
        "values (4, 7, 300, 14, '外墙3', 9, 300), (5, 0, 301, 300, '外窗1', 10, 300);"
        "delete from tbl_registry where f_key in "
        "('ElementIDMark_OutsideWall', 'ElementIDMark_OutsideWindow');"
        "insert into tbl_registry (f_key, f_value) values "
        "('ElementIDMark_OutsideWall', '400'), ('ElementIDMark_OutsideWindow', '400');").arg(angle);
    };
    const QString east = QStringLiteral(
        "insert into GlassCurtainWall (ID, Name, Status, X0, Y0, Z0, X, Y, Z, material_id, "
        "GlassCurtainWallName, Direction, Direction_Angle, IsLWInputArea, Length, Height, Area, "
        "AirSupplyType, ShieldType, InsideShieldMaterials, parent_id) "
        "select 300, '幕墙1', 1, 0, 0, 0, 0, 0, 0, ID, Name, 7, 0, 1, 0, 0, 1, 0, 0, 0, 3 "
        "from GlassCurtainWall_Lib where ID = 1;"
        "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, f_elementid) "
        "values (4, 8, 302, 14, '幕墙1', 12, 300);"
        "delete from tbl_registry where f_key = 'ElementIDMark_GlassCurtainWall';"
        "insert into tbl_registry (f_key, f_value) values ('ElementIDMark_GlassCurtainWall', '400');");
    const struct
    {
        const char* Name;
        QString Sql;
        QString Said;
        int Openings; // of 办公室101
    } cases[] = {
        {"the south side split", split(1),
         QStringLiteral("换气次数n=1.00次/h，房间有外窗或玻璃幕墙的朝向2面（南～南偏1°、西；朝向彼此相差不超过60°且相邻朝向相差小于60°的算一面）"),
         3},
        {"the south side a curve of 12°", split(12),
         QStringLiteral("换气次数n=1.00次/h，房间有外窗或玻璃幕墙的朝向2面（南～南偏12°、西；朝向彼此相差不超过60°且相邻朝向相差小于60°的算一面）"),
         3},
        {"the second south wall turned to a hexagonal plan's corner, 60° from the first",
         split(0) + QStringLiteral("update OutsideWall set Direction = 7, Direction_Angle = 30 where ID = 300;"),
         QStringLiteral("换气次数n=1.50次/h，房间有外窗或玻璃幕墙的朝向3面（东偏30°、南、西；朝向彼此相差不超过60°且相邻朝向相差"
                        "小于60°的算一面）"),
         3},
        {"the second south wall 59° from the first, a bend",
         split(0) + QStringLiteral("update OutsideWall set Direction = 7, Direction_Angle = 31 where ID = 300;"),
         QStringLiteral("换气次数n=1.00次/h，房间有外窗或玻璃幕墙的朝向2面（东偏31°～南、西；朝向彼此相差不超过60°且相邻朝向相差"
                        "小于60°的算一面）"),
         3},
        {"and a curtain wall on the east", split(1) + east,
         QStringLiteral("换气次数n=1.50次/h，房间有外窗或玻璃幕墙的朝向3面（东、南～南偏1°、西；朝向彼此相差不超过60°且相邻朝向相差小于60°的算一面）"),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = DemoHeatingBook(c.Sql, QStringLiteral("heat.txt"));
        // The rows of 办公室101, each opening's name followed by what its Q5 is taken with.
        const QString room = text.section(QStringLiteral("一层/办公室101 ["), 1)
                                 .section(QStringLiteral("一层/办公室101合计"), 0, 0);
        EXPECT_EQ(room.count(QStringLiteral(" 冷风渗透：") + c.Said + QLatin1Char('\t')), c.Openings)
            << room.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Q5 按换气次数法"))) << text.left(2000).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("面数取，朝向彼此相差不超过60°且相邻朝向相差小于60°的算一面（一段弧形墙转过"
                                                  "不超过60°为一面，直角转角和六边形平面的转角（转过60°）两侧为两面")))
            << text.left(2000).toStdString();
    }
}

} // namespace
