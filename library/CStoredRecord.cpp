#include "library/CStoredRecord.h"

#include "library/CConstructionLayers.h"
#include "model/NameTables.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

namespace {
// Columns that say where a row came from, not what it holds.
bool Bookkeeping(const QString& folded)
{
    return folded == QLatin1String("id") || folded == QLatin1String("old_id") ||
           folded == QLatin1String("structid");
}

// An empty text or blob holds nothing, as NULL does: both show as an empty box.
bool HoldsNothing(const QVariant& v)
{
    const int type = v.metaType().id();
    return v.isNull() || ((type == QMetaType::QString || type == QMetaType::QByteArray) && v.toByteArray().isEmpty());
}

bool SameValue(const QVariant& a, const QVariant& b)
{
    if (HoldsNothing(a) && HoldsNothing(b))
        return true;
    if (a.isNull() || b.isNull())
        return false;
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
} // namespace

QVariantMap CStoredRecord::RowOf(const CDbQuery& query)
{
    QVariantMap row;
    for (int f = 0; f < query.FieldCount(); ++f)
        row.insert(query.FieldNames().at(f).toCaseFolded(), query.Field(f));
    return row;
}

CStoredRecord CStoredRecord::Read(const QString& connection, const QString& table, int id, int kind)
{
    CStoredRecord record;
    CDbQuery query(connection);
    OpenQueryGuarded(query,
                     CSQLStatement(QStringLiteral("select * from \"%1\" where ID = ?").arg(table), {id}));
    if (query.RecordCount() > 0)
        record.Row = RowOf(query);
    if (kind >= 0 && LibraryShape(kind) == 0)
        record.Layers = CConstructionLayers::Rows(connection, id, kind);
    return record;
}

bool CStoredRecord::SameRow(const QVariantMap& a, const QVariantMap& b)
{
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!Bookkeeping(it.key()) && b.contains(it.key()) && !SameValue(it.value(), b.value(it.key())))
            return false;
    return true;
}

bool CStoredRecord::SameLayers(const std::vector<QVariantMap>& a, const std::vector<QVariantMap>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameRow(a[i], b[i]))
            return false;
    return true;
}

bool CStoredRecord::operator==(const CStoredRecord& other) const
{
    return SameRow(Row, other.Row) && SameRow(other.Row, Row) && SameLayers(Layers, other.Layers);
}
