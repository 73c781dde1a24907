#pragma once
#include <QString>
#include <QVariant>
#include <limits>
#include <optional>

// The physical range of every stored number the calculation reads, found by its column name (an
// element column, a library or weather column, a layer column, an Initialization key). Codes,
// IDs and switches are listed without bounds: only a value that is no number is refused there; the
// facing codes of the envelope are held to 0..8 and the unit codes of a room use to the entries of
// their lists.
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
    // A stored NULL is no value, where the 0 it would read as means something of its own (a facing
    // code's "0-水平").
    bool NullRefused = false;
};

class CFieldRanges
{
public:
    // The entry of the column (exact name); null when the column is not checked.
    static const SFieldRange* Find(const QString& column);
    static QString CaptionOf(const QString& column);

    // A finite value within the range (or -1 where that means "自动计算"), whole for a count.
    static bool Accepts(const SFieldRange& range, double value);
    // Accepts for the column; a column that is not listed takes any finite value.
    static bool Accepts(const QString& column, double value);

    // The number a stored value reads as, none when it is text that is no finite number or a
    // non-finite real. NULL reads as 0, as it always has (a column whose range refuses NULL is
    // checked for it before).
    static std::optional<double> StoredNumber(const QVariant& stored);
    // The stored value as the user would see it in a message ("nan", "abc", "1e+300", "空" for NULL).
    static QString ValueText(const QVariant& stored);
    static QString ValueText(double value);

    // "应在<min>到<max>之间" for a column with finite bounds; empty otherwise.
    static QString RangeText(const QString& column);
    // Why a number the column does not take is refused: "应在<min>到<max>之间", with "，应为整数"
    // for a fraction in a count; empty for a number it takes or a column without bounds.
    static QString ReasonText(const QString& column, double value);
    // "<caption>的值“<value>”无效".
    static QString InvalidText(const QString& caption, const QString& value);
    // The refusal of a typed text for the column, or empty when the text is a number the column
    // takes: "“<caption>”的值“<text>”无效，应在<min>到<max>之间" ("，应为整数" for a count).
    static QString CheckText(const QString& column, const QString& text, const QString& caption = QString());
    // Whether the value is the 0 of a column where 0 means "not entered yet".
    static bool IsUnset(const QString& column, double value);
    // For a value the column takes but that lies outside its usual values: "<caption>的值<value>
    // 不常见（常见范围<min>到<max>）"; empty otherwise.
    static QString UnusualText(const QString& column, double value, const QString& caption = QString());
};
