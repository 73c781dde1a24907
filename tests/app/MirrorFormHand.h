#pragma once
#include "model/CNodeData.h"
#include "pages/TMirrorForm.h"
#include "widgets/CBulkTree.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// 房间镜像's dialog answered by hand: the source's row clicked, then 确定; where the dialog stays
// open (a question declined), 取消.
inline void MirrorFrom(TMirrorForm& form, const CNodeData* source)
{
    QTreeWidget& tree = *form.MirrorTreeView;
    for (QTreeWidgetItem* item : CBulkTree::Items(tree))
        if (CBulkTree::NodeOf(item) == source) {
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center());
        }
    QTest::mouseClick(form.MirrorOK, Qt::LeftButton);
    if (form.isVisible())
        QTest::mouseClick(form.MirrorCancel, Qt::LeftButton);
}
