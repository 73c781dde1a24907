#pragma once
#include <QWidget>

class TCADModelingForm;

// The drawing area of the modelling window (PaintBox1): it paints and handles the pointer
// through the window, which holds every state. A left release on the spot where the button
// went down, without the pointer leaving the box, is also a click.
class TCADPaintBox : public QWidget
{
public:
    TCADPaintBox(TCADModelingForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TCADModelingForm& m_form;
    bool m_leftDown = false;
};
