#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"

#include "calc/CResultLayout.h"

const CResultLayout& CCalculate_Result_IsHeatingLoadStepCalculation::Layout()
{
    static const CResultLayout layout = [] {
        constexpr int arrays = 33;
        // The heating load of a day is its largest loss: a warm hour's gain is no heating load,
        // and a day that only gains has none (0); so is the equipment sized on it, which heats
        // nothing in a room that gains all day. A part of it is its largest value, loss or gain,
        // with its sign: a wall that gives the room heat from a warmer neighbour shows that gain,
        // which the total holds.
        constexpr int total = 0;
        constexpr int equipmentCapacity = 24;
        std::vector<SPeakRule> peaks;
        for (int k = 0; k < arrays; ++k)
            peaks.push_back({k, k, k == total || k == equipmentCapacity ? 2 : 0});
        const std::vector<int> all = CResultLayout::Indexes(arrays);
        return CResultLayout(Hours, all, all, std::move(peaks), all);
    }();
    return layout;
}
