#include "platform/core/CFileLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr int PollMs = 50;

// Whether the path still names the file open as fd: a locker may have removed it, and another
// made a new one in its place, between its opening and its locking.
bool NamesOpenFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// What locking an opened file came to: Replaced, its path names another file by now.
enum class ELocking
{
    Locked,
    Held,
    Unavailable,
    Replaced
};

// Locks the file open as fd, which is closed unless it is Locked.
ELocking LockOpened(int fd, const QByteArray& path, CFileLock::EMode mode)
{
    if (::flock(fd, (mode == CFileLock::EMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        return cause == EWOULDBLOCK ? ELocking::Held : ELocking::Unavailable;
    }
    if (NamesOpenFile(fd, path))
        return ELocking::Locked;
    ::close(fd);
    return ELocking::Replaced;
}
} // namespace

CFileLock::~CFileLock()
{
    Unlock();
}

CFileLock::CFileLock(CFileLock&& other) noexcept
    : m_path(std::move(other.m_path)), m_mode(other.m_mode), m_fd(std::exchange(other.m_fd, -1))
{
}

CFileLock& CFileLock::operator=(CFileLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        m_path = std::move(other.m_path);
        m_mode = other.m_mode;
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

CFileLock::EState CFileLock::TryLock()
{
    return TryLockFile(true);
}

CFileLock::EState CFileLock::TryLockExisting()
{
    return TryLockFile(false);
}

CFileLock::EState CFileLock::TryLockFile(bool make)
{
    if (m_fd >= 0)
        return EState::Locked;
    const QByteArray path = QFile::encodeName(m_path);
    // A file removed between its opening and its locking is the past holder's: the one now in its
    // place is locked instead.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | (make ? O_CREAT : 0) | O_CLOEXEC, 0644);
        // A lock needs no write access: a file left read-only or another user's, or a folder, is
        // locked through a descriptor opened for reading.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        m_openError = fd < 0 ? errno : 0;
        if (fd < 0)
            return EState::Unavailable;
        switch (LockOpened(fd, path, m_mode)) {
        case ELocking::Locked:
            m_fd = fd;
            return EState::Locked;
        case ELocking::Held:
            return EState::Held;
        case ELocking::Unavailable:
            return EState::Unavailable;
        case ELocking::Replaced:
            break;
        }
    }
    return EState::Held;
}

CFileLock::EState CFileLock::TryLockOpen(int descriptor)
{
    if (m_fd >= 0)
        return EState::Locked;
    // A descriptor of its own on the same opening keeps the lock when the caller closes its own.
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return EState::Unavailable;
    switch (LockOpened(fd, QFile::encodeName(m_path), m_mode)) {
    case ELocking::Locked:
        m_fd = fd;
        return EState::Locked;
    case ELocking::Unavailable:
        return EState::Unavailable;
    case ELocking::Held:
    case ELocking::Replaced:
        break;
    }
    return EState::Held;
}

CFileLock::EState CFileLock::Lock(int timeoutMs, const std::function<void()>& waiting)
{
    EState state = TryLock();
    if (state != EState::Held)
        return state;
    if (waiting)
        waiting();
    const QDeadlineTimer deadline(timeoutMs);
    const QCoreApplication* application = QCoreApplication::instance();
    const bool eventThread = application && QThread::currentThread() == application->thread();
    while (state == EState::Held && !deadline.hasExpired()) {
        const QDeadlineTimer poll(std::min<qint64>(PollMs, std::max<qint64>(deadline.remainingTime(), 1)));
        // A note that says what is waited for is drawn and stays drawn; input waits.
        if (eventThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, static_cast<int>(poll.remainingTime()));
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(poll.remainingTime(), 0)));
        state = TryLock();
    }
    return state;
}

void CFileLock::Unlock(bool removeFile)
{
    if (m_fd < 0)
        return;
    // A shared holder removes the file only as the last one: the others' lock stays on it.
    if (removeFile && (m_mode == EMode::Exclusive || ::flock(m_fd, LOCK_EX | LOCK_NB) == 0))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(std::exchange(m_fd, -1));
}

qint64 CFileLock::Holder() const
{
    struct stat named {};
    if (::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the device in hexadecimal, the inode in
    // decimal; a line with "->" is a process waiting for the lock.
    const QString device = QStringLiteral("%1:%2:%3")
                               .arg(::major(named.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(::minor(named.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(static_cast<qulonglong>(named.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 6 || fields.at(1) == QLatin1String("->") || fields.at(1) != QLatin1String("FLOCK") ||
            fields.at(5).compare(device, Qt::CaseInsensitive) != 0)
            continue;
        return fields.at(4).toLongLong();
    }
    return 0;
}
