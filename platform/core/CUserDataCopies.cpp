#include "platform/core/CUserDataCopies.h"

#include "platform/core/CUserDataCopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString UsedMark = QStringLiteral(".used");

bool IsCopy(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/System/SysParam.dat")).isFile();
}

// The latest of the mark and of the data files' changes: copies of versions that set no mark, and
// the shared copy, tell by their files, which the program writes as it is used.
QDateTime LastUsed(const QString& folder)
{
    QDateTime last = QFileInfo(folder + QLatin1Char('/') + UsedMark).lastModified();
    for (const QString& relative : CUserDataCopy::DataFiles(folder)) {
        const QDateTime changed = QFileInfo(folder + QLatin1Char('/') + relative).lastModified();
        if (!last.isValid() || changed > last)
            last = changed;
    }
    return last;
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
    QFile mark(QDir(copyFolder).filePath(UsedMark));
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1());
}

CUserDataCopies::SChoice CUserDataCopies::Choose(const QString& root, const QString& ownName)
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
        if (choice.Folder.isEmpty()) {
            choice.Folder = candidate.Folder;
            choice.Shared = candidate.Shared;
        } else {
            choice.Others << candidate.Folder;
        }
    }
    return choice;
}
