#include "widgets/CDoubleClickRest.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace {
QPointer<CDoubleClickRest>& Watch()
{
    static QPointer<CDoubleClickRest> watch;
    return watch;
}
} // namespace

CDoubleClickRest::CDoubleClickRest(ulong pressTime, const QPointF& pressAt, Qt::MouseButton button)
    : QObject(qApp), m_pressTime(pressTime), m_pressAt(pressAt), m_button(button)
{
}

void CDoubleClickRest::SwallowAfter(ulong pressTime, const QPointF& pressAt, Qt::MouseButton button)
{
    if (!qApp)
        return;
    if (Watch())
        Watch()->Finish();
    Watch() = new CDoubleClickRest(pressTime, pressAt, button);
    qApp->installEventFilter(Watch());
}

bool CDoubleClickRest::IsSecondPress(const QEvent& event) const
{
    const auto& press = static_cast<const QMouseEvent&>(event);
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF moved = press.globalPosition() - m_pressAt;
    return press.button() == m_button && press.timestamp() >= m_pressTime &&
           press.timestamp() - m_pressTime < static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
           qAbs(moved.x()) <= hints->mouseDoubleClickDistance() &&
           qAbs(moved.y()) <= hints->mouseDoubleClickDistance();
}

bool CDoubleClickRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_swallowing)
            return true;
        if (IsSecondPress(*event)) {
            m_swallowing = true;
            return true;
        }
        Finish();
        return false;
    case QEvent::MouseButtonRelease:
        // The release of the first click may still be on its way when the watch begins.
        if (!m_swallowing)
            return false;
        Finish();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void CDoubleClickRest::Finish()
{
    if (qApp)
        qApp->removeEventFilter(this);
    deleteLater();
}
