#pragma once
#include <QObject>

class QWidget;

// The mouse wheel over a control that chooses or steps a value (a drop-down list, a spin box, a
// slider, a tab bar) changes it only while the control has the keyboard focus, which a click or
// Tab gives it; otherwise the wheel passes to what holds the control, so that a page or a dialog
// scrolls under the pointer and no value changes on the way. Such controls no longer take the
// focus from the wheel itself. One filter on the application object serves every window,
// dialogs, grids' in-place editors and pop-ups alike.
class CWheelGuard : public QObject
{
public:
    // Installs the guard on the running application once; later calls do nothing.
    static void Install();

    // The control the wheel would change at the widget: the widget or the nearest of its
    // ancestors within its window that chooses or steps a value; null when none.
    static QWidget* ValueControlAt(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
