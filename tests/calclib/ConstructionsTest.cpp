#include "calclib/ConstructionResponse.h"
#include "calclib/SolAir.h"
#include "calclib/WallParameters.h"
#include "calclib/dizedozev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace calclib;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Layers (thickness mm, λ W/(m·K), a, ρ kg/m³, c kJ/(kg·K)). Brick and concrete as in the GB 50176-93
// material table (重砂浆粘土砖砌体, 钢筋混凝土); the plaster of the hand example takes the brick's values.
WallLayer Brick(double mm)
{
    return {mm, 0.81, 1.0, 1800.0, 1.05};
}
WallLayer Plaster(double mm)
{
    return {mm, 0.81, 1.0, 1800.0, 1.05};
}
WallLayer Concrete(double mm)
{
    return {mm, 1.74, 1.0, 2500.0, 0.92};
}
WallLayer Eps(double mm)
{
    return {mm, 0.042, 1.0, 30.0, 1.38};
} // polystyrene foam board
WallLayer Film(double alpha)
{
    return {0.0, alpha, 1.0, 0.0, 0.0};
}
WallLayer AirGap(double mm, double resistance)
{
    return {mm, 1.0 / resistance, 1.0, 0.0, 0.0};
}

WallParameters Compute(const std::vector<WallLayer>& layers)
{
    return ComputeWallParameters(layers);
}

PeriodicResponse Periodic(const std::vector<WallLayer>& layers)
{
    return ComputePeriodicResponse(layers);
}

std::array<double, 8> AsArray(const WallParameters& w)
{
    return {w.delta, w.k, w.beta, w.nu, w.xi, w.nuInner, w.xiInner, w.inertia};
}

void ExpectSameParameters(const WallParameters& a, const WallParameters& b, const char* what)
{
    const auto x = AsArray(a);
    const auto y = AsArray(b);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(x[i], y[i], 1e-9 * (1.0 + std::abs(y[i]))) << what << ", output " << i;
}


// The layers as the float arrays of the exported calls.
struct FloatLayers
{
    std::vector<float> t, l, a, r, c;
    explicit FloatLayers(const std::vector<WallLayer>& layers)
    {
        for (const WallLayer& x : layers) {
            t.push_back(static_cast<float>(x.thicknessMm));
            l.push_back(static_cast<float>(x.lambda));
            a.push_back(static_cast<float>(x.correction));
            r.push_back(static_cast<float>(x.density));
            c.push_back(static_cast<float>(x.specificHeat));
        }
    }
    int32_t n() const { return static_cast<int32_t>(t.size()); }
};

void CallExported(const std::vector<WallLayer>& layers, float out[8])
{
    const FloatLayers f(layers);
    Get_WallParameters_D_Multiplier(f.n(), f.t.data(), f.l.data(), f.a.data(), f.r.data(), f.c.data(), &out[0],
                                    &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]);
}

} // namespace

// ---- Wall parameters -----------------------------------------------------------------------------

// GB 50176-93 Appendix 2 method, hand-checked figures: 20 mm plaster + 240 mm brick, and the same with
// 370 mm brick; films 8.7 / 23 W/(m²·K). Within 2 %.
TEST(ConstructionWallParameters, WorkedExamplesByTheGbMethod)
{
    float out[8];
    CallExported({Plaster(20), Brick(240)}, out);
    const double expected240[8] = {260.0, 2.09, 0.32, 13.0, 8.7, 2.1, 1.65, 3.37}; // δ K β ν ξ νn ξn D
    const char* names[8] = {"delta", "K", "beta", "nu", "xi", "nuInner", "xiInner", "D"};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(out[i] / expected240[i], 1.0, 0.02) << "240 mm: " << names[i] << " = " << out[i];

    CallExported({Plaster(20), Brick(370)}, out);
    EXPECT_NEAR(out[1] / 1.57, 1.0, 0.02) << "K " << out[1];
    EXPECT_NEAR(out[7] / 5.06, 1.0, 0.02) << "D " << out[7];
    EXPECT_NEAR(out[4] / 13.2, 1.0, 0.02) << "xi " << out[4];
    EXPECT_NEAR(out[2] / 0.13, 1.0, 0.02) << "beta " << out[2];
}

// The ISO 13786 transfer-matrix response (films 8.7 and, on the sol-air side, 19 W/(m²·K)) against the
// figures quoted for these walls, and the GB approximation against it: β within 3 %, ξ within 0.5 h.
TEST(ConstructionWallParameters, DecrementAndLagAgreeWithIso13786)
{
    struct Case
    {
        const char* name;
        std::vector<WallLayer> layers;
        double isoDecrement, isoLag; // figures quoted for these walls in our reference table
    } cases[] = {{"20 plaster + 240 brick", {Plaster(20), Brick(240)}, 0.320, 8.8},
                 {"20 plaster + 370 brick", {Plaster(20), Brick(370)}, 0.129, 13.4},
                 {"200 concrete", {Concrete(200)}, 0.504, 5.7}};
    for (const Case& c : cases) {
        const PeriodicResponse iso = Periodic(c.layers);
        EXPECT_NEAR(iso.decrement / c.isoDecrement, 1.0, 0.02) << c.name;
        EXPECT_NEAR(iso.lagHours, c.isoLag, 0.1) << c.name;

        const WallParameters w = Compute(c.layers);
        EXPECT_NEAR(w.beta / iso.decrement, 1.0, 0.03)
            << c.name << ": beta " << w.beta << " ISO " << iso.decrement;
        EXPECT_NEAR(w.xi, iso.lagHours, 0.5) << c.name;
    }
}

// The shipped heavy wall 200钢筋混凝土墙+80岩棉板外保温 (GB 50176-93 table values: 20 mm 石灰水泥砂浆
// λ 0.87 ρ 1700 c 1.05, 200 mm 钢筋混凝土 1.74 2500 0.92, 80 mm 岩棉板 0.045 140 1.22, 10 mm 水泥砂浆
// 0.93 1800 1.05; films 8.7 / 23): the transfer-matrix response that its cooling load uses keeps the
// GB 50176 lag within 0.5 h and the decrement within 10 %.
TEST(ConstructionWallParameters, HeavyInsulatedWallKeepsItsLag)
{
    const std::vector<WallLayer> wall = {Film(8.7),
                                         {20.0, 0.87, 1.0, 1700.0, 1.05},
                                         Concrete(200),
                                         {80.0, 0.045, 1.0, 140.0, 1.22},
                                         {10.0, 0.93, 1.0, 1800.0, 1.05},
                                         Film(23.0)};
    const WallParameters gb = Compute(wall);
    const PeriodicResponse iso = Periodic(wall);
    EXPECT_GT(gb.xi, 8.0);
    EXPECT_NEAR(iso.lagHours, gb.xi, 0.5);
    EXPECT_NEAR(iso.decrement / gb.beta, 1.0, 0.1);
}

// The periodic response holds for any input: nothing without a construction, no damping and no lag
// without mass, nothing through a construction too heavy for any wave, bad layers left out as for
// the GB values, and the exported call agrees with the typed one.
TEST(ConstructionWallParameters, PeriodicResponseForAnyConstruction)
{
    const auto same = [](const PeriodicResponse& a, const PeriodicResponse& b, const char* what) {
        EXPECT_NEAR(a.decrement, b.decrement, 1e-9) << what;
        EXPECT_NEAR(a.lagHours, b.lagHours, 1e-9) << what;
    };
    same(Periodic({}), {}, "no layers");
    same(Periodic({Film(8.7), Film(23.0)}), {}, "films only");
    same(Periodic({AirGap(20, 0.5)}), {1.0, 0.0}, "no mass");

    const PeriodicResponse thick = Periodic({Brick(1500)});
    EXPECT_LT(thick.decrement, 1e-3);
    EXPECT_GE(thick.lagHours, 0.0);
    EXPECT_LT(thick.lagHours, 24.0);
    const double big = std::numeric_limits<float>::max();
    for (const PeriodicResponse r : {Periodic({{big, 0.81, 1.0, big, big}}),
                                     Periodic({{240.0, 1e-30, 1.0, 1800.0, 1.05}})}) {
        EXPECT_TRUE(std::isfinite(r.decrement));
        EXPECT_TRUE(std::isfinite(r.lagHours));
        EXPECT_GE(r.decrement, 0.0);
        EXPECT_LE(r.decrement, 1.0);
    }
    same(Periodic({Plaster(20), {kDoubleNaN, 0.81, 1.0, 1800.0, 1.05}, Concrete(200)}),
         Periodic({Plaster(20), Concrete(200)}), "NaN thickness left out");

    const std::vector<WallLayer> wall = {Film(8.7), Plaster(20), Eps(30), Concrete(200), Film(23)};
    const FloatLayers f(wall);
    float decrement = std::numeric_limits<float>::quiet_NaN(), lag = decrement;
    Get_WallPeriodicResponse(f.n(), f.t.data(), f.l.data(), f.a.data(), f.r.data(), f.c.data(), &decrement, &lag);
    const PeriodicResponse typed = Periodic(wall);
    EXPECT_NEAR(decrement, typed.decrement, 1e-5);
    EXPECT_NEAR(lag, typed.lagHours, 1e-4);
    Get_WallPeriodicResponse(0, nullptr, nullptr, nullptr, nullptr, nullptr, &decrement, &lag);
    EXPECT_EQ(decrement, 0.0f);
    EXPECT_EQ(lag, 0.0f);
}

// GB 50176-93 material table: 重砂浆粘土砖砌体 (λ 0.81, ρ 1800, c 1.05) S24 = 10.6 W/(m²·K). An 810 mm layer
// has R = 1 m²·K/W, so its D equals S.
TEST(ConstructionWallParameters, StorageCoefficientOfBrick)
{
    EXPECT_NEAR(LayerStorageCoefficient(Brick(240)) / 10.6, 1.0, 0.01);
    EXPECT_NEAR(Compute({Brick(810)}).inertia / 10.6, 1.0, 0.01);
    // Correction factor a multiplies both λ and S: R = δ/(aλ), S = a·S, so D is unchanged.
    WallLayer corrected = Brick(810);
    corrected.correction = 1.25;
    EXPECT_NEAR(LayerStorageCoefficient(corrected), 1.25 * LayerStorageCoefficient(Brick(810)), 1e-9);
    EXPECT_NEAR(Compute({corrected}).k, 1.0 / (1.0 / 8.7 + 0.81 / (1.25 * 0.81) + 1.0 / 23.0), 1e-9);
}

// Hand formulas: K = 1/(1/8.7 + d/λ + 1/23); D = (d/λ)·0.51·√(λ·ρ·c') with c' in W·h/(kg·K), the
// printed GB form (0.51 is rounded, hence 0.5 %).
TEST(ConstructionWallParameters, SingleLayerWithDefaultFilms)
{
    for (const WallLayer& layer : {Brick(240), Concrete(200), Eps(50), Brick(60)}) {
        const double r = layer.thicknessMm / 1000.0 / layer.lambda;
        const WallParameters w = Compute({layer});
        EXPECT_NEAR(w.k, 1.0 / (1.0 / 8.7 + r + 1.0 / 23.0), 1e-9) << layer.thicknessMm;
        const double s = 0.51 * std::sqrt(layer.lambda * layer.density * layer.specificHeat / 3.6);
        EXPECT_NEAR(w.inertia / (r * s), 1.0, 0.005) << layer.thicknessMm;
        EXPECT_DOUBLE_EQ(w.delta, layer.thicknessMm);
        EXPECT_GT(w.beta, 0.0);
        EXPECT_LE(w.beta, 1.0);
    }
}

TEST(ConstructionWallParameters, InertiaIsAdditiveAndKAndDIgnoreLayerOrder)
{
    const std::vector<WallLayer> wall = {Plaster(20), Eps(40), Concrete(180), AirGap(30, 0.17), Brick(120)};
    const std::vector<WallLayer> reversed(wall.rbegin(), wall.rend());
    double sumD = 0.0;
    for (const WallLayer& l : wall)
        sumD += Compute({l}).inertia;
    const WallParameters w = Compute(wall);
    const WallParameters r = Compute(reversed);
    EXPECT_NEAR(w.inertia, sumD, 1e-9);
    EXPECT_NEAR(r.inertia, w.inertia, 1e-9);
    EXPECT_NEAR(r.k, w.k, 1e-12);
    EXPECT_DOUBLE_EQ(w.delta, 390.0);
}

TEST(ConstructionWallParameters, ExplicitFilmsReplaceTheDefaults)
{
    const double rBrick = 0.24 / 0.81;
    // The default films written out give exactly the default result.
    ExpectSameParameters(Compute({Film(8.7), Brick(240), Film(23.0)}), Compute({Brick(240)}),
                         "explicit 8.7/23");
    // Other films: R_i = 0.11, R_e = 0.04.
    const WallParameters w = Compute({Film(1.0 / 0.11), Brick(240), Film(1.0 / 0.04)});
    EXPECT_NEAR(w.k, 1.0 / (0.11 + rBrick + 0.04), 1e-9);
    // Only one side given: the other keeps its default.
    EXPECT_NEAR(Compute({Film(1.0 / 0.11), Brick(240)}).k, 1.0 / (0.11 + rBrick + 1.0 / 23.0), 1e-9);
    EXPECT_NEAR(Compute({Brick(240), Film(1.0 / 0.04)}).k, 1.0 / (1.0 / 8.7 + rBrick + 0.04), 1e-9);
    // A zero-thickness air layer between materials is not a film but a resistance.
    EXPECT_NEAR(Compute({Brick(120), Film(1.0 / 0.2), Brick(120)}).k,
                1.0 / (1.0 / 8.7 + rBrick + 0.2 + 1.0 / 23.0), 1e-9);
}

TEST(ConstructionWallParameters, AirGapAddsItsResistance)
{
    const WallParameters without = Compute({Brick(120), Brick(120)});
    const WallParameters with = Compute({Brick(120), AirGap(50, 0.18), Brick(120)});
    EXPECT_NEAR(1.0 / with.k - 1.0 / without.k, 0.18, 1e-9);
    EXPECT_NEAR(with.inertia, without.inertia, 1e-12); // no storage in air
    EXPECT_DOUBLE_EQ(with.delta, 290.0);
    EXPECT_LT(with.beta, without.beta); // the gap damps the wave further
}

TEST(ConstructionWallParameters, LagIsHeldBelowOneDay)
{
    // 1500 mm of brick: 40.5·D/15 ≈ 50 h.
    const WallParameters w = Compute({Brick(1500)});
    EXPECT_GE(w.xi, 0.0);
    EXPECT_LT(w.xi, 24.0);
    EXPECT_LT(static_cast<float>(w.xi), 24.0f);
    EXPECT_GE(w.beta, 0.0);
    EXPECT_LT(w.beta, 1e-3);
    // A pure insulation panel: the formula's lag goes negative and is held at 0; no decrement beyond 1.
    const WallParameters light = Compute({AirGap(20, 0.5)});
    EXPECT_GE(light.xi, 0.0);
    EXPECT_LE(light.beta, 1.0);
}

TEST(ConstructionWallParameters, NoConstructionGivesZeros)
{
    const std::array<double, 8> zeros{};
    EXPECT_EQ(AsArray(Compute({})), zeros);
    EXPECT_EQ(AsArray(Compute({Film(8.7), Film(23.0)})), zeros) << "films only: no resistance";
    EXPECT_EQ(AsArray(Compute({Brick(0)})), zeros) << "zero-thickness material";
}

// A bad layer is left out: the result equals that of the construction without it.
TEST(ConstructionWallParameters, BadLayersAreLeftOut)
{
    struct Case
    {
        const char* name;
        WallLayer bad;
    } cases[] = {{"NaN thickness", {kDoubleNaN, 0.81, 1.0, 1800.0, 1.05}},
                 {"negative thickness", {-240.0, 0.81, 1.0, 1800.0, 1.05}},
                 {"infinite thickness", {kInf, 0.81, 1.0, 1800.0, 1.05}},
                 {"zero lambda", {240.0, 0.0, 1.0, 1800.0, 1.05}},
                 {"negative lambda", {240.0, -0.81, 1.0, 1800.0, 1.05}},
                 {"NaN lambda", {240.0, kDoubleNaN, 1.0, 1800.0, 1.05}},
                 {"negative density", {240.0, 0.81, 1.0, -1800.0, 1.05}},
                 {"NaN specific heat", {240.0, 0.81, 1.0, 1800.0, kDoubleNaN}},
                 {"infinite specific heat", {240.0, 0.81, 1.0, 1800.0, kInf}},
                 {"NaN film", {0.0, kDoubleNaN, 1.0, 0.0, 0.0}}};
    const WallParameters reference = Compute({Plaster(20), Concrete(200)});
    for (const Case& c : cases) {
        ExpectSameParameters(Compute({Plaster(20), c.bad, Concrete(200)}), reference, c.name);
        ExpectSameParameters(Compute({c.bad, Plaster(20), Concrete(200)}), reference, c.name);
        ExpectSameParameters(Compute({Plaster(20), Concrete(200), c.bad}), reference, c.name);
    }
    // A correction factor that is not positive and finite counts as 1.
    for (double a : {kDoubleNaN, 0.0, -1.0, kInf})
        ExpectSameParameters(Compute({Plaster(20), {200.0, 1.74, a, 2500.0, 0.92}}), reference,
                             "bad correction");
}

TEST(ConstructionWallParameters, ExtremeValuesGiveFiniteResults)
{
    const double big = std::numeric_limits<float>::max();
    const double tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<WallLayer> walls[] = {
        {{big, 0.81, 1.0, 1800.0, 1.05}},
        {{240.0, tiny, 1.0, 1800.0, 1.05}},
        {{240.0, 0.81, big, big, big}},
        {{big, tiny, 1.0, big, big}},
        {{0.0, tiny, 1.0, 0.0, 0.0}, {240.0, 0.81, 1.0, 1800.0, 1.05}, {0.0, big, 1.0, 0.0, 0.0}},
        {AirGap(10, 1.0 / tiny), AirGap(10, 1.0 / tiny), AirGap(10, 1.0 / tiny)}};
    for (const auto& wall : walls)
        for (double v : AsArray(Compute(wall))) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_LE(std::abs(v), big);
        }
}

TEST(ConstructionWallParameters, AtMost149LayersAreRead)
{
    const std::vector<WallLayer> many(200, Brick(10));
    const std::vector<WallLayer> first149(149, Brick(10));
    ExpectSameParameters(Compute(many), Compute(first149), "200 layers");
    EXPECT_DOUBLE_EQ(Compute(many).delta, 1490.0);
}

// ---- The exported function ------------------------------------------------------------------------

TEST(ConstructionExport, NoLayersOrMissingArraysGiveEightZeros)
{
    const float t[1] = {240}, l[1] = {0.81f}, a[1] = {1}, r[1] = {1800}, c[1] = {1.05f};
    struct Case
    {
        const char* name;
        int32_t n;
        const float *t, *l, *a, *r, *c;
    } cases[] = {{"n = 0", 0, t, l, a, r, c},
                 {"n < 0", -3, t, l, a, r, c},
                 {"n = 0, null arrays", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
                 {"null thickness", 1, nullptr, l, a, r, c},
                 {"null specific heat", 1, t, l, a, r, nullptr}};
    for (const Case& k : cases) {
        float out[8];
        std::fill(std::begin(out), std::end(out), std::numeric_limits<float>::quiet_NaN());
        Get_WallParameters_D_Multiplier(k.n, k.t, k.l, k.a, k.r, k.c, &out[0], &out[1], &out[2], &out[3],
                                        &out[4], &out[5], &out[6], &out[7]);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], 0.0f) << k.name << ", output " << i;
    }
}

TEST(ConstructionExport, MatchesTheTypedComputationAndToleratesNullOutputs)
{
    const std::vector<WallLayer> wall = {Film(8.7), Plaster(20), Eps(30), Concrete(200), Film(23)};
    float out[8];
    CallExported(wall, out);
    const auto expected = AsArray(Compute(wall));
    for (int i = 0; i < 8; ++i) // float inputs and outputs: agreement to float precision
        EXPECT_NEAR(out[i], expected[i], 1e-6 * (1.0 + std::abs(expected[i]))) << i;

    const float t[2] = {20, 240}, l[2] = {0.81f, 0.81f}, a[2] = {1, 1}, r[2] = {1800, 1800},
                c[2] = {1.05f, 1.05f};
    float k = 0.0f;
    Get_WallParameters_D_Multiplier(2, t, l, a, r, c, nullptr, &k, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
    EXPECT_NEAR(k, 2.09f, 0.01f);
}

// ---- Sol-air temperature ----------------------------------------------------------------------

TEST(SolAir, HandValuesAndLongWaveCorrection)
{
    double t[24], irradiance[24], out[24];
    for (int h = 0; h < 24; ++h) {
        t[h] = 25.0 + h * 0.5;
        irradiance[h] = (h >= 6 && h <= 18) ? 50.0 * (h - 5) : 0.0;
    }
    // Horizontal dark roof: t + 0.9·I/19 − 3.9; at night (I = 0) exactly 3.9 K below the air.
    SolAirTemperature(t, irradiance, RoofAbsorptance(0), SolAirLongWave(true), out);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(out[h], t[h] + 0.9 * irradiance[h] / 19.0 - 3.9, 1e-12) << h;
    EXPECT_NEAR(out[2], t[2] - 3.9, 1e-12);
    EXPECT_NEAR(out[12], 31.0 + 0.9 * 350.0 / 19.0 - 3.9, 1e-12); // 43.68 ℃ by hand

    // Vertical wall: no long-wave term, absorptance 0.7.
    SolAirTemperature(t, irradiance, WallAbsorptance(), SolAirLongWave(false), out);
    EXPECT_DOUBLE_EQ(out[2], t[2]);
    EXPECT_NEAR(out[12], 31.0 + 0.7 * 350.0 / 19.0, 1e-12);

    // Another outer film, e.g. 5.7 + 3.8·v at v = 2 m/s.
    SolAirTemperature(t, irradiance, 0.7, 0.0, out, 13.3);
    EXPECT_NEAR(out[12], 31.0 + 0.7 * 350.0 / 13.3, 1e-12);
}

TEST(SolAir, AbsorptancesAndBadInputs)
{
    EXPECT_DOUBLE_EQ(RoofAbsorptance(0), 0.90);
    EXPECT_DOUBLE_EQ(RoofAbsorptance(1), 0.70);
    EXPECT_DOUBLE_EQ(RoofAbsorptance(2), 0.45);
    EXPECT_DOUBLE_EQ(RoofAbsorptance(-1), 0.70);
    EXPECT_DOUBLE_EQ(RoofAbsorptance(7), 0.70);

    double t[24], irradiance[24], out[24];
    for (int h = 0; h < 24; ++h) {
        t[h] = 30.0;
        irradiance[h] = 190.0;
    }
    t[3] = kDoubleNaN;
    irradiance[5] = -100.0;
    irradiance[6] = kDoubleNaN;
    SolAirTemperature(t, irradiance, 1.5, kDoubleNaN, out, 0.0); // absorptance → 1, film → 19
    EXPECT_DOUBLE_EQ(out[0], 40.0);
    EXPECT_DOUBLE_EQ(out[3], 10.0);
    EXPECT_DOUBLE_EQ(out[5], 30.0);
    EXPECT_DOUBLE_EQ(out[6], 30.0);
}

// ---- Construction response ----------------------------------------------------------------------

namespace {
// A sol-air-like wave peaking at 14:00.
void CosineWave(double out[24], double mean, double amplitude, double peakHour)
{
    for (int h = 0; h < 24; ++h)
        out[h] = mean + amplitude * std::cos(2.0 * kPi * (h - peakHour) / 24.0);
}
int PeakHour(const double v[24])
{
    int best = 0;
    for (int h = 1; h < 24; ++h)
        if (v[h] > v[best])
            best = h;
    return best;
}
} // namespace

TEST(SolAirResponse, KeepsTheMeanAndScalesTheSwing)
{
    double tz[24], out[24];
    CosineWave(tz, 32.0, 9.0, 14.0);
    tz[13] += 4.0; // not a pure harmonic
    const double mean = DailyMean(tz);
    for (double beta : {0.0, 0.13, 0.32, 1.0})
        for (double lag : {0.0, 3.0, 8.7, 13.2, 23.5}) {
            ConstructionResponse(tz, beta, lag, out);
            EXPECT_NEAR(DailyMean(out), mean, 1e-9) << beta << " " << lag;
        }
    ConstructionResponse(tz, 0.32, 0.0, out);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(out[h] - mean, 0.32 * (tz[h] - mean), 1e-12) << h;
}

TEST(SolAirResponse, NoDecrementAndNoLagReturnsTheSolAirTemperature)
{
    double tz[24], out[24];
    CosineWave(tz, 30.0, 8.0, 14.0);
    ConstructionResponse(tz, 1.0, 0.0, out);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(out[h], tz[h], 1e-12) << h;
}

TEST(SolAirResponse, PeakMovesByTheLag)
{
    double tz[24], out[24];
    CosineWave(tz, 30.0, 8.0, 14.0);
    struct Case
    {
        double lag;
        int peak;
    } cases[] = {{3.0, 17}, {8.0, 22}, {13.0, 3}, {-2.0, 12}, {30.0, 20}}; // wraps modulo 24 h
    for (const Case& c : cases) {
        ConstructionResponse(tz, 0.3, c.lag, out);
        EXPECT_EQ(PeakHour(out), c.peak) << c.lag;
        EXPECT_NEAR(out[c.peak], 30.0 + 0.3 * 8.0, 1e-9) << c.lag;
    }
}

// A triangle wave is piecewise linear between the hours, so linear interpolation shifts it exactly:
// with β = 1 the response at h must be the triangle evaluated at h − ξ.
TEST(SolAirResponse, FractionalLagInterpolatesLinearly)
{
    auto triangle = [](double t) {
        double s = std::fmod(t, 24.0);
        if (s < 0.0)
            s += 24.0;
        return 20.0 + 12.0 - std::abs(s - 12.0); // peak 32 at 12:00, 20 at 00:00
    };
    double tz[24], out[24];
    for (int h = 0; h < 24; ++h)
        tz[h] = triangle(h);
    for (double lag : {0.5, 2.5, 8.7, 13.25, 23.9}) {
        ConstructionResponse(tz, 1.0, lag, out);
        for (int h = 0; h < 24; ++h)
            EXPECT_NEAR(out[h], triangle(h - lag), 1e-12) << lag << " at " << h;
    }
    // ξ = 2.5 h puts the peak at 14:30: hours 14 and 15 share the highest value.
    ConstructionResponse(tz, 1.0, 2.5, out);
    EXPECT_DOUBLE_EQ(out[14], out[15]);
    EXPECT_EQ(PeakHour(out), 14);
    EXPECT_NEAR(out[14], 31.5, 1e-12);
}

TEST(SolAirResponse, NonFiniteDecrementOrLagCountsAsZero)
{
    double tz[24], out[24];
    CosineWave(tz, 30.0, 8.0, 14.0);
    ConstructionResponse(tz, kDoubleNaN, 5.0, out);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(out[h], DailyMean(tz), 1e-12);
    ConstructionResponse(tz, 1.0, kInf, out);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(out[h], tz[h], 1e-12);
}

// Chained as the envelope functions use them: a roof's equivalent temperature for the 20 + 240 wall.
TEST(SolAirResponse, WallOfTheWorkedExampleDampsAndDelaysTheSolAirWave)
{
    double t[24], irradiance[24], tz[24], twl[24];
    CosineWave(t, 29.6, 4.0, 14.0);
    for (int h = 0; h < 24; ++h)
        irradiance[h] = std::max(0.0, 800.0 * std::cos(2.0 * kPi * (h - 12.0) / 24.0));
    SolAirTemperature(t, irradiance, RoofAbsorptance(1), SolAirLongWave(true), tz);
    const WallParameters w = Compute({Plaster(20), Brick(240)});
    ConstructionResponse(tz, w.beta, w.xi, twl);
    double swingZ = 0.0, swingWl = 0.0;
    for (int h = 0; h < 24; ++h) {
        swingZ = std::max(swingZ, tz[h] - DailyMean(tz));
        swingWl = std::max(swingWl, twl[h] - DailyMean(twl));
    }
    EXPECT_NEAR(swingWl / swingZ, w.beta, 0.02);
    const int lagged = (PeakHour(twl) - PeakHour(tz) + 24) % 24;
    EXPECT_NEAR(lagged, w.xi, 1.0);
}
