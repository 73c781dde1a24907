#pragma once
#include <QString>

// Words printed beside a load figure whose number alone would mislead: a fresh-air load worked out
// steady (the design peak at every hour that has outdoor air, so no hour is its peak), and a
// cooling peak below zero (the room loses heat at its design temperature, though it may still gain
// heat at other hours).
namespace LoadFigureNotes {

// The project's choice of the steady fresh-air method (default "newwind_steadystate" 1).
bool SteadyFreshAir();
// Whether the hourly array of the design type's record is a fresh-air load that the steady method
// holds at its design peak: 6 and 7 (cooling) of the intelligent estimate (2), those and 15 and 16
// (heating) of the detailed calculation (3). Asks the project's choice only for such arrays.
bool SteadyFreshAirArray(int designType, int array);
// Of a room: "（按设计工况稳态计算，有新风的时刻均取此值）". Of a storey, building, system or any
// other sum of rooms, whose rooms take in outdoor air at hours of their own: each room's design
// value while that room has air, the figure being the largest hourly sum.
QString SteadyFreshAirNote(bool room);
// The same as a caption's tail, for curves: "(稳态设计值)" of a room, "(各房间稳态设计值之和)" of
// any other node.
QString SteadyFreshAirCaption(bool room);
// The note of a cooling peak printed with the decimals given: empty unless the figure prints below
// zero; then "（负值：室内设计温度下失热）", and when some of the 24 hours gain heat, the largest
// gain and its hour as well: "（负值：室内设计温度下失热；最大得热7179.26 W，15:00）" (unit W or
// kcal/h, as the loads are held).
QString CoolingPeakNote(double peak, const float* hours, int decimals, const QString& unit);
// The unit of the loads as the project holds them: "W", or "kcal/h" in engineering units.
QString LoadUnit();

} // namespace LoadFigureNotes
