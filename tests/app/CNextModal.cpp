#include "tests/app/CNextModal.h"

#include <QApplication>
#include <QDialog>

CNextModal::CNextModal(std::function<void(QWidget&)> step)
{
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(&m_timer, &QTimer::timeout, [this, before, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible())
            return;
        m_timer.stop();
        m_ran = true;
        step(*modal);
        // A step that failed half way leaves its dialog to the test's end: close it.
        if (modal->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
    });
    m_timer.start(2);
}
