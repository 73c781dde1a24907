// What stands over and under a room, and which of its tops and bottoms contradict it: storeys of
// rooms entered by area, a 屋顶层 with a small 机房, storeys without rooms, basements, a stack listed
// top-down, and traced rooms judged by their outlines.
#include "tests/model/ProjectTreeFixture.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "upgrade/CRoomBeyond.h"

#include <gtest/gtest.h>

#include <map>

namespace {
constexpr int kRoof = 17, kCeiling = 16, kFloor = 21, kGround = 22, kProjection = 23;

// Outlines for rooms by element ID, rectangles in the building's plan.
struct SPlans : CRoomOutlines
{
    std::map<int, SOutline> Rooms;
    void Rect(int roomId, double x0, double y0, double x1, double y1)
    {
        SOutline outline;
        outline.Area = (x1 - x0) * (y1 - y0);
        outline.Plan = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        Rooms[roomId] = outline;
    }
    std::optional<SOutline> Find(int roomId) const override
    {
        const auto found = Rooms.find(roomId);
        return found == Rooms.end() ? std::nullopt : std::optional<SOutline>(found->second);
    }
};

class StoreyStackTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
    }
    CNodeData* Storey(bool belowGround = false)
    {
        CNodeData* storey = Make(m_building, 2);
        if (belowGround) {
            static_cast<CStorey*>(storey->LoadElement())->IsBelowGroundStorey = 1;
            EXPECT_EQ(storey->LoadElement()->UpdateRecord(), 1);
        }
        return storey;
    }
    // A room of the floor area, holding elements of the kinds.
    CNodeData* Room(CNodeData* storey, double area, std::initializer_list<int> kinds = {})
    {
        CNodeData* room = Make(storey, 3);
        auto* element = static_cast<CRoom*>(room->LoadElement());
        element->IsLWInputArea = 1;
        element->Area = area;
        for (const int kind : kinds)
            Make(room, kind);
        return room;
    }
    CStoreyStack Stack() { return CStoreyStack(Root(), CAdjacentRoomLink::ProjectRooms()); }
    static QList<int> Kinds(const QList<CNodeData*>& nodes)
    {
        QList<int> kinds;
        for (const CNodeData* node : nodes)
            kinds << node->Type();
        return kinds;
    }

    CNodeData* m_building = nullptr;
};

TEST_F(StoreyStackTest, EachKindFitsWhatStandsOverAndUnderItsRoom)
{
    // 一层 on the ground, 二层 over it as large, 屋顶层 with a 机房 of a fifth of it, an empty storey
    // over that, a top storey over the empty one.
    CNodeData* first = Storey();
    CNodeData* second = Storey();
    CNodeData* roofStorey = Storey();
    Storey();
    CNodeData* top = Storey();
    CNodeData* hall = Room(first, 60, {kGround, kRoof, kProjection});
    CNodeData* office = Room(first, 40, {kFloor});
    CNodeData* upper = Room(second, 100, {kRoof, kFloor, kProjection});
    CNodeData* plant = Room(roofStorey, 20, {kRoof});
    CNodeData* open = Room(top, 30, {kCeiling});
    CNodeData* bare = Room(top, 30, {});
    // A disabled element counts for nothing: neither a misfit nor a top.
    CNodeData* idle = Room(top, 30, {kRoof});
    idle->Child(0)->SetNodeStatus(false);
    CNodeData* idleRoofUnder = Make(hall, kRoof);
    idleRoofUnder->SetNodeStatus(false);
    const CStoreyStack stack = Stack();

    struct SCase
    {
        CNodeData* Room;
        QList<int> Misfits;
        bool Topless;
    } cases[] = {
        // Covered all by 二层 (100 m² reaching 100): no roof; on the ground: 地面 but no 地板; borne by
        // nothing: a 悬空地板 stays.
        {hall, {kRoof}, false},
        {office, {kFloor}, false},
        // Under a 机房 of part of it: its roof stays; over 一层 that bears all of it: a 地板, no
        // 悬空地板.
        {upper, {kProjection}, false},
        // Over an empty storey and under nothing: the 机房's roof stays, so does a 楼板.
        {plant, {}, false},
        {open, {}, false},
        {bare, {}, true},
        {idle, {}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Room->GetFullPath(QStringLiteral("~")).toStdString());
        EXPECT_EQ(Kinds(stack.Misfits(*c.Room)), c.Misfits);
        EXPECT_EQ(stack.Topless(*c.Room), c.Topless);
        EXPECT_FALSE(stack.Inverted(*c.Room));
    }
    EXPECT_TRUE(stack.Over(*hall).All());
    EXPECT_FALSE(stack.Over(*upper).All());
    EXPECT_FALSE(stack.Over(*upper).None());
    EXPECT_TRUE(stack.Over(*plant).None());
    EXPECT_EQ(stack.Beyond(*hall, true), QStringLiteral("之上是楼层“%1”（其房间覆盖本房间）").arg(second->Caption()));
    EXPECT_EQ(stack.Beyond(*office, false), QStringLiteral("之下没有楼层（地面）"));
    EXPECT_EQ(stack.Contradictions(*hall).size(), 1);
    EXPECT_TRUE(stack.Contradictions(*plant).isEmpty());
    EXPECT_EQ(stack.Contradictions(*office).size(), 1); // a 地板 on the ground
    EXPECT_EQ(stack.Contradictions(*bare).size(), 1);   // no top under the sky
}

TEST_F(StoreyStackTest, BasementsStandUnderTheFirstStoreyAboveGround)
{
    CNodeData* first = Storey();
    CNodeData* basement = Storey(true);
    CNodeData* deeper = Storey(true);
    CNodeData* lobby = Room(first, 50, {kGround, kRoof});
    CNodeData* store = Room(basement, 50, {kGround});
    CNodeData* plant = Room(deeper, 50, {kGround});
    const CStoreyStack stack = Stack();
    EXPECT_EQ(Kinds(stack.Misfits(*lobby)), QList<int>{kGround});
    EXPECT_EQ(Kinds(stack.Misfits(*store)), QList<int>{kGround});
    EXPECT_TRUE(stack.Misfits(*plant).isEmpty());
    EXPECT_EQ(stack.Over(*plant).Storey, basement);
    EXPECT_EQ(stack.Over(*store).Storey, first);
}

TEST_F(StoreyStackTest, AStackListedTopDownIsNamedAsInverted)
{
    // The tree lists the roofed storey first: by the tree's order it is the lowest.
    CNodeData* roofed = Storey();
    CNodeData* ground = Storey();
    CNodeData* office = Room(roofed, 50, {kRoof});
    CNodeData* lobby = Room(ground, 50, {kGround, kRoof});
    const CStoreyStack stack = Stack();
    EXPECT_TRUE(stack.Inverted(*lobby));
    EXPECT_TRUE(stack.Inverted(*office));
    const QStringList why = stack.Contradictions(*lobby);
    ASSERT_EQ(why.size(), 2);
    EXPECT_TRUE(why[1].contains(QStringLiteral("在有屋顶的楼层之上")));
    EXPECT_EQ(Kinds(stack.Misfits(*office)), QList<int>{kRoof});
    // The roofed office has a roof covered by the lobby: its text is the misfit alone.
    EXPECT_EQ(stack.Contradictions(*office).size(), 1);
}

TEST_F(StoreyStackTest, TracedRoomsAreCoveredByTheOutlinesOverThem)
{
    SPlans plans;
    CNodeData* first = Storey();
    CNodeData* second = Storey();
    // Two rooms of 6 x 5 m side by side below; over the first a room as large, shifted by a wall's
    // thickness, and a 机房 over a corner of the second.
    CNodeData* a = Room(first, 30, {kRoof});
    CNodeData* b = Room(first, 30, {kRoof});
    CNodeData* over = Room(second, 30, {kRoof});
    CNodeData* plant = Room(second, 4, {kRoof});
    plans.Rect(a->GetElementId(), 0, 0, 6, 5);
    plans.Rect(b->GetElementId(), 6, 0, 12, 5);
    plans.Rect(over->GetElementId(), 0.1, 0, 6.1, 5);
    plans.Rect(plant->GetElementId(), 10, 3, 12, 5);
    const CStoreyStack stack = Stack();
    // The areas alone (34 m² over 60) would call both below covered in part.
    EXPECT_TRUE(stack.Over(*a).ByOutline);
    EXPECT_TRUE(stack.Over(*a).All());
    EXPECT_EQ(Kinds(stack.Misfits(*a)), QList<int>{kRoof});
    EXPECT_NEAR(stack.Over(*b).Share, 4.0 / 30, 0.03);
    EXPECT_TRUE(stack.Misfits(*b).isEmpty());
    // Without its outline the storey is judged by area: 34 m² over 60, part.
    plans.Rooms.erase(plant->GetElementId());
    const CStoreyStack byArea = Stack();
    EXPECT_FALSE(byArea.Over(*a).ByOutline);
    EXPECT_TRUE(byArea.Misfits(*a).isEmpty());
}
} // namespace
