#include "cad/forms/CADDialogLook.h"

#include "cad/forms/ICADModelingWindow.h"
#include "platform/core/CTool.h"
#include "widgets/DialogFace.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPushButton>

void ApplyCADDialogFace(QWidget* dialog)
{
    ApplyDialogFace(dialog);
}

void ApplyCADDialogLook(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ApplyCADDialogFace(dialog);
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(13);
    dialog->setFont(face);
}

void PaintCADDialogFrame(QDialog* dialog)
{
    QPainter painter(dialog);
    painter.setPen(QColor(0, 0, 255));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(dialog->rect().adjusted(0, 0, -1, -1));
}

namespace {
// Moves the dialog under another parent where it stood; the hiding this brings is no leaving.
void Reparent(QDialog* dialog, QWidget* parent)
{
    static const char* const moving = "didivovReparenting";
    if (dialog->property(moving).toBool())
        return;
    dialog->setProperty(moving, true);
    const QPoint at = dialog->pos();
    dialog->setParent(parent, dialog->windowFlags());
    dialog->move(at);
    dialog->setProperty(moving, false);
}
} // namespace

void ShowBesideWindow(QDialog* dialog, ICADModelingWindow* window)
{
    auto* owner = dynamic_cast<QWidget*>(window);
    if (owner && dialog->parentWidget() != owner)
        Reparent(dialog, owner);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void LeaveWindow(QDialog* dialog)
{
    if (dialog->parentWidget())
        Reparent(dialog, nullptr);
}

bool LostFocus(QDialog* dialog, QEvent* event, bool picking)
{
    if (event->type() != QEvent::ActivationChange || !dialog->isVisible() || dialog->isActiveWindow() || picking)
        return false;
    // The modelling window runs modal itself; any other modal widget is a question the dialog asked.
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == dialog->parentWidget();
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

TControlEdit* MakeNumberEdit(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* edit = new TControlEdit(parent);
    edit->setObjectName(name);
    edit->SetControlMode(MFLOAT);
    edit->setGeometry(geometry);
    return edit;
}

bool CheckNumberEdit(TControlEdit* edit, const QString& name)
{
    if (edit->HoldsValidValue())
        return true;
    CTool::Current().ShowMessageBox(QStringLiteral("提示"), QStringLiteral("请在“%1”中输入数值。").arg(name),
                                    6, 0);
    edit->setFocus();
    return false;
}
