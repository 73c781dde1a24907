#pragma once
#include "calc/ResultByType.h"

// Whether a run of the design type may start. The daily design types (5 and 8) calculate every day
// of the year from the project's annual hourly weather, loaded here when they are not yet: without
// them the user is told once, and where they are loaded, before any progress window opens; data
// that are no whole year have been told by CLIB_WeatherParameter::Load8760hData. Every other type
// may always start.
bool AnnualWeatherReady(int designType = CurrentDesignType());
