#pragma once
#include <QObject>
#include <QPointF>

// The rest of a double-click whose first click closed a drop-down on a choice. Once the drop-down
// has gone, the second press, the double-click and their release would reach whatever lay under it
// (an option button under the room picked, a message the choice raised) and act there unasked.
// They are taken away when they come as the platform makes a double-click: the same button again
// within the double-click interval and distance of the first press, by the events' own times. Any
// other press ends the watch and goes where it was meant to.
class CDoubleClickRest : public QObject
{
public:
    // Watches for the rest of the double-click whose first press was at the global point and time
    // (an event timestamp, ms) with the button. A watch already running gives way to this one.
    static void SwallowAfter(ulong pressTime, const QPointF& pressAt, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDoubleClickRest(ulong pressTime, const QPointF& pressAt, Qt::MouseButton button);
    bool IsSecondPress(const QEvent& event) const;
    void Finish();

    ulong m_pressTime;
    QPointF m_pressAt;
    Qt::MouseButton m_button;
    bool m_swallowing = false; // the second press was taken: so is everything up to its release
};
