#pragma once
#include <QApplication>
#include <QPointer>

class QDialog;
class QPainter;
class TControlEdit;

// The look of the borderless drawing settings dialogs: the light grey-blue face (15658211),
// "宋体" at 13 pixels, no title bar.
void ApplyCADDialogLook(QDialog* dialog);
// Their frame: a blue line round the whole dialog.
void PaintCADDialogFrame(QDialog* dialog);
// A typed box for a decimal number.
TControlEdit* MakeNumberEdit(QWidget* parent, const QRect& geometry);
// Whether the box holds a number; if not, the user is told which box (by its name) and the
// box gets the focus.
bool CheckNumberEdit(TControlEdit* edit, const QString& name);

// The one dialog of its class for the whole program: made on first use and deleted when the
// application quits, so that it never outlives the widgets system.
template <typename T>
T* SharedCADDialog(QPointer<T>& slot)
{
    if (!slot) {
        slot = new T();
        T* dialog = slot;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, [dialog] { delete dialog; });
    }
    return slot;
}
