#include "upgrade/CDeferredRollingBackup.h"

#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CRegularFile.h"
#include "upgrade/ProjectBackup.h"

#include <QFile>
#include <QTemporaryFile>

namespace {
// A project database is at most what SQLite holds; this is far above any project.
constexpr qint64 MaxProjectBytes = qint64(64) << 30;

bool SameFiles(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!first.atEnd())
        if (first.read(chunk) != second.read(chunk))
            return false;
    return second.atEnd();
}
} // namespace

CDeferredRollingBackup::CDeferredRollingBackup(const QString& projectPath)
    : m_projectPath(projectPath), m_started(QDateTime::currentDateTime())
{
    const QString folder = CPrivateTempFolder::Path();
    if (folder.isEmpty()) {
        m_problem = CPrivateTempFolder::Problem();
        return;
    }
    QTemporaryFile copy(folder + QStringLiteral("/opened-XXXXXX.vlz"));
    copy.setAutoRemove(false);
    QFile source;
    if (!copy.open() || !CRegularFile::Open(source, projectPath, MaxProjectBytes, m_problem)) {
        if (m_problem.isEmpty())
            m_problem = copy.errorString();
        copy.remove();
        return;
    }
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (copy.write(data) != data.size()) {
            m_problem = copy.errorString();
            copy.remove();
            return;
        }
    }
    if (!copy.flush()) {
        m_problem = copy.errorString();
        copy.remove();
        return;
    }
    m_copy = copy.fileName();
}

CDeferredRollingBackup::~CDeferredRollingBackup()
{
    if (!m_copy.isEmpty())
        QFile::remove(m_copy);
}

bool CDeferredRollingBackup::Finish(QString& reason)
{
    if (m_copy.isEmpty() || SameFiles(m_projectPath, m_copy))
        return true;
    return TryBackupProjectCopy(m_projectPath, m_copy, m_started, reason);
}
