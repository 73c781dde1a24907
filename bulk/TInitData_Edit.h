#pragma once
#include "model/TInitalizationManage.h"
#include "platform/core/CDbQuery.h"

#include "platform/ui/TProgramDialog.h"
#include <QStringList>
#include <vector>

class CInitItemData;
class QComboBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TBMPButton;
class TControlEdit;
class TEleMaterialEdit;

// The dialog "初始化参数编辑": the defaults of TInitalizationManage as a tree of groups and items,
// one item edited at a time in an editor beside its text (a typed box, a list of choices, or in
// project mode the library frame for a library record). The dialog edits copies: an edit is taken
// into the copy when the selection moves on, a group opens or closes, or "确定" is pressed.
//
// "确定" checks every edited value (CheckInitValue; the first refused one is named and selected)
// and stores them all in one transaction (TInitalizationManage::Store); a refusal or a failed
// write says so, writes nothing and keeps the dialog open. "取消", Escape and the close box
// discard the edits, after asking when there are any: nothing is written and the defaults in
// memory stay as they were. An editor shown or clicked takes the keyboard, a box with its value
// selected. While an editor is open, Return takes its value and Escape gives it up;
// either closes only that editor. The up and down keys browse the tree wherever the focus is, so
// that browsing changes no value: a list's choice is made in its opened list (a click, Alt+Down or
// F4).
class TInitData_Edit : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TInitData_Edit(QWidget* owner = nullptr);
    ~TInitData_Edit() override;

    // Where the records offered come from: the first query on the system data database, the
    // second on the project database, which ProjectMode selects.
    CDbQuery ADOQuery1;
    CDbQuery ADOQuery2;
    bool ProjectMode = false;

    // Copies the current defaults and builds the tree; the first item is current, its editor
    // hidden. Run when the dialog is shown.
    void FormShow();
    // The selection moves to the node (a group, an item or none).
    void TreeView1Changing(QTreeWidgetItem* node);
    void TreeView1Change();
    // A group was opened or closed.
    void TreeView1Collapsed();
    void Button1Click();
    // Hides the library frame once the tree has scrolled: it does not move with the tree.
    void Timer1Timer();

    // The item node of the default with that I_Name, null when none.
    CInitItemData* ItemNode(const QString& name) const;
    // The value of the default as edited so far.
    QString Value(const QString& name) const;
    CInitItemData* CurrentItem() const { return m_current; }
    // The editor on show, null when none.
    QWidget* CurrentEditor() const;

    QTreeWidget* TreeView1;
    TControlEdit* ControlEdit1;
    QComboBox* ComboBox1;
    TEleMaterialEdit* EleMaterialEdit1;
    TBMPButton* Button1;
    TBMPButton* Button2;
    QTimer* Timer1;

    // Whether an edited value differs from the defaults the dialog was opened on.
    bool HasEdits() const;
    // Ends the dialog; any end but "确定" asks first when values were edited.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDbQuery& ModeQuery() { return ProjectMode ? ADOQuery2 : ADOQuery1; }
    CInitalizationData* Find(const QString& name);
    int OpenRecordList(const QString& table, const CInitalizationData* item);
    void FillChoices(CInitItemData* node);
    void UpdateNodeText(QTreeWidgetItem* node);
    QString RecordText(const CInitalizationData& data);
    void ShowEditor(CInitItemData* node);
    void PlaceEditor(CInitItemData* node);
    void CommitEditor(CInitItemData* node);
    // Hides the open editor, its value taken when take is set and given up otherwise; the item shows
    // its value again.
    void CloseEditor(bool take);
    // The open editor takes the keys, a box with its value selected to be typed over; without
    // one the tree keeps them.
    void FocusEditor();
    static int GetRecordId(const CInitalizationData& data);
    // A record choice: a default that stores the ID of a record of its record table.
    static bool IsRecordChoice(const CInitalizationData& data);
    // Picked in the library frame: a library record choice in project mode.
    bool UsesFrame(const CInitalizationData& data) const;
    // The item "ContainSunSolarWinter" while the winter heat-gain coefficient is zero.
    bool IsReadOnly(const CInitItemData* node) const;
    bool WinterGainIsZero() const;

    std::vector<CInitalizationData> m_rows;
    CInitItemData* m_current = nullptr;
    CInitItemData* m_sunSolarNode = nullptr;
    QWidget* m_editor = nullptr;
    bool m_envelope = false;
    QStringList m_scheduleNames;
    QStringList m_scheduleIds;
    QTreeWidgetItem* m_topItem = nullptr;
};
