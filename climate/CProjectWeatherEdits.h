#pragma once
#include "climate/CLIB_WeatherData.h"

#include <QString>
#include <QStringList>
#include <vector>

class CDbQuery;

// Where a project's design weather differs from its station: the weather library's record of the
// same country, area and city (of several libraries the one that differs in the fewest values).
// Compared are the 29 design values, the soil conductivity, the time zone and the twelve soil
// temperatures; two values differ when they are not equal to 1e-9 of their size. A place no record
// names (one the user made) has no station and nothing differs.
class CProjectWeatherEdits
{
public:
    struct SEdit
    {
        QString Column;
        double Project = 0;
        double Library = 0;
    };

    // The compared columns, in the order of the forms.
    static const QStringList& Columns();
    // The value of a compared column; 0 for any other.
    static double ValueOf(const CWeatherLocation& location, const QString& column);
    // How a column is named to the user: its caption with the unit, the soil temperatures by month.
    static QString CaptionOf(const QString& column);
    // A frozen-earth depth of 0 and none are the same: the standard prints "-" for both.
    static bool Differ(const QString& column, double project, double library);

    // Finds the station of the place through library (rows of table WeatherData) and compares the
    // location with it. False when there is no station (or the query failed; the user was told).
    bool Compare(const CWeatherLocation& location, CDbQuery& library);
    // The same through a query of its own on the weather library of the system data.
    bool Compare(const CWeatherLocation& location);
    // Finds the station alone; the location picks among several libraries.
    bool FindStation(const CWeatherLocation& location, CDbQuery& library);

    bool HasStation() const { return m_hasStation; }
    const CLIB_WeatherData& Station() const { return m_station; }
    const std::vector<SEdit>& Edits() const { return m_edits; }
    bool IsEdited() const { return !m_edits.empty(); }
    // The edits as one line: "夏季空调室外设计干球温度℃：36（气象库33.5）；…", a value the library lacks
    // as "（气象库中没有此值）", one the project lacks as "无"; empty without edits.
    QString Text() const;
    // One edit of that line.
    static QString EditText(const SEdit& edit);

private:
    CLIB_WeatherData m_station;
    bool m_hasStation = false;
    std::vector<SEdit> m_edits;
};
