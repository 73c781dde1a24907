#include "platform/core/CPrivateTempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {
// Made with the owner's permissions alone; removed by its destructor at the program's end. Made
// again when it has gone meanwhile (a cleaner of the temporary folder removes what is old) or the
// system's temporary folder is now another one.
QTemporaryDir& Folder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static QString madeIn;
    const QString system = QDir::tempPath();
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir() || madeIn != system) {
        folder = std::make_unique<QTemporaryDir>(QDir(system).filePath(QStringLiteral("didivov-XXXXXX")));
        madeIn = system;
    }
    return *folder;
}
} // namespace

QString CPrivateTempFolder::Path()
{
    QTemporaryDir& folder = Folder();
    return folder.isValid() ? folder.path() : QString();
}

QString CPrivateTempFolder::Problem()
{
    QTemporaryDir& folder = Folder();
    return folder.isValid() ? QString() : folder.errorString();
}
