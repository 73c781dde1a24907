#include "pages/TBuildingForm.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CBuilding.h"
#include "model/CBuildingRotation.h"
#include "model/CEleAttrs.h"
#include "model/CNodeData.h"
#include "model/ValueRuleText.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageControls.h"
#include "pages/CPageNumbers.h"
#include "pages/CPageScheduleFrame.h"
#include "pages/CPageWinterOption.h"
#include "pages/PageDesignType.h"
#include "pages/TBuildingRotating.h"
#include "pages/TellPageFailure.h"
#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <algorithm>

namespace {
constexpr int kBuildingLevel = 1; // the material preview of a whole building
constexpr int kAboveGround = 0;
constexpr int kBelowGround = 1;

// The building's turn as it was given: 90, 22.5.
QString TurnText(double degrees)
{
    constexpr int kDecimals = 6;
    return ValueRuleText::Fixed(degrees, kDecimals);
}

// A statistic over the storeys and rooms; 0 for an element without a data set (no project).
template <typename Query> double Statistic(CBuilding& building, Query query)
{
    return building.m_Query ? query() : 0;
}
} // namespace

CBuilding* TBuildingForm::Building() const
{
    return dynamic_cast<CBuilding*>(Element);
}

void TBuildingForm::LoadData()
{
    TElementParamEdit::LoadData();
    CBuilding* building = Building();
    if (!building)
        return;
    CLoadingScope loading(*this);
    m_designType = PageDesignType();
    const bool heating = IsHeatingDesignType(m_designType);

    const double overGround = building->m_Query ? building->GetBuildingArea(kAboveGround) : building->OverGroundBuildingArea;
    const double belowGround =
        building->m_Query ? building->GetBuildingArea(kBelowGround) : building->BelowGroundBuildingArea;
    // At least its storeys' height is shown, but only a height typed is stored: a look writes nothing.
    const double height =
        building->m_Query ? std::max(building->BuildingHeight, building->GetStoreyHeightSum(kAboveGround)) : building->BuildingHeight;
    CPageNumbers::Show(ControlEdit1, building->GroundArea);
    CPageNumbers::Show(ControlEdit2, overGround);
    CPageNumbers::Show(ControlEdit3, belowGround);
    CPageNumbers::Show(ControlEdit4, height);

    CPageNumbers::Show(Edit_SiloTemperature, building->SiloTemperature);
    Edit_SiloTemperature->setVisible(m_designType >= 6);
    Label9->setVisible(m_designType >= 6);
    ShowRotation();
    // To the hundredth, as the storeys show theirs: 898.56 m^2 is no 899.
    CPageNumbers::Show(ControlEdit8, Statistic(*building, [&] { return building->GetRoomArea(-1); }));
    // One decimal, as the building height beside it: storeys of 3.3 m must not read as 7.
    lbl1->setText(QStringLiteral("地上楼层总高度:") + QString::number(Statistic(*building, [&] {
                      return building->GetStoreyHeightSum(kAboveGround);
                  }), 'f', 1));
    lbl1->setStyleSheet(QString());

    CheckBox2->setChecked(building->IsWinter_Heat_Transfer == 1);
    CheckBox1->setChecked(building->IsWinterHeatRebateCoefficient == 1);
    CheckBox3->setChecked(building->IsHeating_Flood_Solar == 1);
    Panel2->setVisible(!heating);
    Panel3->setVisible(!heating);
    Panel4->setVisible(heating);
    Label8->setText(heating ? QStringLiteral("采暖面积(m^2):") : QStringLiteral("空调面积(m^2):"));
    GroupBox2_Pump->setVisible(m_designType == 3);

    CPageNumbers::Show(edt_WaterYield, building->WaterYield);
    CPageNumbers::Show(edt_WaterPumpTemRise, building->WaterPumpTemRise);
    CPageNumbers::Show(edt_WaterPipeTemRise, building->WaterPipeTemRise);
    schdlfrm1->SetElement(building, QStringLiteral("Water_Time"));
    schdlfrm1->LoadNames();
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Show(building->Coord);
    layout()->activate();
    adjustSize();
}

void TBuildingForm::SaveData()
{
    TElementParamEdit::SaveData();
    CBuilding* building = Building();
    if (!building)
        return;
    // Every box is read before the building changes.
    const double ground = CPageNumbers::Real(ControlEdit1, QStringLiteral("占地面积(m^2)"));
    const double overGround =
        CPageNumbers::TypedOr(ControlEdit2, QStringLiteral("地上建筑面积(m^2)"), building->OverGroundBuildingArea);
    const double belowGround =
        CPageNumbers::TypedOr(ControlEdit3, QStringLiteral("地下建筑面积(m^2)"), building->BelowGroundBuildingArea);
    const double height = CPageNumbers::TypedOr(ControlEdit4, QStringLiteral("建筑总高度(m)"), building->BuildingHeight);
    const double silo = CPageNumbers::Real(Edit_SiloTemperature, QStringLiteral("建筑物内形成热压作用的竖井计算温度℃"));
    const double waterYield = CPageNumbers::Real(edt_WaterYield, QStringLiteral("水量(m^3/h)"));
    const double pumpRise =
        CPageNumbers::Real(edt_WaterPumpTemRise, QStringLiteral("水泵温升(℃)"));
    const double pipeRise =
        CPageNumbers::Real(edt_WaterPipeTemRise, QStringLiteral("水管温升(℃)"));

    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(building->Coord);
    building->GroundArea = ground;
    building->OverGroundBuildingArea = overGround;
    building->BelowGroundBuildingArea = belowGround;
    building->BuildingHeight = height;
    building->SiloTemperature = silo;
    building->IsWinter_Heat_Transfer = CPageControls::Flag(CheckBox2);
    building->IsWinterHeatRebateCoefficient = CPageControls::Flag(CheckBox1);
    building->IsHeating_Flood_Solar = CPageControls::Flag(CheckBox3);
    building->WaterYield = waterYield;
    building->WaterPumpTemRise = pumpRise;
    building->WaterPipeTemRise = pipeRise;
    building->Water_Time = schdlfrm1->Edit_ScheduleName->currentText();
}

void TBuildingForm::ShowRotation()
{
    if (const CBuilding* building = Building())
        Label10->setText(QStringLiteral("本大楼已经旋转%1度").arg(TurnText(building->Direction_Angle)));
}

void TBuildingForm::BMPButton1Click()
{
    CBuilding* building = Building();
    if (!building || !ElementNode())
        return;
    TBuildingRotating dialog(window());
    if (dialog.exec() != mrOk)
        return;
    const double turn = dialog.Angle();
    CBuildingRotation::SResult result;
    // The turn is one edit: refused, none of it stands, which the cause alone does not say.
    QString failure;
    if (!TellPageFailure([&] { result = CBuildingRotation::Rotate(*building, turn); }, &failure)) {
        if (!failure.isEmpty())
            CTool::Current().ShowMessage(
                QStringLiteral("大楼没有旋转，仍为已经旋转%1度，工程未作任何修改：\n%2")
                    .arg(TurnText(building->Direction_Angle), failure));
        return;
    }
    ShowRotation();
    if (!result.Skipped.isEmpty())
        CTool::Current().ShowMessage(QStringLiteral("以下围护结构的朝向或偏角无效，未随大楼旋转：\n") +
                                     result.Skipped.join(QLatin1Char('\n')));
}

void TBuildingForm::Add_StoreyClick()
{
    AddInSeries(QStringLiteral("Storey"));
}

void TBuildingForm::BMPButton3Click()
{
    PreviewMaterials(kBuildingLevel);
}

void TBuildingForm::CheckBox2Click()
{
    CPageWinterOption::Push(*this, CheckBox2, CWinterOptionPushDown::EOption::WinterHeatTransfer);
}

void TBuildingForm::CheckBox1Click()
{
    CPageWinterOption::Push(*this, CheckBox1, CWinterOptionPushDown::EOption::HeatRebate);
}

void TBuildingForm::CheckBox3Click()
{
    CPageWinterOption::Push(*this, CheckBox3, CWinterOptionPushDown::EOption::FloodSolar);
}

void TBuildingForm::RaiseToStoreyAreaSum(TControlEdit* box, int filter)
{
    CBuilding* building = Building();
    if (!building || !building->m_Query)
        return;
    TellPageFailure([&] {
        const double sum = building->GetStoreyAreaSum(filter);
        if (EleAttrReadReal(box->text()) < sum) {
            CPageNumbers::Show(box, sum);
        }
    });
}

void TBuildingForm::ControlEdit2Exit()
{
    RaiseToStoreyAreaSum(ControlEdit2, kAboveGround);
}

void TBuildingForm::ControlEdit3Exit()
{
    RaiseToStoreyAreaSum(ControlEdit3, kBelowGround);
}

void TBuildingForm::ControlEdit4Exit()
{
    CBuilding* building = Building();
    if (!building || !building->m_Query)
        return;
    TellPageFailure([&] {
        const bool low = ControlEdit4->AsDouble() < building->GetStoreyHeightSum(kAboveGround);
        lbl1->setStyleSheet(low ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    });
}

void TBuildingForm::schdlfrm1FlatButton1Click()
{
    CPageScheduleFrame::RunPicker(schdlfrm1, Building(), QStringLiteral("Water_Time"));
}
