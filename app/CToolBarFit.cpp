#include "app/CToolBarFit.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

CToolBarFit::CToolBarFit(QMainWindow& window, std::vector<QToolBar*> bars)
    : QObject(&window), m_window(window), m_bars(std::move(bars))
{
    m_window.installEventFilter(this);
}

bool CToolBarFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Resize)
        Fit();
    return false;
}

void CToolBarFit::Fit()
{
    const int room = m_window.width();
    for (QToolBar* bar : m_bars) {
        std::vector<QToolButton*> buttons;
        for (QAction* action : bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                button && action->isVisible())
                buttons.push_back(button);
        for (QToolButton* button : buttons)
            button->setToolButtonStyle(bar->toolButtonStyle());
        bar->layout()->invalidate();
        int excess = bar->sizeHint().width() - room;
        for (auto button = buttons.rbegin(); button != buttons.rend() && excess > 0; ++button) {
            const int withText = (*button)->sizeHint().width();
            (*button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
            excess -= withText - (*button)->sizeHint().width();
        }
        bar->layout()->invalidate();
    }
}
