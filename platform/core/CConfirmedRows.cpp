#include "platform/core/CConfirmedRows.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"

CConfirmedRows::CConfirmedRows(const QString& connection)
    : m_connection(connection), m_rows(connection),
      m_where(CDbTransactions::ReadBeneathUnconfirmed(connection, m_rows))
{
}

void CConfirmedRows::WriteBack() const
{
    if (Empty())
        return;
    CDbQuery query(m_connection);
    // A record and its layers come back in any order.
    std::vector<CSQLStatement> statements{CSQLStatement("PRAGMA defer_foreign_keys = ON")};
    for (CSQLStatement& statement : m_rows.WriteBack(m_rows.Keys()))
        statements.push_back(std::move(statement));
    statements.push_back(CSQLStatement("PRAGMA defer_foreign_keys = OFF"));
    for (const CSQLStatement& statement : statements) {
        query.SetSQL(statement);
        query.ExecSQL();
    }
}
