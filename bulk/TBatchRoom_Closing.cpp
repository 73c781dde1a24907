/*
 * Guards the closing of the dialog: after a refused write it lists the rows still ticked and goes
 * on only when the user gives them up.
 */
#include "bulk/TBatchRoom.h"

#include "bulk/CBatchRoomInputs.h"
#include "platform/core/CTool.h"

void TBatchRoom::done(int result)
{
    // Without a refusal, ticked rows raise no question; after one, an empty list means nothing
    // would be lost.
    if (m_refused) {
        const QStringList shown = Inputs().TickedTexts();
        if (!shown.isEmpty() &&
            CTool::Current().AskBeforeLoss(
                QStringLiteral("修改未写入"),
                QStringLiteral("上次“修改”没有写入工程，窗口中仍有这些输入：\n%1\n\n关闭窗口将放弃它们。要放弃吗？选“返回修改”可回到窗口再按“修改”。")
                    .arg(shown.join(QLatin1Char('\n'))),
                0, QStringLiteral("放弃修改"), QStringLiteral("返回修改")) != 6)
            return;
    }
    TProgramDialog::done(result);
}
