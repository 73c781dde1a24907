#pragma once
#include <QTimer>
#include <functional>

class QWidget;

// Acts once on the next modal dialog that shows, from a timer of its own, so that the action may
// open dialogs of its own. A dialog the step leaves open is rejected.
class CNextModal
{
public:
    explicit CNextModal(std::function<void(QWidget&)> step);
    bool Ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};
