#pragma once
#include "platform/core/CCurrent.h"
#include "platform/core/CSQLStatement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CDbQuery;
class CToolDialogsBase;

// The program-wide tool object: query operations that report failures in a message box, and the
// dialogs every subsystem uses. One exists while the program (or a test) runs; it registers itself
// as Current() on construction and clears the slot on destruction.
class CTool : public CCurrent<CTool>
{
public:
    static constexpr const char* SlotName = "CTool";

    explicit CTool(std::unique_ptr<CToolDialogsBase> dialogs);
    ~CTool();

    CToolDialogsBase& Dialogs() { return *m_dialogs; }

    // Record count, or -1 after showing "%s\nSQL:%s" with the database's message and the statement.
    static int OpenQuery(CDbQuery& query, const CSQLStatement& statement);
    // Affected rows, or 0 after showing the same message.
    static int ExecQuery(CDbQuery& query, const CSQLStatement& statement);
    // The same with the message handed back in failure instead of shown (empty on success).
    static int ExecQuery(CDbQuery& query, const CSQLStatement& statement, QString& failure);

    int BeginProgress(bool flag, int total, const QString& title);
    int StepProgress(int steps);
    int EndProgress();
    int Input(const QString& prompt, QString& value, int option, const QString& caption);
    int InputList(const QStringList& labels, QStringList& values, int option, const QString& title);
    int Select(const QString& title, const QStringList& options, int preselected = 0);
    // Icons and the default button as CToolDialogsBase::ShowInfor takes them.
    int ShowMessageBox(const QString& caption, const QString& message, int style, int icon,
                       const QString& firstButton = QStringLiteral("确定"),
                       const QString& secondButton = QStringLiteral("取消"), int defaultButton = 1);
    // A question whose first answer deletes or overwrites the user's data: Enter and Esc take the
    // second, keeping answer. 6 only when the first button was pressed. Every such question asks here.
    int AskBeforeLoss(const QString& caption, const QString& question, int icon,
                      const QString& firstButton = QStringLiteral("确定"),
                      const QString& secondButton = QStringLiteral("取消"));
    void ShowMessage(const QString& message);
    bool GetOpenFileName(const QString& title, const QString& filter, QString& fileName);

    // Whether a name chosen in a save dialog (with the 1-based filter chosen) may be written: true
    // where it replaces nothing of the user's or the user agreed to replace it.
    using SaveCheck = std::function<bool(const QString& chosen, int filterIndex)>;
    // The files a chosen name makes its caller write.
    using SaveFiles = std::function<QStringList(const QString& chosen, int filterIndex)>;
    // The save dialogs, through which every file the user names to be written is chosen. A name is
    // handed back only once check agrees; where it does not, the dialog shows again on that name.
    // Without a check, the files the name writes are asked about (Replacing): by default the name
    // with the chosen filter's extension appended unless it ends with it (EnsureSuffix).
    bool GetSaveFileName(const QString& title, const QString& filter, QString& fileName,
                         const SaveCheck& check = {});
    bool GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                  int& filterIndex, const SaveCheck& check = {});
    // The check that asks before the files the name writes replace any that exist.
    static SaveCheck Replacing(SaveFiles files);
    // True when none of the files exists, or when the user agrees to replace those that do: the
    // question ("文件已存在": question, or "以下文件已经存在，是否覆盖?" for files written together,
    // then each file there) is kept by 否, Enter, Escape and the close box.
    bool ConfirmReplace(const QStringList& files,
                        const QString& question = QStringLiteral("文件已经存在，是否覆盖?"));
    bool GetFolderName(const QString& title, QString& folder);

private:
    bool ChooseFileToWrite(const QString& title, const QString& filter, QString& fileName, int& filterIndex,
                           bool choiceOfFilters, const SaveCheck& check);
    // The extension of the filter's first pattern ("BMP(*.bmp)": ".bmp"), the filter chosen among
    // those ";;" separates; empty for none.
    static QString FilterSuffix(const QString& filter, int filterIndex);

    std::unique_ptr<CToolDialogsBase> m_dialogs;
};

// Closes the progress window of CTool on every way out of a scope, also when an exception passes.
class CProgressScope
{
public:
    CProgressScope(int total, const QString& title);
    ~CProgressScope();
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    void Step(int steps = 1);
};

// Opens the query, or raises Exception "查询SQL发生异常:\n<message>\n执行的语句:<statement>".
void OpenQueryGuarded(CDbQuery& query, const CSQLStatement& statement);
// Executes the statement and returns the affected rows, or raises
// "执行数据发生异常:\n<message>\n执行的语句:<statement>".
int ExecQueryGuarded(CDbQuery& query, const CSQLStatement& statement);

// The text with the suffix appended unless it already ends with it (compared case-insensitively,
// so Office.vlz stays Office.vlz).
QString EnsureSuffix(const QString& text, const QString& suffix);
