#include "library/CConstructionLayers.h"

#include "library/CHvacData.h"
#include "model/NameTables.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "upgrade/CSQLMaker.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace {
const QString kLayerTable = QStringLiteral("Material_detail");

// The layer table's columns in the database; none when it has no such table.
QStringList LayerColumns(const QString& connection)
{
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("pragma table_info(%1)").arg(kLayerTable)));
    QStringList columns;
    for (query.First(); !query.Eof(); query.Next())
        columns << query.AsString(QStringLiteral("name"));
    return columns;
}
} // namespace

int CConstructionLayers::KindOfTable(const QString& table)
{
    for (int kind = 0; kind < LibraryKindCount; ++kind)
        if (LibraryShape(kind) == 0 && LibraryTableName(kind).compare(table, Qt::CaseInsensitive) == 0)
            return kind;
    return -1;
}

void CConstructionLayers::Copy(const QString& source, int sourceId, const QString& target, int targetId, int kind)
{
    if (kind < 0 || (source == target && sourceId == targetId))
        return;
    const QStringList targetColumns = LayerColumns(target);
    if (LayerColumns(source).isEmpty() || targetColumns.isEmpty())
        return;
    const std::vector<QVariantMap> layers = Rows(source, sourceId, kind);

    // The copies get IDs of their own; every other column both tables have is taken as it is.
    QStringList names;
    for (const QString& column : targetColumns) {
        const QString folded = column.toCaseFolded();
        if (folded != QLatin1String("id") && (folded == QLatin1String("structid") || layers.empty() ||
                                              layers.front().contains(folded)))
            names << column;
    }
    CSavepoint transaction(target);
    CDbQuery write(target);
    ExecQueryGuarded(write, CSQLStatement(QStringLiteral("delete from %1 where StructID = ? and Type = ?").arg(kLayerTable),
                                          {targetId, kind}));
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(kLayerTable, names.join(QLatin1Char(',')),
                                    QStringLiteral("?,").repeated(names.size()).chopped(1));
    for (const QVariantMap& layer : layers) {
        QVariantList values;
        for (const QString& column : names)
            values << (column.compare(QLatin1String("StructID"), Qt::CaseInsensitive) == 0
                           ? QVariant(targetId)
                           : layer.value(column.toCaseFolded()));
        ExecQueryGuarded(write, CSQLStatement(insert, values));
    }
    transaction.Commit();
}

std::vector<QVariantMap> CConstructionLayers::Rows(const QString& connection, int id, int kind)
{
    std::vector<QVariantMap> layers;
    const QStringList columns = LayerColumns(connection);
    if (columns.isEmpty())
        return layers;
    CDbQuery read(connection);
    OpenQueryGuarded(read, CSQLStatement(QStringLiteral("select * from %1 where StructID = ? and Type = ? order by ItemIndex")
                                             .arg(kLayerTable),
                                         {id, kind}));
    for (read.First(); !read.Eof(); read.Next()) {
        QVariantMap row;
        for (const QString& column : columns)
            row.insert(column.toCaseFolded(), read.FieldByName(column));
        layers.push_back(row);
    }
    return layers;
}

std::vector<SWallLayer> CConstructionLayers::Read(const QString& connection, int id, int kind)
{
    std::vector<SWallLayer> layers;
    if (LayerColumns(connection).isEmpty())
        return layers;
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select Name,ComType,deta,lamda,pho,cp,Multiplier from %1 "
                                                         "where StructID = ? and Type = ? order by ItemIndex")
                                              .arg(kLayerTable),
                                          {id, kind}));
    for (; !query.Eof(); query.Next()) {
        const QVariant multiplier = query.FieldByName(QStringLiteral("Multiplier"));
        layers.push_back({query.AsString(QStringLiteral("Name")), query.AsInt(QStringLiteral("ComType")),
                          query.AsDouble(QStringLiteral("deta")), query.AsDouble(QStringLiteral("lamda")),
                          multiplier.isNull() ? 1.0 : multiplier.toDouble(), query.AsDouble(QStringLiteral("pho")),
                          query.AsDouble(QStringLiteral("cp"))});
    }
    return layers;
}

namespace {
QStringList InsulationNames(const std::vector<SWallLayer>& layers)
{
    QStringList names;
    for (const SWallLayer& layer : layers)
        if (layer.ComType == 0 && layer.Lambda * layer.Multiplier <= kInsulationConductivity &&
            !names.contains(layer.Name))
            names << layer.Name;
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}
} // namespace

QString CConstructionLayers::InsulationOf(const std::vector<SWallLayer>& layers)
{
    return InsulationNames(layers).join(QStringLiteral("、"));
}

void CConstructionLayers::SFollowed::StoreIn(CHvacData& bag) const
{
    if (HasParameters)
        Parameters.StoreIn(bag);
    if (HasInsulation) {
        QString text = Insulation;
        bag.ExchangeValue(QStringLiteral("InsulationMaterials"), text, true);
    }
}

CConstructionLayers::SFollowed CConstructionLayers::FollowLayers(const QString& connection, int id, int kind,
                                                                 const std::vector<SWallLayer>& before)
{
    const std::vector<SWallLayer> layers = Read(connection, id, kind);
    SFollowed followed;
    const QString table = LibraryTableName(kind);
    CDbQuery query(connection);
    if (!layers.empty()) {
        followed.Parameters = ComputeWallParameters(layers);
        followed.HasParameters = true;
        followed.Parameters.WriteRow(query, table, id);
    }
    // Only a change of the insulation itself replaces the text, which may say it in the user's words.
    if (Sorted(InsulationNames(layers)) != Sorted(InsulationNames(before))) {
        followed.HasInsulation = true;
        followed.Insulation = InsulationOf(layers);
        CSQLMaker maker(table);
        maker.AddSQLField(QStringLiteral("InsulationMaterials"), followed.Insulation, true);
        ExecQueryGuarded(query, maker.MakeUpdateSQL(QStringLiteral(" where ID = ?"), {id}));
    }
    return followed;
}
