// The batch add of one element type (TBatch_AddForm) on a copy of the blank project: which parents
// the orientation and name filters let through, where the new elements go, the all-or-nothing
// add and the question before openings of no area.
#include "tests/bulk/BulkFixture.h"

#include "bulk/COrientationBoxes.h"
#include "bulk/TBatch_AddForm.h"
#include "model/CNodeData.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/Exception.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "tests/climate/forms/CModalSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <set>
#include <vector>

namespace {
constexpr int kRoom = 3;
constexpr int kOutsideWall = 9;
constexpr int kOutsideWindow = 10;
constexpr int kOutsideDoor = 11;
constexpr int kRoof = 17;
constexpr int kSkyWindow = 18;

// Orientation codes.
constexpr int kHorizontal = 0;
constexpr int kSouth = 1;
constexpr int kNorth = 5;
constexpr int kEast = 7;

class BatchAddForm : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        m_office = Make(m_storey, kRoom, QStringLiteral("办公室"));
        m_meeting = Make(m_storey, kRoom, QStringLiteral("会议室"));
    }
    CNodeData* Facing(CNodeData* parent, int type, int direction)
    {
        CNodeData* node = Make(parent, type);
        Exec(QStringLiteral("update %1 set Direction = %2 where ID = %3")
                 .arg(type == kRoof ? QStringLiteral("Roof") : QStringLiteral("OutsideWall"))
                 .arg(direction)
                 .arg(node->GetElementId()));
        return node;
    }
    static std::unique_ptr<TBatch_AddForm> Form(int type)
    {
        auto form = std::make_unique<TBatch_AddForm>();
        form->SetType(type);
        form->FormShow();
        return form;
    }
    // Ticks exactly the boxes of the codes and applies the filters.
    static void Orient(TBatch_AddForm& form, const std::set<int>& codes)
    {
        for (int i = 0; i < COrientationBoxes::Count; ++i)
            form.Orientation().Box(i)->setChecked(codes.count(COrientationBoxes::Tag(i)) > 0);
        form.BMPButton2Click();
    }
    // The parents offered in the tree.
    static std::set<const CNodeData*> Offered(const TBatch_AddForm& form)
    {
        std::set<const CNodeData*> nodes;
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1))
            if (const CNodeData* node = CBulkTree::NodeOf(item); node && node->Type() == form.ParentType())
                nodes.insert(node);
        return nodes;
    }
    static void Tick(TBatch_AddForm& form, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1))
            if (CBulkTree::NodeOf(item) == node)
                form.CheckTreeView1->SetCheck(item, false);
    }
    static QString Enabled(const TBatch_AddForm& form)
    {
        QString boxes;
        for (int i = 0; i < COrientationBoxes::Count; ++i)
            boxes += form.Orientation().Box(i)->isEnabled() ? '1' : '0';
        return boxes;
    }

    CNodeData* m_office = nullptr;
    CNodeData* m_meeting = nullptr;
};
} // namespace

TEST_F(BatchAddForm, OutsideOpeningsOfferTheWallsFacingATickedOrientation)
{
    CNodeData* south = Facing(m_office, kOutsideWall, kSouth);
    CNodeData* east = Facing(m_office, kOutsideWall, kEast);
    CNodeData* north = Facing(m_meeting, kOutsideWall, kNorth);

    struct Case
    {
        int type;
        std::set<int> codes;
        std::set<const CNodeData*> offered;
    };
    const std::vector<Case> cases = {
        {kOutsideWindow, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {south, east, north}},
        {kOutsideWindow, {kSouth}, {south}},
        {kOutsideWindow, {kNorth, kEast}, {east, north}},
        {kOutsideDoor, {kSouth, kHorizontal}, {south}}, // 水平 is not offered for walls
        {kOutsideWindow, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.offered.size() << " offered");
        auto form = Form(c.type);
        EXPECT_EQ(Enabled(*form), QStringLiteral("111111110"));
        EXPECT_EQ(Offered(*form).size(), 3u); // all boxes ticked at start
        Orient(*form, c.codes);
        EXPECT_EQ(Offered(*form), c.offered);
        EXPECT_EQ(form->PassedCount(), static_cast<int>(c.offered.size()));
        EXPECT_EQ(form->CheckTreeView1->isEnabled(), !c.offered.empty());
        EXPECT_EQ(form->FlatButton2->isEnabled(), !c.offered.empty());
    }

    // With every box off nothing passes until a box is ticked again.
    auto form = Form(kOutsideWindow);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("添加外窗"));
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("请选择外墙节点"));
    Orient(*form, {});
    EXPECT_FALSE(form->FlatButton2->isEnabled());
    Orient(*form, {kNorth});
    EXPECT_EQ(Offered(*form), std::set<const CNodeData*>{north});
    EXPECT_TRUE(form->FlatButton2->isEnabled());
    EXPECT_TRUE(form->CheckTreeView1->isEnabled());
}

TEST_F(BatchAddForm, SkyWindowsFilterTheRoofsAndOfferHorizontalOnes)
{
    CNodeData* flat = Facing(m_office, kRoof, kHorizontal);
    CNodeData* pitched = Facing(m_meeting, kRoof, kSouth);
    // No wall anywhere: a horizontal roof passes only when the roof table is asked.

    auto form = Form(kSkyWindow);
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("请选择屋顶节点"));
    EXPECT_EQ(Enabled(*form), QStringLiteral("111111111"));
    EXPECT_EQ(Offered(*form), (std::set<const CNodeData*>{flat, pitched}));
    Orient(*form, {kHorizontal});
    EXPECT_EQ(Offered(*form), std::set<const CNodeData*>{flat});
    Orient(*form, {kSouth});
    EXPECT_EQ(Offered(*form), std::set<const CNodeData*>{pitched});
}

TEST_F(BatchAddForm, RoomElementsAreFilteredByNameOnly)
{
    auto form = Form(kOutsideWall);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("添加外墙"));
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("请选择房间节点"));
    EXPECT_EQ(Enabled(*form), QStringLiteral("000000000"));

    struct Case
    {
        const char* name;
        std::set<const CNodeData*> offered;
    };
    const Case cases[] = {
        {"", {m_office, m_meeting}},
        {"办公", {m_office}},
        {"室1", {m_office, m_meeting}},
        {"楼层", {}}, // the storey's caption does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->NodeName->setText(QString::fromUtf8(c.name));
        Orient(*form, {}); // boxes that are off do not filter rooms
        EXPECT_EQ(Offered(*form), c.offered);
        EXPECT_EQ(form->FlatButton2->isEnabled(), !c.offered.empty());
    }
}

TEST_F(BatchAddForm, TickingAStoreyAddsUnderEachOfItsRooms)
{
    Facing(m_office, kOutsideWall, kSouth);
    const QStringList storeyBefore = Captions(m_storey);

    auto form = Form(kOutsideWall);
    Tick(*form, m_storey);
    // Bringing the minimised program back keeps the ticks.
    Restore(*form);
    form->FlatButton2Click();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(form->AddedCount(), 2);
    EXPECT_EQ(Captions(m_office), QStringList({"外墙1", "外墙2"}));
    EXPECT_EQ(Captions(m_meeting), QStringList({"外墙1"}));
    EXPECT_EQ(Captions(m_storey), storeyBefore);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWall")), 3);
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
}

TEST_F(BatchAddForm, NewElementsTakeTheTemplatesValues)
{
    CNodeData* south = Facing(m_office, kOutsideWall, kSouth);
    CNodeData* east = Facing(m_office, kOutsideWall, kEast);
    CNodeData* other = Facing(m_meeting, kOutsideWall, kSouth);

    auto form = Form(kOutsideWindow);
    auto* page = dynamic_cast<TOutsideWindowForm*>(form->Template().Page());
    ASSERT_NE(page, nullptr);
    Tick(*form, m_office);
    // A template box without a whole number is refused before anything is added.
    page->Edit_Quantity->setText(QStringLiteral("2.5"));
    form->FlatButton2Click();
    EXPECT_EQ(Dialogs().Messages, QStringList{"“数量”中的“2.5”不是整数，请输入整数后再保存。"});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 0);
    EXPECT_EQ(form->result(), 0);

    page->Edit_Quantity->setText(QStringLiteral("3"));
    form->FlatButton2Click();
    EXPECT_EQ(form->AddedCount(), 2);
    for (CNodeData* wall : {south, east})
        EXPECT_EQ(Captions(wall), QStringList{"外窗1"});
    EXPECT_TRUE(Captions(other).isEmpty());
    EXPECT_EQ(Column(QStringLiteral("select Quantity from OutsideWindow")), QStringList({"3", "3"}));
}

TEST_F(BatchAddForm, NothingTickedAsksForAParent)
{
    Facing(m_office, kOutsideWall, kSouth);
    auto form = Form(kOutsideWindow);
    form->FlatButton2Click();
    EXPECT_EQ(Dialogs().Messages, QStringList{"请选择外墙节点"});
    EXPECT_EQ(form->result(), 0); // still open
    EXPECT_EQ(form->AddedCount(), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 0);
}

TEST_F(BatchAddForm, AFailedCreationKeepsNothing)
{
    CNodeData* south = Facing(m_office, kOutsideWall, kSouth);
    CNodeData* north = Facing(m_meeting, kOutsideWall, kNorth);
    // Triggers refusing a row written for the north wall's window, after the south wall's was.
    const char* refusals[] = {
        "before insert on OutsideWindow when new.parent_id = %1",
        "before insert on tbl_tree when new.f_parentid = "
        "(select f_nodeid from tbl_tree where f_imageindex = 9 and f_elementid = %1)",
    };
    const int treeRows = Int(QStringLiteral("select count(*) from tbl_tree"));
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        Exec(QStringLiteral("create trigger t %1 begin select raise(abort, 'refused'); end")
                 .arg(QString::fromUtf8(refusal).arg(north->GetElementId())));
        auto form = Form(kOutsideWindow);
        Tick(*form, m_storey);
        // The database's error reaches the program's error display; the dialog stays open.
        EXPECT_THROW(form->FlatButton2Click(), Exception);
        EXPECT_EQ(form->AddedCount(), 0);
        EXPECT_EQ(form->result(), 0);
        EXPECT_TRUE(Captions(south).isEmpty());
        EXPECT_TRUE(Captions(north).isEmpty());
        EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 0);
        EXPECT_EQ(Int(QStringLiteral("select count(*) from tbl_tree")), treeRows);

        // Once the refusal is gone the same ticks add under both walls.
        Exec(QStringLiteral("drop trigger t"));
        form->FlatButton2Click();
        EXPECT_EQ(form->AddedCount(), 2);
        EXPECT_EQ(form->result(), mrOk);
        EXPECT_EQ(Captions(south), QStringList{"外窗1"});
        EXPECT_EQ(Captions(north), QStringList{"外窗1"});
        ASSERT_TRUE(south->DeleteChildren() && north->DeleteChildren());
    }
}

// Windows typed in the modal dialog: sized but none of them (数量 0) is named before anything is
// added, as the other add dialog names elements of no area; two of them are added.
TEST_F(BatchAddForm, OpeningsOfNoAreaAreNamedBeforeTheyAreAdded)
{
    CNodeData* south = Facing(m_office, kOutsideWall, kSouth);
    auto form = Form(kOutsideWindow);
    Dialogs().MessageBoxAnswers = {7};
    CModalSteps steps;
    bool openAfterNo = false;
    steps.On<TBatch_AddForm>([&](TBatch_AddForm& shown) {
        CRejectAtEnd guard(shown);
        auto* page = dynamic_cast<TOutsideWindowForm*>(shown.Template().Page());
        ASSERT_NE(page, nullptr);
        const auto type = [](QLineEdit* box, const QString& text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
        };
        type(page->SelectivityFram1->Edit_Length, QStringLiteral("1.5"));
        type(page->SelectivityFram1->Edit_Width, QStringLiteral("1.2"));
        type(page->Edit_Quantity, QStringLiteral("0"));
        TCheckTreeView& tree = *shown.CheckTreeView1;
        QTreeWidgetItem* wall = nullptr;
        for (QTreeWidgetItem* item : CBulkTree::Items(tree))
            if (CBulkTree::NodeOf(item) == south)
                wall = item;
        ASSERT_NE(wall, nullptr);
        tree.scrollToItem(wall);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(wall).center());
        QTest::mouseClick(shown.FlatButton2, Qt::LeftButton);
        openAfterNo = QApplication::activeModalWidget() == &shown;
        type(page->Edit_Quantity, QStringLiteral("2"));
        QTest::mouseClick(shown.FlatButton2, Qt::LeftButton);
    });
    form->exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("要添加的[外窗]面积为0 m²：尚未输入尺寸、面积或数量。\n是否仍要添加？"));
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Column(QStringLiteral("select Quantity || ' ' || Length || ' ' || Height from OutsideWindow")),
              QStringList{"2 1.5 1.2"});
}
