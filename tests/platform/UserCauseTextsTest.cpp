// What the user reads when a database or a file fails for a cause of the user's own world (a full
// or failing disk, a read-only or damaged database, something that is no database, a folder in the
// way, no permission): the cause in Chinese, and no Latin letter besides the names of the files:
// neither the database's English, nor SQL, nor bound values.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/platform/CTempDatabase.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {
::testing::AssertionResult ChineseBesideFileNames(const QString& message, const QString& cause,
                                                  const QStringList& files)
{
    if (!message.contains(cause))
        return ::testing::AssertionFailure()
               << "no \"" << cause.toStdString() << "\" in: " << message.toStdString();
    QString rest = message;
    for (const QString& file : files) {
        if (!rest.contains(QDir::toNativeSeparators(file)))
            return ::testing::AssertionFailure() << "the file is not named in: " << message.toStdString();
        rest.remove(QDir::toNativeSeparators(file));
    }
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    if (rest.contains(latin))
        return ::testing::AssertionFailure() << "Latin letters in: " << message.toStdString();
    return ::testing::AssertionSuccess();
}

QString Failure(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no failure)");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class UserCauseTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db.Exec("create table t (id INTEGER PRIMARY KEY, b BLOB)");
        m_db.Exec({"insert into t (id, b) values (1, ?)", {QByteArray(4096, 'a')}});
    }
    CFakeToolDialogs& Fake() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A statement that writes a row of its own, with a value the user must never read.
    static CSQLStatement Insert() { return {"insert into t (b) values (?)", {QByteArray(256 * 1024, '0')}}; }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    CTempDatabase m_db;
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(UserCauseTexts, DatabaseAndFileFailuresNameTheirCauseInChinese)
{
    const QString garbage = Path(QStringLiteral("garbage.VLZ"));
    WriteFile(garbage, QByteArray(4096, '\x5a'));
    // A database whose table pages were overwritten: its header still says SQLite.
    const QString damaged = Path(QStringLiteral("damaged.VLZ"));
    {
        CDbConnection connection(QStringLiteral("damaged_writer"));
        connection.Open(damaged, true);
        CDbQuery query(connection);
        ExecQueryGuarded(query, "create table t (id INTEGER PRIMARY KEY, name TEXT)");
        for (int i = 0; i < 200; ++i)
            ExecQueryGuarded(query, {"insert into t (name) values (?)", {QString(40, QChar('x'))}});
    }
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(4096));
        file.write(QByteArray(8192, '\xff'));
    }
    const QString folder = Path(QStringLiteral("folder.VLZ"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inMissingFolder = Path(QStringLiteral("missing/project.VLZ"));

    const auto open = [](const QString& path, bool create) {
        return Failure([&] {
            CDbConnection connection(QStringLiteral("cause_open"));
            connection.Open(path, create);
            CDbQuery query(connection);
            OpenQueryGuarded(query, "select * from t");
            for (query.First(); !query.Eof(); query.Next()) {
            }
        });
    };
    const struct
    {
        const char* what;
        std::function<QString()> message;
        QString cause;
        QStringList files;
    } cases[] = {
        {"a database file whose disk is full, through the tool's query",
         [&] {
             m_db.Exec("PRAGMA max_page_count = 4");
             Fake().Messages.clear();
             CTool::ExecQuery(m_db.Query(), Insert());
             return Fake().Messages.value(0);
         },
         "磁盘空间不足",
         {m_db.FilePath()}},
        {"a database file whose disk is full, through the guarded query",
         [&] { return Failure([&] { ExecQueryGuarded(m_db.Query(), Insert()); }); },
         "磁盘空间不足",
         {m_db.FilePath()}},
        {"a commit whose disk is full",
         [&] {
             CFullDiskVfs disk;
             CDbConnection connection(QStringLiteral("cause_commit"));
             connection.Open(Path(QStringLiteral("commit.VLZ")), true);
             QString message;
             {
                 CDbQuery query(connection);
                 ExecQueryGuarded(query, "create table t (a)");
                 message = Failure([&] {
                     CDbTransaction edit(connection);
                     ExecQueryGuarded(query, "insert into t values (1)");
                     disk.Fill();
                     edit.Commit();
                 });
             }
             connection.Close();
             return message;
         },
         "无法提交事务：磁盘空间不足",
         {Path(QStringLiteral("commit.VLZ"))}},
        {"a disk that takes no more bytes",
         [&] {
             m_db.Exec("PRAGMA max_page_count = 1073741823");
             return Failure([&] {
                 CFileSizeLimit full;
                 ExecQueryGuarded(m_db.Query(), Insert());
             });
         },
         "读写数据库文件时发生磁盘错误",
         {m_db.FilePath()}},
        {"a read-only database",
         [&] {
             m_db.Exec("PRAGMA query_only = 1");
             return Failure([&] { ExecQueryGuarded(m_db.Query(), Insert()); });
         },
         "只读",
         {m_db.FilePath()}},
        {"a file that is no database",
         [&] { return open(garbage, false); },
         "文件不是有效的数据库",
         {garbage}},
        {"a damaged database", [&] { return open(damaged, false); }, "数据库文件已损坏", {damaged}},
        {"a database whose folder was removed while it was open",
         [&] {
             const QString gone = Path(QStringLiteral("gone/project.VLZ"));
             QDir().mkpath(QFileInfo(gone).absolutePath());
             CDbConnection connection(QStringLiteral("cause_gone"));
             connection.Open(gone, true);
             CDbQuery query(connection);
             ExecQueryGuarded(query, "create table t (a)");
             QDir(QFileInfo(gone).absolutePath()).removeRecursively();
             return Failure([&] { ExecQueryGuarded(query, "insert into t values (1)"); });
         },
         QStringLiteral("无法写入数据库文件%1：数据库文件所在的文件夹不存在").arg(Path(QStringLiteral("gone/project.VLZ"))),
         {Path(QStringLiteral("gone/project.VLZ"))}},
        {"a folder in place of the database",
         [&] { return open(folder, false); },
         "这是一个文件夹",
         {folder}},
        {"a database in a folder that does not exist",
         [&] { return open(inMissingFolder, true); },
         "所在的文件夹不存在",
         {inMissingFolder}},
        {"a file written into a folder that does not exist",
         [&] {
             QFile file(inMissingFolder);
             file.open(QIODevice::WriteOnly);
             return CFileWriteError::Message(inMissingFolder, file);
         },
         "文件或文件夹不存在",
         {inMissingFolder}},
        {"a file saved in place of a folder",
         [&] {
             QString reason;
             CFileCommit::Write(folder, "x", reason);
             return CFileWriteError::Message(folder, reason);
         },
         "这是一个文件夹，不是文件",
         {folder}},
        {"a folder read as a file",
         [&] {
             QByteArray bytes;
             QString cause;
             CRegularFile::Read(folder, 1024, bytes, cause);
             return cause;
         },
         "文件夹",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ChineseBesideFileNames(c.message(), c.cause, c.files));
    }

    // The causes no test can bring about at will, as the database and the system report them.
    const struct
    {
        int code;
        const char* english;
        const char* cause;
    } codes[] = {
        {3, "access permission denied", "没有访问数据库文件的权限"},
        {5, "database is locked", "占用"},
        {6, "database table is locked", "占用"},
        {7, "out of memory", "内存不足"},
        {14, "unable to open database file", "无法打开数据库文件"},
        {266, "disk I/O error", "磁盘错误"},
        {267, "database disk image is malformed", "已损坏"},
    };
    // A file SQLite could not open for a statement (its journal, the file itself) is named with why.
    {
        const QSqlError cantOpen(QStringLiteral("Unable to fetch row"), QStringLiteral("unable to open database file"),
                                 QSqlError::StatementError, QStringLiteral("14"));
        const QString file = Path(QStringLiteral("moved/project.VLZ"));
        EXPECT_EQ(Failure([&] { CDbError::Raise(cantOpen, file); }),
                  QStringLiteral("无法打开数据库文件%1：数据库文件所在的文件夹不存在").arg(file));
        // A file moved away from its open connection, another now in its place that tells nothing.
        const QSqlError moved(QStringLiteral("Unable to fetch row"), QStringLiteral("attempt to write a readonly database"),
                              QSqlError::StatementError, QStringLiteral("1032"));
        EXPECT_EQ(Failure([&] { CDbError::Raise(moved, garbage); }),
                  QStringLiteral("无法写入数据库文件%1：数据库文件在打开后被移走或换成了另一个文件").arg(garbage));
    }
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        const QSqlError error(QStringLiteral("Unable to fetch row"), QString::fromLatin1(c.english),
                              QSqlError::StatementError, QString::number(c.code));
        EXPECT_TRUE(CDbError::IsUserCause(error));
        EXPECT_TRUE(ChineseBesideFileNames(CDbError::Describe(error), QString::fromUtf8(c.cause), {}));
        const QString shown = Failure([&] {
            CDbError::RaiseGuarded(QStringLiteral("执行数据发生异常"), error,
                                   QStringLiteral("delete from t"));
        });
        EXPECT_TRUE(ChineseBesideFileNames(shown, QString::fromUtf8(c.cause), {}));
    }
    for (const int number : {ENOSPC, EDQUOT, EROFS, EACCES, EPERM, EFBIG, EIO, ENOENT, EISDIR, ENOTDIR,
                             ENAMETOOLONG, EBUSY, ETXTBSY, EMFILE, ENOMEM}) {
        SCOPED_TRACE(std::strerror(number));
        const QString byNumber = CFileWriteError::KnownCause(number);
        EXPECT_FALSE(byNumber.isEmpty());
        EXPECT_EQ(CFileWriteError::Cause(QString::fromLocal8Bit(std::strerror(number))), byNumber);
        EXPECT_TRUE(ChineseBesideFileNames(CFileWriteError::Message(garbage, byNumber), byNumber, {garbage}));
    }
}
