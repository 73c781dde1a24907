#pragma once
// The hours of a day and the months of a year, as the calculation passes count them.
inline constexpr int kHours = 24;
inline constexpr int kMonths = 12;
