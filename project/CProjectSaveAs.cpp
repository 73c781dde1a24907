/*
 * Carries a save-as from the requested name to an opened copy, through a chain of checks that
 * return false before any file of the target is replaced. CReplacedProject decides what stands in
 * the way and backs it up, and CProjectFileCopy does the copying. The order matters: waiting
 * writes land before the drawings are compared, the question comes before the backup, and the
 * backup before the copy. The answers travel on in two locals: replacing tells the copy what it
 * may overwrite, and kept holds the backup folder for the closing messages.
 */
#include "project/CProjectSaveAs.h"

#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "project/CProjectFileCopy.h"
#include "project/CReplacedProject.h"
#include "project/CSystemGlobalData.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
void ShowSaveAsError(const QString& caption, const QString& text)
{
    CTool::Current().ShowMessageBox(caption, text, 6, 1);
}
} // namespace

bool CProjectSaveAs::Run(const QString& fileName)
{
    CSystemGlobalData& global = CSystemGlobalData::Current();
    const QString current = global.ProjectFilePath();
    const QString target = EnsureSuffix(fileName, QStringLiteral(".VLZ"));
    // Another spelling of the open file's path is the same file: copying it onto itself would
    // delete it.
    if (target == current || CProjectFileCopy::SameFile(target, current))
        return false;
    // The list of files is taken from the folder here, once, while Exists looks at the disk again
    // at each call.
    const CReplacedProject old(target);
    if (old.Holds(current)) {
        ShowSaveAsError(QStringLiteral("工程正在使用"),
                  QStringLiteral("“%1”与正在使用的工程“%2”只是字母大小写不同，是同一个工程，不能另存为它。")
                      .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(current)));
        return false;
    }
    // Replaced under another program, the project would take that program's next writes into a
    // file no longer there.
    if (const QString elsewhere = old.OpenElsewhere(QStringLiteral("另存为它")); !elsewhere.isEmpty()) {
        ShowSaveAsError(QStringLiteral("工程正在使用"), elsewhere);
        return false;
    }
    // The copy is the project as confirmed: what waits for another program goes first.
    try {
        CWaitingWritesFirst::Land(current, QStringLiteral("另存为"));
    } catch (const Exception& e) {
        ShowSaveAsError(QStringLiteral("修改尚未写入"), e.Message());
        return false;
    }
    const QStringList drawings = CProjectFileCopy::DifferingDrawings(current, target);
    // Stays empty when nothing is in the way. It is filled after both the user's consent and a
    // complete backup, so the copy is never told to replace files that were not kept.
    CProjectFileCopy::SReplacing replacing{};
    QString kept;
    if (old.Exists() || !drawings.isEmpty()) {
        if (!old.Confirm(QStringLiteral("工程“%1”的副本").arg(QFileInfo(current).completeBaseName()), drawings))
            return false;
        QString reason;
        if (!old.Keep(QDateTime::currentDateTime(), {}, kept, reason)) {
            ShowSaveAsError(QStringLiteral("错误"),
                      QStringLiteral("无法备份“%1”中原有的文件，它们未作任何修改，工程没有另存。\n%2")
                          .arg(QDir::toNativeSeparators(QFileInfo(target).path()), reason));
            return false;
        }
        replacing.Files = old.Files();
        replacing.Drawings = !drawings.isEmpty();
    }
    // Decided before the copy: afterwards the target database exists and Exists would be true even
    // where drawings alone had been replaced, so the notice would speak of an old project that
    // never was.
    const QString keptWhat = old.Exists() ? QStringLiteral("原有的同名工程") : QStringLiteral("原有的同名图纸");
    QString message;
    if (!CProjectFileCopy::Copy(current, target, message, replacing)) {
        ShowSaveAsError(QStringLiteral("错误"),
                  QStringLiteral("工程另存失败：") + message +
                      (kept.isEmpty() ? QString()
                                      : QStringLiteral("\n%1另有一份完整备份在“%2”。")
                                            .arg(keptWhat, QDir::toNativeSeparators(kept))));
        return false;
    }
    global.OpenProject(target);
    if (!kept.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("工程另存为"),
                                        QStringLiteral("已另存为“%1”。%2已完整备份在“%3”，可从那里打开。")
                                            .arg(QDir::toNativeSeparators(target), keptWhat,
                                                 QDir::toNativeSeparators(kept)),
                                        6, 2);
    return true;
}
