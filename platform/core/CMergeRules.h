#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What a merge of a user's database (CDatabaseMerge) knows of its tables beyond their schema: how
// a user calls a record, which records the program knows by name, whose numbers may move, and
// which records refer to others. Tables that no rule names are merged by their schema alone.
struct CMergeRules
{
    struct STable
    {
        QString Table;
        // What a user calls a record of the table ("房间用途"), for the notice.
        QString Kind;
        // The columns that show a record to a user, joined by '/'; none: the record is not named.
        QStringList Caption;
        // The program knows a record by these columns: a record of the installation whose values
        // here a record of the user's holds is left out. They find the record when the table has
        // no primary key and no two records hold the same values.
        QStringList Names;
        // The column of the same table that holds a node's parent node number; it follows a node
        // that moves (MovesApart).
        QString ParentColumn;
        // The primary key only numbers the rows: Names find a record, and a record added takes a
        // number of the user's copy.
        bool KeyIsRowNumber = false;
        // The key is a number that nothing outside the database refers to: a user's record that
        // holds the number of a record the installation adds moves to a number of its own, and
        // what refers to it in the database (ParentColumn, the Links to the key) follows it.
        bool MovesApart = false;
        // The records whose UsersOwnColumn holds one of UsersOwnValues tell what a user did (the
        // projects opened last): the installation's, written by whoever ran the installed
        // program, are neither taken nor named.
        QString UsersOwnColumn;
        QStringList UsersOwnValues;
    };
    // A record of Table refers to the record of Target whose TargetColumns hold its Columns, where
    // the record's ConditionColumn holds ConditionValue (no condition column: every record).
    // Database names the database file, relative to the data folder, that holds Table when it is
    // another than Target's (empty: the same): such a reference follows a record of Target that
    // moves apart, and leaves nothing out. Part: the records of Table are parts of the record they
    // refer to (the layers of a construction), which is whole only with them.
    struct SLink
    {
        QString Table;
        QStringList Columns;
        QString Target;
        QStringList TargetColumns;
        QString ConditionColumn;
        int ConditionValue = 0;
        QString Database;
        bool Part = false;
    };

    // A file of the data folder that is part of each record of a table (a project template's file):
    // Path, relative to the data folder, with "%1" for the record's Column.
    struct SRecordFile
    {
        QString Database;
        QString Table;
        QString Column;
        QString Path;
    };

    QList<STable> Tables;
    QList<SLink> Links;
    QList<SRecordFile> RecordFiles;
    // Brings the user's databases in a data folder (a copy of them the program works on) of an
    // older schema version up to the program's own, as a start brings up the copy in use; raises
    // Exception. None: such databases wait.
    std::function<void(const QString& dataFolder)> UpgradeSchema;

    const STable* Find(const QString& table) const
    {
        for (const STable& rule : Tables)
            if (rule.Table.compare(table, Qt::CaseInsensitive) == 0)
                return &rule;
        return nullptr;
    }
};
