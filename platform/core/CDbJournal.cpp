#include "platform/core/CDbJournal.h"

#include "platform/core/CFileWriteError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList CDbJournal::Files(const QString& databasePath)
{
    return {databasePath + QStringLiteral("-journal"), databasePath + QStringLiteral("-wal"),
            databasePath + QStringLiteral("-shm")};
}

bool CDbJournal::Remove(const QString& databasePath, QString& message)
{
    for (const QString& path : Files(databasePath)) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove()) {
            message = QStringLiteral("无法删除“%1”：%2。\n它是上次写入“%3”时中断留下的日志文件，"
                                     "留在那里会在下次打开时写入新文件、损坏数据，因此文件没有被替换。")
                          .arg(QDir::toNativeSeparators(path), CFileWriteError::Cause(file.errorString()),
                               QDir::toNativeSeparators(databasePath));
            return false;
        }
    }
    return true;
}
