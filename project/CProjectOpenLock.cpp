#include "project/CProjectOpenLock.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A program about to replace the project holds the file only for its look: an opening waits that
// long, not for an answer of the user.
constexpr int kOpeningWaitMs = 2000;
} // namespace

QString CProjectOpenLock::LockFile(const QString& database)
{
    const QFileInfo info(database);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

CProjectOpenLock::CProjectOpenLock(const QString& database) : m_lock(LockFile(database), CFileLock::EMode::Shared)
{
    m_lock.Lock(kOpeningWaitMs);
}

CProjectOpenLock::~CProjectOpenLock()
{
    m_lock.Unlock(true);
}

bool CProjectOpenLock::OpenElsewhere(const QString& database, qint64& holder)
{
    holder = 0;
    const QString file = LockFile(database);
    if (!QFileInfo::exists(file))
        return false;
    CFileLock look(file);
    switch (look.TryLock()) {
    case CFileLock::EState::Held:
        holder = look.Holder();
        return true;
    case CFileLock::EState::Locked:
        // Left by a program that ended: nobody holds it.
        look.Unlock(true);
        return false;
    case CFileLock::EState::Unavailable:
        return false;
    }
    return false;
}
