#pragma once
#include <QString>

struct sqlite3;

// SQLite's own handle of the program's open connection of that name; null for none, one that is
// not open, or one of another driver.
sqlite3* SqliteHandle(const QString& connection);
