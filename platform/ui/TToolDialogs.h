#pragma once
#include "platform/core/CToolDialogsBase.h"

#include <QPointer>

class QMessageBox;
class QProgressDialog;
class QWidget;

// The Qt dialogs behind CTool: a modeless progress window, input prompts, a choice list, the
// message box with the buttons "确定" and "取消" and the file dialogs.
class TToolDialogs : public CToolDialogsBase
{
public:
    TToolDialogs();
    ~TToolDialogs() override;

    int BeginProgress(bool flag, int total, const QString& title) override;
    int StepProgress(int steps) override;
    int EndProgress() override;
    int Input(const QString& prompt, QString& value, int option, const QString& caption) override;
    int InputList(const QStringList& labels, QStringList& values, int option, const QString& title) override;
    int Select(const QString& title, const QStringList& options, int preselected) override;
    int ShowInfor(const QString& caption, const QString& message, int style, int icon, const QString& firstButton,
                  const QString& secondButton, int defaultButton) override;
    void ShowMessage(const QString& message) override;
    bool GetOpenFileName(const QString& title, const QString& filter, QString& fileName) override;
    bool GetSaveFileName(const QString& title, const QString& filter, QString& fileName) override;
    bool GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                  int& filterIndex) override;
    bool GetFolderName(const QString& title, QString& folder) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // A box no narrower than its title: a window manager cuts a title wider than its window down
    // to "…", and then the box no longer says what it is about.
    static void FitTitle(QMessageBox& box);
    // A box no taller than the screen: a message that would run past it keeps its first line, the
    // question, as the box's text, and the rest scrolls in a view below it ("ScrolledDetail"), so
    // that the buttons stay on the screen. Measured as the box lays itself out when shown, at its own
    // width: call it once the box has its buttons and its title's width.
    static void FitToScreen(QMessageBox& box, const QString& message);

private:
    QPointer<QProgressDialog> m_progress;
};
