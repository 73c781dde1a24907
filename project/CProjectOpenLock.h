#pragma once
#include "platform/core/CFileLock.h"
#include "platform/core/Exception.h"

#include <QString>

// A project held open: every program that has the project open holds a shared lock on a hidden
// file beside its database (".<database name>.lock"), which the system releases with its holder,
// so that a program about to replace the project's files (新建工程 or 另存为 over it) learns that
// another has it open, also one of another user or host on a shared folder that keeps locks. The
// last holder removes the file; one a killed program left behind locks nothing.
class CProjectOpenLock
{
public:
    // Takes the lock on the project's database; holds nothing where no lock can be had (a folder
    // that cannot be written, a file system that keeps no locks).
    explicit CProjectOpenLock(const QString& database);
    // Releases it.
    ~CProjectOpenLock();
    CProjectOpenLock(const CProjectOpenLock&) = delete;
    CProjectOpenLock& operator=(const CProjectOpenLock&) = delete;

    bool IsHeld() const { return m_lock.IsLocked(); }

    // Whether another program has the database open; holder then names its process where the
    // system lists it (0 otherwise). A database this program holds open counts as well: ask about
    // the others'.
    static bool OpenElsewhere(const QString& database, qint64& holder);
    // The lock file of a database.
    static QString LockFile(const QString& database);
    // Whether the program may open the database as its project: where another program has it open
    // (another running copy of the program, one that was killed holds nothing), the user is told so
    // and chooses; Enter does not open it. True where no other program has it open.
    static bool MayOpen(const QString& database);

private:
    CFileLock m_lock;
};

// An opening the user gave up, told that another program has the project open (MayOpen): nothing
// more is told.
class COpeningDeclined : public Exception
{
public:
    using Exception::Exception;
};
