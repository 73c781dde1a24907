#pragma once
#include "library/CHvacData.h"
#include "platform/core/CDbQuery.h"

#include "platform/ui/TProgramDialog.h"
#include <QVariantMap>

class Exception;
class QTreeWidgetItem;
class TMetrailTree;
class TTOccupationFrameBase;

// What the room-use and storey-use editor forms share: the flat editor tree "MetrailTree1" over
// the use table of the system library and the open project, the shown record's columns in the
// member's record frame, and the record commands. A record is found by its name within its root.
//
// The shown record is edited in place: it is written back when the selection leaves it, before a
// command reads its row again, and when the form closes, however it closes; nothing is discarded.
// A value left as shown goes back exactly as read (a NULL stays NULL): a record looked at stays.
// A number box whose text is no number is never written: the form says which box, keeps the
// record shown (the selection goes back to it) and stays open. A list showing none of its items
// keeps the stored value.
class TLIB_OccupationFormBase : public TProgramDialog
{
    Q_OBJECT
public:
    ~TLIB_OccupationFormBase() override;

    // Whether the root's use table has a row of the name; ADOQuery1 then stands on it.
    bool OpenRecordQuery(int root, const QString& name);
    void ShowRecord(int root, const QString& name);
    // Writes the boxes into the row; false (after saying which box) when a number box holds no
    // number, or a people density or outdoor-air supply is refused in its unit (CValueRules), the
    // row then unchanged. A row that is not there writes nothing and is true; a failing write is
    // reported (SaveFailed) and is false, the edits still on show. A record only looked at is not
    // written (it keeps what another copy wrote meanwhile); otherwise only the values typed are
    // (CTypedRecordValues: what another running copy keeps waiting on the file first, a value another
    // copy wrote since the record was shown named and kept unless the user writes over it; false
    // where the user gave the waiting up).
    bool SaveRecord(int root, const QString& name);

    // The tree's selection callback.
    virtual void MetrailTreeChange() = 0;

    // Every way of closing writes the shown record back first; a box holding no number keeps the
    // form open.
    void done(int result) override;
    void reject() override;

    bool RecordShown() const { return m_recordShown; }
    int RecordRoot() const { return m_recordRoot; }
    const QString& RecordName() const { return m_recordName; }
    int RecordId() const { return m_recordId; }
    bool ProjectOpen() const;

    TMetrailTree* MetrailTree1;
    TTOccupationFrameBase* Fields;
    CDbQuery ADOQuery1;

protected:
    // The tree is filled from the use table named by the kind word; the frame is owned by the form.
    TLIB_OccupationFormBase(QWidget* owner, const QString& caption, const QString& kindWord, int kindCode,
                            TTOccupationFrameBase* fields);

    // The record commands, run by the members' actions or buttons.
    void AddCommand();
    void RenameCommand();
    void DeleteCommand();
    // Copies the shown record into the project library (its edits first); the project record's ID,
    // 0 when nothing was copied.
    int CopyCommand();
    void ImportCommand();
    void ExportCommand();
    // 确定: a shown record of another library is copied into the project first; with keepProjectId
    // the form's ID becomes the copy's.
    void OkCommand(bool keepProjectId);

    // Writes the shown record back; false when a box holds no number.
    bool SaveShown();
    // Where the file's row of the shown record holds other values than the form shows (another
    // program, another running copy of the program, wrote them since), the form shows the row as
    // the file holds it and the user is told each value ("办公室 › 照明标准：9 → 12") and asked
    // whether the command goes on with them; Enter does not. True where nothing differs.
    bool GoOnAsFiled(const QString& command);
    // The selection callback's first step: the record being left is written back. False when it
    // holds a box that is no number: the selection has then gone back to it.
    bool LeaveShown();
    // Remembers and shows the selected record node.
    void ShowSelected(int root, const QString& name, int id);
    void ForgetShown() { m_recordShown = false; }
    void SetShownId(int id) { m_recordId = id; }
    // Fills the tree again; the shown record is forgotten.
    void ReloadTree();

    // Values of a new record other than its name.
    virtual QVariantMap NewRecordValues() const;
    virtual void SaveFailed(const Exception& failure) = 0;
    // The close's last step, after the shown record is written.
    virtual void Closed() = 0;

    const QString m_kindWord;
    const int m_kindCode;

private:
    void LoadTree();
    QTreeWidgetItem* RecordItem(int root, const QString& name) const;

    bool m_recordShown = false;
    int m_recordRoot = 0;
    QString m_recordName;
    int m_recordId = 0;
    CHvacData m_shown; // the values the shown record was shown with
};
