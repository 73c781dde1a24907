/*
 * Checks how the room page carries values between a room and its controls: LoadData fills the page
 * from the element, SaveData checks the boxes and stores them, and a changed lighting density or
 * area goes on to the Lighting rows below the room. The tests share one path: Load sets the design
 * type and the element, the test edits controls, calls SaveData, and compares the room's fields or
 * the table rows. The design type has to be set before LoadData, because it decides which groups
 * are shown and which values a save takes over.
 */
#include "tests/pages/PageFixture.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CEleAttrs.h"
#include "model/CLighting.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"
#include "pages/CPageInputError.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/Exception.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// Every column of the room as "name=value", to see that nothing changed.
QStringList Columns(CRoom& room)
{
    // The room fills the list with its own attributes in its own order, so two results can be
    // compared entry by entry.
    CEleAttrs attrs;
    room.ExchangeAttrs(attrs);
    QStringList columns;
    for (const CEleAttr* attr : attrs.Attributes())
        columns << attr->Name + QLatin1Char('=') + attr->Value;
    return columns;
}

// One storey of 3 m with two rooms; room 1 holds a lighting element and a folder with another.
class RoomFormTest : public PageFixture
{
protected:
    // Rows changed by SQL are changed before the elements are used, and the room's values are
    // written back at the end, so table and element agree when a test starts.
    void SetUp() override
    {
        PageFixture::SetUp();
        CProjectData::SetCurrent(&m_data);
        CNodeData* building = Make(&Root(), 1);
        CNodeData* storey = Make(building, 2);
        Exec(QStringLiteral("update Storey set StoreyHeight = 3 where ID = %1").arg(storey->GetElementId()));
        m_room = Make(storey, 3);
        m_other = Make(storey, 3);
        // The second lighting sits in a folder, so a density that is pushed down has to reach
        // deeper than the room's direct children.
        m_lights = {Make(m_room, 5), Make(Make(m_room, 30), 5)};
        // 99 W is not what the density gives (10 W/m² × 20 m² = 200 W), so these lamps count as
        // typed by the user.
        Exec(QStringLiteral("update Lighting set LampPower = 99, ConcealedFluorescencePower = 99, "
                            "ExposedFluorescencePower_Inside = 99, ExposedFluorescencePower_Outside = 99"));
        CRoom& room = Room();
        room.IsLWInputArea = 1;
        room.Area = 20;
        room.LightingPower = 10;
        room.Height = 3;
        // Three different temperatures, so a test can tell which of them the grid shows or a save
        // has touched.
        room.SummerACTemperature = 25;
        room.WinterACTemperature = 20;
        room.WinterHeatingTemperature = 18;
        ASSERT_EQ(room.UpdateRecord(), 1);
    }
    void TearDown() override { CProjectData::SetCurrent(nullptr); }

    // Without a node it means room 1. The result is dereferenced unchecked, so any other node has
    // to be a room as well.
    CRoom& Room(CNodeData* node = nullptr) { return *dynamic_cast<CRoom*>((node ? node : m_room)->LoadElement()); }
    // Can be called again on the same page with another type or room; several tests do so to see
    // that nothing of the earlier load is left.
    void Load(int designType, CNodeData* node = nullptr)
    {
        m_data.DesignType = designType;
        m_page.Element = &Room(node);
        m_page.LoadData();
    }
    // The four lamp columns of each lighting row, by ID.
    QStringList Lamps()
    {
        return Column(QStringLiteral("select LampPower || ' ' || ConcealedFluorescencePower || ' ' || "
                                     "ExposedFluorescencePower_Inside || ' ' || ExposedFluorescencePower_Outside "
                                     "from Lighting order by ID"));
    }
    void SetDefault(const QString& name, const QString& value) { m_defaults.SetValue(name, value); }

    CProjectData m_data;
    CNodeData* m_room = nullptr;
    CNodeData* m_other = nullptr;
    std::vector<CNodeData*> m_lights;
    // Built with the fixture, so before SetUp makes m_data current; being declared last, it is the
    // first of these members to be destroyed.
    TRoomForm m_page;
};

// One page goes through all the design types in turn, so each load also has to bring back what the
// one before has hidden.
TEST_F(RoomFormTest, GroupsFollowTheDesignType)
{
    struct SCase
    {
        int designType;
        bool grid, roomType, totals, totalsEnabled, indexes, lower, basic, tabs, heating, winterGain;
        int gridColumns;
        const char* counted;
        const char* heading1;
        const char* heading2;
    };
    // Shown and enabled are separate for the totals: type 1 shows them locked, because there they
    // are the sum of the index boxes. Types 2 and 3 differ in the indexes, which only 2 has, and
    // the tabs, which only 3 has; 6 and 7 look the same.
    const SCase cases[] = {
        {0, false, false, true, true, false, false, false, false, false, false, 4, "空调供冷房间", "", ""},
        {1, false, false, true, false, true, true, false, false, false, false, 4, "空调供冷房间", "", ""},
        {2, true, true, false, true, true, false, true, false, false, true, 4, "空调供冷房间", "夏季", "冬季"},
        {3, true, true, false, true, false, false, true, true, false, true, 4, "空调供冷房间", "夏季", "冬季"},
        {6, true, false, false, true, false, false, false, false, true, false, 3, "采暖房间", "冬季采暖", "波动"},
        {7, true, false, false, true, false, false, false, false, true, false, 3, "采暖房间", "冬季采暖", "波动"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.designType);
        Load(c.designType);
        // The page itself is never shown, so isVisible would be false throughout. isVisibleTo
        // tells whether the control would appear if the page did.
        auto shown = [this](const QWidget* w) { return w->isVisibleTo(&m_page); };
        EXPECT_EQ(shown(m_page.ControlStringGrid1), c.grid);
        EXPECT_EQ(shown(m_page.Panel_RoomType), c.roomType);
        EXPECT_EQ(shown(m_page.Panel_Totals), c.totals);
        EXPECT_EQ(m_page.Panel_Totals->isEnabled(), c.totalsEnabled);
        EXPECT_EQ(shown(m_page.Panel_Indexes), c.indexes);
        EXPECT_EQ(shown(m_page.Panel_IndexesLower), c.lower);
        EXPECT_EQ(shown(m_page.Panel_Basic), c.basic);
        EXPECT_EQ(shown(m_page.AdvPageControl1), c.tabs);
        EXPECT_EQ(shown(m_page.CkeckBox1_IsFenCengAir), c.tabs);
        EXPECT_EQ(shown(m_page.GroupBox_BuildingType), c.heating);
        EXPECT_EQ(shown(m_page.GroupBox_Industry), c.heating);
        EXPECT_EQ(shown(m_page.CheckBox_IsHouseholdMetering), c.heating);
        EXPECT_EQ(shown(m_page.CheckBox5), c.heating);
        EXPECT_EQ(shown(m_page.CheckBox4), !c.heating);
        EXPECT_EQ(shown(m_page.CheckBox3), !c.heating);
        EXPECT_EQ(shown(m_page.Panel_WinterGain), c.winterGain);
        EXPECT_EQ(m_page.CheckBox1->text(), QString::fromUtf8(c.counted));
        // Headings and column count are checked only where the grid is on show; the other types
        // leave it out of sight.
        if (c.grid) {
            EXPECT_EQ(m_page.ControlStringGrid1->columnCount(), c.gridColumns);
            EXPECT_EQ(m_page.ControlStringGrid1->Cell(1, 0), QString::fromUtf8(c.heading1));
            EXPECT_EQ(m_page.ControlStringGrid1->Cell(2, 0), QString::fromUtf8(c.heading2));
            EXPECT_EQ(m_page.ControlStringGrid1->Cell(0, 1), QStringLiteral("温度℃"));
        }
    }
}

// Type 2 moves the basic group up. Type 1 is loaded afterwards to see that the totals still come
// before the indexes once that order has been used.
TEST_F(RoomFormTest, TheBasicGroupComesBeforeTheIndexesInDesignTypeTwo)
{
    Load(2);
    EXPECT_LT(m_page.Panel_Basic->y(), m_page.Panel_Indexes->y());
    Load(1);
    EXPECT_LT(m_page.Panel_Totals->y(), m_page.Panel_Indexes->y());
}

TEST_F(RoomFormTest, DesignTypeZeroLeavesTheConditionsOfAnotherRoomAlone)
{
    // The cells keep 25 and 20 while type 0 has no grid. A save that still read them would put
    // room 1's temperatures into the other room.
    Load(3); // the grid now shows room 1's conditions
    Load(0, m_other);
    m_page.Edit_TotalCoolIndex->setText(QStringLiteral("120"));
    m_page.Edit_TotalHeatIndex->setText(QStringLiteral("80.5"));
    m_page.SaveData();
    CRoom& other = Room(m_other);
    EXPECT_EQ(other.TotalCoolIndex, 120);
    EXPECT_EQ(other.TotalHeatIndex, 80.5);
    EXPECT_NE(other.SummerACTemperature, 25);
    EXPECT_NE(other.WinterACTemperature, 20);
}

TEST_F(RoomFormTest, DesignTypeOneStoresTheEightIndexesAndNoConditions)
{
    Load(1);
    // Cooling and heating take turns, so box i receives i + 1: the enclosure gets 1 and 2, people
    // 3 and 4, outside air 5 and 6, the others 7 and 8.
    TControlEdit* boxes[] = {m_page.Edit_EnclosureCoolIndex, m_page.Edit_EnclosureHeatIndex,
                             m_page.Edit_PeopleCoolIndex,    m_page.Edit_PeopleHeatIndex,
                             m_page.Edit_OutsideAirCoolIndex, m_page.Edit_OutsideAirHeatIndex,
                             m_page.Edit_OthersCoolIndex,    m_page.Edit_PthersHeatIndex};
    for (int i = 0; i < 8; ++i)
        boxes[i]->setText(QString::number(i + 1));
    // The grid is hidden in type 1, so this 30 must not be stored and the summer temperature stays
    // 25.
    m_page.ControlStringGrid1->SetEditText(1, 1, QStringLiteral("30"));
    m_page.SaveData();
    const CRoom& room = Room();
    EXPECT_EQ(room.EnclosureCoolIndex, 1);
    EXPECT_EQ(room.PeopleHeatIndex, 4);
    EXPECT_EQ(room.PthersHeatIndex, 8);
    EXPECT_EQ(room.SummerACTemperature, 25);
}

TEST_F(RoomFormTest, DesignTypeSixStoresTheHeatingConditionsOnly)
{
    Load(6);
    EXPECT_EQ(m_page.ControlStringGrid1->Cell(1, 1), QStringLiteral("18"));
    // Column 1 holds the value and column 2 its variation; row 1 is the temperature and row 2 the
    // humidity.
    m_page.ControlStringGrid1->SetEditText(1, 1, QStringLiteral("16"));
    m_page.ControlStringGrid1->SetEditText(2, 1, QStringLiteral("1.5"));
    m_page.ControlStringGrid1->SetEditText(1, 2, QStringLiteral("40"));
    m_page.ControlStringGrid1->SetEditText(2, 2, QStringLiteral("5"));
    m_page.SaveData();
    const CRoom& room = Room();
    EXPECT_EQ(room.WinterHeatingTemperature, 16);
    EXPECT_EQ(room.TemperatureVariation_Heating, 1.5);
    EXPECT_EQ(room.WinterHeatingRH, 40);
    EXPECT_EQ(room.RHVariation_Heating, 5);
    // In type 3 the same cells stand for the summer and winter conditions, so a save that ignored
    // the type would write 16 and 1.5 here.
    EXPECT_EQ(room.SummerACTemperature, 25);
    EXPECT_EQ(room.WinterACTemperature, 20);
}

TEST_F(RoomFormTest, ComfortLevelFromTheSummerAndWinterTemperatures)
{
    // 26 and 22 are the lowest temperatures of 冷II级 and 热I级; 25.99 and 21.99 still fall short.
    // Empty cells count as below both limits.
    const struct
    {
        const char* summer;
        const char* winter;
        const char* caption;
    } cases[] = {{"26", "22", "舒适度等级:冷II级/热I级"},
                 {"25", "20", "舒适度等级:冷I级/热II级"},
                 {"", "", "舒适度等级:冷I级/热II级"},
                 {"25.99", "21.99", "舒适度等级:冷I级/热II级"}};
    Load(3);
    for (const auto& c : cases) {
        m_page.ControlStringGrid1->SetEditText(1, 1, QString::fromUtf8(c.summer));
        m_page.ControlStringGrid1->SetEditText(2, 1, QString::fromUtf8(c.winter));
        EXPECT_EQ(m_page.ComfortCaption(), QString::fromUtf8(c.caption)) << c.summer;
    }
    // The last case left the other caption, so the saved one can only come from the cells as they
    // are now.
    m_page.ControlStringGrid1->SetEditText(1, 1, QStringLiteral("26"));
    m_page.ControlStringGrid1->SetEditText(2, 1, QStringLiteral("22"));
    m_page.Label20->setText(m_page.ComfortCaption());
    m_page.SaveData();
    EXPECT_EQ(Room().Comfort(), QStringLiteral("舒适度等级:冷II级/热I级"));
}

// C_r of GB 50736 Table F.0.4-1 by the room's partitions as the crack method takes it; a "定制" room
// takes 参数初始化's 热压系数Cr.
TEST_F(RoomFormTest, EachPartitionShowsTheStackCoefficientItGivesTheDoorsAndWindows)
{
    // Set before the load. 0.45 is none of the five fixed coefficients, so the last entry can only
    // have taken it from here.
    SetDefault(QStringLiteral("DoorWindowHeatPressure"), QStringLiteral("0.45"));
    Load(6);
    const char* const shown[] = {"C_r=1.00", "C_r=0.90", "C_r=0.70", "C_r=0.50", "C_r=0.30", "C_r=0.45（参数初始化）"};
    m_page.Edit_PartitionType->setFocus();
    for (int partition = 0; partition < 6; ++partition) {
        // The loaded room starts at the first entry, so no key is pressed for it. A key press also
        // raises the combo box's activated signal, which setCurrentIndex does not.
        if (partition > 0)
            QTest::keyClick(m_page.Edit_PartitionType, Qt::Key_Down);
        ASSERT_EQ(m_page.Edit_PartitionType->currentIndex(), partition);
        EXPECT_EQ(m_page.Label_StackCoefficient->text(), QString::fromUtf8(shown[partition]));
    }
    // A room stored as "定制" shows it when loaded.
    m_page.SaveData();
    // The save stored the last entry of the loop. Loading under the other heating type must show
    // it without any key being pressed.
    Load(7);
    EXPECT_EQ(m_page.Label_StackCoefficient->text(), QStringLiteral("C_r=0.45（参数初始化）"));
}

TEST_F(RoomFormTest, StoreyHeightShownAndARoomAboveItInRed)
{
    Load(3);
    EXPECT_EQ(m_page.StoreyHeight, 3);
    EXPECT_EQ(m_page.Label_StoreyHeight->text(), QStringLiteral("层高:3 m"));
    EXPECT_FALSE(m_page.Label_StoreyHeight->styleSheet().contains(QStringLiteral("red")));
    // Changed in the loaded element, which is where LoadData reads from. At 3 m the room is as
    // high as the storey and not red; 3.01 is above it.
    Room().Height = 3.01;
    Load(3);
    EXPECT_TRUE(m_page.Label_StoreyHeight->styleSheet().contains(QStringLiteral("red")));
}

// A floor or density typed moves the lamps the density gave the room (10 W/m² over its 20 m²: 200 W,
// in both lightings) and leaves lamps typed (4 x 99 W) as they are; a density typed where no lamps
// are the density's lands in the first lighting, the second keeping its typed lamps.
TEST_F(RoomFormTest, LampsFollowADensityTypedAndAFloorWhereTheDensityGaveThem)
{
    // The two starting states: lamps the user typed, and lamps the density gave, 10 × 20 = 200 W
    // in the first column and nothing in the others.
    const char* const typed = "99.0 99.0 99.0 99.0";
    const char* const sized = "200.0 0.0 0.0 0.0";
    // The mode picks the column: 0 to 3 are the four lamp columns in order, and 7, which is none
    // of them, changes nothing. 20.0005 m² gives 200.005 W, too little a change to write, while
    // 20.002 m² gives 200.02. With typed lamps only a new density counts: 12 × 25 = 300 W.
    const struct
    {
        const char* area;
        const char* density;
        const char* mode;
        const char* before; // each lighting row
        const char* after;
        const char* secondAfter = nullptr; // the second lighting, where not as the first
    } cases[] = {
        {"20.0005", "10", "0", sized, sized},
        {"20.002", "10", "0", sized, "200.02 0.0 0.0 0.0"},
        {"20.002", "10", "2", sized, "0.0 0.0 200.02 0.0"},
        {"20.002", "10", "3", sized, "0.0 0.0 0.0 200.02"},
        {"20.002", "10", "7", sized, sized},
        {"25", "10", "0", typed, typed},
        {"20", "10.002", "1", typed, "0.0 200.04 0.0 0.0", typed},
        {"25", "12", "0", typed, "300.0 0.0 0.0 0.0", typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area + std::string(" ") + c.density + " mode " + c.mode + " " + c.before);
        const QStringList before = QString::fromUtf8(c.before).split(QLatin1Char(' '));
        Exec(QStringLiteral("update Lighting set LampPower = %1, ConcealedFluorescencePower = %2, "
                            "ExposedFluorescencePower_Inside = %3, ExposedFluorescencePower_Outside = %4")
                 .arg(before[0], before[1], before[2], before[3]));
        // The rows were changed behind the elements, so any loaded lighting is released and will
        // be read again.
        for (CNodeData* light : m_lights)
            light->ReleaseElements(false, true);
        // The case before has saved its own area and density, so both are put back for the 200 W
        // to be the density's again.
        CRoom& room = Room();
        room.Area = 20;
        room.LightingPower = 10;
        SetDefault(QStringLiteral("LightingPowerTo"), QString::fromUtf8(c.mode));
        Load(3);
        m_page.SelectivityFram1->Edit_Area->setText(QString::fromUtf8(c.area));
        m_page.Edit_LightingPower->setText(QString::fromUtf8(c.density));
        m_page.SaveData();
        const QString lamps = QString::fromUtf8(c.after);
        // Where no second value is given, both lightings are expected to end up the same.
        EXPECT_EQ(Lamps(), QStringList({lamps, c.secondAfter ? QString::fromUtf8(c.secondAfter) : lamps}));
    }
}

TEST_F(RoomFormTest, PushedDownRowsGoBackWithTheCallersTransaction)
{
    Load(3);
    m_page.Edit_LightingPower->setText(QStringLiteral("15"));
    {
        // Opened by the caller around the save. Leaving the block without a commit rolls
        // everything back, which has to include the lighting rows written by SaveData.
        CTreeEdit edit;
        m_page.SaveData();
        // Inside the transaction the new density is visible: 15 W/m² × 20 m² = 300 W.
        EXPECT_EQ(Lamps().value(0), QStringLiteral("300.0 0.0 0.0 0.0"));
    }
    EXPECT_EQ(Lamps(), QStringList({QStringLiteral("99.0 99.0 99.0 99.0"), QStringLiteral("99.0 99.0 99.0 99.0")}));
}

TEST_F(RoomFormTest, BadInputChangesNeitherTheRoomNorAnyRow)
{
    // Wrong text on the page is a CPageInputError that names its control. A wrong default has no
    // box on this page, so it comes as a plain Exception. A box on a tab that is not in front is
    // checked like the others.
    const struct
    {
        const char* what;
        std::function<void()> spoil;
        bool inputError;
    } cases[] = {
        {"grid cell", [this] { m_page.ControlStringGrid1->setItem(1, 1, new QTableWidgetItem("abc")); },
         true},
        {"empty box", [this] { m_page.Edit_Noise->setText(QString()); }, true},
        {"hidden tab box", [this] { m_page.ControlEditSum1->setText(QStringLiteral("-")); }, true},
        {"lighting default",
         [this] { SetDefault(QStringLiteral("LightingPowerTo"), QStringLiteral("x")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(3);
        const QStringList before = Columns(Room());
        const QStringList lampsBefore = Lamps();
        // Two valid edits come before the bad one. If SaveData stored fields while still reading
        // others, the new area or the toggled box would show up in the room.
        m_page.SelectivityFram1->Edit_Area->setText(QStringLiteral("25"));
        m_page.CheckBox1->setChecked(!m_page.CheckBox1->isChecked());
        c.spoil();
        if (c.inputError) {
            try {
                m_page.SaveData();
                ADD_FAILURE() << "no error";
            } catch (const CPageInputError& error) {
                EXPECT_FALSE(error.Message().isEmpty());
                EXPECT_NE(error.Field(), nullptr);
            }
        } else {
            EXPECT_THROW(m_page.SaveData(), Exception);
        }
        EXPECT_EQ(Columns(Room()), before);
        EXPECT_EQ(Lamps(), lampsBefore);
        // The default outlives the case, so it is put back here; the spoiled controls are filled
        // again by the next Load.
        SetDefault(QStringLiteral("LightingPowerTo"), QStringLiteral("0"));
    }
}

// The message names the cell by its column and row headings, as a row and column number would tell
// the user little. The field it gives is the whole grid.
TEST_F(RoomFormTest, ErrorNamesTheGridCell)
{
    Load(3);
    m_page.ControlStringGrid1->setItem(2, 2, new QTableWidgetItem(QStringLiteral("湿")));
    try {
        m_page.SaveData();
        FAIL() << "no error";
    } catch (const CPageInputError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("冬季"))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("相对湿度%"))) << error.Message().toStdString();
        EXPECT_EQ(error.Field(), m_page.ControlStringGrid1);
    }
}

TEST_F(RoomFormTest, LoadingWritesNothing)
{
    for (int designType : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(designType);
        // The room has its own coefficient, 0.7. If the load ran the check box's click handler,
        // the default would replace it in the edit.
        Room().Is_WinterHeatGainCoefficient = 1;
        Room().WinterHeatGainCoefficient = 0.7;
        const QStringList before = Columns(Room());
        // total_changes counts the rows written on the connection, so it also catches a row
        // rewritten with the values it already had; Columns covers the element itself.
        const int changes = Int(QStringLiteral("select total_changes()"));
        Load(designType);
        EXPECT_EQ(Int(QStringLiteral("select total_changes()")), changes);
        EXPECT_EQ(Columns(Room()), before);
        EXPECT_FALSE(m_page.Loading());
        EXPECT_EQ(m_page.WinterHeatGainCoefficient->text(), QStringLiteral("0.7"));
    }
}

TEST_F(RoomFormTest, CountingAndOutputFlags)
{
    // Heating: untick a counted room, then save again after the flags were set elsewhere.
    CRoom& room = Room();
    room.HLRoomQuantity = 1;
    // All three output flags are on, so that unticking the room has something to clear.
    room.bOutputHL = room.HIsOutputLoadStatisticsData = room.HIsOutputLoadHourlyData = 1;
    Load(7);
    EXPECT_TRUE(m_page.CheckBox1->isChecked());
    m_page.CheckBox1->setChecked(false);
    m_page.SaveData();
    EXPECT_EQ(room.HLRoomQuantity, 0);
    EXPECT_EQ(room.bOutputHL + room.HIsOutputLoadStatisticsData + room.HIsOutputLoadHourlyData, 0);
    Load(7);
    // Set after the load, as another window might do. The box was not touched since then, so the
    // save has no change to pass on and leaves the flag alone.
    room.bOutputHL = 1;
    m_page.SaveData();
    EXPECT_EQ(room.bOutputHL, 1);
    EXPECT_EQ(room.HIsOutputLoadStatisticsData, 0);

    // Cooling: a heating-only room is still output.
    room.ACRoomQuantity = 1;
    Load(3);
    // CheckBox1 takes the room out of the cooling count and CheckBox4 counts it for heating only.
    // One of the two is enough for both output flags to be set.
    m_page.CheckBox1->setChecked(false);
    m_page.CheckBox4->setChecked(true);
    m_page.SaveData();
    EXPECT_EQ(room.ACRoomQuantity, 0);
    EXPECT_EQ(room.ACHRoomQuantity, 1);
    EXPECT_EQ(room.IsOutputLoadStatisticsData, 1);
    EXPECT_EQ(room.IsOutputLoadHourlyData, 1);
}

TEST_F(RoomFormTest, AScheduleNoLongerListedIsKept)
{
    CRoom& room = Room();
    // Neither name is among the project's schedules, so the list has no entry to select; a save
    // that took the list's current entry would replace them.
    room.ScheduleName = QStringLiteral("已删除的时间表");
    room.Fan_Time = QStringLiteral("风机时间表");
    Load(3);
    m_page.SaveData();
    EXPECT_EQ(room.ScheduleName, QStringLiteral("已删除的时间表"));
    EXPECT_EQ(room.Fan_Time, QStringLiteral("风机时间表"));
}

TEST_F(RoomFormTest, ValuesRoundTripThroughThePage)
{
    CRoom& room = Room();
    // Values away from the usual ones, so that a box left at its default or read in the wrong unit
    // shows up as a changed column.
    room.InputTypeofPeopleDensity = 1;
    room.PeopleDensity = 12.5;
    room.InputTypeofOutsideAirSupply = 3;
    room.OutsideAirSupply = 2;
    room.RoomType = 2;
    room.IsFenCengAir = 1;
    room.FenCengAir = 40;
    room.NewWind_Type = 5;
    room.NewWind_Temp_St = 14;
    // 4 × 5 is the fixture's 20 m², so the area is the same whether it is typed or worked out from
    // the sides.
    room.Length = 4;
    room.Width = 5;
    const QStringList before = Columns(room);
    Load(3);
    EXPECT_EQ(m_page.Label2->text(), QStringLiteral("人员密度:"));
    EXPECT_EQ(m_page.Label13->text(), QStringLiteral("换气次数:"));
    EXPECT_TRUE(m_page.edt_FencengAir->isVisibleTo(&m_page));
    EXPECT_TRUE(m_page.CkeckBox_NewWindNode->isChecked());
    m_page.SaveData();
    QStringList after = Columns(room);
    // Saving stores the comfort caption and marks a custom state point as 1.
    after.replaceInStrings(QRegularExpression(QStringLiteral("^Comfort=.*")), QStringLiteral("Comfort="));
    after.replaceInStrings(QStringLiteral("NewWind_Type=1"), QStringLiteral("NewWind_Type=5"));
    QStringList expected = before;
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^Comfort=.*")), QStringLiteral("Comfort="));
    // A save may set the output flags for a counted room, so they are left out. They are emptied
    // on both sides and not removed, which keeps the two lists the same length.
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^IsOutputLoad(Statistics|Hourly)Data=.*")),
                              QString());
    after.replaceInStrings(QRegularExpression(QStringLiteral("^IsOutputLoad(Statistics|Hourly)Data=.*")), QString());
    EXPECT_EQ(after, expected);
}

} // namespace

namespace {
TEST_F(RoomFormTest, AnActiveRoomAfterAnIdleOneIsWhollyEditable)
{
    // An idle room locks the page. Load(1) then locks the totals by itself, and the later
    // SetControlsEnabled(true) has to lift both.
    Load(3);
    m_page.SetControlsEnabled(false);
    Load(1);
    m_page.SetControlsEnabled(true);
    // isEnabled is also false below a disabled parent, so going through all descendants finds a
    // panel left locked as well as a single box.
    for (const QWidget* control : m_page.findChildren<QWidget*>())
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className() << " "
                                          << control->objectName().toStdString();
}
} // namespace
