#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"

#include "bulk/TStorey_Room_Form.h"
#include "model/CNodeData.h"
#include "model/CStorey.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TElementParamEdit.h"
#include "pages/TRoomForm.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TreeCommandsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        m_dialogs = &static_cast<CFakeToolDialogs&>(CTool::Current().Dialogs());
    }
    QStringList Children(int type, const QString& caption) const
    {
        QStringList captions;
        CNodeData* node = Node(type, caption);
        for (int i = 0; node && i < node->ChildCount(); ++i)
            captions << node->Child(i)->Caption();
        return captions;
    }
    // The window's tree widget shows the same children, in the same order, as the node tree.
    void ExpectMirrored(int type, const QString& caption)
    {
        EXPECT_EQ(WidgetChildren(Item(type, caption)), Children(type, caption)) << caption.toStdString();
    }
    void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
    void FocusTree()
    {
        QApplication::setActiveWindow(m_window.get());
        m_window->TreeWidget()->setFocus();
        ASSERT_TRUE(m_window->TreeWidget()->hasFocus());
    }
    void ClickLabel(CTreeItem* item, Qt::MouseButton button)
    {
        QTreeWidget* tree = m_window->TreeWidget();
        const QPoint at = tree->visualItemRect(m_window->WidgetItem(item)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &press);
    }
};

TEST_F(TreeCommandsTest, RenameKeepsTheOldNameWhenRefused)
{
    const struct
    {
        const char* text;
        const char* expected;
        bool refused;
    } cases[] = {
        {"会议室", "会议室", false}, {"房间@2", "会议室", true},
        {"房间2", "会议室", true},                                // used by the other room
        {"   ", "会议室", true},     {"会议室", "会议室", false}, // unchanged: nothing is written or shown
    };
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    Select(room->TreeItem());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_dialogs->MessageBoxes.clear();
        Trigger("act_edit");
        ASSERT_TRUE(m_window->IsRenaming());
        QTreeWidgetItem* widgetItem = m_window->WidgetItem(room->TreeItem());
        auto* editor = m_window->TreeWidget()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(c.text));
        Press(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(m_window->IsRenaming());
        EXPECT_EQ(room->Caption(), QString::fromUtf8(c.expected));
        EXPECT_EQ(widgetItem->text(0), QString::fromUtf8(c.expected));
        EXPECT_EQ(m_dialogs->MessageBoxes.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(m_dialogs->MessageBoxes.first().caption, QStringLiteral("更名失败"));
        }
    }
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~楼层1~会议室"));
}

TEST_F(TreeCommandsTest, DeleteAsksAndRemovesTheSubtreeOnlyOnYes)
{
    CNodeData* storey = Node(2, QStringLiteral("楼层1"));
    Select(Item(3, QStringLiteral("房间1")));
    m_dialogs->MessageBoxAnswers = {7};
    Trigger("Action_Delete");
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.first().message,
              QStringLiteral("是否删除房间“工程~大楼1~楼层1~房间1”及其下的1个节点?（删除后无法恢复）"));
    EXPECT_EQ(storey->ChildCount(), 2);

    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Delete");
    EXPECT_EQ(Children(2, QStringLiteral("楼层1")), QStringList{QStringLiteral("房间2")});
    ExpectMirrored(2, QStringLiteral("楼层1"));
    // The work goes on beside what went: the next room, then, the last one gone, its storey.
    ASSERT_NE(m_window->MainTreeView()->Selected(), nullptr);
    EXPECT_EQ(m_window->MainTreeView()->Selected()->Node(), storey->Child(0));
    EXPECT_NE(m_window->OpenPage(), nullptr);
    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Delete");
    EXPECT_EQ(storey->ChildCount(), 0);
    ASSERT_NE(m_window->MainTreeView()->Selected(), nullptr);
    EXPECT_EQ(m_window->MainTreeView()->Selected()->Node(), storey);

    // The project node cannot be deleted.
    Select(m_window->MainTreeView()->TopItem(0));
    EXPECT_FALSE(m_window->Action(QStringLiteral("Action_Delete"))->isEnabled());
}

TEST_F(TreeCommandsTest, CopyAndPasteAddAMirroredRoom)
{
    Select(Item(3, QStringLiteral("房间1")));
    Trigger("Action_Copy");
    Select(Item(2, QStringLiteral("楼层1")));
    Trigger("Action_Paste");
    EXPECT_EQ(Node(2, QStringLiteral("楼层1"))->ChildCount(), 3);
    ExpectMirrored(2, QStringLiteral("楼层1"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

// 粘贴 is offered only while something copied is there to paste: not before a copy, not once the
// copied room is deleted, not after another project is opened.
TEST_F(TreeCommandsTest, PasteIsOfferedOnlyWhileWhatWasCopiedIsThere)
{
    QAction* paste = m_window->Action(QStringLiteral("Action_Paste"));
    Select(Item(3, QStringLiteral("房间1")));
    EXPECT_FALSE(paste->isEnabled());
    Trigger("Action_Copy");
    EXPECT_TRUE(paste->isEnabled());
    Select(Item(2, QStringLiteral("楼层1")));
    EXPECT_TRUE(paste->isEnabled());

    Select(Item(3, QStringLiteral("房间1")));
    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Delete");
    ASSERT_EQ(Node(3, QStringLiteral("房间1")), nullptr);
    EXPECT_FALSE(paste->isEnabled());

    Select(Item(3, QStringLiteral("房间2")));
    Trigger("Action_Cut");
    EXPECT_TRUE(paste->isEnabled());
    CSystemGlobalData::Current().OpenProject(NewProject(QStringLiteral("另一工程.VLZ")));
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    Select(m_window->MainTreeView()->TopItem(0));
    EXPECT_FALSE(paste->isEnabled());
}

TEST_F(TreeCommandsTest, MovingAmongSiblingsKeepsTheSelectionOnTheMovedNode)
{
    const struct
    {
        const char* action;
        const char* room;
        const char* firstAfter;
    } cases[] = {
        {"Action_Top", "房间1", "房间1"},   // already first
        {"Action_Heir", "房间2", "房间1"},  // already last
        {"Action_Front", "房间2", "房间2"}, // one place up
        {"Action_Heir", "房间2", "房间1"},  // and back
        {"Action_Top", "房间2", "房间2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.room);
        CNodeData* room = Node(3, QString::fromUtf8(c.room));
        Select(room->TreeItem());
        Trigger(c.action);
        EXPECT_EQ(Children(2, QStringLiteral("楼层1")).first(), QString::fromUtf8(c.firstAfter));
        ExpectMirrored(2, QStringLiteral("楼层1"));
        ASSERT_NE(m_window->SelectedItem(), nullptr);
        EXPECT_EQ(m_window->SelectedItem()->Node(), room);
        EXPECT_EQ(m_window->TreeWidget()->currentItem(), m_window->WidgetItem(room->TreeItem()));
    }
}

TEST_F(TreeCommandsTest, IdleAndActivateSwapTheActionsAndThePageState)
{
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    Select(room->TreeItem());
    QAction* activate = m_window->Action(QStringLiteral("Action_Enabled"));
    QAction* idle = m_window->Action(QStringLiteral("Action_DisEnabled"));
    EXPECT_FALSE(activate->isEnabled());
    EXPECT_TRUE(idle->isEnabled());

    idle->trigger();
    EXPECT_FALSE(room->IsActive());
    EXPECT_TRUE(activate->isEnabled());
    EXPECT_FALSE(idle->isEnabled());
    for (QWidget* control : m_window->OpenPage()->findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled());
    // Selecting it again shows it idle.
    Select(Item(3, QStringLiteral("房间2")));
    Select(room->TreeItem());
    EXPECT_TRUE(activate->isEnabled());
    for (QWidget* control : m_window->OpenPage()->findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled());

    activate->trigger();
    EXPECT_TRUE(room->IsActive());
    EXPECT_FALSE(activate->isEnabled());
    for (QWidget* control : m_window->OpenPage()->findChildren<QWidget*>())
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(TreeCommandsTest, ElementToolPlacesARoomOnlyWhereItMayGoAndReturnsToTheArrow)
{
    // Room button, then a click on the storey's label.
    m_window->ElementToolClick(3);
    ASSERT_EQ(m_window->ActionState().CurrentElementTool(), 3);
    ClickLabel(Item(2, QStringLiteral("楼层1")), Qt::LeftButton);
    EXPECT_EQ(m_window->ActionState().CurrentElementTool(), -1);
    EXPECT_EQ(Children(2, QStringLiteral("楼层1")).last(), QStringLiteral("房间3"));
    // Its people and lighting, and the office equipment its use, 办公室, sizes.
    EXPECT_EQ(Children(3, QStringLiteral("房间3")),
              (QStringList{QStringLiteral("人员1"), QStringLiteral("照明1"), QStringLiteral("电子设备1")}));
    ExpectMirrored(2, QStringLiteral("楼层1"));

    // On a room's label nothing is added, and the bar is back on the arrow all the same.
    m_window->ElementToolClick(3);
    ClickLabel(Item(3, QStringLiteral("房间1")), Qt::LeftButton);
    EXPECT_EQ(m_window->ActionState().CurrentElementTool(), -1);
    EXPECT_EQ(Node(2, QStringLiteral("楼层1"))->ChildCount(), 3);
    EXPECT_EQ(Children(3, QStringLiteral("房间1")), QStringList{QStringLiteral("人员1")});
}

// A second people element shares the room's persons with the first: placing one, pasting one and
// making an idle one active again say so at once, and the room's page says so beside the density.
TEST_F(TreeCommandsTest, ASecondPeopleElementIsToldAtOnceAndTheRoomPageNamesTheShare)
{
    const auto told = [&](const char* caption, const QString& people) {
        const QStringList messages = m_dialogs->MessagesOf(QString::fromUtf8(caption));
        ASSERT_EQ(messages.size(), 1) << caption;
        EXPECT_TRUE(messages[0].startsWith(Node(3, QStringLiteral("房间1"))->NodePath() +
                                           QStringLiteral("：房间有2个人员元素（%1）：房间的人数（").arg(people)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("由它们均分"))) << messages[0].toStdString();
        m_dialogs->MessageBoxes.clear();
    };
    const auto shareShown = [&] {
        Select(Item(3, QStringLiteral("房间1")));
        auto* page = dynamic_cast<TRoomForm*>(m_window->OpenPage());
        EXPECT_NE(page, nullptr);
        return page && !page->Label_PeopleShare->isHidden() ? page->Label_PeopleShare->text() : QString();
    };
    EXPECT_TRUE(shareShown().isEmpty()) << "one people element alone";

    m_window->ElementToolClick(4);
    ClickLabel(Item(3, QStringLiteral("房间1")), Qt::LeftButton);
    told("添加人员", QStringLiteral("人员1、人员2"));
    EXPECT_TRUE(shareShown().startsWith(QStringLiteral("房间有2个人员元素（人员1、人员2）：房间的人数（")))
        << shareShown().toStdString();

    // Idle, the second counts no longer; active again, it shares again.
    CNodeData* second = Node(3, QStringLiteral("房间1"))->FindNodeByCaption(4, QStringLiteral("人员2"));
    ASSERT_NE(second, nullptr);
    Select(second->TreeItem());
    Trigger("Action_DisEnabled");
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_TRUE(shareShown().isEmpty());
    Select(second->TreeItem());
    Trigger("Action_Enabled");
    told("激活", QStringLiteral("人员1、人员2"));

    // A people element pasted into a room that holds one.
    Select(Node(3, QStringLiteral("房间2"))->FindNodeByCaption(4, QString())->TreeItem());
    Trigger("Action_Copy");
    Select(Item(3, QStringLiteral("房间1")));
    Trigger("Action_Paste");
    ASSERT_EQ(Children(3, QStringLiteral("房间1")).size(), 3);
    ASSERT_FALSE(m_dialogs->Messages.isEmpty());
    EXPECT_TRUE(m_dialogs->Messages.last().contains(
        QStringLiteral("房间有3个人员元素（%1）").arg(Children(3, QStringLiteral("房间1")).join(QStringLiteral("、")))))
        << m_dialogs->Messages.last().toStdString();
}

TEST_F(TreeCommandsTest, PlacingABuildingOrAStoreyOpensTheSeriesDialog)
{
    CancelBatchDialogs = false;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TStorey_Room_Form*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        form->Storey_Count->setText(QStringLiteral("2"));
        form->Room_Count->setText(QStringLiteral("3"));
        form->BMPButton3->click();
    });
    CNodeData& root = CTreeView2DB::Current().Root();
    m_window->AddElementUnderNode(root.TreeItem(), 1);
    EXPECT_EQ(title, QStringLiteral("批量设置楼层"));
    EXPECT_EQ(Children(1, QStringLiteral("大楼2")), (QStringList{"楼层1", "楼层2"}));
    EXPECT_EQ(Node(1, QStringLiteral("大楼2"))->Child(1)->ChildCount(), 3);
    ExpectMirrored(1, QStringLiteral("大楼2"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());

    // A storey opens it for its rooms: cancelled, no storey is made; confirmed without rooms, the
    // storey stays empty (its rooms may come from a drawing).
    for (const bool confirm : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TStorey_Room_Form*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            QTest::mouseClick(confirm ? form->BMPButton3 : form->BMPButton2, Qt::LeftButton);
        });
        m_window->AddElementUnderNode(Item(1, QStringLiteral("大楼1")), 2);
        EXPECT_EQ(title, QStringLiteral("批量设置房间"));
    }
    EXPECT_EQ(Children(1, QStringLiteral("大楼1")), (QStringList{"楼层1", "楼层2"}));
    EXPECT_EQ(Node(1, QStringLiteral("大楼1"))->Child(1)->ChildCount(), 0);
    EXPECT_TRUE(m_dialogs->Messages.isEmpty()) << m_dialogs->Messages.join(QLatin1Char('\n')).toStdString();

    // A building whose storey dialog is cancelled is not made either.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TStorey_Room_Form*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->BMPButton2->click();
    });
    m_window->AddElementUnderNode(root.TreeItem(), 1);
    EXPECT_EQ(Node(1, QStringLiteral("大楼3")), nullptr);
    EXPECT_EQ(root.ChildCount(), 2);
}

TEST_F(TreeCommandsTest, KeysReachTheTreeCommandsOnlyFromTheTree)
{
    FocusTree();
    QTreeWidget* tree = m_window->TreeWidget();
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    Select(room->TreeItem());

    // F without Ctrl does nothing; Ctrl+V with nothing to paste does nothing.
    Press(tree, Qt::Key_F);
    Press(tree, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(Node(2, QStringLiteral("楼层1"))->ChildCount(), 2);

    // Delete while the label is edited deletes a character, not the node.
    Press(tree, Qt::Key_Return);
    ASSERT_TRUE(m_window->IsRenaming());
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    Press(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QStringLiteral("间1"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    ASSERT_EQ(Node(3, QStringLiteral("房间1")), room);
    Press(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window->IsRenaming());
    EXPECT_EQ(room->Caption(), QStringLiteral("房间1"));

    // From the tree, Delete asks.
    FocusTree();
    m_dialogs->MessageBoxAnswers = {7};
    Press(tree, Qt::Key_Delete);
    EXPECT_EQ(m_dialogs->MessageBoxes.size(), 1);
}

TEST_F(TreeCommandsTest, F2RenamesTheSelectedNode)
{
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    Select(room->TreeItem());
    FocusTree();
    Press(m_window->TreeWidget(), Qt::Key_F2);
    ASSERT_TRUE(m_window->IsRenaming());
    auto* editor = m_window->TreeWidget()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("A101"));
    Press(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window->IsRenaming());
    EXPECT_EQ(room->Caption(), QStringLiteral("A101"));
    EXPECT_EQ(m_window->Action(QStringLiteral("act_edit"))->text(), QStringLiteral("更名\tF2"));
}

TEST_F(TreeCommandsTest, HeaderPageAndCommandsFollowRenameIdleAndDeleteAtOnce)
{
    // The people element of a room, whose page stays open through the renames.
    CNodeData* people = Node(4, QStringLiteral("人员1"));
    Select(people->TreeItem());
    auto page = [this] { return m_window->OpenPage(); };
    TElementParamEdit* const peoplePage = page();
    QAction* activate = m_window->Action(QStringLiteral("Action_Enabled"));
    QAction* idle = m_window->Action(QStringLiteral("Action_DisEnabled"));

    // Rename in the tree: the header and the page name the new caption.
    Trigger("act_edit");
    auto* editor = m_window->TreeWidget()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("会议室"));
    Press(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~楼层1~房间1~会议室"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page(), peoplePage);
    // An ancestor renamed elsewhere changes the selected node's path too.
    ASSERT_TRUE(Node(2, QStringLiteral("楼层1"))->RenameNode(QStringLiteral("一层")));
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("大楼1~一层~房间1~会议室"));
    EXPECT_EQ(page(), peoplePage);

    // Idling the selected node greys its row at once, though the row is highlighted.
    QTreeWidget* tree = m_window->TreeWidget();
    auto row = [&] { return tree->viewport()->grab(tree->visualItemRect(m_window->WidgetItem(people->TreeItem()))).toImage(); };
    const QImage activeRow = row();
    idle->trigger();
    EXPECT_NE(row(), activeRow);
    activate->trigger();
    EXPECT_EQ(row(), activeRow);
    // Status changed outside the tree's commands (the message panel's): commands and page follow.
    people->SetNodeStatus(false);
    EXPECT_TRUE(activate->isEnabled());
    EXPECT_FALSE(idle->isEnabled());
    for (QWidget* control : page()->findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled());
    EXPECT_NE(row(), activeRow);

    // Deleting the selected node leaves no header and no node commands of it behind: the node
    // beside it is selected and shown, with its own.
    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Delete");
    ASSERT_EQ(Node(4, QStringLiteral("会议室")), nullptr);
    ASSERT_NE(m_window->SelectedItem(), nullptr);
    const QString beside = m_window->SelectedItem()->Text();
    EXPECT_TRUE(m_window->PathCaption().startsWith(QStringLiteral("大楼1~一层~房间1")));
    EXPECT_TRUE(m_window->PathCaption().endsWith(beside)) << m_window->PathCaption().toStdString();
    EXPECT_FALSE(m_window->PathCaption().contains(QStringLiteral("会议室")));
    EXPECT_NE(m_window->OpenPage(), nullptr);
    EXPECT_TRUE(m_window->Action(QStringLiteral("Action_Delete"))->isEnabled());
}

// A room the walls of another room name, deleted: once it is gone a notice names each element with
// what it now takes, and the wall holds the room's name alone, by which a room renamed so is its
// room beyond again.
TEST_F(TreeCommandsTest, DeletingARoomOthersNameSaysWhatTheyNowTake)
{
    CNodeData* first = Node(3, QStringLiteral("房间1"));
    CNodeData* wall = Node(3, QStringLiteral("房间2"))->CreateChild(13, QString(), nullptr, 0);
    ASSERT_NE(wall, nullptr);
    CElementBase* element = wall->LoadElement();
    element->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(first->GetElementId()));
    element->SetAttribute(QStringLiteral("AdjacentRoomName"), QStringLiteral("房间1"));
    element->SetAttribute(QStringLiteral("AdjacentRoomStatus_Heating"), QStringLiteral("3"));
    element->SetAttribute(QStringLiteral("AdjacentRoomStatus"), QStringLiteral("2"));
    ASSERT_EQ(element->UpdateRecord(), 1);
    const QString path = wall->GetFullPath(QStringLiteral("~"));
    Select(Item(3, QStringLiteral("房间1")));
    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Delete");
    ASSERT_EQ(Node(3, QStringLiteral("房间1")), nullptr);
    EXPECT_EQ(
        m_dialogs->Messages,
        QStringList{
            QStringLiteral(
                "下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“房间1”已删除，邻室状况为“采暖房间”，"
                "采暖计算将提示找不到邻室，空调按“散热量<23W/m^3”计算，请重新选择邻室或改选邻室状况")
                .arg(path)});
    EXPECT_EQ(wall->LoadElement()->GetAttribute(QStringLiteral("AdjacentRoomID")), QStringLiteral("-1"));

    CNodeData* again = Node(2, QStringLiteral("楼层1"))->CreateChild(3, QStringLiteral("新房间"), nullptr, 0);
    ASSERT_TRUE(again->RenameNode(QStringLiteral("房间1")));
    EXPECT_EQ(wall->LoadElement()->GetAttribute(QStringLiteral("AdjacentRoomID")), QString::number(again->GetElementId()));
}

// 置于顶层, chosen in the menu 节点编辑 with the storey's row clicked, puts a storey on top of its
// building: one above ground at the last place of the tree's upward order, one below ground at the
// first place, above the basements after it; any other node at its first place.
TEST_F(TreeCommandsTest, ToTheTopPutsAStoreyOnTopOfItsBuilding)
{
    CNodeData* building = Node(2, QStringLiteral("楼层1"))->Parent();
    for (const char* name : {"二层", "三层", "地下一层", "地下二层"}) {
        CNodeData* storey = building->CreateChild(2, QString::fromUtf8(name), nullptr, 0);
        ASSERT_NE(storey, nullptr);
        ASSERT_TRUE(storey->RenameNode(QString::fromUtf8(name)));
        auto* element = dynamic_cast<CStorey*>(storey->LoadElement());
        ASSERT_NE(element, nullptr);
        element->IsBelowGroundStorey = QString::fromUtf8(name).startsWith(QStringLiteral("地下")) ? 1 : 0;
        ASSERT_EQ(element->UpdateRecord(), 1);
    }
    m_window->ReloadTreeView();
    m_window->TreeWidget()->expandAll();
    MainWindowUser user(*m_window);
    const struct
    {
        int type;
        const char* node;
        const char* parent;
        const char* order;
    } cases[] = {
        {2, "楼层1", "", "二层,三层,地下一层,地下二层,楼层1"},
        {2, "地下二层", "", "地下二层,二层,三层,地下一层,楼层1"},
        {2, "楼层1", "", "地下二层,二层,三层,地下一层,楼层1"}, // already on top
        {3, "房间2", "楼层1", "房间2,房间1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        user.ClickItem(Item(c.type, QString::fromUtf8(c.node)));
        ASSERT_TRUE(user.ChooseMenuItem(m_window->Action(QStringLiteral("Action_Top"))));
        const QString parent = *c.parent ? QString::fromUtf8(c.parent) : building->Caption();
        const int parentType = *c.parent ? 2 : 1;
        EXPECT_EQ(Children(parentType, parent).join(QLatin1Char(',')), QString::fromUtf8(c.order));
        ExpectMirrored(parentType, parent);
    }
    // A folder of storeys above ground (a tower) goes on top as they would, a folder of rooms first.
    CNodeData* tower = building->CreateChild(30, QString(), nullptr, 0);
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(tower->RenameNode(QStringLiteral("塔楼")));
    ASSERT_NE(tower->CreateChild(2, QStringLiteral("四层"), nullptr, 0), nullptr);
    ASSERT_TRUE(tower->MoveBy(-100));
    CNodeData* rooms = Node(2, QStringLiteral("楼层1"))->CreateChild(30, QString(), nullptr, 0);
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(rooms->RenameNode(QStringLiteral("办公区")));
    m_window->ReloadTreeView();
    m_window->TreeWidget()->expandAll();
    user.ClickItem(Item(30, QStringLiteral("塔楼")));
    ASSERT_TRUE(user.ChooseMenuItem(m_window->Action(QStringLiteral("Action_Top"))));
    EXPECT_EQ(Children(1, building->Caption()).join(QLatin1Char(',')),
              QStringLiteral("地下二层,二层,三层,地下一层,楼层1,塔楼"));
    user.ClickItem(Item(30, QStringLiteral("办公区")));
    ASSERT_TRUE(user.ChooseMenuItem(m_window->Action(QStringLiteral("Action_Top"))));
    EXPECT_EQ(Children(2, QStringLiteral("楼层1")).value(0), QStringLiteral("办公区"));
    ExpectMirrored(1, building->Caption());
}

// A folder of storeys moved stands over and under the other storeys as a storey moved does: the
// roof it takes under a storey passes up on 是.
TEST_F(TreeCommandsTest, AFolderOfStoreysMovedIsAskedAboutAsAStorey)
{
    CNodeData* building = CTreeView2DB::Current().Root().CreateChild(1, QStringLiteral("乙楼"), nullptr, 0);
    ASSERT_NE(building, nullptr);
    CNodeData* lowerRoom = building->CreateChild(2, QStringLiteral("甲层"), nullptr, 0)
                               ->CreateChild(3, QStringLiteral("甲房间"), nullptr, 0);
    ASSERT_NE(lowerRoom->CreateChild(16, QString(), nullptr, 0), nullptr); // 楼板
    CNodeData* folder = building->CreateChild(30, QString(), nullptr, 0);
    ASSERT_NE(folder, nullptr);
    CNodeData* upperRoom = folder->CreateChild(2, QStringLiteral("乙层"), nullptr, 0)
                               ->CreateChild(3, QStringLiteral("乙房间"), nullptr, 0);
    ASSERT_NE(upperRoom->CreateChild(17, QString(), nullptr, 0), nullptr); // 屋顶
    m_window->ReloadTreeView();
    m_window->TreeWidget()->expandAll();
    Select(folder->TreeItem());
    m_dialogs->MessageBoxAnswers = {6};
    Trigger("Action_Front");
    ASSERT_EQ(building->Child(0), folder);
    const QStringList asked = m_dialogs->MessagesOf(QStringLiteral("楼层上下"));
    ASSERT_EQ(asked.size(), 1) << m_dialogs->Messages.join('\n').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("乙层"))) << asked[0].toStdString();
    EXPECT_EQ(upperRoom->ChildCount(), 0);
    ASSERT_EQ(lowerRoom->ChildCount(), 2);
    EXPECT_EQ(lowerRoom->Child(1)->Type(), 17);
}
