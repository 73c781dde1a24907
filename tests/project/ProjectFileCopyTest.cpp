#include "project/CProjectFileCopy.h"
#include "project/CStagedFiles.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CFileVariants.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "tests/support/CHotJournal.h"
#include "tests/support/CTestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A database of that many rooms.
void MakeDatabase(const QString& path, int rooms)
{
    CDbConnection connection(QStringLiteral("FileCopyMake"));
    connection.Open(path, true);
    CDbQuery query(connection);
    ExecQueryGuarded(query, "create table Room (ID INTEGER PRIMARY KEY, Name TEXT)");
    for (int i = 1; i <= rooms; ++i)
        ExecQueryGuarded(query, {"insert into Room (Name) values (?)", {QStringLiteral("房间%1").arg(i)}});
}

// The rooms and whether the file is whole, as the next opening finds them.
QString Rooms(const QString& path)
{
    CDbConnection connection(QStringLiteral("FileCopyRooms"));
    connection.Open(path);
    CDbQuery query(connection);
    OpenQueryGuarded(query, "select count(*) || ' ' || group_concat(Name) from Room");
    QString rooms = query.Field(0).toString();
    OpenQueryGuarded(query, "PRAGMA integrity_check");
    return rooms + ' ' + query.Field(0).toString();
}

TEST(ProjectFileCopy, SaveAsOverAProjectLeftMidWriteGivesACopyOfTheSource)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("A.VLZ");
    const QString b = dir.filePath("B.VLZ");
    MakeDatabase(a, 3);
    MakeDatabase(b, 1);
    CHotJournal::Leave(b);
    ASSERT_TRUE(QFileInfo::exists(b + "-journal"));
    Write(b + "-wal", "stale");
    Write(b + "-shm", "stale");

    QString message;
    ASSERT_TRUE(CProjectFileCopy::Copy(a, b, message)) << message.toStdString();
    for (const char* journal : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(b + journal)) << journal;
    EXPECT_EQ(Rooms(b), QStringLiteral("3 房间1,房间2,房间3 ok"));
}

// A journal that cannot go keeps the file it belongs to in place: the copy would be damaged by it.
TEST(ProjectFileCopy, AJournalThatCannotBeRemovedKeepsTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("A.VLZ");
    Write(a, "db A");
    Write(dir.filePath("B.VLZ"), "db B");
    Write(dir.filePath("B.VLZ-journal/inside"), "not removable as a file");

    QString message;
    EXPECT_FALSE(CProjectFileCopy::Copy(a, dir.filePath("B.VLZ"), message));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.filePath("B.VLZ-journal"))))
        << message.toStdString();
    EXPECT_EQ(Read(dir.filePath("B.VLZ")), "db B");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"A.VLZ", "B.VLZ", "B.VLZ-journal"}));
}

// What an ended save-as or save left is named after its target with six letters or digits
// appended; those of the target's database, CAD model and schemes go, nothing else does.
TEST(ProjectFileCopy, CopiesLeftByAnEndedSaveGoAtTheNextSaveAs)
{
    QTemporaryDir dir;
    Write(dir.filePath("A.VLZ"), "db A");
    const QStringList stale{"B.VLZ.Ab12Cd", "B.qcd.x9Y8z7", "B.run.Qw3rTy", "B.VLZ.qwerty.staged"};
    // A user's own names beside the project stay, also six characters long.
    const QStringList kept{"B.VLZ.bak",     "B.VLZ.Ab12Cde", "B.VLZ.Ab1-Cd", "C.VLZ.Ab12Cd",
                           "B.VLZ-Ab12Cd",  "B.VLZ.backup",  "B.VLZ.old123", "B.VLZ.BACKUP"};
    for (const QString& name : stale + kept)
        Write(dir.filePath(name), "left");

    QString message;
    ASSERT_TRUE(CProjectFileCopy::Copy(dir.filePath("A.VLZ"), dir.filePath("B.VLZ"), message));
    QStringList expected = kept + QStringList{"A.VLZ", "B.VLZ"};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expected);
}

// A save-as killed before its files were moved into place leaves its marked copies under the names
// of a project that never came to be: the next opening of any project of that folder clears them,
// in its drawings' folder too; what the user named so stays.
TEST(ProjectFileCopy, MarkedCopiesOfAKilledSaveAsGoAtTheNextOpeningInTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("CAD/一层")));
    Write(dir.filePath("A.VLZ"), "db A");
    const QStringList stale{"新工程.VLZ.aBcDeF.staged", "新工程.qcd.QwErTy.staged", "OutPutConfig.data.xyzXYZ.staged",
                            "CAD/一层/平面.dxf.AbCdEf.staged"};
    const QStringList kept{"notes.staged", "B.VLZ.staged", "B.VLZ.abcdefg.staged", "B.VLZ.abc-ef.staged",
                           "B.VLZ.aBcDeF.staged.bak", "CAD/一层/平面.dxf"};
    for (const QString& name : stale + kept)
        Write(dir.filePath(name), "left");

    CProjectFileCopy::RemoveStaleCopies(dir.filePath("A.VLZ"));
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
}

// A copy removed while it waited for its move, by a program that takes no heed of its lock, was
// told in the system's English words: the cause is named, and the target stays as it was.
TEST(ProjectFileCopy, ACopyRemovedBeforeItsMoveIsNamedAsTheCause)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("B.VLZ");
    Write(dir.filePath("A.VLZ"), "db A");
    Write(target, "db B");
    CStagedFiles files;
    QString message;
    ASSERT_TRUE(files.Stage(dir.filePath("A.VLZ"), target, message)) << message.toStdString();
    const QStringList copies = QDir(dir.path()).entryList({"B.VLZ.*.staged"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = dir.filePath(copies.first());
    ASSERT_TRUE(QFile::remove(copy));

    EXPECT_FALSE(files.Commit(message));
    EXPECT_EQ(message.toStdString(), QStringLiteral("无法替换文件“%1”：写好的副本“%2”已被别的程序删除")
                                         .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(copy))
                                         .toStdString());
    EXPECT_EQ(Read(target), "db B");
}

TEST(ProjectFileCopy, TheCadModelAndSchemesGoWithTheDatabaseAndStaleOnesGo)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("A.VLZ");
    Write(a, "db A");
    Write(dir.filePath("A.qcd"), "cad A");
    // B was a project of its own: its schemes must not become the copy's.
    Write(dir.filePath("B.VLZ"), "db B");
    Write(dir.filePath("B.run"), "run B");
    Write(dir.filePath("B.qcd"), "cad B");

    QString message;
    ASSERT_TRUE(CProjectFileCopy::Copy(a, dir.filePath("B.VLZ"), message)) << message.toStdString();
    EXPECT_EQ(Read(dir.filePath("B.VLZ")), "db A");
    EXPECT_EQ(Read(dir.filePath("B.qcd")), "cad A");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("B.run")));

    Write(dir.filePath("A.run"), "run A");
    ASSERT_TRUE(CProjectFileCopy::Copy(a, dir.filePath("C.VLZ"), message));
    EXPECT_EQ(Read(dir.filePath("C.run")), "run A");
    EXPECT_EQ(Read(dir.filePath("A.VLZ")), "db A");
}

TEST(ProjectFileCopy, ACopyThatFailsLeavesTheFilesOfTheTargetWholeAndNoPartBehind)
{
    // The schemes of A cannot be read, and they come last. A FIFO hung the copy, a link to
    // /dev/zero filled the disk.
    std::vector<FileVariants::SMaker> makers = FileVariants::NonRegularFiles();
    makers.push_back({"folder", [](const QString& path) { return QDir().mkdir(path); }});
    for (const FileVariants::SMaker& maker : makers) {
        SCOPED_TRACE(maker.what);
        QTemporaryDir dir;
        const QString a = dir.filePath("A.VLZ");
        Write(a, "db A");
        Write(dir.filePath("A.qcd"), "cad A");
        ASSERT_TRUE(maker.make(dir.filePath("A.run")));
        Write(dir.filePath("B.VLZ"), "db B");
        Write(dir.filePath("B.qcd"), "cad B");
        Write(dir.filePath("B.run"), "run B");

        QString message;
        EXPECT_FALSE(CProjectFileCopy::Copy(a, dir.filePath("B.VLZ"), message));
        EXPECT_TRUE(message.contains(QStringLiteral("A.run"))) << message.toStdString();
        EXPECT_EQ(Read(dir.filePath("B.VLZ")), "db B");
        EXPECT_EQ(Read(dir.filePath("B.qcd")), "cad B");
        EXPECT_EQ(Read(dir.filePath("B.run")), "run B");
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase),
            (QStringList{"A.qcd", "A.run", "A.VLZ", "B.qcd", "B.run", "B.VLZ"}));
    }
}

TEST(ProjectFileCopy, IntoAnotherFolderThePluginSettingsAndDrawingsGoWithoutReplacingThatFoldersOwn)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("src/A.VLZ");
    Write(a, "db A");
    Write(dir.filePath("src/OutPutConfig.data"), "plug A");
    Write(dir.filePath("src/Shade.config"), "shade A");
    Write(dir.filePath("src/CAD/floor1.dxf"), "drawing 1");
    Write(dir.filePath("src/CAD/floor2.dxf"), "drawing 2");
    Write(dir.filePath("dst/CAD/floor2.dxf"), "their drawing 2");
    Write(dir.filePath("dst/Shade.config"), "shade theirs");

    QString message;
    ASSERT_TRUE(CProjectFileCopy::Copy(a, dir.filePath("dst/B.VLZ"), message)) << message.toStdString();
    EXPECT_EQ(Read(dir.filePath("dst/OutPutConfig.data")), "plug A");
    EXPECT_EQ(Read(dir.filePath("dst/Shade.config")), "shade theirs");
    EXPECT_EQ(Read(dir.filePath("dst/CAD/floor1.dxf")), "drawing 1");
    EXPECT_EQ(Read(dir.filePath("dst/CAD/floor2.dxf")), "their drawing 2");
}

TEST(ProjectFileCopy, RefusesToCopyAProjectOntoItselfOrFromNothing)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("A.VLZ");
    Write(a, "db A");
    QString message;
    EXPECT_FALSE(CProjectFileCopy::Copy(a, dir.path() + "/./A.VLZ", message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(Read(a), "db A");
    EXPECT_FALSE(CProjectFileCopy::Copy(dir.filePath("none.VLZ"), dir.filePath("B.VLZ"), message));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("B.VLZ")));
}

} // namespace

// Save-as and openings of programs side by side in one folder, each in a process of its own as the
// user starts them: a save-as caught between its copies and their move into place (project_save_as
// stage), another whole save-as (project_save_as copy) and the book tool, which opens a project.
namespace {

// The marked copies below the folder, by their path in it.
QStringList Staged(const QString& folder)
{
    QStringList copies;
    for (QDirIterator it(folder, {QStringLiteral("*.staged")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        copies << QDir(folder).relativeFilePath(it.next());
    copies.sort();
    return copies;
}

class SaveAsTogether : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder saved into holds a project of its own and a drawings' folder.
        ASSERT_TRUE(QDir().mkpath(Folder(QStringLiteral("CAD/一层"))));
        ASSERT_TRUE(QFile::copy(QDir(GeneratedProgramFolder()).filePath(QStringLiteral("User/示例工程/示例工程.VLZ")),
                                Folder(QStringLiteral("另一个.VLZ"))));
        Write(Source(QStringLiteral("源.VLZ")), "源的数据库");
        Write(Source(QStringLiteral("CAD/一层/平面.dxf")), "源的平面");
        Write(Source(QStringLiteral("乙.VLZ")), "乙的数据库");
    }
    QString Folder(const QString& name) const { return m_dir.filePath(QStringLiteral("F/") + name); }
    QString Source(const QString& name) const { return m_dir.filePath(QStringLiteral("S/") + name); }

    // A save-as of 源 onto F/目标.VLZ with its drawing that has made its copies and waits.
    std::unique_ptr<QProcess> StartStagedSaveAs()
    {
        auto process = std::make_unique<QProcess>();
        process->start(TestProgram(QStringLiteral("project_save_as")),
                       {QStringLiteral("stage"), Source(QStringLiteral("源.VLZ")),
                        Folder(QStringLiteral("目标.VLZ")), Source(QStringLiteral("CAD/一层/平面.dxf")),
                        Folder(QStringLiteral("CAD/一层/平面.dxf"))});
        EXPECT_TRUE(process->waitForReadyRead(30000));
        EXPECT_EQ(process->readLine(), QByteArray("staged\n"));
        return process;
    }
    static QString SaveAs(const QString& source, const QString& target)
    {
        QProcess process;
        process.start(TestProgram(QStringLiteral("project_save_as")),
                      {QStringLiteral("copy"), source, target});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // The book tool opens the folder's own project.
    QString OpenWithBookTool()
    {
        QProcess process;
        process.start(BookTool(),
                      {Folder(QStringLiteral("另一个.VLZ")), m_dir.filePath(QStringLiteral("book.txt"))});
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromUtf8(process.readAllStandardError());
    }

    QTemporaryDir m_dir;
};

} // namespace

// Another start opening a project of the folder, or another save-as into it, removed every marked
// copy there: the save-as under way failed ("…：无法设置文件权限", or when moving its copies). Now
// each keeps the other's copies, and all three end whole.
TEST_F(SaveAsTogether, TwoSaveAsAndAnOpeningInOneFolderEachEndWhole)
{
    const std::unique_ptr<QProcess> first = StartStagedSaveAs();
    const QStringList held = Staged(Folder(QString()));
    ASSERT_EQ(held.size(), 2) << held.join(' ').toStdString();

    EXPECT_EQ(SaveAs(Source(QStringLiteral("乙.VLZ")), Folder(QStringLiteral("乙.VLZ"))).toStdString(), "ok");
    const QString opened = OpenWithBookTool();
    EXPECT_EQ(Staged(Folder(QString())).join(' ').toStdString(), held.join(' ').toStdString()) << opened.toStdString();

    first->write("\n");
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->readAllStandardOutput().trimmed().toStdString(), "ok");
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(Read(Folder(QStringLiteral("目标.VLZ"))), "源的数据库");
    EXPECT_EQ(Read(Folder(QStringLiteral("CAD/一层/平面.dxf"))), "源的平面");
    EXPECT_EQ(Read(Folder(QStringLiteral("乙.VLZ"))), "乙的数据库");
    EXPECT_EQ(Staged(Folder(QString())), QStringList());
}

// A save-as killed between its copies and their move holds them no longer: the next opening in the
// folder removes them, and the target it never reached does not come to be.
TEST_F(SaveAsTogether, TheCopiesOfAKilledSaveAsGoAtTheNextOpening)
{
    const std::unique_ptr<QProcess> killed = StartStagedSaveAs();
    ASSERT_EQ(Staged(Folder(QString())).size(), 2);
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(30000));
    ASSERT_EQ(Staged(Folder(QString())).size(), 2);

    OpenWithBookTool();
    EXPECT_EQ(Staged(Folder(QString())), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Folder(QStringLiteral("目标.VLZ"))));
    EXPECT_FALSE(QFileInfo::exists(Folder(QStringLiteral("CAD/一层/平面.dxf"))));
}
