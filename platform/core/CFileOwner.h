#pragma once
#include <QString>

// Whose a file, a folder or a process is, in the words a user reads: the account's login name.
class CFileOwner
{
public:
    // The account that owns the path (not followed when it is a link); -1 when it cannot be
    // looked at.
    static qint64 Owner(const QString& path);
    // The account the process runs as; -1 when it is gone or cannot be looked at.
    static qint64 ProcessAccount(qint64 pid);
    // The account this program runs as.
    static qint64 Own();
    // The account's login name, else its number.
    static QString AccountName(qint64 account);
    // The path itself when it exists, else the nearest folder above it that does.
    static QString NearestExisting(const QString& path);
};
