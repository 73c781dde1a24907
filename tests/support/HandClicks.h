#pragma once
// Clicks as the window system hands a hand's clicks to the program: each press and release goes to
// the window under the pointer at that moment, through Qt's own entry for the window system's
// events, with the times the hand gives them. Two clicks at one point within the double-click
// interval make a double-click there, wherever the first went.
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

// The time of a click of its own: no double-click with the last click sent (SendAt keeps Qt Test's
// clock at the latest time it sent).
inline int NextClickTime()
{
    return QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

// A press or release of the left button at the screen point; false when no window of the program
// lies there.
inline bool SendAt(const QPoint& global, QEvent::Type type, int time)
{
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, time);
    QWindow* window = QGuiApplication::topLevelAt(global);
    if (!window)
        return false;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::LeftButton, type, Qt::NoModifier, time);
    return true;
}

// A press and its release at the point, at the time.
inline void ClickAt(const QPoint& global, int time)
{
    SendAt(global, QEvent::MouseButtonPress, time);
    SendAt(global, QEvent::MouseButtonRelease, time);
}

// The pointer moved to the screen point without a button held.
inline void MoveTo(const QPoint& global)
{
    if (QWindow* window = QGuiApplication::topLevelAt(global))
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, QTest::lastMouseTimestamp);
}
