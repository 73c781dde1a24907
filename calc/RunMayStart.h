#pragma once
#include "calc/ResultByType.h"

// Whether a run of the design type may start, asked before its progress window opens: the
// psychrometric library of the types that read the outdoor wet bulb (CPsychrometricLibrary), then
// the annual hourly weather of the daily types (AnnualWeatherReady), then what another running copy
// of the program keeps waiting on the project, which the run would otherwise compute without
// (ProjectWritesLanded). What is missing is told once.
bool RunMayStart(int designType = CurrentDesignType());
