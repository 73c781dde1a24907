// Walls standing round a room fit its sides however the room is turned, however they are split and
// whatever corner is cut off; walls no room of those sides holds do not, however little their
// facings differ.
#include "model/CWallFacings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace {
using Runs = std::vector<CWallFacings::SRun>;

// A room's length and width, each side 2 m longer for the walls' thickness at the corners.
Runs Sides(double length, double width)
{
    return {{0, length + 2}, {90, width + 2}, {180, length + 2}, {270, width + 2}};
}
} // namespace

TEST(WallFacings, WallsStandingRoundARoomFitItsSidesHoweverItIsTurnedSplitOrCut)
{
    std::mt19937 random(101);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int room = 0; room < 3000; ++room) {
        const double length = 1 + 40 * unit(random), width = 1 + 40 * unit(random), turn = 360 * unit(random);
        // A corner cut off between the first two sides, a wall of its own.
        const double cut = unit(random) < 0.5 ? 0 : std::min(length, width) * unit(random) / 2;
        const double sides[] = {length - cut, width - cut, length, width};
        Runs walls;
        if (cut > 0)
            walls.push_back({turn + 45, cut * std::sqrt(2.0)});
        // Outside or not, split in up to three, measured up to 1 m longer, each typed up to 1° off.
        for (int side = 0; side < 4; ++side) {
            if (unit(random) < 0.3)
                continue;
            const int pieces = 1 + static_cast<int>(3 * unit(random));
            for (int piece = 0; piece < pieces; ++piece)
                walls.push_back({turn + 90 * side + 2 * unit(random) - 1, (sides[side] + unit(random)) / pieces});
        }
        const auto misfit = CWallFacings::Misfit(walls, Sides(length, width));
        EXPECT_FALSE(misfit) << length << " x " << width << " turned " << turn << ", cut " << cut << ": "
                             << misfit->Walls << " m seen from " << misfit->WallAzimuth << "°";
    }
}

TEST(WallFacings, WallsNoRoomOfItsSidesHoldsStandOut)
{
    struct SCase
    {
        const char* What;
        Runs Walls;
        double Seen; // the walls seen from the way they stand out
    };
    const SCase cases[] = {
        {"a facing split by a hair", {{180, 5}, {180.001, 4}}, 9},
        {"a wall too long for the shorter side", {{180, 7}, {90, 6.5}}, 6.5},
        {"a wall across the longest side's corners", {{213, 7.5}}, 7.5},
        {"walls of three sides past the longer", {{0, 7}, {90, 7}, {180, 7}}, 7},
    };
    for (const SCase& c : cases) {
        const auto misfit = CWallFacings::Misfit(c.Walls, Sides(4, 5));
        ASSERT_TRUE(misfit) << c.What;
        EXPECT_NEAR(misfit->Walls, c.Seen, 1e-6) << c.What;
    }
}
