#pragma once
#include <QString>

// Whether the named connection holds a transaction open, as SQLite itself tells it
// (sqlite3_get_autocommit): one that holds none holds no lock between its statements.
bool InTransaction(const QString& connection);

// One value as another program reads it from the file, read-only on a connection of its own;
// "(unread)" where it cannot.
QString OnDisk(const QString& path, const QString& sql);
