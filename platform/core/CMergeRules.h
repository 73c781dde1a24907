#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What a merge of a user's database (CDatabaseMerge) knows of its tables beyond their schema: how
// a user calls a record, which records the program finds by name, and which records refer to
// others by number. Tables that no rule names are merged by their schema alone.
struct CMergeRules
{
    struct STable
    {
        QString Table;
        // What a user calls a record of the table ("房间用途"), for the notice.
        QString Kind;
        // The columns that show a record to a user, joined by '/'; none: the record is not named.
        QStringList Caption;
        // The program finds a record by these columns: no two records may hold the same values,
        // and they find the record when the table has no primary key.
        QStringList Names;
        // The key is a node number that refers to nothing outside the table: a user's node that
        // holds the number of a node the installation adds moves to a number of its own, and this
        // column of the same table (its children) follows it.
        QString ParentColumn;
        // The primary key only numbers the rows: Names find a record, and a record added takes a
        // number of the user's copy.
        bool KeyIsRowNumber = false;
    };
    // A record of Table refers to the record of Target whose TargetColumn holds its Column, where
    // the record's ConditionColumn holds ConditionValue (no condition column: every record).
    struct SLink
    {
        QString Table;
        QString Column;
        QString Target;
        QString TargetColumn;
        QString ConditionColumn;
        int ConditionValue = 0;
    };

    QList<STable> Tables;
    QList<SLink> Links;

    const STable* Find(const QString& table) const
    {
        for (const STable& rule : Tables)
            if (rule.Table.compare(table, Qt::CaseInsensitive) == 0)
                return &rule;
        return nullptr;
    }
};
