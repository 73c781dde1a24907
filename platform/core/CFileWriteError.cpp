#include "platform/core/CFileWriteError.h"

#include "platform/core/CFileOwner.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
struct SKnownCause
{
    int Number;
    const char* English; // the text Qt gives for it whatever the locale, where Qt has its own
    const char* Cause;
};

const SKnownCause kKnownCauses[] = {
    {ENOSPC, "No space left on device", "磁盘空间不足"},
    {EDQUOT, "Disk quota exceeded", "磁盘空间不足"},
    {EROFS, "Read-only file system", "磁盘是只读的，不能写入"},
    {EACCES, "Permission denied", "没有访问权限"},
    {EPERM, "Operation not permitted", "操作不被允许"},
    {EFBIG, "File too large", "文件超过了系统允许的大小"},
    {EIO, "Input/output error", "读写磁盘时出错"},
    {ENOENT, "No such file or directory", "文件或文件夹不存在"},
    {EISDIR, "Is a directory", "这是一个文件夹，不是文件"},
    {ENOTDIR, "Not a directory", "路径中有一项不是文件夹"},
    {ENAMETOOLONG, "File name too long", "文件名太长"},
    {EBUSY, "Device or resource busy", "文件正被占用"},
    {ETXTBSY, "Text file busy", "文件正被占用"},
    {EMFILE, "Too many open files", "打开的文件太多"},
    {ENOMEM, "Cannot allocate memory", "内存不足"},
};
} // namespace

bool CFileWriteError::DiskFull(const QString& path)
{
    QFileInfo info(path);
    // The nearest folder that exists: the file itself may not yet.
    QDir folder = info.absoluteDir();
    while (!folder.exists() && folder.cdUp()) {
    }
    const QStorageInfo storage(folder.absolutePath());
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() == 0;
}

QString CFileWriteError::WriteAccessCause(const QString& folder)
{
    const QString path = CFileOwner::NearestExisting(folder);
    const QString native = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isDir())
        return QStringLiteral("%1是文件，不是文件夹").arg(native);
    if (::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0)
        return QString();
    if (errno == EROFS)
        return KnownCause(EROFS);
    const qint64 owner = CFileOwner::Owner(path);
    if (owner >= 0 && owner != CFileOwner::Own())
        return QStringLiteral("没有在%1中写入的权限（它属于账户%2）").arg(native, CFileOwner::AccountName(owner));
    return QStringLiteral("没有在%1中写入的权限").arg(native);
}

QString CFileWriteError::FolderCause(const QString& folder)
{
    if (const QString cause = WriteAccessCause(folder); !cause.isEmpty())
        return cause;
    const QString path = CFileOwner::NearestExisting(folder);
    if (DiskFull(path + QStringLiteral("/x")))
        return QStringLiteral("磁盘空间不足");
    return QStringLiteral("无法在%1中建立文件夹").arg(QDir::toNativeSeparators(path));
}

QString CFileWriteError::KnownCause(int errorNumber)
{
    for (const SKnownCause& known : kKnownCauses)
        if (known.Number == errorNumber)
            return QString::fromUtf8(known.Cause);
    return QString();
}

QString CFileWriteError::KnownCause(const QString& systemText)
{
    if (systemText.isEmpty())
        return QString();
    // Qt's texts may carry the file name before the system's words.
    for (const SKnownCause& known : kKnownCauses)
        if (systemText.endsWith(QString::fromLatin1(known.English), Qt::CaseInsensitive) ||
            systemText.endsWith(QString::fromLocal8Bit(std::strerror(known.Number))))
            return QString::fromUtf8(known.Cause);
    return QString();
}

QString CFileWriteError::Cause(const QString& systemText)
{
    const QString known = KnownCause(systemText);
    return known.isEmpty() ? systemText : known;
}

QString CFileWriteError::Reason(const QFileDevice& file)
{
    const int cause = errno;
    // Qt keeps the system's text of the failure; errno may have been overwritten since.
    if (const QString known = KnownCause(file.errorString());
        file.error() != QFileDevice::NoError && !known.isEmpty())
        return known;
    // A save onto a folder is refused by Qt before any system call: errno is stale then.
    if (QFileInfo(file.fileName()).isDir())
        return KnownCause(EISDIR);
    if (cause == ENOSPC || cause == EDQUOT || DiskFull(file.fileName()))
        return QStringLiteral("磁盘空间不足");
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("数据没有全部写入");
    // A buffered write that failed leaves Qt's "Unknown error": errno still tells why.
    if (const QString known = KnownCause(cause); !known.isEmpty())
        return known;
    return file.errorString();
}

QString CFileWriteError::Message(const QString& path, const QFileDevice& file)
{
    return Message(path, Reason(file));
}

QString CFileWriteError::Message(const QString& path, const QString& reason)
{
    return QStringLiteral("不能写入文件%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}
