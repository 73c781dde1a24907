#pragma once
#include "platform/core/CDbTransactions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QWidget;
class TProgramDialog;

// What the user confirmed stands, and only that: a dialog's 确定, a 保存, a record confirmed in an
// editor opened from another dialog, a command that says it is done (导入, 交换数据, a deletion,
// 应用于工程: CCommandScope) keep what they wrote, whatever encloses them, and nothing the dialogs
// around them wrote before. 取消, Esc and the close box of a dialog whose 取消 ends it give up every
// edit written in it that was not confirmed. A command that cannot be kept without such earlier
// edits asks whether to keep them too, or to leave its own writes to the dialog's 确定 or 取消. A
// write the database refuses is told with its cause, and nothing the user did is lost: a commit
// another program keeps waiting is kept, and lands as soon as the file is free.
//
// A dialog of the program (TProgramDialog) whose 取消 ends it is, while shown modally, an undo scope
// of the database transactions (CDbTransactions), which take its savepoint on a connection only at
// its first write there: a dialog that only reads holds no lock. One without such a 取消 opened
// inside another is a scope too, confirmed however it closes. A dialog a command opens (将房间用途
// 应用到工程 for 应用于工程) leaves what it confirmed to the command, which keeps it with its own.
class CCancelUndo : public QObject
{
public:
    // Installs the watch on the running application once; later calls do nothing. Until then
    // dialogs write as everything else does, each statement at once.
    static void Install();

    // What the dialog holding the widget (null: the innermost open one) wrote so far stands, however
    // the dialogs around it close: a 保存 of its own, an 应用 that is its 确定. A dialog a command
    // opened keeps the command's writes so far with its own, as the command's Keep would. needs: rows
    // they refer to without writing them. A refusal is told; false where it lost what it held.
    static bool Keep(QWidget* inside, const std::vector<CDbTransactions::SConfirmation::SRow>& needs = {});
    // What the undo scope wrote stands (what: its name in a question; needs: rows it refers to
    // without writing them); true where a refusal lost it.
    static bool KeepScope(int scope, const QString& what,
                          const std::vector<CDbTransactions::SConfirmation::SRow>& needs = {});
    // A command's scope opens or closes (CCommandScope): the dialogs it opens confirm into it. what:
    // its name in a question; needs: the rows it refers to, as it declares them.
    static void CommandOpened(int scope, const QString& what);
    static void CommandNeeds(int scope, const CDbTransactions::SConfirmation::SRow& row);
    static void CommandClosed(int scope);

    // From TProgramDialog::done: undoes or confirms what the dialog wrote; false where the dialog
    // stays open because what it confirmed was lost.
    static bool Closing(TProgramDialog& dialog, int result);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    struct SOpenDialog;

    static QPointer<CCancelUndo>& Installed();
    void Opened(TProgramDialog& dialog);
    // Ends the dialog's scope (and first those of the dialogs opened from it): undone where cancelled,
    // else confirmed. False where the dialog stays open because what it confirmed was lost.
    bool Closed(const TProgramDialog* dialog, bool cancelled, bool canStayOpen);
    // Retries kept writes while any wait.
    void WatchKept();

    struct SCommand
    {
        int Scope = 0;
        QString What;
        std::vector<CDbTransactions::SConfirmation::SRow> Needs;
    };
    const SCommand* Command(int scope) const;

    std::vector<std::unique_ptr<SOpenDialog>> m_open;
    // The commands open, innermost last.
    std::vector<SCommand> m_commands;
    QTimer m_kept;
};
