#pragma once
#include <QString>
#include <QStringList>

// The files SQLite keeps beside a database file while it writes: the rollback journal
// ("<file>-journal") and the write-ahead log with its index ("<file>-wal", "<file>-shm"). One left
// by a program that ended during a write belongs to that file alone: found beside another file put
// in its place, it is played back onto that one at its next opening and mixes the two.
class CDbJournal
{
public:
    static QStringList Files(const QString& databasePath);
    // Removes them before another file takes the database's place. False, with the file named in
    // message, when one stays.
    static bool Remove(const QString& databasePath, QString& message);
};
