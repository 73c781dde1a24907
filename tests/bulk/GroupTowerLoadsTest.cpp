// A tower made of the demonstration office by 楼层组 takes, room by room, the loads of the same tower
// typed storey by storey: its members under another member lose their roofs, its top member under a
// 屋顶层 with a 机房 keeps its own but loses them under a storey of heated rooms outside the group,
// over the base on stilts none takes its floors over the open air, and over a plant storey left out
// of the group a member keeps its own floors.
#include "tests/app/TestApplication.h"
#include "tests/calc/DemoRunFixture.h"

#include "climate/CStoreyGroups.h"
#include "model/CElementBase.h"
#include "model/CFloor.h"
#include "model/CNodeData.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"

#include <cmath>
#include <vector>

namespace {

// The demonstration office (一层, and 二层 under roofs) pasted as a second building: in each, 二层
// pasted twice upward as 三层 and 四层, and a 屋顶层 holding one 3 × 3 m 机房 on top.
class GroupTowerLoads : public DemoRunFixture
{
protected:
    GroupTowerLoads() { EnsureTestApplication(); }

    void SetUp() override
    {
        DemoRunFixture::SetUp();
        m_grouped = Root().Child(0);
        Paste(m_grouped, &Root());
        m_typed = Root().Child(Root().ChildCount() - 1);
        for (CNodeData* building : {m_grouped, m_typed}) {
            CNodeData* typical = building->Child(1);
            for (const char* name : {"三层", "四层"})
                ASSERT_TRUE(Paste(typical, building)->RenameNode(QString::fromUtf8(name)));
        }
    }

    CNodeData* Paste(CNodeData* source, CNodeData* under)
    {
        m_host.View.Select(source->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(under->TreeItem());
        m_clipboard.Paste(2);
        Show();
        return under->Child(under->ChildCount() - 1);
    }
    void DeleteRoofs(CNodeData* storey)
    {
        for (int i = 0; i < storey->ChildCount(); ++i)
            while (CNodeData* roof = storey->Child(i)->FindNodeByCaption(CRoof::TypeCode, QString()))
                ASSERT_TRUE(roof->DeleteNodeRows(true));
        Show();
    }
    // Floors of the rooms' plans under every room of the storey.
    void Floors(CNodeData* storey, int type)
    {
        for (int r = 0; r < storey->ChildCount(); ++r) {
            CElementBase* floor = Make(storey->Child(r), type)->LoadElement();
            const CElementBase* room = storey->Child(r)->LoadElement();
            for (const QString& side : {QStringLiteral("Length"), QStringLiteral("Width")})
                floor->SetAttribute(side, room->GetAttribute(side));
            ASSERT_EQ(floor->UpdateRecord(), 1);
        }
    }
    void RoofStorey(CNodeData* building)
    {
        CNodeData* storey = Make(building, 2);
        ASSERT_TRUE(storey->RenameNode(QStringLiteral("屋顶层")));
        CElementBase* room = Make(storey, 3, QStringLiteral("机房"))->LoadElement();
        room->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("0"));
        room->SetAttribute(QStringLiteral("Length"), QStringLiteral("3"));
        room->SetAttribute(QStringLiteral("Width"), QStringLiteral("3"));
        ASSERT_EQ(room->UpdateRecord(), 1);
        Show();
    }

    // The grouped building raised to 七层 by its 标准层 of 二层 to 七层, 五–七层 made empty under a
    // 屋顶层, 二层 its base: the question the apply asked.
    QString RaiseUnderRoofStorey()
    {
        for (const char* name : {"五层", "六层", "七层"})
            EXPECT_TRUE(Make(m_grouped, 2)->RenameNode(QString::fromUtf8(name)));
        RoofStorey(m_grouped);
        CStoreyGroups groups;
        EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
        QList<int> ids;
        for (int s = 1; s < 7; ++s)
            ids << m_grouped->Child(s)->GetElementId();
        groups.Assign(QStringLiteral("标准层"), ids);
        EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), ids.first()));
        Dialogs().MessageBoxes.clear();
        EXPECT_TRUE(groups.Apply());
        return Dialogs().MessagesOf(QStringLiteral("确认替换")).join(QString());
    }
    // 标准层 ties the grouped building's 三层 and 四层 to its 二层.
    void GroupTheTower(CStoreyGroups& groups)
    {
        ASSERT_TRUE(groups.NewName(QStringLiteral("标准层")));
        groups.Assign(QStringLiteral("标准层"),
                      {m_grouped->Child(1)->GetElementId(), m_grouped->Child(2)->GetElementId(),
                       m_grouped->Child(3)->GetElementId()});
        ASSERT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_grouped->Child(1)->GetElementId()));
    }
    // Every room of the storey, grouped and typed, of the same name and type 6 figures.
    void ExpectTypedLoads(int storey)
    {
        constexpr int kHeating = 6;
        CNodeData* grouped = m_grouped->Child(storey);
        CNodeData* typed = m_typed->Child(storey);
        ASSERT_EQ(grouped->ChildCount(), typed->ChildCount());
        for (int r = 0; r < typed->ChildCount(); ++r) {
            SCOPED_TRACE((typed->Caption() + QLatin1Char('~') + typed->Child(r)->Caption()).toStdString());
            EXPECT_EQ(grouped->Child(r)->Caption(), typed->Child(r)->Caption());
            const std::vector<float> expected = RoomFigures(typed->Child(r), kHeating);
            const std::vector<float> figures = RoomFigures(grouped->Child(r), kHeating);
            ASSERT_FALSE(expected.empty());
            ASSERT_EQ(figures.size(), expected.size());
            for (size_t k = 0; k < figures.size(); ++k)
                ASSERT_NEAR(figures[k], expected[k], 0.01 + 1e-5 * std::fabs(expected[k])) << "[" << k << "]";
        }
    }

    CNodeData* m_grouped = nullptr;
    CNodeData* m_typed = nullptr;
};

TEST_F(GroupTowerLoads, EachRoomTakesTheLoadsOfTheTowerTypedStoreyByStorey)
{
    // Grouped: 标准层 ties 三层 and 四层 to 二层; applied, which asks to take the base's roofs away
    // (三层 stands over it: 是), the 屋顶层 made, applied twice.
    CStoreyGroups groups;
    GroupTheTower(groups);
    ASSERT_TRUE(groups.Apply());
    EXPECT_TRUE(Dialogs().MessagesOf(QStringLiteral("楼层上下")).join(QString()).contains(QStringLiteral("去掉")));
    RoofStorey(m_grouped);
    ASSERT_TRUE(groups.Apply());
    ASSERT_TRUE(groups.Apply());
    // Typed: roofs on 四层 alone.
    DeleteRoofs(m_typed->Child(1));
    DeleteRoofs(m_typed->Child(2));
    RoofStorey(m_typed);
    Root().ReleaseElements(true, true);
    Show();

    ASSERT_EQ(m_grouped->ChildCount(), m_typed->ChildCount());
    for (int s = 1; s < 4; ++s) {
        for (int r = 0; r < m_grouped->Child(s)->ChildCount(); ++r)
            EXPECT_EQ(m_grouped->Child(s)->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()) != nullptr,
                      s == 3);
        ExpectTypedLoads(s);
    }
}

TEST_F(GroupTowerLoads, ATowerOnStiltsTakesNoFloorOverTheOpenAirAbove)
{
    // 一层 an open 架空层 without rooms, 二层's rooms over it on 悬空地板 of their plans; grouped, the
    // storeys pasted from 二层 hold them too.
    for (CNodeData* building : {m_grouped, m_typed}) {
        CNodeData* stilts = building->Child(0);
        while (stilts->ChildCount() > 0)
            ASSERT_TRUE(stilts->Child(0)->DeleteNodeRows(true));
        for (int s = 1; s < (building == m_grouped ? 4 : 2); ++s)
            ASSERT_NO_FATAL_FAILURE(Floors(building->Child(s), CProjectionFloor::TypeCode));
    }
    CStoreyGroups groups;
    GroupTheTower(groups);
    ASSERT_TRUE(groups.Apply());
    ASSERT_TRUE(groups.Apply());
    // Typed: 三层 under 四层 without roofs, neither over the open air.
    DeleteRoofs(m_typed->Child(2));
    Root().ReleaseElements(true, true);
    Show();

    for (int s = 2; s < 4; ++s)
        ExpectTypedLoads(s);
}

TEST_F(GroupTowerLoads, TheTopMemberLosesItsRoofsUnderAStoreyOfHeatedRoomsOutsideTheGroup)
{
    // Grouped: applied twice, the base's roofs deleted between, 四层 keeping its own; 一层 pasted on
    // top as 五层, in no group; applied again.
    CStoreyGroups groups;
    GroupTheTower(groups);
    ASSERT_TRUE(groups.Apply());
    DeleteRoofs(m_grouped->Child(1));
    ASSERT_TRUE(groups.Apply());
    // Typed: no roofs under 五层.
    for (int s = 1; s < 4; ++s)
        DeleteRoofs(m_typed->Child(s));
    for (CNodeData* building : {m_grouped, m_typed})
        ASSERT_TRUE(Paste(building->Child(0), building)->RenameNode(QStringLiteral("五层")));
    ASSERT_TRUE(groups.Apply());
    Root().ReleaseElements(true, true);
    Show();

    ASSERT_EQ(m_grouped->ChildCount(), 5);
    for (int r = 0; r < m_grouped->Child(3)->ChildCount(); ++r)
        EXPECT_FALSE(m_grouped->Child(3)->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()));
    for (int s = 1; s < 4; ++s)
        ExpectTypedLoads(s);
}

TEST_F(GroupTowerLoads, AMemberOverAPlantStoreyLeftOutOfTheGroupKeepsItsOwnFloors)
{
    // Grouped: applied, 三层 then left out of the group, 四层's rooms given 地板 of their plans,
    // applied again. Typed: 四层's rooms given the same.
    CStoreyGroups groups;
    GroupTheTower(groups);
    ASSERT_TRUE(groups.Apply());
    groups.Remove(QStringLiteral("标准层"), {m_grouped->Child(2)->GetElementId()});
    for (CNodeData* building : {m_grouped, m_typed})
        ASSERT_NO_FATAL_FAILURE(Floors(building->Child(3), CFloor::TypeCode));
    Show();
    ASSERT_TRUE(groups.Apply());
    Root().ReleaseElements(true, true);
    Show();

    for (int r = 0; r < m_grouped->Child(3)->ChildCount(); ++r)
        EXPECT_TRUE(m_grouped->Child(3)->Child(r)->FindNodeByCaption(CFloor::TypeCode, QString()));
    ExpectTypedLoads(3);
}

} // namespace

namespace {
// The roofs a tower's typical storey passed up to its top copy, 四层, pass up again when the group
// raises the tower to 七层 under a 屋顶层 holding a small 机房: each storey takes the loads of the
// tower typed storey by storey, roofs on 七层 alone; the question says where they go, the notice
// which rooms they reached.
TEST_F(GroupTowerLoads, RoofsTheGroupCoversPassUpToItsNewTopUnderARoofStorey)
{
    // Grouped: 二层 and 三层 without roofs (pasted upward, the question took them to 四层), raised.
    DeleteRoofs(m_grouped->Child(1));
    DeleteRoofs(m_grouped->Child(2));
    // Typed: 四层 pasted upward thrice, roofs left on 七层 alone, the same 屋顶层.
    for (const char* name : {"五层", "六层", "七层"})
        ASSERT_TRUE(Paste(m_typed->Child(3), m_typed)->RenameNode(QString::fromUtf8(name)));
    for (int s = 1; s < 6; ++s)
        DeleteRoofs(m_typed->Child(s));
    ASSERT_NO_FATAL_FAILURE(RoofStorey(m_typed));

    const QString question = RaiseUnderRoofStorey();
    EXPECT_TRUE(question.contains(QStringLiteral("自有的屋顶4个（办公室201、设计室202、会议室203、办公室204）将移到本组最高的楼层“七层”")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("七层”之上是组外的楼层“屋顶层”，其下列房间将没有"))) << question.toStdString();
    const QString told = Dialogs().MessagesOf(QStringLiteral("提示")).join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(QStringLiteral("四层”的屋顶4个已移到楼层“%1~七层”的房间（办公室201、设计室202、会议室203、办公室204）")
                                  .arg(m_grouped->Caption())))
        << told.toStdString();
    Root().ReleaseElements(true, true);
    Show();

    ASSERT_EQ(m_grouped->ChildCount(), m_typed->ChildCount());
    for (int s = 1; s < 8; ++s) {
        for (int r = 0; r < m_grouped->Child(s)->ChildCount(); ++r)
            EXPECT_EQ(m_grouped->Child(s)->Child(r)->FindNodeByCaption(CRoof::TypeCode, QString()) != nullptr,
                      s == 6)
                << s << "," << r;
        ExpectTypedLoads(s);
    }
}
} // namespace

namespace {
// With no roof anywhere in the group to pass up, the copies new to its top under the 屋顶层 come
// without a top: the question names them, whatever their base rooms held.
TEST_F(GroupTowerLoads, TheTopsCopiesLeftWithoutATopAreNamed)
{
    for (int s = 1; s < 4; ++s)
        DeleteRoofs(m_grouped->Child(s));
    const QString question = RaiseUnderRoofStorey();
    EXPECT_TRUE(question.contains(QStringLiteral("七层”之上是组外的楼层“屋顶层”，其下列房间将没有屋顶或楼板（顶部不计传热）："
                                                 "办公室201、设计室202、会议室203、办公室204")))
        << question.toStdString();
}
} // namespace

namespace {
// A storey outside the group made idle (a variant kept aside) still stands over the group's top, but
// the run leaves it out: the roofs the apply takes from the top under it are a choice made knowing
// so, and the question says it is idle.
TEST_F(GroupTowerLoads, TheTopsRoofsTakenUnderAnIdleStoreyOutsideTheGroupSayItIsIdle)
{
    Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 7);
    CNodeData* fifth = Paste(m_grouped->Child(0), m_grouped);
    ASSERT_TRUE(fifth->RenameNode(QStringLiteral("五层")));
    fifth->SetNodeStatus(false);
    CStoreyGroups groups;
    GroupTheTower(groups);
    Dialogs().MessageBoxes.clear();
    ASSERT_TRUE(groups.Apply());
    const QString question = Dialogs().MessagesOf(QStringLiteral("确认替换")).join(QString());
    EXPECT_TRUE(question.contains(QStringLiteral("四层”之上是组外闲置的楼层“五层”"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("之上是组外的楼层“五层”"))) << question.toStdString();
}
} // namespace
