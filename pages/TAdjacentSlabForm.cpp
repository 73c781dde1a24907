#include "pages/TAdjacentSlabForm.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CNodeData.h"
#include "pages/CAdjacentRoomPopup.h"
#include "pages/CPageControls.h"
#include "pages/TAdjacentCoolingNote.h"
#include "pages/TAdjacentPickNote.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

using namespace CPageControls;

TAdjacentSlabForm::TAdjacentSlabForm(int typeCode, const SAdjacentSlabTexts& texts, QWidget* host)
    : TEnvelopeForm(typeCode, host), m_kind(typeCode)
{
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    RadioGroup1 = MakeChoiceGroup(
        Panel4, "RadioGroup1", texts.Word + QStringLiteral("："),
        {QStringLiteral("通风良好的非空调房间"), QStringLiteral("散热量很少(如办公室、走廊等)"),
         QStringLiteral("散热量<23W/m^3                   "), QStringLiteral("散热量为23~116W/m^3"),
         QStringLiteral("直接输入邻室温差(邻室室温-本室室温)"),
         QStringLiteral("折扣系数(以通风良好的非空调房间为依据)")});
    ControlEdit_Win = NumberBox(RadioGroup1, "ControlEdit_Win", 50);
    ControlEdit_Sum = NumberBox(RadioGroup1, "ControlEdit_Sum", 50);
    ControlEdit_Ration = NumberBox(RadioGroup1, "ControlEdit_Ration", 50);
    PlaceDifferenceBoxes(RadioGroup1, ControlEdit_Win, ControlEdit_Sum, ControlEdit_Ration);
    Label_AdjacentCooling = new TAdjacentCoolingNote(RadioGroup1, ControlEdit_Sum, ControlEdit_Win, Panel4);
    auto* panel4 = new QVBoxLayout(Panel4);
    panel4->addWidget(RadioGroup1);
    panel4->addWidget(Label_AdjacentCooling);
    panel4->setContentsMargins(0, 0, 0, 0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit_AdjacentRoomStatus_Heating =
        MakeChoiceGroup(Panel2, "Edit_AdjacentRoomStatus_Heating", texts.Word, texts.HeatingEntries);
    Edit_Temperature_Range = NumberBox(Edit_AdjacentRoomStatus_Heating, "Edit_Temperature_Range", 50);
    PlaceBesideEntry(Edit_AdjacentRoomStatus_Heating, static_cast<int>(texts.HeatingEntries.size()) - 1, 1,
                     {Edit_Temperature_Range});
    Edit_AdjacentRoomStoreyName = NumberBox(Panel2, texts.StoreyBoxName, 120, MSTRING);
    Edit_AdjacentRoomStoreyName->setReadOnly(true);
    Edit_AdjacentRoomName = NumberBox(Panel2, "Edit_AdjacentRoomName", 120, MSTRING);
    Edit_AdjacentRoomName->setReadOnly(true);
    Button1 = CAdjacentRoomPopup::MakeButton(Panel2);
    Label_AdjacentHeating = new TAdjacentPickNote(Panel2);
    auto* panel2 = new QGridLayout(Panel2);
    panel2->setContentsMargins(0, 0, 0, 0);
    panel2->addWidget(Edit_AdjacentRoomStatus_Heating, 0, 0, 1, 6);
    panel2->addWidget(Caption(Panel2, QStringLiteral("楼层:")), 1, 0);
    panel2->addWidget(Edit_AdjacentRoomStoreyName, 1, 1);
    panel2->addWidget(Caption(Panel2, QStringLiteral("房间:")), 1, 2);
    panel2->addWidget(Edit_AdjacentRoomName, 1, 3);
    panel2->addWidget(Button1, 1, 4);
    panel2->addWidget(Label_AdjacentHeating, 2, 0, 1, 6);
    panel2->setColumnStretch(5, 1);

    auto* checks = new QHBoxLayout;
    checks->setContentsMargins(4, 0, 4, 0);
    CheckBox_TransHeat_Between = Check(this, "CheckBox_TransHeat_Between", QStringLiteral("户间传热"));
    Air_TransHeat = Check(this, "Air_TransHeat", QStringLiteral("是否考虑冬季传热"));
    checks->addWidget(CheckBox_TransHeat_Between);
    checks->addWidget(Air_TransHeat);
    checks->addStretch(1);

    Rows()->addWidget(Panel4);
    Rows()->addWidget(Panel2);
    Rows()->addLayout(checks);

    BindChoice(Edit_AdjacentRoomStatus_Heating, QStringLiteral("AdjacentRoomStatus_Heating"));
    BindCheck(CheckBox_TransHeat_Between, QStringLiteral("TransHeat_Between"));
    BindReal(Edit_Temperature_Range, QStringLiteral("Temperature_Range"), QStringLiteral("邻室温差"));
    BindChoice(RadioGroup1, QStringLiteral("AdjacentRoomStatus"));
    BindReal(ControlEdit_Win, QStringLiteral("NearRoomDeltaT_Win"), QStringLiteral("邻室温差(冬)"));
    BindReal(ControlEdit_Sum, QStringLiteral("NearRoomDeltaT_Sum"), QStringLiteral("邻室温差(夏)"));
    BindReal(ControlEdit_Ration, QStringLiteral("Coefficient_Value"), QStringLiteral("折扣系数"));
    BindCheck(Air_TransHeat, QStringLiteral("bWinter_Heat_Transfer"));

    connect(Button1, &TBMPButton::OnClick, this, &TAdjacentSlabForm::Button1Click);
}

void TAdjacentSlabForm::LayOut(int)
{
    Panel4->setVisible(Offered("AdjacentRoomStatus"));
    Panel2->setVisible(Offered("AdjacentRoomStatus_Heating"));
    CheckBox_TransHeat_Between->setVisible(Offered("TransHeat_Between"));
    Air_TransHeat->setVisible(Offered("bWinter_Heat_Transfer"));
}

void TAdjacentSlabForm::LoadFields(CEnvelopeElement& element)
{
    auto& slab = static_cast<CAdjacentRoomSlab&>(element);
    m_adjacentRoomId = slab.AdjacentRoomID;
    const CAdjacentRoomPopup::SShownRoom shown = CAdjacentRoomPopup::ShownRoom(slab);
    m_beyondId = shown.RoomId;
    Edit_AdjacentRoomName->setText(shown.Name);
    Edit_AdjacentRoomStoreyName->setText(shown.Storey);
    Label_AdjacentHeating->Say(QString());
}

void TAdjacentSlabForm::LoadFinished(CEnvelopeElement& element)
{
    Label_AdjacentCooling->Load(element, m_beyondId);
}

void TAdjacentSlabForm::SaveFields(CEnvelopeElement& element)
{
    auto& slab = static_cast<CAdjacentRoomSlab&>(element);
    slab.AdjacentRoomID = m_adjacentRoomId;
    slab.AdjacentRoomName = Edit_AdjacentRoomName->text();
    slab.AdjacentRoomStoreyName = Edit_AdjacentRoomStoreyName->text();
}

void TAdjacentSlabForm::Button1Click()
{
    if (const CEnvelopeElement* slab = Envelope())
        CAdjacentRoomPopup::Open(
            *slab, Panel2, Button1, 1,
            [this](CNodeData* room, const QTreeWidgetItem* item) { RoomChosen(room, item); });
}

void TAdjacentSlabForm::RoomChosen(CNodeData* room, const QTreeWidgetItem* item)
{
    m_adjacentRoomId = m_beyondId = room->GetElementId();
    Edit_AdjacentRoomName->setText(item->text(0));
    Edit_AdjacentRoomStoreyName->setText(CAdjacentRoomPopup::StoreyCaption(item));
    QString note;
    Edit_AdjacentRoomStatus_Heating->SetItemIndex(CAdjacentRoomPopup::StatusOnPick(
        m_kind, Edit_AdjacentRoomStatus_Heating->ItemIndex(), m_adjacentRoomId, note));
    Label_AdjacentHeating->Say(note);
    if (const CEnvelopeElement* slab = Envelope())
        Label_AdjacentCooling->Load(*slab, m_beyondId);
}
