#pragma once
#include "pages/TEnvelopeForm.h"

class CNodeData;
class QCheckBox;
class QTreeWidgetItem;
class TAdjacentCoolingNote;
class TAdjacentPickNote;

// What tells the ceiling page from the floor page.
struct SAdjacentSlabTexts
{
    QString Word;               // "楼上房间状况" or "楼下房间状况"
    QStringList HeatingEntries; // of Edit_AdjacentRoomStatus_Heating; the last is the typed difference
    const char* StoreyBoxName;  // object name of the storey box
};

// Base of the ceiling and floor pages (types 16 and 21): the room above or below, for the cooling
// design types (0 to 5, Panel4) by its heat release or a temperature difference, with "是否考虑冬季
// 传热" in the detailed types 3 to 5; for the heating types (6 to 8, Panel2) by its kind or a room of
// the project picked from the building's tree, with its storey, and "户间传热".
//
// The neighbour is the room the link finds (by its number, else by its name in the storey named),
// shown by the present names of its room and storey at every showing; a link that finds none shows
// the names it holds. Showing changes nothing, and the next save stores the names shown. A room
// picked from the drop-down keeps the cooling option chosen, with what was typed beside it (the
// runs take a room of the project as it is in each season, which the cooling page says), and the
// heating option chosen unless the room's state contradicts it, which the page then says
// (CNeighbourRoom::StatusOnPick), as the inside wall's page does; it is stored with its names at
// the next save.
class TAdjacentSlabForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    TAdjacentSlabForm(int typeCode, const SAdjacentSlabTexts& texts, QWidget* host);

    void Button1Click();
    void RoomChosen(CNodeData* room, const QTreeWidgetItem* item);
    int AdjacentRoomId() const { return m_adjacentRoomId; }

    QWidget* Panel4; // cooling
    TRadioGroup* RadioGroup1;
    TControlEdit* ControlEdit_Win;
    TControlEdit* ControlEdit_Sum;
    TControlEdit* ControlEdit_Ration;
    TAdjacentCoolingNote* Label_AdjacentCooling; // what the runs take of a room of the project

    QWidget* Panel2; // heating
    TRadioGroup* Edit_AdjacentRoomStatus_Heating;
    TControlEdit* Edit_Temperature_Range;
    TControlEdit* Edit_AdjacentRoomStoreyName; // object name per page
    TControlEdit* Edit_AdjacentRoomName;
    TBMPButton* Button1;
    TAdjacentPickNote* Label_AdjacentHeating; // what a pick changed of the heating option

    QCheckBox* CheckBox_TransHeat_Between; // 户间传热 (types 6 to 8)
    QCheckBox* Air_TransHeat;              // 是否考虑冬季传热 (types 3 to 5)

protected:
    void LayOut(int designType) override;
    void LoadFields(CEnvelopeElement& element) override;
    void LoadFinished(CEnvelopeElement& element) override;
    void SaveFields(CEnvelopeElement& element) override;

private:
    int m_kind;
    int m_adjacentRoomId = -1;
    int m_beyondId = -1; // the room the link finds
};
