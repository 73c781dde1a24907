// The recent projects of "打开工程" as a user meets them across starts of the program: the main
// window with its own dialogs, driven with the mouse and the keys, ended with "退出" and started
// again on the same program folder.
#include "tests/app/MainWindowFixture.h"

#include "app/TNewProject.h"
#include "app/TOpenProject.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "platform/ui/TToolDialogs.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/ProgramApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CFileSizeLimit.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
class RecentProjectsTest : public MainWindowFixture
{
protected:
    RecentProjectsTest() { RealDialogs = true; }
    void SetUp() override
    {
        if (!EnsureProgramApplication())
            GTEST_SKIP() << "the program's application object is needed: run the case alone";
        ASSERT_TRUE(m_temp.isValid());
        MainWindowFixture::SetUp();
    }

    // "退出", then the program started again on the same program folder with the command line.
    void Restart(const QStringList& commandLine = {})
    {
        ASSERT_TRUE(MainWindowUser(*m_window).Run(QStringLiteral("Action_Exit")));
        ASSERT_FALSE(m_window->isVisible());
        m_window.reset();
        m_start.reset();
        m_start = std::make_unique<CProgramStart>(std::make_unique<TToolDialogs>());
        ShowWindow(commandLine);
    }

    // The files "打开工程" lists, in order.
    QStringList Recent()
    {
        QStringList listed = MainWindowUser(*m_window).RecentProjects();
        listed.sort();
        return listed;
    }

    QTemporaryDir m_temp;
};
} // namespace

// "新建工程", "保存", "退出" and a new start offer the new project; a project the program was
// started on is offered too (it never was), and starting on it again writes nothing new into the
// system parameters.
TEST_F(RecentProjectsTest, ANewProjectAndAProjectOfTheCommandLineAreOfferedAtTheNextStart)
{
    ShowWindow();
    CModalSteps steps;
    steps.On<TNewProject>([](TNewProject& dialog) {
        QTest::mouseClick(dialog.Edit1, Qt::LeftButton);
        QTest::keyClick(dialog.Edit1, Qt::Key_A, Qt::ControlModifier);
        // Typed through the input method, as Chinese is.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("新办公楼"));
        QApplication::sendEvent(dialog.Edit1, &typed);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    });
    steps.On<TProject_WeatherParamInput>(
        [](TProject_WeatherParamInput& dialog) { QTest::mouseClick(dialog.BMPButton1, Qt::LeftButton); });
    ASSERT_TRUE(MainWindowUser(*m_window).Run(QStringLiteral("Action_NewProject")));
    ASSERT_EQ(steps.Pending(), 0);
    const QString made = CSystemGlobalData::Current().ProjectFilePath();
    ASSERT_EQ(made, m_folder.File(QStringLiteral("User/新办公楼/新办公楼.VLZ")));
    ASSERT_TRUE(MainWindowUser(*m_window).Run(QStringLiteral("Action_Save")));
    Restart();
    EXPECT_EQ(Recent(), QStringList{made});

    const QString given = m_temp.filePath(QStringLiteral("命令行工程.VLZ"));
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), given));
    QFile(given).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Restart({given});
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), given);
    Restart();
    QStringList both{made, given};
    both.sort();
    EXPECT_EQ(Recent(), both);

    const QString parameters = m_folder.File(QStringLiteral("System/SysParam.dat"));
    Restart({given});
    const QByteArray before = CFileSizeLimit::Read(parameters);
    Restart({given});
    EXPECT_EQ(CFileSizeLimit::Read(parameters), before) << "the system parameters were written again";
}
