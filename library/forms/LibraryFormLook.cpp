#include "library/forms/LibraryFormLook.h"

#include <QDialog>

void ApplyLibraryFormLook(QDialog* form)
{
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form->setAutoFillBackground(true);
    QPalette shade = form->palette();
    shade.setColor(QPalette::Window, QColor(0xE3, 0xEB, 0xEE)); // 15658211
    form->setPalette(shade);
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(12);
    form->setFont(face);
}
