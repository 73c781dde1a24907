#pragma once
#include <QString>

class CQORReport;

// The cursor of the calculation book's load statistics table, shared by the statistics section
// and the by-system rows of the air systems: the report that receives the rows, the row being
// written (counted from 0 by the statistics section on every start and exit), its label and
// whether its sum misses a room the run refused (set with the label, for every row).
struct SStatisticsCursor
{
    CQORReport* Report = nullptr;
    int Row = 0;
    QString RowName;
    bool Incomplete = false;
};
SStatisticsCursor& StatisticsCursor();

// Writes row Row of the cursor's report: the label in column 0, then one cell per child of output
// option 192 ticked for the current design type, from the result of that design type (for the
// monthly and daily types its step record; a negative step writes nothing). Loads print "%.2f",
// per-area values divide by the cooling or the heating area (0 for an area below 1e-15; a heating
// area of -1 means the cooling area), peak hours print as "08:00" or "-". Each area is printed
// beside the index it divides: the cooling area in "Room_Area", the heating area in "Heat_Area"
// where the table has a heating index of its own. A row whose sum misses a refused room
// (Incomplete) says so after its label and gives no per-area value: it would divide a part of the
// load by the whole area. The row counter and the label are the caller's.
void FillLoadStatisticsRow(void* result, float area, int step, float heatArea);

// The number of fields of the design type's statistics table before "Room_Area" (the label and
// the value columns), and the name of field i (0 "Name"). After "Room_Area" come "Room_Use" and
// "Heat_Area".
int StatisticsAreaColumn(int designType);
QString StatisticsFieldName(int designType, int field);
// What the area columns of the design type's tables hold: a room's own area, for a storey or
// building the area its index divides by, as the project's index basis chooses it; by system, a
// system's rooms summed. One sentence, for a note above the table.
QString IndexAreaNote(int designType, bool bySystem);
// The template of the design type's statistics table, relative to the program folder.
QString StatisticsTemplate(int designType);
