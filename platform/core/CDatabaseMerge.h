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
//   was in the base). Where the user's copy holds another record under its key, a record of a
//   table whose numbers may move (a node of a tree, a city, a base material) moves to a number of
//   its own and what refers to it follows, in the user's other databases too; elsewhere the user's
//   record stays and the installation's is left out. A record whose name (in a table whose records
//   are known by name) a record of the user's holds is left out too. A record that refers to a
//   record left out is left out with it, and the user's record under its key is neither judged
//   nor changed.
//   What is left out is named once, and again only when the installation changes it.
// - A record the installation changed is changed in the user's copy only where the user left it
//   as the base had it; where the user changed it too, the user's values stay and the record is
//   named. Without a base nothing is changed: a record the user's copy holds under the same key
//   and name with other values is kept, and named as one of which it is not known whether the user
//   changed it; a later change of the installation to it is named so too.
// - Records of the user's own and the user's changes stay; nothing is deleted.
// Only the columns all three files hold take part; version tables are left to the schema upgrade.
class CDatabaseMerge
{
public:
    // What a merge leaves beside the installed file it took, for the merge from it.
    struct SCarried
    {
        // The records left out, as "<table>\t<key>\t<fingerprint of the installation's values>":
        // offered again by the next merge, and named again only when their values changed.
        QStringList LeftOut;
        // The records kept without a base, as "<table>\t<key>".
        QStringList Unsure;
    };

    struct SResult
    {
        int Added = 0;
        int Updated = 0;
        // Each record or change of the installation left out, as the user knows it:
        // "房间用途“实验室”（与您的同名）", "房间用途“办公室”（您改过，新安装对它的更改）".
        QStringList Clashes;
        // Each record kept that differs from the installation's where it is not known whether the
        // user changed it: "气象城市“GB50736-2012/天津/天津”".
        QStringList Unsure;
        SCarried Carried;
        // The two files are at different schema versions: nothing was merged; the system schema
        // steps bring the user's copy up first.
        bool Deferred = false;
    };

    // All or nothing: a failure raises Exception (naming the statement) and leaves the user's
    // copy as it was. installedPath is a copy of the installed file that the merge may change (the
    // records of what a user did leave it); the base is only read. basePath empty: no base. before: what the merge that made the base carried.
    // noticePath, when given, is a CDataNotice that takes the counts and names within the merge's
    // own transaction. dataFolder, when given, holds the user's other databases that the rules'
    // links name: their references to a record that moves apart follow it in the same transaction.
    static SResult Merge(const QString& userPath, const QString& basePath, const QString& installedPath,
                         const CMergeRules& rules, const SCarried& before = {}, const QString& noticePath = {},
                         const QString& dataFolder = {});

    // Removes from a database taken from the installation the records that tell what whoever
    // ran the installed program did (the rules' UsersOwn records: the projects opened last), so
    // that no account's own records reach a user's copy. All or nothing; raises Exception.
    static void StripUsersOwn(const QString& path, const CMergeRules& rules);

    // The schema version a database records (its version table), -1 when it records none or
    // cannot be read.
    static int SchemaVersion(const QString& path);

    // Numbers the records users add to the AUTOINCREMENT tables from UserNumbersFrom on, so that
    // the records a later installation adds under the next numbers never meet them.
    static void NumberApart(const QString& userPath);
    static constexpr qint64 UserNumbersFrom = 1000000;
};
