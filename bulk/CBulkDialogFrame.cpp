#include "bulk/CBulkDialogFrame.h"

#include "app/controls/TPopupTree.h"
#include "bulk/CBulkTree.h"

#include <QDialog>
#include <QPalette>

void CBulkDialogFrame::Apply(QDialog& dialog, int width, int height)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QPalette face = dialog.palette();
    face.setColor(QPalette::Window, QColor(0xE3, 0xEC, 0xEE)); // 15658211
    dialog.setPalette(face);
    dialog.setAutoFillBackground(true);
    dialog.setFixedSize(width, height);
}

void CBulkDialogFrame::RefreshMainWindow()
{
    TPopupTree& dropDown = TPopupTree::SharedPopupTree();
    dropDown.hide();
    dropDown.clear();
    CBulkTree::ReloadMainTree();
}
