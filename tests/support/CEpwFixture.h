#pragma once
#include "tests/support/CSyntheticWeatherYear.h"

#include <QByteArray>
#include <QList>

// An EnergyPlus weather file (".epw") written for the tests: the eight header lines of one of a few
// stations and the 8,760 hours of the synthetic year (CSyntheticWeatherYear), each with its dry bulb,
// the dew point that gives the year's wet bulb at the station's pressure, that pressure, the global
// horizontal radiation of a clear sky under the station's sun (Global) and the other fields of the
// format filled in. EPW hour h of a day holds the year's hour h − 1.
class CEpwFixture
{
public:
    struct SStation
    {
        const char* City;
        const char* Region;
        const char* Station; // WMO number
        double Latitude;
        double Longitude;
        double TimeZone;
        double Elevation; // m
        double Pressure;  // Pa, every hour
    };
    static const SStation Beijing;
    static const SStation Guangzhou;
    static const SStation Harbin;
    // Far west of its time zone's meridian: the sun's noon about 14:10 on the clock.
    static const SStation Urumqi;

    explicit CEpwFixture(const SStation& station = Beijing) : Station(station) {}

    SStation Station;
    CSyntheticWeatherYear Year;
    // The 24 hours of 29 February written too (those of 28 February again), as in a leap year's file.
    bool LeapYear = false;

    // The file's lines without line ends: eight header lines, then one line per hour.
    QList<QByteArray> Lines() const;
    // The global horizontal radiation of the year's hour (day 0..364, hour 0..23), Wh/m²: a clear
    // sky under the station's sun on the file's clock.
    double Global(int day, int hour) const;
    // The lines joined with CR LF, as the format's files are written.
    static QByteArray Join(const QList<QByteArray>& lines);
    QByteArray Text() const { return Join(Lines()); }

    // The dew point (℃) of air at dry bulb t and wet bulb (℃) and pressure p (Pa), from the
    // psychrometric relations of the ASHRAE Handbook Fundamentals (2017, ch. 1: Hyland–Wexler
    // saturation over water and ice, the psychrometer equations 33 and 35).
    static double DewPoint(double t, double wetBulb, double p);
    // The humidity ratio (kg/kg) of that air, by the same relations.
    static double HumidityRatio(double t, double wetBulb, double p);
    // Whether the wet bulb read back matches the one written within tolerance (K). Within 0.5 K
    // of 0 ℃ the relations for ice (below) and water (above) overlap, so that two wet bulbs on
    // either side of 0 ℃ describe the same air: there the humidity ratios must agree instead (to
    // what 0.01 K of wet bulb makes).
    static bool SameWetBulb(double t, double written, double read, double p, double tolerance);
};
