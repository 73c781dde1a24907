#pragma once
#include <QString>

// Before the program copies a database file, or reads it through a connection other than the one
// that writes it, what waits to be written to that file goes first (CDbTransactions), so that the copy
// or the reading holds what the user confirmed; a road named waits too for what another running copy
// of the program keeps waiting on it. Where another program still keeps it waiting, the
// user is asked to try again or give the road up, told what waits; giving up (or no one to ask)
// raises CDbUserCause naming the road, the file and what waits. A loss is told as it happens.
class CWaitingWritesFirst
{
public:
    // road: what copies or reads the file, as the user knows it ("另存为"); empty: an opening of the
    // file apart from the program's own connection to it.
    static void Land(const QString& file, const QString& road = QString());
};
