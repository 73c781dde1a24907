#pragma once
#include "platform/core/CDbTransactions.h"

#include <QString>

#include <vector>

// A command inside a dialog that says it is done (导入, 交换数据, a deletion, 应用于工程): what it
// writes while it lives is its own, kept by Keep however the dialog closes; what the dialog wrote
// before it was not confirmed by it and stays the dialog's, to keep at 确定 or give up at 取消.
// What a dialog it opens confirms is the command's too. Ended without Keep, what it wrote joins the
// dialog's edits. Outside any dialog's undo scope it changes nothing: each statement is written at
// once.
class CCommandScope
{
public:
    // what: the command as the user knows it, named where the program must ask about it.
    explicit CCommandScope(const QString& what);
    ~CCommandScope();
    CCommandScope(const CCommandScope&) = delete;
    CCommandScope& operator=(const CCommandScope&) = delete;

    // A row the command refers to without writing it (the use the rooms took): where the dialog's
    // unconfirmed edits made or changed it, the command cannot be kept without them, and Keep asks.
    void Needs(const QString& connection, const QString& table, qint64 rowId);
    // What the command wrote so far stands; a refusal is told. False where the database lost it.
    bool Keep();

private:
    QString m_what;
    int m_scope = 0;
    std::vector<CDbTransactions::SConfirmation::SRow> m_needs;
};
