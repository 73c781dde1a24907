// The building page: areas and height against the storeys' sums, the layout per design type, the
// rotation through its dialog as a user answers it, and the winter options handed down on a click.
#include "tests/pages/PageFixture.h"

#include "model/CBuilding.h"
#include "model/CProjectData.h"
#include "pages/CPageInputError.h"
#include "pages/TBuildingForm.h"
#include "pages/TBuildingRotating.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CReaderElsewhere.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

// 大楼1 with two storeys above ground (3 m and 3.6 m, counted rooms of 60 and 90 m^2) and one below
// (4 m, a counted room of 40 m^2); the first room holds a south wall at 10° and an inside wall.
// The building declares 100 m^2 above, 10 m^2 below ground and a height of 5 m.
class BuildingFormTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        CProjectData::SetCurrent(&m_data);
        m_data.DesignType = 3;
        m_building = Make(&Root(), 1);
        const struct
        {
            double height;
            int below;
            double roomArea;
        } storeys[] = {{3, 0, 60}, {3.6, 0, 90}, {4, 1, 40}};
        for (const auto& s : storeys) {
            CNodeData* storey = Make(m_building, 2);
            Exec(QStringLiteral(
                     "update Storey set StoreyHeight = %1, IsBelowGroundStorey = %2, StoreyArea = 0 "
                     "where ID = %3")
                     .arg(s.height)
                     .arg(s.below)
                     .arg(storey->GetElementId()));
            CNodeData* room = Make(storey, 3);
            Exec(QStringLiteral(
                     "update Room set IsLWInputArea = 1, Area = %1, ACRoomQuantity = 1, HLRoomQuantity = 1 where ID = %2")
                     .arg(s.roomArea)
                     .arg(room->GetElementId()));
            m_rooms.push_back(room);
        }
        m_wall = Make(m_rooms[0], 9);
        Exec(QStringLiteral("update OutsideWall set Direction = 1, Direction_Angle = 10"));
        Make(m_rooms[0], 13);
        Exec(QStringLiteral("update Building set OverGroundBuildingArea = 100, BelowGroundBuildingArea = 10, "
                            "BuildingHeight = 5, Direction_Angle = 0"));
        Root().ReleaseElements(true, false);
        m_page = std::make_unique<TBuildingForm>();
    }
    void TearDown() override
    {
        m_page.reset();
        CProjectData::SetCurrent(nullptr);
    }

    CBuilding& Building() { return *static_cast<CBuilding*>(m_building->LoadElement()); }
    void Load(int designType = 3)
    {
        m_data.DesignType = designType;
        m_page->Element = &Building();
        m_page->LoadData();
    }
    // What the commit writes: the page into the building, then its row.
    void Store()
    {
        m_page->SaveData();
        ASSERT_EQ(Building().UpdateRecord(), 1);
    }
    QString Text(const QString& sql) { return m_project.QueryString(CSQLStatement(sql)); }
    int Changes() { return Int(QStringLiteral("select total_changes()")); }
    // Answers the rotation dialog with each text in turn, the last one confirmed or, when null,
    // cancelled; answers what the dialog showed while open.
    void Rotate(const QStringList& texts, bool confirm = true)
    {
        CModalSteps steps;
        steps.On<TBuildingRotating>([&](TBuildingRotating& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("大楼旋转"));
            for (const QString& text : texts) {
                dialog.ComboBox1->setEditText(text);
                dialog.Button1->click();
            }
            if (!confirm)
                dialog.Button2->click();
        });
        m_page->BMPButton1->click();
        EXPECT_EQ(steps.Pending(), 0);
    }

    CProjectData m_data;
    CNodeData* m_building = nullptr;
    std::vector<CNodeData*> m_rooms;
    CNodeData* m_wall = nullptr;
    std::unique_ptr<TBuildingForm> m_page;
};

TEST_F(BuildingFormTest, AreasAndHeightShowAtLeastTheStoreysSums)
{
    Load();
    EXPECT_EQ(m_page->ControlEdit2->text(), QStringLiteral("150"));
    EXPECT_EQ(m_page->ControlEdit3->text(), QStringLiteral("40"));
    EXPECT_EQ(m_page->ControlEdit4->text(), QStringLiteral("6.6"));
    EXPECT_EQ(m_page->ControlEdit8->text(), QStringLiteral("190"));
    EXPECT_EQ(m_page->lbl1->text(), QStringLiteral("地上楼层总高度:6.6"));
    // Viewing the page stores no area or height the storeys gave at that moment: the declared ones
    // stay, so that a look writes nothing.
    Store();
    EXPECT_EQ(
        Text(QStringLiteral("select printf('%g %g %g', OverGroundBuildingArea, BelowGroundBuildingArea, "
                            "BuildingHeight) from Building")),
        QStringLiteral("100 10 5"));

    // Leaving an area box below its storeys' sum puts the sum back; above it the box keeps its value.
    const struct
    {
        TControlEdit* box;
        const char* typed;
        const char* shown;
    } exits[] = {{m_page->ControlEdit2, "120", "150"},
                 {m_page->ControlEdit2, "200", "200"},
                 {m_page->ControlEdit3, "10", "40"},
                 {m_page->ControlEdit3, "abc", "40"}};
    for (const auto& e : exits) {
        e.box->setText(QString::fromLatin1(e.typed));
        emit e.box->editingFinished();
        EXPECT_EQ(e.box->text(), QString::fromLatin1(e.shown)) << e.typed;
    }
    // The height box left below the storeys above ground turns their sum red.
    for (const auto& [typed, colour] : {std::pair{"5", "red"}, std::pair{"8", "black"}}) {
        m_page->ControlEdit4->setText(QString::fromLatin1(typed));
        emit m_page->ControlEdit4->editingFinished();
        EXPECT_TRUE(m_page->lbl1->styleSheet().contains(QLatin1String(colour))) << typed;
    }
}

// The counted room area is shown as the storeys show theirs, to the hundredth, in a box that takes
// no typing and looks so: the face of the page, not the background of an entry.
TEST_F(BuildingFormTest, TheRoomAreaShowsItsFractionInABoxThatLooksReadOnly)
{
    Exec(QStringLiteral("update Room set Area = 60.28 where ID = %1").arg(m_rooms[0]->GetElementId()));
    Exec(QStringLiteral("update Room set Area = 90.28 where ID = %1").arg(m_rooms[1]->GetElementId()));
    Root().ReleaseElements(true, false);
    Load();
    m_page->show();
    TControlEdit* box = m_page->ControlEdit8;
    EXPECT_EQ(box->text(), QStringLiteral("190.56"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), QStringLiteral("190.56"));
    EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    EXPECT_NE(m_page->ControlEdit1->palette().color(QPalette::Base), box->palette().color(QPalette::Base));
}
TEST_F(BuildingFormTest, ABoxWithoutANumberIsRefusedAndAnUnchangedOneKeepsItsValue)
{
    Building().GroundArea = 0.1 + 0.2; // shown as 0.3
    Building().WaterYield = 12.5;
    Load();
    m_page->edt_WaterYield->setText(QStringLiteral("十二"));
    try {
        m_page->SaveData();
        ADD_FAILURE() << "stored a box without a number";
    } catch (const CPageInputError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("水量(m^3/h)"))) << error.Message().toStdString();
        EXPECT_EQ(error.Field(), m_page->edt_WaterYield);
    }
    EXPECT_EQ(Building().WaterYield, 12.5);
    EXPECT_EQ(Building().OverGroundBuildingArea, 100) << "nothing taken before the refusal";

    m_page->edt_WaterYield->setText(QStringLiteral("13"));
    m_page->SaveData();
    EXPECT_EQ(Building().GroundArea, 0.1 + 0.2);
    EXPECT_EQ(Building().WaterYield, 13);
}

TEST_F(BuildingFormTest, TheDesignTypeChoosesTheGroupsAndOptions)
{
    struct SCase
    {
        int designType;
        bool pump;
        bool coolingOptions; // 考虑冬季内墙传热, 冬季热负荷折扣系数
        bool floorHeating;   // 地板辐射采暖, and the shaft temperature
        const char* areaCaption;
    };
    const SCase cases[] = {{0, false, true, false, "空调面积(m^2):"},
                           {3, true, true, false, "空调面积(m^2):"},
                           {5, false, true, false, "空调面积(m^2):"},
                           {6, false, false, true, "采暖面积(m^2):"},
                           {8, false, false, true, "采暖面积(m^2):"}};
    m_page->show();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.designType);
        Load(c.designType);
        EXPECT_EQ(m_page->GroupBox2_Pump->isVisible(), c.pump);
        EXPECT_EQ(m_page->Panel2->isVisible(), c.coolingOptions);
        EXPECT_EQ(m_page->Panel3->isVisible(), c.coolingOptions);
        EXPECT_EQ(m_page->Panel4->isVisible(), c.floorHeating);
        EXPECT_EQ(m_page->Edit_SiloTemperature->isVisible(), c.floorHeating);
        EXPECT_EQ(m_page->Label9->isVisible(), c.floorHeating);
        EXPECT_EQ(m_page->Label8->text(), QString::fromUtf8(c.areaCaption));
        // The options sit right below the lowest group shown.
        const QWidget* above =
            c.pump ? static_cast<QWidget*>(m_page->GroupBox2_Pump) : m_page->GroupBox1_Building;
        EXPECT_GT(m_page->Panel5->y(), above->geometry().bottom());
        EXPECT_LT(m_page->Panel5->y(), above->geometry().bottom() + 20);
    }
    // Heating counts the rooms of the heating load.
    Exec(QStringLiteral("update Room set HLRoomQuantity = 0 where ID = %1").arg(m_rooms[1]->GetElementId()));
    Load(7);
    EXPECT_EQ(m_page->ControlEdit8->text(), QStringLiteral("100"));
}

TEST_F(BuildingFormTest, RotationTurnsTheWallsAsTheDialogIsAnswered)
{
    Load();
    // Zero, below zero and no number are refused and the dialog stays open; 取消 changes nothing.
    Rotate({QStringLiteral("0"), QStringLiteral("-45"), QStringLiteral("abc")}, false);
    EXPECT_EQ(Dialogs().Messages, QStringList(3, QStringLiteral("禁止输入负数或为零")));
    EXPECT_EQ(Text(QStringLiteral("select Direction || '/' || Direction_Angle from OutsideWall")),
              QStringLiteral("1/10.0"));

    Rotate({QStringLiteral("90")});
    EXPECT_EQ(Text(QStringLiteral("select Direction || '/' || Direction_Angle from OutsideWall")),
              QStringLiteral("3/10.0")); // south + 10 by 90: west, 10
    EXPECT_EQ(m_page->Label10->text(), QStringLiteral("本大楼已经旋转90度"));
    Rotate({QStringLiteral("315")});
    EXPECT_EQ(m_page->Label10->text(), QStringLiteral("本大楼已经旋转45度"));
    // A fraction is kept as typed: 235 + 22.5, south-west and 32.5.
    Rotate({QStringLiteral("22.5")});
    EXPECT_EQ(Text(QStringLiteral("select Direction || '/' || Direction_Angle from OutsideWall")),
              QStringLiteral("2/32.5"));
    EXPECT_EQ(m_page->Label10->text(), QStringLiteral("本大楼已经旋转67.5度"));
    EXPECT_EQ(Dialogs().Messages.size(), 3) << "nothing further told";
    Store();
    EXPECT_EQ(Text(QStringLiteral("select printf('%g', Direction_Angle) from Building")),
              QStringLiteral("67.5"));

    // A wall whose stored facing has no place in the turn is named and left as it is.
    Exec(QStringLiteral("update OutsideWall set Direction = 11"));
    Rotate({QStringLiteral("45")});
    ASSERT_EQ(Dialogs().Messages.size(), 4);
    EXPECT_TRUE(Dialogs().Messages.last().contains(m_wall->NodePath()))
        << Dialogs().Messages.last().toStdString();
    EXPECT_EQ(Text(QStringLiteral("select Direction || '/' || Direction_Angle from OutsideWall")),
              QStringLiteral("11/32.5"));
    EXPECT_EQ(m_page->Label10->text(), QStringLiteral("本大楼已经旋转112.5度"));
}

TEST_F(BuildingFormTest, WinterOptionsAreHandedDownOnAClickOnly)
{
    Exec(QStringLiteral("update Building set IsWinter_Heat_Transfer = 1, IsWinterHeatRebateCoefficient = 0"));
    Exec(QStringLiteral("update Storey set IsWinter_Heat_Transfer = 1, IsWinterHeatRebateCoefficient = 0"));
    Exec(QStringLiteral("update Room set IsWinter_Heat_Transfer = 1, IsWinterHeatRebateCoefficient = 0"));
    const int before = Changes();
    Load();
    EXPECT_EQ(Changes(), before) << "showing the building writes nothing";
    EXPECT_TRUE(m_page->CheckBox2->isChecked());

    ASSERT_NE(m_rooms[0]->LoadElement(), nullptr);
    m_page->CheckBox2->click();
    EXPECT_EQ(Column(QStringLiteral("select IsWinter_Heat_Transfer from Storey")),
              QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(Column(QStringLiteral("select IsWinter_Heat_Transfer from Room")),
              QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(Text(QStringLiteral("select Winter_Heat_Transfer from InsideWall")), QStringLiteral("0"));
    EXPECT_EQ(m_rooms[0]->Element(), nullptr) << "a room read before cannot write the old option back";
    m_page->CheckBox1->click();
    EXPECT_EQ(Column(QStringLiteral("select IsWinterHeatRebateCoefficient from Storey")),
              QStringList(3, QStringLiteral("1")));
    EXPECT_EQ(Column(QStringLiteral("select IsWinterHeatRebateCoefficient from Room")),
              QStringList(3, QStringLiteral("1")));
    EXPECT_EQ(
        Text(QStringLiteral("select IsWinter_Heat_Transfer || IsWinterHeatRebateCoefficient from Building")),
        QStringLiteral("10"))
        << "the building's own columns wait for the commit";

    // A bulk dialog's template building belongs to no node: no row below it is its own.
    CBuilding loose;
    loose.ID = m_building->GetElementId();
    loose.m_Query = Building().m_Query;
    m_page->Element = &loose;
    m_page->LoadData();
    const int templateBefore = Changes();
    m_page->CheckBox2->click();
    m_page->CheckBox1->click();
    CModalSteps steps; // the rotation dialog does not even open
    steps.On<TBuildingRotating>([](TBuildingRotating& dialog) { dialog.Button2->click(); });
    m_page->BMPButton1->click();
    EXPECT_EQ(steps.Pending(), 1);
    EXPECT_EQ(Changes(), templateBefore);
}

// A turn the file refuses (another program reading it) turns nothing: the notice says the building
// was not turned, beside the cause, and the walls and the page stay as the file holds them.
TEST_F(BuildingFormTest, ARefusedRotationSaysTheBuildingWasNotTurned)
{
    Load();
    Exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    CReaderElsewhere reader(m_project.ProjectCon.FileName());
    ASSERT_TRUE(reader.Reading());
    Rotate({QStringLiteral("90")});
    reader.Release();
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_TRUE(Dialogs().Messages[0].startsWith(QStringLiteral("大楼没有旋转，仍为已经旋转0度")))
        << Dialogs().Messages[0].toStdString();
    EXPECT_TRUE(Dialogs().Messages[0].contains(m_project.ProjectCon.FileName()))
        << Dialogs().Messages[0].toStdString();
    EXPECT_EQ(Text(QStringLiteral("select Direction || '/' || Direction_Angle from OutsideWall")),
              QStringLiteral("1/10.0"));
    EXPECT_EQ(m_page->Label10->text(), QStringLiteral("本大楼已经旋转0度"));
}

} // namespace
