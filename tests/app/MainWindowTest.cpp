#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/app/MainWindowFixture.h"

#include "bulk/CInitItemData.h"
#include "bulk/TBatchDelete.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TInitData_Edit.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "pages/InternalLoadForms.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TSysOutputPanel.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Counts the saves of the open project: each one writes the building list back.
class CountingWindow : public TVoro_Main
{
public:
    void FillCurrentBuildingActions() override
    {
        ++Fills;
        TVoro_Main::FillCurrentBuildingActions();
    }
    int Fills = 0;
};

QString ProjectValue(const QString& path, const QString& sql)
{
    CDbConnection con(QStringLiteral("MainWindowTestRead"));
    con.Open(path);
    CDbQuery query(con);
    OpenQueryGuarded(query, CSQLStatement(sql));
    const QString value = query.Eof() ? QString() : query.Field(0).toString();
    query.Close();
    con.Close();
    return value;
}
} // namespace

class MainWindowTest : public MainWindowFixture
{
};

TEST_F(MainWindowTest, CommandLineJoinsSplitParametersAndIgnoresAMissingFile)
{
    const QString path = NewProject(QStringLiteral("有 空格.VLZ"));
    ShowWindow(QDir::toNativeSeparators(path).split(QLatin1Char(' ')));
    EXPECT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), path);
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("DID-IVOV V4.0 工程文件:")));
    EXPECT_EQ(m_window->TreeWidget()->topLevelItemCount(), 1);
    EXPECT_TRUE(m_window->Action(QStringLiteral("Action_Save"))->isEnabled());
    EXPECT_TRUE(m_window->StatusText(2).startsWith(QStringLiteral("设计类型:")));
    EXPECT_GT(m_window->StatusText(2).size(), 5);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());

    m_window.reset();
    m_start = std::make_unique<CProgramStart>(std::make_unique<CFakeToolDialogs>());
    ShowWindow({m_folder.File(QStringLiteral("User/没有.VLZ"))});
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("DID-IVOV V4.0"));
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Save"))->isEnabled());
    EXPECT_TRUE(m_window->Action(QStringLiteral("Action_OpenProject"))->isEnabled());
}

TEST(MainWindowStart, OldWeatherWarningOnlyForAKnownVersionOf45AndBelow)
{
    const struct
    {
        int version;
        bool warned;
    } cases[] = {{-1, false}, {0, true}, {45, true}, {46, false}, {57, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TVoro_Main::NeedsNewWeatherWarning(c.version), c.warned) << c.version;
}

TEST_F(MainWindowTest, ExitAndWindowCloseSaveOnceWithoutAQuestion)
{
    for (bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "exit" : "close");
        m_window.reset();
        m_start = std::make_unique<CProgramStart>(std::make_unique<CFakeToolDialogs>());
        auto* window = new CountingWindow;
        m_window.reset(window);
        OpenSmallProject();
        auto& dialogs = static_cast<CFakeToolDialogs&>(CTool::Current().Dialogs());
        CNodeData* room = Node(3, QStringLiteral("房间2"));
        Select(room->TreeItem());
        const QString roomId = QString::number(room->NodeId()); // the node goes with the project
        const int fillsBefore = window->Fills;

        if (byExit)
            Trigger("Action_Exit");
        else
            m_window->close();

        EXPECT_EQ(window->Fills - fillsBefore, 1);
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
        EXPECT_TRUE(dialogs.MessageBoxes.isEmpty());
        // The selection made before leaving was saved with the project parameters.
        EXPECT_EQ(ProjectValue(m_projectPath, QStringLiteral("select NodeFullPath from ProjectParameter")),
                  roomId);
    }
}

TEST_F(MainWindowTest, ExitWithoutProjectSavesNothing)
{
    auto* window = new CountingWindow;
    m_window.reset(window);
    ShowWindow();
    Trigger("Action_Exit");
    EXPECT_EQ(window->Fills, 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

TEST_F(MainWindowTest, FitsBothScreenSizesWithSplittersBetweenTreePageAndPanel)
{
    ShowWindow();
    const QSize minimum = m_window->minimumSizeHint().expandedTo(m_window->minimumSize());
    EXPECT_LE(minimum.width(), 1366);
    EXPECT_LE(minimum.height(), 768 - 40); // room for a task bar
    auto* tree = m_window->TreeWidget();
    auto* page = m_window->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    auto* panel = m_window->MessagePanel();
    ASSERT_TRUE(tree && page && panel);
    auto* vertical = m_window->findChild<QSplitter*>(QStringLiteral("Splitter2"));
    auto* horizontal = m_window->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_EQ(vertical->indexOf(panel), 1);
    EXPECT_EQ(vertical->indexOf(horizontal), 0);
    for (QSize size : {QSize(1366, 728), QSize(1920, 1040)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        m_window->layout()->activate();
        horizontal->setSizes({440, size.width() - 440});
        EXPECT_GE(tree->width(), 150);
        EXPECT_GE(page->width(), 600);
        EXPECT_GE(tree->height(), 300);
        EXPECT_GE(panel->height(), 60);
        // Dragging the vertical splitter gives the panel more room.
        vertical->setSizes({size.height() / 2, size.height() / 2});
        EXPECT_GE(panel->height(), size.height() / 2 - 120);
    }
}

TEST_F(MainWindowTest, SelectionShowsThePageWithPathAndTypeAndSetsNodeActions)
{
    OpenSmallProject();
    auto* coordinates = m_window->findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
    CTreeItem* root = m_window->MainTreeView()->TopItem(0);
    Select(root);
    // The project shows its origin only.
    EXPECT_TRUE(coordinates->isVisibleTo(m_window.get()));
    EXPECT_TRUE(m_window->findChild<QWidget*>(QStringLiteral("m_X0"))->isVisibleTo(m_window.get()));
    EXPECT_FALSE(m_window->findChild<QWidget*>(QStringLiteral("Panel3"))->isVisibleTo(m_window.get()));
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Delete"))->isEnabled());
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Enabled"))->isEnabled());
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_DisEnabled"))->isEnabled());

    CNodeData* storey = Node(2, QStringLiteral("楼层1"));
    Select(storey->TreeItem());
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~楼层1"));
    auto* storeyPage = qobject_cast<TStoreyForm*>(m_window->OpenPage());
    ASSERT_NE(storeyPage, nullptr);
    EXPECT_TRUE(storeyPage->isVisibleTo(m_window.get()));
    EXPECT_EQ(storeyPage->Element, storey->Element());
    EXPECT_TRUE(coordinates->isVisibleTo(m_window.get()));
    EXPECT_TRUE(m_window->findChild<QWidget*>(QStringLiteral("Panel3"))->isVisibleTo(m_window.get()));
    EXPECT_TRUE(m_window->Action(QStringLiteral("Action_Delete"))->isEnabled());
    EXPECT_TRUE(m_window->Action(QStringLiteral("Action_CAD"))->isEnabled());
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().NodeFullPath, QString::number(storey->NodeId()));

    // An internal load shows its own page under the path of its node.
    Select(Item(4, QStringLiteral("人员1")));
    auto* page = qobject_cast<TPeopleForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisibleTo(m_window.get()));
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~楼层1~房间1~人员1"));

    Select(Item(3, QStringLiteral("房间1")));
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_CAD"))->isEnabled());
    // The user's click in the tree widget reaches the same road.
    QTreeWidgetItem* widgetItem = m_window->WidgetItem(storey->TreeItem());
    m_window->TreeWidget()->setCurrentItem(widgetItem);
    EXPECT_EQ(m_window->SelectedItem(), storey->TreeItem());
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~楼层1"));

    // An origin typed on the project page stays the project's.
    Select(root);
    auto* x0 = m_window->findChild<QLineEdit*>(QStringLiteral("m_X0"));
    x0->setFocus();
    x0->selectAll();
    QTest::keyClicks(x0, QStringLiteral("12.5"));
    Select(storey->TreeItem());
    Select(root);
    EXPECT_EQ(x0->text(), QStringLiteral("12.5"));
}

// A menu entry may read otherwise than the tool button of its command; the plug-in button stays in
// sight however narrow the tree column is made.
TEST_F(MainWindowTest, MenuEntriesAndToolButtonsShowTheirOwnCaptions)
{
    ShowWindow();
    const auto barText = [this](const char* bar, const char* name) {
        auto* toolBar = m_window->findChild<QToolBar*>(QString::fromLatin1(bar));
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(m_window->Action(QString::fromLatin1(name))));
        return button && button->isVisible() ? button->text() : QStringLiteral("(hidden)");
    };
    const struct
    {
        const char* name;
        const char* bar;
        const char* menuText;
        const char* buttonText;
    } cases[] = {
        {"Action_PlugManage", "ActionToolBar1", "扩展功能模块管理(&W)", "其它功能设置"},
        {"Action_FrieshAirSystem", "ActionToolBar4", "新风空调系统划分(&Y)", "新风系统"},
        {"Action_AirSystem", "ActionToolBar4", "回风空调系统划分(&X)", "回风系统"},
        {"Action_GroupFloor", nullptr, "楼层组管理(&Z)", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_window->Action(QString::fromLatin1(c.name))->text(), QString::fromUtf8(c.menuText)) << c.name;
        if (c.bar) {
            EXPECT_EQ(barText(c.bar, c.name), QString::fromUtf8(c.buttonText)) << c.name;
        }
    }
    // Whole in sight, not only shown: the tree's column does not cut the bar at its edge.
    auto* horizontal = m_window->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    auto* pane = m_window->findChild<QWidget*>(QStringLiteral("Panel7"));
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QWidget* plugIn = bar->widgetForAction(m_window->Action(QStringLiteral("btnseason_chart")));
    for (QSize size : {QSize(1600, 1000), QSize(1366, 768), m_window->minimumSizeHint()}) {
        for (const QList<int>& sizes : {horizontal->sizes(), QList<int>{0, size.width()}}) {
            m_window->resize(size);
            horizontal->setSizes(sizes);
            QApplication::processEvents();
            EXPECT_EQ(barText("ToolBar1", "btnseason_chart"), QStringLiteral("其它")) << size.width();
            const QRect inSight =
                pane->rect().intersected(QRect(plugIn->mapTo(pane, QPoint(0, 0)), plugIn->size()));
            EXPECT_GE(inSight.width(), plugIn->fontMetrics().horizontalAdvance(QStringLiteral("其它")))
                << size.width() << " at " << sizes.front();
        }
    }
}

// The calculation buttons are blue underlined links while they work and greyed when disabled.
TEST_F(MainWindowTest, DisabledCalculationButtonsLookDisabled)
{
    const auto bluePixels = [this](const char* name) {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QWidget* button = bar->widgetForAction(m_window->Action(QString::fromLatin1(name)));
        const QImage image = button->grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                blue += pixel.blue() - std::max(pixel.red(), pixel.green()) > 100;
            }
        return blue;
    };
    ShowWindow();
    for (const char* name : {"ToolButton1", "ToolButton2", "ToolButton3"})
        EXPECT_EQ(bluePixels(name), 0) << name << " without a project";

    // The simple estimate gives the maximum loads only.
    OpenSmallProject();
    Trigger("Action_ACLoadSimpleEstimation");
    EXPECT_GT(bluePixels("ToolButton1"), 0);
    EXPECT_EQ(bluePixels("ToolButton2"), 0);
    EXPECT_EQ(bluePixels("ToolButton3"), 0);
}

TEST_F(MainWindowTest, CoordinateModeIsWrittenOnlyWhenTheModeChanges)
{
    OpenSmallProject();
    QAction* absolute = m_window->Action(QStringLiteral("Action_AbsoluteCoordinate"));
    QAction* relative = m_window->Action(QStringLiteral("Action_RelativeCoordinate"));
    const int before = CSystemGlobalData::Current().ProjectData().Coordinate;
    (before ? absolute : relative)->trigger();
    const int mode = before ? 0 : 1;
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().Coordinate, mode);
    EXPECT_EQ(absolute->isChecked(), mode == 0);
    EXPECT_EQ(relative->isChecked(), mode == 1);
    EXPECT_EQ(ProjectValue(m_projectPath, QStringLiteral("select Coordinate from ProjectParameter")).toInt(),
              mode);

    // The checked action again: nothing changes, it stays checked.
    (mode ? relative : absolute)->trigger();
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().Coordinate, mode);
    EXPECT_TRUE((mode ? relative : absolute)->isChecked());
    EXPECT_FALSE((mode ? absolute : relative)->isChecked());
}

// The command edits the open project's defaults; what "确定" stored shows in the status bar.
TEST_F(MainWindowTest, ParamInitCommandEditsTheOpenProjectsDefaults)
{
    OpenSmallProject();
    QString shown;
    bool projectMode = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TInitData_Edit*>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = form->windowTitle();
        projectMode = form->ProjectMode;
        form->TreeView1->setCurrentItem(form->ItemNode(QStringLiteral("DesignerName")));
        form->ControlEdit1->setText(QStringLiteral("测试设计院"));
        form->Button1Click();
    });
    Trigger("Action_ParamInit");
    EXPECT_EQ(shown, QStringLiteral("初始化参数编辑"));
    EXPECT_TRUE(projectMode);
    EXPECT_EQ(ProjectValue(m_projectPath, QStringLiteral("select I_Value from Initialization where I_Name = 'DesignerName'")),
              QStringLiteral("测试设计院"));
    EXPECT_EQ(m_window->StatusText(4), QStringLiteral("设计单位:测试设计院"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

TEST_F(MainWindowTest, BaseMaterialCommandOpensTheBaseMaterialEditor)
{
    ShowWindow();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* form = QApplication::activeModalWidget()) {
            shown = form->windowTitle();
            form->close();
        }
    });
    Trigger("act_base_material");
    EXPECT_EQ(shown, QStringLiteral("基础材料"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

TEST_F(MainWindowTest, BatchAlterOpensTheBatchRoomEditorAndShowsWhatItChanged)
{
    OpenSmallProject();
    QString shown;
    int changed = -1;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TBatchRoom*>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = form->windowTitle();
        form->CheckTreeView3->SetCheck(form->CheckTreeView3->topLevelItem(0), false);
        form->RowCheck(3, QStringLiteral("ControlEdit155"))->setChecked(true);
        static_cast<QLineEdit*>(form->RowInput(3, QStringLiteral("ControlEdit155")))->setText(QStringLiteral("3.3"));
        form->Button1Click();
        changed = form->Changes();
        form->Button7Click();
    });
    Trigger("atc_BatchAlter");
    EXPECT_EQ(shown, QStringLiteral("批量修改房间"));
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(m_dialogs->Messages, QStringList{"修改成功!已修改2个房间。"});
    EXPECT_EQ(ProjectValue(m_projectPath, QStringLiteral("select count(*) from Room where Height <> 3.3")).toInt(), 0);
}

TEST_F(MainWindowTest, BatchDeleteCopyAndAddOpenTheirDialogs)
{
    OpenSmallProject();
    for (const auto& [action, caption] : {std::pair{"atc_BatchDelete", "删除房间"}, std::pair{"atc_BatchCopy", "复制房间"},
                                          std::pair{"atc_BatchAdd", "添加房间元素"}}) {
        SCOPED_TRACE(action);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* form = QApplication::activeModalWidget()) {
                shown = form->windowTitle();
                form->close();
            }
        });
        Trigger(action);
        EXPECT_EQ(shown, QString::fromUtf8(caption));
    }
    EXPECT_TRUE(m_dialogs->Messages.isEmpty());
}

TEST_F(MainWindowTest, BatchDeleteTakesTheTickedRoomsOutOfTheMainTree)
{
    OpenSmallProject();
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TBatchDelete*>(QApplication::activeModalWidget());
        if (!form)
            return;
        form->CheckTreeView2->SetCheck(form->CheckTreeView2->topLevelItem(0), false);
        form->Button2Click();
        form->Button3Click();
    });
    Trigger("atc_BatchDelete");
    EXPECT_EQ(m_dialogs->Messages, QStringList{"删除成功"});
    EXPECT_EQ(ProjectValue(m_projectPath, QStringLiteral("select count(*) from Room")).toInt(), 0);
    EXPECT_TRUE(WidgetChildren(Item(2, QStringLiteral("楼层1"))).isEmpty());
}

// The room shown in the main window deleted in the batch: its storey is selected afterwards and
// its page shown, not nothing.
TEST_F(MainWindowTest, AfterTheSelectedRoomIsDeletedItsStoreyIsSelected)
{
    OpenSmallProject();
    CNodeData* storey = Node(2, QStringLiteral("楼层1"));
    ASSERT_NE(storey, nullptr);
    CNodeData* room = storey->Child(0);
    Select(room->TreeItem());
    CModalSteps steps;
    steps.On<TBatchDelete>([&](TBatchDelete& form) {
        TCheckTreeView& tree = *form.CheckTreeView2;
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItem* each : tree.findItems(room->Caption(), Qt::MatchExactly | Qt::MatchRecursive))
            item = each;
        ASSERT_NE(item, nullptr);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QTest::mouseClick(form.Button3, Qt::LeftButton);
    });
    Trigger("atc_BatchDelete");
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(m_dialogs->Messages, QStringList{"删除成功"});
    ASSERT_EQ(storey->ChildCount(), 1);
    const QList<QTreeWidgetItem*> selected = m_window->TreeWidget()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->text(0), storey->Caption());
    EXPECT_NE(qobject_cast<TStoreyForm*>(m_window->OpenPage()), nullptr);
}

TEST_F(MainWindowTest, LibraryCommandsOpenTheEditorOfTheirKind)
{
    ShowWindow();
    for (const auto& [name, caption] : {std::pair{"Action_OutsidWall", "外墙"}, std::pair{"Action_Ground", "地面"},
                                        std::pair{"Action_RoomUsage", "房间用途"},
                                        std::pair{"Action_StoryUsage", "楼层用途"}}) {
        SCOPED_TRACE(name);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = form->windowTitle();
                form->reject();
            }
        });
        Trigger(name);
        EXPECT_EQ(shown, QString::fromUtf8(caption));
    }
}

TEST_F(MainWindowTest, AccessoriesStartTheDesktopsProgramOrNameTheMissingOne)
{
    ShowWindow();
    const QString folder = CProgramFolder::Path();
    const struct
    {
        const char* action;
        QStringList installed;
        bool starts;
        QString started; // program@working folder; empty: nothing started
        const char* message; // the start of the notice; empty: none
    } cases[] = {
        {"Action_NotePad", {"kate", "mousepad"}, true, "/usr/bin/mousepad@", ""},
        {"Action_Caculate", {"xcalc", "galculator"}, true, "/usr/bin/galculator@", ""},
        // The area calculator's place is taken by the calculator, started in the program folder.
        {"Action_EasyCaculate", {"xcalc"}, true, "/usr/bin/xcalc@" + folder, ""},
        {"Action_NotePad", {}, true, "", "没有找到文本编辑器。请安装以下程序之一：gnome-text-editor、gedit"},
        {"Action_EasyCaculate", {}, true, "", "没有找到计算器。请安装以下程序之一：gnome-calculator"},
        {"Action_Caculate", {"kcalc"}, false, "/usr/bin/kcalc@", "无法启动计算器“/usr/bin/kcalc”。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        auto programs = std::make_unique<CFakeDesktopPrograms>(c.installed, c.starts);
        CFakeDesktopPrograms& fake = *programs;
        m_window->SetDesktopPrograms(std::move(programs));
        m_dialogs->MessageBoxes.clear();
        Trigger(c.action);
        EXPECT_EQ(fake.Started, c.started.isEmpty() ? QStringList() : QStringList{c.started});
        if (*c.message) {
            ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
            EXPECT_TRUE(m_dialogs->MessageBoxes.first().message.startsWith(QString::fromUtf8(c.message)))
                << m_dialogs->MessageBoxes.first().message.toStdString();
        } else {
            EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
        }
    }
}

TEST_F(MainWindowTest, ClosingTheProjectReturnsToTheStateWithoutProject)
{
    OpenSmallProject();
    Select(Item(3, QStringLiteral("房间1")));
    Trigger("Action_CloseProject");
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(m_window->TreeWidget()->topLevelItemCount(), 0);
    EXPECT_EQ(m_window->OpenPage(), nullptr);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("DID-IVOV V4.0"));
    EXPECT_TRUE(m_window->StatusText(2).isEmpty());
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Copy"))->isEnabled());
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}
