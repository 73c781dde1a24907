// The storey-group and air-system forms over a small project: what their lists show, the name
// commands and which group is chosen after a deletion.
#include "climate/forms/TAirSystemForm.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "tests/climate/forms/ScheduleFormsFixture.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbTransactions.h"
#include "platform/ui/CCancelUndo.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/support/ConnectionState.h"
#include "tests/support/WrittenByAnotherCopy.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class GroupingForms : public ScheduleFormsFixture
{
protected:
    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // A new group of every free storey, the first its base, made by hand in the open form.
    static void GroupEveryStorey(TStoreyGroupForm& form, const QString& name)
    {
        form.ControlEdit2->setText(name);
        QTest::mouseClick(form.Button9, Qt::LeftButton);
        form.ListBox1->selectAll();
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QListWidget* members = form.ListBox2;
        ASSERT_GT(members->count(), 0);
        QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualItemRect(members->item(0)).center());
        QTest::mouseClick(form.Button1, Qt::LeftButton); // 基层
    }
    // A building of a storey with two rooms on 一层新风 (二层新风 beside it) and an empty storey;
    // answers the select of the rooms with their systems.
    QString RoomsOnOneOfTwoSystems()
    {
        CCancelUndo::Install();
        CNodeData* building = Make(&Root(), 1);
        CNodeData* storey = Make(building, 2);
        Make(storey, 3);
        Make(storey, 3);
        Make(building, 2);
        Exec("insert into OutsideAirSystem (OutsideAirSystemName) values ('一层新风'), ('二层新风')");
        Exec("update Room set OutsideAirSystemName = '一层新风'");
        return QStringLiteral("select Name || ':' || OutsideAirSystemName from Room order by ID");
    }
    // A building of a base storey with two rooms and an empty member storey (member), grouped as
    // 标准层 in the form opened on it.
    std::unique_ptr<TStoreyGroupForm> GroupABaseAndAMember(CNodeData*& member)
    {
        CCancelUndo::Install();
        CNodeData* building = Make(&Root(), 1);
        CNodeData* base = Make(building, 2);
        Make(base, 3);
        Make(base, 3);
        member = Make(building, 2);
        auto form = std::make_unique<TStoreyGroupForm>();
        form->open();
        GroupEveryStorey(*form, QStringLiteral("标准层"));
        return form;
    }
};

TEST_F(GroupingForms, ListsFollowTheProjectAndTheKind)
{
    Exec("insert into StoreyGroup (StoreyGroupName) values ('标准层')");
    Exec("insert into PrimaryAirSystem (PrimaryAirSystemName) values ('回风1')");
    {
        // Without buildings there are no storeys to group: no group is listed either.
        TStoreyGroupForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("楼层组管理"));
        EXPECT_EQ(form.Button2->Caption() + form.Button3->Caption(), QStringLiteral("==><=="));
        EXPECT_EQ(form.ComboBox1->count(), 0);
        EXPECT_EQ(form.ComboBox2->count(), 0);
    }
    CNodeData* storey = Make(Make(&Root(), 1), 2);
    Make(storey, 3);
    Make(storey, 3);
    const struct
    {
        int outsideAir;
        const char* caption;
        const char* system;
    } kinds[] = {{0, "回风系统管理", "回风1"}, {1, "新风系统管理", nullptr}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.caption);
        TAirSystemForm form(kind.outsideAir);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(kind.caption));
        EXPECT_EQ(form.Button2->Caption() + form.Button3->Caption(), QStringLiteral(">><<"));
        EXPECT_EQ(Lines(form.ListBox1), QStringList({"楼层1~房间1", "楼层1~房间2"}));
        EXPECT_EQ(Items(form.ComboBox2), kind.system ? QStringList{QString::fromUtf8(kind.system)} : QStringList());
        if (!kind.system)
            continue;
        form.ListBox1->item(1)->setSelected(true);
        form.Button2Click();
        EXPECT_EQ(Lines(form.ListBox1), QStringList({"楼层1~房间1"}));
        EXPECT_EQ(Lines(form.ListBox2), QStringList({"大楼1~楼层1~房间2"}));
    }
    // A room of a return-air system is still free for the outdoor-air systems.
    TAirSystemForm outdoor(1);
    EXPECT_EQ(Lines(outdoor.ListBox1).size(), 2);
}

TEST_F(GroupingForms, NameCommandsAndTheChoiceAfterADeletion)
{
    CNodeData* building = Make(&Root(), 1);
    Make(building, 2);
    Make(building, 2);
    TStoreyGroupForm form;
    for (const char* name : {"A", "B", "C", "b", "  "}) {
        form.ControlEdit2->setText(QString::fromUtf8(name));
        form.Button9Click();
    }
    EXPECT_EQ(Items(form.ComboBox2), QStringList({"A", "B", "C"})) << "taken and blank names do nothing";
    EXPECT_EQ(form.ChosenGroup(), QStringLiteral("C"));

    // Members, a base storey, and a rename that moves both with the group.
    form.ListBox1->selectAll();
    form.Button2Click();
    EXPECT_EQ(Lines(form.ListBox2), QStringList({"大楼1~楼层1", "大楼1~楼层2"}));
    EXPECT_TRUE(Lines(form.ListBox1).isEmpty());
    form.ListBox2->item(0)->setSelected(true);
    form.Button1Click();
    EXPECT_EQ(form.ControlEdit1->text(), QStringLiteral("大楼1~楼层1"));
    form.ControlEdit2->setText(QStringLiteral("A"));
    form.Button10Click();
    EXPECT_EQ(form.ChosenGroup(), QStringLiteral("C")) << "the name of another group is refused";
    form.ControlEdit2->setText(QStringLiteral("标准层"));
    form.Button10Click();
    EXPECT_EQ(Items(form.ComboBox2), QStringList({"A", "B", "标准层"}));
    EXPECT_EQ(m_project.QueryInt(CSQLStatement("select count(*) from Storey where StoreyGroupName='标准层'")), 2);

    // Removing the base storey clears it.
    form.ListBox2->clearSelection();
    form.ListBox2->item(0)->setSelected(true);
    form.Button3Click();
    EXPECT_EQ(Lines(form.ListBox2), QStringList({"大楼1~楼层2"}));
    EXPECT_TRUE(form.ControlEdit1->text().isEmpty());

    // Deleting the first group chooses the new first, a later one the one before it, the last none.
    form.ComboBox2->setCurrentIndex(0);
    form.Button11Click();
    EXPECT_EQ(form.ChosenGroup(), QStringLiteral("B"));
    form.ComboBox2->setCurrentIndex(1);
    form.Button11Click();
    EXPECT_EQ(form.ChosenGroup(), QStringLiteral("B"));
    EXPECT_EQ(Lines(form.ListBox1), QStringList({"楼层1", "楼层2"})) << "the members are free again";
    form.Button11Click();
    EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
    EXPECT_TRUE(form.ControlEdit2->text().isEmpty());
    EXPECT_TRUE(Lines(form.ListBox2).isEmpty());
}

TEST_F(GroupingForms, AGroupWithMembersButNoBaseStoreyIsNamedAndNeitherClosesNorApplies)
{
    CNodeData* building = Make(&Root(), 1);
    Make(Make(building, 2), 3);
    CNodeData* second = Make(building, 2);
    // A group without members needs no base storey.
    Exec("insert into StoreyGroup (StoreyGroupName) values ('空组')");
    TStoreyGroupForm form;
    form.show();
    form.ControlEdit2->setText(QStringLiteral("标准层"));
    QTest::mouseClick(form.Button9, Qt::LeftButton);
    form.ListBox1->selectAll();
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    ASSERT_EQ(Lines(form.ListBox2), QStringList({"大楼1~楼层1", "大楼1~楼层2"}));

    for (TBMPButton* button : {form.FlatButton2, form.Button6}) {
        form.ComboBox2->setCurrentIndex(0);
        Dialogs().MessageBoxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << button->Caption().toStdString();
        EXPECT_EQ(Dialogs().MessageBoxes[0].message,
                  QStringLiteral("楼层组“标准层”没有基层：请在组中选中作为基层的楼层，按“基层”。"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ChosenGroup(), QStringLiteral("标准层")) << "the group is shown to choose its base";
    }
    EXPECT_EQ(second->ChildCount(), 0) << "nothing was applied";

    form.ListBox2->item(0)->setSelected(true);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
}

} // namespace

TEST_F(GroupingForms, OnlyOkKeepsARoomMovedOrAGroupMadeInTheForm)
{
    const QString rooms = RoomsOnOneOfTwoSystems();
    const QStringList before = Column(rooms);
    const QString groups = QStringLiteral("select StoreyGroupName from StoreyGroup union all "
                                          "select Name || ':' || ifnull(StoreyGroupName, '') from Storey");
    const QStringList groupsBefore = Column(groups);
    const std::function<void(QDialog&, TBMPButton*)> closings[] = {
        [](QDialog&, TBMPButton* cancel) { QTest::mouseClick(cancel, Qt::LeftButton); },
        [](QDialog& form, TBMPButton*) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](QDialog& form, TBMPButton*) { form.close(); }};
    // 取消, Esc, the close box, then 确定.
    for (int closing = 0; closing < 4; ++closing) {
        const bool ok = closing == 3;
        SCOPED_TRACE(closing);
        {
            // 大堂 moved from 一层新风 to 二层新风 by mistake.
            TAirSystemForm form(1);
            form.open();
            form.ComboBox2->setCurrentIndex(0);
            form.ComboBox2->setCurrentIndex(Items(form.ComboBox2).indexOf(QStringLiteral("一层新风")));
            QListWidget* members = form.ListBox2;
            QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualItemRect(members->item(0)).center());
            QTest::mouseClick(form.Button3, Qt::LeftButton);
            form.ComboBox2->setCurrentIndex(Items(form.ComboBox2).indexOf(QStringLiteral("二层新风")));
            QListWidget* free = form.ListBox1;
            ASSERT_GT(free->count(), 0);
            QTest::mouseClick(free->viewport(), Qt::LeftButton, {}, free->visualItemRect(free->item(0)).center());
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            EXPECT_NE(Column(rooms), before) << "the move is stored while the form is open";
            if (ok)
                QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
            else
                closings[closing](form, form.FlatButton3);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(Column(rooms) == before, !ok);
        }
        if (ok)
            break;
        TStoreyGroupForm form;
        form.open();
        form.ControlEdit2->setText(QStringLiteral("标准层"));
        QTest::mouseClick(form.Button9, Qt::LeftButton);
        form.ListBox1->selectAll();
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        EXPECT_NE(Column(groups), groupsBefore);
        closings[closing](form, form.FlatButton3);
        EXPECT_EQ(Column(groups), groupsBefore);
    }
}

// Another running copy of the program put 房间1 on 二层新风 after the form here listed it free:
// moving both free rooms onto 一层新风 leaves 房间1 where the other copy put it, named, and moves 房间2.
TEST_F(GroupingForms, ARoomAnotherCopyPutOnASystemMeanwhileStaysThere)
{
    RoomsOnOneOfTwoSystems();
    Exec("update Room set OutsideAirSystemName = ''");
    const QString rooms = QStringLiteral("select Name || ':' || OutsideAirSystemName from Room order by ID");
    TAirSystemForm form(1);
    form.open();
    form.ComboBox2->setCurrentIndex(Items(form.ComboBox2).indexOf(QStringLiteral("一层新风")));
    QListWidget* free = form.ListBox1;
    ASSERT_EQ(Lines(free), QStringList({"楼层1~房间1", "楼层1~房间2"}));
    WrittenByAnotherCopy(TDM_Project::Current().ProjectCon.FileName(),
                         QStringLiteral("update Room set OutsideAirSystemName = '二层新风' where Name = '房间1'"));
    QTest::mouseClick(free->viewport(), Qt::LeftButton, {}, free->visualItemRect(free->item(0)).center());
    QTest::mouseClick(free->viewport(), Qt::LeftButton, Qt::ControlModifier, free->visualItemRect(free->item(1)).center());
    Dialogs().Messages.clear();
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(Column(rooms), QStringList({"房间1:二层新风", "房间2:一层新风"}));
    const QString notice = Dialogs().Messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(notice.contains(QStringLiteral("划入另一新风系统，保留在那里，没有移入“一层新风”：\n楼层1~房间1")))
        << notice.toStdString();
    EXPECT_EQ(Lines(form.ListBox2), QStringList({"大楼1~楼层1~房间2"}));
}

TEST_F(GroupingForms, StoreysCopiedByApplyStandInTheFileAndTheTreeWhenTheFormIsCancelled)
{
    CNodeData* member = nullptr;
    std::unique_ptr<TStoreyGroupForm> made;
    ASSERT_NO_FATAL_FAILURE(made = GroupABaseAndAMember(member));
    TStoreyGroupForm& form = *made;
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    ASSERT_EQ(member->ChildCount(), 2) << "the base's rooms are copied into the member";
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // What a later calculation or save reads from the file is what the tree holds.
    EXPECT_EQ(Column(QStringLiteral("select count(*) from Room")), QStringList{QStringLiteral("4")});
}

namespace {
// 应用's answers, then how the form closes.
struct SApplyAndClose
{
    const char* what;
    QList<int> answers; // 是否应用楼层组…, then 一起保留 (6) or 暂不保留 (7)
    enum EExit
    {
        Cancel,
        Escape,
        CloseBox
    } exit;
};
const SApplyAndClose kApplyAndClose[] = {
    {"No_Cancel", {7}, SApplyAndClose::Cancel},
    {"YesKeepTogether_Cancel", {6, 6}, SApplyAndClose::Cancel},
    {"YesNotYet_Cancel", {6, 7}, SApplyAndClose::Cancel},
    {"YesNotYet_Escape", {6, 7}, SApplyAndClose::Escape},
    {"YesNotYet_CloseBox", {6, 7}, SApplyAndClose::CloseBox},
};

class GroupingFormsApply : public GroupingForms, public ::testing::WithParamInterface<SApplyAndClose>
{
};
} // namespace

// 应用 answered 否 copied nothing, so it keeps nothing. Answered 是, the copies rest on the group the
// form made and nobody confirmed, so the apply asks: 一起保留 keeps the group with the copies, told
// once they reached the file; 暂不保留 leaves both to the form, whose 取消, Esc and close box give
// them up together, so that no storey is left naming a group the file lacks; what it replaced is then
// told as not in the file yet.
TEST_P(GroupingFormsApply, KeepsOnlyTheStoreysItCopiedAndTheGroupTheyRestOnWhenAsked)
{
    const SApplyAndClose& c = GetParam();
    CCancelUndo::Install();
    CNodeData* building = Make(&Root(), 1);
    CNodeData* base = Make(building, 2);
    Make(base, 3);
    CNodeData* member = Make(building, 2);
    // The member's own room, which a copy of the base's replaces.
    const QString own = QStringLiteral("select count(*) from Room where ID = %1").arg(Make(member, 3)->GetElementId());
    const QString rooms = QStringLiteral("select count(*) from Room");
    const QStringList roomsBefore = Column(rooms);
    const auto inFile = [this](const QString& sql) { return QStringList{OnDisk(m_project.ProjectCon.FileName(), sql)}; };
    const bool kept = c.answers == QList<int>{6, 6};

    TStoreyGroupForm form;
    form.open();
    ASSERT_NO_FATAL_FAILURE(GroupEveryStorey(form, QStringLiteral("G1")));
    Dialogs().MessageBoxes.clear();
    Dialogs().MessageBoxAnswers = c.answers;
    QStringList inFileWhenTold;
    Dialogs().WhileShown = [&] {
        if (!Dialogs().MessageBoxes.isEmpty() && Dialogs().MessageBoxes.last().message.contains(QStringLiteral("已替换")))
            inFileWhenTold = inFile(own);
    };
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    Dialogs().WhileShown = {};
    EXPECT_TRUE(Dialogs().MessageBoxAnswers.isEmpty());
    const QStringList asked = Dialogs().MessagesOf(QStringLiteral("尚未确认的修改"));
    ASSERT_EQ(asked.size(), c.answers.size() - 1);
    if (!asked.isEmpty())
        EXPECT_TRUE(asked[0].contains(QStringLiteral("“楼层组管理”"))) << asked[0].toStdString();
    // What went is told as gone only where the file holds it so.
    const QStringList gone = Dialogs().MessagesOf(QStringLiteral("提示")).filter(QStringLiteral("已替换"));
    ASSERT_EQ(gone.size(), asked.size());
    if (!gone.isEmpty())
        EXPECT_EQ(gone[0].contains(QStringLiteral("尚未写入文件：与“楼层组管理”中尚未确认的修改一起")), !kept)
            << gone[0].toStdString();
    ASSERT_EQ(member->ChildCount(), 1);
    switch (c.exit) {
    case SApplyAndClose::Cancel:
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
        break;
    case SApplyAndClose::Escape:
        QTest::keyClick(&form, Qt::Key_Escape);
        break;
    case SApplyAndClose::CloseBox:
        form.close();
        break;
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Column(QStringLiteral("select count(*) from StoreyGroup")), QStringList{kept ? QStringLiteral("1") : QStringLiteral("0")});
    EXPECT_EQ(Column(QStringLiteral("select count(*) from Storey where coalesce(StoreyGroupName, '') <> ''")),
              QStringList{kept ? QStringLiteral("2") : QStringLiteral("0")})
        << "no storey names a group the file lacks";
    EXPECT_EQ(Column(rooms), roomsBefore);
    EXPECT_EQ(inFile(own), QStringList{kept ? QStringLiteral("0") : QStringLiteral("1")});
    if (kept)
        EXPECT_EQ(inFileWhenTold, QStringList{QStringLiteral("0")}) << "told once the copy reached the file";
}

INSTANTIATE_TEST_SUITE_P(Answers, GroupingFormsApply, ::testing::ValuesIn(kApplyAndClose),
                         [](const ::testing::TestParamInfo<SApplyAndClose>& info) { return std::string(info.param.what); });

namespace {
// The same forms where the disk fills up as 确定 commits what the form stored while it was open.
class GroupingFormsOnAFullDisk : public GroupingForms
{
protected:
    CFullDiskVfs m_disk; // the project is opened through it
};
} // namespace

// A commit the full disk refuses at 确定 is told and kept: the move on show reaches the file once
// there is room, however SQLite ended the transaction it was in.
TEST_F(GroupingFormsOnAFullDisk, AMoveTheDiskRefusesAtOkReachesTheFileOnceThereIsRoom)
{
    const QString rooms = RoomsOnOneOfTwoSystems();
    const QStringList before = Column(rooms);
    TAirSystemForm form(1);
    form.open();
    form.ComboBox2->setCurrentIndex(Items(form.ComboBox2).indexOf(QStringLiteral("一层新风")));
    QListWidget* members = form.ListBox2;
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualItemRect(members->item(0)).center());
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    form.ComboBox2->setCurrentIndex(Items(form.ComboBox2).indexOf(QStringLiteral("二层新风")));
    QListWidget* free = form.ListBox1;
    ASSERT_GT(free->count(), 0);
    QTest::mouseClick(free->viewport(), Qt::LeftButton, {}, free->visualItemRect(free->item(0)).center());
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    const QStringList moved = Column(rooms);
    ASSERT_NE(moved, before);
    const QStringList shown = Lines(form.ListBox2);

    m_disk.Fill(false);
    Dialogs().MessageBoxes.clear();
    Dialogs().DefaultAnswer = 7; // 稍后写入
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
    Dialogs().DefaultAnswer = 6;
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("磁盘空间不足")));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(CDbTransactions::HasKept());

    m_disk.Free();
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_EQ(Column(rooms), moved);
}

// 应用 copies the base storey's rooms into the member, in the tree and in the file, and keeps them
// as it ran. Where the disk is full as they are committed, the refusal is told and 重试, once the
// user made room, writes the rooms the tree shows (a calculation and the book read the file).
TEST_F(GroupingFormsOnAFullDisk, StoreysCopiedByAnApplyTheDiskRefusedReachTheFileAtARetry)
{
    CNodeData* member = nullptr;
    std::unique_ptr<TStoreyGroupForm> made;
    ASSERT_NO_FATAL_FAILURE(made = GroupABaseAndAMember(member));
    TStoreyGroupForm& form = *made;
    Dialogs().MessageBoxes.clear();
    Dialogs().DefaultAnswer = 6; // 是否应用楼层组…: 是; the refusal: 重试
    Dialogs().WhileShown = [this] {
        if (Dialogs().MessageBoxes.back().message.contains(QStringLiteral("暂时无法写入")))
            m_disk.Free();
    };
    m_disk.Fill(false);
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    Dialogs().WhileShown = {};
    m_disk.Free();
    bool told = false;
    for (const auto& box : Dialogs().MessageBoxes)
        told = told || box.message.contains(QStringLiteral("磁盘空间不足"));
    EXPECT_TRUE(told) << "the loss is told";
    const QString inFile = Column(QStringLiteral("select count(*) from Room")).value(0);
    EXPECT_EQ(QString::number(2 + member->ChildCount()), inFile)
        << "the tree shows " << member->ChildCount() << " copied rooms the file does not hold";
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
}
