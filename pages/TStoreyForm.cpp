#include "pages/TStoreyForm.h"

#include "model/CEleAttrs.h"
#include "model/CNodeData.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageControls.h"
#include "pages/CPageNumbers.h"
#include "pages/CPageWinterOption.h"
#include "pages/PageDesignType.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TellPageFailure.h"
#include "platform/core/CTool.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QLabel>

namespace {
constexpr int kStoreyLevel = 2; // the material preview of one storey
} // namespace

CStorey* TStoreyForm::Storey() const
{
    return dynamic_cast<CStorey*>(Element);
}

void TStoreyForm::LoadData()
{
    TElementParamEdit::LoadData();
    CStorey* storey = Storey();
    if (!storey)
        return;
    CLoadingScope loading(*this);
    m_designType = PageDesignType();
    const bool heating = IsHeatingDesignType(m_designType);
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Show(storey->Coord);
    Check_IsACStorey->setChecked(storey->IsACStorey == 1);
    Check_IsHeatingStorey->setChecked(storey->IsHeatingStorey == 1);
    Check_IsBelowGroundStorey->setChecked(storey->IsBelowGroundStorey == 1);

    CPageNumbers::Show(Edit_StoreyHeight, storey->StoreyHeight);
    // Without a project (a page shown alone) there are no rooms to count.
    CPageNumbers::Show(Edit_StoreyArea, storey->m_Query ? storey->GetBuildingArea() : storey->StoreyArea);
    ControlEdit1->setText(EleAttrRealText(storey->m_Query ? storey->GetRoomArea() : 0));
    EleMaterialEdit1->SetMaterialId(storey->StoreyUse);

    CheckBox1->setChecked(storey->IsWinterHeatRebateCoefficient == 1);
    CheckBox2->setChecked(storey->IsWinter_Heat_Transfer == 1);
    CheckBox4->setChecked(storey->IsHeating_Flood_Solar == 1);
    CheckBox1->setVisible(!heating);
    CheckBox2->setVisible(!heating);
    CheckBox4->setVisible(heating);
    Label3->setText(heating ? QStringLiteral("采暖面积(m^2):") : QStringLiteral("空调面积(m^2):"));
}

void TStoreyForm::ShowCountedRoomArea()
{
    CStorey* storey = Storey();
    if (!storey || !storey->m_Query)
        return;
    ControlEdit1->setText(EleAttrRealText(storey->GetRoomArea()));
    const double rooms = storey->GetAllRoomArea();
    if (EleAttrReadReal(Edit_StoreyArea->text()) < rooms)
        CPageNumbers::Show(Edit_StoreyArea, rooms);
}

void TStoreyForm::SaveData()
{
    TElementParamEdit::SaveData();
    CStorey* storey = Storey();
    if (!storey)
        return;
    const double height =
        CPageNumbers::Real(Edit_StoreyHeight, QStringLiteral("层高(m)"));
    const double area = CPageNumbers::TypedOr(Edit_StoreyArea, QStringLiteral("建筑面积(m^2)"), storey->StoreyArea);

    if (CNodeData* node = ElementNode()) {
        // Should the commit roll back, the storey keeps the height its rooms were matched with.
        node->KeepElementsForUndo(false);
        if (storey->ChangeRoomHeights(height, storey->StoreyHeight) > 0)
            CTreeEdit::OnCommit([node] { node->ReleaseElements(true, false); });
    }
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(storey->Coord);
    storey->IsACStorey = CPageControls::Flag(Check_IsACStorey);
    storey->IsHeatingStorey = CPageControls::Flag(Check_IsHeatingStorey);
    storey->IsBelowGroundStorey = CPageControls::Flag(Check_IsBelowGroundStorey);
    storey->StoreyHeight = height;
    storey->StoreyArea = area;
    storey->StoreyUse = EleMaterialEdit1->MaterialId;
    storey->IsWinterHeatRebateCoefficient = CPageControls::Flag(CheckBox1);
    storey->IsHeating_Flood_Solar = CPageControls::Flag(CheckBox4);
    storey->IsWinter_Heat_Transfer = CPageControls::Flag(CheckBox2);
}

void TStoreyForm::Edit_StoreyAreaExit()
{
    CStorey* storey = Storey();
    if (!storey || !storey->m_Query)
        return;
    TellPageFailure([this, storey] {
        const double minimum = storey->GetAllRoomArea();
        if (EleAttrReadReal(Edit_StoreyArea->text()) >= minimum)
            return;
        CPageNumbers::Show(Edit_StoreyArea, minimum);
        CTool::Current().ShowMessage(QStringLiteral("建筑面积不能小于%1m^2").arg(minimum, 0, 'f', 2));
    });
}

void TStoreyForm::CheckBox1Click()
{
    CPageWinterOption::Push(*this, CheckBox1, CWinterOptionPushDown::EOption::HeatRebate);
}

void TStoreyForm::CheckBox2Click()
{
    CPageWinterOption::Push(*this, CheckBox2, CWinterOptionPushDown::EOption::WinterHeatTransfer);
}

void TStoreyForm::CheckBox4Click()
{
    CPageWinterOption::Push(*this, CheckBox4, CWinterOptionPushDown::EOption::FloodSolar);
}

void TStoreyForm::Add_StoreyClick()
{
    AddInSeries(QStringLiteral("Room"));
}

void TStoreyForm::BMPButton3Click()
{
    PreviewMaterials(kStoreyLevel);
}
