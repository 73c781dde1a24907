#include "calclib/WallParameters.h"

#include "calclib/CalcTables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>

namespace calclib {

using namespace tables;

namespace {

constexpr double kMetresPerMm = 1.0e-3;
constexpr double kJoulesPerKj = 1.0e3;
constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kDegreesPerHour = 360.0 / kDailyPeriodHours;

enum class LayerKind
{
    Skipped,
    Air,
    Material
};

struct LayerProps
{
    LayerKind kind = LayerKind::Skipped;
    double thicknessMm = 0.0;
    double lambdaC = 0.0; // corrected λ; the heat-exchange coefficient of an air layer
    double r = 0.0;
    double s = 0.0;
    double d = 0.0;
};

// The layers are evaluated on the fly in each pass rather than stored: a construction may hold up to
// 149 layers and the call must not allocate.
LayerProps Evaluate(const WallLayer& layer)
{
    LayerProps p;
    const double thickness = layer.thicknessMm;
    const double lambda = layer.lambda;
    const double density = layer.density;
    const double c = layer.specificHeat;
    if (!std::isfinite(thickness) || !std::isfinite(lambda) || !std::isfinite(density) || !std::isfinite(c) ||
        thickness < 0.0 || lambda <= 0.0 || density < 0.0 || c < 0.0)
        return p;
    const double a = std::isfinite(layer.correction) && layer.correction > 0.0 ? layer.correction : 1.0;
    p.thicknessMm = thickness;
    p.lambdaC = lambda * a;
    if (density * c == 0.0) {
        p.kind = LayerKind::Air;
        p.r = 1.0 / p.lambdaC;
    } else {
        p.kind = LayerKind::Material;
        p.r = thickness * kMetresPerMm / p.lambdaC;
        p.s = a * std::sqrt(kDailyAngularFrequency * lambda * density * c * kJoulesPerKj);
        p.d = p.r * p.s;
    }
    // Only absurd magnitudes get here (a float input cannot overflow these); such a layer is left out.
    if (!std::isfinite(p.lambdaC) || p.lambdaC <= 0.0 || !std::isfinite(p.r) || !std::isfinite(p.s) ||
        !std::isfinite(p.d))
        return LayerProps{};
    return p;
}

bool IsFilm(const LayerProps& p)
{
    return p.kind == LayerKind::Air && p.thicknessMm == 0.0;
}

// The layers read and the surface films: the first and last kept layers when they are
// zero-thickness air layers.
struct Stack
{
    std::size_t count = 0;      // layers read
    bool empty = true;          // no layer kept
    std::size_t innerFilm = 0;  // index of the inner film layer; count when none
    std::size_t outerFilm = 0;  // index of the outer film layer; count when none
    double inner = kInsideFilm; // α_i
    double outer = 0.0;         // α_e of the construction's own outer film; 0 when none

    // A kept layer between the films.
    bool IsBody(std::size_t i, const LayerProps& p) const
    {
        return p.kind != LayerKind::Skipped && i != innerFilm && i != outerFilm;
    }
};

Stack StackOf(std::span<const WallLayer> layers)
{
    Stack s;
    s.count = std::min(layers.size(), static_cast<std::size_t>(kMaxLayers));
    s.innerFilm = s.outerFilm = s.count;
    std::size_t first = s.count;
    std::size_t last = s.count;
    for (std::size_t i = 0; i < s.count; ++i) {
        if (Evaluate(layers[i]).kind == LayerKind::Skipped)
            continue;
        if (first == s.count)
            first = i;
        last = i;
    }
    if (first == s.count)
        return s;
    s.empty = false;
    if (const LayerProps p = Evaluate(layers[first]); IsFilm(p)) {
        s.inner = p.lambdaC;
        s.innerFilm = first;
    }
    if (const LayerProps p = Evaluate(layers[last]); last != first && IsFilm(p)) {
        s.outer = p.lambdaC;
        s.outerFilm = last;
    }
    return s;
}

// The storage coefficient seen at a layer's far surface, given the one at its near surface.
double NextY(const LayerProps& p, double y)
{
    if (p.d >= kThickLayerInertia)
        return p.s;
    return (p.r * p.s * p.s + y) / (1.0 + p.r * y);
}

double AtanDeg(double x)
{
    return std::atan(x) * kDegreesPerRadian;
}

// Lags are held in [0, 24) h, below 24 h in float as well.
double HeldLag(double hours)
{
    const double max = static_cast<double>(std::nextafter(static_cast<float>(kDailyPeriodHours), 0.0f));
    return std::isnan(hours) ? 0.0 : std::clamp(hours, 0.0, max);
}

double ToFloatRange(double x)
{
    if (std::isnan(x))
        return 0.0;
    return std::clamp(x, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
}

} // namespace

double LayerStorageCoefficient(const WallLayer& layer)
{
    return Evaluate(layer).s;
}

WallParameters ComputeWallParameters(std::span<const WallLayer> layers)
{
    const Stack stack = StackOf(layers);
    if (stack.empty)
        return {};
    const std::size_t n = stack.count;
    const double alphaI = stack.inner;
    const double alphaEForK = stack.outer > 0.0 ? stack.outer : kOutsideFilmWinter;
    const double alphaE = stack.outer > 0.0 ? stack.outer : kOutsideFilmResponse;

    WallParameters w;
    double sumR = 0.0;
    double yOuter = alphaI;
    double logProduct = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const LayerProps p = Evaluate(layers[i]);
        if (p.kind == LayerKind::Skipped)
            continue;
        w.delta += p.thicknessMm;
        if (!stack.IsBody(i, p))
            continue;
        sumR += p.r;
        w.inertia += p.d;
        const double y = NextY(p, yOuter);
        logProduct += std::log((p.s + yOuter) / (p.s + y));
        yOuter = y;
    }
    if (!(sumR > 0.0) || !std::isfinite(sumR))
        return {};

    double yInner = alphaE;
    for (std::size_t i = n; i-- > 0;) {
        const LayerProps p = Evaluate(layers[i]);
        if (stack.IsBody(i, p))
            yInner = NextY(p, yInner);
    }

    w.k = 1.0 / (1.0 / alphaI + sumR + 1.0 / alphaEForK);

    // ν in logarithms: for an absurdly heavy construction e^{D/√2} overflows while β only tends to 0.
    const double logNu =
        std::log(kDecrementBase) + w.inertia / kSqrt2 + logProduct + std::log((yOuter + alphaE) / alphaE);
    w.nu = std::exp(std::min(logNu, std::log(static_cast<double>(FLT_MAX))));
    w.beta = std::min(1.0, std::exp(std::log(alphaI) - std::log(w.k) - logNu));

    const double xi = (kLagPhaseDegPerD * w.inertia - AtanDeg(alphaI / (alphaI + kSqrt2 * yInner)) +
                       AtanDeg(yOuter / (yOuter + kSqrt2 * alphaE))) /
                      kDegreesPerHour;
    w.xi = HeldLag(xi);

    w.nuInner = kInnerAmplitudeBase * (alphaI + yInner) / alphaI;
    w.xiInner = AtanDeg(yInner / (yInner + kSqrt2 * alphaI)) / kDegreesPerHour;

    for (double* v : {&w.delta, &w.k, &w.beta, &w.nu, &w.xi, &w.nuInner, &w.xiInner, &w.inertia})
        *v = ToFloatRange(*v);
    return w;
}

namespace {

using Complex = std::complex<double>;

// A 2 × 2 periodic heat-transfer matrix of ISO 13786 (temperature and heat flux on one side from
// those on the other).
struct Matrix
{
    Complex a, b, c, d;

    Matrix operator*(const Matrix& y) const
    {
        return {a * y.a + b * y.c, a * y.b + b * y.d, c * y.a + d * y.c, c * y.b + d * y.d};
    }
};

Matrix Resistance(double r)
{
    return {1.0, -r, 0.0, 1.0};
}

// A homogeneous layer. Its penetration depth is δ_p = √2·λc/S, so that d/δ_p = D/√2 and the
// matrix needs only the layer's S and D.
Matrix Slab(const LayerProps& p)
{
    const Complex oneJ(1.0, 1.0);
    const Complex z = oneJ * (p.d / kSqrt2);
    const Complex sinhZ = std::sinh(z);
    const Complex coshZ = std::cosh(z);
    return {coshZ, -(kSqrt2 / p.s) * sinhZ / oneJ, -(p.s / kSqrt2) * oneJ * sinhZ, coshZ};
}

} // namespace

PeriodicResponse ComputePeriodicResponse(std::span<const WallLayer> layers)
{
    const Stack stack = StackOf(layers);
    if (stack.empty)
        return {};
    const double alphaE = stack.outer > 0.0 ? stack.outer : kOutsideFilmSummer;
    Matrix z = Resistance(1.0 / stack.inner);
    double sumR = 0.0;
    for (std::size_t i = 0; i < stack.count; ++i) {
        const LayerProps p = Evaluate(layers[i]);
        if (!stack.IsBody(i, p))
            continue;
        sumR += p.r;
        z = (p.kind == LayerKind::Material ? Slab(p) : Resistance(p.r)) * z;
    }
    if (!(sumR > 0.0) || !std::isfinite(sumR))
        return {};
    z = Resistance(1.0 / alphaE) * z;

    const Complex y = -1.0 / z.b;
    const double decrement = std::abs(y) * (1.0 / stack.inner + sumR + 1.0 / alphaE);
    // A construction so heavy that its matrices overflow lets no wave through.
    if (!std::isfinite(decrement) || !std::isfinite(y.real()) || !std::isfinite(y.imag()))
        return {};
    double lag = -std::arg(y) * kDailyPeriodHours / (2.0 * kPi);
    if (lag < 0.0)
        lag += kDailyPeriodHours;
    return {std::min(decrement, 1.0), HeldLag(lag)};
}

} // namespace calclib
