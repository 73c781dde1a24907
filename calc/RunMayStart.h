#pragma once
#include "calc/ResultByType.h"

// Whether a run of the design type may start, asked before its progress window opens: the
// psychrometric library of the types that read the outdoor wet bulb (CPsychrometricLibrary), then
// the annual hourly weather of the daily types (AnnualWeatherReady). What is missing is told once.
bool RunMayStart(int designType = CurrentDesignType());
