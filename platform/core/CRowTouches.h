#pragma once
#include "platform/core/CSQLStatement.h"

#include <QString>

#include <vector>

// A row a statement inserted, changed or deleted, as SQLite reports it, cascades included.
struct SRowTouch
{
    enum EKind
    {
        Inserted,
        Updated,
        Deleted
    };
    EKind Kind = Updated;
    // The database of the connection ("main", or one attached) and the table.
    QString Schema;
    QString Table;
    qint64 RowId = 0;

    bool operator==(const SRowTouch&) const = default;
};

// A statement that wrote, with the rows it touched when it ran.
struct SWrittenStatement
{
    CSQLStatement Statement;
    std::vector<SRowTouch> Touches;
};

// The rows the statements on the program's connections touch, read from SQLite's update hook.
// SQLite does not report the rows a REPLACE conflict or a DELETE without WHERE of a table
// takes away. User-interface thread only.
class CRowTouches
{
public:
    // Watches the connection (again: a connection opened anew under a name is a new handle).
    static void Watch(const QString& connection);
    // Forgets what was touched so far and records the rows the statements touch from now on.
    static void Start();
    // The rows touched since Start, in order; nothing is recorded until the next Start.
    static std::vector<SRowTouch> Take();
};
