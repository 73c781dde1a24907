#pragma once
#include <QString>
#include <QStringList>

// The program's fixed vocabularies, indexed by the shared codes: library kind (0..20), element
// type (0..30), design type (0..8). Callers pass codes within range; an index outside raises
// Exception rather than reading past a table.

constexpr int LibraryKindCount = 21;
constexpr int ElementTypeCount = 31;
constexpr int EnvelopeKindCount = 17;
constexpr int DesignTypeCount = 9;

// Kind of library record: 0 layered construction, 1 room or storey use, 2 schedule, 3 weather.
QString LibraryName(int kind);
QString LibraryTableName(int kind);
QString LibraryRecordName(int kind);
int LibraryShape(int kind);
// The element type whose elements take their construction from the kind; -1 for none.
int LibraryElementType(int kind);

QString ElementTableName(int type);
QString ElementTypeName(int type);
// The library kind or element type a table holds, as the user knows it ("OutsideWall_Lib" and
// "OutsideWall" are "外墙"); empty for any other table.
QString TableCaption(const QString& table);

// Item index of the list of 17 envelope kinds -> element type (9..24, then 29).
int EnvelopeElementType(int index);
QString EnvelopeKindName(int index);

QString DesignTypeName(int designType);

// The materials and colours of an interior shade, by the openings' InsideShieldMaterials (0..7).
constexpr int InsideShadeMaterialCount = 8;
QString InsideShadeMaterialName(int material);

// A room's internal partitions ("内部隔断情况", PartitionType 0..5), which set the thermal-pressure
// coefficient of its doors and windows: "开敞空间" to "定制".
constexpr int PartitionTypeCount = 6;
QString PartitionTypeName(int partitionType);
QStringList PartitionTypeNames();

// The captions of a room's list, as its page offers them by the stored code (RoomType,
// InputTypeofPeopleDensity, InputTypeofOutsideAirSupply, BuildingType, PartitionType); empty for
// any other column.
QStringList RoomChoiceNames(const QString& column);

// A year of 365 days.
int DaysOfMonth(int month);    // month 0..11
int MonthFirstDay(int month);  // zero-based day of the year on which the month begins

QString ChineseNumeral(int number); // 1..31
QString DecimalFormat(int decimals); // 0..4: "0.", "0.0", ... "0.0000"

// Formats the value with a "0.00"-style pattern (as many decimals as zeros after the point,
// rounded), then drops trailing zeros and a trailing point: ("0.000", 2.5) gives "2.5".
QString FormatFloatTrimmed(const QString& pattern, double value);

// Hooks called when a property page loads its element and when the main window closes; they do
// nothing.
void NotifyElementPageLoad();
void NotifyMainFormClose();
