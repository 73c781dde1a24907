#include "calc/AnnualWeatherReady.h"

#include "climate/CLIB_WeatherParameter.h"
#include "platform/core/CTool.h"

bool AnnualWeatherReady(int designType)
{
    if ((designType != 5 && designType != 8) || !CLIB_WeatherParameter::Exists())
        return true;
    CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    if (weather.HourlyBlob.isEmpty()) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("注意"),
            QStringLiteral("缺少全年气象参数,请到气象参数中配置.\n全年逐时气象数据在“气象参数”的"
                           "“8760h逐时气象数据”一栏用“...”载入（.qsw或EPW文件）。"),
            6, 0);
        return false;
    }
    weather.Load8760hData();
    return weather.HourlyDataLoaded != 0;
}
