#include "tests/calc/CalcFixture.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CInvalidValue.h"
#include "model/CRoom.h"
#include "model/TDM_Project.h"

#include <cmath>
#include <limits>

// R1's inside wall, ceiling and floor against R5 (winter heating 18 ℃) or R4 (0 ℃). An inside
// wall's room beyond stands in its own storey, a floor slab's in the storey above, a floor's in the
// one below: two rooms without openings of R1's storey play them for the wall, one in R4's storey
// plays R5 for the floor slab, and two in a storey below R1's play them for the floor, held alike.
class AdjacentRoomTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        m_twin5 = MakeRoom(S1, 50);
        m_twin4 = MakeRoom(S1, 40);
        m_above5 = MakeRoom(S2, 50);
        ASSERT_TRUE(m_above5->RenameNode(QStringLiteral("楼上房间")));
        S0 = Make(B1, 2);
        ASSERT_TRUE(S0->MoveBy(-2));
        ASSERT_EQ(B1->Child(0), S0);
        m_below5 = MakeRoom(S0, 50);
        ASSERT_TRUE(m_below5->RenameNode(QStringLiteral("楼下房间")));
        m_below4 = MakeRoom(S0, 40);
        ASSERT_TRUE(m_below4->RenameNode(QStringLiteral("楼下库房")));
        Show();
        for (CNodeData* room : {R5, m_twin5, m_above5, m_below5})
            SetHeating(room, 18);
        for (CNodeData* room : {R4, m_twin4, m_below4})
            SetHeating(room, 0);
        m_manager.BuildCalcStructure(Item(R1));
        // R1's second people element is named while the structure is built; only lookups count here.
        m_calcHost.OutputLines.clear();
    }

    // The room an element of the kind lies beside where the test names a room of another storey.
    CNodeData* Beyond(int kind, CNodeData* room) const
    {
        if (kind == 16)
            return room == R5 ? m_above5 : room;
        if (kind == 21)
            return room == R5 ? m_below5 : room == R4 ? m_below4 : room;
        return Twin(room) ? Twin(room) : room;
    }
    CNodeData* Twin(const CNodeData* room) const
    {
        return room == R5 ? m_twin5 : room == R4 ? m_twin4 : nullptr;
    }

    // The room (and its twin) heated or not, conditioned (summer and winter) or not, at its design
    // temperatures.
    void SetStates(CNodeData* room, bool heated, bool conditioned, double heating, double summer = 26,
                   double winter = 20)
    {
        for (CNodeData* each : {room, Twin(room), room == R5 ? m_above5 : nullptr,
                                room == R5   ? m_below5
                                : room == R4 ? m_below4
                                             : nullptr}) {
            if (!each)
                continue;
            auto* element = dynamic_cast<CRoom*>(each->LoadElement());
            element->HLRoomQuantity = heated ? 1 : 0;
            element->ACRoomQuantity = conditioned ? 1 : 0;
            element->ACHRoomQuantity = conditioned ? 1 : 0;
            element->WinterHeatingTemperature = heating;
            element->SummerACTemperature = summer;
            element->WinterACTemperature = winter;
            ASSERT_EQ(element->UpdateRecord(), 1);
        }
    }

    static void SetHeating(CNodeData* room, double temperature)
    {
        auto* element = dynamic_cast<CRoom*>(room->LoadElement());
        element->WinterHeatingTemperature = temperature;
        ASSERT_EQ(element->UpdateRecord(), 1);
    }

    CElementBase* Element(int kind, int status, int roomId)
    {
        for (int i = 0; i < R1->ChildCount(); ++i) {
            CNodeData* child = R1->Child(i);
            if (child->Type() != kind)
                continue;
            CElementBase* element = child->LoadElement();
            if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
                wall->AdjacentRoomStatus_Heating = status;
                wall->AdjacentRoomID = roomId;
            } else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element)) {
                slab->AdjacentRoomStatus_Heating = status;
                slab->AdjacentRoomID = roomId;
            }
            return element;
        }
        return nullptr;
    }

    // R1 at 26 ℃ in summer and 20 ℃ in winter.
    CRoom& OwnRoom()
    {
        auto* own = dynamic_cast<CRoom*>(R1->LoadElement());
        own->SummerACTemperature = 26;
        own->WinterACTemperature = 20;
        EXPECT_EQ(own->UpdateRecord(), 1);
        return *own;
    }

    // What a run takes of R1's element of the kind towards R5 with the cooling option and both
    // seasons' difference typed, the element named "元素1".
    CAdjacentRoomStates::SCooling CoolingTowardsR5(CAdjacentRoomStates& rooms, int kind, int status, double typed,
                                                   bool summer)
    {
        CElementBase* element = Element(kind, 3, Beyond(kind, R5)->GetElementId());
        const auto path = [] { return QStringLiteral("元素1"); };
        const CRoom& own = *dynamic_cast<CRoom*>(R1->LoadElement());
        if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
            wall->AdjacentRoomStatus = status;
            wall->Summer_NearRoomDeltaT = wall->Winter_NearRoomDeltaT = typed;
            return rooms.Cooling(*wall, own, summer, path);
        }
        auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element);
        slab->AdjacentRoomStatus = status;
        slab->NearRoomDeltaT_Sum = slab->NearRoomDeltaT_Win = typed;
        return rooms.Cooling(*slab, own, summer, path);
    }

    bool Get(int kind, CElementBase* element, double& temperature)
    {
        return m_manager.GetAdjacentRoom(kind, m_manager.CurrentBuilding(), m_manager.CurrentStorey(),
                                         element, nullptr, temperature);
    }

    CCalculate_Manager m_manager;
    CNodeData* m_twin5 = nullptr;
    CNodeData* m_twin4 = nullptr;
    CNodeData* m_above5 = nullptr;
    CNodeData* S0 = nullptr;
    CNodeData* m_below5 = nullptr;
    CNodeData* m_below4 = nullptr;
};

TEST_F(AdjacentRoomTest, HeatedNeighbourGivesItsTemperature)
{
    struct SCase
    {
        const char* name;
        int kind;
        int status;
        CNodeData* room;
        double temperature;
    };
    const SCase cases[] = {
        {"inside wall, heated room", 13, 3, R5, 18},
        {"ceiling, heated room at 0", 16, 2, R4, 0},
        {"floor, heated room", 21, 6, R5, 18},
        // Any other option needs no neighbour.
        {"inside wall, difference entered", 13, 4, nullptr, 0},
        {"ceiling, unheated room", 16, 3, nullptr, 0},
        {"floor, unheated basement", 21, 0, nullptr, 0},
    };
    for (const SCase& c : cases) {
        double temperature = -99;
        EXPECT_TRUE(Get(c.kind,
                        Element(c.kind, c.status, c.room ? Beyond(c.kind, c.room)->GetElementId() : -1),
                        temperature))
            << c.name;
        EXPECT_DOUBLE_EQ(temperature, c.temperature) << c.name;
    }
    EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
}

// The room beyond an inside wall, ceiling or floor passing "采暖房间" is found by its number, or,
// where the link holds no number (an older file, a room deleted since), by the one room of its name
// in the element's storey, folders included (a ceiling's or floor's storey is the one it names in
// its building, else the one it lies against). A ceiling's room stands in the storey right above its
// own, a floor's in the one right below. A link that finds none would lose nothing, as if the space beyond
// were heated at this room's temperature: the run refuses it naming the element and why.
TEST_F(AdjacentRoomTest, TheRoomBeyondIsFoundByNumberElseByNameOrTheRunRefusesIt)
{
    SetHeating(R2, 16);
    SetHeating(R3, 14);
    SetHeating(R4, 12);
    SetHeating(m_below4, 11);
    // R1's own storey holds R2 and, in a folder, R3; R4 stands in the storey above, m_below4 in the one
    // below; R5 in another building.
    struct SCase
    {
        const char* what;
        int kind;
        int number;
        QString name;
        QString storey;
        double temperature; // NaN: refused
        QString why;
    };
    const double refused = std::numeric_limits<double>::quiet_NaN();
    const QString s0 = S0->Caption(), s1 = S1->Caption(), s2 = S2->Caption();
    const QString r2 = R2->Caption(), r3 = R3->Caption(), r4 = R4->Caption(), r5 = R5->Caption();
    const QString below = m_below4->Caption();
    const SCase cases[] = {
        {"wall by number", 13, R2->GetElementId(), QString(), QString(), 16, {}},
        {"wall by a number of another storey", 13, R4->GetElementId(), QString(), QString(), refused,
         QStringLiteral("指定的邻室“%1”在楼层“%2”，不在所在楼层“%3”").arg(r4, s2, s1)},
        {"wall by a number of another building", 13, R5->GetElementId(), r5, QString(), refused,
         QStringLiteral("指定的邻室“%1”在另一大楼，不在所在楼层“%2”").arg(r5, s1)},
        {"wall by name", 13, -1, r2, QString(), 16, {}},
        {"wall by name in a folder", 13, -1, r3, QString(), 14, {}},
        {"wall by a name of another storey", 13, -1, r4, QString(), refused,
         QStringLiteral("所在楼层“%1”没有名为“%2”的房间").arg(s1, r4)},
        {"wall by a name of another building", 13, -1, r5, QString(), refused,
         QStringLiteral("所在楼层“%1”没有名为“%2”的房间").arg(s1, r5)},
        {"wall naming no room", 13, -1, QString(), QString(), refused, QStringLiteral("没有指定邻室")},
        {"wall to a room deleted", 13, 99999, r2, QString(), refused,
         QStringLiteral("原先指定的邻室“%1”已不在工程中").arg(r2)},
        {"ceiling by number", 16, R4->GetElementId(), QString(), QString(), 12, {}},
        {"ceiling by name in the storey named", 16, -1, r4, s2, 12, {}},
        {"ceiling by name, no storey named", 16, -1, r4, QString(), 12, {}},
        {"ceiling by a name the storey named lacks", 16, -1, r2, s2, refused,
         QStringLiteral("楼层“%1”没有名为“%2”的房间").arg(s2, r2)},
        {"ceiling to a storey the building lacks", 16, -1, r4, QStringLiteral("十层"), refused,
         QStringLiteral("所在大楼没有名为“十层”的楼层，找不到邻室“%1”").arg(r4)},
        {"ceiling naming no room", 16, -1, QString(), QString(), refused, QStringLiteral("没有指定邻室")},
        {"ceiling by a number of another building", 16, R5->GetElementId(), QString(), QString(), refused,
         QStringLiteral("指定的邻室“%1”在另一大楼“%2”，楼板的邻室应在本大楼的其他楼层")
             .arg(r5, B2->Caption())},
        // A floor slab lies against the storey right above, a floor against the one right below.
        {"ceiling by a number of the storey below", 16, m_below4->GetElementId(), QString(), QString(),
         refused,
         QStringLiteral("指定的邻室“%1”在楼层“%2”，楼板的邻室应在楼上的楼层“%3”").arg(below, s0, s2)},
        {"ceiling by a name of the storey below", 16, -1, below, s0, refused,
         QStringLiteral("指定的邻室“%1”在楼层“%2”，楼板的邻室应在楼上的楼层“%3”").arg(below, s0, s2)},
        {"floor by number", 21, m_below4->GetElementId(), QString(), QString(), 11, {}},
        {"floor by name", 21, -1, below, s0, 11, {}},
        {"floor by name, no storey named", 21, -1, below, QString(), 11, {}},
        {"floor by a number of the storey above", 21, R4->GetElementId(), QString(), QString(), refused,
         QStringLiteral("指定的邻室“%1”在楼层“%2”，地板的邻室应在楼下的楼层“%3”").arg(r4, s2, s0)},
        // A slab lies against another storey: a room of its own is beside it.
        {"floor by a number of its own storey", 21, R2->GetElementId(), QString(), QString(), refused,
         QStringLiteral("指定的邻室“%1”在本楼层“%2”，地板的邻室应在其他楼层").arg(r2, s1)},
        {"floor by a name of its own storey", 21, -1, r2, s1, refused,
         QStringLiteral("指定的邻室“%1”在本楼层“%2”，地板的邻室应在其他楼层").arg(r2, s1)},
        {"floor by name, no storey named, none there", 21, -1, r4, QString(), refused,
         QStringLiteral("楼下的楼层“%1”没有名为“%2”的房间").arg(s0, r4)},
        {"floor to a room deleted", 21, 99999, r4, s2, refused,
         QStringLiteral("原先指定的邻室“%1”已不在工程中").arg(r4)},
        {"floor to its own room", 21, R1->GetElementId(), QString(), QString(), refused,
         QStringLiteral("指定的邻室就是本房间")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCalculate_Manager manager;
        manager.BuildCalcStructure(Item(R1));
        CElementBase* element = Element(c.kind, CNeighbourRoom::HeatedRoomStatus(c.kind), c.number);
        element->SetAttribute(QStringLiteral("AdjacentRoomName"), c.name);
        if (c.kind != 13)
            dynamic_cast<CAdjacentRoomSlab*>(element)->AdjacentRoomStoreyName = c.storey;
        double temperature = -99;
        if (!std::isnan(c.temperature)) {
            EXPECT_TRUE(manager.GetAdjacentRoom(c.kind, manager.CurrentBuilding(), manager.CurrentStorey(), element,
                                                nullptr, temperature));
            EXPECT_DOUBLE_EQ(temperature, c.temperature);
            continue;
        }
        try {
            manager.GetAdjacentRoom(c.kind, manager.CurrentBuilding(), manager.CurrentStorey(), element, nullptr,
                                    temperature);
            ADD_FAILURE() << "not refused";
        } catch (const CInvalidValue& refusal) {
            EXPECT_EQ(refusal.Subject(), element->Node->NodePath());
            EXPECT_TRUE(refusal.Message().contains(QStringLiteral("邻室状况为“采暖房间”，但") + c.why + QStringLiteral("，")))
                << refusal.Message().toStdString();
        }
    }
    // Two rooms of the name in the wall's storey: neither is guessed.
    TDM_Project::Current().ExecSQL({QStringLiteral("update Room set Name = ? where ID = ?"), {r2, R3->GetElementId()}});
    CCalculate_Manager manager;
    manager.BuildCalcStructure(Item(R1));
    CElementBase* wall = Element(13, 3, -1);
    wall->SetAttribute(QStringLiteral("AdjacentRoomName"), r2);
    double temperature = -99;
    EXPECT_THROW(manager.GetAdjacentRoom(13, manager.CurrentBuilding(), manager.CurrentStorey(), wall, nullptr,
                                         temperature),
                 CInvalidValue);
    EXPECT_EQ(manager.AdjacentRooms().WhyNoRoomBeyond(*wall, R1->GetElementId()),
              QStringLiteral("所在楼层“%1”有2个名为“%2”的房间，不能确定是哪一个").arg(s1, r2));
}

TEST_F(AdjacentRoomTest, OtherKindsGiveFalseAndLeaveTheTemperature)
{
    double temperature = -99;
    EXPECT_FALSE(Get(9, Wall1->LoadElement(), temperature));
    EXPECT_DOUBLE_EQ(temperature, -99);
    EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
}

// A room heated after its neighbour's wall, slab or floor was linked to it unheated gives its
// temperature through them, and a room no longer heated takes its unheated option: the run
// follows the room's present state both ways and says so once; a typed difference, and the kind
// of an unheated room chosen for a room still unheated, stay.
TEST_F(AdjacentRoomTest, TheHeatingOptionFollowsTheRoomItNamesBothWays)
{
    SetStates(R5, true, false, 18);
    SetStates(R4, false, false, 0);
    const QString path = B1->Caption() + QLatin1Char('~') + S1->Caption() + QLatin1Char('~') + R1->Caption() +
                         QLatin1Char('~');
    struct SCase
    {
        int kind;
        int stored;
        CNodeData* room;
        int taken;
        double temperature;
        const char* warning; // after the path and the element's name
    };
    const SCase cases[] = {
        {13, 2, R5, 3, 18, "[邻室“%1”采暖，按“采暖房间”计算]"},
        {21, 1, R5, 6, 18, "[邻室“%1”采暖，按“采暖房间”计算]"},
        {16, 0, R5, 2, 18, "[邻室“%1”采暖，按“采暖房间”计算]"},
        {13, 3, R4, 2, 0, "[邻室“%1”不采暖，按“无外门窗的非采暖房间”计算]"},
        {13, 1, R4, 1, 0, nullptr},
        {13, 4, R5, 4, 0, nullptr},
        {13, 2, nullptr, 2, 0, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " stored " << c.stored);
        CCalculate_Manager manager;
        manager.BuildCalcStructure(Item(R1));
        m_calcHost.OutputLines.clear();
        CNodeData* beyond = c.room ? Beyond(c.kind, c.room) : nullptr;
        CElementBase* element = Element(c.kind, c.stored, beyond ? beyond->GetElementId() : -1);
        double temperature = -99;
        ASSERT_TRUE(manager.GetAdjacentRoom(c.kind, manager.CurrentBuilding(), manager.CurrentStorey(), element,
                                            nullptr, temperature));
        EXPECT_DOUBLE_EQ(temperature, c.temperature);
        EXPECT_EQ(
            manager.AdjacentRooms().HeatingStatus(c.kind, c.stored, beyond ? beyond->GetElementId() : -1),
            c.taken);
        const QString kindText = c.kind == 13 ? QStringLiteral("[内墙]") : c.kind == 16 ? QStringLiteral("[楼板]")
                                                                                     : QStringLiteral("[地板]");
        EXPECT_EQ(m_calcHost.OutputLines,
                  c.warning ? QStringList{QStringLiteral("0:") + kindText + path + element->Name +
                                          QString::fromUtf8(c.warning).arg(beyond->Caption())}
                            : QStringList());
    }
}

// An inside wall in cooling: a typed difference is the run's also towards a room of the project,
// a conditioned one named where the two rooms' design temperatures say otherwise; an option of an
// unconditioned room towards a room conditioned in that season takes the two rooms' difference.
// An inside wall, floor slab or floor: the cooling option of an unconditioned room beyond follows
// that room once it is conditioned in the season; a typed difference stays as typed.
TEST_F(AdjacentRoomTest, ACoolingDifferenceTypedIsUsedAndAConditionedRoomIsFollowed)
{
    auto* own = dynamic_cast<CRoom*>(R1->LoadElement());
    own->SummerACTemperature = 26;
    own->WinterACTemperature = 20;
    ASSERT_EQ(own->UpdateRecord(), 1);
    SetStates(R4, false, false, 0);
    SetStates(R5, true, true, 18, 28, 16);
    // The element of the kind towards the room, with summer 2 ℃ and winter −4 ℃ typed.
    const auto cooling = [&](CAdjacentRoomStates& rooms, int kind, int stored, CNodeData* room, bool summer) {
        CElementBase* element = Element(kind, 3, Beyond(kind, room)->GetElementId());
        const auto path = [] { return QStringLiteral("元素1"); };
        if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
            wall->AdjacentRoomStatus = stored;
            wall->Summer_NearRoomDeltaT = 2;
            wall->Winter_NearRoomDeltaT = -4;
            return rooms.Cooling(*wall, *own, summer, path);
        }
        auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element);
        slab->AdjacentRoomStatus = stored;
        slab->NearRoomDeltaT_Sum = 2;
        slab->NearRoomDeltaT_Win = -4;
        return rooms.Cooling(*slab, *own, summer, path);
    };
    struct SCase
    {
        int stored;
        CNodeData* room;
        bool summer;
        int status;
        float delta;
        const char* warning;
    };
    const SCase cases[] = {
        {4, R4, true, 4, 2.0f, nullptr},
        {4, R4, false, 4, -4.0f, nullptr},
        {4, R5, true, 4, 2.0f, nullptr},
        {4, R5, false, 4, -4.0f, nullptr},
        {1, R5, true, 4, 2.0f, "[邻室“%1”夏季空调，按两房间室内设计温度之差2.0℃计算]"},
        {0, R5, false, 4, -4.0f, "[邻室“%1”冬季空调，按两房间室内设计温度之差-4.0℃计算]"},
        {1, R4, true, 1, 2.0f, nullptr},
    };
    for (const auto& [kind, text] :
         {std::pair{13, "[内墙]"}, std::pair{16, "[楼板]"}, std::pair{21, "[地板]"}})
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << " stored " << c.stored << (c.summer ? " summer" : " winter"));
            CAdjacentRoomStates rooms;
            m_calcHost.OutputLines.clear();
            const auto taken = cooling(rooms, kind, c.stored, c.room, c.summer);
            EXPECT_EQ(taken.Status, c.status);
            EXPECT_FLOAT_EQ(taken.Delta, c.delta);
            EXPECT_EQ(m_calcHost.OutputLines,
                      c.warning
                          ? QStringList{QStringLiteral("0:") + QString::fromUtf8(text) +
                                        QStringLiteral("元素1") +
                                        QString::fromUtf8(c.warning).arg(Beyond(kind, c.room)->Caption())}
                          : QStringList());
        }
    // Typed differences unlike the rooms' are named, once for the element and season, and a floor
    // slab is told apart from a wall of the same number.
    CAdjacentRoomStates rooms;
    m_calcHost.OutputLines.clear();
    for (int step = 0; step < 3; ++step)
        for (const int kind : {13, 16}) {
            CElementBase* element = Element(kind, 3, Beyond(kind, R5)->GetElementId());
            element->ID = 7;
            if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
                wall->AdjacentRoomStatus = 4;
                wall->Summer_NearRoomDeltaT = 0;
                EXPECT_FLOAT_EQ(
                    rooms.Cooling(*wall, *own, true, [] { return QStringLiteral("内墙1"); }).Delta, 0.0f);
            } else {
                auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element);
                slab->AdjacentRoomStatus = 4;
                slab->NearRoomDeltaT_Sum = 0;
                EXPECT_FLOAT_EQ(
                    rooms.Cooling(*slab, *own, true, [] { return QStringLiteral("楼板1"); }).Delta, 0.0f);
            }
        }
    const QString unlike =
        QStringLiteral("[邻室“%1”夏季空调，两房间室内设计温度之差为2.0℃，按输入的邻室温差0.0℃计算]");
    EXPECT_EQ(m_calcHost.OutputLines,
              (QStringList{QStringLiteral("0:[内墙]内墙1") + unlike.arg(Beyond(13, R5)->Caption()),
                           QStringLiteral("0:[楼板]楼板1") + unlike.arg(Beyond(16, R5)->Caption())}));
}

// A room beyond conditioned at this room's own design temperatures passes nothing through the wall
// between them: following it is no news, and the warnings, read for what needs checking, say nothing.
TEST_F(AdjacentRoomTest, ARoomBeyondHeldAtTheSameTemperaturesIsNoWarning)
{
    OwnRoom();
    SetStates(R5, true, true, 18, 26, 20);
    for (const int kind : {13, 16, 21})
        for (const bool summer : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (summer ? " summer" : " winter"));
            CAdjacentRoomStates rooms;
            m_calcHost.OutputLines.clear();
            const CAdjacentRoomStates::SCooling taken = CoolingTowardsR5(rooms, kind, 1, 0, summer);
            EXPECT_EQ(taken.Status, 4);
            EXPECT_FLOAT_EQ(taken.Delta, 0.0f);
            EXPECT_EQ(m_calcHost.OutputLines, QStringList());
        }
}

// A difference typed as just the two rooms' own design difference (what drawing imports of earlier
// versions wrote between rooms held alike) follows the room beyond in every season, as an option of
// an unconditioned room does: towards a room not conditioned in the season it is a room of little
// heat release, and said; towards a room not heated, the unheated option of that room's kind (no
// outside openings: "无外门窗的非采暖房间"). Another typed value is the user's own and stays.
TEST_F(AdjacentRoomTest, ATypedDifferenceEqualToTheDesignOneFollowsTheRoomInEverySeason)
{
    OwnRoom();
    SetHeating(R1, 20);
    SetStates(R5, false, false, 16, 26, 18);
    const QString little = QStringLiteral("散热量很少（如办公室等）");
    const struct
    {
        bool Summer;
        double Typed;
        int Status;
        const char* Warning;
    } cases[] = {
        {true, 0, 1, "[邻室“%1”夏季不空调，输入的邻室温差0.0℃即两房间室内设计温度之差，按“%2”计算]"},
        {false, -2, 1, "[邻室“%1”冬季不空调，输入的邻室温差-2.0℃即两房间室内设计温度之差，按“%2”计算]"},
        {true, 2, 4, nullptr},
        {false, 0, 4, nullptr},
    };
    for (const auto& c : cases)
        for (const auto& [kind, text] : {std::pair{13, "[内墙]"}, std::pair{16, "[楼板]"}, std::pair{21, "[地板]"}}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " typed " << c.Typed
                                            << (c.Summer ? " summer" : " winter"));
            CAdjacentRoomStates rooms;
            m_calcHost.OutputLines.clear();
            const CAdjacentRoomStates::SCooling taken = CoolingTowardsR5(rooms, kind, 4, c.Typed, c.Summer);
            EXPECT_EQ(taken.Status, c.Status);
            EXPECT_EQ(m_calcHost.OutputLines,
                      c.Warning
                          ? QStringList{QStringLiteral("0:") + QString::fromUtf8(text) +
                                        QStringLiteral("元素1") +
                                        QString::fromUtf8(c.Warning).arg(Beyond(kind, R5)->Caption(), little)}
                          : QStringList());
        }
    // Heating: −4 K is the two rooms' own difference; −3 K is the user's.
    for (const int kind : {13, 16, 21})
        for (const double typed : {-4.0, -3.0}) {
            SCOPED_TRACE(testing::Message() << "heating, kind " << kind << " typed " << typed);
            CElementBase* element =
                Element(kind, CNeighbourRoom::TypedDifferenceStatus(kind), Beyond(kind, R5)->GetElementId());
            element->SetAttribute(QStringLiteral("Temperature_Range"), QString::number(typed));
            CAdjacentRoomStates rooms;
            const int unheated = kind == 13 ? 2 : kind == 16 ? 1 : 5;
            EXPECT_EQ(rooms.HeatingStatus(*element, R1->GetElementId()),
                      typed == -4.0 ? unheated : CNeighbourRoom::TypedDifferenceStatus(kind));
        }
}

// An inside wall, ceiling or floor giving heat to a heated room that does not name this room back
// by the element facing it is named, once: that room takes none of the heat. An element of
// another kind naming this room is no answer; the one facing it is.
TEST_F(AdjacentRoomTest, AHeatedRoomBeyondThatDoesNotNameThisRoomBackIsNamed)
{
    SetStates(R5, true, false, 18);
    const auto nameRoom = [](CNodeData* node, int roomId) {
        CElementBase* element = node->LoadElement();
        if (auto* wall = dynamic_cast<CInsideWall*>(element))
            wall->AdjacentRoomID = roomId;
        else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element))
            slab->AdjacentRoomID = roomId;
        ASSERT_EQ(element->UpdateRecord(), 1);
    };
    struct SCase
    {
        int kind;
        const char* element;
        int facing; // the kind of R5's element that names R1 back
        int other;  // a kind that does not face it
        const char* warning;
    };
    const SCase cases[] = {
        {13, "内墙1", 13, 16, "[内墙]内墙1[邻室“%1”没有以本房间为邻室的内墙，经此墙的传热不计入该房间]"},
        {16, "楼板1", 21, 13, "[楼板]楼板1[邻室“%1”没有以本房间为邻室的地板，经此楼板的传热不计入该房间]"},
        {21, "地板1", 16, 21, "[地板]地板1[邻室“%1”没有以本房间为邻室的楼板，经此地板的传热不计入该房间]"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CNodeData* beyond = Beyond(c.kind, R5);
        CNodeData* other = Make(beyond, c.other);
        CNodeData* facing = Make(beyond, c.facing);
        nameRoom(other, R1->GetElementId());
        for (bool namedBack : {false, true}) {
            if (namedBack)
                nameRoom(facing, R1->GetElementId());
            CAdjacentRoomStates rooms;
            m_calcHost.OutputLines.clear();
            for (int step = 0; step < 2; ++step)
                rooms.CheckNamedBack(c.kind, beyond->GetElementId(), R1->GetElementId(),
                                     [&] { return QString::fromUtf8(c.element); });
            EXPECT_EQ(m_calcHost.OutputLines,
                      namedBack ? QStringList()
                                : QStringList{QStringLiteral("0:") +
                                              QString::fromUtf8(c.warning).arg(beyond->Caption())});
        }
        nameRoom(other, -1);
        nameRoom(facing, -1);
    }
}

// A hotel's 客房6 copied from its storey into the one above, whose corridor names a 客房6 by its name
// alone: the copy lies beside that storey's corridor, which names it back, so that neither loses the
// heat between them, and the storey it came from keeps its own pair.
TEST_F(AdjacentRoomTest, AHotelRoomCopiedIntoTheStoreyAboveLiesBesideThatStoreysCorridor)
{
    CNodeData* guest = MakeRoom(S1, 20);
    ASSERT_TRUE(guest->RenameNode(QStringLiteral("客房6")));
    CNodeData* corridor = MakeRoom(S1, 30);
    ASSERT_TRUE(corridor->RenameNode(QStringLiteral("走廊")));
    CNodeData* corridorAbove = MakeRoom(S2, 30);
    ASSERT_TRUE(corridorAbove->RenameNode(QStringLiteral("走廊")));
    SetStates(guest, true, false, 20);
    SetStates(corridor, true, false, 16);
    SetStates(corridorAbove, true, false, 16);
    const auto partition = [this](CNodeData* room, const CNodeData* beyond, const QString& name) {
        CNodeData* node = Make(room, 13);
        auto* wall = dynamic_cast<CInsideWall*>(node->LoadElement());
        wall->AdjacentRoomID = beyond ? beyond->GetElementId() : -1;
        wall->AdjacentRoomName = name;
        wall->AdjacentRoomStatus_Heating = 3;
        EXPECT_EQ(wall->UpdateRecord(), 1);
        return node;
    };
    CNodeData* guestWall = partition(guest, corridor, corridor->Caption());
    CNodeData* corridorWall = partition(corridor, guest, guest->Caption());
    CNodeData* corridorAboveWall = partition(corridorAbove, nullptr, guest->Caption());
    Show();

    m_host.View.Select(guest->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(S2->TreeItem());
    m_clipboard.Paste(2);
    CNodeData* copy = S2->FindNodeByCaption(3, guest->Caption());
    ASSERT_NE(copy, nullptr);
    CNodeData* copyWall = copy->FindNodeByCaption(13, guestWall->Caption());
    ASSERT_NE(copyWall, nullptr);

    CAdjacentRoomStates rooms;
    const int copyId = copy->GetElementId(), aboveId = corridorAbove->GetElementId();
    EXPECT_EQ(rooms.BeyondId(*copyWall->LoadElement(), copyId), aboveId);
    EXPECT_EQ(rooms.BeyondId(*corridorAboveWall->LoadElement(), aboveId), copyId);
    EXPECT_EQ(rooms.BeyondId(*guestWall->LoadElement(), guest->GetElementId()), corridor->GetElementId());
    EXPECT_EQ(rooms.BeyondId(*corridorWall->LoadElement(), corridor->GetElementId()), guest->GetElementId());
    m_calcHost.OutputLines.clear();
    const auto path = [] { return QStringLiteral("内墙"); };
    rooms.CheckNamedBack(13, aboveId, copyId, path);
    rooms.CheckNamedBack(13, copyId, aboveId, path);
    rooms.CheckNamedBack(13, corridor->GetElementId(), guest->GetElementId(), path);
    EXPECT_EQ(m_calcHost.OutputLines, QStringList());
    // The warmer room gives the corridor above its heat: the corridor counts the gain.
    EXPECT_FALSE(rooms.OneSidedGain(13, copyId, aboveId));
}
