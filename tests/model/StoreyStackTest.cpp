// What stands over and under a room, and which of its tops and bottoms contradict it: storeys of
// rooms entered by area, a 屋顶层 with a small 机房, storeys without rooms, basements, a stack listed
// top-down, and traced rooms judged by their outlines.
#include "tests/model/ProjectTreeFixture.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "platform/core/CDbQuery.h"
#include "upgrade/CRoomBeyond.h"
#include "upgrade/CSlabLinkRepair.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
        EXPECT_EQ(element->UpdateRecord(), 1);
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
        bool Bottomless;
    } cases[] = {
        // Covered all by 二层 (100 m² reaching 100): no roof; borne by nothing: a 地面 and a
        // 悬空地板 stay, and a 地板 faces a space not modelled.
        {hall, {kRoof}, false, false},
        {office, {}, false, false},
        // Under a 机房 of part of it: its roof stays; over 一层 that bears all of it: a 地板, no
        // 悬空地板.
        {upper, {kProjection}, false, false},
        // Over an empty storey and under nothing: the 机房's roof stays, so does a 楼板; what stands
        // over an empty storey stands on nothing.
        {plant, {}, false, false},
        {open, {}, false, true},
        {bare, {}, true, true},
        {idle, {}, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Room->GetFullPath(QStringLiteral("~")).toStdString());
        EXPECT_EQ(Kinds(stack.Misfits(*c.Room)), c.Misfits);
        EXPECT_EQ(stack.Topless(*c.Room), c.Topless);
        EXPECT_EQ(stack.Bottomless(*c.Room), c.Bottomless);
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
    EXPECT_TRUE(stack.Contradictions(*office).isEmpty());
    EXPECT_EQ(stack.Contradictions(*bare).size(), 2); // no top under the sky, no bottom over an empty storey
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
    CNodeData* lobby = Room(ground, 50, {kGround});
    const CStoreyStack stack = Stack();
    EXPECT_TRUE(stack.Inverted(*lobby));
    EXPECT_TRUE(stack.Inverted(*office));
    // Its 地面 over the office, no top under the sky, and the order.
    const QStringList why = stack.Contradictions(*lobby);
    ASSERT_EQ(why.size(), 3);
    EXPECT_TRUE(why[2].contains(QStringLiteral("在有屋顶的楼层之上")));
    EXPECT_EQ(Kinds(stack.Misfits(*office)), QList<int>{kRoof});
    // The roofed office has a roof covered by the lobby and stands on nothing.
    EXPECT_EQ(stack.Contradictions(*office).size(), 2);
    // A ground floor holding a roof of its own (a podium) listed over a roofed storey on nothing
    // reads top-down as well.
    Make(lobby, kRoof);
    EXPECT_TRUE(Stack().Inverted(*lobby));
}

// Listed top-down over a basement (二层 roofed first, 一层 on 地面 last, 地下一层 on 地面 under
// them): the storeys above ground read upside down whatever stands below ground. The run names the
// order on 一层, not on the basement, and no road's question offers anything.
TEST_F(StoreyStackTest, AStackListedTopDownOverABasementReadsAsInverted)
{
    CNodeData* roofed = Storey();
    CNodeData* ground = Storey();
    CNodeData* basement = Storey(true);
    CNodeData* office = Room(roofed, 50, {kRoof});
    CNodeData* lobby = Room(ground, 50, {kGround});
    CNodeData* plant = Room(basement, 10, {kGround});
    const CStoreyStack stack = Stack();
    EXPECT_TRUE(stack.Inverted(*lobby));
    EXPECT_TRUE(stack.Inverted(*office));
    const QString order = QStringLiteral("在有屋顶的楼层之上");
    EXPECT_TRUE(stack.Contradictions(*lobby).join(QString()).contains(order));
    EXPECT_FALSE(stack.Contradictions(*plant).join(QString()).contains(order));
    const CStackMending mending(Root(), {roofed, ground, basement});
    EXPECT_TRUE(mending.IsEmpty()) << mending.Question().toStdString();
}

// A roof or a 地面 in a folder made idle is left out by the run, as a disabled element is: the room
// under a storey keeps no misfit there, and one on the ground without another 地面 is named.
TEST_F(StoreyStackTest, WhatLiesInAnIdleFolderIsNoTopNorBottom)
{
    CNodeData* first = Storey();
    CNodeData* second = Storey();
    CNodeData* lobby = Room(first, 50, {kCeiling});
    CNodeData* folder = Make(lobby, 30);
    Make(folder, kGround);
    Make(folder, kRoof);
    Room(second, 50, {kRoof});
    EXPECT_EQ(Kinds(Stack().Misfits(*lobby)), QList<int>{kRoof});
    folder->SetNodeStatus(false);
    const CStoreyStack stack = Stack();
    EXPECT_TRUE(stack.Misfits(*lobby).isEmpty());
    EXPECT_TRUE(stack.Bottomless(*lobby));
    EXPECT_FALSE(stack.Topless(*lobby));
}

// A storey in a folder made idle is left out by the run as an idle storey is, and named so.
TEST_F(StoreyStackTest, AStoreyInAnIdleFolderIsNamedIdle)
{
    Room(Storey(), 50, {kGround});
    CNodeData* office = Room(Storey(), 50, {kRoof});
    CNodeData* folder = Make(m_building, 30);
    CNodeData* third = Make(folder, 2);
    Room(third, 50, {kRoof});
    folder->SetNodeStatus(false);
    EXPECT_EQ(Stack().Beyond(*office, true),
              QStringLiteral("之上是闲置的楼层“%1”（其房间覆盖本房间）").arg(third->Caption()));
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

namespace {
// A room of a building case: its name, its size along x and y (m), what it holds, and where it lies
// in the plan when traced: after the storey's room before it along x, or at the corner given.
struct SRoomSpec
{
    const char* Name;
    double Length, Depth;
    std::vector<int> Kinds;
    double Height = 3.3;
    std::optional<std::pair<double, double>> At = std::nullopt;
    bool Idle = false;
};
struct SStoreySpec
{
    const char* Name;
    std::vector<SRoomSpec> Rooms;
    bool BelowGround = false;
    bool Idle = false;
};
struct SBuildingCase
{
    const char* What;
    std::vector<SStoreySpec> Storeys; // in the tree's order
    std::vector<const char*> Named;   // the rooms named, typed and traced; none: a sound building
    // Traced, where the outlines tell which rooms of those the areas name together.
    std::optional<std::vector<const char*>> NamedTraced = std::nullopt;
    const char* Says = nullptr; // in one of the texts
};

constexpr int R = 17, G = 22, F = 21, P = 23, GR = 20;
// 一层 and 二层 of the demonstration office: four rooms in a row 27.5 m long and 6 m deep.
std::vector<SRoomSpec> Office(const char* suffix, std::vector<int> kinds, double depth = 6)
{
    const std::string s = suffix;
    static std::deque<std::string> names;
    const auto name = [&](const char* base) {
        names.push_back(std::string(base) + s);
        return names.back().c_str();
    };
    return {{name("大堂"), 9, depth, kinds},
            {name("办公室"), 6, depth, kinds},
            {name("会议室"), 7.5, depth, kinds},
            {name("设计室"), 5, depth, kinds}};
}
std::vector<SRoomSpec> With(std::vector<SRoomSpec> rooms, std::initializer_list<SRoomSpec> more)
{
    rooms.insert(rooms.end(), more.begin(), more.end());
    return rooms;
}

const std::vector<SBuildingCase>& BuildingCases()
{
    static const std::vector<SBuildingCase> cases = {
        // Sound: named nowhere, nothing offered.
        {"the demonstration office", {{"一层", Office("1", {G})}, {"二层", Office("2", {R})}}, {}},
        {"a 屋顶层 holding a 20 m² 机房 over the roofed top",
         {{"一层", Office("1", {G})}, {"二层", Office("2", {R})}, {"屋顶层", {{"电梯机房", 5, 4, {R}}}}}, {}},
        {"a podium: 一层 gains a roofed 30 m² shop beside 二层",
         {{"一层", With(Office("1", {G}), {{"商铺", 5, 6, {G, R}}})}, {"二层", Office("2", {R})}}, {}},
        {"a basement under part of 一层",
         {{"一层", Office("1", {G})}, {"地下一层", {{"水泵房", 3, 3, {G}}}, true}, {"二层", Office("2", {R})}}, {}},
        {"an empty storey below ground", {{"一层", Office("1", {G})}, {"地下一层", {}, true}, {"二层", Office("2", {R})}}, {}},
        {"a basement larger than 一层, its outer room roofed",
         {{"一层", Office("1", {})},
          {"地下一层", With(Office("B", {G}), {{"车道", 5, 7, {G, R}, 3.3, std::pair(0.0, 6.0)}}), true},
          {"二层", Office("2", {R})}},
         {}},
        {"two basements listed downward", {{"一层", Office("1", {})}, {"地下一层", Office("B1", {}), true},
                                            {"地下二层", Office("B2", {G}), true}, {"二层", Office("2", {R})}}, {}},
        {"two basements listed upward", {{"地下二层", Office("B2", {G}), true}, {"地下一层", Office("B1", {}), true},
                                          {"一层", Office("1", {})}, {"二层", Office("2", {R})}}, {}},
        {"a storey 1 % smaller over 一层", {{"一层", Office("1", {G})}, {"二层", Office("2", {R}, 5.94)}}, {}},
        {"a setback roofed on its terrace",
         {{"一层", Office("1", {G})},
          {"二层", {{"大堂2", 9, 6, {}}, {"办公室2", 6, 6, {}}, {"会议室2", 7.5, 6, {}}, {"露台房", 5, 6, {R}}}},
          {"三层", {{"大堂3", 9, 6, {R}}, {"办公室3", 6, 6, {R}}, {"会议室3", 7.5, 6, {R}}}}},
         {}},
        {"a 夹层 of one room", {{"一层", Office("1", {G})}, {"夹层", {{"夹层办公", 5, 4, {}}}}, {"二层", Office("2", {R})}}, {}},
        {"an atrium through 二层, which overhangs on a 悬空地板",
         {{"一层", With(Office("1", {G}), {{"中庭", 6, 40.0 / 6, {G, GR}, 6.6, std::pair(27.5, 0.0)}})},
          {"二层", With(Office("2", {R}), {{"挑出办公", 9, 5, {P, R}, 3.3, std::pair(0.0, -5.0)}})}},
         {}},
        {"a light well through two storeys over 一层",
         {{"一层", With(Office("1", {G}), {{"天井", 2, 3, {G, GR}, 9.9, std::pair(27.5, 0.0)}})},
          {"二层", Office("2", {})},
          {"三层", Office("3", {R})}},
         {}},
        {"two basements on the ground listed upward, the deeper under part of the upper",
         {{"地下二层", {{"水泵房", 7.5, 6, {G}, 3.3, std::pair(20.0, 0.0)}}, true},
          {"地下一层", {{"车库A", 20, 6, {G}}, {"车库B", 7.5, 6, {F}}}, true},
          {"一层", Office("1", {F})},
          {"二层", Office("2", {R})}},
         {}},
        {"a roofed 门斗 on the ground beside 二层, less than a twentieth of 一层",
         {{"一层", With(Office("1", {G}), {{"门斗", 3, 2, {G, R}}})}, {"二层", Office("2", {R})}}, {}},
        {"a room of 二层 overhanging on a 悬空地板 by less than a twentieth",
         {{"一层", Office("1", {G})}, {"二层", With(Office("2", {R}), {{"挑出办公", 3, 2, {P, R}}})}}, {}},
        {"地板 on the lowest storey over a space not modelled", {{"一层", Office("1", {F})}, {"二层", Office("2", {R})}}, {}},
        // Wrong: each room named.
        {"roofs under 二层", {{"一层", Office("1", {G, R})}, {"二层", Office("2", {R})}}, {"大堂1", "办公室1", "会议室1", "设计室1"}},
        {"roofs under 二层 0.6 m² smaller",
         {{"一层", Office("1", {G, R})},
          {"二层", {{"大堂2", 9, 6, {R}}, {"办公室2", 6, 6, {R}}, {"会议室2", 7.5, 6, {R}}, {"设计室2", 5, 5.88, {R}}}}},
         {"大堂1", "办公室1", "会议室1", "设计室1"}},
        {"roofs under 二层 beside a roofed 门斗 of a twentieth",
         {{"一层", With(Office("1", {G, R}), {{"门斗", 3, 2, {G, R}}})}, {"二层", Office("2", {R})}},
         {"大堂1", "办公室1", "会议室1", "设计室1"}},
        {"roofs under rooms of 二层 traced inside their walls, a partition over 一层's room",
         {{"一层", {{"门厅", 4, 6, {G, R}}, {"办公室1", 4, 6, {G, R}, 3.3, std::pair(4.24, 0.0)}}},
          {"二层", {{"办公室A", 1.88, 6, {R}}, {"办公室B", 6.12, 6, {R}, 3.3, std::pair(2.12, 0.0)}}}},
         {"门厅", "办公室1"}},
        {"一层 without 地面", {{"一层", Office("1", {})}, {"二层", Office("2", {R})}}, {"大堂1", "办公室1", "会议室1", "设计室1"}},
        {"地面 upstairs", {{"一层", Office("1", {G})}, {"二层", Office("2", {G, R})}}, {"大堂2", "办公室2", "会议室2", "设计室2"}},
        {"a top storey without roofs", {{"一层", Office("1", {G})}, {"二层", Office("2", {})}}, {"大堂2", "办公室2", "会议室2", "设计室2"}},
        // By area the setback's 135 m² must cover roofs of 二层, of no room in particular; by
        // outlines those of its three rooms.
        {"a setback over roofs kept",
         {{"一层", Office("1", {G})}, {"二层", Office("2", {R})}, {"三层", {{"大堂3", 9, 6, {R}}, {"办公室3", 6, 6, {R}}, {"会议室3", 7.5, 6, {R}}}}},
         {"大堂2", "办公室2", "会议室2", "设计室2"}, std::vector<const char*>{"大堂2", "办公室2", "会议室2"}},
        {"an overhang of 二层 without 悬空地板",
         {{"一层", Office("1", {G})}, {"二层", With(Office("2", {R}), {{"挑出办公", 9, 5, {R}, 3.3, std::pair(0.0, -5.0)}})}},
         {"大堂2", "办公室2", "会议室2", "设计室2", "挑出办公"}, std::vector<const char*>{"挑出办公"}},
        {"a storey made idle over roofs kept",
         {{"一层", Office("1", {G})}, {"二层", Office("2", {R})}, {"三层", Office("3", {R}), false, true}},
         {"大堂2", "办公室2", "会议室2", "设计室2"}, std::nullopt, "之上是闲置的楼层“"},
        {"a storey whose rooms are all made idle over roofs kept",
         {{"一层", Office("1", {G})},
          {"二层", Office("2", {R})},
          {"三层",
           {{"大堂3", 9, 6, {R}, 3.3, std::nullopt, true},
            {"办公室3", 6, 6, {R}, 3.3, std::nullopt, true},
            {"会议室3", 7.5, 6, {R}, 3.3, std::nullopt, true},
            {"设计室3", 5, 6, {R}, 3.3, std::nullopt, true}}}},
         {"大堂2", "办公室2", "会议室2", "设计室2"}, std::nullopt, "闲置"},
    };
    return cases;
}
} // namespace

// The buildings people build are named nowhere and nothing is offered; a wrong top or bottom names
// its rooms, typed (by area) and traced (by outline).
TEST_F(StoreyStackTest, SoundBuildingsAreNamedNowhereAndWrongOnesRoomByRoom)
{
    for (const SBuildingCase& c : BuildingCases()) {
        for (const bool traced : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (traced ? ", traced" : ", typed"));
            SPlans plans;
            m_building = Make(&Root(), 1);
            QList<CNodeData*> storeys, rooms;
            QHash<const CNodeData*, QString> names; // the tree makes its own captions of them
            for (const SStoreySpec& spec : c.Storeys) {
                CNodeData* storey = Make(m_building, 2, QString::fromUtf8(spec.Name));
                auto* element = static_cast<CStorey*>(storey->LoadElement());
                element->IsBelowGroundStorey = spec.BelowGround ? 1 : 0;
                element->StoreyHeight = 3.3;
                EXPECT_EQ(element->UpdateRecord(), 1);
                storeys << storey;
                double x = 0;
                for (const SRoomSpec& r : spec.Rooms) {
                    CNodeData* room = Make(storey, 3, QString::fromUtf8(r.Name));
                    names.insert(room, QString::fromUtf8(r.Name));
                    auto* roomElement = static_cast<CRoom*>(room->LoadElement());
                    roomElement->IsLWInputArea = 1;
                    roomElement->Area = r.Length * r.Depth;
                    roomElement->Height = r.Height;
                    EXPECT_EQ(roomElement->UpdateRecord(), 1);
                    for (const int kind : r.Kinds)
                        Make(room, kind);
                    const auto [x0, y0] = r.At.value_or(std::pair(x, 0.0));
                    if (traced)
                        plans.Rect(room->GetElementId(), x0, y0, x0 + r.Length, y0 + r.Depth);
                    if (!r.At)
                        x += r.Length;
                    if (r.Idle)
                        room->SetNodeStatus(false);
                    rooms << room;
                }
                if (spec.Idle)
                    storey->SetNodeStatus(false);
            }
            const CStoreyStack stack = Stack();
            QStringList named, said;
            for (const CNodeData* storey : std::as_const(storeys))
                said << stack.StoreyNotes(*storey);
            for (const CNodeData* room : std::as_const(rooms)) {
                const QStringList why = stack.Contradictions(*room);
                if (!why.isEmpty() || said.join(QString()).contains(room->Caption()))
                    named << names.value(room);
                said << why;
            }
            QStringList expected;
            for (const char* name : traced && c.NamedTraced ? *c.NamedTraced : c.Named)
                expected << QString::fromUtf8(name);
            EXPECT_EQ(named, expected) << said.join(QLatin1Char('\n')).toStdString();
            if (c.Says)
                EXPECT_TRUE(said.join(QString()).contains(QString::fromUtf8(c.Says)))
                    << said.join(QLatin1Char('\n')).toStdString();
            if (expected.isEmpty()) {
                QList<const CNodeData*> all;
                for (const CNodeData* storey : std::as_const(storeys))
                    all << storey;
                EXPECT_TRUE(CStackMending(Root(), all).IsEmpty()) << CStackMending(Root(), all).Question().toStdString();
            }
            ASSERT_TRUE(m_building->DeleteNodeRows(true));
        }
    }
}

namespace {
// A slab lies against the storeys its room's top (floor) faces: a 楼板 of 一层 under 二层 beyond a
// 夹层 of one room names a room of 二层, and opening the project leaves it so; a room two storeys up
// beyond a storey that covers all is no room beyond. Below ground the storey on the ground is the
// lowest, listed first or last.
TEST_F(StoreyStackTest, ASlabLiesAgainstTheStoreysItsRoomFacesAndTheGroundIsUnderTheLowest)
{
    CNodeData* first = Storey();
    CNodeData* mezzanine = Storey();
    CNodeData* second = Storey();
    CNodeData* third = Storey();
    CNodeData* hall = Room(first, 100, {kCeiling});
    Room(mezzanine, 20, {});
    CNodeData* office = Room(second, 100, {kFloor});
    CNodeData* top = Room(third, 100, {kFloor});
    const QString upper = second->Caption();
    ASSERT_TRUE(CAdjacentRoomLink::Write(*hall->Child(0), office->GetElementId(), office->Caption(), &upper));
    ASSERT_TRUE(CAdjacentRoomLink::Write(*office->Child(0), hall->GetElementId(), hall->Caption(), nullptr));
    // Named two storeys down, beyond 二层 which bears all of 三层.
    ASSERT_TRUE(CAdjacentRoomLink::Write(*top->Child(0), hall->GetElementId(), hall->Caption(), nullptr));
    CDbQuery query(m_project.ProjectCon);
    const CRoomBeyond rooms = CRoomBeyond::Read(query);
    QHash<int, CRoomBeyond::EFound> found;
    for (const CRoomBeyond::SStoredLink& stored : CRoomBeyond::ReadLinks(query))
        found.insert(stored.Link.OwnRoomId, rooms.Find(stored.Link).How);
    EXPECT_EQ(found.value(hall->GetElementId()), CRoomBeyond::EFound::ByNumber);
    EXPECT_EQ(found.value(office->GetElementId()), CRoomBeyond::EFound::ByNumber);
    EXPECT_EQ(found.value(top->GetElementId()), CRoomBeyond::EFound::FarStorey);
    const QStringList repaired = CSlabLinkRepair::Run(query);
    ASSERT_EQ(repaired.size(), 1) << repaired.join('\n').toStdString();
    EXPECT_TRUE(repaired[0].contains(top->Caption()));

    // Basements listed upward: the one on the ground is the lowest.
    m_building = Make(&Root(), 1);
    CNodeData* deeper = Storey(true);
    CNodeData* basement = Storey(true);
    CNodeData* ground = Storey();
    CNodeData* garage = Room(deeper, 100, {kGround});
    CNodeData* store = Room(basement, 100, {});
    CNodeData* lobby = Room(ground, 100, {kRoof});
    const CStoreyStack stack = Stack();
    for (const CNodeData* room : {garage, store, lobby})
        EXPECT_TRUE(stack.Contradictions(*room).isEmpty()) << stack.Contradictions(*room).join('\n').toStdString();
    EXPECT_EQ(stack.Next(*ground, false), basement);
    EXPECT_EQ(stack.Next(*basement, false), deeper);
}
} // namespace

namespace {
// Where the tree cannot tell how storeys stand (two basements listed upward, neither on 地面; a
// stack listed top-down), a 楼板 and a 地板 naming each other's rooms say it: opening the project
// leaves them, and every link to a room they lie against is found.
TEST_F(StoreyStackTest, SlabsNamingEachOtherStandWhereTheTreeCannotTellTheOrder)
{
    for (const bool basements : {true, false}) {
        SCOPED_TRACE(basements ? "two basements listed upward on 地板" : "a stack listed top-down");
        m_building = Make(&Root(), 1);
        QList<CNodeData*> rooms; // upward
        if (basements) {
            CNodeData* deeper = Storey(true);
            CNodeData* basement = Storey(true);
            CNodeData* ground = Storey();
            // The deeper one's rooms on nothing yet.
            rooms = {Room(deeper, 100, {kCeiling}), Room(basement, 100, {kFloor, kCeiling}),
                     Room(ground, 100, {kFloor, kRoof})};
        } else {
            CNodeData* upper = Storey();
            CNodeData* ground = Storey();
            CNodeData* office = Room(upper, 100, {kFloor, kRoof});
            rooms = {Room(ground, 100, {kGround, kCeiling}), office};
        }
        // The slabs, by kind, of each room named after its storey.
        for (int i = 0; i + 1 < rooms.size(); ++i) {
            CNodeData* under = rooms[i];
            CNodeData* over = rooms[i + 1];
            const QString upperName = over->GetStoreyNode()->Caption();
            CNodeData* ceiling = nullptr;
            CNodeData* floor = nullptr;
            for (int k = 0; k < under->ChildCount(); ++k)
                if (under->Child(k)->Type() == kCeiling)
                    ceiling = under->Child(k);
            for (int k = 0; k < over->ChildCount(); ++k)
                if (over->Child(k)->Type() == kFloor)
                    floor = over->Child(k);
            ASSERT_TRUE(ceiling && floor);
            ASSERT_TRUE(CAdjacentRoomLink::Write(*ceiling, over->GetElementId(), over->Caption(), &upperName));
            ASSERT_TRUE(CAdjacentRoomLink::Write(*floor, under->GetElementId(), under->Caption(), nullptr));
        }
        CDbQuery query(m_project.ProjectCon);
        const CRoomBeyond beyond = CRoomBeyond::Read(query);
        for (const CRoomBeyond::SStoredLink& stored : CRoomBeyond::ReadLinks(query))
            if (stored.Link.RoomId > 0)
                EXPECT_EQ(beyond.Find(stored.Link).How, CRoomBeyond::EFound::ByNumber)
                    << beyond.Why(stored.Link).toStdString();
        const QStringList repaired = CSlabLinkRepair::Run(query);
        EXPECT_TRUE(repaired.isEmpty()) << repaired.join('\n').toStdString();
        if (basements) {
            // They stand as the slabs say: the deeper one's rooms are on nothing, the other's not.
            const CStoreyStack stack = Stack();
            EXPECT_EQ(stack.Next(*rooms[2]->GetStoreyNode(), false), rooms[1]->GetStoreyNode());
            EXPECT_EQ(stack.Next(*rooms[1]->GetStoreyNode(), false), rooms[0]->GetStoreyNode());
            EXPECT_TRUE(stack.Bottomless(*rooms[0]));
            EXPECT_TRUE(stack.Contradictions(*rooms[1]).isEmpty())
                << stack.Contradictions(*rooms[1]).join('\n').toStdString();
        }
        ASSERT_TRUE(m_building->DeleteNodeRows(true));
    }
}
} // namespace
