#include "pages/TRoomForm.h"

#include "app/controls/CNumberText.h"
#include "app/controls/TControlEdit.h"
#include "app/controls/TControlStringGrid.h"
#include "climate/forms/TScheduleFram.h"
#include "model/CDefaultValue.h"
#include "model/CLighting.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageInputError.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cmath>
#include <deque>
#include <optional>

namespace {

QString Text(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<double> NumberIn(const QString& text)
{
    return CNumberText::ToDouble(text.trimmed());
}

// The value of a box CheckInput has passed.
double Value(const TControlEdit* box)
{
    return NumberIn(box->text()).value_or(0);
}

int Flag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

// Selects without the unit handlers taking it for a user's choice.
void Select(QComboBox* list, int index)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

bool Heating(int designType)
{
    return designType >= 6 && designType <= 8;
}

// A cell of the condition grid and the room column it edits.
struct SGridColumn
{
    int column;
    int row;
    double CRoom::*field;
};

const std::vector<SGridColumn>& GridColumns(int designType)
{
    static const std::vector<SGridColumn> cooling{
        {1, 1, &CRoom::SummerACTemperature}, {2, 1, &CRoom::WinterACTemperature},
        {3, 1, &CRoom::TemperatureVariation}, {1, 2, &CRoom::SummerACRH},
        {2, 2, &CRoom::WinterACRH},           {3, 2, &CRoom::RHVariation}};
    static const std::vector<SGridColumn> heating{{1, 1, &CRoom::WinterHeatingTemperature},
                                                  {2, 1, &CRoom::TemperatureVariation_Heating},
                                                  {1, 2, &CRoom::WinterHeatingRH},
                                                  {2, 2, &CRoom::RHVariation_Heating}};
    static const std::vector<SGridColumn> none;
    if (designType < 2)
        return none;
    return Heating(designType) ? heating : cooling;
}

} // namespace

CRoom* TRoomForm::Room() const
{
    return dynamic_cast<CRoom*>(Element);
}

void TRoomForm::LoadData()
{
    TElementParamEdit::LoadData();
    CRoom* room = Room();
    if (!room)
        return;
    const int designType = CProjectData::Exists() ? CProjectData::Current().DesignType : 3;
    const bool heating = Heating(designType);
    LayOut(designType);
    if (designType >= 2) {
        SetGridCell(1, 0, heating ? QStringLiteral("冬季采暖") : QStringLiteral("夏季"), true);
        SetGridCell(2, 0, heating ? QStringLiteral("波动") : QStringLiteral("冬季"), true);
        if (!heating)
            SetGridCell(3, 0, QStringLiteral("波动"), true);
    }

    {
        CLoadingScope loading(*this);
        if (CCoordinateBar* bar = CCoordinateBar::Current())
            bar->Show(room->Coord);
        EleMaterialEdit1->SetMaterialId(room->RoomUse);
        if (heating) {
            CheckBox1->setText(QStringLiteral("采暖房间"));
            CheckBox1->setChecked(room->HLRoomQuantity == 1);
            LoadedCountingFlag = room->HLRoomQuantity;
        } else {
            CheckBox1->setText(QStringLiteral("空调供冷房间"));
            CheckBox1->setChecked(room->ACRoomQuantity == 1);
            LoadedCountingFlag = room->ACRoomQuantity;
            CheckBox4->setChecked(room->ACHRoomQuantity == 1);
        }
        // The lists show the room's schedule names; a name no schedule bears any longer stays listed,
        // so saving the page never drops it.
        ScheduleFram1->SetElement(room, QStringLiteral("ScheduleName"));
        ScheduleFram2->SetElement(room, QStringLiteral("Fan_Time"));
        ScheduleFram4->SetElement(room, QStringLiteral("Maintenance_Time"));
        for (TScheduleFram* frame : {ScheduleFram1, ScheduleFram2, ScheduleFram4})
            frame->LoadNames();
        Select(ComboBox_RoomType, room->RoomType);
        for (const SGridColumn& cell : GridColumns(designType))
            SetGridCell(cell.column, cell.row, Text(room->*cell.field));

        Select(Edit_InputTypeofPeopleDensity, room->InputTypeofPeopleDensity);
        Edit_PeopleDensity->setText(Text(room->PeopleDensity));
        Edit_LightingPower->setText(Text(room->LightingPower));
        Edit_Noise->setText(Text(room->Noise));
        Select(Edit_InputTypeofOutsideAirSupply, room->InputTypeofOutsideAirSupply);
        Edit_OutsideAirSupply->setText(Text(room->OutsideAirSupply));
        Edit_MaximumAirVelocity->setText(Text(room->MaximumAirVelocity));

        CheckBox2->setChecked(room->IsWinterHeatRebateCoefficient == 1);
        ControlEdit1->setText(Text(room->WinterHeatRebateCoefficient));
        CheckBox5->setChecked(room->IsHeating_Flood_Solar == 1);
        CheckBox3->setChecked(room->IsWinter_Heat_Transfer == 1);
        CheckBox_IsHouseholdMetering->setChecked(room->IsHouseholdMetering == 1);
        Edit_TotalCoolIndex->setText(Text(room->TotalCoolIndex));
        Edit_TotalHeatIndex->setText(Text(room->TotalHeatIndex));

        const double defaultGain = DefaultWinterHeatGainCoefficient();
        const bool ownGain = room->Is_WinterHeatGainCoefficient != 0;
        CheckBox_Is_WH->setChecked(ownGain);
        WinterHeatGainCoefficient->setVisible(ownGain);
        Label_WinterHeatGainCoefficient->setVisible(!ownGain);
        WinterHeatGainCoefficient->setText(Text(ownGain ? room->WinterHeatGainCoefficient : defaultGain));
        Label_WinterHeatGainCoefficient->setText(Text(defaultGain));

        if (designType == 1 || designType == 2) {
            Edit_EnclosureCoolIndex->setText(Text(room->EnclosureCoolIndex));
            Edit_EnclosureHeatIndex->setText(Text(room->EnclosureHeatIndex));
        }
        if (designType == 1) {
            Edit_PeopleCoolIndex->setText(Text(room->PeopleCoolIndex));
            Edit_PeopleHeatIndex->setText(Text(room->PeopleHeatIndex));
            Edit_OutsideAirCoolIndex->setText(Text(room->OutsideAirCoolIndex));
            Edit_OutsideAirHeatIndex->setText(Text(room->OutsideAirHeatIndex));
            Edit_OthersCoolIndex->setText(Text(room->OthersCoolIndex));
            Edit_PthersHeatIndex->setText(Text(room->PthersHeatIndex));
        }

        SelectivityFram1->SetArea(room->IsLWInputArea, room->Length, room->Width, room->Area);
        StoreyHeight = ReadStoreyHeight(*room);
        Label_StoreyHeight->setText(
            QStringLiteral("层高:%1 m").arg(FormatFloatTrimmed(QStringLiteral("0.00"), StoreyHeight)));
        Edit_Height->setText(Text(room->Height));
        ShowStoreyHeightWarning(room->Height);

        if (heating) {
            Select(Edit_BuildingType, room->BuildingType);
            Select(Edit_PartitionType, room->PartitionType);
            Edit_IsIndustryBuilding->setChecked(room->IsIndustryBuilding == 1);
            Edit_TemperatureGradient->setText(Text(room->TemperatureGradient));
        }
    }

    CaptionFreshAirLabel(Edit_InputTypeofOutsideAirSupply->currentIndex());
    CaptionPeopleLabel(Edit_InputTypeofPeopleDensity->currentIndex());
    Label20->setText(ComfortCaption());
    ControlEdit1->setVisible(CheckBox2->isChecked());
    CkeckBox1_IsFenCengAir->setChecked(room->IsFenCengAir == 1);
    const bool stratified = CkeckBox1_IsFenCengAir->isChecked() && designType == 3;
    Label24->setVisible(stratified);
    edt_FencengAir->setVisible(stratified);
    edt_FencengAir->setText(Text(room->FenCengAir));
    Edit_WindQuantity->setText(Text(room->WindQuantity));
    Edit_WindFanTemRise->setText(Text(room->WindFanTemRise));
    Edit_WindPipeTemRise->setText(Text(room->WindPipeTemRise));
    Maintenance_Gain->setText(Text(room->Maintenance_Gain));
    CkeckBox_NewWindNode->setChecked(room->NewWind_Type != 0);
    if (designType == 3) {
        ControlEditSum1->setText(Text(room->NewWind_Temp_St));
        ControlEditWin2->setText(Text(room->NewWind_Temp_Wt));
        ControlEditSum3->setText(Text(room->NewWind_Humidity_Sh));
        ControlEditWin4->setText(Text(room->NewWind_Humidity_Wh));
    }
    ShowFreshAirVolume();
}

double TRoomForm::ReadStoreyHeight(const CRoom& room)
{
    if (!TDM_Project::Exists())
        return 0;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    if (CTool::OpenQuery(query, {QStringLiteral("select parent_id from Room where ID = ?"), {room.ID}}) <= 0)
        return 0;
    const int storeyId = query.Field(0).toInt();
    if (CTool::OpenQuery(query, {QStringLiteral("select StoreyHeight from Storey where ID = ?"), {storeyId}}) <= 0)
        return 0;
    return query.Field(0).toDouble();
}

void TRoomForm::CheckInput() const
{
    struct SBox
    {
        const TControlEdit* box;
        const char* caption;
    };
    std::vector<SBox> boxes{{SelectivityFram1->Edit_Length, "长(m)"},
                            {SelectivityFram1->Edit_Width, "宽(m)"},
                            {SelectivityFram1->Edit_Area, "面积(m^2)"},
                            {Edit_Height, "高"},
                            {Edit_PeopleDensity, "人员密度"},
                            {Edit_LightingPower, "照明标准(W/m^2)"},
                            {Edit_Noise, "噪声标准(dB(A))"},
                            {Edit_OutsideAirSupply, "新风供应量"},
                            {Edit_MaximumAirVelocity, "室内最大风速(m/s)"},
                            {ControlEdit1, "冬季热负荷折扣系数"},
                            {Edit_TotalCoolIndex, "总冷指标(W/m^2)"},
                            {Edit_TotalHeatIndex, "总热指标(W/m^2)"},
                            {edt_FencengAir, "分层空调(%)"},
                            {Edit_WindQuantity, "风量(m^3/h)"},
                            {Edit_WindPipeTemRise, "风管温升(℃)"},
                            {Edit_WindFanTemRise, "风机温升(℃)"},
                            {Maintenance_Gain, "通过围护结构的湿量(g/h)"},
                            {WinterHeatGainCoefficient, "冬季得热修正系数"}};
    if (m_designType == 1 || m_designType == 2)
        boxes.insert(boxes.end(), {{Edit_EnclosureCoolIndex, "围护冷指标(W/m^2)"},
                                   {Edit_EnclosureHeatIndex, "围护热指标(W/m^2)"}});
    if (m_designType == 1)
        boxes.insert(boxes.end(), {{Edit_PeopleCoolIndex, "人员冷指标(W/m^2)"},
                                   {Edit_PeopleHeatIndex, "人员热指标(W/m^2)"},
                                   {Edit_OutsideAirCoolIndex, "新风冷指标(W/m^2)"},
                                   {Edit_OutsideAirHeatIndex, "新风热指标(W/m^2)"},
                                   {Edit_OthersCoolIndex, "其他冷指标(W/m^2)"},
                                   {Edit_PthersHeatIndex, "其他热指标(W/m^2)"}});
    if (Heating(m_designType))
        boxes.push_back({Edit_TemperatureGradient, "温度梯度(℃/m)"});
    if (m_designType == 3)
        boxes.insert(boxes.end(), {{ControlEditSum1, "新风夏季干球温度(℃)"},
                                   {ControlEditWin2, "新风冬季干球温度(℃)"},
                                   {ControlEditSum3, "新风夏季相对湿度(%)"},
                                   {ControlEditWin4, "新风冬季相对湿度(%)"}});
    for (const SBox& entry : boxes)
        if (!NumberIn(entry.box->text()))
            throw CPageInputError(QStringLiteral("“%1”中的“%2”不是数值，请输入数值后再保存。")
                                      .arg(QString::fromUtf8(entry.caption), entry.box->text()),
                                  const_cast<TControlEdit*>(entry.box));

    for (const SGridColumn& cell : GridColumns(m_designType)) {
        const QString text = ControlStringGrid1->Cell(cell.column, cell.row);
        if (NumberIn(text))
            continue;
        ControlStringGrid1->setCurrentCell(cell.row, cell.column);
        throw CPageInputError(QStringLiteral("温湿参数表中“%1”的“%2”为“%3”，不是数值，请输入数值后再保存。")
                                  .arg(ControlStringGrid1->Cell(cell.column, 0),
                                       ControlStringGrid1->Cell(0, cell.row), text),
                              ControlStringGrid1);
    }
}

void TRoomForm::SaveData()
{
    TElementParamEdit::SaveData();
    CRoom* room = Room();
    if (!room)
        return;
    // Nothing changes, neither the room nor a lighting row, until every value has been read.
    CheckInput();
    const double oldArea = room->IsLWInputArea == 1 ? room->Area : room->Length * room->Width;
    const double newArea = SelectivityFram1->GetEffectiveArea();
    const double newDensity = Value(Edit_LightingPower);
    const bool pushDown =
        std::fabs(newArea - oldArea) > 0.001 || std::fabs(newDensity - room->LightingPower) > 0.001;
    const int lightingMode =
        pushDown && room->Node ? CDefaultValue::Int(QStringLiteral("LightingPowerTo")) : -1;

    room->RoomUse = EleMaterialEdit1->MaterialId;
    if (Heating(m_designType)) {
        room->HLRoomQuantity = Flag(CheckBox1);
        if (room->HLRoomQuantity != LoadedCountingFlag) {
            room->bOutputHL = room->HLRoomQuantity;
            room->HIsOutputLoadStatisticsData = room->HLRoomQuantity;
            room->HIsOutputLoadHourlyData = room->HLRoomQuantity;
        }
    } else {
        room->ACRoomQuantity = Flag(CheckBox1);
        room->ACHRoomQuantity = Flag(CheckBox4);
        const int output = room->ACRoomQuantity == 1 || room->ACHRoomQuantity == 1 ? 1 : 0;
        room->IsOutputLoadStatisticsData = output;
        room->IsOutputLoadHourlyData = output;
    }
    if (pushDown && room->Node)
        PushLightingDown(newArea, newDensity, lightingMode);
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(room->Coord);

    int mode = 0;
    double length = 0;
    double width = 0;
    double area = 0;
    SelectivityFram1->GetArea(mode, length, width, area);
    room->IsLWInputArea = mode == 1 ? 1 : 0;
    room->Length = length;
    room->Width = width;
    room->Area = area;
    room->RoomType = ComboBox_RoomType->currentIndex();
    for (const SGridColumn& cell : GridColumns(m_designType))
        room->*cell.field = NumberIn(ControlStringGrid1->Cell(cell.column, cell.row)).value_or(0);

    room->InputTypeofPeopleDensity = Edit_InputTypeofPeopleDensity->currentIndex();
    room->PeopleDensity = Value(Edit_PeopleDensity);
    room->LightingPower = newDensity;
    room->Noise = Value(Edit_Noise);
    room->InputTypeofOutsideAirSupply = Edit_InputTypeofOutsideAirSupply->currentIndex();
    room->OutsideAirSupply = Value(Edit_OutsideAirSupply);
    room->MaximumAirVelocity = Value(Edit_MaximumAirVelocity);
    room->ScheduleName = ScheduleFram1->Edit_ScheduleName->currentText();

    room->WinterHeatRebateCoefficient = Value(ControlEdit1);
    room->IsWinterHeatRebateCoefficient = Flag(CheckBox2);
    room->IsHeating_Flood_Solar = Flag(CheckBox5);
    room->IsWinter_Heat_Transfer = Flag(CheckBox3);
    room->IsHouseholdMetering = Flag(CheckBox_IsHouseholdMetering);
    room->TotalCoolIndex = Value(Edit_TotalCoolIndex);
    room->TotalHeatIndex = Value(Edit_TotalHeatIndex);
    if (m_designType == 1 || m_designType == 2) {
        room->EnclosureCoolIndex = Value(Edit_EnclosureCoolIndex);
        room->EnclosureHeatIndex = Value(Edit_EnclosureHeatIndex);
    }
    if (m_designType == 1) {
        room->PeopleCoolIndex = Value(Edit_PeopleCoolIndex);
        room->PeopleHeatIndex = Value(Edit_PeopleHeatIndex);
        room->OutsideAirCoolIndex = Value(Edit_OutsideAirCoolIndex);
        room->OutsideAirHeatIndex = Value(Edit_OutsideAirHeatIndex);
        room->OthersCoolIndex = Value(Edit_OthersCoolIndex);
        room->PthersHeatIndex = Value(Edit_PthersHeatIndex);
    }
    if (Heating(m_designType)) {
        room->BuildingType = Edit_BuildingType->currentIndex();
        room->PartitionType = Edit_PartitionType->currentIndex();
        room->IsIndustryBuilding = Flag(Edit_IsIndustryBuilding);
        room->TemperatureGradient = Value(Edit_TemperatureGradient);
    }

    room->IsFenCengAir = Flag(CkeckBox1_IsFenCengAir);
    room->FenCengAir = Value(edt_FencengAir);
    room->Comfort = Label20->text();
    room->WindQuantity = Value(Edit_WindQuantity);
    room->WindPipeTemRise = Value(Edit_WindPipeTemRise);
    room->WindFanTemRise = Value(Edit_WindFanTemRise);
    room->Fan_Time = ScheduleFram2->Edit_ScheduleName->currentText();
    room->Maintenance_Gain = Value(Maintenance_Gain);
    room->Maintenance_Time = ScheduleFram4->Edit_ScheduleName->currentText();
    room->Is_WinterHeatGainCoefficient = Flag(CheckBox_Is_WH);
    room->WinterHeatGainCoefficient = Value(WinterHeatGainCoefficient);
    room->NewWind_Type = Flag(CkeckBox_NewWindNode);
    if (m_designType == 3) {
        room->NewWind_Temp_St = Value(ControlEditSum1);
        room->NewWind_Temp_Wt = Value(ControlEditWin2);
        room->NewWind_Humidity_Sh = Value(ControlEditSum3);
        room->NewWind_Humidity_Wh = Value(ControlEditWin4);
    }
    room->Height = Value(Edit_Height);
}

void TRoomForm::PushLightingDown(double area, double density, int mode) const
{
    const double power = area * density;
    std::deque<CNodeData*> work{dynamic_cast<CNodeData*>(Room()->Node)};
    while (!work.empty()) {
        CNodeData* node = work.front();
        work.pop_front();
        if (!node)
            continue;
        if (node->Type() == 5) {
            if (auto* lighting = dynamic_cast<CLighting*>(node->LoadElement())) {
                double* lamps[] = {&lighting->LampPower, &lighting->ConcealedFluorescencePower,
                                   &lighting->ExposedFluorescencePower_Inside,
                                   &lighting->ExposedFluorescencePower_Outside};
                if (mode >= 0 && mode < 4)
                    for (int i = 0; i < 4; ++i)
                        *lamps[i] = i == mode ? power : 0;
                // Written in every mode: the row takes what the object holds.
                lighting->UpdateRecord();
            }
        }
        for (int i = 0; i < node->ChildCount(); ++i)
            work.push_back(node->Child(i));
    }
}

void TRoomForm::showEvent(QShowEvent* event)
{
    TElementParamEdit::showEvent(event);
    FormShow();
}

QString TRoomForm::ComfortCaption() const
{
    const double summer = CNumberText::ToDouble(ControlStringGrid1->Cell(1, 1)).value_or(0);
    const double winter = CNumberText::ToDouble(ControlStringGrid1->Cell(2, 1)).value_or(0);
    return QStringLiteral("舒适度等级:") + (summer < 26 ? QStringLiteral("冷I级") : QStringLiteral("冷II级")) +
           (winter < 22 ? QStringLiteral("/热II级") : QStringLiteral("/热I级"));
}

void TRoomForm::CaptionPeopleLabel(int densityType)
{
    Label2->setText(densityType >= 0 && densityType < 3 ? PeopleLabelTexts[static_cast<size_t>(densityType)]
                                                       : QString());
}

void TRoomForm::CaptionFreshAirLabel(int supplyType)
{
    Label13->setText(supplyType >= 0 && supplyType < 4 ? FreshAirLabelTexts[static_cast<size_t>(supplyType)]
                                                      : QString());
}

void TRoomForm::ShowStoreyHeightWarning(double height)
{
    Label_StoreyHeight->setStyleSheet(height > StoreyHeight ? QStringLiteral("color: red;")
                                                            : QStringLiteral("color: black;"));
}

double TRoomForm::DefaultWinterHeatGainCoefficient()
{
    return CDefaultValue::Real(QStringLiteral("WinterHeatGainCoefficient"));
}

bool TRoomForm::BasicGroupShown() const
{
    return m_designType >= 2 && m_designType <= 5;
}
