#pragma once
#include <QWidget>

class CElementBase;
class CNodeData;
class CProjectLifecycleHostBase;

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
    // The control through which the page shows and edits the element's column; null where none
    // does, or where the page keeps the column itself.
    virtual QWidget* ColumnControl(const QString& /*column*/) const { return nullptr; }

    bool Loading() const { return m_loading; }
    // The tree node of Element; null without an element or for a template element of a bulk
    // dialog, which belongs to no node: pages then write no row but their element's.
    CNodeData* ElementNode() const;
    // The main window as the pages reach it; null without one (tests, tools).
    static CProjectLifecycleHostBase* MainWindow();
    // Enabled state of every control of the page (controls of a frame follow the frame).
    void SetControlsEnabled(bool enabled);

protected:
    // The material preview of the constructions used under Element: level 1 a building, 2 a
    // storey, 3 a room. Nothing for a template element; a failure is told.
    void PreviewMaterials(int level) const;
    // The main window's dialog that adds storeys (kind "Storey") or rooms ("Room") in series under
    // Element's node; once it has made them the node's tree items are built anew and opened one
    // level. Nothing for a template element or without a main window.
    void AddInSeries(const QString& kind);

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
