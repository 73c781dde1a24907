#pragma once
#include "climate/CWeatherLocation.h"

#include <QString>

class CDbQuery;
class CSameNameRecord;

// One row of the weather library (table WeatherData): a location's design weather under a design
// standard, found by Lib_name, Country, Area and City together. It carries whole rows from one
// database to another; it never reads or writes the row's ID and has no ground grade (that is the
// project's choice).
class CLIB_WeatherData : public CWeatherLocation
{
public:
    // The weather library's kind code.
    static constexpr int KindCode = 20;

    QString Lib_name;            // the design standard, "GB50736-2012" or "GBJ19-87"
    CDbQuery* DataSet = nullptr; // set by the caller before each load or save; not owned

    // Reads every value from the current row of DataSet.
    void Load();
    // Writes every value into the row DataSet edits or appends; the caller posts.
    void Save() const;

    enum class ECopied
    {
        None, // source has no such row, or a query failed (the user was told)
        Added,
        Replaced,
        Kept // the target row of those keys stayed: it held the same, or the user kept it
    };
    // Copies the row of the four key texts from source into target, every column as stored (an
    // empty value stays empty), where it adds a row. A target row with those keys that holds
    // something else is the user's to decide (CSameNameRecord, "系统", the city named; asked through
    // asker where a command copies many, with the answer for the rest offered while moreFollow):
    // its values replaced (its ID kept), the row added beside it under a free city name, or kept,
    // which Enter and a closed choice take. Raises Exception when target refuses the row.
    static ECopied CopyRow(CDbQuery& source, CDbQuery& target, const QString& libName, const QString& country,
                           const QString& area, const QString& city, CSameNameRecord* asker = nullptr,
                           bool moreFollow = false);
};
