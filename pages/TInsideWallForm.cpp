/*
 * Builds the inside-wall page on top of the envelope page: two panels on the room beyond, two
 * check boxes and a net-area line. Plain values travel through the Bind calls of the constructor,
 * while the link to the neighbouring room is carried by hand. LoadFields takes the link into two
 * members, LoadFinished uses one for the cooling note, and SaveFields writes the other back. A
 * pick in the drop-down replaces both in RoomChosen and reaches the wall only when SaveFields
 * runs.
 */
#include "pages/TInsideWallForm.h"

#include "model/CInsideWall.h"
#include "model/CNodeData.h"
#include "pages/CAdjacentRoomPopup.h"
#include "pages/CPageControls.h"
#include "pages/TAdjacentCoolingNote.h"
#include "pages/TAdjacentPickNote.h"
#include "pages/TNetAreaLine.h"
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

TInsideWallForm::TInsideWallForm(QWidget* host) : TEnvelopeForm(CInsideWall::TypeCode, host)
{
    NetAreaLine = new TNetAreaLine(SelectivityFram1, this);
    // Looks the wall up at each call instead of holding a pointer, so the line follows whatever
    // element the page shows. With no element the openings count as 0.0.
    NetAreaLine->Openings = [this] {
        auto* wall = static_cast<CInsideWall*>(Envelope());
        return wall ? wall->GetOpeningArea(wall->ID) : 0.0;
    };

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Edit_AdjacentRoomStatus =
        MakeChoiceGroup(Panel3, "Edit_AdjacentRoomStatus", QStringLiteral("邻室状况"),
                        {QStringLiteral("通风良好的非空调房间"), QStringLiteral("散热量很少（如办公室等）"),
                         QStringLiteral("散热量<23W/m^3"), QStringLiteral("散热量为23～116W/m^3"),
                         QStringLiteral("直接输入邻室温差(邻室室温-本室室温)"),
                         QStringLiteral("折扣系数(以通风良好的非空调房间为依据)")});
    Edit_Winter_NearRoomDeltaT = NumberBox(Edit_AdjacentRoomStatus, "Edit_Winter_NearRoomDeltaT", 50);
    Edit_Summer_NearRoomDeltaT = NumberBox(Edit_AdjacentRoomStatus, "Edit_Summer_NearRoomDeltaT", 50);
    Edit_Coefficient = NumberBox(Edit_AdjacentRoomStatus, "Edit_Coefficient", 50);
    PlaceDifferenceBoxes(Edit_AdjacentRoomStatus, Edit_Winter_NearRoomDeltaT, Edit_Summer_NearRoomDeltaT,
                         Edit_Coefficient);
    Label_AdjacentCooling = new TAdjacentCoolingNote(Edit_AdjacentRoomStatus, Edit_Summer_NearRoomDeltaT,
                                                     Edit_Winter_NearRoomDeltaT, Panel3);
    auto* panel3 = new QVBoxLayout(Panel3);
    panel3->addWidget(Edit_AdjacentRoomStatus);
    panel3->addWidget(Label_AdjacentCooling);
    panel3->setContentsMargins(0, 0, 0, 0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit_AdjacentRoomStatus_Heating =
        MakeChoiceGroup(Panel2, "Edit_AdjacentRoomStatus_Heating", QStringLiteral("邻室状况"),
                        {QStringLiteral("有外门窗的不采暖楼梯间"), QStringLiteral("有外门窗的非采暖房间"),
                         QStringLiteral("无外门窗的非采暖房间"), QStringLiteral("采暖房间"),
                         QStringLiteral("直接输入邻室温差(邻室室温-本室室温)")});
    Edit_HL_NearRoomDeltaT = NumberBox(Edit_AdjacentRoomStatus_Heating, "Edit_HL_NearRoomDeltaT", 50);
    // Entry 4 counts from zero, so the box stands at the fifth option, the one for a typed
    // difference. Reordering the captions means changing this index.
    PlaceBesideEntry(Edit_AdjacentRoomStatus_Heating, 4, 1, {Edit_HL_NearRoomDeltaT});
    Edit_AdjacentRoomName = NumberBox(Panel2, "Edit_AdjacentRoomName", 180, MSTRING);
    // Read-only, because the name belongs to the ID kept beside it: free typing could pair the
    // name of one room with the ID of another.
    Edit_AdjacentRoomName->setReadOnly(true);
    Button1 = CAdjacentRoomPopup::MakeButton(Panel2);
    Label_AdjacentHeating = new TAdjacentPickNote(Panel2);
    auto* panel2 = new QGridLayout(Panel2);
    panel2->setContentsMargins(0, 0, 0, 0);
    panel2->addWidget(Edit_AdjacentRoomStatus_Heating, 0, 0, 1, 4);
    panel2->addWidget(Caption(Panel2, QStringLiteral("邻室:")), 1, 0);
    panel2->addWidget(Edit_AdjacentRoomName, 1, 1);
    panel2->addWidget(Button1, 1, 2);
    panel2->addWidget(Label_AdjacentHeating, 2, 0, 1, 4);
    panel2->setColumnStretch(3, 1);

    auto* checks = new QHBoxLayout;
    CheckBox1 = Check(this, "CheckBox1", QStringLiteral("是否考虑冬季内墙传热"));
    CheckBox_TransHeat_Between = Check(this, "CheckBox_TransHeat_Between", QStringLiteral("户间传热"));
    checks->setContentsMargins(4, 0, 4, 0);
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox_TransHeat_Between);
    checks->addStretch(1);

    Rows()->addWidget(NetAreaLine);
    Rows()->addWidget(Panel3);
    Rows()->addWidget(Panel2);
    Rows()->addLayout(checks);

    BindChoice(Edit_AdjacentRoomStatus, QStringLiteral("AdjacentRoomStatus"));
    BindReal(Edit_Winter_NearRoomDeltaT, QStringLiteral("Winter_NearRoomDeltaT"), QStringLiteral("邻室温差(冬)"));
    BindReal(Edit_Summer_NearRoomDeltaT, QStringLiteral("Summer_NearRoomDeltaT"),
             QStringLiteral("邻室温差(夏)"));
    BindReal(Edit_Coefficient, QStringLiteral("Coefficient"), QStringLiteral("折扣系数"));
    BindChoice(Edit_AdjacentRoomStatus_Heating, QStringLiteral("AdjacentRoomStatus_Heating"));
    BindCheck(CheckBox_TransHeat_Between, QStringLiteral("TransHeat_Between"));
    BindCheck(CheckBox1, QStringLiteral("Winter_Heat_Transfer"));
    BindReal(Edit_HL_NearRoomDeltaT, QStringLiteral("Temperature_Range"), QStringLiteral("邻室温差"));

    connect(Button1, &TBMPButton::OnClick, this, &TInsideWallForm::Button1Click);
}

void TInsideWallForm::LayOut(int)
{
    // The design type passed in goes unused: each panel and each check box follows whether its own
    // column is offered.
    Panel3->setVisible(Offered("AdjacentRoomStatus"));
    Panel2->setVisible(Offered("AdjacentRoomStatus_Heating"));
    CheckBox1->setVisible(Offered("Winter_Heat_Transfer"));
    CheckBox_TransHeat_Between->setVisible(Offered("TransHeat_Between"));
}

void TInsideWallForm::LoadFields(CEnvelopeElement& element)
{
    auto& wall = static_cast<CInsideWall&>(element);
    // The stored ID and the room found through the link are kept apart, since they can differ. If
    // the wall holds ID 12 and the link finds room 40 by name, m_adjacentRoomId is 12 and
    // m_beyondId is 40, and a save without a pick writes 12 back.
    m_adjacentRoomId = wall.AdjacentRoomID;
    const CAdjacentRoomPopup::SShownRoom shown = CAdjacentRoomPopup::ShownRoom(wall);
    m_beyondId = shown.RoomId;
    Edit_AdjacentRoomName->setText(shown.Name);
    // Clears the remark of an earlier pick, which would otherwise stay beside the newly shown
    // wall.
    Label_AdjacentHeating->Say(QString());
}

void TInsideWallForm::LoadFinished(CEnvelopeElement& element)
{
    NetAreaLine->Load(element);
    // Depends on m_beyondId, so LoadFields must have run for the same wall before.
    Label_AdjacentCooling->Load(element, m_beyondId);
}

void TInsideWallForm::SaveFields(CEnvelopeElement& element)
{
    auto& wall = static_cast<CInsideWall&>(element);
    wall.AdjacentRoomID = m_adjacentRoomId;
    wall.AdjacentRoomName = Edit_AdjacentRoomName->text();
}

void TInsideWallForm::Button1Click()
{
    if (const CEnvelopeElement* wall = Envelope())
        CAdjacentRoomPopup::Open(
            *wall, Panel2, Button1, 2,
            [this](CNodeData* room, const QTreeWidgetItem* item) { RoomChosen(room, item); });
}

void TInsideWallForm::RoomChosen(CNodeData* room, const QTreeWidgetItem* item)
{
    // After a pick the stored ID and the room beyond are the same. Both room and item must be
    // non-null.
    m_adjacentRoomId = m_beyondId = room->GetElementId();
    Edit_AdjacentRoomName->setText(item->text(0));
    QString note;
    // The option now chosen goes in and the one to show comes back. The same call fills note, so
    // the remark can be shown only afterwards.
    Edit_AdjacentRoomStatus_Heating->SetItemIndex(CAdjacentRoomPopup::StatusOnPick(
        CInsideWall::TypeCode, Edit_AdjacentRoomStatus_Heating->ItemIndex(), m_adjacentRoomId, note));
    Label_AdjacentHeating->Say(note);
    // The wall holds its old link until the save, so the picked room is handed over separately;
    // the wall's own link would describe the former neighbour.
    if (const CEnvelopeElement* wall = Envelope())
        Label_AdjacentCooling->Load(*wall, m_beyondId);
}
