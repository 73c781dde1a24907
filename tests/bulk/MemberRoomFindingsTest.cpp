// Findings on the rooms a copy replaces: what a member room keeps through 楼层组 应用 and the
// roads that copy storeys.
#include "tests/bulk/BulkFixture.h"

#include "climate/CStoreyGroups.h"
#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"

namespace {

// 二层 {A, B} in 二层新风; 三层 pasted from 二层, its rooms in 三层新风 under the same names; the
// group 标准层 with 二层 as its base.
class MemberRoomFindings : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        EXPECT_TRUE(m_storey->RenameNode(QStringLiteral("二层")));
        for (const char* name : {"办公室", "会议室"})
            System(Named(m_storey, 3, QString::fromUtf8(name)), QStringLiteral("二层新风"));
        Show();
        m_host.View.Select(m_storey->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(m_building->TreeItem());
        m_clipboard.Paste(2);
        m_member = m_building->Child(1);
        EXPECT_TRUE(m_member->RenameNode(QStringLiteral("三层")));
        for (int i = 0; i < m_member->ChildCount(); ++i)
            System(m_member->Child(i), QStringLiteral("三层新风%1").arg(i + 1));
        CStoreyGroups groups;
        EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
        groups.Assign(QStringLiteral("标准层"), {m_storey->GetElementId(), m_member->GetElementId()});
        EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_storey->GetElementId()));
        Show();
        Dialogs().MessageBoxes.clear();
    }
    static CNodeData* Named(CNodeData* parent, int type, const QString& name)
    {
        CNodeData* node = parent->CreateChild(type, QString(), nullptr, 0);
        EXPECT_TRUE(node && node->RenameNode(name)) << name.toStdString();
        return node;
    }
    static void System(CNodeData* room, const QString& name)
    {
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), name);
        EXPECT_EQ(element->UpdateRecord(), 1);
    }
    QStringList MemberRooms()
    {
        return ProjectColumn(QStringLiteral("select Name || '|' || OutsideAirSystemName from Room where parent_id = %1 "
                                            "order by OutsideAirSystemName")
                                 .arg(m_member->GetElementId()));
    }

    CNodeData* m_member = nullptr;
};

// The base's two rooms swap their names (the east room is the office now): each member room pairs
// with the copy of the room it was copied from, and keeps its own name, as the question says.
TEST_F(MemberRoomFindings, MemberRoomsKeepTheirNamesWhenTheBaseRoomsSwappedTheirs)
{
    CNodeData* office = m_storey->Child(0);
    CNodeData* meeting = m_storey->Child(1);
    ASSERT_TRUE(office->RenameNode(QStringLiteral("临时")));
    ASSERT_TRUE(meeting->RenameNode(QStringLiteral("办公室")));
    ASSERT_TRUE(office->RenameNode(QStringLiteral("会议室")));
    const QStringList before = MemberRooms();
    ASSERT_EQ(before, (QStringList{QStringLiteral("办公室|三层新风1"), QStringLiteral("会议室|三层新风2")}));
    EXPECT_TRUE(CStoreyGroups().Apply());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("保留其名称"))) << Dialogs().MessageBoxes.first().message.toStdString();
    EXPECT_EQ(MemberRooms(), before);
}

// The base's 会议室 renamed 洽谈室 and a new 会议室 made beside it: the member's 会议室 pairs with the
// copy of 洽谈室, the room it was copied from, and keeps its name; the new room's copy comes under a
// name of its own.
TEST_F(MemberRoomFindings, AMemberRoomKeepsItsNameThatANewBaseRoomTookMeanwhile)
{
    ASSERT_TRUE(m_storey->Child(1)->RenameNode(QStringLiteral("洽谈室")));
    Named(m_storey, 3, QStringLiteral("会议室"));
    Show();
    EXPECT_TRUE(CStoreyGroups().Apply());
    EXPECT_TRUE(MemberRooms().contains(QStringLiteral("会议室|三层新风2"))) << MemberRooms().join(' ').toStdString();
}

// Two buildings made apart (a project made before rooms recorded their sources): 大楼1 一层 {甲, 乙},
// 大楼2 首层 {乙, 甲}, each room of 大楼2 in a system of its own. 大楼1 pasted onto 大楼2: the storeys
// pair by their position, and each room of 首层 by its name, as a storey pasted onto a storey pairs
// them; the question assumes no pair.
TEST_F(MemberRoomFindings, ABuildingPastedOntoABuildingPairsTheRoomsOfRenamedStoreysByName)
{
    CNodeData* other = Named(&Root(), 1, QStringLiteral("大楼2"));
    CNodeData* storey = Named(other, 2, QStringLiteral("首层"));
    for (const char* name : {"会议室", "办公室"})
        System(Named(storey, 3, QString::fromUtf8(name)), QStringLiteral("首层") + QString::fromUtf8(name));
    // 大楼1 holds 二层 and 三层 (the fixture's): 三层 goes.
    Show();
    Dialogs().MessageBoxes.clear();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(other->TreeItem());
    m_clipboard.Paste(1);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    const QString& question = Dialogs().MessageBoxes.first().message;
    EXPECT_FALSE(question.contains(QStringLiteral(" ← 大楼1~二层~"))) << question.toStdString();
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Name || '|' || OutsideAirSystemName from Room where parent_id = %1 "
                                           "and OutsideAirSystemName like '首层%' order by Name")
                                .arg(other->Child(0)->GetElementId())),
              (QStringList{QStringLiteral("会议室|首层会议室"), QStringLiteral("办公室|首层办公室")}));
}

// 大楼2's only storey, 首层, is the base of 乙组; 大楼1 (二层, 三层 of 标准层) pasted onto 大楼2: the
// storey that takes 首层's place (二层's copy, by its position, as its rooms took those of 首层)
// stays in 乙组, which keeps its base; 标准层 does not gain 大楼2's storeys.
TEST_F(MemberRoomFindings, ABuildingPastedOntoABuildingKeepsTheGroupOfARenamedStorey)
{
    CNodeData* other = Named(&Root(), 1, QStringLiteral("大楼2"));
    CNodeData* storey = Named(other, 2, QStringLiteral("首层"));
    Named(storey, 3, QStringLiteral("办公室"));
    CStoreyGroups groups;
    EXPECT_TRUE(groups.NewName(QStringLiteral("乙组")));
    groups.Assign(QStringLiteral("乙组"), {storey->GetElementId()});
    EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("乙组"), storey->GetElementId()));
    Show();
    Dialogs().MessageBoxes.clear();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(other->TreeItem());
    m_clipboard.Paste(1);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(groups.Members(QStringLiteral("乙组")).size(), 1) << Dialogs().MessageBoxes.first().message.toStdString();
    EXPECT_EQ(groups.GroupsWithoutBase(), QStringList());
    EXPECT_EQ(groups.Members(QStringLiteral("标准层")).size(), 2);
}

// 二层's rooms had roofs when 三层 and 四层 were made from it; the user then gave them floor slabs
// toward 三层 in place of the roofs, as 三层 lies over 二层. 应用 carries that to 三层, which lies
// under 四层: no room of it ends with both a roof and a floor slab over its floor.
TEST_F(MemberRoomFindings, AMemberUnderAnotherDoesNotKeepRoofsItsBaseGaveUpForSlabs)
{
    for (int i = 0; i < m_storey->ChildCount(); ++i) {
        Make(m_storey->Child(i), 17);
        Make(m_member->Child(i), 17);
    }
    Show();
    m_host.View.Select(m_member->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Paste(2);
    CNodeData* top = m_building->Child(2);
    ASSERT_TRUE(top->RenameNode(QStringLiteral("四层")));
    CStoreyGroups().Assign(QStringLiteral("标准层"), {m_storey->GetElementId(), m_member->GetElementId(), top->GetElementId()});
    for (int i = 0; i < m_storey->ChildCount(); ++i) {
        CNodeData* room = m_storey->Child(i);
        ASSERT_TRUE(room->FindNodeByCaption(17, QString())->DeleteNodeRows(true));
        Link(Make(room, 16), m_member->Child(i));
    }
    Show();
    Dialogs().MessageBoxes.clear();
    EXPECT_TRUE(CStoreyGroups().Apply());
    for (int i = 0; i < m_member->ChildCount(); ++i) {
        CNodeData* room = m_member->Child(i);
        EXPECT_FALSE(room->FindNodeByCaption(17, QString()) && room->FindNodeByCaption(16, QString()))
            << room->Caption().toStdString() << ": " << Captions(room).join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

namespace {
// A member room's own values that 应用 writes over are named as its page shows them: a list by its
// caption, a temperature with its unit.
TEST_F(MemberRoomFindings, ValuesWrittenOverAreNamedAsThePageShowsThem)
{
    CElementBase* room = m_member->Child(0)->LoadElement();
    const double summer = EleAttrsReadColumn(*room, QStringLiteral("SummerACTemperature")).toDouble();
    EleAttrsWriteColumn(*room, QStringLiteral("InputTypeofPeopleDensity"), 1);
    EleAttrsWriteColumn(*room, QStringLiteral("SummerACTemperature"), summer + 2);
    ASSERT_EQ(room->UpdateRecord(), 1);
    Show();
    Dialogs().MessageBoxes.clear();
    EXPECT_TRUE(CStoreyGroups().Apply());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    const QString& question = Dialogs().MessageBoxes.first().message;
    EXPECT_TRUE(question.contains(QStringLiteral("人员密度单位 m^2/人 → 人/m^2"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("%1 → %2 ℃").arg(summer + 2).arg(summer))) << question.toStdString();
}
} // namespace

namespace {
// 三层, the group's top member, has roofs the user gave it (二层, the base, has none); a small
// 屋顶层 with a machine room (3 × 3 m over rooms of 6 × 5 m) sits after it in the building. The
// member's roofs are its own: 应用 keeps them, as it keeps the roofs of a top member with nothing
// after it.
TEST_F(MemberRoomFindings, TheTopMemberKeepsItsRoofsUnderAMachineRoomStorey)
{
    const auto size = [](CNodeData* room, const char* length, const char* width) {
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("0"));
        element->SetAttribute(QStringLiteral("Length"), QString::fromLatin1(length));
        element->SetAttribute(QStringLiteral("Width"), QString::fromLatin1(width));
        EXPECT_EQ(element->UpdateRecord(), 1);
    };
    for (int i = 0; i < m_member->ChildCount(); ++i) {
        Make(m_member->Child(i), 17);
        size(m_member->Child(i), "6", "5");
    }
    CNodeData* roofStorey = Named(m_building, 2, QStringLiteral("屋顶层"));
    size(Named(roofStorey, 3, QStringLiteral("机房")), "3", "3");
    Show();
    Dialogs().MessageBoxes.clear();
    EXPECT_TRUE(CStoreyGroups().Apply());
    for (int i = 0; i < m_member->ChildCount(); ++i) {
        CNodeData* room = m_member->Child(i);
        EXPECT_TRUE(room->FindNodeByCaption(17, QString()))
            << room->Caption().toStdString() << ": " << Captions(room).join(QLatin1Char(' ')).toStdString() << "\n"
            << (Dialogs().MessageBoxes.isEmpty() ? std::string() : Dialogs().MessageBoxes.first().message.toStdString());
    }
}

// Each base room's floor slab finds the member room over it (二层~办公室 under 三层~办公室). The
// base rooms swap their names; 应用: each slab still finds the room over it, under the name that
// room kept, and by its number.
TEST_F(MemberRoomFindings, SlabsTowardTheMemberFindTheRoomOverThemWhenTheBaseRoomsSwappedNames)
{
    QHash<CNodeData*, QString> over;
    for (int i = 0; i < m_storey->ChildCount(); ++i) {
        CNodeData* room = m_storey->Child(i);
        over.insert(Link(Make(room, 16), m_member->Child(i)), m_member->Child(i)->Caption());
    }
    CNodeData* office = m_storey->Child(0);
    CNodeData* meeting = m_storey->Child(1);
    ASSERT_TRUE(office->RenameNode(QStringLiteral("临时")));
    ASSERT_TRUE(meeting->RenameNode(QStringLiteral("办公室")));
    ASSERT_TRUE(office->RenameNode(QStringLiteral("会议室")));
    Show();
    Dialogs().MessageBoxes.clear();
    EXPECT_TRUE(CStoreyGroups().Apply());
    for (auto slab = over.cbegin(); slab != over.cend(); ++slab) {
        CNodeData* room = m_member->FindNodeByCaption(3, *slab);
        ASSERT_TRUE(room) << slab->toStdString();
        const int id = slab.key()->GetElementId();
        EXPECT_EQ(Column(QStringLiteral("select AdjacentRoomName || '|' || AdjacentRoomID from Ceiling where ID = %1").arg(id)),
                  QStringList(QStringLiteral("%1|%2").arg(*slab).arg(room->GetElementId())))
            << slab.key()->Parent()->Caption().toStdString();
    }
}

// The base's 会议室 renamed 洽谈室 and a new 会议室 made beside it: the member keeps its 会议室, so
// the new room's copy comes under another name; the question and the notice name the copy by the
// name it is given in the tree.
TEST_F(MemberRoomFindings, TheNewBaseRoomsCopyIsNamedAsTheTreeHoldsIt)
{
    ASSERT_TRUE(m_storey->Child(1)->RenameNode(QStringLiteral("洽谈室")));
    Named(m_storey, 3, QStringLiteral("会议室"));
    Show();
    Dialogs().MessageBoxes.clear();
    EXPECT_TRUE(CStoreyGroups().Apply());
    QStringList names;
    for (int i = 0; i < m_member->ChildCount(); ++i)
        names << m_member->Child(i)->Caption();
    ASSERT_EQ(names.size(), 3);
    QString added;
    for (const QString& name : names)
        if (name != QStringLiteral("办公室") && name != QStringLiteral("会议室"))
            added = name;
    ASSERT_FALSE(added.isEmpty()) << names.join(' ').toStdString();
    QString all;
    for (const auto& box : Dialogs().MessageBoxes)
        all += box.message + QLatin1Char('\n');
    EXPECT_TRUE(all.contains(added)) << added.toStdString() << "\n" << all.toStdString();
}
} // namespace
