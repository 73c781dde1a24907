#pragma once
#include <QString>

// Whether a road that reads the open project through the program's own connection (a run, an output,
// an export) may go on: what another running copy of the program keeps waiting on the project has
// landed, waited for a few seconds, or the user, told what waits value by value, tried again until it
// did. Otherwise the road is not taken and the user is told why. road: as the user knows it ("计算").
// True without an open project. Once landed, the project's settings another copy wrote are taken
// (CProjectData::TakeWrittenElsewhere).
bool ProjectWritesLanded(const QString& road);
