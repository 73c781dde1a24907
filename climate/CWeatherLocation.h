#pragma once
#include "model/CInvalidValue.h"
#include "model/CValueRules.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class CDbQuery;

// The values a weather location carries both in the weather library (table WeatherData) and in the
// project weather (table WeatherParameter): where it lies, its 29 design values, the soil, the time
// zone and the annual hourly weather data. Members are named after their columns; texts start empty,
// numbers at 0. A design value whose column is empty (a station the standard gives no value for)
// reads as NoValue, never as 0, and is written back empty. The columns are listed once here and every
// load and save runs over that list.
class CWeatherLocation
{
public:
    QString Country;
    QString Area;
    QString City;

    double Latitude = 0;                                                  // °
    double Longitude = 0;                                                 // °
    double Altitude = 0;                                                  // m
    double WinterBarometric = 0;                                          // Pa
    double SummerBarometric = 0;                                          // Pa
    double WinterWindSpeed = 0;                                           // m/s
    double SummerWindSpeed = 0;                                           // m/s
    double WinterAirConditioningDesignDrybulbTemperature = 0;             // ℃
    double SummerAirConditioningDesignDrybulbTemperature = 0;             // ℃
    double WinterVentilationDesignDrybulbTemperature = 0;                 // ℃
    double SummerVentilationDesignDrybulbTemperature = 0;                 // ℃
    double WinterHeatingDesignDrybulbTemperature = 0;                     // ℃
    double SummerAirConditioningDesignWetbulbTemperature = 0;             // ℃
    double WinterAirConditioningDesignRelativeHumidity = 0;               // %
    double MaximumFrozenEarthDepth = 0;                                   // cm
    double YearlyAverageTemperature = 0;                                  // ℃
    double WinterLowestDesignDrybulbTemperature = 0;                      // ℃
    double SummerAirConditioningDailyAverageDesignDrybulbTemperature = 0; // ℃
    double SummerTemperatueRange = 0;                   // K, the daily range; spelled so in the table
    double HottestMonthAverageTemperature = 0;          // ℃
    double HottestMonthAverageRelativeHumidity = 0;     // %
    double HottestMonth14hAverageRelativeaHumidity = 0; // %, spelled so in the table
    double WinterMajorAverageWindSpeed = 0;             // m/s
    double WinterSunlight = 0;                          // %
    double ExtremelyLowTemperature = 0;                 // ℃
    double ExtremelyHighTemperature = 0;                // ℃
    double AverageExtremelyLowTemperature = 0;          // ℃
    double AverageExtremelyHighTemperature = 0;         // ℃
    double AtmosphereClarity = 0;                       // ratio

    double SoilHeatConductivity = 0;   // W/(m²·℃)
    double TimeZone = 0;               // h relative to Greenwich
    double GroundTemperature[12] = {}; // ℃, January to December (columns GroundTemperature_1..12)
    // The bytes of the annual hourly weather data, exactly as stored; empty when the location has none.
    QByteArray HourlyBlob;
    QString RIZARIR_WeatherName; // the file the hourly data came from

    // A design value without a number: an empty column, an empty box.
    static constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
    static bool HasValue(double value) { return !std::isnan(value); }

    struct SDesignValue
    {
        const char* Column;
        double CWeatherLocation::*Member;
        const char* Caption; // UTF-8, as the weather forms label the value, unit included
    };
    // The 29 design values in table order, each stored in the column of its name.
    static const std::array<SDesignValue, 29>& DesignValues();
    // The caption of a value column: the design values, SoilHeatConductivity and TimeZone; empty
    // for any other column.
    static QString Caption(const QString& column);
    // What the box of a value column tells a user who must enter the value himself (what needs it,
    // where it is published); empty for columns the stations all have.
    static QString EntryHint(const QString& column);

    // The design values tied to one another (CValueRules::WeatherRefusal).
    CValueRules::SDesignWeather TiedDesignValues() const;
    // The design value of the column; NoValue for a column that is no design value.
    double DesignValue(const char* column) const;
    // The first design value given that no place can have: outside its range (CFieldRanges) or
    // against the values it is tied to; none when every value given can be. A value not given is
    // left to the reader that needs it.
    std::optional<CInvalidValue> DesignValueRefusal() const;
    // The same of values found by their columns (NoValue where not given), as an editor holds them.
    static std::optional<CInvalidValue> DesignValueRefusal(const std::function<double(const char* column)>& valueOf);
    // What an editor refuses of values typed: DesignValueRefusal, and a lowest daily mean below the
    // extreme minimum (a day's mean under the coldest hour on record). A run does not refuse the
    // latter: a project may hold an extreme minimum that was never given as 0.
    static std::optional<CInvalidValue> TypedValueRefusal(const std::function<double(const char* column)>& valueOf);

    // The value columns whose stored value was no number at the last read, with that value as
    // text; the member reads as before (0, or NaN for "nan").
    const std::vector<std::pair<QString, QString>>& UnreadableValues() const { return m_unreadable; }

protected:
    CWeatherLocation() = default;
    ~CWeatherLocation() = default;

    // Reads every value above from the current row; NULL columns give empty texts, NoValue for a
    // design value and 0 for the others.
    void ReadLocation(const CDbQuery& row);
    // Writes every value above into the row the query edits or appends; NoValue as an empty column.
    void WriteLocation(CDbQuery& row) const;
    // Back to empty texts, zeros and no hourly data.
    void ClearLocation();
    // After the members were written: what is stored is theirs.
    void ForgetUnreadable() { m_unreadable.clear(); }

private:
    std::vector<std::pair<QString, QString>> m_unreadable;
};
