#pragma once
#include "platform/core/CCurrent.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CDbQuery;

// One row of table Initialization in memory.
struct CInitalizationData
{
    QString I_Name;
    QString I_NameType; // group shown by the default-value editor
    QString I_Remark;
    QString I_Value;     // always text, also for numbers and record IDs
    QString I_ValueList; // "I<library kind code>" or literal choices separated by '|'
    QString I_MaxValue;  // bounds of a typed value, empty when none
    QString I_MinValue;
    int I_ValueType = 0;
    int I_EditType = 0;
    // Set by SetValue and the default-value editor; Save writes the rows that carry it.
    bool Changed = false;
    // Working texts of the default-value editor, empty after loading: the table whose records are
    // offered as choices and the current choice.
    QString RecordTable;
    QString CurrentRecord;
    // The library kind code named by I_ValueList, -1 for literal choices.
    int ListIndex = -1;
};

// The library kind code of a choice list: for a text beginning with the capital "I", the number
// that the up to seven characters after it start with, read like C's atol ("I16" 16, "I3|x" 3,
// a lone "I" 0); -1 for any other text ("否|是", "i5").
int ParseListIndex(const QString& valueList);

// Why the row's I_Value cannot be stored, naming the default by its remark; empty when it can.
// A typed value must be a whole number (input mode 0) or a finite number (1) within the bounds
// that convert, or digits only (3); free text (2) is anything. A choice stores a whole number: a
// position within its literal list, or a record ID.
QString CheckInitValue(const CInitalizationData& row);

// The named default values of table Initialization, loaded from the system data database while
// no project is open and from the project database while one is. The program-wide instance is
// registered as Current() while it lives.
//
// Changes stay in memory until Save, Clear or the next Load, and are written to the database the
// rows were loaded from: when the connection they came through has been closed or moved to another
// file since, the file is opened on a private connection for the write, so one project's pending
// values never land in another project. Write failures are shown by CTool's query message and
// leave the row unwritten; the row counts as saved all the same.
class TInitalizationManage : public CCurrent<TInitalizationManage>
{
public:
    static constexpr const char* SlotName = "TInitalizationManage";

    TInitalizationManage();
    // Saves what is still pending, then frees the rows.
    ~TInitalizationManage();

    // Saves pending changes, then reloads every row, in ascending ID, from the database of the
    // query. A select that fails (shown by CTool::OpenQuery) leaves the list empty. A missing
    // column raises Exception; the rows read before it stay.
    void Load(CDbQuery& query);
    // Reloads the rows where another program (another running copy of the program) wrote their
    // database since they were read and nothing here waits to be saved, so that a run computes with
    // what was confirmed there; true where it did.
    bool LoadAgainIfWritten();
    void Save();
    void Clear();
    // Writes the values of the given rows that are marked changed (matched to these rows by
    // I_Name) in one transaction, and then takes them in memory as saved. A value that
    // CheckInitValue refuses, or a write that fails, raises Exception with the reason: nothing is
    // then written and the values in memory stay as they were.
    void Store(const std::vector<CInitalizationData>& edited);

    // I_Value of the first row with exactly that name (case and blanks count); "" when none.
    QString GetInitValue(const QString& name) const;
    // The default as the user knows it: "初始化参数“<remark>”", the name where the row has no
    // remark or there is no row of the name.
    QString Caption(const QString& name) const;
    // The value as a number; a value that is none (or a missing row) raises Exception naming the
    // default and its text.
    double GetInitNumber(const QString& name) const;
    int GetInitInteger(const QString& name) const;
    // Sets I_Value of the first row with the name and marks it changed; an absent name is ignored.
    void SetValue(const QString& name, const QString& value);

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The row at the position, null outside 0..count-1. The default-value editor edits it in place.
    CInitalizationData* GetItem(int position);

private:
    CInitalizationData* Find(const QString& name) const;
    // Runs the writing on a query of the database the rows came from (see above); raises
    // Exception when that file cannot be opened any more.
    void WriteToSource(const std::function<void(CDbQuery&)>& write) const;

    // Where the rows came from: the connection of the query they were loaded through and the file
    // that connection had open then.
    QString m_connectionName;
    QString m_fileName;
    // The database's data version when the rows were read (CDbConnection::DataVersion).
    qint64 m_readVersion = -1;
    std::vector<std::unique_ptr<CInitalizationData>> m_rows;
};
