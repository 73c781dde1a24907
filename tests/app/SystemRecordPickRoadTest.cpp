// A record taken from 系统数据 where the project holds one of the same name, by every road that copies
// one into the project: the "..." of an element page and of a row of 批量修改, 构造替换, 参数初始化, 拷贝 in
// a construction editor and its tree's 拷贝 then 粘贴, 复制到工程库 and 确定 in the room-use editor. The
// demonstration's project records carry the system's names: the project's record edited is asked
// about, 使用原 preselected, and taking it changes nothing; the project's record as the system has it
// is taken without a word.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TBatchRoom.h"
#include "bulk/TConstructionRows.h"
#include "bulk/TInitData_Edit.h"
#include "bulk/TPageTabs.h"
#include "bulk/TStructure_ReworkForm.h"
#include "bulk/CInitItemData.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TEnvelopeForm.h"
#include "platform/core/CSQLStatement.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/TreeRowClicks.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace system_record_pick {
// Takes one wall construction and one room use from the system data by eight roads, each run
// twice: once with the project's record of that name edited, once with it equal to the system's.
// Each road is a function that first registers what to do in the dialogs and then opens them from
// the window. The loop resets the records, runs the road, and compares the question asked, the
// records and the walls' constructions with their state before. The dialogs' answers and the
// project database are shared by all passes, so each pass sets them anew.
const QString kPickedWall = QStringLiteral("240粘土砖墙+50模塑聚苯板外保温");
const QString kPickedUse = QStringLiteral("办公室");
const QString kPickedWallQuestion = QStringLiteral("工程材料中已经存在该材料：“%1”").arg(kPickedWall);
const QString kPickedUseQuestion = QStringLiteral("工程中已经存在该房间用途：“%1”").arg(kPickedUse);
// A zero-based position in the options of the question. The wall's and the room use's questions
// both have their keep option there, though worded differently.
constexpr int kPickedKeep = 2; // 使用原工程材料

// The system record of the name, clicked in an editor form's tree.
void ClickSystemRecord(TMetrailTree* tree, const QString& name)
{
    // The project's branch holds a record of the same name, so the search starts below the first
    // root and not over the whole tree.
    ClickTreeRow(tree->TreeView1, ItemBelow(tree->TreeView1->topLevelItem(0), name));
}

// The system record of the name, pressed in the drop-down of a construction field.
void PickInDropDown(TEleMaterialEdit* field, const QString& name)
{
    // The popup is a single shared object, so its visibility is checked before the pick and again
    // after it: a pick has to close it.
    QTest::mouseClick(field->Label1, Qt::LeftButton);
    TMaterialSelectForm& popup = TMaterialSelectForm::Shared();
    ASSERT_TRUE(popup.isVisible());
    QTreeWidget* tree = popup.TMaterialTreeFrame1->TreeView1;
    QTreeWidgetItem* system = nullptr;
    // The root is found by its caption here, so its position among the roots does not matter.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QStringLiteral("系统数据"))
            system = tree->topLevelItem(i);
    ClickTreeRow(tree, ItemBelow(system, name), true);
    EXPECT_FALSE(popup.isVisible());
}

void ClickButton(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    // A disabled widget ignores mouse clicks, so without this check the road would go on as if the
    // button had been pressed.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

class SystemRecordPickRoad : public DemoWindowFixture
{
protected:
    static QString Project(const QString& sql) { return TDM_Project::Current().QueryString(CSQLStatement(sql)); }
    void Exec(const QString& sql) { TDM_Project::Current().ExecSQL(CSQLStatement(sql)); }
    // What the project's wall and use of the names hold, and how many records bear the names.
    static QString ProjectRecords()
    {
        // Gives text such as 12:0.3/0.3|5:0.25/7, the walls before the bar and the uses after it.
        // A second record of the name would add an entry after a comma, and a changed value or a
        // new ID would alter the text, so one string comparison catches them all.
        return Project(QStringLiteral("select group_concat(ID || ':' || K_S || '/' || K_W, ',') from OutsideWall_Lib "
                                      "where Name = '%1'")
                           .arg(kPickedWall)) +
               QLatin1Char('|') +
               Project(QStringLiteral("select group_concat(ID || ':' || PeopleDensity || '/' || LightingPower, ',') "
                                      "from RoomOccupation where Name = '%1'")
                           .arg(kPickedUse));
    }
    // The outside walls of the project by their construction.
    static QString WallsByConstruction()
    {
        // Gives text such as 3x12,7x4: twelve walls of construction 3 and four of construction 7.
        // A wall moved to another record changes the counts even where the records themselves stay
        // the same.
        return Project(QStringLiteral("select group_concat(n, ',') from (select material_id || 'x' || count(*) as n "
                                      "from OutsideWall group by material_id order by material_id)"));
    }
    TEnvelopeForm* WallPage()
    {
        m_user->ShowEveryRow();
        m_user->ClickItem(Item(9, QStringLiteral("外墙1")));
        return qobject_cast<TEnvelopeForm*>(m_window->OpenPage());
    }
};

// Take registers its handlers on the steps before it opens the dialog, because the opening call
// runs the dialog to its end. The caller owns the steps and checks afterwards that none is left
// over.
struct SRoad
{
    const char* Name;
    bool Use; // a room use, else the wall's construction
    std::function<void(CModalSteps&)> Take;
};

TEST_F(SystemRecordPickRoad, AnEditedProjectRecordIsAskedAboutAndKeptAnEqualOneIsTakenSilently)
{
    const std::vector<SRoad> roads = {
        {"element page ...", false,
         [this](CModalSteps& steps) {
             TEnvelopeForm* page = WallPage();
             ASSERT_NE(page, nullptr);
             steps.On<TLIB_OutsideWallForm>([](TLIB_OutsideWallForm& form) {
                 // A failed ASSERT leaves only this lambda, not the test; the guard is declared
                 // first so that it is destroyed on every way out.
                 CRejectAtEnd guard(form);
                 ClickSystemRecord(form.MetrailTree1, kPickedWall);
                 ClickButton(form.FlatButton2);
             });
             ClickButton(page->PickButton);
         }},
        {"batch row ...", false,
         [this](CModalSteps& steps) {
             steps.On<TBatchRoom>([](TBatchRoom& dialog) {
                 CRejectAtEnd guard(dialog);
                 for (QToolButton* tab : dialog.AdvPageControl2->findChildren<QToolButton*>())
                     if (tab->text() == QStringLiteral("外墙"))
                         QTest::mouseClick(tab, Qt::LeftButton);
                 QCheckBox* check = dialog.RowCheck(9, QStringLiteral("EleMaterialEdit1"));
                 // Clicked near the left edge, on the box itself: the default is the widget's
                 // centre, which can lie beyond the box and its label when the widget is wide.
                 QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
                 // The picker opens over the batch editor, answered by steps of its own.
                 CModalSteps picker;
                 picker.On<TLIB_OutsideWallForm>([](TLIB_OutsideWallForm& form) {
                     CRejectAtEnd guard(form);
                     ClickSystemRecord(form.MetrailTree1, kPickedWall);
                     ClickButton(form.FlatButton2);
                 });
                 ClickButton(dialog.RowButton(9, QStringLiteral("EleMaterialEdit1")));
                 // The picker has to have come and gone before the batch editor's own button is
                 // pressed.
                 EXPECT_EQ(picker.Pending(), 0);
                 ClickButton(dialog.Button7);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
         }},
        {"构造替换", false,
         [this](CModalSteps& steps) {
             steps.On<TStructure_ReworkForm>([](TStructure_ReworkForm& form) {
                 CRejectAtEnd guard(form);
                 TConstructionRows* rows = form.ListView1;
                 // The rectangle is in the viewport's coordinates, so the click goes to the
                 // viewport and not to the view.
                 const QRect cell = rows->visualRect(rows->model()->index(1, 1));
                 QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
                 // The construction field is reached only through this panel, so the click on the
                 // cell must have brought it up.
                 ASSERT_TRUE(form.Panel1->isVisible());
                 PickInDropDown(form.EleMaterialEdit1, kPickedWall);
                 ClickButton(form.BMPButton1);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("act_structure_rework")));
         }},
        {"参数初始化", false,
         [this](CModalSteps& steps) {
             steps.On<TInitData_Edit>([](TInitData_Edit& form) {
                 CRejectAtEnd guard(form);
                 CInitItemData* item = form.ItemNode(QStringLiteral("OutsideWallName"));
                 ASSERT_NE(item, nullptr);
                 ClickTreeRow(form.TreeView1, item);
                 // The field belongs to the item clicked in the tree; it has to be showing before
                 // its drop-down is opened.
                 ASSERT_TRUE(form.EleMaterialEdit1->isVisible());
                 PickInDropDown(form.EleMaterialEdit1, kPickedWall);
                 ClickButton(form.Button1);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ParamInit")));
         }},
        {"拷贝", false,
         [this](CModalSteps& steps) {
             steps.On<TLIB_OutsideWallForm>([](TLIB_OutsideWallForm& form) {
                 CRejectAtEnd guard(form);
                 ClickSystemRecord(form.MetrailTree1, kPickedWall);
                 ClickButton(form.CopyButton);
                 ClickButton(form.FlatButton3);
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutsidWall"))));
         }},
        {"拷贝 粘贴", false,
         [this](CModalSteps& steps) {
             steps.On<TLIB_OutsideWallForm>([](TLIB_OutsideWallForm& form) {
                 CRejectAtEnd guard(form);
                 TMetrailTree* tree = form.MetrailTree1;
                 ClickSystemRecord(tree, kPickedWall);
                 // The action's own toolbar button is clicked instead of triggering the action, so
                 // a disabled or absent button fails the road.
                 ClickButton(tree->ToolBar1->widgetForAction(tree->Action_Copy));
                 // Pasted into the project's category that holds the record of the name.
                 QTreeWidgetItem* own = ItemBelow(tree->TreeView1->topLevelItem(ProjectRoot), kPickedWall);
                 ASSERT_NE(own, nullptr);
                 ClickTreeRow(tree->TreeView1, own->parent());
                 ClickButton(tree->ToolBar1->widgetForAction(tree->Action_Past));
                 ClickButton(form.FlatButton3);
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutsidWall"))));
         }},
        {"复制到工程库", true,
         [this](CModalSteps& steps) {
             steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) {
                 CRejectAtEnd guard(form);
                 ClickSystemRecord(form.MetrailTree1, kPickedUse);
                 ClickButton(form.ToolBar1->widgetForAction(form.Action_copytoprj));
                 ClickButton(form.FlatButton3);
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_RoomUsage"))));
         }},
        {"房间用途 确定", true,
         [this](CModalSteps& steps) {
             steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) {
                 CRejectAtEnd guard(form);
                 ClickSystemRecord(form.MetrailTree1, kPickedUse);
                 ClickButton(form.FlatButton2);
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_RoomUsage"))));
         }},
    };
    const QString walls = WallsByConstruction();
    // Keeping the project's record leaves the walls as they are only if they already use it. The x
    // closes the ID, so that 3 matches 3x12 but not 31x4.
    ASSERT_TRUE(walls.startsWith(
        Project(QStringLiteral("select ID from OutsideWall_Lib where Name = '%1'").arg(kPickedWall)) + QLatin1Char('x')))
        << "the demonstration's walls are of the record picked";
    // The project's records as the demonstration has them, the system's values.
    const QString wallK = Project(QStringLiteral("select K_S from OutsideWall_Lib where Name = '%1'").arg(kPickedWall));
    // Both values travel in one string and are split at the comma when written back: 0.1,9 would
    // give 0.1 and 9.
    const QString use = Project(QStringLiteral("select PeopleDensity || ',' || LightingPower from RoomOccupation "
                                               "where Name = '%1'")
                                    .arg(kPickedUse));
    for (const SRoad& road : roads) {
        // The edited pass comes first; the equal pass then writes the stock values back.
        for (const bool edited : {true, false}) {
            SCOPED_TRACE(std::string(road.Name) + (edited ? " edited" : " equal"));
            // Both tables are written in every pass, but only the one the road deals with is
            // edited. On a wall road K_S and K_W become 0.3 while the room use keeps its stock
            // values, so a question can come from one record only.
            Exec(QStringLiteral("update OutsideWall_Lib set K_S = %1, K_W = %1 where Name = '%2'")
                     .arg(edited && !road.Use ? QStringLiteral("0.3") : wallK, kPickedWall));
            Exec(QStringLiteral("update RoomOccupation set PeopleDensity = %1, LightingPower = %2 where Name = '%3'")
                     .arg(edited && road.Use ? QStringLiteral("0.25") : use.section(QLatin1Char(','), 0, 0),
                          edited && road.Use ? QStringLiteral("7") : use.section(QLatin1Char(','), 1, 1), kPickedUse));
            // Taken after the updates, so the edit made for this pass counts as the state to be
            // kept.
            const QString before = ProjectRecords();
            m_dialogs->Selects.clear();
            // Set anew each time: an equal pass asks nothing and would otherwise leave its answer
            // behind for the next.
            m_dialogs->SelectAnswers = {kPickedKeep};
            CModalSteps steps;
            road.Take(steps);
            // A step still pending means its dialog never opened, and the checks below would then
            // prove nothing.
            EXPECT_EQ(steps.Pending(), 0);
            if (edited) {
                ASSERT_EQ(m_dialogs->Selects.size(), 1);
                EXPECT_EQ(m_dialogs->Selects[0].title, road.Use ? kPickedUseQuestion : kPickedWallQuestion);
                EXPECT_EQ(m_dialogs->Selects[0].options.value(kPickedKeep),
                          road.Use ? QStringLiteral("使用原工程房间用途") : QStringLiteral("使用原工程材料"));
                // The answer is scripted, so the choice offered by default needs a check of its
                // own.
                EXPECT_EQ(m_dialogs->Selects[0].preselected, kPickedKeep);
            } else {
                EXPECT_TRUE(m_dialogs->Selects.isEmpty());
            }
            EXPECT_EQ(ProjectRecords(), before) << "使用原 changes nothing, nor does an equal record";
            // Compared with the state before the first road, so a wall moved by any pass shows up.
            EXPECT_EQ(WallsByConstruction(), walls);
        }
    }
}
} // namespace system_record_pick
