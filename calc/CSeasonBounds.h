#pragma once
#include <QString>
#include <QStringList>

// The cooling and the heating season of the open project (tbl_config: cool_beginmonth ..
// heat_endday). A season runs from its first to its last day, both included, and may run over the
// new year (heating from October to May). The year has no 29 February; day 0 is 1 January.
// A month is in a season when any of its days is. A project holding none of the eight rows
// limits nothing: both seasons are the whole year.
class CSeasonBounds
{
public:
    enum Season
    {
        Cooling = 0,
        Heating = 1
    };
    struct SDate
    {
        int Month = 1; // 1..12
        int Day = 1;   // 1..days of the month
        bool operator==(const SDate&) const = default;
    };

    // The bounds a new project holds: cooling 5月1日 to 10月1日, heating 10月1日 to 5月1日.
    CSeasonBounds();

    // The open project's bounds; a row missing, or holding no date, keeps its default value.
    static CSeasonBounds Load();
    // Writes the eight rows in one transaction (a missing row is added with its name). Raises the
    // database's exception, leaving the rows as they were.
    void Save() const;

    // Whether month and day name a day of the year (no 29 February).
    static bool IsDate(int month, int day);

    bool Limited() const { return m_limited; }
    SDate Begin(Season season) const { return m_begin[season]; }
    SDate End(Season season) const { return m_end[season]; }
    void Set(Season season, SDate begin, SDate end);

    bool ContainsDay(Season season, int dayOfYear) const;
    // The days of month (0..11) in the season, 0 to the month's length.
    int DaysInMonth(Season season, int month0) const;
    bool ContainsMonth(Season season, int month0) const { return DaysInMonth(season, month0) > 0; }
    // Steps of the monthly (12) or daily (365) design types.
    bool ContainsStep(Season season, int step, int steps) const;

    // "制冷季节" or "制热季节".
    static QString Name(Season season);
    // "5月1日至10月1日", or "全年" when the project limits nothing.
    QString Text(Season season) const;

private:
    bool m_limited = true;
    SDate m_begin[2];
    SDate m_end[2];
};
