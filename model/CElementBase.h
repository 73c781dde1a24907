#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

class CDbQuery;
class CEleAttrs;
class CElementBase;
class CSQLMaker;
struct SFieldRange;
struct SStoredValue;

// What an element needs of the tree node that owns it. The project tree implements it.
class CElementNode
{
public:
    virtual ~CElementNode() = default;
    // Element ID of the nearest ancestor node that is neither a folder nor the project; -1 when none.
    virtual int ParentElementId() const = 0;
    // Captions from the root down to this node, joined with "~" (for messages).
    virtual QString NodePath() const = 0;
    // The element of the nearest ancestor node of the type (loaded on demand); null when none.
    virtual CElementBase* AncestorElement(int type) const = 0;
    // The elements of the nodes below this one in pre-order (children in list order, folders
    // entered), loaded on demand; none by default.
    virtual QList<CElementBase*> DescendantElements() const { return {}; }
    // Those of them of the types; the tree loads no other.
    virtual QList<CElementBase*> DescendantElementsOf(std::initializer_list<int> types) const;
};

// The position block of positioned elements: X0, Y0, Z0, X, Y, Z.
struct SCoordinate
{
    double X0 = 0, Y0 = 0, Z0 = 0, X = 0, Y = 0, Z = 0;
    void Clear() { *this = SCoordinate(); }
    // In the order GetCoordinates hands them out: X, Y, Z, X0, Y0, Z0.
    void Get(double& x, double& y, double& z, double& x0, double& y0, double& z0) const
    {
        x = X;
        y = Y;
        z = Z;
        x0 = X0;
        y0 = Y0;
        z0 = Z0;
    }
    void Exchange(CEleAttrs& attrs);
    // Writes the six values into the rows of the table that match the condition (an SQL clause
    // without "where"), through CTool.
    void UpdateRecord(CDbQuery& query, const QString& tableName, const QString& condition) const;
};

// The in-memory copy of one row of an element table. A class names its columns once, in
// ExchangeAttrs; insert, update, load, copy and setting one column by name all run over that list.
class CElementBase
{
public:
    explicit CElementBase(int type);
    virtual ~CElementBase();
    CElementBase(const CElementBase&) = delete;
    CElementBase& operator=(const CElementBase&) = delete;

    QString Name;
    int ID = -1;
    CDbQuery* m_Query = nullptr; // the project data module's Element query when one exists
    int Status = 1;              // 1 enabled, 0 disabled
    CElementNode* Node = nullptr;

    int Type() const { return m_type; }

    // Fills a new element from the default values and its ancestors.
    virtual bool SetDefaults() { return true; }
    virtual bool Check() { return true; }
    virtual void GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const;
    // "Name" (not for folders) as text, then "Status"; classes call this first and add their columns.
    virtual void ExchangeAttrs(CEleAttrs& attrs);

    // 1 when exactly one row was written; otherwise the user is told and 0 is returned. An update
    // outside a tree edit (which takes them at its start) first takes what another program wrote
    // into the row since the element was read and was not changed here (CRowWrittenElsewhere).
    int InsertRecord();
    int UpdateRecord();
    // Whether the row in the file holds, column by column, what UpdateRecord would write now.
    bool RowUpToDate();
    // Reads every exchanged column from the current row of the data set; a missing column raises.
    int LoadFromDataSet(CDbQuery& dataSet);
    // Takes the type, name, status and class columns of the source, and the values it keeps as
    // stored; ID, data set and node stay.
    void CopyFrom(const CElementBase& source);
    // The first value the calculation cannot use: a column of the range table (CFieldRanges) whose
    // stored value was NULL or no number when the element was read (and is still kept as stored),
    // or whose value is not finite or lies outside its range. False when there is none; column and
    // value receive the column's name and the value as text ("空" for NULL). While the values are
    // those read, the verdict of the read is given. With asHeldNow the values held now are looked
    // at, whatever the read found, the columns notRead passed over.
    bool FindInvalidValue(QString& column, QString& value, bool asHeldNow = false,
                          const QStringList& notRead = {}) const;
    // The first column the element keeps as stored (a NULL or no number its field cannot hold, see
    // SStoredValue) that the calculation refuses, as FindInvalidValue names it: what a copy of the
    // element would carry into a new row. False when there is none.
    bool FindMissingValue(QString& column, QString& value) const;
    // Whether the column's value is still the one stored that its field cannot hold (NULL, a text
    // that is no number, ...): a page shows it as no value, and the row keeps it.
    bool HoldsStoredValue(const QString& column) const;
    // The column has been given a value: what its field holds is written from now on.
    void GiveValue(const QString& column);
    // Takes the source's value of the column, one it keeps as stored (a NULL) kept so.
    void TakeColumnFrom(const CElementBase& source, const QString& column);
    // Forgets every value kept as stored: the element is set anew (defaults of an element reused).
    void ForgetStoredValues();
    // The element table of the type (the project's has none).
    QString TableName() const;
    // The values the calculation takes that lie outside their column's usual values (possible, to
    // be confirmed), each as CFieldRanges::UnusualText words it; as FindInvalidValue, the verdict
    // of the read while the values are those read.
    QStringList UnusualValues(bool asHeldNow = false) const;
    // Sets the one column of that name from text, given (GiveValue); a name the class does not
    // exchange changes nothing.
    void SetAttribute(const QString& name, const QString& value);
    // The value of one column as text, "" when the class does not exchange it.
    QString GetAttribute(const QString& name) const;

    // Lookups of another room of the project, for inside walls, ceilings and floors.
    int GetRoomHeatingTemperature(int roomId, double& temperature);
    bool GetRoomName(int roomId, QString& name);
    bool GetRoomAndStoreyName(int roomId, QString& roomName, QString& storeyName);

protected:
    // The type-0 project has no row; the folder has no Name column.
    void SetType(int type) { m_type = type; }
    // What a statement of the class's own writes into the column: the field's value, or the value
    // kept as stored while the field holds what it read as.
    QVariant WrittenValue(const QString& column) const;
    // After the row is written: the values kept as stored whose fields have changed are the fields'.
    void KeepOnlyUnchangedStored();
    // Notes the values held now (values, as EleAttrsReadAll gives them, where known) as those of the
    // row in the file (read or written).
    void Filed(QList<QVariant> values = {});

private:
    QString NodePath() const;
    // Every exchanged column as a field of the statement, a value kept as stored as stored; values
    // receives every column's value as EleAttrsReadAll gives it.
    void ExportColumns(CSQLMaker& maker, QList<QVariant>* values = nullptr);
    // A check of the values held now (CEleAttrs::Check).
    void CheckHeldNow(CEleAttrs& attrs) const;
    int m_type;
    // The verdict of the check made while the element was read (CEleAttrs::checkSteps), valid while
    // the values are those read: writing or replacing them makes the next check look at them.
    bool m_asRead = false;
    QString m_invalidColumn;
    QString m_invalidValue;
    std::vector<std::pair<const SFieldRange*, double>> m_unusual;
    // The columns whose stored values the fields could not hold, as read (SStoredValue).
    std::vector<SStoredValue> m_stored;
    // Every column as the element last met its row, read or written, and the file's data version
    // seen then (CRowWrittenElsewhere).
    QList<QVariant> m_filed;
    qint64 m_filedVersion = -1;
    friend class CRowWrittenElsewhere;
};
