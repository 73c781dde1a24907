#include "platform/core/CDbConnection.h"

#include "platform/core/CDbError.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace {
// Savepoints nest; a counter keeps their names apart.
int g_transactions = 0;

// The savepoints begun on each connection and not yet ended, innermost last.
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
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        if (!db.open()) {
            const QString message = CDbError::Describe(db.lastError(), path);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw Exception(QStringLiteral("无法打开数据库 %1\n%2").arg(path, message));
        }
        QSqlQuery pragma(db);
        // A file that is not a database fails here, not at the first real statement.
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON")) ||
            !pragma.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            const QString message = CDbError::Describe(pragma.lastError(), path);
            pragma = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw Exception(QStringLiteral("无法打开数据库 %1\n%2").arg(path, message));
        }
    }
    m_fileName = path;
}

void CDbConnection::Close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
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

QSqlDatabase CDbConnection::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

void CDbConnection::BeginTransaction()
{
    // BEGIN where it may; inside a transaction already open on the connection (a dialog holding its
    // changes until 确定), where BEGIN is refused, a savepoint that nests in it.
    QSqlQuery begin(Database());
    if (begin.exec(QStringLiteral("BEGIN"))) {
        Transactions(m_name).push_back(QString());
        return;
    }
    const QString name = QStringLiteral("tx_%1").arg(++g_transactions);
    if (!begin.exec(QStringLiteral("SAVEPOINT ") + name))
        throw Exception(QStringLiteral("无法开始事务：%1").arg(CDbError::Describe(begin.lastError())));
    Transactions(m_name).push_back(name);
}

void CDbConnection::Commit()
{
    if (Transactions(m_name).empty())
        throw Exception(QStringLiteral("无法提交事务：没有开始的事务"));
    const QString name = Transactions(m_name).back();
    // The driver's own commit drops SQLite's result code, and with it the cause the user can act
    // on (a full disk), leaving only the database's English.
    QSqlQuery commit(Database());
    if (commit.exec(name.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name)) {
        Transactions(m_name).pop_back();
        return;
    }
    const QSqlError error = commit.lastError();
    const QString message = QStringLiteral("无法提交事务：%1").arg(CDbError::Describe(error, m_fileName));
    if (CDbError::IsUserCause(error))
        throw CDbUserCause(message);
    throw Exception(message);
}

void CDbConnection::Rollback()
{
    if (Transactions(m_name).empty())
        return;
    const QString name = Transactions(m_name).back();
    Transactions(m_name).pop_back();
    QSqlQuery rollback(Database());
    if (name.isEmpty()) {
        rollback.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    rollback.exec(QStringLiteral("ROLLBACK TO ") + name);
    rollback.exec(QStringLiteral("RELEASE ") + name);
}

CDbTransaction::CDbTransaction(CDbConnection& connection) : m_connection(connection)
{
    m_connection.BeginTransaction();
}

CDbTransaction::~CDbTransaction()
{
    if (!m_done)
        m_connection.Rollback();
}

void CDbTransaction::Commit()
{
    m_connection.Commit();
    m_done = true;
}
