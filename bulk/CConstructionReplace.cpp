#include "bulk/CConstructionReplace.h"

#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"

namespace {

QString SetClause(int type)
{
    const QString table = ElementTableName(type);
    return QStringLiteral("update %1 set %1Name = ?, material_id = ? ").arg(table);
}

int Exec(const CSQLStatement& statement)
{
    return TDM_Project::Current().ExecSQL(statement);
}
} // namespace

int CConstructionReplace::HostType(int type)
{
    const int parent = CElementManage::Current().GetParentType(type);
    return parent == CRoom::TypeCode ? type : parent;
}

int CConstructionReplace::SetInRoom(CNodeData& room, int type, int materialId, const QString& name)
{
    const int host = HostType(type);
    const int roomId = room.GetElementId();
    const int changed =
        host == type
            ? Exec(CSQLStatement(SetClause(type) + QStringLiteral("where parent_id = ?"), {name, materialId, roomId}))
            : Exec(CSQLStatement(SetClause(type) +
                                     QStringLiteral("where parent_id in (select ID from %1 where parent_id = ?)")
                                         .arg(ElementTableName(host)),
                                 {name, materialId, roomId}));
    if (changed > 0)
        Release(room, true, false);
    return changed;
}

int CConstructionReplace::SetById(int type, int elementId, int materialId, const QString& name)
{
    const int changed =
        Exec(CSQLStatement(SetClause(type) + QStringLiteral("where ID = ?"), {name, materialId, elementId}));
    if (changed > 0)
        if (CNodeData* node = CTreeView2DB::Current().Root().FindNode(type, elementId))
            Release(*node, false, true);
    return changed;
}

void CConstructionReplace::Release(CNodeData& node, bool below, bool self)
{
    node.ReleaseElements(below, self);
    CTreeEdit::OnUndo([&node, below, self] { node.ReleaseElements(below, self); });
}
