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
        for (const auto& refusal : refusals) {
            if (refusal.Lost) {
                lost = true;
                ShowError(refusal.Describe());
            } else {
                waiting << refusal.Describe();
            }
        }
        if (waiting.isEmpty() || !CTool::Exists())
            break;
        const QString question = waiting.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\n重试：现在再写入一次；稍后写入：修改留在本程序中，能够写入时自动写入。");
        if (CTool::Current().ShowMessageBox(QStringLiteral("修改尚未写入"), question, 9, 0, QStringLiteral("重试"),
                                            QStringLiteral("稍后写入"), 1) != 6)
            break;
        refusals = CDbTransactions::Flush(true);
    }
    return lost;
}
} // namespace

struct CCancelUndo::SOpenDialog
{
    const TProgramDialog* Dialog = nullptr;
    // The undo scope of a dialog whose 取消 ends it; 0 for one without, whose writes go as they
    // would without it and are confirmed as it closes.
    int Scope = 0;
    quint64 WritesAtOpen = 0;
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

void CCancelUndo::Keep(QWidget*)
{
    const auto refusals = CDbTransactions::Confirm();
    // What waits is tried again while the user reads about it, not only after the answer.
    if (CCancelUndo* self = Installed())
        self->WatchKept();
    Tell(refusals);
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
    open->Undoes = dialog.UndoesOnCancel();
    open->Scope = open->Undoes ? CDbTransactions::OpenScope(dialog.windowTitle()) : 0;
    open->WritesAtOpen = CDbTransactions::Writes();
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
    // Without a scope of its own, what it wrote went into an enclosing dialog's, if any.
    const bool wrote = open.Scope ? CDbTransactions::Wrote(open.Scope)
                                  : CDbTransactions::Writes() != open.WritesAtOpen && CDbTransactions::AnyScope();
    if (!cancelled && wrote) {
        const auto refusals = CDbTransactions::Confirm();
        WatchKept();
        const bool lost = Tell(refusals);
        if (lost && canStayOpen)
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

void CCancelUndo::WatchKept()
{
    if (CDbTransactions::HasKept() && !m_kept.isActive())
        m_kept.start();
}
