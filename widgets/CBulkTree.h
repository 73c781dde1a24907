#pragma once
#include <QList>
#include <functional>

class CNodeData;
class CNodeFilter;
class CTreeItem;
class QTreeWidget;
class QTreeWidgetItem;
class TCheckTreeView;

// The project tree copied into the tree widget of a bulk-editing or calculation dialog: the
// project item and the nodes the filter lets through, each widget item carrying its node. The
// dialogs are modal, so the copy never outlives the nodes it points to.
class CBulkTree
{
public:
    // Makes the widget item of a view item under the parent (a top-level item for null).
    using ItemMaker = std::function<QTreeWidgetItem*(QTreeWidgetItem* parent, const CTreeItem& source)>;

    // Clears the widget and fills it from the open project's tree. With expandType 0 or above, the
    // project item and the items of types below expandType are expanded (folders always), as
    // CTreeView2DB::ExpandTreeToLevel does; with -1 nothing is.
    static void Fill(QTreeWidget& tree, const CNodeFilter& filter, int expandType, const ItemMaker& make);
    // The node of an item; null for none.
    static CNodeData* NodeOf(const QTreeWidgetItem* item);
    // Every item of the widget in tree order (pre-order), the first top-level item first.
    static QList<QTreeWidgetItem*> Items(const QTreeWidget& tree);
    // The nodes of the type whose items are ticked (state 1), breadth first from the first
    // top-level item: the order in which the bulk dialogs act on them.
    static QList<CNodeData*> TickedNodes(const QTreeWidget& tree, int type);
    // Unticks the first top-level item and every item below it.
    static void UntickAll(TCheckTreeView& tree);
};
