/*
 * Finds the files that make up a project about to be overwritten, asks about them and keeps a copy
 * of them. The constructor fixes the list of paths, with the database first, and the other methods
 * work from that list, checking the disk when they are called. A caller is expected to use
 * OpenElsewhere to rule out another user of the files, then Confirm to get consent, then Keep to
 * make the backup, and to replace files once Keep has returned true. Keep undoes its own work when
 * it fails, so a refusal needs no cleaning up by the caller.
 */
#include "project/CReplacedProject.h"

#include "model/CProjectData.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CProjectFileCopy.h"
#include "project/CProjectOpenLock.h"
#include "project/CStagedFiles.h"
#include "project/CSystemGlobalData.h"
#include "upgrade/ProjectBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The file's name in every spelling the folder holds, the name as given first where it is there;
// the name alone when none is.
QStringList Spellings(const QString& file, const QFileInfoList& present)
{
    // An exact match is put at the front, others at the end. For "X.VLZ" in a folder listing
    // "x.vlz" and then "X.VLZ", the first goes in at 0 and the second also at 0, giving "X.VLZ",
    // "x.vlz". Where several spellings exist, the one asked for is therefore the one read as the
    // database.
    const QFileInfo wanted(file);
    QStringList found;
    for (const QFileInfo& info : present)
        if (info.fileName().compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            found.insert(info.fileName() == wanted.fileName() ? 0 : found.size(),
                         wanted.dir().filePath(info.fileName()));
    return found.isEmpty() ? QStringList{file} : found;
}

} // namespace

CReplacedProject::CReplacedProject(const QString& database)
{
    // Only the last suffix is dropped: "A.B.VLZ" gives the base "A.B", so its companion is
    // "A.B.dat" and not "A.dat".
    const QString base = QFileInfo(database).dir().filePath(QFileInfo(database).completeBaseName());
    const QFileInfoList present = QFileInfo(database).dir().entryInfoList(QDir::Files | QDir::Hidden);
    // The database must stay first in this list, since Contents, Confirm and Keep take the first
    // entry as the database. Spellings returns at least one path for each name, so the list is
    // never empty and a missing database still holds the first place.
    for (const QString& file : {database, CSystemGlobalData::CadFileName(database), CProjectData::RunFileName(database),
                                base + QStringLiteral(".dat"), base + QStringLiteral(".rst")})
        m_files << Spellings(file, present);
}

bool CReplacedProject::Exists() const
{
    return std::any_of(m_files.cbegin(), m_files.cend(), [](const QString& f) { return QFileInfo::exists(f); });
}

bool CReplacedProject::Holds(const QString& file) const
{
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [&file](const QString& f) { return CProjectFileCopy::SameFile(f, file); });
}

QString CReplacedProject::Contents() const
{
    // Exists is also true for companions alone, so a missing database is an expected case and gets
    // its own wording instead of a failed open.
    if (!QFileInfo(m_files.first()).isFile())
        return QStringLiteral("其工程文件已不在，只留有CAD模型或运行方案等文件");
    try {
        CDbConnection connection(QStringLiteral("ReplacedProjectContents"));
        connection.OpenReadOnly(m_files.first());
        CDbQuery query(connection);
        // One query serves both counts, so it is closed after each. A failure in either, such as a
        // missing table, ends in the handler below and the whole content is told as unreadable.
        auto count = [&query](const char* sql) {
            OpenQueryGuarded(query, CSQLStatement(sql));
            const int n = query.Field(0).toInt();
            query.Close();
            return n;
        };
        const int storeys = count("select count(*) from Storey");
        return QStringLiteral("含%1个楼层、%2个房间").arg(storeys).arg(count("select count(*) from Room"));
    } catch (const Exception&) {
        // Told as unreadable; the copy does not depend on it.
        return QStringLiteral("其内容无法读取");
    }
}

QString CReplacedProject::OpenElsewhere(const QString& action) const
{
    // Companions and other spellings are tried as well as the database, and the first one found
    // open decides the refusal. Its own path is the one shown.
    for (const QString& file : m_files) {
        qint64 holder = 0;
        if (!CProjectOpenLock::OpenElsewhere(file, holder))
            continue;
        const QFileInfo database(file);
        return QStringLiteral("工程“%1”（%2）正在被另一个程序打开%3，不能%4。\n请先在那个程序中关闭这个工程，再重试。")
            .arg(database.completeBaseName(), QDir::toNativeSeparators(file),
                 holder > 0 ? QStringLiteral("（进程%1）").arg(holder) : QString(), action);
    }
    return QString();
}

bool CReplacedProject::Confirm(const QString& replacement, const QStringList& drawings) const
{
    const QFileInfo database(m_files.first());
    const QString folder = QDir::toNativeSeparators(database.path());
    // Chooses the wording: project alone, project with drawings, or drawings alone. With neither,
    // the last branch would still speak of drawings, so callers check that there is something to
    // replace before they ask.
    const bool project = Exists();
    QStringList named;
    for (const QString& drawing : drawings)
        named << QStringLiteral("“%1”").arg(QDir::toNativeSeparators(drawing));
    QString question;
    if (project) {
        QStringList present;
        for (const QString& file : m_files)
            if (QFileInfo::exists(file))
                present << QFileInfo(file).fileName();
        question = QStringLiteral("“%1”中已有工程“%2”（%3），%4。\n")
                       .arg(folder, database.completeBaseName(), present.join(QStringLiteral("、")), Contents());
    }
    if (!drawings.isEmpty())
        question += QStringLiteral("“%1”的CAD文件夹中已有图纸%2，与%3的同名图纸不同，其他工程可能正在使用它们。\n")
                        .arg(folder, named.join(QStringLiteral("、")), replacement);
    if (project && drawings.isEmpty())
        question += QStringLiteral("覆盖将以%1取代它，原工程（工程文件、CAD模型和运行方案）先完整备份到工程文件夹的Backup中。")
                        .arg(replacement);
    else if (project)
        question += QStringLiteral("覆盖将以%1取代它们，原工程（工程文件、CAD模型和运行方案）和这些图纸先完整备份到工程文件夹的"
                                   "Backup中。")
                        .arg(replacement);
    else
        question += QStringLiteral("覆盖将以%1的图纸取代它们，原图纸先完整备份到工程文件夹的Backup中。").arg(replacement);
    return CTool::Current().AskBeforeLoss(project ? QStringLiteral("工程已经存在") : QStringLiteral("图纸已经存在"),
                                          question + QStringLiteral("\n是否覆盖?"), 0, QStringLiteral("覆盖"),
                                          QStringLiteral("取消")) == 6;
}

bool CReplacedProject::Keep(const QDateTime& now, const QStringList& subfolders, QString& kept, QString& reason) const
{
    const QFileInfo database(m_files.value(0));
    const QDir project(database.absolutePath());
    const QString backupName = QStringLiteral("Backup");
    // Remembered before the folder is created, so that a failure removes "Backup" only when this
    // call made it.
    const bool made = !project.exists(backupName);
    // A refusal leaves the project's folder as it found it.
    const auto fail = [&] {
        // QDir::rmdir removes an empty folder only, so a failure after the new subfolder was made
        // has to delete that subfolder before calling this.
        if (made)
            project.rmdir(backupName);
        return false;
    };
    QDir backup(project.filePath(backupName));
    // mkpath also succeeds where the folder is already there, so a first and a later backup take
    // the same way.
    if (!project.mkpath(backupName) || !backup.exists()) {
        reason = QStringLiteral("无法在%1中建立备份文件夹%2")
                     .arg(QDir::toNativeSeparators(project.path()), backupName);
        return fail();
    }
    const QString stem =
        database.completeBaseName() + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = stem;
    // Two backups within the same second get the same stem. The second then becomes stem_2 and a
    // third stem_3, because the count starts at 2.
    for (int n = 2; backup.exists(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n);
    if (!backup.mkdir(name)) {
        reason = QStringLiteral("无法建立备份文件夹%1").arg(QDir::toNativeSeparators(backup.filePath(name)));
        return fail();
    }
    QDir folder(backup.filePath(name));
    // A journal left by a write cut short belongs to the database: without it the copy reads as
    // damaged. The folder's plug-in settings and drawings open with the copy as with the project.
    QStringList files;
    for (const QString& file : m_files)
        files << file << CDbJournal::Files(file);
    CStagedFiles staged;
    for (const QString& file : files) {
        // The list also names files that do not exist, such as a project without schemes; those
        // are skipped and do not count as a failure.
        if (!QFileInfo(file).isFile())
            continue;
        if (!CopyProjectFile(file, folder.filePath(QFileInfo(file).fileName()), reason)) {
            folder.removeRecursively();
            return fail();
        }
    }
    // After the first failure the && chain stages nothing more, so reason keeps the text of that
    // failure. A subfolder the project does not have counts as copied.
    bool copied = CProjectFileCopy::StageFolderSettings(staged, project, folder, false, reason);
    for (const QString& subfolder : subfolders)
        copied = copied && (!project.exists(subfolder) ||
                            CProjectFileCopy::StageTree(staged, QDir(project.filePath(subfolder)),
                                                        QDir(folder.filePath(subfolder)), false, reason));
    // Commit is tried only when all staging succeeded. The new folder is then either complete or
    // removed with everything already copied into it.
    if (!copied || !staged.Commit(reason)) {
        folder.removeRecursively();
        return fail();
    }
    // Set on success alone, so a caller can read an empty kept as "no backup was made".
    kept = folder.path();
    return true;
}
