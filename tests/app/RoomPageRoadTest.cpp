// The room page through the main window on the demonstration project, under the detailed cooling
// and the detailed heating calculation: what is typed on the page reaches the database when another
// node is selected and is there after the project is opened again; a box that cannot be stored keeps
// the room selected with what was typed; the room's use chosen in its drop-down.
#include "tests/app/MainWindowFixture.h"

#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CSQLStatement.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/TestApplication.h"
#include "tools/CDemoProject.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
constexpr int kCoolingDetailed = 3;

class RoomPageRoadTest : public MainWindowFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // The demonstration is written before the program's own objects exist.
        EnsureTestApplication();
        m_projectPath = m_folder.File(QStringLiteral("User/demo.VLZ"));
        CDemoProject::Write(m_projectPath, GetParam(), std::make_unique<CFakeToolDialogs>());
        MainWindowFixture::SetUp();
        ShowWindow({m_projectPath});
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    }

    static CNodeData* RoomNode(const QString& caption)
    {
        return CTreeView2DB::Current().Root().FindNodeByCaption(3, caption);
    }
    void Select(const QString& caption)
    {
        CNodeData* node = RoomNode(caption);
        ASSERT_TRUE(node && node->TreeItem()) << caption.toStdString();
        m_window->MainTreeView()->Select(node->TreeItem());
    }
    TRoomForm* Page() const { return qobject_cast<TRoomForm*>(m_window->OpenPage()); }
    QString Selected() const
    {
        CTreeItem* item = m_window->MainTreeView()->Selected();
        return item ? item->Text() : QString();
    }
    QString Stored(const QString& expression, const QString& room = QStringLiteral("办公室1"))
    {
        return TDM_Project::Current().QueryString(
            CSQLStatement(QStringLiteral("select %1 from Room where Name = ?").arg(expression), {room}));
    }
    // The four lamp columns of the room's lighting, added.
    double Lamps()
    {
        CNodeData* room = RoomNode(QStringLiteral("办公室1"));
        for (int i = 0; i < room->ChildCount(); ++i)
            if (room->Child(i)->Type() == 5)
                return TDM_Project::Current().QueryDouble(CSQLStatement(
                    QStringLiteral("select LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + "
                                   "ExposedFluorescencePower_Outside from Lighting where ID = ?"),
                    {room->Child(i)->GetElementId()}));
        ADD_FAILURE() << "the room holds no lighting";
        return -1;
    }
    void TypeArea(TRoomForm& page, const QString& area)
    {
        page.SelectivityFram1->Check_IsLWInputArea->click();
        page.SelectivityFram1->Edit_Area->setText(area);
    }

};
} // namespace

TEST_P(RoomPageRoadTest, TypedValuesAreStoredWhenAnotherNodeIsSelectedAndFoundAfterReopening)
{
    const bool cooling = GetParam() == kCoolingDetailed;
    Select(QStringLiteral("办公室1"));
    TRoomForm* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DesignType(), GetParam());
    EXPECT_EQ(page->BasicGroupShown(), cooling);

    // Another use of the project, chosen in the page's use frame.
    const int use = TDM_Project::Current().QueryInt(CSQLStatement(
        QStringLiteral("select ID from RoomOccupation where ID <> ? order by ID"), {Stored(QStringLiteral("RoomUse"))}));
    ASSERT_GT(use, 0);
    // The heating category is the room's own: a use (whose kind of work is 0 to 4) leaves it.
    if (!cooling)
        page->Edit_BuildingType->setCurrentIndex(5);
    page->EleMaterialEdit1->SetValue(use, QString(), QStringLiteral("用途"));
    if (!cooling) {
        EXPECT_EQ(page->Edit_BuildingType->currentIndex(), 5);
    }

    TypeArea(*page, QStringLiteral("20"));
    page->Edit_Height->setText(QStringLiteral("3"));
    if (cooling) {
        // People: 0.1 per m² on 20 m² is 10 m² each, then 2 people, then 0.1 per m² again.
        page->Edit_InputTypeofPeopleDensity->setCurrentIndex(0);
        page->Edit_PeopleDensity->setText(QStringLiteral("0.1"));
        for (auto [unit, shown] : {std::pair{1, "10"}, {2, "2"}, {0, "0.1"}}) {
            page->Edit_InputTypeofPeopleDensity->setCurrentIndex(unit);
            EXPECT_EQ(page->Edit_PeopleDensity->text(), QString::fromLatin1(shown)) << unit;
        }
        // Fresh air for 2 people on 50 m², 3 m high: 30 m³ per person and hour is 60 m³/h.
        TypeArea(*page, QStringLiteral("50"));
        page->Edit_PeopleDensity->setText(QStringLiteral("0.04"));
        page->Edit_InputTypeofOutsideAirSupply->setCurrentIndex(0);
        page->Edit_OutsideAirSupply->setText(QStringLiteral("30"));
        for (auto [unit, shown] : {std::pair{3, "0.4"}, {1, "1.2"}, {2, "60"}}) {
            page->Edit_InputTypeofOutsideAirSupply->setCurrentIndex(unit);
            EXPECT_EQ(page->Edit_OutsideAirSupply->text(), QString::fromLatin1(shown)) << unit;
            EXPECT_TRUE(page->NewWindValue->text().contains(QStringLiteral("60.00"))) << unit;
        }
        // Temperatures other than the use's: the comfort level is stored as they give it.
        page->ControlStringGrid1->SetEditText(1, 1, QStringLiteral("27"));
        page->ControlStringGrid1->SetEditText(2, 1, QStringLiteral("22"));
        EXPECT_EQ(page->Label20->text(), QStringLiteral("舒适度等级:冷II级/热I级"));
    } else {
        page->ControlStringGrid1->SetEditText(1, 1, QStringLiteral("19"));
    }

    Select(QStringLiteral("会议室1"));
    EXPECT_EQ(Selected(), QStringLiteral("会议室1"));
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_TRUE(m_dialogs->Messages.isEmpty()) << m_dialogs->Messages.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Stored(QStringLiteral("RoomUse")), QString::number(use));
    EXPECT_EQ(Stored(QStringLiteral("IsLWInputArea")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("3"));
    if (cooling) {
        EXPECT_EQ(Stored(QStringLiteral("Area")), QStringLiteral("50"));
        EXPECT_EQ(Stored(QStringLiteral("InputTypeofPeopleDensity || ' ' || PeopleDensity")), QStringLiteral("0 0.04"));
        EXPECT_EQ(Stored(QStringLiteral("InputTypeofOutsideAirSupply || ' ' || OutsideAirSupply")),
                  QStringLiteral("2 60.0"));
        EXPECT_EQ(Stored(QStringLiteral("Comfort")), QStringLiteral("舒适度等级:冷II级/热I级"));
    } else {
        EXPECT_EQ(Stored(QStringLiteral("Area")), QStringLiteral("20"));
        EXPECT_EQ(Stored(QStringLiteral("WinterHeatingTemperature")), QStringLiteral("19"));
        EXPECT_EQ(Stored(QStringLiteral("BuildingType")), QStringLiteral("5"));
    }
    // The page of the reopened project shows what was stored.
    Select(QStringLiteral("办公室1"));
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->SelectivityFram1->Edit_Area->text(), cooling ? QStringLiteral("50") : QStringLiteral("20"));
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialId, use);
}

TEST_P(RoomPageRoadTest, LightingFollowsTheAreaOnlyWhenItChangesByMoreThanAThousandth)
{
    CNodeData* room = RoomNode(QStringLiteral("办公室1"));
    ASSERT_NE(room, nullptr);
    Select(QStringLiteral("办公室1"));
    TypeArea(*Page(), QStringLiteral("30")); // 6 x 5 m typed as an area: no change
    Select(QStringLiteral("会议室1"));
    const double density = Stored(QStringLiteral("LightingPower")).toDouble();
    // The lamps the density gives the room's 30 m², spread over the four kinds.
    TDM_Project::Current().ExecSQL(CSQLStatement(
        QStringLiteral("update Lighting set LampPower = ?, ConcealedFluorescencePower = ?, "
                       "ExposedFluorescencePower_Inside = ?, ExposedFluorescencePower_Outside = ?"),
        {7.5 * density, 7.5 * density, 7.5 * density, 7.5 * density}));

    Select(QStringLiteral("办公室1"));
    Page()->SelectivityFram1->Edit_Area->setText(QStringLiteral("30.0005"));
    Select(QStringLiteral("会议室1"));
    EXPECT_NEAR(Lamps(), 30 * density, 1e-9);

    Select(QStringLiteral("办公室1"));
    Page()->SelectivityFram1->Edit_Area->setText(QStringLiteral("30.0025"));
    Select(QStringLiteral("会议室1"));
    EXPECT_NEAR(Lamps(), 30.0025 * density, 1e-9);
}

TEST_P(RoomPageRoadTest, BoxThatCannotBeStoredKeepsTheRoomSelectedAsTyped)
{
    Select(QStringLiteral("办公室1"));
    TRoomForm* page = Page();
    ASSERT_NE(page, nullptr);
    TypeArea(*page, QStringLiteral("44"));
    page->Edit_Height->setText(QStringLiteral("3米"));

    // The user's click in the tree widget: the widget's current item goes back with the selection.
    m_window->TreeWidget()->setCurrentItem(m_window->WidgetItem(RoomNode(QStringLiteral("会议室1"))->TreeItem()));
    EXPECT_EQ(m_window->TreeWidget()->currentItem(),
              m_window->WidgetItem(RoomNode(QStringLiteral("办公室1"))->TreeItem()));
    ASSERT_EQ(m_dialogs->Messages.size(), 1);
    EXPECT_TRUE(m_dialogs->Messages.first().contains(QStringLiteral("3米")));
    EXPECT_EQ(Selected(), QStringLiteral("办公室1"));
    EXPECT_EQ(m_window->PathCaption(), CSystemGlobalData::GetTreePath(RoomNode(QStringLiteral("办公室1"))->TreeItem()));
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(page->Edit_Height->text(), QStringLiteral("3米"));
    EXPECT_EQ(page->SelectivityFram1->Edit_Area->text(), QStringLiteral("44"));
    EXPECT_EQ(Stored(QStringLiteral("IsLWInputArea || ' ' || Area")), QStringLiteral("0 30.0"));

    // Mended, the selection goes on and both values are stored.
    page->Edit_Height->setText(QStringLiteral("3.2"));
    Select(QStringLiteral("会议室1"));
    EXPECT_EQ(Selected(), QStringLiteral("会议室1"));
    EXPECT_EQ(Stored(QStringLiteral("Area || ' ' || Height")), QStringLiteral("44.0 3.2"));
}

INSTANTIATE_TEST_SUITE_P(DesignTypes, RoomPageRoadTest, ::testing::Values(3, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kCoolingDetailed ? "CoolingDetailed" : "HeatingDetailed";
                         });

namespace {
// The room's use chosen in the frame's drop-down, on a project with a copy of every use listed
// before the shipped ones ("A附加办公室"), so that the list scrolls and the room's use lies in its
// middle.
class RoomUseDropDownTest : public RoomPageRoadTest
{
protected:
    void SetUp() override
    {
        RoomPageRoadTest::SetUp();
        TDM_Project& project = TDM_Project::Current();
        const int uses = project.QueryInt(CSQLStatement("select count(*) from RoomOccupation"));
        const QString columns = project.QueryString(
            CSQLStatement("select group_concat(name, ',') from pragma_table_info('RoomOccupation') where "
                          "name not in ('ID', 'Name')"));
        project.ExecSQL(CSQLStatement(QStringLiteral("insert into RoomOccupation (Name, %1) "
                                                     "select 'A附加' || Name, %1 from RoomOccupation")
                                          .arg(columns)));
        ASSERT_EQ(project.QueryInt(CSQLStatement("select count(*) from RoomOccupation")), 2 * uses);
    }
    QTreeWidget* DropDownTree() const { return TMaterialSelectForm::Shared().TMaterialTreeFrame1->TreeView1; }
    // The frame's arrow clicked; the drop-down is open afterwards.
    void OpenDropDown()
    {
        QTest::mouseClick(Page()->EleMaterialEdit1->SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(TMaterialSelectForm::Shared().isVisible());
    }
    static QTreeWidgetItem* Row(QTreeWidget* tree, const QString& text)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == text && (*it)->parent() &&
                (*it)->parent()->text(0) == QStringLiteral("当前工程数据"))
                return *it;
        return nullptr;
    }
    static void Wheel(QTreeWidget* tree, int notches)
    {
        const QPoint at = tree->viewport()->rect().center();
        QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree->viewport(), &wheel);
    }
    // The current use's row lies in the middle of the list, whatever the list showed before.
    static void ExpectCurrentInTheMiddle(QTreeWidget* tree, const QString& use)
    {
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), use);
        const QRect row = tree->visualItemRect(tree->currentItem());
        EXPECT_LE(std::abs(row.center().y() - tree->viewport()->height() / 2), row.height()) << row.y();
    }
};
} // namespace

// The drop-down opens at the room's use, wherever it was scrolled before; the arrow keys move the
// highlight without choosing, and the use under the pointer when the button goes down is the one
// the room takes.
TEST_P(RoomUseDropDownTest, OpensAtTheRoomsUseAndTakesTheUseUnderThePointer)
{
    MainWindowUser user(*m_window);
    user.ClickItem(RoomNode(QStringLiteral("办公室1"))->TreeItem());
    ASSERT_NE(Page(), nullptr);
    const int before = Page()->EleMaterialEdit1->MaterialId;
    const QString use = Page()->EleMaterialEdit1->MaterialName;
    ASSERT_FALSE(use.isEmpty());

    ASSERT_NO_FATAL_FAILURE(OpenDropDown());
    QTreeWidget* tree = DropDownTree();
    ExpectCurrentInTheMiddle(tree, use);
    Wheel(tree, 20);
    ASSERT_FALSE(tree->visualItemRect(tree->currentItem()).intersects(tree->viewport()->rect()))
        << "scrolled away from the room's use";
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(TMaterialSelectForm::Shared().isVisible()) << "a key chooses nothing";
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialId, before);
    QTest::keyClick(tree, Qt::Key_Escape);
    ASSERT_FALSE(TMaterialSelectForm::Shared().isVisible());
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialId, before);

    ASSERT_NO_FATAL_FAILURE(OpenDropDown());
    ExpectCurrentInTheMiddle(tree, use);
    // The copy of the room's use, reached with the wheel and pressed.
    const QString wanted = QStringLiteral("A附加") + use;
    QTreeWidgetItem* row = Row(tree, wanted);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 20 && !tree->viewport()->rect().contains(tree->visualItemRect(row)); ++i)
        Wheel(tree, tree->visualItemRect(row).y() > 0 ? -1 : 1);
    ASSERT_TRUE(tree->viewport()->rect().contains(tree->visualItemRect(row)));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
    EXPECT_FALSE(TMaterialSelectForm::Shared().isVisible());
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialName, wanted);
    const int chosen = TDM_Project::Current().QueryInt(
        CSQLStatement("select ID from RoomOccupation where Name = ?", {wanted}));
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialId, chosen);
    user.ClickItem(RoomNode(QStringLiteral("会议室1"))->TreeItem());
    EXPECT_EQ(Stored(QStringLiteral("RoomUse")), QString::number(chosen));
}

INSTANTIATE_TEST_SUITE_P(CoolingDetailed, RoomUseDropDownTest, ::testing::Values(kCoolingDetailed));
