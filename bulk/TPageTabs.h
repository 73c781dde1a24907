#pragma once
#include <QList>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QStackedWidget;

// Pages under tabs that wrap into several rows, so that many pages stay reachable at a glance
// without scrolling the tab bar.
class TPageTabs : public QWidget
{
    Q_OBJECT
public:
    explicit TPageTabs(int tabsPerRow, QWidget* parent = nullptr);

    // Appends the page under a new tab; answers its index.
    int AddPage(QWidget* page, const QString& caption);
    int Count() const;
    QWidget* Page(int index) const;
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    // Shows or hides the page's tab; the tabs shown close up in their order. A current page hidden
    // gives way to the first page shown.
    void SetPageVisible(int index, bool visible);
    bool IsPageVisible(int index) const;

signals:
    void CurrentChanged(int index);

private:
    void PlaceTabs();

    int m_tabsPerRow;
    QGridLayout* m_tabs;
    QButtonGroup* m_group;
    QStackedWidget* m_stack;
    QList<bool> m_hidden; // by page
};
