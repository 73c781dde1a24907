#include "platform/core/CUserDataCopy.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CFileLock.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CSettingFileMerge.h"
#include "platform/core/Exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
const char* const DataFolders[] = {"System", "lib", "lg", "CustomTool", "Project", "Module", "IssueData", "User"};
// Beside the folders: which plug-ins are switched on.
const char* const DataFileNames[] = {"PlugConfig.data"};
// The databases the user's own records go into.
const char* const UserDatabases[] = {"System/SysData.dat", "System/SysParam.dat", "lib/Material.mdb"};
const QString ShippedFolder = QStringLiteral(".shipped/");
// Beside a base: the records its merge left out, and what was kept without knowing whether the
// user changed it (a whole file, or the records of a database).
const QString LeftOutSuffix = QStringLiteral(".leftout");
const QString UnsureSuffix = QStringLiteral(".unsure");
// No data file of the program folder comes near it; a project in User/ may be large.
constexpr qint64 MaxFileBytes = qint64(4) << 30;

bool IsUserDatabase(const QString& relative)
{
    for (const char* name : UserDatabases)
        if (relative.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsFile(const QString& relative, const char* name)
{
    return relative.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The program never writes the language files nor the release data: they are the installation's.
bool IsProgramsOwn(const QString& relative)
{
    return relative.startsWith(QLatin1String("lg/"), Qt::CaseInsensitive) ||
           relative.startsWith(QLatin1String("IssueData/"), Qt::CaseInsensitive);
}

// A journal belongs to the database it was written beside, never to a copy.
bool IsJournal(const QString& name)
{
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
           name.endsWith(QLatin1String("-shm"));
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Readable for a person looking into the data folder, unique for the canonical path.
QString CopyName(const QString& programFolder)
{
    QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    QString name = QFileInfo(canonical).fileName().left(40);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return (name.isEmpty() ? QStringLiteral("program") : name) + QLatin1Char('-') + QString::fromLatin1(hash);
}
// Replaces the target in one step: a stop leaves the old file or the new one.
bool Replace(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void NumberApart(const QString& database)
{
    try {
        CDatabaseMerge::NumberApart(database);
    } catch (const Exception&) {
        // Numbers apart only spare later clashes, which are named when they happen.
    }
}

// Why a folder could not be made: mkpath tells nothing.
QString FolderCause(const QString& folder)
{
    QString path = QDir::cleanPath(folder);
    while (!QFileInfo::exists(path) && QFileInfo(path).absolutePath() != path)
        path = QFileInfo(path).absolutePath();
    if (!QFileInfo(path).isDir())
        return QStringLiteral("%1是文件，不是文件夹").arg(Native(path));
    if (!QFileInfo(path).isWritable())
        return QStringLiteral("没有在%1中写入的权限").arg(Native(path));
    if (CFileWriteError::DiskFull(path + QStringLiteral("/x")))
        return QStringLiteral("磁盘空间不足");
    return QStringLiteral("无法在%1中建立文件夹").arg(Native(path));
}
} // namespace

CUserDataCopy::CUserDataCopy(const QString& programFolder, const QString& userDataRoot, const CMergeRules& rules)
    : m_programFolder(QDir::cleanPath(programFolder) + QLatin1Char('/')),
      m_root(QDir::cleanPath(userDataRoot) + QLatin1Char('/')), m_name(CopyName(programFolder)),
      m_folder(m_root + m_name + QLatin1Char('/')), m_work(m_folder), m_rules(rules)
{
}

QStringList CUserDataCopy::DataFiles(const QString& programFolder)
{
    const QDir root(programFolder);
    QStringList files;
    for (const char* folder : DataFolders) {
        const QString path = CProgramFolder::ResolveIn(programFolder, QLatin1String(folder));
        if (!QFileInfo(path).isDir())
            continue;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (!IsJournal(it.fileName()))
                files << root.relativeFilePath(it.filePath());
        }
    }
    for (const char* name : DataFileNames) {
        const QString path = CProgramFolder::ResolveIn(programFolder, QLatin1String(name));
        if (QFileInfo(path).isFile())
            files << root.relativeFilePath(path);
    }
    files.sort();
    return files;
}

bool CUserDataCopy::Prepare(QString& error)
{
    m_deferred.clear();
    m_failures.clear();
    const QString copy = Native(QDir::cleanPath(m_folder));
    if (!QDir().mkpath(m_root)) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(copy, FolderCause(m_root));
        return false;
    }
    // Held until the copy is whole and brought forward. A lock that cannot be had at all (a full
    // disk, a file system without locks) leaves the copy's own writes to name what goes wrong. The
    // note fits the wait window; the message of a wait given up names the copy.
    const int seconds = (m_lockWaitMs + 999) / 1000;
    CFileLock lock(m_root + m_name + QStringLiteral(".lock"));
    const auto waiting = [&] {
        if (m_waitNote)
            m_waitNote(QStringLiteral("另一个程序正在准备用户数据，请稍候（最多%1秒）……").arg(seconds));
    };
    if (lock.Lock(m_lockWaitMs, waiting) == CFileLock::EState::Held) {
        error = QStringLiteral("另一个程序准备用户数据目录%1已超过%2秒仍未完成，本程序没有启动。请等它完成或将它结束后再启动。")
                    .arg(copy)
                    .arg(seconds);
        return false;
    }
    if (!QFileInfo::exists(m_folder)) {
        if (!MakeFirstCopy(error))
            return false;
    } else {
        // What a stop left of a first copy another start then made whole.
        QDir(PartFolder()).removeRecursively();
        m_work = m_folder;
        m_telling = true;
        if (!QDir().mkpath(m_folder + ShippedFolder)) {
            error = QStringLiteral("无法建立用户数据目录%1：%2").arg(copy, FolderCause(m_folder));
            return false;
        }
        if (!TakeAll(error))
            return false;
    }
    m_claim.Take(m_programFolder, m_folder);
    m_notice = m_claim.Lines();
    if (!m_deferred.isEmpty())
        m_notice << QStringLiteral("%1的数据库版本与新安装的不同，先由系统数据库升级处理，新记录在下次启动时带入。")
                        .arg(m_deferred.join(QStringLiteral("、")));
    for (const QString& failure : m_failures)
        m_notice << QStringLiteral("未能带入新安装的数据，下次启动时再试：%1").arg(failure);
    return true;
}

void CUserDataCopy::Told()
{
    m_claim.Told();
    m_notice.clear();
}

bool CUserDataCopy::MakeFirstCopy(QString& error)
{
    // Made beside its place and moved there whole; what a stop left of an earlier try goes.
    m_work = PartFolder();
    QDir(m_work).removeRecursively();
    m_adopting = QFileInfo(m_root + QStringLiteral("System/SysParam.dat")).isFile();
    m_telling = m_adopting;
    bool made = QDir().mkpath(m_work + ShippedFolder);
    if (!made)
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), FolderCause(m_work));
    else if (m_adopting && !AdoptSharedCopy(error)) {
        error = QStringLiteral("无法把此前的用户数据复制到用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), error);
        made = false;
    } else
        made = TakeAll(error);
    if (made && !QDir().rename(QDir::cleanPath(m_work), QDir::cleanPath(m_folder))) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), FolderCause(m_folder));
        made = false;
    }
    if (!made) {
        // The user knows the copy's place, not where it was being made.
        error.replace(Native(QDir::cleanPath(m_work)), Native(QDir::cleanPath(m_folder)));
        QDir(m_work).removeRecursively();
        m_work = m_folder;
        return false;
    }
    m_work = m_folder;
    Moved(QString());
    return true;
}

QString CUserDataCopy::PartFolder() const
{
    return m_root + QLatin1Char('.') + m_name + QStringLiteral(".part/");
}

QString CUserDataCopy::Shipped(const QString& relative) const
{
    return m_work + ShippedFolder + relative;
}

bool CUserDataCopy::TakeAll(QString& error)
{
    for (const QString& relative : DataFiles(m_programFolder))
        if (!Take(relative, error)) {
            error = QStringLiteral("无法把程序数据复制到用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), error);
            return false;
        }
    return true;
}

bool CUserDataCopy::AdoptSharedCopy(QString& error)
{
    if (!Note(CDataNotice::EItem::Adopted, QDir::cleanPath(m_root), error))
        return false;
    // Earlier versions kept one copy for every program folder right in the data folder.
    for (const QString& relative : DataFiles(m_root)) {
        // The projects stay where they are: the recent projects name them there.
        if (relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive))
            continue;
        if (!Copy(m_root + relative, m_work + relative, error))
            return false;
        if (IsUserDatabase(relative))
            NumberApart(m_work + relative);
    }
    return true;
}

bool CUserDataCopy::Read(const QString& path, QByteArray& bytes, QString& error) const
{
    QString cause;
    if (CRegularFile::Read(path, MaxFileBytes, bytes, cause))
        return true;
    error = QStringLiteral("无法读取%1：%2").arg(Native(path), cause);
    return false;
}

bool CUserDataCopy::Write(const QString& path, const QByteArray& bytes, QString& error) const
{
    QString cause;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A journal left beside the old file would be played back onto the new one.
    if (!CDbJournal::Remove(path, cause) || !CFileCommit::Write(path, bytes, cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(Native(path), cause);
        return false;
    }
    return true;
}

bool CUserDataCopy::Copy(const QString& from, const QString& to, QString& error) const
{
    QByteArray bytes;
    return Read(from, bytes, error) && Write(to, bytes, error);
}

bool CUserDataCopy::Note(CDataNotice::EItem item, const QString& text, QString& error) const
{
    if (!m_telling)
        return true;
    try {
        CDataNotice(CNoticeClaim::OpenNotice(m_work)).Note(item, text);
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
    return true;
}

bool CUserDataCopy::MoveBase(const QString& relative, QString& error)
{
    if (!Copy(m_programFolder + relative, Shipped(relative), error))
        return false;
    Moved(relative);
    return true;
}

void CUserDataCopy::Moved(const QString& relative)
{
    // A first copy moves on for good once in its place.
    if (m_work == m_folder)
        BaseMoved(relative);
}

bool CUserDataCopy::TakeOwn(const QString& relative, QString& error)
{
    if (!Copy(m_programFolder + relative, m_work + relative, error))
        return false;
    if (IsUserDatabase(relative))
        NumberApart(m_work + relative);
    return true;
}

bool CUserDataCopy::Take(const QString& relative, QString& error)
{
    QByteArray now, before, mine;
    if (!Read(m_programFolder + relative, now, error))
        return false;
    if (IsProgramsOwn(relative))
        return TakeProgramsOwn(relative, now, error);
    const QString own = m_work + relative;
    const QString shipped = Shipped(relative);
    if (!QFileInfo::exists(shipped))
        return TakeWithoutBase(relative, now, error);
    if (!Read(shipped, before, error))
        return false;
    if (now == before)
        return true;
    if (!QFileInfo::exists(own))
        return MoveBase(relative, error); // the user removed it
    if (!Read(own, mine, error))
        return false;
    // Taken already by a start that stopped before it noted so.
    if (mine == now) {
        QFile::remove(shipped + UnsureSuffix);
        return MoveBase(relative, error);
    }
    if (mine == before) {
        if (!Note(CDataNotice::EItem::ReplacedFile, Native(relative), error) || !TakeOwn(relative, error))
            return false;
        QFile::remove(shipped + UnsureSuffix);
        return MoveBase(relative, error);
    }
    if (IsFile(relative, "PlugConfig.data"))
        return AddPlugIns(relative, mine, now, &before, error) && MoveBase(relative, error);
    if (IsUserDatabase(relative))
        return Merge(relative, true, error);
    // Called the user's change only when the user is known to have made it.
    const bool unsure = QFileInfo::exists(shipped + UnsureSuffix);
    return Note(unsure ? CDataNotice::EItem::DifferentFile : CDataNotice::EItem::KeptFile, Native(relative), error) &&
           MoveBase(relative, error);
}

bool CUserDataCopy::TakeWithoutBase(const QString& relative, const QByteArray& now, QString& error)
{
    const QString own = m_work + relative;
    if (!QFileInfo::exists(own)) {
        // The shared copy's projects stay where they were: the copy's own demonstration files are
        // no news to its user.
        const bool known = m_adopting && relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive) &&
                           QFileInfo::exists(m_root + relative);
        if ((!known && !Note(CDataNotice::EItem::AddedFile, Native(relative), error)) || !TakeOwn(relative, error))
            return false;
        return MoveBase(relative, error);
    }
    QByteArray mine;
    if (!Read(own, mine, error))
        return false;
    if (mine == now)
        return MoveBase(relative, error);
    if (IsUserDatabase(relative))
        return Merge(relative, false, error);
    if (IsFile(relative, "PlugConfig.data"))
        return AddPlugIns(relative, mine, now, nullptr, error) && MoveBase(relative, error);
    // Whether the user or an earlier installation made it so cannot be told: it stays, and a later
    // update does not call it the user's change either.
    return Note(CDataNotice::EItem::DifferentFile, Native(relative), error) &&
           Write(Shipped(relative) + UnsureSuffix, QByteArray(), error) && MoveBase(relative, error);
}

bool CUserDataCopy::TakeProgramsOwn(const QString& relative, const QByteArray& now, QString& error)
{
    const QString own = m_work + relative;
    QByteArray wanted = now;
    if (QFileInfo::exists(own)) {
        QString cause;
        if (IsFile(relative, "lg/config.ini") && !CSettingFileMerge::LanguageKept(own, now, wanted, cause)) {
            error = QStringLiteral("无法把您选用的界面语言带入%1：%2").arg(Native(own), cause);
            return false;
        }
        QByteArray mine;
        if (!Read(own, mine, error))
            return false;
        if (mine == wanted)
            return true;
        if (!Note(CDataNotice::EItem::ReplacedFile, Native(relative), error))
            return false;
    } else if (!Note(CDataNotice::EItem::AddedFile, Native(relative), error)) {
        return false;
    }
    return Write(own, wanted, error);
}

bool CUserDataCopy::AddPlugIns(const QString& relative, const QByteArray& mine, const QByteArray& now,
                               const QByteArray* before, QString& error)
{
    QStringList added;
    const QByteArray merged = CSettingFileMerge::PlugInsAdded(mine, now, before, added);
    for (const QString& name : added)
        if (!Note(CDataNotice::EItem::PlugIn, name, error))
            return false;
    return added.isEmpty() || Write(m_work + relative, merged, error);
}

namespace {
bool ReadCarried(const QString& path, QStringList& lines, QString& error)
{
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    QString cause;
    if (!CRegularFile::Read(path, MaxFileBytes, bytes, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(path), cause);
        return false;
    }
    lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}

bool WriteCarried(const QString& path, const QStringList& lines, QString& error)
{
    QString cause;
    if (lines.isEmpty() ? QFileInfo::exists(path) && !QFile::remove(path)
                        : !CFileCommit::Write(path, lines.join(QLatin1Char('\n')).toUtf8(), cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(Native(path), cause);
        return false;
    }
    return true;
}
} // namespace

bool CUserDataCopy::Merge(const QString& relative, bool withBase, QString& error)
{
    const QString shipped = Shipped(relative);
    // What the merge that made the base carried; it belongs to the base.
    CDatabaseMerge::SCarried before;
    if (withBase && (!ReadCarried(shipped + LeftOutSuffix, before.LeftOut, error) ||
                     !ReadCarried(shipped + UnsureSuffix, before.Unsure, error)))
        return false;
    // The base stays until the merge is done: a merge that fails or waits is tried again.
    const QString next = shipped + QStringLiteral(".next");
    if (!Copy(m_programFolder + relative, next, error))
        return false;
    try {
        const CDatabaseMerge::SResult result =
            CDatabaseMerge::Merge(m_work + relative, withBase ? shipped : QString(), next, m_rules, before,
                                  m_telling ? CNoticeClaim::OpenNotice(m_work) : QString());
        if (result.Deferred) {
            m_deferred << Native(relative);
            QFile::remove(next);
            return true;
        }
        if (!WriteCarried(shipped + LeftOutSuffix, result.Carried.LeftOut, error) ||
            !WriteCarried(shipped + UnsureSuffix, result.Carried.Unsure, error))
            return false;
    } catch (const Exception& e) {
        m_failures << QStringLiteral("%1：%2").arg(Native(relative), e.Message());
        QFile::remove(next);
        return true;
    }
    if (!Replace(next, shipped)) {
        error = QStringLiteral("无法写入%1").arg(Native(shipped));
        return false;
    }
    Moved(relative);
    return true;
}
