#pragma once
#include "model/CLIB_RoomOccupation.h"
#include "platform/ui/TProgramDialog.h"

#include <QList>
#include <QSet>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTreeWidgetItem;
class TBMPButton;
class TCheckTreeView;
class CNodeData;
class CUseLoadChanges;

// The dialog "将房间用途应用到工程": applies one record of the project's room-use library to the
// ticked rooms, either the whole record with the use itself ("设置新房间用途") or exactly the ticked
// fields, each room keeping its own use ("修改具体参数"), through CRoom::ApplyOccupation with the
// room's loads; a note under each choice says what it changes. Each room shows its use after its
// name ("房间1---[办公室]"); ticking a use in the list ticks the rooms that refer to that use by ID.
// Rooms that become ticked are shown (their storeys opened) and counted under the tree. The
// project item is never handled.
//
// "确定" without a use chosen, without a ticked field in "修改具体参数" or without a ticked room says
// so and stays open; otherwise it names the use, the number of rooms and the fields and asks before
// anything changes. The rooms change in one edit: when one of them cannot be written, or the use
// leaves one refused by the value rules (its persons and diners together beyond its floor, among
// them), nothing changes, the dialog says so (the room and the cause) and stays open; otherwise it says how many rooms changed (a room, or
// an element in it, whose values the use changed; not every ticked room) and how many elements of
// each kind were added where a room had none of a load the use sizes, and closes with mrOk. Each
// element added and each value of a load the use replaced, old and new, is listed under "其它信息";
// an equipment power or diners the use gives as 0 is none given: what the room's former use gave
// (also in an earlier version of the preset use) goes to 0, what was typed stays.
class TTChangeUseForm : public TProgramDialog
{
    Q_OBJECT
public:
    static constexpr int FieldCount = 44;

    explicit TTChangeUseForm(QWidget* owner = nullptr);

    // The use to apply chosen when the dialog is shown: its record ID, -1 for none.
    int PresetUseId = -1;
    // Earlier versions of that use, as the rooms that refer to it may still hold them (the editor
    // showed the record before the user changed it): a load one of them gave is the use's.
    QList<CLIB_RoomOccupation> PresetUseVersions;

    // Label of a row of CheckListBox2 and the RoomOccupation column it applies.
    static QString FieldLabel(int index);
    static QString FieldName(int index);
    // The columns of the ticked rows of CheckListBox2, in row order.
    QStringList TickedFields() const;
    // The room-use ID a tree item's room refers to; -1 for items of other nodes.
    static int UseIdOf(const QTreeWidgetItem* item);

    void FormShow();
    void CheckListBox1Click(QListWidgetItem* item);
    void FlatButton2Click();
    void BMPButton1Click();

    QListWidget* CheckListBox1;
    TCheckTreeView* TreeView1;
    QRadioButton* RadioButton1;
    QComboBox* ComboBox1;
    QRadioButton* RadioButton2;
    QListWidget* CheckListBox2;
    TBMPButton* FlatButton2;
    TBMPButton* BMPButton1;
    QLabel* TickedRoomsLabel; // "已勾选N个房间"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillTree();
    QList<int> TickedRows() const;
    // Opens the storeys of the ticked rooms at or below the item, so that none is ticked unseen.
    void RevealTickedRooms(QTreeWidgetItem* under);
    void ShowTickedCount();
    // The question asked before the use reaches the rooms.
    QString Confirmation(int rooms) const;
    // Applies the use to every ticked room; the number of rooms changed, -1 (nothing changed) when
    // a room could not be written or the use leaves it refused by the value rules where it was not
    // (m_refused then says why). changes receives what the use did to the rooms' loads.
    int Apply(int useId, CUseLoadChanges& changes);
    // "已修改n个房间。", with the elements added by kind and, where the use added or replaced any
    // value of a load, where they are listed.
    static QString Outcome(int rooms, const CUseLoadChanges& changes);

    QString m_refused;
    // The rooms the last apply changed.
    QSet<const CNodeData*> m_changedRooms;
};
