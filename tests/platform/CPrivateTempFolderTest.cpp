#include "platform/core/CPrivateTempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The program's temporary files go into one folder of its own: inside the system's temporary
// folder, under a name that differs from run to run, open to this user alone, and there whenever
// it is asked for.
TEST(CPrivateTempFolder, IsTheUsersAloneUnderANameOfItsOwn)
{
    const QString path = CPrivateTempFolder::Path();
    ASSERT_FALSE(path.isEmpty()) << CPrivateTempFolder::Problem().toStdString();
    EXPECT_TRUE(CPrivateTempFolder::Problem().isEmpty());
    EXPECT_EQ(CPrivateTempFolder::Path(), path);
    const QFileInfo folder(path);
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("didivov-")));
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("didivov-run-")));
    EXPECT_NE(folder.fileName(), QStringLiteral("didivov-run-XXXXXX"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Removed meanwhile (a cleaner of the temporary folder), it is made again.
    ASSERT_TRUE(QDir(path).removeRecursively());
    const QString again = CPrivateTempFolder::Path();
    EXPECT_TRUE(QFileInfo(again).isDir());
    EXPECT_NE(again, path);
}

namespace {
// A program of this user that makes its temporary folder and tells its path: "killed" ends at
// once without clearing up, as a kill leaves it; otherwise it runs until *release is closed.
struct SChildProgram
{
    pid_t Pid = -1;
    QString Folder;
    int Release = -1;
};

SChildProgram StartChild(bool killed)
{
    int told[2];
    int release[2];
    if (::pipe(told) != 0 || ::pipe(release) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(told[0]);
        ::close(release[1]);
        const QByteArray path = QFile::encodeName(CPrivateTempFolder::Path());
        (void)!::write(told[1], path.constData(), static_cast<size_t>(path.size()));
        ::close(told[1]);
        char byte;
        if (!killed)
            (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(told[1]);
    ::close(release[0]);
    QByteArray path;
    char buffer[256];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
        path.append(buffer, got);
    ::close(told[0]);
    SChildProgram child{pid, QFile::decodeName(path), release[1]};
    if (killed) {
        ::close(child.Release);
        ::waitpid(pid, nullptr, 0);
    }
    return child;
}
} // namespace

// Every kill left its folder in the temporary folder, a workbook of the project's loads among what a
// kill may leave in it: a start removes those of programs that are gone, whole, and older ones no
// program holds, but never the folder of a program still running (its own or another's).
TEST(CPrivateTempFolder, AStartRemovesTheFoldersOfProgramsThatAreGoneOnly)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));

    const SChildProgram killed = StartChild(true);
    const SChildProgram killedWithFiles = StartChild(true);
    const SChildProgram running = StartChild(false);
    const QString own = CPrivateTempFolder::Path();
    const QString older = temp.filePath(QStringLiteral("didivov-run-a1B2c3"));
    const QString other = temp.filePath(QStringLiteral("didivov-test.a1B2c3"));
    // An empty folder under Qt's default name for this program, which any running one may just have made.
    const QString fresh = temp.filePath(QStringLiteral("didivov-a1B2c3"));
    for (const QString& folder : {older, other, fresh})
        ASSERT_TRUE(QDir().mkdir(folder));
    // As a kill while a spreadsheet book is written leaves it.
    const QString workbook = killedWithFiles.Folder + QStringLiteral("/workbook-a1B2c3");
    ASSERT_TRUE(QDir().mkdir(workbook));
    QFile file(workbook + QStringLiteral("/book.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the project's loads");
    file.close();
    QFile(running.Folder + QStringLiteral("/book.xlsx")).open(QIODevice::WriteOnly);
    for (const QString& folder : {killed.Folder, killedWithFiles.Folder, running.Folder, own})
        ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    CPrivateTempFolder::RemoveLeftovers();
    const struct
    {
        QString folder;
        bool kept;
    } cases[] = {
        {killed.Folder, false}, {older, false},       {killedWithFiles.Folder, false},
        {running.Folder, true}, {own, true},          {other, true}, {fresh, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(c.folder).isDir(), c.kept) << c.folder.toStdString();
    EXPECT_EQ(CPrivateTempFolder::Path(), own);
    EXPECT_TRUE(QFileInfo::exists(running.Folder + QStringLiteral("/book.xlsx")));

    ::close(running.Release);
    ::waitpid(running.Pid, nullptr, 0);
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}
