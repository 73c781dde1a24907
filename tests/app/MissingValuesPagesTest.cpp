// A value the project file lacks (NULL), or holds as a text that is no number ('', '南'), is shown as
// none on the element's page and never written as the 0 it reads as: looking writes nothing, a page
// writes back what the user changed, and a value chosen, even the 0, is the one stored. The office
// demonstration under the user's mouse and keys.
#include "tests/support/ChooseInList.h"
#include "tests/app/DemoWindowFixture.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CFieldRanges.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TRoomForm.h"
#include "platform/core/CSQLStatement.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QTest>

namespace {
class MissingValuesPages : public DemoWindowFixture
{
protected:
    MissingValuesPages() { Office = true; }

    QString Stored(const QString& sql) { return TDM_Project::Current().QueryString(CSQLStatement(sql)); }
    // Clicks the other node; the messages the click brought.
    QStringList Leave(CNodeData* to)
    {
        m_dialogs->Messages.clear();
        m_user->ClickItem(to->TreeItem());
        return m_dialogs->Messages;
    }
    CNodeData* Child(CNodeData* parent, const QString& caption)
    {
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->Caption() == caption)
                return parent->Child(i);
        return nullptr;
    }
    // The columns of the node's element that the run checks, numbers and codes.
    static QStringList CheckedColumns(CNodeData* node)
    {
        CElementBase* element = node->LoadElement();
        CEleAttrs attrs;
        element->ExchangeAttrs(attrs);
        QStringList columns;
        for (const CEleAttr* attr : attrs.Attributes())
            if (attr->Kind != 2 && CFieldRanges::Find(attr->Name, element->TableName()))
                columns << attr->Name;
        return columns;
    }
};
} // namespace

// 办公室101's 外墙1 without a facing: the page shows none, and leaving it writes nothing; a length
// typed is stored beside the facing kept, and "0-水平" chosen is stored. The page showed 0-水平 and
// wrote 0: the wall lay flat in the book.
TEST_F(MissingValuesPages, AFacingTheFileLacksIsShownAsNoneAndLookingWritesNothing)
{
    m_user->ShowEveryRow();
    CNodeData* room = Node(3, QStringLiteral("办公室101"));
    ASSERT_NE(room, nullptr);
    CNodeData* wall = Child(room, QStringLiteral("外墙1"));
    ASSERT_NE(wall, nullptr);
    const QString row = QStringLiteral("select typeof(Direction) || ':' || ifnull(Direction, '') || ' ' || Length "
                                       "from OutsideWall where ID = %1")
                            .arg(wall->GetElementId());
    for (const char* stored : {"NULL", "''", "'南'"}) {
        SCOPED_TRACE(stored);
        TDM_Project::Current().ExecSQL(
            {QStringLiteral("update OutsideWall set Direction = %1 where ID = ?").arg(QString::fromUtf8(stored)), {wall->GetElementId()}});
        wall->ReleaseElements(false, true);
        const QString before = Stored(row);
        m_user->ClickItem(wall->TreeItem());
        auto* page = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Edit_Direction->currentIndex(), -1);
        EXPECT_EQ(page->Edit_Direction->currentText(), QString());
        EXPECT_TRUE(Leave(room).isEmpty());
        EXPECT_EQ(Stored(row), before);
    }

    m_user->ClickItem(wall->TreeItem());
    auto* page = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<TControlEdit*>(QStringLiteral("Edit_Length"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_TRUE(Leave(room).isEmpty());
    EXPECT_EQ(Stored(row), QStringLiteral("text:南 5.0"));

    m_user->ClickItem(wall->TreeItem());
    page = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    ChooseInList(page->Edit_Direction, QStringLiteral("0-水平"));
    const QStringList said = Leave(room);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_EQ(Stored(row), QStringLiteral("integer:0 5.0"));
}

// Every number and code the run checks, NULL in the building, the storey, the room and each of the
// room's elements: every page,
// under a cooling and a heating design type, shows them and is left again without writing one. The
// pages wrote the 0 each read as, or the -1 of a list that showed nothing.
TEST_F(MissingValuesPages, EveryPageLeftAsShownWritesNoValueTheFileLacks)
{
    m_user->ShowEveryRow();
    CNodeData* room = Node(3, QStringLiteral("办公室101"));
    ASSERT_NE(room, nullptr);
    QList<CNodeData*> nodes{room->GetBuildingNode(), room->GetStoreyNode(), room};
    room->CollectDescendants(nodes);
    TDM_Project& project = TDM_Project::Current();
    // Each node's table, ID and columns, all set NULL.
    struct SRow
    {
        CNodeData* Node;
        QString Table;
        QStringList Columns;
    };
    std::vector<SRow> rows;
    for (CNodeData* node : nodes) {
        SRow row{node, node->LoadElement()->TableName(), CheckedColumns(node)};
        ASSERT_FALSE(row.Columns.isEmpty()) << row.Table.toStdString();
        rows.push_back(row);
    }
    for (const SRow& row : rows)
        project.ExecSQL({QStringLiteral("update %1 set %2 = NULL where ID = ?").arg(row.Table, row.Columns.join(QStringLiteral(" = NULL, "))),
                         {row.Node->GetElementId()}});
    room->GetBuildingNode()->ReleaseElements(true, true);
    // Left for a node whose page stores nothing.
    CNodeData* away = room->GetBuildingNode()->Parent();
    for (int designType : {3, 6}) {
        ASSERT_TRUE(m_user->ChooseDesignType(designType));
        for (const SRow& row : rows) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(designType).arg(row.Node->Caption()).toStdString());
            if (!row.Node->TreeItem())
                continue; // a kind the design type does not show
            m_user->ClickItem(row.Node->TreeItem());
            ASSERT_NE(m_window->OpenPage(), nullptr);
            EXPECT_TRUE(Leave(away).isEmpty()) << m_dialogs->Messages.join('\n').toStdString();
            for (const QString& column : row.Columns)
                EXPECT_EQ(Stored(QStringLiteral("select ifnull(typeof(%1), '') from %2 where ID = %3")
                                     .arg(column, row.Table)
                                     .arg(row.Node->GetElementId())),
                          QStringLiteral("null"))
                    << column.toStdString();
        }
    }
}
