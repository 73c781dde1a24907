#include "pages/TRoomForm.h"

#include "calc/CStackCoefficient.h"
#include "climate/forms/TScheduleFram.h"
#include "model/CEleAttrs.h"
#include "model/CNodeData.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"
#include "model/CUntoldUseSizes.h"
#include "model/CPeopleShare.h"
#include "model/CUseLoadChanges.h"
#include "pages/CPageInputError.h"
#include "pages/CPageScheduleFrame.h"
#include "pages/CPageWinterOption.h"
#include "pages/CPeopleFreshAirUnits.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TMirrorForm.h"
#include "pages/TSelectivityFram.h"
#include "pages/TellPageFailure.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace {
constexpr int kRoomLevel = 3; // the material preview of one room

// The figures the page shows now: area and height read as the leading number of their text, the
// density as its typed box reads it.
CPeopleFreshAirUnits ShownFigures(const TRoomForm& page)
{
    CPeopleFreshAirUnits figures;
    figures.Area = EleAttrReadReal(page.SelectivityFram1->Edit_Area->text());
    figures.Height = EleAttrReadReal(page.Edit_Height->text());
    figures.Density = page.Edit_PeopleDensity->AsDouble();
    figures.DensityText = EleAttrReadReal(page.Edit_PeopleDensity->text());
    figures.Supply = EleAttrReadReal(page.Edit_OutsideAirSupply->text());
    return figures;
}

} // namespace

double TRoomForm::GetPeopleCount(int densityType) const
{
    return ShownFigures(*this).PeopleCount(densityType);
}

double TRoomForm::GetFreshAirVolume(int supplyType) const
{
    return ShownFigures(*this).FreshAirVolume(supplyType, Edit_InputTypeofPeopleDensity->currentIndex());
}

void TRoomForm::ShowFreshAirVolume()
{
    if (BasicGroupShown())
        NewWindValue->setText(CPeopleFreshAirUnits::FreshAirCaption(
            GetFreshAirVolume(Edit_InputTypeofOutsideAirSupply->currentIndex())));
    // The run shares the room's persons among its people elements: the page says so beside them.
    QStringList people;
    if (const CNodeData* node = ElementNode(); node && BasicGroupShown())
        for (const CNodeData* counted : CPeopleShare::Counted(*node))
            people << counted->Caption();
    const QString share =
        CPeopleShare::Text(people, std::max(0.0, GetPeopleCount(Edit_InputTypeofPeopleDensity->currentIndex())));
    Label_PeopleShare->setText(share.isEmpty() ? QString() : share + QStringLiteral("。"));
    Label_PeopleShare->setVisible(!share.isEmpty());
}

void TRoomForm::Edit_InputTypeofPeopleDensityChange()
{
    const int unit = Edit_InputTypeofPeopleDensity->currentIndex();
    if (Loading() || unit < 0)
        return;
    const CPeopleFreshAirUnits figures = ShownFigures(*this);
    const int oldUnit = std::exchange(m_densityUnit, unit);
    CaptionPeopleLabel(unit);
    // A stored unit the list does not know says nothing about the people: the number stays.
    if (oldUnit >= 0 && oldUnit <= 2)
        Edit_PeopleDensity->setText(figures.DensityTextFor(unit, figures.PeopleCount(oldUnit)));
    // Given back, the room takes the unit from the page at the commit.
    if (CRoom* room = Room())
        EleAttrsWriteColumn(*room, QStringLiteral("InputTypeofPeopleDensity"), unit);
    ShowFreshAirVolume();
}

void TRoomForm::Edit_InputTypeofOutsideAirSupplyChange()
{
    const int unit = Edit_InputTypeofOutsideAirSupply->currentIndex();
    if (Loading() || unit < 0)
        return;
    CaptionFreshAirLabel(unit);
    const CPeopleFreshAirUnits figures = ShownFigures(*this);
    const int densityUnit = Edit_InputTypeofPeopleDensity->currentIndex();
    const int oldUnit = std::exchange(m_supplyUnit, unit);
    CaptionPeopleLabel(densityUnit);
    if (oldUnit >= 0 && oldUnit <= 3)
        Edit_OutsideAirSupply->setText(
            figures.SupplyTextFor(unit, figures.FreshAirVolume(oldUnit, densityUnit), densityUnit));
    if (CRoom* room = Room())
        EleAttrsWriteColumn(*room, QStringLiteral("InputTypeofOutsideAirSupply"), unit);
    ShowFreshAirVolume();
}

void TRoomForm::Edit_PeopleDensityChange()
{
    ShowFreshAirVolume();
}

void TRoomForm::Edit_OutsideAirSupplyChange()
{
    ShowFreshAirVolume();
}

void TRoomForm::SelectivityFram1Edit_AreaChange()
{
    // The frame's own handling of the area box is connected first, in the frame.
    ShowFreshAirVolume();
}

void TRoomForm::FormShow()
{
    ShowFreshAirVolume();
}

void TRoomForm::Edit_EnclosureCoolIndexChange()
{
    if (Loading())
        return;
    const double cool = Edit_EnclosureCoolIndex->AsDouble() + Edit_PeopleCoolIndex->AsDouble() +
                        Edit_OutsideAirCoolIndex->AsDouble() + Edit_OthersCoolIndex->AsDouble();
    const double heat = Edit_EnclosureHeatIndex->AsDouble() + Edit_PeopleHeatIndex->AsDouble() +
                        Edit_OutsideAirHeatIndex->AsDouble() + Edit_PthersHeatIndex->AsDouble();
    Edit_TotalCoolIndex->setText(EleAttrRealText(cool));
    Edit_TotalHeatIndex->setText(EleAttrRealText(heat));
}

void TRoomForm::ControlStringGrid1SetEditText(int, int, const QString&)
{
    Label20->setText(ComfortCaption());
}

void TRoomForm::ShowStackCoefficient()
{
    const int partition = Edit_PartitionType->currentIndex();
    double value = 0;
    if (partition < 0 || !CStackCoefficient::OfProject(partition, value)) {
        Label_StackCoefficient->setText(partition < 0 ? QString() : QStringLiteral("C_r取参数初始化的热压系数Cr"));
        return;
    }
    Label_StackCoefficient->setText(
        QStringLiteral("C_r=%1").arg(value, 0, 'f', 2) +
        (partition == CStackCoefficient::CustomPartition ? QStringLiteral("（参数初始化）") : QString()));
}

void TRoomForm::Edit_HeightChange()
{
    ShowStoreyHeightWarning(EleAttrReadReal(Edit_Height->text()));
}

void TRoomForm::CheckBox_Is_WHClick()
{
    const bool own = CheckBox_Is_WH->isChecked();
    Label_WinterHeatGainCoefficient->setVisible(!own);
    WinterHeatGainCoefficient->setVisible(own);
    TellPageFailure([this] { WinterHeatGainCoefficient->setText(EleAttrRealText(DefaultWinterHeatGainCoefficient())); });
}

void TRoomForm::CheckBox2Click()
{
    ControlEdit1->setVisible(CheckBox2->isChecked());
}

void TRoomForm::CkeckBox1_IsFenCengAirClick()
{
    const bool layered = CkeckBox1_IsFenCengAir->isChecked();
    Label24->setVisible(layered);
    edt_FencengAir->setVisible(layered);
}

void TRoomForm::CheckBox3Click()
{
    // A template room of a bulk dialog has no walls of its own; its ID may be any room's.
    CPageWinterOption::Push(*this, CheckBox3, CWinterOptionPushDown::EOption::WinterHeatTransfer);
}

void TRoomForm::CheckBox5Click() {}

void TRoomForm::CheckBox_IsHouseholdMeteringClick() {}

void TRoomForm::CkeckBox_NewWindNodeClick() {}

void TRoomForm::EleMaterialEdit1Panel1Click()
{
    EleMaterialEdit1->Panel1Click();
}

void TRoomForm::RoomUseChanged(int, const QString&, const QString& chosenName)
{
    // A copy: the frame hands its own name over, which going back to the room's use replaces.
    const QString name = chosenName;
    CRoom* room = Room();
    CNodeData* node = ElementNode();
    if (Loading() || !room || !node)
        return;
    const int former = room->RoomUse;
    CUseLoadChanges changes;
    QString failure;
    bool landed = false;
    // The page and the use go into the room and its loads together, or nothing does: a box that
    // cannot be stored, or a file that refuses the writes (another program reading it, a full disk),
    // leaves the room, its loads and the file as they were, and the use on show goes back to the
    // room's, so that a later commit of the page cannot store the use without the loads it sizes.
    const bool applied = TellPageFailure(
        [&] {
            CTreeEdit edit;
            node->KeepElementsForUndo(true);
            SaveData();
            // The page stored the use chosen; the room's loads were sized by the one it had.
            const int chosen = std::exchange(room->RoomUse, former);
            // A load not written has been told: nothing of the use stays.
            if (!room->ApplyOccupation(chosen, false, COccupationFields(), &changes))
                return;
            edit.Commit();
            landed = true;
        },
        &failure);
    if (!applied || !landed) {
        TellPageFailure([this, former] { EleMaterialEdit1->SetMaterialId(former); });
        if (!failure.isEmpty())
            CTool::Current().ShowMessageBox(
                QStringLiteral("用途没有更改"),
                QStringLiteral("“%1”的用途没有改为“%2”，房间及其负荷未作修改：\n%3")
                    .arg(CSystemGlobalData::GetTreePath(node->TreeItem()), name, failure),
                6, 1);
        return;
    }
    // Loads of an older project nobody can tell the former use's or the user's: the user decides.
    TellPageFailure([&changes] { CUntoldUseSizes(changes).Offer(changes); });
    // The tree shows the loads the use added.
    if (!changes.AddedTypes().isEmpty() && node->TreeItem())
        node->BuildTreeItems(node->TreeItem(), nullptr, true);
    LoadData();
    // What the use did to the loads below the room, which this page does not show.
    CSysOutputManage::Instance().AddOutputLines(SysOutputOther, changes.Lines());
}

void TRoomForm::ScheduleFram1FlatButton1Click()
{
    CPageScheduleFrame::RunPicker(ScheduleFram1, Room(), QStringLiteral("ScheduleName"));
}

void TRoomForm::ScheduleFram2FlatButton1Click()
{
    CPageScheduleFrame::RunPicker(ScheduleFram2, Room(), QStringLiteral("Fan_Time"));
}

void TRoomForm::ScheduleFram4FlatButton1Click()
{
    CPageScheduleFrame::RunPicker(ScheduleFram4, Room(), QStringLiteral("Maintenance_Time"));
}

void TRoomForm::BMPButton2Click()
{
    CNodeData* node = ElementNode();
    if (!node)
        return;
    TMirrorForm form(window());
    form.SetTarget(node);
    if (form.exec() != mrOk)
        return;
    if (node->TreeItem())
        node->BuildTreeItems(node->TreeItem(), nullptr, true);
    Element = node->LoadElement();
    if (Element)
        LoadData();
}

void TRoomForm::Button1Click()
{
    PreviewMaterials(kRoomLevel);
}

void TRoomForm::ConnectHandlers()
{
    connect(Edit_InputTypeofPeopleDensity, &QComboBox::currentIndexChanged, this,
            &TRoomForm::Edit_InputTypeofPeopleDensityChange);
    connect(Edit_InputTypeofOutsideAirSupply, &QComboBox::currentIndexChanged, this,
            &TRoomForm::Edit_InputTypeofOutsideAirSupplyChange);
    connect(Edit_PeopleDensity, &QLineEdit::textChanged, this, &TRoomForm::Edit_PeopleDensityChange);
    connect(Edit_OutsideAirSupply, &QLineEdit::textChanged, this, &TRoomForm::Edit_OutsideAirSupplyChange);
    connect(SelectivityFram1->Edit_Area, &QLineEdit::textChanged, this, &TRoomForm::SelectivityFram1Edit_AreaChange);
    for (TControlEdit* index : {Edit_EnclosureCoolIndex, Edit_EnclosureHeatIndex, Edit_PeopleCoolIndex,
                                Edit_PeopleHeatIndex, Edit_OutsideAirCoolIndex, Edit_OutsideAirHeatIndex,
                                Edit_OthersCoolIndex, Edit_PthersHeatIndex})
        connect(index, &QLineEdit::textChanged, this, &TRoomForm::Edit_EnclosureCoolIndexChange);
    connect(ControlStringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        ControlStringGrid1SetEditText(column, row, ControlStringGrid1->Cell(column, row));
    });
    connect(Edit_Height, &QLineEdit::textChanged, this, &TRoomForm::Edit_HeightChange);
    connect(Edit_PartitionType, &QComboBox::currentIndexChanged, this, &TRoomForm::ShowStackCoefficient);

    // Clicks by the user only: LoadData ticks the boxes and sets what they show itself.
    connect(CheckBox_Is_WH, &QCheckBox::clicked, this, &TRoomForm::CheckBox_Is_WHClick);
    connect(CheckBox2, &QCheckBox::clicked, this, &TRoomForm::CheckBox2Click);
    connect(CkeckBox1_IsFenCengAir, &QCheckBox::clicked, this, &TRoomForm::CkeckBox1_IsFenCengAirClick);
    connect(CheckBox3, &QCheckBox::clicked, this, &TRoomForm::CheckBox3Click);

    CPageScheduleFrame::Connect(this, ScheduleFram1, &TRoomForm::ScheduleFram1FlatButton1Click);
    CPageScheduleFrame::Connect(this, ScheduleFram2, &TRoomForm::ScheduleFram2FlatButton1Click);
    CPageScheduleFrame::Connect(this, ScheduleFram4, &TRoomForm::ScheduleFram4FlatButton1Click);

    connect(BMPButton2, &TBMPButton::OnClick, this, &TRoomForm::BMPButton2Click);
    connect(Button1, &QPushButton::clicked, this, &TRoomForm::Button1Click);
}
