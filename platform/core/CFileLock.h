#pragma once
#include <QString>

#include <functional>

// A lock on a file or a folder that the system releases with its holder (flock on an open
// descriptor): a holder that was killed, a power cut, a file left empty or one written by another
// host never keeps it. The file's content means nothing, and a file the user may read but not
// write (left read-only, or another user's) locks as well; the file stays in place, so every
// locker meets the same one.
// Two objects exclude each other also within one process. Releasing the lock lets the file go:
// a locker that took a file since removed or replaced lets it go and tries the one in its place.
// A shared lock admits other shared holders and excludes an exclusive one.
class CFileLock
{
public:
    enum class EMode
    {
        Exclusive,
        Shared
    };
    enum class EState
    {
        Locked,
        // Another holder has it.
        Held,
        // No lock can be had on it: the file cannot be made or read, or the file system keeps no
        // locks on it.
        Unavailable
    };

    explicit CFileLock(const QString& path, EMode mode = EMode::Exclusive) : m_path(path), m_mode(mode) {}
    ~CFileLock();
    CFileLock(CFileLock&& other) noexcept;
    CFileLock& operator=(CFileLock&& other) noexcept;
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    const QString& Path() const { return m_path; }
    bool IsLocked() const { return m_fd >= 0; }

    // Takes the lock when it is free, making the file when it is missing.
    EState TryLock();
    // The same on the file only where it is there: one its last holder removed meanwhile is
    // Unavailable (OpenError ENOENT), never made anew, so that a lock file listed a moment ago and
    // gone since is not taken for one whose holder ended.
    EState TryLockExisting();
    // Takes the lock on the file this process has just made and holds open as descriptor, so that
    // it is held from its start: Held when another locker has it, or has removed or replaced it
    // since its making. The lock lasts until Unlock, however the descriptor is closed meanwhile.
    EState TryLockOpen(int descriptor);
    // Takes the lock, waiting for its holder at most timeoutMs milliseconds; waiting is called once,
    // as the wait begins. Held when the time ran out. In the application's thread the events that
    // are no user input are served while it waits, so that a note on the screen stays drawn.
    EState Lock(int timeoutMs, const std::function<void()>& waiting = {});
    // Releases the lock; removeFile removes the file first, while still held (a shared lock only
    // where no other holder has it: the file then stays for them).
    void Unlock(bool removeFile = false);

    // Why the last try found it Unavailable: the system's error number when the file could not be
    // opened, 0 when it was opened and the file system keeps no locks on it.
    int OpenError() const { return m_openError; }
    // The process that holds the lock, as the system lists it; 0 when none is listed (or the
    // listing cannot be read).
    qint64 Holder() const;

private:
    EState TryLockFile(bool make);

    QString m_path;
    EMode m_mode = EMode::Exclusive;
    int m_fd = -1;
    int m_openError = 0;
};
