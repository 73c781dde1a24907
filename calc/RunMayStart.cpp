#include "calc/RunMayStart.h"

#include "calc/AnnualWeatherReady.h"
#include "calc/CPsychrometricLibrary.h"

bool RunMayStart(int designType)
{
    return CPsychrometricLibrary::ReadyFor(designType) && AnnualWeatherReady(designType);
}
