#pragma once
#include "pages/TElementParamEdit.h"

class CBuilding;
class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;
class TBMPButton;
class TControlEdit;
class TScheduleFram;

// The property page of a building (type 1): its areas and height against the sums of its storeys,
// the winter options it hands down to its storeys, rooms and inside walls, the pump and pipe data
// of the detailed cooling calculation, and the buttons that turn the building, add storeys in
// series and preview the constructions used.
//
// The areas above and below ground show at least the area sums of the storeys, the height at least
// the sum of the storey heights above ground. A winter option is handed down at once when the user
// ticks it (CWinterOptionPushDown); the building's own column, like every other, is stored by the
// commit. A page on a building without tree node (a bulk dialog's template) writes no other row.
class TBuildingForm : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TBuildingForm(QWidget* host = nullptr);

    void LoadData() override;
    // Every box is read before the building changes: one that holds no number raises
    // CPageInputError naming it. A box left as shown keeps the exact value it showed.
    void SaveData() override;

    CBuilding* Building() const;
    // Design type the page was laid out for by the last LoadData.
    int DesignType() const { return m_designType; }

    // Handlers of the page's controls.
    void BMPButton1Click(); // 大楼旋转
    void Add_StoreyClick(); // 批量添加楼层
    void BMPButton3Click(); // 材料预览
    void CheckBox2Click();  // 考虑冬季内墙传热
    void CheckBox1Click();  // 冬季热负荷折扣系数
    void CheckBox3Click();  // 地板辐射采暖
    void ControlEdit2Exit();
    void ControlEdit3Exit();
    void ControlEdit4Exit();
    void schdlfrm1FlatButton1Click();

    QGroupBox* GroupBox1_Building;
    TControlEdit* ControlEdit1; // 占地面积
    TControlEdit* ControlEdit2; // 地上建筑面积
    TControlEdit* ControlEdit3; // 地下建筑面积
    TControlEdit* ControlEdit4; // 建筑总高度
    QLabel* Label8;
    TControlEdit* ControlEdit8; // 空调面积 / 采暖面积, read only
    QLabel* lbl1;               // 地上楼层总高度

    QGroupBox* GroupBox2_Pump;
    TControlEdit* edt_WaterYield;
    TControlEdit* edt_WaterPumpTemRise;
    TControlEdit* edt_WaterPipeTemRise;
    TScheduleFram* schdlfrm1;

    QWidget* Panel5;
    QWidget* Panel2;
    QCheckBox* CheckBox2;
    QWidget* Panel3;
    QCheckBox* CheckBox1;
    QWidget* Panel4;
    QCheckBox* CheckBox3;
    TBMPButton* BMPButton1;
    TBMPButton* Add_Storey;
    TBMPButton* BMPButton3;
    QLabel* Label10; // 本大楼已经旋转%.0f度
    QLabel* Label9;
    TControlEdit* Edit_SiloTemperature;

private:
    void BuildControls();
    void ConnectHandlers();
    void ShowRotation();
    // The area box left below the storeys' sum (filter 0 above, 1 below ground) shows the sum.
    void RaiseToStoreyAreaSum(TControlEdit* box, int filter);

    int m_designType = 3;
};
