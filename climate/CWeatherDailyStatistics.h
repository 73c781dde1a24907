#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// The day-by-day dry-bulb and wet-bulb statistics of the weather report, read from the hourly
// weather text: line 24·d + t is hour t of day d of a 365-day year, fields split at runs of blanks
// or tabs, field 3 the dry bulb and field 4 the wet bulb in ℃ (the leading numeric part of the
// field, 0 when it has none). Further lines and fields are ignored.
class CWeatherDailyStatistics
{
public:
    struct SStats
    {
        double Mean = 0;
        double Max = 0;
        double Min = 0;
    };
    struct SDay
    {
        int Month = 0; // 1..12
        int Day = 0;   // 1..31
        SStats DryBulb;
        SStats WetBulb;
    };

    // Mean, maximum and minimum of 24 values.
    static SStats DailyStats(const double values[24]);

    // The 365 days of the text. A text of fewer than 8760 lines, or a line of fewer than five
    // fields among them, gives the reason for the user (naming the line) and no days.
    static QString Read(const QByteArray& text, std::vector<SDay>& days);
};
