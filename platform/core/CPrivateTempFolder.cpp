#include "platform/core/CPrivateTempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {
// Made with the owner's permissions alone; removed by its destructor at the program's end. Made
// again when it has gone meanwhile (a cleaner of the temporary folder removes what is old).
QTemporaryDir& Folder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir())
        folder = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("didivov-XXXXXX")));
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
