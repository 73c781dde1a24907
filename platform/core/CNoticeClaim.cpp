#include "platform/core/CNoticeClaim.h"

#include "platform/core/CDataNotice.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {
const QString OpenName = QStringLiteral(".notice");
const QString LockSuffix = QStringLiteral(".lock");

// A notice taken: ".notice.<uuid>", beside its lock "<that>.lock".
bool IsTakenName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.notice\\.[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return pattern.match(name).hasMatch();
}

// A file system without locks cannot tell a living teller from one that ended: the notice is
// told rather than lost.
bool NoticeTaken(CFileLock::EState state)
{
    return state != CFileLock::EState::Held;
}
} // namespace

QString CNoticeClaim::OpenNotice(const QString& copyFolder)
{
    return QDir::cleanPath(copyFolder) + QLatin1Char('/') + OpenName;
}

void CNoticeClaim::Take(const QString& programFolder, const QString& copyFolder, bool withOpen)
{
    const QDir folder(copyFolder);
    const QFileInfoList entries = folder.entryInfoList({OpenName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                                                       QDir::Time | QDir::Reversed);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.fileName().endsWith(LockSuffix)) {
            // Left by a teller that ended between taking a lock and its notice.
            const QString notice = path.chopped(LockSuffix.size());
            CFileLock lock(path);
            if (IsTakenName(QFileInfo(notice).fileName()) && !QFileInfo::exists(notice) &&
                lock.TryLock() == CFileLock::EState::Locked)
                lock.Unlock(true);
            continue;
        }
        if (!IsTakenName(entry.fileName()) ||
            std::any_of(m_taken.begin(), m_taken.end(), [&](const STaken& taken) { return taken.Path == path; }))
            continue;
        CFileLock lock(path + LockSuffix);
        if (!NoticeTaken(lock.TryLock()))
            continue;
        // Told and removed since it was listed.
        if (!QFileInfo::exists(path)) {
            lock.Unlock(true);
            continue;
        }
        Read(path, programFolder, copyFolder);
        m_taken.push_back({path, std::move(lock)});
    }
    const QString open = OpenNotice(copyFolder);
    if (!withOpen || !QFileInfo::exists(open))
        return;
    const QString path = folder.absoluteFilePath(OpenName + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Read where it was written: a journal left beside it is played back before it moves.
    const int before = m_lines.size();
    Read(open, programFolder, copyFolder);
    QString cause;
    if (m_lines.size() == before) {
        CDbJournal::Remove(open, cause);
        QFile::remove(open);
        return;
    }
    CFileLock lock(path + LockSuffix);
    lock.TryLock();
    if (std::rename(QFile::encodeName(open).constData(), QFile::encodeName(path).constData()) != 0) {
        // Told now; the next start tells it again rather than never.
        lock.Unlock(true);
        return;
    }
    m_taken.push_back({path, std::move(lock)});
}

void CNoticeClaim::Read(const QString& path, const QString& programFolder, const QString& copyFolder)
{
    try {
        m_lines << CDataNotice(path).Lines(programFolder, copyFolder);
    } catch (const Exception& e) {
        m_lines << QStringLiteral("新安装数据的更新通知%1无法读取：%2").arg(QDir::toNativeSeparators(path), e.Message());
    }
}

void CNoticeClaim::Told()
{
    for (STaken& taken : m_taken) {
        QString cause;
        CDbJournal::Remove(taken.Path, cause);
        QFile::remove(taken.Path);
        taken.Lock.Unlock(true);
    }
    m_taken.clear();
    m_lines.clear();
}
