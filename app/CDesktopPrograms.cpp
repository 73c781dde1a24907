#include "app/CDesktopPrograms.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Whether the desktop names a program for the file's type. The opener starts detached and says
// nothing when no program takes the type, so the association is asked first where the desktop
// tools can tell; without them the opener's own answer counts.
bool HasProgramFor(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

QString CDesktopPrograms::Find(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool CDesktopPrograms::Start(const QString& program, const QString& workingFolder)
{
    return QProcess::startDetached(program, {}, workingFolder);
}

bool CDesktopPrograms::Open(const QString& path)
{
    if (!QFileInfo::exists(path) || !HasProgramFor(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
