#include "calc/AnnualWeatherReady.h"

#include "climate/CLIB_WeatherParameter.h"
#include "platform/core/CTool.h"

bool AnnualWeatherReady(int designType)
{
    if ((designType != 5 && designType != 8) || !CLIB_WeatherParameter::Exists())
        return true;
    CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    if (weather.HourlyBlob.isEmpty()) {
        CTool::Current().ShowMessageBox(QStringLiteral("注意"), CLIB_WeatherParameter::MissingYearText(), 6, 0);
        return false;
    }
    weather.Load8760hData();
    return weather.HourlyDataLoaded != 0;
}
