#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <limits>
#include <optional>

// The physical range of every stored number the calculation reads, found by its column name (an
// element column, a library or weather column, a layer column, an Initialization key). Codes and
// switches are held to the entries of the lists that set them (a switch to 0 and 1), where one
// column means a list of its own in one table, for that table (an outside door's type, an
// infiltration's). An element column stored NULL holds no value and is refused as one that is no
// number, unless the entry takes NULL as "not entered".
// Columns the calculation does not read are not listed and never refused. A value within the
// bounds but outside the usual values (a density above the standards' tables) is possible: it is
// warned about, never refused. Limits that tie one value to another (a density to its unit, a
// wet bulb to its dry bulb) are CValueRules'.
struct SFieldRange
{
    const char* Column;
    const char* Caption; // UTF-8, as the user knows the value
    double Min;
    double Max;
    bool MinusOneMeansAuto = false; // -1 stands for "自动计算"
    bool Whole = false;             // a count: a value with a fraction is refused
    // 0 stands for "not entered yet" (the heat-transfer coefficient of a construction just added):
    // within the range, kept by the editors and the library exchange, which say so; a run that
    // reads the value refuses it (IsUnset).
    bool ZeroIsUnset = false;
    double UsualMin = -std::numeric_limits<double>::infinity();
    double UsualMax = std::numeric_limits<double>::infinity();
    // An element column stored NULL reads as 0, which is not what the file says: a code's 0 means
    // something of its own ("0-水平", "否") and a number's 0 is a value the file does not give, so
    // NULL is refused as a value that is no number. A column an upgrade added without giving the
    // rows before it a value takes NULL as "not entered" (NullAllowed), read as 0 where nothing
    // reads it; NeededWith names the codes under which the element reads it after all, and refuses
    // NULL there: "Column=code" conditions separated by ';'.
    bool NullAllowed = false;
    const char* NeededWith = nullptr;
    // The element table the entry holds for, where the column is a list of its own there; null for
    // every table the column is in.
    const char* Table = nullptr;
};

class CFieldRanges
{
public:
    // The entry of the column (exact name), the table's own where it has one; null when the column
    // is not checked.
    static const SFieldRange* Find(const QString& column, const QString& table = QString());
    // The caption of the column, the table's own where the column is a list of its own there; the
    // column's name where it is not checked.
    static QString CaptionOf(const QString& column, const QString& table = QString());

    // A finite value within the range (or -1 where that means "自动计算"), whole for a count.
    static bool Accepts(const SFieldRange& range, double value);
    // Accepts for the column; a column that is not listed takes any finite value.
    static bool Accepts(const QString& column, double value);

    // The number a stored value reads as, none when it is text that is no finite number or a
    // non-finite real. NULL reads as 0, as it always has (an element's read refuses it before, where
    // the range does: SFieldRange::NullAllowed).
    static std::optional<double> StoredNumber(const QVariant& stored);
    // The stored value as the user would see it in a message ("nan", "abc", "1e+300", "空" for NULL).
    static QString ValueText(const QVariant& stored);
    static QString ValueText(double value);

    // "应在<min>到<max>之间" for a column with finite bounds; empty otherwise.
    static QString RangeText(const QString& column, const QString& table = QString());
    // Why a number the column does not take is refused: "应在<min>到<max>之间", with "，应为整数"
    // for a fraction in a count; empty for a number it takes or a column without bounds.
    static QString ReasonText(const QString& column, double value, const QString& table = QString());
    // "<caption>的值“<value>”无效".
    static QString InvalidText(const QString& caption, const QString& value);
    // The refusal of a typed text for the column, or empty when the text is a number the column
    // takes: "“<caption>”的值“<text>”无效，应在<min>到<max>之间" ("，应为整数" for a count).
    static QString CheckText(const QString& column, const QString& text, const QString& caption = QString(),
                             const QString& table = QString());
    // Whether a stored NULL of the column is refused: always, unless the entry takes NULL as "not
    // entered"; then only where the element holds a code of NeededWith (code answers the value of
    // another of its columns).
    static bool RefusesNull(const SFieldRange& range, const std::function<int(const QString&)>& code);
    // Whether the value is the 0 of a column where 0 means "not entered yet".
    static bool IsUnset(const QString& column, double value);
    // For a value the column takes but that lies outside its usual values: "<caption>的值<value>
    // 不常见（常见范围<min>到<max>）"; empty otherwise.
    static QString UnusualText(const QString& column, double value, const QString& caption = QString());
};
