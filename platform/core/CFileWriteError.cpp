#include "platform/core/CFileWriteError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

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

QString CFileWriteError::Reason(const QFileDevice& file)
{
    const int cause = errno;
    if (cause == ENOSPC || cause == EDQUOT || DiskFull(file.fileName()))
        return QStringLiteral("磁盘空间不足");
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("数据没有全部写入");
    return file.errorString();
}

QString CFileWriteError::Message(const QString& path, const QFileDevice& file)
{
    const QString reason = Reason(file);
    return QStringLiteral("不能写入文件%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}
