#include "bulk/CCarriedRooms.h"

#include "model/CNodeData.h"
#include "platform/core/CTool.h"

#include <QStringList>

namespace {
constexpr int kListed = 15;
} // namespace

void CCarriedRooms::Applied(const QList<CNodeData*>& rooms)
{
    m_carried.clear();
    for (const CNodeData* room : rooms)
        m_carried.insert(room);
}

bool CCarriedRooms::Confirm(const QList<CNodeData*>& rooms) const
{
    QStringList carried;
    for (const CNodeData* room : rooms)
        if (m_carried.contains(room))
            carried << room->GetFullPath(QStringLiteral("~"));
    if (carried.isEmpty())
        return true;
    QStringList listed = carried.mid(0, kListed);
    if (carried.size() > kListed)
        listed << QStringLiteral("……共%1个").arg(carried.size());
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("批量修改房间"),
               QStringLiteral(
                   "以下%1个房间是上次修改时勾选的，仍然勾选着，本次修改也将写入它们：\n%2\n\n"
                   "确实要一并修改吗？（只修改本次勾选的房间，请按“取消”，去掉它们的勾选后再修改）")
                   .arg(carried.size())
                   .arg(listed.join(QLatin1Char('\n'))),
               3, QStringLiteral("一并修改"), QStringLiteral("取消")) == 6;
}
