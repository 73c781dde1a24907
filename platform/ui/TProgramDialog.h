#pragma once
#include <QDialog>

// A dialog of the program. Its constructor declares its exits: CancelUndoes where a 取消 ends it,
// NoCancel where none does (its only exit is 关闭 or 确定, or its 取消 only puts back what is on
// show). Shown modally, a dialog whose 取消 ends it gives up, on 取消, Esc and the close box, what was
// written while it was open since the last confirmed write; any other closing confirms it. A dialog
// without such a 取消 writes as if it were not there, and what it wrote inside another dialog is
// confirmed as it closes, however it closes. What was confirmed stands whatever encloses the dialog
// (CCancelUndo). Where a confirmation lost what it held (SQLite ended the transaction on a full
// disk), the user is told and the dialog stays open with its edits on show, to be confirmed again.
class TProgramDialog : public QDialog
{
    Q_OBJECT
public:
    enum EExits
    {
        CancelUndoes,
        NoCancel
    };

    TProgramDialog(QWidget* owner, EExits exits);

    bool UndoesOnCancel() const { return m_exits == CancelUndoes; }
    void done(int result) override;

private:
    EExits m_exits;
};
