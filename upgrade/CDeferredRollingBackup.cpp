#include "upgrade/CDeferredRollingBackup.h"

#include "platform/core/CFileWriteError.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CRegularFile.h"
#include "upgrade/ProjectBackup.h"

#include <QFileInfo>

namespace {
// A project database is at most what SQLite holds; this is far above any project.
constexpr qint64 MaxProjectBytes = qint64(64) << 30;
constexpr qint64 Chunk = 1 << 20;

bool SameContent(QIODevice& first, QIODevice& second)
{
    if (!first.seek(0) || !second.seek(0))
        return false;
    while (!first.atEnd())
        if (first.read(Chunk) != second.read(Chunk))
            return false;
    return second.atEnd();
}
} // namespace

CDeferredRollingBackup::CDeferredRollingBackup(const QString& projectPath)
    : m_projectPath(projectPath), m_started(QDateTime::currentDateTime())
{
    const QString temporary = CPrivateTempFolder::Path();
    if (!temporary.isEmpty() && KeepIn(temporary))
        return;
    KeepIn(QFileInfo(projectPath).absolutePath());
}

bool CDeferredRollingBackup::KeepIn(const QString& folder)
{
    QFile source;
    QString problem;
    if (!CRegularFile::Open(source, m_projectPath, MaxProjectBytes, problem)) {
        m_problem = problem;
        return false;
    }
    if (!CPrivateTempFolder::OpenUnnamedFile(m_copy, folder, problem)) {
        m_problem = problem;
        return false;
    }
    bool read = true;
    bool written = true;
    while (read && written && !source.atEnd()) {
        const QByteArray data = source.read(Chunk);
        read = !data.isEmpty();
        written = read && m_copy.write(data) == data.size();
    }
    if (read && written && m_copy.flush())
        return true;
    m_problem = read ? CFileWriteError::Reason(m_copy) : source.errorString();
    m_copy.close();
    return false;
}

bool CDeferredRollingBackup::Finish(QString& reason)
{
    if (!m_copy.isOpen())
        return true;
    QFile project(m_projectPath);
    if (project.open(QIODevice::ReadOnly) && project.size() == m_copy.size() && SameContent(project, m_copy))
        return true;
    return MakeBackup(reason);
}

bool CDeferredRollingBackup::MakeBackup(QString& reason)
{
    m_copy.seek(0);
    return TryBackupProjectCopy(m_projectPath, m_copy, m_started, reason);
}
