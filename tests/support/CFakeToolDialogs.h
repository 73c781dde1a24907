#pragma once
#include "platform/core/CToolDialogsBase.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

// Scripted dialogs for tests: answers are preset in queues and every call is recorded.
// An unscripted question answers DefaultAnswer (6, the first button, unless changed).
class CFakeToolDialogs : public CToolDialogsBase
{
public:
    struct SMessageBox
    {
        QString caption;
        QString message;
        int style;
        int icon;
        int defaultButton = 1;
    };
    struct SSelect
    {
        QString title;
        QStringList options;
        int preselected = 0;
    };
    struct SFileDialog
    {
        bool save;
        QString filter;
        QString proposed; // the file name the dialog opened with
        bool folder = false; // a folder choice
    };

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
    // Takes the filter from FilterAnswers (the one offered when none is preset).
    bool GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                  int& filterIndex) override;
    // Takes the folder from FileAnswers too.
    bool GetFolderName(const QString& title, QString& folder) override;
    void BeginWaitCursor() override { ++WaitDepth; }
    void EndWaitCursor() override { --WaitDepth; }

    // Presets.
    QList<int> MessageBoxAnswers;
    QList<int> SelectAnswers;
    QList<QString> InputAnswers;       // a null QString cancels
    QList<QStringList> InputListAnswers; // an empty list cancels
    // Paths the file dialogs choose, in order; a null QString cancels.
    QList<QString> FileAnswers;
    // 1-based filters the save dialog with a choice of formats chooses, in order.
    QList<int> FilterAnswers;
    int DefaultAnswer = 6;
    // Answers to the questions of a caption, taken before the queue, as often as they are asked.
    QHash<QString, int> AnswersByCaption;
    // Runs while a message or question is shown: what the windows behind it show then.
    std::function<void()> WhileShown;
    // Runs at each step of a progress: what happens midway through a long command.
    std::function<void()> WhileStepping;

    // Records.
    QList<SMessageBox> MessageBoxes;
    // The messages of the boxes shown under the caption, in order.
    QStringList MessagesOf(const QString& caption) const;
    // The first box shown under the caption; null where none was.
    const SMessageBox* FirstOf(const QString& caption) const;
    QList<SSelect> Selects;
    QStringList Messages;
    QList<SFileDialog> FileDialogs;
    QStringList ProgressTitles;
    int ProgressSteps = 0;
    int OpenProgress = 0;
    int WaitDepth = 0;
};
