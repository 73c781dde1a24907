/*
 * Lends a pooled element to a property page and takes it back in a fixed order. Show sets m_page
 * and m_element together and Clear empties both, so between calls there is either a whole template
 * or none.
 */
#include "bulk/CTemplatePage.h"

#include "calc/CEleObjBuffer.h"
#include "model/CElementBase.h"
#include "pages/CreateEditForm.h"
#include "pages/TElementParamEdit.h"
#include "pages/TellPageFailure.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

CTemplatePage::~CTemplatePage()
{
    Clear();
}

TElementParamEdit* CTemplatePage::Show(int type, QWidget* host)
{
    Clear();
    std::unique_ptr<CElementBase> element = CEleObjBuffer::Instance().AcquireElement(type);
    if (!element)
        return nullptr;
    TElementParamEdit* page = CreateEditForm(type, host);
    if (!page) {
        // The element is not in m_element yet, so Clear would not find it; it has to go back to
        // the pool here.
        CEleObjBuffer::Instance().ReleaseElement(std::move(element));
        return nullptr;
    }
    element->Node = nullptr;
    element->SetDefaults();
    m_element = std::move(element);
    m_page = page;
    m_type = type;
    if (host) {
        QLayout* layout = host->layout();
        if (!layout) {
            layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(page);
    }
    page->Element = m_element.get();
    page->LoadData();
    page->show();
    return page;
}

bool CTemplatePage::Save()
{
    // Having no template counts as saved, so a caller that needs one must check Element() itself.
    if (!m_page || !m_element)
        return true;
    return TellPageFailure([this] { m_page->SaveData(); });
}

void CTemplatePage::Clear()
{
    // The page first: while it lives it may write into the element.
    if (m_page) {
        // Unlinked before the delete, so that code running while the page is destroyed finds no
        // element.
        m_page->Element = nullptr;
        delete m_page;
        m_page = nullptr;
    }
    if (m_element)
        CEleObjBuffer::Instance().ReleaseElement(std::move(m_element));
    m_type = -1;
}
