/*
 * Words a command's result by whether its writes to a file are still pending, asking
 * CDbTransactions first about writes left to a dialog, then about waiting ones.
 */
#include "platform/core/CWaitingNotice.h"

#include "platform/core/CDbTransactions.h"
#include "platform/core/CRegularFile.h"

QString CWaitingNotice::Of(const QString& file, const QString& done, const QString& kept)
{
    const QString pending = Pending(file);
    return pending.isEmpty() ? done : kept + QStringLiteral("，") + pending;
}

QString CWaitingNotice::Pending(const QString& file)
{
    if (file.isEmpty())
        return {};
    // Checked before the waiting writes, so a file found in both is reported with the dialog.
    const CDbTransactions::SLeft left = CDbTransactions::LastLeft();
    for (const QString& each : left.Files)
        if (CRegularFile::SameFile(each, file))
            return QStringLiteral(
                       "尚未写入文件：与“%1”中尚未确认的修改一起，将由“%1”的“确定”保存、“取消”撤销。")
                .arg(left.To);
    // The first match returns, so one waiting entry is described even where several wait on the
    // file.
    for (const CDbTransactions::SWaiting& waiting : CDbTransactions::Waiting())
        if (CRegularFile::SameFile(waiting.File, file))
            return QStringLiteral("尚未写入文件：将在文件可以写入时写入（%1）。").arg(waiting.Describe());
    return {};
}
