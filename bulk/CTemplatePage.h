#pragma once
#include <memory>

class CElementBase;
class QWidget;
class TElementParamEdit;

// The template of a bulk add: a property page of one element type hosted in a widget of the dialog,
// showing an element object taken from the pool, set to its defaults and bound to no node. The
// values the user types go into that element only. The element goes back to the pool when the next
// template replaces it or the holder ends, always after its page is gone, so no page can write
// into an element the pool has handed on.
class CTemplatePage
{
public:
    CTemplatePage() = default;
    ~CTemplatePage();
    CTemplatePage(const CTemplatePage&) = delete;
    CTemplatePage& operator=(const CTemplatePage&) = delete;

    // Replaces the page and element with fresh ones of the type, shown in the host (laid out to
    // fill it); null for a type without a page.
    TElementParamEdit* Show(int type, QWidget* host);
    // Copies the page's controls into the template element; false, with the box that cannot be
    // stored named to the user, when one is refused.
    bool Save();
    // Deletes the page and gives the element back.
    void Clear();

    TElementParamEdit* Page() const { return m_page; }
    CElementBase* Element() const { return m_element.get(); }
    int Type() const { return m_type; }

private:
    TElementParamEdit* m_page = nullptr;
    std::unique_ptr<CElementBase> m_element;
    int m_type = -1;
};
