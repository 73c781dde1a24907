/*
 * Applies one record class's index lists to its raw floats, so that scaling, summing and peak
 * search need no code per class. The constructor condenses the summed indexes into runs and a bit
 * mask; the full Add walks the runs, and the selective Add uses the mask where it can and
 * otherwise falls back to the full one.
 */
#include "calc/CResultLayout.h"

#include "calc/ArraySums.h"
#include "calc/SeriesStatistics.h"

#include <algorithm>

CResultLayout::CResultLayout(int width, std::vector<int> converted, std::vector<int> added,
                             std::vector<SPeakRule> peaks, std::vector<int> summedFields)
    : m_width(width), m_converted(std::move(converted)), m_added(std::move(added)), m_peaks(std::move(peaks)),
      m_summedFields(std::move(summedFields))
{
    // Reads the member, as the parameter has been moved from.
    for (int index : m_added) {
        // Shifting a 64-bit value by 64 or more is undefined.
        if (index < 64)
            m_addedBits |= 1ull << index;
        // Indexes 0, 1, 2, 5 become the runs (0, 3) and (5, 1).
        if (!m_addedRuns.empty() && m_addedRuns.back().first + m_addedRuns.back().second == index)
            ++m_addedRuns.back().second;
        else
            m_addedRuns.emplace_back(index, 1);
    }
}

void CResultLayout::ConvertToKcal(float* values, int flag) const
{
    if (flag == 0)
        return;
    for (int index : m_converted) {
        // Array 3 of width 24 starts at float 72.
        float* value = values + index * m_width;
        for (int i = 0; i < m_width; ++i)
            value[i] *= KcalPerW;
    }
}

void CResultLayout::Add(float* target, const float* source) const
{
    // A run of arrays is one long array: the same sums in far fewer calls. Hourly arrays a member
    // left at zero (most of a room's, in the step types) are only read.
    constexpr int kHours = 24;
    for (const auto& [first, count] : m_addedRuns) {
        if (m_width == kHours)
            AddNonZeroDays(target + first * m_width, source + first * m_width, count);
        else
            AddArray(target + first * m_width, source + first * m_width, count * m_width, false);
    }
}

void CResultLayout::Add(float* target, const float* source, unsigned long long values) const
{
    constexpr int kHours = 24;
    // Looks at the last index only, so the added indexes must be given in ascending order.
    const bool beyondBits = !m_added.empty() && m_added.back() >= 64;
    if (values == ~0ull || m_width != kHours || beyondBits) {
        Add(target, source);
        return;
    }
    // The mask drops bits of values that this layout does not sum.
    AddDays(target, source, values & m_addedBits);
}

void CResultLayout::WritePeaks(const float* values, float* fields) const
{
    for (const SPeakRule& rule : m_peaks)
        fields[rule.Field] = FindPeakValue(values + rule.Array * m_width, m_width, rule.Filter);
}

void CResultLayout::AddFields(float* target, const float* source) const
{
    for (int field : m_summedFields)
        target[field] += source[field];
}

std::vector<int> CResultLayout::Indexes(int count, std::initializer_list<int> except)
{
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i)
        if (std::find(except.begin(), except.end(), i) == except.end())
            indexes.push_back(i);
    return indexes;
}
