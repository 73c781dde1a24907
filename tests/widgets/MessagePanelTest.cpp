/*
 * Drives the message panel the way a user and the calculation do: lines go into a
 * CSysOutputManage, a TSysOutputPanel built on it is read back through its tab captions and list
 * rows, and clicks and menu triggers are checked by what they change in the manager, in the
 * project or in the lines' actions. Small helpers wrap the Qt model access. The first fixture
 * supplies an empty manager, on which a test builds its own panel; the second adds a project tree
 * with three search hits. Category constants double as tab indexes, so SysOutputLoad is also tab
 * 3. The last plain test covers the separate message list window.
 */
#include "platform/core/Exception.h"
#include "tests/app/TestApplication.h"
#include "tests/model/ProjectTreeFixture.h"
#include "widgets/CSysOutputDispatch_SearchResult.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TDispatchSysOutputInfo.h"
#include "widgets/TMsgListForm.h"
#include "widgets/TSysOutputPanel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Goes through the item model, so the result is what the list box holds at this moment. Within an
// UpdateScope that can lag behind the calls made on the manager.
QStringList Rows(const TSysOutputPanel& panel)
{
    QStringList rows;
    const QAbstractItemModel* model = panel.SysOutputInfoListBox->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    return rows;
}

// Follows tab order, which is also category order; each text carries the line count in brackets,
// or 无 for none.
QStringList Captions(const TSysOutputPanel& panel)
{
    QStringList captions;
    for (int i = 0; i < panel.TabSet1->count(); ++i)
        captions << panel.TabSet1->tabText(i);
    return captions;
}

// The current row once the event loop has run, as the user sees it.
int CurrentRow(const TSysOutputPanel& panel)
{
    QApplication::processEvents();
    // Without a current item the index is invalid and its row is -1, so an empty list cannot pass
    // for row 0.
    return panel.SysOutputInfoListBox->currentIndex().row();
}

void SelectRows(TSysOutputPanel& panel, const QList<int>& rows)
{
    QItemSelectionModel* selection = panel.SysOutputInfoListBox->selectionModel();
    // The Select flag adds to what is already selected, so the old selection has to go first.
    // Working on the selection model leaves the current row where it was.
    selection->clearSelection();
    for (int row : rows)
        selection->select(panel.SysOutputInfoListBox->model()->index(row, 0), QItemSelectionModel::Select);
}

// Makes the clicked line current, as a mouse click does, and runs the click handler.
void ClickRow(TSysOutputPanel& panel, int row)
{
    // The click handler is given no row, so the current index must be set before it is called.
    panel.SysOutputInfoListBox->setCurrentIndex(panel.SysOutputInfoListBox->model()->index(row, 0));
    panel.SysOutputInfoListBoxClick();
}

class CountingAction : public CSysOutputDispatchBase
{
public:
    explicit CountingAction(int& runs, bool detail = false) : m_runs(runs), m_detail(detail) {}
    ~CountingAction() override { ++Destroyed; }
    void Dispatch() override { ++m_runs; }
    // Decides what a click does: with false the action runs at once, with true the detail window
    // opens and its button runs the action.
    bool HasDetail() const override { return m_detail; }
    QString GetButtonText() const override { return m_detail ? QStringLiteral("定位") : QString(); }
    QString GetCaption() const override { return QStringLiteral("详细信息"); }
    QString GetDetailText() const override { return QStringLiteral("房间1 缺少材料"); }

    // Shared by every test in the process, so a test that reads it has to set it to 0 first.
    static inline int Destroyed = 0;

private:
    int& m_runs;
    bool m_detail;
};

class MessagePanel : public ::testing::Test
{
protected:
    // Runs before the test body creates its first widget, since a QWidget needs an existing
    // QApplication.
    void SetUp() override { EnsureTestApplication(); }

    // A fixture member, so it outlives the panels that tests build on it as locals.
    CSysOutputManage m_manage;
};

} // namespace

TEST_F(MessagePanel, TabCaptionsCountTheLinesOfTheirCategory)
{
    TSysOutputPanel panel(m_manage);
    // Starts with all six categories empty; each caption then has to read 无 rather than a zero.
    m_manage.ClearOutput(SysOutputAll);
    EXPECT_EQ(Captions(panel), QStringList({"警告信息[无]", "错误信息[无]", "查找信息[无]", "负荷信息[无]",
                                            "传热阻校核[无]", "其它信息[无]"}));
    for (int i = 0; i < 3; ++i)
        m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("警告%1").arg(i));
    EXPECT_EQ(panel.TabSet1->tabText(0), QStringLiteral("警告信息[3]"));
    EXPECT_EQ(Rows(panel), QStringList({"警告0", "警告1", "警告2"}));
    // The newest line becomes current: three lines give rows 0 to 2.
    EXPECT_EQ(CurrentRow(panel), 2);

    // The index counts within the category. Removing row 1 of three moves 警告2 up and brings the
    // caption from 3 to 2.
    m_manage.RemoveOutputLine(SysOutputWarning, 1);
    EXPECT_EQ(Rows(panel), QStringList({"警告0", "警告2"}));
    EXPECT_EQ(panel.TabSet1->tabText(0), QStringLiteral("警告信息[2]"));
}

// A warning already listed is not listed again, however many runs or books bring it: the list
// holds what there is to check, each once. Other categories keep every line they are given.
TEST_F(MessagePanel, AWarningIsListedOnce)
{
    TSysOutputPanel panel(m_manage);
    m_manage.ClearOutput(SysOutputAll);
    for (int run = 0; run < 2; ++run)
        for (const char* text : {"[内墙]楼梯间墙", "[楼板]楼板1", "[内墙]楼梯间墙"})
            m_manage.AddOutputLine(SysOutputWarning, QString::fromUtf8(text));
    // Six additions leave two lines, in the order in which each text first came.
    EXPECT_EQ(Rows(panel), QStringList({"[内墙]楼梯间墙", "[楼板]楼板1"}));
    EXPECT_EQ(panel.TabSet1->tabText(0), QStringLiteral("警告信息[2]"));
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("房间1"));
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("房间1"));
    EXPECT_EQ(m_manage.Count(SysOutputLoad), 2);

    // A warning removed or cleared may come again.
    m_manage.RemoveOutputLine(SysOutputWarning, 1);
    // Row 1 was this same text. If removal dropped the line but kept its text as already listed,
    // the count would stay at 1 here.
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("[楼板]楼板1"));
    EXPECT_EQ(m_manage.Count(SysOutputWarning), 2);
    m_manage.ClearOutput(SysOutputWarning);
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("[内墙]楼梯间墙"));
    EXPECT_EQ(m_manage.Lines(SysOutputWarning), QStringList({"[内墙]楼梯间墙"}));
}

// The lines the calculation runs wrote go together, of every category, when their design type is
// left; the lines of opening the project and of editing stay, and a warning gone may come again.
TEST_F(MessagePanel, TheRunsLinesGoTogetherAndTheOthersStay)
{
    TSysOutputPanel panel(m_manage);
    m_manage.ClearOutput(SysOutputAll);
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("插件配置文件缺少"));
    m_manage.AddOutputLine(SysOutputOther, QStringLiteral("工程文件按UTF-8读取"));
    // The run's warning lands between two ordinary warnings, so the later clearing has to go by
    // where a line came from and not by its position.
    for (int category : {SysOutputWarning, SysOutputError, SysOutputLoad, SysOutputOther})
        m_manage.AddRunOutputLine(category, QStringLiteral("计算%1").arg(category));
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("批量修改：层高较大"));
    panel.ShowCategory(SysOutputWarning);
    // One opening line, one run line and one editing line; the other run lines sit in hidden
    // categories.
    ASSERT_EQ(Rows(panel).size(), 3);

    m_manage.ClearRunOutput();
    EXPECT_EQ(Rows(panel), QStringList({"插件配置文件缺少", "批量修改：层高较大"}));
    EXPECT_EQ(m_manage.Lines(SysOutputOther), QStringList{"工程文件按UTF-8读取"});
    EXPECT_EQ(m_manage.Count(SysOutputError), 0);
    EXPECT_EQ(m_manage.Count(SysOutputLoad), 0);
    // Captions of hidden tabs must follow too: the other category falls from two lines to one,
    // errors and load to none.
    EXPECT_EQ(Captions(panel), QStringList({"警告信息[2]", "错误信息[无]", "查找信息[无]", "负荷信息[无]",
                                            "传热阻校核[无]", "其它信息[1]"}));
    // The same text the run wrote before. It is accepted as a third line because clearing the
    // run's lines also freed their texts.
    m_manage.AddRunOutputLine(SysOutputWarning, QStringLiteral("计算0"));
    EXPECT_EQ(m_manage.Count(SysOutputWarning), 3);
}

TEST_F(MessagePanel, LinesOfAHiddenCategoryShowOnlyInItsCaptionUntilItsTabIsChosen)
{
    TSysOutputPanel panel(m_manage);
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("警告"));
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("负荷A"));
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("负荷B"));
    EXPECT_EQ(Rows(panel), QStringList({"警告"}));
    // Leaves out the warning tab, whose rows were just checked; the two hidden load lines appear
    // as a count alone.
    EXPECT_EQ(Captions(panel).mid(1),
              QStringList({"错误信息[无]", "查找信息[无]", "负荷信息[2]", "传热阻校核[无]", "其它信息[无]"}));

    // Choosing a tab has to reach the manager as well as the list, because the shown category is
    // kept there.
    panel.TabSet1->setCurrentIndex(SysOutputLoad);
    EXPECT_EQ(m_manage.ShownCategory(), SysOutputLoad);
    EXPECT_EQ(Rows(panel), QStringList({"负荷A", "负荷B"}));

    // Showing a category from the model (as the commands do) moves the tab with it.
    m_manage.SetShownCategory(SysOutputWarning);
    EXPECT_EQ(panel.TabSet1->currentIndex(), SysOutputWarning);
    EXPECT_EQ(Rows(panel), QStringList({"警告"}));
}

TEST_F(MessagePanel, ClearingTouchesTheListBoxOnlyForTheShownCategory)
{
    TSysOutputPanel panel(m_manage);
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("警告"));
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("负荷"));

    // Load is hidden here: its caption changes while the rows of the warning tab stay.
    m_manage.ClearOutput(SysOutputLoad);
    EXPECT_EQ(Rows(panel), QStringList({"警告"}));
    EXPECT_EQ(panel.TabSet1->tabText(3), QStringLiteral("负荷信息[无]"));

    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("负荷"));
    // The reverse case: the shown list empties and the hidden load line survives.
    m_manage.ClearOutput(SysOutputWarning);
    EXPECT_TRUE(Rows(panel).isEmpty());
    EXPECT_EQ(m_manage.Count(SysOutputLoad), 1);

    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("警告"));
    m_manage.ClearOutput(SysOutputAll);
    EXPECT_TRUE(Rows(panel).isEmpty());
    for (int c = 0; c < CSysOutputManage::CategoryCount; ++c)
        EXPECT_EQ(m_manage.Count(c), 0) << c;
}

TEST_F(MessagePanel, ClearMenuClearsTheCategoryOfEachItem)
{
    TSysOutputPanel panel(m_manage);
    // Created without a parent, so the test owns the menu. It is declared after the panel and
    // therefore destroyed before it.
    std::unique_ptr<QMenu> menu(panel.CreateClearMenu(nullptr));
    EXPECT_EQ(menu->title(), QStringLiteral("清除信息"));
    QList<QAction*> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action;
    // One item for everything plus one for each of the six categories. With separators left out,
    // category c sits at item 1 + c; thermal check, category 4, is item 5.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0]->text(), QStringLiteral("所有信息"));
    EXPECT_EQ(items[5]->text(), QStringLiteral("传热阻校核信息"));
    EXPECT_EQ(items[6]->text(), QStringLiteral("其他信息"));

    for (int c = 0; c < CSysOutputManage::CategoryCount; ++c)
        m_manage.AddOutputLine(c, QStringLiteral("行"));
    // The neighbouring category is checked as well, so an item shifted by one would be noticed.
    items[1 + SysOutputThermalCheck]->trigger();
    EXPECT_EQ(m_manage.Count(SysOutputThermalCheck), 0);
    EXPECT_EQ(m_manage.Count(SysOutputOther), 1);
    items[0]->trigger();
    for (int c = 0; c < CSysOutputManage::CategoryCount; ++c)
        EXPECT_EQ(m_manage.Count(c), 0) << c;
}

TEST_F(MessagePanel, ASuspendedUpdateShowsTheWholeBatchAtItsEnd)
{
    TSysOutputPanel panel(m_manage);
    panel.ShowCategory(SysOutputLoad);
    m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("旧行"));
    {
        // Holds back the panel's refresh until the scope ends, so that a large batch does not
        // update the view line by line.
        CSysOutputManage::UpdateScope update(m_manage);
        m_manage.ClearOutput(SysOutputLoad);
        for (int i = 0; i < 16000; ++i)
            m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("房间%1").arg(i));
        // Caption and model still show the single old line, although the category has been cleared
        // and refilled by now.
        EXPECT_EQ(panel.TabSet1->tabText(3), QStringLiteral("负荷信息[1]"));
        EXPECT_EQ(panel.SysOutputInfoListBox->model()->rowCount(), 1);
    }
    EXPECT_EQ(panel.TabSet1->tabText(3), QStringLiteral("负荷信息[16000]"));
    const QStringList rows = Rows(panel);
    ASSERT_EQ(rows.size(), 16000);
    EXPECT_EQ(rows.first(), QStringLiteral("房间0"));
    EXPECT_EQ(rows.last(), QStringLiteral("房间15999"));
    // Rows count from 0, so the last of 16000 lines is row 15999.
    EXPECT_EQ(CurrentRow(panel), 15999);

    // Appends alone within a later batch arrive as appended rows after the old ones.
    {
        // No clearing this time, so the 16000 existing rows must remain and the new one becomes
        // row 16000.
        CSysOutputManage::UpdateScope update(m_manage);
        m_manage.AddOutputLine(SysOutputLoad, QStringLiteral("合计"));
    }
    EXPECT_EQ(Rows(panel).size(), 16001);
    EXPECT_EQ(CurrentRow(panel), 16000);
    QStringList filled;
    // Copies the category's lines into a plain list, which must agree with the rows the panel
    // built up through both batches.
    m_manage.FillListBox(SysOutputLoad, filled);
    EXPECT_EQ(filled, Rows(panel));
}

TEST_F(MessagePanel, LinesOwnTheirActionsAndAClickRunsTheLinesAction)
{
    TSysOutputPanel panel(m_manage);
    int runs = 0;
    // Other tests destroy such actions too, so the count starts afresh here.
    CountingAction::Destroyed = 0;
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("无动作"));
    // The manager takes ownership through the unique_ptr; the test keeps no pointer to the action.
    m_manage.AddOutputLine(SysOutputWarning, QStringLiteral("有动作"),
                           std::make_unique<CountingAction>(runs));

    // A line without an action can be clicked with no effect.
    ClickRow(panel, 0);
    EXPECT_EQ(runs, 0);
    ClickRow(panel, 1);
    EXPECT_EQ(runs, 1);
    // Two lines make 0 and 1 the valid indexes. One past the end and -1 both give nullptr instead
    // of an exception.
    EXPECT_EQ(m_manage.GetLineAction(SysOutputWarning, 2), nullptr);
    EXPECT_EQ(m_manage.GetLineAction(SysOutputWarning, -1), nullptr);

    // A click on an empty list does nothing.
    m_manage.ClearOutput(SysOutputWarning);
    // Clearing the category destroys the action together with its line.
    EXPECT_EQ(CountingAction::Destroyed, 1);
    panel.SysOutputInfoListBoxClick();
    EXPECT_EQ(runs, 1);
}

TEST_F(MessagePanel, ALineWithDetailOpensTheDetailWindowWhoseButtonRunsTheAction)
{
    TSysOutputPanel panel(m_manage);
    int runs = 0;
    m_manage.AddOutputLine(SysOutputError, QStringLiteral("错误"),
                           std::make_unique<CountingAction>(runs, true));
    panel.ShowCategory(SysOutputError);

    QString caption, detail, button;
    bool buttonVisible = false;
    // Queued before the click, because the click does not return while the modal detail window is
    // open; the timer fires inside that window's event loop.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TDispatchSysOutputInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // Texts are copied out and compared after the click returns, so the checks do not depend
        // on the window still existing.
        caption = window->windowTitle();
        detail = window->RichEdit1->toPlainText();
        button = window->Button2->text();
        buttonVisible = !window->Button2->isHidden();
        // Opening the window must not run the action by itself.
        EXPECT_EQ(runs, 0);
        // Runs the action and also ends the modal loop, without which ClickRow below would not
        // return.
        window->Button2->click();
    });
    ClickRow(panel, 0);
    EXPECT_EQ(caption, QStringLiteral("详细信息"));
    EXPECT_EQ(detail, QStringLiteral("房间1 缺少材料"));
    EXPECT_EQ(button, QStringLiteral("定位"));
    EXPECT_TRUE(buttonVisible);
    EXPECT_EQ(runs, 1);

    // Without a button text the action button is hidden; "关闭" runs nothing.
    TDispatchSysOutputInfo plain;
    CSysOutputDispatchBase base;
    // Passes the address of a local, so the window must not take ownership of the action.
    plain.SetAction(&base);
    plain.show();
    EXPECT_TRUE(plain.Button2->isHidden());
    plain.Button1->click();
    EXPECT_EQ(plain.result(), 2);
}

TEST_F(MessagePanel, BadCategoriesAreRefused)
{
    // Categories run from 0 to 5, so 6 is the first value past the end.
    EXPECT_THROW(m_manage.AddOutputLine(6, QStringLiteral("行")), Exception);
    // SysOutputAll stands for every category when clearing, but a line needs one particular
    // category.
    EXPECT_THROW(m_manage.AddOutputLine(SysOutputAll, QStringLiteral("行")), Exception);
    EXPECT_THROW(m_manage.ClearOutput(-2), Exception);
    // The category is empty, so row 0 does not exist; removal ignores a missing row while a bad
    // category throws.
    EXPECT_NO_THROW(m_manage.RemoveOutputLine(SysOutputWarning, 0));
}

TEST_F(MessagePanel, TheMessageListWindowShowsOnANewMessageAndClosingClearsIt)
{
    TMsgListForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("消息列表"));
    EXPECT_FALSE(form.isVisible());
    // The test never calls show: adding a message is what brings the window up.
    form.AddMessage(QStringLiteral("房间1计算出错"));
    form.AddMessage(QStringLiteral("材料[ID:5]不存在"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Messages(), QStringList({"房间1计算出错", "材料[ID:5]不存在"}));

    // Closing both hides the window and empties its list, so the next message stands alone below.
    form.close();
    EXPECT_FALSE(form.isVisible());
    form.AddMessage(QStringLiteral("新消息"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Messages(), QStringList({"新消息"}));
    form.close();
}

// Search hits over a real project tree.
class MessagePanelSearchHits : public ProjectTreeFixture
{
protected:
    // The application has to exist before the base fixture and the panel create widgets. The tree
    // is one building, one storey and two rooms.
    void SetUp() override
    {
        EnsureTestApplication();
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        m_storey = Make(m_building, 2);
        m_room1 = Make(m_storey, 3);
        m_room2 = Make(m_storey, 3);
        Show();
        m_panel = std::make_unique<TSysOutputPanel>(m_manage);
        // The storey's hit is put between those of its rooms, so rows 0, 1 and 2 are first room,
        // storey and second room; the tests below count on this order.
        for (CNodeData* node : {m_room1, m_storey, m_room2})
            m_manage.AddOutputLine(SysOutputSearch, node->Caption(),
                                   std::make_unique<CSysOutputDispatch_SearchResult>(node->NodeId()));
        m_panel->ShowCategory(SysOutputSearch);
    }

    CSysOutputManage m_manage;
    // Declared after the manager and so destroyed before it.
    std::unique_ptr<TSysOutputPanel> m_panel;
    CNodeData* m_building = nullptr;
    CNodeData* m_storey = nullptr;
    CNodeData* m_room1 = nullptr;
    CNodeData* m_room2 = nullptr;
};

TEST_F(MessagePanelSearchHits, ClickingAHitSelectsItsNodeAndAGoneNodeSelectsNothing)
{
    EXPECT_EQ(m_panel->SysOutputInfoListBox->contextMenuPolicy(), Qt::CustomContextMenu);
    ClickRow(*m_panel, 2);
    ASSERT_NE(m_host.View.Selected(), nullptr);
    EXPECT_EQ(m_host.View.Selected()->Node(), m_room2);

    // Read while the node exists; after the deletion m_room1 must not be used again.
    const int goneId = m_room1->NodeId();
    ASSERT_TRUE(m_room1->DeleteNodeRows(true));
    EXPECT_EQ(Root().FindNodeById(goneId), nullptr);
    // The hit is still listed although its node is gone; clicking it leaves the earlier selection
    // in place.
    ClickRow(*m_panel, 0);
    EXPECT_EQ(m_host.View.Selected()->Node(), m_room2);

    // The search-hit menu belongs to the search tab alone.
    m_panel->ShowCategory(SysOutputWarning);
    EXPECT_EQ(m_panel->SysOutputInfoListBox->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(MessagePanelSearchHits, IdleAndActivateSetTheStatusOfTheSelectedHits)
{
    // Both rooms without the storey between them, so the storey's unchanged status shows that
    // unselected hits are left alone.
    SelectRows(*m_panel, {0, 2});
    m_panel->N34Click(0);
    EXPECT_FALSE(m_room1->IsActive());
    EXPECT_TRUE(m_storey->IsActive());
    EXPECT_FALSE(m_room2->IsActive());
    // The status must also reach the database, not just the node in memory.
    EXPECT_EQ(Int(QStringLiteral("select Status from Room where ID = %1").arg(m_room1->GetElementId())), 0);

    m_panel->N32Click();
    m_panel->N34Click(1);
    EXPECT_TRUE(m_room1->IsActive());
    EXPECT_TRUE(m_room2->IsActive());
}

TEST_F(MessagePanelSearchHits, DeletingHitsAsksFirstAndRemovesTheirLines)
{
    // The first room and the storey that contains it: deleting the storey already covers the room.
    SelectRows(*m_panel, {0, 1});
    // This answer declines: all three hits and both rooms must still be there afterwards.
    Dialogs().MessageBoxAnswers << 7;
    m_panel->N33Click();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("删除"));
    // The room goes with its storey: the question names the storey alone.
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("是否删除楼层“%1”及其下的2个节点?（删除后无法恢复）").arg(m_storey->NodePath()));
    EXPECT_EQ(Dialogs().MessageBoxes[0].style, 9);
    EXPECT_EQ(m_manage.Count(SysOutputSearch), 3);
    EXPECT_EQ(m_storey->ChildCount(), 2);

    // The storey goes with the first room below it; the room's hit is removed all the same.
    const int roomId = m_room1->NodeId();
    Dialogs().MessageBoxAnswers << 6;
    m_panel->N33Click();
    EXPECT_EQ(Root().FindNodeById(roomId), nullptr);
    EXPECT_EQ(m_building->ChildCount(), 0);
    // The second room was not selected but goes with its storey, so no room row is left.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Room")), 0);
    // The second room's hit stays, since its line was not selected, even though its node no longer
    // exists.
    EXPECT_EQ(Rows(*m_panel), QStringList({m_manage.LineText(SysOutputSearch, 0)}));
    EXPECT_EQ(m_manage.Count(SysOutputSearch), 1);
    EXPECT_EQ(m_panel->TabSet1->tabText(2), QStringLiteral("查找信息[1]"));

    // Nothing selected: no question.
    m_panel->SysOutputInfoListBox->clearSelection();
    m_panel->N33Click();
    // Still the two questions from the declined and the confirmed deletion.
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 2);
}
