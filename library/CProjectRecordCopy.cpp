#include "library/CProjectRecordCopy.h"

#include "library/CConstructionLayers.h"
#include "library/CLibraryTable.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QVariantMap>

namespace {
// Columns that say where a row came from, not what it holds.
bool Bookkeeping(const QString& folded)
{
    return folded == QLatin1String("id") || folded == QLatin1String("old_id") || folded == QLatin1String("structid");
}

// Values of two databases compare by what they hold: a number by its value, whatever type the
// column gave it.
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const auto numeric = [](const QVariant& v) {
        const int type = v.metaType().id();
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
               type == QMetaType::UInt || type == QMetaType::ULongLong;
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    if (a.metaType().id() == QMetaType::QByteArray || b.metaType().id() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

// The columns both rows have agree.
bool SameRow(const QVariantMap& a, const QVariantMap& b)
{
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!Bookkeeping(it.key()) && b.contains(it.key()) && !SameValue(it.value(), b.value(it.key())))
            return false;
    return true;
}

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
    if (!SameRow(table.ReadRow(source, sourceId), table.ReadRow(project, projectId)))
        return false;
    const int kind = KindOf(table);
    if (table.IsFlat() || kind < 0)
        return true;
    const std::vector<QVariantMap> copied = CConstructionLayers::Rows(source.Name(), sourceId, kind);
    const std::vector<QVariantMap> own = CConstructionLayers::Rows(project.Name(), projectId, kind);
    if (copied.size() != own.size())
        return false;
    for (size_t i = 0; i < copied.size(); ++i)
        if (!SameRow(copied[i], own[i]))
            return false;
    return true;
}

CProjectRecordCopy::EChoice CProjectRecordCopy::Ask(int kind, int projectId, const QString& name)
{
    const bool construction = kind >= 0 && LibraryShape(kind) == 0;
    const QString what = construction || kind < 0 ? QStringLiteral("材料") : LibraryName(kind);
    const QString title = construction ? QStringLiteral("工程材料中已经存在该材料")
                                       : QStringLiteral("工程中已经存在该%1").arg(what);
    constexpr int kKeep = 2;
    const int answer = CTool::Current().Select(
        title,
        {QStringLiteral("覆盖已有工程%1").arg(what), QStringLiteral("新增工程%1").arg(what),
         QStringLiteral("使用原工程%1").arg(what)},
        kKeep);
    if (answer == 1)
        return EChoice::AddNew;
    if (answer == kKeep)
        return EChoice::KeepProject;
    if (answer != 0)
        return EChoice::Cancel;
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
