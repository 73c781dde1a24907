#include "platform/core/CPrivateTempFolder.h"

#include "platform/core/CFileWriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Not Qt's default name for a temporary folder of this program ("didivov-XXXXXX"): a start clears
// empty folders of this pattern, and a folder of the default name another running program (or
// library) has just made is not one of its leftovers.
constexpr char kPattern[] = "didivov-run-XXXXXX";

// Whether path still names the folder open as fd: a start clearing leftovers may have removed it
// between its making and its lock.
bool SameFolder(int fd, const QByteArray& path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The folder of this run and the lock on it that tells other starts it is in use.
class CHeldFolder
{
public:
    explicit CHeldFolder(const QString& system)
    {
        // A start clearing leftovers may take the fresh folder for one before it is locked; it is
        // then made again.
        for (int attempt = 0; attempt < 8; ++attempt) {
            m_dir = std::make_unique<QTemporaryDir>(QDir(system).filePath(QLatin1String(kPattern)));
            if (!m_dir->isValid())
                return;
            const QByteArray path = QFile::encodeName(m_dir->path());
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const bool taken = errno == EWOULDBLOCK;
                ::close(fd);
                // A file system without locks: the folder is used unheld, and no start removes it.
                if (!taken)
                    return;
                continue;
            }
            if (SameFolder(fd, path)) {
                m_lock = fd;
                return;
            }
            ::close(fd);
        }
        m_dir = std::make_unique<QTemporaryDir>(QDir(system).filePath(QLatin1String(kPattern)));
    }
    ~CHeldFolder()
    {
        // Removed while still held, so that no start takes it for a leftover meanwhile.
        m_dir->remove();
        if (m_lock >= 0)
            ::close(m_lock);
    }
    CHeldFolder(const CHeldFolder&) = delete;
    CHeldFolder& operator=(const CHeldFolder&) = delete;

    QTemporaryDir& Dir() { return *m_dir; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_lock = -1;
};

// Made with the owner's permissions alone; removed at the program's end. Made again when it has
// gone meanwhile (a cleaner of the temporary folder removes what is old) or the system's temporary
// folder is now another one.
QTemporaryDir& Folder()
{
    static std::unique_ptr<CHeldFolder> folder;
    static QString madeIn;
    const QString system = QDir::tempPath();
    if (!folder || !folder->Dir().isValid() || !QFileInfo(folder->Dir().path()).isDir() || madeIn != system) {
        folder.reset();
        folder = std::make_unique<CHeldFolder>(system);
        madeIn = system;
    }
    return folder->Dir();
}
} // namespace

QString CPrivateTempFolder::Path()
{
    QTemporaryDir& folder = Folder();
    return folder.isValid() ? folder.path() : QString();
}

QString CPrivateTempFolder::Problem()
{
    QTemporaryDir& folder = Folder();
    return folder.isValid() ? QString() : folder.errorString();
}

void CPrivateTempFolder::RemoveLeftovers()
{
    const QDir system(QDir::tempPath());
    const QStringList names = system.entryList({QString::fromLatin1(kPattern).replace(QLatin1Char('X'), QLatin1Char('?'))},
                                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(system.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Another user's folder is not ours to judge. One nobody holds is a run's that is gone,
        // with what it left (a workbook being written holds the project's loads): removed whole
        // while held, so that no run takes it meanwhile.
        struct stat info;
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            SameFolder(fd, path))
            QDir(QFile::decodeName(path)).removeRecursively();
        ::close(fd);
    }
}

bool CPrivateTempFolder::OpenUnnamedFile(QFile& file, const QString& folder, QString& problem)
{
    const QByteArray where = QFile::encodeName(folder);
    int fd = ::open(where.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, unlinked at once.
        QByteArray name = where + "/didivov-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0) {
        problem = CFileWriteError::Cause(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        problem = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}
