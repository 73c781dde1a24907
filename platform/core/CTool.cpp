#include "platform/core/CTool.h"

#include "platform/core/CCutomProgres.h"
#include "platform/core/CDbError.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CToolDialogsBase.h"
#include "platform/core/CWaitNoteDisplayBase.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The statement and its values help support with a fault of the program; a cause of the user's
// own (a full disk, no permission) is told alone.
QString QueryFailureText(const Exception& failure, const CSQLStatement& statement)
{
    if (dynamic_cast<const CDbUserCause*>(&failure))
        return failure.Message();
    return QStringLiteral("%1\nSQL:%2").arg(failure.Message(), statement.Describe());
}

void ReportQueryFailure(const Exception& failure, const CSQLStatement& statement)
{
    if (CTool::Exists())
        CTool::Current().ShowMessage(QueryFailureText(failure, statement));
}
// A question, notice or file choice the user answers is never under the wait note, which stays on
// top of the windows: the note steps aside while the dialog is shown and comes back after it.
class CWaitNoteAside
{
public:
    CWaitNoteAside()
    {
        m_display = CWaitNoteDisplayBase::GetCurrent();
        if (m_display && !Shown().isEmpty())
            m_display->CloseNote();
        else
            m_display = nullptr;
    }
    ~CWaitNoteAside()
    {
        if (m_display && CWaitNoteDisplayBase::GetCurrent() == m_display)
            if (const QString note = Shown(); !note.isEmpty())
                m_display->ShowNote(note);
    }
    CWaitNoteAside(const CWaitNoteAside&) = delete;
    CWaitNoteAside& operator=(const CWaitNoteAside&) = delete;

private:
    // The note on screen: the newest that is not empty.
    static QString Shown()
    {
        const QStringList notes = CCutomProgres::Notes();
        for (auto it = notes.crbegin(); it != notes.crend(); ++it)
            if (!it->isEmpty())
                return *it;
        return QString();
    }
    CWaitNoteDisplayBase* m_display = nullptr;
};
} // namespace

CTool::CTool(std::unique_ptr<CToolDialogsBase> dialogs) : m_dialogs(std::move(dialogs))
{
}

CTool::~CTool() = default;

int CTool::OpenQuery(CDbQuery& query, const CSQLStatement& statement)
{
    try {
        query.Close();
        query.SetSQL(statement);
        query.Open();
        return query.RecordCount();
    } catch (const Exception& e) {
        ReportQueryFailure(e, statement);
    } catch (const std::exception&) {
        ReportQueryFailure(Exception(QStringLiteral("执行SQL语句失败")), statement);
    }
    return -1;
}

int CTool::ExecQuery(CDbQuery& query, const CSQLStatement& statement)
{
    QString failure;
    const int rows = ExecQuery(query, statement, failure);
    if (!failure.isEmpty() && Exists())
        Current().ShowMessage(failure);
    return rows;
}

int CTool::ExecQuery(CDbQuery& query, const CSQLStatement& statement, QString& failure)
{
    failure.clear();
    try {
        query.SetSQL(statement);
        return query.ExecSQL();
    } catch (const Exception& e) {
        failure = QueryFailureText(e, statement);
    } catch (const std::exception&) {
        failure = QueryFailureText(Exception(QStringLiteral("执行SQL语句失败")), statement);
    }
    return 0;
}

int CTool::BeginProgress(bool flag, int total, const QString& title)
{
    return m_dialogs->BeginProgress(flag, total, title);
}

int CTool::StepProgress(int steps)
{
    return m_dialogs->StepProgress(steps);
}

int CTool::EndProgress()
{
    return m_dialogs->EndProgress();
}

int CTool::Input(const QString& prompt, QString& value, int option, const QString& caption)
{
    CWaitNoteAside aside;
    return m_dialogs->Input(prompt, value, option, caption);
}

int CTool::InputList(const QStringList& labels, QStringList& values, int option, const QString& title)
{
    CWaitNoteAside aside;
    return m_dialogs->InputList(labels, values, option, title);
}

int CTool::Select(const QString& title, const QStringList& options, int preselected)
{
    CWaitNoteAside aside;
    return m_dialogs->Select(title, options, preselected);
}

int CTool::ShowMessageBox(const QString& caption, const QString& message, int style, int icon,
                          const QString& firstButton, const QString& secondButton, int defaultButton)
{
    CWaitNoteAside aside;
    return m_dialogs->ShowInfor(caption, message, style, icon, firstButton, secondButton, defaultButton);
}

int CTool::AskBeforeLoss(const QString& caption, const QString& question, int icon, const QString& firstButton,
                         const QString& secondButton)
{
    return ShowMessageBox(caption, question, 9, icon, firstButton, secondButton, 2);
}

void CTool::ShowMessage(const QString& message)
{
    CWaitNoteAside aside;
    m_dialogs->ShowMessage(message);
}

bool CTool::GetOpenFileName(const QString& title, const QString& filter, QString& fileName)
{
    CWaitNoteAside aside;
    return m_dialogs->GetOpenFileName(title, filter, fileName);
}

bool CTool::GetSaveFileName(const QString& title, const QString& filter, QString& fileName,
                            const SaveCheck& check)
{
    int filterIndex = 1;
    return ChooseFileToWrite(title, filter, fileName, filterIndex, false, check);
}

bool CTool::GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                     int& filterIndex, const SaveCheck& check)
{
    return ChooseFileToWrite(title, filter, fileName, filterIndex, true, check);
}

bool CTool::ChooseFileToWrite(const QString& title, const QString& filter, QString& fileName,
                              int& filterIndex, bool choiceOfFilters, const SaveCheck& check)
{
    const SaveCheck mayWrite = check ? check : Replacing([filter](const QString& chosen, int chosenFilter) {
        return QStringList{EnsureSuffix(chosen, FilterSuffix(filter, chosenFilter))};
    });
    QString name = fileName;
    int index = filterIndex;
    for (;;) {
        {
            CWaitNoteAside aside;
            const bool chosen = choiceOfFilters
                                    ? m_dialogs->GetSaveFileNameAndFilter(title, filter, name, index)
                                    : m_dialogs->GetSaveFileName(title, filter, name);
            if (!chosen)
                return false;
        }
        if (mayWrite(name, index))
            break;
    }
    fileName = name;
    filterIndex = index;
    return true;
}

CTool::SaveCheck CTool::Replacing(SaveFiles files)
{
    return [files = std::move(files)](const QString& chosen, int filterIndex) {
        return Current().ConfirmReplace(files(chosen, filterIndex));
    };
}

bool CTool::ConfirmReplace(const QStringList& files, const QString& question)
{
    QStringList existing;
    for (const QString& file : files)
        if (QFileInfo::exists(file))
            existing << QDir::toNativeSeparators(file);
    if (existing.isEmpty())
        return true;
    // Files written together are named as a list, also where one of them is there.
    const QString text = files.size() == 1 ? question : QStringLiteral("以下文件已经存在，是否覆盖?");
    return AskBeforeLoss(QStringLiteral("文件已存在"),
                         text + QLatin1Char('\n') + existing.join(QLatin1Char('\n')), 3, QStringLiteral("是"),
                         QStringLiteral("否")) == 6;
}

QString CTool::FilterSuffix(const QString& filter, int filterIndex)
{
    const QStringList filters = filter.split(QStringLiteral(";;"));
    const QString chosen = filters.value(filterIndex - 1, filters.value(0));
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s;)*]+)"));
    const QRegularExpressionMatch match = pattern.match(chosen);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool CTool::GetFolderName(const QString& title, QString& folder)
{
    CWaitNoteAside aside;
    return m_dialogs->GetFolderName(title, folder);
}

CProgressScope::CProgressScope(int total, const QString& title)
{
    CTool::Current().BeginProgress(false, total, title);
}

CProgressScope::~CProgressScope()
{
    if (CTool::Exists())
        CTool::Current().EndProgress();
}

void CProgressScope::Step(int steps)
{
    CTool::Current().StepProgress(steps);
}

void OpenQueryGuarded(CDbQuery& query, const CSQLStatement& statement)
{
    try {
        query.Close();
        query.SetSQL(statement);
        query.Open();
    } catch (const Exception& e) {
        CDbError::RaiseGuarded(QStringLiteral("查询SQL发生异常"), e, statement.Describe());
    }
}

int ExecQueryGuarded(CDbQuery& query, const CSQLStatement& statement)
{
    try {
        query.Close();
        query.SetSQL(statement);
        return query.ExecSQL();
    } catch (const Exception& e) {
        CDbError::RaiseGuarded(QStringLiteral("执行数据发生异常"), e, statement.Describe());
    }
}

QString EnsureSuffix(const QString& text, const QString& suffix)
{
    if (text.endsWith(suffix, Qt::CaseInsensitive))
        return text;
    return text + suffix;
}
