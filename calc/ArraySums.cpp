#include "calc/ArraySums.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace {
// Blocks of 24 values in three vectors of eight, every source read before the block is written:
// each value still sums the destination and then its sources in order, so the rounding is that of
// the plain loop, and the block stays in registers however many sources there are.
constexpr int kBlock = 24;
using namespace array_sums;

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddSources(float* destination, std::initializer_list<const float*> sources, int n, bool zeroFirst)
{
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        Lane s0{}, s1{}, s2{};
        if (!zeroFirst) {
            LoadInto(s0, destination + i);
            LoadInto(s1, destination + i + 8);
            LoadInto(s2, destination + i + 16);
        }
        for (const float* source : sources) {
            Accumulate(s0, source + i);
            Accumulate(s1, source + i + 8);
            Accumulate(s2, source + i + 16);
        }
        Store(destination + i, s0);
        Store(destination + i + 8, s1);
        Store(destination + i + 16, s2);
    }
    for (; i < n; ++i) {
        float sum = zeroFirst ? 0.0f : destination[i];
        for (const float* source : sources)
            sum += source[i];
        destination[i] = sum;
    }
}
} // namespace

// Where the processor has wider vector registers the same sums take half the instructions.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddArray(float* destination, const float* s1, int n, bool zeroFirst)
{
    if (zeroFirst) {
        AddSources(destination, {s1}, n, zeroFirst);
        return;
    }
    // The commonest sum of all, days added into days, without the loop over sources: a vector
    // register's worth at a time, each read before it is written.
    constexpr int kLane = 8;
    int i = 0;
    for (; i + kLane <= n; i += kLane) {
        Lane sum;
        LoadInto(sum, destination + i);
        Accumulate(sum, s1 + i);
        Store(destination + i, sum);
    }
    for (; i < n; ++i)
        destination[i] += s1[i];
}

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddNonZeroDays(float* destination, const float* source, int days)
{
    using Bits = uint64_t __attribute__((vector_size(32)));
    for (int d = 0; d < days; ++d, destination += kBlock, source += kBlock) {
        Lane s0, s1, s2;
        LoadInto(s0, source);
        LoadInto(s1, source + 8);
        LoadInto(s2, source + 16);
        Bits b0, b1, b2;
        std::memcpy(&b0, &s0, sizeof b0);
        std::memcpy(&b1, &s1, sizeof b1);
        std::memcpy(&b2, &s2, sizeof b2);
        const Bits any = b0 | b1 | b2;
        if ((any[0] | any[1] | any[2] | any[3]) == 0)
            continue;
        Lane d0, d1, d2;
        LoadInto(d0, destination);
        LoadInto(d1, destination + 8);
        LoadInto(d2, destination + 16);
        Store(destination, d0 + s0);
        Store(destination + 8, d1 + s1);
        Store(destination + 16, d2 + s2);
    }
}

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void ClearDays(float* destination, uint64_t days)
{
    const Lane zero{};
    for (; days != 0; days &= days - 1) {
        float* to = destination + std::countr_zero(days) * kBlock;
        Store(to, zero);
        Store(to + 8, zero);
        Store(to + 16, zero);
    }
}

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddDays(float* destination, const float* source, uint64_t days)
{
    for (; days != 0; days &= days - 1) {
        const int k = std::countr_zero(days);
        AddDay(destination + k * kBlock, source + k * kBlock);
    }
}

void AddArrays2(float* destination, const float* s1, const float* s2, int n, bool zeroFirst)
{
    AddSources(destination, {s1, s2}, n, zeroFirst);
}

void AddArrays3(float* destination, const float* s1, const float* s2, const float* s3, int n, bool zeroFirst)
{
    AddSources(destination, {s1, s2, s3}, n, zeroFirst);
}

void AddArrays6(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, int n, bool zeroFirst)
{
    AddSources(destination, {s1, s2, s3, s4, s5, s6}, n, zeroFirst);
}

void AddArrays8(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, const float* s7, const float* s8, int n, bool zeroFirst)
{
    AddSources(destination, {s1, s2, s3, s4, s5, s6, s7, s8}, n, zeroFirst);
}

void AddArrays9(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, const float* s7, const float* s8, const float* s9, int n,
                bool zeroFirst)
{
    AddSources(destination, {s1, s2, s3, s4, s5, s6, s7, s8, s9}, n, zeroFirst);
}

void AddArrays17(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                 const float* s5, const float* s6, const float* s7, const float* s8, const float* s9,
                 const float* s10, const float* s11, const float* s12, const float* s13, const float* s14,
                 const float* s15, const float* s16, const float* s17, int n, bool zeroFirst)
{
    // Summed in source order with every step rounded to float, which is what the two passes of
    // eight and nine sources give.
    AddSources(destination, {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17}, n,
               zeroFirst);
}
