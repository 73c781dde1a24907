#include "app/CProgramStart.h"
#include "app/TVoro_Main.h"
#include "model/CUserDataRules.h"
#include "platform/core/CProgramFolder.h"
#include "project/CSystemGlobalData.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFileVariants.h"
#include "tests/support/CTestProgramFolder.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TSysOutputPanel.h"

#include "platform/ui/TApplication.h"
#include "tests/app/TestApplication.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(Startup, StartsWithTheGeneratedProgramFolderAndShowsTheMainWindow)
{
    EnsureTestApplication();
    CTestProgramFolder folder;
    auto dialogs = std::make_unique<CFakeToolDialogs>();
    CFakeToolDialogs& fake = *dialogs;
    CProgramStart start(std::move(dialogs));
    TVoro_Main window;
    ASSERT_TRUE(start.Start());
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("DID-IVOV V4.0"));
    EXPECT_TRUE(fake.MessageBoxes.isEmpty());
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).isEmpty());
    window.close();
}

// Files the program reads only when a command needs them are named at start, not when the command
// fails; the line stays when a project given on the command line opens.
TEST(Startup, MissingProgramFilesAreNamedOnceInTheMessagePanel)
{
    EnsureTestApplication();
    CTestProgramFolder folder;
    ASSERT_TRUE(QFile::remove(folder.File("lib/Material.mdb")));
    ASSERT_TRUE(QDir(folder.File("lib/Report")).removeRecursively());
    const QString project = folder.File("User/命令行.VLZ");
    ASSERT_TRUE(QFile::copy(folder.File("Project/ProjectModule.dat"), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    CProgramStart start(std::make_unique<CFakeToolDialogs>());
    TVoro_Main window;
    window.SetCommandLine({project});
    ASSERT_TRUE(start.Start());
    window.show();
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    const QStringList warnings = CSysOutputManage::Instance().Lines(SysOutputWarning);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings[0], QStringLiteral("程序文件夹“%1”中缺少：lib/Material.mdb、lib/Report。"
                                          "用到它们的功能无法使用，请重新安装程序。")
                               .arg(folder.Path()));
    window.close();
}

TEST(Startup, MissingSystemDataEndsStartUpWithTheFatalMessage)
{
    EnsureTestApplication();
    CTestProgramFolder folder;
    ASSERT_TRUE(QFile::remove(folder.File("System/SysData.dat")));
    auto dialogs = std::make_unique<CFakeToolDialogs>();
    CFakeToolDialogs& fake = *dialogs;
    CProgramStart start(std::move(dialogs));
    EXPECT_FALSE(start.Start());
    ASSERT_EQ(fake.MessageBoxes.size(), 1);
    EXPECT_EQ(fake.MessageBoxes.first().caption, QStringLiteral("严重错误"));
    EXPECT_TRUE(fake.MessageBoxes.first().message.startsWith(QStringLiteral("系统找不到配置文件\n")));
}

TEST(Startup, QtsOwnDialogsSpeakChinese)
{
    EnsureTestApplication();
    CProgramStart::PrepareApplication();
    // The buttons Qt names itself, as its file and print dialogs show them.
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Open)->text().startsWith(QStringLiteral("打开")))
        << buttons.button(QDialogButtonBox::Open)->text().toStdString();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
}

TEST(Startup, TheWindowTitleNamesTheProgramOnce)
{
    EnsureTestApplication();
    CProgramStart::PrepareApplication();
    const QString product = QStringLiteral("DID-IVOV V4.0");
    // The X11 platform shows a window title with Qt's display name appended after a dash unless
    // the title already ends with it; a display name left unset reads as the application name.
    const QString displayName = QGuiApplication::applicationDisplayName();
    const bool appended = displayName != QCoreApplication::applicationName();
    TVoro_Main window;
    for (const QString& title : {product, product + QStringLiteral(" 工程文件:/tmp/a.VLZ")}) {
        window.SetCaption(title);
        QString shown = window.windowTitle();
        if (appended && !shown.endsWith(displayName))
            shown += QStringLiteral(" \u2014 ") + displayName;
        EXPECT_EQ(shown.count(product), 1) << shown.toStdString();
    }
    // The plain message boxes carry the program's title.
    EXPECT_EQ(TApplication::Title(), product);
}

// A cut plug-in killed the program inside the loader at every start and a FIFO for the custom
// tools hung it; now the program starts and the message panel names both. A file whose name only
// holds ".so" is no plug-in and is passed over without a word.
TEST(Startup, DamagedPlugInAndUnreadableToolFileAreNamedInTheMessagePanel)
{
    EnsureTestApplication();
    CTestProgramFolder folder;
    QFile plug(folder.File("PlugIn/RoomArea/roomarea.plg.so"));
    ASSERT_TRUE(plug.open(QIODevice::ReadOnly));
    const QString cut = folder.File("PlugIn/cut.so");
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(plug.read(3000));
    cutFile.close();
    QFile readme(folder.File("PlugIn/readme.so.txt"));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.write("not a plug-in");
    readme.close();
    const QString tools = folder.File("CustomTool/Param.ini");
    QFile::remove(tools);
    ASSERT_TRUE(FileVariants::NonRegularFiles()[0].make(tools));

    // The panel shows the warnings, as at a program's start (an earlier test may have left it on
    // another tab).
    CSysOutputManage::Instance().SetShownCategory(SysOutputWarning);
    CProgramStart start(std::make_unique<CFakeToolDialogs>());
    TVoro_Main window;
    ASSERT_TRUE(start.Start());
    window.show();
    QStringList rows;
    const QAbstractItemModel* model = window.MessagePanel()->SysOutputInfoListBox->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    const QString all = rows.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("插件文件%1未载入：文件不完整").arg(QDir::toNativeSeparators(cut))))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("自定义工具文件%1未读取：不是普通文件").arg(QDir::toNativeSeparators(tools))))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("readme"))) << all.toStdString();
    window.close();
}

// What an update brought into the user's copy of the data was removed as the window was shown,
// before anything was painted: a program stopped in between left nothing to tell. Later it went
// once the tab row was painted, while the panel showed 警告信息 and the notice stood unseen under
// 其它信息. The panel opens on the notice's tab, and the notice stays to be told (by this start
// once that tab is shown, or by the next) until its lines were painted.
TEST(Startup, TheDataNoticeStaysForTheNextStartUntilTheMessagePanelShowedIt)
{
    EnsureTestApplication();
    CTestProgramFolder folder;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.filePath(QStringLiteral("didivov"));
    QString error;
    ASSERT_TRUE(CProgramFolder::PrepareUserCopy(folder.Path(), root, CUserDataRules::Rules(), error)) << error.toStdString();
    // The installation adds a report template: the next start brings it and tells it.
    QFile added(folder.File("lib/Report/added.grf"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("<report/>");
    added.close();
    ASSERT_TRUE(CProgramFolder::PrepareUserCopy(folder.Path(), root, CUserDataRules::Rules(), error)) << error.toStdString();
    const QString copy = CProgramFolder::Path();
    const auto untold = [&copy] {
        return QDir(copy).entryList({QStringLiteral(".notice*")}, QDir::Files | QDir::Hidden).filter(QStringLiteral("notice."));
    };
    ASSERT_FALSE(untold().isEmpty());
    const auto settle = [](int ms) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    for (const bool turnedAway : {true, false}) {
        SCOPED_TRACE(turnedAway ? "the user turns to the warnings first" : "the user looks at the panel as it opens");
        CProgramStart start(std::make_unique<CFakeToolDialogs>());
        TVoro_Main window;
        ASSERT_TRUE(start.Start());
        window.show();
        QTabBar* tabs = window.MessagePanel()->TabSet1;
        EXPECT_EQ(tabs->currentIndex(), static_cast<int>(SysOutputOther));
        EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputOther).join('\n').contains(QStringLiteral("新增或更新文件1个")));
        EXPECT_FALSE(untold().isEmpty()) << "the notice went before anything was painted";
        if (turnedAway) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(SysOutputWarning).center());
            ASSERT_EQ(tabs->currentIndex(), static_cast<int>(SysOutputWarning));
            settle(500);
            EXPECT_FALSE(untold().isEmpty()) << "the notice went while another tab was shown";
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(SysOutputOther).center());
        }
        const QDeadlineTimer deadline(30000);
        while (!untold().isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(untold().isEmpty()) << untold().join(' ').toStdString();
        window.close();
        if (turnedAway) {
            // The notice is told again by a start that brings the next template.
            QFile next(folder.File("lib/Report/next.grf"));
            ASSERT_TRUE(next.open(QIODevice::WriteOnly));
            next.write("<report/>");
            next.close();
            ASSERT_TRUE(CProgramFolder::PrepareUserCopy(folder.Path(), root, CUserDataRules::Rules(), error))
                << error.toStdString();
            ASSERT_FALSE(untold().isEmpty());
        }
    }
}
