// The room page's handlers, driven through its controls as a user would: the unit changes keep the
// people and the air, showing a room writes nothing, and the buttons and boxes that write other rows
// write exactly those.
#include "climate/forms/TScheduleFram.h"
#include "climate/forms/TScheduleManageForm.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "pages/CPageCycle.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TMirrorForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/climate/forms/ScheduleFormsFixture.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <utility>

namespace {

// The picker test looks this name up in the manager window and needs exactly one schedule to carry
// it.
const QString AlwaysOn = QStringLiteral("全天运行");

// Counts the previews instead of opening a window. The test never hands it to the page, so
// building one has to be enough for the page's preview to end up here.
class CFakePreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override { ++Shown; }
    int Shown = 0;
};

// The page is held by pointer, because it may be built only after the tree and the project data
// are there and has to go before they do.
class RoomFormEvents : public ScheduleFormsFixture
{
protected:
    // Order counts: the project data is made current and the nodes exist before the page is built.
    // One storey holds two rooms: m_room with two inside walls, and m_bare with nothing below it.
    void SetUp() override
    {
        ScheduleFormsFixture::SetUp();
        CProjectData::SetCurrent(&m_data);
        CNodeData* storey = Make(Make(&Root(), 1), 2);
        m_room = Make(storey, 3);
        m_walls = {Make(m_room, 13), Make(m_room, 13)};
        m_bare = Make(storey, 3);
        Show();
        m_page = std::make_unique<TRoomForm>();
    }
    // The reverse of SetUp: the page is destroyed while the project data is still current and the
    // base fixture still stands.
    void TearDown() override
    {
        m_page.reset();
        CProjectData::SetCurrent(nullptr);
        ScheduleFormsFixture::TearDown();
    }

    // The cast is unchecked, so the node must be a room. The element is loaded if it is not yet; a
    // reference kept over ReleaseElements no longer belongs to the node.
    CRoom& Room(CNodeData* node) { return *static_cast<CRoom*>(node->LoadElement()); }
    // The design type is set before LoadData, which picks the groups to show by it.
    void Load(CNodeData* node, int designType = 3)
    {
        m_data.DesignType = designType;
        m_page->Element = node->LoadElement();
        m_page->LoadData();
    }
    // Rows written on the project connection so far.
    int Changes() { return Int(QStringLiteral("select total_changes()")); }
    // Reads the table and not the loaded walls, so it shows what was really written. The order by
    // ID lets two results be compared as lists.
    QStringList WallTransfer(CNodeData* room)
    {
        return Column(QStringLiteral("select Winter_Heat_Transfer from InsideWall where parent_id = %1 order by ID")
                          .arg(room->GetElementId()));
    }

    CProjectData m_data;
    CNodeData* m_room = nullptr;
    std::vector<CNodeData*> m_walls;
    CNodeData* m_bare = nullptr;
    std::unique_ptr<TRoomForm> m_page;
};

// A unit change re-expresses what the box shows and writes the new unit into the room at once.
TEST_F(RoomFormEvents, PeopleDensityUnitKeepsThePeople)
{
    // Steps build on each other: an area or density left null is what the step before left in the
    // box. 20 m² at 0.1 per m² are 2 people, so unit 1 (m² per person) shows 20 / 2 = 10, unit 2
    // (people) shows 2, and unit 0 gives 2 / 20 = 0.1 again.
    struct Step
    {
        const char* area; // null: as it is
        const char* density;
        int unit;
        const char* expected;
    };
    // A head count is whole: 30 m² at 0.02 is 0.6 and shows as 1. With no area the density is 0 in
    // either direction, and nothing is divided by zero.
    const Step steps[] = {
        {"20", "0.1", 1, "10"}, {nullptr, nullptr, 2, "2"}, {nullptr, nullptr, 0, "0.1"},
        {"30", "0.02", 2, "1"}, // 0.6 of a person
        {"0", "3", 0, "0"},     // people on no area
        {nullptr, "0.2", 1, "0"},
    };
    // The combo box reports only a changed index, so the room has to start in unit 0 for the first
    // step to unit 1 to count.
    Room(m_room).InputTypeofPeopleDensity = 0;
    Load(m_room);
    for (const Step& s : steps) {
        if (s.area)
            m_page->SelectivityFram1->Edit_Area->setText(QString::fromLatin1(s.area));
        if (s.density)
            m_page->Edit_PeopleDensity->setText(QString::fromLatin1(s.density));
        m_page->Edit_InputTypeofPeopleDensity->setCurrentIndex(s.unit);
        EXPECT_EQ(m_page->Edit_PeopleDensity->text(), QString::fromLatin1(s.expected)) << s.unit;
        EXPECT_EQ(Room(m_room).InputTypeofPeopleDensity, s.unit);
        EXPECT_EQ(m_page->Label2->text(), m_page->PeopleLabelTexts[static_cast<size_t>(s.unit)]);
    }
}

// Work behind the shown page (a calculation, a manager window) may give the room's element back,
// alone or with an ancestor's subtree: the page lets go of it, a unit change still re-expresses the
// box, and the commit stores the page into the room read anew.
TEST_F(RoomFormEvents, UnitChangeAfterTheRoomIsGivenBackReachesTheReloadedRoom)
{
    // The two calls differ in their first argument: with false only the node's own element goes,
    // with true those below it go too, which takes the room along with its storey.
    const std::pair<const char*, std::function<void()>> releases[] = {
        {"the room", [this] { m_room->ReleaseElements(false, true); }},
        {"the storey's subtree", [this] { m_room->Parent()->ReleaseElements(true, true); }},
    };
    for (const auto& [what, release] : releases) {
        SCOPED_TRACE(what);
        // The pass before has committed unit 1. The row is set back by SQL and the element
        // released, so that this pass loads unit 0 from the table.
        Exec(QStringLiteral("update Room set InputTypeofPeopleDensity = 0"));
        m_room->ReleaseElements(false, true);
        m_data.DesignType = 3;
        // Declared before the cycle and therefore destroyed after it, as the cycle puts its pages
        // into this widget.
        QWidget area;
        CPageCycle cycle(&area, [](int type, QWidget* host) -> TElementParamEdit* {
            return type == 3 ? new TRoomForm(host) : nullptr;
        });
        auto* page = static_cast<TRoomForm*>(cycle.ShowElementEditor(m_room->TreeItem()));
        ASSERT_NE(page, nullptr);
        page->SelectivityFram1->Edit_Area->setText(QStringLiteral("20"));
        page->Edit_PeopleDensity->setText(QStringLiteral("0.1"));

        // From here the page has no element, so the unit change below can only work from the
        // boxes: 20 m² at 0.1 are 2 people, or 10 m² each. The new unit waits in the page until
        // the commit.
        release();
        EXPECT_EQ(page->Element, nullptr);
        page->Edit_InputTypeofPeopleDensity->setCurrentIndex(1);
        EXPECT_EQ(page->Edit_PeopleDensity->text(), QStringLiteral("10"));

        EXPECT_TRUE(cycle.CommitCurrentEditor());
        EXPECT_EQ(page->Element, m_room->Element());
        // Released once more, so that the two checks below see what the commit put into the table
        // and not the element it filled.
        m_room->ReleaseElements(false, true);
        EXPECT_EQ(Room(m_room).InputTypeofPeopleDensity, 1);
        EXPECT_DOUBLE_EQ(Room(m_room).PeopleDensity, 10);
    }
}

// 50 m^2, 3 m high, 2 people at 30 m^3 per person and hour: 60 m^3/h in every unit.
TEST_F(RoomFormEvents, FreshAirUnitKeepsTheVolume)
{
    // Unit 2 makes PeopleDensity a plain head count, so the 2 stands for two people whatever the
    // area is.
    CRoom& room = Room(m_room);
    room.IsLWInputArea = 1;
    room.Area = 50;
    room.Height = 3;
    room.InputTypeofPeopleDensity = 2;
    room.PeopleDensity = 2;
    room.InputTypeofOutsideAirSupply = 0;
    room.OutsideAirSupply = 30;
    Load(m_room);
    const QString volume = QStringLiteral("新风量(m^3/h):60.00");
    EXPECT_EQ(m_page->NewWindValue->text(), volume);

    // The same 60 m³/h each time: over 50 × 3 = 150 m³ it is 0.4 air changes (unit 3), over 50 m²
    // it is 1.2 (unit 1), as a total 60 (unit 2), and over 2 people 30 (unit 0).
    const std::pair<int, const char*> steps[] = {{3, "0.4"}, {1, "1.2"}, {2, "60"}, {0, "30"}};
    for (const auto& [unit, expected] : steps) {
        m_page->Edit_InputTypeofOutsideAirSupply->setCurrentIndex(unit);
        EXPECT_EQ(m_page->Edit_OutsideAirSupply->text(), QString::fromLatin1(expected)) << unit;
        EXPECT_EQ(m_page->NewWindValue->text(), volume) << unit;
        EXPECT_EQ(m_page->Label13->text(), m_page->FreshAirLabelTexts[static_cast<size_t>(unit)]);
        EXPECT_EQ(room.InputTypeofOutsideAirSupply, unit);
    }
    // Only the unit goes into the room at once. The box now shows 60 while the room still holds
    // the 30 it was loaded with.
    m_page->Edit_InputTypeofOutsideAirSupply->setCurrentIndex(2);
    EXPECT_EQ(room.OutsideAirSupply, 30) << "the value reaches the room with the next SaveData";
}

// Filling the controls raises the same signals as a user's edit, so a handler that ran during the
// load would write rows or replace the stored total.
TEST_F(RoomFormEvents, ShowingARoomWritesNothingAndKeepsItsTotals)
{
    CRoom& room = Room(m_room);
    // Room and walls disagree on purpose: if setting the check box during the load pushed the flag
    // down, the walls would turn to 1 and the change count would rise.
    room.IsWinter_Heat_Transfer = 1; // the walls' rows say 0
    // The parts add up to 20 + 3 + 5 + 0 = 28, so a total of 99 can only be the stored one.
    room.TotalCoolIndex = 99;
    room.EnclosureCoolIndex = 20;
    room.PeopleCoolIndex = 3;
    room.OutsideAirCoolIndex = 5;
    room.OthersCoolIndex = 0;
    // The walls are loaded here so that a release during the loads below would be noticed.
    for (CNodeData* wall : m_walls)
        ASSERT_NE(wall->LoadElement(), nullptr);
    const QStringList walls = WallTransfer(m_room);
    const int before = Changes();
    // Ends on design type 1 again, so the index boxes and their total are on show for the edit
    // that follows.
    for (int designType : {1, 3, 6, 1}) {
        Load(m_room, designType);
        EXPECT_EQ(Changes(), before) << designType;
    }
    EXPECT_EQ(WallTransfer(m_room), walls);
    for (CNodeData* wall : m_walls)
        EXPECT_NE(wall->Element(), nullptr) << "loading releases nothing";
    EXPECT_EQ(m_page->Edit_TotalCoolIndex->text(), QStringLiteral("99")) << "the stored total, not the sum";

    // An edit of one part makes the total the sum again: 20 + 10 + 5 + 0 = 35.
    m_page->Edit_PeopleCoolIndex->setText(QStringLiteral("10"));
    EXPECT_EQ(m_page->Edit_TotalCoolIndex->text(), QStringLiteral("35"));
}

// The box writes the room's inside walls at once; loaded walls are given back only when a row changed.
TEST_F(RoomFormEvents, InsideWallHeatTransferWritesTheWallsAtOnce)
{
    // A loaded child that is no inside wall. It shows whether a click that changes no wall row
    // still releases the room's elements.
    CNodeData* people = Make(m_bare, 4);
    ASSERT_NE(people->LoadElement(), nullptr);
    for (CNodeData* wall : m_walls)
        ASSERT_NE(wall->LoadElement(), nullptr);
    // Both rooms start unchecked, so the first click on each means 1.
    for (CNodeData* room : {m_room, m_bare})
        Room(room).IsWinter_Heat_Transfer = 0;

    Load(m_room);
    m_page->CheckBox3->click();
    EXPECT_EQ(WallTransfer(m_room), QStringList({QStringLiteral("1"), QStringLiteral("1")}));
    // A loaded wall would go on holding the old flag; once released it is read from the changed
    // row the next time it is needed.
    for (CNodeData* wall : m_walls)
        EXPECT_EQ(wall->Element(), nullptr);
    EXPECT_EQ(m_room->Element(), m_page->Element) << "the room itself stays loaded";
    m_page->CheckBox3->click();
    EXPECT_EQ(WallTransfer(m_room), QStringList({QStringLiteral("0"), QStringLiteral("0")}));

    Load(m_bare);
    m_page->CheckBox3->click();
    EXPECT_NE(people->Element(), nullptr) << "no wall changed: nothing released";
    EXPECT_TRUE(Dialogs().Messages.isEmpty());

    // A bulk dialog's template room belongs to no node: whatever ID it carries, no wall is its own.
    CRoom loose;
    loose.ID = m_room->GetElementId();
    m_page->Element = &loose;
    m_page->CheckBox3->click();
    EXPECT_EQ(WallTransfer(m_room), QStringList({QStringLiteral("0"), QStringLiteral("0")}));

    // Loaded before the table is renamed, since its row cannot be read afterwards. The rename
    // makes the update fail, and a failed update must show one message and release nothing.
    ASSERT_NE(m_walls[0]->LoadElement(), nullptr);
    Exec(QStringLiteral("alter table InsideWall rename to InsideWallGone"));
    Load(m_room);
    m_page->CheckBox3->click();
    EXPECT_EQ(Dialogs().Messages.size(), 1) << "the failed statement is told";
    EXPECT_NE(m_walls[0]->Element(), nullptr);
}

// Each click puts the default 0.6 into the edit, whichever way the box goes; the 0.9 typed before
// it shows that the text really is replaced.
TEST_F(RoomFormEvents, OwnWinterGainCoefficientStartsFromTheDefaultEachClick)
{
    m_defaults.SetValue(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("0.6"));
    Room(m_room).Is_WinterHeatGainCoefficient = 0;
    Load(m_room);
    for (bool own : {true, false, true}) {
        m_page->WinterHeatGainCoefficient->setText(QStringLiteral("0.9"));
        m_page->CheckBox_Is_WH->click();
        EXPECT_EQ(m_page->CheckBox_Is_WH->isChecked(), own);
        EXPECT_EQ(m_page->WinterHeatGainCoefficient->text(), QStringLiteral("0.6"));
        // The edit and the label take turns: the edit is for a room with its own coefficient, the
        // label for one that uses the default. isHidden is asked because the page is never shown,
        // and isVisible would be false for both.
        EXPECT_EQ(m_page->WinterHeatGainCoefficient->isHidden(), !own);
        EXPECT_EQ(m_page->Label_WinterHeatGainCoefficient->isHidden(), own);
    }

    // The fourth click. The default cannot be read as a number, so the 0.6 of the third click
    // stays.
    m_defaults.SetValue(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("abc"));
    m_page->CheckBox_Is_WH->click();
    EXPECT_EQ(Dialogs().Messages.size(), 1) << "a default that is no number is told";
    EXPECT_EQ(m_page->WinterHeatGainCoefficient->text(), QStringLiteral("0.6")) << "the edit keeps its text";
}

TEST_F(RoomFormEvents, ComfortLevelAndStoreyHeightFollowTheBoxes)
{
    Load(m_room);
    // Both limits belong to the upper side: 26 in summer is already 冷II级 and 22 in winter already
    // 热I级, while 25.9 and 21.9 are not. Empty cells give the same caption as the lower
    // temperatures and raise no error.
    const struct
    {
        const char* summer;
        const char* winter;
        const char* caption;
    } comfort[] = {
        {"26", "22", "舒适度等级:冷II级/热I级"},
        {"25.9", "21.9", "舒适度等级:冷I级/热II级"},
        {"", "", "舒适度等级:冷I级/热II级"},
    };
    for (const auto& c : comfort) {
        m_page->ControlStringGrid1->SetEditText(1, 1, QString::fromLatin1(c.summer));
        m_page->ControlStringGrid1->SetEditText(2, 1, QString::fromLatin1(c.winter));
        EXPECT_EQ(m_page->Label20->text(), QString::fromUtf8(c.caption)) << c.summer;
    }

    // Taken from the page, as this fixture sets no storey height. A room exactly as high as its
    // storey is not red, one 0.01 higher is; 15 digits keep the text from being rounded to the six
    // that QString::number uses by default.
    const double storey = m_page->StoreyHeight;
    const std::pair<double, bool> heights[] = {{storey, false}, {storey + 0.01, true}, {storey - 1, false}};
    for (const auto& [height, red] : heights) {
        m_page->Edit_Height->setText(QString::number(height, 'g', 15));
        EXPECT_EQ(m_page->Label_StoreyHeight->styleSheet().contains(QStringLiteral("red")), red) << height;
    }
}

TEST_F(RoomFormEvents, ChosenRoomUseReachesTheRoomAndItsLoads)
{
    Exec(QStringLiteral("insert into RoomOccupation (ID, Name, PeopleDensity, LightingPower) "
                        "values (9002, '会议', 0.3, 11)"));
    CRoom& room = Room(m_room);
    room.IsLWInputArea = 1;
    room.Area = 20;
    room.LightingPower = 5;
    // Made below the room, so that the new use has a row to push its lighting density to.
    CNodeData* lighting = Make(m_room, 5);
    const int oldUse = room.RoomUse;
    Load(m_room);

    // A box that cannot be stored: the use stays as it was.
    m_page->Edit_Noise->setText(QStringLiteral("abc"));
    m_page->EleMaterialEdit1->SetValue(9002, QString(), QStringLiteral("会议"));
    EXPECT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_EQ(room.RoomUse, oldUse);
    // The picker goes back to the old use too, so page and room agree and the same choice can be
    // made again.
    EXPECT_EQ(m_page->EleMaterialEdit1->MaterialId, oldUse);

    m_page->Edit_Noise->setText(QStringLiteral("40"));
    m_page->EleMaterialEdit1->SetValue(9002, QString(), QStringLiteral("会议"));
    EXPECT_EQ(room.RoomUse, 9002);
    EXPECT_EQ(m_page->Edit_LightingPower->text(), QStringLiteral("11")) << "the page shows the use's values";
    EXPECT_EQ(m_page->Edit_PeopleDensity->text(), QStringLiteral("0.3"));
    // The use's 11 W/m² over the room's 20 m² give 220 W.
    EXPECT_EQ(Column(QStringLiteral("select LampPower from Lighting where ID = %1").arg(lighting->GetElementId())),
              QStringList(QStringLiteral("220")))
        << "the lighting below the room takes the use's density";
}

TEST_F(RoomFormEvents, SchedulePickerStoresThePageThenTheChosenSchedule)
{
    Load(m_room);
    const QString freshAir = Room(m_room).ScheduleName;
    m_page->Edit_Noise->setText(QStringLiteral("42"));

    // The steps are set up before the click, because the click does not return until the modal
    // window has closed.
    CModalSteps steps;
    steps.On<TScheduleManageForm>([](TScheduleManageForm& form) {
        const auto items = form.ListBox2->findItems(AlwaysOn, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        form.ListBox2->setCurrentItem(items.first());
        form.Button9->click();
    });
    m_page->ScheduleFram2->FlatButton1->click();
    EXPECT_EQ(steps.Pending(), 0);
    // Reads the row and not the element. The column name is put into the SQL text because a bound
    // parameter can only stand for a value.
    const auto stored = [this](const char* column) {
        return Text(QStringLiteral("select %1 from Room where ID = ?").arg(QLatin1String(column)),
                    {m_room->GetElementId()});
    };
    // ScheduleFram2 writes Fan_Time alone; the fresh air schedule, next to it in the same row,
    // keeps its name.
    EXPECT_EQ(stored("Fan_Time"), AlwaysOn);
    EXPECT_EQ(stored("ScheduleName"), freshAir);
    EXPECT_EQ(stored("Noise"), QStringLiteral("42")) << "the page was stored first";
    EXPECT_EQ(m_page->ScheduleFram2->Edit_ScheduleName->currentText(), AlwaysOn) << "the room is shown again";
}

TEST_F(RoomFormEvents, MirrorShowsTheRoomAsTheMirrorLeftIt)
{
    CRoom& source = Room(m_bare);
    source.IsLWInputArea = 1;
    source.Area = 77;
    // The source is written to its row before the mirror opens; the result 1 is the one row
    // updated.
    ASSERT_EQ(source.UpdateRecord(), 1);
    Load(m_room);
    const QString area = m_page->SelectivityFram1->Edit_Area->text();

    // Cancel comes first, while the room still has its own area. After a confirmed mirror the box
    // would already show 77, and a cancel could no longer be told from it.
    for (bool confirm : {false, true}) {
        CModalSteps steps;
        steps.On<TMirrorForm>([&](TMirrorForm& form) {
            EXPECT_EQ(form.Target(), m_room);
            if (!confirm) {
                form.MirrorCancel->click();
                return;
            }
            // Walks the whole tree, since the source may sit at any depth, and compares nodes and
            // not captions.
            for (QTreeWidgetItemIterator it(form.MirrorTreeView); *it; ++it)
                if (CBulkTree::NodeOf(*it) == m_bare)
                    form.MirrorTreeView->setCurrentItem(*it);
            form.MirrorOKClick();
        });
        m_page->BMPButton2->click();
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(m_page->SelectivityFram1->Edit_Area->text(), confirm ? QStringLiteral("77") : area);
    }
    // The room began with two walls and the source has no children, so none may be left.
    EXPECT_EQ(m_room->ChildCount(), 0) << "the source's content in place of the room's";
}

TEST_F(RoomFormEvents, MaterialPreviewShowsTheRoomsConstructions)
{
    // Has to exist before the click, and it stays alive until the count has been checked.
    CFakePreview preview;
    Load(m_room);
    m_page->Button1->click();
    EXPECT_EQ(preview.Shown, 1);
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
}

} // namespace
