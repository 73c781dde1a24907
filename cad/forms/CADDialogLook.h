#pragma once
#include <QApplication>
#include <QPointer>

class ICADModelingWindow;
class QDialog;
class QEvent;
class QWidget;
class QPainter;
class QPushButton;
class TControlEdit;

// The light grey-blue face (15658211) of the drawing dialogs.
void ApplyCADDialogFace(QWidget* dialog);
// The look of the borderless drawing settings dialogs: the light grey-blue face (15658211),
// "宋体" at 13 pixels, no title bar.
void ApplyCADDialogLook(QDialog* dialog);
// Their frame: a blue line round the whole dialog.
void PaintCADDialogFrame(QDialog* dialog);
// Shows the dialog on top. The modelling window runs modal, and only its own children take input
// beside it, so a dialog linked to it becomes its child while shown (still a window of its own).
void ShowBesideWindow(QDialog* dialog, ICADModelingWindow* window);
// When the dialog hides it leaves the window again, so that it outlives the window.
void LeaveWindow(QDialog* dialog);
// Whether the event tells that the shown dialog lost the focus to another window (not to a message
// box of its own, nor during a pick on the drawing): the dialog then closes.
bool LostFocus(QDialog* dialog, QEvent* event, bool picking);
// A typed box for a decimal number, and a button, with their designer names.
TControlEdit* MakeNumberEdit(QWidget* parent, const QString& name, const QRect& geometry);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// Whether the box holds a number; if not, the user is told which box (by its name) and the
// box gets the focus.
bool CheckNumberEdit(TControlEdit* edit, const QString& name);

// The one dialog of its class for the whole program: made on first use and deleted when the
// application quits, so that it never outlives the widgets system; null from then on.
template <typename T>
T* SharedCADDialog(QPointer<T>& slot)
{
    static bool quitting = false;
    if (!slot && !quitting && !QCoreApplication::closingDown()) {
        slot = new T();
        T* dialog = slot;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, [dialog] {
            quitting = true;
            delete dialog;
        });
    }
    return slot;
}
