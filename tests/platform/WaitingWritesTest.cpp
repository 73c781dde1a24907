// What waits to be written while another program reads the file: told as it begins to wait, as later
// edits join it and as it lands, and kept on disk meanwhile, so that the start after a kill names it.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingValues.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "tests/platform/CTempDatabase.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CReaderElsewhere.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <latch>
#include <thread>
#include <sys/resource.h>
#include <optional>

namespace {
class WaitingWrites : public ::testing::Test
{
protected:
    WaitingWrites()
    {
        m_db.Exec("create table t (v INTEGER)");
        m_db.Exec("PRAGMA busy_timeout = 0");
        m_other.Open(m_db.FilePath());
    }
    ~WaitingWrites() override { CDbTransactions::SetPlaceOfEdits({}); }

    void Write(int value) { m_db.Exec({"insert into t (v) values (?)", {value}}); }
    bool RunOther(const QString& sql)
    {
        QSqlQuery query(m_other.Database());
        return query.exec(sql);
    }
    // Another program reading the file: a write confirmed now waits for it.
    void ConfirmUnderAReader(const QString& dialog)
    {
        const int scope = CDbTransactions::OpenScope(dialog);
        Write(1);
        ASSERT_TRUE(RunOther(QStringLiteral("BEGIN")));
        ASSERT_TRUE(RunOther(QStringLiteral("select count(*) from t")));
        ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
        CDbTransactions::CloseScope(scope);
    }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    CTempDatabase m_db;
    CDbConnection m_other{QStringLiteral("waiting_other")};
};
} // namespace

TEST_F(WaitingWrites, WhatWaitsIsToldAsItBeginsAsLaterEditsJoinItAndAsItLands)
{
    int told = 0;
    const int watch = CDbTransactions::Watch([&] { ++told; });
    CDbTransactions::SetPlaceOfEdits([] { return QStringLiteral("一层~大堂"); });
    ASSERT_NO_FATAL_FAILURE(ConfirmUnderAReader(QStringLiteral("外墙")));
    auto waiting = CDbTransactions::Waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].File, m_db.FilePath());
    EXPECT_EQ(waiting[0].Where, QStringList{QStringLiteral("外墙")});
    EXPECT_EQ(waiting[0].Statements, 1);
    EXPECT_TRUE(waiting[0].Cause.contains(QStringLiteral("其他程序占用"))) << waiting[0].Cause.toStdString();
    EXPECT_TRUE(waiting[0].Since.isValid());
    EXPECT_GE(told, 1);

    // An edit on a page, outside any dialog, joins what waits.
    const int before = told;
    Write(2);
    waiting = CDbTransactions::Waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].Where, (QStringList{QStringLiteral("外墙"), QStringLiteral("一层~大堂")}));
    EXPECT_EQ(waiting[0].Statements, 2);
    EXPECT_GT(told, before);
    EXPECT_TRUE(waiting[0].Describe().contains(QStringLiteral("“一层~大堂”"))) << waiting[0].Describe().toStdString();

    // A try while the reader stays tells nothing new.
    const int quiet = told;
    EXPECT_EQ(CDbTransactions::Flush(false).size(), 1u);
    EXPECT_EQ(told, quiet);

    ASSERT_TRUE(RunOther(QStringLiteral("COMMIT")));
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_TRUE(CDbTransactions::Waiting().empty());
    EXPECT_GT(told, quiet);
    CDbTransactions::Unwatch(watch);
}

// The record of what waits goes with its program however it ends: a kill leaves it for the next start
// to name; one that ends in order, or whose writes landed, leaves none; one still running keeps it.
TEST_F(WaitingWrites, AKillWhileWritesWaitIsNamedAtTheNextStart)
{
    const QString folder = CWaitingWritesRecord::FolderIn(m_db.Folder());
    EXPECT_EXIT(
        {
            CWaitingWritesRecord record(folder);
            ConfirmUnderAReader(QStringLiteral("外墙"));
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const QStringList lost = CWaitingWritesRecord::TakeLost(folder);
    // The file's line, then the row added, by the table's own name where the program named none.
    ASSERT_EQ(lost.size(), 2);
    EXPECT_EQ(lost[1], QStringLiteral("    新增t（第1条记录）"));
    EXPECT_TRUE(lost[0].contains(m_db.FilePath())) << lost[0].toStdString();
    EXPECT_TRUE(lost[0].contains(QStringLiteral("“外墙”"))) << lost[0].toStdString();
    EXPECT_TRUE(lost[0].contains(QStringLiteral("其他程序占用"))) << lost[0].toStdString();
    EXPECT_TRUE(CWaitingWritesRecord::LostNotice(lost).contains(lost[0]));
    EXPECT_TRUE(CWaitingWritesRecord::TakeLost(folder).isEmpty()) << "named twice";

    {
        CWaitingWritesRecord running(folder);
        ASSERT_NO_FATAL_FAILURE(ConfirmUnderAReader(QStringLiteral("房间用途")));
        EXPECT_TRUE(CWaitingWritesRecord::TakeLost(folder).isEmpty()) << "a running program's record taken";
        ASSERT_TRUE(RunOther(QStringLiteral("COMMIT")));
        EXPECT_TRUE(CDbTransactions::Flush(false).empty());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "a record kept after its writes landed";
        ASSERT_NO_FATAL_FAILURE(ConfirmUnderAReader(QStringLiteral("房间用途")));
        EXPECT_FALSE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "a record kept after its program ended";
    ASSERT_TRUE(RunOther(QStringLiteral("COMMIT")));
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
}

// A kill while writes wait leaves what to enter again: each record changed with its values as they
// were and as confirmed (a column written again as it was is no change), a record added and one
// deleted, named as the program names its tables and columns.
TEST_F(WaitingWrites, AKillNamesTheRecordsAndValuesToEnterAgain)
{
    m_db.Exec("create table OutsideWall_Lib (ID INTEGER PRIMARY KEY, Name TEXT, K_S REAL, Note TEXT)");
    m_db.Exec("insert into OutsideWall_Lib (Name, K_S, Note) values ('墙A', 0.59, 'x'), ('墙B', 1.2, 'y'), ('墙C', 2, 'z')");
    CWaitingValues::SetNames({[](const QString& table) { return table == QStringLiteral("OutsideWall_Lib") ? QStringLiteral("外墙") : QString(); },
                              [](const QString&, const QString& column) {
                                  return column == QStringLiteral("K_S") ? QStringLiteral("夏季传热系数K") : QString();
                              }});
    const QString folder = CWaitingWritesRecord::FolderIn(m_db.Folder());
    EXPECT_EXIT(
        {
            CWaitingWritesRecord record(folder);
            const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
            m_db.Exec("update OutsideWall_Lib set K_S = 1.5, Note = 'x' where Name = '墙A'");
            m_db.Exec("update OutsideWall_Lib set Note = 'y' where Name = '墙B'");
            m_db.Exec("insert into OutsideWall_Lib (Name, K_S) values ('墙D', 0.8)");
            m_db.Exec("insert into OutsideWall_Lib (Name, K_S) values ('墙E', 0.8)");
            m_db.Exec("delete from OutsideWall_Lib where Name in ('墙C', '墙E')");
            RunOther(QStringLiteral("BEGIN"));
            RunOther(QStringLiteral("select count(*) from OutsideWall_Lib"));
            if (CDbTransactions::Confirm(scope).size() == 1)
                std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    CWaitingValues::SetNames({});
    const QStringList lost = CWaitingWritesRecord::TakeLost(folder);
    ASSERT_EQ(lost.size(), 4) << lost.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lost[0].contains(QStringLiteral("“外墙”")) && lost[0].contains(m_db.FilePath())) << lost[0].toStdString();
    EXPECT_EQ(lost.mid(1), (QStringList{QStringLiteral("    外墙“墙A”：夏季传热系数K 0.59 → 1.5"), QStringLiteral("    新增外墙“墙D”"),
                                        QStringLiteral("    删除外墙“墙C”")}));
    EXPECT_TRUE(CWaitingWritesRecord::LostNotice(lost).contains(QStringLiteral("按上面列出的记录和值重新输入")));
}

// On a full disk the record of what waits cannot be written, only its lock made: the start after a
// kill still says that confirmed edits were lost, and since when they waited.
TEST_F(WaitingWrites, AKillWhileWritesWaitOnAFullDiskIsNamedThoughTheirRecordCouldNotBeWritten)
{
    const QString folder = CWaitingWritesRecord::FolderIn(m_db.Folder());
    EXPECT_EXIT(
        {
            ConfirmUnderAReader(QStringLiteral("外墙"));
            CWaitingWritesRecord record(folder);
            // No file may grow any more, as on a full disk; an edit on a page joins what waits.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{};
            getrlimit(RLIMIT_FSIZE, &none);
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
            Write(2);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_FALSE(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty()) << "no lock made";
    ASSERT_TRUE(QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty()) << "the record was written";
    const QStringList lost = CWaitingWritesRecord::TakeLost(folder);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_TRUE(lost[0].contains(QStringLiteral("已确认的修改")) && lost[0].contains(QStringLiteral("磁盘已满")))
        << lost[0].toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "named again at the next start";
}

// A connection of the program's own opened on a file while a write to it waits (a library linked
// anew, a preview, the exchange's partner file) reads what was confirmed: the write goes first, or,
// where the other program stays and the user gives up, the opening is refused naming what waits.
TEST_F(WaitingWrites, AnotherConnectionOnTheFileReadsWhatWasConfirmedOrIsRefusedNamingIt)
{
    auto& dialogs = static_cast<CFakeToolDialogs&>(m_tool.Dialogs());
    for (const int answer : {2, 6}) {
        SCOPED_TRACE(answer == 6 ? "重试 once the other program left" : "取消");
        m_db.Exec("delete from t");
        std::optional<CReaderElsewhere> reader(std::in_place, m_db.FilePath());
        ASSERT_TRUE(reader->Reading());
        const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        Write(7);
        ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
        CDbTransactions::CloseScope(scope);

        dialogs.MessageBoxes.clear();
        dialogs.MessageBoxAnswers = {answer};
        dialogs.WhileShown = [&] {
            if (answer == 6)
                reader.reset();
        };
        CDbConnection link(QStringLiteral("waiting_link"));
        try {
            link.Open(m_db.FilePath());
            EXPECT_EQ(answer, 6) << "opened without what waits";
            QSqlQuery rows(link.Database());
            EXPECT_TRUE(rows.exec(QStringLiteral("select group_concat(v) from t")) && rows.next());
            EXPECT_EQ(rows.value(0).toString(), QStringLiteral("7"));
        } catch (const CDbUserCause& e) {
            EXPECT_EQ(answer, 2) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(m_db.FilePath()) && e.Message().contains(QStringLiteral("“外墙”")))
                << e.Message().toStdString();
            EXPECT_TRUE(CDbTransactions::HasKept()) << "what waits was given up";
        }
        dialogs.WhileShown = {};
        ASSERT_EQ(dialogs.MessageBoxes.size(), 1);
        EXPECT_TRUE(dialogs.MessageBoxes[0].message.contains(QStringLiteral("“外墙”")) &&
                    dialogs.MessageBoxes[0].message.contains(m_db.FilePath()))
            << dialogs.MessageBoxes[0].message.toStdString();
        link.Close();
        reader.reset();
        EXPECT_TRUE(CDbTransactions::Flush(true).empty());
    }
}

// Two programs started together after a run killed while writes waited take its record at once: one
// names what it held, the other nothing; neither takes the record the first removed meanwhile for
// one whose lines could not be written.
TEST(WaitingWritesRecordTaken, ByTwoStartsTogetherIsNamedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = CWaitingWritesRecord::FolderIn(dir.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString line = QStringLiteral("数据库文件“/p/pB.VLZ”：在“外墙”中所做的修改");
    for (int start = 0; start < 400; ++start) {
        QFile(folder + QStringLiteral("/4242-killed.lock")).open(QIODevice::WriteOnly);
        QFile text(folder + QStringLiteral("/4242-killed.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write((QStringLiteral("/p/pB.VLZ\t") + line + QLatin1Char('\n')).toUtf8());
        text.close();
        std::latch together(2);
        QStringList named[2];
        const auto take = [&](int which) {
            together.arrive_and_wait();
            named[which] = CWaitingWritesRecord::TakeLost(folder);
        };
        std::thread first(take, 0);
        std::thread second(take, 1);
        first.join();
        second.join();
        ASSERT_EQ((named[0] + named[1]).join(QLatin1Char('\n')).toStdString(), line.toStdString()) << "start pair " << start;
        ASSERT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "start pair " << start;
    }
}
