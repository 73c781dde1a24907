#include "platform/core/CUserDataCopies.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CUserDataCopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString UsedMark = QStringLiteral(".used");
const QString TakenOver = QStringLiteral(".takenover");
constexpr qint64 MaxRecordBytes = qint64(1) << 20;

bool HasFile(const QString& folder, const QString& relative)
{
    return QFileInfo(CProgramFolder::ResolveIn(folder, relative)).isFile();
}

bool Marked(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(UsedMark)).isFile();
}

// Anything of a copy: one of the user's databases, or the mark of a start.
bool IsCopy(const QString& folder)
{
    const QStringList databases = CUserDataCopy::UserDatabases();
    return Marked(folder) ||
           std::any_of(databases.begin(), databases.end(), [&](const QString& database) { return HasFile(folder, database); });
}

// The later of the mark of the copy's last start and the latest change of its data files: a
// program left running writes its databases long after its start marked the copy. The projects
// (User/) and the project template (Project/) are left out: a project of the shared copy opened by
// a later version tells nothing of which copy the user worked in.
QDateTime LastUsed(const QString& folder)
{
    QDateTime last = QFileInfo(folder + QLatin1Char('/') + UsedMark).lastModified();
    for (const QString& relative : CUserDataCopy::DataFiles(folder)) {
        if (relative.startsWith(QLatin1String("User/"), Qt::CaseInsensitive) ||
            relative.startsWith(QLatin1String("Project/"), Qt::CaseInsensitive))
            continue;
        const QDateTime changed = QFileInfo(folder + QLatin1Char('/') + relative).lastModified();
        if (!last.isValid() || changed > last)
            last = changed;
    }
    return last;
}

// The program of programFolder reads the copy's databases: none is of a newer version than the
// program folder's own.
bool Readable(const QString& folder, const QString& programFolder)
{
    for (const QString& database : CUserDataCopy::UserDatabases()) {
        const QString own = CProgramFolder::ResolveIn(programFolder, database);
        const QString theirs = CProgramFolder::ResolveIn(folder, database);
        if (!QFileInfo(own).isFile() || !QFileInfo(theirs).isFile())
            continue;
        const int version = CDatabaseMerge::SchemaVersion(own);
        if (version >= 0 && CDatabaseMerge::SchemaVersion(theirs) > version)
            return false;
    }
    return true;
}

// When the first start of a copy wrote its bases: the earliest of them, as later starts rewrite only
// those the installation changed. Invalid for a folder without bases (the shared copy).
QDateTime MadeAt(const QString& folder)
{
    QDateTime made;
    QDirIterator it(QDir(folder).filePath(CUserDataCopy::BasesFolder()), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QDateTime written = it.fileInfo().lastModified();
        if (!made.isValid() || written < made)
            made = written;
    }
    return made;
}

QByteArray ArrivedLine(const QString& folder, qint64 used)
{
    return QByteArray::number(used) + '\t' + QDir::cleanPath(folder).toUtf8() + '\n';
}

// The copies whose records the copy took over, with the time each was last used then.
QHash<QString, qint64> TakenOverBy(const QString& folder)
{
    QHash<QString, qint64> taken;
    QByteArray bytes;
    if (QString cause; !CRegularFile::Read(QDir(folder).filePath(TakenOver), MaxRecordBytes, bytes, cause))
        return taken;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        const qint64 used = line.left(tab).toLongLong(&ok);
        if (tab > 0 && ok)
            taken.insert(QString::fromUtf8(line.mid(tab + 1)), used);
    }
    return taken;
}
} // namespace

QString CUserDataCopies::CopyName(const QString& programFolder)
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

void CUserDataCopies::MarkUsed(const QString& copyFolder)
{
    const QString path = QDir(copyFolder).filePath(UsedMark);
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0) == 0)
        return;
    QFile mark(path);
    mark.open(QIODevice::WriteOnly);
}

QStringList CUserDataCopies::Lacks(const QString& folder, const QString& programFolder)
{
    const QStringList databases = CUserDataCopy::UserDatabases();
    if (Marked(folder) &&
        std::any_of(databases.begin(), databases.end(), [&](const QString& database) { return HasFile(folder, database); }))
        return {};
    QStringList lacks;
    for (const QString& database : databases)
        if (HasFile(programFolder, database) && !HasFile(folder, database))
            lacks << database;
    return lacks;
}

QString CUserDataCopies::TakenOverName()
{
    return TakenOver;
}

QByteArray CUserDataCopies::TakenOverRecord(const SChoice& choice)
{
    QByteArray record = ArrivedLine(choice.Folder, LastUsed(QDir::cleanPath(choice.Folder)).toMSecsSinceEpoch());
    for (auto it = choice.Arrived.cbegin(); it != choice.Arrived.cend(); ++it)
        record += ArrivedLine(it.key(), it.value());
    return record;
}

QStringList CUserDataCopies::ArrivedIn(const QString& copyFolder)
{
    QStringList folders = TakenOverBy(copyFolder).keys();
    folders.sort();
    return folders;
}

bool CUserDataCopies::Arrived(const QString& copyFolder, const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    const QHash<QString, qint64> arrived = TakenOverBy(copyFolder);
    const auto found = arrived.constFind(clean);
    return found != arrived.cend() && LastUsed(clean).toMSecsSinceEpoch() <= *found;
}

bool CUserDataCopies::NoteArrived(const QString& copyFolder, const QString& folder, QString& error)
{
    const QString path = QDir(copyFolder).filePath(TakenOver);
    QByteArray record;
    QString cause;
    if (QFileInfo::exists(path) && !CRegularFile::Read(path, MaxRecordBytes, record, cause)) {
        error = QStringLiteral("无法读取%1：%2").arg(QDir::toNativeSeparators(path), cause);
        return false;
    }
    if (!record.isEmpty() && !record.endsWith('\n'))
        record += '\n';
    record += ArrivedLine(folder, LastUsed(QDir::cleanPath(folder)).toMSecsSinceEpoch());
    if (!CFileCommit::Write(path, record, cause)) {
        error = QStringLiteral("无法写入%1：%2").arg(QDir::toNativeSeparators(path), cause);
        return false;
    }
    return true;
}

CUserDataCopies::SChoice CUserDataCopies::Choose(const QString& root, const QString& ownName, const QString& programFolder)
{
    struct SCandidate
    {
        QString Folder;
        QDateTime Used;
        bool Shared;
    };
    std::vector<SCandidate> candidates;
    SChoice choice;
    // A half-made copy is taken by no one, however recently it was written.
    const auto consider = [&](const QString& path, bool shared) {
        if (!IsCopy(path))
            return;
        if (const QStringList lacks = Lacks(path, programFolder); !lacks.isEmpty())
            choice.HalfMade.push_back({path, lacks});
        else
            candidates.push_back({path, LastUsed(path), shared});
    };
    const QString folder = QDir::cleanPath(root);
    consider(folder, true);
    static const QRegularExpression copyName(QStringLiteral("^.+-[0-9a-f]{12}$"));
    // Hidden folders are copies being made.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.fileName() != ownName && copyName.match(entry.fileName()).hasMatch())
            consider(entry.absoluteFilePath(), false);
    std::stable_sort(candidates.begin(), candidates.end(), [](const SCandidate& a, const SCandidate& b) {
        if (a.Used != b.Used)
            return a.Used > b.Used;
        return !a.Shared && b.Shared;
    });
    // A copy made by a version that recorded nothing of what it took over took the shared copy when
    // that was used last before it was made and no copy there then was used after it.
    const auto sharedArrived = [&](const SCandidate& taken) {
        QHash<QString, qint64> arrived;
        const QDateTime made = MadeAt(taken.Folder);
        if (taken.Shared || !made.isValid())
            return arrived;
        for (const SCandidate& shared : candidates) {
            if (!shared.Shared || shared.Used > made)
                continue;
            const bool another = std::any_of(candidates.begin(), candidates.end(), [&](const SCandidate& other) {
                if (other.Folder == taken.Folder || other.Shared || other.Used <= shared.Used)
                    return false;
                const QDateTime otherMade = MadeAt(other.Folder);
                return !otherMade.isValid() || otherMade < made;
            });
            if (!another)
                arrived.insert(shared.Folder, shared.Used.toMSecsSinceEpoch());
        }
        return arrived;
    };
    for (const SCandidate& candidate : candidates) {
        // One of a newer version used before the one taken would have been taken.
        const bool readable = Readable(candidate.Folder, programFolder);
        if (!readable && choice.Folder.isEmpty()) {
            choice.Newer << candidate.Folder;
        } else if (choice.Folder.isEmpty()) {
            choice.Folder = candidate.Folder;
            choice.Shared = candidate.Shared;
            choice.Arrived = TakenOverBy(candidate.Folder);
            // What a copy records of folders set aside whose records came back to it tells nothing
            // of what it took over.
            if (std::all_of(choice.Arrived.keyBegin(), choice.Arrived.keyEnd(),
                            [](const QString& folder) { return CUserDataCopy::IsSetAside(folder); }))
                choice.Arrived.insert(sharedArrived(candidate));
        } else if (!choice.Arrived.contains(candidate.Folder) ||
                   candidate.Used.toMSecsSinceEpoch() > choice.Arrived.value(candidate.Folder)) {
            choice.Others << candidate.Folder;
        }
    }
    return choice;
}
