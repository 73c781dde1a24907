#include "project/CReplacedProject.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CProjectFileCopy.h"
#include "project/CStagedFiles.h"
#include "upgrade/ProjectBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

CReplacedProject::CReplacedProject(const QStringList& files) : m_files(files)
{
    if (m_files.isEmpty() || !QFileInfo(m_files.first()).isFile())
        return;
    try {
        CDbConnection connection(QStringLiteral("ReplacedProjectContents"));
        connection.OpenReadOnly(m_files.first());
        CDbQuery query(connection);
        auto count = [&query](const char* sql) {
            OpenQueryGuarded(query, CSQLStatement(sql));
            const int n = query.Field(0).toInt();
            query.Close();
            return n;
        };
        const int storeys = count("select count(*) from Storey");
        m_rooms = count("select count(*) from Room");
        m_storeys = storeys;
    } catch (const Exception&) {
        // Told as unreadable in the question; the copy does not depend on it.
        m_storeys = m_rooms = -1;
    }
}

QString CReplacedProject::Contents() const
{
    if (!m_files.isEmpty() && !QFileInfo(m_files.first()).isFile())
        return QStringLiteral("其工程文件已不在，只留有CAD模型或运行方案等文件");
    if (m_storeys < 0 || m_rooms < 0)
        return QStringLiteral("其内容无法读取");
    return QStringLiteral("含%1个楼层、%2个房间").arg(m_storeys).arg(m_rooms);
}

bool CReplacedProject::Keep(const QDateTime& now, QString& kept, QString& reason) const
{
    const QFileInfo database(m_files.value(0));
    const QDir project(database.absolutePath());
    const QString backupName = QStringLiteral("Backup");
    const bool made = !project.exists(backupName);
    // A refusal leaves the project's folder as it found it.
    const auto fail = [&] {
        if (made)
            project.rmdir(backupName);
        return false;
    };
    QDir backup(project.filePath(backupName));
    if (!project.mkpath(backupName) || !backup.exists()) {
        reason = QStringLiteral("无法在%1中建立备份文件夹%2")
                     .arg(QDir::toNativeSeparators(project.path()), backupName);
        return fail();
    }
    const QString stem =
        database.completeBaseName() + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = stem;
    for (int n = 2; backup.exists(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n);
    if (!backup.mkdir(name)) {
        reason = QStringLiteral("无法建立备份文件夹%1").arg(QDir::toNativeSeparators(backup.filePath(name)));
        return fail();
    }
    QDir folder(backup.filePath(name));
    // A journal left by a write cut short belongs to the database: without it the copy reads as
    // damaged. The folder's plug-in settings and drawings open with the copy as with the project.
    const QStringList files = m_files + CDbJournal::Files(database.filePath());
    CStagedFiles settings;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        if (!CopyProjectFile(file, folder.filePath(QFileInfo(file).fileName()), reason)) {
            folder.removeRecursively();
            return fail();
        }
    }
    if (!CProjectFileCopy::StageFolderSettings(settings, project, folder, reason) || !settings.Commit(reason)) {
        folder.removeRecursively();
        return fail();
    }
    kept = folder.path();
    return true;
}
