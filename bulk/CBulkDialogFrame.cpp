#include "bulk/CBulkDialogFrame.h"

#include "app/controls/CWholeNames.h"
#include "app/controls/TCheckTreeView.h"
#include "app/controls/TPopupTree.h"
#include "bulk/CBulkTree.h"
#include "model/CNodeFilter.h"
#include "model/CTreeItem.h"

#include <QDialog>
#include <QPalette>
#include <QVBoxLayout>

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

TCheckTreeView* CBulkDialogFrame::CheckTree(QWidget* group, const QString& name)
{
    auto* tree = new TCheckTreeView(group);
    tree->setObjectName(name);
    tree->ApplyToParent = true;
    tree->ApplyToChild = true;
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CWholeNames::Attach(tree);
    (new QVBoxLayout(group))->addWidget(tree);
    return tree;
}

void CBulkDialogFrame::FillUnticked(TCheckTreeView& tree, int type)
{
    CBulkTree::Fill(tree, CNodeFilter(type), -1, [&tree](QTreeWidgetItem* parent, const CTreeItem& source) {
        return tree.AddItem(parent, source.Text(), 0);
    });
    CBulkTree::UntickAll(tree);
    tree.expandAll();
}

void CBulkDialogFrame::RefreshMainWindow()
{
    TPopupTree& dropDown = TPopupTree::SharedPopupTree();
    dropDown.hide();
    dropDown.clear();
    CBulkTree::ReloadMainTree();
}
