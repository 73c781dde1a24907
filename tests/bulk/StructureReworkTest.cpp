// Construction replacement by kind (TStructure_ReworkForm) on a copy of the blank project: which
// elements a ticked kind reaches in the ticked rooms, storeys ticking their rooms, names written
// as typed, and the all-or-nothing write with the loaded objects agreeing with the rows.
#include "tests/bulk/BulkFixture.h"

#include "bulk/TConstructionRows.h"
#include "bulk/TStructure_ReworkForm.h"
#include "model/CEnvelopeElement.h"
#include "model/CNodeData.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/Exception.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TCheckTreeView.h"

#include <QFrame>
#include <QLabel>

namespace {
constexpr int kWallRow = 1;   // "外墙结构名称"
constexpr int kWindowRow = 7; // "外窗结构名称"
const QString kWindowName = QStringLiteral("断桥铝合金'中空'窗");

class StructureRework : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        m_project.ExecSQL(
            CSQLStatement("insert into OutsideWindow_Lib (ID, Name, catergory) values (9101, ?, '铝合金')", {kWindowName}));
        Exec(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (9201, '加气砼墙', '砌块')"));
    }
    // A room with an outside wall carrying two windows and a door, and an inside wall with a window.
    CNodeData* RoomWithOpenings()
    {
        CNodeData* room = Make(m_storey, 3);
        CNodeData* wall = Make(room, 9);
        Make(wall, 10);
        Make(wall, 10);
        Make(wall, 11);
        Make(Make(room, 13), 14);
        return room;
    }
    static QTreeWidgetItem* ItemOf(const TStructure_ReworkForm& form, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1))
            if (CBulkTree::NodeOf(item) == node)
                return item;
        return nullptr;
    }
    static void Tick(TStructure_ReworkForm& form, const CNodeData* node)
    {
        form.CheckTreeView1->SetCheck(ItemOf(form, node), false);
    }
    // Ticks the row and picks the construction in its chooser, as the user does.
    static void Choose(TStructure_ReworkForm& form, int row, int id, const QString& category, const QString& name)
    {
        form.ListView1->SetTicked(row, true);
        form.ListView1->selectRow(row);
        form.EleMaterialEdit1->SetValue(id, category, name);
    }
    // "material_id name" of every element of the table under the parent element, by ID.
    QStringList Constructions(const QString& table, const CNodeData* parent)
    {
        return Column(QStringLiteral("select material_id || ' ' || %1Name from %1 where parent_id = %2 order by ID")
                          .arg(table)
                          .arg(parent->GetElementId()));
    }
};
} // namespace

TEST_F(StructureRework, ChoosingAConstructionShowsItInTheRowAndTheChooserFollowsTheSelection)
{
    TStructure_ReworkForm form;
    form.FormShow();
    ASSERT_EQ(form.ListView1->rowCount(), TStructure_ReworkForm::RowCount);
    EXPECT_EQ(form.ListView1->Text(0), QStringLiteral("地下室外墙结构名称"));
    EXPECT_EQ(form.ListView1->Text(kWindowRow), QStringLiteral("外窗结构名称"));
    EXPECT_EQ(form.ListView1->Text(16), QStringLiteral("闷顶结构名称"));
    EXPECT_TRUE(form.Panel1->isHidden());

    Choose(form, kWindowRow, 9101, QStringLiteral("铝合金"), kWindowName);
    EXPECT_FALSE(form.Panel1->isHidden());
    EXPECT_EQ(form.EleMaterialEdit1->KindCode, 6); // the outside-window library
    EXPECT_EQ(form.ListView1->Construction(kWindowRow), QStringLiteral("铝合金-") + kWindowName);
    EXPECT_EQ(form.Item(kWindowRow).MaterialId, 9101);

    // Back on the row, the frame shows its construction from the library.
    form.ListView1->selectRow(kWallRow);
    EXPECT_EQ(form.EleMaterialEdit1->Label1->text(), QStringLiteral("请选择"));
    form.ListView1->selectRow(kWindowRow);
    EXPECT_EQ(form.EleMaterialEdit1->Label1->text(), kWindowName);
    form.ListView1->clearSelection();
    EXPECT_TRUE(form.Panel1->isHidden());
    EXPECT_EQ(form.Item(kWallRow).MaterialId, -1);
}

TEST_F(StructureRework, OutsideWindowsOfTheTickedRoomsOnlyAreReplaced)
{
    CNodeData* r1 = RoomWithOpenings();
    CNodeData* r2 = RoomWithOpenings();
    CNodeData* unticked = RoomWithOpenings();
    CNodeData* bare = Make(m_storey, 3); // ticked, without any window
    CNodeData* wall1 = r1->Child(0);
    const QStringList before = Constructions(QStringLiteral("OutsideWindow"), wall1);
    const QStringList doorBefore = Constructions(QStringLiteral("OutsideDoor"), wall1);
    const QStringList insideBefore = Constructions(QStringLiteral("InsideWindow"), r1->Child(1));
    const QStringList wallsBefore = Constructions(QStringLiteral("OutsideWall"), r1);
    ASSERT_NE(before.value(0), QStringLiteral("9101 ") + kWindowName);
    r1->LoadElement();
    wall1->Child(0)->LoadElement();

    TStructure_ReworkForm form;
    form.FormShow();
    for (const CNodeData* room : {r1, r2, bare})
        Tick(form, room);
    Choose(form, kWindowRow, 9101, QStringLiteral("铝合金"), kWindowName);
    // Ticked without a construction: skipped.
    form.ListView1->SetTicked(kWallRow, true);
    form.FlatButton2Click();

    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(form.ChangedRows(), 4);
    const QStringList replaced(2, QStringLiteral("9101 ") + kWindowName);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWindow"), wall1), replaced);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWindow"), r2->Child(0)), replaced);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWindow"), unticked->Child(0)), before);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideDoor"), wall1), doorBefore);
    EXPECT_EQ(Constructions(QStringLiteral("InsideWindow"), r1->Child(1)), insideBefore);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWall"), r1), wallsBefore);

    // The objects below the room are read again from the new rows; the room's own is kept.
    EXPECT_NE(r1->Element(), nullptr);
    EXPECT_EQ(wall1->Child(0)->Element(), nullptr);
    const auto* window = dynamic_cast<CEnvelopeElement*>(wall1->Child(0)->LoadElement());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->material_id, 9101);
    EXPECT_EQ(window->MaterialName, kWindowName);
}

TEST_F(StructureRework, TickingTheStoreyCoversItsRooms)
{
    CNodeData* r1 = RoomWithOpenings();
    CNodeData* r2 = RoomWithOpenings();
    TStructure_ReworkForm form;
    form.FormShow();
    // Shown unticked and open down to the rooms.
    EXPECT_EQ(TCheckTreeView::State(ItemOf(form, r1)), 0);
    EXPECT_TRUE(ItemOf(form, m_storey)->isExpanded());
    Tick(form, m_storey);
    Choose(form, kWallRow, 9201, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
    // Bringing the minimised program back keeps the ticks.
    Restore(form);
    form.FlatButton2Click();
    EXPECT_EQ(form.ChangedRows(), 2);
    for (const CNodeData* room : {r1, r2})
        EXPECT_EQ(Constructions(QStringLiteral("OutsideWall"), room), QStringList{"9201 加气砼墙"});
}

TEST_F(StructureRework, CancelOrAFailingRowKeepsNothing)
{
    CNodeData* r1 = RoomWithOpenings();
    CNodeData* r2 = RoomWithOpenings();
    const QStringList walls = Constructions(QStringLiteral("OutsideWall"), r1);
    const QStringList windows = Constructions(QStringLiteral("OutsideWindow"), r1->Child(0));
    auto* wall = dynamic_cast<CEnvelopeElement*>(r1->Child(0)->LoadElement());
    ASSERT_NE(wall, nullptr);
    const int wallMaterial = wall->material_id;

    TStructure_ReworkForm cancelled;
    cancelled.FormShow();
    Tick(cancelled, m_storey);
    Choose(cancelled, kWallRow, 9201, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
    cancelled.BMPButton1Click();
    EXPECT_EQ(cancelled.result(), mrCancel);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWall"), r1), walls);

    // The windows of the second room are refused after the first room's walls and windows were written.
    Exec(QStringLiteral("create temp trigger refuse before update on OutsideWindow when old.parent_id = %1 "
                        "begin select raise(abort, 'refused'); end")
             .arg(r2->Child(0)->GetElementId()));
    TStructure_ReworkForm form;
    form.FormShow();
    Tick(form, m_storey);
    Choose(form, kWallRow, 9201, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
    Choose(form, kWindowRow, 9101, QStringLiteral("铝合金"), kWindowName);
    EXPECT_THROW(form.FlatButton2Click(), Exception);
    EXPECT_EQ(form.result(), mrCancel);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWall"), r1), walls);
    EXPECT_EQ(Constructions(QStringLiteral("OutsideWindow"), r1->Child(0)), windows);
    wall = dynamic_cast<CEnvelopeElement*>(r1->Child(0)->LoadElement());
    EXPECT_EQ(wall->material_id, wallMaterial);
}
