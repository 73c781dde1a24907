#include "platform/ui/CCommandScope.h"

#include "platform/core/CDbTransactions.h"
#include "platform/ui/CCancelUndo.h"

CCommandScope::CCommandScope(const QString& what) : m_what(what)
{
    if (CDbTransactions::AnyScope())
        m_scope = CDbTransactions::OpenScope(what);
}

CCommandScope::~CCommandScope()
{
    // Gone with the dialog it ran in where that closed meanwhile.
    if (m_scope && !CDbTransactions::HandOver(m_scope))
        CDbTransactions::CloseScope(m_scope);
}

bool CCommandScope::Keep()
{
    return !m_scope || !CCancelUndo::KeepScope(m_scope, m_what);
}
