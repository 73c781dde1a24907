// Windows made in batch while the office is cooled, through the main window as a hand makes them:
// "批量添加" on its 外窗 page and the element palette's 外窗. Each window's page offers the crack
// length, filled from the sash of the size typed, and the heating run then counts the air that
// leaks in through it.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TBatchAdd.h"
#include "bulk/TBatch_AddForm.h"
#include "bulk/TElement_Form.h"
#include "bulk/TPageTabs.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CSQLStatement.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
constexpr int kCrackRoom = 3;
constexpr int kCrackOutsideWall = 9;
constexpr int kCrackHeatingType = 6;
constexpr int kCrackSouth = 1;
constexpr int kCrackWest = 3;
const QString kCrackOffice = QStringLiteral("办公室101");
// One sash of half the window's 1.8 m width over its 1.5 m height: 2 × (0.9 + 1.5) m.
constexpr double kCrackOfTheSash = 4.8;

class BatchWindowCrackRoadTest : public DemoWindowFixture
{
protected:
    BatchWindowCrackRoadTest() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The office's own windows leak nothing: what the run counts comes from the new ones.
        TDM_Project::Current().ExecSQL(CSQLStatement(QStringLiteral("update OutsideWindow set ApertureLength = 0")));
        CTreeView2DB::Current().Root().ReleaseElements(true, false);
        m_user->ShowEveryRow();
    }
    CNodeData* Wall(int direction) const
    {
        CNodeData* room = Node(kCrackRoom, kCrackOffice);
        for (int i = 0; room && i < room->ChildCount(); ++i) {
            CNodeData* child = room->Child(i);
            if (child->Type() == kCrackOutsideWall &&
                TDM_Project::Current().QueryInt(CSQLStatement(
                    QStringLiteral("select Direction from OutsideWall where ID = ?"), {child->GetElementId()})) == direction)
                return child;
        }
        return nullptr;
    }
    // 1.8 × 1.5 m typed into the window's size; the crack length box as it then reads.
    static QString TypeSize(TOutsideWindowForm& page)
    {
        for (auto [box, text] : {std::pair{page.SelectivityFram1->Edit_Length, "1.8"},
                                 std::pair{page.SelectivityFram1->Edit_Width, "1.5"}})
            TypeInto(box, QString::fromLatin1(text));
        return ShownCrack(page);
    }
    // 2.25 m² typed into the window's area; the crack length box as it then reads.
    static QString TypeArea(TOutsideWindowForm& page)
    {
        TypeInto(page.SelectivityFram1->Edit_Area, QStringLiteral("2.25"));
        return ShownCrack(page);
    }
    static void TypeInto(QWidget* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    static QString ShownCrack(TOutsideWindowForm& page)
    {
        EXPECT_TRUE(page.Edit_ApertureLength->isVisible());
        EXPECT_TRUE(page.Label4->isVisible());
        return page.Edit_ApertureLength->text();
    }
    // "批量添加", its page 外窗, the window typed by typeWindow on the wall of the direction; the
    // crack length box as the window was added.
    QString AddInBatch(QString (*typeWindow)(TOutsideWindowForm&), int direction)
    {
        QString crack;
        CModalSteps steps;
        steps.On<TBatchAdd>([&](TBatchAdd& dialog) {
            for (QToolButton* tab : dialog.AdvPageControl4->findChildren<QToolButton*>())
                if (tab->text().trimmed() == QStringLiteral("外窗"))
                    QTest::mouseClick(tab, Qt::LeftButton);
            auto* page = qobject_cast<TOutsideWindowForm*>(dialog.Template().Page());
            if (!page) {
                ADD_FAILURE() << "no window page";
                dialog.Button6Click();
                return;
            }
            crack = typeWindow(*page);
            Tick(*dialog.CheckTreeView1, Wall(direction));
            QTest::mouseClick(dialog.AddButton(6), Qt::LeftButton);
            QTest::mouseClick(dialog.CloseButton(dialog.AdvPageControl4->CurrentIndex()), Qt::LeftButton);
        });
        EXPECT_TRUE(m_user->Run(QStringLiteral("atc_BatchAdd")));
        EXPECT_EQ(steps.Pending(), 0);
        return crack;
    }
    // The heating loss of the office's air that leaks in, W (negative: a loss).
    double HeatingInfiltration()
    {
        EXPECT_TRUE(m_user->ChooseDesignType(kCrackHeatingType));
        const QStringList loads = MaximumLoads(Item(kCrackRoom, kCrackOffice));
        EXPECT_TRUE(loads.join('\n').contains(QStringLiteral("门窗空气渗透采暖负荷: "))) << loads.join('\n').toStdString();
        return Load(loads, QStringLiteral("门窗空气渗透采暖负荷: "));
    }
    // A click on the tick picture of the node's row.
    static void Tick(TCheckTreeView& tree, const CNodeData* node)
    {
        tree.expandAll();
        for (QTreeWidgetItem* item : CBulkTree::Items(tree))
            if (CBulkTree::NodeOf(item) == node) {
                tree.scrollToItem(item);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.PictureRect(item).center());
                EXPECT_EQ(TCheckTreeView::State(item), 1);
                return;
            }
        ADD_FAILURE() << "the tree offers no row of the wall";
    }
};
} // namespace

TEST_F(BatchWindowCrackRoadTest, AWindowFromEitherBatchFormCarriesItsCrackLengthIntoTheHeatingRun)
{
    // "批量添加", its page 外窗, the south wall.
    const QString batchCrack = AddInBatch(&TypeSize, kCrackSouth);
    EXPECT_EQ(batchCrack, QStringLiteral("4.8"));

    // The palette's 外窗, the west wall.
    QString paletteCrack;
    {
        CModalSteps steps;
        steps.On<TBatch_AddForm>([&](TBatch_AddForm& dialog) {
            auto* page = qobject_cast<TOutsideWindowForm*>(dialog.Template().Page());
            if (!page) {
                ADD_FAILURE() << "no window page";
                dialog.reject();
                return;
            }
            paletteCrack = TypeSize(*page);
            Tick(*dialog.CheckTreeView1, Wall(kCrackWest));
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ADD")));
        ASSERT_TRUE(m_window->ElementPalette() && m_window->ElementPalette()->isVisible());
        QTest::mouseClick(m_window->ElementPalette()->findChild<QToolButton*>(QStringLiteral("SpeedButton18")),
                          Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0);
    }
    EXPECT_EQ(paletteCrack, QStringLiteral("4.8"));

    // One new window on each wall, each with the sash's crack length.
    for (int direction : {kCrackSouth, kCrackWest}) {
        CNodeData* wall = Wall(direction);
        ASSERT_NE(wall, nullptr);
        EXPECT_DOUBLE_EQ(TDM_Project::Current().QueryDouble(CSQLStatement(
                             QStringLiteral("select sum(ApertureLength) from OutsideWindow where parent_id = ? "
                                            "and Length = 1.8 and Height = 1.5"),
                             {wall->GetElementId()})),
                         kCrackOfTheSash)
            << direction;
    }

    // A loss: the air that leaks in is warmed.
    EXPECT_LT(HeatingInfiltration(), -1.0);
}

// A window given by its area alone takes the crack length of a square window of that area, shown on
// the page: 2.25 m² gives 1.5 + 2 × 1.5 = 4.5 m; the heating run counts the air leaking through it.
TEST_F(BatchWindowCrackRoadTest, AWindowEnteredByItsAreaCarriesTheCrackOfItsShapeIntoTheHeatingRun)
{
    EXPECT_EQ(AddInBatch(&TypeArea, kCrackSouth), QStringLiteral("4.5"));
    CNodeData* wall = Wall(kCrackSouth);
    ASSERT_NE(wall, nullptr);
    EXPECT_DOUBLE_EQ(TDM_Project::Current().QueryDouble(CSQLStatement(
                         QStringLiteral("select sum(ApertureLength) from OutsideWindow where parent_id = ? "
                                        "and IsLWInputArea = 1 and Area = 2.25"),
                         {wall->GetElementId()})),
                     4.5);
    EXPECT_LT(HeatingInfiltration(), -1.0);
}
