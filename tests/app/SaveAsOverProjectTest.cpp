// 另存为 under the name of a project in the target folder, or into a folder whose drawings differ:
// asked as 新建工程 asks, Enter replacing nothing, 覆盖 keeping what goes in Backup.
#include "model/CProjectData.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/CProjectHeldElsewhere.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NewFilePermissions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

QByteArray BytesOrMissing(const QString& path)
{
    return QFileInfo::exists(path) ? ReadFileBytes(path) : QByteArray("<missing>");
}

void WriteInItsFolder(const QString& path, const QByteArray& content)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    WriteFileBytes(path, content);
}

// Every file under the folder, by its path there, with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), BytesOrMissing(file));
    }
    return files;
}

// The one backup folder made under the folder's Backup.
QString OnlyBackup(const QString& folder)
{
    const QDir backup(folder + QStringLiteral("/Backup"));
    const QStringList made = backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(made.size(), 1) << made.join(' ').toStdString();
    return made.isEmpty() ? QString() : backup.filePath(made.first());
}

class SaveAsOverProjectTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        OpenSmallProject();
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }
    // 另存为 through the menu, the file dialog answering name and the question answer.
    void SaveAs(const QString& name, int answer)
    {
        m_dialogs->MessageBoxes.clear();
        m_dialogs->FileAnswers = {name};
        m_dialogs->MessageBoxAnswers = {answer};
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_SaveAs")));
    }
    CSystemGlobalData& Global() { return CSystemGlobalData::Current(); }

    QTemporaryDir m_temp;
    std::unique_ptr<MainWindowUser> m_user;
};

// Another project X left in the target folder: its database spelled "X.vlz", or only its CAD model
// and schemes. Enter keeps all of it and makes no copy; 覆盖 keeps it whole in Backup, and the copy
// takes none of its files for its own.
TEST_F(SaveAsOverProjectTest, AProjectSpelledOtherwiseOrWithoutItsDatabaseIsAskedAboutAndKept)
{
    const QString source = m_projectPath;
    const struct
    {
        const char* what;
        bool database;
    } cases[] = {{"database spelled X.vlz", true}, {"CAD model and schemes left alone", false}};
    int folderNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = m_temp.filePath(QString::number(++folderNumber));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.database) {
            ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), folder + "/X.vlz"));
            QFile(folder + "/X.vlz").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            CDbConnection connection(QStringLiteral("OtherProject"));
            connection.Open(folder + "/X.vlz");
            CDbQuery query(connection);
            for (int i = 0; i < 5; ++i)
                ExecQueryGuarded(query, CSQLStatement("insert into Room (Name) values ('另一工程的房间')"));
        }
        WriteInItsFolder(folder + "/X.qcd", "另一工程的CAD模型");
        WriteInItsFolder(folder + "/X.run", "另一工程的运行方案");
        const QMap<QString, QByteArray> before = Snapshot(folder);

        SaveAs(folder + "/X", 2); // Enter
        ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
        const auto& question = m_dialogs->MessageBoxes.first();
        EXPECT_EQ(question.caption, QStringLiteral("工程已经存在"));
        EXPECT_EQ(question.defaultButton, 2) << "Enter keeps the project";
        EXPECT_TRUE(question.message.startsWith(QStringLiteral("“%1”中已有工程“X”（%2），%3。")
                                                    .arg(QDir::toNativeSeparators(folder),
                                                         c.database ? QStringLiteral("X.vlz、X.qcd、X.run")
                                                                    : QStringLiteral("X.qcd、X.run"),
                                                         c.database ? QStringLiteral("含0个楼层、5个房间")
                                                                    : QStringLiteral("其工程文件已不在，只留有CAD模型或运行方案等文件"))))
            << question.message.toStdString();
        EXPECT_EQ(Global().ProjectFilePath(), source);
        EXPECT_EQ(Snapshot(folder), before) << "nothing of the folder is replaced or added";

        SaveAs(folder + "/X", 6);
        const QString copy = folder + "/X.VLZ";
        ASSERT_EQ(Global().ProjectFilePath(), copy);
        EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Room")), 2);
        EXPECT_FALSE(QFile::exists(folder + "/X.vlz")) << "another project beside the copy";
        EXPECT_EQ(BytesOrMissing(CSystemGlobalData::CadFileName(copy)), BytesOrMissing(CSystemGlobalData::CadFileName(source)));
        EXPECT_EQ(BytesOrMissing(CProjectData::RunFileName(copy)), BytesOrMissing(CProjectData::RunFileName(source)));
        const QString kept = OnlyBackup(folder);
        for (auto file = before.cbegin(); file != before.cend(); ++file)
            EXPECT_EQ(BytesOrMissing(kept + '/' + file.key()), file.value()) << file.key().toStdString();
        EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(QDir::toNativeSeparators(kept)))
            << m_dialogs->MessageBoxes.last().message.toStdString();
        Global().OpenProject(source);
        ASSERT_EQ(Global().ProjectFilePath(), source);
    }
}

// Into a folder whose CAD holds a drawing of a name the project's own has, with other content:
// asked, Enter keeps it and makes no copy; 覆盖 keeps it in Backup and the copy has its own. A
// drawing of the same content is not asked about.
TEST_F(SaveAsOverProjectTest, ADrawingOfTheTargetFolderIsNeverTakenForTheCopysOwn)
{
    const QString sourceFolder = QFileInfo(m_projectPath).path();
    WriteInItsFolder(sourceFolder + "/CAD/一层.dxf", "本工程的一层");
    WriteInItsFolder(sourceFolder + "/CAD/二层.dxf", "两个工程相同的二层");
    const QString folder = m_temp.filePath(QStringLiteral("乙"));
    WriteInItsFolder(folder + "/CAD/一层.dxf", "另一工程的一层");
    WriteInItsFolder(folder + "/CAD/二层.dxf", "两个工程相同的二层");
    const QMap<QString, QByteArray> before = Snapshot(folder);

    SaveAs(folder + "/丙", 2);
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    const auto& question = m_dialogs->MessageBoxes.first();
    EXPECT_EQ(question.caption, QStringLiteral("图纸已经存在"));
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_TRUE(question.message.contains(QStringLiteral("“一层.dxf”"))) << question.message.toStdString();
    EXPECT_FALSE(question.message.contains(QStringLiteral("二层.dxf"))) << question.message.toStdString();
    EXPECT_EQ(Global().ProjectFilePath(), m_projectPath);
    EXPECT_EQ(Snapshot(folder), before);

    SaveAs(folder + "/丙", 6);
    ASSERT_EQ(Global().ProjectFilePath(), folder + QStringLiteral("/丙.VLZ"));
    EXPECT_EQ(BytesOrMissing(folder + "/CAD/一层.dxf"), "本工程的一层");
    EXPECT_EQ(BytesOrMissing(folder + "/CAD/二层.dxf"), "两个工程相同的二层");
    EXPECT_EQ(BytesOrMissing(OnlyBackup(folder) + "/CAD/一层.dxf"), "另一工程的一层");
}

// A project another program has open (a second copy of the program) is never replaced: the
// refusal says so, naming the program's process, before any question, and nothing of the folder
// changes; closed there, it is asked about as any other.
TEST_F(SaveAsOverProjectTest, AProjectOpenInAnotherProgramIsNotReplaced)
{
    const QString folder = m_temp.filePath(QStringLiteral("共享"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), folder + "/X.VLZ"));
    QFile(folder + "/X.VLZ").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QMap<QString, QByteArray> before = Snapshot(folder);
    {
        CProjectHeldElsewhere other(folder + "/X.VLZ");
        ASSERT_TRUE(other.Held());
        const QMap<QString, QByteArray> held = Snapshot(folder);
        SaveAs(folder + "/X", 6);
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
        EXPECT_EQ(m_dialogs->MessageBoxes[0].caption, QStringLiteral("工程正在使用"));
        EXPECT_EQ(m_dialogs->MessageBoxes[0].message,
                  QStringLiteral("工程“X”（%1）正在被另一个程序打开（进程%2），不能另存为它。\n"
                                 "请先在那个程序中关闭这个工程，再重试。")
                      .arg(QDir::toNativeSeparators(folder + "/X.VLZ"))
                      .arg(other.Process()));
        EXPECT_EQ(Global().ProjectFilePath(), m_projectPath);
        EXPECT_EQ(Snapshot(folder), held);
    }
    EXPECT_EQ(Snapshot(folder).value(QStringLiteral("X.VLZ")), before.value(QStringLiteral("X.VLZ")));
    SaveAs(folder + "/X", 2); // closed there: asked, and Enter keeps it
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes[0].caption, QStringLiteral("工程已经存在"));
}

// The copy is a project the user makes: its files take the permissions the user gives new files,
// whatever the original's, so that a team's shared folder stays shared.
TEST_F(SaveAsOverProjectTest, TheCopyTakesTheUsersPermissionsForNewFiles)
{
    QFile(m_projectPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const mode_t saved = ::umask(022);
    const QString source = m_projectPath;
    int n = 0;
    for (const SUmaskCase& c : UmaskCases()) {
        SCOPED_TRACE(c.Mask);
        const QString copy = m_temp.filePath(QStringLiteral("副本%1").arg(++n));
        ::umask(c.Mask);
        SaveAs(copy, 6);
        ::umask(022);
        ASSERT_EQ(Global().ProjectFilePath(), copy + QStringLiteral(".VLZ"));
        EXPECT_EQ(UnixPermissions(copy + QStringLiteral(".VLZ")), c.Permissions);
        Global().OpenProject(source);
        ASSERT_EQ(Global().ProjectFilePath(), source);
    }
    ::umask(saved);
}

} // namespace
