#pragma once
// A store beside another running copy's write: where a value typed here meets one the other copy
// wrote meanwhile, the program asks under "记录已被修改" (覆盖 6, 保留文件中的值 7, Enter keeping);
// where the other copy wrote other values only, it tells that they stay.
#include "tests/support/CFakeToolDialogs.h"

#include <QString>

#include <functional>

struct SWritingOver
{
    bool Asked = false;
    int DefaultButton = -1;
    QString Question;
    QString Notice; // every message shown, one a line
};

// Runs the store with the question answered (0: none may come; the file's value is kept if it does).
inline SWritingOver StoredBesideAnotherCopy(CFakeToolDialogs& dialogs, int answer, const std::function<void()>& store)
{
    const QString caption = QStringLiteral("记录已被修改");
    dialogs.MessageBoxes.clear();
    dialogs.Messages.clear();
    dialogs.AnswersByCaption.insert(caption, answer ? answer : 7);
    store();
    dialogs.AnswersByCaption.remove(caption);
    SWritingOver result;
    if (const auto* asked = dialogs.FirstOf(caption)) {
        result.Asked = true;
        result.DefaultButton = asked->defaultButton;
        result.Question = asked->message;
    }
    result.Notice = dialogs.Messages.join(QLatin1Char('\n'));
    return result;
}
