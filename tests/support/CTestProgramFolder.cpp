#include "tests/support/CTestProgramFolder.h"

#include "platform/core/CProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

QString CopyOfDemoProject(const QString& folder, const QString& sql)
{
    const QString project = QDir(folder).filePath(QStringLiteral("示例工程.VLZ"));
    QFile::remove(project);
    if (!QFile::copy(QDir(GeneratedProgramFolder()).filePath(QStringLiteral("User/示例工程/示例工程.VLZ")),
                     project))
        return QString();
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (sql.isEmpty())
        return project;
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {project, sql});
    return sqlite.waitForFinished(30000) && sqlite.exitStatus() == QProcess::NormalExit &&
                   sqlite.exitCode() == 0
               ? project
               : QString();
}

CTestProgramFolder::CTestProgramFolder()
{
    const QString from = GeneratedProgramFolder();
    QDirIterator it(from, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString folder = it.next();
        QDirIterator files(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        QDir().mkpath(m_dir.path() + '/' + QDir(from).relativeFilePath(folder));
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = m_dir.path() + '/' + QDir(from).relativeFilePath(file);
            if (QFileInfo(file).isDir())
                QDir().mkpath(target);
            else
                QFile::copy(file, target);
        }
    }
    AddLibrary(QStringLiteral("librozadizo.so"));
    CProgramFolder::SetPath(m_dir.path());
}

bool CTestProgramFolder::AddLibrary(const QString& fileName) const
{
    return QFileInfo::exists(File(fileName)) ||
           QFile::copy(GeneratedProgramFolder() + '/' + fileName, File(fileName));
}

bool CTestProgramFolder::RemoveLibrary(const QString& fileName) const
{
    return QFile::remove(File(fileName));
}

CTestProgramFolder::~CTestProgramFolder()
{
    CProgramFolder::SetPath(QString());
}
