// A return-air and an outdoor-air system and a storey group deleted, and the storey group emptied
// ("清零"), with the mouse in their forms and the program's own message boxes: the question names
// the rooms (storeys) that leave it, Enter and 否 keep every row of the project, 是 deletes the
// group (empties it) and frees its members.
#include "tests/app/CQuestionAnswers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/support/DatabaseRows.h"

#include "climate/CAirSystems.h"
#include "climate/CStoreyGroups.h"
#include "climate/forms/TGroupingFormBase.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "widgets/TBMPButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace {

class GroupDeletionRoad : public MainWindowFixture
{
protected:
    GroupDeletionRoad() { RealDialogs = true; }

    // 回风1 serves both rooms of the small project, 回风2 none, 新风1 房间1; 楼层1 is the base of 标准层.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        CAirSystems systems(0);
        systems.NewName(QStringLiteral("回风1"));
        systems.NewName(QStringLiteral("回风2"));
        systems.Assign(QStringLiteral("回风1"), {Node(3, QStringLiteral("房间1"))->GetElementId(),
                                                 Node(3, QStringLiteral("房间2"))->GetElementId()});
        CAirSystems outsideAir(1);
        outsideAir.NewName(QStringLiteral("新风1"));
        outsideAir.Assign(QStringLiteral("新风1"), {Node(3, QStringLiteral("房间1"))->GetElementId()});
        CStoreyGroups groups;
        const int storey = Node(2, QStringLiteral("楼层1"))->GetElementId();
        groups.NewName(QStringLiteral("标准层"));
        groups.Assign(QStringLiteral("标准层"), {storey});
        ASSERT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), storey));
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }

    static QStringList Rows() { return DatabaseRows(TDM_Project::Current().ProjectCon.Database()); }

    static TBMPButton* DeleteButton(TGroupingFormBase& form) { return form.Button11; }
    static TBMPButton* ClearButton(TGroupingFormBase& form)
    {
        return dynamic_cast<TStoreyGroupForm&>(form).Button4;
    }

    // The command's form opened from its menu, the group chosen with the keyboard (Down from the
    // first), "删除.." (or the command's button) clicked, the question answered (an empty button:
    // Enter), then "确定", which keeps what the form did.
    void Delete(const QString& action, int down, const QString& button,
                TBMPButton* (*command)(TGroupingFormBase&) = DeleteButton)
    {
        CQuestionAnswers answers;
        answers.Answer(button);
        CModalSteps steps;
        steps.On<TGroupingFormBase>([&](TGroupingFormBase& form) {
            CRejectAtEnd close(form);
            QTest::mouseClick(form.ComboBox2, Qt::LeftButton);
            ASSERT_TRUE(form.ComboBox2->view()->isVisible());
            for (int i = 0; i < down; ++i)
                QTest::keyClick(form.ComboBox2->view(), Qt::Key_Down);
            QTest::keyClick(form.ComboBox2->view(), Qt::Key_Return);
            ASSERT_EQ(form.ComboBox2->currentIndex(), down);
            QTest::mouseClick(command(form), Qt::LeftButton);
            QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(action));
        EXPECT_EQ(answers.Pending(), 0) << "a question";
        EXPECT_EQ(steps.Pending(), 0);
        m_question = answers.Texts.value(0);
        m_defaultButton = answers.Defaults.value(0);
    }

    std::unique_ptr<MainWindowUser> m_user;
    QString m_question;
    QString m_defaultButton;
};

TEST_F(GroupDeletionRoad, TheQuestionNamesTheMembersAndOnlyYesDeletes)
{
    const struct
    {
        const char* action;
        int down; // the group's line in the drop-down list
        QString question;
        const char* left; // the group's row is gone and its members' name column empty, after 是
    } forms[] = {
        {"Action_AirSystem", 1, QStringLiteral("确实要删除回风系统“回风2”吗？\n其中没有房间。"),
         "select count(*) from PrimaryAirSystem where PrimaryAirSystemName = '回风2'"},
        {"Action_AirSystem", 0,
         QStringLiteral("确实要删除回风系统“回风1”吗？\n以下2个房间将不再属于任何回风系统：\n"
                        "大楼1~楼层1~房间1\n大楼1~楼层1~房间2"),
         "select (select count(*) from PrimaryAirSystem where PrimaryAirSystemName = '回风1') + "
         "(select count(*) from Room where PrimaryAirSystemName <> '')"},
        {"Action_FrieshAirSystem", 0,
         QStringLiteral(
             "确实要删除新风系统“新风1”吗？\n以下1个房间将不再属于任何新风系统：\n大楼1~楼层1~房间1"),
         "select (select count(*) from OutsideAirSystem) + "
         "(select count(*) from Room where OutsideAirSystemName <> '')"},
        {"Action_GroupFloor", 0,
         QStringLiteral("确实要删除楼层组“标准层”吗？\n以下1个楼层将不再属于任何楼层组：\n大楼1~楼层1"),
         "select (select count(*) from StoreyGroup) + (select count(*) from Storey where StoreyGroupName <> "
         "'')"},
    };
    for (const auto& form : forms) {
        const QString action = QString::fromLatin1(form.action);
        SCOPED_TRACE(form.question.toStdString());
        const QStringList before = Rows();
        for (const QString& answer : {QString(), QStringLiteral("否")}) {
            SCOPED_TRACE(answer.isEmpty() ? "Enter" : "否");
            ASSERT_NO_FATAL_FAILURE(Delete(action, form.down, answer));
            EXPECT_EQ(m_question, form.question);
            EXPECT_EQ(m_defaultButton, QStringLiteral("否"));
            EXPECT_EQ(Rows(), before) << "nothing changed";
        }
        ASSERT_NO_FATAL_FAILURE(Delete(action, form.down, QStringLiteral("是")));
        EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement(QString::fromUtf8(form.left))), 0);
        // The rooms, storeys and their tree stay.
        EXPECT_NE(Node(3, QStringLiteral("房间2")), nullptr);
    }
}

// "清零" takes every storey and the base out of the group at once, as deleting it would.
TEST_F(GroupDeletionRoad, ClearingAStoreyGroupAsksAndOnlyYesEmptiesIt)
{
    const QStringList before = Rows();
    for (const QString& answer : {QString(), QStringLiteral("否")}) {
        SCOPED_TRACE(answer.isEmpty() ? "Enter" : "否");
        ASSERT_NO_FATAL_FAILURE(Delete(QStringLiteral("Action_GroupFloor"), 0, answer, ClearButton));
        EXPECT_EQ(
            m_question,
            QStringLiteral("确实要清零楼层组“标准层”吗？\n以下1个楼层将不再属于任何楼层组：\n大楼1~楼层1"));
        EXPECT_EQ(m_defaultButton, QStringLiteral("否"));
        EXPECT_EQ(Rows(), before) << "nothing changed";
    }
    ASSERT_NO_FATAL_FAILURE(
        Delete(QStringLiteral("Action_GroupFloor"), 0, QStringLiteral("是"), ClearButton));
    EXPECT_EQ(TDM_Project::Current().QueryInt(
                  CSQLStatement("select (select count(*) from Storey where StoreyGroupName <> '') + "
                                "(select count(*) from StoreyGroup where BaseStorey <> '')")),
              0);
    EXPECT_EQ(CStoreyGroups().Names(), QStringList{QStringLiteral("标准层")}) << "the group stays";
}

} // namespace
