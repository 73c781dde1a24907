#include "model/CWallFacings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>

namespace {
// Lengths worked out through cosines may come out a hair above what they equal.
constexpr double kFitTolerance = 1e-9;
// The turns tried: every wall along every side where that is few, else the longest wall along
// every side (the walls of a traced outline, as many as its edges, lie along them all).
constexpr size_t kTurnsTriedAll = 64;
constexpr double kTurnNamed = 1; // degrees

double CosOfDegrees(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

bool Exceeds(double walls, double sides)
{
    return walls > sides * (1 + kFitTolerance) + kFitTolerance;
}

// The runs of one azimuth together, the longest first.
std::vector<CWallFacings::SRun> MergedRuns(std::vector<CWallFacings::SRun> runs)
{
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.Azimuth < b.Azimuth; });
    std::vector<CWallFacings::SRun> merged;
    for (const auto& run : runs)
        if (!merged.empty() && std::abs(merged.back().Azimuth - run.Azimuth) <= kFitTolerance)
            merged.back().Length += run.Length;
        else
            merged.push_back(run);
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.Length > b.Length; });
    return merged;
}
} // namespace

double CWallFacings::Across(const std::vector<SRun>& runs, double azimuth)
{
    double sum = 0;
    for (const SRun& run : runs)
        if (const double c = CosOfDegrees(run.Azimuth - azimuth); c > 0)
            sum += run.Length * c;
    return sum;
}

std::optional<CWallFacings::SMisfit> CWallFacings::Misfit(const std::vector<SRun>& walls,
                                                          const std::vector<SRun>& sides)
{
    const std::vector<SRun> wallRuns = MergedRuns(walls), sideRuns = MergedRuns(sides);
    if (wallRuns.empty() || sideRuns.empty())
        return std::nullopt;
    // Seen from the normals of its edges a convex figure within the sides' figure stays within it,
    // and these are the ways along the sides; the ways across them name what a reader knows.
    std::vector<std::pair<double, double>> ways; // the sides' azimuth and projection
    for (const SRun& side : sideRuns)
        for (const double turn : {0.0, 90.0, -90.0})
            ways.emplace_back(side.Azimuth + turn, Across(sideRuns, side.Azimuth + turn));
    const size_t turning = wallRuns.size() * sideRuns.size() <= kTurnsTriedAll ? wallRuns.size() : 1;
    std::optional<SMisfit> least;
    double leastExcess = std::numeric_limits<double>::infinity(), leastTurned = 0;
    for (size_t w = 0; w < turning; ++w)
        for (const SRun& side : sideRuns) {
            const double turn = wallRuns[w].Azimuth - side.Azimuth;
            std::optional<SMisfit> worst;
            double worstExcess = 0;
            for (const auto& [way, room] : ways) {
                const double seen = Across(wallRuns, way + turn);
                if (Exceeds(seen, room) && (!worst || seen - room > worstExcess)) {
                    worst = SMisfit{way + turn, seen, way, room};
                    worstExcess = seen - room;
                }
            }
            if (!worst)
                return std::nullopt;
            // Of turns that leave as much beyond, the longer wall's, or one turned by less (a
            // degree or more: walls typed a hair apart name the longer).
            const double turned = std::abs(std::remainder(turn, 360.0));
            if (worstExcess < leastExcess - kFitTolerance ||
                (worstExcess <= leastExcess + kFitTolerance && turned < leastTurned - kTurnNamed)) {
                least = worst;
                leastExcess = worstExcess;
                leastTurned = turned;
            }
        }
    return least;
}
