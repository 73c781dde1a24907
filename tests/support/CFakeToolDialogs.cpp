#include "tests/support/CFakeToolDialogs.h"

int CFakeToolDialogs::BeginProgress(bool, int, const QString& title)
{
    ProgressTitles << title;
    ++OpenProgress;
    return 0;
}

int CFakeToolDialogs::StepProgress(int steps)
{
    ProgressSteps += steps;
    if (WhileStepping)
        WhileStepping();
    return 0;
}

int CFakeToolDialogs::EndProgress()
{
    --OpenProgress;
    return 0;
}

int CFakeToolDialogs::Input(const QString&, QString& value, int, const QString&)
{
    if (InputAnswers.isEmpty() || InputAnswers.first().isNull()) {
        if (!InputAnswers.isEmpty())
            InputAnswers.removeFirst();
        return 2;
    }
    value = InputAnswers.takeFirst();
    return 6;
}

int CFakeToolDialogs::InputList(const QStringList&, QStringList& values, int, const QString&)
{
    if (InputListAnswers.isEmpty())
        return 2;
    const QStringList answer = InputListAnswers.takeFirst();
    if (answer.isEmpty())
        return 2;
    values = answer;
    return 6;
}

int CFakeToolDialogs::Select(const QString& title, const QStringList& options, int preselected)
{
    Selects << SSelect{title, options, preselected};
    return SelectAnswers.isEmpty() ? -1 : SelectAnswers.takeFirst();
}

int CFakeToolDialogs::ShowInfor(const QString& caption, const QString& message, int style, int icon, const QString&,
                                const QString&, int defaultButton)
{
    MessageBoxes << SMessageBox{caption, message, style, icon, defaultButton};
    if (WhileShown)
        WhileShown();
    if (const auto answer = AnswersByCaption.constFind(caption); answer != AnswersByCaption.cend())
        return *answer;
    return MessageBoxAnswers.isEmpty() ? DefaultAnswer : MessageBoxAnswers.takeFirst();
}

void CFakeToolDialogs::ShowMessage(const QString& message)
{
    Messages << message;
    if (WhileShown)
        WhileShown();
}

namespace {
bool AnswerFileDialog(QList<QString>& answers, QString& fileName)
{
    const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
    if (answer.isNull())
        return false;
    fileName = answer;
    return true;
}
} // namespace

bool CFakeToolDialogs::GetOpenFileName(const QString&, const QString& filter, QString& fileName)
{
    FileDialogs << SFileDialog{false, filter, fileName};
    return AnswerFileDialog(FileAnswers, fileName);
}

bool CFakeToolDialogs::GetSaveFileName(const QString&, const QString& filter, QString& fileName)
{
    FileDialogs << SFileDialog{true, filter, fileName};
    return AnswerFileDialog(FileAnswers, fileName);
}

bool CFakeToolDialogs::GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                                int& filterIndex)
{
    if (!GetSaveFileName(title, filter, fileName))
        return false;
    if (!FilterAnswers.isEmpty())
        filterIndex = FilterAnswers.takeFirst();
    return true;
}

bool CFakeToolDialogs::GetFolderName(const QString&, QString& folder)
{
    FileDialogs << SFileDialog{false, QString(), folder, true};
    return AnswerFileDialog(FileAnswers, folder);
}

const CFakeToolDialogs::SMessageBox* CFakeToolDialogs::FirstOf(const QString& caption) const
{
    for (const SMessageBox& box : MessageBoxes)
        if (box.caption == caption)
            return &box;
    return nullptr;
}

QStringList CFakeToolDialogs::MessagesOf(const QString& caption) const
{
    QStringList messages;
    for (const SMessageBox& box : MessageBoxes)
        if (box.caption == caption)
            messages << box.message;
    return messages;
}
