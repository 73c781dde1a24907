#include "platform/ui/CCommandScope.h"

#include "platform/ui/CCancelUndo.h"

CCommandScope::CCommandScope(const QString& what) : m_what(what)
{
    if (CDbTransactions::AnyScope()) {
        m_scope = CDbTransactions::OpenScope(what);
        CCancelUndo::CommandOpened(m_scope, what);
    }
}

CCommandScope::~CCommandScope()
{
    if (m_scope)
        CCancelUndo::CommandClosed(m_scope);
    // Gone with the dialog it ran in where that closed meanwhile.
    if (m_scope && !CDbTransactions::HandOver(m_scope))
        CDbTransactions::CloseScope(m_scope);
}

void CCommandScope::Needs(const QString& connection, const QString& table, qint64 rowId)
{
    m_needs.push_back({connection, table, rowId});
    // A dialog the command opens may keep the command's writes before the command does.
    if (m_scope)
        CCancelUndo::CommandNeeds(m_scope, m_needs.back());
}

bool CCommandScope::Keep()
{
    return !m_scope || !CCancelUndo::KeepScope(m_scope, m_what, m_needs);
}
