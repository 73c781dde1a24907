#include "model/CWinterOptionPushDown.h"

#include "model/CNodeData.h"
#include "model/CTreeEdit.h"
#include "model/TDM_Project.h"
#include "platform/core/CSQLStatement.h"

#include <QString>

namespace {

QString Column(CWinterOptionPushDown::EOption option)
{
    switch (option) {
    case CWinterOptionPushDown::EOption::HeatRebate:
        return QStringLiteral("IsWinterHeatRebateCoefficient");
    case CWinterOptionPushDown::EOption::WinterHeatTransfer:
        return QStringLiteral("IsWinter_Heat_Transfer");
    case CWinterOptionPushDown::EOption::FloodSolar:
        return QStringLiteral("IsHeating_Flood_Solar");
    }
    return {};
}

// The IDs of the rooms below the node, as a sub-query taking the node's element ID.
QString RoomsOf(int type)
{
    return type == 1
               ? QStringLiteral(
                     "select r.ID from Room r join Storey s on r.parent_id = s.ID where s.parent_id = ?")
               : QStringLiteral("select ID from Room where parent_id = ?");
}

} // namespace

void CWinterOptionPushDown::Push(CNodeData& node, EOption option, int value)
{
    const int type = node.Type();
    if (type < 1 || type > 3)
        return;
    const int id = node.GetElementId();
    const QString column = Column(option);
    TDM_Project& project = TDM_Project::Current();

    CTreeEdit edit;
    int changed = 0;
    // Every storey of a building takes the option, also one without rooms yet, whose new rooms
    // take their options from it.
    if (type == 1) {
        changed += project.ExecSQL(
            {QStringLiteral("update Storey set %1 = ? where parent_id = ?").arg(column), {value, id}});
        changed += project.ExecSQL(
            {QStringLiteral("update Room set %1 = ? where ID in (%2)").arg(column, RoomsOf(type)),
             {value, id}});
    } else if (type == 2) {
        changed += project.ExecSQL(
            {QStringLiteral("update Room set %1 = ? where parent_id = ?").arg(column), {value, id}});
    }
    if (option == EOption::WinterHeatTransfer) {
        const QString rooms = type == 3 ? QStringLiteral("?") : RoomsOf(type);
        changed += project.ExecSQL(
            {QStringLiteral("update InsideWall set Winter_Heat_Transfer = ? where parent_id in (%1)")
                 .arg(rooms),
             {value, id}});
    }
    // Nothing written, nothing read before is stale.
    if (changed > 0)
        CTreeEdit::OnCommit([&node] { node.ReleaseElements(true, false); });
    edit.Commit();
}
