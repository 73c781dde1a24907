#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CDbQuery;
class CElementBase;
class CSQLMaker;
struct SFieldRange;

// One numeric column met by a check, in the order an element class names its columns: where its
// name's characters lie and its range (null when not checked). A class names its columns through
// string literals, so a column met again at the same step has the same characters; a check follows
// the steps of its class and looks a column up by name only where they differ.
struct SEleCheckStep
{
    const QChar* Name;
    qsizetype Length;
    const SFieldRange* Range;
};

// A column whose stored value its field cannot hold: NULL, a text that is no number ('', '南'), a
// fraction or a number past the range of an integer column. The field reads it as ReadAs; while the
// field holds that and no writer has given the column a value since, the element's value is still
// the one stored, which its row keeps and a check looks at.
struct SStoredValue
{
    QString Column;
    QVariant Stored;
    QVariant ReadAs;
};

// One exchanged column: its kind (0 integer, 1 real, 2 text), name and value as text. Exact keeps
// the value as collected (a double for reals) so that statements and copies lose no precision;
// it is empty for attributes set from text. A column the element keeps as stored goes into a
// statement as that value (EleAttrStoredKind, Exact the stored value).
constexpr int EleAttrStoredKind = 3;
struct CEleAttr
{
    int Kind = 2;
    QString Name;
    QString Value;
    QVariant Exact;
};

// The columns an element class names in ExchangeAttrs, in the order first named. One list of calls
// serves every direction, chosen by the mode: collect the element's values, write values back into
// the element, read the element from the current row of a data set, or check the element's values
// against the ranges of CFieldRanges. A filter narrows any of them to the one column of that name
// (exact, case-sensitive).
class CEleAttrs
{
public:
    enum Mode
    {
        Collect = 0,
        WriteBack = 1,
        ReadDataSet = 2,
        Check = 3
    };

    CEleAttrs() = default;
    explicit CEleAttrs(const QString& filter) : m_filter(filter) {}
    CEleAttrs(const CEleAttrs&) = delete;
    CEleAttrs& operator=(const CEleAttrs&) = delete;

    int mode = Collect;
    CDbQuery* dataSet = nullptr; // row source of ReadDataSet
    // Check, and ReadDataSet when set: the steps of the element's class, grown by its first check,
    // and the first column the range table lists whose value is refused (for a read also a stored
    // value that is no number, shown as stored: "abc", "nan"), with that value as text. A field
    // read from a value that is no number reads as before (0, or NaN for "nan").
    std::vector<SEleCheckStep>* checkSteps = nullptr;
    size_t checkStep = 0;
    QString invalidColumn;
    QString invalidValue;
    // Check, and a read that checks: the values taken that lie outside their column's usual
    // values, in column order.
    std::vector<std::pair<const SFieldRange*, double>> unusual;
    // The element's table, whose own lists its codes are held to.
    QString table;
    // ReadDataSet: the columns whose stored values the fields cannot hold, in column order.
    std::vector<SStoredValue> stored;
    // ReadDataSet when set: every value read, in exchange order, as EleAttrsReadAll gives it.
    QList<QVariant>* captured = nullptr;
    // Check: the element checked and the values it keeps as stored (a column whose field still
    // holds what it read is checked as stored); the columns passed over (an area its sizes replace,
    // a flag the design type does not read).
    const CElementBase* element = nullptr;
    const std::vector<SStoredValue>* heldAsStored = nullptr;
    QStringList notRead;
    bool onlyHeldAsStored = false; // the values held as stored alone are checked

    // The attribute of that name; when absent, null unless create, then a new empty one appended.
    CEleAttr* GetAttr(const QString& name, bool create);
    void SetAttrString(const QString& name, const QString& value);
    // False when the filter excludes the column.
    bool Takes(const QString& name) const { return m_filter.isEmpty() || m_filter == name; }
    QList<const CEleAttr*> Attributes() const;
    int Count() const { return static_cast<int>(m_list.size()); }

private:
    QString m_filter;
    std::vector<std::unique_ptr<CEleAttr>> m_list;
};

void EleAttrsExchangeInt(CEleAttrs& attrs, const QString& name, int& field);
void EleAttrsExchangeDouble(CEleAttrs& attrs, const QString& name, double& field);
void EleAttrsExchangeString(CEleAttrs& attrs, const QString& name, QString& field);
void EleAttrsExchangeBool(CEleAttrs& attrs, const QString& name, bool& field);
// An integer kept in a text column (the room-use and storey-use references).
void EleAttrsExchangeIntText(CEleAttrs& attrs, const QString& name, int& field);
// Adds every attribute to the statement builder: integers and reals as numbers, texts as texts.
void EleAttrsExportToSQL(const CEleAttrs& attrs, CSQLMaker& maker);

// Value texts: integers as decimal digits, reals in the general format with up to 15 significant
// digits; reading takes the leading number of the text, 0 when there is none.
QString EleAttrIntText(int value);
QString EleAttrRealText(double value);
int EleAttrReadInt(const QString& text);
double EleAttrReadReal(const QString& text);
// The number a text begins with ("2次" 2, " 0.5" 0.5); none when it begins with no finite number.
std::optional<double> EleAttrLeadingReal(const QString& text);

// One column of an element at full precision: an int for integer columns, a double for reals, the
// text for texts; invalid when the class does not exchange the column.
QVariant EleAttrsReadColumn(const CElementBase& element, const QString& name);
// Whether two collected or stored numbers are the same value (both NaN counting as the same).
bool EleAttrsSameValue(const QVariant& a, const QVariant& b);
// Every column of the element so, in exchange order: to tell whether an edit changed it.
QList<QVariant> EleAttrsReadAll(const CElementBase& element);
// The names of those columns, in the same order.
QStringList EleAttrsColumns(const CElementBase& element);
// Sets one column from such a value, a real with every digit, and gives it the value (one stored
// NULL or no number is then the value set); a column the class does not exchange is left alone.
void EleAttrsWriteColumn(CElementBase& element, const QString& name, const QVariant& value);
