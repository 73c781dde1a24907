// An outside door of the office's 大堂 through "批量修改" as a hand reaches it: in the detailed
// cooling calculation the door page offers no door type, and neither does the editor, so that the
// heating figure stays as it was; in the heating calculation both offer it, and the type the
// editor writes brings in the cold air of the door opened, as on the page.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/CBatchRoomRows.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TPageTabs.h"
#include "model/CNodeData.h"
#include "tools/CDemoProject.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CSQLStatement.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ChooseInList.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {
constexpr int kDoorRoom = 3;
constexpr int kDoorWall = 9;
constexpr int kDoorType = 11;
const QString kLobby = QStringLiteral("大堂");

class BatchDoorTypeRoadTest : public DemoWindowFixture
{
protected:
    BatchDoorTypeRoadTest() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // A door of 1.5 × 2.4 m in the lobby's south wall, as its page makes it: its crack the
        // leaf's rim, 2 × (1.5 + 2.4) m, no cold air counted.
        CNodeData* lobby = Node(kDoorRoom, kLobby);
        ASSERT_NE(lobby, nullptr);
        CNodeData* wall = nullptr;
        for (int i = 0; i < lobby->ChildCount() && !wall; ++i)
            if (lobby->Child(i)->Type() == kDoorWall &&
                TDM_Project::Current().QueryInt(CSQLStatement(QStringLiteral("select Direction from OutsideWall where ID = ?"),
                                                              {lobby->Child(i)->GetElementId()})) == 1)
                wall = lobby->Child(i);
        ASSERT_NE(wall, nullptr);
        CNodeData* door = wall->CreateChild(kDoorType, QString(), nullptr, 0);
        ASSERT_NE(door, nullptr);
        TDM_Project::Current().ExecSQL(CSQLStatement(
            QStringLiteral("update OutsideDoor set IsLWInputArea = 0, Length = 1.5, Height = 2.4, Area = 3.6, "
                           "ApertureLength = 7.8 where ID = ?"),
            {door->GetElementId()}));
        CTreeView2DB::Current().Root().ReleaseElements(true, false);
        m_window->ReloadTreeView();
        m_user->ShowEveryRow();
    }
    // "批量修改房间" on the lobby, its page 外门: whether 外门类型 is there to be ticked; where it is,
    // "两道门（有门斗）" chosen, "修改", "关闭".
    bool ChooseTwoDoorsInTheEditor()
    {
        bool offered = false;
        CModalSteps steps;
        steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
            TCheckTreeView& tree = *dialog.CheckTreeView3;
            tree.expandAll();
            for (QTreeWidgetItem* each : CBulkTree::Items(tree))
                if (CBulkTree::NodeOf(each) == Node(kDoorRoom, kLobby)) {
                    tree.scrollToItem(each);
                    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(each).center());
                }
            for (QToolButton* tab : dialog.AdvPageControl2->findChildren<QToolButton*>())
                if (tab->text() == QStringLiteral("外门"))
                    QTest::mouseClick(tab, Qt::LeftButton);
            QCheckBox* row = dialog.RowCheck(kDoorType, QStringLiteral("Edit_DoorType"));
            offered = row->isVisible();
            if (offered) {
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(6, row->height() / 2));
                ChooseInList(static_cast<QComboBox*>(dialog.RowInput(kDoorType, QStringLiteral("Edit_DoorType"))),
                             QStringLiteral("两道门（有门斗）"));
                QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            }
            QTest::mouseClick(dialog.Button7, Qt::LeftButton);
        });
        EXPECT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
        EXPECT_EQ(steps.Pending(), 0);
        return offered;
    }
    // The office's heating load in the heating calculation of design type 6, W.
    double OfficeHeating()
    {
        EXPECT_TRUE(m_user->ChooseDesignType(6));
        return Load(MaximumLoads(Item(1, CDemoProject::OfficeCaption())), QStringLiteral("总采暖负荷: "));
    }
};
} // namespace

// The office's heating load with the door stays −17,496.25 W through the cooling type's editor;
// "两道门" chosen in the heating type adds the cold air of the door opened: −18,020.02 W.
TEST_F(BatchDoorTypeRoadTest, TheDoorTypeIsOfferedWhereTheHeatingRunReadsItsColdAir)
{
    ASSERT_TRUE(m_user->ChooseDesignType(3));
    EXPECT_FALSE(ChooseTwoDoorsInTheEditor());
    EXPECT_DOUBLE_EQ(OfficeHeating(), -17496.25);
    EXPECT_TRUE(ChooseTwoDoorsInTheEditor());
    EXPECT_DOUBLE_EQ(OfficeHeating(), -18020.02);
}
