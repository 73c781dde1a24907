// Edits written at once, outside any dialog, that the database refuses, another program reading
// the project or the disk full: the user is told what was not done, the cause and the file; the
// tree, the path bar and the page show what the file holds; the next edit of the kind lands.
#include "tests/app/DemoWindowFixture.h"

#include "app/TVoro_Main.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeItem.h"
#include "model/COutsideWall.h"
#include "pages/TRoomForm.h"
#include "tests/support/CAnotherProgram.h"
#include "tests/support/CFullDiskVfs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <optional>

namespace {
// What refuses the write.
enum class ERefusal
{
    Reader,
    FullDisk
};

class RefusedEditsRoad : public DemoWindowFixture
{
protected:
    RefusedEditsRoad() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The program does not wait for the other program's read: a refusal comes at once.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        m_user->ShowEveryRow();
    }

    // The refusal in place while the step runs, lifted after it.
    void Refused(ERefusal refusal, const std::function<void()>& step)
    {
        std::optional<CAnotherProgram> reader;
        if (refusal == ERefusal::Reader)
            reader.emplace(m_projectPath);
        else
            m_disk.Fill();
        step();
        reader.reset();
        m_disk.Free();
    }

    // The rows the tree shows under the node, in order, and those the file holds under it.
    QStringList Shown(CNodeData* node) const
    {
        QStringList rows;
        QTreeWidgetItem* item = m_window->WidgetItem(node->TreeItem());
        for (int i = 0; item && i < item->childCount(); ++i)
            rows << item->child(i)->text(0);
        return rows;
    }
    QStringList Filed(CNodeData* node) const
    {
        return CAnotherProgram::OnDisk(m_projectPath,
                                       QStringLiteral("select group_concat(f_caption) from (select f_caption from tbl_tree "
                                                      "where f_parentid = %1 order by f_index)")
                                           .arg(node->NodeId()))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // The message boxes since the last look, and none after.
    QStringList Told()
    {
        QStringList told;
        for (const auto& box : m_dialogs->MessageBoxes)
            told << box.message;
        told << m_dialogs->Messages;
        m_dialogs->MessageBoxes.clear();
        m_dialogs->Messages.clear();
        return told;
    }

    // F2 on the node's row, the name typed over and Enter, as a hand renames.
    void Rename(CNodeData* node, const QString& name)
    {
        m_user->ClickItem(node->TreeItem());
        QTreeWidget* tree = m_window->TreeWidget();
        QTest::keyClick(tree, Qt::Key_F2);
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(name);
        QApplication::sendEvent(editor, &typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The element bar's tool of the type chosen, then the node's row clicked.
    void Place(int type, CNodeData* node)
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
        ASSERT_NE(bar, nullptr);
        QToolButton* button = nullptr;
        for (QAction* action : bar->actions())
            if (action->data().toInt() == type)
                button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        m_user->ClickItem(node->TreeItem());
    }
    // Ctrl+C on the node's row, Ctrl+V on the target's.
    void CopyOnto(CNodeData* node, CNodeData* target)
    {
        m_user->ClickItem(node->TreeItem());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_C, Qt::ControlModifier);
        m_user->ClickItem(target->TreeItem());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_V, Qt::ControlModifier);
    }

    CFullDiskVfs m_disk; // every database the program opens passes it
};

// Each tree edit, refused: told with the cause and the file, the tree equal to the file; the same
// edit once the file takes writes again lands, and the tree is equal to the file again.
TEST_F(RefusedEditsRoad, ARefusedTreeEditLeavesTheTreeAsTheFileHoldsIt)
{
    struct SRoad
    {
        const char* Name;
        // The node whose rows the edit changes.
        std::function<CNodeData*()> Parent;
        // The edit, given the round (0 refused, 1 landing): distinct names for each.
        std::function<void(ERefusal, int)> Edit;
        const char* Cause;
    };
    CNodeData* const floor = Node(2, QStringLiteral("一层"));
    CNodeData* const meeting = Node(3, QStringLiteral("会议室102"));
    const auto storey = [floor] { return floor; };
    const auto office = [this] { return Node(3, QStringLiteral("办公室101")); };
    const std::vector<SRoad> roads = {
        {"rename (F2, Enter)", storey,
         [&, this](ERefusal refusal, int round) {
             // After a refused rename, the next of the session is another room's.
             CNodeData* room = round == 0 ? office() : meeting;
             const QString name = room->Caption() + (refusal == ERefusal::Reader ? QStringLiteral("R") : QStringLiteral("F"));
             Rename(room, name);
             // The path bar names the room as the file does.
             EXPECT_EQ(m_window->PathCaption(), QStringLiteral("示例办公楼~一层~") + (round == 0 ? room->Caption() : name));
         },
         "没有更名"},
        {"置后", storey,
         [&, this](ERefusal, int) {
             m_user->ClickItem(Node(3, QStringLiteral("大堂"))->TreeItem());
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Heir")));
         },
         "没有移动"},
        {"an outside wall placed from the element bar", office,
         [&, this](ERefusal, int) { Place(COutsideWall::TypeCode, office()); }, "没有添加"},
        {"a room placed from the element bar", storey,
         [&, this](ERefusal, int) { Place(CRoom::TypeCode, storey()); }, "没有添加"},
        {"paste", storey, [&, this](ERefusal, int) { CopyOnto(office(), storey()); }, "未粘贴"},
    };
    for (const SRoad& road : roads)
        for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
            SCOPED_TRACE(std::string(road.Name) + (refusal == ERefusal::Reader ? ", another program reading" : ", the disk full"));
            CNodeData* parent = road.Parent();
            const QStringList before = Filed(parent);
            ASSERT_EQ(Shown(parent), before);
            Told();
            Refused(refusal, [&] { road.Edit(refusal, 0); });
            const QStringList told = Told();
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(road.Cause))) << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(refusal == ERefusal::Reader ? QStringLiteral("占用") : QStringLiteral("磁盘空间不足")))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
            EXPECT_EQ(Filed(parent), before);
            EXPECT_EQ(Shown(parent), before);

            road.Edit(refusal, 1);
            EXPECT_EQ(Told(), QStringList());
            EXPECT_NE(Filed(parent), before) << "the next edit lands";
            EXPECT_EQ(Shown(parent), Filed(parent));
        }
}

// With another program reading the project, looking at every node writes nothing and tells
// nothing; a value typed on a page and refused stays on the page with its node, told with the
// cause and the file, the room as the file holds it; left again once the file takes writes, it lands.
TEST_F(RefusedEditsRoad, APageEditRefusedStaysOnThePageUntilItLands)
{
    {
        CAnotherProgram reader(m_projectPath);
        for (QTreeWidgetItemIterator it(m_window->TreeWidget()); *it; ++it)
            m_user->ClickItem(m_window->TreeItemOf(*it));
        EXPECT_EQ(Told(), QStringList()) << "a page left as shown writes nothing";
    }
    CNodeData* hall = Node(3, QStringLiteral("大堂"));
    const QString length = QStringLiteral("select Length from Room where ID = %1").arg(hall->GetElementId());
    const QString path = QStringLiteral("示例办公楼~一层~大堂");
    m_user->ClickItem(hall->TreeItem());
    auto* box = m_window->OpenPage()->findChild<QLineEdit*>(QStringLiteral("Edit_Length"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("11"));
    for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
        SCOPED_TRACE(refusal == ERefusal::Reader ? "another program reading" : "the disk full");
        Refused(refusal, [&] { m_user->ClickItem(Node(3, QStringLiteral("办公室101"))->TreeItem()); });
        const QStringList told = Told();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].contains(path + QStringLiteral("”的修改没有写入"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
        EXPECT_EQ(m_window->PathCaption(), path);
        EXPECT_EQ(box->text(), QStringLiteral("11"));
        EXPECT_EQ(CAnotherProgram::OnDisk(m_projectPath, length), QStringLiteral("9"));
        EXPECT_EQ(static_cast<CRoom*>(hall->LoadElement())->Length, 9.0) << "the room is the file's";
    }
    m_user->ClickItem(Node(3, QStringLiteral("办公室101"))->TreeItem());
    EXPECT_EQ(Told(), QStringList());
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("示例办公楼~一层~办公室101"));
    EXPECT_EQ(CAnotherProgram::OnDisk(m_projectPath, length), QStringLiteral("11"));
}
} // namespace
