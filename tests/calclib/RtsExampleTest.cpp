// The cooling chain of the library against the published single-room example of the radiant time
// series method: ASHRAE Handbook—Fundamentals 2021 (SI), ch. 18 §9.1, an office in Atlanta on
// 21 July (Tables 16, 19, 20, 29B, 30 and 31). The figures below are the handbook's; where the
// example used the carpeted room's series, so do the checks that compare with its loads.
#include "calclib/ConstructionResponse.h"
#include "calclib/RadiantTimeSeries.h"
#include "calclib/WallParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace calclib;

namespace {

using Hours = std::array<double, 24>;

// The tables print hours 1..24 (24 = midnight); index 0 here is 00:00, so the printed hour 24 comes
// first.
Hours FromPrinted(const std::array<double, 24>& hour1To24)
{
    Hours out;
    for (int h = 1; h <= 24; ++h)
        out[h % 24] = hour1To24[h - 1];
    return out;
}

// Table 19 (non-solar) and Table 20 (solar): medium construction, 50 % glass, carpet, percent, j = 0..23.
Hours Percent(const std::array<double, 24>& percent)
{
    Hours out;
    for (int j = 0; j < 24; ++j)
        out[j] = percent[j] / 100.0;
    return out;
}
const Hours kNonSolarCarpet =
    Percent({49, 17, 9, 5, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0});
const Hours kSolarCarpet = Percent({54, 16, 8, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0});

// Table 29B: sol-air temperature of the spandrel wall (60° west of south, dark), ℃, and its
// published heat gain by the conduction time series of wall 1, W (U 0.44, A 5.57 m², room 23.9 ℃).
const Hours kSolAir = FromPrinted({23.2, 22.8, 22.4, 22.1, 21.9, 22.7, 25.4, 29.2, 32.9, 36.1, 38.8, 41.1,
                                   50.0, 59.0, 64.7, 65.8, 62.1, 52.9, 37.5, 27.5, 26.5, 25.5, 24.7, 23.9});
const Hours kWallHeatGain = FromPrinted({0, -1, -2, -3, -4, -4, -2, 4, 12, 21, 28, 35,
                                         44, 62, 81, 95, 99, 91, 70, 39, 17, 8, 5, 2});
constexpr double kWallUA = 0.44 * 5.57;
constexpr double kRoom = 23.9;

// Table 16 wall 1, outside to inside F01 F09 F04 I02 F04 G01 F02 (ASHRAE Table 18 layer codes):
// outside film R 0.044; 6.4 mm spandrel glass λ 0.99, ρ 2528, c 880; air space R 0.15; 50.8 mm
// insulation board λ 0.03, ρ 43, c 1210; air space R 0.15; 15.9 mm gypsum board λ 0.16, ρ 800,
// c 1090; inside film R 0.12. Here inside first, as the library takes layers; air spaces and films
// as air layers carrying 1/R.
std::vector<WallLayer> WallOne()
{
    return {{0.0, 1.0 / 0.12, 1.0, 0.0, 0.0},  {15.9, 0.16, 1.0, 800.0, 1.09}, {20.0, 1.0 / 0.15, 1.0, 0.0, 0.0},
            {50.8, 0.03, 1.0, 43.0, 1.21},     {20.0, 1.0 / 0.15, 1.0, 0.0, 0.0}, {6.4, 0.99, 1.0, 2528.0, 0.88},
            {0.0, 1.0 / 0.044, 1.0, 0.0, 0.0}};
}

int PeakHour(const Hours& v)
{
    return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
}

} // namespace

// The GB 50176 lag of the light wall is a fraction of an hour; the transfer-matrix solution lags
// 1.11 h (the figure the issue quotes), and the published conduction time series of the same wall
// (Table 16: 18, 57.1, 19.8, 4.0, 0.8, 0.2 % at 0..5 h) delays the heat by Σ j·c_j = 1.13 h.
TEST(RtsExample, SpandrelWallLagsAsItsConductionTimeSeries)
{
    const PeriodicResponse iso = ComputePeriodicResponse(WallOne());
    EXPECT_NEAR(iso.lagHours, 1.11, 0.1);
    EXPECT_NEAR(iso.decrement, 1.0, 0.05) << "a light wall hardly damps the daily wave";
    const double cts[6] = {18.0, 57.1, 19.8, 4.0, 0.8, 0.2};
    double delay = 0.0;
    for (int j = 0; j < 6; ++j)
        delay += j * cts[j] / 100.0;
    EXPECT_NEAR(iso.lagHours, delay, 0.1);
    EXPECT_LT(ComputeWallParameters(WallOne()).xi, 0.5) << "the GB 50176 lag the issue found";
}

// The wall's heat gain from the published sol-air temperatures through its periodic response
// follows the published heat gain; through the room's non-solar series (medium, the library's
// no-carpet column, 46 % radiant) its cooling load peaks at 17:00 or 18:00 and keeps at least 0.65 of
// the peak at 19:00 (published with the carpet column: 89 W at 17:00, 69 W at 19:00).
TEST(RtsExample, SpandrelWallCoolingLoadFromThePublishedSolAir)
{
    const PeriodicResponse iso = ComputePeriodicResponse(WallOne());
    Hours gain;
    ConstructionResponse(kSolAir.data(), iso.decrement, iso.lagHours, gain.data());
    for (double& g : gain)
        g = kWallUA * (g - kRoom);
    EXPECT_EQ(PeakHour(gain), 17);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(gain[h], kWallHeatGain[h], 6.0) << h;

    Hours load;
    ConductionCoolingLoad(kSolAir.data(), iso.decrement, iso.lagHours, kRoom,
                          RtsFractions(1, RtsSeries::NonSolar), 0.46, load.data());
    for (double& l : load)
        l *= kWallUA;
    const int peak = PeakHour(load);
    EXPECT_TRUE(peak == 17 || peak == 18) << peak;
    EXPECT_GE(load[19], 0.65 * load[peak]);
    EXPECT_NEAR(load[peak], 89.0, 0.1 * 89.0);
}

// Table 30 window gains (W): beam, diffuse and conduction; Table 31 its cooling loads: the beam with
// the solar series, all radiant; diffuse plus conduction with the non-solar series, 46 % radiant.
// With the published series the library's split gives the published loads within 1 W at every hour.
TEST(RtsExample, WindowDiffuseGoesWithConductionAndBeamWithTheSolarSeries)
{
    const Hours beam = FromPrinted({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 82, 334, 572, 710, 690, 515, 184, 0, 0, 0, 0, 0});
    const Hours diffuse = FromPrinted(
        {0, 0, 0, 0, 0, 18, 74, 126, 172, 209, 237, 272, 301, 319, 320, 298, 250, 176, 82, 0, 0, 0, 0, 0});
    const Hours conduction = FromPrinted(
        {-8, -13, -17, -21, -24, -21, -12, 11, 36, 58, 79, 92, 102, 109, 109, 101, 91, 77, 57, 43, 31, 19, 10, 0});
    const Hours beamLoad = FromPrinted({31, 31, 31, 31, 31, 31, 31, 30, 27, 21, 14, 7,
                                        46, 194, 369, 505, 548, 480, 290, 135, 80, 54, 40, 33});
    const Hours diffuseAndConductionLoad = FromPrinted(
        {13, 8, 3, -1, -5, 9, 58, 120, 181, 235, 281, 325, 363, 389, 397, 378, 334, 264, 169, 83, 61, 44, 32, 22});

    const RtsPair published{kNonSolarCarpet.data(), kSolarCarpet.data()};
    const Hours none{};
    Hours fromBeam, fromDiffuse, fromConduction;
    TransmittedSunLoad(published, beam.data(), none.data(), fromBeam.data());
    TransmittedSunLoad(published, none.data(), diffuse.data(), fromDiffuse.data());
    CoolingLoadFromGain(published.nonSolar, 0.46, conduction.data(), fromConduction.data());
    for (int h = 0; h < 24; ++h) {
        EXPECT_NEAR(fromBeam[h], beamLoad[h], 1.0) << h;
        EXPECT_NEAR(fromDiffuse[h] + fromConduction[h], diffuseAndConductionLoad[h], 1.0) << h;
    }
    // The window's whole load at 20:00: published 135 + 83 = 218 W.
    EXPECT_NEAR(fromBeam[20] + fromDiffuse[20] + fromConduction[20], 218.0, 2.0);
}
