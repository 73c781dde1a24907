// Walls, windows and doors: their columns in order and positions, what a new one starts with, where it takes
// the storey height and the room's winter flag from, and the area of a wall's openings.
#include "tests/model/ModelFixture.h"

#include "model/CBasementWall.h"
#include "model/CEleAttrs.h"
#include "model/CElementManage.h"
#include "model/CGapWall.h"
#include "model/CGlassCurtainWall.h"
#include "model/CInsideDoor.h"
#include "model/CInsideWall.h"
#include "model/CInsideWindow.h"
#include "model/CMaterialParamNameList.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/TInitalizationManage.h"
#include "platform/core/Exception.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Ancestors by type, as the tree would hand them out.
class AncestorNode : public CElementNode
{
public:
    int ParentElementId() const override { return -1; }
    QString NodePath() const override { return QStringLiteral("工程~楼~层~房间~墙"); }
    // Looks the type up with find, so asking for an absent type adds no entry and gives nullptr.
    // The storey test relies on this when it erases key 2.
    CElementBase* AncestorElement(int type) const override
    {
        const auto it = ancestors.find(type);
        return it == ancestors.end() ? nullptr : it->second;
    }
    // Borrowed pointers: the map owns nothing, so whatever is put in it has to outlive the node.
    std::map<int, CElementBase*> ancestors;
};

// Stand-ins for the storey and the room: only the columns the walls read.
class StoreyStub : public CElementBase
{
public:
    StoreyStub() : CElementBase(2) {}
    void ExchangeAttrs(CEleAttrs& attrs) override
    {
        // The base columns are exchanged first and the stub's own column after them, under the
        // exact name StoreyHeight. Changing the field is enough for the next exchange to carry the
        // new value.
        CElementBase::ExchangeAttrs(attrs);
        EleAttrsExchangeDouble(attrs, QStringLiteral("StoreyHeight"), StoreyHeight);
    }
    double StoreyHeight = 3;
};

// A Height of 0 means the room has no height of its own and leaves the walls to the storey. That
// is the starting value here, so tests that set only the storey height are not disturbed by the
// room.
class RoomStub : public CElementBase
{
public:
    RoomStub() : CElementBase(3) {}
    void ExchangeAttrs(CEleAttrs& attrs) override
    {
        CElementBase::ExchangeAttrs(attrs);
        EleAttrsExchangeInt(attrs, QStringLiteral("IsWinter_Heat_Transfer"), IsWinter_Heat_Transfer);
        EleAttrsExchangeDouble(attrs, QStringLiteral("Height"), Height);
    }
    int IsWinter_Heat_Transfer = 1;
    double Height = 0;
};

// The nine classes by type code (independent of the program's factory).
std::unique_ptr<CElementBase> CreateWall(int type)
{
    // The tests pass plain numbers such as 9 or 13, which have to match these TypeCode constants.
    // Any other number yields nullptr.
    switch (type) {
    case COutsideWall::TypeCode:
        return std::make_unique<COutsideWall>();
    case COutsideWindow::TypeCode:
        return std::make_unique<COutsideWindow>();
    case COutsideDoor::TypeCode:
        return std::make_unique<COutsideDoor>();
    case CGlassCurtainWall::TypeCode:
        return std::make_unique<CGlassCurtainWall>();
    case CInsideWall::TypeCode:
        return std::make_unique<CInsideWall>();
    case CInsideWindow::TypeCode:
        return std::make_unique<CInsideWindow>();
    case CInsideDoor::TypeCode:
        return std::make_unique<CInsideDoor>();
    case CGapWall::TypeCode:
        return std::make_unique<CGapWall>();
    case CBasementWall::TypeCode:
        return std::make_unique<CBasementWall>();
    default:
        return nullptr;
    }
}

// Runs the element's own exchange into an empty attribute set and copies out the names in the
// order Attributes() holds them. The names are copies, so the list stays valid after attrs is
// gone.
QStringList ColumnsOf(CElementBase& element)
{
    CEleAttrs attrs;
    element.ExchangeAttrs(attrs);
    QStringList names;
    for (const CEleAttr* attr : attrs.Attributes())
        names << attr->Name;
    return names;
}

class WallElements : public ModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the loads below read its m_sysParam and m_project.
        ModelFixture::SetUp();
        m_registry.LoadElementTypes(m_sysParam.ElementBasePerformance);
        m_defaults.Load(m_project.Initialization);
        m_names.SetDataSet(&m_project.MaterialParamTable);
        // The keys are the numbers the stubs pass to CElementBase: 2 for the storey, 3 for the
        // room.
        m_node.ancestors[2] = &m_storey;
        m_node.ancestors[3] = &m_room;
    }

    // A new element of the type with its defaults, under the stand-in storey and room when placed.
    std::unique_ptr<CElementBase> New(int type, bool placed)
    {
        // The type has to be one of the codes CreateWall knows, because the result is used without
        // a null check.
        std::unique_ptr<CElementBase> element = CreateWall(type);
        // The node has to be set before SetDefaults, which reaches the storey and the room through
        // it. Unplaced elements keep the Node they were constructed with.
        if (placed)
            element->Node = &m_node;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(element->SetDefaults());
        return element;
    }

    // Runs any statement, not just inserts; the query failure test drops a table through it.
    int Insert(const QString& sql) { return m_project.ExecSQL(CSQLStatement(sql)); }

    CElementManage m_registry;
    TInitalizationManage m_defaults;
    CMaterialParamNameList m_names;
    StoreyStub m_storey;
    RoomStub m_room;
    // Declared after the two stubs it points to, so it is destroyed before them.
    AncestorNode m_node;
};

} // namespace

TEST_F(WallElements, ColumnsAreExchangedInTheTablesOrder)
{
    // The expected text is glued together from pieces, so head ends with a space and shading
    // begins with one. Without them two column names would run together.
    const QString head = QStringLiteral("Name Status X0 Y0 Z0 X Y Z ");
    const QString shading = QStringLiteral(
        " ShieldType InsideShieldMaterials OutsideShield_B OutsideShield_H OutsideShield_l OutsideShield_m"
        " OutsideShield_f OutsideShield_g");
    // The second size column differs by type: Height for the outside elements, curtain, inside and
    // gap walls, Width for inside windows, inside doors and basement walls. The opening area test
    // depends on the same difference.
    const std::pair<int, QString> cases[] = {
        {9, "material_id OutsideWallName Direction IsLWInputArea Length Height Area Direction_Angle"},
        {10, "material_id OutsideWindowName Quantity AirSupplyType ApertureLength IsLWInputArea Length "
             "Height Area" +
                 shading},
        {11,
         "material_id OutsideDoorName Quantity AirSupplyType ApertureLength IsColdAir DoorType IsLWInputArea "
         "Length Height Area" +
             shading},
        {12, "material_id GlassCurtainWallName Direction IsLWInputArea Length Height Area AirSupplyType "
             "ShieldType "
             "InsideShieldMaterials Direction_Angle"},
        {13, "material_id InsideWallName AdjacentRoomStatus AdjacentRoomStatus_Heating AdjacentRoomName "
             "IsLWInputArea Length Height Area Winter_NearRoomDeltaT Summer_NearRoomDeltaT Coefficient "
             "Temperature_Range Winter_Heat_Transfer TransHeat_Between AdjacentRoomID"},
        {14, "material_id InsideWindowName Quantity IsLWInputArea Length Width Area"},
        {15, "material_id InsideDoorName Quantity IsLWInputArea Length Width Area"},
        {24, "material_id GapWallName GapWallType IsLWInputArea Length Height Area"},
        // The name first and material_id last, unlike its siblings.
        {29, "BasementWallName IsLWInputArea Length Width Area material_id"},
    };
    for (const auto& [type, columns] : cases) {
        std::unique_ptr<CElementBase> element = CreateWall(type);
        ASSERT_TRUE(element) << type;
        // Comparing one joined string checks names, order and number of columns at once.
        EXPECT_EQ(ColumnsOf(*element).join(' '), head + columns) << type;

        // Positions come back as X, Y, Z, X0, Y0, Z0.
        const char* coordinates[] = {"X0", "Y0", "Z0", "X", "Y", "Z"};
        // Writes 1 to 6 in the order of coordinates, so X0 is 1 and X is 4. As every value is
        // different, any two swapped positions show up in the 4, 5, 6, 1, 2, 3 expected below.
        for (int i = 0; i < 6; ++i)
            element->SetAttribute(QString::fromLatin1(coordinates[i]), QString::number(i + 1));
        double v[6] = {};
        element->GetCoordinates(v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{4, 5, 6, 1, 2, 3})) << type;
    }
}

TEST_F(WallElements, NewElementsTakeTheDefaultConstructionAndTheirTablesStartingValues)
{
    // The blank project's defaults name record 1 of each library. Each library gets records named
    // after itself, so a lookup in the wrong library shows.
    const struct
    {
        int type;
        const char* library;
        QStringList values; // column=value after SetDefaults
    } cases[] = {
        {9, "OutsideWall_Lib", {"Direction=1", "IsLWInputArea=0", "Height=0", "Area=0", "Direction_Angle=0"}},
        {10, "OutsideWindow_Lib", {"Quantity=1", "AirSupplyType=1", "ApertureLength=0", "ShieldType=0"}},
        {11, "OutsideDoor_Lib", {"Quantity=1", "AirSupplyType=1", "IsColdAir=0", "DoorType=0"}},
        {12, "GlassCurtainWall_Lib", {"Direction=1", "AirSupplyType=1", "Height=0", "ShieldType=0"}},
        {13, "InsideWall_Lib", {"AdjacentRoomID=-1", "Winter_Heat_Transfer=1", "Coefficient=0", "Height=0"}},
        {14, "InsideWindow_Lib", {"Quantity=1", "Width=0", "Area=0"}},
        {15, "InsideDoor_Lib", {"Quantity=1", "Width=0", "Area=0"}},
        {24, "GapWall_Lib", {"GapWallType=0", "Height=0"}},
        {29, "BasementWall_Lib", {"Width=0", "Area=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CElementBase> element = CreateWall(c.type);
        // A stale name and status are planted first, so the checks below pass only if SetDefaults
        // really overwrites them.
        element->Name = QStringLiteral("旧名");
        element->Status = 0;
        // No node is set on these elements, which is why the table expects Height=0 even for walls
        // that would otherwise take the storey height.
        ASSERT_TRUE(element->SetDefaults());
        EXPECT_EQ(element->Name, QString());
        EXPECT_EQ(element->Status, 1);
        EXPECT_EQ(element->GetAttribute(QStringLiteral("material_id")), QStringLiteral("1"));
        const QString library = QString::fromLatin1(c.library);
        // Dropping the last four characters, "_Lib", turns OutsideWall_Lib into OutsideWall and
        // gives the column OutsideWallName.
        const QString nameColumn = library.chopped(4) + QStringLiteral("Name");
        EXPECT_EQ(element->GetAttribute(nameColumn), QString()); // the library is still empty
        // Record 2 is inserted before record 1, so a lookup that took the first row and not the
        // matching ID would return the wrong name. Each %1 is replaced by the library name.
        Insert(QStringLiteral("insert into %1 (ID, Name) values (2, '%1 二'), (1, '%1 一')").arg(library));
        ASSERT_TRUE(element->SetDefaults());
        EXPECT_EQ(element->GetAttribute(nameColumn), library + QStringLiteral(" 一"));
        for (const QString& pair : c.values) {
            // "Direction=1" splits into the column Direction and the expected text 1.
            const QString column = pair.section('=', 0, 0);
            EXPECT_EQ(element->GetAttribute(column), pair.section('=', 1)) << column.toStdString();
        }
    }
}

TEST_F(WallElements, StoreyHeightGoesToOutsideCurtainAndInsideWallsButNotGapWalls)
{
    m_storey.StoreyHeight = 3.2;
    EXPECT_EQ(static_cast<COutsideWall&>(*New(9, true)).Height, 3.2);
    EXPECT_EQ(static_cast<CGlassCurtainWall&>(*New(12, true)).Height, 3.2);
    EXPECT_EQ(static_cast<CInsideWall&>(*New(13, true)).Height, 3.2);
    EXPECT_EQ(static_cast<CGapWall&>(*New(24, true)).Height, 0.0);

    // Kept in a variable because the reference below is used over several statements. In the
    // one-line checks above, the temporary element lives just until the end of its own statement.
    const auto wall = New(9, true);
    const auto& outside = static_cast<COutsideWall&>(*wall);
    EXPECT_EQ(outside.Direction, 1);
    EXPECT_EQ(outside.Area, 0.0);

    // Taken at full precision, not through a rounded text.
    m_storey.StoreyHeight = 0.1 + 0.2;
    // The sum is 0.30000000000000004 as a double, so a height passed through text as 0.3 would
    // fail this exact comparison.
    EXPECT_EQ(static_cast<COutsideWall&>(*New(9, true)).Height, 0.1 + 0.2);

    // A node without a storey above gives 0, as no node does.
    m_node.ancestors.erase(2);
    // The room is still attached with height 0, so it supplies nothing either. The erased entry
    // does not affect other tests, as each one gets a new fixture.
    EXPECT_EQ(static_cast<COutsideWall&>(*New(9, true)).Height, 0.0);
}

// A room higher or lower than its storey (4.5 m or 2.8 m under 3 m): its new walls stand its height.
TEST_F(WallElements, NewWallsTakeTheirRoomsHeightWhereTheRoomHasOne)
{
    m_storey.StoreyHeight = 3;
    // One height above the storey's 3 and one below it, so taking the larger or the smaller of the
    // two would fail in one of the rounds.
    for (const double room : {4.5, 2.8}) {
        m_room.Height = room;
        EXPECT_EQ(static_cast<COutsideWall&>(*New(9, true)).Height, room);
        EXPECT_EQ(static_cast<CGlassCurtainWall&>(*New(12, true)).Height, room);
        EXPECT_EQ(static_cast<CInsideWall&>(*New(13, true)).Height, room);
    }
    // A room without a height leaves it to the storey.
    m_room.Height = 0;
    EXPECT_EQ(static_cast<CInsideWall&>(*New(13, true)).Height, 3.0);
}

TEST_F(WallElements, InsideWallTakesTheRoomsWinterHeatTransferFlag)
{
    // Zero is the telling case: a wall without a room starts with 1, so only a 0 proves that the
    // flag was read from the room.
    m_room.IsWinter_Heat_Transfer = 0;
    auto off = New(13, true);
    EXPECT_FALSE(static_cast<CInsideWall&>(*off).Winter_Heat_Transfer);
    EXPECT_EQ(static_cast<CInsideWall&>(*off).AdjacentRoomID, -1);
    EXPECT_EQ(off->GetAttribute(QStringLiteral("Winter_Heat_Transfer")), QStringLiteral("0"));

    m_room.IsWinter_Heat_Transfer = 1;
    EXPECT_TRUE(static_cast<CInsideWall&>(*New(13, true)).Winter_Heat_Transfer);
    // Without a tree node the transfer is counted.
    EXPECT_TRUE(static_cast<CInsideWall&>(*New(13, false)).Winter_Heat_Transfer);
}

TEST_F(WallElements, BadDefaultsRaiseAndAnUnknownConstructionLeavesTheNameEmpty)
{
    // Text that is no number, an empty value and a fraction: a construction default has to be a
    // whole number, and each of these must raise.
    const std::pair<const char*, const char*> bad[] = {
        {"OutsideWallName", "abc"}, {"OutsideWallName", ""}, {"OutsideWallName", "1.5"}};
    for (const auto& [name, value] : bad) {
        m_defaults.SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
        COutsideWall wall;
        EXPECT_THROW(wall.SetDefaults(), Exception) << value;
    }

    // The windows, doors and curtain walls also need the air-supply default.
    m_defaults.SetValue(QStringLiteral("OutsideWallName"), QStringLiteral("1"));
    m_defaults.SetValue(QStringLiteral("AirSupplyType"), QStringLiteral("x"));
    // The construction defaults of these three types are untouched, so the exception can only come
    // from the air-supply value.
    for (int type : {10, 11, 12}) {
        auto element = CreateWall(type);
        EXPECT_THROW(element->SetDefaults(), Exception) << type;
    }
    // The outside wall succeeds while AirSupplyType is still "x", which shows that it does not
    // read that default.
    COutsideWall wall;
    EXPECT_TRUE(wall.SetDefaults());

    // The spaces around the number are accepted. No record has this ID, and that is not an error:
    // SetDefaults returns true, keeps the ID and clears the old name.
    m_defaults.SetValue(QStringLiteral("InsideWallName"), QStringLiteral(" 99999 "));
    CInsideWall inside;
    inside.MaterialName = QStringLiteral("旧构造");
    ASSERT_TRUE(inside.SetDefaults());
    EXPECT_EQ(inside.material_id, 99999);
    EXPECT_EQ(inside.MaterialName, QString());
}

TEST_F(WallElements, OpeningAreaSumsAreaTimesQuantityOfTheWallsOwnWindowsAndDoors)
{
    // The walls' own areas, 7, 10 and 5, must not enter the sums; wall 3 has no openings and gives
    // 0.
    Insert("insert into OutsideWall (ID, Name, Area) values (1, 'W1', 7), (2, 'W2', 10), (3, 'W3', 5)");
    Insert("insert into OutsideWindow (ID, Area, Quantity, parent_id) values (1, 1.5, 2, 1), (2, 1.5, 2, 1),"
           " (3, 4, 3, 2)");
    Insert("insert into OutsideDoor (ID, Area, Quantity, parent_id) values (1, 2, 1, 1), (2, 9, 1, 2)");
    COutsideWall wall;
    EXPECT_DOUBLE_EQ(wall.GetOpeningArea(1), 8.0); // 2 × 1.5 × 2 + 2
    // 4 × 3 for the window and 9 × 1 for the door.
    EXPECT_DOUBLE_EQ(wall.GetOpeningArea(2), 21.0);
    EXPECT_EQ(wall.GetOpeningArea(3), 0.0);
    EXPECT_DOUBLE_EQ(7.0 - wall.GetOpeningArea(1), -1.0); // the net area the page shows

    // Entered by size, an opening counts length × its second length whatever Area holds, as the
    // calculation counts it: the demonstration's 3 × 1.8 m window has Area 0 stored.
    Insert("insert into OutsideWall (ID, Name, Area) values (4, 'W4', 19.8)");
    Insert("insert into OutsideWindow (ID, IsLWInputArea, Length, Height, Area, Quantity, parent_id)"
           " values (4, 0, 3, 1.8, 0, 1, 4), (5, 1, 3, 1.8, 2, 2, 4)");
    Insert("insert into OutsideDoor (ID, IsLWInputArea, Length, Height, Area, Quantity, parent_id)"
           " values (3, 0, 1, 2, 7, 1, 4)");
    // Window 4 counts 3 × 1.8 = 5.4 by size, window 5 has the flag set and counts its Area, 2 × 2
    // = 4, and the door counts 1 × 2 = 2 and not its stored 7.
    EXPECT_DOUBLE_EQ(wall.GetOpeningArea(4), 5.4 + 4 + 2);

    // These walls reuse the IDs 1 and 2 of the outside walls, so reading the outside tables by
    // mistake would give 8 and 21 here.
    Insert("insert into InsideWall (ID, Name) values (1, 'N1'), (2, 'N2')");
    Insert("insert into InsideWindow (ID, Area, Quantity, parent_id) values (1, 0.75, 4, 1), (2, 1, 1, 2)");
    Insert("insert into InsideDoor (ID, Area, Quantity, parent_id) values (1, 1.8, 2, 1)");
    CInsideWall inside;
    EXPECT_DOUBLE_EQ(inside.GetOpeningArea(1), 6.6); // 0.75 × 4 + 1.8 × 2
    EXPECT_DOUBLE_EQ(inside.GetOpeningArea(2), 1.0);
    // Inside windows and doors keep their second length in Width.
    Insert("insert into InsideWindow (ID, IsLWInputArea, Length, Width, Area, Quantity, parent_id)"
           " values (3, 0, 1.5, 1.2, 0, 2, 2)");
    // The new window adds 1.5 × 1.2 × 2 = 3.6, though its stored Area is 0.
    EXPECT_DOUBLE_EQ(inside.GetOpeningArea(2), 1.0 + 3.6);
    EXPECT_EQ(inside.GetOpeningArea(99), 0.0);
}

TEST_F(WallElements, OpeningAreaRaisesTheQueryFailureWithItsStatement)
{
    // Only the door table goes; the window table is still there, so the message has to name the
    // door query.
    Insert("drop table OutsideDoor");
    COutsideWall wall;
    try {
        wall.GetOpeningArea(1);
        // Without this line the test would pass when nothing is thrown. FAIL records the failure
        // and returns, so the catch below does not swallow it.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("查询SQL发生异常:\n")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("from OutsideDoor where parent_id")))
            << e.Message().toStdString();
    }
    // The failure travels by exception alone; no message box may have been recorded as well.
    EXPECT_TRUE(Dialogs().Messages.isEmpty());

    CInsideWall detached;
    // An element without a query object has to raise the program's Exception too, and not return 0
    // as a wall without openings does.
    detached.m_Query = nullptr;
    EXPECT_THROW(detached.GetOpeningArea(1), Exception);
}
