/*
 * Switches the mouse grab of a drop-down tree on and off as it is shown, entered, left and hidden.
 * No state is kept here: the tree's visibility and QWidget::mouseGrabber() decide what each call
 * does.
 */
#include "widgets/CDropDownCapture.h"

#include "platform/ui/CDoubleClickRest.h"

#include <QAbstractScrollArea>
#include <QWidget>

void CDropDownCapture::MakeDropDown(QAbstractScrollArea* tree)
{
    tree->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    tree->setFrameStyle(QFrame::Box | QFrame::Plain);
    tree->setLineWidth(1);
    CDoubleClickRest::TreatAsPopup(tree);
    tree->hide();
}

void CDropDownCapture::Shown(QAbstractScrollArea* tree)
{
    tree->viewport()->grabMouse();
    tree->activateWindow();
    tree->setFocus();
}

void CDropDownCapture::Hiding(QAbstractScrollArea* tree)
{
    // Another widget may hold the grab by now; it is left alone.
    if (QWidget::mouseGrabber() == tree->viewport())
        tree->viewport()->releaseMouse();
}

void CDropDownCapture::PointerEntered(QAbstractScrollArea* tree)
{
    Hiding(tree);
}

void CDropDownCapture::PointerLeft(QAbstractScrollArea* tree)
{
    if (tree->isVisible())
        tree->viewport()->grabMouse();
}

bool CDropDownCapture::IsOutside(const QAbstractScrollArea* tree, int viewportX, int viewportY)
{
    // The frame lies outside the viewport, so with a 1 pixel border the viewport point (-1, -1)
    // becomes (0, 0) and counts as inside.
    const QPoint at = tree->viewport()->mapTo(tree, QPoint(viewportX, viewportY));
    return at.x() < 0 || at.y() < 0 || at.x() > tree->width() || at.y() > tree->height();
}
