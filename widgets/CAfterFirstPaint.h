#pragma once
#include <QObject>

#include <functional>

class QWidget;

// Calls a function once, after a widget was first painted (its paint done and on the screen, not
// merely asked for): what may be dropped only once the user could see it. Nothing is called when
// the widget goes before it was painted.
class CAfterFirstPaint : public QObject
{
public:
    static void Call(QWidget* widget, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CAfterFirstPaint(QWidget* widget, std::function<void()> call);

    std::function<void()> m_call;
    bool m_painted = false;
};
