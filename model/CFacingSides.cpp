#include "model/CFacingSides.h"

#include "model/CBuildingRotation.h"
#include "model/ValueRuleText.h"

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

// How far clockwise from a facing another lies, 0 to 360°.
double Clockwise(double from, double to)
{
    return Compass(to - from);
}

// The farthest facing one way with ways[i] (closer than CFacingSides::OneWay) met walking from it
// clockwise (step 1) or counter-clockwise (step n - 1), never as far as the facing across the turn
// beside it.
size_t FarthestOneWay(const std::vector<double>& ways, size_t i, size_t step)
{
    const size_t n = ways.size();
    const auto turn = [&](size_t j) { return step == 1 ? Clockwise(ways[i], ways[j]) : Clockwise(ways[j], ways[i]); };
    size_t farthest = i;
    for (size_t k = 1; k + 1 < n && turn((i + k * step) % n) < CFacingSides::OneWay - kHair; ++k)
        farthest = (i + k * step) % n;
    return farthest;
}

// Whether the turn from ways[i] to the next facing clockwise is a corner: the span or more from the
// farthest facing one way with ways[i] to the farthest one way with the next, so that a facade's
// pieces, which round, are cut or are coded apart, meet the next facade at the corner's turn
// whichever way they come out.
std::vector<bool> Corners(const std::vector<double>& ways)
{
    const size_t n = ways.size();
    std::vector<bool> corners(n, false);
    for (size_t i = 0; n > 1 && i < n; ++i) {
        const size_t next = (i + 1) % n;
        corners[i] = Clockwise(ways[FarthestOneWay(ways, i, n - 1)], ways[FarthestOneWay(ways, next, 1)]) >
                     CFacingSides::SideSpan - kHair;
    }
    return corners;
}

// The facings grouped clockwise from ways[start], each group as wide as the span allows and
// broken at every corner.
std::vector<std::vector<double>> GroupsFrom(const std::vector<double>& ways, const std::vector<bool>& corners,
                                            size_t start)
{
    std::vector<std::vector<double>> groups;
    const size_t n = ways.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t at = (start + k) % n;
        const double way = ways[at];
        if (groups.empty() || Clockwise(groups.back().front(), way) > CFacingSides::SideSpan + kHair ||
            corners[(at + n - 1) % n])
            groups.push_back({});
        groups.back().push_back(way);
    }
    return groups;
}
} // namespace

bool CFacingSides::Same(double a, double b)
{
    return std::abs(std::remainder(a - b, 360.0)) < OneWay - kHair;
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
    if (ways.size() > 1 && 360 - ways.back() + ways.front() < kHair)
        ways.pop_back();

    // Greedy grouping clockwise from one facing is fewest among the groupings whose first group
    // starts there, so the fewest of all is found by starting from each facing in turn. Of as few,
    // the grouping that starts after the widest gap between neighbours, then the one from the
    // facing nearest north: a choice made on the set alone.
    const std::vector<bool> corners = Corners(ways);
    std::vector<std::vector<double>> best;
    double bestGap = -1;
    for (size_t start = 0; start < ways.size(); ++start) {
        const double gap =
            ways.size() == 1 ? 360 : Clockwise(ways[(start + ways.size() - 1) % ways.size()], ways[start]);
        std::vector<std::vector<double>> groups = GroupsFrom(ways, corners, start);
        if (best.empty() || groups.size() < best.size() ||
            (groups.size() == best.size() && gap > bestGap + kHair)) {
            best = std::move(groups);
            bestGap = gap;
        }
    }
    std::vector<Side> sides;
    for (const std::vector<double>& group : best)
        sides.push_back(Side(group.begin(), group.end()));
    std::sort(sides.begin(), sides.end());
    if (horizontal)
        sides.push_back({std::nullopt});
    return sides;
}

QString CFacingSides::Name(const std::optional<double>& facing)
{
    if (!facing)
        return Name(0, 0);
    // Turned facings leave the azimuth a hair off what it was typed as.
    constexpr double kShown = 1e6;
    const auto [direction, angle] = CBuildingRotation::FacingOfAzimuth(std::round(*facing * kShown) / kShown);
    return Name(direction, angle);
}

QString CFacingSides::Name(int direction, double angle)
{
    static const char* const kNames[] = {"水平", "南", "西南", "西", "西北", "北", "东北", "东", "东南"};
    if (direction < 0 || direction > 8)
        return {};
    const QString name = QString::fromUtf8(kNames[direction]);
    return direction == 0 || angle == 0 || !std::isfinite(angle)
               ? name
               : QStringLiteral("%1偏%2°").arg(name, ValueRuleText::Fixed(angle, kNameDecimals));
}

QString CFacingSides::Name(const Side& side)
{
    if (side.empty())
        return {};
    const QString first = Name(side.front());
    return side.size() == 1 ? first : first + QStringLiteral("～") + Name(side.back());
}

QString CFacingSides::Rule()
{
    const QString span = ValueRuleText::Fixed(SideSpan, 0);
    return QStringLiteral("朝向彼此相差不超过%1°且相邻朝向相差小于%1°的算一面").arg(span);
}
