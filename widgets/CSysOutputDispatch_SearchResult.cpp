/*
 * Looks the node up afresh on each click, so a line that outlives its node or tree does nothing.
 */
#include "widgets/CSysOutputDispatch_SearchResult.h"

#include "model/CNodeTreeView.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"

void CSysOutputDispatch_SearchResult::Dispatch()
{
    if (!CTreeView2DB::Exists())
        return;
    CNodeData* node = CTreeView2DB::Current().Root().FindNodeById(m_nodeId);
    if (!node || !node->TreeItem())
        return;
    CTreeItem* item = node->TreeItem();
    item->View()->Select(item);
}
