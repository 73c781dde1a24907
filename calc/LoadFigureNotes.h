#pragma once
#include <QString>

// Words printed beside a load figure whose number alone would mislead: a fresh-air load worked out
// steady (at every hour that has outdoor air, that of the computed volume, the design volume times
// the schedule's largest factor, so no hour is its peak), and a cooling peak below zero (the room
// loses heat at its design temperature, though it may still gain heat at other hours).
namespace LoadFigureNotes {

// The project's choice of the steady fresh-air method (default "newwind_steadystate" 1).
bool SteadyFreshAir();
// Whether the hourly array of the design type's record is held at the computed volume by the
// steady method: the summer volume 5 and the cooling loads 6 and 7 of the intelligent estimate
// (2), those and the winter volume 19 and heating loads 15 and 16 of the detailed calculation (3).
// Asks the project's choice only for such arrays.
bool SteadyFreshAirArray(int designType, int array);
// Of a room: "（按设计工况稳态计算，有新风的时刻均取此值）". Of a storey, building,
// system or any other sum of rooms, whose rooms take in outdoor air at hours of their own: each
// room's value at its computed volume while that room has air, the figure being the largest
// hourly sum.
QString SteadyFreshAirNote(bool room);
// The same as a caption's tail, for curves: "(稳态计算值)" of a room, "(各房间稳态计算值之和)" of
// any other node.
QString SteadyFreshAirCaption(bool room);
QString CoolingPeakNote(double peak, const float* hours, int decimals, const QString& unit);
// Beside a list of peaks of the hourly loads ("各项负荷为…"): each is the largest of its own hours,
// at its own hour, so that the parts need not add up to the whole.
QString OwnPeaksNote();
// Beside heating loads of a run that holds heat exchanged between dwellings (户间传热): the loads
// leave it out, as the heating book's Q总 does, and where it is named.
QString HeatBetweenDwellingsNote();
// Whether a result of the detailed heating type (6) holds such heat (array 25 not all 0); false for
// null and every other design type.
bool HoldsHeatBetweenDwellings(const void* result, int designType);
// The unit of the loads as the project holds them: "W", or "kcal/h" in engineering units.
QString LoadUnit();

} // namespace LoadFigureNotes
