#include "report/EnergyChecks.h"
#include "tests/model/ProjectTreeFixture.h"

#include <QFile>

namespace {
constexpr double kDemoTolerance = 1e-9;

// The shipped office demonstration, as the build writes it into the program folder.
class EnergyCheckDemo : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        const QString file = m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ"));
        ASSERT_TRUE(QFile::exists(file));
        m_project.ProjectCon.Open(file);
    }
};

// The demonstration's plan: two storeys of 3.3 m with the same four rooms of a 15 m × 11 m floor;
// a north or south wall runs along its room's length (east to west), an east or west wall along its
// width, at full storey height, and holds 1.5 m × 1.8 m windows, two in a wall of 6 m or more; the
// upper rooms carry the roof.
struct SPlanRoom
{
    double Length, Width;
    int Walls[2]; // direction codes
};
constexpr double kHeight = 3.3;
constexpr SPlanRoom kPlan[] = {{9, 6, {1, 7}}, {6, 6, {1, 3}}, {9, 5, {5, 7}}, {6, 5, {5, 3}}};
constexpr int kStoreys = 2;
} // namespace

TEST_F(EnergyCheckDemo, ShapeCoefficientAndRatiosMatchTheHandCalculation)
{
    double floor = 0, walls = 0;
    double wallArea[8] = {}, windowArea[8] = {};
    for (const SPlanRoom& room : kPlan) {
        floor += room.Length * room.Width;
        for (int direction : room.Walls) {
            const double length = direction == 3 || direction == 7 ? room.Width : room.Length;
            wallArea[direction - 1] += kStoreys * length * kHeight;
            windowArea[direction - 1] += kStoreys * 1.5 * 1.8 * (length >= 6 ? 2 : 1);
            walls += kStoreys * length * kHeight;
        }
    }
    const double volume = kStoreys * floor * kHeight; // 1089 m³
    const double surface = walls + floor;             // walls 343.2 m² (52 m around), roof 165 m²

    double area = 0, shownVolume = 0;
    const double coefficient = ComputeShapeCoefficient(QStringLiteral("示例办公楼"), area, shownVolume);
    EXPECT_NEAR(shownVolume, 1089, kDemoTolerance);
    EXPECT_NEAR(area, 508.2, kDemoTolerance);
    EXPECT_NEAR(shownVolume, volume, kDemoTolerance);
    EXPECT_NEAR(area, surface, kDemoTolerance);
    EXPECT_NEAR(coefficient, surface / volume, kDemoTolerance);

    const std::vector<double> r = ComputeWindowWallRatio(QStringLiteral("示例办公楼"), true);
    double allWindows = 0, allWalls = 0;
    for (int row = 0; row < 8; ++row) {
        EXPECT_NEAR(r[row], windowArea[row], kDemoTolerance) << row;
        EXPECT_NEAR(r[10 + row], wallArea[row], kDemoTolerance) << row;
        EXPECT_NEAR(r[20 + row], wallArea[row] != 0 ? windowArea[row] / wallArea[row] : 0, kDemoTolerance) << row;
        allWindows += windowArea[row];
        allWalls += wallArea[row];
    }
    // South 21.6 of 99 m², west 16.2 of 72.6 m².
    EXPECT_NEAR(r[20], 21.6 / 99, kDemoTolerance);
    EXPECT_NEAR(r[22], 16.2 / 72.6, kDemoTolerance);
    EXPECT_NEAR(r[28], allWindows / allWalls, kDemoTolerance);
    EXPECT_NEAR(r[19], floor, kDemoTolerance); // the flat roofs make the roof area
    EXPECT_EQ(r[29], 0);
}

// A storey whose below-ground flag is not given (NULL, as other tools write it) stands above ground,
// as the storey page shows it: the checks count it as they count a storey marked 0, and a storey
// marked below ground (1) is left out of the shape and the walls.
TEST_F(EnergyCheckDemo, AStoreyWithoutItsBelowGroundFlagIsCheckedAboveGround)
{
    const QString building = QStringLiteral("示例办公楼");
    struct SFigures
    {
        double Coefficient, Area, Volume, WallRatio;
    };
    const auto figures = [&](const char* flag) {
        m_project.ExecSQL(
            {QStringLiteral("update Storey set IsBelowGroundStorey = %1 where Name = '一层'").arg(QLatin1String(flag))});
        SFigures f{};
        f.Coefficient = ComputeShapeCoefficient(building, f.Area, f.Volume);
        f.WallRatio = ComputeWindowWallRatio(building, true)[28];
        return f;
    };
    const SFigures marked = figures("0");
    const SFigures missing = figures("NULL");
    EXPECT_NEAR(missing.Coefficient, marked.Coefficient, kDemoTolerance);
    EXPECT_NEAR(missing.Area, marked.Area, kDemoTolerance);
    EXPECT_NEAR(missing.Volume, marked.Volume, kDemoTolerance);
    EXPECT_NEAR(missing.WallRatio, marked.WallRatio, kDemoTolerance);
    const SFigures below = figures("1");
    EXPECT_NEAR(below.Volume, marked.Volume / 2, kDemoTolerance);
}
