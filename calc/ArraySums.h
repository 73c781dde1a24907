#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Sums of hourly arrays for the room engine and the step results.

// Per element i < n: destination[i] += the sources' values at i; with zeroFirst the destination's
// first n values are set to 0 before. Single-precision, summed in source order.
void AddArray(float* destination, const float* s1, int n, bool zeroFirst);
void AddArrays2(float* destination, const float* s1, const float* s2, int n, bool zeroFirst);
void AddArrays3(float* destination, const float* s1, const float* s2, const float* s3, int n, bool zeroFirst);
void AddArrays6(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, int n, bool zeroFirst);
void AddArrays8(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, const float* s7, const float* s8, int n, bool zeroFirst);
void AddArrays9(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                const float* s5, const float* s6, const float* s7, const float* s8, const float* s9, int n,
                bool zeroFirst);
void AddArrays17(float* destination, const float* s1, const float* s2, const float* s3, const float* s4,
                 const float* s5, const float* s6, const float* s7, const float* s8, const float* s9,
                 const float* s10, const float* s11, const float* s12, const float* s13, const float* s14,
                 const float* s15, const float* s16, const float* s17, int n, bool zeroFirst);

// destination[24k + h] = +0 for every day k < 64 whose bit is set in days.
void ClearDays(float* destination, uint64_t days);

// destination[24k + h] += source[24k + h] for every day k < 64 whose bit is set in days.
void AddDays(float* destination, const float* source, uint64_t days);

// destination[24d + h] += source[24d + h] for the given days, where a day of the source whose
// values are all +0 is skipped: adding +0 changes no sum that did not start at -0, and the days a
// room never filled cost a read instead of a read, an add and a write.
void AddNonZeroDays(float* destination, const float* source, int days);

namespace array_sums {
// Eight floats, one AVX register (two SSE registers without AVX). Passed by reference only: by
// value it would change the calling convention between the AVX2 and default clones.
using Lane = float __attribute__((vector_size(32)));

inline void LoadInto(Lane& v, const float* p)
{
    std::memcpy(&v, p, sizeof v);
}
inline void Accumulate(Lane& sum, const float* p)
{
    Lane v;
    LoadInto(v, p);
    sum += v;
}
inline void Store(float* p, const Lane& v)
{
    std::memcpy(p, &v, sizeof v);
}
} // namespace array_sums

// destination[h] += source[h] for the 24 hours of one day: AddArray inline, for the passes that
// add one element's day at a time. Each block is read before it is written.
inline void AddDay(float* destination, const float* source)
{
    using namespace array_sums;
    // Unrolled: the loop's counting would cost as much as the sums.
    Lane s0, s1, s2;
    LoadInto(s0, destination);
    Accumulate(s0, source);
    Store(destination, s0);
    LoadInto(s1, destination + 8);
    Accumulate(s1, source + 8);
    Store(destination + 8, s1);
    LoadInto(s2, destination + 16);
    Accumulate(s2, source + 16);
    Store(destination + 16, s2);
}
