#include "library/CProjectRecordCopy.h"

#include "library/CConstructionLayers.h"
#include "library/CLibraryTable.h"
#include "library/CSameNameRecord.h"
#include "library/CStoredRecord.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QVariantMap>

namespace {
constexpr int kUsersListed = 15;
} // namespace

int CProjectRecordCopy::KindOf(const CLibraryTable& table)
{
    for (int kind = 0; kind < LibraryKindCount; ++kind)
        if (LibraryTableName(kind).compare(table.TableName(), Qt::CaseInsensitive) == 0)
            return kind;
    return -1;
}

bool CProjectRecordCopy::Same(const CLibraryTable& table, const CDbConnection& source, int sourceId,
                              const CDbConnection& project, int projectId)
{
    if (!CStoredRecord::SameRow(table.ReadRow(source, sourceId), table.ReadRow(project, projectId)))
        return false;
    const int kind = KindOf(table);
    if (table.IsFlat() || kind < 0)
        return true;
    return CStoredRecord::SameLayers(CConstructionLayers::Rows(source.Name(), sourceId, kind),
                                     CConstructionLayers::Rows(project.Name(), projectId, kind));
}

CProjectRecordCopy::EChoice CProjectRecordCopy::Ask(int kind, int projectId, const QString& name)
{
    switch (CSameNameRecord::Ask(kind, QStringLiteral("工程"), name)) {
    case CSameNameRecord::EAnswer::AddNew:
        return EChoice::AddNew;
    case CSameNameRecord::EAnswer::Keep:
        return EChoice::KeepProject;
    case CSameNameRecord::EAnswer::Closed:
        return EChoice::Cancel;
    case CSameNameRecord::EAnswer::Overwrite:
        break;
    }
    const QStringList users = Users(kind, projectId);
    if (users.isEmpty())
        return EChoice::Overwrite;
    QStringList listed = users.mid(0, kUsersListed);
    if (users.size() > kUsersListed)
        listed << QStringLiteral("……共%1个").arg(users.size());
    const int confirmed = CTool::Current().AskBeforeLoss(
        QStringLiteral("覆盖工程材料"),
        QStringLiteral(
            "覆盖后，工程中的“%1”将取所选数据的参数，使用它的以下%2个构件及其房间的负荷随之改变：\n%3\n\n"
            "确实要覆盖吗？")
            .arg(name)
            .arg(users.size())
            .arg(listed.join(QLatin1Char('\n'))),
        3, QStringLiteral("覆盖"), QStringLiteral("取消"));
    return confirmed == 6 ? EChoice::Overwrite : EChoice::Cancel;
}

QStringList CProjectRecordCopy::Users(int kind, int id)
{
    QStringList users;
    const int type = kind >= 0 ? LibraryElementType(kind) : -1;
    if (type < 0 || !TDM_Project::Exists())
        return users;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name from %1 where material_id = ? order by ID")
                                              .arg(ElementTableName(type)),
                                          {id}));
    for (query.First(); !query.Eof(); query.Next()) {
        const CNodeData* node = CTreeView2DB::Exists()
                                    ? CTreeView2DB::Current().Root().FindNode(type, query.AsInt(QStringLiteral("ID")))
                                    : nullptr;
        users << (node ? node->GetFullPath(QStringLiteral("~")) : query.AsString(QStringLiteral("Name")));
    }
    return users;
}
