#include "platform/ui/CDoubleClickRest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {
constexpr char kPopupProperty[] = "didivovPopup";

// The pop-up whose window the window system handed the mouse to; null for any other window.
QWidget* PopupOf(const QWindow* window)
{
    if (window->type() != Qt::Popup && window->type() != Qt::Tool)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* top : windows)
        if (top->windowHandle() == window)
            return CDoubleClickRest::IsPopup(top) ? top : nullptr;
    return nullptr;
}
} // namespace

void CDoubleClickRest::Install()
{
    static QPointer<CDoubleClickRest> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new CDoubleClickRest(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

void CDoubleClickRest::TreatAsPopup(QWidget* window)
{
    window->setProperty(kPopupProperty, true);
}

bool CDoubleClickRest::IsPopup(const QWidget* window)
{
    return window->windowType() == Qt::Popup || window->property(kPopupProperty).toBool();
}

bool CDoubleClickRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return watched->isWindowType() && Press(static_cast<QWindow*>(watched), static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick:
        return watched->isWindowType() && m_watching && m_swallowing;
    case QEvent::MouseButtonRelease:
        return watched->isWindowType() && static_cast<QMouseEvent*>(event)->button() == m_button && Release();
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // A pop-up a key closes was not closed by the click (a list may close on the key's
        // shortcut check, before the key itself), and one a key opens was not opened by it.
        m_popup = nullptr;
        m_opened = nullptr;
        return false;
    case QEvent::Show:
        if (watched->isWidgetType() && m_button != Qt::NoButton) {
            auto* shown = static_cast<QWidget*>(watched);
            if (shown->isWindow() && IsPopup(shown) && shown != m_popup)
                m_opened = shown;
        }
        return false;
    case QEvent::Hide:
        if (m_popup && watched == m_popup)
            PopupHidden();
        return false;
    default:
        return false;
    }
}

bool CDoubleClickRest::Press(QWindow* window, const QMouseEvent& press)
{
    // The second press of the double-click whose first click opened the pop-up, in the pop-up.
    QWidget* opened = std::exchange(m_opened, nullptr);
    if (opened && !m_watching && PopupOf(window) == opened &&
        QRectF(QPointF(), window->size()).contains(press.position()) && IsSecondPress(press)) {
        m_watching = true;
        m_swallowing = true;
        m_dropRelease = false;
        return true;
    }
    if (m_watching) {
        if (!m_swallowing && IsSecondPress(press)) {
            m_swallowing = true;
            return true;
        }
        EndWatch();
    }
    // A press outside the pop-up comes to it as well while it holds the mouse: that one closes it
    // without a choice.
    QWidget* popup = PopupOf(window);
    m_popup = popup && QRectF(QPointF(), window->size()).contains(press.position()) ? popup : nullptr;
    m_pressTime = press.timestamp();
    m_pressAt = press.globalPosition();
    m_button = press.button();
    m_released = false;
    return false;
}

bool CDoubleClickRest::Release()
{
    if (m_watching && m_swallowing) {
        EndWatch();
        return true;
    }
    if (m_watching && m_dropRelease) {
        m_dropRelease = false;
        return true;
    }
    m_released = true;
    return false;
}

void CDoubleClickRest::PopupHidden()
{
    m_popup = nullptr;
    m_watching = true;
    m_swallowing = false;
    m_dropRelease = !m_released;
}

bool CDoubleClickRest::IsSecondPress(const QMouseEvent& press) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF moved = press.globalPosition() - m_pressAt;
    return press.button() == m_button && press.timestamp() >= m_pressTime &&
           press.timestamp() - m_pressTime < static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
           qAbs(moved.x()) <= hints->mouseDoubleClickDistance() && qAbs(moved.y()) <= hints->mouseDoubleClickDistance();
}

void CDoubleClickRest::EndWatch()
{
    m_watching = false;
    m_swallowing = false;
    m_dropRelease = false;
}
