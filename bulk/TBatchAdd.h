#pragma once
#include "bulk/CTemplatePage.h"

#include "platform/ui/TProgramDialog.h"
#include <QList>

class QLabel;
class QPushButton;
class TCheckTreeView;
class TPageTabs;

// The dialog "添加房间元素": one new element of the kind of the chosen page, with the values of the
// page's template (a property page of that kind on a pooled element set to its defaults), under
// every ticked parent: a room, or for windows and doors the wall, for sky windows the roof. The
// tree shows the parents of the page's kind, so choosing another page refills it and loses the
// ticks. Elements that would have no area, and a second load of a kind into rooms that hold one
// (CBatchElementAdd::AcceptSecondOfKind), are named in a question first. The add is one edit; after
// it the tree is unticked, keeping the items the user expanded or collapsed, and the template keeps
// its values for the next add.
class TBatchAdd : public TProgramDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = 25;

    explicit TBatchAdd(QWidget* owner = nullptr);

    // The tab caption of a page, the element type it adds and the type of the parents it adds
    // under; "" and -1 outside 0..PageCount-1.
    static QString PageCaption(int page);
    static int AddedType(int page);
    static int ParentType(int page);

    // Shows the template of the active page and refills the tree, nothing ticked.
    void FormShow();
    // Another page chosen.
    void AdvPageControl4Change();
    // Any page's "添加".
    void Button1Click();
    // Any page's "关闭" (also Escape and the title bar's close button).
    void Button6Click();

    QPushButton* AddButton(int page) const { return m_addButtons.value(page); }
    QPushButton* CloseButton(int page) const { return m_closeButtons.value(page); }
    const CTemplatePage& Template() const { return m_template; }

    QLabel* Label23;
    TCheckTreeView* CheckTreeView1;
    TPageTabs* AdvPageControl4;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ShowTemplatePage();

    CTemplatePage m_template;
    QList<QWidget*> m_hosts;
    QList<QPushButton*> m_addButtons;
    QList<QPushButton*> m_closeButtons;
};
