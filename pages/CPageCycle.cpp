#include "pages/CPageCycle.h"

#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "pages/TElementParamEdit.h"

CPageCycle::CPageCycle(QWidget* host, Factory factory) : m_host(host), m_factory(std::move(factory)) {}

TElementParamEdit* CPageCycle::GetNodeEditForm(CTreeItem* item)
{
    if (!item || !item->Node())
        return nullptr;
    const int type = CElementManage::ImageIndexToType(item->ImageIndex());
    if (type < 0 || type >= static_cast<int>(m_slots.size()))
        return nullptr;
    TElementParamEdit*& page = m_slots[static_cast<size_t>(type)];
    if (!page && m_factory)
        page = m_factory(type, m_host);
    if (page)
        page->Element = item->Node()->LoadElement();
    return page;
}

TElementParamEdit* CPageCycle::ShowElementEditor(CTreeItem* item)
{
    HideCurrent();
    TElementParamEdit* page = GetNodeEditForm(item);
    if (!page)
        return nullptr;
    page->LoadData();
    page->show();
    m_current = page;
    page->SetControlsEnabled(item->Node()->IsActive());
    return page;
}

void CPageCycle::CommitCurrentEditor()
{
    if (!m_current)
        return;
    m_current->SaveData();
    if (m_current->Element)
        m_current->Element->UpdateRecord();
}

void CPageCycle::HideCurrent()
{
    if (m_current)
        m_current->hide();
    m_current = nullptr;
}
