#pragma once
#include "calc/ResultByType.h"

// Whether a run of the design type may start, asked before its progress window opens: the
// psychrometric library of the types that read the outdoor wet bulb (CPsychrometricLibrary), then
// what another running copy of the program keeps waiting on the project, which the run would
// otherwise compute without (ProjectWritesLanded), then the annual hourly weather of the daily types
// (AnnualWeatherReady). The design weather and the room uses another copy wrote meanwhile are read
// again. What is missing is told once.
bool RunMayStart(int designType = CurrentDesignType());
