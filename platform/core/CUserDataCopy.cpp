#include "platform/core/CUserDataCopy.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CSetAsideRecords.h"
#include "platform/core/CSettingFileMerge.h"
#include "platform/core/CUserDataCopies.h"
#include "platform/core/CUserDataLock.h"
#include "platform/core/Exception.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {
const char* const DataFolders[] = {"System", "lib", "lg", "CustomTool", "Project", "Module", "IssueData", "User"};
// Beside the folders: which plug-ins are switched on.
const char* const DataFileNames[] = {"PlugConfig.data"};
// The databases the user's own records go into.
const char* const UserDatabaseNames[] = {"System/SysData.dat", "System/SysParam.dat", "lib/Material.mdb"};
const QString ShippedFolder = QStringLiteral(".shipped/");
// Beside a base: the records its merge left out, and what was kept without knowing whether the
// user changed it (a whole file, or the records of a database).
const QString LeftOutSuffix = QStringLiteral(".leftout");
const QString UnsureSuffix = QStringLiteral(".unsure");
// In the place of the base of a user's database taken without one: its merge is still to be done
// (it waits for the schema upgrade, or failed and is tried again).
const QString WaitsSuffix = QStringLiteral(".waits");
// The list of the files of User/ and Module/ the installation brings, one path a line relative to
// the program folder.
const QString InstalledUserFiles = QStringLiteral("UserFiles.lst");
constexpr qint64 MaxListBytes = qint64(1) << 20;
// A copy found half made is set aside as "<copy>.incomplete-<time>": no copy's name, so no start
// takes it over. It is hidden (".<copy>.incomplete-<time>") until the first copy made in its place,
// whose notice names it, is there: named by that notice alone, once.
const QString SetAsideInfix = QStringLiteral(".incomplete-");
// No data file of the program folder comes near it; a project in User/ may be large.
constexpr qint64 MaxFileBytes = qint64(4) << 30;

bool IsUserDatabase(const QString& relative)
{
    for (const char* name : UserDatabaseNames)
        if (relative.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsFile(const QString& relative, const char* name)
{
    return relative.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The projects and the project templates are the user's to remove; every other file the program
// needs, and gives no way to remove.
bool UserMayRemove(const QString& relative)
{
    return relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive) ||
           relative.startsWith(QLatin1String("Module/"), Qt::CaseInsensitive);
}

// The program never writes the language files nor the release data: they are the installation's.
bool IsProgramsOwn(const QString& relative)
{
    return relative.startsWith(QLatin1String("lg/"), Qt::CaseInsensitive) ||
           relative.startsWith(QLatin1String("IssueData/"), Qt::CaseInsensitive);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Replaces the target in one step: a stop leaves the old file or the new one.
bool Replace(const QString& from, const QString& to, QString& cause)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    cause = CFileWriteError::Cause(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Moves a folder into a place nothing holds: a folder that is there already is never replaced.
// EEXIST when it is.
int MoveOntoMissing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(QDir::cleanPath(from));
    const QByteArray target = QFile::encodeName(QDir::cleanPath(to));
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno == ENOTEMPTY ? EEXIST : errno;
    // A file system that cannot refuse a replacement itself: a folder is renamed only onto a
    // missing or an empty one, which holds nothing to lose.
    if (::rename(source.constData(), target.constData()) == 0)
        return 0;
    return errno == ENOTEMPTY ? EEXIST : errno;
}

// The hex SHA-256 of a file's content.
bool ContentHash(const QString& path, QByteArray& hash)
{
    QFile file(path);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !sha.addData(&file))
        return false;
    hash = sha.result().toHex();
    return true;
}

void NumberApart(const QString& database)
{
    try {
        CDatabaseMerge::NumberApart(database);
    } catch (const Exception&) {
        // Numbers apart only spare later clashes, which are named when they happen.
    }
}
} // namespace

CUserDataCopy::CUserDataCopy(const QString& programFolder, const QString& userDataRoot, const CMergeRules& rules)
    : m_programFolder(QDir::cleanPath(programFolder) + QLatin1Char('/')),
      m_root(QDir::cleanPath(userDataRoot) + QLatin1Char('/')), m_name(CUserDataCopies::CopyName(programFolder)),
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
            // A journal belongs to the database it was written beside, never to a copy.
            if (!CDbJournal::IsJournalName(it.fileName()))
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

QString CUserDataCopy::BasesFolder()
{
    return ShippedFolder.chopped(1);
}

bool CUserDataCopy::IsSetAside(const QString& folder)
{
    return QFileInfo(QDir::cleanPath(folder)).fileName().contains(SetAsideInfix);
}

QStringList CUserDataCopy::UserDatabases()
{
    QStringList databases;
    for (const char* name : UserDatabaseNames)
        databases << QLatin1String(name);
    return databases;
}

bool CUserDataCopy::WriteInstalledUserFiles(const QString& programFolder, QString& error)
{
    QByteArray bytes;
    for (const QString& relative : DataFiles(programFolder)) {
        if (!UserMayRemove(relative))
            continue;
        QByteArray hash;
        if (!ContentHash(QDir(programFolder).filePath(relative), hash)) {
            error = QStringLiteral("无法读取%1").arg(Native(QDir(programFolder).filePath(relative)));
            return false;
        }
        bytes += relative.toUtf8() + '\t' + hash + '\n';
    }
    const QString list = QDir(programFolder).filePath(InstalledUserFiles);
    if (QString cause; !CFileCommit::Write(list, bytes, cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(Native(list), cause);
        return false;
    }
    return true;
}

bool CUserDataCopy::Prepare(QString& error)
{
    m_deferred.clear();
    m_failures.clear();
    const QString copy = Native(QDir::cleanPath(m_folder));
    // Held until the copy is whole and brought forward; no copy is made or brought forward unheld.
    CUserDataLock lock(m_root);
    if (!lock.Take(copy, m_lockWaitMs, m_waitNote, error))
        return false;
    lock.RemoveLeftovers();
    if (const QString foreign = CUserDataLock::NotOwnMessage(m_folder); !foreign.isEmpty()) {
        error = foreign;
        return false;
    }
    m_made = false;
    m_adopting = false;
    m_adopted.clear();
    m_setAside.clear();
    if (QFileInfo::exists(m_folder) && !IsWhole() && !SetAside(error))
        return false;
    if (!QFileInfo::exists(m_folder))
        PutBackHiddenWhole();
    if (!QFileInfo::exists(m_folder) && !MakeFirstCopy(error)) {
        // No copy made in its place: what was set aside goes back, hidden by no one.
        if (!m_setAside.isEmpty())
            MoveOntoMissing(m_setAside, m_folder);
        return false;
    }
    m_work = m_folder;
    // The copy is in its place: also a folder a stopped start left hidden beside it is shown, and
    // given back below where it is whole.
    ShowSetAside();
    // Before the copy is brought forward: the folder's records are those of the installation the
    // copy was last brought to, whose changes then arrive as they do for the copy's own records.
    const QStringList givenBackWaits = GiveBackSetAside();
    // A whole copy that cannot be brought forward (a full or read-only disk) is used as it is: what
    // was done of it waits, with its notice, for the start that can finish it.
    QString waits;
    if (!m_made) {
        m_telling = true;
        if (!QDir().mkpath(m_folder + ShippedFolder))
            waits = QStringLiteral("无法建立%1：%2")
                        .arg(Native(m_folder + ShippedFolder), CFileWriteError::FolderCause(m_folder + ShippedFolder));
        else if (QString cause; !TakeAll(cause))
            waits = cause;
    }
    m_claim.Take(m_programFolder, m_folder, waits.isEmpty());
    m_notice = m_claim.Lines();
    if (!waits.isEmpty())
        m_notice << QStringLiteral("程序目录%1中的数据未能带入您的用户数据目录%2：%3。本次使用其中原有的数据启动，下次启动时再带入。")
                        .arg(Native(QDir::cleanPath(m_programFolder)), copy, waits);
    if (!m_deferred.isEmpty())
        m_notice << QStringLiteral("%1的数据库版本与新安装的不同，先由系统数据库升级处理，新记录在下次启动时带入。")
                        .arg(m_deferred.join(QStringLiteral("、")));
    for (const QString& failure : m_failures)
        m_notice << QStringLiteral("未能带入新安装的数据，下次启动时再试：%1").arg(failure);
    m_notice << givenBackWaits;
    // A start killed in a merge left its super-journal; SQLite played back the journals it names
    // when this start opened their databases, and leaves it.
    for (const QString& database : UserDatabases())
        CDbJournal::RemoveStaleSuperJournals(CProgramFolder::ResolveIn(m_folder, database));
    CUserDataCopies::MarkUsed(m_folder);
    return true;
}

bool CUserDataCopy::SetAside(QString& error)
{
    // A folder that holds no file holds nothing of the user's.
    if (QDirIterator(m_folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories).hasNext()) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = m_name + SetAsideInfix + stamp;
        for (int n = 2; QFileInfo::exists(m_root + aside) || QFileInfo::exists(m_root + QLatin1Char('.') + aside);
             ++n)
            aside = m_name + SetAsideInfix + stamp + QStringLiteral("-%1").arg(n);
        if (QString cause; !Replace(QDir::cleanPath(m_folder), m_root + QLatin1Char('.') + aside, cause)) {
            error = QStringLiteral("用户数据目录%1不完整，无法把它移到%2以重新建立：%3")
                        .arg(Native(QDir::cleanPath(m_folder)), Native(m_root + aside), cause);
            return false;
        }
        m_setAside = m_root + QLatin1Char('.') + aside;
        return true;
    }
    if (!QDir(m_folder).removeRecursively()) {
        error = QStringLiteral("用户数据目录%1不完整，无法删除以重新建立：%2")
                    .arg(Native(QDir::cleanPath(m_folder)), CFileWriteError::FolderCause(m_root));
        return false;
    }
    return true;
}

void CUserDataCopy::Told()
{
    m_claim.Told();
    m_notice.clear();
}

bool CUserDataCopy::MakeFirstCopy(QString& error)
{
    // Made in a folder of this start's own beside its place, and moved there whole.
    const QString target = Native(QDir::cleanPath(m_folder));
    QTemporaryDir staging(m_root + QLatin1Char('.') + m_name + QStringLiteral(".part-XXXXXX"));
    if (!staging.isValid()) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(target, CFileWriteError::FolderCause(m_root));
        return false;
    }
    staging.setAutoRemove(false);
    m_work = staging.path() + QLatin1Char('/');
    const CUserDataCopies::SChoice earlier = CUserDataCopies::Choose(m_root, m_name, m_programFolder);
    m_adopted = earlier.Folder;
    m_adopting = !m_adopted.isEmpty();
    m_telling = m_adopting;
    bool made = QDir().mkpath(m_work + ShippedFolder);
    if (!made)
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(target, CFileWriteError::FolderCause(m_work));
    else if (!TellSetAsideAndNewer(earlier, error)) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(target, error);
        made = false;
    } else if (m_adopting && !Adopt(earlier, error)) {
        error = QStringLiteral("无法把此前的用户数据复制到用户数据目录%1：%2").arg(target, error);
        made = false;
    } else if (!TakeAll(error)) {
        error = QStringLiteral("无法把程序数据复制到用户数据目录%1：%2").arg(target, error);
        made = false;
    }
    int moved = 0;
    if (made && (moved = MoveOntoMissing(m_work, m_folder)) != 0 && moved != EEXIST) {
        error = QStringLiteral("无法建立用户数据目录%1：%2")
                    .arg(target, CFileWriteError::Cause(QString::fromLocal8Bit(std::strerror(moved))));
        made = false;
    }
    if (!made || moved == EEXIST) {
        // The user knows the copy's place, not where it was being made.
        error.replace(Native(QDir::cleanPath(m_work)), target);
        QDir(m_work).removeRecursively();
        m_work = m_folder;
        m_adopting = false;
        m_adopted.clear();
        // A copy that another start put in place meanwhile is brought forward as any.
        return made;
    }
    m_work = m_folder;
    m_made = true;
    Moved(QString());
    return true;
}

bool CUserDataCopy::TellSetAsideAndNewer(const CUserDataCopies::SChoice& earlier, QString& error) const
{
    // Every folder set aside is named by the first copy made in its place, by the place it has once
    // shown: also one a start set aside before it was stopped.
    for (const QString& hidden : SetAsideHidden())
        if (!Tell(CDataNotice::EItem::SetAside,
                  CDataNotice::FolderText(Native(m_root + hidden.mid(1)),
                                          CUserDataCopies::Lacks(m_root + hidden, m_programFolder)),
                  error))
            return false;
    for (const QString& newer : earlier.Newer)
        if (!Tell(CDataNotice::EItem::NewerCopy, Native(newer), error))
            return false;
    for (const CUserDataCopies::SChoice::SHalfMade& half : earlier.HalfMade)
        if (!Tell(CDataNotice::EItem::HalfMadeCopy, CDataNotice::FolderText(Native(half.Folder), half.Lacks), error))
            return false;
    return true;
}

void CUserDataCopy::PutBackHiddenWhole()
{
    // An earlier start that set a copy aside and then could not make one (a full disk) left it
    // hidden and named to no one; one whole as copies are judged now holds the user's work.
    QStringList hidden = SetAsideHidden();
    while (!hidden.isEmpty()) {
        const QString folder = m_root + hidden.takeLast();
        if (CUserDataCopies::Lacks(folder, m_programFolder).isEmpty() && MoveOntoMissing(folder, m_folder) == 0)
            return;
    }
}

QStringList CUserDataCopy::SetAsideHidden() const
{
    return QDir(m_root).entryList({QLatin1Char('.') + m_name + SetAsideInfix + QLatin1Char('*')},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void CUserDataCopy::ShowSetAside() const
{
    // The copy in its place holds the notice that names them.
    for (const QString& hidden : SetAsideHidden())
        std::rename(QFile::encodeName(m_root + hidden).constData(),
                    QFile::encodeName(m_root + hidden.mid(1)).constData());
}

QStringList CUserDataCopy::GiveBackSetAside() const
{
    QStringList waits;
    // Those of a copy taken over (installed beside) too: what it set aside never reached it.
    QStringList patterns{m_name + SetAsideInfix + QLatin1Char('*')};
    for (const QString& arrived : CUserDataCopies::ArrivedIn(m_folder))
        if (QDir::cleanPath(QFileInfo(arrived).absolutePath()) == QDir::cleanPath(m_root) && !IsSetAside(arrived))
            patterns << QFileInfo(arrived).fileName() + SetAsideInfix + QLatin1Char('*');
    QStringList shown = QDir(m_root).entryList(patterns, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    shown.removeDuplicates();
    for (const QString& name : shown) {
        const QString folder = m_root + name;
        if (!CUserDataCopies::Lacks(folder, m_programFolder).isEmpty() || CUserDataCopies::Arrived(m_folder, folder))
            continue;
        QString error;
        try {
            const CSetAsideRecords::SResult result = CSetAsideRecords::GiveBack(folder, m_folder, m_rules);
            if (result.Later)
                continue;
            bool told = result.GivenBack.isEmpty() ||
                        Tell(CDataNotice::EItem::GivenBack, CDataNotice::FolderText(Native(folder), result.Waiting), error);
            if (!result.Unreadable.isEmpty())
                told = told && Tell(CDataNotice::EItem::GivenBackUnreadable,
                                    CDataNotice::FolderText(Native(folder), result.Unreadable), error);
            for (const QString& kept : result.Kept)
                told = told && Tell(CDataNotice::EItem::GivenBackKept, Native(folder) + QLatin1Char('\t') + kept, error);
            if (told && CUserDataCopies::NoteArrived(m_folder, folder, error))
                continue;
        } catch (const Exception& e) {
            error = WriteCause(e);
        }
        waits << QStringLiteral("未能把%1中的记录并入您的用户数据目录%2，下次启动时再试：%3")
                     .arg(Native(folder), Native(QDir::cleanPath(m_folder)), error);
    }
    return waits;
}

QString CUserDataCopy::WriteCause(const Exception& failure) const
{
    // What the user acts on is why the copy takes no writes (a read-only or full disk), not which
    // of the files the program keeps there it was writing.
    if (const QString cause = CFileWriteError::WriteAccessCause(m_work); !cause.isEmpty())
        return cause;
    if (CFileWriteError::DiskFull(m_work + ShippedFolder))
        return QStringLiteral("磁盘空间不足");
    return failure.Message().section(QLatin1Char('\n'), -1);
}

bool CUserDataCopy::IsWhole() const
{
    return CUserDataCopies::Lacks(m_folder, m_programFolder).isEmpty();
}

QString CUserDataCopy::Shipped(const QString& relative) const
{
    return m_work + ShippedFolder + relative;
}

QStringList CUserDataCopy::InstalledFiles() const
{
    QStringList files = DataFiles(m_programFolder);
    // Of the projects and the project templates only those the installation lists are its own: one
    // that an account saved there running the installed program in place is no one else's.
    const QString list = m_programFolder + InstalledUserFiles;
    QByteArray bytes;
    if (QString cause; !QFileInfo(list).isFile() || !CRegularFile::Read(list, MaxListBytes, bytes, cause))
        return files;
    // Each line names a file, with the hash of its content as shipped: one saved over since (whoever
    // ran the installed program in place opened it) is that account's, not the installation's.
    QHash<QString, QByteArray> listed;
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        listed.insert(QString::fromUtf8(fields.first()).toCaseFolded(), fields.value(1));
    }
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const QString& relative) {
                                   if (!UserMayRemove(relative))
                                       return false;
                                   const auto found = listed.constFind(relative.toCaseFolded());
                                   if (found == listed.cend())
                                       return true;
                                   QByteArray hash;
                                   return !found->isEmpty() &&
                                          (!ContentHash(m_programFolder + relative, hash) || hash != *found);
                               }),
                files.end());
    return files;
}

bool CUserDataCopy::TakeAll(QString& error)
{
    QStringList files = InstalledFiles();
    // A database whose records refer to another's comes after it: a record of the user's that
    // moves apart there is followed by the references before the installation's records arrive.
    const auto refers = [&](const QString& relative) {
        return std::any_of(m_rules.Links.begin(), m_rules.Links.end(), [&](const CMergeRules::SLink& link) {
            return relative.compare(link.Database, Qt::CaseInsensitive) == 0;
        });
    };
    std::stable_partition(files.begin(), files.end(), [&](const QString& relative) { return !refers(relative); });
    for (const QString& relative : files)
        if (!Take(relative, error))
            return false;
    return true;
}

bool CUserDataCopy::Adopt(const CUserDataCopies::SChoice& earlier, QString& error)
{
    if (!Note(CDataNotice::EItem::Adopted, Native(earlier.Folder), error))
        return false;
    for (const QString& other : earlier.Others)
        if (!Note(CDataNotice::EItem::OtherCopy, Native(other), error))
            return false;
    if (!Write(m_work + CUserDataCopies::TakenOverName(), CUserDataCopies::TakenOverRecord(earlier), error))
        return false;
    const QString from = earlier.Folder + QLatin1Char('/');
    for (const QString& relative : DataFiles(from)) {
        // The projects stay where they are: the recent projects name them there.
        if (relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive))
            continue;
        if (!Copy(from + relative, m_work + relative, error))
            return false;
        if (IsUserDatabase(relative))
            NumberApart(m_work + relative);
    }
    if (earlier.Shared)
        return true;
    // Another program folder's copy knows which installed files it took: its bases come along,
    // so that the user's changes since are known as such.
    const QString bases = from + ShippedFolder;
    QDirIterator it(bases, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(bases).relativeFilePath(it.filePath());
        if (relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive) || relative.endsWith(QLatin1String(".next")) ||
            CDbJournal::IsJournalName(it.fileName()))
            continue;
        if (!Copy(it.filePath(), Shipped(relative), error))
            return false;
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
    return !m_telling || Tell(item, text, error);
}

bool CUserDataCopy::Tell(CDataNotice::EItem item, const QString& text, QString& error) const
{
    try {
        CDataNotice(CNoticeClaim::OpenNotice(m_work)).Note(item, text);
    } catch (const Exception& e) {
        // The notice is the copy's own record of what it tells, a file the user never made.
        error = WriteCause(e);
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
    if (!IsUserDatabase(relative))
        return true;
    // Whoever ran the installed program in place recorded the projects it opened there.
    try {
        CDatabaseMerge::StripUsersOwn(m_work + relative, m_rules);
    } catch (const Exception& e) {
        error = QStringLiteral("无法从%1中去掉其他账户打开过的工程：%2").arg(Native(m_work + relative), e.Message());
        return false;
    }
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
    if (!QFileInfo::exists(own) && !UserMayRemove(relative))
        return Restore(relative, error);
    if (!Read(shipped, before, error))
        return false;
    if (now == before)
        return true;
    // The installation changed since the copy took the file: what follows is its news.
    if (!Note(CDataNotice::EItem::Update, Native(relative), error))
        return false;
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
        return Merge(relative, now, true, error);
    // Called the user's change only when the user is known to have made it.
    const bool unsure = QFileInfo::exists(shipped + UnsureSuffix);
    return Note(unsure ? CDataNotice::EItem::DifferentFile : CDataNotice::EItem::KeptFile, Native(relative), error) &&
           MoveBase(relative, error);
}

bool CUserDataCopy::Restore(const QString& relative, QString& error)
{
    // What the last merge carried belongs to the file that is gone.
    const QString shipped = Shipped(relative);
    for (const QString& carried : {shipped + LeftOutSuffix, shipped + UnsureSuffix})
        if (QFileInfo::exists(carried) && !QFile::remove(carried)) {
            error = QStringLiteral("无法删除%1").arg(Native(carried));
            return false;
        }
    return Note(CDataNotice::EItem::Restored, Native(relative), error) && TakeOwn(relative, error) &&
           MoveBase(relative, error);
}

bool CUserDataCopy::TakeWithoutBase(const QString& relative, const QByteArray& now, QString& error)
{
    const QString own = m_work + relative;
    if (!QFileInfo::exists(own)) {
        // The shared copy's projects stay where they were: the copy's own demonstration files are
        // no news to its user.
        const bool known = m_adopting && relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive) &&
                           QFileInfo::exists(m_adopted + QLatin1Char('/') + relative);
        // A copy always holds the user's databases: one missing is the copy's loss, not news.
        const CDataNotice::EItem item =
            IsUserDatabase(relative) ? CDataNotice::EItem::Restored : CDataNotice::EItem::AddedFile;
        if ((!known && !Note(item, Native(relative), error)) || !TakeOwn(relative, error))
            return false;
        return MoveBase(relative, error);
    }
    QByteArray mine;
    if (!Read(own, mine, error))
        return false;
    if (mine == now)
        return MoveBase(relative, error);
    if (IsUserDatabase(relative))
        return Merge(relative, now, false, error);
    if (IsFile(relative, "PlugConfig.data"))
        return KeepPlugIns(mine, now, error) && MoveBase(relative, error);
    // Whether the user or an earlier installation made it so cannot be told: it stays, and a later
    // update does not call it the user's change either.
    return Note(CDataNotice::EItem::DifferentFile, Native(relative), error) &&
           Write(Shipped(relative) + UnsureSuffix, QByteArray(), error) && MoveBase(relative, error);
}

bool CUserDataCopy::TakeProgramsOwn(const QString& relative, const QByteArray& now, QString& error)
{
    const QString own = m_work + relative;
    // The language chosen in the installation is the choice of whoever ran it there: a copy keeps
    // its user's, and a first copy starts in the program's own.
    const bool language = IsFile(relative, "lg/config.ini");
    QByteArray wanted = language ? CSettingFileMerge::LanguageKept(QByteArray(), now) : now;
    if (QFileInfo::exists(own)) {
        QByteArray mine;
        if (!Read(own, mine, error))
            return false;
        // Worked out in memory: a start with nothing to change writes nothing.
        if (language)
            wanted = CSettingFileMerge::LanguageKept(mine, now);
        if (mine != wanted && (!Note(CDataNotice::EItem::ReplacedFile, Native(relative), error) || !Write(own, wanted, error)))
            return false;
    } else {
        // A file the copy had before is the copy's loss, not news of an installation.
        const bool known = QFileInfo::exists(Shipped(relative));
        if (!Note(known ? CDataNotice::EItem::Restored : CDataNotice::EItem::AddedFile, Native(relative), error) ||
            !Write(own, wanted, error))
            return false;
    }
    // The base only tells a file the copy lost from one an installation adds.
    if (QFileInfo::exists(Shipped(relative))) {
        QByteArray base;
        if (!Read(Shipped(relative), base, error))
            return false;
        if (base == now)
            return true;
        if (!Note(CDataNotice::EItem::Update, Native(relative), error))
            return false;
    }
    return MoveBase(relative, error);
}

bool CUserDataCopy::KeepPlugIns(const QByteArray& mine, const QByteArray& now, QString& error)
{
    // Whether a plug-in the user's list lacks is new or was switched off cannot be told without
    // the installation the list was made from: the user's choice stays, and each is named.
    QStringList off;
    CSettingFileMerge::PlugInsAdded(mine, now, nullptr, off);
    for (const QString& name : off)
        if (!Note(CDataNotice::EItem::PlugInOff, name, error))
            return false;
    return true;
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
    if (lines.isEmpty()) {
        QFile file(path);
        if (!file.exists() || file.remove())
            return true;
        error = QStringLiteral("无法删除%1：%2").arg(Native(path), CFileWriteError::Cause(file.errorString()));
        return false;
    }
    if (!CFileCommit::Write(path, lines.join(QLatin1Char('\n')).toUtf8(), cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(Native(path), cause);
        return false;
    }
    return true;
}
} // namespace

bool CUserDataCopy::Waits(const QString& relative, QString& error) const
{
    const QString waits = Shipped(relative) + WaitsSuffix;
    return QFileInfo::exists(waits) || Write(waits, QByteArray(), error);
}

bool CUserDataCopy::Merge(const QString& relative, const QByteArray& now, bool withBase, QString& error)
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
                                  m_telling ? CNoticeClaim::OpenNotice(m_work) : QString(), m_work);
        if (result.Deferred) {
            m_deferred << Native(relative);
            QFile::remove(next);
            return withBase || Waits(relative, error);
        }
        if (!WriteCarried(shipped + LeftOutSuffix, result.Carried.LeftOut, error) ||
            !WriteCarried(shipped + UnsureSuffix, result.Carried.Unsure, error))
            return false;
    } catch (const Exception& e) {
        m_failures << QStringLiteral("%1：%2").arg(Native(relative), e.Message());
        QFile::remove(next);
        return withBase || Waits(relative, error);
    }
    // The base is the installed file as it is, what a user did in it too, so that the next start
    // finds the installation unchanged.
    QFile::remove(next);
    if (!Write(shipped, now, error))
        return false;
    QFile::remove(shipped + WaitsSuffix);
    Moved(relative);
    return true;
}
