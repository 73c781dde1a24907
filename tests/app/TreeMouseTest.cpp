// The project tree under the user's mouse and keys, on the demonstration project: the row that is
// highlighted is the node the commands act on, also after a page refused its values; the commands
// of a node keep its state through every refresh of the window; a new element is shown and
// selected under branches the user collapsed.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TBatchAdd.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/COccupationFields.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CRoom.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TRoomForm.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <functional>

namespace {
constexpr int kHeatingDesignType = 6;
constexpr int kPeopleType = 4;
const QString kOffice = QStringLiteral("办公室1");
const QString kMeetingRoom = QStringLiteral("会议室1");

// Runs what the user does; the message box it opens is read and confirmed with the mouse on its
// first button. The box's text, empty when none opened.
QString ConfirmedMessage(const std::function<void()>& act)
{
    QString text;
    CModalSteps steps;
    steps.On<QMessageBox>([&text](QMessageBox& box) {
        text = box.text();
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    });
    act();
    // The event loop goes on after the click.
    QCoreApplication::processEvents();
    return text;
}
} // namespace

class TreeMouseTest : public DemoWindowFixture
{
protected:
    // The first child of the node of the type, or null.
    static CNodeData* ChildOfType(CNodeData* node, int type)
    {
        for (int i = 0; node && i < node->ChildCount(); ++i)
            if (node->Child(i)->Type() == type)
                return node->Child(i);
        return nullptr;
    }
    QTreeWidgetItem* Row(CNodeData* node) const { return m_window->WidgetItem(node->TreeItem()); }
    // The element bar's button of the type (-1 the pointer), null when the bar has none.
    QToolButton* ElementButton(int type) const
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
        for (QAction* action : bar ? bar->actions() : QList<QAction*>())
            if (action->data().toInt() == type)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    // Two quick presses on the element bar's button of the type add that element under the
    // selected node.
    void AddWithElementBar(int type)
    {
        QToolButton* button = ElementButton(type);
        ASSERT_NE(button, nullptr) << type;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Drawn filled with the highlight, as the chosen tool is; a button under the pointer is not.
    static bool Filled(QToolButton* button)
    {
        const QImage image = button->grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() / 2) == button->palette().color(QPalette::Highlight);
    }
    // The pointer brought onto the widget's point, and a click there, through the window as the
    // hand's events come: the widget left behind learns that the pointer went. The pointer comes
    // in one pixel aside, so that it moves even where it has been.
    static void Hover(QWidget* widget, const QPoint& at)
    {
        QWindow* window = widget->window()->windowHandle();
        const QPoint inWindow = widget->mapTo(widget->window(), at);
        QTest::mouseMove(window, inWindow + QPoint(1, 0));
        QTest::mouseMove(window, inWindow);
        QCoreApplication::processEvents();
    }
    static void Click(QWidget* widget, const QPoint& at)
    {
        Hover(widget, at);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
    }
    QString Hint() const { return m_window->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(); }
    // The row is on the screen: every row above it is expanded.
    bool Shown(QTreeWidgetItem* row) const
    {
        for (QTreeWidgetItem* up = row->parent(); up; up = up->parent())
            if (!up->isExpanded())
                return false;
        return !row->isHidden();
    }
    // Enabled state of 删除, 激活, 闲置, CAD建模 and 传热阻校核, as "10100".
    std::string NodeCommands() const
    {
        std::string states;
        for (const char* name : {"Action_Delete", "Action_Enabled", "Action_DisEnabled", "Action_CAD", "ToolButton3"})
            states += m_window->Action(QString::fromLatin1(name))->isEnabled() ? '1' : '0';
        return states;
    }
};

// The program's own message boxes, answered with the mouse.
class RefusedCommitTest : public TreeMouseTest
{
protected:
    RefusedCommitTest() { RealDialogs = true; }
};

TEST_F(RefusedCommitTest, TheKeptRoomIsHighlightedAndDeleteRemovesIt)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, kOffice);
    CNodeData* meeting = Node(3, kMeetingRoom);
    ASSERT_TRUE(office && meeting);
    m_user->ClickItem(office->TreeItem());
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    // 噪声标准 emptied by hand.
    QTest::mouseClick(page->Edit_Noise, Qt::LeftButton);
    QTest::keyClick(page->Edit_Noise, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page->Edit_Noise, Qt::Key_Backspace);
    ASSERT_TRUE(page->Edit_Noise->text().isEmpty());

    const QString refusal = ConfirmedMessage([&] { m_user->ClickItem(meeting->TreeItem()); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("噪声标准"))) << refusal.toStdString();

    // Highlighted, current and selected: the office, whose page holds what was typed.
    QTreeWidget* tree = m_window->TreeWidget();
    EXPECT_EQ(m_window->SelectedItem(), office->TreeItem());
    EXPECT_EQ(tree->currentItem(), Row(office));
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{Row(office)});
    EXPECT_TRUE(m_window->PathCaption().endsWith(kOffice)) << m_window->PathCaption().toStdString();
    EXPECT_EQ(m_window->OpenPage(), page);
    EXPECT_TRUE(page->Edit_Noise->text().isEmpty());

    // "删除" takes the highlighted room, after its question.
    const QString question = ConfirmedMessage([&] { EXPECT_TRUE(m_user->Run(QStringLiteral("Action_Delete"))); });
    EXPECT_EQ(question, QStringLiteral("是否删除房间“工程~办公楼~楼层1~办公室1”及其下的8个节点?（删除后无法恢复）"));
    EXPECT_EQ(Node(3, kOffice), nullptr);
    EXPECT_EQ(Node(3, kMeetingRoom), meeting);
}

// A click beside the rows selects nothing, so that no command acts on a node out of sight, and the
// question before a delete names what goes.
TEST_F(RefusedCommitTest, AClickBesideTheRowsSelectsNothingAndDeleteNamesWhatGoes)
{
    m_user->ShowEveryRow();
    QTreeWidget* tree = m_window->TreeWidget();
    CNodeData* meeting = Node(3, kMeetingRoom);
    ASSERT_NE(meeting, nullptr);
    m_user->ClickItem(meeting->TreeItem());
    ASSERT_NE(m_window->OpenPage(), nullptr);

    // Below the last row, with the building closed so that rows leave room under them.
    CNodeData* building = meeting->Parent()->Parent();
    m_user->ClickExpandMark(building->TreeItem());
    const QRect last = tree->visualItemRect(Row(building));
    const QPoint below(last.center().x(), last.bottom() + 3 * last.height());
    ASSERT_TRUE(tree->viewport()->rect().contains(below));
    Click(tree->viewport(), below);
    EXPECT_EQ(m_window->SelectedItem(), nullptr);
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_EQ(m_window->OpenPage(), nullptr);
    EXPECT_TRUE(m_window->PathCaption().isEmpty()) << m_window->PathCaption().toStdString();
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Delete"))->isEnabled());
    ASSERT_TRUE(tree->hasFocus());
    EXPECT_EQ(ConfirmedMessage([&] { QTest::keyClick(tree, Qt::Key_Delete); }), QString());
    EXPECT_EQ(Node(3, kMeetingRoom), meeting);

    m_user->ClickExpandMark(building->TreeItem());
    m_user->ClickItem(meeting->TreeItem());
    const QString question = ConfirmedMessage([&] { QTest::keyClick(tree, Qt::Key_Delete); });
    EXPECT_EQ(question, QStringLiteral("是否删除房间“工程~办公楼~楼层1~会议室1”及其下的8个节点?（删除后无法恢复）"))
        << question.toStdString();
    EXPECT_EQ(Node(3, kMeetingRoom), nullptr);
}

TEST_F(TreeMouseTest, NodeCommandsKeepTheSelectedNodesStateThroughRefreshes)
{
    // Right after the project opened, its root is selected.
    ASSERT_EQ(m_window->SelectedItem(), m_window->MainTreeView()->TopItem(0));
    EXPECT_EQ(NodeCommands(), "00000");

    ASSERT_TRUE(m_user->ChooseDesignType(kHeatingDesignType));
    // An idle room besides the active one.
    CNodeData* meeting = Node(3, kMeetingRoom);
    m_user->ClickItem(meeting->TreeItem());
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_DisEnabled")));
    ASSERT_FALSE(meeting->IsActive());

    CNodeData* office = Node(3, kOffice);
    CNodeData* wall = ChildOfType(office, COutsideWall::TypeCode);
    ASSERT_NE(wall, nullptr);
    const struct
    {
        const char* name;
        CNodeData* node;
        const char* commands; // 删除 激活 闲置 CAD建模 传热阻校核
    } cases[] = {
        {"project", &CTreeView2DB::Current().Root(), "00000"},
        {"building", office->Parent()->Parent(), "10100"},
        {"storey", office->Parent(), "10110"},
        {"active room", office, "10100"},
        {"idle room", meeting, "11000"},
        {"outside wall", wall, "10101"},
        {"window", ChildOfType(wall, COutsideWindow::TypeCode), "10100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        m_user->ClickItem(c.node->TreeItem());
        ASSERT_EQ(m_window->SelectedItem(), c.node->TreeItem());
        EXPECT_EQ(NodeCommands(), c.commands);

        // "气象参数" opened and cancelled refreshes the window.
        CModalSteps steps;
        steps.On<TProject_WeatherParamInput>(
            [](TProject_WeatherParamInput& form) { MainWindowUser::Key(&form, Qt::Key_Escape); });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(NodeCommands(), c.commands);
    }
}

TEST_F(TreeMouseTest, AnElementAddedUnderCollapsedBranchesIsShownAndSelected)
{
    m_user->ShowEveryRow();
    QTreeWidget* tree = m_window->TreeWidget();
    CNodeData* office = Node(3, kOffice);
    CNodeData* wall = ChildOfType(office, COutsideWall::TypeCode);
    ASSERT_NE(wall, nullptr);

    // The wall collapsed with the key, a window added to it from the element bar.
    m_user->ClickItem(wall->TreeItem());
    QTest::keyClick(tree, Qt::Key_Left);
    ASSERT_FALSE(Row(wall)->isExpanded());
    const int windows = wall->ChildCount();
    AddWithElementBar(COutsideWindow::TypeCode);
    ASSERT_EQ(wall->ChildCount(), windows + 1);
    CNodeData* added = wall->Child(windows);
    EXPECT_TRUE(Shown(Row(added)));
    EXPECT_EQ(m_window->SelectedItem(), added->TreeItem());
    EXPECT_EQ(tree->currentItem(), Row(added));

    // The room selected, its storey collapsed with the mouse: a wall added to the hidden room.
    m_user->ClickItem(office->TreeItem());
    m_user->ClickExpandMark(office->Parent()->TreeItem());
    ASSERT_FALSE(Row(office->Parent())->isExpanded());
    ASSERT_EQ(m_window->SelectedItem(), office->TreeItem());
    const int children = office->ChildCount();
    AddWithElementBar(COutsideWall::TypeCode);
    ASSERT_EQ(office->ChildCount(), children + 1);
    added = office->Child(children);
    EXPECT_EQ(added->Type(), COutsideWall::TypeCode);
    EXPECT_TRUE(Shown(Row(added)));
    EXPECT_EQ(m_window->SelectedItem(), added->TreeItem());
    EXPECT_EQ(tree->currentItem(), Row(added));
}

TEST_F(TreeMouseTest, ABatchAddKeepsTheExpandedRowsAndTheSelectedRoom)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, kOffice);
    CNodeData* meeting = Node(3, kMeetingRoom);
    ASSERT_TRUE(office && meeting && meeting->ChildCount() > 0);
    m_user->ClickExpandMark(meeting->TreeItem());
    ASSERT_FALSE(Row(meeting)->isExpanded());
    m_user->ClickItem(office->TreeItem());
    const int people = office->ChildCount();

    CModalSteps steps;
    steps.On<TBatchAdd>([&](TBatchAdd& form) {
        TCheckTreeView& tree = *form.CheckTreeView1;
        QTreeWidgetItem* room = nullptr;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0) == kOffice)
                room = *it;
        ASSERT_NE(room, nullptr);
        tree.scrollToItem(room);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(room).center());
        QTest::mouseClick(form.AddButton(0), Qt::LeftButton);
        form.close();
    });
    EXPECT_TRUE(m_user->Run(QStringLiteral("atc_BatchAdd")));
    EXPECT_EQ(steps.Pending(), 0);

    office = Node(3, kOffice);
    meeting = Node(3, kMeetingRoom);
    ASSERT_EQ(office->ChildCount(), people + 1);
    EXPECT_EQ(m_window->SelectedItem(), office->TreeItem());
    EXPECT_TRUE(Shown(Row(office)));
    EXPECT_TRUE(Row(office)->isExpanded());
    EXPECT_TRUE(Shown(Row(office->Child(people))));
    EXPECT_FALSE(Row(meeting)->isExpanded());
}

TEST_F(TreeMouseTest, ADesignTypeSwitchKeepsTheOpenRowsAndTheSelection)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, kOffice);
    CNodeData* meeting = Node(3, kMeetingRoom);
    ASSERT_TRUE(office && meeting);
    m_user->ClickExpandMark(meeting->TreeItem());
    ASSERT_FALSE(Row(meeting)->isExpanded());
    m_user->ClickItem(office->TreeItem());
    ASSERT_TRUE(Row(office)->isExpanded());

    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(kHeatingDesignType))));
    EXPECT_EQ(m_window->SelectedItem(), office->TreeItem());
    EXPECT_TRUE(Shown(Row(office)));
    EXPECT_TRUE(Row(office)->isExpanded());
    EXPECT_FALSE(Row(meeting)->isExpanded());

    // The people, which the heating calculation does not show, give way to the project; the rows
    // stay as they were.
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(DemoDesignType))));
    CNodeData* people = ChildOfType(office, kPeopleType);
    ASSERT_NE(people, nullptr);
    m_user->ClickItem(people->TreeItem());
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(kHeatingDesignType))));
    EXPECT_EQ(m_window->SelectedItem(), m_window->MainTreeView()->TopItem(0));
    EXPECT_TRUE(Shown(Row(office)));
    EXPECT_TRUE(Row(office)->isExpanded());
    EXPECT_FALSE(Row(meeting)->isExpanded());
}

// A switch of type leaves open every row that was open: rows the user opened, also those the new
// type hides for a while (the simple estimate shows no walls), and rows the tree opened to show a
// node it selected (a room placed under a closed storey).
TEST_F(TreeMouseTest, ADesignTypeSwitchKeepsEveryRowThatWasOpen)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, kOffice);
    CNodeData* storey = office->Parent();
    CNodeData* building = storey->Parent();
    CNodeData* wall = ChildOfType(office, COutsideWall::TypeCode);
    ASSERT_TRUE(wall && wall->ChildCount() > 0);
    ASSERT_TRUE(Row(wall)->isExpanded());
    m_user->ClickExpandMark(storey->TreeItem());
    ASSERT_FALSE(Row(storey)->isExpanded());
    m_user->ClickItem(storey->TreeItem());
    const int rooms = storey->ChildCount();
    AddWithElementBar(CRoom::TypeCode);
    ASSERT_EQ(storey->ChildCount(), rooms + 1);
    CNodeData* added = storey->Child(rooms);
    ASSERT_TRUE(Shown(Row(added)));
    // Away from the new room: its storey stays open on the screen.
    m_user->ClickItem(building->TreeItem());
    ASSERT_TRUE(Row(storey)->isExpanded());

    constexpr int kSimpleEstimate = 0;
    for (int type : {kSimpleEstimate, kHeatingDesignType, DemoDesignType}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(type))));
        EXPECT_EQ(m_window->SelectedItem(), building->TreeItem());
        EXPECT_TRUE(Row(storey)->isExpanded());
        EXPECT_TRUE(Shown(Row(added)));
        EXPECT_TRUE(Row(office)->isExpanded());
        if (type != kSimpleEstimate) {
            ASSERT_NE(wall->TreeItem(), nullptr);
            EXPECT_TRUE(Row(wall)->isExpanded());
            EXPECT_TRUE(Shown(Row(wall->Child(0))));
        }
    }
}

// A room placed from the element bar is a room of the default use ("RoomUse", 办公室 as shipped:
// 0.1 persons per m²), whatever the rooms beside it are: a corridor placed among classrooms does not
// take their 0.72 pupils per m².
TEST_F(TreeMouseTest, ARoomPlacedFromTheElementBarTakesTheDefaultUseNotItsNeighbours)
{
    constexpr int kClassroom = 10;
    constexpr int kDefaultUse = 1;
    CNodeData* office = Node(3, kOffice);
    CNodeData* storey = office->Parent();
    for (int i = 0; i < storey->ChildCount(); ++i) {
        auto* room = dynamic_cast<CRoom*>(storey->Child(i)->LoadElement());
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->ApplyOccupation(kClassroom, false, COccupationFields()));
        ASSERT_EQ(room->UpdateRecord(), 1);
    }

    m_user->ShowEveryRow();
    m_user->ClickItem(storey->TreeItem());
    const int rooms = storey->ChildCount();
    AddWithElementBar(CRoom::TypeCode);
    ASSERT_EQ(storey->ChildCount(), rooms + 1);
    CNodeData* added = storey->Child(rooms);
    // What is stored is what is shown.
    added->ReleaseElements(false, true);
    auto* room = dynamic_cast<CRoom*>(added->LoadElement());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->RoomUse, kDefaultUse);
    EXPECT_EQ(room->PeopleDensity, 0.1);
    EXPECT_NE(ChildOfType(added, kPeopleType), nullptr);
}

// A tool of the element bar places one element and the bar is back on the pointer: only the pointer
// is drawn as the chosen tool, and a button's hint goes with the pointer that rests on it. A
// design-type switch under the pointer chooses no tool either.
TEST_F(TreeMouseTest, AfterAPlacementOrADesignTypeSwitchOnlyThePointerReadsAsChosen)
{
    m_user->ShowEveryRow();
    QTreeWidget* tree = m_window->TreeWidget();
    CNodeData* office = Node(3, kOffice);
    CNodeData* wall = ChildOfType(office, COutsideWall::TypeCode);
    ASSERT_NE(wall, nullptr);
    const auto rowCentre = [&](CNodeData* node) { return tree->visualItemRect(Row(node)).center(); };

    QToolButton* windowTool = ElementButton(COutsideWindow::TypeCode);
    ASSERT_NE(windowTool, nullptr);
    Hover(windowTool, windowTool->rect().center());
    EXPECT_EQ(Hint(), QStringLiteral("建筑元素: 外窗"));
    Click(windowTool, windowTool->rect().center());
    EXPECT_TRUE(Filled(windowTool));
    EXPECT_FALSE(Filled(ElementButton(-1)));

    const int windows = wall->ChildCount();
    Hover(tree->viewport(), rowCentre(wall));
    EXPECT_EQ(Hint(), QString()) << "the tool is named away from its button";
    Click(tree->viewport(), rowCentre(wall));
    ASSERT_EQ(wall->ChildCount(), windows + 1);
    EXPECT_EQ(m_window->ActionState().CurrentElementTool(), -1);
    EXPECT_TRUE(Filled(ElementButton(-1)));
    EXPECT_FALSE(Filled(windowTool));
    Click(tree->viewport(), rowCentre(office));
    EXPECT_EQ(wall->ChildCount(), windows + 1);
    EXPECT_EQ(m_window->SelectedItem(), office->TreeItem());

    // The window tool let go over a room placed nothing and said nothing: it says where a window goes.
    const int roomChildren = office->ChildCount();
    Click(windowTool, windowTool->rect().center());
    m_dialogs->MessageBoxes.clear();
    Click(tree->viewport(), rowCentre(office));
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes[0].message,
              QStringLiteral("外窗要放在外墙下，不能放在房间“%1”下：请点击要放入的外墙。").arg(kOffice));
    EXPECT_EQ(office->ChildCount(), roomChildren);
    EXPECT_EQ(wall->ChildCount(), windows + 1);

    // The heating bar built under the pointer: the button it rests on is only hovered.
    const QPoint resting = ElementButton(-1)->geometry().center() + QPoint(0, ElementButton(-1)->height() * 2);
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
    ASSERT_TRUE(m_user->ChooseDesignType(kHeatingDesignType));
    Hover(bar, resting);
    auto* under = qobject_cast<QToolButton*>(bar->childAt(resting));
    ASSERT_NE(under, nullptr);
    ASSERT_NE(under, ElementButton(-1));
    EXPECT_TRUE(Hint().startsWith(QStringLiteral("建筑元素: "))) << Hint().toStdString();
    EXPECT_FALSE(Filled(under));
    EXPECT_TRUE(Filled(ElementButton(-1)));
    EXPECT_EQ(m_window->ActionState().CurrentElementTool(), -1);
    const int children = office->ChildCount();
    Hover(tree->viewport(), rowCentre(office));
    EXPECT_EQ(Hint(), QString());
    Click(tree->viewport(), rowCentre(office));
    EXPECT_EQ(office->ChildCount(), children);
}
