#include "project/CProjectMerge.h"

#include "model/CProjectTreeHostBase.h"
#include "model/CRoomLineage.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "project/CSystemGlobalData.h"
#include "upgrade/ProjectBackup.h"
#include "upgrade/ProjectDatabaseUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {
using TMergePrj = int (*)(const char** projectPath);
} // namespace

QString CProjectMerge::BackupPath(const QString& projectPath)
{
    const int dot = projectPath.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? projectPath.left(1) : projectPath.left(dot + 1)) + QStringLiteral("temp");
}

bool CProjectMerge::MergeWithLibrary(const QString& projectPath, QString& why)
{
    QLibrary library(CProgramFolder::BinaryPath() + QStringLiteral("libMergerPrj.so"));
    if (!library.load()) {
        library.setFileName(QStringLiteral("MergerPrj"));
        if (!library.load()) {
            why =
                QStringLiteral("找不到工程合并库“libMergerPrj.so”：合并工程要由它来完成，本程序没有附带它。");
            return false;
        }
    }
    const auto merge = reinterpret_cast<TMergePrj>(library.resolve("MergePrj"));
    const QByteArray path = CGbkCodec::ToGbk(projectPath);
    const char* text = path.constData();
    bool merged = false;
    if (!merge)
        why = QStringLiteral("工程合并库“%1”中没有合并函数 MergePrj。").arg(library.fileName());
    else if (!(merged = merge(&text) != 0))
        why = QStringLiteral("工程合并库报告合并没有完成（所选的文件可能不是工程文件，或合并被取消）。");
    library.unload();
    return merged;
}

bool CProjectMerge::Run(const Merger& merger)
{
    CSystemGlobalData& global = CSystemGlobalData::Current();
    const QString path = global.ProjectFilePath();
    const QString backup = BackupPath(path);
    // A backup already there is the project as it was before a merge that failed and could not
    // take itself back, or one the program did not live to remove: it goes only when the user says so.
    if (QFileInfo::exists(backup) &&
        CTool::Current().AskBeforeLoss(
            QStringLiteral("合并工程"),
            QStringLiteral("“%1”已经存在，它可能是上次合并失败时保留的合并前的工程。\n"
                           "继续合并将以当前工程的备份取代它，它原有的内容将丢失。\n是否继续合并?")
                .arg(QDir::toNativeSeparators(backup)),
            2, QStringLiteral("继续合并"), QStringLiteral("取消")) != 6)
        return false;
    // The merge works on the file as confirmed: what waits for another program goes first, or the
    // merge is not begun (closing the file would ask to give it up).
    try {
        CWaitingWritesFirst::Land(path, QStringLiteral("合并工程"));
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("修改尚未写入"), e.Message(), 6, 1);
        return false;
    }
    TDM_Project& dm = TDM_Project::Current();
    // What the rooms here were copied from stays; the rooms the merge brings record nothing of theirs.
    const QHash<QString, int> keys = CRoomLineage::ProjectKeys();
    dm.ProjectCon.Close();
    // Without a backup a failed merge could not be taken back: the merge is not attempted.
    QString why;
    const bool backedUp = CopyProjectFile(path, backup, why);
    bool merged = false;
    if (!backedUp)
        why = QStringLiteral("无法把工程文件备份到“%1”，为了能够恢复工程，没有进行合并。\n%2")
                  .arg(QDir::toNativeSeparators(backup), why);
    else if (merger)
        merged = merger(path, why);
    // The merged file is opened again as it is, without an upgrade: its tables must bear its
    // version out, as at any opening.
    if (merged) {
        why = CurrentVersionRefusal(path);
        merged = why.isEmpty();
    }
    bool keepBackup = false;
    if (!merged) {
        if (backedUp) {
            // A journal the merge left would be played back onto the restored file.
            QString failure;
            if (!CDbJournal::Remove(path, failure) || !CopyProjectFile(backup, path, failure)) {
                keepBackup = true;
                CTool::Current().ShowMessage(
                    failure +
                    QStringLiteral("\n合并前的工程保存在“%1”。").arg(QDir::toNativeSeparators(backup)));
            }
        }
        if (why.isEmpty())
            why = QStringLiteral("合并没有完成。");
        CTool::Current().ShowMessage(
            QStringLiteral("工程合并失败!!!\n") + why +
            (backedUp && !keepBackup ? QStringLiteral("\n工程已恢复为合并前的样子。") : QString()));
    }
    if (!keepBackup)
        QFile::remove(backup);

    dm.ProjectCon.Open(path);
    if (merged)
        CRoomLineage::Forget(keys);
    TInitalizationManage::Current().Load(dm.Initialization);
    global.ProjectData().LoadProjectData();
    CTreeView2DB& tree = CTreeView2DB::Current();
    tree.LoadTree();
    if (CProjectTreeHostBase* host = tree.Host())
        host->ReloadTreeView();
    return merged;
}
