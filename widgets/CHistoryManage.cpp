/*
 * Keeps the history as a stack in a fixed array: Push adds at the end and Back takes from there,
 * looking each id up in the tree.
 */
#include "widgets/CHistoryManage.h"

#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"

#include <algorithm>

CHistoryManage& CHistoryManage::Instance()
{
    static CHistoryManage instance;
    return instance;
}

void CHistoryManage::Push(CTreeItem* item)
{
    if (m_navigating || !item || !item->Node())
        return;
    if (m_count == Capacity) {
        // With 20 ids held, those at 1 to 19 move to 0 to 18 and the new one goes to 19.
        std::copy(m_ids + 1, m_ids + Capacity, m_ids);
        m_count = Capacity - 1;
    }
    m_ids[m_count++] = item->Node()->NodeId();
    m_justPushed = true;
}

CTreeItem* CHistoryManage::Back(CNodeData& root)
{
    // After A, B, C the first Back drops C and returns B; a second one without a Push between
    // returns A.
    if (m_justPushed) {
        m_justPushed = false;
        if (m_count > 0)
            --m_count;
    }
    while (m_count > 0) {
        --m_count;
        CNodeData* node = root.FindNodeById(m_ids[m_count]);
        if (node && node->TreeItem())
            return node->TreeItem();
    }
    return nullptr;
}

CTreeItem* CHistoryManage::Back()
{
    if (!CTreeView2DB::Exists())
        return nullptr;
    return Back(CTreeView2DB::Current().Root());
}

void CHistoryManage::Clear()
{
    m_justPushed = false;
    m_count = 0;
}
