#include "upgrade/ProjectBackup.h"

#include "platform/core/CDbJournal.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/Exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <functional>

namespace {
const QString BackupFolderName = QStringLiteral("Backup");
const QString FullFolderName = QStringLiteral("Full");

bool FailCopy(const QString& from, const QString& to, const QString& why, QString& reason)
{
    reason =
        QStringLiteral("无法将 %1 复制到 %2：%3")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), CFileWriteError::Cause(why));
    return false;
}

// Written beside the target and renamed over it at the end, so that a failure never leaves a
// partial copy nor costs the previous backup of the same name. from names the source in a failure.
bool CopyReplacing(QFileDevice& source, const QString& from, const QString& to, QString& reason)
{
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return FailCopy(from, to, CFileWriteError::Reason(target), reason);
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFileDevice::NoError)
            return FailCopy(from, to, source.errorString(), reason);
        if (target.write(data) != data.size())
            return FailCopy(from, to, CFileWriteError::Reason(target), reason);
    }
    // A backup is a database too: one opened and left mid-write has a journal of its own.
    QString journal;
    if (!CDbJournal::Remove(to, journal))
        return FailCopy(from, to, journal, reason);
    if (QString cause; !CFileCommit::Commit(target, cause))
        return FailCopy(from, to, cause, reason);
    return true;
}

// The first 8 characters of a rolling copy's name are its day; text order is time order.
void ThinOutRollingCopies(const QDir& folder, const QString& today)
{
    static const QRegularExpression stamped(QStringLiteral("^\\d{14}\\.vlz$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList copies;
    QStringList earlierDays;
    for (const QString& name : folder.entryList({QStringLiteral("*.vlz")}, QDir::Files)) {
        if (!stamped.match(name).hasMatch())
            continue;
        copies << name;
        const QString day = name.left(8);
        if (day < today && !earlierDays.contains(day))
            earlierDays << day;
    }
    std::sort(earlierDays.begin(), earlierDays.end(), std::greater<>());
    const QStringList keptDays = earlierDays.mid(0, 2);
    for (const QString& name : copies) {
        const QString day = name.left(8);
        if (day < today && !keptDays.contains(day))
            QFile::remove(folder.filePath(name));
    }
}
} // namespace

bool CopyProjectFile(const QString& from, const QString& to, QString& reason)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return FailCopy(from, to, source.errorString(), reason);
    return CopyReplacing(source, from, to, reason);
}

void BackupProjectFile(const QString& projectPath, const QString& fileName)
{
    BackupProjectFile(projectPath, fileName, QDateTime::currentDateTime());
}

void BackupProjectFile(const QString& projectPath, const QString& fileName, const QDateTime& now)
{
    QString reason;
    if (!TryBackupProjectFile(projectPath, fileName, now, reason))
        throw Exception(QStringLiteral("备份工程文件失败，工程未作任何修改。\n") + reason);
}

namespace {
QDir BackupFolder(const QString& projectPath)
{
    QDir folder = QFileInfo(projectPath).absoluteDir();
    // An existing folder is fine; a folder that cannot be made shows in the copy's failure.
    folder.mkdir(BackupFolderName);
    folder.setPath(folder.filePath(BackupFolderName));
    return folder;
}

// copy makes the rolling copy's file from its path.
bool RollingBackup(const QString& projectPath, const QDateTime& now, QString& reason,
                   const std::function<bool(const QString&)>& copy)
{
    const QDir folder = BackupFolder(projectPath);
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (!copy(folder.filePath(stamp + QStringLiteral(".vlz"))))
        return false;
    ThinOutRollingCopies(folder, stamp.left(8));
    return true;
}

bool RollingBackup(const QString& projectPath, const QString& source, const QDateTime& now, QString& reason)
{
    return RollingBackup(projectPath, now, reason,
                         [&](const QString& target) { return CopyProjectFile(source, target, reason); });
}
} // namespace

bool TryBackupProjectFile(const QString& projectPath, const QString& fileName, const QDateTime& now,
                          QString& reason)
{
    if (fileName.isEmpty())
        return RollingBackup(projectPath, projectPath, now, reason);
    QDir folder = BackupFolder(projectPath);
    folder.mkdir(FullFolderName);
    const QString target = folder.filePath(FullFolderName + '/' + fileName);
    // A full backup of that name from an earlier upgrade may be the only copy of a project as it
    // was then (another project of the name, or this one before later work): it stays, beside.
    QString aside;
    if (QFileInfo(target).isFile() && !CRegularFile::SameContent(projectPath, target)) {
        const QFileInfo earlier(target);
        const QString stem = earlier.dir().filePath(
            earlier.completeBaseName() + QLatin1Char('_') +
            earlier.lastModified().toString(QStringLiteral("yyyyMMddHHmmss")));
        aside = stem + QStringLiteral(".vlz");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".vlz");
        if (!QFile::rename(target, aside))
            return FailCopy(projectPath, target,
                            QStringLiteral("无法将原有的备份改名为%1").arg(QDir::toNativeSeparators(aside)), reason);
    }
    if (CopyProjectFile(projectPath, target, reason))
        return true;
    if (!aside.isEmpty())
        QFile::rename(aside, target);
    return false;
}

bool TryBackupProjectCopy(const QString& projectPath, QFileDevice& copy, const QDateTime& now, QString& reason)
{
    return RollingBackup(projectPath, now, reason,
                         [&](const QString& target) { return CopyReplacing(copy, projectPath, target, reason); });
}
