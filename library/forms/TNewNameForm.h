#pragma once
#include "platform/ui/TProgramDialog.h"

class QLabel;
class QLineEdit;
class TBMPButton;

// "请输入......": the name of a new record of a use library. The caller runs exec() and, on mrOk,
// takes NameEdit's text as typed. Only an exactly empty name is refused here (blanks pass); the
// close box and Escape answer mrCancel as 取消 does. Touches no database.
class TNewNameForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TNewNameForm(QWidget* owner = nullptr);

    void BMPButton2Click();
    void BMPButton1Click();
    void reject() override;

    QLabel* Label1;
    QLineEdit* NameEdit;
    TBMPButton* BMPButton2; // 确定
    TBMPButton* BMPButton1; // 取消
};
