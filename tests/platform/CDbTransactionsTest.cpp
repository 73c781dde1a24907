// The transactions of the connections as the dialogs use them: a scope's savepoint taken at its
// first write only, what was confirmed standing whatever encloses it, and a commit another
// connection or a full disk refuses told with what waits or was lost.
#include "platform/core/CDbTransactions.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CRowImages.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "tests/platform/CTempDatabase.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/ConnectionState.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {
bool InTransaction(const CDbConnection& connection)
{
    return ::InTransaction(connection.Name());
}

bool RunSql(const CDbConnection& connection, const QString& sql)
{
    QSqlQuery query(connection.Database());
    return query.exec(sql);
}

class DbTransactions : public ::testing::Test
{
protected:
    DbTransactions()
    {
        m_db.Exec("create table t (v INTEGER)");
        // Neither connection waits for the other: a lock the test meets fails at once.
        m_db.Exec("PRAGMA busy_timeout = 0");
        m_other.Open(m_db.FilePath());
        RunSql(m_other, QStringLiteral("PRAGMA busy_timeout = 0"));
    }

    const QString& Connection() { return m_db.Connection().Name(); }
    void Write(int value) { m_db.Exec({"insert into t (v) values (?)", {value}}); }

    // What the file holds, as another program reads it.
    QString OnDisk()
    {
        QSqlQuery query(m_other.Database());
        EXPECT_TRUE(query.exec(QStringLiteral("select group_concat(v) from (select v from t order by v)")));
        return query.next() ? query.value(0).toString() : QStringLiteral("unread");
    }
    // Whether another program may write the file now.
    bool OtherCanWrite() { return RunSql(m_other, QStringLiteral("PRAGMA user_version = 7")); }
    void HoldRead()
    {
        ASSERT_TRUE(RunSql(m_other, QStringLiteral("BEGIN")));
        ASSERT_TRUE(RunSql(m_other, QStringLiteral("select count(*) from t")));
    }
    void ReleaseRead() { ASSERT_TRUE(RunSql(m_other, QStringLiteral("COMMIT"))); }

    CFakeToolDialogs& Fake() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    CTempDatabase m_db;
    CDbConnection m_other{QStringLiteral("transactions_other")};
};
} // namespace

TEST_F(DbTransactions, AScopeHoldsALockOnlyOnceItWroteAndUndoesWhatItWrote)
{
    const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    m_db.Scalar("select count(*) from t");
    {
        // A unit of its own that only reads gives the scope's savepoint up with its own.
        CSavepoint reading(Connection());
        m_db.Scalar("select count(*) from t");
        reading.Commit();
    }
    EXPECT_FALSE(InTransaction(m_db.Connection()));
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_FALSE(CDbTransactions::Wrote(scope));

    {
        CSavepoint unit(Connection());
        Write(1);
        unit.Commit();
    }
    Write(2);
    EXPECT_TRUE(CDbTransactions::Wrote(scope));
    EXPECT_FALSE(OtherCanWrite());
    EXPECT_EQ(OnDisk(), QString());

    CDbTransactions::Undo(scope);
    EXPECT_EQ(m_db.Scalar("select count(*) from t").toInt(), 0);
    EXPECT_FALSE(InTransaction(m_db.Connection()));
    EXPECT_TRUE(OtherCanWrite());
}

TEST_F(DbTransactions, AConnectionOpenedWhileAScopeIsOpenIsUndoneWithIt)
{
    const int scope = CDbTransactions::OpenScope(QStringLiteral("基础材料"));
    CDbConnection later(QStringLiteral("transactions_later"));
    later.Open(m_db.FilePath());
    CDbQuery query(later);
    query.SetSQL(CSQLStatement("insert into t (v) values (1)"));
    query.ExecSQL();
    EXPECT_TRUE(InTransaction(later));
    CDbTransactions::Undo(scope);
    EXPECT_EQ(OnDisk(), QString());
    EXPECT_FALSE(InTransaction(later));
}

TEST_F(DbTransactions, WhatAnInnerScopeConfirmedStandsHoweverTheOuterEnds)
{
    const struct
    {
        const char* what;
        bool innerConfirms;
        bool outerConfirms;
        const char* onDisk;
    } cases[] = {
        // The inner confirmation commits its own writes alone: the outer's before it stay its own.
        {"inner 确定, outer 取消", true, false, "2"},
        {"inner 确定, outer 确定", true, true, "1,2,3"},
        {"inner 取消, outer 取消", false, false, ""},
        {"inner 取消, outer 确定", false, true, "1,3"},
    };
    for (const auto& c : cases) {
        m_db.Exec("delete from t");
        const int outer = CDbTransactions::OpenScope(QStringLiteral("批量修改"));
        Write(1);
        const int inner = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        Write(2);
        if (c.innerConfirms) {
            EXPECT_TRUE(CDbTransactions::Confirm(inner).empty()) << c.what;
            CDbTransactions::CloseScope(inner);
        } else {
            CDbTransactions::Undo(inner);
        }
        Write(3);
        if (c.outerConfirms)
            EXPECT_TRUE(CDbTransactions::Confirm(outer).empty()) << c.what;
        CDbTransactions::CloseScope(outer);
        EXPECT_FALSE(InTransaction(m_db.Connection())) << c.what;
        EXPECT_EQ(OnDisk(), QString::fromUtf8(c.onDisk)) << c.what;
    }
}

TEST_F(DbTransactions, ACommitAReaderRefusesIsKeptBeneathWhatComesNextAndLandsOnceTheReaderGoes)
{
    const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    Write(1);
    HoldRead();
    const auto refusals = CDbTransactions::Confirm(scope);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_FALSE(refusals[0].Lost);
    EXPECT_EQ(refusals[0].Where, QStringList{QStringLiteral("外墙")});
    EXPECT_TRUE(refusals[0].Describe().contains(QStringLiteral("数据库正被其他程序占用"))) << refusals[0].Describe().toStdString();
    EXPECT_TRUE(refusals[0].Describe().contains(m_db.FilePath())) << refusals[0].Describe().toStdString();
    EXPECT_TRUE(CDbTransactions::HasKept());

    // What is written after the confirmation is the scope's own to undo; the kept write is not.
    Write(2);
    CDbTransactions::Undo(scope);
    const int next = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    Write(3);
    CDbTransactions::Undo(next);
    EXPECT_EQ(m_db.Scalar("select group_concat(v) from t").toString(), QStringLiteral("1"));

    // Tried again without waiting, as the program retries.
    const auto again = CDbTransactions::Flush(false);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(again[0].Lost);
    ReleaseRead();
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_FALSE(CDbTransactions::HasKept());
    EXPECT_FALSE(InTransaction(m_db.Connection()));
    EXPECT_EQ(OnDisk(), QStringLiteral("1"));

    // The next write outside any scope reaches the file at once.
    Write(4);
    EXPECT_EQ(OnDisk(), QStringLiteral("1,4"));
}

// A dialog's 确定 on one file tells what it wrote there only: a write already waiting on another file
// is neither asked about again nor waited for; it stays waiting, as the status bar shows.
TEST_F(DbTransactions, AConfirmationTellsOnlyTheFilesItWrote)
{
    const int first = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    Write(1);
    HoldRead();
    ASSERT_EQ(CDbTransactions::Confirm(first).size(), 1u);
    CDbTransactions::Undo(first); // the dialog closed: nothing of it is left to undo
    CTempDatabase other;
    other.Exec("create table u (v INTEGER)");
    const int second = CDbTransactions::OpenScope(QStringLiteral("房间用途"));
    other.Exec({"insert into u (v) values (?)", {5}});
    EXPECT_TRUE(CDbTransactions::Confirm(second).empty());
    CDbTransactions::Undo(second);
    EXPECT_EQ(::OnDisk(other.FilePath(), QStringLiteral("select group_concat(v) from u")), QStringLiteral("5"));
    ASSERT_EQ(CDbTransactions::Waiting().size(), 1u);
    EXPECT_EQ(CDbTransactions::Waiting()[0].Where, QStringList{QStringLiteral("外墙")});
    ReleaseRead();
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_EQ(OnDisk(), QStringLiteral("1"));
}

TEST_F(DbTransactions, AUnitsOwnCommitAReaderRefusesRaisesWithTheCauseAndLeavesNoTransaction)
{
    HoldRead();
    try {
        CDbTransaction edit(m_db.Connection());
        Write(1);
        edit.Commit();
        ADD_FAILURE() << "a commit under a reader went through";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("无法提交事务：数据库正被其他程序占用"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(InTransaction(m_db.Connection()));
    ReleaseRead();
    EXPECT_EQ(OnDisk(), QString());
    Write(2);
    EXPECT_EQ(OnDisk(), QStringLiteral("2"));
}

TEST_F(DbTransactions, ClosingCommitsWhatWaitsOrAsksUntilTheReaderGoes)
{
    const struct
    {
        const char* what;
        QList<int> answers; // to "修改尚未写入": 7 重试, 6 放弃修改
        bool readerGoesOnRetry;
        const char* onDisk;
        int asked;
    } cases[] = {
        {"retried once the reader went", {7}, true, "1", 1},
        {"given up", {6}, false, "", 1},
    };
    for (const auto& c : cases) {
        CTempDatabase db;
        db.Exec("create table t (v INTEGER)");
        db.Exec("PRAGMA busy_timeout = 0");
        CDbConnection reader(QStringLiteral("transactions_reader"));
        reader.Open(db.FilePath());
        RunSql(reader, QStringLiteral("PRAGMA busy_timeout = 0"));
        const int scope = CDbTransactions::OpenScope(QStringLiteral("打开工程"));
        db.Exec({"insert into t (v) values (?)", {1}});
        ASSERT_TRUE(RunSql(reader, QStringLiteral("BEGIN")));
        ASSERT_TRUE(RunSql(reader, QStringLiteral("select count(*) from t")));
        EXPECT_EQ(CDbTransactions::Confirm(scope).size(), 1u) << c.what;
        CDbTransactions::CloseScope(scope);

        Fake().MessageBoxes.clear();
        Fake().MessageBoxAnswers = c.answers;
        Fake().WhileShown = [&] {
            if (c.readerGoesOnRetry)
                RunSql(reader, QStringLiteral("COMMIT"));
        };
        db.Connection().Close();
        Fake().WhileShown = {};
        RunSql(reader, QStringLiteral("COMMIT"));
        ASSERT_EQ(Fake().MessageBoxes.size(), c.asked) << c.what;
        EXPECT_TRUE(Fake().MessageBoxes[0].message.contains(db.FilePath())) << c.what;
        EXPECT_FALSE(CDbTransactions::HasKept()) << c.what;
        QSqlQuery rows(reader.Database());
        ASSERT_TRUE(rows.exec(QStringLiteral("select group_concat(v) from t")) && rows.next());
        EXPECT_EQ(rows.value(0).toString(), QString::fromUtf8(c.onDisk)) << c.what;
    }
}

// SQLite ends the transaction whose commit a full disk refuses: what it held is kept all the same,
// told with the cause, nothing else is written on top of what waits, and it lands once there is
// room; the dialog still open undoes only what it writes next.
TEST(DbTransactionsOnAFullDisk, ACommitTheDiskRefusesKeepsItsWritesUntilThereIsRoom)
{
    for (const bool journals : {true, false}) {
        SCOPED_TRACE(journals ? "journals full too" : "the database alone full");
        CTempDatabase folder;
        const QString path = folder.Folder() + QStringLiteral("/full.dat");
        CFullDiskVfs disk;
        CDbConnection connection(QStringLiteral("transactions_full"));
        connection.Open(path, true);
        CDbQuery query(connection);
        const auto exec = [&](const CSQLStatement& statement) {
            query.SetSQL(statement);
            query.ExecSQL();
        };
        const auto count = [&] {
            query.SetSQL("select count(*) from t");
            query.Open();
            const int rows = query.Field(0).toInt();
            query.Close();
            return rows;
        };
        exec("create table t (v TEXT)");

        const int scope = CDbTransactions::OpenScope(QStringLiteral("楼层复制"));
        for (int row = 0; row < 50; ++row)
            exec({"insert into t (v) values (?)", {QString(400, QLatin1Char('x'))}});
        disk.Fill(journals);
        const auto refusals = CDbTransactions::Confirm(scope);
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_FALSE(refusals[0].Lost);
        EXPECT_EQ(refusals[0].Where, QStringList{QStringLiteral("楼层复制")});
        EXPECT_TRUE(refusals[0].Describe().contains(QStringLiteral("磁盘空间不足"))) << refusals[0].Describe().toStdString();
        EXPECT_TRUE(refusals[0].Describe().contains(QStringLiteral("“楼层复制”"))) << refusals[0].Describe().toStdString();
        EXPECT_TRUE(CDbTransactions::HasKept());
        // Nothing goes on top of what waits while it cannot be written.
        EXPECT_THROW(exec({"insert into t (v) values (?)", {QStringLiteral("refused")}}), CDbUserCause);
        EXPECT_FALSE(CDbTransactions::Flush(false).empty());

        disk.Free();
        EXPECT_TRUE(CDbTransactions::Flush(false).empty());
        EXPECT_FALSE(CDbTransactions::HasKept());
        EXPECT_EQ(count(), 50);

        // What the still open dialog writes next is its own to undo.
        exec({"insert into t (v) values (?)", {QStringLiteral("after")}});
        EXPECT_TRUE(InTransaction(connection));
        CDbTransactions::Undo(scope);
        EXPECT_EQ(count(), 50);
        connection.Close();
    }
}

// While a confirmed write waits for one program's read to end ("稍后写入"), the other programs on the
// file (a second copy's forms, the book tool, a third copy at its start) must still read it: the
// refused COMMIT leaves SQLite's PENDING lock held, which turns every new reader away until the
// first one has gone and the retry has landed.
TEST_F(DbTransactions, WritesKeptWaitingForOneReaderDoNotTurnOtherReadersAway)
{
    const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    Write(1);
    HoldRead();
    ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
    CDbTransactions::CloseScope(scope);
    ASSERT_TRUE(CDbTransactions::HasKept());

    // Another program opening the file reads it as it opens.
    EXPECT_TRUE(CReaderElsewhere(m_db.FilePath()).Reading()) << "another program cannot read the file";

    ReleaseRead();
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_EQ(OnDisk(), QStringLiteral("1"));
}

// Kept writes are written again by their statements' text, rows bound to the IDs the first writing
// gave them: between the refusal and the retry no other program may write the file (the very copy
// whose reading refused the commit, at its own 确定), so that the kept writes land as they were made.
TEST_F(DbTransactions, NoOtherProgramWritesBetweenARefusedCommitAndItsRetry)
{
    m_db.Exec("create table rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, K REAL)");
    m_db.Exec("create table layer (StructID INTEGER, Name TEXT)");
    m_db.Exec({"insert into rec (Name, K) values (?, ?)", {QStringLiteral("墙A"), 0.59}});

    const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    // A record added as the forms add one (its ID read back from the insert), its layer bound to it.
    CDbQuery added(m_db.Connection());
    added.SetSQL("select * from rec");
    added.Open();
    added.Append();
    added.SetFieldValue(QStringLiteral("Name"), QStringLiteral("导入墙"));
    added.SetFieldValue(QStringLiteral("K"), 0.8);
    added.Post();
    const int addedId = added.AsInt(QStringLiteral("ID"));
    m_db.Exec({"insert into layer (StructID, Name) values (?, ?)", {addedId, QStringLiteral("导入墙的层")}});
    m_db.Exec({"update rec set K = ? where ID = ?", {0.85, addedId}});
    m_db.Exec({"update rec set K = ? where Name = ?", {1.5, QStringLiteral("墙A")}});

    HoldRead();
    ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
    CDbTransactions::CloseScope(scope);
    ReleaseRead();
    EXPECT_FALSE(RunSql(m_other, QStringLiteral("insert into rec (Name, K) values ('另一程序的墙', 2.0)")))
        << "another program wrote between the refusal and the retry";

    EXPECT_TRUE(CDbTransactions::Flush(true).empty());
    QSqlQuery rows(m_other.Database());
    const auto value = [&](const QString& sql) { return rows.exec(sql) && rows.next() ? rows.value(0) : QVariant(); };
    EXPECT_EQ(value(QStringLiteral("select ID from rec where Name = '导入墙'")).toInt(), addedId);
    EXPECT_EQ(value(QStringLiteral("select K from rec where Name = '导入墙'")).toDouble(), 0.85);
    EXPECT_EQ(value(QStringLiteral("select r.Name from layer l join rec r on r.ID = l.StructID")).toString(),
              QStringLiteral("导入墙"));
    EXPECT_EQ(value(QStringLiteral("select K from rec where Name = '墙A'")).toDouble(), 1.5);
    EXPECT_TRUE(RunSql(m_other, QStringLiteral("insert into rec (Name, K) values ('另一程序的墙', 2.0)")));
}

namespace {
// Another program's writer waiting for the write lock on its busy timeout, as a second copy's 确定
// does: it takes the lock the moment the connection lets go of it (SQLite's rollback hook tells when).
class CWriterWaitingForTheLock
{
public:
    CWriterWaitingForTheLock(const CDbConnection& connection, const QString& file) : m_handle(Handle(connection))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        Run(QStringLiteral("PRAGMA busy_timeout = 0"));
        sqlite3_rollback_hook(m_handle, &CWriterWaitingForTheLock::LetGo, this);
    }
    ~CWriterWaitingForTheLock()
    {
        sqlite3_rollback_hook(m_handle, nullptr, nullptr);
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }

    // Whether it wrote while the connection's write waited.
    bool WroteMeanwhile() const { return m_began; }
    // Its write, now or as it ends the one it began.
    bool Write() { return m_began ? Run(QStringLiteral("COMMIT")) : Run(QStringLiteral("update rec set K = 9 where ID = 2")); }

private:
    static inline const QString kName = QStringLiteral("transactions_writer");
    static sqlite3* Handle(const CDbConnection& connection)
    {
        return *static_cast<sqlite3* const*>(connection.Database().driver()->handle().constData());
    }
    static bool Run(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(kName, false));
        return query.exec(sql);
    }
    static void LetGo(void* self)
    {
        auto& writer = *static_cast<CWriterWaitingForTheLock*>(self);
        if (!writer.m_began && Run(QStringLiteral("BEGIN IMMEDIATE")))
            writer.m_began = Run(QStringLiteral("update rec set K = 9 where ID = 2"));
    }

    sqlite3* m_handle;
    bool m_began = false;
};
} // namespace

// A confirmed write that another program's read keeps waiting holds the write lock between its tries,
// never letting it go for another program's writer to take: were that writer to write the file
// meanwhile, the kept statements could no longer be written over what it did, and the whole edit would
// be dropped for a record it never touched. Both writes land, one after the other.
TEST_F(DbTransactions, AWriteWaitingForAReaderKeepsTheWriteLockUntilItLands)
{
    m_db.Exec("create table rec (ID INTEGER PRIMARY KEY, K REAL)");
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "read by another program" : "read by another connection of this program");
        m_db.Exec("delete from rec");
        m_db.Exec("insert into rec (ID, K) values (1, 0.59), (2, 0.59)");
        const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        m_db.Exec("update rec set K = 1.5 where ID = 1");
        std::optional<CReaderElsewhere> reader;
        if (elsewhere) {
            reader.emplace(m_db.FilePath());
            ASSERT_TRUE(reader->Reading());
        } else {
            HoldRead();
        }
        ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
        CDbTransactions::CloseScope(scope);

        CWriterWaitingForTheLock writer(m_db.Connection(), m_db.FilePath());
        for (int retry = 0; retry < 3; ++retry) {
            const auto refusals = CDbTransactions::Flush(false);
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_FALSE(refusals[0].Lost) << refusals[0].Describe().toStdString();
        }
        EXPECT_FALSE(writer.WroteMeanwhile());
        EXPECT_FALSE(writer.Write()) << "another program wrote while the confirmed write waited";
        if (elsewhere)
            reader->Release();
        else
            ReleaseRead();
        EXPECT_TRUE(CDbTransactions::Flush(false).empty());
        EXPECT_TRUE(writer.Write());
        QSqlQuery rows(m_other.Database());
        ASSERT_TRUE(rows.exec(QStringLiteral("select group_concat(K, ' ') from (select K from rec order by ID)")) && rows.next());
        EXPECT_EQ(rows.value(0).toString(), QStringLiteral("1.5 9.0"));
    }
}

namespace {
int CountBusy(void* calls, int)
{
    ++*static_cast<int*>(calls);
    return 0; // give up at once: the test only counts that it would have waited
}

// A project on a disk that fills as a dialog's writes are confirmed, and another program on it.
class DbTransactionsKeptOnAFullDisk : public ::testing::Test
{
protected:
    DbTransactionsKeptOnAFullDisk()
    {
        m_connection.Open(m_folder.Folder() + QStringLiteral("/kept.dat"), true);
        Exec("create table room (ID INTEGER PRIMARY KEY, Name TEXT)");
        m_other.Open(m_folder.Folder() + QStringLiteral("/kept.dat"));
        RunSql(m_other, QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    ~DbTransactionsKeptOnAFullDisk() override
    {
        m_other.Close();
        m_connection.Close();
    }
    void Exec(const CSQLStatement& statement)
    {
        CDbQuery query(m_connection);
        query.SetSQL(statement);
        query.ExecSQL();
    }
    int Rooms()
    {
        CDbQuery query(m_connection);
        query.SetSQL("select count(*) from room");
        query.Open();
        return query.Field(0).toInt();
    }
    // Room 5 added in a dialog and confirmed as the disk fills: kept.
    void KeepARoom()
    {
        const int scope = CDbTransactions::OpenScope(QStringLiteral("楼层组管理"));
        Exec({"insert into room (ID, Name) values (?, ?)", {5, QStringLiteral("会议室")}});
        m_disk.Fill(false);
        const auto refusals = CDbTransactions::Confirm(scope);
        CDbTransactions::CloseScope(scope);
        ASSERT_EQ(refusals.size(), 1u);
        ASSERT_FALSE(refusals[0].Lost);
        m_disk.Free();
    }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    CFullDiskVfs m_disk;
    CTempDatabase m_folder;
    CDbConnection m_connection{QStringLiteral("kept_full")};
    CDbConnection m_other{QStringLiteral("kept_full_other")};
};
} // namespace

// A kept write that can never be written again as it was (another program took the ID it inserts
// once there was room) is told once as not written, not retried for ever, and reading goes on.
TEST_F(DbTransactionsKeptOnAFullDisk, AKeptWriteThatNoLongerFitsTheFileIsToldOnceAndReadingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(KeepARoom());
    ASSERT_TRUE(RunSql(m_other, QStringLiteral("insert into room (ID, Name) values (5, '另一程序的房间')")));

    const auto refusals = CDbTransactions::Flush(false);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].Lost);
    EXPECT_TRUE(refusals[0].Describe().contains(QStringLiteral("“楼层组管理”"))) << refusals[0].Describe().toStdString();
    EXPECT_FALSE(CDbTransactions::HasKept());
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_EQ(Rooms(), 1);
}

// The retry each second tries the file once, the writing of the log again too; while another
// program holds a write, a read of what waits is refused as a read, and the log lands once it is done.
TEST_F(DbTransactionsKeptOnAFullDisk, TheRetryDoesNotWaitForAnotherProgramsWrite)
{
    ASSERT_NO_FATAL_FAILURE(KeepARoom());
    ASSERT_TRUE(RunSql(m_other, QStringLiteral("BEGIN IMMEDIATE")));

    sqlite3* handle = *static_cast<sqlite3* const*>(m_connection.Database().driver()->handle().constData());
    int waits = 0;
    sqlite3_busy_handler(handle, CountBusy, &waits);
    EXPECT_EQ(CDbTransactions::Flush(false).size(), 1u);
    EXPECT_EQ(waits, 0) << "the retry waited for the other program's write";
    try {
        Rooms();
        ADD_FAILURE() << "a read without what waits";
    } catch (const CDbUserCause& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("无法读取："))) << e.Message().toStdString();
    }
    sqlite3_busy_timeout(handle, 0);
    ASSERT_TRUE(RunSql(m_other, QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_EQ(Rooms(), 1);
}

namespace {
// A dialog holding two wall records, in which a command runs that says it is done.
class DbTransactionsCommand : public DbTransactions
{
protected:
    DbTransactionsCommand()
    {
        m_db.Exec("create table rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, K REAL)");
        Reset();
    }
    // The two records alone, numbered from 1 again.
    void Reset()
    {
        m_db.Exec("delete from rec");
        m_db.Exec("delete from sqlite_sequence");
        m_db.Exec("insert into rec (Name, K) values ('A', 0.59), ('B', 0.6)");
    }
    // The records, "ID:Name=K" in ID order, as the program reads them and as another program reads
    // the file.
    std::string Live() { return m_db.Scalar(kRecords).toString().toStdString(); }
    std::string InFile()
    {
        QSqlQuery query(m_other.Database());
        return query.exec(kRecords) && query.next() ? query.value(0).toString().toStdString() : "unread";
    }

    static inline const QString kRecords =
        QStringLiteral("select group_concat(ID || ':' || Name || '=' || K) from (select * from rec order by ID)");
};
} // namespace

// The dialog's edit comes first and is not confirmed; the command after it is. The file takes the
// command's writes alone; the dialog reads both as it did, its 确定 keeps the edit, its 取消 gives
// it up. Where both touch one row, what the command wrote last is read.
TEST_F(DbTransactionsCommand, ACommandKeepsItsOwnWritesAloneBeneathTheDialogsEarlierEdit)
{
    const struct
    {
        const char* what;
        const char* edit;
        const char* command;
        const char* live;
        const char* inFile;
    } cases[] = {
        {"another record", "update rec set K = 1.5 where ID = 1", "update rec set K = 0.7 where ID = 2",
         "1:A=1.5,2:B=0.7", "1:A=0.59,2:B=0.7"},
        {"the edited record deleted", "update rec set K = 1.5 where ID = 1", "delete from rec where ID = 1",
         "2:B=0.6", "2:B=0.6"},
        {"the edited value written over (an import)", "update rec set K = 1.5 where ID = 1",
         "update rec set K = 0.3 where ID = 1", "1:A=0.3,2:B=0.6", "1:A=0.3,2:B=0.6"},
        {"another value of the edited record", "update rec set Name = 'A2' where ID = 1",
         "update rec set K = 0.3 where ID = 1", "1:A2=0.3,2:B=0.6", "1:A=0.3,2:B=0.6"},
        // The command's record keeps the ID it was given after the dialog's.
        {"records added by both", "insert into rec (Name, K) values ('C', 1.1)",
         "insert into rec (Name, K) values ('D', 1.2)", "1:A=0.59,2:B=0.6,3:C=1.1,4:D=1.2",
         "1:A=0.59,2:B=0.6,4:D=1.2"},
    };
    for (const auto& c : cases)
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ok ? ", 确定" : ", 取消"));
            Reset();
            const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
            m_db.Exec(CSQLStatement(c.edit));
            const int command = CDbTransactions::OpenScope(QStringLiteral("导入"));
            m_db.Exec(CSQLStatement(c.command));
            bool asked = false;
            CDbTransactions::SConfirmation ask;
            ask.KeepEarlier = [&](const CDbTransactions::SEarlier&) { return asked = true; };
            EXPECT_TRUE(CDbTransactions::Confirm(command, ask).empty());
            EXPECT_FALSE(asked);
            EXPECT_TRUE(CDbTransactions::HandOver(command));
            EXPECT_EQ(InFile(), std::string(c.inFile));
            EXPECT_EQ(Live(), std::string(c.live));
            if (ok)
                CDbTransactions::Confirm(dialog);
            CDbTransactions::CloseScope(dialog);
            EXPECT_EQ(InFile(), std::string(ok ? c.live : c.inFile));
            EXPECT_FALSE(InTransaction(m_db.Connection()));
        }
}

// A command whose writes touch what only the dialog's unconfirmed edit made cannot be kept alone:
// asked, naming the dialog, it is kept with the edit, or both stay the dialog's to keep or give up.
TEST_F(DbTransactionsCommand, ACommandThatNeedsTheEarlierEditAsksWhetherToKeepIt)
{
    const struct
    {
        const char* what;
        bool keepEarlier;
        bool ok;
        const char* inFileAtOnce;
        const char* inFileAtEnd;
    } cases[] = {
        {"kept together, 取消", true, false, "1:A=0.59,2:B=0.6,3:C=2.0", "1:A=0.59,2:B=0.6,3:C=2.0"},
        {"left to the dialog, 取消", false, false, "1:A=0.59,2:B=0.6", "1:A=0.59,2:B=0.6"},
        {"left to the dialog, 确定", false, true, "1:A=0.59,2:B=0.6", "1:A=0.59,2:B=0.6,3:C=2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_db.Exec("delete from rec where ID > 2");
        m_db.Exec("update sqlite_sequence set seq = 2");
        const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        m_db.Exec("insert into rec (Name, K) values ('C', 1.1)");
        const int command = CDbTransactions::OpenScope(QStringLiteral("材料编辑"));
        m_db.Exec("update rec set K = 2.0 where Name = 'C'");
        QStringList named;
        CDbTransactions::SConfirmation ask;
        ask.KeepEarlier = [&](const CDbTransactions::SEarlier& earlier) {
            named = earlier.Where;
            return c.keepEarlier;
        };
        CDbTransactions::Confirm(command, ask);
        EXPECT_EQ(named, QStringList{QStringLiteral("外墙")});
        CDbTransactions::HandOver(command);
        EXPECT_EQ(InFile(), std::string(c.inFileAtOnce));
        EXPECT_EQ(Live(), "1:A=0.59,2:B=0.6,3:C=2.0");
        if (c.ok)
            CDbTransactions::Confirm(dialog);
        CDbTransactions::CloseScope(dialog);
        EXPECT_EQ(InFile(), std::string(c.inFileAtEnd));
    }
}

// 一起保留 keeps only what the command rests on: of the dialog's unconfirmed edits of two records, the
// record the command needs or writes goes to the file with it, named in the question, and the other
// stays the dialog's, given up by its 取消. Where the record stands only with the other edit too (it
// was copied from it), every edit goes, each record named before. A record the command deletes after
// the dialog added it leaves the file as it was: kept without a question. 暂不保留 leaves all to the
// dialog, and says so.
TEST_F(DbTransactionsCommand, KeptTogetherOnlyTheRecordsTheCommandRestsOnGoWithIt)
{
    const struct
    {
        const char* what;
        const char* added;
        const char* command;
        bool needsC;
        bool keep;
        const char* asked; // "" for no question; else the records named, "all:" where every edit goes
        const char* inFileAtOnce;
        const char* inFileCancelled;
    } cases[] = {
        {"the use added and applied", "insert into rec (Name, K) values ('C', 1.1)",
         "update rec set K = 0.7 where ID = 2", true, true, "C", "1:A=0.59,2:B=0.7,3:C=1.1",
         "1:A=0.59,2:B=0.7,3:C=1.1"},
        {"the record added and written by the command", "insert into rec (Name, K) values ('C', 1.1)",
         "update rec set K = 2.0 where Name = 'C'", false, true, "C", "1:A=0.59,2:B=0.6,3:C=2.0",
         "1:A=0.59,2:B=0.6,3:C=2.0"},
        {"the record added as a copy of the edited one",
         "insert into rec (Name, K) select 'C', K from rec where ID = 1",
         "update rec set K = 0.7 where ID = 2", true, true, "all:A,C", "1:A=1.5,2:B=0.7,3:C=1.5",
         "1:A=1.5,2:B=0.7,3:C=1.5"},
        {"the record added and deleted by the command", "insert into rec (Name, K) values ('C', 1.1)",
         "delete from rec where Name = 'C'", false, true, "", "1:A=0.59,2:B=0.6", "1:A=0.59,2:B=0.6"},
        {"暂不保留", "insert into rec (Name, K) values ('C', 1.1)", "update rec set K = 0.7 where ID = 2",
         true, false, "C", "1:A=0.59,2:B=0.6", "1:A=0.59,2:B=0.6"},
    };
    for (const auto& c : cases)
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ok ? ", 确定" : ", 取消"));
            Reset();
            const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
            m_db.Exec("update rec set K = 1.5 where ID = 1");
            m_db.Exec(CSQLStatement(c.added));
            const std::string live = Live();
            const int command = CDbTransactions::OpenScope(QStringLiteral("应用于工程"));
            m_db.Exec(CSQLStatement(c.command));
            QString asked;
            CDbTransactions::SConfirmation ask;
            ask.KeepEarlier = [&](const CDbTransactions::SEarlier& earlier) {
                EXPECT_EQ(earlier.Where, QStringList{QStringLiteral("外墙")});
                asked = (earlier.All ? QStringLiteral("all:") : QString()) +
                        earlier.Records.join(QLatin1Char(','));
                return c.keep;
            };
            if (c.needsC)
                ask.Needs = {{Connection(), QStringLiteral("rec"), 3}};
            CDbTransactions::Confirm(command, ask);
            EXPECT_EQ(asked.toStdString(), std::string(c.asked));
            EXPECT_EQ(CDbTransactions::LastLeft().To, c.keep ? QString() : QStringLiteral("外墙"));
            CDbTransactions::HandOver(command);
            EXPECT_EQ(InFile(), std::string(c.inFileAtOnce));
            const std::string after = Live();
            EXPECT_NE(after, live) << "the command's writes read as before";
            if (ok)
                CDbTransactions::Confirm(dialog);
            CDbTransactions::CloseScope(dialog);
            EXPECT_EQ(InFile(), ok ? after : std::string(c.inFileCancelled));
            EXPECT_FALSE(InTransaction(m_db.Connection()));
        }
}

// A command reads the file's records beneath the unconfirmed edits of the dialogs around it (an
// import comparing, a copy into another file): the rows those edits touched, as the file holds them,
// the edits on top as before; its own and those of a dialog kept however it ends are not given up.
TEST_F(DbTransactionsCommand, ACommandReadsTheRecordsBeneathTheDialogsUnconfirmedEdits)
{
    const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    m_db.Exec("update rec set K = 1.5 where ID = 1");
    m_db.Exec("insert into rec (Name, K) values ('C', 1.1)");
    const int manager = CDbTransactions::OpenScope(QStringLiteral("时间表"), true);
    m_db.Exec("update rec set Name = 'B2' where ID = 2");
    const int command = CDbTransactions::OpenScope(QStringLiteral("导入"));
    m_db.Exec("insert into rec (Name, K) values ('D', 0.2)");
    const std::string live = Live();
    CRowImages rows(Connection());
    EXPECT_EQ(CDbTransactions::ReadBeneathUnconfirmed(Connection(), rows),
              QStringList{QStringLiteral("外墙")});
    std::vector<CRowImages::SKey> keys = rows.Keys();
    ASSERT_EQ(keys.size(), 2u) << "A and C";
    EXPECT_EQ(rows.NameOf({QStringLiteral("rec"), 1}), QStringLiteral("A"));
    EXPECT_EQ(rows.NameOf({QStringLiteral("rec"), 3}), QString()) << "the file holds no C";
    EXPECT_EQ(Live(), live);
    {
        CSavepoint read(Connection());
        for (const CSQLStatement& statement : rows.WriteBack(keys))
            m_db.Exec(statement);
        EXPECT_EQ(Live(), "1:A=0.59,2:B2=0.6,4:D=0.2");
    }
    EXPECT_EQ(Live(), live);
    CDbTransactions::Confirm(command);
    CDbTransactions::CloseScope(command);
    CDbTransactions::Confirm(manager);
    CDbTransactions::CloseScope(manager);
    CDbTransactions::CloseScope(dialog);
    EXPECT_EQ(InFile(), "1:A=0.59,2:B2=0.6,4:D=0.2");
}

// Another program's read refuses the command's commit: told, before the dialog's edit goes back on
// top, kept, and it lands alone once the reader has gone and the dialog is cancelled.
TEST_F(DbTransactionsCommand, ACommandsCommitARefusesWaitsAloneBeneathTheEarlierEdit)
{
    const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    m_db.Exec("update rec set K = 1.5 where ID = 1");
    const int command = CDbTransactions::OpenScope(QStringLiteral("删除"));
    m_db.Exec("delete from rec where ID = 2");
    HoldRead();
    std::vector<CDbTransactions::SRefusal> told;
    std::string liveWhenTold;
    CDbTransactions::SConfirmation ask;
    ask.Tell = [&](const std::vector<CDbTransactions::SRefusal>& refusals) {
        told = refusals;
        liveWhenTold = Live();
    };
    CDbTransactions::Confirm(command, ask);
    CDbTransactions::HandOver(command);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].Lost);
    EXPECT_EQ(told[0].Where, QStringList{QStringLiteral("删除")});
    EXPECT_EQ(liveWhenTold, "1:A=0.59");
    EXPECT_EQ(Live(), "1:A=1.5");
    ReleaseRead();
    EXPECT_EQ(InFile(), "1:A=0.59,2:B=0.6");
    CDbTransactions::CloseScope(dialog);
    EXPECT_EQ(InFile(), "1:A=0.59");
    EXPECT_FALSE(CDbTransactions::HasKept());
}

// A file closing while a dialog still open holds unconfirmed edits on it: asked, naming the file and
// the dialog, they are given up or kept, as the dialog's 取消 can no longer reach them.
TEST_F(DbTransactionsCommand, AFileClosingUnderADialogsUnconfirmedEditAsksWhetherToKeepIt)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "保留" : "放弃修改");
        CTempDatabase other;
        other.Exec("create table t (v INTEGER)");
        const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        other.Exec("insert into t (v) values (1)");
        Fake().MessageBoxes.clear();
        Fake().MessageBoxAnswers = {keep ? 7 : 6};
        other.Connection().Close();
        CDbTransactions::CloseScope(dialog);
        ASSERT_EQ(Fake().MessageBoxes.size(), 1);
        EXPECT_TRUE(Fake().MessageBoxes[0].message.contains(other.FilePath())) << Fake().MessageBoxes[0].message.toStdString();
        EXPECT_TRUE(Fake().MessageBoxes[0].message.contains(QStringLiteral("“外墙”"))) << Fake().MessageBoxes[0].message.toStdString();
        CDbConnection reader(QStringLiteral("transactions_closed_reader"));
        reader.Open(other.FilePath());
        QSqlQuery rows(reader.Database());
        ASSERT_TRUE(rows.exec(QStringLiteral("select count(*) from t")) && rows.next());
        EXPECT_EQ(rows.value(0).toInt(), keep ? 1 : 0);
    }
}

// A full disk refuses the command's commit: kept and told, its log written again once there is
// room, the dialog's earlier edit back on top of it, and the dialog's 取消 gives up the edit alone.
TEST(DbTransactionsCommandOnAFullDisk, ACommandsCommitTheDiskRefusesLandsAloneOnceThereIsRoom)
{
    CTempDatabase folder;
    CFullDiskVfs disk;
    CDbConnection connection(QStringLiteral("command_full"));
    connection.Open(folder.Folder() + QStringLiteral("/full.dat"), true);
    CDbQuery query(connection);
    const auto exec = [&](const CSQLStatement& statement) {
        query.SetSQL(statement);
        query.ExecSQL();
    };
    const auto rows = [&] {
        query.SetSQL("select group_concat(Name || '=' || K) from (select * from rec order by ID)");
        query.Open();
        const QString value = query.Field(0).toString();
        query.Close();
        return value.toStdString();
    };
    exec("create table rec (ID INTEGER PRIMARY KEY, Name TEXT, K REAL)");
    exec("insert into rec (Name, K) values ('A', 0.59), ('B', 0.6)");
    const int dialog = CDbTransactions::OpenScope(QStringLiteral("外墙"));
    exec("update rec set K = 1.5 where Name = 'A'");
    const int command = CDbTransactions::OpenScope(QStringLiteral("导入"));
    for (int row = 0; row < 50; ++row)
        exec({"insert into rec (Name, K) values (?, 0.3)", {QStringLiteral("导入%1").arg(row) + QString(400, QLatin1Char('x'))}});
    disk.Fill(false);
    const auto refusals = CDbTransactions::Confirm(command);
    CDbTransactions::HandOver(command);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_FALSE(refusals[0].Lost);
    EXPECT_EQ(refusals[0].Where, QStringList{QStringLiteral("导入")});
    disk.Free();
    EXPECT_EQ(rows().substr(0, 19), "A=1.5,B=0.6,导入0") << "the edit reads as before";
    CDbTransactions::CloseScope(dialog);
    EXPECT_TRUE(CDbTransactions::Flush(false).empty());
    EXPECT_FALSE(CDbTransactions::HasKept());
    EXPECT_EQ(rows().substr(0, 20), "A=0.59,B=0.6,导入0");
    query.SetSQL("select count(*) from rec");
    query.Open();
    EXPECT_EQ(query.Field(0).toInt(), 52);
    query.Close();
    connection.Close();
}

// A command that wrote nothing, or whose writes its dialog's question left to the dialog around
// it, keeps nothing at its own confirmation, and asks nothing about the rows it refers to: the
// dialog's earlier edit of such a row stays the dialog's to keep or give up.
TEST_F(DbTransactionsCommand, ACommandHoldingNothingKeepsNothingAndAsksNothing)
{
    const int dialog = CDbTransactions::OpenScope(QStringLiteral("房间用途"));
    m_db.Exec("update rec set K = 1.5 where ID = 1");
    const int command = CDbTransactions::OpenScope(QStringLiteral("应用于工程"));
    int asked = 0;
    CDbTransactions::SConfirmation ask;
    ask.KeepEarlier = [&](const CDbTransactions::SEarlier&) {
        ++asked;
        return true;
    };
    ask.Needs = {{Connection(), QStringLiteral("rec"), 1}};
    CDbTransactions::Confirm(command, ask);
    EXPECT_EQ(asked, 0) << "nothing written";
    m_db.Exec("update rec set K = 0.7 where ID = 2");
    ask.KeepEarlier = [&](const CDbTransactions::SEarlier&) {
        ++asked;
        return false;
    };
    CDbTransactions::Confirm(command, ask);
    EXPECT_EQ(asked, 1);
    CDbTransactions::Confirm(command, ask);
    EXPECT_EQ(asked, 1) << "its writes left to the dialog";
    EXPECT_TRUE(CDbTransactions::HandOver(command));
    EXPECT_EQ(InFile(), "1:A=0.59,2:B=0.6");
    CDbTransactions::CloseScope(dialog);
    EXPECT_EQ(InFile(), "1:A=0.59,2:B=0.6");
    EXPECT_FALSE(InTransaction(m_db.Connection()));
}
