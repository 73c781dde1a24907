#pragma once
#include <QString>
#include <QStringList>

// The files SQLite keeps beside a database file while it writes: the rollback journal
// ("<file>-journal") and the write-ahead log with its index ("<file>-wal", "<file>-shm"). One left
// by a program that ended during a write belongs to that file alone: found beside another file put
// in its place, it is played back onto that one at its next opening and mixes the two.
//
// A transaction over attached databases also writes a super-journal ("<file>-mj<hex>") naming the
// journals of the others; one that a program ended between the others' commit and its own removal
// names journals that are gone, and nothing removes it.
class CDbJournal
{
public:
    static QStringList Files(const QString& databasePath);
    // Removes them before another file takes the database's place. False, with the file named in
    // message, when one stays.
    static bool Remove(const QString& databasePath, QString& message);
    // The name is that of a journal, a write-ahead log or a super-journal: a file of a write under
    // way, never data of its own.
    static bool IsJournalName(const QString& fileName);
    // Removes the super-journals beside the database that name no journal still there; one that
    // names a journal is the last word on that journal's transaction and stays. Best effort.
    static void RemoveStaleSuperJournals(const QString& databasePath);
};
