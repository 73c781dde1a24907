// What the program says about the project files it is given and cannot open or write, with its
// own message boxes and file dialogs as a user meets them: a project of the command line that is a
// folder or sits where the user may not look, a name typed into the open dialog's file dialog, a
// save on a full disk with a page edit pending; and where its file dialogs begin when its data are
// the per-user copy.
#include "tests/app/MainWindowFixture.h"

#include "app/TNewProject.h"
#include "app/TOpenProject.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TRoomForm.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSQLStatement.h"
#include "platform/ui/TToolDialogs.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/CModalDeadline.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/ProgramApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CTestProgramFolder.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

namespace {
// The program's own boxes and dialogs; its exception display needs its application object.
class ProjectFileWordsTest : public MainWindowFixture
{
protected:
    ProjectFileWordsTest() { RealDialogs = true; }
    void SetUp() override
    {
        if (!EnsureProgramApplication())
            GTEST_SKIP() << "the program's application object is needed: run the case alone";
        ASSERT_TRUE(m_temp.isValid());
        MainWindowFixture::SetUp();
    }

    QTemporaryDir m_temp;
};

// Answers every message box with its first button as soon as it shows, keeping its text.
class CBoxAnswerer
{
public:
    CBoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                Texts << box->text();
                Icons << box->icon();
                QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
            }
        });
        m_timer.start(5);
    }
    QStringList Texts;
    QList<QMessageBox::Icon> Icons;

private:
    QTimer m_timer;
};

// Names that cannot be opened and are not missing, with the cause the user is to read.
struct SUnreachable
{
    QString Path;
    QString Cause;
};

QList<SUnreachable> UnreachableProjects(const QString& folder)
{
    QList<SUnreachable> cases;
    // A symbolic link to itself: as root too, nothing lies behind the name.
    const QString loop = folder + QStringLiteral("/loop.VLZ");
    EXPECT_TRUE(QFile::link(loop, loop));
    cases.push_back({loop, QStringLiteral("符号链接循环")});
    if (::geteuid() != 0) {
        // A folder the user may not enter; root enters every folder.
        const QString closed = folder + QStringLiteral("/closed");
        EXPECT_TRUE(QDir().mkpath(closed));
        EXPECT_TRUE(QFile::copy(GeneratedProgramFolder() + QStringLiteral("/Project/ProjectModule.dat"),
                                closed + QStringLiteral("/project.VLZ")));
        QFile::setPermissions(closed, QFileDevice::Permissions());
        cases.push_back({closed + QStringLiteral("/project.VLZ"), QStringLiteral("没有进入文件夹%1的权限").arg(closed)});
    }
    return cases;
}
} // namespace

// A file manager's double-click on a folder named like a project, or on a project the user may not
// reach, started the program with no project and no word.
TEST_F(ProjectFileWordsTest, AProjectOfTheCommandLineThatCannotBeOpenedIsNamedWithItsCause)
{
    const QString folder = m_temp.filePath(QStringLiteral("dir.VLZ"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QList<SUnreachable> cases = UnreachableProjects(m_temp.path());
    cases.prepend({folder, QStringLiteral("这是一个文件夹，不是文件")});
    for (const SUnreachable& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        m_window.reset();
        m_start.reset();
        m_start = std::make_unique<CProgramStart>(std::make_unique<TToolDialogs>());
        CBoxAnswerer answerer;
        ShowWindow({c.Path});
        QTest::qWait(300);
        const QStringList boxes = answerer.Texts;
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_EQ(boxes.first(), QStringLiteral("无法打开工程文件“%1”：%2。").arg(c.Path, c.Cause));
        EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    }
}

// The same names typed into the file dialog of "打开工程" got Qt's "文件未找到".
TEST_F(ProjectFileWordsTest, ANameTypedIntoTheOpenDialogIsNamedWithItsCause)
{
    ShowWindow();
    for (const SUnreachable& c : UnreachableProjects(QDir::cleanPath(m_folder.Path()))) {
        SCOPED_TRACE(c.Path.toStdString());
        CModalDeadline deadline(8000);
        QStringList boxes;
        CModalSteps steps;
        steps.On<TOpenProject>([](TOpenProject& dialog) { ClickLater(dialog.FlatButton1); });
        steps.On<QFileDialog>([&c](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The name from the folder the dialog begins in, the program folder; the button, not
            // Return, which the completion list beside the box takes.
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(buttons, nullptr);
            QTest::keyClicks(name, dialog.directory().relativeFilePath(c.Path), Qt::NoModifier, 5);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        steps.On<QMessageBox>([&boxes](QMessageBox& box) {
            boxes << box.text();
            QTest::mouseClick(box.buttons().value(0), Qt::LeftButton);
        });
        steps.On<TOpenProject>([](TOpenProject& dialog) { QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton); });
        MainWindowUser user(*m_window);
        ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first(), QStringLiteral("无法打开工程文件“%1”：%2。").arg(c.Path, c.Cause));
        EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    }
}

// "保存" on a full disk with a room's height typed and not yet stored showed three boxes, two of
// them naming no file: one error box names the project file and why it could not be written.
TEST_F(ProjectFileWordsTest, ASaveOnAFullDiskWithAPageEditPendingShowsOneBoxNamingTheFile)
{
    OpenSmallProject();
    MainWindowUser user(*m_window);
    user.ClickItem(Item(3, QStringLiteral("房间1")));
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->Edit_Height, Qt::LeftButton);
    QTest::keyClick(page->Edit_Height, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page->Edit_Height, QStringLiteral("3.6"));

    QStringList boxes;
    QList<QMessageBox::Icon> icons;
    {
        CBoxAnswerer answerer;
        CFileSizeLimit full;
        ASSERT_TRUE(user.Run(QStringLiteral("Action_Save")));
        QTest::qWait(100);
        boxes = answerer.Texts;
        icons = answerer.Icons;
    }
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral("\n---\n")).toStdString();
    // An error, shown as one.
    EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("工程数据未能写入%1：").arg(QDir::toNativeSeparators(m_projectPath))))
        << boxes.first().toStdString();

    // The page still holds what was typed: once the disk takes it, "保存" stores it.
    CBoxAnswerer answerer;
    ASSERT_TRUE(user.Run(QStringLiteral("Action_Save")));
    EXPECT_EQ(answerer.Texts, QStringList());
    EXPECT_EQ(TDM_Project::Current().QueryDouble(
                  CSQLStatement("select Height from Room where ID = ?", {Node(3, QStringLiteral("房间1"))->GetElementId()})),
              3.6);
}

// Working from the per-user copy of its data, the program opened its file dialogs in that hidden
// folder and offered it for new projects: they begin in the user's home folder.
TEST_F(ProjectFileWordsTest, FileDialogsBeginInTheUsersHomeNotInTheHiddenDataCopy)
{
    ShowWindow();
    const QString home = m_temp.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // The data are the program folder's copy; the program's own files are elsewhere.
    CProgramFolder::SetPath(m_temp.filePath(QStringLiteral("installed")));
    CProgramFolder::SetDataPath(m_folder.Path());

    CModalDeadline deadline(8000);
    QString begun;
    QString offered;
    CModalSteps steps;
    steps.On<TOpenProject>([](TOpenProject& dialog) { ClickLater(dialog.FlatButton1); });
    steps.On<QFileDialog>([&begun](QFileDialog& dialog) {
        begun = dialog.directory().absolutePath();
        dialog.reject();
    });
    steps.On<TOpenProject>([](TOpenProject& dialog) { QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton); });
    steps.On<TNewProject>([&offered](TNewProject& dialog) {
        offered = dialog.SaveLocation;
        dialog.reject();
    });
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
    ASSERT_TRUE(user.Run(QStringLiteral("Action_NewProject")));
    qputenv("HOME", savedHome);
    CProgramFolder::SetPath(m_folder.Path());
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(begun, home);
    EXPECT_EQ(offered, home);
}

// The room uses' 导出 and 导入 began in the folder the program happened to be started from:
// they begin where 打开工程 does.
TEST_F(ProjectFileWordsTest, TheRoomUsesExchangeDialogsBeginWhereTheOpenDialogDoes)
{
    ShowWindow();
    const QString started = m_temp.filePath(QStringLiteral("started-here"));
    ASSERT_TRUE(QDir().mkpath(started));
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started));

    CModalDeadline deadline(15000);
    QStringList begun;
    const auto note = [&begun](QFileDialog& dialog) {
        begun << dialog.directory().absolutePath();
        dialog.reject();
    };
    const auto press = [](QAction* TLIB_RoomOccupationForm::*action) {
        return [action](TLIB_RoomOccupationForm& form) { ClickLater(form.ToolBar1->widgetForAction(form.*action)); };
    };
    CModalSteps steps;
    steps.On<TLIB_RoomOccupationForm>(press(&TLIB_RoomOccupationForm::Action_export));
    steps.On<TExportMaterials>([](TExportMaterials& dialog) { ClickLater(dialog.FlatButton2); });
    // "确定" ends the dialog whether or not a file was chosen.
    steps.On<QFileDialog>(note);
    steps.On<TLIB_RoomOccupationForm>(press(&TLIB_RoomOccupationForm::Action_import));
    steps.On<TGuideMaterials>([](TGuideMaterials& dialog) { ClickLater(dialog.BMPButton2); });
    steps.On<QFileDialog>(note);
    steps.On<TGuideMaterials>([](TGuideMaterials& dialog) { dialog.reject(); });
    steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& shown) { shown.reject(); });
    steps.On<TOpenProject>([](TOpenProject& dialog) { ClickLater(dialog.FlatButton1); });
    steps.On<QFileDialog>(note);
    steps.On<TOpenProject>([](TOpenProject& dialog) { QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton); });
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_RoomUsage")));
    ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
    QDir::setCurrent(savedCurrent);
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_EQ(begun.size(), 3);
    EXPECT_NE(begun.first(), started);
    EXPECT_EQ(begun.first(), begun.last());
    EXPECT_EQ(begun.at(1), begun.last());
}
