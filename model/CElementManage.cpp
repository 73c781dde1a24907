#include "model/CElementManage.h"

#include "model/CRoom.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <algorithm>
#include <limits>

namespace {
// The largest element ID of the table ever handed out, kept in the project so that an ID whose row
// was deleted is never given again: another element may still name it (an adjacent room). A
// project without the key, or with a value that is no usable ID, has none.
QString IdMarkKey(const QString& table)
{
    return QStringLiteral("ElementIDMark_") + table;
}

int ReadIdMark(CDbQuery& query, const QString& table)
{
    OpenQueryGuarded(query, {QStringLiteral("select f_value from tbl_registry where f_key = ?"), {IdMarkKey(table)}});
    bool ok = false;
    const int mark = query.Eof() ? 0 : query.Field(0).toString().trimmed().toInt(&ok);
    return ok && mark > 0 && mark < std::numeric_limits<int>::max() / 2 ? mark : 0;
}

void WriteIdMark(CDbQuery& query, const QString& table, int id)
{
    const QString key = IdMarkKey(table);
    if (ExecQueryGuarded(query, {QStringLiteral("update tbl_registry set f_value = ? where f_key = ?"),
                                 {QString::number(id), key}}) == 0)
        ExecQueryGuarded(query, {QStringLiteral("insert into tbl_registry (f_key, f_value) values (?, ?)"),
                                 {key, QString::number(id)}});
}

bool HasIdMark(CDbQuery& query, const QString& table)
{
    OpenQueryGuarded(
        query, {QStringLiteral("select count(*) from tbl_registry where f_key = ?"), {IdMarkKey(table)}});
    return query.Field(0).toInt() > 0;
}

int QueryMax(CDbQuery& query, const CSQLStatement& statement)
{
    OpenQueryGuarded(query, statement);
    return query.Eof() ? 0 : query.Field(0).toInt();
}

// The tables that have a column of the name.
QStringList TablesWithColumn(CDbQuery& query, const QString& column)
{
    OpenQueryGuarded(query, {QStringLiteral("select m.name from sqlite_master m, pragma_table_info(m.name) c "
                                            "where m.type = 'table' and c.name = ? collate nocase"),
                             {column}});
    QStringList tables;
    for (query.First(); !query.Eof(); query.Next())
        tables << query.Field(0).toString();
    return tables;
}
} // namespace

int SElementTypeInfo::NewElementId()
{
    // Not the data module's scratch queries: the caller may be reading one of them.
    CDbQuery query(TDM_Project::Current().ProjectCon);
    if (LastElementId == -1) {
        OpenQueryGuarded(query, {QStringLiteral("select max(ID) from %1").arg(Name)});
        const int max = query.Eof() ? 0 : query.Field(0).toInt();
        LastElementId = std::max(max + 1, ReadIdMark(query, Name));
    } else {
        // Another running copy on the project hands out IDs from the same mark.
        LastElementId = std::max(LastElementId, ReadIdMark(query, Name));
    }
    ++LastElementId;
    WriteIdMark(query, Name, LastElementId);
    return LastElementId;
}

int SElementTypeInfo::UsedByDesignType(int designType) const
{
    const int flags[] = {IsACLoadSimpleEstimation, IsACLoadItemsEstimation,    IsACLoadIntelligentEstimation,
                         IsACLoadCalculation,      IsACLoadMonthlyCalculation, IsACLoadDailyCalculation,
                         IsHeatingLoadCalculation};
    if (designType < 0 || designType > 8)
        return 0;
    return flags[designType < 6 ? designType : 6];
}

void CElementManage::LoadElementTypes(CDbQuery& query)
{
    if (CTool::OpenQuery(query, {QStringLiteral("select * from ElementBasePerformance ")}) <= 0)
        return;
    for (query.First(); !query.Eof(); query.Next()) {
        const int index = query.AsInt(QStringLiteral("TypeIndex"));
        // A row outside the known codes has no slot; the shipped table has none.
        if (index < 0 || index >= TypeCount)
            continue;
        SElementTypeInfo& row = m_rows[index];
        row.Name = query.AsString(QStringLiteral("Name")).left(99);
        row.Remark = query.AsString(QStringLiteral("Remark")).left(99);
        row.DisEnabledImageIndex = query.AsInt(QStringLiteral("DisEnabledImageIndex"));
        row.ParentTypeIndex = query.AsInt(QStringLiteral("ParentTypeIndex"));
        row.IsACLoadSimpleEstimation = query.AsInt(QStringLiteral("IsACLoadSimpleEstimation"));
        row.IsACLoadItemsEstimation = query.AsInt(QStringLiteral("IsACLoadItemsEstimation"));
        row.IsACLoadIntelligentEstimation = query.AsInt(QStringLiteral("IsACLoadIntelligentEstimation"));
        row.IsACLoadCalculation = query.AsInt(QStringLiteral("IsACLoadCalculation"));
        row.IsACLoadMonthlyCalculation = query.AsInt(QStringLiteral("IsACLoadMonthlyCalculation"));
        row.IsACLoadDailyCalculation = query.AsInt(QStringLiteral("IsACLoadDailyCalculation"));
        row.IsHeatingLoadCalculation = query.AsInt(QStringLiteral("IsHeatingLoadCalculation"));
        row.TypeIndex = index;
    }
}

SElementTypeInfo& CElementManage::Info(int type)
{
    static SElementTypeInfo none;
    if (type < 0 || type >= TypeCount) {
        none = SElementTypeInfo();
        return none;
    }
    return m_rows[type];
}

void CElementManage::ResetElementIds()
{
    for (SElementTypeInfo& row : m_rows)
        row.LastElementId = -1;
}

void CElementManage::MarkElementIds(CDbQuery& query)
{
    const QStringList tables = TablesWithColumn(query, QStringLiteral("ID"));
    const QStringList adjacentRoomTables = TablesWithColumn(query, QStringLiteral("AdjacentRoomID"));
    const auto largest = [&query](const QString& column, const QString& table) {
        return QueryMax(query,
                        CSQLStatement(QStringLiteral("select max(%1) from \"%2\"").arg(column, table)));
    };
    for (int type = 1; type < TypeCount; ++type) {
        const QString table = m_rows[type].Name;
        if (!tables.contains(table, Qt::CaseInsensitive) || HasIdMark(query, table))
            continue;
        int mark =
            std::max(largest(QStringLiteral("ID"), table),
                     QueryMax(query, {"select max(f_elementid) from tbl_tree where f_imageindex in (?, ?)",
                                      {type, type + 30}}));
        if (type == CRoom::TypeCode)
            for (const QString& other : adjacentRoomTables)
                mark = std::max(mark, largest(QStringLiteral("AdjacentRoomID"), other));
        if (mark > 0)
            WriteIdMark(query, table, mark);
    }
}

int CElementManage::ImageIndexToType(int imageIndex)
{
    if (imageIndex > 60)
        return -1;
    return imageIndex <= 30 ? imageIndex : imageIndex - 30;
}

QString GetElementTableName(int type)
{
    // Before the registry is loaded (tests, tools) the shipped names serve.
    if (CElementManage::Exists()) {
        const QString name = CElementManage::Current().Info(type).Name;
        if (!name.isEmpty())
            return name;
    }
    return ElementTableName(type);
}
