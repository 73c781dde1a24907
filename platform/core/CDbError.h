#pragma once
#include <QString>

class QSqlError;

// The text a database failure shows the user: a Chinese sentence naming the cause (read from
// SQLite's result code), then the database's own message, which support needs and which the
// Chinese sentence does not replace. The causes a user meets (not a database, read-only, a full
// disk, no permission) are told by the Chinese sentence alone.
class CDbError
{
public:
    static QString Describe(const QSqlError& error);
};
