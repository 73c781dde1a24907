#include "platform/ui/CWheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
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

bool HasFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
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

bool CWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->focusPolicy() == Qt::WheelFocus && ChoosesOrSteps(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    const QWidget* control = ValueControlAt(static_cast<QWidget*>(watched));
    if (!control || HasFocus(control))
        return false;
    // Left unaccepted, the application hands the wheel on to the control's parent, up to the
    // scroll area that holds it.
    event->ignore();
    return true;
}
