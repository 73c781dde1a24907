#pragma once
#include <QString>
#include <vector>

// A year's hourly global horizontal radiation held to the sun at its station (latitude, longitude,
// the time zone of its clock), as an EPW file gives it:
// - radiation while the sun stays below the horizon in the hour and half an hour either side of it
//   (a twilight of some Wh/m² aside), named by its line;
// - a clock shifted by whole hours, for the whole year (a year stamped in universal time, a wrong
//   time zone, a clock an hour off) or for some months (summer time). Two signs of each month tell
//   it: its clearest days, whose radiation is centred on the sun's noon whatever the clouds do on
//   others, and its days' first and last hours of light, which follow the hours in which the sun
//   rises and sets under any sky, though clouds, twilight or a sun up for minutes only in its hour
//   move one of them. Where the clear days show a shift and both ends of the light moved by it, the
//   year is refused, naming every month whose clear days show a shift (the ends of its light may
//   be clouded); where, in a year not refused so, a sign shows a shift, early or
//   late, that the other does not bear out (afternoons clouded on most days, foggy mornings, summer
//   time hidden by the fog), it is a doubt the user may pass;
// - an hour with more radiation than the sun gives outside the atmosphere over that hour (the hour
//   ending at its stamp, or half an hour off it where the clearest days show the file stamping an
//   hour by its middle and that gives more), named by its line.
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

    // Fault: the first fault of the year (8760 hours from 1 January 0:00) in words for the user,
    // "第n行有误：…" where one line shows it; empty when there is none. Doubt: the months whose signs
    // of the clock disagree, each with what it shows, in words for the user; empty when none does
    // or the year is refused.
    struct SFindings
    {
        QString Fault;
        QString Doubt;
    };

    CEpwSunCheck(double latitude, double longitude, double timeZone);

    SFindings Check(const std::vector<SHour>& hours) const;

private:
    float m_latitude, m_longitude, m_timeZone;
};
