#pragma once
#include <QByteArray>
#include <QString>

// An EnergyPlus weather file (".epw", the open text format of typical-year weather) turned into the
// annual hourly weather this program stores: the ".qsw" text (see CHourlyWeatherFile).
//
// The file: eight header lines (the first "LOCATION,city,region,country,source,station,latitude,
// longitude,time zone,elevation"), then one comma-separated line of 32 to 35 fields per hour from
// 1 January hour 1 to 31 December hour 24. Of a leap year's file the 24 hours of 29 February are
// left out. EPW hour h (the hour ending at h:00) becomes hour h − 1 of the ".qsw" year (the hour
// starting at h − 1:00). Taken from each hour: the dry bulb (field 6); the wet bulb, computed with
// the calculation library from the dry bulb, the dew point (field 7, or the relative humidity of
// field 8 where the dew point is missing) and the station pressure (field 9, or the standard
// atmosphere at the station's elevation where it is missing); the global horizontal radiation
// (field 13, Wh/m² over the hour, the hour's mean in W/m²). A missing dry bulb or radiation, a value
// outside its physical range, a dew point above the dry bulb, a line of another number of fields, an
// hour out of order or missing refuses the file, naming the line; so does radiation the sun at the
// station cannot give, and a clock shifted against the sun (CEpwSunCheck). A clock that only one of
// the signs of it finds shifted is a doubt (Doubt), which the user may pass.
class CEpwWeatherFile
{
public:
    // From the LOCATION line.
    QString City;
    QString Region;
    QString Country;
    double Latitude = 0;  // °, north positive
    double Longitude = 0; // °, east positive
    double Elevation = 0; // m
    double TimeZone = 0;  // h east of UTC, the clock of the file's hours

    // The year as ".qsw" text: "month day hour dry-bulb wet-bulb global" per line, LF ends.
    QByteArray QswText;
    // Of a year read whole: why its clock may be shifted against the sun, in words for the user who
    // may take it all the same; empty when nothing speaks for it.
    QString Doubt;
    // Where a name of the LOCATION line was read in another code than the file's or reads in
    // another code too, the line naming them (CReadingNote); empty otherwise.
    QString ReadingNote;

    // Whether the file name names an EPW file (by its extension, in any case).
    static bool IsEpwName(const QString& fileName);

    // Reads the file's bytes. Empty when they are one whole year; otherwise the reason for the user,
    // naming the line, and QswText and Doubt are empty.
    QString Read(const QByteArray& bytes);

    // The file's place as people read it: "城市, 地区, 国家（北纬…°，东经…°）".
    QString PlaceText() const;
    // A place as people read it: "name（北纬…°，东经…°）".
    static QString PlaceText(const QString& name, double latitude, double longitude);

};
