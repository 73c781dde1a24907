#include "cad/forms/CADDialogLook.h"

#include "app/controls/TControlEdit.h"
#include "platform/core/CTool.h"

#include <QDialog>
#include <QPainter>

void ApplyCADDialogLook(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    dialog->setAutoFillBackground(true);
    QPalette shade = dialog->palette();
    shade.setColor(QPalette::Window, QColor(0xE3, 0xEB, 0xEE)); // 15658211
    dialog->setPalette(shade);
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

TControlEdit* MakeNumberEdit(QWidget* parent, const QRect& geometry)
{
    auto* edit = new TControlEdit(parent);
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
