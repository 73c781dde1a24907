#pragma once
#include <QWidget>

class QTimer;

// The modelling window's busy sign (Animate1): a ring of twelve spokes, one of them dark, that
// turns while the window waits for events. It is painted, not played from a clip, and lets the
// pointer through to the drawing below it.
class TBusyAnimation : public QWidget
{
public:
    static constexpr int Size = 48;
    static constexpr int Spokes = 12;

    explicit TBusyAnimation(QWidget* parent);

    // Centred on its parent, shown and painted at once: the work that follows blocks the
    // event loop, so a later paint would come too late.
    void ShowCentred();
    int Frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer = nullptr;
    int m_frame = 0;
};
