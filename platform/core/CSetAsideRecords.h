#pragma once
#include <QString>
#include <QStringList>

struct CMergeRules;

// Gives the records of a copy folder set aside from a copy's place (a version judged it half made
// though it held the user's work) back to the copy in use, database by database (CDatabaseMerge):
// what the folder holds that the copy lacks arrives, the copy's own records and changes stay.
// - A folder of an older schema version is brought up first, in a copy (CMergeRules::UpgradeSchema).
// - A record is the copy's by the names the program knows it by (CMergeRules) where one record
//   holds them in each (in the folder those it holds as shipped counted too), else by its number and values, else by its values under another number
//   (given back before). One the copy holds stays as the copy has it, with its parts (the layers
//   of a construction), and is named where the folder's differs; the folder's records that refer
//   to it follow it to the copy's number. A record is numbered by its integer primary key, or by
//   a unique integer column (the nodes of the material tree).
// - A record of the folder whose number the copy gives another record takes a number of its own,
//   and what refers to it follows, in the folder's other databases too: no record of the user's is
//   left out for a number.
// - A record the folder holds as its installation shipped it (its base) is no record of the user's:
//   it neither comes back where the installation dropped it nor is named.
// - The recent projects come back: they are the same user's.
// - A file that is part of a record (CMergeRules::RecordFiles: a project template's) comes with it
//   where the copy holds the record without the file.
// The folder is only read: its databases and bases are copied with their journals, so that a write
// it was left in the middle of is played back in the copy, not given back as done. Each database is given back in a transaction of its own, and giving it
// back again adds nothing.
class CSetAsideRecords
{
public:
    struct SResult
    {
        // The folder's records that the copy holds otherwise, kept as the copy has them, as the
        // user knows them ("房间用途“办公室”").
        QStringList Kept;
        // The folder's databases of an older schema version than the copy's that the rules cannot
        // bring up, not given back.
        QStringList Waiting;
        // The folder's databases given back.
        QStringList GivenBack;
        // The folder's databases that are no database that can be read, not given back; one that
        // holds no table (a stop left it empty) is neither given back nor named.
        QStringList Unreadable;
        // A database of the copy waits for its schema upgrade to the folder's version: nothing was
        // given back, the next start tries again.
        bool Later = false;
    };

    // Raises Exception naming the database when one cannot be read or written.
    static SResult GiveBack(const QString& folder, const QString& copyFolder, const CMergeRules& rules);
};
