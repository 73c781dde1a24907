/*
 * Passes the paint, mouse, wheel and resize events of the widget on to the modelling window, with
 * positions rounded to whole pixels. The only state kept here is whether the left button went down
 * on the box, from which a release is recognised as a click.
 */
#include "cad/forms/TCADPaintBox.h"

#include "cad/forms/TCADModelingForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TCADPaintBox::TCADPaintBox(TCADModelingForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("PaintBox1"));
    // Without tracking, Qt reports moves only while a button is held, and snapping has to follow a
    // free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void TCADPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_form.PaintBox1Paint(painter);
}

void TCADPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    m_form.PaintBox1MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TCADPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    m_form.PaintBox1MouseMove(event->modifiers(), event->position().toPoint());
}

void TCADPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A click comes before the release's own handling, as the pages expect of a paint box.
    if (event->button() == Qt::LeftButton && m_leftDown && rect().contains(at))
        m_form.PaintBox1Click(event->modifiers(), at);
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    m_form.PaintBox1MouseUp(event->button(), event->modifiers(), at);
}

void TCADPaintBox::wheelEvent(QWheelEvent* event)
{
    m_form.PaintBox1Wheel(event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

void TCADPaintBox::resizeEvent(QResizeEvent*)
{
    m_form.PaintBox1Resized();
}
