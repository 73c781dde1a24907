#include "platform/core/CRegularFile.h"

#include "platform/core/CFileWriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString ErrnoCause(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取权限");
    case ELOOP:
        return QStringLiteral("符号链接循环");
    default:
        return CFileWriteError::Cause(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString TooLarge(qint64 maxBytes)
{
    return QStringLiteral("文件大于此类文件的上限%1").arg(CRegularFile::SizeText(maxBytes));
}
} // namespace

bool CRegularFile::Open(QFile& file, const QString& path, qint64 maxBytes, QString& cause)
{
    // Opened without blocking and checked on the open descriptor: a FIFO would block in open(), and
    // a check of the name before opening could be overtaken by a replaced file.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        cause = ErrnoCause(errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        cause = ErrnoCause(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        cause = S_ISDIR(info.st_mode) ? QStringLiteral("这是一个文件夹，不是文件")
                                      : QStringLiteral("不是普通文件（设备、管道或套接字），不能读取");
        ::close(fd);
        return false;
    }
    if (info.st_size > maxBytes) {
        cause = TooLarge(maxBytes);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        cause = CFileWriteError::Cause(file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

bool CRegularFile::SameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

bool CRegularFile::SameContent(const QString& first, const QString& second)
{
    constexpr qint64 unlimited = std::numeric_limits<qint64>::max();
    constexpr qint64 piece = 1 << 20;
    QFile a;
    QFile b;
    QString cause;
    if (!Open(a, first, unlimited, cause) || !Open(b, second, unlimited, cause) || a.size() != b.size())
        return false;
    while (!a.atEnd())
        if (a.read(piece) != b.read(piece))
            return false;
    return b.atEnd();
}

QString CRegularFile::PathProblem(const QString& path, bool* missing)
{
    if (missing)
        *missing = false;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return QStringLiteral("这是一个文件夹，不是文件");
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("不是普通文件（设备、管道或套接字），不能读取");
        return QString();
    }
    const int error = errno;
    if (error == EACCES) {
        // The folder on the way that may not be entered, named: the file itself may well be there.
        const QStringList parts = QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString folder;
        for (const QString& part : parts.mid(0, parts.size() - 1)) {
            folder += QLatin1Char('/') + part;
            if (::access(QFile::encodeName(folder).constData(), X_OK) != 0)
                return QStringLiteral("没有进入文件夹%1的权限").arg(QDir::toNativeSeparators(folder));
        }
        return QStringLiteral("没有进入其所在文件夹的权限");
    }
    if (error == ENOENT && missing)
        *missing = true;
    return ErrnoCause(error);
}

bool CRegularFile::Read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& cause)
{
    QFile file;
    if (!Open(file, path, maxBytes, cause))
        return false;
    // What the size promised, then whatever follows (a file that grows, a kernel file that tells
    // no size) up to one byte past the limit.
    QByteArray read = file.read(file.size());
    for (;;) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, maxBytes + 1 - read.size()));
        if (more.isEmpty())
            break;
        read += more;
        if (read.size() > maxBytes)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        cause = CFileWriteError::Cause(file.errorString());
        return false;
    }
    if (read.size() > maxBytes) {
        cause = TooLarge(maxBytes);
        return false;
    }
    bytes = std::move(read);
    return true;
}

QString CRegularFile::SizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(QString::number(bytes / (1024.0 * 1024.0), 'g', 4));
    if (bytes >= 1024)
        return QStringLiteral("%1 KB").arg(QString::number(bytes / 1024.0, 'g', 4));
    return QStringLiteral("%1字节").arg(bytes);
}
