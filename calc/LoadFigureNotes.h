#pragma once
#include <QString>

// Words printed beside a load figure whose number alone would mislead: a fresh-air load worked out
// steady (the design peak at every hour that has outdoor air, so no hour is its peak), and a
// cooling peak below zero (the room loses heat at its design temperature).
namespace LoadFigureNotes {

// The project's choice of the steady fresh-air method (default "newwind_steadystate" 1).
bool SteadyFreshAir();
// Whether the hourly array of the design type's record is a fresh-air load that the steady method
// holds at its design peak: 6 and 7 (cooling) of the intelligent estimate (2), those and 15 and 16
// (heating) of the detailed calculation (3). Asks the project's choice only for such arrays.
bool SteadyFreshAirArray(int designType, int array);
// "（按设计工况稳态计算，有新风的时刻均取此值）"
QString SteadyFreshAirNote();
// The same as a caption's tail, for curves: "(稳态设计值)".
QString SteadyFreshAirCaption();
// The note of a cooling peak as printed (two decimals or fewer): "（负值：室内设计温度下失热）"
// below zero, else empty.
QString CoolingPeakNote(double peak);

} // namespace LoadFigureNotes
