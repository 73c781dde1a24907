#include "report/StoredValueText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFewestDecimals = 2;
constexpr int kMostDecimals = 4;
} // namespace

QString StoredValueText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value, 'f', kFewestDecimals);
    // The fewest decimals that give the value back; a value entered as 0.1 is no exact binary
    // number, so "back" allows for the last bits of a double.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(value));
    for (int decimals = kFewestDecimals; decimals < kMostDecimals; ++decimals)
        if (std::fabs(QString::number(value, 'f', decimals).toDouble() - value) <= tolerance)
            return QString::number(value, 'f', decimals);
    return QString::number(value, 'f', kMostDecimals);
}
