#pragma once
#include "widgets/CBulkTree.h"
#include "widgets/TCheckTreeView.h"

// The item of a bulk dialog's check tree that stands for the node; null when the tree has none.
inline QTreeWidgetItem* ItemOf(const QTreeWidget& tree, const CNodeData* node)
{
    for (QTreeWidgetItem* item : CBulkTree::Items(tree))
        if (CBulkTree::NodeOf(item) == node)
            return item;
    return nullptr;
}

// Ticks the node's item as a click would: its subtree with it, its ancestors recomputed.
inline void Tick(TCheckTreeView& tree, const CNodeData* node)
{
    tree.SetCheck(ItemOf(tree, node), false);
}

inline int TickState(const QTreeWidget& tree, const CNodeData* node)
{
    return TCheckTreeView::State(ItemOf(tree, node));
}
