#include "platform/core/CDbReaders.h"

#include "platform/core/SqliteHandle.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QThread>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {
// SQLite's lock bytes of the unix file locking: a reader holds a read lock on the shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

bool StatOfFile(sqlite3* handle, struct stat& file)
{
    const char* name = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return name && *name && ::stat(name, &file) == 0;
}

bool Same(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ReadInThisProgram(const QString& connection, const struct stat& file)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name == connection)
            continue;
        sqlite3* other = SqliteHandle(name);
        struct stat its {};
        if (other && StatOfFile(other, its) && Same(its, file) && sqlite3_txn_state(other, "main") != SQLITE_TXN_NONE)
            return true;
    }
    return false;
}

// Asked through a descriptor the program already holds on the file: opening and closing one of
// its own would let go of every lock SQLite holds on it (the system ties them to the process).
bool ReadElsewhere(const struct stat& file)
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return false;
    bool read = false;
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || descriptor == ::dirfd(folder))
            continue;
        struct stat its {};
        if (::fstat(static_cast<int>(descriptor), &its) != 0 || !Same(its, file))
            continue;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kSharedFirst;
        lock.l_len = kSharedSize;
        read = ::fcntl(static_cast<int>(descriptor), F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        break;
    }
    ::closedir(folder);
    return read;
}
} // namespace

bool CDbReaders::Others(const QString& connection)
{
    struct stat file {};
    if (!StatOfFile(SqliteHandle(connection), file))
        return false;
    return ReadInThisProgram(connection, file) || ReadElsewhere(file);
}

bool CDbReaders::GoneWithin(const QString& connection, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (Others(connection)) {
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, left)));
    }
    return true;
}
