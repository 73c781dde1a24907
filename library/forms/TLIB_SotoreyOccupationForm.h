#pragma once
#include "library/forms/TLIB_OccupationFormBase.h"

class QLabel;
class TBMPButton;

// "楼层用途": the editor of the storey-use library (kind code 18). A failure while writing a record
// is shown with the database's own message. Closing empties the storey-use name list.
class TLIB_SotoreyOccupationForm : public TLIB_OccupationFormBase
{
    Q_OBJECT
public:
    explicit TLIB_SotoreyOccupationForm(QWidget* owner = nullptr);

    // Leaving a record writes it back. A project record offers 添加, 更名 and 删除, another one
    // 拷贝; any other node offers none and forgets the shown record. Without a project none is
    // offered and the note is hidden.
    void MetrailTreeChange() override;

    void Button1Click();     // 添加
    void Button5Click();     // 更名
    void Button2Click();     // 删除
    void Button3Click();     // 拷贝
    void BtnGuideClick();    // 导入
    void BtnExportClick();   // 导出
    void FlatButton2Click(); // 确定

    TBMPButton* Button1;
    TBMPButton* Button5;
    TBMPButton* Button2;
    TBMPButton* Button3;
    TBMPButton* BtnGuide;
    TBMPButton* BtnExport;
    TBMPButton* FlatButton2; // 确定
    TBMPButton* BMPButton1;  // 取消
    QLabel* Label27;

protected:
    void SaveFailed(const Exception& failure) override;
    void Closed() override;
};
