#pragma once
#include <QObject>

#include <functional>

class QWidget;

// Calls a function once, after a widget was first painted (its paint done and on the screen, not
// merely asked for) while a condition held (what it shows, when it shows several things): what may
// be dropped only once the user could see it. Nothing is called when the widget goes before.
class CAfterFirstPaint : public QObject
{
public:
    static void Call(QWidget* widget, std::function<void()> call, std::function<bool()> when = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CAfterFirstPaint(QWidget* widget, std::function<void()> call, std::function<bool()> when);

    std::function<void()> m_call;
    std::function<bool()> m_when;
    bool m_painted = false;
};
