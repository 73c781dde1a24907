#include "model/CFacingSides.h"

#include "model/CBuildingRotation.h"
#include "model/ValueRuleText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
// Facings typed or turned come a hair off what they mean.
constexpr double kHair = 1e-6;
constexpr int kNameDecimals = 6;

double Compass(double azimuth)
{
    const double degrees = std::fmod(azimuth, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

bool Parts(double gap)
{
    return gap >= CFacingSides::Apart - kHair;
}
} // namespace

bool CFacingSides::Same(double a, double b)
{
    return !Parts(std::abs(std::remainder(a - b, 360.0)));
}

std::vector<CFacingSides::Side> CFacingSides::Of(const std::vector<std::optional<double>>& facings)
{
    std::vector<double> ways;
    bool horizontal = false;
    for (const std::optional<double>& facing : facings) {
        if (!facing)
            horizontal = true;
        else if (std::isfinite(*facing))
            ways.push_back(Compass(*facing));
    }
    std::sort(ways.begin(), ways.end());
    ways.erase(std::unique(ways.begin(), ways.end(), [](double a, double b) { return b - a < kHair; }),
               ways.end());
    const size_t n = ways.size();
    std::vector<bool> partsAfter(n); // a gap to the next facing round the compass
    for (size_t i = 0; i < n; ++i)
        partsAfter[i] = n == 1 || Parts(Compass(ways[(i + 1) % n] - ways[i]));
    std::vector<Side> sides;
    // Read from after a gap, so that a side over north is not cut there; a ring of facings without
    // one is a single side.
    const size_t gap =
        static_cast<size_t>(std::find(partsAfter.begin(), partsAfter.end(), true) - partsAfter.begin());
    const size_t start = gap >= n ? 0 : (gap + 1) % n;
    Side side;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        side.push_back(ways[i]);
        if (partsAfter[i] || k + 1 == n) {
            std::sort(side.begin(), side.end());
            sides.push_back(std::move(side));
            side.clear();
        }
    }
    std::sort(sides.begin(), sides.end());
    if (horizontal)
        sides.push_back({std::nullopt});
    return sides;
}

QString CFacingSides::Name(const std::optional<double>& facing)
{
    static const char* const kNames[] = {"", "南", "西南", "西", "西北", "北", "东北", "东", "东南"};
    if (!facing)
        return QStringLiteral("水平");
    // Turned facings leave the azimuth a hair off what it was typed as.
    constexpr double kShown = 1e6;
    const auto [direction, angle] = CBuildingRotation::FacingOfAzimuth(std::round(*facing * kShown) / kShown);
    const QString name = QString::fromUtf8(kNames[direction]);
    return angle == 0 ? name
                      : QStringLiteral("%1偏%2°").arg(name, ValueRuleText::Fixed(angle, kNameDecimals));
}

QString CFacingSides::Name(const Side& side)
{
    QStringList names;
    for (const std::optional<double>& facing : side)
        names << Name(facing);
    return names.join(QLatin1Char('/'));
}
