#pragma once
#include "model/CFieldRanges.h"
#include "model/CInvalidValue.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

// How the value rules (CValueRules) write the numbers they name.
namespace ValueRuleText {
// A value as stored, in full.
inline QString Number(double value)
{
    return CFieldRanges::ValueText(value);
}

// A number in fixed form to the decimals given, without the zeros that end its fraction.
inline QString Fixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// A value worked out, to four significant digits and never in exponent form: a message in Chinese
// reads "31623", not "3.162e+04" (the whole digits are kept).
inline QString Rounded(double value)
{
    if (!std::isfinite(value) || value == 0)
        return Number(value);
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    return Fixed(value, std::max(0, 4 - wholeDigits));
}

// Sizes and powers worked out from others, to a tenth and never in exponent form.
inline QString Plain(double value)
{
    return Fixed(value, 1);
}

// A value worked out beyond a limit, with as many decimals as show it beyond: "3000.01" beside a
// limit of 3000, never "3000".
inline QString Beyond(double value, double limit)
{
    for (int decimals = 1; decimals <= 12; ++decimals) {
        const double shown = QString::number(value, 'f', decimals).toDouble();
        if (value > limit ? shown > limit : shown < limit)
            return Fixed(value, decimals);
    }
    return Number(value);
}

inline std::optional<CInvalidValue> Refuse(const QString& caption, double value, const QString& reason)
{
    return CInvalidValue(QString(), caption, Number(value), reason);
}
} // namespace ValueRuleText
