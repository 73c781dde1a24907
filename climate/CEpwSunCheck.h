#pragma once
#include <QString>
#include <vector>

// A year's hourly global horizontal radiation held to the sun at its station (latitude, longitude,
// the time zone of its clock), as an EPW file gives it:
// - radiation while the sun stays below the horizon in the hour and half an hour either side of it
//   (a twilight of some Wh/m² aside), named by its line;
// - a clock shifted by whole hours, for the whole year (a year stamped in universal time, a wrong
//   time zone, a clock an hour off) or for some months (summer time), found on each month's clearest
//   days, whose radiation is centred on the sun's noon whatever the clouds do on others;
// - an hour with more radiation than the sun, at its highest in that hour and half an hour either
//   side, gives outside the atmosphere, named by its line.
class CEpwSunCheck
{
public:
    struct SHour
    {
        int Line;
        int Month;
        int Day;
        int Hour; // 0..23, the hour from Hour:00 to Hour + 1:00 of the file's clock
        double Global;
    };

    CEpwSunCheck(double latitude, double longitude, double timeZone);

    // The first fault of the year (8760 hours from 1 January 0:00) in words for the user, "第n行有误：…"
    // where one line shows it; empty when there is none.
    QString Fault(const std::vector<SHour>& hours) const;

private:
    float m_latitude, m_longitude, m_timeZone;
};
