#include "widgets/CContentWidth.h"

#include <QWidget>

bool CContentWidth::Take(QWidget& widget, int width)
{
    if (widget.window()->isVisible())
        return false;
    if (width != widget.minimumWidth()) {
        widget.setMinimumWidth(width);
        widget.updateGeometry();
    }
    return true;
}
