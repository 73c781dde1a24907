#pragma once
#include <QWidget>

class QLabel;

// The splash window: one picture in a borderless, input-less, slightly transparent window,
// centred on the given window (or the screen) and shown at once. main creates it before the
// forms and destroys it before the event loop runs. A window that asks the user something while
// it is up (a start that fails tells why) is not hidden under it: the splash gives way.
class TLoadApplication : public QWidget
{
    Q_OBJECT
public:
    explicit TLoadApplication(QWidget* centreOn = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* Image1;
};
