// The calculation book's detailed input tables, load statistics, hourly loads and closing
// sections, on small trees calculated by the recording room engine (a room's load is its area, at
// noon for the detailed type).
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CRoomLoadEngineBase.h"
#include "calc/ResultByType.h"
#include "calc/RoomCalcContext.h"
#include "model/CBuilding.h"
#include "model/CEleAttrs.h"
#include "model/CFood.h"
#include "model/CInvalidValue.h"
#include "model/CLighting.h"
#include "model/COthers.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/TDM_Project.h"
#include "platform/core/CGbkCodec.h"
#include "report/CCalculationBook.h"
#include "report/CHourlyLoadTable.h"
#include "report/LoadStatisticsRow.h"
#include "calclib/dizedozev.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CQORReportField.h"
#include "tests/report/BookFixture.h"
#include "tests/support/TextBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <map>

namespace {
class BookSectionsTest : public BookFixture
{
protected:
    // The book of the whole project with the recording engine calculating the rooms.
    CQORReport& AssembleCalculated() { return *Assemble(&m_engine); }
    // The detail table made from the template, or null.
    CQORReport* DetailTable(const QString& templateName) const
    {
        for (int i = 0; i < m_book->DetailReportList.Count(); ++i)
            if (m_book->DetailReportList.Get(i)->TemplateFile().endsWith(templateName))
                return m_book->DetailReportList.Get(i);
        return nullptr;
    }
    // No load item of the hourly tables ticked.
    void UntickHourlyItems()
    {
        std::vector<int> items;
        for (const QString& id : Column(QStringLiteral("select ID from OutputOption where FatherID = 310")))
            items.push_back(id.toInt());
        SetFlags(items, 0);
    }

    // A schedule whose design day in July and in January has the factors given (in %).
    void AddSchedule(const QString& name, const std::array<int, 24>& july, const std::array<int, 24>& january)
    {
        auto week = [this](const QString& day, const std::array<int, 24>& factors) {
            QStringList columns{QStringLiteral("DayScheduleName")};
            QStringList marks{QStringLiteral("?")};
            QVariantList values{day};
            for (int h = 0; h < 24; ++h) {
                columns << QStringLiteral("Value_%1").arg(h);
                marks << QStringLiteral("?");
                values << factors[static_cast<size_t>(h)];
            }
            m_project.ExecSQL(CSQLStatement(QStringLiteral("insert into DaySchedule (%1) values (%2)")
                                                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                            values));
            m_project.ExecSQL(CSQLStatement(
                QStringLiteral("insert into WeekSchedule (DaySchedule_DesignDay) values (?)"), {day}));
            return m_project.QueryInt(CSQLStatement(QStringLiteral("select max(ID) from WeekSchedule")));
        };
        const int summer = week(name + QStringLiteral("夏"), july);
        const int winter = week(name + QStringLiteral("冬"), january);
        QStringList columns{QStringLiteral("Name"), QStringLiteral("ScheduleType")};
        QVariantList values{name, 0};
        for (int month = 1; month <= 12; ++month) {
            columns << QStringLiteral("WeekSchedule_%1").arg(month);
            values << (month == 1 ? winter : summer);
        }
        m_project.ExecSQL(
            CSQLStatement(QStringLiteral("insert into Schedule (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                              .arg(columns.join(QLatin1Char(','))),
                          values));
    }
    // A room of A/F1 printed in the indoor design table, its people taking outdoor air: persons per m²
    // and m³/h a person, on the room's schedule.
    CNodeData* RoomWithOutdoorAir(double area, double density, double supply, const QString& schedule)
    {
        CNodeData* node = Room(Storey(Building(QStringLiteral("A")), QStringLiteral("F1")), QStringLiteral("R"), area);
        auto& room = Element<CRoom>(node);
        room.IsOutputIndoorParameter = 1;
        room.InputTypeofPeopleDensity = 0;
        room.PeopleDensity = density;
        room.InputTypeofOutsideAirSupply = 0;
        room.OutsideAirSupply = supply;
        room.ScheduleName = schedule;
        room.UpdateRecord();
        return node;
    }
    // Factors of a day: the value from the first hour to the last, 0 otherwise.
    static std::array<int, 24> Day(int first, int last, int value)
    {
        std::array<int, 24> factors{};
        for (int h = first; h <= last; ++h)
            factors[static_cast<size_t>(h)] = value;
        return factors;
    }

    RecordingRoomEngine m_engine;
};
} // namespace

TEST_F(BookSectionsTest, PeopleRowsPrintTheCountAndThePersonsTheLoadsTakeAndNameTheLabour)
{
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    // Area 20: 0.18 person/m² are 3.6 persons, 3.24 at a cluster coefficient of 0.9 (not "3");
    // 8 m²/person 2.5; a density of 0 none; 12.9 persons with a coefficient of 0 none in the loads.
    // The people's default schedule is at most 95 % on its design day.
    const struct
    {
        int type;
        double density;
        int labour;
        double cluster;
        const char* row;
    } cases[] = {{0, 0.18, 1, 0.9, ",3.60,3.24,极轻劳动,0.90,0.95"},
                 {1, 8, 0, 1, ",2.50,2.50,静坐,1.00,0.95"},
                 {1, 0, 4, 0.8, ",0.00,0.00,重劳动,0.80,0.95"},
                 {2, 12.9, 7, 0, ",12.90,0.00,-,0.00,0.95"}};
    QStringList expected;
    int n = 0;
    for (const auto& c : cases) {
        CNodeData* room = Room(storey, QStringLiteral("R%1").arg(n++), 20);
        Element<CRoom>(room).InputTypeofPeopleDensity = c.type;
        Element<CRoom>(room).PeopleDensity = c.density;
        Element<CRoom>(room).UpdateRecord();
        CNodeData* people = Make(room, 4);
        Element<CPeople>(people).LaborType = c.labour;
        Element<CPeople>(people).PeopleClassifyCoeffient = c.cluster;
        Element<CPeople>(people).UpdateRecord();
        expected << Path(room) + QString::fromUtf8(c.row);
    }
    OnlySections({80});
    SetFlags({81, 82}, 1);
    SetFlags({85, 86}, 0);
    Assemble();
    ASSERT_NE(DetailTable(QStringLiteral("People.grf")), nullptr);
    EXPECT_EQ(Rows(*DetailTable(QStringLiteral("People.grf"))), expected.join(QLatin1Char('|')));
    // Tables ticked but without rows are not kept.
    EXPECT_EQ(DetailTable(QStringLiteral("Food.grf")), nullptr);
    EXPECT_EQ(Titles().value(1), QStringLiteral("一、负荷详细计算参数"));
}

TEST_F(BookSectionsTest, EnvelopeRowsCentreTheirAreasAndNameTheCarrierOfAnOpening)
{
    CNodeData* room = Room(Storey(Building(QStringLiteral("A")), QStringLiteral("F1")), QStringLiteral("R"), 20);
    CNodeData* wall = Make(room, COutsideWall::TypeCode, QStringLiteral("南墙"));
    auto& element = Element<COutsideWall>(wall);
    element.IsLWInputArea = 0;
    element.Length = 5;
    element.Height = 3;
    element.Direction = 9;
    element.UpdateRecord();
    CNodeData* window = Make(wall, COutsideWindow::TypeCode, QStringLiteral("窗1"));
    Element<COutsideWindow>(window).IsLWInputArea = 1;
    Element<COutsideWindow>(window).Area = 2.5;
    Element<COutsideWindow>(window).UpdateRecord();
    OnlySections({80});
    SetFlags({137, 138, 139, 141, 603, 144, 602}, 1);
    Assemble();
    ASSERT_NE(DetailTable(QStringLiteral("OutsideWall.grf")), nullptr);
    EXPECT_EQ(Rows(*DetailTable(QStringLiteral("OutsideWall.grf"))),
              Path(room) + QStringLiteral(",") + wall->Caption() + QStringLiteral(",-,,") + QString(9, QLatin1Char(' ')) +
                  QStringLiteral("15.00") +
                  QString(10, QLatin1Char(' ')));
    ASSERT_NE(DetailTable(QStringLiteral("OutsideWindow.grf")), nullptr);
    EXPECT_EQ(Rows(*DetailTable(QStringLiteral("OutsideWindow.grf"))),
              Path(wall) + QStringLiteral(",") + window->Caption() + QStringLiteral(",,1,") + QString(10, QLatin1Char(' ')) +
                  QStringLiteral("2.50") + QString(10, QLatin1Char(' ')) + QStringLiteral(",无"));
    // The door table was made and, without a door, removed.
    EXPECT_EQ(DetailTable(QStringLiteral("OutsideDoor.grf")), nullptr);
    // A facing is named as its page shows it, with its angle: 8-东南 and 28 is 东南偏28°.
    element.Direction = 8;
    element.Direction_Angle = 28;
    element.UpdateRecord();
    Assemble();
    ASSERT_NE(DetailTable(QStringLiteral("OutsideWall.grf")), nullptr);
    EXPECT_TRUE(Rows(*DetailTable(QStringLiteral("OutsideWall.grf")))
                    .startsWith(Path(room) + QStringLiteral(",") + wall->Caption() + QStringLiteral(",东南偏28°,")))
        << Rows(*DetailTable(QStringLiteral("OutsideWall.grf"))).toStdString();

    // The wall's 15 m² hold the window's 2.5: the table says which area the loads took.
    const struct
    {
        int type;
        const char* net;
        const char* note;
    } cases[] = {{3, "1", "外墙面积为含门窗的毛面积；负荷按扣除其上门窗后的净面积计算。"},
                 {3, "0", "外墙面积为含门窗的毛面积；负荷按此面积计算，不扣除门窗（初始化参数“外墙面积是否扣除门窗面积”为否）。"},
                 {6, "0", "外墙面积为含门窗的毛面积；负荷按扣除其上门窗后的净面积计算。"}};
    for (const auto& c : cases) {
        SetDesignType(c.type);
        SetDefault(QStringLiteral("IsGetNetWallArea"), QString::fromLatin1(c.net));
        OnlySections({80});
        SetFlags({137, 138, 139, 141}, 1);
        Assemble();
        ASSERT_NE(DetailTable(QStringLiteral("OutsideWall.grf")), nullptr) << c.type;
        EXPECT_EQ(DetailTable(QStringLiteral("OutsideWall.grf"))->Notes(), QStringList{QString::fromUtf8(c.note)})
            << c.type << c.net;
    }
}

TEST_F(BookSectionsTest, AColumnOptionATableDoesNotKnowIsReportedOnceAndAnEmptyPartKeepsItsPage)
{
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    QStringList expected;
    for (const QString& name : {QStringLiteral("R1"), QStringLiteral("R2")}) {
        CNodeData* others = Make(Room(storey, name, 20), 28);
        Element<COthers>(others).HeatConsumption_Other = 12.5;
        Element<COthers>(others).UpdateRecord();
        expected << Path(others->Parent()) + QStringLiteral(",") + others->Caption() + QStringLiteral(",,,,12.50");
    }
    OnlySections({80});
    SetFlags({127, 128, 129, 131, 132, 133, 134, 135, 136}, 0);
    SetFlags({126, 130}, 1);
    // An option of another table hung below the other loads, as a damaged option table may hold.
    m_project.ExecSQL(CSQLStatement(QStringLiteral("update OutputOption set FatherID = 126 where ID = 92")));
    SetFlags({92}, 1);
    Assemble();
    ASSERT_NE(DetailTable(QStringLiteral("Others.grf")), nullptr);
    EXPECT_EQ(Rows(*DetailTable(QStringLiteral("Others.grf"))), expected.join(QLatin1Char('|')));
    EXPECT_EQ(m_calcHost.OutputLines.filter(QStringLiteral("计算书不能输出第92项，该项已略过（System Error ID:92 Did not handle）")).size(), 1);

    // Nothing to print: the part's page keeps its number.
    SetFlags({126}, 0);
    Assemble();
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("封面"), QStringLiteral("一、负荷详细计算参数")}));
    EXPECT_EQ(m_book->SectionCounter, 1);
}

TEST_F(BookSectionsTest, DetailedStatisticsSumTwoPrintedBuildingsAndDivideWithoutRounding)
{
    SetDesignType(3);
    m_parameters.StatisticsType = 1;
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("0"));
    CNodeData* a = Building(QStringLiteral("A"));
    CNodeData* r1 = Room(Storey(a, QStringLiteral("F1")), QStringLiteral("R1"), 20, true);
    CNodeData* b = Building(QStringLiteral("B"));
    Room(Storey(b, QStringLiteral("F1")), QStringLiteral("R2"), 30);
    CNodeData* c = Building(QStringLiteral("C"), false);
    Room(Storey(c, QStringLiteral("F1")), QStringLiteral("R3"), 999);
    OnlySections({192});
    SetFlags({193, 201, 200}, 1);
    m_engine.PumpLoad = 0;
    AssembleCalculated();
    CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    const int w = section->FindField(QStringLiteral("Room_Area"))->m_Index;
    ASSERT_EQ(section->RecordCount(), 4);
    // R1: load 20 at noon on 20 m² is 1.00 W/m², no half added.
    EXPECT_EQ(section->Cell(0, 0), Path(r1));
    EXPECT_EQ(section->Cell(0, 1), QStringLiteral("20.00"));
    EXPECT_EQ(section->Cell(0, 9), QStringLiteral("1.00"));
    EXPECT_EQ(section->Cell(0, 8), QStringLiteral("12:00"));
    EXPECT_EQ(section->Cell(0, w), QStringLiteral("20.00"));
    EXPECT_EQ(section->Cell(1, 0), a->Caption());
    EXPECT_EQ(section->Cell(2, 0), b->Caption());
    // The summary of the two printed buildings; C (not printed) is in neither its load nor its area.
    EXPECT_EQ(section->Cell(3, 0), QStringLiteral("大楼汇总"));
    EXPECT_EQ(section->Cell(3, 1), QStringLiteral("50.00"));
    EXPECT_EQ(section->Cell(3, 9), QStringLiteral("1.00"));
    EXPECT_EQ(section->Cell(3, w), QStringLiteral("50.00"));

    // One printed building: no summary.
    Element<CBuilding>(b).IsOutputLoadStatisticsData = 0;
    Element<CBuilding>(b).UpdateRecord();
    m_engine = RecordingRoomEngine();
    m_engine.PumpLoad = 0;
    AssembleCalculated();
    section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Rows(*section).count(QStringLiteral("大楼汇总")), 0);
}

TEST_F(BookSectionsTest, EveryHeatingTypeDividesItsHeatingLoadByTheRoomsArea)
{
    // 40 W lost at noon from 20 m², every month and day: -2.00 W/m² in the detailed, monthly and
    // daily tables alike.
    class HeatLossEngine : public CRoomLoadEngineBase
    {
    public:
        bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                                const CElementDetailCallback&) override
        {
            CCalResultBuffer::Current().AcquireResult(room.Result);
            auto* steps = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result);
            for (int step = 0; step < ResultStepCount(CurrentDesignType()); ++step)
                steps[step].Hourly[0][12] = -40;
            return true;
        }
        void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    };
    m_parameters.StatisticsType = 1;
    m_parameters.MonthCheck_Total.fill(0);
    m_parameters.MonthCheck_Total[0] = 1;
    m_parameters.DayCheck_Total.fill(0);
    m_parameters.DayCheck_Total[0] = 1;
    CNodeData* room =
        Room(Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1")), QStringLiteral("R1"), 20);
    Element<CRoom>(room).HIsOutputLoadStatisticsData = 1;
    Element<CRoom>(room).UpdateRecord();
    for (int type : {6, 7, 8}) {
        SCOPED_TRACE(type);
        SetDesignType(type);
        OnlySections({192});
        SetFlags({287, 288}, 1);
        HeatLossEngine engine;
        Assemble(&engine);
        CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
        ASSERT_NE(section, nullptr);
        ASSERT_GT(section->RecordCount(), 0);
        EXPECT_TRUE(section->Cell(0, 0).endsWith(Path(room)));
        EXPECT_EQ(section->Cell(0, 1), QStringLiteral("-40.00"));
        EXPECT_EQ(section->Cell(0, 2), QStringLiteral("-2.00"));
    }
}

// Each index is printed beside the area it divides by. F1: R1 of 20 m² cooled and heated by the air
// conditioning (40 W cooling, -60 W heating), R2 of 30 m² cooled only (60 W cooling, and a server's
// 39.4 kW of cooling in winter). On the conditioned rooms' areas the storey's cooling index is
// 100 W over 50 m², its heating index -60 W over the 20 m² heated; on the building area both are
// over 50 m². The winter cooling has its own column.
TEST_F(BookSectionsTest, EachIndexIsPrintedBesideTheAreaItDividesBy)
{
    class ConditionedEngine : public CRoomLoadEngineBase
    {
    public:
        bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback&) override
        {
            CCalResultBuffer::Current().AcquireResult(room.Result);
            auto& result = *static_cast<CCalculate_Result_IsACLoadCalculation*>(room.Result);
            const bool first = room.Entry.Caption.startsWith(QStringLiteral("R1"));
            result.Hourly[0][14] = first ? 40 : 60;
            result.Hourly[9][6] = first ? -60 : 0;
            result.Hourly[13][10] = first ? 0 : 39400;
            return true;
        }
        void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    };
    SetDesignType(3);
    m_parameters.StatisticsType = 1;
    CNodeData* storey = Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1"), true);
    Room(storey, QStringLiteral("R1"), 20);
    CNodeData* cooledOnly = Room(storey, QStringLiteral("R2"), 30, true);
    Element<CRoom>(cooledOnly).ACHRoomQuantity = 0;
    Element<CRoom>(cooledOnly).UpdateRecord();
    const struct
    {
        const char* basis;
        const char* heatingIndex;
        const char* heatingArea;
    } cases[] = {{"0", "-3.00", "20.00"}, {"1", "-1.20", "50.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        SetDefault(QStringLiteral("AreaTypeForCalIndex"), QString::fromLatin1(c.basis));
        OnlySections({192});
        SetFlags({193, 201, 202, 210, 693}, 1);
        ConditionedEngine engine;
        Assemble(&engine);
        CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
        ASSERT_NE(section, nullptr);
        ASSERT_EQ(section->RecordCount(), 2);
        const auto cell = [section](int row, const char* field) {
            const CQORReportField* found = section->FindField(QString::fromLatin1(field));
            return found ? section->Cell(row, found->m_Index) : QStringLiteral("?");
        };
        EXPECT_EQ(section->Cell(1, 0), Path(storey));
        EXPECT_EQ(cell(1, "Total_Cool_Load_All"), QStringLiteral("100.00"));
        EXPECT_EQ(cell(1, "Total_Cool_Load_All/p_Area"), QStringLiteral("2.00"));
        EXPECT_EQ(cell(1, "Room_Area"), QStringLiteral("50.00"));
        EXPECT_EQ(cell(1, "Total_Heat_Load_All"), QStringLiteral("-60.00"));
        EXPECT_EQ(cell(1, "Total_Heat_Load_All/p_Area"), QString::fromLatin1(c.heatingIndex));
        EXPECT_EQ(cell(1, "Heat_Area"), QString::fromLatin1(c.heatingArea));
        // The server room's row: its winter cooling, its own area beside both indexes.
        EXPECT_EQ(cell(0, "Indoor_Cool_Load_All_Winter"), QStringLiteral("39400.00"));
        EXPECT_EQ(cell(0, "Room_Area"), QStringLiteral("30.00"));
        EXPECT_EQ(cell(0, "Heat_Area"), QStringLiteral("30.00"));
        ASSERT_FALSE(section->Notes().isEmpty());
        EXPECT_TRUE(section->Notes().join(QString()).contains(
            std::string(c.basis) == "0" ? QStringLiteral("热指标面积：房间为其面积，楼层和建筑为其空调供热房间的面积之和")
                                        : QStringLiteral("冷、热指标面积：房间为其面积，楼层和建筑为其建筑面积")));
    }
}

TEST_F(BookSectionsTest, RoomsHeldBackByAValueTheyCannotUseShowNoLoadsNorDoesAStoreyOfNothingElse)
{
    // The room frame refuses R2 and R3, the only room of F2. The statistics ask for every room
    // first, the hourly tables again.
    class RefusingEngine : public CRoomLoadEngineBase
    {
    public:
        bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                                const CElementDetailCallback& detail) override
        {
            return manager.RunRoomFrame(room, detail, [&](RoomCalcContext& context) {
                if (room.Entry.Caption != Calculated)
                    throw CInvalidValue(QString(), QStringLiteral("人员密度"), QStringLiteral("-1"));
                SetLoad(room.Result, static_cast<float>(context.Room->Area));
            });
        }
        void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
        QString Calculated;
    };
    SetDesignType(3);
    m_parameters.StatisticsType = 1;
    CNodeData* building = Building(QStringLiteral("A"), false);
    CNodeData* f1 = Storey(building, QStringLiteral("F1"), true);
    CNodeData* f2 = Storey(building, QStringLiteral("F2"), true);
    const std::vector<CNodeData*> nodes = {f1, f2, Room(f1, QStringLiteral("R1"), 20, true),
                                           Room(f1, QStringLiteral("R2"), 30, true),
                                           Room(f2, QStringLiteral("R3"), 40, true)};
    for (CNodeData* node : nodes) {
        if (node->Type() == 2) {
            Element<CStorey>(node).IsOutputLoadHourlyData = 1;
            Element<CStorey>(node).UpdateRecord();
        } else {
            Element<CRoom>(node).IsOutputLoadHourlyData = 1;
            Element<CRoom>(node).UpdateRecord();
        }
    }
    OnlySections({192, 310});
    SetFlags({193}, 1);
    RefusingEngine engine;
    engine.Calculated = nodes[2]->Caption();
    Assemble(&engine);
    EXPECT_EQ(m_manager->InvalidRoomCount(), 2);
    const CQORReport* statistics =
        Section(QStringLiteral("负荷统计数据 单位:W（计算未完成：2个房间的输入数据无效，未计入）"));
    ASSERT_NE(statistics, nullptr);
    QStringList rows;
    for (int r = 0; r < statistics->RecordCount(); ++r)
        rows << statistics->Cell(r, 0) + QLatin1Char(',') + statistics->Cell(r, 1);
    // The storey and building sums that miss R2 say so.
    const QString r1 = Path(nodes[2]);
    const QString marked = QStringLiteral("(不完整)");
    EXPECT_EQ(rows, (QStringList{r1 + QStringLiteral(",20.00"), Path(f1) + marked + QStringLiteral(",20.00")}));
    const CQORReport* hourly = m_bookReport->SubReport(3);
    QStringList tables;
    for (int i = 0; i < hourly->SubReportCount(); ++i)
        tables << hourly->SubReport(i)->Parameter(QStringLiteral("Name"));
    EXPECT_EQ(tables, (QStringList{r1, Path(f1) + marked, Path(building) + marked}));
}

TEST_F(BookSectionsTest, DailyStatisticsPrintTheTickedDays)
{
    SetDesignType(5);
    m_parameters.StatisticsType = 1;
    m_parameters.DayCheck_Total.fill(0);
    m_parameters.DayCheck_Total[31] = 1;
    CNodeData* node =
        Room(Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1")), QStringLiteral("R1"), 20, true);
    OnlySections({192});
    SetFlags({193}, 1);
    AssembleCalculated();
    CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->RecordCount(), 1);
    EXPECT_EQ(section->Cell(0, 0), QStringLiteral("二月一日~") + Path(node));

    // By system: the room and the system once for the ticked day, not once for every day.
    m_parameters.StatisticsType = 0;
    auto& room = Element<CRoom>(node);
    room.PrimaryAirSystemName = QStringLiteral("S1");
    room.UpdateRecord();
    m_engine = RecordingRoomEngine();
    AssembleCalculated();
    section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->RecordCount(), 2);
    EXPECT_EQ(section->Cell(0, 0) + section->Cell(0, 1), Path(node) + QStringLiteral("20.00"));
    EXPECT_EQ(section->Cell(1, 0) + section->Cell(1, 1), QStringLiteral("S120.00"));
}

TEST_F(BookSectionsTest, HoursAroundThePeakWrapAndAFixedRangeSteps)
{
    const struct
    {
        int periodType, peak, window, interval, begin, end;
        std::vector<int> hours;
    } cases[] = {{1, 23, 2, 1, 0, 23, {0, 1, 21, 22, 23}},
                 {1, 22, 4, 2, 0, 23, {0, 2, 18, 20, 22}},
                 {0, 5, 12, 2, 8, 18, {8, 10, 12, 14, 16, 18}},
                 {0, 5, 12, 2, 19, 3, {}},
                 // Settings the dialog cannot stop still select hours of the day only.
                 {1, 3, 40, 0, 0, 23, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                       21, 22, 23}}};
    for (const auto& c : cases) {
        m_parameters.TimePeriodType = c.periodType;
        m_parameters.HourfromMaximumLoad = c.window;
        m_parameters.HourInterval = c.interval;
        m_parameters.TimeBeginning = c.begin;
        m_parameters.TimeEnd = c.end;
        CHourlyLoadTable::Hours hours{};
        CHourlyLoadTable::SelectOutputHours(m_parameters, c.peak, hours);
        std::vector<int> selected;
        for (int h = 0; h < 24; ++h)
            if (hours[static_cast<size_t>(h)])
                selected.push_back(h);
        EXPECT_EQ(selected, c.hours) << c.peak << " " << c.begin;
    }
}

TEST_F(BookSectionsTest, DetailedHourlyTablesShowZeroRowsOnlyWhenAsked)
{
    SetDesignType(3);
    CNodeData* room = Room(Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1")), QStringLiteral("R1"), 20);
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    OnlySections({310});
    UntickHourlyItems();
    SetFlags({311, 312}, 1);
    m_parameters.TimePeriodType = 0;
    m_parameters.TimeBeginning = 11;
    m_parameters.TimeEnd = 13;
    m_parameters.HourInterval = 1;
    for (int show : {0, 1}) {
        m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from tbl_registry where f_key='ShowZeroRow'")));
        m_project.ExecSQL(CSQLStatement(
            QStringLiteral("insert into tbl_registry (f_key, f_value) values ('ShowZeroRow', ?)"), {show}));
        m_engine = RecordingRoomEngine();
        AssembleCalculated();
        ASSERT_EQ(Titles().value(1), QStringLiteral("一、负荷逐时数据 单位:W"));
        const CQORReport* section = m_bookReport->SubReport(2);
        // The room's table, then those of its flagged storey and building.
        ASSERT_EQ(section->SubReportCount(), 3);
        const CQORReport& node = *section->SubReport(0);
        EXPECT_EQ(node.Parameter(QStringLiteral("Name")), Path(room));
        EXPECT_TRUE(node.Parameter(QStringLiteral("strParams")).contains(QStringLiteral("夏季最大总冷负荷(含新风)为:20W  发生时刻:12:00")));
        // The sensible row holds only zeros.
        EXPECT_EQ(node.RecordCount(), show ? 2 : 1) << show;
        EXPECT_EQ(node.Cell(0, 13), QStringLiteral("    20    "));
        EXPECT_EQ(node.Cell(0, 11), QString());
    }
}

TEST_F(BookSectionsTest, HeadsAndStatisticsSayWhatASteadyFreshAirLoadAndANegativeCoolingPeakAre)
{
    // A room warmer than the outdoor design day: it loses heat most of the day, most at 7:00, yet
    // gains some at 15:00. Its fresh air is worked out steady: the design peak from 7:00 to 19:00,
    // while air flows.
    class WarmRoomEngine : public CRoomLoadEngineBase
    {
    public:
        bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback&) override
        {
            CCalResultBuffer::Current().AcquireResult(room.Result);
            if (CurrentDesignType() != 3)
                return true;
            auto& h = static_cast<CCalculate_Result_IsACLoadCalculation*>(room.Result)->Hourly;
            std::fill(std::begin(h[0]), std::end(h[0]), -6000.0f);
            h[0][7] = -10188.58f;
            h[0][15] = 7179.26f;
            for (int hour = 7; hour < 20; ++hour) {
                h[5][hour] = 342;
                h[6][hour] = 2511.75f;
                h[15][hour] = -5484;
            }
            return true;
        }
        void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    };
    SetDesignType(3);
    m_parameters.StatisticsType = 1;
    CNodeData* storey = Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1"));
    CNodeData* room = Room(storey, QStringLiteral("R1"), 20, true);
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    Element<CStorey>(storey).IsOutputLoadHourlyData = 1;
    Element<CStorey>(storey).UpdateRecord();
    OnlySections({192, 310});
    SetFlags({193, 200}, 1);
    const QString roomNote = QStringLiteral("（按设计工况稳态计算，有新风的时刻均取此值）");
    const QString storeyNote = QStringLiteral(
        "（各房间按设计工况稳态计算，每个房间在其有新风的时刻取其计算新风量（设计新风量×时间表设计日的最大系数）时的值；"
        "此为各房间之和的最大值）");
    // The hour beside each figure is the hour of that figure.
    const QString loss = QStringLiteral(
        "夏季最大总冷负荷(含新风)为:-10189W（负值：室内设计温度下失热；最大得热7179 W，15:00）  "
        "发生时刻:07:00\n");
    const struct
    {
        const char* steady;
        QStringList room;
        QStringList storey;
    } cases[] = {
        {"1",
         {loss, QStringLiteral("夏季新风冷负荷为:2512W") + roomNote + QLatin1Char('\n'),
          QStringLiteral("冬季新风热负荷为:-5484W") + roomNote + QLatin1Char('\n')},
         {loss, QStringLiteral("夏季新风冷负荷为:2512W") + storeyNote + QLatin1Char('\n'),
          QStringLiteral("冬季新风热负荷为:-5484W") + storeyNote + QLatin1Char('\n')}},
        // Worked out hourly, the same flat figures: the hours of their plateau are named.
        {"0",
         {QStringLiteral("夏季新风冷负荷为:2512W  发生时刻:07:00～19:00\n"),
          QStringLiteral("冬季新风热负荷为:-5484W  发生时刻:07:00～19:00\n")},
         {QStringLiteral("夏季新风冷负荷为:2512W  发生时刻:07:00～19:00\n")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steady);
        SetDefault(QStringLiteral("newwind_steadystate"), QString::fromLatin1(c.steady));
        WarmRoomEngine engine;
        Assemble(&engine);
        // The room's table, then its storey's.
        const CQORReport* section = m_bookReport->SubReport(3);
        ASSERT_GE(section->SubReportCount(), 2);
        for (int node = 0; node < 2; ++node) {
            const QString head = section->SubReport(node)->Parameter(QStringLiteral("strParams"));
            for (const QString& line : node == 0 ? c.room : c.storey)
                EXPECT_TRUE(head.contains(line)) << head.toStdString();
        }
        // The node reports carry it in their heads; the section needs no word of its own.
        EXPECT_TRUE(section->Notes().isEmpty());

        // The statistics print the same figure at the same hour, the gain in a note above them.
        const CQORReport* statistics = Section(QStringLiteral("负荷统计数据 单位:W"));
        ASSERT_NE(statistics, nullptr);
        EXPECT_EQ(statistics->Cell(0, 1), QStringLiteral("-10188.58"));
        EXPECT_EQ(statistics->Cell(0, 8), QStringLiteral("07:00"));
        EXPECT_TRUE(statistics->Notes().contains(
            Path(room) +
            QStringLiteral(
                "：总冷负荷(全热) -10188.58（负值：室内设计温度下失热；最大得热7179.26 W，15:00）")))
            << statistics->Notes().join(QLatin1Char('\n')).toStdString();
    }

    // The estimate's rows of a steady fresh-air load say why they are flat, and what a storey's is.
    SetDesignType(2);
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("1"));
    OnlySections({310});
    SetFlags({317}, 1);
    WarmRoomEngine engine;
    Assemble(&engine);
    EXPECT_EQ(m_bookReport->SubReport(2)->Notes(),
              QStringList{QStringLiteral(
                  "新风负荷按设计工况稳态计算：每个房间在其有新风的时刻按其计算新风量（设计新风量×房间时间表设计日"
                  "的最大系数）计算，不随时刻变化，表中夏季新风量即此值；楼层、建筑的新风量和新风负荷为其各房间之和。")});
}

TEST_F(BookSectionsTest, TheTablesNameTheFactorsThatScaleTheDesignValuesInTheLoads)
{
    // 20 m², 0.1 person/m², 30 m³/h a person: 60 m³/h of outdoor air, at most 80 % of it on the
    // July design day (48 m³/h); people on at 95 %, lighting at 90 % and a coefficient of 0.65.
    AddSchedule(QStringLiteral("房间"), Day(7, 19, 80), Day(7, 19, 100));
    AddSchedule(QStringLiteral("人员"), Day(8, 18, 95), Day(8, 18, 100));
    AddSchedule(QStringLiteral("照明"), Day(8, 18, 90), Day(8, 18, 100));
    CNodeData* node = RoomWithOutdoorAir(20, 0.1, 30, QStringLiteral("房间"));
    Element<CRoom>(node).RoomUse = 1;
    Element<CRoom>(node).UpdateRecord();
    CNodeData* people = Make(node, 4);
    Element<CPeople>(people).ScheduleName = QStringLiteral("人员");
    Element<CPeople>(people).PeopleClassifyCoeffient = 1;
    Element<CPeople>(people).UpdateRecord();
    CNodeData* lighting = Make(node, 5);
    Element<CLighting>(lighting).ScheduleName = QStringLiteral("照明");
    Element<CLighting>(lighting).SimultaneousUseCoefficient = 0.65;
    Element<CLighting>(lighting).UpdateRecord();
    SetDesignType(3);
    OnlySections({38, 80});
    SetFlags({81, 82, 87}, 1);
    SetFlags({85, 86, 90, 91}, 0);
    Assemble();

    const CQORReport* indoor = Section(QStringLiteral("室内设计参数"));
    ASSERT_NE(indoor, nullptr);
    const CQORReportField* used = indoor->FindField(QStringLiteral("OutsideAirUsed"));
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(indoor->Cell(0, 12), QStringLiteral("30.00 m³/(h·人)"));
    EXPECT_EQ(indoor->Cell(0, used->m_Index), QStringLiteral("48.00"));
    ASSERT_EQ(indoor->Notes().size(), 1);
    EXPECT_TRUE(indoor->Notes()[0].startsWith(QStringLiteral("计算新风量 = 设计新风量"))) << indoor->Notes()[0].toStdString();
    ASSERT_NE(DetailTable(QStringLiteral("People.grf")), nullptr);
    EXPECT_EQ(Rows(*DetailTable(QStringLiteral("People.grf"))), Path(node) + QStringLiteral(",2.00,2.00,极轻劳动,1.00,0.95"));
    ASSERT_NE(DetailTable(QStringLiteral("Lighting.grf")), nullptr);
    EXPECT_TRUE(Rows(*DetailTable(QStringLiteral("Lighting.grf"))).endsWith(QStringLiteral(",0.65,0.90")))
        << Rows(*DetailTable(QStringLiteral("Lighting.grf"))).toStdString();

    // The estimates take no outdoor air by the hour: no such column.
    SetDesignType(0);
    OnlySections({38});
    Assemble();
    indoor = Section(QStringLiteral("室内设计参数"));
    ASSERT_NE(indoor, nullptr);
    EXPECT_TRUE(indoor->Cell(0, indoor->FindField(QStringLiteral("OutsideAirUsed"))->m_Index).isEmpty());
    EXPECT_TRUE(indoor->Notes().isEmpty());
}

// The outdoor air the loads take is printed as the run holds it, in single precision: 0.125 person/m²
// of 17.9 m² at 50 m³/h a person is 111.875 m³/h, "111.88" as every load table prints it (the
// double product, 111.87499…, would print 111.87). Equipment prints the largest factor of its
// schedule on the design day beside its coefficients, as people and lighting do; windows and doors
// their shades.
TEST_F(BookSectionsTest, TheTablesPrintTheFigureTheRunHoldsAndWhatScalesOrShadesIt)
{
    AddSchedule(QStringLiteral("全天"), Day(7, 19, 100), Day(7, 19, 100));
    AddSchedule(QStringLiteral("设备"), Day(8, 18, 85), Day(8, 18, 100));
    CNodeData* node = RoomWithOutdoorAir(17.9, 0.125, 50, QStringLiteral("全天"));
    for (int kind : {6, 7, 8}) {
        CElementBase& equipment = *Make(node, kind)->LoadElement();
        EleAttrsWriteColumn(equipment, QStringLiteral("ScheduleName"), QStringLiteral("设备"));
        ASSERT_EQ(equipment.UpdateRecord(), 1);
    }
    CNodeData* wall = Make(node, 9);
    const struct
    {
        int shieldType;
        const char* shade;
    } windows[] = {{0, "无"},
                   {1, "内遮阳：涤棉平纹布-白色"},
                   {3, "内遮阳：涤棉平纹布-白色；外遮阳：B=1.50 H=1.80 l=0.60 f=0.20 m=0.00 g=0.00 m"}};
    std::map<QString, QString> shades;
    for (const auto& w : windows) {
        CNodeData* window = Make(wall, 10);
        auto& element = Element<COutsideWindow>(window);
        element.ShieldType = w.shieldType;
        element.InsideShieldMaterials = 0;
        element.OutsideShield = {1.5, 1.8, 0.6, 0, 0.2, 0};
        element.UpdateRecord();
        shades[window->Caption()] = QString::fromUtf8(w.shade);
    }
    SetDesignType(3);
    OnlySections({38, 80});
    SetFlags({137, 138, 603, 470, 471, 472}, 1);
    Assemble(&m_engine);

    const CQORReport* indoor = Section(QStringLiteral("室内设计参数"));
    ASSERT_NE(indoor, nullptr);
    EXPECT_EQ(indoor->Cell(0, indoor->FindField(QStringLiteral("OutsideAirUsed"))->m_Index), QStringLiteral("111.88"));
    for (const char* table : {"HeatingEquipment.grf", "ElectronicEquipment.grf", "ElectricEquipment.grf"}) {
        SCOPED_TRACE(table);
        const CQORReport* equipment = DetailTable(QString::fromLatin1(table));
        ASSERT_NE(equipment, nullptr);
        const CQORReportField* peak = equipment->FindField(QStringLiteral("SchedulePeak"));
        ASSERT_NE(peak, nullptr);
        EXPECT_EQ(equipment->Cell(0, peak->m_Index), QStringLiteral("0.85"));
    }
    const CQORReport* windowTable = DetailTable(QStringLiteral("OutsideWindow.grf"));
    ASSERT_NE(windowTable, nullptr);
    const int shade = windowTable->FindField(QStringLiteral("Shade"))->m_Index;
    ASSERT_EQ(windowTable->RecordCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(windowTable->Cell(row, shade), shades[windowTable->Cell(row, 1)]) << row;
}

// A room neither cooled nor heated is listed with its design values and elements as any room, so
// each of its rows says that the run takes no load from it: a stair hall's 26/22 ℃ and people are
// not loads of the building.
TEST_F(BookSectionsTest, ARoomTheDesignTypeDoesNotCalculateIsMarkedInEveryTable)
{
    CNodeData* storey = Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    CNodeData* office = Room(storey, QStringLiteral("办公室"), 20);
    CNodeData* stairs = Room(storey, QStringLiteral("楼梯间"), 12);
    for (CNodeData* node : {office, stairs}) {
        auto& room = Element<CRoom>(node);
        room.RoomUse = 1;
        room.IsOutputIndoorParameter = 1;
        room.PeopleDensity = 0.1;
        room.UpdateRecord();
        Make(node, 4);
    }
    Element<CRoom>(stairs).ACRoomQuantity = 0;
    Element<CRoom>(stairs).ACHRoomQuantity = 0;
    Element<CRoom>(stairs).UpdateRecord();
    SetDesignType(3);
    OnlySections({38, 80});
    SetFlags({81, 82}, 1);
    Assemble();

    const QString note = QStringLiteral("（非空调房间，不计负荷）");
    const CQORReport* indoor = Section(QStringLiteral("室内设计参数"));
    ASSERT_NE(indoor, nullptr);
    EXPECT_EQ(indoor->Cell(0, 0), Path(office));
    EXPECT_EQ(indoor->Cell(1, 0), Path(stairs) + note);
    const CQORReport* people = DetailTable(QStringLiteral("People.grf"));
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->Cell(0, 0), Path(office));
    EXPECT_EQ(people->Cell(1, 0), Path(stairs) + note);
}

TEST_F(BookSectionsTest, ClosingSectionsListTheAnswerTheGroupsTheSystemsAndNumberedRemarks)
{
    CNodeData* building = Building(QStringLiteral("A"));
    CNodeData* storey = Storey(building, QStringLiteral("F1"));
    Element<CStorey>(storey).StoreyGroupName = QStringLiteral("G1");
    Element<CStorey>(storey).UpdateRecord();
    Storey(building, QStringLiteral("F2"));
    const struct
    {
        const char* room;
        const char* fresh;
    } rooms[] = {{"RA", "S1"}, {"RB", "S2"}, {"RC", "S1"}};
    QStringList systemRows;
    for (const auto& r : rooms) {
        CNodeData* node = Room(storey, QString::fromUtf8(r.room), 10);
        Element<CRoom>(node).OutsideAirSystemName = QString::fromUtf8(r.fresh);
        Element<CRoom>(node).UpdateRecord();
        systemRows << QString::fromUtf8(r.fresh) + QStringLiteral(",A~F1~") + node->Caption();
    }
    m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from StoreyGroup")));
    for (const char* base : {"F1", "F9"})
        m_project.ExecSQL(CSQLStatement(
            QStringLiteral("insert into StoreyGroup (StoreyGroupName, BaseStorey) values ('G1', ?)"),
            {QString::fromLatin1(base)}));
    QFile answer(QFileInfo(m_project.ProjectCon.FileName()).absolutePath() + QStringLiteral("/return_id.txt"));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write("first\r\n\r\nthird\r\n");
    answer.close();
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("1"));
    SetDefault(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("0.8"));
    SetDefault(QStringLiteral("newwind_steadystate"), QStringLiteral("0"));
    OnlySections({457, 467, 468, 469, 613});
    SetFlags({614, 616}, 1);
    SetFlags({615}, 0);
    Assemble();
    answer.remove();
    // No room names a return-air system: that section is left out and the numbers run on.
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("封面"), QStringLiteral("一、空调工况分析结果"),
                                     QStringLiteral("二、楼层组管理"), QStringLiteral("三、新风系统划分"),
                                     QStringLiteral("四、计算书说明")}));
    EXPECT_EQ(Rows(*Section(QStringLiteral("空调工况分析结果"))), QStringLiteral("first||third"));
    EXPECT_EQ(Rows(*Section(QStringLiteral("楼层组管理"))), QStringLiteral("G1,F1,A~F1"));
    // Element names for the building and storey, the room's caption.
    EXPECT_EQ(Rows(*Section(QStringLiteral("新风系统划分"))), systemRows.join(QLatin1Char('|')));
    EXPECT_EQ(Rows(*Section(QStringLiteral("计算书说明"))),
              QStringLiteral("1，本报告中，正值表示冷负荷，负值表示热负荷|2，本报告采用建筑面积冷（热）指标|"
                             "3，本报告中，冬季得热修正系数为 0.80|4，本报告新风负荷采用动态计算法"));
}

// The condition analysis's answer, a text another program writes, reads as written in any code:
// Latin letters and units in UTF-8 alone (which GBK reads as Chinese inside the words), the
// program's names in GBK, Chinese and Latin in UTF-8, UTF-16.
TEST_F(BookSectionsTest, TheConditionAnalysisAnswerIsReadInItsCode)
{
    Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    const struct
    {
        const char* what;
        QString text;
        TextBytes::Code code;
    } cases[] = {
        {"Latin letters in UTF-8", QStringLiteral("Zürich: 25°C\r\nK=0.5 W/(m²·K)\r\n"), TextBytes::Code::Utf8},
        {"the program's names in GBK", QStringLiteral("学校 系统1\r\nA楼 墙\r\n"), TextBytes::Code::Gbk},
        {"Chinese and Latin in UTF-8", QStringLiteral("办公室 Café\r\nm²\r\n"), TextBytes::Code::Utf8},
        {"Latin letters in UTF-16", QStringLiteral("Zürich: 25°C\r\nK=0.5 W/(m²·K)\r\n"), TextBytes::Code::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile answer(QFileInfo(m_project.ProjectCon.FileName()).absolutePath() + QStringLiteral("/return_id.txt"));
        ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
        answer.write(TextBytes::Of(c.text, c.code));
        answer.close();
        OnlySections({457});
        Assemble();
        answer.remove();
        const CQORReport* section = Section(QStringLiteral("空调工况分析结果"));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(Rows(*section), c.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(QLatin1Char('|')));
    }
}

TEST_F(BookSectionsTest, ScheduleHoursComeFromTheDesignDayOfTheSeason)
{
    // A schedule on from 8 to 18 in July's week and from 10 to 15 in January's.
    AddSchedule(QStringLiteral("工作"), Day(8, 18, 100), Day(10, 15, 100));
    CNodeData* room = Room(Storey(Building(QStringLiteral("A")), QStringLiteral("F1")), QStringLiteral("R"), 20);
    CNodeData* people = Make(room, 4);
    Element<CPeople>(people).ScheduleName = QStringLiteral("工作");
    Element<CPeople>(people).UpdateRecord();

    // The library's own reading of the two profiles.
    auto hours = [](int first, int last) {
        float factors[24];
        for (int h = 0; h < 24; ++h)
            factors[h] = h >= first && h <= last ? 1.0f : 0.0f;
        int32_t begin = 0;
        int32_t end = 0;
        GetTimefromTable(factors, &begin, &end);
        return QStringLiteral("%1,%2").arg(begin).arg(end);
    };
    ASSERT_NE(hours(8, 18), hours(10, 15));
    for (int type : {3, 6}) {
        SetDesignType(type);
        OnlySections({80});
        SetFlags({81, 85, 86}, 1);
        Assemble();
        const CQORReport* table = DetailTable(QStringLiteral("People.grf"));
        ASSERT_NE(table, nullptr) << type;
        EXPECT_EQ(table->Cell(0, 6) + QLatin1Char(',') + table->Cell(0, 7), type == 3 ? hours(8, 18) : hours(10, 15))
            << type;
    }
}

// A schedule that does not resolve to hours on the design day (its July week row none named or
// one the file lacks, the day schedule that row names none or missing, an hour no percentage) has
// no largest factor, no first and no last hour, and scales no outdoor air: the run refuses its room
// naming it, and the tables print "—" there, where they printed 0.00, 0 and 0 as its figures.
TEST_F(BookSectionsTest, AScheduleThatDoesNotResolvePrintsNoFactorNorHour)
{
    CNodeData* node = RoomWithOutdoorAir(20, 0.1, 30, QString());
    CNodeData* people = Make(node, 4);
    CNodeData* lighting = Make(node, 5);
    CElementBase& equipment = *Make(node, 7)->LoadElement();
    const char* const breaks[] = {
        "update Schedule set WeekSchedule_7 = NULL where Name = '%1'",
        "update Schedule set WeekSchedule_7 = 999 where Name = '%1'",
        "update WeekSchedule set DaySchedule_DesignDay = NULL where DaySchedule_DesignDay = '%1夏'",
        "update WeekSchedule set DaySchedule_DesignDay = '没有的日时间表' where DaySchedule_DesignDay = '%1夏'",
        "update DaySchedule set Value_9 = NULL where DayScheduleName = '%1夏'",
        "update DaySchedule set Value_9 = 150 where DayScheduleName = '%1夏'",
    };
    SetDesignType(3);
    OnlySections({38, 80});
    SetFlags({81, 85, 86, 87, 90, 91, 471, 104, 105}, 1);
    for (size_t i = 0; i < std::size(breaks); ++i) {
        SCOPED_TRACE(breaks[i]);
        const QString name = QStringLiteral("断%1").arg(i);
        AddSchedule(name, Day(8, 18, 100), Day(8, 18, 100));
        m_project.ExecSQL(CSQLStatement(QString::fromUtf8(breaks[i]).arg(name)));
        Element<CRoom>(node).ScheduleName = name;
        Element<CRoom>(node).UpdateRecord();
        Element<CPeople>(people).ScheduleName = name;
        Element<CPeople>(people).UpdateRecord();
        Element<CLighting>(lighting).ScheduleName = name;
        Element<CLighting>(lighting).UpdateRecord();
        EleAttrsWriteColumn(equipment, QStringLiteral("ScheduleName"), name);
        ASSERT_EQ(equipment.UpdateRecord(), 1);
        Assemble();

        const CQORReport* indoor = Section(QStringLiteral("室内设计参数"));
        ASSERT_NE(indoor, nullptr);
        EXPECT_EQ(indoor->Cell(0, indoor->FindField(QStringLiteral("OutsideAirUsed"))->m_Index), QStringLiteral("—"));
        for (const char* table : {"People.grf", "Lighting.grf", "ElectronicEquipment.grf"}) {
            SCOPED_TRACE(table);
            const CQORReport* rows = DetailTable(QString::fromLatin1(table));
            ASSERT_NE(rows, nullptr);
            for (const char* field : {"SchedulePeak", "BeginTime", "EndTime"}) {
                const CQORReportField* column = rows->FindField(QString::fromLatin1(field));
                ASSERT_NE(column, nullptr) << field;
                EXPECT_EQ(rows->Cell(0, column->m_Index), QStringLiteral("—")) << field;
            }
        }
    }
}

TEST_F(BookSectionsTest, AStoppedStatisticsSectionLeavesTheNextBookStartingAtItsFirstRow)
{
    SetDesignType(3);
    m_parameters.StatisticsType = 1;
    CNodeData* storey = Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1"));
    Room(storey, QStringLiteral("R1"), 20, true);
    Room(storey, QStringLiteral("R2"), 30, true);
    OnlySections({192, 613});
    m_engine.FailAt = 2;
    AssembleCalculated();
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("封面")});
    EXPECT_EQ(StatisticsCursor().Row, 0);

    m_engine = RecordingRoomEngine();
    AssembleCalculated();
    CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->RecordCount(), 2);
    EXPECT_EQ(section->Cell(1, 1), QStringLiteral("30.00"));
}

TEST_F(BookSectionsTest, TheHourlySummaryOfTwoBuildingsDividesTheirSumByTheirAreas)
{
    SetDesignType(3);
    SetDefault(QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("1"));
    m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from tbl_registry where f_key='PrintAllBuilding'")));
    m_project.ExecSQL(
        CSQLStatement(QStringLiteral("insert into tbl_registry (f_key, f_value) values ('PrintAllBuilding', '1')")));
    for (const auto& [name, area] : {std::pair{QStringLiteral("A"), 20.0}, std::pair{QStringLiteral("B"), 30.0}}) {
        CNodeData* building = Building(name, false);
        Element<CBuilding>(building).IsOutputLoadHourlyData = 1;
        Element<CBuilding>(building).UpdateRecord();
        CNodeData* storey = Storey(building, QStringLiteral("F1"));
        Element<CStorey>(storey).IsOutputLoadHourlyData = 0;
        Element<CStorey>(storey).UpdateRecord();
        Room(storey, QStringLiteral("R"), area);
    }
    OnlySections({310});
    UntickHourlyItems();
    SetFlags({311, 318}, 1);
    m_parameters.TimePeriodType = 0;
    m_parameters.TimeBeginning = 12;
    m_parameters.TimeEnd = 12;
    m_engine.PumpLoad = 0;
    AssembleCalculated();
    const CQORReport* section = m_bookReport->SubReport(2);
    // Each room and building, then the summary.
    ASSERT_EQ(section->SubReportCount(), 5);
    const CQORReport& summary = *section->SubReport(4);
    EXPECT_EQ(summary.Parameter(QStringLiteral("Name")), QStringLiteral("大楼汇总"));
    // 50 W over 50 m²: 1 W/m², not the sum of the buildings' own indexes.
    EXPECT_EQ(summary.Cell(0, 13), QStringLiteral("    50    "));
    EXPECT_EQ(summary.Cell(1, 13), QStringLiteral("    1     "));
}

TEST_F(BookSectionsTest, TheLandscapeBoxesAndTheReportStyleDecideHowTheWideSectionsPrint)
{
    SetDesignType(3);
    CNodeData* room = Room(Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1")), QStringLiteral("R1"), 20, true);
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    m_parameters.StatisticsType = 1;
    OnlySections({192, 310});
    UntickHourlyItems();
    SetFlags({311}, 1);
    const auto setRegistry = [this](const char* key, const char* value) {
        m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from tbl_registry where f_key = ?"), {QString::fromLatin1(key)}));
        if (value)
            m_project.ExecSQL(CSQLStatement(QStringLiteral("insert into tbl_registry (f_key, f_value) values (?, ?)"),
                                            {QString::fromLatin1(key), QString::fromLatin1(value)}));
    };
    // No landscape key yet (as in a new project) prints upright; a style other than 1 (a new project
    // holds 0, the output dialog stores 1) writes the nodes' rows into the section's table.
    const struct
    {
        const char* landscape;
        const char* style;
        bool printsLandscape;
        bool nodeReports;
    } cases[] = {{nullptr, "1", false, true},
                 {"0", "0", false, false},
                 {"1", "0", true, false},
                 {"1", "1", true, true},
                 {"1", nullptr, true, false}};
    for (const auto& c : cases) {
        setRegistry("Landscape_TotalCal", c.landscape);
        setRegistry("Landscape_DetailedCal", c.landscape);
        setRegistry("DetailedPrintStype", c.style);
        m_engine = RecordingRoomEngine();
        AssembleCalculated();
        const QString name = QStringLiteral("%1/%2").arg(c.landscape).arg(c.style);
        ASSERT_EQ(Titles().size(), 4) << name.toStdString();
        CQORReport* statistics = Section(QStringLiteral("负荷统计数据 单位:W"));
        CQORReport* hourly = m_bookReport->SubReport(3);
        ASSERT_NE(statistics, nullptr);
        EXPECT_EQ(statistics->m_Landscape, c.printsLandscape) << name.toStdString();
        EXPECT_EQ(statistics->m_PageBreakFlag, !c.printsLandscape) << name.toStdString();
        EXPECT_EQ(hourly->m_Landscape, c.printsLandscape) << name.toStdString();
        // The room, its storey and its building (flagged for hourly loads as they come).
        if (c.nodeReports) {
            ASSERT_EQ(hourly->SubReportCount(), 3) << name.toStdString();
            EXPECT_EQ(hourly->SubReport(0)->m_Landscape, c.printsLandscape);
            EXPECT_EQ(hourly->SubReport(0)->Parameter(QStringLiteral("Name")), Path(room));
        } else {
            // The node's rows in the section's table, after its title.
            EXPECT_EQ(hourly->SubReportCount(), 0) << name.toStdString();
            ASSERT_EQ(hourly->RecordCount(), 3) << name.toStdString();
            EXPECT_EQ(hourly->Cell(0, 0), Path(room));
            EXPECT_EQ(hourly->Cell(0, 1).trimmed(), QStringLiteral("总冷负荷(全热)"));
            EXPECT_EQ(hourly->Cell(0, 12 + 2).trimmed(), QStringLiteral("20"));
        }
    }
}

TEST_F(BookSectionsTest, EveryDesignTypeOffersTheStatisticsAndTheHourlyPartKeepsItsPage)
{
    Storey(Building(QStringLiteral("A")), QStringLiteral("F1"));
    for (int type = 0; type <= 8; ++type) {
        SetDesignType(type);
        EXPECT_TRUE(m_options.IsOutput(192)) << type;
    }
    // The types without hourly results: the part's page and an empty section under it.
    for (int type : {0, 1, 6}) {
        SetDesignType(type);
        OnlySections({310});
        Assemble();
        EXPECT_EQ(Titles(), (QStringList{"封面", "一、负荷逐时数据 单位:W", "负荷逐时数据"})) << type;
        EXPECT_EQ(m_bookReport->SubReport(2)->RecordCount(), 0);
    }
}

TEST_F(BookSectionsTest, TheWebPageBookHeadsTheTablesOfEachRoomAndNode)
{
    SetDesignType(3);
    CNodeData* storey = Storey(Building(QStringLiteral("A"), false), QStringLiteral("F1"));
    QList<CNodeData*> rooms;
    for (const QString& name : {QStringLiteral("R1"), QStringLiteral("R2")}) {
        CNodeData* room = Room(storey, name, 20);
        Element<CRoom>(room).IsOutputLoadHourlyData = 1;
        Element<CRoom>(room).UpdateRecord();
        Make(room, 4);
        rooms << room;
    }
    OnlySections({80, 310});
    SetFlags({81, 82}, 1);
    UntickHourlyItems();
    SetFlags({311}, 1);
    AssembleCalculated();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(m_bookReport->WriteHtmlReport(buffer, QString(), QStringLiteral("DID-IVOV")));
    const QString page = CGbkCodec::FromGbk(buffer.data());
    // Each room heads its people table and its hourly table; the hourly one has its peaks below.
    for (CNodeData* room : rooms)
        EXPECT_EQ(page.count(QStringLiteral("<h5><p>%1</p></h5>").arg(Path(room))), 2) << Path(room).toStdString();
    EXPECT_EQ(page.count(QStringLiteral("</h5><small><p>房间用途:")), 2);
}

// By air system, a room of no system is listed after the systems with the sum of such rooms, so that
// the building's total is accounted for; the systems' rows stay as they were. A room of an outdoor-air
// system alone is in that system's rows.
TEST_F(BookSectionsTest, StatisticsBySystemListTheRoomsOfNoSystemAfterTheSystems)
{
    SetDesignType(3);
    m_parameters.StatisticsType = 0;
    CNodeData* building = Building(QStringLiteral("A"));
    CNodeData* storey = Storey(building, QStringLiteral("F1"));
    m_engine.PumpLoad = 0;
    const struct
    {
        const char* Room;
        double Area;
        const char* Primary;
        const char* Outdoor;
    } rooms[] = {{"R1", 20, "S1", ""}, {"R2", 30, "", ""}, {"R3", 15, "", "X"}, {"R4", 12, "", ""}};
    std::map<QString, QString> paths;
    for (const auto& r : rooms) {
        CNodeData* node = Room(storey, QString::fromUtf8(r.Room), r.Area);
        Element<CRoom>(node).PrimaryAirSystemName = QString::fromUtf8(r.Primary);
        Element<CRoom>(node).OutsideAirSystemName = QString::fromUtf8(r.Outdoor);
        Element<CRoom>(node).UpdateRecord();
        paths[QString::fromUtf8(r.Room)] = Path(node);
    }
    OnlySections({192});
    AssembleCalculated();
    const CQORReport* section = Section(QStringLiteral("负荷统计数据 单位:W"));
    ASSERT_NE(section, nullptr);
    QStringList rows;
    for (int row = 0; row < section->RecordCount(); ++row)
        rows << section->Cell(row, 0) + QLatin1Char(' ') + section->Cell(row, 1);
    // Each room's load is its area: the rooms of no system sum 30 + 12, the building 77.
    EXPECT_EQ(rows, (QStringList{paths["R1"] + QStringLiteral(" 20.00"), QStringLiteral("S1 20.00"),
                                 paths["R3"] + QStringLiteral(" 15.00"), QStringLiteral("X 15.00"),
                                 paths["R2"] + QStringLiteral(" 30.00"), paths["R4"] + QStringLiteral(" 12.00"),
                                 QStringLiteral("不属于任何空调系统的房间 42.00"), Path(building) + QStringLiteral(" 77.00")}));
    const QString notes = section->Notes().join(QLatin1Char('\n'));
    EXPECT_TRUE(notes.contains(QStringLiteral("不属于任何空调系统"))) << notes.toStdString();
}
