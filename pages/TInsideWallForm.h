#pragma once
#include "pages/TEnvelopeForm.h"

class CNodeData;
class QCheckBox;
class QTreeWidgetItem;
class TAdjacentCoolingNote;
class TAdjacentPickNote;
class TNetAreaLine;

// The page of an inside wall (type 13): the wall's net area, and the room beyond it, for the
// cooling design types (0 to 5, Panel3) by its heat release or a temperature difference, for the
// heating types (6 to 8, Panel2) by its kind or a room of the project picked from the tree.
// The cooling panel's "冬" box holds Winter_NearRoomDeltaT, the heating panel's box
// Temperature_Range: neither shows nor changes the other. A typed difference is the run's, also on
// a wall linked to a room of the project; the options that describe the room beyond follow its
// state at every run (CAdjacentRoomStates).
//
// The neighbour is the room the wall's link finds (by its number, else by its name in the wall's
// storey), shown by its present name at every showing; a link that finds none shows the name it
// holds. Showing changes nothing, and the next save stores the name shown. A room picked from the
// drop-down is stored, with its name, at the next save; the heating option chosen stays unless the
// room's state contradicts it, which the page then says (CNeighbourRoom::StatusOnPick).
class TInsideWallForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TInsideWallForm(QWidget* host = nullptr);

    // Opens the room drop-down over the heating panel.
    void Button1Click();
    // A room picked in the drop-down.
    void RoomChosen(CNodeData* room, const QTreeWidgetItem* item);
    // The neighbour's room ID the next save stores.
    int AdjacentRoomId() const { return m_adjacentRoomId; }

    TNetAreaLine* NetAreaLine;

    QWidget* Panel3; // cooling
    TRadioGroup* Edit_AdjacentRoomStatus;
    TControlEdit* Edit_Winter_NearRoomDeltaT;
    TControlEdit* Edit_Summer_NearRoomDeltaT;
    TControlEdit* Edit_Coefficient;
    TAdjacentCoolingNote* Label_AdjacentCooling; // what the runs take of a room of the project

    QWidget* Panel2; // heating
    TRadioGroup* Edit_AdjacentRoomStatus_Heating;
    TControlEdit* Edit_HL_NearRoomDeltaT;
    TControlEdit* Edit_AdjacentRoomName;
    TBMPButton* Button1;
    TAdjacentPickNote* Label_AdjacentHeating; // what a pick changed of the heating option

    QCheckBox* CheckBox1;                  // 是否考虑冬季内墙传热 (types 0 to 5)
    QCheckBox* CheckBox_TransHeat_Between; // 户间传热 (types 6 to 8)

protected:
    void LayOut(int designType) override;
    void LoadFields(CEnvelopeElement& element) override;
    void LoadFinished(CEnvelopeElement& element) override;
    void SaveFields(CEnvelopeElement& element) override;

private:
    int m_adjacentRoomId = -1;
    int m_beyondId = -1; // the room the link finds

};
