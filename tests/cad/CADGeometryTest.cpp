/*
 * Checks what the CAD model derives from corner lists: areas, edge lengths and the direction each
 * wall faces, and also deep copying, storey lookup and the model file's path. The geometry cases
 * mostly go through Polygon, which turns a corner list into a CCADAreaInfo. Where walls matter,
 * UpdateWallAngles has to run before Orientations reads the directions back. Directions are
 * compass degrees with y pointing north: 0 north, 90 east, 180 south, 270 west.
 */
#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A negative wallCount gives one wall per corner: wall i runs from corner i to the next, and the
// last one back to corner 0. The area table passes 0 because it needs no walls; passing 2 for a
// square leaves two edges without a wall object.
std::unique_ptr<CCADAreaInfo> Polygon(const std::vector<CCADPoint>& corners, int wallCount = -1)
{
    auto polygon = std::make_unique<CCADAreaInfo>();
    for (const CCADPoint& corner : corners)
        polygon->points.Add(new CCADPoint(corner));
    const int walls = wallCount < 0 ? int(corners.size()) : wallCount;
    for (int i = 0; i < walls; ++i) {
        auto* wall = new CCADWallInfo;
        // No expected direction is negative, so a wall that UpdateWallAngles skipped still shows
        // -1 and fails the comparison.
        wall->orientation = -1;
        polygon->walls.Add(wall);
    }
    return polygon;
}

std::vector<int> Orientations(CCADAreaInfo& polygon)
{
    std::vector<int> result;
    for (int i = 0; i < polygon.walls.Count(); ++i)
        result.push_back(polygon.walls.Get(i)->orientation);
    return result;
}

struct AreaCase
{
    const char* name;
    std::vector<CCADPoint> corners;
    // Unit codes as the cases use them: 0 millimetre, 1 centimetre, 2 decimetre, 3 metre, 4 inch,
    // 5 foot.
    int unit;
    double expected; // square metres, worked out by hand
};

TEST(CADGeometry, AreaFromTracedCorners)
{
    // The inch row pins the rounded factor 0.0006452: 100 by 100 inches must give 6.452, and the
    // exact 0.00064516 would give 6.4516 and fail. With corners cut to whole numbers, the 1.9 m
    // square would give 1 instead of 3.61.
    const std::vector<AreaCase> cases = {
        {"two points", {{0, 0}, {1000, 0}}, 0, 0},
        {"1000 mm square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0, 1},
        {"same square clockwise", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, 0, 1},
        {"1 m square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3, 1},
        {"fractions kept", {{0, 0}, {1.9, 0}, {1.9, 1.9}, {0, 1.9}}, 3, 3.61},
        {"half-millimetre corners", {{0.5, 0.5}, {1000.5, 0.5}, {1000.5, 2000.5}, {0.5, 2000.5}}, 0, 2},
        {"60 m by 40 m outline in mm", {{0, 0}, {60000, 0}, {60000, 40000}, {0, 40000}}, 0, 2400},
        {"far from the drawing origin",
         {{5e6, 5e6}, {5e6 + 60000, 5e6}, {5e6 + 60000, 5e6 + 40000}, {5e6, 5e6 + 40000}},
         0,
         2400},
        {"L-shape in metres", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 3, 300},
        {"inch factor as tabled", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 4, 6.452},
        {"foot", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 9.2903},
        {"centimetre", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, 1},
        {"decimetre", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 1},
    };
    for (const AreaCase& c : cases) {
        auto polygon = Polygon(c.corners, 0);
        // The tolerance grows with the area, about 2.4e-6 for 2400, and stays at 1e-9 when the
        // expected area is 0.
        EXPECT_NEAR(polygon->GetArea(c.unit), c.expected, 1e-9 * (1 + c.expected)) << c.name;
    }
}

TEST(CADGeometry, EdgeLengthIsNotTruncated)
{
    EXPECT_DOUBLE_EQ(CCADAreaInfo::GetEdgeLength({0, 0}, {3000, 4000}, 0), 5);
    // Cut to whole numbers, the far corner would be (1, 2) and the length about 2.236.
    EXPECT_DOUBLE_EQ(CCADAreaInfo::GetEdgeLength({0, 0}, {1.5, 2}, 3), 2.5);
    EXPECT_DOUBLE_EQ(CCADAreaInfo::GetEdgeLength({2, 1}, {12, 1}, 5), 3.048);
    // Lengths take 0.0254 m per inch, so 100 inches are 2.54 m, whereas the area table works with
    // a rounded square factor.
    EXPECT_DOUBLE_EQ(CCADAreaInfo::GetEdgeLength({0, 0}, {0, 100}, 4), 2.54);
    EXPECT_EQ(CCADAreaInfo::GetEdgeLength({0, 0}, {3, 4}, 9), 0) << "an unknown unit measures nothing";
}

struct AngleCase
{
    const char* name;
    std::vector<CCADPoint> corners;
    // One direction per wall, in corner order, so the same square listed clockwise yields the same
    // four values in another sequence.
    std::vector<int> expected;
};

TEST(CADGeometry, WallOrientationFacesOutwards)
{
    const std::vector<AngleCase> cases = {
        {"unit square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {180, 90, 0, 270}},
        {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {270, 0, 90, 180}},
        {"L-shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, {180, 90, 0, 90, 0, 270}},
        {"square turned by 45 degrees", {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}, {135, 45, 315, 225}},
        // Both corners of the notch bottom are re-entrant; it still faces out of the room, north.
        {"U-shape",
         {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         {180, 90, 0, 270, 0, 90, 0, 270}},
        {"U-shape clockwise",
         {{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 0}},
         {270, 0, 90, 0, 270, 0, 90, 180}},
    };
    for (const AngleCase& c : cases) {
        auto polygon = Polygon(c.corners);
        polygon->UpdateWallAngles();
        // Comparing whole vectors also checks that the number of walls stayed the same.
        EXPECT_EQ(Orientations(*polygon), c.expected) << c.name;
    }
}

// A plan drawn at any whole-degree rotation: the two pieces of its split lower side face one whole
// degree, the one the plan is turned by. Cut down instead of rounded, they fell a degree apart at
// many rotations (29° and 30°), and the air changes counted that side twice.
TEST(CADGeometry, ThePiecesOfOneStraightSideFaceOneWholeDegreeAtAnyRotation)
{
    constexpr double kPi = 3.14159265358979323846;
    for (int turn = 0; turn < 360; ++turn) {
        const double a = turn * kPi / 180, c = std::cos(a), s = std::sin(a);
        // Counter-clockwise from the lower left corner of 7.3 × 4.1 m, the lower side cut at 2.9 m;
        // turned counter-clockwise in the drawing, which faces the wall turn° away from south.
        std::vector<CCADPoint> corners;
        // The shift by (1000, 2000) makes each edge a difference of larger, already rounded
        // coordinates, so the two pieces may get slightly different raw angles.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.9, 0.0}, {7.3, 0.0}, {7.3, 4.1}, {0.0, 4.1}})
            corners.push_back({1000 + x * c - y * s, 2000 + x * s + y * c});
        auto polygon = Polygon(corners);
        polygon->UpdateWallAngles();
        const std::vector<int> angles = Orientations(*polygon);
        // An unturned lower side faces 180, and a counter-clockwise turn lowers the compass value:
        // 30 gives 150, 200 gives 340. Adding 360 first keeps the left operand of % from going
        // negative, since C++ would then return a negative remainder.
        EXPECT_EQ(angles[0], (180 - turn + 360) % 360) << turn;
        EXPECT_EQ(angles[1], angles[0]) << turn;
    }
}

TEST(CADGeometry, WallOrientationOnlyForExistingWallsAndLargePolygons)
{
    // Four corners but two walls: the angles must follow the wall list and not run past its end.
    auto partial = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2);
    partial->UpdateWallAngles();
    EXPECT_EQ(Orientations(*partial), (std::vector<int>{180, 90}));

    // More corners than the 100 a traced polygon normally has: a saw-tooth bottom edge.
    std::vector<CCADPoint> corners;
    // This gives 121 corners, and the two added below make 123. Wall 121 then runs from (120, 10)
    // to (0, 10) along the top, and wall 122 closes the outline down the left side.
    for (int i = 0; i <= 120; ++i)
        corners.push_back({double(i), i % 2 == 0 ? 0.0 : 0.5});
    corners.push_back({120, 10});
    corners.push_back({0, 10});
    auto big = Polygon(corners);
    big->UpdateWallAngles();
    const std::vector<int> angles = Orientations(*big);
    EXPECT_EQ(angles[angles.size() - 2], 0) << "top edge";
    EXPECT_EQ(angles.back(), 270) << "left edge";
}

TEST(CADGeometry, AssignMakesAnIndependentDeepCopy)
{
    auto source = Polygon({{0, 0}, {4, 0}, {4, 3}});
    source->roomElementId = 17;
    source->area = 6;
    source->height = 3.2;
    source->name = QStringLiteral("会议室");
    source->walls.Get(1)->adjacentRoom = QStringLiteral("走廊");
    source->walls.Get(1)->nodeId = 55;

    CCADAreaInfo copy;
    // A point already in the target shows that Assign replaces the content: the count must end at
    // 3, not 4.
    copy.points.Add(new CCADPoint{9, 9});
    copy.Assign(*source);
    // Changing the source after the copy exposes shared objects: copied pointers would show x =
    // 100 and the new wall name in the copy.
    source->points.Get(0)->x = 100;
    source->walls.Get(1)->name = QStringLiteral("改名");

    EXPECT_EQ(copy.roomElementId, 17);
    EXPECT_EQ(copy.area, 6);
    EXPECT_EQ(copy.height, 3.2);
    EXPECT_EQ(copy.name, QStringLiteral("会议室"));
    ASSERT_EQ(copy.points.Count(), 3);
    EXPECT_EQ(copy.points.Get(0)->x, 0);
    ASSERT_EQ(copy.walls.Count(), 3);
    EXPECT_EQ(copy.walls.Get(1)->adjacentRoom, QStringLiteral("走廊"));
    EXPECT_EQ(copy.walls.Get(1)->nodeId, 55);
    EXPECT_TRUE(copy.walls.Get(1)->name.isEmpty());

    // An Assign that emptied its own lists before reading the source would lose everything here.
    copy.Assign(copy);
    EXPECT_EQ(copy.points.Count(), 3) << "assigning to itself keeps the content";
    EXPECT_EQ(copy.walls.Count(), 3);
}

TEST(CADModel, FindStoreyTakesTheFirstMatch)
{
    CCADInfo model;
    auto* first = new CADStoreyInfo;
    first->storeyId = 4;
    auto* second = new CADStoreyInfo;
    second->storeyId = 4;
    EXPECT_EQ(model.Add(first), 0);
    EXPECT_EQ(model.Add(second), 1);
    EXPECT_EQ(model.FindStorey(4), first);
    EXPECT_EQ(model.FindStorey(5), nullptr);
    // A null storey is turned down with -1 and takes no index, so the count stays at 2.
    EXPECT_EQ(model.Add(nullptr), -1);
    EXPECT_EQ(model.Count(), 2);
    model.Clear();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.FindStorey(4), nullptr);
}

TEST(CADModel, FilePathBesideTheProject)
{
    // Just the project extension is replaced, in either case; the ".v2" inside a name stays, and
    // the dot in the folder "/p.d" is not taken for an extension.
    const std::vector<std::pair<QString, QString>> cases = {
        {"/p/Office.VLZ", "/p/Office.qcd"},
        {"/p/Office.vlz", "/p/Office.qcd"},
        {"/p/办公楼.v2.VLZ", "/p/办公楼.v2.qcd"},
        {"/p.d/Office", "/p.d/Office.qcd"},
    };
    for (const auto& [project, cad] : cases)
        EXPECT_EQ(CadInfoFilePath(project), cad) << project.toStdString();
}

} // namespace
