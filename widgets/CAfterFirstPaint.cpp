#include "widgets/CAfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void CAfterFirstPaint::Call(QWidget* widget, std::function<void()> call, std::function<bool()> when)
{
    new CAfterFirstPaint(widget, std::move(call), std::move(when));
}

CAfterFirstPaint::CAfterFirstPaint(QWidget* widget, std::function<void()> call, std::function<bool()> when)
    : QObject(widget), m_call(std::move(call)), m_when(std::move(when))
{
    widget->installEventFilter(this);
}

bool CAfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted && (!m_when || m_when())) {
        m_painted = true;
        watched->removeEventFilter(this);
        // The paint event comes before the painting, and the screen takes it after the paint of
        // the whole window: called once the event loop is free again.
        QTimer::singleShot(0, this, [this] {
            m_call();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
