// The calculation book: which sections it holds and how they are numbered, a stop and a failure
// on the way, and the rows of the cover, project, weather, indoor design, envelope and formula
// sections.
#include "calc/CCalMsgOutput.h"
#include "library/CWallParameters.h"
#include "model/CBuilding.h"
#include "model/CGround.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CCalculationBook.h"
#include "report/engine/CQORReport.h"
#include "tests/report/BookFixture.h"
#include "tests/report/ReportTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {
// Sets up small projects and checks the calculation book printed from them. The helpers hang
// buildings, storeys, rooms and walls under the fixture's root, filling an element's fields first
// and calling UpdateRecord last. A test then ticks sections by number, sets flags and parameters,
// and calls Assemble, which fills m_bookReport. Results are read back as titles, as cells, or as
// rows joined by commas and bars. Many tests change one setting and assemble again, so reports
// have to be fetched anew after each Assemble.
class CalculationBookTest : public BookFixture
{
protected:
    CNodeData* Building(const QString& name)
    {
        CNodeData* node = Make(&Root(), 1, name);
        Element<CBuilding>(node).Name = name;
        Element<CBuilding>(node).UpdateRecord();
        return node;
    }
    // StoreyArea stays 0 so that the rooms supply the floor area: three storeys with one 100 m²
    // room each print 300.00 in the project information test. The default height of 3 m feeds the
    // building height in the same way.
    CNodeData* Storey(CNodeData* building, const QString& name, bool belowGround = false, double height = 3)
    {
        CNodeData* node = Make(building, 2, name);
        auto& storey = Element<CStorey>(node);
        storey.IsBelowGroundStorey = belowGround ? 1 : 0;
        storey.StoreyHeight = height;
        storey.StoreyArea = 0;
        storey.UpdateRecord();
        return node;
    }
    // The area is given directly as a number, and the room is marked for the indoor design table,
    // so a test that wants it left out has to clear IsOutputIndoorParameter afterwards. Use 1 is
    // the one the indoor design table prints as 办公室.
    CNodeData* Room(CNodeData* storey, const QString& name, double area = 20, int use = 1)
    {
        CNodeData* node = Make(storey, 3, name);
        auto& room = Element<CRoom>(node);
        room.IsLWInputArea = 1;
        room.Area = area;
        room.RoomUse = use;
        room.ACRoomQuantity = 1;
        room.IsOutputIndoorParameter = 1;
        room.UpdateRecord();
        return node;
    }
    // An outside wall of the construction, with a window of the glazing when one is given.
    void Wall(CNodeData* room, int wallRecord, int windowRecord = 0)
    {
        CNodeData* wall = Make(room, COutsideWall::TypeCode);
        Element<COutsideWall>(wall).material_id = wallRecord;
        Element<COutsideWall>(wall).UpdateRecord();
        // Zero stands for no window. The window is made as a child of the wall, not of the room.
        if (windowRecord) {
            CNodeData* window = Make(wall, COutsideWindow::TypeCode);
            Element<COutsideWindow>(window).material_id = windowRecord;
            Element<COutsideWindow>(window).UpdateRecord();
        }
    }
    // Returns the new record's ID, which Wall stores as material_id. The 14 values follow the
    // order of the column list, so both have to change together. Summer and winter figures differ
    // on purpose, 12.5 against 13.5 for example, so a row that took the wrong season's column
    // would show. No layers are stored, so the table can only print the record's own figures.
    int WallRecord(const QString& name, double kSummer, double kWinter)
    {
        return AddRecord(QStringLiteral("OutsideWall_Lib"),
                         QStringLiteral("Name,Deta,K_S,K_W,Beta,D,v_S,v_W,Kesi_S,Kesi_W,vn_S,vn_W,Kesin_S,Kesin_W"),
                         {name, 240, kSummer, kWinter, 0.35, 3.1, 12.5, 13.5, 8.2, 8.4, 1.6, 1.7, 2.5, 2.6});
    }
    // Dereferences the section directly, so it may be called only after an Assemble with section
    // 67 ticked. The heading is given without its leading number, which depends on the other
    // ticked sections.
    QString EnvelopeRows() { return Rows(*Section(QStringLiteral("围护结构参数"))); }
};
} // namespace

TEST_F(CalculationBookTest, SectionsAreNumberedOverThoseTickedAndTheFirstStartsAPage)
{
    Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层"));
    struct SCase
    {
        std::vector<int> ticked;
        // The load unit shown in the titles: 0 prints W and 1 prints kcal/h.
        int unit;
        QStringList titles;
    };
    // Numbers run over the ticked sections alone: with 19 and 79 ticked the weather section is 一
    // and the formulas are 二, whatever lies between them. The cover has no number and is there
    // even with nothing ticked. Option 310 adds two titles, a numbered part page carrying the unit
    // and then the hourly report itself without a number.
    const SCase cases[] = {
        {{}, 0, {"封面"}},
        {{19, 79}, 0, {"封面", "一、室外气象参数", "二、负荷计算方法及公式"}},
        // A part's page takes its number even when nothing follows it.
        {{80}, 0, {"封面", "一、负荷详细计算参数"}},
        {{10, 310}, 1, {"封面", "一、建筑概况", "二、负荷逐时数据 单位:kcal/h", "负荷逐时数据"}},
        {{310}, 0, {"封面", "一、负荷逐时数据 单位:W", "负荷逐时数据"}},
        {{10, 19, 38, 67, 79}, 0,
         {"封面", "一、建筑概况", "二、室外气象参数", "三、室内设计参数", "四、围护结构参数",
          "五、负荷计算方法及公式"}},
    };
    for (const SCase& c : cases) {
        OnlySections(c.ticked);
        m_parameters.Unit = c.unit;
        Assemble();
        EXPECT_EQ(Titles(), c.titles) << c.titles.join(' ').toStdString();
        for (int i = 0; i < m_bookReport->SubReportCount(); ++i) {
            const auto& headers = m_bookReport->SubReport(i)->ReportObject().ReportHeaders();
            // Index 0 is the cover, so index 1 is the first section after it and the only one
            // whose leading report header may ask for a new page. With nothing ticked the loop
            // meets the cover alone and checks that it does not ask for one.
            EXPECT_EQ(!headers.empty() && headers.front()->newPage == 2, i == 1)
                << c.titles.join(' ').toStdString() << " section " << i;
        }
        // The error line that a failing section writes would land here, so an empty list shows
        // that every section of the case was built.
        EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
    }
}

TEST_F(CalculationBookTest, AStopEndsTheBookAfterTheSectionInHand)
{
    Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层"));
    OnlySections({10, 19, 38, 67, 79});
    // The stop is raised by the message form when the line announcing the indoor design section
    // appears. The factory has to be in place before Assemble runs, because the form is made
    // through it.
    CCalMsgOutput::SetFormFactory([this](QObject*) -> std::unique_ptr<CMsgOutputFormBase> {
        return std::make_unique<StopAtLine>(m_form, QStringLiteral("正在处理室内设计参数"));
    });
    Assemble();
    // The announced section is missing along with the two ticked after it, while the two finished
    // before the stop stay in the book.
    EXPECT_EQ(Titles(), (QStringList{"封面", "一、建筑概况", "二、室外气象参数"}));
    // A stop is not treated as a failure, so no error line is written.
    EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
}

TEST_F(CalculationBookTest, AFailingSectionIsReportedAndTheBookKeepsWhatWasBuilt)
{
    Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层"));
    OnlySections({10, 19, 38});
    // Taking the weather object away makes the second of the three ticked sections fail. The
    // project section before it survives, and the indoor design section after it is not built
    // either.
    m_weather.reset();
    Assemble();
    EXPECT_EQ(Titles(), (QStringList{"封面", "一、建筑概况"}));
    EXPECT_EQ(m_calcHost.OutputLines, QStringList{QStringLiteral("1:系统发生异常，请与我们联系,谢谢!!!")});
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    // The output line is a general apology, while the message box carries the detail, here the
    // name of the class that could not be used.
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("CLIB_WeatherParameter")));
}

TEST_F(CalculationBookTest, TheCoverCarriesTheProjectAndTheSignatureLines)
{
    m_parameters.ProjectName = QStringLiteral("示例工程");
    m_parameters.ProjectNumber = QStringLiteral("2024-08");
    m_parameters.Owner = QStringLiteral("某建设单位");
    m_parameters.Designer = QStringLiteral("张工");
    m_parameters.Checker = QStringLiteral("李工");
    m_parameters.Examiner = QStringLiteral("王工");
    // The design institute's name comes from the stored defaults, unlike the other cover entries,
    // which are read from the parameters.
    m_defaults.SetValue(QStringLiteral("DesignerName"), QStringLiteral("某设计院"));
    OnlySections({});
    Assemble();
    const CQORReport& cover = *m_bookReport->SubReport(0);
    EXPECT_EQ(cover.Parameter(QStringLiteral("DesignerName")), QStringLiteral("某设计院"));
    EXPECT_EQ(cover.Parameter(QStringLiteral("DesignTypeName")), QStringLiteral("空调负荷详细计算"));
    EXPECT_EQ(Rows(cover), QStringLiteral("工程名称:,示例工程|工程编号:,2024-08|建设单位:,某建设单位|"
                                          "计算人 :张工,签名：,日期:|校对人 :李工,签名：,日期:|审定人 :王工,签名：,日期:"));

    // The project's design date fills the date column.
    m_parameters.DesignDate = QDate(2026, 3, 9);
    Assemble();
    EXPECT_TRUE(
        Rows(*m_bookReport->SubReport(0)).endsWith(QStringLiteral("审定人 :王工,签名：,日期:2026年3月9日")));

    // Switching off these two flags removes the project number row and the date column. The date
    // cell disappears from the signature rows altogether instead of staying empty, and the
    // signature cells remain.
    SetFlags({9, 3}, 0);
    Assemble();
    EXPECT_EQ(Rows(*m_bookReport->SubReport(0)),
              QStringLiteral("工程名称:,示例工程|建设单位:,某建设单位|计算人 :张工,签名：|校对人 :李工,签名：|"
                             "审定人 :王工,签名："));
}

TEST_F(CalculationBookTest, ProjectInformationCountsStoreysAndTakesTheLargerArea)
{
    CNodeData* building = Building(QStringLiteral("办公楼"));
    auto& element = Element<CBuilding>(building);
    element.GroundArea = 800;
    element.BelowGroundBuildingArea = 500;
    // A height of 0 means none was entered, which lets the book add up the storeys instead.
    element.BuildingHeight = 0;
    element.UpdateRecord();
    for (int i = 0; i < 3; ++i)
        Room(Storey(building, QStringLiteral("地上%1").arg(i + 1)), QStringLiteral("房间"), 100);
    CNodeData* basement[] = {Storey(building, QStringLiteral("地下1"), true, 4),
                             Storey(building, QStringLiteral("地下2"), true, 4)};
    // The two basement rooms sum to 420 m², less than the 500 m² entered on the building, so the
    // entered figure prints. The pointers are kept so that the rooms can be enlarged below.
    CNodeData* rooms[] = {Room(basement[0], QStringLiteral("车库1"), 210), Room(basement[1], QStringLiteral("车库2"), 210)};
    OnlySections({10});
    Assemble();
    // A building's height counts its storeys above ground only: 3 x 3 m, not 17 m.
    EXPECT_EQ(Rows(*Section(QStringLiteral("建筑概况"))),
              QStringLiteral("建筑数量,1|建筑名称,办公楼|地上层数,3|地下层数,2|占地面积(m^2),800.00|"
                             "地上建筑面积(m^2),300.00|地下建筑面积(m^2),500.00|建筑高度(m),9.00"));

    // Two rooms of 260 m² make 520 m², which now exceeds the entered 500 m², so the sum of the
    // rooms is printed.
    for (CNodeData* room : rooms) {
        Element<CRoom>(room).Area = 260;
        Element<CRoom>(room).UpdateRecord();
    }
    Assemble();
    EXPECT_TRUE(Rows(*Section(QStringLiteral("建筑概况"))).contains(QStringLiteral("地下建筑面积(m^2),520.00")));
}

TEST_F(CalculationBookTest, WeatherRowsFollowTheOptionsInOrder)
{
    m_weather->City = QStringLiteral("北京");
    m_weather->Latitude = 39.8;
    m_weather->MaximumFrozenEarthDepth = 66;
    OnlySections({19});
    // A switched-off option drops its whole row. Three rows are left, and they keep the order of
    // the table even though the rows between them are gone.
    SetFlags({20, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}, 0);
    Assemble();
    EXPECT_EQ(Rows(*Section(QStringLiteral("室外气象参数"))),
              QStringLiteral("城市,北京|纬度,39.80|最大冻土深度(cm),66.00"));
}

TEST_F(CalculationBookTest, IndoorDesignPrintsRoomsOrRoomUses)
{
    CNodeData* building = Building(QStringLiteral("办公楼"));
    Element<CBuilding>(building).IsOutputIndoorParameter = 1;
    Element<CBuilding>(building).UpdateRecord();
    CNodeData* storey = Storey(building, QStringLiteral("一层"));
    Element<CStorey>(storey).IsOutputIndoorParameter = 0;
    Element<CStorey>(storey).UpdateRecord();
    CNodeData* counted = Room(storey, QStringLiteral("办公室A"), 48);
    // Input type 2 takes the figure as the number of people in the room: 12 people on 48 m² give
    // 0.25 people per m².
    Element<CRoom>(counted).InputTypeofPeopleDensity = 2;
    Element<CRoom>(counted).PeopleDensity = 12;
    Element<CRoom>(counted).UpdateRecord();
    CNodeData* perPerson = Room(storey, QStringLiteral("办公室B"), 20);
    // Input type 1 takes the figure as m² per person: 4 m² each give 1 / 4 = 0.25. Both rooms
    // therefore print the same density from different entries.
    Element<CRoom>(perPerson).InputTypeofPeopleDensity = 1;
    Element<CRoom>(perPerson).PeopleDensity = 4;
    Element<CRoom>(perPerson).UpdateRecord();
    // No room use has the ID 999, so this room yields no row in either form of the table.
    Room(storey, QStringLiteral("无用途"), 20, 999);
    CNodeData* hidden = Room(storey, QStringLiteral("不输出"), 20);
    Element<CRoom>(hidden).IsOutputIndoorParameter = 0;
    Element<CRoom>(hidden).UpdateRecord();
    OnlySections({38});
    // Use, area and people only.
    for (int id = 51; id <= 66; ++id)
        if (id != 58)
            SetFlags({id}, 0);

    Assemble();
    // The building is marked for the path, the storey is not.
    const QString path = building->Caption() + QLatin1Char('~');
    // Two of the four rooms print. Columns that are switched off stay in the row as empty cells,
    // so the density keeps its index 10.
    EXPECT_EQ(Rows(*Section(QStringLiteral("室内设计参数"))).toStdString(),
              (path + counted->Caption() + QStringLiteral(",办公室,48.00,,,,,,,,0.25|") + path + perPerson->Caption() +
               QStringLiteral(",办公室,20.00,,,,,,,,0.25"))
                  .toStdString());

    // Type 1 prints one row per room use instead of one per room. Both offices share use 1 and so
    // fall into a single record, whose room and area cells are empty because it stands for no
    // particular room.
    m_parameters.InRoomDesignParamType = 1;
    Assemble();
    const CQORReport& byUse = *Section(QStringLiteral("室内设计参数"));
    ASSERT_EQ(byUse.RecordCount(), 1);
    EXPECT_EQ(byUse.Cell(0, 0), QString());
    EXPECT_EQ(byUse.Cell(0, 1), QStringLiteral("办公室"));
    EXPECT_EQ(byUse.Cell(0, 2), QString());
    EXPECT_FALSE(byUse.Cell(0, 10).isEmpty());

    // The shipped use gives no heating humidity: a dash, not 0; a room that has one prints it.
    SetFlags({65}, 1);
    Assemble();
    EXPECT_EQ(Section(QStringLiteral("室内设计参数"))->Cell(0, 17), QStringLiteral("—"));
    m_parameters.InRoomDesignParamType = 0;
    Element<CRoom>(counted).WinterHeatingRH = 35;
    Element<CRoom>(counted).UpdateRecord();
    Assemble();
    const CQORReport& byRoom = *Section(QStringLiteral("室内设计参数"));
    ASSERT_EQ(byRoom.RecordCount(), 2);
    EXPECT_EQ(byRoom.Cell(0, 17), QStringLiteral("35.00"));
    EXPECT_EQ(byRoom.Cell(1, 17), QStringLiteral("—"));

    // The fresh air prints with the unit it was entered in, per room.
    SetFlags({60}, 1);
    // Type 2 is an air flow for the whole room in m³/h, and type 0 is a flow per person. The unit
    // is written into the cell because the rows of one column can differ in it.
    Element<CRoom>(counted).InputTypeofOutsideAirSupply = 2;
    Element<CRoom>(counted).OutsideAirSupply = 600;
    Element<CRoom>(counted).UpdateRecord();
    Element<CRoom>(perPerson).InputTypeofOutsideAirSupply = 0;
    Element<CRoom>(perPerson).OutsideAirSupply = 30;
    Element<CRoom>(perPerson).UpdateRecord();
    Assemble();
    const CQORReport& withAir = *Section(QStringLiteral("室内设计参数"));
    EXPECT_EQ(withAir.Cell(0, 12), QStringLiteral("600.00 m³/h"));
    EXPECT_EQ(withAir.Cell(1, 12), QStringLiteral("30.00 m³/(h·人)"));

    // A use whose density is entered in m² per person prints that unit under the 人/m² head.
    m_project.ExecSQL(CSQLStatement(
        QStringLiteral("update RoomOccupation set PeopleDensity = 8, PeopleDensityUnit = 1 where ID = 1")));
    m_parameters.InRoomDesignParamType = 1;
    Assemble();
    // The row of a use keeps the entered figure and names its unit, whereas the row of a room
    // converted 4 m² per person to 0.25.
    EXPECT_EQ(Section(QStringLiteral("室内设计参数"))->Cell(0, 10), QStringLiteral("8.00 m²/人"));
}

TEST_F(CalculationBookTest, EnteredValuesPrintEveryDecimalTheyHoldInTheTablesTheHeadsAndTheWorkbook)
{
    CNodeData* storey = Storey(Building(QStringLiteral("病房楼")), QStringLiteral("一层"));
    CNodeData* ward = Room(storey, QStringLiteral("病房"), 24);
    auto& room = Element<CRoom>(ward);
    // Type 0 is people per m², the unit of the column head, so the figure prints without
    // conversion. 0.125 has three decimals, which makes any rounding to two visible.
    room.InputTypeofPeopleDensity = 0;
    room.PeopleDensity = 0.125;
    room.IsOutputLoadHourlyData = 1;
    room.UpdateRecord();
    SetDesignType(3);
    OnlySections({38, 310});
    for (int id = 51; id <= 66; ++id)
        SetFlags({id}, id == 58 ? 1 : 0);
    RecordingRoomEngine engine;
    Assemble(&engine);

    EXPECT_EQ(Section(QStringLiteral("室内设计参数"))->Cell(0, 10), QStringLiteral("0.125"));
    // The hourly part comes last in the book, and its own sub-reports hold the rooms. The ward is
    // the only room, so it is the first of them.
    const CQORReport* hourly = m_bookReport->SubReport(m_bookReport->SubReportCount() - 1);
    ASSERT_GT(hourly->SubReportCount(), 0);
    EXPECT_TRUE(hourly->SubReport(0)->Parameter(QStringLiteral("strParams")).contains(QStringLiteral("人员密度:0.125人/m^2")))
        << hourly->SubReport(0)->Parameter(QStringLiteral("strParams")).toStdString();

    // The workbook holds the number as entered, not the 0.13 of two decimals.
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(m_bookReport->ExportReport(file, static_cast<int>(ReportExportType::Xls), nullptr));
    const SWorkbook book = ReadWorkbook(file);
    QStringList densities;
    // The search takes every cell starting with 0.1, so a rounded 0.13 would be caught as well and
    // break the comparison. It also requires that the density stands in exactly one cell of the
    // workbook.
    for (const QMap<QString, QString>& cells : book.cells)
        for (const QString& value : cells)
            if (value.startsWith(QStringLiteral("0.1")))
                densities << value;
    EXPECT_EQ(densities, QStringList{QStringLiteral("0.125")});
}

TEST_F(CalculationBookTest, EnvelopePrintsEachConstructionOnceWithItsSeasons)
{
    const int wall = WallRecord(QStringLiteral("外墙A"), 0.6, 0.65);
    // Another construction of the same name is another construction: it is printed too.
    const int sameName = WallRecord(QStringLiteral("外墙A"), 0.45, 0.5);
    const int window = AddRecord(QStringLiteral("OutsideWindow_Lib"), QStringLiteral("Name,K_S,K_W"),
                                 {QStringLiteral("窗A"), 2.8, 3.0});
    CNodeData* storey = Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层"));
    Wall(Room(storey, QStringLiteral("房间1")), wall, window);
    // This wall repeats the record used in room 1, and room 3 repeats both wall and window. None
    // of them may add rows, since a construction is recognised by its record and not by where it
    // is used.
    Wall(Room(storey, QStringLiteral("房间2")), wall);
    Wall(Room(storey, QStringLiteral("房间3")), wall, window);
    Wall(Room(storey, QStringLiteral("房间4")), sameName);
    OnlySections({67});

    Assemble();
    // Constructions appear in the order in which the rooms first use them. The last column is the
    // resistance 1 / K: 1 / 0.6 = 1.67 and 1 / 0.65 = 1.54. A window has no thickness or thermal
    // inertia figures, so those cells hold a dash.
    EXPECT_EQ(EnvelopeRows(),
              QStringLiteral("外墙(夏季),外墙A,240.00,0.60,0.35,12.50,8.20,1.60,2.50,3.10,1.67|"
                             "外墙(冬季),外墙A,240.00,0.65,0.35,13.50,8.40,1.70,2.60,3.10,1.54|"
                             "外窗(夏季),窗A,-,2.80,-,-,-,-,-,-,0.36|外窗(冬季),窗A,-,3.00,-,-,-,-,-,-,0.33|"
                             "外墙(夏季),外墙A,240.00,0.45,0.35,12.50,8.20,1.60,2.50,3.10,2.22|"
                             "外墙(冬季),外墙A,240.00,0.50,0.35,13.50,8.40,1.70,2.60,3.10,2.00"));
    EXPECT_TRUE(m_calcHost.Messages.isEmpty());

    // Design type 6 is a heating book, which leaves out the summer rows. The output options belong
    // to the design type, so they are loaded again after it changes.
    m_parameters.DesignType = 6;
    m_options.LoadOutputParams();
    Assemble();
    EXPECT_EQ(EnvelopeRows(),
              QStringLiteral("外墙(冬季),外墙A,240.00,0.65,0.35,13.50,8.40,1.70,2.60,3.10,1.54|"
                             "外窗(冬季),窗A,-,3.00,-,-,-,-,-,-,0.33|"
                             "外墙(冬季),外墙A,240.00,0.50,0.35,13.50,8.40,1.70,2.60,3.10,2.00"));
}

// A construction whose values its layers gave loads the cooling types through the periodic response
// of those layers, not through its GB 50176 β and ξ: the table prints what the loads used and the
// note the GB values beside it; a heating book, whose loads use neither, prints the record's.
TEST_F(CalculationBookTest, EnvelopePrintsTheDecrementAndLagTheCoolingLoadsUsed)
{
    // 240 brick and 50 EPS outside, as the demonstration project's wall.
    const std::vector<SWallLayer> layers = {{QStringLiteral("内表面"), 1, 0, 8.7, 1, 0, 0},
                                            {QStringLiteral("石灰砂浆"), 0, 20, 0.81, 1, 1600, 1.05},
                                            {QStringLiteral("粘土砖"), 0, 240, 0.81, 1, 1800, 1.05},
                                            {QStringLiteral("聚苯板"), 0, 50, 0.042, 1, 20, 1.38},
                                            {QStringLiteral("外表面"), 2, 0, 23, 1, 0, 0}};
    const SWallParameters gb = ComputeWallParameters(layers);
    const SPeriodicResponse iso = ComputePeriodicResponse(layers);
    // The two methods have to differ by more than half an hour for this wall, otherwise the checks
    // below could not tell which of them the table printed.
    ASSERT_GT(std::abs(iso.Lag - gb.Xi), 0.5f);
    // The thickness of 310 is the sum of the layers, 20 + 240 + 50. The values go through
    // StoredReal here and in the expectations, so that both sides carry the same rounding before
    // they are cut to two decimals.
    const int wall = AddRecord(QStringLiteral("OutsideWall_Lib"), QStringLiteral("Name,Deta,K_S,K_W,Beta,D,Kesi_S,Kesi_W"),
                               {QStringLiteral("砖墙保温"), 310, StoredReal(gb.K), StoredReal(gb.K),
                                StoredReal(gb.Beta), StoredReal(gb.D), StoredReal(gb.Xi), StoredReal(gb.Xi)});
    // The layers are tied to the wall record through StructID and keep their order in ItemIndex,
    // from the inner surface to the outer. They are what the periodic response is computed from;
    // the wall record alone holds only the GB values.
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const SWallLayer& l = layers[static_cast<std::size_t>(i)];
        m_project.ExecSQL({"insert into Material_detail (StructID, MaterialID, Type, ComType, Name, deta, lamda, "
                           "pho, cp, ItemIndex, Multiplier) values (?, 0, 0, ?, ?, ?, ?, ?, ?, ?, 1)",
                           {wall, l.ComType, l.Name, l.Thickness, l.Lambda, l.Density, l.SpecificHeat, i}});
    }
    Wall(Room(Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层")), QStringLiteral("房间1")), wall);
    OnlySections({67});
    auto two = [](double v) { return QString::number(v, 'f', 2); };

    Assemble();
    const CQORReport& cooling = *Section(QStringLiteral("围护结构参数"));
    EXPECT_EQ(cooling.Cell(0, 4), two(iso.Decrement));
    EXPECT_EQ(cooling.Cell(0, 6), two(iso.Lag));
    // Row 0 is summer and row 1 is winter. In a cooling book the winter row prints the lag of the
    // periodic response too.
    EXPECT_EQ(cooling.Cell(1, 6), two(iso.Lag));
    ASSERT_EQ(cooling.Notes().size(), 1);
    EXPECT_TRUE(cooling.Notes()[0].contains(QStringLiteral("ν、νn、ξn均为GB 50176计算值")));
    EXPECT_TRUE(cooling.Notes()[0].contains(
        QStringLiteral("砖墙保温（外墙）β %1、ξ %2 h").arg(two(StoredReal(gb.Beta)), two(StoredReal(gb.Xi)))))
        << cooling.Notes()[0].toStdString();

    m_parameters.DesignType = 6;
    m_options.LoadOutputParams();
    Assemble();
    // Fetched again because the second Assemble built a new book.
    const CQORReport& heating = *Section(QStringLiteral("围护结构参数"));
    EXPECT_EQ(heating.Cell(0, 4), two(StoredReal(gb.Beta)));
    EXPECT_EQ(heating.Cell(0, 6), two(StoredReal(gb.Xi)));
    // The heating loads use no decrement or lag: the note says the columns are the GB values.
    ASSERT_EQ(heating.Notes().size(), 1);
    EXPECT_TRUE(heating.Notes()[0].startsWith(QStringLiteral("β、ν、ξ、νn、ξn为构造的GB 50176计算值")))
        << heating.Notes()[0].toStdString();
}

TEST_F(CalculationBookTest, EnvelopeWithoutHeatTransferPrintsNoResistance)
{
    const int ground = AddRecord(QStringLiteral("Ground_Lib"), QStringLiteral("Name,Deta,K_S,K_W"),
                                 {QStringLiteral("地面A"), 120, 0.0, 0.5});
    CNodeData* room = Room(Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层")), QStringLiteral("房间1"));
    // With K = 0 the resistance 1 / K has no value, so the table prints 0.00 in its place.
    Wall(room, WallRecord(QStringLiteral("绝热墙"), 0, 0));
    CNodeData* slab = Make(room, CGround::TypeCode);
    Element<CGround>(slab).material_id = ground;
    Element<CGround>(slab).MaterialName = QStringLiteral("地面A");
    Element<CGround>(slab).UpdateRecord();
    OnlySections({67});
    // Option 73 governs the ν column. The walls show an empty cell there, while the ground rows
    // keep the dash that marks a figure they do not have.
    SetFlags({73}, 0);
    Assemble();
    // The ground shows both cases in one construction: summer K = 0 gives 0.00, and winter K = 0.5
    // gives 1 / 0.5 = 2.00.
    EXPECT_EQ(EnvelopeRows(),
              QStringLiteral("外墙(夏季),绝热墙,240.00,0.00,0.35,,8.20,1.60,2.50,3.10,0.00|"
                             "外墙(冬季),绝热墙,240.00,0.00,0.35,,8.40,1.70,2.60,3.10,0.00|"
                             "地面(夏季),地面A,120.00,0.00,-,-,-,-,-,-,0.00|"
                             "地面(冬季),地面A,120.00,0.50,-,-,-,-,-,-,2.00"));
}

TEST_F(CalculationBookTest, GroundRowsAloneKeepTheColumnsTheyFill)
{
    const int ground = AddRecord(QStringLiteral("Ground_Lib"), QStringLiteral("Name,Deta,K_S,K_W"),
                                 {QStringLiteral("地面A"), 120, 0.4, 0.5});
    CNodeData* room = Room(Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层")), QStringLiteral("房间1"));
    CNodeData* slab = Make(room, CGround::TypeCode);
    Element<CGround>(slab).material_id = ground;
    Element<CGround>(slab).MaterialName = QStringLiteral("地面A");
    Element<CGround>(slab).UpdateRecord();
    OnlySections({67});
    Assemble();
    const CQORReport& envelope = *Section(QStringLiteral("围护结构参数"));
    QStringList used;
    for (int i = 0; i < envelope.FieldCount(); ++i)
        if (envelope.Field(i)->m_Used)
            used << envelope.Field(i)->m_Name;
    // The columns that would hold nothing but dashes are marked unused once no wall is in the
    // table. The page stays landscape even with five columns left.
    EXPECT_EQ(used, (QStringList{"EncloseName", "Name", "Deta", "K", "ChuanReZhu"}));
    EXPECT_TRUE(envelope.m_Landscape);
}

TEST_F(CalculationBookTest, FormulasComeFromTheTextOfTheDesignTypeAndAMissingTextIsSaid)
{
    Storey(Building(QStringLiteral("办公楼")), QStringLiteral("一层"));
    m_parameters.DesignType = 6;
    m_options.LoadOutputParams();
    OnlySections({19, 79});
    QFile text(m_folder.File(QStringLiteral("lib/Loadformula_Heat.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The blank line between heading and formula has to survive as an empty row, seen below as two
    // bars in a row. The line break at the end of the text adds no further row.
    text.write("一、采暖热负荷\r\n\r\nQ = K·F·(tn - tw)\r\n");
    text.close();
    Assemble();
    EXPECT_EQ(Rows(*Section(QStringLiteral("负荷计算方法及公式"))),
              QStringLiteral("一、采暖热负荷||Q = K·F·(tn - tw)"));

    ASSERT_TRUE(QFile::remove(text.fileName()));
    Assemble();
    // Without its text the section keeps its title and number, and its first row says that the
    // file could not be read. This does not count as a failure, so no error line is written.
    EXPECT_EQ(Titles(), (QStringList{"封面", "一、室外气象参数", "二、负荷计算方法及公式"}));
    EXPECT_TRUE(Rows(*Section(QStringLiteral("负荷计算方法及公式"))).startsWith(QStringLiteral("无法读取计算方法及公式文件")));
    EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
}
