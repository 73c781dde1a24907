#include "tests/support/CStatementLog.h"

#include "platform/core/Exception.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

CStatementLog::CStatementLog(const QString& connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Exception(QStringLiteral("连接%1不是打开的SQLite数据库").arg(connectionName));
    m_handle = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &CStatementLog::Trace, this);
}

CStatementLog::~CStatementLog()
{
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int CStatementLog::Trace(unsigned type, void* context, void* statement, void* text)
{
    if (type == SQLITE_TRACE_STMT) {
        // A text beginning "--" is a trigger's, not a statement the program ran.
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && !QByteArray(static_cast<const char*>(text)).startsWith("--"))
            static_cast<CStatementLog*>(context)->m_statements << QString::fromUtf8(sql);
    }
    return 0;
}
