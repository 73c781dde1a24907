/*
 * Checks the tree search twice over, first as a bare CNodeSearch on a small hand-built tree, then
 * through the search panel of the main window. In the window a search either selects its first hit
 * or writes the hits' paths as output lines, whose actions select the node again. Selecting nodes
 * also feeds the visit history, which Action_ReView walks backwards. The history and the output
 * are singletons shared with the window, so the fixture opens its project first and clears the
 * history after it. The last tests cover opening another project and the hover hint of the tree.
 */
#include "tests/app/MainWindowFixture.h"

#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CHistoryManage.h"
#include "widgets/CNodeSearch.h"
#include "widgets/CSysOutputDispatchBase.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCustomHint.h"
#include "widgets/TSeachForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>

// --- the search itself, on a tree view without nodes

namespace {

// One search and the paths it must give. A type of 0 takes nodes of every kind; another value
// restricts the kind, and type 3 also takes the idle room's image 33 once includeIdle is set.
struct SearchCase
{
    // Becomes the end of the test's name, so it has to be unique among the cases and made of
    // letters and digits.
    const char* name;
    const char* pattern;
    int type;
    bool includeIdle;
    bool stopAtFirst;
    // In the order of the hits; empty when nothing may be found.
    QStringList paths;
};

class NodeSearchTest : public ::testing::TestWithParam<SearchCase>
{
protected:
    // 工程 > 大楼A > 房间A1 (idle) > 人员A
    //            > 子树A > 房间A2
    void SetUp() override
    {
        CTreeItem* project = Add(nullptr, "工程", 0);
        CTreeItem* building = Add(project, "大楼A", 1);
        // The inner Add runs first and returns the room, which is then the parent of the person.
        Add(Add(building, "房间A1", 33), "人员A", 4);
        Add(Add(building, "子树A", 30), "房间A2", 3);
    }
    CTreeItem* Add(CTreeItem* parent, const char* text, int image)
    {
        CTreeItem* item = m_view.AddItem(parent);
        // No node is attached, so the search has the item's text and image to go by.
        m_view.SetItem(item, QString::fromUtf8(text), image, nullptr);
        return item;
    }
    CNodeTreeView m_view;
};

const QString kP = QStringLiteral("工程~大楼A");

} // namespace

TEST_P(NodeSearchTest, FindsHitsInPreOrder)
{
    const SearchCase& c = GetParam();
    CNodeSearch search({QString::fromUtf8(c.pattern), c.type, c.includeIdle, c.stopAtFirst});
    // The result tells whether the search broke off, not whether it found anything:
    // StopsAtFirstInPreOrder gives true with one path, IdleIncluded gives false with two. The
    // empty prefix fits a start at the top item, which has no ancestors.
    EXPECT_EQ(search.SearchNode(m_view.TopItem(0), QString()), c.stopAtFirst && !c.paths.isEmpty());
    QStringList paths;
    for (const SNodeSearchHit& hit : search.Hits())
        paths << hit.Path;
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(search.HitCount(), c.paths.size());
}

// With "A" and type 0 the walk passes 工程, which has no A, and reaches 大楼A first, so that is the
// single path when stopping. Type 30 leaves 子树A alone of the same matches. CaseSensitive includes
// idle nodes, so its empty result can't come from skipping 房间A1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeSearchTest,
    ::testing::Values(
        // The idle room is no hit, but the person below it is still searched.
        SearchCase{"IdleSkippedChildrenSearched",
                   "A",
                   0,
                   false,
                   false,
                   {kP, kP + "~房间A1~人员A", kP + "~子树A", kP + "~子树A~房间A2"}},
        SearchCase{"IdleIncluded", "房间", 3, true, false, {kP + "~房间A1", kP + "~子树A~房间A2"}},
        SearchCase{"StopsAtFirstInPreOrder", "A", 0, false, true, {kP}},
        SearchCase{"SubTreeKind", "A", 30, false, false, {kP + "~子树A"}},
        SearchCase{"ProjectOnlyWithAnyKind", "工程", 0, false, false, {"工程"}},
        SearchCase{"ProjectNotABuilding", "工程", 1, false, false, {}},
        SearchCase{"CaseSensitive", "a", 0, true, false, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The prefix leaves out the item itself and ends without a separator: 楼层1 gives 工程~大楼1, and the
// top item gives an empty string.
TEST(NodeSearchPrefixTest, AncestorCaptionsFromTheTop)
{
    CNodeTreeView view;
    CTreeItem* top = view.AddItem(nullptr);
    view.SetItem(top, QStringLiteral("工程"), 0, nullptr);
    CTreeItem* building = view.AddItem(top);
    view.SetItem(building, QStringLiteral("大楼1"), 1, nullptr);
    CTreeItem* storey = view.AddItem(building);
    view.SetItem(storey, QStringLiteral("楼层1"), 2, nullptr);
    EXPECT_EQ(CNodeSearch::AncestorPrefix(storey), QStringLiteral("工程~大楼1"));
    EXPECT_EQ(CNodeSearch::AncestorPrefix(top), QString());
}

// --- the search panel and the history in the main window

class SearchHistoryTest : public MainWindowFixture
{
protected:
    // Opening a project can select a node and so push it; clearing last lets each test count from
    // an empty history.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        CHistoryManage::Instance().Clear();
    }
    void TearDown() override
    {
        CHistoryManage::Instance().Clear();
        MainWindowFixture::TearDown();
    }
    // Action_Find is a toggle, so triggering it with the panel open would close the panel. An open
    // form is used again.
    TSeachForm* OpenSearch()
    {
        if (!m_window->SearchForm())
            Trigger("Action_Find");
        return m_window->SearchForm();
    }
    // Runs "查找" with the text; scope 0 the selected node, 1 all; mode 0 stop, 1 list.
    TSeachForm* Find(const QString& text, int scope = 1, int mode = 1, int kind = 0)
    {
        TSeachForm* form = OpenSearch();
        form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(text);
        // The kind is a row of the combo box: 0 is 所有, and 3 is the room.
        form->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(kind);
        Check(form, "RadioGroup1", scope);
        Check(form, "RadioGroup2", mode);
        form->findChild<TBMPButton*>(QStringLiteral("BMPButton1"))->click();
        return form;
    }
    // The index counts the radio buttons in findChildren order. Checking one unchecks its
    // neighbours in the group, so no button has to be cleared first.
    static void Check(TSeachForm* form, const char* group, int index)
    {
        auto* box = form->findChild<QWidget*>(QString::fromLatin1(group));
        box->findChildren<QRadioButton*>().at(index)->setChecked(true);
    }
    static QString Status(TSeachForm* form)
    {
        return form->findChild<QLabel*>(QStringLiteral("Label3"))->text();
    }
    QString Top() const { return m_window->MainTreeView()->TopItem(0)->Text(); }
    // Counts from 0, so Room(0) is 房间1. It goes through the node for the current tree item instead
    // of keeping one.
    CTreeItem* Room(int i) const { return Node(2, QStringLiteral("楼层1"))->Child(i)->TreeItem(); }
    CSysOutputManage& Output() { return CSysOutputManage::Instance(); }
};

TEST_F(SearchHistoryTest, FindOpensCollapsedAndClosesAgain)
{
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox2"));
    auto* panel = m_window->findChild<QWidget*>(QStringLiteral("SearchPanel"));
    TSeachForm* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Collapsed());
    const int collapsed = form->height();
    // The scroll box follows the form with 5 pixels to spare, collapsed or not, and shrinks to 2
    // when the panel closes.
    EXPECT_EQ(scroll->height(), collapsed + 5);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
              QStringLiteral("所有"));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 31);

    form->SpeedButton2Click();
    EXPECT_GT(form->height(), collapsed + 150); // the advanced area under the search line
    EXPECT_EQ(scroll->height(), form->height() + 5);

    // The second trigger closes the panel, so form must not be used after this line.
    Trigger("Action_Find");
    EXPECT_EQ(m_window->SearchForm(), nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(scroll->height(), 2);
}

TEST_F(SearchHistoryTest, ThePanelShowsItsButtonsAndTheResultCountWholeAt1366By768)
{
    m_window->resize(1366, 768 - 40);
    // Applies the new size to the children at once instead of at the next layout event.
    m_window->layout()->activate();
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox2"));
    for (bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "collapsed");
        TSeachForm* form = Find(QStringLiteral("人员"));
        // Equal values mean the form is in the other state. A fresh form is collapsed, so the
        // first round (false) leaves it alone and the second (true) clicks once.
        if (form->Collapsed() == advanced)
            form->SpeedButton2Click();
        // Lets pending layout work finish before positions are measured.
        QCoreApplication::processEvents();
        // Makes sure the label holds a result; an empty one would pass the width check below
        // without showing anything.
        ASSERT_TRUE(Status(form).startsWith(QStringLiteral("查找到")));
        const QRect visible = scroll->viewport()->rect();
        for (const char* name : {"Edit1", "BMPButton1", "SpeedButton2", "Label3"}) {
            SCOPED_TRACE(name);
            auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr);
            // Both rectangles are in viewport coordinates, and contains() wants the whole widget
            // inside, so a button cut at an edge fails.
            const QRect at(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(visible.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
            EXPECT_GE(widget->height(), widget->fontMetrics().height());
        }
        auto* status = form->findChild<QLabel*>(QStringLiteral("Label3"));
        EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
        auto* button = form->findChild<TBMPButton*>(QStringLiteral("BMPButton1"));
        EXPECT_GE(button->width(), QFontMetrics(button->GetFont()).horizontalAdvance(button->Caption()));
        // The tree keeps most of the column.
        EXPECT_GE(m_window->TreeWidget()->height(), 150);
        // Closes the panel, so the next round starts from a new form.
        Trigger("Action_Find");
    }
}

TEST_F(SearchHistoryTest, ListModePutsPathsIntoCategoryTwoAndALineSelectsItsNode)
{
    // A line from before the search, which the new results must replace.
    Output().AddOutputLine(SysOutputSearch, QStringLiteral("旧的结果"));
    // The blanks around the text must be trimmed: Pattern() is expected without them, and both
    // persons are found.
    TSeachForm* form = Find(QStringLiteral(" 人员 "));
    const QString storey = Top() + QStringLiteral("~大楼1~楼层1~");
    EXPECT_EQ(Output().Lines(SysOutputSearch),
              QStringList({storey + QStringLiteral("房间1~人员1"), storey + QStringLiteral("房间2~人员1")}));
    EXPECT_EQ(Output().ShownCategory(), SysOutputSearch);
    EXPECT_EQ(form->Pattern(), QStringLiteral("人员"));
    EXPECT_EQ(Status(form), QStringLiteral("查找到2个记录"));
    EXPECT_TRUE(form->findChild<TBMPButton*>(QStringLiteral("BMPButton1"))->isEnabled());

    Output().GetLineAction(SysOutputSearch, 1)->Dispatch();
    EXPECT_EQ(m_window->SelectedItem(), Room(1)->Item(0));
}

TEST_F(SearchHistoryTest, StopModeSelectsTheFirstHit)
{
    // Both rooms match, but mode 0 stops at 房间1: one hit, which is selected, and no line in the
    // output.
    TSeachForm* form = Find(QStringLiteral("房间"), 1, 0);
    EXPECT_EQ(m_window->SelectedItem(), Room(0));
    EXPECT_EQ(form->HitCount(), 1);
    EXPECT_EQ(Status(form), QStringLiteral("查找到1个记录"));
    EXPECT_EQ(Output().Count(SysOutputSearch), 0);
}

TEST_F(SearchHistoryTest, SelectedScopeIncludesTheNodeAndStartsWithItsAncestors)
{
    Select(Room(1));
    // Just the selected room has a 2 in its caption, which shows that the scope includes the start
    // node. Its path still begins at the project, although the search began at the room. Listing
    // leaves the selection where it was, so the next Find has the same scope.
    Find(QStringLiteral("2"), 0);
    EXPECT_EQ(Output().Lines(SysOutputSearch), QStringList({Top() + QStringLiteral("~大楼1~楼层1~房间2")}));
    Find(QStringLiteral("人员"), 0);
    EXPECT_EQ(Output().Lines(SysOutputSearch),
              QStringList({Top() + QStringLiteral("~大楼1~楼层1~房间2~人员1")}));
}

TEST_F(SearchHistoryTest, NoSearchOrNoHit)
{
    Output().AddOutputLine(SysOutputSearch, QStringLiteral("旧的结果"));
    // Blank text must leave both the old line and the status untouched, whereas a real search
    // without a hit, as below, clears the line and says so.
    TSeachForm* form = Find(QStringLiteral("   "));
    EXPECT_EQ(Output().Count(SysOutputSearch), 1) << "a blank text starts no search";
    EXPECT_EQ(Status(form), QString());

    Find(QStringLiteral("不存在"));
    EXPECT_EQ(Output().Count(SysOutputSearch), 0);
    EXPECT_EQ(Status(form), QStringLiteral("没有你需要的结果"));

    Find(QStringLiteral("大楼"), 1, 1, 3);
    EXPECT_EQ(Status(form), QStringLiteral("没有你需要的结果")) << "a building is not a room";
}

// The last entry is the node now selected, so the first step back from 大楼1, 房间1, 房间2 goes to 房间1
// and the second to 大楼1. The third finds nothing earlier: the selection stays and the history is
// empty.
TEST_F(SearchHistoryTest, ReViewGoesBackThroughVisitedNodes)
{
    CTreeItem* a = Item(1, QStringLiteral("大楼1"));
    CTreeItem* b = Room(0);
    CTreeItem* c = Room(1);
    Select(a);
    Select(b);
    Select(c);
    Trigger("Action_ReView");
    EXPECT_EQ(m_window->SelectedItem(), b);
    Trigger("Action_ReView");
    EXPECT_EQ(m_window->SelectedItem(), a);
    Trigger("Action_ReView");
    EXPECT_EQ(m_window->SelectedItem(), a);
    EXPECT_EQ(CHistoryManage::Instance().Count(), 0);
}

TEST_F(SearchHistoryTest, HistoryKeepsTheLastTwentyAndSkipsNodesNoLongerShown)
{
    // A history of its own, so selections in the window can't add to it.
    CHistoryManage history;
    QList<int> pushed;
    for (int i = 0; i < 25; ++i) {
        CTreeItem* item = Room(i % 2)->Item(0);
        // Every third push takes the room instead of its person, which makes the sequence repeat
        // after six pushes rather than two. A history shifted by two entries would otherwise still
        // match.
        if (i % 3 == 0)
            item = Room(i % 2);
        history.Push(item);
        pushed << item->Node()->NodeId();
    }
    ASSERT_EQ(history.Count(), 20);
    // Of 25 pushes the five oldest fall out, so entry 0 is push 5 and entry 19 is push 24.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(history.Id(i), pushed[i + 5]) << i;

    history.SetNavigating(true);
    history.Push(Room(0));
    EXPECT_EQ(history.Count(), 20) << "the history's own selection is not pushed";
    history.SetNavigating(false);

    CHistoryManage shortHistory;
    shortHistory.Push(Room(0));
    shortHistory.Push(Room(1));
    shortHistory.Push(Item(1, QStringLiteral("大楼1")));
    // A node the tree does not show (another design type, or deleted) is passed over.
    CTreeItem* hidden = Room(1);
    // Cuts the link from node to item, while the item still knows its node, which is how the last
    // line of the test restores the link for the window.
    hidden->Node()->SetTreeItem(nullptr);
    // Leaves 大楼1, the latest entry, passes over the hidden 房间2 and returns 房间1. Nothing is older
    // than that, so the next call gives null.
    EXPECT_EQ(shortHistory.Back(CTreeView2DB::Current().Root()), Room(0));
    EXPECT_EQ(shortHistory.Back(CTreeView2DB::Current().Root()), nullptr);
    hidden->Node()->SetTreeItem(hidden);
}

TEST_F(SearchHistoryTest, OpeningAnotherProjectClearsHistoryAndSearch)
{
    Select(Room(0));
    Select(Room(1));
    Find(QStringLiteral("人员"));
    // These two checks show that there is something to clear, and that listing results added no
    // visit.
    ASSERT_EQ(Output().Count(SysOutputSearch), 2);
    ASSERT_EQ(CHistoryManage::Instance().Count(), 2);

    CSystemGlobalData::Current().OpenProject(NewProject(QStringLiteral("另一个.VLZ")));
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(Output().Count(SysOutputSearch), 0);
    EXPECT_EQ(m_window->SearchForm(), nullptr);
    // Only the node the new project shows on opening is left; the old ids name other nodes here.
    CTreeItem* shown = m_window->SelectedItem();
    EXPECT_EQ(CHistoryManage::Instance().Count(), shown ? 1 : 0);
    // With one entry at most there is no earlier node, so the selection must not move.
    Trigger("Action_ReView");
    EXPECT_EQ(m_window->SelectedItem(), shown);
}

TEST_F(SearchHistoryTest, HoverHintShowsTheItemAndGoesAtTheThirdTick)
{
    TCustomHint* hint = m_window->CustomHint();
    ASSERT_NE(hint, nullptr);
    QTreeWidget* tree = m_window->TreeWidget();
    Select(Room(0));
    // Makes the selected room idle, which the status line of the hint reports as 闲置.
    Trigger("Action_DisEnabled");
    QTreeWidgetItem* widgetItem = m_window->WidgetItem(Room(0));
    const QRect rect = tree->visualItemRect(widgetItem);
    QCursor::setPos(tree->viewport()->mapToGlobal(rect.center()));
    hint->ShowTreeHint(tree, rect.center());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Title(), QStringLiteral("房间"));
    EXPECT_EQ(hint->NameLine(), QStringLiteral("名称: 房间1"));
    EXPECT_EQ(hint->StatusLine(), QStringLiteral("状态: 闲置"));
    // Beside the caption, not over its end: past the picture and the text, by a few pixels.
    const int picture = tree->iconSize().isValid() ? tree->iconSize().width() : 16;
    const int captionEnd = tree->viewport()->mapToGlobal(rect.topLeft()).x() + picture +
                           tree->fontMetrics().horizontalAdvance(widgetItem->text(0));
    EXPECT_GE(hint->x(), captionEnd);
    EXPECT_LE(hint->x(), captionEnd + 16);
    EXPECT_EQ(hint->y(), tree->viewport()->mapToGlobal(rect.topLeft()).y());

    // The ticks are called by hand, so the test needn't wait for the timer: two leave the hint up,
    // and the third hides it.
    hint->Timer1Timer();
    hint->Timer1Timer();
    EXPECT_TRUE(hint->isVisible());
    hint->Timer1Timer();
    EXPECT_FALSE(hint->isVisible());

    QCursor::setPos(tree->viewport()->mapToGlobal(rect.center() + QPoint(1, 0)));
    hint->ShowTreeHint(tree, rect.center());
    EXPECT_TRUE(hint->isVisible());
    // The bottom row of the viewport lies below the last item, so this call hides the visible hint
    // at once, without any tick.
    hint->ShowTreeHint(tree, QPoint(rect.left(), tree->viewport()->height() - 1));
    EXPECT_FALSE(hint->isVisible()) << "below the last item";
}
