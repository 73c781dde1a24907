#include "bulk/CBulkDialogFrame.h"

#include "model/CNodeFilter.h"
#include "model/CNodeStateKeep.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CBulkTree.h"
#include "widgets/CWholeNames.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TPopupTree.h"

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
    ReloadMainTree();
}

void CBulkDialogFrame::ReloadMainTree()
{
    if (CSystemGlobalData::Exists())
        if (CProjectLifecycleHostBase* host = CSystemGlobalData::Current().Host())
            host->RefreshMainWindow();
    if (!CTreeView2DB::Exists())
        return;
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    if (!host || !host->MainTreeView())
        return;
    CNodeStateKeep keep;
    host->ReloadTreeView();
}
