#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"

#include "calc/CHeatedHour.h"
#include "calc/CResultLayout.h"
#include "calc/SeriesStatistics.h"

#include <algorithm>
#include <span>

namespace {
constexpr int kArrays = 55;

bool ValidHour(int hour)
{
    return hour >= 0 && hour < 24;
}

// out[h] = first[h] and the sources' hour h, added in the order given; the sources fixed at compile
// time, so that the day's 24 sums stay in vector registers.
template <int... Sources> void SumInto(const float (*hourly)[24], const float* first, float* out)
{
    float sum[24];
    for (int h = 0; h < 24; ++h)
        sum[h] = ((0.0f + first[h]) + ... + hourly[Sources][h]);
    std::copy(sum, sum + 24, out);
}

template <int First, int... Sources> void SumInto(float (*hourly)[24], int target)
{
    SumInto<Sources...>(hourly, hourly[First], hourly[target]);
}

// The room's own loads from its components: the envelope, and from it the full and sensible sums;
// evaporation (28) carries no sensible part.
void SumEnvelope(const float (*hourly)[24], float* out)
{
    static constexpr float none[24]{};
    SumInto<45, 34, 35, 46, 36, 37, 40, 42, 47, 39, 44, 54, 41, 52, 43, 49, 53>(hourly, none, out);
}
void SumFull(const float (*hourly)[24], const float* envelope, float* out)
{
    SumInto<17, 20, 21, 23, 24, 26, 28, 30>(hourly, envelope, out);
}
void SumSensible(const float (*hourly)[24], const float* envelope, float* out)
{
    SumInto<18, 20, 21, 23, 24, 26, 30>(hourly, envelope, out);
}

// The room's full and sensible loads (14, 15) as its plant meets them at the hours it is heated and
// at the others (CHeatedHour), each parted into cooling (6, 7) and heating (8, 9): a heated hour
// has no cooling, an hour that is not heated no heating of its sensible part.
void SumRoom(float (*hourly)[24], CHeatedHour::Hours heated)
{
    SumEnvelope(hourly, hourly[48]);
    SumFull(hourly, hourly[48], hourly[14]);
    SumSensible(hourly, hourly[48], hourly[15]);
    for (int h = 0; h < 24; ++h) {
        const bool hot = heated[static_cast<size_t>(h)];
        const float full = CHeatedHour::RoomFull(hourly[14][h], hourly[15][h], hot);
        const float sensible = hourly[15][h];
        hourly[14][h] = full;
        hourly[6][h] = full > 0 ? full : 0.0f;
        hourly[8][h] = full > 0 ? 0.0f : full;
        hourly[7][h] = !hot && sensible > 0 ? sensible : 0.0f;
        hourly[9][h] = hot && sensible < 0 ? sensible : 0.0f;
    }
}

// The room's full and sensible loads of every hour from its components, as they stand.
void RoomLoads(const float (*hourly)[24], float* full, float* sensible)
{
    float envelope[24];
    SumEnvelope(hourly, envelope);
    SumFull(hourly, envelope, full);
    SumSensible(hourly, envelope, sensible);
}
} // namespace

const CResultLayout& CCalculate_Result_IsACLoadStepCalculation::Layout()
{
    static const CResultLayout layout = [] {
        std::vector<SPeakRule> peaks;
        for (int k = 0; k < kArrays; ++k)
            peaks.push_back({k, k, 0});
        peaks[12].Field = 15;
        peaks[13].Field = 16;
        peaks[14].Field = 12;
        peaks[15].Field = 13;
        peaks[16].Field = 14;
        const std::vector<int> all = CResultLayout::Indexes(kArrays);
        // Moisture arrays and the outdoor airflow 51 are no loads.
        return CResultLayout(Hours, CResultLayout::Indexes(kArrays, {16, 19, 22, 25, 27, 29, 31, 51}), all,
                             std::move(peaks), all);
    }();
    return layout;
}

void CCalculate_Result_IsACLoadStepCalculation::ClearHour(int hour)
{
    static constexpr int cleared[] = {0,  1,  2,  3,  6,  7,  8,  9,  10, 11, 14, 15, 17, 18, 20,
                                      21, 23, 24, 26, 28, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                      41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 54};
    if (!ValidHour(hour))
        return;
    for (int k : cleared)
        Hourly[k][hour] = 0;
    if (Totals)
        *Totals = TotalValue_IsACLoadStepCalculation{};
}

void CCalculate_Result_IsACLoadStepCalculation::CopyHour(
    const CCalculate_Result_IsACLoadStepCalculation& source, int hour)
{
    if (!ValidHour(hour))
        return;
    for (int k = 0; k < kArrays; ++k)
        Hourly[k][hour] = source.Hourly[k][hour];
}

void CCalculate_Result_IsACLoadStepCalculation::ApplyHourFactor(int hour, int factor)
{
    if (!ValidHour(hour))
        return;
    const float f = static_cast<float>(factor);
    for (int k = 0; k < kArrays; ++k)
        Hourly[k][hour] *= f;
}

void CCalculate_Result_IsACLoadStepCalculation::KeepSeasons(bool cooling, bool heating)
{
    if (cooling && heating)
        return;
    if (!cooling && !heating) {
        constexpr int airflow = 51;
        float flow[Hours];
        std::copy(Hourly[airflow], Hourly[airflow] + Hours, flow);
        Reset();
        std::copy(flow, flow + Hours, Hourly[airflow]);
        return;
    }
    // What the plant meets in a season is the parts of its sign: the room's load and its outdoor
    // air's stay what they are, so that the totals add them as their captions say.
    static constexpr int coolingParts[] = {0, 1, 5, 6, 7};
    static constexpr int heatingParts[] = {2, 3, 4, 8, 9};
    for (int k : cooling ? std::span<const int>(heatingParts) : std::span<const int>(coolingParts))
        std::fill(Hourly[k], Hourly[k] + Hours, 0.0f);
}

CHeatedHour::Hours CCalculate_Result_IsACLoadStepCalculation::HeatedHoursOf(bool heatingCounts) const
{
    float full[Hours], sensible[Hours];
    RoomLoads(Hourly, full, sensible);
    CHeatedHour::Hours heated;
    for (int h = 0; h < Hours; ++h)
        heated[static_cast<size_t>(h)] = CHeatedHour::IsHeated(full[h], sensible[h], heatingCounts);
    return heated;
}

void CCalculate_Result_IsACLoadStepCalculation::SpareLatent(CHeatedHour::Hours heated, float* latent) const
{
    float full[Hours], sensible[Hours];
    RoomLoads(Hourly, full, sensible);
    for (int h = 0; h < Hours; ++h)
        latent[h] = CHeatedHour::SpareLatent(full[h], sensible[h], heated[static_cast<size_t>(h)]);
}

void CCalculate_Result_IsACLoadStepCalculation::SumIndoorLoads(CHeatedHour::Hours heated)
{
    SumRoom(Hourly, heated);
}

void CCalculate_Result_IsACLoadStepCalculation::SumLoads()
{
    SumLoads(HeatedHoursOf(true));
}

void CCalculate_Result_IsACLoadStepCalculation::SumLoads(CHeatedHour::Hours heated)
{
    SumRoom(Hourly, heated);
    SumInto<19, 22, 25, 27, 29, 31>(Hourly, 16);
    SumInto<14, 12>(Hourly, 10);
    SumInto<15, 13>(Hourly, 11);
    SplitBySign(Hourly[12], Hourly[5], Hourly[4], Hours);
    // The room's parts (6..9) and the outdoor air's each go to the cooling or the heating total; the
    // air by its own sign, a zero counting as cooling. Air charged as cooling is no heating, whatever
    // the sign of its sensible part: air colder than the room but holding more heat than the summer
    // state is cooled, not warmed. Adding 0 where a part goes to the other total changes no sum, and
    // keeps the loop free of branches.
    float coolFull[Hours], heatFull[Hours], coolSensible[Hours], heatSensible[Hours];
    for (int h = 0; h < Hours; ++h) {
        const float air = Hourly[12][h], airSensible = Hourly[13][h];
        coolFull[h] = (0.0f + Hourly[6][h]) + (air >= 0 ? air : 0.0f);
        heatFull[h] = (0.0f + Hourly[8][h]) + (air >= 0 ? 0.0f : air);
        coolSensible[h] = (0.0f + Hourly[7][h]) + (airSensible >= 0 ? airSensible : 0.0f);
        heatSensible[h] = (0.0f + Hourly[9][h]) + (air > 0 || airSensible >= 0 ? 0.0f : airSensible);
    }
    std::copy(coolFull, coolFull + Hours, Hourly[0]);
    std::copy(coolSensible, coolSensible + Hours, Hourly[1]);
    std::copy(heatFull, heatFull + Hours, Hourly[2]);
    std::copy(heatSensible, heatSensible + Hours, Hourly[3]);
}
