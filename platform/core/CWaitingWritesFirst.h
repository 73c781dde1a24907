#pragma once
#include "platform/core/CDbError.h"

#include <QString>

// Before the program copies a database file, opens it as the project or reads it through a
// connection other than the one that writes it, what waits to be written to that file goes first
// (CDbTransactions), so that the copy or the reading holds what the user confirmed; a road named
// waits too for what another running copy of the program keeps waiting on it. Where another
// program still keeps it waiting, the user is asked to try again or give the road up, told what
// waits; giving up (or no one to ask) raises CWritesWaitFirst naming the road, the file and what
// waits. A loss is told as it happens.
class CWaitingWritesFirst
{
public:
    // road: what copies, opens or reads the file, as the user knows it ("另存为", "打开工程"); empty:
    // an opening of the file apart from the program's own connection to it.
    static void Land(const QString& file, const QString& road = QString());
    // For a road that reads or writes the file through the program's own connection (a run, an
    // output, a library editor's record): what waits here is read and written with it, so only what
    // another running copy keeps waiting on the file goes first, in the same way.
    static void LandElsewhere(const QString& file, const QString& road);
};

// A road given up because confirmed writes still wait for the file: the file itself is sound.
class CWritesWaitFirst : public CDbUserCause
{
public:
    using CDbUserCause::CDbUserCause;
};
