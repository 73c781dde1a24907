#include "cad/forms/TBusyAnimation.h"

#include <QPainter>
#include <QTimer>

TBusyAnimation::TBusyAnimation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Animate1"));
    setFixedSize(Size, Size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % Spokes;
        update();
    });
    hide();
}

void TBusyAnimation::ShowCentred()
{
    // A step on at every showing, so that renders in a row turn the ring even without ticks.
    m_frame = (m_frame + 1) % Spokes;
    if (QWidget* box = parentWidget())
        move(box->rect().center() - rect().center());
    show();
    raise();
    repaint();
}

void TBusyAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 160, 90), 1));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.translate(Size / 2.0, Size / 2.0);
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        // The spoke of the current frame is darkest; the ones behind it fade.
        const int age = (m_frame - spoke + Spokes) % Spokes;
        QColor colour(0, 0, 160);
        colour.setAlpha(255 - age * 200 / Spokes);
        painter.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -9), QPointF(0, -17));
        painter.rotate(360.0 / Spokes);
    }
}

void TBusyAnimation::showEvent(QShowEvent*)
{
    m_timer->start();
}

void TBusyAnimation::hideEvent(QHideEvent*)
{
    m_timer->stop();
}
