// The storey roads of the office demonstration as a hand takes them in the main window: the rows
// clicked, 拷贝 and 粘贴 by their keys, 置于顶层 from the menu 节点编辑, the storey question "楼层上下"
// answered with its buttons, and the heating loads read from "最大负荷".
#include "tests/app/CModalDeadline.h"
#include "tests/app/CQuestionAnswers.h"
#include "tests/app/MirrorFormHand.h"
#include "tests/app/DemoWindowFixture.h"

#include "app/TVoro_Main.h"
#include "bulk/TStorey_Room_Form.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TBuildingForm.h"
#include "pages/TMirrorForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tools/CDemoProject.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace {
class StoreyRoadsHand : public DemoWindowFixture
{
protected:
    explicit StoreyRoadsHand(int designType = 6)
    {
        Office = true;
        DemoDesignType = designType;
        RealDialogs = true;
    }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        m_user->ShowEveryRow();
    }
    CNodeData* Building() const { return Node(1, CDemoProject::OfficeCaption()); }
    QStringList StoreyCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < Building()->ChildCount(); ++i)
            captions << Building()->Child(i)->Caption();
        return captions;
    }
    // The row clicked and the key pressed in the tree, which has the focus from the click.
    void KeyOn(CNodeData* node, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        m_user->ClickItem(node->TreeItem());
        MainWindowUser::Key(m_window.get(), key, modifiers);
    }
    // The heating load of the building, W, as "最大负荷" lists it.
    double BuildingHeating()
    {
        const QStringList lines = MaximumLoads(Building()->TreeItem());
        const double load = Load(lines, QStringLiteral("总采暖负荷:"));
        EXPECT_FALSE(std::isnan(load)) << lines.join('\n').toStdString();
        return load;
    }
};
} // namespace

// 二层 pasted on the building, the question's 是 taking its roofs under the copy away; 置于顶层 of the
// copy, already on top, leaves it there and offers nothing (the ground floor keeps its 地面): the
// load is that of the three storeys typed. 置于顶层 of 一层 then puts it on top, and the question
// after it, answered with Enter, keeps the model.
TEST_F(StoreyRoadsHand, ToTheTopOfACopyOnTopKeepsTheBuilding)
{
    const QStringList before = StoreyCaptions();
    ASSERT_EQ(before.size(), 2);
    const CModalDeadline deadline(60000);
    CQuestionAnswers paste;
    paste.Answer(QStringLiteral("是"));
    paste.Answer(); // the notice of what moved
    KeyOn(Building()->Child(1), Qt::Key_C);
    KeyOn(Building(), Qt::Key_V);
    ASSERT_EQ(paste.Pending(), 0);
    EXPECT_TRUE(paste.Texts.value(0).contains(QStringLiteral("的屋顶4个将去掉")))
        << paste.Texts.value(0).toStdString();
    EXPECT_EQ(paste.Defaults.value(0), QStringLiteral("否"));
    EXPECT_TRUE(paste.Texts.value(1).contains(QStringLiteral("的屋顶4个已去掉")))
        << paste.Texts.value(1).toStdString();
    ASSERT_EQ(Building()->ChildCount(), 3);
    CNodeData* copy = Building()->Child(2);

    {
        CQuestionAnswers none;
        none.Answer(QStringLiteral("是"));
        m_user->ClickItem(copy->TreeItem());
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_Top"))));
        EXPECT_EQ(none.Pending(), 1) << none.Texts.join('\n').toStdString();
    }
    EXPECT_EQ(StoreyCaptions(), (QStringList{before[0], before[1], copy->Caption()}));
    // Issue figure: 是 to the paste, 置于顶层 leaving the building as it is.
    EXPECT_NEAR(BuildingHeating(), -23760.11, 0.01);

    CQuestionAnswers top;
    top.Answer();
    m_user->ClickItem(Building()->Child(0)->TreeItem());
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_Top"))));
    EXPECT_EQ(StoreyCaptions(), (QStringList{before[1], copy->Caption(), before[0]}));
    ASSERT_EQ(top.Pending(), 0);
    EXPECT_TRUE(top.Texts.value(0).contains(QStringLiteral("地面"))) << top.Texts.value(0).toStdString();
    EXPECT_EQ(top.Defaults.value(0), QStringLiteral("否"));
    // Kept: 一层 holds its 地面 on top, as the user chose.
    EXPECT_NE(Building()->Child(2)->Child(0)->FindNodeByCaption(CGround::TypeCode, QString()), nullptr);
}

namespace {
class StoreyRoadsCooling : public StoreyRoadsHand
{
protected:
    StoreyRoadsCooling() : StoreyRoadsHand(3) {}
};
} // namespace

// 二层 pasted (its roofs kept: Enter) and the copy made 闲置 from the menu: the run leaves it out,
// and so do the areas the indexes divide by: the two storeys of 165 m², not three.
TEST_F(StoreyRoadsCooling, AnIdleStoreyCountsNotInTheIndexArea)
{
    const CModalDeadline deadline(60000);
    CQuestionAnswers paste;
    paste.Answer();
    KeyOn(Building()->Child(1), Qt::Key_C);
    KeyOn(Building(), Qt::Key_V);
    ASSERT_EQ(paste.Pending(), 0);
    ASSERT_EQ(Building()->ChildCount(), 3);
    m_user->ClickItem(Building()->Child(2)->TreeItem());
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_DisEnabled"))));
    ASSERT_FALSE(Building()->Child(2)->IsActive());

    // The run names 二层's roofs under the idle copy (the user kept them), Enter going on.
    CQuestionAnswers warned;
    warned.Answer();
    const QStringList lines = MaximumLoads(Building()->TreeItem());
    EXPECT_TRUE(lines.contains(QStringLiteral("冷指标面积:330.00m^2 热指标面积:330.00m^2")))
        << lines.join('\n').toStdString();
    // Issue figure: 121.81 W/m² where the idle storey's 165 m² counted gave 81.20.
    const QString total = lines.filter(QStringLiteral("总冷负荷")).value(0);
    EXPECT_TRUE(total.endsWith(QStringLiteral("121.81"))) << lines.join('\n').toStdString();
}

// 房间镜像 from a room's page: the page shows the mirrored room's sizes as soon as the mirror is
// done, not those it had.
TEST_F(StoreyRoadsHand, TheRoomPageShowsTheSizesOfItsMirrorAtOnce)
{
    const CModalDeadline deadline(60000);
    CNodeData* target = Building()->Child(1)->Child(0);
    CNodeData* source = Building()->Child(1)->Child(1);
    const auto* mirrored = dynamic_cast<const CRoom*>(source->LoadElement());
    ASSERT_NE(mirrored, nullptr);
    const double area = mirrored->FloorArea();
    ASSERT_GT(std::fabs(area - dynamic_cast<const CRoom*>(target->LoadElement())->FloorArea()), 1)
        << "the rooms differ in size";
    m_user->ClickItem(target->TreeItem());
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    CModalSteps steps;
    steps.On<TMirrorForm>([&](TMirrorForm& form) { MirrorFrom(form, source); });
    CQuestionAnswers replace;
    replace.Answer(QStringLiteral("是"));
    replace.Answer(); // what went
    QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
    EXPECT_EQ(steps.Pending(), 0);
    page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->SelectivityFram1->GetEffectiveArea(), area, 0.01)
        << page->SelectivityFram1->Edit_Area->text().toStdString();
    EXPECT_NEAR(page->SelectivityFram1->Edit_Area->text().toDouble(), area, 0.01);
}

// 批量添加楼层 from the building's page: a storey of four rooms with 屋顶 on top, asked about nothing
// while its rooms have no size; the rooms then sized on their pages as 二层's are, the page of each
// stored as the next room is clicked: once they cover 二层, its roofs are asked about, and 是 takes
// them away (the loads: the road table's storey_in_series_sized_in_batch).
TEST_F(StoreyRoadsHand, RoomsSizedOnTheirPagesAskAboutTheRoofsTheyNowCover)
{
    const CModalDeadline deadline(60000);
    CancelBatchDialogs = false;
    m_user->ClickItem(Building()->TreeItem());
    auto* page = qobject_cast<TBuildingForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    CModalSteps steps;
    steps.On<TStorey_Room_Form>([](TStorey_Room_Form& form) {
        const auto type = [](QLineEdit* box, const char* text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromUtf8(text));
        };
        type(form.Storey_Count, "1");
        type(form.Room_Count, "4");
        QCheckBox* roofs = form.CommonBox(17);
        QTest::mouseClick(roofs, Qt::LeftButton, {}, QPoint(8, roofs->height() / 2));
        QTest::mouseClick(form.BMPButton3, Qt::LeftButton);
    });
    CQuestionAnswers zeroArea;
    zeroArea.Answer(QStringLiteral("是")); // the roofs come without an area
    zeroArea.Answer();                     // 人员 and 照明 are not calculated by the heating type
    QTest::mouseClick(page->Add_Storey, Qt::LeftButton);
    ASSERT_EQ(steps.Pending(), 0);
    ASSERT_EQ(zeroArea.Pending(), 0);
    ASSERT_EQ(Building()->ChildCount(), 3);
    CNodeData* added = Building()->Child(2);
    ASSERT_EQ(added->ChildCount(), 4);
    m_user->ShowEveryRow();

    CQuestionAnswers stack;
    stack.Answer(QStringLiteral("是"));
    stack.Answer(); // what went
    const char* areas[] = {"54", "36", "45", "30"};
    for (int r = 0; r <= 4; ++r) {
        // The page of the room before is stored as this row is clicked.
        m_user->ClickItem(r < 4 ? added->Child(r)->TreeItem() : Building()->TreeItem());
        if (r == 4)
            break;
        auto* room = qobject_cast<TRoomForm*>(m_window->OpenPage());
        ASSERT_NE(room, nullptr);
        QTest::mouseClick(room->SelectivityFram1->Check_IsLWInputArea, Qt::LeftButton, {},
                          QPoint(8, room->SelectivityFram1->Check_IsLWInputArea->height() / 2));
        QLineEdit* area = room->SelectivityFram1->Edit_Area;
        QTest::mouseClick(area, Qt::LeftButton);
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(area, QString::fromUtf8(areas[r]));
        EXPECT_EQ(stack.Texts.size(), 0) << "asked at room " << r;
    }
    ASSERT_EQ(stack.Pending(), 0);
    EXPECT_TRUE(stack.Texts.value(0).contains(QStringLiteral("的屋顶4个将去掉")))
        << stack.Texts.value(0).toStdString();
    for (int r = 0; r < Building()->Child(1)->ChildCount(); ++r)
        EXPECT_EQ(Building()->Child(1)->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()), nullptr);
    for (int r = 0; r < added->ChildCount(); ++r)
        EXPECT_NE(added->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()), nullptr);
}
