#pragma once
#include <QWidget>

class CElementBase;
class TScheduleFram;

// Base of the property pages: a borderless child of the property-page area that shows one element
// and copies its controls back. Pages read and write the element object only; the page cycle writes
// the element's row. While LoadData fills the controls the page is loading: a handler that would
// change the element, other rows or the database does nothing then, so showing never writes data.
class TElementParamEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TElementParamEdit(QWidget* host = nullptr);

    // The element shown; not owned. Set before every LoadData; null only while the page is unused.
    CElementBase* Element = nullptr;

    // Overrides call the base first. Load shows Element in the controls; Save copies the controls
    // into Element (no database write).
    virtual void LoadData() {}
    virtual void SaveData() {}

    bool Loading() const { return m_loading; }
    // Enabled state of every control of the page (controls of a frame follow the frame).
    void SetControlsEnabled(bool enabled);

protected:
    // Ties a schedule frame of the page to it: before the frame's button opens the schedule manager
    // the page is committed (by the main window for an element of the tree, into the element only
    // otherwise), and afterwards the page shows its element again.
    void LinkScheduleFrame(TScheduleFram* frame);

    // Raises the loading flag for its lifetime (nesting keeps it raised until the outer one ends).
    class CLoadingScope
    {
    public:
        explicit CLoadingScope(TElementParamEdit& page) : m_page(page), m_was(page.m_loading) { m_page.m_loading = true; }
        ~CLoadingScope() { m_page.m_loading = m_was; }
        CLoadingScope(const CLoadingScope&) = delete;
        CLoadingScope& operator=(const CLoadingScope&) = delete;

    private:
        TElementParamEdit& m_page;
        bool m_was;
    };

private:
    bool m_loading = false;
};

// The page that holds the widget (the widget itself, or its nearest ancestor page); null when none.
TElementParamEdit* OwningPage(QWidget* widget);
