#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;
class QWindow;

// A double-click in a pop-up (a drop-down's list, the library chooser, a calendar, a menu, the
// project tree's drop-down) picks the item and nothing else. The pop-up closes on the press or the
// release that chose, and the rest of that double-click (the second press, the double-click and
// their release, and the first release when the press closed it) would reach whatever lay under it
// (an option button under the item picked, a message the choice raised) and act there unasked.
// That rest reaches nothing: it is the same button again within the double-click interval and
// distance of the first press, by the events' own times. Any other press ends the watch and goes
// where it was meant to.
//
// So too the other way round: a pop-up that the first click of a double-click opened (a drop-down
// list laid over its box, the library chooser of a field near the screen's edge) takes none of the
// rest of it. The second press would otherwise pick whatever entry the pop-up shows under the
// pointer, which it placed there itself (the chosen entry in the middle), not the user; the pop-up
// stays open for the choice.
//
// The rule works where the window system hands the mouse to the program's windows, before a
// widget sees it (the press would otherwise give the widget under it the focus). One filter on the
// application object serves every pop-up of the program.
class CDoubleClickRest : public QObject
{
public:
    // Installs the rule on the running application once; later calls do nothing.
    static void Install();

    // A window that acts as a pop-up without being one of the window system's (a drop-down tool
    // window that holds the mouse itself): a click in it that closes it is a choice too.
    static void TreatAsPopup(QWidget* window);
    // Whether the window is a pop-up: the window system's, or one treated as one.
    static bool IsPopup(const QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool Press(QWindow* window, const QMouseEvent& press);
    bool Release();
    void PopupHidden();
    bool IsSecondPress(const QMouseEvent& press) const;
    void EndWatch();

    // The last press in a pop-up shown, while no other press or key followed it.
    QPointer<QWidget> m_popup;
    // The pop-up shown since the last press, while no other press or key followed it.
    QPointer<QWidget> m_opened;
    ulong m_pressTime = 0;
    QPointF m_pressAt;
    Qt::MouseButton m_button = Qt::NoButton;
    bool m_released = false;

    // The watch for the rest of the double-click, from the press whose pop-up closed.
    bool m_watching = false;
    bool m_dropRelease = false; // the first click's release, when its press closed the pop-up
    bool m_swallowing = false;  // the second press was taken: so is everything up to its release
};
