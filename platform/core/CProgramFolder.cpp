#include "platform/core/CProgramFolder.h"

#include "platform/core/CUserDataCopy.h"
#include "platform/core/CUserDataLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {
QString& Override()
{
    static QString folder;
    return folder;
}

QString& BinaryOverride()
{
    static QString folder;
    return folder;
}

QString WithSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Holds the notice taken until it is told.
std::unique_ptr<CUserDataCopy>& UserDataCopy()
{
    static std::unique_ptr<CUserDataCopy> copy;
    return copy;
}
} // namespace

QString CProgramFolder::Path()
{
    if (!Override().isEmpty())
        return Override();
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString CProgramFolder::BinaryPath()
{
    if (!BinaryOverride().isEmpty())
        return BinaryOverride();
    return WithSlash(QCoreApplication::applicationDirPath());
}

void CProgramFolder::SetPath(const QString& folder)
{
    Override() = folder.isEmpty() ? QString() : WithSlash(QDir::cleanPath(folder));
    BinaryOverride() = Override();
}

QString CProgramFolder::Resolve(const QString& relativePath)
{
    return ResolveIn(Path(), relativePath);
}

QString CProgramFolder::ResolveIn(const QString& baseFolder, const QString& relativePath)
{
    QString path = QDir::cleanPath(baseFolder);
    const QStringList parts = QString(relativePath).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    bool exists = QFileInfo(path).isDir();
    for (const QString& part : parts) {
        QString chosen = part;
        if (exists && part != "." && part != "..") {
            const QDir dir(path);
            if (!dir.exists(part)) {
                chosen.clear();
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
                for (const QString& entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                        chosen = entry;
                        break;
                    }
                }
                if (chosen.isEmpty()) {
                    chosen = part;
                    exists = false;
                }
            }
        }
        path += '/' + chosen;
    }
    return QDir::cleanPath(path);
}

bool CProgramFolder::PrepareWritable(const CMergeRules& rules, QString& error,
                                     const std::function<void(const QString&)>& waitNote)
{
    // Before anything is written: the installation when it is writable, the user's copy otherwise.
    for (const QString& foreign :
         {CUserDataLock::ForeignHomeMessage(QDir::homePath()), CUserDataLock::ForeignSettingsMessage()})
        if (!foreign.isEmpty()) {
            error = foreign;
            return false;
        }
    const QString own = Path();
    if (QFileInfo(own + "System").isWritable() && QFileInfo(own).isWritable())
        return true;
    return PrepareUserCopy(own, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                    QStringLiteral("/didivov"),
                           rules, error, waitNote);
}

bool CProgramFolder::PrepareUserCopy(const QString& programFolder, const QString& userDataRoot,
                                     const CMergeRules& rules, QString& error,
                                     const std::function<void(const QString&)>& waitNote)
{
    auto copy = std::make_unique<CUserDataCopy>(programFolder, userDataRoot, rules);
    copy->SetWaitNote(waitNote);
    if (!copy->Prepare(error))
        return false;
    SetDataPath(copy->Folder());
    UserDataCopy() = std::move(copy);
    return true;
}

void CProgramFolder::SetDataPath(const QString& folder)
{
    Override() = folder.isEmpty() ? QString() : WithSlash(QDir::cleanPath(folder));
}

QString CProgramFolder::OfferedPlace(const QString& path)
{
    const QString data = QDir::cleanPath(Path());
    // No place, or a bare name, is the program folder's: never the folder the process happened to
    // be started in.
    if (path.isEmpty())
        return OfferedPlace(data);
    if (QDir::isRelativePath(path))
        return OfferedPlace(QDir(data).filePath(path));
    if (data == QDir::cleanPath(BinaryPath()))
        return path;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (clean != data && !clean.startsWith(data + QLatin1Char('/')))
        return path;
    const QFileInfo info(clean);
    return clean == data || info.isDir() ? QDir::homePath() : QDir(QDir::homePath()).filePath(info.fileName());
}

QStringList CProgramFolder::DataNotice()
{
    return UserDataCopy() ? UserDataCopy()->Notice() : QStringList();
}

void CProgramFolder::DataNoticeTold()
{
    if (UserDataCopy())
        UserDataCopy()->Told();
}

QStringList CProgramFolder::TakeDataNotice()
{
    const QStringList lines = DataNotice();
    DataNoticeTold();
    return lines;
}
