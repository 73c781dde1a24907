/*
 * Drives the energy check commands of the main window: the choice of building and standard, the
 * check forms and the report. The tests act through the window's actions or real mouse and key
 * events, then look at the marks in the menus, the rows of tbl_registry in the project file and
 * the message boxes the fixture collects. Modal forms are answered by CModalSteps, whose handlers
 * have to be in place before the command runs. Several tests close the project and open it again,
 * to tell what is stored from what is merely shown.
 */
#include "tests/app/MainWindowFixture.h"

#include "climate/forms/TProject_WeatherParamInput.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "report/forms/TECO_OutWindow.h"
#include "report/forms/TECO_OutsideDoor.h"
#include "report/forms/TFigureParamSet.h"
#include "report/forms/TReport.h"
#include "report/forms/TReportPrintViewer.h"
#include "report/forms/TWinWallRatio.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QFile>
#include <QLabel>

namespace {
// Reads the project file through a connection of its own, so the result is what has been written
// there and not what the program holds in memory. A missing row and an empty value both come back
// as an empty string. The value is taken out before the query and then its connection are closed.
QString RegistryValue(const QString& project, const QString& key)
{
    CDbConnection con(QStringLiteral("EnergyCommandsRead"));
    con.Open(project);
    CDbQuery query(con);
    OpenQueryGuarded(query, CSQLStatement("select f_value from tbl_registry where f_key = ?", {key}));
    const QString value = query.Eof() ? QString() : query.Field(0).toString();
    query.Close();
    con.Close();
    return value;
}
} // namespace

class EnergyCheckCommands : public MainWindowFixture
{
protected:
    // Slots count from 1, as the action names do: slot 2 is act_SetCurBuilder2.
    QAction* BuildingAction(int slot) const
    {
        return m_window->Action(QStringLiteral("act_SetCurBuilder%1").arg(slot));
    }
    // Gives the texts in slot order and skips hidden actions. The list is as fresh as the last
    // refresh, whether that came from act_RefreshBuilerList or from opening the menu.
    QStringList VisibleBuildings() const
    {
        QStringList names;
        for (int slot = 1; slot <= 10; ++slot)
            if (BuildingAction(slot)->isVisible())
                names << BuildingAction(slot)->text();
        return names;
    }
    // "节能计算" opened by the mouse on the menu bar, then "当前计算建筑" in it by its key; null when
    // either does not open.
    QMenu* OpenEnergyMenu() const
    {
        QMenuBar& menus = *m_window->menuBar();
        // Matched by the beginning of the text, so a key mark after the name does not matter.
        for (QAction* action : menus.actions())
            if (action->text().startsWith(QStringLiteral("节能计算"))) {
                QTest::mouseClick(&menus, Qt::LeftButton, {}, menus.actionGeometry(action).center());
                // A menu opened from the menu bar does not block, so its visibility can be tested
                // right after the click.
                return action->menu()->isVisible() ? action->menu() : nullptr;
            }
        return nullptr;
    }
    QMenu* OpenBuildingMenu(QMenu& energyMenu) const
    {
        auto* buildingMenu = m_window->findChild<QMenu*>(QStringLiteral("BuildingMenu"));
        // The key goes to the energy menu itself, which therefore has to be open already; call
        // OpenEnergyMenu first.
        QTest::keyClick(&energyMenu, Qt::Key_Y); // 当前计算建筑(&Y)
        return buildingMenu && buildingMenu->isVisible() ? buildingMenu : nullptr;
    }
    // The refresh has to come first: the small project gets its building after opening, and the
    // refresh is what puts it into slot 1.
    void ChooseFirstBuilding()
    {
        Trigger("act_RefreshBuilerList");
        BuildingAction(1)->trigger();
    }
};

TEST_F(EnergyCheckCommands, BuildingActionsOfferTheFirstTenBuildings)
{
    OpenSmallProject();
    Trigger("act_RefreshBuilerList");
    EXPECT_EQ(VisibleBuildings(), QStringList({"大楼1"}));
    CNodeData& root = CTreeView2DB::Current().Root();
    // Eleven more make twelve buildings, two more than there are slots, so the list has to end at
    // 大楼10.
    for (int i = 0; i < 11; ++i)
        ASSERT_NE(root.CreateChild(1, QString(), nullptr, 0), nullptr);
    Trigger("act_RefreshBuilerList");
    const QStringList shown = VisibleBuildings();
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.first(), "大楼1");
    EXPECT_EQ(shown.last(), "大楼10");

    // Without buildings every action is hidden.
    ASSERT_TRUE(root.DeleteChildren());
    Trigger("act_RefreshBuilerList");
    EXPECT_TRUE(VisibleBuildings().isEmpty());
}

// Buildings placed after the project opened, one of them from the element bar, are in the menu
// "当前计算建筑" as soon as it opens; chosen there, the report prints the area of its rooms.
TEST_F(EnergyCheckCommands, ABuildingPlacedSinceOpeningIsOfferedAtOnceAndReportedByItsRooms)
{
    OpenSmallProject(); // 大楼1 with two rooms of 5 m × 4 m, placed after the project opened
    QTreeWidget& tree = *m_window->TreeWidget();
    CTreeItem* project = CTreeView2DB::Current().Root().TreeItem();
    // The project's node is clicked first because buildings are children of the root.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualItemRect(m_window->WidgetItem(project)).center());
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
    ASSERT_NE(bar, nullptr);
    // Data 1 is the building type, the same number CreateChild takes. The button is pressed twice,
    // yet the menu below lists just one new building, 大楼2.
    for (QAction* action : bar->actions())
        if (action->data().toInt() == 1)
            for (int press = 0; press < 2; ++press)
                QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    ASSERT_NE(Node(1, QStringLiteral("大楼2")), nullptr) << "placed from the element bar";

    // 节能计算 by the mouse, 当前计算建筑 by its key, the building by the mouse.
    QMenu* energyMenu = OpenEnergyMenu();
    ASSERT_NE(energyMenu, nullptr);
    QMenu* buildingMenu = OpenBuildingMenu(*energyMenu);
    ASSERT_NE(buildingMenu, nullptr);
    // No refresh command was triggered here, so opening the menu must have brought the slots up to
    // date.
    EXPECT_EQ(VisibleBuildings(), (QStringList{QStringLiteral("大楼1"), QStringLiteral("大楼2")}));
    QTest::mouseClick(buildingMenu, Qt::LeftButton, {}, buildingMenu->actionGeometry(BuildingAction(1)).center());
    EXPECT_TRUE(BuildingAction(1)->isChecked());

    QString area;
    CModalSteps steps;
    // The value is read while the report form still exists, and reject() then closes it so that
    // the command can return.
    steps.On<TReport>([&area](TReport& report) {
        area = report.frxReport1GetValue(QStringLiteral("D1"));
        report.reject();
    });
    Trigger("act_outputtable");
    // A handler still pending would mean that the report never opened.
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    // Two rooms of 5 m × 4 m give 2 × 20 = 40.
    EXPECT_EQ(area, QStringLiteral("40"));
}

// A project of one building needs no choice: the building is checked under "当前计算建筑" and the
// report opens for it from the menu at once, nothing stored. A second building asks for the choice.
TEST_F(EnergyCheckCommands, TheOnlyBuildingIsTheCheckBuildingWhileNoneIsChosen)
{
    OpenSmallProject(); // 大楼1, placed after the project opened, none chosen
    QMenu* energyMenu = OpenEnergyMenu();
    ASSERT_NE(energyMenu, nullptr);
    QMenu* buildingMenu = OpenBuildingMenu(*energyMenu);
    ASSERT_NE(buildingMenu, nullptr);
    EXPECT_EQ(VisibleBuildings(), QStringList{QStringLiteral("大楼1")});
    EXPECT_TRUE(BuildingAction(1)->isChecked());
    // The inner menu is closed before the outer one. An open popup would take the click meant for
    // the menu bar further down.
    QTest::keyClick(buildingMenu, Qt::Key_Escape);
    QTest::keyClick(energyMenu, Qt::Key_Escape);

    QString area;
    CModalSteps steps;
    steps.On<TReport>([&area](TReport& report) {
        area = report.frxReport1GetValue(QStringLiteral("D1"));
        report.reject();
    });
    // Reopening has to give the same QMenu, as the click below still uses the pointer from the
    // first time.
    ASSERT_EQ(OpenEnergyMenu(), energyMenu);
    QTest::mouseClick(energyMenu, Qt::LeftButton, {},
                      energyMenu->actionGeometry(m_window->Action(QStringLiteral("act_outputtable"))).center());
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(area, QStringLiteral("40"));
    // The registry still holds -1: using the only building is not recorded as a choice.
    EXPECT_EQ(RegistryValue(m_projectPath, "curbuildingid"), "-1");

    // With two buildings and none chosen there is no longer a building to fall back on, so the
    // same command now warns.
    ASSERT_NE(CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0), nullptr);
    Trigger("act_outputtable");
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.first().message, "请先设定当前计算建筑");
}

TEST_F(EnergyCheckCommands, ChosenBuildingAndStandardAreKeptWithTheProject)
{
    OpenSmallProject();
    CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0);
    Trigger("act_RefreshBuilerList");
    BuildingAction(2)->trigger();
    // The action carries the building's id as its data, and that id, not the slot number, is what
    // goes into the registry.
    const int chosen = BuildingAction(2)->data().toInt();
    EXPECT_EQ(RegistryValue(m_projectPath, "curbuildingid"), QString::number(chosen));
    // The actions count the standards from 1, the registry from 0: act_STDType4 is stored as 3.
    Trigger("act_STDType4");
    EXPECT_EQ(RegistryValue(m_projectPath, "stdtypeindex"), "3");

    // After saving, the chosen building carries the mark; reopened, both choices are back.
    CSystemGlobalData::Current().SaveProject();
    EXPECT_TRUE(BuildingAction(2)->isChecked());
    EXPECT_FALSE(BuildingAction(1)->isChecked());
    // The empty path comes first so that the next call loads the project afresh from its file;
    // otherwise the marks could simply be left over.
    CSystemGlobalData::Current().OpenProject(QString());
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    EXPECT_TRUE(BuildingAction(2)->isChecked());
    EXPECT_TRUE(m_window->Action("act_STDType4")->isChecked());
}

// A project without a stored choice is offered the standard of its city's climate zone; the
// severe cold and mild zones, which the menu cannot tell from their zone alone, check none.
TEST_F(EnergyCheckCommands, ANewProjectStartsWithTheStandardOfItsCitysZone)
{
    ShowWindow();
    const struct
    {
        const char* area;
        const char* city;
        // The number in act_STDType1 to act_STDType7. With 0 no action matches, so the loop below
        // expects all seven unchecked.
        int checked; // 1..7, 0 none
    } cases[] = {{"湖北", "武汉", 4},     {"北京", "北京", 3}, {"广东", "广州", 5},
                 {"黑龙江", "哈尔滨", 0}, {"云南", "昆明", 0}, {"无此省", "无此城", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        // Each round uses the same file name, so the project of the round before is let go first.
        CSystemGlobalData::Current().OpenProject(QString());
        m_projectPath = NewProject(QStringLiteral("新工程.VLZ"));
        {
            // The city is written straight into the file, and the connection is closed before the
            // project opens, since the standard is expected to be marked on opening.
            CDbConnection con(QStringLiteral("EnergyCommandsCity"));
            con.Open(m_projectPath);
            CDbQuery query(con);
            ExecQueryGuarded(query, CSQLStatement("update WeatherParameter set Area = ?, City = ?",
                                                  {QString::fromUtf8(c.area), QString::fromUtf8(c.city)}));
            query.Close();
            con.Close();
        }
        CSystemGlobalData::Current().OpenProject(m_projectPath);
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(m_window->Action(QStringLiteral("act_STDType%1").arg(i))->isChecked(), i == c.checked)
                << i;
        EXPECT_EQ(RegistryValue(m_projectPath, "stdtypeindex"), "")
            << "nothing stored until the user chooses";
    }

    // Another city chosen in "气象参数" offers its zone's standard at once.
    {
        // The project of the last case, an unknown city with no standard checked, is still open
        // while its row is changed. A mark that appears later therefore comes from the command and
        // not from opening.
        CDbConnection con(QStringLiteral("EnergyCommandsCity"));
        con.Open(m_projectPath);
        CDbQuery query(con);
        ExecQueryGuarded(query, CSQLStatement("update WeatherParameter set Area = '湖北', City = '武汉'"));
        query.Close();
        con.Close();
    }
    CModalSteps steps;
    // The form is rejected, so the standard has to follow the city in the file even when the form
    // ends without being accepted.
    steps.On<TProject_WeatherParamInput>([](TProject_WeatherParamInput& form) { form.reject(); });
    Trigger("Action_WeatherParamInput");
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_window->Action("act_STDType4")->isChecked());

    // The user's choice is kept, whatever the city.
    Trigger("act_STDType2");
    CSystemGlobalData::Current().OpenProject(QString());
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    // The city is still 武汉, which by itself would give standard 4; the stored choice goes before
    // it.
    EXPECT_TRUE(m_window->Action("act_STDType2")->isChecked());
    EXPECT_EQ(RegistryValue(m_projectPath, "stdtypeindex"), "1");
}

TEST_F(EnergyCheckCommands, CommandsWithoutACheckBuildingWarn)
{
    OpenSmallProject();
    // Two buildings, so that none is the check building by itself.
    ASSERT_NE(CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0), nullptr);
    // No registry rows: building 0 (none), standard 0.
    CSystemGlobalData::Current().OpenProject(QString());
    {
        // The rows are deleted while the project is not open, so the next opening finds neither
        // choice.
        CDbConnection con(QStringLiteral("EnergyCommandsWrite"));
        con.Open(m_projectPath);
        CDbQuery query(con);
        ExecQueryGuarded(query, CSQLStatement("delete from tbl_registry where f_key in ('curbuildingid', "
                                              "'stdtypeindex')"));
        query.Close();
        con.Close();
    }
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    // Without a stored standard the city's zone decides again, and 北京 gives 3 as in the test
    // above. The building has no such substitute here.
    EXPECT_TRUE(m_window->Action("act_STDType3")->isChecked()) << "北京, 寒冷地区";
    for (const char* command : {"act_FigureParam", "act_WindowWallCoff", "act_outsidewindowcoff",
                                "act_outsidewallcoff", "act_outputtable"}) {
        SCOPED_TRACE(command);
        // Emptied for each command, so that the single box counted below belongs to this one.
        m_dialogs->MessageBoxes.clear();
        Trigger(command);
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
        EXPECT_EQ(m_dialogs->MessageBoxes.first().caption, "警告");
        EXPECT_EQ(m_dialogs->MessageBoxes.first().message, "请先设定当前计算建筑");
    }
}

TEST_F(EnergyCheckCommands, CommandsOpenTheirChecksForTheChosenBuilding)
{
    OpenSmallProject();
    ChooseFirstBuilding();
    CModalSteps steps;
    // Each handler adds one line, and the commands run one after the other, so the list also shows
    // the order in which the forms opened.
    QStringList seen;
    steps.On<TFigureParamSet>([&](TFigureParamSet& d) {
        // Title, building and a figure read from the form, joined by colons, as in 体形系数计算:大楼1:0.
        seen << d.windowTitle() + ":" + d.BuildingName() + ":" + d.lbl4->text();
        d.reject();
    });
    steps.On<TWinWallRatio>([&](TWinWallRatio& d) {
        seen << d.windowTitle() + ":" + d.BuildingName() + ":" + d.Edit(0, 8)->text();
        d.reject();
    });
    steps.On<TECO_OutWindow>([&](TECO_OutWindow& d) {
        seen << d.windowTitle() + ":" + d.BuildingName();
        d.reject();
    });
    steps.On<TECO_OutsideDoor>([&](TECO_OutsideDoor& d) {
        seen << d.windowTitle() + ":" + d.BuildingName();
        d.reject();
    });
    steps.On<TReport>([&](TReport& d) {
        // The report adds its page count in place of a building name; the expected 报表:1 is a
        // preview of one page.
        seen << d.windowTitle() + ":" + QString::number(d.frxPreview1->PageCount());
        d.reject();
    });
    for (const char* command : {"act_FigureParam", "act_WindowWallCoff", "act_outsidewindowcoff",
                                "act_outsidewallcoff", "act_outputtable"})
        Trigger(command);
    // Each of the five handlers must have been used, one for each command above.
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(seen, QStringList({"体形系数计算:大楼1:0", "窗墙面积比计算:大楼1:0", "外窗传热系数计算:大楼1",
                                 "外墙传热系数计算:大楼1", "报表:1"}));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

TEST_F(EnergyCheckCommands, ReportWithoutItsTemplateIsRefused)
{
    OpenSmallProject();
    ChooseFirstBuilding();
    // Removed after the project is open, so the command has to notice the missing file when it
    // runs. A building is already chosen, which keeps the warning about the building out of the
    // way.
    ASSERT_TRUE(QFile::remove(m_folder.File("lib/reportA.fr3")));
    Trigger("act_outputtable");
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.first().caption, "警告");
    EXPECT_EQ(m_dialogs->MessageBoxes.first().message, "报表文件缺失，请联系软件供应商");
}
