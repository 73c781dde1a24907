#include "library/forms/LibraryFormLook.h"

#include "widgets/DialogFace.h"

#include <QDialog>

void ApplyLibraryFormLook(QDialog* form)
{
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogFace(form);
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(12);
    form->setFont(face);
}
