#pragma once
#include "platform/ui/TProgramDialog.h"

class QComboBox;
class QLabel;
class TBMPButton;

// The dialog "大楼旋转": the clockwise turn in degrees, typed or chosen among the multiples of 45.
// "确定" accepts (mrOk) only a number above zero; zero, a negative number and a text that is not
// wholly a number are refused with "禁止输入负数或为零" and the dialog stays open. "取消" closes
// with mrCancel.
class TBuildingRotating : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBuildingRotating(QWidget* parent = nullptr);

    // The turn typed, when it is a number (checked by Button1Click before the dialog accepts).
    double Angle() const;

    void Button1Click();

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    TBMPButton* Button1;
    TBMPButton* Button2;
};
