// The sides of a room that its elements' facings stand for: one side however its facings round, are
// cut to whole degrees, are written across a direction code's edge or trace a curve, as long as they
// all lie within the span of one another; a curve beyond it is two sides, however it was traced, and
// two facades that meet turning by the span or more are two sides.
#include "model/CBuildingRotation.h"
#include "model/CFacingSides.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
// Direction codes of the envelope pages: 1 south … 8 south-east, 0 horizontal.
using Facing = std::pair<int, double>;

QString Names(const std::vector<CFacingSides::Side>& sides)
{
    QStringList names;
    for (const CFacingSides::Side& side : sides)
        names << CFacingSides::Name(side);
    return names.join(QStringLiteral("、"));
}

QString SidesOf(const std::vector<Facing>& facings)
{
    std::vector<std::optional<double>> azimuths;
    for (const auto& [direction, angle] : facings)
        azimuths.push_back(CBuildingRotation::Azimuth(direction, angle));
    return Names(CFacingSides::Of(azimuths));
}
} // namespace

TEST(FacingSides, OneSideHoweverItsFacingsRoundAreCutOrAreCoded)
{
    const struct
    {
        const char* what;
        std::vector<Facing> facings;
        const char* sides;
    } cases[] = {
        {"one way typed twice", {{1, 0}, {1, 0}}, "南"},
        {"two pieces a whole degree apart, as a traced side rounds", {{1, 0}, {1, 1}}, "南～南偏1°"},
        {"a piece cut to 29° beside one rounded to 30°", {{8, 29}, {8, 30}}, "东南偏29°～东南偏30°"},
        {"south and south-east turned 45° are one way", {{1, 0}, {8, 45}}, "南"},
        {"a degree apart across north, clockwise from the first", {{5, 0}, {4, 44}}, "西北偏44°～北"},
        {"a negative angle across north", {{5, 0.5}, {5, -1}}, "西北偏44°～北偏0.5°"},
        {"a side traced in pieces each a degree from the next",
         {{1, 3}, {1, 0}, {1, 2}, {1, 1}},
         "南～南偏3°"},
        {"a splay of 45° beside its side", {{1, 0}, {8, 0}}, "东南～南"},
        {"south and west, the faces of a corner room", {{3, 0}, {1, 0}}, "南、西"},
        {"two facades 60° apart, a corner of a hexagonal plan", {{1, 0}, {7, 30}}, "东偏30°、南"},
        {"two facades 59° apart, a bend", {{1, 0}, {7, 31}}, "东偏31°～南"},
        {"a hexagonal room's three outer faces", {{7, 30}, {1, 0}, {2, 15}}, "东偏30°、南、西南偏15°"},
        // A facade in pieces that are one way, as a traced or coded side comes out, still meets the
        // next at the corner's 60°, whichever way its pieces round.
        {"a hexagonal plan's corner, the south facade written across the code's edge",
         {{1, 0}, {8, 44.8}, {7, 30}},
         "东偏30°、东南偏44.8°～南"},
        {"a hexagonal plan's corner, the south facade in two pieces, the second turned back a degree",
         {{1, 0}, {1, -1}, {7, 30}},
         "东偏30°、东南偏44°～南"},
        {"a hexagonal plan's corner, the south facade in two pieces, the second turned on a degree",
         {{1, 0}, {1, 1}, {7, 30}},
         "东偏30°、南～南偏1°"},
        {"a hexagonal plan's corner, the far facade in two pieces a degree apart",
         {{1, 0}, {2, 14}, {2, 15}},
         "南、西南偏14°～西南偏15°"},
        {"a bend of 59°, the south facade in two pieces turned towards it", {{1, 0}, {8, 44}, {7, 31}}, "东偏31°～南"},
        {"a hexagonal plan's corner across north, the north facade in two pieces either side of it",
         {{5, 0}, {4, 44}, {6, 14}},
         "东北偏14°、西北偏44°～北"},
        {"a facade a hair less than 60° from the next, as a turned plan leaves it",
         {{1, 0}, {7, 30.0000001}},
         "东偏30°、南"},
        {"every face of a rectangular room", {{1, 0}, {3, 0}, {5, 0}, {7, 0}}, "北、东、南、西"},
        {"a bay of three faces 45° apart", {{8, 0}, {1, 0}, {2, 0}}, "东南～南、西南"},
        {"south, east and a horizontal one", {{1, 0}, {7, 0}, {0, 0}}, "东、南、水平"},
        {"none", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SidesOf(c.facings).toStdString(), c.sides) << c.what;

    // Across every code's edge: 0.2° below it in the code before, and on it in the code after.
    for (int direction = 1; direction <= 8; ++direction) {
        const int before = direction == 1 ? 8 : direction - 1;
        const auto azimuth = CBuildingRotation::Azimuth(direction, 0);
        ASSERT_TRUE(azimuth);
        EXPECT_EQ(CFacingSides::Of({azimuth, CBuildingRotation::Azimuth(before, 44.8)}).size(), 1u)
            << direction;
    }
}

// A curve traced in pieces of any step, from south and across north: one side while it turns no
// more than the span (60°), two beyond it up to twice the span; listed in any order, the same sides.
TEST(FacingSides, ACurveIsOneSideUpToTheSpanAndTwoBeyondHoweverItIsTraced)
{
    const double starts[] = {180, 350};
    const double steps[] = {0.5, 1, 1.9, 2, 3, 5, 7.5, 10};
    const double spans[] = {0, 1.5, 12, 30, 45, 59.5, 60, 60.5, 75, 90, 105, 119.5, 120};
    for (const double start : starts)
        for (const double step : steps)
            for (const double span : spans) {
                SCOPED_TRACE(testing::Message() << "from " << start << " in steps of " << step << " over " << span);
                std::vector<std::optional<double>> curve;
                for (int k = 0; k * step < span - 1e-9; ++k)
                    curve.push_back(start + k * step);
                curve.push_back(start + span);
                const std::vector<CFacingSides::Side> sides = CFacingSides::Of(curve);
                EXPECT_EQ(sides.size(), span <= CFacingSides::SideSpan ? 1u : 2u);
                if (sides.size() == 1) {
                    EXPECT_EQ(Names(sides), CFacingSides::Name(start) +
                                                (span == 0 ? QString()
                                                           : QStringLiteral("～") + CFacingSides::Name(start + span)));
                }
                std::vector<std::optional<double>> listed = curve;
                std::reverse(listed.begin(), listed.end());
                std::rotate(listed.begin(), listed.begin() + listed.size() / 3, listed.end());
                EXPECT_EQ(CFacingSides::Of(listed), sides);
            }
}
