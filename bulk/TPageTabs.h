#pragma once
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

signals:
    void CurrentChanged(int index);

private:
    int m_tabsPerRow;
    QGridLayout* m_tabs;
    QButtonGroup* m_group;
    QStackedWidget* m_stack;
};
