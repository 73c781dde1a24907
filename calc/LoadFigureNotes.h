#pragma once
#include <QString>
#include <QStringList>

class CCalculate_Result_IsHeatingLoadStepCalculation;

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
// leave it out, as the heating book's Q总 does, and where it is named: the heating book and
// "最大负荷" of the detailed type (6), "最大负荷" and the load curves of the monthly and daily ones.
QString HeatBetweenDwellingsNote(int designType);
// Whether the whole result of a heating run (one record of type 6, 12 of type 7, 365 of type 8)
// holds such heat in any of its records; false for null and the other design types.
bool HoldsHeatBetweenDwellings(const void* result, int designType);
// Whether one day of heating loads holds such heat (array 25 not all 0).
bool DayHoldsHeatBetweenDwellings(const CCalculate_Result_IsHeatingLoadStepCalculation& day);
// The caption of that heat where it is what the heating loads count of it (HeatBetweenDwellingsCounted):
// "户间传热负荷(计入需热房间的部分)"; of a room's own heat at hours it needs heat either way (and of its
// hours as they are), "户间传热负荷".
QString HeatBetweenDwellingsCaption(bool counted);
// The unit of the loads as the project holds them: "W", or "kcal/h" in engineering units.
QString LoadUnit();
// After the caption of a sum of rooms that misses a room the run refused: "(不完整)"; empty for a
// whole one.
QString IncompleteMark(bool incomplete);
// Above a table whose sums miss the refused rooms (paths): which rooms, that the rows marked
// IncompleteMark leave them out, and that those rows give no load per area.
QString RefusedRoomsNote(const QStringList& rooms);

} // namespace LoadFigureNotes
