#pragma once
#include "platform/ui/TProgramDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TBMPButton;

// "添加新材料": the name and category of a new construction record. The caller fills the
// categories of the library into CatergoryName, runs exec() and, on mrOk, takes both texts as
// typed (a category not in the list is accepted). An exactly empty name or category is refused
// here; blanks are the caller's to judge. Touches no database.
class TAddMaterial : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TAddMaterial(QWidget* owner = nullptr);

    void BMPButton2Click();
    void BMPButton1Click();
    void reject() override;

    QLabel* Label1;
    QLineEdit* NameEdit;
    QLabel* Label2;
    QComboBox* CatergoryName;
    TBMPButton* BMPButton2; // 确定
    TBMPButton* BMPButton1; // 取消
};
