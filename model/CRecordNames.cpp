#include "model/CRecordNames.h"

#include "model/CFieldRanges.h"
#include "model/NameTables.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CWaitingValues.h"
#include "platform/core/Exception.h"

#include <QStringList>

namespace {
const QString kProjectSummary = QStringLiteral("工程概况");

// The fields of 工程概况 by the captions its dialog shows them with.
QString SummaryCaption(const QString& column)
{
    static const struct
    {
        const char* column;
        const char* caption;
    } captions[] = {{"ProjectName", "工程名称"}, {"ProjectNumber", "工程编号"}, {"Owner", "建设单位"},
                    {"Designer", "计算人"},      {"Checker", "校对人"},         {"Examiner", "审定人"},
                    {"DesignDate", "日期"},      {"Unit", "计算单位"}};
    for (const auto& caption : captions)
        if (column.compare(QLatin1String(caption.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(caption.caption);
    return QString();
}

// The element type whose elements the table holds; -1 for none.
int ElementTypeOf(const QString& table)
{
    for (int type = 1; type < ElementTypeCount; ++type)
        if (table.compare(ElementTableName(type), Qt::CaseInsensitive) == 0)
            return type;
    return -1;
}

// The captions of the tree's nodes from the building down to the element's own; empty where the
// tree holds no node of it. A disabled node's image is its type's plus 30.
QStringList TreePath(const QString& connection, int type, qint64 elementId)
{
    CDbQuery query(connection);
    query.SetSQL({QStringLiteral("select f_parentid, f_caption from tbl_tree where f_elementid = ? and f_imageindex in (?, ?)"),
                  {elementId, type, type + 30}});
    query.Open();
    if (query.RecordCount() == 0)
        return {};
    QStringList path{query.AsString(QStringLiteral("f_caption"))};
    int parent = query.AsInt(QStringLiteral("f_parentid"));
    // A tree holds few levels; a damaged one that loops ends all the same.
    for (int depth = 0; parent > 0 && depth < 16; ++depth) {
        query.SetSQL({QStringLiteral("select f_parentid, f_caption, f_level from tbl_tree where f_nodeid = ?"), {parent}});
        query.Open();
        if (query.RecordCount() == 0 || query.AsInt(QStringLiteral("f_level")) <= 0)
            break;
        path.prepend(query.AsString(QStringLiteral("f_caption")));
        parent = query.AsInt(QStringLiteral("f_parentid"));
    }
    return path;
}
} // namespace

QString CRecordNames::Table(const QString& table)
{
    if (table.compare(QLatin1String("ProjectParameter"), Qt::CaseInsensitive) == 0)
        return kProjectSummary;
    return TableCaption(table);
}

QString CRecordNames::Column(const QString& table, const QString& column)
{
    if (table.compare(QLatin1String("ProjectParameter"), Qt::CaseInsensitive) == 0)
        if (const QString caption = SummaryCaption(column); !caption.isEmpty())
            return caption;
    return CFieldRanges::CaptionOf(column, table);
}

QString CRecordNames::Record(const QString& connection, const QString& table, qint64 rowId)
{
    if (table.compare(QLatin1String("ProjectParameter"), Qt::CaseInsensitive) == 0)
        return kProjectSummary;
    const int type = ElementTypeOf(table);
    if (type < 0)
        return QString();
    QStringList path;
    try {
        path = TreePath(connection, type, rowId);
    } catch (const Exception&) {
        // A file without a tree (a library) names the record by its table and name.
        return QString();
    }
    if (path.isEmpty())
        return QString();
    path.last() = QStringLiteral("%1“%2”").arg(ElementTypeName(type), path.last());
    return path.join(QStringLiteral(" › "));
}

void CRecordNames::Install()
{
    CWaitingValues::SetNames({&CRecordNames::Table, &CRecordNames::Column, &CRecordNames::Record});
}
