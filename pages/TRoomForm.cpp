#include "pages/TRoomForm.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CFieldDesignTypes.h"
#include "model/CFieldSwitches.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CTreeEdit.h"
#include "model/CUseLoadChanges.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageControls.h"
#include "pages/CPageInputError.h"
#include "pages/CPageMissing.h"
#include "pages/CPageNumbers.h"
#include "pages/PageDesignType.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CNumberText.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cmath>
#include <optional>

namespace {

std::optional<double> NumberIn(const QString& text)
{
    return CNumberText::ToDouble(text.trimmed());
}

// The value of a box CheckInput has passed.
double Value(const TControlEdit* box)
{
    return NumberIn(box->text()).value_or(0);
}

// Selects without the unit handlers taking it for a user's choice.
void Select(QComboBox* list, int index)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

bool Heating(int designType)
{
    return IsHeatingDesignType(designType);
}

// A cell of the condition grid and the room column it edits.
struct SGridColumn
{
    int column;
    int row;
    const char* name; // the room column
};

const std::vector<SGridColumn>& GridColumns(int designType)
{
    static const std::vector<SGridColumn> cooling{
        {1, 1, "SummerACTemperature"}, {2, 1, "WinterACTemperature"},
        {3, 1, "TemperatureVariation"}, {1, 2, "SummerACRH"},
        {2, 2, "WinterACRH"},           {3, 2, "RHVariation"}};
    static const std::vector<SGridColumn> heating{{1, 1, "WinterHeatingTemperature"},
                                                  {2, 1, "TemperatureVariation_Heating"},
                                                  {1, 2, "WinterHeatingRH"},
                                                  {2, 2, "RHVariation_Heating"}};
    static const std::vector<SGridColumn> none;
    if (designType < 2)
        return none;
    return Heating(designType) ? heating : cooling;
}

// Whether a number box is checked and stored always, or only in the design types that show its
// field (CFieldDesignTypes).
enum class EWhen
{
    Always,
    Offered,
};

// A number box of the page, the room column it edits and the caption that names it in a refusal.
struct SNumberBox
{
    TControlEdit* TRoomForm::*box;
    const char* column;
    const char* caption;
    EWhen when;
};

bool Applies(const SNumberBox& entry, int designType)
{
    return entry.when == EWhen::Always || CFieldDesignTypes::Offered(CRoom::TypeCode, entry.column, designType);
}

const SNumberBox kNumberBoxes[] = {
    {&TRoomForm::Edit_PeopleDensity, "PeopleDensity", "人员密度", EWhen::Always},
    {&TRoomForm::Edit_LightingPower, "LightingPower", "照明标准(W/m^2)", EWhen::Always},
    {&TRoomForm::Edit_Noise, "Noise", "噪声标准(dB(A))", EWhen::Always},
    {&TRoomForm::Edit_OutsideAirSupply, "OutsideAirSupply", "新风供应量", EWhen::Always},
    {&TRoomForm::Edit_MaximumAirVelocity, "MaximumAirVelocity", "室内最大风速(m/s)", EWhen::Always},
    {&TRoomForm::ControlEdit1, "WinterHeatRebateCoefficient", "冬季热负荷折扣系数", EWhen::Always},
    {&TRoomForm::Edit_TotalCoolIndex, "TotalCoolIndex", "总冷指标(W/m^2)", EWhen::Always},
    {&TRoomForm::Edit_TotalHeatIndex, "TotalHeatIndex", "总热指标(W/m^2)", EWhen::Always},
    {&TRoomForm::Edit_EnclosureCoolIndex, "EnclosureCoolIndex", "围护冷指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_EnclosureHeatIndex, "EnclosureHeatIndex", "围护热指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_PeopleCoolIndex, "PeopleCoolIndex", "人员冷指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_PeopleHeatIndex, "PeopleHeatIndex", "人员热指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_OutsideAirCoolIndex, "OutsideAirCoolIndex", "新风冷指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_OutsideAirHeatIndex, "OutsideAirHeatIndex", "新风热指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_OthersCoolIndex, "OthersCoolIndex", "其他冷指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_PthersHeatIndex, "PthersHeatIndex", "其他热指标(W/m^2)", EWhen::Offered},
    {&TRoomForm::Edit_TemperatureGradient, "TemperatureGradient", "温度梯度(℃/m)", EWhen::Offered},
    {&TRoomForm::edt_FencengAir, "FenCengAir", "分层空调(%)", EWhen::Always},
    {&TRoomForm::Edit_WindQuantity, "WindQuantity", "风量(m^3/h)", EWhen::Always},
    {&TRoomForm::Edit_WindPipeTemRise, "WindPipeTemRise", "风管温升(℃)", EWhen::Always},
    {&TRoomForm::Edit_WindFanTemRise, "WindFanTemRise", "风机温升(℃)", EWhen::Always},
    {&TRoomForm::Maintenance_Gain, "Maintenance_Gain", "通过围护结构的湿量(g/h)", EWhen::Always},
    {&TRoomForm::ControlEditSum1, "NewWind_Temp_St", "新风夏季干球温度(℃)", EWhen::Offered},
    {&TRoomForm::ControlEditWin2, "NewWind_Temp_Wt", "新风冬季干球温度(℃)", EWhen::Offered},
    {&TRoomForm::ControlEditSum3, "NewWind_Humidity_Sh", "新风夏季相对湿度(%)", EWhen::Offered},
    {&TRoomForm::ControlEditWin4, "NewWind_Humidity_Wh", "新风冬季相对湿度(%)", EWhen::Offered},
    {&TRoomForm::WinterHeatGainCoefficient, "WinterHeatGainCoefficient", "冬季得热修正系数", EWhen::Always},
    {&TRoomForm::Edit_Height, "Height", "高", EWhen::Always},
};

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
    const int designType = PageDesignType();
    const bool heating = Heating(designType);
    LayOut(designType);
    if (designType >= 2) {
        SetGridCell(1, 0, heating ? QStringLiteral("冬季采暖") : QStringLiteral("夏季"), true);
        SetGridCell(2, 0, heating ? QStringLiteral("波动") : QStringLiteral("冬季"), true);
        if (!heating)
            SetGridCell(3, 0, QStringLiteral("波动"), true);
    }

    // A value the file lacks is shown as none; the others as the room holds them.
    const auto check = [room](QCheckBox* box, const char* column, bool on) {
        if (!CPageMissing::Show(box, *room, QString::fromLatin1(column)))
            box->setChecked(on);
    };
    const auto list = [room](QComboBox* box, const char* column, int index) {
        if (!CPageMissing::Show(box, *room, QString::fromLatin1(column)))
            Select(box, index);
    };
    {
        CLoadingScope loading(*this);
        if (CCoordinateBar* bar = CCoordinateBar::Current())
            bar->Show(room->Coord);
        EleMaterialEdit1->SetMaterialId(room->RoomUse);
        if (heating) {
            CheckBox1->setText(QStringLiteral("采暖房间"));
            check(CheckBox1, "HLRoomQuantity", room->HLRoomQuantity == 1);
            LoadedCountingFlag = room->HLRoomQuantity;
        } else {
            CheckBox1->setText(QStringLiteral("空调供冷房间"));
            check(CheckBox1, "ACRoomQuantity", room->ACRoomQuantity == 1);
            LoadedCountingFlag = room->ACRoomQuantity;
            check(CheckBox4, "ACHRoomQuantity", room->ACHRoomQuantity == 1);
        }
        // The lists show the room's schedule names; a name no schedule bears any longer stays listed,
        // so saving the page never drops it.
        ScheduleFram1->SetElement(room, QStringLiteral("ScheduleName"));
        ScheduleFram2->SetElement(room, QStringLiteral("Fan_Time"));
        ScheduleFram4->SetElement(room, QStringLiteral("Maintenance_Time"));
        for (TScheduleFram* frame : {ScheduleFram1, ScheduleFram2, ScheduleFram4})
            frame->LoadNames();
        list(ComboBox_RoomType, "RoomType", room->RoomType);
        for (const SGridColumn& cell : GridColumns(designType)) {
            const QString column = QString::fromLatin1(cell.name);
            SetGridCell(cell.column, cell.row,
                        room->HoldsStoredValue(column) ? QString()
                                                       : EleAttrRealText(EleAttrsReadColumn(*room, column).toDouble()));
        }

        list(Edit_InputTypeofPeopleDensity, "InputTypeofPeopleDensity", room->InputTypeofPeopleDensity);
        list(Edit_InputTypeofOutsideAirSupply, "InputTypeofOutsideAirSupply", room->InputTypeofOutsideAirSupply);
        // A unit not given converts nothing when one is chosen.
        m_densityUnit = Edit_InputTypeofPeopleDensity->currentIndex() < 0 ? -1 : room->InputTypeofPeopleDensity;
        m_supplyUnit = Edit_InputTypeofOutsideAirSupply->currentIndex() < 0 ? -1 : room->InputTypeofOutsideAirSupply;

        check(CheckBox2, "IsWinterHeatRebateCoefficient", room->IsWinterHeatRebateCoefficient == 1);
        check(CheckBox5, "IsHeating_Flood_Solar", room->IsHeating_Flood_Solar == 1);
        check(CheckBox3, "IsWinter_Heat_Transfer", room->IsWinter_Heat_Transfer == 1);
        check(CheckBox_IsHouseholdMetering, "IsHouseholdMetering", room->IsHouseholdMetering == 1);

        SelectivityFram1->SetArea(room->HoldsStoredValue(QStringLiteral("IsLWInputArea")) ? -1 : room->IsLWInputArea,
                                  room->Length, room->Width, room->Area);
        // Emptied as filled: the frame takes no box emptied for a value the file lacks for a size typed.
        SelectivityFram1->Filling = true;
        for (const auto& [box, column] : AreaBoxes())
            CPageMissing::Show(box, *room, column);
        SelectivityFram1->Filling = false;
        StoreyHeight = ReadStoreyHeight(*room);
        Label_StoreyHeight->setText(
            QStringLiteral("层高:%1 m").arg(FormatFloatTrimmed(QStringLiteral("0.00"), StoreyHeight)));
        // The boxes a design type does not show keep what they held; their columns are not stored.
        for (const SNumberBox& entry : kNumberBoxes) {
            const QString column = QString::fromLatin1(entry.column);
            if (Applies(entry, designType) && !CPageMissing::Show(this->*entry.box, *room, column))
                (this->*entry.box)->setText(EleAttrRealText(EleAttrsReadColumn(*room, column).toDouble()));
        }
        ShowStoreyHeightWarning(room->Height);
        const double defaultGain = DefaultWinterHeatGainCoefficient();
        const bool ownGain = room->Is_WinterHeatGainCoefficient != 0;
        check(CheckBox_Is_WH, "Is_WinterHeatGainCoefficient", ownGain);
        WinterHeatGainCoefficient->setVisible(ownGain);
        Label_WinterHeatGainCoefficient->setVisible(!ownGain);
        if (!ownGain && !CPageMissing::Untouched(WinterHeatGainCoefficient))
            WinterHeatGainCoefficient->setText(EleAttrRealText(defaultGain));
        Label_WinterHeatGainCoefficient->setText(EleAttrRealText(defaultGain));

        if (heating) {
            list(Edit_BuildingType, "BuildingType", room->BuildingType);
            list(Edit_PartitionType, "PartitionType", room->PartitionType);
            check(Edit_IsIndustryBuilding, "IsIndustryBuilding", room->IsIndustryBuilding == 1);
        }
    }
    ShowStackCoefficient();

    CaptionFreshAirLabel(Edit_InputTypeofOutsideAirSupply->currentIndex());
    CaptionPeopleLabel(Edit_InputTypeofPeopleDensity->currentIndex());
    Label20->setText(ComfortCaption());
    ControlEdit1->setVisible(CheckBox2->isChecked());
    check(CkeckBox1_IsFenCengAir, "IsFenCengAir", room->IsFenCengAir == 1);
    const bool stratified = CkeckBox1_IsFenCengAir->isChecked() && designType == 3;
    Label24->setVisible(stratified);
    edt_FencengAir->setVisible(stratified);
    check(CkeckBox_NewWindNode, "NewWind_Type", room->NewWind_Type != 0);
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
    auto refuse = [](const char* caption, TControlEdit* box) {
        CPageNumbers::RefuseNumber(box, QString::fromUtf8(caption), box->text());
    };
    const std::pair<TControlEdit*, const char*> area[] = {{SelectivityFram1->Edit_Length, "长(m)"},
                                                          {SelectivityFram1->Edit_Width, "宽(m)"},
                                                          {SelectivityFram1->Edit_Area, "面积(m^2)"}};
    // A box still showing a value the file lacks stores nothing.
    for (const auto& [box, caption] : area)
        if (!CPageMissing::Untouched(box) && !NumberIn(box->text()))
            refuse(caption, box);
    for (const SNumberBox& entry : kNumberBoxes)
        if (Applies(entry, m_designType) && !CPageMissing::Untouched(this->*entry.box) &&
            !NumberIn((this->*entry.box)->text()))
            refuse(entry.caption, this->*entry.box);

    for (const SGridColumn& cell : GridColumns(m_designType)) {
        const QString text = ControlStringGrid1->Cell(cell.column, cell.row);
        if (NumberIn(text) || CellUntouched(cell.name, text))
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
    const CRoom::SFloor former = room->Floor();
    const double oldArea = former.FloorArea;
    const bool sized = SelectivityFram1->HasMode() && !CPageMissing::Untouched(SelectivityFram1->Edit_Area) &&
                       !CPageMissing::Untouched(SelectivityFram1->Edit_Length) &&
                       !CPageMissing::Untouched(SelectivityFram1->Edit_Width);
    const double newArea = sized ? SelectivityFram1->GetEffectiveArea() : oldArea;
    const double newDensity =
        CPageMissing::Untouched(Edit_LightingPower) ? room->LightingPower : Value(Edit_LightingPower);
    // The lamps follow a new floor or density below: a default that is no whole number refuses the
    // save before anything changes.
    if (room->Node && (std::fabs(newArea - oldArea) > CRoom::AreaStep ||
                       std::fabs(newDensity - room->LightingPower) > CRoom::DensityStep))
        CDefaultValue::Int(QStringLiteral("LightingPowerTo"));
    // A room sized anew changes what its storey covers and bears (a storey of rooms made without
    // sizes, sized one by one): the roofs and 地面 that then contradict the storeys around are asked
    // about, those that did before left as the user kept them.
    auto* node = dynamic_cast<CNodeData*>(room->Node);
    CNodeData* storey = node && std::fabs(newArea - oldArea) > CRoom::AreaStep && TDM_Project::Exists() &&
                                TDM_Project::Current().ProjectCon.IsOpen()
                            ? node->GetStoreyNode()
                            : nullptr;
    CNodeData* root = storey;
    while (root && root->Parent())
        root = root->Parent();
    const QSet<const CNodeData*> standing =
        storey ? CStackMending::Misfits(*root, {storey}) : QSet<const CNodeData*>();

    // What the page stores of a control: nothing where it still shows a value the file lacks, or a
    // list shows nothing; the value given otherwise.
    const auto store = [room](const QWidget* control, const char* column, const QVariant& value) {
        if (!CPageMissing::Untouched(control))
            EleAttrsWriteColumn(*room, QString::fromLatin1(column), value);
    };
    const auto flag = [&store](const QCheckBox* box, const char* column) {
        store(box, column, CPageControls::Flag(box));
    };
    const auto list = [&store](const QComboBox* box, const char* column) {
        if (box->currentIndex() >= 0)
            store(box, column, box->currentIndex());
    };

    room->RoomUse = EleMaterialEdit1->MaterialId;
    if (Heating(m_designType)) {
        flag(CheckBox1, "HLRoomQuantity");
        if (room->HLRoomQuantity != LoadedCountingFlag)
            room->FollowHeatingCount();
    } else {
        flag(CheckBox1, "ACRoomQuantity");
        flag(CheckBox4, "ACHRoomQuantity");
        room->FollowCoolingCount();
    }
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(room->Coord);

    int mode = 0;
    double length = 0;
    double width = 0;
    double area = 0;
    SelectivityFram1->GetArea(mode, length, width, area);
    if (SelectivityFram1->HasMode())
        EleAttrsWriteColumn(*room, QStringLiteral("IsLWInputArea"), mode == 1 ? 1 : 0);
    for (const auto& [box, column] : AreaBoxes())
        if (!CPageMissing::Untouched(box))
            EleAttrsWriteColumn(*room, column, box->AsDouble());
    list(ComboBox_RoomType, "RoomType");
    for (const SGridColumn& cell : GridColumns(m_designType)) {
        const QString text = ControlStringGrid1->Cell(cell.column, cell.row);
        if (!CellUntouched(cell.name, text))
            EleAttrsWriteColumn(*room, QString::fromLatin1(cell.name), NumberIn(text).value_or(0));
    }

    // A value the room holds of its own is written with its tick, as the batch editor writes it; an
    // unticked box keeps the value it shows, unread, and the tick below stays off.
    const std::pair<const QCheckBox*, const char*> ticks[] = {{CheckBox_Is_WH, "Is_WinterHeatGainCoefficient"},
                                                              {CheckBox2, "IsWinterHeatRebateCoefficient"},
                                                              {CkeckBox1_IsFenCengAir, "IsFenCengAir"},
                                                              {CkeckBox_NewWindNode, "NewWind_Type"}};
    const auto ticked = [&ticks](const char* column) {
        const SFieldSwitch* behind = CFieldSwitches::Find(CRoom::TypeCode, QString::fromLatin1(column));
        for (const auto& [box, flag] : ticks)
            if (behind && qstrcmp(behind->Switch, flag) == 0)
                return box->isChecked() && !CPageMissing::Untouched(box);
        return false;
    };
    for (const SNumberBox& entry : kNumberBoxes) {
        if (!Applies(entry, m_designType))
            continue;
        if (ticked(entry.column) && !CPageMissing::Untouched(this->*entry.box))
            CFieldSwitches::Write(*room, QString::fromLatin1(entry.column), Value(this->*entry.box));
        else
            store(this->*entry.box, entry.column, Value(this->*entry.box));
    }
    list(Edit_InputTypeofPeopleDensity, "InputTypeofPeopleDensity");
    list(Edit_InputTypeofOutsideAirSupply, "InputTypeofOutsideAirSupply");
    room->ScheduleName = ScheduleFram1->Edit_ScheduleName->currentText();
    flag(CheckBox2, "IsWinterHeatRebateCoefficient");
    flag(CheckBox5, "IsHeating_Flood_Solar");
    flag(CheckBox3, "IsWinter_Heat_Transfer");
    flag(CheckBox_IsHouseholdMetering, "IsHouseholdMetering");
    if (Heating(m_designType)) {
        list(Edit_BuildingType, "BuildingType");
        list(Edit_PartitionType, "PartitionType");
        flag(Edit_IsIndustryBuilding, "IsIndustryBuilding");
    }
    flag(CkeckBox1_IsFenCengAir, "IsFenCengAir");
    room->Fan_Time = ScheduleFram2->Edit_ScheduleName->currentText();
    room->Maintenance_Time = ScheduleFram4->Edit_ScheduleName->currentText();
    flag(CheckBox_Is_WH, "Is_WinterHeatGainCoefficient");
    flag(CkeckBox_NewWindNode, "NewWind_Type");

    // The lamps the density gave follow a new density or floor, lamps typed beside them stay; the
    // diners the use gave follow the floor.
    CUseLoadChanges followed;
    room->FollowArea(former, &followed);
    CTreeEdit::OnCommit([lines = followed.Lines()] {
        CSysOutputManage::Instance().AddOutputLines(SysOutputOther, lines);
    });
    if (storey && !CStackMending(*root, {storey}, standing).AskAndMend())
        throw Exception(
            QStringLiteral("楼层上下的修正未能写入工程，房间“%1”的修改也未写入").arg(room->Node->NodePath()));
}

QWidget* TRoomForm::ColumnControl(const QString& column) const
{
    for (const SNumberBox& entry : kNumberBoxes)
        if (column == QLatin1String(entry.column))
            return this->*entry.box;
    for (const auto& [box, boxColumn] : AreaBoxes())
        if (boxColumn == column)
            return box;
    for (const SGridColumn& cell : GridColumns(m_designType))
        if (column == QLatin1String(cell.name))
            return ControlStringGrid1;
    const std::pair<const char*, QWidget*> others[] = {
        {"RoomUse", EleMaterialEdit1},
        {Heating(m_designType) ? "HLRoomQuantity" : "ACRoomQuantity", CheckBox1},
        {"ACHRoomQuantity", CheckBox4},
        {"RoomType", ComboBox_RoomType},
        {"InputTypeofPeopleDensity", Edit_InputTypeofPeopleDensity},
        {"InputTypeofOutsideAirSupply", Edit_InputTypeofOutsideAirSupply},
        {"ScheduleName", ScheduleFram1},
        {"Fan_Time", ScheduleFram2},
        {"Maintenance_Time", ScheduleFram4},
        {"IsWinterHeatRebateCoefficient", CheckBox2},
        {"IsHeating_Flood_Solar", CheckBox5},
        {"IsWinter_Heat_Transfer", CheckBox3},
        {"IsHouseholdMetering", CheckBox_IsHouseholdMetering},
        {"BuildingType", Edit_BuildingType},
        {"PartitionType", Edit_PartitionType},
        {"IsIndustryBuilding", Edit_IsIndustryBuilding},
        {"IsFenCengAir", CkeckBox1_IsFenCengAir},
        {"Is_WinterHeatGainCoefficient", CheckBox_Is_WH},
        {"NewWind_Type", CkeckBox_NewWindNode},
    };
    for (const auto& [name, control] : others)
        if (column == QLatin1String(name))
            return control;
    return nullptr;
}

std::vector<std::pair<TControlEdit*, QString>> TRoomForm::AreaBoxes() const
{
    return {{SelectivityFram1->Edit_Length, QStringLiteral("Length")},
            {SelectivityFram1->Edit_Width, QStringLiteral("Width")},
            {SelectivityFram1->Edit_Area, QStringLiteral("Area")}};
}

bool TRoomForm::CellUntouched(const char* column, const QString& text) const
{
    const CRoom* room = Room();
    return room && text.trimmed().isEmpty() && room->HoldsStoredValue(QString::fromLatin1(column));
}

void TRoomForm::showEvent(QShowEvent* event)
{
    TElementParamEdit::showEvent(event);
    FormShow();
}

QString TRoomForm::ComfortCaption() const
{
    if (m_designType >= 2 && !Heating(m_designType))
        return CRoom::ComfortLevel(CNumberText::ToDouble(ControlStringGrid1->Cell(1, 1)).value_or(0),
                                   CNumberText::ToDouble(ControlStringGrid1->Cell(2, 1)).value_or(0));
    const CRoom* room = Room();
    return room ? room->Comfort() : QString();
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
