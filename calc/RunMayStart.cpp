#include "calc/RunMayStart.h"

#include "calc/AnnualWeatherReady.h"
#include "calc/CPsychrometricLibrary.h"
#include "model/ProjectWritesLanded.h"

bool RunMayStart(int designType)
{
    return CPsychrometricLibrary::ReadyFor(designType) && AnnualWeatherReady(designType) &&
           ProjectWritesLanded(QStringLiteral("计算"));
}
