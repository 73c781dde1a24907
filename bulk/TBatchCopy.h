#pragma once
#include "platform/ui/TProgramDialog.h"

class QCheckBox;
class QPushButton;
class TCheckTreeView;

// The dialog "复制房间": copies every ticked room, with all its elements, into every ticked storey
// in one edit ("仅复制对应楼层": only into the storey it sits in). "复制" keeps every direction; the
// two mirror buttons (never shown) would mirror the copies. The dialog stays open; it says
// "复制成功!" only when a room was copied, and leaves the ticks when nothing was.
class TBatchCopy : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBatchCopy(QWidget* owner = nullptr);

    // Fills both trees, nothing ticked, everything expanded.
    void FormShow();
    // The copy buttons; mode is the button's Tag: 0 plain copy, 1 north-south, 2 east-west mirror.
    void Button4Click(int mode);
    // "关闭" (also Escape and the title bar's close button).
    void Button3Click();

    TCheckTreeView* CheckTreeView2;
    TCheckTreeView* CheckTreeView5;
    QCheckBox* CheckBox1;
    QPushButton* Button4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};
