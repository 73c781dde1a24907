#include "platform/ui/CCancelUndo.h"

#include "platform/core/CSavepoint.h"
#include "platform/core/Exception.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QSqlDatabase>

#include <algorithm>
#include <typeinfo>

namespace {
const char* const kUndoing = "didivovUndoesOnCancel";

bool HasCancelButton(const QDialog& dialog)
{
    // The program's own buttons name their caption as their accessible name.
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        QString caption = button ? button->text() : widget->accessibleName();
        if (caption.remove(QLatin1Char('&')).trimmed() == QStringLiteral("取消"))
            return true;
    }
    return false;
}

// Qt's own dialogs (questions, file and list choices, progress) write nothing themselves. Told by
// the object's own type: a class of the program without Q_OBJECT reports its Qt base's name.
bool IsQtOwn(const QDialog& dialog)
{
    const QByteArray name = dialog.metaObject()->className();
    return name.startsWith('Q') && QByteArray(typeid(dialog).name()).endsWith(name);
}

bool Cancelled(int result)
{
    // QDialog::Rejected for reject() and the close box, 2 for a 取消 of the program's own.
    return result == QDialog::Rejected || result == 2;
}
} // namespace

struct CCancelUndo::SOpenDialog
{
    const QDialog* Dialog = nullptr;
    std::vector<std::unique_ptr<CSavepoint>> Savepoints;
    QMetaObject::Connection Finished;
    QMetaObject::Connection Destroyed;
};

void CCancelUndo::Install()
{
    if (Installed() || !QCoreApplication::instance())
        return;
    Installed() = new CCancelUndo(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Installed());
}

QPointer<CCancelUndo>& CCancelUndo::Installed()
{
    static QPointer<CCancelUndo> installed;
    return installed;
}

bool CCancelUndo::Undoes(const QDialog& dialog)
{
    if (!dialog.isModal() || IsQtOwn(dialog))
        return false;
    return dialog.property(kUndoing).toBool() || HasCancelButton(dialog);
}

void CCancelUndo::MarkUndoing(QDialog& dialog)
{
    dialog.setProperty(kUndoing, true);
}

void CCancelUndo::Keep(QWidget* inside)
{
    CCancelUndo* self = Installed();
    if (!self || !inside)
        return;
    const QWidget* window = inside->window();
    for (auto& open : self->m_open)
        if (open->Dialog == window) {
            Release(open->Savepoints);
            open->Savepoints = TakeSavepoints();
            return;
        }
}

std::vector<std::unique_ptr<CSavepoint>> CCancelUndo::TakeSavepoints()
{
    std::vector<std::unique_ptr<CSavepoint>> savepoints;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!QSqlDatabase::database(name, false).isOpen())
            continue;
        try {
            savepoints.push_back(std::make_unique<CSavepoint>(name));
        } catch (const Exception&) {
            // A connection that takes no savepoint keeps what is written to it.
        }
    }
    return savepoints;
}

void CCancelUndo::Release(std::vector<std::unique_ptr<CSavepoint>>& savepoints)
{
    for (auto& savepoint : savepoints) {
        try {
            savepoint->Commit();
        } catch (const Exception&) {
            // The connection was closed or reopened while the dialog was open: nothing to keep.
        }
    }
    savepoints.clear();
}

bool CCancelUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            Opened(*dialog);
    return QObject::eventFilter(watched, event);
}

void CCancelUndo::Opened(QDialog& dialog)
{
    for (const auto& open : m_open)
        if (open->Dialog == &dialog)
            return;
    if (!Undoes(dialog))
        return;
    auto open = std::make_unique<SOpenDialog>();
    const QDialog* key = &dialog;
    open->Dialog = key;
    open->Savepoints = TakeSavepoints();
    // finished() comes after the dialog hid and before exec() returns to its caller.
    open->Finished = connect(&dialog, &QDialog::finished, this, [this, key](int result) { Closed(key, result); });
    open->Destroyed = connect(&dialog, &QObject::destroyed, this, [this, key] { Closed(key, QDialog::Rejected); });
    m_open.push_back(std::move(open));
}

void CCancelUndo::Closed(const QDialog* dialog, int result)
{
    auto found = std::find_if(m_open.begin(), m_open.end(), [&](const auto& open) { return open->Dialog == dialog; });
    if (found == m_open.end())
        return;
    // Dialogs opened from this one and not finished (destroyed unseen) are given up with it.
    while (m_open.size() > static_cast<std::size_t>(found - m_open.begin()) + 1)
        Closed(m_open.back()->Dialog, QDialog::Rejected);
    std::unique_ptr<SOpenDialog> open = std::move(m_open.back());
    m_open.pop_back();
    disconnect(open->Finished);
    disconnect(open->Destroyed);
    if (!Cancelled(result))
        Release(open->Savepoints);
    // Destroyed unreleased, a savepoint rolls back what was written since it was taken.
    while (!open->Savepoints.empty())
        open->Savepoints.pop_back();
}
