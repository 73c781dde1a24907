#pragma once
#include <QString>
#include <QStringList>

// Brings a user's copy of a database of the program folder forward to a newer installed one,
// keeping what the user wrote. Three files take part: the user's copy, the installed file it was
// made from (the base) and the newer installed file. A record is found in each by its primary key,
// else by a unique column, else by its first column when that names each record once, else by all
// its values.
// - A record the newer file holds and the base does not is added, unless the user removed it
//   (it was in the base) or the user's copy holds another record under its key (a clash, named).
// - A record the installation changed is changed in the user's copy only where the user left it
//   as the base had it.
// - Records of the user's own and the user's changes stay; nothing is deleted.
// Only the columns all three files hold take part; version tables are left to the schema upgrade.
class CDatabaseMerge
{
public:
    struct SResult
    {
        int Added = 0;
        int Updated = 0;
        // "<table>：<key>" of each record of the installation left out for a clash.
        QStringList Clashes;
        // The two files are at different schema versions: nothing was merged; the system schema
        // steps bring the user's copy up first.
        bool Deferred = false;
    };

    // All or nothing: a failure raises Exception (naming the statement) and leaves the user's
    // copy as it was.
    static SResult Merge(const QString& userPath, const QString& basePath, const QString& installedPath);

    // Numbers the records users add to the AUTOINCREMENT tables from UserNumbersFrom on, so that
    // the records a later installation adds under the next numbers never meet them.
    static void NumberApart(const QString& userPath);
    static constexpr qint64 UserNumbersFrom = 1000000;
};
