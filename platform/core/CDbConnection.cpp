/*
 * Opens, checks and closes a named SQLite connection in Qt's registry and keeps the stack of
 * transaction levels begun on it. Both ways of opening meet in OpenWith, which closes what was
 * open, lands waiting writes, then proves the file readable before recording its path and serial.
 * Levels live in a table keyed by connection name, so the connection and its scoped guard work on
 * the same stack. CDbTransactions does the database side of each level; this code remembers which
 * one is innermost.
 */
#include "platform/core/CDbConnection.h"

#include "platform/core/CDbError.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace {
// The levels begun on each connection and not yet ended, innermost last.
std::vector<QString>& Transactions(const QString& connection)
{
    static std::map<QString, std::vector<QString>> open;
    return open[connection];
}
} // namespace

CDbConnection::CDbConnection(const QString& name) : m_name(name)
{
}

CDbConnection::~CDbConnection()
{
    Close();
}

void CDbConnection::Open(const QString& path, bool create)
{
    OpenWith(path, create, QString());
}

void CDbConnection::OpenReadOnly(const QString& path)
{
    OpenWith(path, false, QStringLiteral("QSQLITE_OPEN_READONLY"));
}

void CDbConnection::OpenWith(const QString& path, bool create, const QString& options)
{
    Close();
    if (!create && !QFileInfo::exists(path))
        throw Exception(QStringLiteral("数据库文件不存在：%1").arg(path));
    // Read apart from the connection that writes it, the file holds what was confirmed there.
    CWaitingWritesFirst::Land(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        if (!db.open()) {
            const QString message = CDbError::Describe(db.lastError(), path);
            // Qt wants no handle left on a connection when it is removed, so the handle is emptied
            // first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw Exception(QStringLiteral("无法打开数据库 %1\n%2").arg(path, message));
        }
        QSqlQuery pragma(db);
        // A file that is not a database fails here, not at the first real statement.
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON")) ||
            !pragma.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            // The message is taken before the query is reset, which would lose its error. Query,
            // handle and registration then go in that order, since each depends on the next.
            const QString message = CDbError::Describe(pragma.lastError(), path);
            pragma = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw Exception(QStringLiteral("无法打开数据库 %1\n%2").arg(path, message));
        }
    }
    m_fileName = path;
    static quint64 opens = 0;
    m_openSerial = ++opens;
}

void CDbConnection::Close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    // What was written to it and not yet committed goes to the file before it closes.
    CDbTransactions::Closing(m_name);
    {
        // The false keeps Qt from reopening the connection just to hand it out; the block ends the
        // handle before removal.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_fileName.clear();
    Transactions(m_name).clear();
}

bool CDbConnection::IsOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

qint64 CDbConnection::DataVersion(const QString& connection)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    return query.exec(QStringLiteral("PRAGMA data_version")) && query.next() ? query.value(0).toLongLong() : -1;
}

QSqlDatabase CDbConnection::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

void CDbConnection::BeginTransaction()
{
    Transactions(m_name).push_back(CDbTransactions::Begin(m_name));
}

void CDbConnection::Commit()
{
    if (Transactions(m_name).empty())
        throw Exception(QStringLiteral("无法提交事务：没有开始的事务"));
    // The level is popped only after the commit succeeds. If it throws, the level stays on the
    // stack for Rollback or the guard's destructor to end.
    CDbTransactions::Commit(m_name, Transactions(m_name).back());
    Transactions(m_name).pop_back();
}

void CDbConnection::Rollback()
{
    if (Transactions(m_name).empty())
        return;
    const QString level = Transactions(m_name).back();
    // Popped before the call, unlike in Commit: a rollback that throws is not tried again on the
    // same level.
    Transactions(m_name).pop_back();
    CDbTransactions::Rollback(m_name, level);
}

CDbTransaction::CDbTransaction(CDbConnection& connection) : m_connection(connection)
{
    m_connection.BeginTransaction();
}

CDbTransaction::~CDbTransaction()
{
    // An empty stack means Close or Rollback has already ended the levels. Otherwise the innermost
    // one is taken, so nested guards must end in reverse order of their creation.
    if (m_done || Transactions(m_connection.Name()).empty())
        return;
    const QString level = Transactions(m_connection.Name()).back();
    Transactions(m_connection.Name()).pop_back();
    CDbTransactions::Abandon(m_connection.Name(), level);
}

void CDbTransaction::Commit()
{
    m_connection.Commit();
    // Reached only when the commit did not throw; until then the destructor still abandons the
    // level.
    m_done = true;
}
