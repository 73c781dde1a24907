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
#include <unistd.h>

namespace {
// Made with the owner's permissions alone; removed by its destructor at the program's end. Made
// again when it has gone meanwhile (a cleaner of the temporary folder removes what is old) or the
// system's temporary folder is now another one.
QTemporaryDir& Folder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static QString madeIn;
    const QString system = QDir::tempPath();
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir() || madeIn != system) {
        folder = std::make_unique<QTemporaryDir>(QDir(system).filePath(QStringLiteral("didivov-XXXXXX")));
        madeIn = system;
    }
    return *folder;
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
