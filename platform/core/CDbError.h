#pragma once
#include "platform/core/Exception.h"

#include <QString>

class QSqlError;

// A database failure whose cause the user meets and can act on (no permission, a read-only or
// full disk, a damaged, locked or unopenable file): its message is told in Chinese alone, and
// whoever passes it on adds no statement to it, which would show SQL and bound data.
class CDbUserCause : public Exception
{
public:
    using Exception::Exception;
};

// The text a database failure shows the user: a Chinese sentence naming the cause (read from
// SQLite's result code), then, for a fault of the program (a statement the database cannot run, a
// broken constraint), the database's own message, which support needs.
class CDbError
{
public:
    // path: the database file, when the failure is its opening, so that a file the user may not
    // read, a folder and a missing folder are told apart.
    static QString Describe(const QSqlError& error, const QString& path = QString());
    static bool IsUserCause(const QSqlError& error);
    // Raises the failure: CDbUserCause for a user's cause, else Exception. path: the database
    // file of the statement, named with a user's cause, so that the user knows which file is full,
    // read-only or held by another program.
    [[noreturn]] static void Raise(const QSqlError& error, const QString& path = QString());
    // The cause followed by the file it concerns: "<cause>（数据库文件：<path>）".
    static QString NamingFile(const QString& cause, const QString& path);
    // Raises "<head>:\n<message>\n执行的语句:<statement>"; a user's cause alone, as it is told whole.
    [[noreturn]] static void RaiseGuarded(const QString& head, const Exception& failure,
                                          const QString& statement);
    [[noreturn]] static void RaiseGuarded(const QString& head, const QSqlError& error,
                                          const QString& statement);
};
