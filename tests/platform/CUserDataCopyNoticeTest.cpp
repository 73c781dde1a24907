// What a start of the per-user copy of the data waits for and what it tells: no start waits for good
// on another, and what an update brought is told whole and once, also when a start was stopped.
#include "model/CUserDataRules.h"
#include "platform/core/CFileLock.h"
#include "platform/core/CUserDataCopy.h"
#include "tests/platform/CUserDataCopyFixture.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace UserDataFixture;

namespace {
class CUserDataNoticeTest : public CUserDataCopyTestBase
{
protected:
    // A lock file earlier versions kept beside a copy.
    QString LockFile(const QString& program) const
    {
        return UserRoot() + QLatin1Char('/') + QDir(Copy(program).Folder()).dirName() + QStringLiteral(".lock");
    }
    // What the starts take turns by: the user's data folder.
    CFileLock DataFolderLock() const
    {
        EXPECT_TRUE(QDir().mkpath(UserRoot()));
        return CFileLock(UserRoot());
    }
};

// Runs a start in a child process given seconds to end: a start that would wait for good fails.
bool EndsWithin(int seconds, const std::function<bool()>& start)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        _exit(start() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr int StoppedExit = 86;

// A start that is killed the stop-th time its copy moves on for good.
class CStoppedCopy : public CUserDataCopy
{
public:
    CStoppedCopy(const QString& program, const QString& root, int stop)
        : CUserDataCopy(program, root, CUserDataRules::Rules()), m_stop(stop)
    {
    }

protected:
    void BaseMoved(const QString&) override
    {
        if (m_moves++ == m_stop)
            _exit(StoppedExit);
    }

private:
    int m_stop;
    int m_moves = 0;
};
} // namespace

// A lock file that a power cut left empty, one that names a process of another host, and one whose
// holder was killed keep no start waiting.
TEST_F(CUserDataNoticeTest, ALockLeftEmptyByAnotherHostOrAKilledHolderStopsNoStart)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    const QString lock = LockFile(program);
    const auto starts = [&] {
        CUserDataCopy copy = Copy(program);
        QString error;
        return copy.Prepare(error);
    };
    for (const QByteArray& left : {QByteArray(), QByteArray("4242\ndidivov\nanother-host\n")}) {
        WriteFile(lock, left);
        EXPECT_TRUE(EndsWithin(20, starts)) << left.toStdString();
    }

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        CFileLock held = DataFolderLock();
        const char taken = held.TryLock() == CFileLock::EState::Locked ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    kill(holder, SIGKILL);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    CUserDataCopy copy = Copy(program);
    QStringList notes;
    copy.SetWaitNote([&notes](const QString& note) { notes << note; });
    QString error;
    EXPECT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_TRUE(notes.isEmpty()) << notes.join(QLatin1Char('\n')).toStdString();
}

// A lock an earlier layout kept beside a copy, a file or a folder, goes once nothing holds it.
TEST_F(CUserDataNoticeTest, ALockOfAnEarlierLayoutGoesOnceNothingHoldsIt)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    const QString lock = LockFile(program);
    const std::function<void()> lefts[] = {
        [&] { WriteFile(lock, QByteArray()); },
        [&] { WriteFile(lock, "4242\ndidivov\nanother-host\n"); },
        [&] { ASSERT_TRUE(QDir().mkpath(lock)); },
        [&] { WriteFile(lock + QStringLiteral("/pid"), "4242\n"); },
    };
    QString error;
    for (std::size_t i = 0; i < std::size(lefts); ++i) {
        SCOPED_TRACE(i);
        lefts[i]();
        {
            // Held by a program of that layout: it stays.
            CFileLock held(lock);
            ASSERT_EQ(held.TryLock(), CFileLock::EState::Locked);
            CUserDataCopy copy = Copy(program);
            ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
            EXPECT_TRUE(QFileInfo::exists(lock));
        }
        CUserDataCopy copy = Copy(program);
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(lock));
    }
}

// A start whose copy another start holds says once what it waits for, and gives up after its time
// with a message that says why, rather than wait for good.
TEST_F(CUserDataNoticeTest, AStartWaitsForAnotherForABoundedTimeAndSaysWhatItWaitsFor)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    CFileLock held = DataFolderLock();
    ASSERT_EQ(held.TryLock(), CFileLock::EState::Locked);
    CUserDataCopy copy = Copy(program);
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(copy.Folder()));
    QStringList notes;
    copy.SetWaitNote([&notes](const QString& note) { notes << note; });
    copy.SetLockWait(300);
    QString error;
    EXPECT_FALSE(copy.Prepare(error));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), QStringLiteral("另一个程序正在准备用户数据，请稍候（最多1秒）……"));
    EXPECT_EQ(error, QStringLiteral("另一个程序准备用户数据目录%1已超过1秒仍未完成，本程序没有启动。请等它完成或将它结束后再启动。")
                         .arg(folder));
    EXPECT_FALSE(QFileInfo::exists(copy.Folder()));

    held.Unlock();
    EXPECT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(notes.size(), 1);
}

// A start killed after any step that moved the copy on for good, or after it brought the copy
// forward but before it told what it brought, leaves the next start a copy it makes whole and the
// whole notice to tell, once: after a take-over of the shared copy, and after an update with clashes,
// corrections the user's changes keep out, a file the user changed and a plug-in switched on.
TEST_F(CUserDataNoticeTest, AStartStoppedAfterAnyStepLeavesTheWholeNoticeToTheNext)
{
    const QString base = m_dir.filePath(QStringLiteral("run"));
    const QString program = base + QStringLiteral("/opt/program");
    const QString root = base + QStringLiteral("/home/.local/share/didivov");
    struct SScenario
    {
        const char* name;
        std::function<void()> make;
    };
    const SScenario scenarios[] = {
        {"take-over",
         [&] {
             MakeSharedCopy(root);
             MakeProgramFolder(program, 3);
         }},
        {"update",
         [&] {
             MakeProgramFolder(program, 2);
             CUserDataCopy first(program, root, CUserDataRules::Rules());
             QString error;
             ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
             const QString sysData = first.Folder() + QStringLiteral("System/SysData.dat");
             Sql(sysData, {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('实验室', 20)"),
                           QStringLiteral("insert into DaySchedule values ('实验室_0', 0.9)"),
                           QStringLiteral("update ClimateZone set Zone = '寒冷C'"),
                           QStringLiteral("update DaySchedule set Value_0 = 0.25 where DayScheduleName = '办公人员_0'")});
             Sql(first.Folder() + QStringLiteral("lib/Material.mdb"),
                 {QStringLiteral("insert into Material (Name, lamda) values ('胶粉聚苯颗粒保温浆料', 0.07)"),
                  QStringLiteral("insert into tbl_tree values (1, 1, 4, 1, '胶粉聚苯颗粒保温浆料', 1, 0, 1000000)")});
             WriteFile(first.Folder() + QStringLiteral("lib/Loadformula.txt"), "formula edited");
             QDir(program).removeRecursively();
             MakeProgramFolder(program, 3);
         }},
    };
    for (const SScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        QDir(base).removeRecursively();
        scenario.make();
        QString error;
        QString whole, told;
        {
            CUserDataCopy copy(program, root, CUserDataRules::Rules());
            ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
            whole = Contents(copy.Folder());
            told = Told(copy);
        }
        ASSERT_TRUE(told.contains(QStringLiteral("新增记录"))) << told.toStdString();
        bool stopped = true;
        for (int stop = 0; stopped; ++stop) {
            SCOPED_TRACE(stop);
            QDir(base).removeRecursively();
            scenario.make();
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                CStoppedCopy copy(program, root, stop);
                QString cause;
                // Brought forward whole, then killed before telling.
                _exit(copy.Prepare(cause) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            stopped = WEXITSTATUS(status) == StoppedExit;
            ASSERT_TRUE(stopped || WEXITSTATUS(status) == 0);
            CUserDataCopy next(program, root, CUserDataRules::Rules());
            ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
            EXPECT_EQ(Contents(next.Folder()).toStdString(), whole.toStdString());
            EXPECT_EQ(Told(next).toStdString(), told.toStdString());
            CUserDataCopy after(program, root, CUserDataRules::Rules());
            ASSERT_TRUE(after.Prepare(error)) << error.toStdString();
            EXPECT_TRUE(after.Notice().isEmpty()) << Notice(after).toStdString();
        }
    }
}
