#include "calclib/dizedozev.h"

#include "calclib/CalcTables.h"
#include "calclib/InputGuard.h"
#include "calclib/WallParameters.h"

#include <algorithm>
#include <span>

using namespace calclib;

namespace {

// The layers of an exported call, at most kMaxLayers; none when an array is missing (the
// construction is then undefined and gives zeros, as n = 0 does).
struct CallLayers
{
    WallLayer layers[tables::kMaxLayers];
    int count = 0;

    CallLayers(int32_t n, const float* thickness, const float* lambda, const float* correction,
               const float* density, const float* specificHeat)
    {
        if (n <= 0 || !thickness || !lambda || !correction || !density || !specificHeat)
            return;
        count = std::min<int>(n, tables::kMaxLayers);
        for (int i = 0; i < count; ++i)
            layers[i] = WallLayer{thickness[i], lambda[i], correction[i], density[i], specificHeat[i]};
    }
    std::span<const WallLayer> Span() const { return {layers, static_cast<std::size_t>(count)}; }
};

} // namespace

DIZEDOZEV_API void Get_WallParameters_D_Multiplier(int32_t n, const float* thickness, const float* lambda,
                                                   const float* correction, const float* density,
                                                   const float* specificHeat, float* delta, float* k,
                                                   float* beta, float* nu, float* xi, float* nuInner,
                                                   float* xiInner, float* inertia)
{
    const CallLayers layers(n, thickness, lambda, correction, density, specificHeat);
    const WallParameters w = ComputeWallParameters(layers.Span());
    StoreScalar(delta, w.delta);
    StoreScalar(k, w.k);
    StoreScalar(beta, w.beta);
    StoreScalar(nu, w.nu);
    StoreScalar(xi, w.xi);
    StoreScalar(nuInner, w.nuInner);
    StoreScalar(xiInner, w.xiInner);
    StoreScalar(inertia, w.inertia);
}

DIZEDOZEV_API void Get_WallPeriodicResponse(int32_t n, const float* thickness, const float* lambda,
                                            const float* correction, const float* density,
                                            const float* specificHeat, float* decrement, float* lag)
{
    const CallLayers layers(n, thickness, lambda, correction, density, specificHeat);
    const PeriodicResponse r = ComputePeriodicResponse(layers.Span());
    StoreScalar(decrement, r.decrement);
    StoreScalar(lag, r.lagHours);
}
