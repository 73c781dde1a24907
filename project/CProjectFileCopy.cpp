/*
 * Gathers the file replacements and removals that make up a project copy in one CStagedFiles,
 * which Copy commits as its last step. The staging helpers only add entries to that set; the first
 * failure travels up as false with its reason in message and ends the staging. Copy first refuses
 * unusable paths, lands waiting writes and clears stale copies at the target, then stages the
 * database, its companion files, the folder's settings and drawings, and lastly the extra
 * removals. DifferingDrawings stages nothing: it compares the drawings both folders hold under one
 * relative path.
 */
#include "project/CProjectFileCopy.h"

#include "model/CProjectData.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "project/CStagedFiles.h"
#include "project/CSystemGlobalData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// A file of the set: the source's copy replaces the target; without a source, a target left by
// an earlier project of the target's name goes.
bool StageReplacement(CStagedFiles& files, const QString& source, const QString& target, QString& message)
{
    if (QFileInfo::exists(source))
        return files.Stage(source, target, message, CStagedFiles::EPermissions::New);
    // A missing source is no failure: the removal joins the set, so the old file stays until the
    // commit.
    files.StageRemoval(target);
    return true;
}

bool StageMissing(CStagedFiles& files, const QString& source, const QString& target, QString& message,
                  CStagedFiles::EPermissions permissions)
{
    // A file already there counts as success, so the callers' loops go on to the next one.
    if (QFileInfo::exists(target))
        return true;
    return files.Stage(source, target, message, permissions);
}

} // namespace

bool CProjectFileCopy::StageTree(CStagedFiles& files, const QDir& from, const QDir& to, bool replace,
                                 QString& message, CStagedFiles::EPermissions permissions)
{
    // Without the Hidden flag, hidden files would be left out of the copy.
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below from is kept: with from "/a/CAD" and to "/b/CAD", "/a/CAD/F1/x.dwg" goes
        // to "/b/CAD/F1/x.dwg".
        const QString copy = to.filePath(from.relativeFilePath(file));
        // The folder is made now rather than at the commit, because the staged copy is written
        // beside its target. mkpath also succeeds when the folder exists.
        if (!QDir().mkpath(QFileInfo(copy).absolutePath())) {
            message = QStringLiteral("无法创建文件夹“%1”。")
                          .arg(QDir::toNativeSeparators(QFileInfo(copy).absolutePath()));
            return false;
        }
        if (!(replace ? files.Stage(file, copy, message, permissions)
                      : StageMissing(files, file, copy, message, permissions)))
            return false;
    }
    return true;
}

bool CProjectFileCopy::StageFolderSettings(CStagedFiles& files, const QDir& from, const QDir& to, bool replaceDrawings,
                                           QString& message, CStagedFiles::EPermissions permissions)
{
    // QDir matches these name patterns without regard to case by default.
    const QStringList settings =
        from.entryList({QStringLiteral("OutPutConfig.data"), QStringLiteral("*.config")}, QDir::Files);
    // Settings ignore replaceDrawings: one that the target folder holds is kept in either case.
    for (const QString& name : settings)
        if (!StageMissing(files, from.filePath(name), to.filePath(name), message, permissions))
            return false;
    const QDir drawings(from.filePath(QStringLiteral("CAD")));
    // A source folder without "CAD" succeeds with no drawings staged.
    return !drawings.exists() ||
           StageTree(files, drawings, QDir(to.filePath(QStringLiteral("CAD"))), replaceDrawings, message, permissions);
}

QStringList CProjectFileCopy::DifferingDrawings(const QString& source, const QString& target)
{
    const QDir from(QFileInfo(source).absoluteDir().filePath(QStringLiteral("CAD")));
    const QDir to(QFileInfo(target).absoluteDir().filePath(QStringLiteral("CAD")));
    QStringList differing;
    // canonicalPath resolves links and is empty for a folder that does not exist, so a target
    // without "CAD" passes this test and the loop then finds nothing to compare.
    if (!from.exists() || from.canonicalPath() == to.canonicalPath())
        return differing;
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = from.relativeFilePath(file);
        // A drawing that only one of the folders holds is not reported, as no other content stands
        // against it.
        if (QFileInfo::exists(to.filePath(name)) && !CRegularFile::SameContent(file, to.filePath(name)))
            differing << name;
    }
    // QDirIterator promises no order, so sorting keeps the list stable for the caller.
    differing.sort();
    return differing;
}

bool CProjectFileCopy::SameFile(const QString& first, const QString& second)
{
    return CRegularFile::SameFile(first, second);
}

void CProjectFileCopy::RemoveStaleCopies(const QString& projectFile)
{
    for (const QString& file :
         {projectFile, CSystemGlobalData::CadFileName(projectFile), CProjectData::RunFileName(projectFile)})
        CStagedFiles::RemoveStaleCopies(file);
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    CStagedFiles::RemoveMarkedCopies(folder.path(), false);
    CStagedFiles::RemoveMarkedCopies(folder.filePath(QStringLiteral("CAD")), true);
}

bool CProjectFileCopy::Copy(const QString& source, const QString& target, QString& message,
                            const SReplacing& replacing)
{
    if (SameFile(source, target)) {
        message = QStringLiteral("目标文件就是原工程文件。");
        return false;
    }
    // isFile also turns down a folder, which gets the same message as a missing file.
    if (!QFileInfo(source).isFile()) {
        message = QStringLiteral("工程文件“%1”不存在。").arg(QDir::toNativeSeparators(source));
        return false;
    }
    try {
        // This comes before staging, as a database copied earlier would lack the confirmed writes
        // still waiting. The exception becomes the false and message that callers expect.
        CWaitingWritesFirst::Land(source, QStringLiteral("复制工程"));
    } catch (const Exception& e) {
        message = e.Message();
        return false;
    }
    // Everything is copied beside its target first: a copy that fails leaves the files of the
    // target's name as they were.
    RemoveStaleCopies(target);
    CStagedFiles files;
    // The copy is a project the user makes: its files take the permissions the user gives new
    // files, as a new project's do, whatever the original's.
    constexpr auto permissions = CStagedFiles::EPermissions::New;
    // The chain stops at the first failure, so message holds that failure's reason.
    if (!files.StageDatabase(source, target, message, permissions) ||
        !StageReplacement(files, CSystemGlobalData::CadFileName(source),
                          CSystemGlobalData::CadFileName(target), message) ||
        !StageReplacement(files, CProjectData::RunFileName(source), CProjectData::RunFileName(target),
                          message))
        return false;
    const QDir from = QFileInfo(source).absoluteDir();
    const QDir to = QFileInfo(target).absoluteDir();
    // Within one folder both projects already share the settings and drawings, so there is nothing
    // to carry over.
    if (from.canonicalPath() != to.canonicalPath() &&
        !StageFolderSettings(files, from, to, replacing.Drawings, message, permissions))
        return false;
    // These removals belong to the same commit, so a failure in the staging above leaves the files
    // in place.
    for (const QString& file : replacing.Files)
        files.StageRemoval(file);
    return files.Commit(message);
}
