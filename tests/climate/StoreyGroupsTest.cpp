// Storey groups on a small project tree: two buildings, storeys chosen by ID, base storeys kept as
// keys, and applying the groups through the tree.
#include "climate/CStoreyGroups.h"
#include "model/CStorey.h"
#include "platform/core/CDbError.h"
#include "tests/model/ProjectTreeFixture.h"
#include "tests/support/CFullDiskVfs.h"

#include <QDir>
#include <QRegularExpression>

namespace {

class StoreyGroups : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_b1 = Make(&Root(), 1);
        m_s1 = Make(m_b1, 2);
        m_s2 = Make(m_b1, 2);
        m_s3 = Make(m_b1, 2);
        m_b2 = Make(&Root(), 1);
        m_t1 = Make(m_b2, 2);
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        m_project.ExecSQL(CSQLStatement(sql, values));
    }
    QString GroupOf(const CNodeData* storey)
    {
        return m_project.QueryString(
            CSQLStatement("select StoreyGroupName from Storey where ID=?", {storey->GetElementId()}));
    }
    static QList<int> Ids(const QList<SStoreyRef>& storeys)
    {
        QList<int> ids;
        for (const SStoreyRef& storey : storeys)
            ids << storey.ID;
        return ids;
    }
    static int Id(const CNodeData* node) { return node->GetElementId(); }
    static QStringList Captions(const CNodeData* node)
    {
        QStringList captions;
        for (int i = 0; i < node->ChildCount(); ++i)
            captions << node->Child(i)->Caption();
        return captions;
    }

    CStoreyGroups m_groups;
    CNodeData* m_b1 = nullptr;
    CNodeData* m_s1 = nullptr;
    CNodeData* m_s2 = nullptr;
    CNodeData* m_s3 = nullptr;
    CNodeData* m_b2 = nullptr;
    CNodeData* m_t1 = nullptr;
};

} // namespace

TEST_F(StoreyGroups, StoreysJoinAndLeaveByIdNotByName)
{
    ASSERT_TRUE(m_groups.NewName(QStringLiteral("Std")));
    // Two storeys of one name in one building: only the chosen one joins.
    Exec("update Storey set Name='楼层1' where ID=?", {Id(m_s2)});
    EXPECT_EQ(Ids(m_groups.FreeStoreys(Id(m_b1))), QList<int>({Id(m_s1), Id(m_s2), Id(m_s3)}));
    ASSERT_NE(m_s1->LoadElement(), nullptr);

    m_groups.Assign(QStringLiteral("Std"), {Id(m_s1)});
    EXPECT_EQ(GroupOf(m_s1), QStringLiteral("Std"));
    EXPECT_EQ(GroupOf(m_s2), QString());
    EXPECT_EQ(Ids(m_groups.FreeStoreys(Id(m_b1))), QList<int>({Id(m_s2), Id(m_s3)}));
    EXPECT_EQ(m_s1->Element(), nullptr);
    EXPECT_EQ(static_cast<CStorey*>(m_s1->LoadElement())->StoreyGroupName, QStringLiteral("Std"));

    // Membership matches the group name in any letter case; a vanished group frees its storeys.
    Exec("update Storey set StoreyGroupName='STD' where ID=?", {Id(m_t1)});
    Exec("update Storey set StoreyGroupName='旧组' where ID=?", {Id(m_s3)});
    const QList<SStoreyRef> members = m_groups.Members(QStringLiteral("std"));
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].Key(), QStringLiteral("大楼1~楼层1"));
    EXPECT_EQ(members[1].Key(), QStringLiteral("大楼2~楼层1"));
    EXPECT_EQ(Ids(m_groups.FreeStoreys(Id(m_b1))), QList<int>({Id(m_s2), Id(m_s3)}));

    // Leaving: a storey outside the group is passed over.
    m_groups.Remove(QStringLiteral("Std"), {Id(m_s3), Id(m_s1)});
    EXPECT_EQ(GroupOf(m_s1), QString());
    EXPECT_EQ(GroupOf(m_s3), QStringLiteral("旧组"));
}

TEST_F(StoreyGroups, GroupNamesAreUniqueInAnyLetterCaseAndKeptAsTyped)
{
    struct
    {
        const char* name;
        bool added;
    } cases[] = {{"", false},    {"   ", false},   {"Std", true},
                 {"STD", false}, {" Std2 ", true}, {"O'Brien", true}};
    for (const auto& c : cases)
        EXPECT_EQ(m_groups.NewName(QString::fromUtf8(c.name)), c.added) << c.name;
    EXPECT_EQ(m_groups.Names(), QStringList({"Std", " Std2 ", "O'Brien"}));

    m_groups.Assign(QStringLiteral("Std"), {Id(m_s1)});
    Exec("update Storey set StoreyGroupName='STD' where ID=?", {Id(m_t1)});
    EXPECT_FALSE(m_groups.Rename(QStringLiteral("Std"), QStringLiteral("Std")));
    EXPECT_FALSE(m_groups.Rename(QStringLiteral("Std"), QStringLiteral("o'brien")));
    EXPECT_FALSE(m_groups.Rename(QStringLiteral("Std"), QStringLiteral(" ")));
    ASSERT_TRUE(m_groups.Rename(QStringLiteral("Std"), QStringLiteral("标准'层")));
    EXPECT_EQ(m_groups.Names(), QStringList({"标准'层", " Std2 ", "O'Brien"}));
    EXPECT_EQ(GroupOf(m_s1), QStringLiteral("标准'层"));
    EXPECT_EQ(GroupOf(m_t1), QStringLiteral("标准'层"));

    m_groups.Delete(QStringLiteral("标准'层"));
    EXPECT_EQ(m_groups.Names(), QStringList({" Std2 ", "O'Brien"}));
    EXPECT_EQ(GroupOf(m_s1), QString());
    EXPECT_EQ(GroupOf(m_t1), QString());
}

TEST_F(StoreyGroups, TheBaseStoreyIsAMemberKeptAsItsKey)
{
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2), Id(m_s3)});
    EXPECT_FALSE(m_groups.SetBaseStorey(std, Id(m_t1)));
    EXPECT_EQ(m_groups.BaseStorey(std), QString());
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s2)));
    EXPECT_EQ(m_groups.BaseStorey(std), QStringLiteral("大楼1~楼层2"));

    m_groups.Remove(std, {Id(m_s3)});
    EXPECT_EQ(m_groups.BaseStorey(std), QStringLiteral("大楼1~楼层2"));
    m_groups.Remove(std, {Id(m_s2)});
    EXPECT_EQ(m_groups.BaseStorey(std), QString());

    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    m_groups.Clear(std);
    EXPECT_EQ(m_groups.BaseStorey(std), QString());
    EXPECT_TRUE(m_groups.Members(std).isEmpty());
}

TEST_F(StoreyGroups, ApplyingCopiesTheBaseStoreyOverEveryOtherMember)
{
    CNodeData* a = Make(m_s1, 3, QStringLiteral("会议室"));
    Make(m_s1, 3, QStringLiteral("会议室"));
    Make(m_s2, 3);
    Make(Make(m_t1, 3), 4);
    Exec("update Room set OutsideAirSystemName='新风1' where ID=?", {Id(a)});
    auto* base = static_cast<CStorey*>(m_s1->LoadElement());
    base->StoreyHeight = 4.5;
    ASSERT_EQ(base->UpdateRecord(), 1);
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2), Id(m_t1)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    const int s2Id = Id(m_s2);
    // Each member's 房间1 takes the copy of 会议室1, the first of the rooms left, keeping its name and
    // its air systems (none), and 大楼2's its people, which 会议室1 has none of; 会议室2's copy is new.
    const QString replaced = QStringLiteral("楼层“%1”下的1个房间（房间1）\n楼层“%2”下的1个房间（房间1）")
                                 .arg(m_s2->NodePath(), m_t1->NodePath());
    // What stays and what is assumed, in the question (verb empty) and in the notice (已).
    const auto stays = [&](const QString& verb) {
        QStringList lines;
        for (const CNodeData* member : {m_s2, m_t1})
            lines << QStringLiteral("其中楼层“%1”的1个房间（房间1）%3由楼层“%2”中对应房间的副本取代：保留%4其名称、新风/回风系统和"
                                    "运行方案中的位置，其参数和其下的元素换为副本的参数和元素\n"
                                     "其中楼层“%2”的1个房间（会议室2）在楼层“%1”中没有对应的房间，其副本%3作为新房间加入")
                         .arg(member->NodePath(), m_s1->NodePath(), verb,
                              verb.isEmpty() ? QString() : QStringLiteral("了"));
        lines << QStringLiteral("其中楼层“%1”的房间%3保留其自有的下列元素（楼层“%2”中对应的房间没有此类元素）：人员1个（房间1）")
                     .arg(m_t1->NodePath(), m_s1->NodePath(), verb);
        return lines.join(QLatin1Char('\n'));
    };
    const auto assumed = [&](const QString& verb) {
        QStringList lines;
        for (const CNodeData* member : {m_s2, m_t1})
            lines << QStringLiteral("其中楼层“%1”的下列房间不能由复制来源或名称确认，按在余下房间中的次序推定对应，%2由右边房间的副本取代："
                                    "\n房间1 ← 楼层1~会议室1")
                         .arg(member->NodePath(), verb);
        return lines.join(QLatin1Char('\n'));
    };
    // Rooms without elements: those under the open sky (or a storey without rooms) have no roof, and
    // 大楼2's on the ground no floor, said first.
    const auto bare = [&](const QString& verb) {
        return QStringLiteral("注意：楼层“%1”之上是没有房间的楼层“楼层3”，其下列房间%3没有屋顶（顶部不计传热）：房间1、会议室2\n"
                              "注意：楼层“%2”之上没有楼层，其下列房间%3没有屋顶（顶部不计传热）：房间1、会议室2\n"
                              "注意：楼层“%2”之下没有楼层（地面），其下列房间%3没有地面或悬空地板（底部不计传热）：房间1、会议室2")
            .arg(m_s2->NodePath(), m_t1->NodePath(), verb);
    };
    // The values written over, asked about and told again once written.
    const auto values = [&](const QString& verb) {
        return QStringLiteral("楼层“%1”的下列参数%4改写为楼层“%3”的：层高 3 → 4.5 m\n"
                              "楼层“%2”的下列参数%4改写为楼层“%3”的：层高 3 → 4.5 m")
            .arg(m_s2->NodePath(), m_t1->NodePath(), m_s1->NodePath(), verb);
    };

    EXPECT_TRUE(m_groups.Apply());
    for (CNodeData* member : {m_s2, m_t1}) {
        EXPECT_EQ(Captions(member), QStringList({"房间1", "会议室2"}));
        EXPECT_NE(Id(member->Child(0)), Id(a));
    }
    EXPECT_EQ(Captions(m_t1->Child(0)), QStringList{"人员1"});
    EXPECT_EQ(Id(m_s2), s2Id);
    EXPECT_EQ(Column(QStringLiteral("select Name||','||StoreyHeight from Storey where ID=%1").arg(s2Id)),
              QStringList{"楼层2,4.5"});
    EXPECT_EQ(Column(QStringLiteral(
                         "select Name||','||OutsideAirSystemName from Room where parent_id=%1 order by ID")
                         .arg(s2Id)),
              QStringList({"房间1,", "会议室2,"}));
    EXPECT_EQ(Dialogs().ProgressTitles, QStringList{"正在处理组:Std... "});
    EXPECT_EQ(Dialogs().ProgressSteps, 2);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
    // Asked first, naming what the members hold, 否 the default; told after.
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message.toStdString(),
              QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?\n"
                             "将删除下列2个楼层下的2个房间（删除后无法恢复）：\n%1\n%5\n%2\n%3\n%4")
                  .arg(replaced, stays(QString()), assumed(QStringLiteral("将")), values(QStringLiteral("将")),
                       bare(QStringLiteral("将")))
                  .toStdString());
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
    EXPECT_EQ(Dialogs().MessageBoxes[1].message.toStdString(),
              QStringLiteral("%5\n\n已替换下列2个楼层下的2个房间：\n%1\n\n%2\n\n%3\n\n%4")
                  .arg(replaced, stays(QStringLiteral("已")), assumed(QStringLiteral("已")), values(QStringLiteral("已")),
                       bare(QString()))
                  .toStdString());
}

// A member whose copy fails keeps its own rooms, asks whether to go on, and is not told as replaced,
// nor as left without a roof.
TEST_F(StoreyGroups, AMemberWhoseCopyFailsKeepsItsRoomsAndIsNotToldAsReplaced)
{
    Make(m_s1, 3);
    Make(m_s2, 3);
    CNodeData* kept = Make(m_t1, 3);
    // The member kept is not told as copies joining its system.
    Exec("update Room set OutsideAirSystemName='新风T' where ID=?", {Id(kept)});
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2), Id(m_t1)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    Exec(QStringLiteral("create trigger t before insert on Room when new.parent_id = %1 "
                        "begin select raise(ignore); end")
             .arg(Id(m_t1)));

    EXPECT_TRUE(m_groups.Apply());
    ASSERT_EQ(m_t1->ChildCount(), 1);
    EXPECT_EQ(m_t1->Child(0), kept);
    EXPECT_EQ(Column(QStringLiteral("select Name from Room where parent_id=%1").arg(Id(m_t1))),
              QStringList{"房间1"});
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 3);
    EXPECT_EQ(Dialogs().MessageBoxes[1].message, QStringLiteral("楼层复制失败，是否继续"));
    EXPECT_EQ(Dialogs().MessageBoxes[1].defaultButton, 2) << "Enter leaves the members still to come";
    EXPECT_EQ(Dialogs().MessageBoxes[2].message.toStdString(),
              QStringLiteral("注意：楼层“%1”之上是没有房间的楼层“楼层3”，其下列房间没有屋顶（顶部不计传热）：房间1\n\n"
                             "已替换楼层“%1”下的1个房间（房间1）。\n\n其中楼层“%1”的1个房间（房间1）已由楼层“%2”中对应房间的"
                             "副本取代：保留了其名称、新风/回风系统和运行方案中的位置，其参数和其下的元素换为副本的参数和元素")
                  .arg(m_s2->NodePath(), m_s1->NodePath())
                  .toStdString());
}

TEST_F(StoreyGroups, ApplyingNeverGivesANewRoomTheIdOfARoomItDeleted)
{
    Make(m_s1, 3);
    Make(m_s1, 3);
    // The member's rooms hold the largest room IDs; an inside wall may still name one of them.
    const QList<int> deleted = {Id(Make(m_s2, 3)), Id(Make(m_s2, 3))};
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    // As after opening the project again: the IDs are counted from what the project holds.
    CElementManage::Current().ResetElementIds();

    EXPECT_TRUE(m_groups.Apply());
    ASSERT_EQ(m_s2->ChildCount(), 2);
    for (int i = 0; i < m_s2->ChildCount(); ++i)
        EXPECT_FALSE(deleted.contains(Id(m_s2->Child(i)))) << Id(m_s2->Child(i));
}

TEST_F(StoreyGroups, ApplyingAsksWhenABaseStoreyIsNotAmongItsMembers)
{
    for (const char* name : {"Lost", "NoMembers", "NoBase", "Good"})
        m_groups.NewName(QString::fromUtf8(name));
    m_groups.Assign(QStringLiteral("Lost"), {Id(m_s1), Id(m_s2)});
    Exec("update StoreyGroup set BaseStorey='大楼1~楼层9' where StoreyGroupName in ('Lost', 'NoMembers')");
    m_groups.Assign(QStringLiteral("NoBase"), {Id(m_s3)});
    m_groups.Assign(QStringLiteral("Good"), {Id(m_t1)});
    Exec("update StoreyGroup set BaseStorey='  ' where StoreyGroupName='NoBase'");
    // "Good" takes its base storey over from "Lost".
    Make(m_s2, 3);
    Exec("update StoreyGroup set BaseStorey='大楼1~楼层2' where StoreyGroupName='Good'");
    m_groups.Assign(QStringLiteral("Good"), {Id(m_s2)});

    Dialogs().MessageBoxAnswers = {7};
    EXPECT_FALSE(m_groups.Apply());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("找不到基础楼层，请检查!\n 是否继续？"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2) << "Enter overwrites nothing";
    EXPECT_EQ(m_t1->ChildCount(), 0);

    // Gone on, the member that holds nothing is asked about too: its values are written over. The
    // copy of the base's room, without elements, stands on the ground under the open sky.
    Dialogs().MessageBoxes.clear();
    Dialogs().MessageBoxAnswers = {6, 6};
    EXPECT_TRUE(m_groups.Apply());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 3);
    const auto bare = [this](const QString& verb) {
        return QStringLiteral("注意：楼层“%1”之上没有楼层，其下列房间%2没有屋顶（顶部不计传热）：房间1\n"
                              "注意：楼层“%1”之下没有楼层（地面），其下列房间%2没有地面或悬空地板（底部不计传热）：房间1")
            .arg(m_t1->NodePath(), verb);
    };
    EXPECT_EQ(Dialogs().MessageBoxes[1].message.toStdString(),
              QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?\n楼层“%1”的数据将被改写（改写后无法恢复）。\n%2")
                  .arg(m_t1->NodePath(), bare(QStringLiteral("将")))
                  .toStdString());
    EXPECT_EQ(Dialogs().MessageBoxes[2].message.toStdString(), bare(QString()).toStdString());
    EXPECT_EQ(Captions(m_t1), QStringList{"房间1"});
    EXPECT_EQ(m_s3->ChildCount(), 0);
}

// A member's room whose name the copy taking its place cannot take stops that member, naming the room
// and the limit.
TEST_F(StoreyGroups, ANameTooLongToKeepIsNamedWithTheLimit)
{
    ASSERT_TRUE(Make(m_s1, 3)->RenameNode(QStringLiteral("办公室101")));
    QList<CNodeData*> copies{Make(m_s2, 3)};
    ASSERT_TRUE(copies.first()->RenameNode(QStringLiteral("办公室101")));
    for (int i = 0; i < 3; ++i)
        copies << copies.last()->CopyUnder(m_s2, true);
    ASSERT_EQ(copies.last()->Caption(), QStringLiteral("办公室101[副本1][副本1][副本1]"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(copies[i]->DeleteNodeRows(true));
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    Dialogs().MessageBoxAnswers = {6, 7};

    EXPECT_FALSE(m_groups.Apply());
    ASSERT_GE(Dialogs().MessageBoxes.size(), 2);
    EXPECT_EQ(Dialogs().MessageBoxes[1].message.toStdString(),
              QStringLiteral("楼层复制失败：房间“大楼1~楼层2~办公室101[副本1][副本1][副本1]”的名称长于25个字节（一个汉字占2个字节），"
                             "取代它的副本不能取此名称，是否继续")
                  .toStdString());
    EXPECT_EQ(Captions(m_s2), QStringList{QStringLiteral("办公室101[副本1][副本1][副本1]")});
}

namespace {
// The same on a disk that fills up when the test says.
class StoreyGroupsOnAFullDisk : public StoreyGroups
{
protected:
    CFullDiskVfs m_disk; // the project is opened through it
};
} // namespace

// An apply the full disk refuses stops at the member being written, told with the file, that member
// and those applied before it; the member stays as it was, in the tree and in the file, and the next
// apply, once there is room, lands.
TEST_F(StoreyGroupsOnAFullDisk, ARefusedApplyNamesTheFileAndTheMemberAndLandsOnceThereIsRoom)
{
    const struct
    {
        const char* what;
        int fullAfter; // members copied before the disk is full
        const char* told;
    } cases[] = {
        {"full from the start", 0, "应用楼层组“Std”时，楼层“大楼1~楼层2”未能写入，保持原样；其余楼层都未应用。\n"},
        {"full midway", 1,
         "应用楼层组“Std”时，楼层“大楼2~楼层1”未能写入，保持原样；此前已应用的楼层（大楼1~楼层2）保持应用后的样子，"
         "其后的楼层未应用。\n"},
    };
    Make(m_s1, 3);
    Make(m_s2, 3);
    const QString std = QStringLiteral("Std");
    m_groups.NewName(std);
    m_groups.Assign(std, {Id(m_s1), Id(m_s2), Id(m_t1)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    // The rooms of a member by ID, as the tree shows them and as the file holds them.
    const auto shown = [](const CNodeData* storey) {
        QStringList ids;
        for (int i = 0; i < storey->ChildCount(); ++i)
            ids << QString::number(Id(storey->Child(i)));
        return ids;
    };
    const auto filed = [this](const CNodeData* storey) {
        return Column(QStringLiteral("select ID from Room where parent_id=%1 order by ID").arg(Id(storey)));
    };
    const QString file = m_project.ProjectCon.FileName();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = shown(m_s2);
        ASSERT_EQ(filed(m_s2), before);
        if (c.fullAfter == 0)
            m_disk.Fill();
        Dialogs().WhileStepping = [&, steps = 0]() mutable {
            if (++steps == c.fullAfter)
                m_disk.Fill();
        };
        try {
            m_groups.Apply();
            ADD_FAILURE() << "the refusal passes to the user";
        } catch (const CDbUserCause& refusal) {
            EXPECT_TRUE(refusal.Message().startsWith(QString::fromUtf8(c.told))) << refusal.Message().toStdString();
            EXPECT_TRUE(refusal.Message().contains(QStringLiteral("磁盘空间不足"))) << refusal.Message().toStdString();
            EXPECT_TRUE(refusal.Message().contains(QDir::toNativeSeparators(file))) << refusal.Message().toStdString();
        }
        Dialogs().WhileStepping = {};
        m_disk.Free();
        // The member refused stays as it was, in the file as in the tree; one applied before it holds
        // the base's copy.
        EXPECT_EQ(shown(m_t1), QStringList());
        EXPECT_EQ(filed(m_t1), QStringList());
        EXPECT_EQ(shown(m_s2) == before, c.fullAfter == 0);
        EXPECT_EQ(filed(m_s2), shown(m_s2));

        ASSERT_TRUE(m_groups.Apply());
        EXPECT_EQ(shown(m_t1).size(), 1);
        EXPECT_EQ(filed(m_t1), shown(m_t1));
        EXPECT_NE(shown(m_s2), before);
        EXPECT_EQ(filed(m_s2), shown(m_s2));
        // 大楼2's storey empty again for the next case.
        ASSERT_TRUE(m_t1->Child(0)->DeleteNodeRows(true));
    }
}

// The storey question after an apply whose rows the file refuses (the base's roof under its copy
// cannot go): the members stay applied, the base keeps its roof, and the user is told so.
TEST_F(StoreyGroups, AStackMendingTheFileRefusesIsToldAndTheMembersStayApplied)
{
    CNodeData* room = Make(m_s1, 3);
    CNodeData* roof = Make(room, 17);
    const QString std = QStringLiteral("Std");
    ASSERT_TRUE(m_groups.NewName(std));
    m_groups.Assign(std, {Id(m_s1), Id(m_s2)});
    ASSERT_TRUE(m_groups.SetBaseStorey(std, Id(m_s1)));
    Exec(QStringLiteral("create trigger t before delete on Roof when old.ID = %1 "
                        "begin select raise(abort, 'refused'); end")
             .arg(Id(roof)));
    Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 6);

    EXPECT_TRUE(m_groups.Apply());
    ASSERT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
    EXPECT_EQ(m_s2->ChildCount(), 1) << "the member stays applied";
    EXPECT_EQ(room->ChildCount(), 1) << "the base keeps its roof";
    EXPECT_EQ(m_project.QueryString(CSQLStatement("select count(*) from Roof where ID=?", {Id(roof)})),
              QStringLiteral("1"));
    const QString told = Dialogs().Messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(QStringLiteral("楼层组已应用，但楼层上下的修正未能写入工程"))) << told.toStdString();
}
