#pragma once
#include "platform/ui/TProgramDialog.h"
#include <array>

class CNodeData;
class CStoreyRoomSeries;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TBMPButton;

// The dialog "批量设置楼层" / "批量设置房间": storeys in series under a building (kind "Storey") or
// rooms in series under a storey (any other kind), every new room with the ticked common elements
// (CStoreyRoomSeries). Counts are read as their leading digits; text without any counts 0.
// "确定" refuses counts that make nothing with a message and stays open; common elements that
// would have no area in the new rooms are named in a question first ("否" stays open, nothing
// made); so is, with "覆盖现有楼层/房间" ticked, what the building or storey holds, which the new
// ones replace (CNodeDeletion; told after the run); otherwise it makes
// everything or, when a step fails, nothing, and closes with mrOk only after a complete run.
// Opened for a building or storey just placed (SetForNewNode), "确定" without rooms keeps it
// as it is, with the storeys asked for left empty: rooms may come from a drawing later.
class TStorey_Room_Form : public TProgramDialog
{
    Q_OBJECT
public:
    static constexpr int TypeCount = 30;

    TStorey_Room_Form(QWidget* owner, CNodeData* node, const QString& kind);

    // 2 when the dialog makes storeys, 3 when it makes rooms.
    int Mode() const { return m_mode; }
    void SetForNewNode(bool newNode) { m_newNode = newNode; }
    bool ForNewNode() const { return m_newNode; }
    // The common-element box of the element type and its count edit; null where the type has none.
    QCheckBox* CommonBox(int type) const;
    QLineEdit* CountEdit(int type) const;
    // The leading decimal digits of the text (blanks around it ignored, nine digits at most); 0 when
    // it starts with none (a sign included).
    static int ReadCount(const QString& text);

    void FormShow();
    // Any common-element box changed: each count edit is enabled exactly while its box is ticked.
    void CheckBox1Click();
    void eCheckBox21Click();
    void BMPButton3Click();
    void BMPButton1Click();

    QGroupBox* GroupBox1;
    QComboBox* Storey_Prefix;
    QLineEdit* Storey_Count;
    QLineEdit* Low_Count;
    QGroupBox* GroupBox2;
    QComboBox* Room_Prefix;
    QLabel* Label11;
    QLineEdit* Room_Count;
    QGroupBox* GroupBox3;
    QCheckBox* eCheckBox21;
    QCheckBox* isClearCheckBox;
    TBMPButton* BMPButton3;
    TBMPButton* BMPButton2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCommonElements();
    // The series the dialog's boxes ask for.
    CStoreyRoomSeries Series(int below, int above, int rooms) const;
    // Asks before common elements of no area are made in every room, naming them; true when there
    // are none or on "是".
    static bool AcceptZeroArea(const CStoreyRoomSeries& series);
    // Runs the series; false (nothing made) when a step failed.
    bool Create(CStoreyRoomSeries& series);
    // Names the ticked element types that the current design type does not calculate: they are
    // added all the same, and left out of its loads.
    void TellNotCalculated();

    int m_mode;
    CNodeData* m_node;
    bool m_newNode = false;
    std::array<QCheckBox*, TypeCount> m_boxes{};
    std::array<QLineEdit*, TypeCount> m_counts{};
};
