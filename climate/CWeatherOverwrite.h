#pragma once
#include "climate/CProjectWeatherEdits.h"

#include <QStringList>
#include <vector>

// What taking a station of the weather library into the project weather would overwrite of the
// user's own. A value shown counts where it differs from the station taken and also from the
// station of the place shown: a value that merely came from the library comes back with its
// station, an edited one does not. Where the place shown has no station every differing value
// counts. The hourly year counts where it holds data that differ from the year of the station
// taken and from that of the place's station.
class CWeatherOverwrite
{
public:
    // shown: the values and the year the form shows; place: the station of the place shown
    // (CProjectWeatherEdits::FindStation), null where it has none; taken: the library's row of the
    // station chosen.
    CWeatherOverwrite(const CWeatherLocation& shown, const CLIB_WeatherData* place,
                      const CLIB_WeatherData& taken);

    bool IsEmpty() const { return m_values.empty() && m_yearLine.isEmpty(); }
    // What goes, one line each: "冬季采暖室外设计干球温度℃：-9.5（气象库-7.6）", then the year.
    QStringList Lines() const;
    // True where nothing of the user's goes, or where the question naming it was answered "覆盖";
    // "使用原" (Enter and Escape) keeps it.
    bool Confirm() const;

private:
    QString m_station; // "北京（GB50736-2012）"
    std::vector<CProjectWeatherEdits::SEdit> m_values;
    QString m_yearLine;
};
