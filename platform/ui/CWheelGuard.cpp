#include "platform/ui/CWheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace {
bool ChoosesOrSteps(const QWidget* widget)
{
    // A scroll bar moves a view, not a value: it keeps the wheel.
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

} // namespace

void CWheelGuard::Install()
{
    static QPointer<CWheelGuard> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new CWheelGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

QWidget* CWheelGuard::ValueControlAt(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (ChoosesOrSteps(up))
            return up;
        // A pop-up (a drop-down's list) scrolls itself.
        if (up->isWindow())
            return nullptr;
    }
    return nullptr;
}

void CWheelGuard::NoteFocus(QWidget* widget, int reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        m_chosen = widget;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        // A dialog opening tells its first control it came by Tab as well: only a key pressed in
        // the control's own window moved it there.
        if (m_keyFrom && m_keyFrom->window() == widget->window())
            m_chosen = widget;
        else if (m_chosen == widget)
            m_chosen = nullptr;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // The focus coming back: the widget is as chosen as it was.
        break;
    default:
        if (m_chosen == widget)
            m_chosen = nullptr;
        break;
    }
}

bool CWheelGuard::Chosen(const QWidget* control) const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus == m_chosen && (focus == control || control->isAncestorOf(focus));
}

bool CWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The program's boxes pass the focus on with Return and with the arrows at their end too.
        const bool moves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                           key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Right;
        m_keyFrom = moves && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_keyFrom = nullptr;
        return false;
    case QEvent::FocusIn:
        if (watched->isWidgetType())
            NoteFocus(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        return false;
    default:
        break;
    }
    if (event->type() == QEvent::Polish) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->focusPolicy() == Qt::WheelFocus && ChoosesOrSteps(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    const QWidget* control = ValueControlAt(static_cast<QWidget*>(watched));
    if (!control || Chosen(control))
        return false;
    // Left unaccepted, the application hands the wheel on to the control's parent, up to the
    // scroll area that holds it.
    event->ignore();
    return true;
}
