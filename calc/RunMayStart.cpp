#include "calc/RunMayStart.h"

#include "calc/AnnualWeatherReady.h"
#include "calc/CPsychrometricLibrary.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CRoomOccupationCache.h"
#include "model/ProjectWritesLanded.h"

bool RunMayStart(int designType)
{
    if (!CPsychrometricLibrary::ReadyFor(designType) || !ProjectWritesLanded(QStringLiteral("计算")))
        return false;
    // The design weather and the room uses are read from memory: what another copy wrote into the
    // project since they were read is read again.
    if (CLIB_WeatherParameter::Exists() && CLIB_WeatherParameter::Current().LoadAgainIfWritten())
        ClearRoomOccupationCache();
    return AnnualWeatherReady(designType);
}
