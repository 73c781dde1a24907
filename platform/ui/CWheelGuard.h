#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// The mouse wheel over a control that chooses or steps a value (a drop-down list, a spin box, a
// slider, a tab bar) changes it only while the user has chosen the control and the focus is still
// there: clicked it, or moved into it with Tab, Shift+Tab, its shortcut or the key with which a
// box passes the focus on. A focus the program gives (a dialog's first control as it opens, a box
// focused after a selection) is no choice. Otherwise the wheel passes to what holds the control,
// so that a page or a dialog scrolls under the pointer and no value changes on the way. Such
// controls no longer take the focus from the wheel itself. One filter on the application object
// serves every window, dialogs, grids' in-place editors and pop-ups alike.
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
    void NoteFocus(QWidget* widget, int reason);
    bool Chosen(const QWidget* control) const;

    // The widget the user gave the focus last; it keeps that choice while the focus leaves for
    // another window or a pop-up and comes back.
    QPointer<QWidget> m_chosen;
    // Where the last key that moves the focus on was pressed, when no other key or button was
    // pressed since.
    QPointer<QWidget> m_keyFrom;
};
