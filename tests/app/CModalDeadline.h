#pragma once
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

// Rejects every modal dialog still open once the time is up, so that a road that asks something
// unforeseen fails instead of waiting.
class CModalDeadline
{
public:
    explicit CModalDeadline(int milliseconds)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QTimer::singleShot(milliseconds, &m_timer, [this] { m_timer.start(20); });
    }

private:
    QTimer m_timer;
};

// A click that opens a modal dialog of its own, made once the step that asks for it has returned:
// the steps' timer does not run again inside its own step.
inline void ClickLater(QWidget* button)
{
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}
