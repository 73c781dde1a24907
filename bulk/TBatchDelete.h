#pragma once
#include "platform/ui/TProgramDialog.h"
#include <memory>

class CNodeStateKeep;
class QPushButton;
class TCheckTreeView;

// The dialog "删除房间": deletes every ticked room with everything below it (ticking a storey or
// building ticks its rooms; the storey itself stays) by the tree's one delete (CNodeDeletion), after
// a question naming them, in one edit. The
// dialog stays open with the tree refilled; "关闭" refreshes the main window, where the node that
// was selected, or when it went with a room its deepest surviving ancestor, is selected.
class TBatchDelete : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBatchDelete(QWidget* owner = nullptr);
    ~TBatchDelete() override;

    // Fills the tree with the project's rooms, nothing ticked, everything expanded.
    void FormShow();
    // "删除".
    void Button2Click();
    // "关闭" (also Escape and the title bar's close button).
    void Button3Click();

    TCheckTreeView* CheckTreeView2;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<CNodeStateKeep> m_mainSelection;
};
