#include "platform/core/CFileOwner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

qint64 CFileOwner::Owner(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return info.st_uid;
}

qint64 CFileOwner::ProcessAccount(qint64 pid)
{
    return pid > 0 ? Owner(QStringLiteral("/proc/%1").arg(pid)) : -1;
}

qint64 CFileOwner::Own()
{
    return ::geteuid();
}

QString CFileOwner::AccountName(qint64 account)
{
    passwd entry {};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (account >= 0 && ::getpwuid_r(static_cast<uid_t>(account), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found && found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(account);
}

QString CFileOwner::NearestExisting(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    return existing;
}
