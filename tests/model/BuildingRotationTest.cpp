// Turning a building: the facing arithmetic on the worked examples, and the turn through the
// database as one transaction that gives the loaded elements back only once it has committed.
#include "model/CBuilding.h"
#include "model/CBuildingRotation.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"
#include "tests/model/ProjectTreeFixture.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

struct STurnCase
{
    int direction;
    double angle;
    double turn;
    std::optional<std::pair<int, double>> facing; // none: no place in the turn
};

// Direction codes: 1 南, 2 西南, 3 西, 4 西北, 5 北, 6 东北, 7 东, 8 东南.
TEST(BuildingRotationTurn, FacingsFollowTheOctantsClockwiseFromNorth)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const STurnCase cases[] = {
        {1, 10, 90, {{3, 10}}},   // south + 10 by 90: 180 + 10 + 90 = 280, west, 10
        {6, 30, 45, {{7, 30}}},   // north-east + 30 by 45: 120, east, 30
        {5, 0, 30.5, {{5, 30.5}}},   // a fraction kept
        {5, 30.5, 30.5, {{6, 16}}},  // and again: 61, north-east, 16
        {7, 10.1, 0.2, {{7, 10.3}}}, // kept as typed, not 10.299999999999997
        {8, 44.9, 0.1, {{1, 0}}},    // to the next code's edge
        {8, 44, 315, {{7, 44}}},  // 135 + 44 + 315 = 494, 134: south-east turned back to east
        {3, 0, 360, {{3, 0}}},    // a full turn
        // Far past a 32-bit integer: 10 000 000 full turns and a quarter.
        {5, 0, 3600000090.0, {{7, 0}}},
        {0, 0, 90, std::nullopt}, // horizontal: no facing
        {9, 0, 90, std::nullopt}, // no such direction
        {-1, 0, 90, std::nullopt},
        {1, -5, 90, std::nullopt}, // a negative angle
        {1, nan, 90, std::nullopt},
        {1, inf, 90, std::nullopt},
        {1, 0, nan, std::nullopt},
    };
    for (const STurnCase& c : cases) {
        const auto facing = CBuildingRotation::Turn(c.direction, c.angle, c.turn);
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.angle << " by " << c.turn);
        ASSERT_EQ(facing.has_value(), c.facing.has_value());
        if (facing) {
            EXPECT_EQ(facing->Direction, c.facing->first);
            EXPECT_EQ(facing->Angle, c.facing->second);
        }
    }
    // Any turn lands in the tables.
    for (double turn : {1e15, 1e300, 0.001}) {
        const auto facing = CBuildingRotation::Turn(4, 44, turn);
        ASSERT_TRUE(facing.has_value());
        EXPECT_TRUE(facing->Direction >= 1 && facing->Direction <= 8);
        EXPECT_TRUE(facing->Angle >= 0 && facing->Angle < 45);
    }
}

TEST(BuildingRotationTurn, TheBuildingAngleStaysWithinOneTurn)
{
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(90, 315), 45);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(0, 30.5), 30.5);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(30.5, 30.5), 61);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(359.9, 0.1), 0);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(0, 3600000090.0), 90);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(-10, 5), 355);
    EXPECT_EQ(CBuildingRotation::TurnedBuildingAngle(std::numeric_limits<double>::quiet_NaN(), 45), 45);
}

// 大楼1 / 楼层1 / 房间1 with a south wall (10°), a north-east glass curtain wall (30°), a
// horizontal roof, a north glass roof, a wall facing 12 and a wall at -5°; 大楼2 with a south wall.
class BuildingRotation : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        CNodeData* room = Make(Make(m_building, 2), 3);
        m_south = Facing(Make(room, 9), 1, 10);
        m_curtain = Facing(Make(room, 12), 6, 30);
        m_roof = Facing(Make(room, 17), 0, 20);
        m_glassRoof = Facing(Make(room, 20), 5, 0);
        m_unknown = Facing(Make(room, 9), 12, 0);
        m_negative = Facing(Make(room, 9), 3, -5);
        CNodeData* otherRoom = Make(Make(Make(&Root(), 1), 2), 3);
        m_other = Facing(Make(otherRoom, 9), 1, 10);
        Root().ReleaseElements(true, false);
    }

    static QString Table(int type)
    {
        switch (type) {
        case 12:
            return QStringLiteral("GlassCurtainWall");
        case 17:
            return QStringLiteral("Roof");
        case 20:
            return QStringLiteral("GlassRoof");
        default:
            return QStringLiteral("OutsideWall");
        }
    }
    CNodeData* Facing(CNodeData* node, int direction, double angle)
    {
        m_project.ExecSQL({QStringLiteral("update %1 set Direction = ?, Direction_Angle = ? where ID = ?")
                               .arg(Table(node->Type())),
                           {direction, angle, node->GetElementId()}});
        return node;
    }
    // "direction/angle" as stored.
    QString Stored(CNodeData* node)
    {
        return Column(QStringLiteral("select Direction || '/' || Direction_Angle from %1 where ID = %2")
                          .arg(Table(node->Type()))
                          .arg(node->GetElementId()))
            .value(0);
    }
    CBuilding& Building() { return *static_cast<CBuilding*>(m_building->LoadElement()); }
    double StoredBuildingAngle()
    {
        return m_project.QueryDouble({QStringLiteral("select Direction_Angle from Building where ID = ?"),
                                      {m_building->GetElementId()}});
    }

    CNodeData* m_building = nullptr;
    CNodeData* m_south = nullptr;
    CNodeData* m_curtain = nullptr;
    CNodeData* m_roof = nullptr;
    CNodeData* m_glassRoof = nullptr;
    CNodeData* m_unknown = nullptr;
    CNodeData* m_negative = nullptr;
    CNodeData* m_other = nullptr;
};

TEST_F(BuildingRotation, TurnsTheFacingsOfItsOwnRoomsAndReportsThoseWithoutPlace)
{
    // A facing not given (NULL) is no "0-水平" to leave as it is, nor an angle not given 0°: neither
    // has a place in the turn. The first was left unnamed, the second turned from 0°.
    CNodeData* notGiven = Make(m_south->Parent(), 9);
    m_project.ExecSQL({QStringLiteral("update OutsideWall set Direction = NULL where ID = ?"), {notGiven->GetElementId()}});
    CNodeData* noAngle = Make(m_south->Parent(), 9);
    m_project.ExecSQL({QStringLiteral("update OutsideWall set Direction = 1, Direction_Angle = NULL where ID = ?"),
                       {noAngle->GetElementId()}});
    Root().ReleaseElements(true, false);
    ASSERT_NE(m_south->LoadElement(), nullptr);
    const CBuildingRotation::SResult result = CBuildingRotation::Rotate(Building(), 90);
    EXPECT_EQ(result.Turned, 3);
    EXPECT_EQ(Stored(m_south), QStringLiteral("3/10.0"));
    EXPECT_EQ(Stored(m_curtain), QStringLiteral("8/30.0")); // 45 + 30 + 90 = 165: south-east
    EXPECT_EQ(Stored(m_glassRoof), QStringLiteral("7/0.0"));
    EXPECT_EQ(Stored(m_roof), QStringLiteral("0/20.0")) << "horizontal surfaces stay";
    EXPECT_EQ(Stored(m_unknown), QStringLiteral("12/0.0"));
    EXPECT_EQ(Stored(m_negative), QStringLiteral("3/-5.0"));
    EXPECT_EQ(Stored(m_other), QStringLiteral("1/10.0")) << "another building's wall";
    EXPECT_EQ(result.Skipped,
              QStringList({m_unknown->NodePath(), m_negative->NodePath(), notGiven->NodePath(), noAngle->NodePath()}));
    EXPECT_EQ(Column(QStringLiteral("select count(*) from OutsideWall where Direction is null")).value(0), QStringLiteral("1"));
    EXPECT_EQ(Column(QStringLiteral("select Direction from OutsideWall where Direction_Angle is null")),
              QStringList({QStringLiteral("1")}));

    EXPECT_EQ(Building().Direction_Angle, 90);
    EXPECT_EQ(StoredBuildingAngle(), 90);
    EXPECT_EQ(m_south->Element(), nullptr) << "read anew when used";
    EXPECT_NE(m_building->Element(), nullptr) << "the building itself stays loaded";
}

// A turn is kept as given, its fraction too; turns add up as the user typed them.
TEST_F(BuildingRotation, TurnsKeepTheirFractions)
{
    Facing(m_glassRoof, 5, 0);
    CBuildingRotation::Rotate(Building(), 30.5);
    EXPECT_EQ(Stored(m_glassRoof), QStringLiteral("5/30.5"));
    EXPECT_EQ(Building().Direction_Angle, 30.5);
    EXPECT_EQ(StoredBuildingAngle(), 30.5);
    CBuildingRotation::Rotate(Building(), 30.5);
    EXPECT_EQ(Stored(m_glassRoof), QStringLiteral("6/16.0"));
    EXPECT_EQ(Building().Direction_Angle, 61);
    for (int i = 0; i < 10; ++i)
        CBuildingRotation::Rotate(Building(), 0.1);
    EXPECT_EQ(Stored(m_glassRoof), QStringLiteral("6/17.0"));
    EXPECT_EQ(Stored(m_south), QStringLiteral("2/27.0")); // 180 + 10 + 62 = 252: 西南, 27
    EXPECT_EQ(Building().Direction_Angle, 62);
    Building().Direction_Angle = 90;
    CBuildingRotation::Rotate(Building(), 315);
    EXPECT_EQ(Building().Direction_Angle, 45);
}

// Another running copy of the program turned the building since it was read here: a turn goes on from
// where the other copy left it.
TEST_F(BuildingRotation, ATurnGoesOnFromTheAngleAnotherCopyLeft)
{
    ASSERT_EQ(Building().Direction_Angle, 0);
    {
        CDbConnection other(QStringLiteral("other copy"));
        other.Open(m_project.ProjectCon.FileName());
        CDbQuery query(other);
        query.SetSQL(CSQLStatement(QStringLiteral("update Building set Direction_Angle = 30 where ID = %1").arg(m_building->GetElementId())));
        ASSERT_EQ(query.ExecSQL(), 1);
    }
    CBuildingRotation::Rotate(Building(), 10);
    EXPECT_EQ(StoredBuildingAngle(), 40);
    EXPECT_EQ(Building().Direction_Angle, 40);
}

// A statement that fails after the walls were written: no row and no object changes.
TEST_F(BuildingRotation, AFailureChangesNeitherARowNorAnObject)
{
    m_project.ExecSQL({"create trigger no_turn before update of Direction_Angle on Building "
                       "begin select raise(abort, 'locked'); end"});
    auto* south = m_south->LoadElement();
    Building().Direction_Angle = 10;
    try {
        CBuildingRotation::Rotate(Building(), 90);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("执行数据发生异常:\n")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Stored(m_south), QStringLiteral("1/10.0"));
    EXPECT_EQ(Stored(m_curtain), QStringLiteral("6/30.0"));
    EXPECT_EQ(Building().Direction_Angle, 10);
    EXPECT_EQ(m_south->Element(), south) << "nothing given back";
}

TEST_F(BuildingRotation, RefusesTurnsOfZeroAndBelowAndLeavesTemplatesAlone)
{
    for (double turn : {0.0, -45.0, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            CBuildingRotation::Rotate(Building(), turn);
            ADD_FAILURE() << "turned by " << turn;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("禁止输入负数或为零"));
        }
    }
    // A bulk dialog's template building belongs to no node, whatever ID it carries.
    CBuilding loose;
    loose.ID = m_building->GetElementId();
    EXPECT_EQ(CBuildingRotation::Rotate(loose, 90).Turned, 0);
    EXPECT_EQ(loose.Direction_Angle, 0);
    EXPECT_EQ(Stored(m_south), QStringLiteral("1/10.0"));
    EXPECT_EQ(StoredBuildingAngle(), 0);
}

} // namespace
