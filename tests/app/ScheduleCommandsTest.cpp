// The main window's schedule, storey-group and air-system commands, up to the condition-analysis
// file that the groups and systems built in their forms reach.
#include "climate/forms/TAirSystemForm.h"
#include "climate/forms/TScheduleManageForm.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CGbkCodec.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TLoadTypeChooseForm.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Answers the modal forms that the window's commands open through CModalSteps. A test may point
// QSettings at a temporary folder; those paths are process-wide, so TearDown puts them back.
class ScheduleCommands : public MainWindowFixture
{
protected:
    // The base goes first, while settings still lead to the temporary folder. The setPath calls
    // then restore the usual places, so that later tests in the process don't look in a deleted
    // folder.
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("/etc/xdg"));
    }
    // The condition-analysis program as its installer registers it, in a folder that holds none.
    void RegisterConditionProgram()
    {
        // setPath acts on QSettings objects made after it, so both calls must precede the write
        // below, which would otherwise aim at the machine's own system settings. That object is a
        // temporary: its destructor writes the value out at the end of the statement.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.filePath("user"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_settings.filePath("system"));
        QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("QOR"), QStringLiteral("Path"))
            .setValue(QStringLiteral("DOVOVoravoPath"), m_settings.path());
    }
    static void SelectLine(QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        // A missing or repeated text ends this helper alone: an ASSERT returns from the function
        // it stands in, and the calling step goes on.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setSelected(true);
    }

    QTemporaryDir m_settings;
};

TEST_F(ScheduleCommands, StoreyGroupAndAirSystemBuiltInTheFormsReachTheConditionAnalysisFile)
{
    OpenSmallProject();
    // A second storey whose room the base storey's rooms replace: 房间1's copy, the first of the rooms
    // left, takes its place and its name.
    CNodeData* second = Node(1, QStringLiteral("大楼1"))->CreateChild(2, QString(), nullptr, 0);
    ASSERT_NE(second, nullptr);
    CNodeData* oldRoom = second->CreateChild(3, QStringLiteral("旧房间"), nullptr, 0);
    ASSERT_NE(oldRoom, nullptr);
    // The storey was created with an empty caption, so the one it really has is read back for the
    // lookups below.
    const QString secondCaption = second->Caption();
    m_window->ReloadTreeView();
    Select(oldRoom->TreeItem());

    CModalSteps steps;
    // Queued before the Trigger, because the step has to run while the modal form is open.
    // Pending() at 0 afterwards shows that the form did open.
    steps.On<TStoreyGroupForm>([&](TStoreyGroupForm& form) {
        form.ControlEdit2->setText(QStringLiteral("标准层"));
        form.Button9Click();
        form.ListBox1->selectAll();
        form.Button2Click();
        SelectLine(form.ListBox2, QStringLiteral("大楼1~楼层1"));
        form.Button1Click();
        form.Button6Click();
        form.FlatButton2->click();
    });
    Trigger("Action_GroupFloor");
    ASSERT_EQ(steps.Pending(), 0);
    EXPECT_EQ(WidgetChildren(Item(2, secondCaption)), QStringList({"旧房间1", "房间2"}));
    ASSERT_NE(m_window->SelectedItem(), nullptr);
    EXPECT_EQ(m_window->SelectedItem()->Node(), Node(2, secondCaption))
        << "the selected room is gone: its storey is selected";

    steps.On<TAirSystemForm>([&](TAirSystemForm& form) {
        EXPECT_EQ(form.OutsideAir, 0);
        form.ControlEdit2->setText(QStringLiteral("系统1"));
        form.Button9Click();
        form.ListBox1->selectAll();
        form.Button2Click();
        // Two rooms of 楼层1 and two of the second storey after the replacement: 2 + 2 = 4.
        EXPECT_EQ(form.ListBox2->count(), 4);
        form.FlatButton2->click();
    });
    Trigger("Action_AirSystem");
    ASSERT_EQ(steps.Pending(), 0);
    // Asks the project's database, so the assignment must have left the form.
    EXPECT_EQ(TDM_Project::Current().QueryInt(
                  CSQLStatement("select count(*) from Room where PrimaryAirSystemName='系统1'")),
              4);

    RegisterConditionProgram();
    Trigger("Action_ACLoadDetailedCalculation");
    steps.On<TLoadTypeChooseForm>([](TLoadTypeChooseForm& chooser) {
        chooser.ComboBox1->setCurrentIndex(0);
        chooser.accept();
    });
    Trigger("Action_RetailDesign_AirCase");
    ASSERT_EQ(steps.Pending(), 0);

    // Opened without QIODevice::Text, which keeps the \r\n pairs that the searches below contain.
    QFile file(QFileInfo(m_projectPath).absolutePath() + QStringLiteral("/system_id.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = CGbkCodec::FromGbk(file.readAll());
    // The system is written once, although four rooms name it.
    EXPECT_EQ(text.count(QStringLiteral("SYSTEM\r\n系统1\r\n")), 1);
    for (const QString& room : {QStringLiteral("楼层1~房间1"), QStringLiteral("楼层1~房间2"), secondCaption + QStringLiteral("~旧房间1"),
                                secondCaption + QStringLiteral("~房间2")})
        EXPECT_TRUE(text.contains(QStringLiteral("ROOM\r\n%1(大楼1)\r\n").arg(room))) << room.toStdString();
}

TEST_F(ScheduleCommands, ScheduleManagerOpensOnTheSystemDataWithoutAProject)
{
    ShowWindow();
    CModalSteps steps;
    // Filled inside the step, so it stays 0 and fails the last check if the form never opens.
    int schedules = 0;
    steps.On<TScheduleManageForm>([&](TScheduleManageForm& form) {
        // Compares addresses: the form must work on the system data's own set, not on an equal
        // copy.
        EXPECT_EQ(form.DataSet(), &TDM_SysParam::Current().Schedule);
        schedules = form.ListBox2->count();
        form.reject();
    });
    Trigger("Action_WorkScheduleButton");
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(schedules, 16) << "the shipped schedules of the system data";
}

} // namespace
