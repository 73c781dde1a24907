#include "widgets/DialogFace.h"

#include <QWidget>

QColor ColorFromBgr(unsigned bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void ApplyDialogFace(QWidget* widget)
{
    constexpr unsigned kFace = 15658211;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromBgr(kFace));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
