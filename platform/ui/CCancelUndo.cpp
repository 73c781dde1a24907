#include "platform/ui/CCancelUndo.h"

#include "platform/core/CDbTransactions.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/TProgramDialog.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace {
// How often kept writes try the file again once another program kept it waiting.
constexpr int kKeptRetryMs = 1000;

bool Cancelled(int result)
{
    // QDialog::Rejected for reject(), Esc and the close box, 2 for a 取消 of the program's own.
    return result == QDialog::Rejected || result == 2;
}

// Asked where a command's writes cannot be kept without earlier edits of the dialogs around it that
// the user did not confirm: named by record, so that the user knows what goes with it, and whether
// the dialog's other edits stay its own.
bool KeepEarlier(const QString& what, const CDbTransactions::SEarlier& earlier)
{
    if (!CTool::Exists())
        return false;
    constexpr int kNamed = 10;
    QStringList named = earlier.Records.mid(0, kNamed);
    for (QString& name : named)
        name = QStringLiteral("“%1”").arg(name);
    QString records = named.join(QStringLiteral("、"));
    if (earlier.Records.size() > kNamed)
        records += QStringLiteral("等%1条记录").arg(earlier.Records.size());
    const QString dialogs = earlier.Where.isEmpty()
                                ? QStringLiteral("对话框")
                                : QStringLiteral("“%1”").arg(earlier.Where.join(QStringLiteral("”、“")));
    const QString where =
        earlier.Where.isEmpty() ? QStringLiteral("对话框") : QStringLiteral("“%1”").arg(earlier.Where.last());
    QString edits;
    QString together;
    if (earlier.All) {
        edits = QStringLiteral("此前在%1中尚未确认的全部修改").arg(dialogs);
        if (!records.isEmpty())
            edits += QStringLiteral("（涉及%1）").arg(records);
        together = QStringLiteral("这些修改与“%1”的结果现在一起写入文件，“取消”不再撤销它们。").arg(what);
    } else {
        edits = records.isEmpty()
                    ? QStringLiteral("此前在%1中尚未确认的部分修改").arg(dialogs)
                    : QStringLiteral("此前在%1中对%2所做、尚未确认的修改").arg(dialogs, records);
        together = QStringLiteral("%1与“%2”的结果现在一起写入文件，“取消”不再撤销它们；"
                                  "%3中的其他修改不受影响，仍由它的“确定”保存、“取消”撤销。")
                       .arg(records.isEmpty() ? QStringLiteral("这些修改")
                                              : QStringLiteral("对%1的修改").arg(records),
                            what, where);
    }
    const QString question =
        QStringLiteral(
            "“%1”所写入的数据离不开%2，不能单独保存。\n\n一起保留：%3\n暂不保留：“%1”的结果与这些修改一样，"
            "由%4的“确定”保存、“取消”撤销。")
            .arg(what, edits, together, where);
    return CTool::Current().ShowMessageBox(QStringLiteral("尚未确认的修改"), question, 9, 0, QStringLiteral("一起保留"),
                                           QStringLiteral("暂不保留"), 1) == 6;
}

void ShowError(const QString& message)
{
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), message, 6, 1);
}

// Tells the commits that did not reach the file; where another program keeps a file waiting, the
// user may wait for it now. True where one lost what it held.
bool Tell(std::vector<CDbTransactions::SRefusal> refusals)
{
    bool lost = false;
    while (!refusals.empty()) {
        QStringList waiting;
        QStringList files;
        for (const auto& refusal : refusals) {
            if (refusal.Lost) {
                lost = true;
                ShowError(refusal.Describe());
            } else {
                waiting << refusal.Describe();
                files << refusal.File;
            }
        }
        if (waiting.isEmpty() || !CTool::Exists())
            break;
        const QString question = waiting.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\n重试：现在再写入一次；稍后写入：修改留在本程序中，能够写入时自动写入。");
        if (CTool::Current().ShowMessageBox(QStringLiteral("修改尚未写入"), question, 9, 0, QStringLiteral("重试"),
                                            QStringLiteral("稍后写入"), 1) != 6)
            break;
        // Only the files asked about: what waits on others stays shown, retried in the background.
        refusals.clear();
        files.removeDuplicates();
        for (const QString& file : files)
            for (auto& refusal : CDbTransactions::FlushFile(file))
                refusals.push_back(std::move(refusal));
    }
    return lost;
}
} // namespace

struct CCancelUndo::SOpenDialog
{
    const TProgramDialog* Dialog = nullptr;
    QString Title;
    // The undo scope of a dialog whose 取消 ends it, or of one without such a 取消 opened inside
    // another, confirmed however it closes; 0 for one without, whose writes go as they would
    // without it.
    int Scope = 0;
    // The scope of the command that opened it, or 0.
    int Command = 0;
    bool Undoes = false;
    QMetaObject::Connection Destroyed;
};

void CCancelUndo::Install()
{
    if (Installed() || !QCoreApplication::instance())
        return;
    Installed() = new CCancelUndo(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Installed());
    CCancelUndo* self = Installed();
    self->m_kept.setInterval(kKeptRetryMs);
    connect(&self->m_kept, &QTimer::timeout, self, [self] {
        // Quietly, as the user was told they wait; only a loss is told.
        for (const auto& refusal : CDbTransactions::Flush(false))
            if (refusal.Lost)
                ShowError(refusal.Describe());
        if (!CDbTransactions::HasKept())
            self->m_kept.stop();
    });
}

QPointer<CCancelUndo>& CCancelUndo::Installed()
{
    static QPointer<CCancelUndo> installed;
    return installed;
}

bool CCancelUndo::Keep(QWidget* inside, const std::vector<CDbTransactions::SConfirmation::SRow>& needs)
{
    CCancelUndo* self = Installed();
    if (!self || self->m_open.empty())
        return true;
    // The innermost open dialog holding the widget (without one, the innermost open dialog); a widget
    // in none of them keeps nothing of theirs.
    const SOpenDialog* holding = inside ? nullptr : self->m_open.back().get();
    for (const QWidget* widget = inside; widget && !holding; widget = widget->parentWidget()) {
        const auto found = std::find_if(self->m_open.begin(), self->m_open.end(),
                                        [&](const auto& open) { return open->Dialog == widget; });
        if (found != self->m_open.end())
            holding = found->get();
    }
    if (!holding)
        return true;
    // Opened by a command, what it wrote is the command's: kept with what the command wrote, and
    // with the question the command's own rows may ask.
    if (const SCommand* command = self->Command(holding->Command)) {
        std::vector<CDbTransactions::SConfirmation::SRow> all = command->Needs;
        all.insert(all.end(), needs.begin(), needs.end());
        return !KeepScope(command->Scope, command->What, all);
    }
    return !holding->Scope || !KeepScope(holding->Scope, holding->Title, needs);
}

bool CCancelUndo::KeepScope(int scope, const QString& what, const std::vector<CDbTransactions::SConfirmation::SRow>& needs)
{
    bool lost = false;
    CDbTransactions::SConfirmation ask;
    ask.Needs = needs;
    ask.KeepEarlier = [&what](const CDbTransactions::SEarlier& earlier) {
        return KeepEarlier(what, earlier);
    };
    ask.Tell = [&lost](const std::vector<CDbTransactions::SRefusal>& refusals) {
        // What waits is tried again while the user reads about it, not only after the answer.
        if (CCancelUndo* self = Installed())
            self->WatchKept();
        lost = Tell(refusals);
    };
    try {
        CDbTransactions::Confirm(scope, ask);
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    return lost;
}

bool CCancelUndo::Closing(TProgramDialog& dialog, int result)
{
    CCancelUndo* self = Installed();
    return !self || self->Closed(&dialog, dialog.UndoesOnCancel() && Cancelled(result), true);
}

bool CCancelUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
        if (auto* dialog = dynamic_cast<TProgramDialog*>(watched))
            Opened(*dialog);
    return QObject::eventFilter(watched, event);
}

void CCancelUndo::Opened(TProgramDialog& dialog)
{
    if (!dialog.isModal())
        return;
    for (const auto& open : m_open)
        if (open->Dialog == &dialog)
            return;
    auto open = std::make_unique<SOpenDialog>();
    const TProgramDialog* key = &dialog;
    open->Dialog = key;
    open->Title = dialog.windowTitle();
    open->Undoes = dialog.UndoesOnCancel();
    // Inside another dialog's scope, one without such a 取消 keeps its own writes apart from the
    // outer's edits, to confirm them alone as it closes.
    if (open->Undoes || CDbTransactions::AnyScope())
        open->Scope = CDbTransactions::OpenScope(open->Title, !open->Undoes);
    // Scopes are numbered as they open: a command's opened after the innermost dialog's encloses it.
    if (!m_commands.empty() && (m_open.empty() || m_commands.back().Scope > m_open.back()->Scope))
        open->Command = m_commands.back().Scope;
    // Destroyed without closing, it closes as its close box would.
    const bool undoes = open->Undoes;
    open->Destroyed = connect(&dialog, &QObject::destroyed, this, [this, key, undoes] { Closed(key, undoes, false); });
    m_open.push_back(std::move(open));
}

bool CCancelUndo::Closed(const TProgramDialog* dialog, bool cancelled, bool canStayOpen)
{
    const auto found =
        std::find_if(m_open.begin(), m_open.end(), [&](const auto& open) { return open->Dialog == dialog; });
    if (found == m_open.end())
        return true;
    // Dialogs opened from this one and still open (destroyed unseen) close first.
    const std::size_t index = static_cast<std::size_t>(found - m_open.begin());
    while (m_open.size() > index + 1)
        Closed(m_open.back()->Dialog, m_open.back()->Undoes, false);
    SOpenDialog& open = *m_open.back();
    if (!cancelled && open.Scope && CDbTransactions::Wrote(open.Scope)) {
        // Opened by a command, what it confirmed is the command's, kept or given up with it.
        if (open.Command)
            CDbTransactions::HandOver(open.Scope);
        else if (KeepScope(open.Scope, open.Title) && canStayOpen)
            return false;
    }
    if (open.Scope) {
        try {
            // After a confirmation it holds nothing; after a cancel what it wrote goes.
            CDbTransactions::CloseScope(open.Scope);
        } catch (const Exception& e) {
            ShowError(e.Message());
        }
    }
    disconnect(open.Destroyed);
    m_open.pop_back();
    return true;
}

void CCancelUndo::CommandOpened(int scope, const QString& what)
{
    if (CCancelUndo* self = Installed())
        self->m_commands.push_back({scope, what, {}});
}

void CCancelUndo::CommandNeeds(int scope, const CDbTransactions::SConfirmation::SRow& row)
{
    if (CCancelUndo* self = Installed())
        for (SCommand& command : self->m_commands)
            if (command.Scope == scope)
                command.Needs.push_back(row);
}

void CCancelUndo::CommandClosed(int scope)
{
    if (CCancelUndo* self = Installed())
        self->m_commands.erase(std::remove_if(self->m_commands.begin(), self->m_commands.end(),
                                              [scope](const SCommand& command) { return command.Scope == scope; }),
                               self->m_commands.end());
}

const CCancelUndo::SCommand* CCancelUndo::Command(int scope) const
{
    const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                    [scope](const SCommand& command) { return command.Scope == scope; });
    return scope && found != m_commands.end() ? &*found : nullptr;
}

void CCancelUndo::WatchKept()
{
    if (CDbTransactions::HasKept() && !m_kept.isActive())
        m_kept.start();
}
