#pragma once
#include <QString>

// Whether a road that reads the open project through the program's own connection (a run, an output,
// an export) may go on: what another running copy of the program keeps waiting on the project has
// landed, waited for a few seconds, or the user, told what waits value by value, tried again until it
// did. Otherwise the road is not taken and the user is told why. road: as the user knows it ("计算").
// True without an open project. Once landed, what another copy wrote into the rows of the elements
// loaded here (CRowWrittenElsewhere) and into the project's settings (CProjectData::TakeWrittenElsewhere)
// is taken; a design type it changed is told, the window turns to it, and the road is not taken.
bool ProjectWritesLanded(const QString& road);
