#include "platform/core/CUserDataCopy.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/Exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>

namespace {
const char* const DataFolders[] = {"System", "lib", "lg", "CustomTool", "Project", "Module", "IssueData", "User"};
// Beside the folders: which plug-ins are switched on.
const char* const DataFileNames[] = {"PlugConfig.data"};
// The databases the user's own records go into.
const char* const UserDatabases[] = {"System/SysData.dat", "System/SysParam.dat", "lib/Material.mdb"};
const QString ShippedFolder = QStringLiteral(".shipped/");
// No data file of the program folder comes near it; a project in User/ may be large.
constexpr qint64 MaxFileBytes = qint64(4) << 30;

bool IsUserDatabase(const QString& relative)
{
    for (const char* name : UserDatabases)
        if (relative.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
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
    if (!QDir().mkpath(m_root)) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), FolderCause(m_root));
        return false;
    }
    // Held until the copy is whole and brought forward; a holder that was killed leaves it to the
    // next, however long a copy takes. A lock that cannot be written (a full disk) leaves the
    // copy's own writes to name the cause.
    QLockFile lock(m_root + m_name + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (!QFileInfo::exists(m_folder))
        return MakeFirstCopy(error);
    // What a stop left of a first copy another start then made whole.
    QDir(PartFolder()).removeRecursively();
    m_work = m_folder;
    if (!QDir().mkpath(m_folder + ShippedFolder)) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), FolderCause(m_folder));
        return false;
    }
    if (!TakeAll(error))
        return false;
    TellChanges(false);
    return true;
}

bool CUserDataCopy::MakeFirstCopy(QString& error)
{
    // Made beside its place and moved there whole; what a stop left of an earlier try goes.
    m_work = PartFolder();
    QDir(m_work).removeRecursively();
    const bool adopt = QFileInfo(m_root + QStringLiteral("System/SysParam.dat")).isFile();
    bool made = QDir().mkpath(m_work + ShippedFolder);
    if (!made)
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(Native(QDir::cleanPath(m_folder)), FolderCause(m_work));
    else if (adopt && !AdoptSharedCopy(error)) {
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
    if (adopt)
        TellChanges(true);
    return true;
}

QString CUserDataCopy::PartFolder() const
{
    return m_root + QLatin1Char('.') + m_name + QStringLiteral(".part/");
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

bool CUserDataCopy::Copy(const QString& from, const QString& to, QString& error) const
{
    QByteArray bytes;
    QString cause;
    if (!CRegularFile::Read(from, MaxFileBytes, bytes, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(from), cause);
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    // A journal left beside the old file would be played back onto the new one.
    if (!CDbJournal::Remove(to, cause) || !CFileCommit::Write(to, bytes, cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(Native(to), cause);
        return false;
    }
    return true;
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
    const QString installed = m_programFolder + relative;
    const QString own = m_work + relative;
    const QString shipped = m_work + ShippedFolder + relative;
    QByteArray now, before, mine;
    QString cause;
    if (!CRegularFile::Read(installed, MaxFileBytes, now, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(installed), cause);
        return false;
    }
    if (!QFileInfo::exists(shipped))
        return TakeWithoutBase(relative, now, error);
    if (!CRegularFile::Read(shipped, MaxFileBytes, before, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(shipped), cause);
        return false;
    }
    if (now == before)
        return true;
    if (!QFileInfo::exists(own))
        return Copy(installed, shipped, error); // the user removed it
    if (!CRegularFile::Read(own, MaxFileBytes, mine, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(own), cause);
        return false;
    }
    // Taken already by a start that stopped before it noted so.
    if (mine == now)
        return Copy(installed, shipped, error);
    if (mine == before) {
        if (!TakeOwn(relative, error))
            return false;
        ++m_filesReplaced;
        return Copy(installed, shipped, error);
    }
    if (!IsUserDatabase(relative)) {
        m_keptFiles << Native(relative);
        return Copy(installed, shipped, error);
    }
    return Merge(relative, true, error);
}

bool CUserDataCopy::TakeWithoutBase(const QString& relative, const QByteArray& now, QString& error)
{
    const QString installed = m_programFolder + relative;
    const QString own = m_work + relative;
    const QString shipped = m_work + ShippedFolder + relative;
    if (!QFileInfo::exists(own)) {
        if (!TakeOwn(relative, error))
            return false;
        ++m_filesAdded;
        return Copy(installed, shipped, error);
    }
    QByteArray mine;
    QString cause;
    if (!CRegularFile::Read(own, MaxFileBytes, mine, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(Native(own), cause);
        return false;
    }
    if (mine == now)
        return Copy(installed, shipped, error);
    if (IsUserDatabase(relative))
        return Merge(relative, false, error);
    // Whether the user or an earlier installation made it so cannot be told: it stays.
    m_differentFiles << Native(relative);
    return Copy(installed, shipped, error);
}

bool CUserDataCopy::Merge(const QString& relative, bool withBase, QString& error)
{
    const QString shipped = m_work + ShippedFolder + relative;
    // What the last merge left out, offered again; it belongs to the base.
    const QString leftOutFile = shipped + QStringLiteral(".leftout");
    QStringList leftOutBefore;
    if (withBase && QFileInfo::exists(leftOutFile)) {
        QByteArray bytes;
        QString cause;
        if (!CRegularFile::Read(leftOutFile, MaxFileBytes, bytes, cause)) {
            error = QStringLiteral("无法读取%1：%2").arg(Native(leftOutFile), cause);
            return false;
        }
        leftOutBefore = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The base stays until the merge is done: a merge that fails or waits is tried again.
    const QString next = shipped + QStringLiteral(".next");
    if (!Copy(m_programFolder + relative, next, error))
        return false;
    try {
        const CDatabaseMerge::SResult result =
            CDatabaseMerge::Merge(m_work + relative, withBase ? shipped : QString(), next, m_rules, leftOutBefore);
        if (result.Deferred) {
            m_deferred << Native(relative);
            QFile::remove(next);
            return true;
        }
        m_recordsAdded += result.Added;
        m_recordsUpdated += result.Updated;
        m_recordsKept += result.Kept;
        m_clashes << result.Clashes;
        QString cause;
        if (result.LeftOut.isEmpty() ? QFileInfo::exists(leftOutFile) && !QFile::remove(leftOutFile)
                                     : !CFileCommit::Write(leftOutFile, result.LeftOut.join(QLatin1Char('\n')).toUtf8(), cause)) {
            error = QStringLiteral("无法写入%1：%2").arg(Native(leftOutFile), cause);
            return false;
        }
    } catch (const Exception& e) {
        m_failures << QStringLiteral("%1：%2").arg(Native(relative), e.Message());
        QFile::remove(next);
        return true;
    }
    if (!Replace(next, shipped)) {
        error = QStringLiteral("无法写入%1").arg(Native(shipped));
        return false;
    }
    return true;
}

void CUserDataCopy::TellChanges(bool adopted)
{
    const int files = m_filesAdded + m_filesReplaced;
    const int records = m_recordsAdded + m_recordsUpdated;
    const QString program = Native(QDir::cleanPath(m_programFolder));
    if (adopted) {
        m_notice << QStringLiteral("已沿用此前的用户数据%1中的记录、模板和设置；其中User文件夹里的工程仍在原处。")
                        .arg(Native(QDir::cleanPath(m_root)));
        if (files + records > 0)
            m_notice << QStringLiteral("程序目录%1中较新的数据已一并带入：新增记录%2条，新增文件%3个。")
                            .arg(program)
                            .arg(m_recordsAdded)
                            .arg(files);
    } else {
        if (files + records + m_recordsKept == 0 && m_keptFiles.isEmpty() && m_differentFiles.isEmpty() &&
            m_clashes.isEmpty() && m_failures.isEmpty() && m_deferred.isEmpty())
            return;
        m_notice << QStringLiteral("程序目录%1中的数据已随新安装更新，已带入您的用户数据目录%2：新增记录%3条，更新记录%4条，"
                                   "新增或更新文件%5个；您自己的记录和修改都已保留。")
                        .arg(program, Native(QDir::cleanPath(m_folder)))
                        .arg(m_recordsAdded)
                        .arg(m_recordsUpdated)
                        .arg(files);
    }
    if (m_recordsKept > 0)
        m_notice << QStringLiteral("有%1条记录与新安装的不同，无从判断是否由您修改，保留了您的。").arg(m_recordsKept);
    if (!m_keptFiles.isEmpty())
        m_notice << QStringLiteral("以下文件您改过，保留了您的版本，没有换成新安装的：%1")
                        .arg(m_keptFiles.join(QStringLiteral("、")));
    if (!m_differentFiles.isEmpty())
        m_notice << QStringLiteral("以下文件与新安装的不同，保留了您的版本，新安装的在程序目录%1中：%2")
                        .arg(program, m_differentFiles.join(QStringLiteral("、")));
    if (!m_clashes.isEmpty())
        m_notice << QStringLiteral("以下新安装的记录与您的记录冲突，保留了您的，新安装的没有带入：%1")
                        .arg(m_clashes.join(QStringLiteral("、")));
    if (!m_deferred.isEmpty())
        m_notice << QStringLiteral("%1的数据库版本与新安装的不同，先由系统数据库升级处理，新记录在下次启动时带入。")
                        .arg(m_deferred.join(QStringLiteral("、")));
    for (const QString& failure : m_failures)
        m_notice << QStringLiteral("未能带入新安装的数据，下次启动时再试：%1").arg(failure);
}
