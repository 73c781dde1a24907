#include "project/CStagedFiles.h"

#include "platform/core/CDbJournal.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The system's cause in Chinese where it is one a user meets with files, else its own words.
QString SystemCause(int errorNumber)
{
    const QString known = CFileWriteError::KnownCause(errorNumber);
    return known.isEmpty() ? QString::fromLocal8Bit(std::strerror(errorNumber)) : known;
}

// A new marked copy of the target beside it, open and held from its making: a clearing of another
// program that took it for a leftover in the moment between its making and its lock (it is then
// gone, or about to go) leaves a new one to be made under another name.
bool MakeHeldCopy(const QString& target, std::unique_ptr<QTemporaryFile>& out, CFileLock& lock, QString& cause)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The copy's name keeps the target's, so that one left by a crash shows what it belongs
        // to, and ends in a mark no name of the user's has, so that such a copy can be removed later.
        out = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX.staged"));
        out->setAutoRemove(false);
        if (!out->open()) {
            cause = CFileWriteError::Cause(out->errorString());
            return false;
        }
        lock = CFileLock(out->fileName());
        // On a file system that keeps no locks the copy goes unheld: no clearing removes it either.
        if (lock.TryLockOpen(out->handle()) != CFileLock::EState::Held)
            return true;
    }
    cause = QStringLiteral("文件夹中的临时副本一再被别的程序删除");
    return false;
}

mode_t ProcessUmask()
{
    // Read where the system tells it, as setting the mask to read it back would, for that moment,
    // hand other threads' new files a mask of nothing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            bool octal = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&octal, 8) : 0;
            if (octal)
                return static_cast<mode_t>(mask);
        }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions a file made anew by this process gets: read and write, less its umask; its owner
// keeps both, as the program writes the file at once.
mode_t NewFileMode()
{
    return (0666 & ~ProcessUmask()) | S_IRUSR | S_IWUSR;
}

// Removes the file when no running program holds it: its writer is gone.
bool RemoveUnheld(const QString& path)
{
    CFileLock lock(path);
    if (lock.TryLock() != CFileLock::EState::Locked)
        return false;
    lock.Unlock(true);
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

} // namespace

CStagedFiles::~CStagedFiles()
{
    for (SFile& file : m_files) {
        if (file.Lock.IsLocked())
            file.Lock.Unlock(true);
        else
            QFile::remove(file.Copy);
    }
}

bool CStagedFiles::Stage(const QString& source, const QString& target, QString& message, EPermissions permissions)
{
    auto fail = [&](const QString& reason) {
        message = QStringLiteral("无法把“%1”复制为“%2”：%3").arg(Native(source), Native(target), reason);
        return false;
    };
    // A FIFO or a device beside the project would hang the copy or fill the disk.
    QFile in;
    if (QString cause; !CRegularFile::Open(in, source, std::numeric_limits<qint64>::max(), cause))
        return fail(cause);
    std::unique_ptr<QTemporaryFile> out;
    CFileLock lock{QString()};
    if (QString cause; !MakeHeldCopy(target, out, lock, cause))
        return fail(cause);
    const QString copy = out->fileName();
    auto failCopy = [&](const QString& reason) {
        out->close();
        if (lock.IsLocked())
            lock.Unlock(true);
        else
            QFile::remove(copy);
        return fail(reason);
    };
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray data = in.read(chunk);
        if (data.isEmpty() && in.error() != QFileDevice::NoError)
            return failCopy(CFileWriteError::Cause(in.errorString()));
        if (out->write(data) != data.size())
            return failCopy(CFileWriteError::Reason(*out));
    }
    if (in.error() != QFileDevice::NoError)
        return failCopy(CFileWriteError::Cause(in.errorString()));
    if (!out->flush())
        return failCopy(CFileWriteError::Reason(*out));
    // A temporary file is private. Set through the open file, which no other program can have
    // taken away.
    struct stat from {};
    if (::fstat(in.handle(), &from) != 0)
        return failCopy(QStringLiteral("无法读取“%1”的文件权限：%2").arg(Native(source), SystemCause(errno)));
    const mode_t mode = permissions == EPermissions::New ? NewFileMode() : (from.st_mode & 07777) | S_IWUSR;
    if (::fchmod(out->handle(), mode) != 0)
        return failCopy(QStringLiteral("无法设置副本“%1”的文件权限：%2").arg(Native(copy), SystemCause(errno)));
    out->close();
    m_files.push_back({copy, target, false, std::move(lock)});
    return true;
}

bool CStagedFiles::StageDatabase(const QString& source, const QString& target, QString& message,
                                 EPermissions permissions)
{
    if (!Stage(source, target, message, permissions))
        return false;
    m_files.back().Database = true;
    return true;
}

void CStagedFiles::StageRemoval(const QString& target)
{
    m_removals << target;
}

bool CStagedFiles::Commit(QString& message)
{
    for (const SFile& file : m_files)
        if (file.Database && !CDbJournal::Remove(file.Target, message))
            return false;
    // A file of the replaced set that the new set writes again is the new set's.
    QStringList moved;
    for (const SFile& file : m_files)
        moved << QDir::cleanPath(QFileInfo(file.Target).absoluteFilePath());
    while (!m_files.empty()) {
        SFile& file = m_files.front();
        std::error_code error;
        std::filesystem::rename(FsPath(file.Copy), FsPath(file.Target), error);
        if (error) {
            const QFileInfo copy(file.Copy);
            // Only a program that takes no heed of the lock (an earlier version's clearing, a
            // cleaner of the user's) removes a copy while it is held.
            const QString cause = copy.exists() || copy.isSymLink()
                                      ? SystemCause(error.value())
                                      : QStringLiteral("写好的副本“%1”已被别的程序删除").arg(Native(file.Copy));
            message = QStringLiteral("无法替换文件“%1”：%2").arg(Native(file.Target), cause);
            return false;
        }
        // Moved into place, the copy is the target: no clearing looks at it any more.
        file.Lock.Unlock();
        m_files.erase(m_files.begin());
    }
    while (!m_removals.isEmpty()) {
        const QString target = m_removals.takeFirst();
        const QFileInfo info(target);
        if ((!info.exists() && !info.isSymLink()) || moved.contains(QDir::cleanPath(info.absoluteFilePath())))
            continue;
        QFile file(target);
        if (!file.remove()) {
            message = QStringLiteral("无法删除文件“%1”：%2")
                          .arg(Native(target), CFileWriteError::Cause(file.errorString()));
            return false;
        }
    }
    return true;
}

int CStagedFiles::RemoveStaleCopies(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression copy(QStringLiteral("^%1\\.([A-Za-z0-9]{6})(\\.staged)?$")
                                      .arg(QRegularExpression::escape(info.fileName())));
    // Copies of earlier versions and of QSaveFile carry only the six random characters: taken only
    // when these mix capitals, small letters and digits, so a word the user added ("backup",
    // "old123") keeps its file.
    static const QRegularExpression randomMix(QStringLiteral("^(?=.*[A-Z])(?=.*[a-z])(?=.*[0-9])"));
    const QDir folder = info.absoluteDir();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = copy.match(name);
        if (!match.hasMatch() || (match.captured(2).isEmpty() && !randomMix.match(match.captured(1)).hasMatch()))
            continue;
        if (RemoveUnheld(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

int CStagedFiles::RemoveMarkedCopies(const QString& folder, bool withSubfolders)
{
    static const QRegularExpression marked(QStringLiteral("^.+\\.[A-Za-z0-9]{6}\\.staged$"));
    int removed = 0;
    QDirIterator it(folder, {QStringLiteral("*.staged")}, QDir::Files | QDir::Hidden,
                    withSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (marked.match(it.fileName()).hasMatch() && RemoveUnheld(path))
            ++removed;
    }
    return removed;
}
