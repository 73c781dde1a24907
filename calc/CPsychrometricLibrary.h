#pragma once
#include <QString>

// The psychrometric library librozadizo.so, loaded by name from the program's binary folder
// (CProgramFolder::BinaryPath, also when the data are a per-user copy) and never unloaded. The
// design types that read the outdoor wet bulb (2 and 3) do not run without it: a wet bulb of 0
// would be a plausible but wrong winter load.
class CPsychrometricLibrary
{
public:
    using PtRhAll = void (*)(float, float, float, float*, float*, float*, float*, float*, float*, float*,
                             float*);

    // The library's ptRH_all; null when the library or the function cannot be had. A folder where
    // it was missing is looked at again on the next call.
    static PtRhAll Function();
    // Whether a run of the design type reads the outdoor wet bulb.
    static bool NeededBy(int designType);
    // Whether a run of the design type may start: true when it does not need the library or the
    // library is there; otherwise the user is told why, once, and false.
    static bool ReadyFor(int designType);
    // Names the missing library and the folder it belongs in.
    static QString MissingText();
};
