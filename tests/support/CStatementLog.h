#pragma once
#include <QString>
#include <QStringList>

struct sqlite3;

// The statements SQLite runs on the database of a Qt connection while the log lives, each as it
// was written (bound values left as "?"), in the order they ran: what the program asks of the
// database, counted where a cost must not grow with the rows it touches.
class CStatementLog
{
public:
    explicit CStatementLog(const QString& connectionName);
    ~CStatementLog();
    CStatementLog(const CStatementLog&) = delete;
    CStatementLog& operator=(const CStatementLog&) = delete;

    const QStringList& Statements() const { return m_statements; }
    void Clear() { m_statements.clear(); }

private:
    static int Trace(unsigned type, void* context, void* statement, void* text);

    sqlite3* m_handle = nullptr;
    QStringList m_statements;
};
