// The upper levels of the tree and the room: starting values taken from defaults, ancestors and the
// room use, applying a use with filters and to the loads below, the room-use cache, the area and
// height statistics, and the project parameters row with its registry value and scheme file.
#include "tests/model/ModelFixture.h"

#include "model/CBuilding.h"
#include "model/CEleAttrs.h"
#include "model/CInfiltration.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CLighting.h"
#include "model/CMaterialParamNameList.h"
#include "model/COccupationFields.h"
#include "model/CPeople.h"
#include "model/CProject.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CRoomOccupationCache.h"
#include "model/CStorey.h"
#include "model/CSubTree.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <initializer_list>
#include <map>

namespace {

// A tree node stand-in: ancestors by type and the elements below, in the order the tree gives them.
class FakeRoomNode : public CElementNode
{
public:
    // The base interface asks the node for the parent's ID; -1 stands until a test gives one.
    int ParentElementId() const override { return m_parentId; }
    QString NodePath() const override { return QStringLiteral("工程~楼~层~房间"); }
    // A type that no test registered gives null, which is how an element with a node but without
    // that ancestor looks. The tests use key 1 for a building and 2 for a storey.
    CElementBase* AncestorElement(int type) const override
    {
        const auto it = m_ancestors.find(type);
        return it == m_ancestors.end() ? nullptr : it->second;
    }
    // The list is flat: an element inside a folder stands next to those directly under the room.
    QList<CElementBase*> DescendantElements() const override { return m_descendants; }

    int m_parentId = -1;
    // Plain pointers to objects the test owns, so those objects have to live as long as the node
    // is used.
    std::map<int, CElementBase*> m_ancestors;
    QList<CElementBase*> m_descendants;
};

// A room use with a distinct value in every field the room copies.
constexpr int kRoomUseId = 700;

// Only the ID and the summer temperature vary between uses; the first placeholder is the ID, the
// second follows the name. The distinct numbers make a swapped column visible in a test: 21.5 can
// come from WinterACTemperature alone. Columns left out of the list stay null, which the cache
// test relies on for ElectricEquipmentScheduleName.
void InsertUse(TDM_Project& project, int id, double summerTemperature)
{
    project.ExecSQL(
        {"insert into RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, "
         "WinterHeatingTemperature, "
         "TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, "
         "RHVariation, "
         "RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, "
         "TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, "
         "PeopleHeatIndex, "
         "OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, "
         "NewWindScheduleName, PeopleScheduleName, LightScheduleName, Fan_Time, Maintenance_Time, "
         "NewWindUnit, "
         "PeopleDensityUnit) values (?, '试验用途', ?, 21.5, 18.5, 1.5, 2.5, 55.5, 35.5, 33.5, 5.5, 6.5, "
         "0.25, 11.5, "
         "42.5, 30.5, 0.2, 101.5, 102.5, 103.5, 104.5, 105.5, 106.5, 107.5, 108.5, 109.5, 110.5, 3, "
         "'新风表', "
         "'人员表', '照明表', '风机表', '围护表', 2, 1)",
         {id, summerTemperature}});
}

class UpperElements : public ModelFixture
{
protected:
    // The base fixture comes first because the lines after it need its open project. Making
    // m_parameters the current project data lets a test switch the design type with a plain
    // assignment, and the building and storey statistics follow it.
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_defaults.Load(m_project.Initialization);
        m_names.SetDataSet(&m_project.MaterialParamTable);
        m_parameters.DataSet = &m_project.ProjectParameter;
        CProjectData::SetCurrent(&m_parameters);
        InsertUse(m_project, kRoomUseId, 27.5);
    }

    double ProjectReal(const QString& sql) { return ProjectColumn(sql).value(0).toDouble(); }

    TInitalizationManage m_defaults;
    CMaterialParamNameList m_names;
    // The free functions GetRoomOccupation and ClearRoomOccupationCache work on this object while
    // the fixture lives, so its Count shows what they did.
    CRoomOccupationCache m_uses;
    CProjectData m_parameters;
};

TEST_F(UpperElements, BuildingDefaultsTakeTheWaterScheduleByItsDefaultId)
{
    CBuilding building;
    // Set before SetDefaults to show that a building keeps its name, unlike a storey, whose name
    // is emptied.
    building.Name = QStringLiteral("综合楼");
    ASSERT_TRUE(building.SetDefaults());
    EXPECT_EQ(building.Name, QStringLiteral("综合楼"));
    EXPECT_EQ(building.Status, 1);
    EXPECT_EQ(building.BuildingHeight, 3);
    EXPECT_EQ(building.SiloTemperature, 18);
    EXPECT_EQ(building.IsWinter_Heat_Transfer, 1);
    EXPECT_EQ(building.IsWinterHeatRebateCoefficient, 0);
    EXPECT_EQ(building.IsOutputLoadHourlyData, 1);
    EXPECT_EQ(building.HIsOutputLoadHourlyData, 1);
    const QString scheduleId = m_defaults.GetInitValue(QStringLiteral("ScheduleName_Water"));
    // The expected name is looked up through the same default ID, so the test does not depend on
    // which schedule the defaults choose.
    const QString expected =
        ProjectColumn(QStringLiteral("select Name from Schedule where ID = %1").arg(scheduleId)).value(0);
    // Without this check an empty lookup would equal an empty Water_Time and the comparison would
    // prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(building.Water_Time, expected);

    // A numeric ID with no schedule behind it is not an error: SetDefaults still succeeds and
    // empties the name taken a moment ago. Contrast this with the next test, where the default
    // itself is empty or not a number.
    m_defaults.SetValue(QStringLiteral("ScheduleName_Water"), QStringLiteral("99999"));
    ASSERT_TRUE(building.SetDefaults());
    EXPECT_EQ(building.Water_Time, QString());
}

// Four defaults with two bad values each make eight runs. The exception has to name the default at
// fault, so that the user can find the setting.
TEST_F(UpperElements, MissingOrNonNumericDefaultsStopTheElementBeingMade)
{
    const struct
    {
        const char* defaultName;
        // 1 makes a building, 2 a storey and any other value a room.
        int type;
    } cases[] = {
        {"ScheduleName_Water", 1}, {"StoreyUse", 2}, {"RoomUse", 3}, {"WinterHeatGainCoefficient", 3}};
    for (const auto& c : cases) {
        for (const QString& bad : {QString(), QStringLiteral("abc")}) {
            SCOPED_TRACE(std::string(c.defaultName) + " = '" + bad.toStdString() + "'");
            const QString name = QString::fromLatin1(c.defaultName);
            // Kept so that the default can be put back after the run. Otherwise the next room case
            // could stop at RoomUse and name the wrong default.
            const QString good = m_defaults.GetInitValue(name);
            m_defaults.SetValue(name, bad);
            std::unique_ptr<CElementBase> element;
            if (c.type == 1)
                element = std::make_unique<CBuilding>();
            else if (c.type == 2)
                element = std::make_unique<CStorey>();
            else
                element = std::make_unique<CRoom>();
            // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE
            // does not leave the function, so the good value is restored even when nothing is
            // thrown.
            try {
                element->SetDefaults();
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
            }
            m_defaults.SetValue(name, good);
        }
    }
}

// The row holds columns that CBuilding does not manage. They must survive an update of the
// building and must not appear among its attributes either.
TEST_F(UpperElements, BuildingNeverTouchesTheEnergyCheckColumns)
{
    CBuilding building;
    building.SetDefaults();
    building.ID = 5;
    ASSERT_EQ(building.InsertRecord(), 1);
    // Written by SQL after the insert, so the values exist in the row alone and the object knows
    // nothing of them. An update that wrote these columns would overwrite them.
    m_project.ExecSQL({"update Building set seltype_area = 1, seltype_cubage = 1, wd_data1_3 = 0.45, "
                       "outsidewall_data2 = 0.8 where ID = 5"});
    building.figure_area = 1234.5;
    building.figure_coff = 0.31;
    ASSERT_EQ(building.UpdateRecord(), 1);
    // Joining the columns checks them in one comparison, and a column set to null would show as
    // well, because || with a null operand gives null.
    EXPECT_EQ(ProjectColumn(
                  QStringLiteral("select seltype_area || ',' || seltype_cubage || ',' || wd_data1_3 || ','"
                                 " || outsidewall_data2 || ',' || figure_area || ',' || figure_coff "
                                 "from Building where ID = 5")),
              QStringList{QStringLiteral("1,1,0.45,0.8,1234.5,0.31")});

    CEleAttrs attrs;
    building.ExchangeAttrs(attrs);
    for (const CEleAttr* attr : attrs.Attributes())
        EXPECT_FALSE(attr->Name.startsWith(QLatin1String("seltype")) ||
                     attr->Name.contains(QLatin1String("_data")))
            << attr->Name.toStdString();
}

TEST_F(UpperElements, StoreyTakesTheWinterFlagsOfItsBuilding)
{
    CBuilding building;
    building.SetDefaults();
    // The three flags are set to the opposite of what a storey takes without a building (0, 1, 0),
    // so a flag that was not inherited shows up.
    building.IsWinterHeatRebateCoefficient = 1;
    building.IsWinter_Heat_Transfer = 0;
    building.IsHeating_Flood_Solar = 1;
    FakeRoomNode node;
    node.m_ancestors[1] = &building;

    CStorey storey;
    storey.Node = &node;
    // A leftover name that SetDefaults has to clear.
    storey.Name = QStringLiteral("old");
    ASSERT_TRUE(storey.SetDefaults());
    EXPECT_EQ(storey.Name, QString());
    EXPECT_EQ(storey.StoreyHeight, 3);
    EXPECT_EQ(storey.StoreyUse, m_defaults.GetInitValue(QStringLiteral("StoreyUse")).toInt());
    EXPECT_EQ(storey.IsWinterHeatRebateCoefficient, 1);
    EXPECT_EQ(storey.IsWinter_Heat_Transfer, 0);
    EXPECT_EQ(storey.IsHeating_Flood_Solar, 1);
    EXPECT_EQ(storey.bOutputHL, 1);

    // With no node there is no ancestor to ask, and the storey falls back to its own values
    // instead of failing.
    CStorey alone;
    ASSERT_TRUE(alone.SetDefaults());
    EXPECT_EQ(alone.IsWinterHeatRebateCoefficient, 0);
    EXPECT_EQ(alone.IsWinter_Heat_Transfer, 1);
    EXPECT_EQ(alone.IsHeating_Flood_Solar, 0);
}

TEST_F(UpperElements, NewRoomTakesTheDefaultUseAndItsStorey)
{
    // Both defaults have to be in place before SetDefaults runs, since the room reads them there.
    // The use ID leads on to the record InsertUse wrote.
    m_defaults.SetValue(QStringLiteral("RoomUse"), QString::number(kRoomUseId));
    m_defaults.SetValue(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("0.85"));
    CStorey storey;
    storey.SetDefaults();
    // Changed after the storey's own defaults, which would set the height to 3. The room's 3.6 can
    // therefore come only from this storey object.
    storey.StoreyHeight = 3.6;
    storey.IsWinterHeatRebateCoefficient = 1;
    storey.IsWinter_Heat_Transfer = 0;
    FakeRoomNode node;
    node.m_ancestors[2] = &storey;

    CRoom room;
    room.Node = &node;
    ASSERT_TRUE(room.SetDefaults());
    EXPECT_EQ(room.RoomUse, kRoomUseId);
    EXPECT_EQ(room.Height, 3.6);
    EXPECT_EQ(room.IsWinterHeatRebateCoefficient, 1);
    EXPECT_EQ(room.IsWinter_Heat_Transfer, 0);
    EXPECT_EQ(room.IsHeating_Flood_Solar, 0);
    // The use gives the conditions, but not the room category: its kind of work is 3.
    EXPECT_EQ(room.SummerACTemperature, 27.5);
    EXPECT_EQ(room.PthersHeatIndex, 110.5);
    EXPECT_EQ(room.ScheduleName, QStringLiteral("新风表"));
    EXPECT_EQ(room.InputTypeofPeopleDensity, 1);
    EXPECT_EQ(room.InputTypeofOutsideAirSupply, 2);
    EXPECT_EQ(room.BuildingType, 0);
    // The fresh-air conditions start from the same use: 27.5 and 55.5 are its summer
    // air-conditioning temperature and humidity, 21.5 and 35.5 its winter ones.
    EXPECT_EQ(room.NewWind_Temp_St, 27.5);
    EXPECT_EQ(room.NewWind_Temp_Wt, 21.5);
    EXPECT_EQ(room.NewWind_Humidity_Sh, 55.5);
    EXPECT_EQ(room.NewWind_Humidity_Wh, 35.5);
    EXPECT_EQ(room.WinterHeatGainCoefficient, 0.85);
    EXPECT_EQ(room.WinterHeatRebateCoefficient, 1);
    EXPECT_EQ(room.FenCengAir, 100);
    EXPECT_EQ(room.RoomType, 1);
    EXPECT_EQ(room.ACRoomQuantity, 1);
    EXPECT_EQ(room.HLRoomQuantity, 1);
    EXPECT_EQ(room.ACHRoomQuantity, 1);

    // Applied later with the whole record, as the room page does, the use still leaves the
    // heating category the room has.
    room.BuildingType = 6;
    // An empty COccupationFields means the whole record, not an empty selection.
    ASSERT_TRUE(room.ApplyOccupation(kRoomUseId, true, COccupationFields()));
    EXPECT_EQ(room.BuildingType, 6);

    // Without a storey the height stays 0, while the use and the flags still get their values.
    CRoom alone;
    ASSERT_TRUE(alone.SetDefaults());
    EXPECT_EQ(alone.Height, 0);
    EXPECT_EQ(alone.IsWinter_Heat_Transfer, 1);
}

// Each case applies a few field names to a new room and compares all its attributes with those of
// an untouched one. That shows both what was copied and what was wrongly copied along with it.
TEST_F(UpperElements, FieldsCopyExactlyTheNamedRecordColumns)
{
    struct Case
    {
        QStringList fields;
        // Given in the order ExchangeAttrs lists the attributes, because the lists are compared as
        // they stand. That is why the unit comes before the density.
        QStringList changed; // room columns expected to take the use's value
    };
    // A name that matches no copied field is passed over without an exception and changes nothing.
    // Matching is by whole name: "NoiseMaintenance_Time" selects neither Noise nor
    // Maintenance_Time, though the text contains both.
    const Case cases[] = {
        {{"Fan_Time"}, {"Fan_Time"}},
        // A name never matches inside another one.
        {{"TemperatureVariation_Heating"}, {"TemperatureVariation_Heating"}},
        {{"FoodPeopleDensity"}, {}},
        {{"PeopleScheduleName"}, {}}, // the people's schedule, not the room's fresh-air one
        {{"NewWindScheduleName"}, {"ScheduleName"}},
        // A density or supply comes with its unit.
        {{"PeopleDensity"}, {"InputTypeofPeopleDensity", "PeopleDensity"}},
        {{"OutsideAirSupply"}, {"InputTypeofOutsideAirSupply", "OutsideAirSupply"}},
        {{"LaborType"}, {}}, // the people's kind of work, never the room category
        {{"noise"}, {}},     // case counts
        {{"NoiseMaintenance_Time"}, {}},
        {{"Noise", "Maintenance_Time"}, {"Noise", "Maintenance_Time"}},
    };
    // No SetDefaults here or below, so both sides start from the constructor's values. A copied
    // field is noticed because its value in the use differs from that starting value; a new field
    // in InsertUse needs such a value too.
    CRoom fresh;
    CEleAttrs before;
    fresh.ExchangeAttrs(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.join(QLatin1Char(',')).toStdString());
        // A new room for each case, or the fields copied by an earlier case would count as changed
        // again.
        CRoom room;
        ASSERT_TRUE(room.ApplyOccupation(kRoomUseId, true, COccupationFields(c.fields)));
        QStringList changed;
        CEleAttrs after;
        room.ExchangeAttrs(after);
        for (const CEleAttr* attr : after.Attributes())
            if (attr->Value != before.GetAttr(attr->Name, false)->Value)
                changed << attr->Name;
        // The room keeps its own use: its name never stands for values it does not hold.
        EXPECT_EQ(changed, c.changed);
    }

    CRoom all;
    // With the whole record the room does take over RoomUse, unlike with the named fields above.
    ASSERT_TRUE(all.ApplyOccupation(kRoomUseId, true, COccupationFields()));
    CEleAttrs after;
    all.ExchangeAttrs(after);
    int changed = 0;
    for (const CEleAttr* attr : after.Attributes())
        changed += attr->Value != before.GetAttr(attr->Name, false)->Value ? 1 : 0;
    // This number has to be raised when the room learns to copy another field.
    EXPECT_EQ(changed, 30 + 2); // the 30 fields, RoomUse and the comfort level its temperatures give
    // The use has LaborType 3, so a 3 here would mean that the kind of work had slipped into the
    // room category.
    EXPECT_EQ(all.BuildingType, 0);
    EXPECT_EQ(all.Maintenance_Time, QStringLiteral("围护表"));
}

// ApplyOccupation stores the new ID before it looks the use up. A caller that catches the
// exception is left with a room that names use 4242 but still has its former conditions.
TEST_F(UpperElements, UnknownUseRaisesAfterSettingTheIdOnly)
{
    CRoom room;
    room.SummerACTemperature = 24;
    try {
        room.ApplyOccupation(4242, true, COccupationFields());
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("材料[ID:4242]不存在，请重新指定材料"));
    }
    EXPECT_EQ(room.RoomUse, 4242);
    EXPECT_EQ(room.SummerACTemperature, 24);
}

TEST_F(UpperElements, UseReachesEveryLoadBelowTheRoomButNotTheRoomRow)
{
    m_project.ExecSQL({"insert into Building (ID, Name) values (1, 'B')"});
    m_project.ExecSQL({"insert into Storey (ID, Name, parent_id) values (10, 'S', 1)"});
    FakeRoomNode node;
    node.m_parentId = 10;
    CRoom room;
    room.Node = &node;
    room.SetDefaults();
    room.ID = 31;
    ASSERT_EQ(room.InsertRecord(), 1);
    // Read back from the row after the insert, so it is compared later in the same text form.
    const QString roomBefore =
        ProjectColumn(QStringLiteral("select SummerACTemperature from Room where ID = 31")).value(0);

    CPeople people;   // directly under the room
    CPeople inFolder; // inside a folder, disabled
    CLighting lighting;
    CInfiltration infiltration; // no room-use operation
    people.ID = 41;
    inFolder.ID = 42;
    // A disabled load has to receive the use like an enabled one.
    inFolder.Status = 0;
    lighting.ID = 51;
    infiltration.ID = 61;
    // A marker text that would be overwritten if the use reached an element without the operation.
    infiltration.ScheduleName = QStringLiteral("不变");
    FakeRoomNode loadNode;
    loadNode.m_parentId = 31;
    for (CElementBase* e :
         std::initializer_list<CElementBase*>{&people, &inFolder, &lighting, &infiltration}) {
        // The node is needed for the insert, where the load's parent is room 31.
        e->Node = &loadNode;
        ASSERT_EQ(e->InsertRecord(), 1);
        // loadNode is declared after the loads and is destroyed before them. Clearing the pointer
        // keeps a load from holding on to a node that is gone.
        e->Node = nullptr;
    }

    // The room finds its loads through this list, not through parent_id in the database, so it has
    // to be filled before the use is applied.
    node.m_descendants = {&people, &inFolder, &lighting, &infiltration};
    // The second argument is roomOnly; false sends the use on to the loads, each of which stores
    // its own row at once.
    ASSERT_TRUE(room.ApplyOccupation(kRoomUseId, false, COccupationFields()));

    // People take two things from the use: PeopleScheduleName as their ScheduleName, and
    // LaborType, which the room itself leaves alone.
    EXPECT_EQ(ProjectColumn(QStringLiteral(
                  "select ID || ':' || ScheduleName || ':' || LaborType from People order by ID")),
              (QStringList{QStringLiteral("41:人员表:3"), QStringLiteral("42:人员表:3")}));
    EXPECT_EQ(ProjectColumn(QStringLiteral("select ScheduleName from Lighting where ID = 51")),
              QStringList{QStringLiteral("照明表")});
    EXPECT_EQ(ProjectColumn(QStringLiteral("select ScheduleName from Infiltration where ID = 61")),
              QStringList{QStringLiteral("不变")});
    // The room changes in memory only, as the 27.5 below shows. Writing its row is left to the
    // caller, although the rows of the loads are already written.
    EXPECT_EQ(ProjectColumn(QStringLiteral("select SummerACTemperature from Room where ID = 31")).value(0),
              roomBefore);
    EXPECT_EQ(room.SummerACTemperature, 27.5);

    // With roomOnly set the loads stay as they are, in memory and in their rows.
    people.ScheduleName = QStringLiteral("手改");
    ASSERT_TRUE(room.ApplyOccupation(kRoomUseId, true, COccupationFields()));
    EXPECT_EQ(people.ScheduleName, QStringLiteral("手改"));
}

TEST_F(UpperElements, RoomUseCacheReadsEachUseOnce)
{
    // The cache hands out a reference to its own object. It holds until the cache is cleared, so
    // first must not be read after ClearRoomOccupationCache below.
    CLIB_RoomOccupation& first = GetRoomOccupation(kRoomUseId);
    EXPECT_EQ(first.Name, QStringLiteral("试验用途"));
    EXPECT_EQ(first.SummerACTemperature, 27.5);
    EXPECT_EQ(first.PeopleScheduleName, QStringLiteral("人员表"));
    EXPECT_EQ(first.ElectricEquipmentScheduleName, QString()); // null column
    EXPECT_EQ(first.PeopleDensityUnit, 1);

    // Changes the row without telling the cache. A hit must go on giving 27.5 from the same
    // object, and the 30 appears only after the cache has been cleared.
    m_project.ExecSQL({"update RoomOccupation set SummerACTemperature = 30 where ID = ?", {kRoomUseId}});
    EXPECT_EQ(&GetRoomOccupation(kRoomUseId), &first);
    EXPECT_EQ(GetRoomOccupation(kRoomUseId).SummerACTemperature, 27.5);
    EXPECT_EQ(m_uses.Count(), 1);

    ClearRoomOccupationCache();
    EXPECT_EQ(m_uses.Count(), 0);
    EXPECT_EQ(GetRoomOccupation(kRoomUseId).SummerACTemperature, 30);
    ClearRoomOccupationCache();
    ClearRoomOccupationCache(); // empty: nothing to do

    // A miss caches nothing, so the use is found once it exists.
    for (int id : {-1, 701}) {
        try {
            GetRoomOccupation(id);
            ADD_FAILURE() << id;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("材料[ID:%1]不存在，请重新指定材料").arg(id));
        }
    }
    EXPECT_EQ(m_uses.Count(), 0);
    // The same ID that failed in the loop. Had the miss left an entry behind, this call would
    // still fail or give an empty use.
    InsertUse(m_project, 701, 25.5);
    EXPECT_EQ(GetRoomOccupation(701).SummerACTemperature, 25.5);
}

TEST_F(UpperElements, RoomUseCacheReadsTheSystemLibraryWithoutAProject)
{
    // With the project closed the lookup has to turn to the system parameter database, whose own
    // RoomOccupation table is read below for comparison.
    m_project.ProjectCon.Close();
    // The lambda limits the life of the query, so it is gone before GetRoomOccupation reads the
    // same table.
    const QStringList expected = [this] {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, {"select Name from RoomOccupation where ID = 1"});
        return QStringList{query.Field(0).toString()};
    }();
    ASSERT_FALSE(expected.first().isEmpty());
    EXPECT_EQ(GetRoomOccupation(1).Name, expected.first());
}

// Building 1: storey A above ground (declared 120 m², height 3) with rooms of 60 (cooling and
// heating room, heating-load room), 40 (heating only), 30 (heating-load only); storey B above ground
// (declared 50, height 3) with a cooling room of 10 x 8 m; storey C below ground (declared 200, height
// 4.5) with a heating-load room of 70 and an uncounted room of 15.
class BuildingStatistics : public UpperElements
{
protected:
    // Rooms carry three separate flags, and each statistic picks its rooms by one of them. The
    // rows combine the flags differently so that picking the wrong flag gives a different sum: in
    // storey A 60 for cooling, 100 for the heating rooms and 90 for the heating-load rooms.
    void SetUp() override
    {
        UpperElements::SetUp();
        m_project.ExecSQL({"insert into Building (ID, Name) values (1, 'B')"});
        m_project.ExecSQL(
            {"insert into Storey (ID, Name, parent_id, StoreyArea, StoreyHeight, IsBelowGroundStorey) "
             "values (10, 'A', 1, 120, 3, 0), (11, 'B', 1, 50, 3, 0), (12, 'C', 1, 200, 4.5, 1)"});
        m_project.ExecSQL(
            {"insert into Room (ID, parent_id, Area, ACRoomQuantity, ACHRoomQuantity, HLRoomQuantity, "
             "Height) values (100, 10, 60, 1, 1, 1, 3), (101, 10, 40, 0, 1, 0, 3), "
             "(102, 10, 30, 0, 0, 1, 2.8), (103, 11, 80, 1, 0, 0, 3), (104, 12, 70, 0, 0, 1, 3.04), "
             "(105, 12, 15, 0, 0, 0, 3)"});
        // Entered areas, except the 80 m² room, which is 10 x 8 m and keeps a stale Area from
        // before its sizes changed: it counts by its sizes.
        m_project.ExecSQL({"update Room set IsLWInputArea = 1"});
        m_project.ExecSQL({"update Room set IsLWInputArea = 0, Length = 10, Width = 8, Area = 0 where ID = 103"});
        // The objects are filled by hand, not loaded. The ID ties them to the rows the statistics
        // sum, and StoreyArea repeats what row 10 declares.
        m_building.ID = 1;
        m_storeyA.ID = 10;
        m_storeyA.StoreyArea = 120;
    }

    CBuilding m_building;
    CStorey m_storeyA;
};

// The conditioned area follows the design type: the rooms the air conditioning cools (A's 60 and
// B's 80 m²), or under the heating types the heated ones (A's 60 and 30, C's 70).
TEST_F(BuildingStatistics, TheConditionedAreaIsTheCooledOrTheHeatedRooms)
{
    m_parameters.DesignType = 3;
    // The argument selects the storeys: 0 above ground, 1 below ground, -1 both. Here 60 + 80 =
    // 140 lies wholly above ground, because storey C has no cooled room.
    EXPECT_EQ(m_building.GetRoomArea(-1), 140);
    EXPECT_EQ(m_building.GetRoomArea(0), 140);
    EXPECT_EQ(m_building.GetRoomArea(1), 0);
    EXPECT_EQ(m_storeyA.GetRoomArea(), 60);
    // -1 cannot be a real area, so an output that was left unset is noticed.
    double cooling = -1, heating = -1;
    m_building.GetCountedRoomAreas(cooling, heating);
    EXPECT_EQ(cooling, 140);
    EXPECT_EQ(heating, 100); // the rooms heated by the air conditioning: 60 and 40
    m_storeyA.GetCountedRoomAreas(cooling, heating);
    EXPECT_EQ(cooling, 60);
    EXPECT_EQ(heating, 100);

    // Under this type the rooms with the heating-load flag count: 60 + 30 in storey A and 70 in
    // storey C make 160. GetCountedRoomAreas then gives the same figure for cooling and heating.
    m_parameters.DesignType = 7;
    EXPECT_EQ(m_building.GetRoomArea(-1), 160);
    EXPECT_EQ(m_building.GetRoomArea(1), 70);
    EXPECT_EQ(m_storeyA.GetRoomArea(), 90);
    m_building.GetCountedRoomAreas(cooling, heating);
    EXPECT_EQ(cooling, 160);
    EXPECT_EQ(heating, 160);
}

// The building area is one figure whatever the design type: each storey the larger of its declared
// area and all its rooms (A: 120 against 130, B: 50 against 80, C: 200 against 85), the building
// the larger of its declared areas and its storeys' above and below ground.
TEST_F(BuildingStatistics, TheBuildingAreaCountsEveryRoomUnderEveryDesignType)
{
    for (int designType : {3, 7}) {
        SCOPED_TRACE(designType);
        m_parameters.DesignType = designType;
        // Set back to zero in each pass, since the end of the previous pass leaves 250 and 50 in
        // the object.
        m_building.OverGroundBuildingArea = 0;
        m_building.BelowGroundBuildingArea = 0;
        EXPECT_EQ(m_storeyA.GetAllRoomArea(), 130);
        EXPECT_EQ(m_storeyA.GetBuildingArea(), 130);
        // Each storey is raised to its rooms before the sum is taken: max(120, 130) + max(50, 80)
        // = 210. The declared areas alone would give 170.
        EXPECT_EQ(m_building.GetStoreyAreaSum(0), 210);
        EXPECT_EQ(m_building.GetStoreyAreaSum(1), 200);
        EXPECT_EQ(m_building.GetBuildingArea(-1), 410);
        m_building.OverGroundBuildingArea = 250;
        m_building.BelowGroundBuildingArea = 50;
        EXPECT_EQ(m_building.GetBuildingArea(0), 250);
        EXPECT_EQ(m_building.GetBuildingArea(1), 200);
        // The larger value is chosen on each side of the ground first and then added: max(250,
        // 210) + max(50, 200) = 450. Comparing the totals, 300 against 410, would give 410.
        EXPECT_EQ(m_building.GetBuildingArea(-1), 450);
        // The default index basis is the building area (1); 0 takes the conditioned rooms.
        EXPECT_EQ(m_building.GetIndexArea(-1), 450);
        // Here -1 stands for the default basis, not for both sides of the ground as in
        // GetBuildingArea.
        EXPECT_EQ(m_storeyA.GetIndexArea(-1), 130);
        double cooling = -1, heating = -1;
        m_building.GetLoadIndexAreas(cooling, heating, 1);
        EXPECT_EQ(cooling, 450);
        EXPECT_EQ(heating, 450);
        m_storeyA.GetLoadIndexAreas(cooling, heating, 1);
        EXPECT_EQ(cooling, 130);
        EXPECT_EQ(heating, 130);
        // Basis 0 brings the design type back in. For type 3 the cooled 60 and the heated 60 + 40
        // differ; for type 7 both figures are the 60 + 30 heating-load rooms.
        m_storeyA.GetLoadIndexAreas(cooling, heating, 0);
        EXPECT_EQ(cooling, designType == 3 ? 60 : 90);
        EXPECT_EQ(heating, designType == 3 ? 100 : 90);
    }
}

TEST_F(BuildingStatistics, EmptyBuildingGivesZeroAndTheDeclaredAreas)
{
    m_parameters.DesignType = 3;
    CBuilding empty;
    // No storey has parent 2, so each sum runs over no rows and has to come out as 0, not as an
    // error.
    empty.ID = 2;
    empty.OverGroundBuildingArea = 900;
    empty.BelowGroundBuildingArea = 100;
    EXPECT_EQ(empty.GetRoomArea(-1), 0);
    EXPECT_EQ(empty.GetStoreyAreaSum(-1), 0);
    EXPECT_EQ(empty.GetStoreyHeightSum(0), 0);
    EXPECT_EQ(empty.GetIndexArea(0), 0);
    // With no storeys the declared areas decide: 900 + 100. Basis 0 above stays at 0, as there are
    // no rooms to count.
    EXPECT_EQ(empty.GetIndexArea(1), 1000);
}

// A storey whose below-ground flag is not given (NULL, as other tools write it) stands above ground,
// as the storey page shows it: in every sum of the building by ground, not in neither.
TEST_F(BuildingStatistics, AStoreyWithoutItsBelowGroundFlagStandsAboveGround)
{
    m_parameters.DesignType = 3;
    struct SCase
    {
        const char* Flag;
        double HeightAbove, HeightBelow, AreaAbove, AreaBelow, RoomsAbove;
        int StoreysAbove;
    };
    // Storey 13: 4.5 m high, 90 m² declared, a cooled room of 25 m².
    const SCase cases[] = {
        {"NULL", 10.5, 4.5, 300, 200, 165, 3},
        {"0", 10.5, 4.5, 300, 200, 165, 3},
        {"1", 6, 9, 210, 290, 140, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Flag);
        // The same IDs are inserted again in each pass, so the rows of the pass before have to go
        // first. In the first pass there is nothing to delete.
        m_project.ExecSQL({"delete from Room where ID = 106"});
        m_project.ExecSQL({"delete from Storey where ID = 13"});
        // The flag is put into the statement as text so that NULL arrives as the SQL keyword and
        // not as a string.
        m_project.ExecSQL({QStringLiteral("insert into Storey (ID, Name, parent_id, StoreyArea, StoreyHeight, "
                                          "IsBelowGroundStorey) values (13, 'D', 1, 90, 4.5, %1)")
                               .arg(QLatin1String(c.Flag))});
        m_project.ExecSQL({"insert into Room (ID, parent_id, Area, IsLWInputArea, ACRoomQuantity, "
                           "ACHRoomQuantity, HLRoomQuantity, Height) values (106, 13, 25, 1, 1, 0, 0, 3)"});
        EXPECT_EQ(m_building.GetStoreyHeightSum(0), c.HeightAbove);
        EXPECT_EQ(m_building.GetStoreyHeightSum(1), c.HeightBelow);
        EXPECT_EQ(m_building.GetStoreyAreaSum(0), c.AreaAbove);
        EXPECT_EQ(m_building.GetStoreyAreaSum(1), c.AreaBelow);
        EXPECT_EQ(m_building.GetRoomArea(0), c.RoomsAbove);
        EXPECT_EQ(m_building.GetAboveGroundStoreyCount(), c.StoreysAbove);
    }
}

TEST_F(BuildingStatistics, BuildingHeightRisesToTheStoreysAboveGround)
{
    m_project.ExecSQL(
        {"insert into Storey (ID, parent_id, StoreyHeight, IsBelowGroundStorey) values (13, 1, 4.5, 0)"});
    // Storeys A and B with 3 each and the new one with 4.5 make 10.5. Storey C's 4.5 counts only
    // below ground, and -1 gives the two together.
    EXPECT_EQ(m_building.GetStoreyHeightSum(0), 10.5);
    EXPECT_EQ(m_building.GetStoreyHeightSum(1), 4.5);
    EXPECT_EQ(m_building.GetStoreyHeightSum(-1), 15);
    m_building.BuildingHeight = 9;
    // The height is only ever raised: 9 becomes 10.5, while the 12 below, already more than the
    // storeys need, stays. The new height is both returned and kept in the object, so the field
    // may change even when the result is ignored.
    EXPECT_EQ(m_building.UpdateBuildingHeight(0), 10.5);
    EXPECT_EQ(m_building.BuildingHeight, 10.5);
    m_building.BuildingHeight = 12;
    EXPECT_EQ(m_building.UpdateBuildingHeight(0), 12);
}

TEST_F(BuildingStatistics, StoreyHeightChangeMovesTheRoomsAtTheOldHeight)
{
    CStorey storeyC;
    storeyC.ID = 12;
    // The new height comes first, the old one second, and the result is the number of rooms moved.
    // Rooms 100 and 101 stand at 3 and move; room 102 at 2.8 was given its own height and stays.
    EXPECT_EQ(m_storeyA.ChangeRoomHeights(3.3, 3), 2);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Height from Room where parent_id = 10 order by ID")),
              (QStringList{QStringLiteral("3.3"), QStringLiteral("3.3"), QStringLiteral("2.8")}));
    // Heights compare as numbers, not as one-decimal texts: the room of 3.04 moves with a storey
    // of 3.04, the room of 3 stays; then both rooms of 3.25 move with a storey of 3.25.
    EXPECT_EQ(storeyC.ChangeRoomHeights(3.25, 3.04), 1);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Height from Room where parent_id = 12 order by ID")),
              (QStringList{QStringLiteral("3.25"), QStringLiteral("3")}));
    // Brings room 105 to the height room 104 has just reached, so the next call must find two
    // rooms.
    m_project.ExecSQL({"update Room set Height = 3.25 where ID = 105"});
    EXPECT_EQ(storeyC.ChangeRoomHeights(3.5, 3.25), 2);
    // Rooms of other storeys stay.
    EXPECT_EQ(ProjectReal(QStringLiteral("select Height from Room where ID = 103")), 3);
}

TEST_F(BuildingStatistics, AFailingHeightChangeRaises)
{
    // The trigger fires for each updated row, so the call below needs rooms that really match:
    // storey A has two at height 3.
    m_project.ExecSQL({"create trigger no_height before update of Height on Room begin select raise(abort, "
                       "'locked'); end"});
    try {
        m_storeyA.ChangeRoomHeights(3.3, 3);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // Only the beginning is compared, because the database's own error text follows it.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("执行数据发生异常:\n"))) << e.Message().toStdString();
    }
}

TEST_F(BuildingStatistics, AFailingStatementRaisesTheQueryMessage)
{
    m_parameters.DesignType = 3;
    // Without the table the query itself fails. That must raise an exception instead of passing
    // for an area of 0, and its message begins differently from that of a failed update.
    m_project.ExecSQL({"drop table Room"});
    try {
        m_building.GetRoomArea(-1);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("查询SQL发生异常:\n")))
            << e.Message().toStdString();
    }
}

TEST_F(UpperElements, FolderAndProjectCoordinates)
{
    CSubTree folder;
    // SetDefaults has to reset this to 0, while Y0 is set after it and stays.
    folder.X0 = 7;
    ASSERT_TRUE(folder.SetDefaults());
    folder.Y0 = 2.5;
    double x = 1, y = 2, z = 3, x0 = 4, y0 = 5, z0 = 6;
    // A folder has an origin but no position of its own: it fills x0, y0 and z0 and leaves the
    // first three arguments as the caller set them.
    folder.GetCoordinates(x, y, z, x0, y0, z0);
    EXPECT_EQ((std::vector<double>{x, y, z, x0, y0, z0}), (std::vector<double>{1, 2, 3, 0, 2.5, 0}));

    CEleAttrs attrs;
    folder.ExchangeAttrs(attrs);
    QStringList names;
    for (const CEleAttr* attr : attrs.Attributes())
        names << attr->Name;
    EXPECT_EQ(names, (QStringList{"Status", "X0", "Y0", "Z0"}));

    CProject project;
    // The project changes none of the six, so the values from the folder call are still there.
    project.GetCoordinates(x, y, z, x0, y0, z0);
    EXPECT_EQ((std::vector<double>{x, y, z, x0, y0, z0}), (std::vector<double>{1, 2, 3, 0, 2.5, 0}));

    CRoom room;
    room.Coord = {1, 2, 3, 4, 5, 6}; // X0 Y0 Z0 X Y Z
    room.GetCoordinates(x, y, z, x0, y0, z0);
    // The out arguments take the position first and the origin second, the reverse of the order in
    // Coord. Six different numbers make a mix-up visible.
    EXPECT_EQ((std::vector<double>{x, y, z, x0, y0, z0}), (std::vector<double>{4, 5, 6, 1, 2, 3}));
}

// The layers above, recorded.
class FakeHost : public CProjectDataHost
{
public:
    // An empty path stands for no open project file, which is how the tests begin.
    QString ProjectFilePath() const override { return m_path; }
    void ShowCoordinateMode(bool relative) override { m_calls << (relative ? "relative" : "absolute"); }
    void ClearRunSchemes() override { m_calls << "clear"; }
    void LoadRunSchemeFile(const QString& fileName) override { m_calls << "load " + fileName; }
    // Notes the call together with whether the file was there at that moment, as 1 or 0, and does
    // so before a failure is raised. It writes nothing itself, so any change to the file on disk
    // would come from the caller.
    void SaveRunSchemeFile(const QString& fileName) override
    {
        m_calls << QStringLiteral("save %1 %2").arg(fileName).arg(QFile::exists(fileName));
        if (m_saveFails)
            throw Exception(QStringLiteral("fwrite string error"));
    }
    QString m_path;
    QStringList m_calls;
    bool m_saveFails = false;
};

class ProjectParameters : public UpperElements
{
protected:
    void SetUp() override
    {
        UpperElements::SetUp();
        CProjectData::SetHost(&m_host);
        // The hours per row are static and outlive a test. Starting from 0 shows whether a load
        // really set them.
        CProjectData::SetMaxTime(0);
    }
    // The host is held by a static pointer, and m_host ends with the fixture, so the pointer has
    // to be taken back.
    void TearDown() override { CProjectData::SetHost(nullptr); }

    FakeHost m_host;
};

TEST_F(ProjectParameters, BlankProjectLoadsItsRow)
{
    // Values the load must replace, so that the results below are known to come from the row.
    m_parameters.DesignType = 8;
    m_parameters.MonthCheck[4] = 1;
    m_parameters.LoadProjectData();
    EXPECT_EQ(m_parameters.DesignType, 3);
    EXPECT_EQ(m_parameters.TimeEnd, 23);
    EXPECT_EQ(m_parameters.HourfromMaximumLoad, 12);
    EXPECT_EQ(m_parameters.yeartotal_fromtime, 7);
    EXPECT_EQ(m_parameters.yeartotal_totime, 16);
    EXPECT_EQ(m_parameters.MonthCheck[4], 0);
    EXPECT_EQ(m_parameters.DesignDate, QDate(1899, 12, 30));
    // The blank project holds the registry row: the output tables use 24 hours per row.
    EXPECT_EQ(CProjectData::MaxTime(), 24);
    // The order matters: coordinate mode first, then the old schemes are dropped. No load follows,
    // because the host has no project path yet.
    EXPECT_EQ(m_host.m_calls, (QStringList{"absolute", "clear"}));
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
}

TEST_F(ProjectParameters, SavedFieldsReadBackUnchanged)
{
    // Both kinds of quotes and Chinese text have to reach the row unharmed, which would fail if
    // the value were pasted into the SQL unescaped.
    m_parameters.ProjectName = QStringLiteral("O'Brien's \"大厦\"");
    m_parameters.Designer = QStringLiteral("张'三");
    // Text that looks like a number must come back as text.
    m_parameters.NodeFullPath = QStringLiteral("1234");
    m_parameters.DesignDate = QDate(2024, 2, 29);
    m_parameters.X = 12.346;
    // The sum is not exactly 0.3 in binary, so rounding to a few digits on the way to the row
    // would break the equality check below.
    m_parameters.Z0 = 0.1 + 0.2;
    m_parameters.Unit = 1;
    m_parameters.OutputTo = 5;
    m_parameters.StatisticalStyle = 1;
    m_parameters.yeartotal_output = 0;
    m_parameters.MonthCheck[0] = m_parameters.MonthCheck[11] = 1;
    m_parameters.DayCheck[364] = 7; // any non-zero flag is chosen
    // Day index 58 is set and its neighbour 57 is checked as well, so texts shifted by one place
    // would be noticed.
    m_parameters.DayCheck_Total[58] = 1;
    m_parameters.SaveProjectData();
    // The flags are stored as one character per month or day at full length, whatever is chosen.
    // January and December give 1, ten zeros and 1.
    EXPECT_EQ(
        ProjectColumn(QStringLiteral("select length(MonthCheck) || ',' || length(DayCheck) || ',' || "
                                     "length(MonthCheck_Total) || ',' || length(DayCheck_Total) || ',' || "
                                     "MonthCheck || ',' || DesignDate from ProjectParameter")),
        QStringList{QStringLiteral("12,365,12,365,100000000001,2024-02-29")});

    // A second object with another dataset, so the values compared are read from the database and
    // not left over from the saving object.
    CProjectData loaded;
    loaded.DataSet = &m_project.qryTemp;
    loaded.LoadProjectData();
    EXPECT_EQ(loaded.ProjectName, m_parameters.ProjectName);
    EXPECT_EQ(loaded.Designer, m_parameters.Designer);
    EXPECT_EQ(loaded.NodeFullPath, QStringLiteral("1234"));
    EXPECT_EQ(loaded.DesignDate, QDate(2024, 2, 29));
    // Coordinates keep every digit.
    EXPECT_EQ(loaded.X, 12.346);
    EXPECT_EQ(loaded.Z0, 0.1 + 0.2);
    EXPECT_EQ(loaded.Unit, 1);
    EXPECT_EQ(loaded.OutputTo, 5);
    EXPECT_EQ(loaded.StatisticalStyle, 1);
    EXPECT_EQ(loaded.yeartotal_output, 0);
    EXPECT_EQ(loaded.MonthCheck, m_parameters.MonthCheck);
    // The 7 was stored as a plain 1, so the number itself is lost on a round trip.
    EXPECT_EQ(loaded.DayCheck[364], 1);
    EXPECT_EQ(loaded.DayCheck_Total[58], 1);
    EXPECT_EQ(loaded.DayCheck_Total[57], 0);
}

TEST_F(ProjectParameters, CheckTextsOfAnyLengthLoad)
{
    // One kind of odd text for each column: too short, too long, with letters, and null.
    m_project.ExecSQL(
        {"update ProjectParameter set MonthCheck = '101', DayCheck = ?, MonthCheck_Total = 'x1y1', "
         "DayCheck_Total = null, Coordinate = 2",
         {QString(400, QLatin1Char('1'))}});
    // Filled with ones beforehand, since a null text has to clear the flags instead of leaving the
    // old ones.
    m_parameters.DayCheck_Total.fill(1);
    m_parameters.LoadProjectData();
    // In '101' the first and third characters choose months 0 and 2, and the nine missing ones
    // count as not chosen.
    std::array<int, 12> months{};
    months[0] = months[2] = 1;
    EXPECT_EQ(m_parameters.MonthCheck, months);
    months = {};
    // A letter counts as not chosen but keeps its place, so 'x1y1' gives months 1 and 3.
    months[1] = months[3] = 1;
    EXPECT_EQ(m_parameters.MonthCheck_Total, months);
    // The text has 400 ones; the 35 beyond the last day are dropped and must not be written past
    // the array.
    EXPECT_EQ(std::count(m_parameters.DayCheck.begin(), m_parameters.DayCheck.end(), 1), 365);
    EXPECT_EQ(std::count(m_parameters.DayCheck_Total.begin(), m_parameters.DayCheck_Total.end(), 0), 365);
    EXPECT_EQ(m_host.m_calls.value(0), QStringLiteral("relative"));
}

TEST_F(ProjectParameters, OlderRowsAndMissingRows)
{
    // No registry row: the hours per row keep their value.
    m_project.ExecSQL({"delete from tbl_registry where f_key = 'maxtime'"});
    // A project from before the annual statistics.
    m_project.ExecSQL({"alter table ProjectParameter drop column yeartotal_totime"});
    m_project.ExecSQL({"update ProjectParameter set ProjectName = 'old'"});
    m_parameters.LoadProjectData();
    // Still the 0 from SetUp, since there was no registry value to replace it.
    EXPECT_EQ(CProjectData::MaxTime(), 0);
    EXPECT_EQ(m_parameters.ProjectName, QStringLiteral("old"));
    EXPECT_EQ(m_parameters.yeartotal_fromtime, 7);
    // The missing column raises nothing here, and the annual statistics end up with their usual
    // values.
    EXPECT_EQ(m_parameters.yeartotal_totime, 16);
    EXPECT_EQ(m_parameters.yeartotal_output, 1);

    // An empty table keeps the previous project's values, and still renews the schemes.
    m_project.ExecSQL({"delete from ProjectParameter"});
    const QString project = m_folder.File("User/Test.VLZ");
    // Only its existence matters: the load looks for a scheme file with the project's name beside
    // the project file.
    QFile run(QDir(m_folder.File("User")).filePath("Test.run"));
    ASSERT_TRUE(run.open(QIODevice::WriteOnly));
    run.close();
    m_host.m_path = project;
    // Drops the calls recorded by the first load, so that the list below belongs to the second
    // alone.
    m_host.m_calls.clear();
    m_parameters.LoadProjectData();
    EXPECT_EQ(m_parameters.ProjectName, QStringLiteral("old"));
    // No coordinate mode is shown this time, as there was no row to take it from. The schemes are
    // cleared before the file is loaded, so those of the previous project do not remain.
    EXPECT_EQ(m_host.m_calls, (QStringList{"clear", "load " + run.fileName()}));
}

// Unlike the annual statistics columns, this one is required. Fields are assigned one after
// another as they are read, so an exception leaves the object half loaded: the new name beside the
// old design type. The host is not called, so the run schemes stay as they were.
TEST_F(ProjectParameters, AMissingColumnEndsTheLoad)
{
    m_project.ExecSQL({"alter table ProjectParameter drop column HourInterval"});
    m_project.ExecSQL({"update ProjectParameter set ProjectName = 'new', DesignType = 6"});
    EXPECT_THROW(m_parameters.LoadProjectData(), Exception);
    EXPECT_EQ(m_parameters.ProjectName, QStringLiteral("new"));
    EXPECT_EQ(m_parameters.DesignType, 3); // read after the missing column
    EXPECT_TRUE(m_host.m_calls.isEmpty());
}

TEST_F(ProjectParameters, SavingRewritesTheSchemeFileOfTheOpenProjectOnly)
{
    // Without a project path there is no scheme file to write, and the row is saved without
    // calling the host.
    m_parameters.SaveProjectData();
    EXPECT_TRUE(m_host.m_calls.isEmpty());

    const QString runFile = QDir(m_folder.File("User")).filePath("Test.run");
    QFile run(runFile);
    ASSERT_TRUE(run.open(QIODevice::WriteOnly));
    // Known content, so that the file can be compared after the failed save.
    run.write("schemes");
    run.close();
    m_host.m_path = m_folder.File("User/Test.VLZ");
    m_parameters.SaveProjectData();
    // The writer replaces the old file itself, once the new one is whole.
    EXPECT_EQ(m_host.m_calls, QStringList{QStringLiteral("save %1 1").arg(runFile)});

    // A write that fails loses nothing: the schemes saved before are still there.
    m_host.m_saveFails = true;
    // The host's exception reaches the caller instead of being swallowed.
    EXPECT_THROW(m_parameters.SaveProjectData(), Exception);
    // The failing host wrote nothing, so the old text proves that SaveProjectData neither removes
    // nor empties the file before handing over to the writer.
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    EXPECT_EQ(run.readAll(), QByteArray("schemes"));
}

// A plain TEST, because the function is static and works on the path text alone, with no project
// or host.
TEST(ProjectDataFiles, SchemeFileNameReplacesTheExtension)
{
    EXPECT_EQ(CProjectData::RunFileName("/a/b/Office.VLZ"), QStringLiteral("/a/b/Office.run"));
    // A dot in a folder name is not taken for an extension: the name has none, so ".run" is added.
    // In the next case only the part after the last dot is replaced.
    EXPECT_EQ(CProjectData::RunFileName("/a/b.c/Office"), QStringLiteral("/a/b.c/Office.run"));
    EXPECT_EQ(CProjectData::RunFileName("/a/Office.v2.VLZ"), QStringLiteral("/a/Office.v2.run"));
}

} // namespace
