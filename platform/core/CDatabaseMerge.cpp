#include "platform/core/CDatabaseMerge.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"

#include <QUuid>

#include <algorithm>

namespace {
// Their rows are versions, moved by the schema upgrade alone.
bool IsVersionTable(const QString& table)
{
    return table.compare(QLatin1String("tbl_sysversion"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("tbl_registry"), Qt::CaseInsensitive) == 0;
}

QVariantList Column(CDbQuery& query, const CSQLStatement& statement)
{
    query.SetSQL(statement);
    query.Open();
    QVariantList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.Field(0);
    return values;
}

QVariant Scalar(CDbQuery& query, const CSQLStatement& statement)
{
    return Column(query, statement).value(0);
}

int Exec(CDbQuery& query, const CSQLStatement& statement)
{
    query.SetSQL(statement);
    return query.ExecSQL();
}

QStringList Tables(CDbQuery& query, const QString& schema)
{
    QStringList tables;
    for (const QVariant& name : Column(query, QStringLiteral("select name from %1.sqlite_master where type = 'table' "
                                                             "and name not like 'sqlite\\_%' escape '\\'")
                                                  .arg(schema)))
        tables << name.toString();
    return tables;
}

QStringList Columns(CDbQuery& query, const QString& schema, const QString& table)
{
    QStringList columns;
    for (const QVariant& name :
         Column(query, {QStringLiteral("select name from pragma_table_info(?, ?) order by cid"), {table, schema}}))
        columns << name.toString();
    return columns;
}

bool Contains(const QStringList& list, const QString& name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

QString Version(CDbQuery& query, const QString& schema)
{
    if (!Contains(Tables(query, schema), QStringLiteral("tbl_sysversion")))
        return QString();
    return Scalar(query, QStringLiteral("select f_value from %1.tbl_sysversion where f_key = 'sysversion'").arg(schema))
        .toString();
}

bool UniqueIn(CDbQuery& query, const QString& schema, const QString& table, const QString& column)
{
    const QString quoted = QuoteSqlName(column);
    return Scalar(query, QStringLiteral("select count(*) = count(distinct %1) and count(*) = count(%1) from %2.%3")
                             .arg(quoted, schema, QuoteSqlName(table)))
        .toBool();
}

// The columns that find a record: the primary key, a unique index, the first column when it names
// each record once, else none (every value counts).
QStringList KeyColumns(CDbQuery& query, const QString& table, const QStringList& common)
{
    QStringList key;
    query.SetSQL({QStringLiteral("select name from pragma_table_info(?, 'inst') where pk > 0 order by pk"), {table}});
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        key << query.Field(0).toString();
    if (key.isEmpty()) {
        for (const QVariant& index : Column(query, {QStringLiteral("select name from pragma_index_list(?, 'inst') "
                                                                   "where \"unique\" = 1 order by seq"),
                                                    {table}})) {
            QStringList columns;
            for (const QVariant& name : Column(query, {QStringLiteral("select name from pragma_index_info(?, 'inst') "
                                                                      "order by seqno"),
                                                       {index}}))
                columns << name.toString();
            if (!columns.isEmpty() && !columns.contains(QString())) {
                key = columns;
                break;
            }
        }
    }
    if (key.isEmpty() && !common.isEmpty() && UniqueIn(query, QStringLiteral("inst"), table, common.first()) &&
        UniqueIn(query, QStringLiteral("base"), table, common.first()))
        key << common.first();
    for (const QString& column : key)
        if (!Contains(common, column))
            return {};
    return key;
}

// "a.`x`,a.`y`", or the bare names without an alias.
QString Names(const QString& alias, const QStringList& columns)
{
    QStringList parts;
    for (const QString& column : columns)
        parts << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QuoteSqlName(column);
    return parts.join(QLatin1Char(','));
}

QString Row(const QString& alias, const QStringList& columns)
{
    return QLatin1Char('(') + Names(alias, columns) + QLatin1Char(')');
}

void MergeTable(CDbQuery& query, const QString& table, CDatabaseMerge::SResult& result)
{
    QStringList common = Columns(query, QStringLiteral("main"), table);
    const QStringList installed = Columns(query, QStringLiteral("inst"), table);
    const QStringList base = Columns(query, QStringLiteral("base"), table);
    common.erase(std::remove_if(common.begin(), common.end(),
                                [&](const QString& c) { return !Contains(installed, c) || !Contains(base, c); }),
                 common.end());
    if (common.isEmpty())
        return;
    const QString name = QuoteSqlName(table);
    const QStringList key = KeyColumns(query, table, common);
    // Keys compare with "=", whole records with "is" (a null equals a null).
    const auto same = [&](const QString& a, const QString& b) {
        return key.isEmpty() ? Row(a, common) + QStringLiteral(" is ") + Row(b, common)
                             : Row(a, key) + QStringLiteral(" = ") + Row(b, key);
    };
    // New in the installation, and not a record the user deleted; and where the user's copy
    // holds its key.
    const QString fresh = QStringLiteral("from inst.%1 i where not exists (select 1 from base.%1 b where %2)")
                              .arg(name, same(QStringLiteral("b"), QStringLiteral("i")));
    const QString taken =
        QStringLiteral("exists (select 1 from main.%1 m where %2)").arg(name, same(QStringLiteral("m"), QStringLiteral("i")));
    if (!key.isEmpty()) {
        // Held under the same key with other values: the user's own record stays.
        query.SetSQL(QStringLiteral("select %1 %2 and %3 and not exists (select 1 from main.%4 m where %5 is %6)")
                         .arg(Names(QStringLiteral("i"), key), fresh, taken, name, Row(QStringLiteral("m"), common),
                              Row(QStringLiteral("i"), common)));
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList values;
            for (int i = 0; i < query.FieldCount(); ++i)
                values << query.Field(i).toString();
            result.Clashes << QStringLiteral("%1：%2").arg(table, values.join(QLatin1Char('/')));
        }
    }
    result.Added += Exec(query, QStringLiteral("insert into main.%1 (%2) select %3 %4 and not %5")
                                    .arg(name, Names(QString(), common), Names(QStringLiteral("i"), common), fresh, taken));
    QStringList values;
    for (const QString& column : common)
        if (!Contains(key, column))
            values << column;
    if (key.isEmpty() || values.isEmpty())
        return;
    // Changed by the installation where the user's copy still holds the base's values.
    result.Updated += Exec(
        query, QStringLiteral("update main.%1 as u set %2 = (select %3 from inst.%1 i where %4) where exists "
                              "(select 1 from base.%1 b join inst.%1 i on %5 where %6 and %7 is not %8 and %9 is %7)")
                   .arg(name, Row(QString(), values), Names(QStringLiteral("i"), values),
                        same(QStringLiteral("i"), QStringLiteral("u")), same(QStringLiteral("b"), QStringLiteral("i")),
                        same(QStringLiteral("b"), QStringLiteral("u")), Row(QStringLiteral("b"), values),
                        Row(QStringLiteral("i"), values), Row(QStringLiteral("u"), values)));
}
} // namespace

CDatabaseMerge::SResult CDatabaseMerge::Merge(const QString& userPath, const QString& basePath,
                                              const QString& installedPath)
{
    SResult result;
    CDbConnection connection(QStringLiteral("merge-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connection.Open(userPath);
    CDbQuery query(connection);
    Exec(query, {QStringLiteral("attach database ? as base"), {basePath}});
    Exec(query, {QStringLiteral("attach database ? as inst"), {installedPath}});
    if (Version(query, QStringLiteral("main")) != Version(query, QStringLiteral("inst"))) {
        result.Deferred = true;
        return result;
    }
    const QStringList own = Tables(query, QStringLiteral("main"));
    const QStringList base = Tables(query, QStringLiteral("base"));
    CDbTransaction transaction(connection);
    for (const QString& table : Tables(query, QStringLiteral("inst")))
        if (Contains(own, table) && Contains(base, table) && !IsVersionTable(table))
            MergeTable(query, table, result);
    transaction.Commit();
    return result;
}

void CDatabaseMerge::NumberApart(const QString& userPath)
{
    CDbConnection connection(QStringLiteral("number-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connection.Open(userPath);
    CDbQuery query(connection);
    if (Scalar(query, QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'")).toInt() == 0)
        return;
    Exec(query, {QStringLiteral("update sqlite_sequence set seq = ? where seq < ?"),
                 {UserNumbersFrom - 1, UserNumbersFrom - 1}});
}
