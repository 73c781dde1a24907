#include "climate/CSiteWaterSurfaceHeat.h"

#include "calclib/dizedozev.h"
#include "climate/CLIB_WeatherParameter.h"

#include <algorithm>

double CSiteWaterSurfaceHeat::HeatPerArea(double waterTemperature) const
{
    // The library reads a pressure of 0 as the standard atmosphere.
    float pressure = 0;
    if (CLIB_WeatherParameter::Exists()) {
        const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
        for (const double each : {weather.SummerBarometric, weather.WinterBarometric})
            if (each > 0 && (pressure == 0 || each < pressure))
                pressure = static_cast<float>(each);
    }
    float whole[24], heat[24]{};
    std::fill(std::begin(whole), std::end(whole), 1.0f);
    constexpr float kRoomTemperature = 20, kDryAir = 0;
    GetCL_Addition_Vapor_Precision(1.0f, static_cast<float>(waterTemperature), 1, 0, 1.0f, whole, heat,
                                   kRoomTemperature, kDryAir, pressure);
    return *std::max_element(std::begin(heat), std::end(heat));
}
