#include "project/CProjectOpenLock.h"

#include "platform/core/CTool.h"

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

bool CProjectOpenLock::MayOpen(const QString& database)
{
    qint64 holder = 0;
    if (!OpenElsewhere(database, holder) || !CTool::Exists())
        return true;
    const QString process = holder > 0 ? QStringLiteral("（进程号%1）").arg(holder) : QString();
    return CTool::Current().ShowMessageBox(
               QStringLiteral("工程已在别处打开"),
               QStringLiteral("工程“%1”已在另一个运行中的本程序%2中打开。\n"
                              "两处都打开时，每处只写入在该处修改的内容；另一处在这里显示之后写入的值，"
                              "这里写入前会列出并询问。\n\n打开：仍然打开这个工程；不打开：不打开这个工程。")
                   .arg(QDir::toNativeSeparators(database), process),
               9, 0, QStringLiteral("打开"), QStringLiteral("不打开"), 2) == 6;
}
