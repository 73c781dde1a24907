#pragma once
#include <QString>

// Whether anyone else reads a database file now: another connection of this program in a
// transaction on it, or another program holding SQLite's shared lock on it (the lock bytes of the
// unix file locking, which the system lists for other processes only). A connection that holds the
// write lock commits only when this says no: a COMMIT beside a reader takes the lock that turns
// every new reader away and must then give the whole transaction up to let them in.
class CDbReaders
{
public:
    // connection: the program's connection whose file is asked about; it is not counted itself.
    static bool Others(const QString& connection);
    // Whether no one else reads it now or, looking again every few milliseconds, within the time given.
    static bool GoneWithin(const QString& connection, int milliseconds);
};
