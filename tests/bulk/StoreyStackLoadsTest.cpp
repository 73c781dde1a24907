// The demonstration office raised by the roads that put a storey or rooms over or under others — a
// storey pasted on the building or onto a storey, 楼层组 应用, 置前 and 置于顶层, a folder of rooms
// pasted, 批量设置楼层 and 批量添加房间 with rooms sized later — with the storeys' question ("楼层上下")
// answered 是: the heating load is that of the same storeys typed, with roofs on the top storey only
// and 地面 on the lowest.
#include "tests/app/TestApplication.h"
#include "tests/calc/DemoRunFixture.h"

#include "bulk/CBatchRoomApply.h"
#include "bulk/CBatchRoomInputs.h"
#include "bulk/CStoreyRoomSeries.h"
#include "climate/CStoreyGroups.h"
#include "model/CElementBase.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/CNodeMove.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStoreyStack.h"
#include "model/CSubTree.h"
#include "model/CStorey.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Elevations as the program gives them without coordinates, the heights of the above-ground
// storeys below: the cold air a taller building lets in downstairs depends on them.
class StoreyElevations : public FakeCalcHost
{
public:
    double GetElevation(const CNodeData& storeyNode) const override
    {
        const CNodeData* building = storeyNode.Parent();
        double sum = 0;
        for (int i = 0; i < building->ChildCount() && building->Child(i) != &storeyNode; ++i)
            if (auto* storey = dynamic_cast<CStorey*>(building->Child(i)->LoadElement());
                storey && !storey->IsBelowGroundStorey)
                sum += storey->StoreyHeight;
        return sum;
    }
};

enum class EStack
{
    TopOnBuilding,
    GroundOnBuilding,
    GroundOntoMiddle,
    GroupOfThree,
    UnderRoofStorey,
    CopyToTheTop,
    GroupListedTopDown,
    FolderOfRoomsOnTop,
    StoreyInSeriesSized,
    RoomsInSeriesRoofed,
    PodiumTopDown
};

struct SStackCase
{
    const char* what;
    EStack road;
    int storey;     // the storey weighed, by place from the lowest; -1 the building
    double heating; // its design type 6 peak, W; NaN: as before the road's last step, or as the
                    // same building typed beside it
};

// The demonstration office: 一层 of four rooms on 地面, 二层 of four under roofs.
class StoreyStackLoads : public DemoRunFixture, public ::testing::WithParamInterface<SStackCase>
{
protected:
    StoreyStackLoads() { EnsureTestApplication(); }

    void SetUp() override
    {
        DemoRunFixture::SetUp();
        m_building = Root().Child(0);
        Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 6);
    }

    // 拷贝 of the source, 粘贴 on the target (kind 2) or onto it (kind 1); the storey pasted.
    CNodeData* Paste(CNodeData* source, CNodeData* target, int kind)
    {
        m_host.View.Select(source->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(target->TreeItem());
        m_clipboard.Paste(kind);
        Show();
        return kind == 2 ? target->Child(target->ChildCount() - 1) : target;
    }
    // 标准层 of the storeys, the first its base.
    static void Group(CStoreyGroups& groups, const QList<CNodeData*>& storeys)
    {
        QList<int> ids;
        for (const CNodeData* storey : storeys)
            ids << storey->GetElementId();
        ASSERT_TRUE(groups.NewName(QStringLiteral("标准层")));
        groups.Assign(QStringLiteral("标准层"), ids);
        ASSERT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), ids.first()));
    }
    // A 屋顶层 on top holding one 3 × 3 m 机房.
    void RoofStorey()
    {
        CNodeData* storey = Make(m_building, 2);
        ASSERT_TRUE(storey->RenameNode(QStringLiteral("屋顶层")));
        CElementBase* room = Make(storey, 3, QStringLiteral("机房"))->LoadElement();
        room->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("0"));
        room->SetAttribute(QStringLiteral("Length"), QStringLiteral("3"));
        room->SetAttribute(QStringLiteral("Width"), QStringLiteral("3"));
        ASSERT_EQ(room->UpdateRecord(), 1);
        Show();
    }
    // 置前 or 置于顶层 of the storey, as the tree's command moves it and asks.
    void Move(CNodeData* storey, CNodeMove::EWhere where)
    {
        ASSERT_TRUE(CNodeMove::Move(*storey, where));
        Show();
    }

    void Run(EStack road)
    {
        CNodeData* ground = m_building->Child(0);
        CNodeData* top = m_building->Child(1);
        switch (road) {
        case EStack::TopOnBuilding:
            Paste(top, m_building, 2);
            break;
        case EStack::GroundOnBuilding:
            Paste(ground, m_building, 2);
            break;
        case EStack::GroundOntoMiddle:
            Paste(top, m_building, 2);
            Paste(ground, top, 1);
            break;
        case EStack::GroupOfThree: {
            CNodeData* second = Paste(top, m_building, 2);
            CNodeData* third = Paste(top, m_building, 2);
            CStoreyGroups groups;
            ASSERT_NO_FATAL_FAILURE(Group(groups, {top, second, third}));
            ASSERT_TRUE(groups.Apply());
            break;
        }
        case EStack::UnderRoofStorey: {
            // Eight storeys built upward from 二层, grouped from it, a 屋顶层 on top, applied; then
            // 二层 pasted, put under the 屋顶层 as 九层 and added to the group, applied.
            QList<CNodeData*> members{top};
            for (const char* name : {"三层", "四层", "五层", "六层", "七层", "八层"}) {
                members << Paste(top, m_building, 2);
                ASSERT_TRUE(members.last()->RenameNode(QString::fromUtf8(name)));
            }
            CStoreyGroups groups;
            ASSERT_NO_FATAL_FAILURE(Group(groups, members));
            ASSERT_NO_FATAL_FAILURE(RoofStorey());
            ASSERT_TRUE(groups.Apply());
            CNodeData* ninth = Paste(top, m_building, 2);
            ASSERT_NO_FATAL_FAILURE(Move(ninth, CNodeMove::EWhere::Front));
            ASSERT_TRUE(ninth->RenameNode(QStringLiteral("九层")));
            groups.Assign(QStringLiteral("标准层"), {ninth->GetElementId()});
            ASSERT_TRUE(groups.Apply());
            break;
        }
        case EStack::CopyToTheTop:
            // The copy stands on top already: 置于顶层 leaves it there.
            ASSERT_NO_FATAL_FAILURE(Move(Paste(top, m_building, 2), CNodeMove::EWhere::Top));
            break;
        case EStack::FolderOfRoomsOnTop: {
            // 二层's rooms in a folder, pasted into an empty storey on top (二层 pasted, its roofs
            // kept, emptied): 二层's roofs go under their copies, as under 二层 pasted whole.
            CNodeData* folder = Make(top, CSubTree::TypeCode);
            while (top->Child(0) != folder)
                ASSERT_TRUE(top->Child(0)->MoveUnder(*folder));
            Show();
            Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 7);
            CNodeData* empty = Paste(top, m_building, 2);
            Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 6);
            while (empty->ChildCount() > 0)
                ASSERT_TRUE(empty->Child(0)->DeleteNodeRows(true));
            Show();
            Dialogs().MessageBoxes.clear();
            Paste(folder, empty, 2);
            ASSERT_EQ(CStoreyStack::RoomsOf(*empty).size(), 4);
            EXPECT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
            break;
        }
        case EStack::StoreyInSeriesSized: {
            // 批量设置楼层: a storey of four rooms on top, each with a roof, then sized by 批量修改房间
            // as 二层's rooms: once they cover 二层, its roofs go. Typed: 二层 without roofs.
            const QList<double> areas{54, 36, 45, 30};
            CNodeData* twin = Twin();
            ASSERT_NO_FATAL_FAILURE(Series(*twin, 4, {}));
            CNodeData* typed = twin->Child(2);
            for (int r = 0; r < 4; ++r)
                Make(typed->Child(r), CRoof::TypeCode);
            ASSERT_NO_FATAL_FAILURE(Typed(*typed, 0, areas));
            ASSERT_NO_FATAL_FAILURE(DeleteRoofs(*twin->Child(1)));
            m_before = Heating(twin);
            ASSERT_NO_FATAL_FAILURE(Series(*m_building, 4, {{CRoof::TypeCode, 1}}));
            EXPECT_TRUE(Dialogs().MessagesOf(QStringLiteral("楼层上下")).isEmpty()) << "not sized yet";
            ASSERT_NO_FATAL_FAILURE(SizedInBatch(*m_building->Child(2), areas));
            EXPECT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
            break;
        }
        case EStack::RoomsInSeriesRoofed: {
            // 批量添加房间 into 一层 under 二层, 屋顶 ticked: the roofs go; the rooms then sized, and
            // a roof left taken as large as its room. Typed: the same rooms without roofs.
            CNodeData* twin = Twin();
            ASSERT_NO_FATAL_FAILURE(Series(*twin->Child(0), 2, {}));
            ASSERT_NO_FATAL_FAILURE(Typed(*twin->Child(0), 4, {20, 20}));
            m_before = Heating(twin);
            ASSERT_NO_FATAL_FAILURE(Series(*ground, 2, {{CRoof::TypeCode, 1}}));
            EXPECT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
            ASSERT_NO_FATAL_FAILURE(Typed(*ground, 4, {20, 20}));
            for (int r = 4; r < 6; ++r)
                if (CNodeData* roof = ground->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString())) {
                    roof->LoadElement()->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("2"));
                    ASSERT_EQ(roof->LoadElement()->UpdateRecord(), 1);
                }
            break;
        }
        case EStack::PodiumTopDown: {
            // The tree listed top-down, 一层 last gaining a shop on 地面 under a roof of its own (a
            // podium); then 大堂 pasted into 一层 again: nothing is taken, 二层 (now first) weighed.
            ASSERT_TRUE(ground->MoveBy(100));
            Show();
            CNodeData* shop = Paste(ground->Child(0), ground, 2);
            Make(shop, CRoof::TypeCode);
            m_before = Heating(top);
            Paste(ground->Child(0), ground, 2);
            for (int r = 0; r < 4; ++r)
                EXPECT_NE(top->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()), nullptr);
            break;
        }
        case EStack::GroupListedTopDown: {
            // 二层 pasted (its roofs taken under the copy), the tree then listed top-down:
            // 二层[副本1] roofed first, 二层, 一层 on 地面 last; 标准层 of 二层 and its copy applied:
            // nothing is taken. The storeys are those of the pasted building (−23,760.11 W), each at
            // the height the tree's order gives it.
            CNodeData* copy = Paste(top, m_building, 2);
            ASSERT_TRUE(copy->MoveBy(-100));
            ASSERT_TRUE(ground->MoveBy(100));
            Show();
            CStoreyGroups groups;
            ASSERT_NO_FATAL_FAILURE(Group(groups, {top, copy}));
            m_before = Heating(m_building);
            EXPECT_NEAR(m_before, -23760.11, 0.001 * 23760.11);
            ASSERT_TRUE(groups.Apply());
            // The copy keeps its roofs, 二层 takes none, 一层 keeps its 地面.
            for (int r = 0; r < 4; ++r) {
                EXPECT_NE(copy->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()), nullptr);
                EXPECT_EQ(top->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()), nullptr);
                EXPECT_NE(ground->Child(r)->FindNodeByCaption(CGround::TypeCode, QString()), nullptr);
            }
            break;
        }
        }
        Root().ReleaseElements(true, true);
        Show();
    }

    // 批量设置楼层 (a storey on the building) or 批量添加房间 (into a storey), rooms without sizes and
    // with the common elements given.
    static void Series(CNodeData& under, int rooms, std::vector<CStoreyRoomSeries::SCommonElement> elements)
    {
        CStoreyRoomSeries series;
        series.AboveCount = 1;
        series.RoomCount = rooms;
        series.Elements = std::move(elements);
        ASSERT_TRUE(under.Type() == CStorey::TypeCode ? series.CreateRooms(under) : series.CreateStoreys(under));
    }
    // The rooms of the storey from the first given sized as typed on their pages: by area, m².
    static void Typed(CNodeData& storey, int first, const QList<double>& areas)
    {
        for (int i = 0; i < areas.size(); ++i) {
            CElementBase* room = storey.Child(first + i)->LoadElement();
            room->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("1"));
            room->SetAttribute(QStringLiteral("Area"), QString::number(areas[i]));
            ASSERT_EQ(room->UpdateRecord(), 1);
        }
    }
    // The same sized by 批量修改房间, room by room, each asking as its apply does.
    static void SizedInBatch(CNodeData& storey, const QList<double>& areas)
    {
        for (int i = 0; i < areas.size(); ++i) {
            CBatchRoomInputs inputs;
            SBatchRowInput& area = inputs.Row(CRoom::TypeCode, QStringLiteral("ControlEdit154"));
            area.Ticked = true;
            area.Text = QString::number(areas[i]);
            ASSERT_EQ(CBatchRoomApply(inputs).Apply({storey.Child(i)}), 1);
        }
    }
    // The demonstration building pasted beside it, to be typed as the road should leave it.
    CNodeData* Twin()
    {
        Paste(m_building, &Root(), 2);
        return Root().Child(Root().ChildCount() - 1);
    }
    static void DeleteRoofs(CNodeData& storey)
    {
        for (int i = 0; i < storey.ChildCount(); ++i)
            while (CNodeData* roof = storey.Child(i)->FindNodeByCaption(CRoof::TypeCode, QString()))
                ASSERT_TRUE(roof->DeleteNodeRows(true));
    }

    // The node's design type 6 peak, W.
    double Heating(CNodeData* node)
    {
        Root().ReleaseElements(true, true);
        Show();
        const std::vector<float> figures = RoomFigures(node, 6);
        EXPECT_GE(figures.size(), 24u);
        return figures.size() < 24 ? NAN : *std::min_element(figures.begin(), figures.begin() + 24);
    }

    CNodeData* m_building = nullptr;
    StoreyElevations m_elevations;
    double m_before = NAN;
};

TEST_P(StoreyStackLoads, TheLoadIsThatOfTheSameStoreysTyped)
{
    const SStackCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Run(c.road));
    CNodeData* weighed = c.storey < 0 ? m_building : m_building->Child(c.storey);
    ASSERT_NE(weighed, nullptr);
    const double expected = std::isnan(c.heating) ? m_before : c.heating;
    ASSERT_FALSE(std::isnan(expected));
    EXPECT_NEAR(Heating(weighed), expected, 0.01 + 1e-5 * std::fabs(expected)) << weighed->Caption().toStdString();
}

// Left as they were: 二层's roofs under a copy of it (−26,070.97 W) or of 一层 (−26,151.29 W, with
// the copy's 地面 on top), 地面 on 二层 (−26,144.56 W), the base's roofs under the group
// (−32,540.28 W), 九层 without roofs under the 屋顶层's small 机房 (−6,027.46 W). Wrong once: the
// copy put under 一层 by 置于顶层, 一层's 地面 then taken (−21,259.59 W); the stack listed top-down
// stripped of its top's roofs and 一层's 地面 by the group (−21,211.52 W); 二层's roofs unasked under
// a folder of its rooms pasted on top, or under a storey of rooms made without sizes and sized by
// 批量修改房间 (2,310.87 W more), and the roofs 批量添加房间 made under 二层 (560.21 W once sized); a
// podium listed top-down losing its top's roofs to a room pasted into its ground floor.
INSTANTIATE_TEST_SUITE_P(
    Roads, StoreyStackLoads,
    ::testing::Values(SStackCase{"top_pasted_on_the_building", EStack::TopOnBuilding, -1, -23760.11},
                      SStackCase{"ground_pasted_on_the_building", EStack::GroundOnBuilding, -1, -23588.94},
                      SStackCase{"ground_pasted_onto_the_middle", EStack::GroundOntoMiddle, -1, -23637.01},
                      SStackCase{"group_of_three_from_the_roofed_top", EStack::GroupOfThree, -1, -30229.41},
                      SStackCase{"member_moved_under_the_roof_storey", EStack::UnderRoofStorey, 8, -8338.33},
                      SStackCase{"copy_on_top_put_to_the_top", EStack::CopyToTheTop, -1, -23760.11},
                      SStackCase{"group_of_a_stack_listed_top_down", EStack::GroupListedTopDown, -1, NAN},
                      SStackCase{"folder_of_rooms_pasted_on_top", EStack::FolderOfRoomsOnTop, -1, -23760.11},
                      SStackCase{"storey_in_series_sized_in_batch", EStack::StoreyInSeriesSized, -1, NAN},
                      SStackCase{"rooms_in_series_roofed_under_a_storey", EStack::RoomsInSeriesRoofed, -1, NAN},
                      SStackCase{"room_into_a_podium_listed_top_down", EStack::PodiumTopDown, 0, NAN}),
    [](const ::testing::TestParamInfo<SStackCase>& info) { return std::string(info.param.what); });

} // namespace
