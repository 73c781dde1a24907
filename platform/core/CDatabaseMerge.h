#pragma once
#include <QString>
#include <QStringList>

struct CMergeRules;

// Brings a user's copy of a database of the program folder forward to a newer installed one,
// keeping what the user wrote. Three files take part: the user's copy, the installed file it was
// made from (the base, or none when that is not known) and the newer installed file. A record is
// found in each by its primary key, else by the columns the program finds it by (CMergeRules),
// else by a unique column, else by its first column when that names each record once, else by all
// its values.
// - A record the newer file holds and the base does not is added, unless the user removed it (it
//   was in the base). It is left out where the user's copy holds another record under its key or,
//   in a table whose records are found by name, under its name: the user's record stays, and both
//   are named. A node number a user's node holds moves the user's node to a number of its own.
//   A record that refers to a record left out is left out too.
// - A record the installation changed is changed in the user's copy only where the user left it
//   as the base had it; where the user changed it too, the user's values stay and the record is
//   named. Without a base nothing is changed: a record the user's copy holds under
//   the same key and name with other values is the user's version and is counted as kept.
// - Records of the user's own and the user's changes stay; nothing is deleted.
// Only the columns all three files hold take part; version tables are left to the schema upgrade.
class CDatabaseMerge
{
public:
    struct SResult
    {
        int Added = 0;
        int Updated = 0;
        // Without a base: records the user's copy holds with other values, kept as they are.
        int Kept = 0;
        // Each record or change of the installation left out, as the user knows it:
        // "房间用途“实验室”（与您的同名）", "房间用途“办公室”（您改过，新安装对它的更改）".
        QStringList Clashes;
        // The records left out, as "<table>\t<key>", to be offered again by the next merge.
        QStringList LeftOut;
        // The two files are at different schema versions: nothing was merged; the system schema
        // steps bring the user's copy up first.
        bool Deferred = false;
    };

    // All or nothing: a failure raises Exception (naming the statement) and leaves the user's
    // copy as it was. basePath empty: no base. leftOutBefore: LeftOut of the merge that made the
    // base; those records count as new again.
    static SResult Merge(const QString& userPath, const QString& basePath, const QString& installedPath,
                         const CMergeRules& rules, const QStringList& leftOutBefore = {});

    // Numbers the records users add to the AUTOINCREMENT tables from UserNumbersFrom on, so that
    // the records a later installation adds under the next numbers never meet them.
    static void NumberApart(const QString& userPath);
    static constexpr qint64 UserNumbersFrom = 1000000;
};
