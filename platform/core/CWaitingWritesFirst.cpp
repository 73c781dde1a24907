#include "platform/core/CWaitingWritesFirst.h"

#include "platform/core/CDbTransactions.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"
#include "platform/core/CWaitingWritesRecord.h"

#include <QStringList>

namespace {
// What waits on the file, one sentence each with its cause.
QStringList WaitingOn(const QString& file)
{
    QStringList waiting;
    for (const CDbTransactions::SWaiting& each : CDbTransactions::Waiting())
        if (CRegularFile::SameFile(each.File, file))
            waiting << (each.Cause.isEmpty() ? each.Describe() : QStringLiteral("%1（%2）").arg(each.Describe(), each.Cause));
    return waiting;
}

// How long a road waits for another running copy to land what it keeps waiting on the file, which it
// does within a second of the file being free.
constexpr int kOtherCopiesMs = 3000;

QStringList WaitingInOtherCopies(const QString& file)
{
    const QString folder = CWaitingWritesRecord::FolderIn(CProgramFolder::Path());
    QStringList lines = CWaitingWritesRecord::WaitingElsewhere(folder, file);
    if (!lines.isEmpty()) {
        const CWaitCursor wait;
        lines = CWaitingWritesRecord::WaitingElsewhereAfter(folder, file, kOtherCopiesMs);
    }
    QStringList waiting;
    // The file's line names the copy; the records and values beneath it stay indented.
    for (const QString& line : std::as_const(lines))
        waiting << (line.startsWith(QLatin1Char(' ')) ? line : QStringLiteral("另一个运行中的本程序：") + line);
    return waiting;
}

// Asks to try again; false (after the question, or with no one to ask) when the road is given up.
bool AskAgain(const QStringList& waiting, const QString& what, bool elsewhere)
{
    const QString named = waiting.join(QLatin1Char('\n'));
    // Another copy writes them itself once the file is free: trying again here looks again.
    const QString question = QStringLiteral("以下已确认的修改还没有写入文件：\n%1\n%2要在它们写入之后进行，否则%2时文件中还没有这些修改。"
                                            "请关闭占用该文件的程序后重试。\n\n重试：%3；取消：不%2。")
                                 .arg(named, what,
                                      elsewhere ? QStringLiteral("再看它们是否已经写入") : QStringLiteral("现在再写入一次"));
    return CTool::Exists() && CTool::Current().ShowMessageBox(QStringLiteral("修改尚未写入"), question, 9, 0,
                                                              QStringLiteral("重试"), QStringLiteral("取消"), 1) == 6;
}

[[noreturn]] void GiveUp(const QStringList& waiting, const QString& what)
{
    throw CWritesWaitFirst(QStringLiteral("%1没有进行：以下已确认的修改还没有写入文件，%1要在它们写入之后进行。\n%2")
                               .arg(what, waiting.join(QLatin1Char('\n'))));
}
} // namespace

void CWaitingWritesFirst::Land(const QString& file, const QString& road)
{
    const QString what = road.isEmpty() ? QStringLiteral("读取该文件") : road;
    for (;;) {
        for (const CDbTransactions::SRefusal& refusal : CDbTransactions::FlushFile(file))
            if (refusal.Lost && CTool::Exists())
                CTool::Current().ShowMessageBox(QStringLiteral("错误"), refusal.Describe(), 6, 1);
        QStringList waiting = WaitingOn(file);
        // A road that copies, opens or reads what another running copy of the program shares (the
        // system data, a project) waits for what that copy keeps waiting too; an opening of the
        // system data at the start does not, or a second copy could not start beside the first.
        const bool elsewhere = waiting.isEmpty() && !road.isEmpty();
        if (elsewhere)
            waiting = WaitingInOtherCopies(file);
        if (waiting.isEmpty())
            return;
        if (!AskAgain(waiting, what, elsewhere))
            GiveUp(waiting, what);
    }
}

void CWaitingWritesFirst::LandElsewhere(const QString& file, const QString& road)
{
    for (;;) {
        const QStringList waiting = WaitingInOtherCopies(file);
        if (waiting.isEmpty())
            return;
        if (!AskAgain(waiting, road, true))
            GiveUp(waiting, road);
    }
}
