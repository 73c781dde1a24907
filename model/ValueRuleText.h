#pragma once
#include "model/CFieldRanges.h"
#include "model/CInvalidValue.h"

#include <QString>
#include <optional>

// How the value rules (CValueRules) write the numbers they name.
namespace ValueRuleText {
// A value as stored, in full.
inline QString Number(double value)
{
    return CFieldRanges::ValueText(value);
}

// A value worked out, to four significant digits.
inline QString Rounded(double value)
{
    return QString::number(value, 'g', 4);
}

// Sizes and powers worked out from others, to a tenth and never in exponent form.
inline QString Plain(double value)
{
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// A value worked out beyond a limit, with as many decimals as show it beyond: "3000.01" beside a
// limit of 3000, never "3000".
inline QString Beyond(double value, double limit)
{
    for (int decimals = 1; decimals <= 12; ++decimals) {
        QString text = QString::number(value, 'f', decimals);
        const double shown = text.toDouble();
        if (value > limit ? shown > limit : shown < limit) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
            return text;
        }
    }
    return Number(value);
}

inline std::optional<CInvalidValue> Refuse(const QString& caption, double value, const QString& reason)
{
    return CInvalidValue(QString(), caption, Number(value), reason);
}
} // namespace ValueRuleText
