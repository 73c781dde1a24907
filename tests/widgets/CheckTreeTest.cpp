/*
 * Sends mouse events to the viewports of a check tree and two drop-down trees, then reads back
 * item states, callbacks and records. The states are numbers: 0 is unchecked, 1 checked, 2 partly
 * checked, and 3, 4 and 5 are shown here as states a click does not change. Clicks are aimed by
 * item position, so a tree has to be sized, expanded and shown before a test clicks in it. The
 * drop-down fixtures first build a project of nodes in SetUp. The check drop-down also loads
 * output flags from the database into its own records, and a click edits the current flags there
 * while the stored ones stay as loaded.
 */
#include "model/CProjectData.h"
#include "platform/core/Exception.h"
#include "tests/app/TestApplication.h"
#include "tests/model/ProjectTreeFixture.h"
#include "widgets/TCheckPopupTree.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TPopupTree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

namespace {
// Takes the point in viewport coordinates and derives the global position from it. sendEvent
// returns after the event is handled, so a test can check the result on its next line.
void SendMouse(QAbstractScrollArea* tree, QEvent::Type type, const QPoint& at,
               Qt::MouseButton button = Qt::LeftButton)
{
    // The argument after the button is the set of buttons still held once the event has happened:
    // the pressed one on a press, none on a release.
    QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &event);
}

// A click where the item's picture is, or would be when it shows none.
void ClickPicture(TCheckTreeView& tree, QTreeWidgetItem* item)
{
    const QRect picture = tree.PictureRect(item);
    const QRect row = tree.visualItemRect(item);
    // An item without a picture gives an empty rectangle, whose centre is no useful target. The
    // click then goes 6 pixels in from the row's left edge, at half its height, so it still lands
    // on the item.
    const QPoint at = picture.isEmpty() ? QPoint(row.left() + 6, row.center().y()) : picture.center();
    SendMouse(&tree, QEvent::MouseButtonPress, at);
    SendMouse(&tree, QEvent::MouseButtonRelease, at);
}

void ClickLabel(TCheckTreeView& tree, QTreeWidgetItem* item)
{
    const QRect picture = tree.PictureRect(item);
    const QRect row = tree.visualItemRect(item);
    // Twelve pixels past the picture's right edge at half the row's height, which is still on the
    // row but off the picture.
    const QPoint at(picture.right() + 12, row.center().y());
    // A failing ASSERT leaves this helper and not the calling test: the failure is recorded and
    // the press is not sent.
    ASSERT_FALSE(picture.contains(at));
    SendMouse(&tree, QEvent::MouseButtonPress, at);
}

// Widgets of a fixture are members: the application must exist before they are built.
struct ApplicationFirst
{
    // Has to be the first base a fixture names: C++ builds the bases in the order listed and the
    // members after them, so this runs before any widget member is constructed.
    ApplicationFirst() { EnsureTestApplication(); }
};

// State of every item in index order, as "text:state".
QStringList States(QTreeWidget& tree)
{
    QStringList states;
    // The iterator goes depth first, a parent before its children, and also visits items in
    // collapsed branches, so the list does not depend on what is expanded.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        states << QStringLiteral("%1:%2").arg((*it)->text(0)).arg(TCheckTreeView::State(*it));
    return states;
}
} // namespace

// A small check tree: 全部 > (甲 > 甲1 甲2 甲3), (乙 > 乙1); all unchecked.
class CheckTreeViewTest : private ApplicationFirst, public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.resize(300, 400);
        m_all = m_tree.AddItem(nullptr, QStringLiteral("全部"), 0);
        m_a = m_tree.AddItem(m_all, QStringLiteral("甲"), 0);
        for (const char* text : {"甲1", "甲2", "甲3"})
            m_aChildren << m_tree.AddItem(m_a, QString::fromUtf8(text), 0);
        m_b = m_tree.AddItem(m_all, QStringLiteral("乙"), 0);
        m_b1 = m_tree.AddItem(m_b, QStringLiteral("乙1"), 0);
        // An item under a collapsed parent has no visible rectangle, and the click helpers would
        // find no row to aim at.
        m_tree.expandAll();
        m_tree.show();
        // Connected after the items are added, so both lists start empty for the test. They keep
        // the order of the calls, and they grow until a test clears them.
        m_tree.OnNodeSatueChange = [this](QTreeWidgetItem* item) { m_changed << item->text(0); };
        m_tree.OnManualStatueChanged = [this](QTreeWidgetItem* item) { m_manual << item->text(0); };
    }

    TCheckTreeView m_tree;
    QTreeWidgetItem* m_all = nullptr;
    QTreeWidgetItem* m_a = nullptr;
    QList<QTreeWidgetItem*> m_aChildren;
    QTreeWidgetItem* m_b = nullptr;
    QTreeWidgetItem* m_b1 = nullptr;
    QStringList m_changed;
    QStringList m_manual;
};

TEST_F(CheckTreeViewTest, ClickOnThePictureTogglesAndPartlyCheckedBecomesUnchecked)
{
    ClickPicture(m_tree, m_b1);
    EXPECT_EQ(TCheckTreeView::State(m_b1), 1);
    EXPECT_EQ(TCheckTreeView::State(m_b), 0) << "no propagation without ApplyToParent";
    EXPECT_EQ(m_tree.currentItem(), m_b1);
    EXPECT_EQ(m_changed, QStringList({"乙1"}));
    EXPECT_EQ(m_manual, QStringList({"乙1"}));

    // SetState changes the one item and reports nothing; m_changed is cleared below because it
    // still holds 乙1 from the first click. The click then takes 甲 from 2 to 0, not to 1.
    m_tree.SetState(m_a, 2);
    m_changed.clear();
    ClickPicture(m_tree, m_a);
    EXPECT_EQ(TCheckTreeView::State(m_a), 0);
    EXPECT_EQ(m_changed, QStringList({"甲"}));

    // The label only selects.
    m_changed.clear();
    m_manual.clear();
    ClickLabel(m_tree, m_b1);
    EXPECT_EQ(TCheckTreeView::State(m_b1), 1);
    EXPECT_EQ(m_tree.currentItem(), m_b1);
    EXPECT_TRUE(m_changed.isEmpty());
    EXPECT_TRUE(m_manual.isEmpty());
}

TEST_F(CheckTreeViewTest, ParentFollowsItsChildrenWithApplyToParent)
{
    m_tree.ApplyToParent = true;
    const struct
    {
        int child;
        int expectedParent;
        int expectedTop;
    } steps[] = {
        {0, 2, 2}, {1, 2, 2}, {2, 1, 2}, // all of 甲 ticked; 乙 still unticked
        {1, 2, 2},                       // one unticked again
        {0, 2, 2}, {2, 0, 0},            // all unticked
    };
    // The steps build on each other, so their order matters. Clicking 甲1 and 甲2 leaves 甲 at 2;
    // with 甲3 it becomes 1, while 全部 stays at 2 because 乙 is 0. Clicking 甲2, 甲1 and 甲3 again
    // unticks them one by one, and only the last click brings both ancestors back to 0.
    for (const auto& step : steps) {
        ClickPicture(m_tree, m_aChildren[step.child]);
        EXPECT_EQ(TCheckTreeView::State(m_a), step.expectedParent) << "child " << step.child;
        EXPECT_EQ(TCheckTreeView::State(m_all), step.expectedTop) << "child " << step.child;
    }
    // The top item is recomputed once 乙 is ticked as well.
    for (int i = 0; i < 3; ++i)
        ClickPicture(m_tree, m_aChildren[i]);
    ClickPicture(m_tree, m_b1);
    EXPECT_EQ(TCheckTreeView::State(m_all), 1);
}

TEST_F(CheckTreeViewTest, ClickGivesItsStateToTheSubtreeWithApplyToChild)
{
    m_tree.ApplyToChild = true;
    // 甲2 is ticked beforehand so that one child already has the state the click hands down. It is
    // therefore missing from m_changed, while 全部 stays at 0 because ApplyToParent is off.
    m_tree.SetState(m_aChildren[1], 1);
    ClickPicture(m_tree, m_a);
    EXPECT_EQ(States(m_tree), QStringList({"全部:0", "甲:1", "甲1:1", "甲2:1", "甲3:1", "乙:0", "乙1:0"}));
    // Only items whose state changed are reported; the manual event comes last, once.
    EXPECT_EQ(m_changed, QStringList({"甲", "甲1", "甲3"}));
    EXPECT_EQ(m_manual, QStringList({"甲"}));
}

TEST_F(CheckTreeViewTest, NotCheckableItemsIgnoreClicksAndStopUpwardPropagation)
{
    m_tree.ApplyToParent = true;
    m_tree.SetState(m_a, 5);
    ClickPicture(m_tree, m_a);
    EXPECT_EQ(TCheckTreeView::State(m_a), 5);
    EXPECT_TRUE(m_changed.isEmpty());

    // 甲1 itself is ticked, but the upward pass meets 甲 in state 5 and goes no further, so 全部 is
    // not recomputed to 2.
    ClickPicture(m_tree, m_aChildren[0]);
    EXPECT_EQ(TCheckTreeView::State(m_a), 5);
    EXPECT_EQ(TCheckTreeView::State(m_all), 0) << "propagation stops below the not-checkable item";

    // A parent whose children are all not checkable is unchecked.
    m_tree.SetState(m_b1, 4);
    m_tree.SetState(m_b, 1);
    // Called directly because a click on a not-checkable item does nothing and so would start no
    // upward pass. 乙 was set to 1 first, which makes the drop to 0 visible.
    m_tree.SetParentNodeStatue(m_b1, 4);
    EXPECT_EQ(TCheckTreeView::State(m_b), 0);

    // SetCheck on an ancestor overwrites them.
    m_tree.SetCheck(m_all, false);
    EXPECT_EQ(States(m_tree), QStringList({"全部:1", "甲:1", "甲1:1", "甲2:1", "甲3:1", "乙:1", "乙1:1"}));
}

TEST_F(CheckTreeViewTest, SetCheckTrueUnchecksAndFalseChecksBothWays)
{
    // Propagation happens whatever the Apply flags say.
    m_tree.SetCheck(m_a, false);
    EXPECT_EQ(States(m_tree), QStringList({"全部:2", "甲:1", "甲1:1", "甲2:1", "甲3:1", "乙:0", "乙1:0"}));
    EXPECT_EQ(m_changed, QStringList({"甲", "甲1", "甲2", "甲3", "全部"}));
    EXPECT_TRUE(m_manual.isEmpty());

    // Unticking one of three ticked children makes 甲 partly checked; 全部 was at 2 already and stays
    // there.
    m_tree.SetCheck(m_aChildren[1], true);
    EXPECT_EQ(States(m_tree), QStringList({"全部:2", "甲:2", "甲1:1", "甲2:0", "甲3:1", "乙:0", "乙1:0"}));
    m_tree.SetCheck(m_all, true);
    EXPECT_EQ(States(m_tree), QStringList({"全部:0", "甲:0", "甲1:0", "甲2:0", "甲3:0", "乙:0", "乙1:0"}));
}

// Project: 大楼1 > 楼层1 > (房间1 > 外墙1), 房间2; 楼层2 > 房间3.
class PopupTreeTest : private ApplicationFirst, public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        // The second argument is the node type: 1 building, 2 storey, 3 room, 4 wall.
        CNodeData* storey1 = Make(m_building, 2);
        m_room1 = Make(storey1, 3);
        m_wall = Make(m_room1, 4);
        Make(storey1, 3);
        Make(Make(m_building, 2), 3);
        Show();
        m_popup.resize(200, 300);
        // What the handler sees is copied here, because the drop-down empties itself after the
        // call and its current item is then gone. m_picked stays null when the sender is not the
        // drop-down itself.
        m_popup.OnCloseUp = [this](QObject* sender) {
            ++m_closeUps;
            m_acceptedAtClose = m_popup.Accepted;
            m_countAtClose = m_popup.topLevelItemCount();
            m_picked = sender == &m_popup ? TPopupTree::NodeOf(m_popup.currentItem()) : nullptr;
        };
    }

    // The drop-down's items as "text" lines indented by depth.
    QStringList Items()
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(&m_popup); *it; ++it) {
            // Counts the parents up to the top item: a room has its storey, its building and 建筑元素
            // above it, so its line starts with three dashes.
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth, QLatin1Char('-')) + (*it)->text(0);
        }
        return lines;
    }
    QTreeWidgetItem* Find(const QString& text)
    {
        // Captions can repeat, as 房间1 does under both storeys. The first match is the one under
        // 楼层1, which the release test relies on when it compares the pick with m_room1.
        const auto found = m_popup.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void Open()
    {
        // The 1 asks for the branch that starts at the building above the wall. Closing empties
        // the drop-down, so a test calls this again before every new release sequence.
        ASSERT_TRUE(m_popup.AssignTree(1, m_wall->TreeItem()));
        m_popup.expandAll();
        m_popup.show();
    }

    TPopupTree m_popup;
    CNodeData* m_building = nullptr;
    CNodeData* m_room1 = nullptr;
    CNodeData* m_wall = nullptr;
    int m_closeUps = 0;
    bool m_acceptedAtClose = false;
    int m_countAtClose = -1;
    CNodeData* m_picked = nullptr;
};

TEST_F(PopupTreeTest, CopiesTheBranchWithRoomsAsLeaves)
{
    Open();
    // The wall is left out, since rooms end the branch. Room numbers start again in each storey,
    // so the room under 楼层2 is 房间1 too.
    EXPECT_EQ(Items(),
              QStringList({"建筑元素", "-大楼1", "--楼层1", "---房间1", "---房间2", "--楼层2", "---房间1"}));
    EXPECT_EQ(TPopupTree::NodeOf(m_popup.topLevelItem(0)), nullptr);
    EXPECT_EQ(TPopupTree::NodeOf(m_popup.topLevelItem(0)->child(0)), m_building);

    // The item itself is never the branch: a building item has no building above it.
    EXPECT_FALSE(m_popup.AssignTree(1, m_building->TreeItem()));
    // A failed call also drops the branch assigned before, so no stale items stay behind.
    EXPECT_EQ(m_popup.topLevelItemCount(), 0);
    // From a storey upward.
    ASSERT_TRUE(m_popup.AssignTree(2, m_wall->TreeItem()));
    EXPECT_EQ(Items(), QStringList({"建筑元素", "-楼层1", "--房间1", "--房间2"}));
}

TEST_F(PopupTreeTest, ReleasingOnARoomAcceptsAndOutsideCancels)
{
    Open();
    QTreeWidgetItem* storey = Find(QStringLiteral("楼层1"));
    // Releasing on a storey picks nothing and keeps the list open, and so does releasing the right
    // button on a room. Only the left button on a room accepts.
    SendMouse(&m_popup, QEvent::MouseButtonRelease, m_popup.visualItemRect(storey).center());
    EXPECT_TRUE(m_popup.isVisible());
    EXPECT_EQ(m_closeUps, 0);
    QTreeWidgetItem* room = Find(QStringLiteral("房间1"));
    SendMouse(&m_popup, QEvent::MouseButtonRelease, m_popup.visualItemRect(room).center(), Qt::RightButton);
    EXPECT_TRUE(m_popup.isVisible());

    SendMouse(&m_popup, QEvent::MouseButtonRelease, m_popup.visualItemRect(room).center());
    EXPECT_FALSE(m_popup.isVisible());
    EXPECT_EQ(m_closeUps, 1);
    EXPECT_TRUE(m_acceptedAtClose);
    EXPECT_EQ(m_countAtClose, 1) << "the handler still sees the items";
    EXPECT_EQ(m_picked, m_room1);
    EXPECT_EQ(m_popup.topLevelItemCount(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // The right and bottom edges count as inside; one pixel beyond is outside.
    Open();
    // The inside test measures from the drop-down's own corner, while SendMouse takes viewport
    // coordinates, so the viewport's offset is subtracted. At 200 by 300, the point (200, 300)
    // keeps the list open and (201, 0) cancels it.
    const QPoint origin = m_popup.viewport()->mapTo(&m_popup, QPoint(0, 0));
    SendMouse(&m_popup, QEvent::MouseButtonRelease, QPoint(m_popup.width(), m_popup.height()) - origin);
    EXPECT_TRUE(m_popup.isVisible());
    SendMouse(&m_popup, QEvent::MouseButtonRelease, QPoint(m_popup.width() + 1, 0) - origin);
    EXPECT_FALSE(m_popup.isVisible());
    EXPECT_EQ(m_closeUps, 2);
    EXPECT_FALSE(m_acceptedAtClose);
    EXPECT_EQ(m_popup.topLevelItemCount(), 0);

    Open();
    SendMouse(&m_popup, QEvent::MouseButtonRelease, QPoint(-1, 5) - origin);
    EXPECT_EQ(m_closeUps, 3);
    EXPECT_FALSE(m_acceptedAtClose);
}

// Project: 大楼1 > 楼层1 > 房间1, 房间2, (folder > 房间3); 楼层2 > 房间1; all flags 1 as created.
class CheckPopupTreeTest : private ApplicationFirst, public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        // Set before any drop-down is built, because ConstructTree picks the flag columns by the
        // design type found here.
        CProjectData::SetCurrent(&m_parameters);
        m_building = Make(&Root(), 1);
        m_storey1 = Make(m_building, 2);
        m_room1 = Make(m_storey1, 3);
        m_room2 = Make(m_storey1, 3);
        // Type 30 is a folder: it gets no item of its own in the drop-down, and its room appears
        // directly under the storey.
        m_room3 = Make(Make(m_storey1, 30), 3);
        m_storey2 = Make(m_building, 2);
        Make(m_storey2, 3);
        for (const char* table : {"Building", "Storey", "Room"})
            m_project.ExecSQL(CSQLStatement(
                QStringLiteral(
                    "update %1 set IsOutputIndoorParameter = 1, IsOutputLoadCalculationParameter = 1, "
                    "IsOutputLoadStatisticsData = 1, IsOutputLoadHourlyData = 1, "
                    "HIsOutputLoadStatisticsData = 1, HIsOutputLoadHourlyData = 1")
                    .arg(QString::fromLatin1(table))));
    }
    // The current project data points at a member of this fixture, so the pointer is cleared
    // before that member is destroyed.
    void TearDown() override { CProjectData::SetCurrent(nullptr); }

    void Construct(TCheckPopupTree& tree, bool expandAll = true)
    {
        tree.resize(300, 400);
        tree.ConstructTree();
        tree.ApplyToChild = true;
        tree.ApplyToParent = true;
        // Gives the items the states of the output column chosen at this moment. A test that wants
        // another column therefore calls SetOutputColumn before Construct, or calls this again
        // afterwards.
        tree.UpdateNodeImageIndex();
        if (expandAll)
            tree.expandAll();
        tree.show();
    }
    QTreeWidgetItem* ItemOf(TCheckPopupTree& tree, const CNodeData* node)
    {
        // Compares node ids, as captions repeat. Returns null for a node that has no item, such as
        // the folder.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (TCheckPopupTree::NodeIdOf(*it) == node->NodeId())
                return *it;
        return nullptr;
    }
    CCheckPopData* RecordOf(TCheckPopupTree& tree, const CNodeData* node)
    {
        // Records are found by node type and element id together. The result is null when no row
        // was loaded for the node.
        return tree.Record(node->Type(), node->GetElementId());
    }

    CProjectData m_parameters;
    CNodeData* m_building = nullptr;
    CNodeData* m_storey1 = nullptr;
    CNodeData* m_room1 = nullptr;
    CNodeData* m_room2 = nullptr;
    CNodeData* m_room3 = nullptr;
    CNodeData* m_storey2 = nullptr;
};

TEST_F(CheckPopupTreeTest, ShowsBuildingsStoreysAndRoomsWithTheStoredFlags)
{
    // The row is changed before the tree is built because the flags are read during construction.
    // IsOutputIndoorParameter is the flag at index 0, hence {0, 1, 1, 1} for 房间2.
    m_project.ExecSQL(
        CSQLStatement(QStringLiteral("update Room set IsOutputIndoorParameter = 0 where ID = %1")
                          .arg(m_room2->GetElementId())));
    TCheckPopupTree tree;
    Construct(tree, false);
    // The folder passes its room up; the storey keeps its own stored flag although one room is off.
    EXPECT_EQ(States(tree), QStringList({"工程:1", "大楼1:1", "楼层1:1", "房间1:1", "房间2:0", "房间3:1",
                                         "楼层2:1", "房间1:1"}));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_TRUE(ItemOf(tree, m_building)->isExpanded());
    EXPECT_FALSE(ItemOf(tree, m_storey1)->isExpanded());
    EXPECT_EQ(tree.RecordOf(tree.topLevelItem(0)), nullptr);
    ASSERT_NE(RecordOf(tree, m_room2), nullptr);
    EXPECT_EQ(RecordOf(tree, m_room2)->StoredFlags, (std::array<int, 4>{0, 1, 1, 1}));
    EXPECT_FALSE(RecordOf(tree, m_room2)->Modified);
}

TEST_F(CheckPopupTreeTest, PartlyTickedBuildingIsStoredAsPartlyAndNotPrinted)
{
    TCheckPopupTree tree;
    tree.SetOutputColumn(2);
    Construct(tree);
    // Takes 房间1 from 1 to 0 in column 2. 房间2 and 房间3 are still 1, so the storey and then the
    // building become 2. Both ancestors count as modified although the user clicked neither, and a
    // flag of 2 is not printed.
    ClickPicture(tree, ItemOf(tree, m_room1));

    EXPECT_EQ(RecordOf(tree, m_room1)->CurrentFlags[2], 0);
    for (const CNodeData* node : {m_storey1, m_building}) {
        const CCheckPopData* record = RecordOf(tree, node);
        EXPECT_EQ(record->CurrentFlags[2], 2) << node->Caption().toStdString();
        EXPECT_EQ(record->StoredFlags[2], 1);
        EXPECT_TRUE(record->Modified);
        EXPECT_FALSE(CCheckPopData::IsPrinted(record->CurrentFlags[2]));
    }
    EXPECT_EQ(RecordOf(tree, m_room1)->CurrentFlags[0], 1) << "other columns untouched";
    EXPECT_FALSE(RecordOf(tree, m_storey2)->Modified);
    EXPECT_FALSE(RecordOf(tree, m_room2)->Modified);
    EXPECT_TRUE(CCheckPopData::IsPrinted(RecordOf(tree, m_room2)->CurrentFlags[2]));
    // The project nodes carry nothing of the drop-down.
    EXPECT_EQ(m_building->Record(), nullptr);
    EXPECT_EQ(m_room1->Record(), nullptr);
}

TEST_F(CheckPopupTreeTest, TwoDropDownsKeepTheirOwnEdits)
{
    auto first = std::make_unique<TCheckPopupTree>();
    Construct(*first);
    {
        // Lives in an inner scope so that it is destroyed while the first drop-down is still in
        // use; records shared between the two would show up in the checks that follow.
        TCheckPopupTree second;
        Construct(second);
        ClickPicture(second, ItemOf(second, m_room2));
        EXPECT_EQ(RecordOf(second, m_room2)->CurrentFlags[0], 0);
    }
    // The second drop-down is gone; the first still records into its own records.
    EXPECT_FALSE(RecordOf(*first, m_room2)->Modified);
    ClickPicture(*first, ItemOf(*first, m_room3));
    EXPECT_EQ(RecordOf(*first, m_room3)->CurrentFlags[0], 0);
    EXPECT_TRUE(RecordOf(*first, m_room3)->Modified);
    // 房间3 lies in the folder, yet its storey follows it: with 房间1 and 房间2 still ticked the storey
    // becomes 2.
    EXPECT_EQ(RecordOf(*first, m_storey1)->CurrentFlags[0], 2);
}

TEST_F(CheckPopupTreeTest, SwitchingTheColumnShowsItsEditedStates)
{
    TCheckPopupTree tree;
    tree.SetOutputColumn(1);
    Construct(tree);
    // Unticks 楼层2 in column 1 alone. Column 3 still shows 1 for it, and switching back brings up
    // the edited 0, with the building and the project partly checked above it.
    ClickPicture(tree, ItemOf(tree, m_storey2));
    tree.SetOutputColumn(3);
    tree.UpdateNodeImageIndex();
    EXPECT_EQ(TCheckTreeView::State(ItemOf(tree, m_storey2)), 1);
    tree.SetOutputColumn(1);
    tree.UpdateNodeImageIndex();
    EXPECT_EQ(TCheckTreeView::State(ItemOf(tree, m_storey2)), 0);
    EXPECT_EQ(TCheckTreeView::State(ItemOf(tree, m_building)), 2);
    EXPECT_EQ(TCheckTreeView::State(tree.topLevelItem(0)), 2);

    // A column number out of range is ignored and the chosen column stays.
    tree.SetOutputColumn(7);
    EXPECT_EQ(tree.OutputColumn(), 1);
}

TEST_F(CheckPopupTreeTest, HeatingDesignTypesEditTheHeatingColumns)
{
    const struct
    {
        int designType;
        int statistics;
        int hourly;
    } cases[] = {{0, 0, 1}, {5, 0, 1}, {6, 1, 0}, {8, 1, 0}};
    // Gives the two sets of columns opposite values: the plain ones now hold statistics 0 and
    // hourly 1, the H ones statistics 1 and hourly 0. Design types 0 and 5 read the first pair, 6
    // and 8 the second.
    m_project.ExecSQL(CSQLStatement(QStringLiteral("update Room set IsOutputLoadStatisticsData = 0, "
                                                   "HIsOutputLoadHourlyData = 0")));
    for (const auto& c : cases) {
        m_parameters.DesignType = c.designType;
        TCheckPopupTree tree;
        tree.ConstructTree();
        const CCheckPopData* record = RecordOf(tree, m_room1);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->StoredFlags[2], c.statistics) << "design type " << c.designType;
        EXPECT_EQ(record->StoredFlags[3], c.hourly) << "design type " << c.designType;
    }
}

TEST_F(CheckPopupTreeTest, RoomWithoutRowCannotBeTickedAndEmptyProjectShowsOnlyTheProject)
{
    // Deletes the database row but leaves the node in the project. The room is still listed, but
    // in state 3 and without a record that a click could change.
    m_project.ExecSQL(
        CSQLStatement(QStringLiteral("delete from Room where ID = %1").arg(m_room1->GetElementId())));
    TCheckPopupTree tree;
    Construct(tree);
    QTreeWidgetItem* item = ItemOf(tree, m_room1);
    EXPECT_EQ(TCheckTreeView::State(item), 3);
    ClickPicture(tree, item);
    EXPECT_EQ(TCheckTreeView::State(item), 3);
    EXPECT_EQ(tree.RecordOf(item), nullptr);

    // Removes the building with everything below it, so the next tree has just its top item, which
    // is unchecked without children.
    ASSERT_TRUE(m_building->DeleteNodeRows(true));
    TCheckPopupTree empty;
    Construct(empty);
    EXPECT_EQ(States(empty), QStringList({"工程:0"}));
}

TEST_F(CheckPopupTreeTest, FailingLoadRaisesAndKeepsWhatWasLoaded)
{
    TCheckPopupTree tree;
    tree.LoadData(QStringLiteral("Building"), 1);
    // The table does not exist, so the load for type 2 throws and leaves that map empty, while the
    // building records loaded before stay usable.
    EXPECT_THROW(tree.LoadData(QStringLiteral("NoSuchTable"), 2), Exception);
    EXPECT_NE(tree.Record(1, m_building->GetElementId()), nullptr);
    EXPECT_EQ(tree.Map(2).Count(), 0);
}

TEST_F(CheckPopupTreeTest, ReleaseOutsideClosesTheDropDown)
{
    TCheckPopupTree tree;
    int closeUps = 0;
    tree.OnCloseUp = [&closeUps](QObject*) { ++closeUps; };
    Construct(tree);
    // Showing the drop-down grabs the mouse for its viewport, which is how a release outside its
    // area still reaches it. Closing has to give the grab back.
    EXPECT_EQ(QWidget::mouseGrabber(), tree.viewport());
    // Unlike a release on a room in the plain drop-down, a click here ticks and leaves the list
    // open, so several items can be changed in one go.
    ClickPicture(tree, ItemOf(tree, m_room2));
    EXPECT_TRUE(tree.isVisible());
    SendMouse(&tree, QEvent::MouseButtonRelease, QPoint(-5, -5));
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
