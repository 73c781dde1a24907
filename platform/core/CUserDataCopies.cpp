#include "platform/core/CUserDataCopies.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CUserDataCopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString UsedMark = QStringLiteral(".used");
const QString SystemParameters = QStringLiteral("System/SysParam.dat");

bool IsCopy(const QString& folder)
{
    return QFileInfo(CProgramFolder::ResolveIn(folder, SystemParameters)).isFile();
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

CUserDataCopies::SChoice CUserDataCopies::Choose(const QString& root, const QString& ownName, const QString& programFolder)
{
    struct SCandidate
    {
        QString Folder;
        QDateTime Used;
        bool Shared;
    };
    std::vector<SCandidate> candidates;
    const QString folder = QDir::cleanPath(root);
    if (IsCopy(folder))
        candidates.push_back({folder, LastUsed(folder), true});
    static const QRegularExpression copyName(QStringLiteral("^.+-[0-9a-f]{12}$"));
    // Hidden folders are copies being made.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = entry.absoluteFilePath();
        if (entry.fileName() != ownName && copyName.match(entry.fileName()).hasMatch() && IsCopy(path))
            candidates.push_back({path, LastUsed(path), false});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const SCandidate& a, const SCandidate& b) {
        if (a.Used != b.Used)
            return a.Used > b.Used;
        return !a.Shared && b.Shared;
    });
    SChoice choice;
    for (const SCandidate& candidate : candidates) {
        // One of a newer version used before the one taken would have been taken.
        const bool readable = Readable(candidate.Folder, programFolder);
        if (!readable && choice.Folder.isEmpty()) {
            choice.Newer << candidate.Folder;
        } else if (choice.Folder.isEmpty()) {
            choice.Folder = candidate.Folder;
            choice.Shared = candidate.Shared;
        } else {
            choice.Others << candidate.Folder;
        }
    }
    return choice;
}
