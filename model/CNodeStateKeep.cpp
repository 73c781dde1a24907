#include "model/CNodeStateKeep.h"

#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"

namespace {
template <typename Visit>
void EachItem(CTreeItem* item, const Visit& visit)
{
    visit(item);
    for (int i = 0; i < item->Count(); ++i)
        EachItem(item->Item(i), visit);
}

template <typename Visit>
void EachItem(CNodeTreeView& view, const Visit& visit)
{
    for (int i = 0; i < view.TopCount(); ++i)
        EachItem(view.TopItem(i), visit);
}
} // namespace

CNodeStateKeep::CNodeStateKeep(EKeep keep)
    : m_keepSelection(keep != EKeep::Rows), m_keepRows(keep != EKeep::Selection)
{
    m_ids.fill(-1);
    if (!CTreeView2DB::Exists())
        return;
    CTreeView2DB& store = CTreeView2DB::Current();
    if (CProjectTreeHostBase* host = store.Host())
        m_view = host->MainTreeView();
    CNodeData* node = m_view && m_view->Selected() ? m_view->Selected()->Node() : nullptr;
    if (!node)
        node = &store.Root();
    int slot = 0;
    for (; node && slot < Slots - 1; ++slot, node = node->Parent())
        m_ids[static_cast<size_t>(slot)] = node->NodeId();
    m_ids[static_cast<size_t>(slot)] = -1;
    if (!m_view || !m_keepRows)
        return;
    EachItem(*m_view, [this](CTreeItem* item) {
        if (item->Expanded() && item->Node())
            m_expanded.insert(item->Node()->NodeId());
    });
    m_view->BeginUpdate();
}

CNodeStateKeep::~CNodeStateKeep()
{
    if (m_view && !m_expanded.empty())
        EachItem(*m_view, [this](CTreeItem* item) {
            if (item->Node() && !item->Expanded() && m_expanded.count(item->Node()->NodeId()))
                m_view->Expand(item);
        });
    if (m_keepSelection && CTreeView2DB::Exists()) {
        CNodeData& root = CTreeView2DB::Current().Root();
        CTreeItem* item = nullptr;
        for (int id : m_ids) {
            if (id == -1)
                break;
            const CNodeData* node = root.FindNodeById(id);
            if (node && node->TreeItem()) {
                item = node->TreeItem();
                break;
            }
        }
        if (!item)
            item = root.TreeItem();
        if (item)
            item->View()->Select(item);
    }
    if (m_view && m_keepRows)
        m_view->EndUpdate();
}
