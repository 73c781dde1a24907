#include "platform/core/CSavepoint.h"

#include "platform/core/CDbTransactions.h"

CSavepoint::CSavepoint(const QString& connectionName)
    : m_connection(connectionName), m_level(CDbTransactions::Begin(connectionName))
{
}

CSavepoint::~CSavepoint()
{
    if (!m_done)
        CDbTransactions::Abandon(m_connection, m_level);
}

void CSavepoint::Commit()
{
    CDbTransactions::Commit(m_connection, m_level);
    m_done = true;
}
