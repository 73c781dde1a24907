#include "platform/core/CDatabaseMerge.h"

#include "platform/core/CDataNotice.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CMergeRules.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <algorithm>

namespace {
// Their rows are versions, moved by the schema upgrade alone.
bool IsVersionTable(const QString& table)
{
    return table.compare(QLatin1String("tbl_sysversion"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("tbl_registry"), Qt::CaseInsensitive) == 0;
}

QList<QVariantList> Rows(CDbQuery& query, const CSQLStatement& statement)
{
    query.SetSQL(statement);
    query.Open();
    QList<QVariantList> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QVariantList row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row << query.Field(i);
        rows << row;
    }
    return rows;
}

QVariantList Column(CDbQuery& query, const CSQLStatement& statement)
{
    QVariantList values;
    for (const QVariantList& row : Rows(query, statement))
        values << row.value(0);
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

bool ContainsAll(const QStringList& list, const QStringList& names)
{
    return std::all_of(names.begin(), names.end(), [&](const QString& name) { return Contains(list, name); });
}

QString Version(CDbQuery& query, const QString& schema)
{
    if (!Contains(Tables(query, schema), QStringLiteral("tbl_sysversion")))
        return QString();
    return Scalar(query, QStringLiteral("select f_value from %1.tbl_sysversion where f_key = 'sysversion'").arg(schema))
        .toString();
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

// No two records hold the same values in the columns, and none holds a null there.
bool UniqueIn(CDbQuery& query, const QString& schema, const QString& table, const QStringList& columns)
{
    QStringList notNull;
    for (const QString& column : columns)
        notNull << QuoteSqlName(column) + QStringLiteral(" is null");
    return Scalar(query, QStringLiteral("select not exists (select 1 from %1.%2 group by %3 having count(*) > 1) and "
                                        "not exists (select 1 from %1.%2 where %4)")
                             .arg(schema, QuoteSqlName(table), Names(QString(), columns), notNull.join(" or ")))
        .toBool();
}

QStringList PrimaryKey(CDbQuery& query, const QString& table)
{
    QStringList key;
    for (const QVariant& name : Column(query, {QStringLiteral("select name from pragma_table_info(?, 'inst') "
                                                              "where pk > 0 order by pk"),
                                               {table}}))
        key << name.toString();
    return key;
}

// The columns that find a record: the primary key, the columns the program finds it by, a unique
// index, the first column when it names each record once, else none (every value counts).
QStringList KeyColumns(CDbQuery& query, const QString& table, const QStringList& common,
                       const CMergeRules::STable* rule)
{
    const auto unique = [&](const QStringList& columns) {
        return ContainsAll(common, columns) && UniqueIn(query, QStringLiteral("inst"), table, columns);
    };
    QStringList key = PrimaryKey(query, table);
    if ((key.isEmpty() || (rule && rule->KeyIsRowNumber)) && rule && !rule->Names.isEmpty() && unique(rule->Names))
        key = rule->Names;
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
    if (key.isEmpty() && !common.isEmpty() && unique({common.first()}) &&
        UniqueIn(query, QStringLiteral("base"), table, {common.first()}))
        key << common.first();
    return ContainsAll(common, key) ? key : QStringList();
}

QString Joined(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts << value.toString();
    return texts.join(QLatin1Char('/'));
}

bool SameText(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].isNull() != b[i].isNull() || a[i].toString().compare(b[i].toString(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// One table's merge; the installation's records are taken through temp.fresh, the keys of those
// to add.
class CTableMerge
{
public:
    // linked: the schema under which each database a link names is attached.
    CTableMerge(CDbQuery& query, const QString& table, const CMergeRules& rules, bool hasBase,
                const QHash<QString, QString>& linked, CDatabaseMerge::SResult& result)
        : m_query(query), m_table(table), m_name(QuoteSqlName(table)), m_rules(rules), m_rule(rules.Find(table)),
          m_hasBase(hasBase), m_linked(linked), m_result(result)
    {
    }

    void Run()
    {
        m_common = Columns(m_query, QStringLiteral("main"), m_table);
        const QStringList installed = Columns(m_query, QStringLiteral("inst"), m_table);
        const QStringList base = Columns(m_query, QStringLiteral("base"), m_table);
        m_common.erase(std::remove_if(m_common.begin(), m_common.end(),
                                      [&](const QString& c) { return !Contains(installed, c) || !Contains(base, c); }),
                       m_common.end());
        if (m_common.isEmpty())
            return;
        m_key = KeyColumns(m_query, m_table, m_common, m_rule);
        if (m_rule && m_rule->KeyIsRowNumber && !m_key.isEmpty())
            for (const QString& number : PrimaryKey(m_query, m_table))
                if (!Contains(m_key, number))
                    m_common.removeAll(number);
        if (m_key.isEmpty()) {
            AddWholeRecords();
            return;
        }
        Exec(m_query, QStringLiteral("drop table if exists temp.fresh"));
        // New in the installation: not in the base, or left out last time.
        Exec(m_query, {QStringLiteral("create temp table fresh as select %1 from inst.%2 i where not exists "
                                      "(select 1 from base.%2 b where %3 = %4) or exists (select 1 from temp.prior p "
                                      "where p.tbl = ? collate nocase and p.json = json_array(%1))")
                           .arg(Names(QStringLiteral("i"), m_key), m_name, Row(QStringLiteral("b"), m_key),
                                Row(QStringLiteral("i"), m_key)),
                       {m_table}});
        Exec(m_query, QStringLiteral("create index temp.fresh_key on fresh (%1)").arg(Names(QString(), m_key)));
        // Before any is judged: the user's record under the key of one that goes with a record
        // left out is no clash, nor a record to name.
        for (const CMergeRules::SLink& link : m_rules.Links)
            LeaveOutReferrers(link);
        SettleKeysHeld();
        Exec(m_query, QStringLiteral("delete from temp.fresh as f where exists (select 1 from main.%1 m where %2 = %3)")
                          .arg(m_name, Row(QStringLiteral("m"), m_key), Row(QStringLiteral("f"), m_key)));
        LeaveOutNamesHeld();
        m_result.Added += Exec(m_query, QStringLiteral("insert into main.%1 (%2) select %3 from inst.%1 i where exists "
                                                       "(select 1 from temp.fresh f where %4 = %5)")
                                            .arg(m_name, Names(QString(), m_common), Names(QStringLiteral("i"), m_common),
                                                 Row(QStringLiteral("f"), m_key), Row(QStringLiteral("i"), m_key)));
        if (m_hasBase)
            UpdateUnchanged();
    }

private:
    QString Caption(const QVariantList& values) const { return Joined(values); }
    QString Kind() const { return m_rule && !m_rule->Kind.isEmpty() ? m_rule->Kind : m_table; }
    bool Named() const { return m_rule && !m_rule->Caption.isEmpty() && ContainsAll(m_common, m_rule->Caption); }
    QStringList Identity() const
    {
        if (!m_rule)
            return {};
        const QStringList identity = m_rule->Names.isEmpty() ? m_rule->Caption : m_rule->Names;
        return ContainsAll(m_common, identity) ? identity : QStringList();
    }
    QStringList CaptionColumns() const
    {
        return Named() ? m_rule->Caption : m_key;
    }
    // The records of the two aliases are one by their key.
    QString SameKey(const QString& a, const QString& b) const { return Row(a, m_key) + " = " + Row(b, m_key); }
    QString Where(const QString& alias) const
    {
        QStringList parts;
        for (const QString& column : m_key)
            parts << alias + QLatin1Char('.') + QuoteSqlName(column) + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" and "));
    }

    // Installed records left out, offered again next time: named for the user when phrase is
    // given, unless the last merge named it already as it is.
    void LeaveOut(const QVariantList& key, const QString& json, const QString& phrase)
    {
        const QString fingerprint = Fingerprint(key);
        QVariant row;
        if (const QStringList columns = LinkedColumns(); !columns.isEmpty()) {
            QStringList pairs;
            for (const QString& column : columns)
                pairs << QStringLiteral("'%1', i.%2").arg(QString(column).replace('\'', QStringLiteral("''")), QuoteSqlName(column));
            row = Scalar(m_query, {QStringLiteral("select json_object(%1) from inst.%2 i where %3")
                                       .arg(pairs.join(QLatin1Char(',')), m_name, Where(QStringLiteral("i"))),
                                   key});
        }
        Exec(m_query, {QStringLiteral("insert into temp.leftout (tbl, json, fingerprint, row) values (?, ?, ?, ?)"),
                       {m_table, json, fingerprint, row}});
        const bool namedBefore =
            Scalar(m_query, {QStringLiteral("select exists (select 1 from temp.prior p where p.tbl = ? collate nocase and "
                                            "p.json = ? and (p.fingerprint is null or p.fingerprint = ?))"),
                             {m_table, json, fingerprint}})
                .toBool();
        if (!phrase.isEmpty() && !namedBefore)
            m_result.Clashes << phrase;
        Exec(m_query, {QStringLiteral("delete from temp.fresh as f where %1").arg(Where(QStringLiteral("f"))), key});
    }

    // The installation's values of the record, to tell whether they changed since.
    QString Fingerprint(const QVariantList& key) const
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QVariantList& row :
             Rows(m_query, {QStringLiteral("select %1 from inst.%2 i where %3")
                                .arg(Names(QStringLiteral("i"), m_common), m_name, Where(QStringLiteral("i"))),
                            key}))
            for (const QVariant& value : row) {
                hash.addData(QByteArray::number(value.isNull() ? -1 : value.typeId()) + '\x1f');
                hash.addData(value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8());
                hash.addData(QByteArrayView("\x1e"));
            }
        return QString::fromLatin1(hash.result().toHex());
    }

    // The columns of this table that records of others refer to.
    QStringList LinkedColumns() const
    {
        QStringList columns;
        for (const CMergeRules::SLink& link : m_rules.Links)
            if (link.Target.compare(m_table, Qt::CaseInsensitive) == 0)
                for (const QString& column : link.TargetColumns)
                    if (Contains(m_common, column) && !Contains(columns, column))
                        columns << column;
        return columns;
    }

    // A record kept without a base where it is not known whether the user changed it.
    void KeepUnsure(const QVariantList& key, const QString& json, const QString& caption)
    {
        Exec(m_query, {QStringLiteral("insert into temp.unsure (tbl, json) values (?, ?)"), {m_table, json}});
        Exec(m_query, {QStringLiteral("delete from temp.fresh as f where %1").arg(Where(QStringLiteral("f"))), key});
        if (Named())
            m_result.Unsure << QStringLiteral("%1“%2”").arg(Kind(), caption);
        else
            ++m_unnamedUnsure;
    }

    // Fresh records whose key the user's copy holds with other values.
    void SettleKeysHeld()
    {
        const QStringList identity = Identity();
        const QStringList caption = CaptionColumns();
        const int k = m_key.size();
        const int c = caption.size();
        const int n = identity.size();
        const auto rows = Rows(m_query, QStringLiteral("select %1, json_array(%1), %2, %3, %4, %5 from inst.%6 i join "
                                                       "temp.fresh f on %7 = %8 join main.%6 m on %9 = %8 where %10 is "
                                                       "not %11")
                                            .arg(Names(QStringLiteral("i"), m_key), Names(QStringLiteral("i"), caption),
                                                 Names(QStringLiteral("m"), caption),
                                                 n ? Names(QStringLiteral("i"), identity) : QStringLiteral("0"),
                                                 n ? Names(QStringLiteral("m"), identity) : QStringLiteral("0"), m_name,
                                                 Row(QStringLiteral("f"), m_key), Row(QStringLiteral("i"), m_key),
                                                 Row(QStringLiteral("m"), m_key), Row(QStringLiteral("m"), m_common),
                                                 Row(QStringLiteral("i"), m_common)));
        for (const QVariantList& row : rows) {
            const QVariantList key = row.mid(0, k);
            const QString json = row.value(k).toString();
            const QString theirs = Caption(row.mid(k + 1, c));
            const QString mine = Caption(row.mid(k + 1 + c, c));
            const bool sameName = n > 0 && SameText(row.mid(k + 1 + 2 * c, n), row.mid(k + 1 + 2 * c + n, n));
            if (!m_hasBase && sameName) {
                // Without a base it cannot be told whether the user or an installation changed it.
                KeepUnsure(key, json, mine);
            } else if (m_rule && m_rule->MovesApart && k == 1) {
                MoveApart(key.first());
            } else if (!Named()) {
                LeaveOut(key, json, QString());
            } else if (sameName) {
                LeaveOut(key, json, QStringLiteral("%1“%2”（与您的同名）").arg(Kind(), theirs));
            } else {
                LeaveOut(key, json,
                         QStringLiteral("%1“%2”（编号%3已是您的“%4”）").arg(Kind(), theirs, Joined(key), mine));
            }
        }
        if (m_unnamedUnsure > 0)
            m_result.Unsure << QStringLiteral("%1的%2条记录").arg(Kind()).arg(m_unnamedUnsure);
    }

    // The names and keys the user's copy holds now, found by name as the program finds them.
    void IndexNames()
    {
        QStringList columns;
        for (const QString& column : m_rule->Names)
            columns << QuoteSqlName(column) + QStringLiteral(" collate nocase");
        for (const QString& column : m_key)
            if (!Contains(m_rule->Names, column))
                columns << QuoteSqlName(column);
        QStringList all = m_rule->Names;
        for (const QString& column : m_key)
            if (!Contains(all, column))
                all << column;
        Exec(m_query, QStringLiteral("drop table if exists temp.names"));
        Exec(m_query, QStringLiteral("create temp table names (%1)").arg(columns.join(QLatin1Char(','))));
        Exec(m_query, QStringLiteral("insert into temp.names (%1) select %1 from main.%2").arg(Names(QString(), all), m_name));
        Exec(m_query, QStringLiteral("create index temp.names_key on names (%1)").arg(Names(QString(), m_rule->Names)));
    }

    // The user's record gives up its number to the installation's; its children and the records of
    // the user's copy that refer to it follow it.
    void MoveApart(const QVariant& number)
    {
        const QString key = QuoteSqlName(m_key.first());
        const QVariant apart = Scalar(m_query, {QStringLiteral("select max(coalesce((select max(%1) from main.%2), 0), "
                                                               "coalesce((select max(%1) from inst.%2), 0), ?) + 1")
                                                    .arg(key, m_name),
                                                {CDatabaseMerge::UserNumbersFrom - 1}});
        if (!m_rule->ParentColumn.isEmpty())
            Exec(m_query, {QStringLiteral("update main.%1 set %2 = ? where %2 = ?").arg(m_name, QuoteSqlName(m_rule->ParentColumn)),
                           {apart, number}});
        for (const CMergeRules::SLink& link : m_rules.Links) {
            const QString schema = link.Database.isEmpty() ? QStringLiteral("main") : m_linked.value(link.Database.toLower());
            if (link.Target.compare(m_table, Qt::CaseInsensitive) != 0 || link.Columns.size() != 1 ||
                link.TargetColumns.size() != 1 || link.TargetColumns.first().compare(m_key.first(), Qt::CaseInsensitive) != 0 ||
                schema.isEmpty() || !Contains(Tables(m_query, schema), link.Table))
                continue;
            QStringList needed = link.Columns;
            if (!link.ConditionColumn.isEmpty())
                needed << link.ConditionColumn;
            if (!ContainsAll(Columns(m_query, schema, link.Table), needed))
                continue;
            QVariantList values{apart, number};
            QString condition;
            if (!link.ConditionColumn.isEmpty()) {
                condition = QStringLiteral(" and %1 = ?").arg(QuoteSqlName(link.ConditionColumn));
                values << link.ConditionValue;
            }
            Exec(m_query, {QStringLiteral("update %1.%2 set %3 = ? where %3 = ?%4")
                               .arg(schema, QuoteSqlName(link.Table), QuoteSqlName(link.Columns.first()), condition),
                           values});
        }
        Exec(m_query, {QStringLiteral("update main.%1 set %2 = ? where %2 = ?").arg(m_name, key), {apart, number}});
    }

    // Found by name: a fresh record whose name the user's copy holds under another key.
    void LeaveOutNamesHeld()
    {
        if (!m_rule || m_rule->Names.isEmpty() || !ContainsAll(m_common, m_rule->Names) ||
            Row(QString(), m_rule->Names).compare(Row(QString(), m_key), Qt::CaseInsensitive) == 0)
            return;
        const int k = m_key.size();
        const QStringList caption = CaptionColumns();
        IndexNames();
        const auto rows = Rows(m_query, QStringLiteral("select %1, json_array(%1), %2 from inst.%3 i join temp.fresh f on "
                                                       "%4 = %5 where exists (select 1 from temp.names m where %6 = %7)")
                                            .arg(Names(QStringLiteral("i"), m_key), Names(QStringLiteral("i"), caption),
                                                 m_name, Row(QStringLiteral("f"), m_key), Row(QStringLiteral("i"), m_key),
                                                 Row(QStringLiteral("m"), m_rule->Names),
                                                 Row(QStringLiteral("i"), m_rule->Names)));
        for (const QVariantList& row : rows)
            LeaveOut(row.mid(0, k), row.value(k).toString(),
                     QStringLiteral("%1“%2”（与您的同名）").arg(Kind(), Caption(row.mid(k + 1))));
    }

    // "exists (...)": the installation's record i refers through the link to a record left out;
    // empty when the link does not apply to the columns all three files hold.
    QString RefersToLeftOut(const CMergeRules::SLink& link, QVariantList& values) const
    {
        if (link.Table.compare(m_table, Qt::CaseInsensitive) != 0 || !link.Database.isEmpty() || link.Columns.isEmpty() ||
            link.Columns.size() != link.TargetColumns.size() || !ContainsAll(m_common, link.Columns) ||
            (!link.ConditionColumn.isEmpty() && !Contains(m_common, link.ConditionColumn)))
            return QString();
        values << link.Target;
        QString refers;
        for (int i = 0; i < link.Columns.size(); ++i) {
            refers += QStringLiteral(" and json_extract(o.row, ?) = i.%1").arg(QuoteSqlName(link.Columns[i]));
            values << QStringLiteral("$.\"%1\"").arg(link.TargetColumns[i]);
        }
        if (!link.ConditionColumn.isEmpty()) {
            refers += QStringLiteral(" and i.%1 = ?").arg(QuoteSqlName(link.ConditionColumn));
            values << link.ConditionValue;
        }
        return QStringLiteral("exists (select 1 from temp.leftout o where o.tbl = ? collate nocase%1)").arg(refers);
    }

    // A fresh record that refers to a record left out would find the user's record, or none.
    void LeaveOutReferrers(const CMergeRules::SLink& link)
    {
        QVariantList values;
        const QString refers = RefersToLeftOut(link, values);
        if (refers.isEmpty())
            return;
        const CMergeRules::STable* target = m_rules.Find(link.Target);
        // Named where the record it refers to is not.
        const bool named = Named() && !(target && !target->Caption.isEmpty());
        const int k = m_key.size();
        const QStringList caption = CaptionColumns();
        const auto rows = Rows(m_query, {QStringLiteral("select %1, json_array(%1), %2 from inst.%3 i join temp.fresh f on "
                                                        "%4 = %5 where %6")
                                             .arg(Names(QStringLiteral("i"), m_key), Names(QStringLiteral("i"), caption),
                                                  m_name, Row(QStringLiteral("f"), m_key), Row(QStringLiteral("i"), m_key),
                                                  refers),
                                         values});
        const QString targetKind = target && !target->Kind.isEmpty() ? target->Kind : link.Target;
        for (const QVariantList& row : rows)
            LeaveOut(row.mid(0, k), row.value(k).toString(),
                     named ? QStringLiteral("%1“%2”（它用到的%3编号已是您的）").arg(Kind(), Caption(row.mid(k + 1)), targetKind)
                           : QString());
    }

    // Changed by the installation where the user's copy still holds the base's values, unless the
    // new name is another record's.
    void UpdateUnchanged()
    {
        QStringList values;
        for (const QString& column : m_common)
            if (!Contains(m_key, column))
                values << column;
        if (values.isEmpty())
            return;
        QString nameFree;
        if (m_rule && !m_rule->Names.isEmpty() && ContainsAll(m_common, m_rule->Names)) {
            IndexNames();
            nameFree = QStringLiteral(" and not exists (select 1 from temp.names n where %1 = %2 and %3 <> %4)")
                           .arg(Row(QStringLiteral("n"), m_rule->Names), Row(QStringLiteral("i"), m_rule->Names),
                                Row(QStringLiteral("n"), m_key), Row(QStringLiteral("u"), m_key));
        }
        // A record left out is the user's own, whatever the installation's under its key.
        const QString notLeftOut = QStringLiteral(" and not exists (select 1 from temp.leftout o where o.tbl = ? collate "
                                                  "nocase and o.json = json_array(%1))")
                                       .arg(Names(QStringLiteral("u"), m_key));
        m_result.Updated += Exec(
            m_query, {QStringLiteral("update main.%1 as u set %2 = (select %3 from inst.%1 i where %4) where exists "
                                     "(select 1 from base.%1 b join inst.%1 i on %5 where %6 and %7 is not %8 and %9 is %7%10)%11")
                          .arg(m_name, Row(QString(), values), Names(QStringLiteral("i"), values),
                               SameKey(QStringLiteral("i"), QStringLiteral("u")), SameKey(QStringLiteral("b"), QStringLiteral("i")),
                               SameKey(QStringLiteral("b"), QStringLiteral("u")), Row(QStringLiteral("b"), values),
                               Row(QStringLiteral("i"), values), Row(QStringLiteral("u"), values), nameFree, notLeftOut),
                      {m_table}});
        NameChangesNotTaken(values);
    }

    // Records both the user and the installation changed keep the user's values: the installation's
    // change is named, as a correction the user would otherwise never hear of. A record kept without
    // a base is not called the user's change.
    void NameChangesNotTaken(const QStringList& values)
    {
        const QStringList caption = CaptionColumns();
        // A record left out is the user's own, not a change of the installation's.
        const auto rows = Rows(m_query, {QStringLiteral("select %1, exists (select 1 from temp.unsure p where p.tbl = ? "
                                                        "collate nocase and p.json = json_array(%2)) from base.%3 b join "
                                                        "inst.%3 i on %4 join main.%3 u on %5 where %6 is not %7 and %8 is "
                                                        "not %6 and %8 is not %7 and not exists (select 1 from temp.leftout "
                                                        "o where o.tbl = ? collate nocase and o.json = json_array(%2))")
                                             .arg(Names(QStringLiteral("u"), caption), Names(QStringLiteral("u"), m_key),
                                                  m_name, SameKey(QStringLiteral("b"), QStringLiteral("i")),
                                                  SameKey(QStringLiteral("b"), QStringLiteral("u")),
                                                  Row(QStringLiteral("b"), values), Row(QStringLiteral("i"), values),
                                                  Row(QStringLiteral("u"), values)),
                                         {m_table, m_table}});
        int changed = 0;
        int unsure = 0;
        for (const QVariantList& row : rows) {
            const bool known = !row.value(caption.size()).toBool();
            ++(known ? changed : unsure);
            if (Named() && known)
                m_result.Clashes << QStringLiteral("%1“%2”（您改过，新安装对它的更改）").arg(Kind(), Caption(row.mid(0, caption.size())));
            else if (Named())
                m_result.Unsure << QStringLiteral("%1“%2”").arg(Kind(), Caption(row.mid(0, caption.size())));
        }
        if (!Named() && changed > 0)
            m_result.Clashes << QStringLiteral("%1的%2条记录（您改过，新安装对它们的更改）").arg(Kind()).arg(changed);
        if (!Named() && unsure > 0)
            m_result.Unsure << QStringLiteral("%1的%2条记录").arg(Kind()).arg(unsure);
    }

    // Without a key: a record new to the installation that the user's copy does not hold, unless
    // it goes with a record left out.
    void AddWholeRecords()
    {
        const auto same = [&](const QString& a, const QString& b) { return Row(a, m_common) + " is " + Row(b, m_common); };
        QVariantList values;
        QString notReferring;
        for (const CMergeRules::SLink& link : m_rules.Links)
            if (const QString refers = RefersToLeftOut(link, values); !refers.isEmpty())
                notReferring += QStringLiteral(" and not ") + refers;
        m_result.Added += Exec(m_query, {QStringLiteral("insert into main.%1 (%2) select %3 from inst.%1 i where not exists "
                                                        "(select 1 from base.%1 b where %4) and not exists (select 1 from "
                                                        "main.%1 m where %5)%6")
                                             .arg(m_name, Names(QString(), m_common), Names(QStringLiteral("i"), m_common),
                                                  same(QStringLiteral("b"), QStringLiteral("i")),
                                                  same(QStringLiteral("m"), QStringLiteral("i")), notReferring),
                                         values});
    }

    CDbQuery& m_query;
    QString m_table;
    QString m_name;
    const CMergeRules& m_rules;
    const CMergeRules::STable* m_rule;
    bool m_hasBase;
    const QHash<QString, QString>& m_linked;
    CDatabaseMerge::SResult& m_result;
    QStringList m_common;
    QStringList m_key;
    int m_unnamedUnsure = 0;
};

// The tables others refer to come first, so that what they leave out is known to those referring.
QStringList InOrder(QStringList tables, const CMergeRules& rules)
{
    const auto refers = [&](const QString& table) {
        return std::any_of(rules.Links.begin(), rules.Links.end(), [&](const CMergeRules::SLink& link) {
            return link.Table.compare(table, Qt::CaseInsensitive) == 0;
        });
    };
    std::stable_partition(tables.begin(), tables.end(), [&](const QString& table) { return !refers(table); });
    return tables;
}
// Deletes the records of what a user did from the schema's tables.
void DeleteUsersOwn(CDbQuery& query, const QString& schema, const CMergeRules& rules)
{
    const QStringList tables = Tables(query, schema);
    for (const CMergeRules::STable& rule : rules.Tables) {
        if (rule.UsersOwnColumn.isEmpty() || rule.UsersOwnValues.isEmpty() || !Contains(tables, rule.Table) ||
            !Contains(Columns(query, schema, rule.Table), rule.UsersOwnColumn))
            continue;
        QVariantList values;
        for (const QString& value : rule.UsersOwnValues)
            values << value;
        Exec(query, {QStringLiteral("delete from %1.%2 where %3 in (%4)")
                         .arg(schema, QuoteSqlName(rule.Table), QuoteSqlName(rule.UsersOwnColumn),
                              QStringLiteral(",?").repeated(values.size()).mid(1)),
                     values});
    }
}
} // namespace

CDatabaseMerge::SResult CDatabaseMerge::Merge(const QString& userPath, const QString& basePath,
                                              const QString& installedPath, const CMergeRules& rules,
                                              const SCarried& before, const QString& noticePath,
                                              const QString& dataFolder)
{
    SResult result;
    CDbConnection connection(QStringLiteral("merge-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connection.Open(userPath);
    CDbQuery query(connection);
    const bool hasBase = !basePath.isEmpty();
    Exec(query, {QStringLiteral("attach database ? as base"), {hasBase ? basePath : QStringLiteral(":memory:")}});
    Exec(query, {QStringLiteral("attach database ? as inst"), {installedPath}});
    if (Version(query, QStringLiteral("main")) != Version(query, QStringLiteral("inst"))) {
        result.Deferred = true;
        return result;
    }
    if (!noticePath.isEmpty())
        CDataNotice::Attach(query, noticePath, QStringLiteral("note"));
    const QStringList installed = Tables(query, QStringLiteral("inst"));
    if (!hasBase)
        for (const QString& table : installed)
            Exec(query, QStringLiteral("create table base.%1 as select * from inst.%1 where 0").arg(QuoteSqlName(table)));
    const QStringList own = Tables(query, QStringLiteral("main"));
    const QStringList base = Tables(query, QStringLiteral("base"));
    // The user's other databases whose records refer to this one's, attached before the
    // transaction that spans them.
    QHash<QString, QString> linked;
    for (const CMergeRules::SLink& link : rules.Links) {
        if (dataFolder.isEmpty() || link.Database.isEmpty() || linked.contains(link.Database.toLower()) ||
            !Contains(own, link.Target))
            continue;
        const QString path = CProgramFolder::ResolveIn(dataFolder, link.Database);
        if (!QFileInfo(path).isFile() || QFileInfo(path).canonicalFilePath() == QFileInfo(userPath).canonicalFilePath())
            continue;
        const QString schema = QStringLiteral("linked%1").arg(linked.size());
        Exec(query, {QStringLiteral("attach database ? as %1").arg(schema), {path}});
        linked.insert(link.Database.toLower(), schema);
    }
    // row: the values of the columns others refer to, as a JSON object.
    Exec(query, QStringLiteral("create temp table leftout (tbl TEXT, json TEXT, fingerprint TEXT, row TEXT)"));
    Exec(query, QStringLiteral("create temp table prior (tbl TEXT, json TEXT, fingerprint TEXT)"));
    Exec(query, QStringLiteral("create temp table unsure (tbl TEXT, json TEXT)"));
    const auto field = [](const QString& line, int i) { return line.section(QLatin1Char('\t'), i, i); };
    for (const QString& line : before.LeftOut)
        Exec(query, {QStringLiteral("insert into temp.prior (tbl, json, fingerprint) values (?, ?, nullif(?, ''))"),
                     {field(line, 0), field(line, 1), field(line, 2)}});
    for (const QString& line : before.Unsure)
        Exec(query, {QStringLiteral("insert into temp.unsure (tbl, json) values (?, ?)"), {field(line, 0), field(line, 1)}});
    CDbTransaction transaction(connection);
    // What a user did has no part in the installed file taken (a copy of the installation's); the
    // base is only read, and may be read-only.
    DeleteUsersOwn(query, QStringLiteral("inst"), rules);
    for (const QString& table : InOrder(installed, rules))
        if (Contains(own, table) && Contains(base, table) && !IsVersionTable(table))
            CTableMerge(query, table, rules, hasBase, linked, result).Run();
    for (const QVariantList& row : Rows(query, QStringLiteral("select tbl, json, fingerprint from temp.leftout")))
        result.Carried.LeftOut << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()}.join(QLatin1Char('\t'));
    for (const QVariantList& row : Rows(query, QStringLiteral("select distinct tbl, json from temp.unsure")))
        result.Carried.Unsure << row.value(0).toString() + QLatin1Char('\t') + row.value(1).toString();
    if (!noticePath.isEmpty()) {
        CDataNotice::Count(query, QStringLiteral("note"), result.Added, result.Updated);
        for (const QString& clash : result.Clashes)
            CDataNotice::Note(query, QStringLiteral("note"), CDataNotice::EItem::Clash, clash);
        for (const QString& record : result.Unsure)
            CDataNotice::Note(query, QStringLiteral("note"), CDataNotice::EItem::UnsureRecord, record);
    }
    transaction.Commit();
    return result;
}

void CDatabaseMerge::StripUsersOwn(const QString& path, const CMergeRules& rules)
{
    CDbConnection connection(QStringLiteral("strip-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connection.Open(path);
    CDbQuery query(connection);
    CDbTransaction transaction(connection);
    DeleteUsersOwn(query, QStringLiteral("main"), rules);
    transaction.Commit();
}

int CDatabaseMerge::SchemaVersion(const QString& path)
{
    try {
        CDbConnection connection(QStringLiteral("version-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        connection.Open(path);
        CDbQuery query(connection);
        bool ok = false;
        const int version = Version(query, QStringLiteral("main")).toInt(&ok);
        return ok ? version : -1;
    } catch (const Exception&) {
        return -1;
    }
}

void CDatabaseMerge::NumberApart(const QString& userPath)
{
    CDbConnection connection(QStringLiteral("number-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connection.Open(userPath);
    CDbQuery query(connection);
    if (Scalar(query, QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'")).toInt() == 0)
        return;
    CDbTransaction transaction(connection);
    Exec(query, {QStringLiteral("update sqlite_sequence set seq = ? where seq < ?"),
                 {UserNumbersFrom - 1, UserNumbersFrom - 1}});
    // A table shipped empty has no number yet: the user's first record would take the first
    // number an installation gives.
    Exec(query, {QStringLiteral("insert into sqlite_sequence (name, seq) select name, ? from sqlite_master where type = "
                                "'table' and sql like '%autoincrement%' and name not in (select name from sqlite_sequence)"),
                 {UserNumbersFrom - 1}});
    transaction.Commit();
}
