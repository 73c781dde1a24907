#pragma once
#include <QObject>
#include <vector>

class QMainWindow;
class QToolBar;

// Keeps every button of the main window's top tool bars on its bar, whatever the language and the
// width: when a bar's buttons with their texts are wider than the window, its last buttons show
// their pictures alone (their texts stay in the tool tips), as few as the room asks; where the room
// allows, every button shows its text again. Refits when the window is resized; call Fit after the
// texts changed.
class CToolBarFit : public QObject
{
    Q_OBJECT
public:
    CToolBarFit(QMainWindow& window, std::vector<QToolBar*> bars);
    void Fit();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& m_window;
    std::vector<QToolBar*> m_bars;
};
