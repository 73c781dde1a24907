// Adding one element under every ticked parent (TBatchAdd) on a copy of the blank project: the
// pages with their kinds and parents, windows under the walls of a ticked room, the numbering,
// the fresh template after an add, the all-or-nothing add and the question before elements of no
// area.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"
#include "tests/support/TreeNamesShown.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/TBatchAdd.h"
#include "bulk/TPageTabs.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "pages/TAdjacentSlabForm.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TElementParamEdit.h"
#include "pages/TInsideWallForm.h"
#include "pages/TNetAreaLine.h"
#include "pages/TOutsideWallForm.h"
#include "widgets/TBMPButton.h"
#include "widgets/TPopupTree.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace {

class BatchAdd : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        m_room = Make(m_storey, 3);
        m_dialog = std::make_unique<TBatchAdd>();
        m_dialog->FormShow();
    }
    // The template goes back to the pool while the project is open.
    void TearDown() override
    {
        m_dialog.reset();
        BulkFixture::TearDown();
    }
    // Clicks the page's tab in the dialog.
    static void ClickTab(TBatchAdd& dialog, const QString& caption)
    {
        for (QToolButton* tab : dialog.AdvPageControl4->findChildren<QToolButton*>())
            if (tab->text() == caption)
                QTest::mouseClick(tab, Qt::LeftButton);
    }
    void ChoosePage(int page)
    {
        Form().AdvPageControl4->SetCurrentIndex(page);
        ASSERT_EQ(Form().Template().Type(), TBatchAdd::AddedType(page));
    }

    CNodeData* m_room = nullptr;
    std::unique_ptr<TBatchAdd> m_dialog;
    TBatchAdd& Form() { return *m_dialog; }
};

} // namespace

TEST_F(BatchAdd, EveryPageAddsItsKindUnderItsParents)
{
    // Kind and parent kind of the 25 pages; kind 28 has none.
    const int kinds[TBatchAdd::PageCount] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};
    for (int page = 0; page < TBatchAdd::PageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(TBatchAdd::AddedType(page), kinds[page]);
        const int kind = kinds[page];
        const int parent = kind == 10 || kind == 11 ? 9 : kind == 14 || kind == 15 ? 13 : kind == 18 ? 17 : 3;
        EXPECT_EQ(TBatchAdd::ParentType(page), parent);
    }
    EXPECT_EQ(TBatchAdd::PageCaption(0), QStringLiteral("  人员"));
    EXPECT_EQ(TBatchAdd::PageCaption(24), QStringLiteral("地下室外墙"));
    EXPECT_EQ(Form().AdvPageControl4->Count(), TBatchAdd::PageCount);
}

// A template holding a value its file lacks (a wall read with no facing) is named and nothing added;
// each wall added faced "0-水平".
TEST_F(BatchAdd, ATemplateHoldingAValueItsFileLacksIsNamedAndNothingAdded)
{
    CNodeData* wall = Make(m_room, 9);
    Exec(QStringLiteral("update OutsideWall set Direction = NULL"));
    wall->ReleaseElements(false, true);
    Dialogs().Messages.clear();
    EXPECT_EQ(CBatchElementAdd::AddUnder({m_room}, 9, *wall->LoadElement()), 0);
    EXPECT_EQ(Dialogs().Messages, QStringList(QStringLiteral("外墙：朝向的值“空”无效，未添加。")));
    EXPECT_EQ(m_room->ChildCount(), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWall")), 1);
    // The dialog's template is set to its defaults, whatever the element the pool hands it held.
    ChoosePage(5);
    EXPECT_FALSE(Form().Template().Element()->HoldsStoredValue(QStringLiteral("Direction")));
}

TEST_F(BatchAdd, RoomNamesShowWholeInTheFixedWindowWithTheirTips)
{
    CNodeData* first = Make(m_storey, 3, QStringLiteral("办公室101"));
    Make(m_storey, 3, QStringLiteral("办公室103"));
    Make(m_storey, 3, QStringLiteral("办公室105（会议区）"));
    m_dialog = std::make_unique<TBatchAdd>();
    m_dialog->show();
    QCoreApplication::processEvents();
    TCheckTreeView& tree = *Form().CheckTreeView1;
    ASSERT_NE(ItemOf(tree, first), nullptr);
    EXPECT_EQ(CutNames(tree), QStringList());
    EXPECT_EQ(TipOf(tree, ItemOf(tree, first)), first->Caption());
}

TEST_F(BatchAdd, WindowsGoUnderEveryWallOfATickedRoom)
{
    CNodeData* east = Make(m_room, 9);
    CNodeData* west = Make(m_room, 9);
    Make(m_room, 4);
    ChoosePage(6);
    // Walls are the parents now: the people are not shown.
    EXPECT_NE(ItemOf(*Form().CheckTreeView1, east), nullptr);
    EXPECT_EQ(CBulkTree::Items(*Form().CheckTreeView1).size(), 6);

    Tick(*Form().CheckTreeView1, m_room);
    Form().AddButton(6)->click();
    EXPECT_EQ(Dialogs().Messages, QStringList{"成功添加 [外窗]，共2个"});
    EXPECT_EQ(Captions(east), QStringList{"外窗1"});
    EXPECT_EQ(Captions(west), QStringList{"外窗1"});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 2);
    EXPECT_EQ(Dialogs().ProgressTitles, QStringList{"正在添加数据......"});
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

TEST_F(BatchAdd, ANewPersonTakesTheFirstFreeNumber)
{
    Make(m_room, 4);
    Tick(*Form().CheckTreeView1, m_room);
    Form().Button1Click();
    EXPECT_EQ(Captions(m_room), (QStringList{"人员1", "人员2"}));
}

// After "添加" the dialog shows what it holds, driven by the mouse and keys: the parents are
// unticked already while the success is said, the items the user collapsed stay collapsed, and the
// template keeps the construction and area just added for the next add; a tick and a quick second
// click on it (a double click) untick again.
TEST_F(BatchAdd, AfterAnAddTheDialogShowsWhatItHolds)
{
    CNodeData* upper = Make(m_building, 2);
    Make(upper, 3);
    m_dialog.reset();
    TBatchAdd dialog;
    CModalSteps steps;
    int tickWhileSaid = -1;
    steps.On<TBatchAdd>([&](TBatchAdd& shown) {
        CRejectAtEnd guard(shown);
        ClickTab(shown, QStringLiteral("地面"));
        ASSERT_EQ(shown.Template().Type(), 22);
        const int page = shown.AdvPageControl4->CurrentIndex();
        TCheckTreeView& tree = *shown.CheckTreeView1;
        const auto rectOf = [&tree](const CNodeData* node, bool box) {
            QTreeWidgetItem* item = ItemOf(tree, node);
            tree.scrollToItem(item);
            return box ? tree.PictureRect(item) : tree.visualItemRect(item);
        };
        const auto clickBox = [&](const CNodeData* node) {
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rectOf(node, true).center());
        };

        // The third ground construction, picked from the drop-down as a hand picks it.
        TElementParamEdit* template_ = shown.Template().Page();
        auto* construction = template_->findChild<TEleMaterialEdit*>();
        ASSERT_NE(construction, nullptr);
        QTest::mouseClick(construction->SpeedButton1, Qt::LeftButton);
        QTreeWidget* records = TMaterialSelectForm::Shared().TMaterialTreeFrame1->TreeView1;
        const QList<QTreeWidgetItem*> third = records->findItems(QStringLiteral("第三地带"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(third.isEmpty());
        records->scrollToItem(third.last());
        QTest::mouseClick(records->viewport(), Qt::LeftButton, {}, records->visualItemRect(third.last()).center());
        ASSERT_EQ(construction->MaterialName, QStringLiteral("第三地带"));
        // 30 m² typed as the area.
        auto* byArea = template_->findChild<QRadioButton*>(QStringLiteral("Check_IsLWInputArea"));
        auto* area = template_->findChild<TControlEdit*>(QStringLiteral("Edit_Area"));
        ASSERT_TRUE(byArea && area);
        QTest::mouseClick(byArea, Qt::LeftButton, {}, QPoint(6, byArea->height() / 2));
        QTest::mouseClick(area, Qt::LeftButton);
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(area, QStringLiteral("30"));

        // The upper storey collapsed by the user; the room of the first ticked.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rectOf(upper, false).center());
        QTest::keyClick(&tree, Qt::Key_Left);
        ASSERT_FALSE(ItemOf(tree, upper)->isExpanded());
        clickBox(m_room);
        ASSERT_EQ(TickState(tree, m_room), 1);
        Dialogs().WhileShown = [&] { tickWhileSaid = TickState(tree, m_room); };
        QTest::mouseClick(shown.AddButton(page), Qt::LeftButton);
        Dialogs().WhileShown = nullptr;

        EXPECT_EQ(TickState(tree, m_room), 0);
        EXPECT_FALSE(ItemOf(tree, upper)->isExpanded());
        EXPECT_TRUE(ItemOf(tree, m_storey)->isExpanded());
        EXPECT_EQ(shown.Template().Page(), template_) << "the same template";
        EXPECT_EQ(construction->MaterialName, QStringLiteral("第三地带"));
        EXPECT_TRUE(byArea->isChecked());
        EXPECT_EQ(area->text(), QStringLiteral("30"));

        // Ticked and at once unticked: the second click comes as a double click.
        const QPoint box = rectOf(m_room, true).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box);
        ASSERT_EQ(TickState(tree, m_room), 1);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, box);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, box);
        EXPECT_EQ(TickState(tree, m_room), 0);
        EXPECT_EQ(TickState(tree, m_storey), 0);
        QTest::mouseClick(shown.CloseButton(page), Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(tickWhileSaid, 0) << "the ticks were still shown while the success was said";
    EXPECT_EQ(Dialogs().Messages, QStringList{"成功添加 [地面]，共1个"});
    EXPECT_EQ(Column(QStringLiteral("select g.Name||' '||l.Name||' '||g.IsLWInputArea||' '||printf('%g', g.Area) "
                                    "from Ground g join Ground_Lib l on l.ID = g.material_id")),
              QStringList{"地面1 第三地带 1 30"});
}

TEST_F(BatchAdd, ATemplateBoxThatCannotBeStoredIsNamedAndNothingAdded)
{
    auto* coefficient = Form().Template().Page()->findChild<QLineEdit*>(QStringLiteral("Edit_PeopleClassifyCoeffient"));
    ASSERT_NE(coefficient, nullptr);
    coefficient->setText(QStringLiteral("abc"));
    Tick(*Form().CheckTreeView1, m_room);
    EXPECT_NO_THROW(Form().Button1Click());
    EXPECT_EQ(Dialogs().Messages, QStringList{"“群体系数”中的“abc”不是数值，请输入数值后再保存。"});
    EXPECT_EQ(m_room->ChildCount(), 0);
    EXPECT_EQ(Dialogs().ProgressTitles, QStringList{});
    // The ticks and the typed text stay for the correction.
    EXPECT_EQ(TickState(*Form().CheckTreeView1, m_room), 1);
    EXPECT_EQ(coefficient->text(), QStringLiteral("abc"));

    coefficient->setText(QStringLiteral("0.9"));
    Form().Button1Click();
    EXPECT_EQ(Captions(m_room), QStringList{"人员1"});
}

TEST_F(BatchAdd, NothingTickedNamesTheParentKind)
{
    Form().Button1Click();
    ChoosePage(14);
    Form().Button1Click();
    EXPECT_EQ(Dialogs().Messages, (QStringList{"请选择含有[房间]的节点", "请选择含有[屋顶]的节点"}));
    EXPECT_EQ(m_room->ChildCount(), 0);
}

TEST_F(BatchAdd, AFailedCreationKeepsNoneAndClaimsNoSuccess)
{
    CNodeData* second = Make(m_storey, 3);
    Form().FormShow();
    // The first person is written, the second one's row is refused.
    Exec(QStringLiteral("create trigger refuse before insert on People when (select count(*) from People) > 0 "
                        "begin select raise(ignore); end"));
    Tick(*Form().CheckTreeView1, m_storey);
    Form().Button1Click();
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("[人员]未能添加，工程未作任何修改。"));
    EXPECT_FALSE(Dialogs().Messages.join(QString()).contains(QStringLiteral("成功添加")));
    EXPECT_EQ(m_room->ChildCount(), 0);
    EXPECT_EQ(second->ChildCount(), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from People")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from tbl_tree where f_caption like '人员%'")), 0);
    // The ticks stay for another try.
    EXPECT_EQ(TickState(*Form().CheckTreeView1, second), 1);
}

TEST_F(BatchAdd, WallTemplatesHideWhatBelongsToOneRoom)
{
    ChoosePage(9);
    auto* inside = qobject_cast<TInsideWallForm*>(Form().Template().Page());
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->Panel2->isHidden());
    ChoosePage(5);
    auto* outside = qobject_cast<TOutsideWallForm*>(Form().Template().Page());
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->NetAreaLine->NetArea->isHidden());
}

// A template belongs to no room: its room button offers the rooms of the building of the node
// selected in the project tree, in the modal dialog, and says what to do when nothing is selected.
TEST_F(BatchAdd, TheTemplatesRoomButtonOffersTheRoomsAroundTheProjectTreesSelection)
{
    CNodeData* neighbour = Make(m_storey, 3, QStringLiteral("邻室"));
    Show();
    CProjectData heating;
    heating.DesignType = 7;
    CProjectData::SetCurrent(&heating);
    m_dialog.reset();
    TBatchAdd dialog;
    CModalSteps steps;
    QString picked, storey;
    steps.On<TBatchAdd>([&](TBatchAdd& shown) {
        CRejectAtEnd guard(shown);
        ClickTab(shown, QStringLiteral("楼板"));
        ASSERT_EQ(shown.Template().Type(), 16);
        auto* page = qobject_cast<TAdjacentSlabForm*>(shown.Template().Page());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Button1->isVisible());
        QTest::mouseClick(page->Button1, Qt::LeftButton);
        EXPECT_EQ(Dialogs().Messages, QStringList{"请先在工程树中选择大楼中的一个节点，再选择邻室。"});

        m_host.View.Select(ItemAt(m_host.View, QStringLiteral("大楼1/楼层1/") + m_room->Caption()));
        QTest::mouseClick(page->Button1, Qt::LeftButton);
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        const QList<QTreeWidgetItem*> found = popup.findItems(neighbour->Caption(), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        const QPoint at = popup.viewport()->mapTo(&popup, popup.visualItemRect(found.first()).center());
        QTest::mouseClick(popup.windowHandle(), Qt::LeftButton, {}, at);
        if (popup.isVisible())
            popup.hide();
        picked = page->Edit_AdjacentRoomName->text();
        storey = page->Edit_AdjacentRoomStoreyName->text();
        QTest::mouseClick(shown.CloseButton(shown.AdvPageControl4->CurrentIndex()), Qt::LeftButton);
    });
    dialog.exec();
    CProjectData::SetCurrent(nullptr);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(picked, neighbour->Caption());
    EXPECT_EQ(storey, m_storey->Caption());
}

// Grounds added in the modal dialog: with the sizes left at 0, or "同房间面积" for a room without a
// floor, the question names why they would have no area before anything is added; "否" (the
// default) adds nothing and keeps the ticks, "是" adds them.
TEST_F(BatchAdd, ElementsOfNoAreaAreNamedBeforeTheyAreAdded)
{
    CNodeData* sized = Make(m_storey, 3, QStringLiteral("客房"));
    auto* room = sized->LoadElement();
    room->SetAttribute(QStringLiteral("Length"), QStringLiteral("5"));
    room->SetAttribute(QStringLiteral("Width"), QStringLiteral("4"));
    ASSERT_EQ(room->UpdateRecord(), 1);
    m_dialog.reset();
    TBatchAdd dialog;
    Dialogs().MessageBoxAnswers = {7, 7, 6};
    CModalSteps steps;
    QStringList stillOpen;
    steps.On<TBatchAdd>([&](TBatchAdd& shown) {
        CRejectAtEnd guard(shown);
        ClickTab(shown, QStringLiteral("地面"));
        ASSERT_EQ(shown.Template().Type(), 22);
        const int page = shown.AdvPageControl4->CurrentIndex();
        TCheckTreeView& tree = *shown.CheckTreeView1;
        const auto clickBox = [&tree](const CNodeData* node) {
            tree.scrollToItem(ItemOf(tree, node));
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(ItemOf(tree, node)).center());
        };
        const auto add = [&] {
            QTest::mouseClick(shown.AddButton(page), Qt::LeftButton);
            stillOpen << (QApplication::activeModalWidget() == &shown ? QStringLiteral("open") : QStringLiteral("closed"));
        };
        // The sizes as the template starts: 0 x 0.
        clickBox(sized);
        add();
        ASSERT_EQ(TickState(tree, sized), 1);
        // "同房间面积" with a room of no floor ticked too.
        auto* sameAsRoom = shown.Template().Page()->findChild<QRadioButton*>(QStringLiteral("rbsamewithroom"));
        ASSERT_NE(sameAsRoom, nullptr);
        QTest::mouseClick(sameAsRoom, Qt::LeftButton, {}, QPoint(6, sameAsRoom->height() / 2));
        ASSERT_TRUE(sameAsRoom->isChecked());
        clickBox(m_room);
        add();
        ASSERT_EQ(TickState(tree, m_room), 1);
        // Without it no question; then, answered "是", the room of no floor gets its ground "同房间面积",
        // which the template kept.
        clickBox(m_room);
        add();
        clickBox(m_room);
        add();
        QTest::mouseClick(shown.CloseButton(page), Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(stillOpen, QStringList({"open", "open", "open", "open"}));
    QStringList asked;
    for (const auto& box : Dialogs().MessageBoxes) {
        asked << box.message;
        EXPECT_EQ(box.defaultButton, 2) << "Enter adds nothing";
    }
    EXPECT_EQ(asked, QStringList({"要添加的[地面]面积为0 m²：尚未输入尺寸、面积或数量。\n是否仍要添加？",
                                  "以下节点所在的房间面积为0 m²，取“同房间面积”的[地面]也将是0 m²：\n" +
                                      m_room->GetFullPath(QStringLiteral("~")) + "\n是否仍要添加？",
                                  "以下节点所在的房间面积为0 m²，取“同房间面积”的[地面]也将是0 m²：\n" +
                                      m_room->GetFullPath(QStringLiteral("~")) + "\n是否仍要添加？"}));
    EXPECT_EQ(Dialogs().Messages, QStringList({"成功添加 [地面]，共1个", "成功添加 [地面]，共1个"}));
    EXPECT_EQ(Captions(sized), QStringList{"地面1"});
    EXPECT_EQ(Captions(m_room), QStringList{"地面1"});
    // The template kept "同房间面积" after the first add.
    EXPECT_EQ(Column(QStringLiteral("select IsLWInputArea from Ground order by ID")), QStringList({"2", "2"}));
}

// An add leaves no room refused by the value rules where it was not: a second roof of 1500 m² at 89°
// beside the first over a room of 6 × 6 m would rise with it 265.1 m over the longest line of its
// plan (hypot(8, 8) = 11.3 m with the corners), higher than a room can be. The add says so and keeps
// nothing; into a room of no size yet it adds. Such roofs were added and calculated.
TEST_F(BatchAdd, AnAddThatWouldLeaveARoomRefusedSaysWhyAndKeepsNothing)
{
    CNodeData* sized = Make(m_storey, 3);
    CElementBase* room = sized->LoadElement();
    for (const auto& [column, value] : {std::pair{"Length", "6"}, std::pair{"Width", "6"}, std::pair{"Height", "3.3"}})
        room->SetAttribute(QString::fromLatin1(column), QString::fromLatin1(value));
    ASSERT_EQ(room->UpdateRecord(), 1);
    CElementBase* roof = Make(sized, 17)->LoadElement();
    for (const auto& [column, value] : {std::pair{"IsLWInputArea", "1"}, std::pair{"Area", "1500"}, std::pair{"Obliquity", "89"}})
        roof->SetAttribute(QString::fromLatin1(column), QString::fromLatin1(value));
    ASSERT_EQ(roof->UpdateRecord(), 1);

    EXPECT_EQ(CBatchElementAdd::AddUnder({m_room, sized}, 17, *roof), 0);
    EXPECT_EQ(Dialogs().Messages,
              QStringList{"工程~大楼1~楼层1~房间2：房间未定朝向的倾角不小于60°的屋面竖直投影之和的值“2999.5”无效，"
                          "并排在长6m、宽6m的房间上（平面最长11.3m）至少高出265.1m，超过房间所能有的高度200m，未添加。"});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Roof")), 1);
    EXPECT_EQ(m_room->ChildCount(), 0);
    EXPECT_EQ(CBatchElementAdd::AddUnder({m_room}, 17, *roof), 1);
}
