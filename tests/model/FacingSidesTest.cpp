// The sides of a room that its elements' facings stand for: one side however its facings round, are
// cut to whole degrees or are written across a direction code's edge; sides apart stay apart.
#include "model/CBuildingRotation.h"
#include "model/CFacingSides.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
// Direction codes of the envelope pages: 1 south … 8 south-east, 0 horizontal.
using Facing = std::pair<int, double>;

QString SidesOf(const std::vector<Facing>& facings)
{
    std::vector<std::optional<double>> azimuths;
    for (const auto& [direction, angle] : facings)
        azimuths.push_back(CBuildingRotation::Azimuth(direction, angle));
    QStringList names;
    for (const CFacingSides::Side& side : CFacingSides::Of(azimuths))
        names << CFacingSides::Name(side);
    return names.join(QStringLiteral("、"));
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
        {"two pieces a whole degree apart, as a traced side rounds", {{1, 0}, {1, 1}}, "南/南偏1°"},
        {"a piece cut to 29° beside one rounded to 30°", {{8, 29}, {8, 30}}, "东南偏29°/东南偏30°"},
        {"south and south-east turned 45° are one way", {{1, 0}, {8, 45}}, "南"},
        {"a degree apart across north", {{5, 0}, {4, 44}}, "北/西北偏44°"},
        {"a negative angle across north", {{5, -1}, {5, 0.5}}, "北偏0.5°/西北偏44°"},
        {"a side traced in pieces each a degree from the next",
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}},
         "南/南偏1°/南偏2°/南偏3°"},
        {"two degrees apart are two sides", {{1, 0}, {1, 2}}, "南、南偏2°"},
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
        EXPECT_EQ(CFacingSides::Of({azimuth, CBuildingRotation::Azimuth(before, 40)}).size(), 2u)
            << direction;
    }
}
