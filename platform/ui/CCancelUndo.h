#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QWidget;
class TProgramDialog;

// What the user confirmed stands: a dialog's 确定, a 保存, an 导入 / 交换 / 应用 that ran, a record
// confirmed in an editor opened from another dialog, whatever encloses it. 取消, Esc and the close
// box of a dialog whose 取消 ends it undo only what was written in that dialog since the last
// confirmed write. A write the database refuses is told with its cause, and nothing the user did is
// lost: a commit another program keeps waiting is kept, and lands as soon as the file is free.
//
// A dialog of the program (TProgramDialog) whose 取消 ends it is, while shown modally, an undo scope
// of the database transactions (CDbTransactions), which take its savepoint on a connection only at
// its first write there: a dialog that only reads holds no lock.
class CCancelUndo : public QObject
{
public:
    // Installs the watch on the running application once; later calls do nothing. Until then
    // dialogs write as everything else does, each statement at once.
    static void Install();

    // What was written so far stands, however the dialogs around the widget close: a command that
    // has confirmed what it wrote (a 保存 of its own, an import that ran). A refusal is told.
    static void Keep(QWidget* inside);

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

    std::vector<std::unique_ptr<SOpenDialog>> m_open;
    QTimer m_kept;
};
