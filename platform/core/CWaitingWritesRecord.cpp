#include "platform/core/CWaitingWritesRecord.h"

#include "platform/core/CDbTransactions.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CWaitingValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <cerrno>

namespace {
const QString kLock = QStringLiteral(".lock");
const QString kText = QStringLiteral(".txt");
// Begins the lines that name the records and values beneath the line of their file.
const QString kValueIndent = QStringLiteral("    ");

QString Line(const CDbTransactions::SWaiting& waiting)
{
    QString line = waiting.Describe();
    if (waiting.Since.isValid())
        line += QStringLiteral("（%1起等待写入").arg(QLocale(QLocale::Chinese).toString(waiting.Since, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!waiting.Cause.isEmpty())
        line += (waiting.Since.isValid() ? QStringLiteral("：") : QStringLiteral("（")) + waiting.Cause;
    if (waiting.Since.isValid() || !waiting.Cause.isEmpty())
        line += QStringLiteral("）");
    return line;
}
} // namespace

CWaitingWritesRecord::CWaitingWritesRecord(const QString& folder)
    : m_base(QDir(folder).filePath(QStringLiteral("%1-%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QUuid::createUuid().toString(QUuid::Id128).left(12))))
{
    m_watch = CDbTransactions::Watch([this] { Changed(); });
}

CWaitingWritesRecord::~CWaitingWritesRecord()
{
    CDbTransactions::Unwatch(m_watch);
    Remove();
}

QString CWaitingWritesRecord::FolderIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".waiting-writes"));
}

void CWaitingWritesRecord::Changed()
{
    QStringList lines;
    for (const CDbTransactions::SWaiting& waiting : CDbTransactions::Waiting()) {
        lines << waiting.File + QLatin1Char('\t') + Line(waiting);
        // What to enter again should they be lost: the records and their values, beneath.
        for (const QString& value : CWaitingValues::Of(waiting.File))
            lines << waiting.File + QLatin1Char('\t') + kValueIndent + value;
    }
    if (lines.isEmpty()) {
        Remove();
        return;
    }
    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (text == m_written)
        return;
    // The lock first: a start meeting the text without it takes the program for ended.
    if (!m_lock) {
        QDir().mkpath(QFileInfo(m_base).path());
        auto lock = std::make_unique<CFileLock>(m_base + kLock);
        if (lock->TryLock() != CFileLock::EState::Locked)
            return; // kept only where it can be: what waits is on the screen all the same
        m_lock = std::move(lock);
    }
    QString reason;
    if (CFileCommit::Write(m_base + kText, text, reason))
        m_written = text;
}

void CWaitingWritesRecord::Remove()
{
    if (!m_lock)
        return;
    QFile::remove(m_base + kText);
    m_lock->Unlock(true);
    m_lock.reset();
    m_written.clear();
}

namespace {
// The record's lines, each the file and what waits for it.
QList<QPair<QString, QString>> Read(const QString& text)
{
    QList<QPair<QString, QString>> lines;
    QFile file(text);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.append(line.contains(QLatin1Char('\t'))
                             ? qMakePair(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1))
                             : qMakePair(QString(), line));
    return lines;
}

// Each record of the folder with its lock tried: Locked where its program has ended. A record
// another start took and removed since the folder was listed is gone, not one left without its lines.
template <typename Each> void EachRecord(const QString& folder, Each each)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QLatin1Char('*') + kLock}, QDir::Files, QDir::Name)) {
        CFileLock lock(dir.filePath(name));
        const CFileLock::EState state = lock.TryLockExisting();
        if (state == CFileLock::EState::Unavailable && lock.OpenError() == ENOENT)
            continue;
        each(lock, state, dir.filePath(name.chopped(kLock.size()) + kText));
    }
}
} // namespace

QStringList CWaitingWritesRecord::TakeLost(const QString& folder)
{
    QStringList lost;
    EachRecord(folder, [&lost](CFileLock& lock, CFileLock::EState state, const QString& text) {
        if (state != CFileLock::EState::Locked)
            return; // its program still runs
        const auto lines = Read(text);
        for (const auto& [file, line] : lines)
            lost << line;
        // The lock is there only while writes wait: held without its lines, the program could not
        // write them (a full disk), and what waited since the lock was made is named as unknown.
        if (lines.isEmpty())
            lost << QStringLiteral("已确认的修改（%1起等待写入，当时无法记下是哪个文件的哪些修改，可能是磁盘已满）")
                        .arg(QLocale(QLocale::Chinese).toString(QFileInfo(text.chopped(kText.size()) + kLock).lastModified(),
                                                                QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QFile::remove(text);
        lock.Unlock(true);
    });
    return lost;
}

QStringList CWaitingWritesRecord::WaitingElsewhere(const QString& folder, const QString& file)
{
    QStringList waiting;
    // This program's own record is held too, by another descriptor: what waits here is its own to land.
    const QString own = QStringLiteral("%1-").arg(QCoreApplication::applicationPid());
    EachRecord(folder, [&](CFileLock&, CFileLock::EState state, const QString& text) {
        if (state != CFileLock::EState::Held || QFileInfo(text).fileName().startsWith(own))
            return; // an ended program's, left for the next start to name
        for (const auto& [path, line] : Read(text))
            if (CRegularFile::SameFile(path, file))
                waiting << line;
    });
    return waiting;
}

QStringList CWaitingWritesRecord::WaitingElsewhereAfter(const QString& folder, const QString& file, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    QStringList waiting = WaitingElsewhere(folder, file);
    while (!waiting.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(100);
        waiting = WaitingElsewhere(folder, file);
    }
    return waiting;
}

QString CWaitingWritesRecord::LostNotice(const QStringList& lost)
{
    if (lost.isEmpty())
        return QString();
    const bool values = std::any_of(lost.begin(), lost.end(), [](const QString& line) { return line.startsWith(kValueIndent); });
    return QStringLiteral("上次程序结束时（被强行终止或意外退出），以下已确认的修改还在等待写入，没有写入文件，已经丢失：\n%1\n%2")
        .arg(lost.join(QLatin1Char('\n')),
             values ? QStringLiteral("请打开这些文件，按上面列出的记录和值重新输入这些修改。")
                    : QStringLiteral("请打开这些文件核对，重新输入这些修改。"));
}
