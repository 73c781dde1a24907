#include "platform/core/CSetAsideRecords.h"

#include "platform/core/CDatabaseMerge.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CMergeRules.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/CUserDataCopy.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace {
// A project template is a project file; none comes near it.
constexpr qint64 MaxRecordFileBytes = qint64(4) << 30;

QVariantList Column(CDbQuery& query, const CSQLStatement& statement)
{
    OpenQueryGuarded(query, statement);
    QVariantList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.Field(0);
    return values;
}

QStringList Texts(CDbQuery& query, const CSQLStatement& statement)
{
    QStringList texts;
    for (const QVariant& value : Column(query, statement))
        texts << value.toString();
    return texts;
}

qint64 Number(CDbQuery& query, const CSQLStatement& statement)
{
    return Column(query, statement).value(0).toLongLong();
}

bool Has(const QStringList& list, const QString& name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

// "a.`x` is b.`x` and ...", with collate nocase where the program finds records so.
QString Same(const QString& a, const QString& b, const QStringList& columns, bool byName)
{
    QStringList parts;
    for (const QString& column : columns) {
        const QString name = QuoteSqlName(column);
        parts << (byName ? QStringLiteral("%1.%3 = %2.%3 collate nocase") : QStringLiteral("%1.%3 is %2.%3"))
                     .arg(a, b, name);
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" and "));
}

// The folder's databases (schema "f<i>"), the copy's ("c<i>") and the folder's bases ("b<i>", where
// it has one) on one connection, to match the folder's records to the copy's before the merge.
class CRecordMatch
{
public:
    CRecordMatch(CDbConnection& connection, const QStringList& databases, const CMergeRules& rules)
        : m_query(connection), m_databases(databases), m_rules(rules)
    {
    }

    // based: the folder holds the base of each database. The tables whose records were matched
    // by their numbers.
    QStringList Run(const QList<bool>& based)
    {
        // A name that the folder gives two records, one of them as shipped, is no one record's.
        ExecQueryGuarded(m_query, "drop table if exists temp.twice");
        ExecQueryGuarded(m_query, "create temp table twice (db INTEGER, tbl TEXT, name TEXT)");
        for (int i = 0; i < m_databases.size(); ++i)
            for (const QString& table : Shared(i))
                if (const QStringList identity = Identity(m_rules.Find(table), Common(i, table, 'c')); !identity.isEmpty())
                    ExecQueryGuarded(m_query, {QStringLiteral("insert into temp.twice select ?, ?, %1 from %2.%3 group by 3 "
                                                              "having count(*) > 1")
                                                   .arg(NameOf(QString(), identity), Schema('f', i), QuoteSqlName(table)),
                                               {i, table}});
        // Compared with the bases while every number is still the folder's own.
        for (int i = 0; i < m_databases.size(); ++i)
            for (const QString& table : Shared(i))
                if (based.value(i) && Has(Tables(Schema('b', i)), table))
                    DropAsShipped(i, table);
        // Those others refer to first, so that a record is compared holding the copy's numbers.
        QStringList matched;
        for (int i = 0; i < m_databases.size(); ++i) {
            QStringList tables = Shared(i);
            std::stable_partition(tables.begin(), tables.end(), [&](const QString& table) {
                return std::any_of(m_rules.Links.begin(), m_rules.Links.end(), [&](const CMergeRules::SLink& link) {
                    return link.Target.compare(table, Qt::CaseInsensitive) == 0;
                });
            });
            for (const QString& table : tables)
                if (Match(i, table))
                    matched << table;
        }
        return matched;
    }

private:
    static QString Schema(char kind, int i) { return QLatin1Char(kind) + QString::number(i); }
    static bool IsVersionTable(const QString& table)
    {
        return table.compare(QLatin1String("tbl_sysversion"), Qt::CaseInsensitive) == 0 ||
               table.compare(QLatin1String("tbl_registry"), Qt::CaseInsensitive) == 0;
    }
    QStringList Tables(const QString& schema)
    {
        return Texts(m_query, QStringLiteral("select name from %1.sqlite_master where type = 'table' and name not like "
                                             "'sqlite\\_%' escape '\\'")
                                  .arg(schema));
    }
    // The tables of the folder's database that the copy's holds too, the versions left out.
    QStringList Shared(int i)
    {
        QStringList tables = Tables(Schema('f', i));
        const QStringList copys = Tables(Schema('c', i));
        tables.removeIf([&](const QString& table) { return !Has(copys, table) || IsVersionTable(table); });
        return tables;
    }
    QStringList Columns(const QString& schema, const QString& table)
    {
        return Texts(m_query, {QStringLiteral("select name from pragma_table_info(?, ?) order by cid"), {table, schema}});
    }
    QStringList Common(int i, const QString& table, char other)
    {
        QStringList common = Columns(Schema('f', i), table);
        const QStringList theirs = Columns(Schema(other, i), table);
        common.removeIf([&](const QString& column) { return !Has(theirs, column); });
        return common;
    }
    // The schema of the folder's database that holds a link's referring table.
    QString Referrer(const CMergeRules::SLink& link, int target)
    {
        const int i = link.Database.isEmpty() ? target : m_databases.indexOf(link.Database);
        return i < 0 || !Has(Tables(Schema('f', i)), link.Table) ? QString() : Schema('f', i);
    }
    // "and `column` = ?" for a link's condition.
    static QString Condition(const CMergeRules::SLink& link, QVariantList& values)
    {
        if (link.ConditionColumn.isEmpty())
            return QString();
        values << link.ConditionValue;
        return QStringLiteral(" and %1 = ?").arg(QuoteSqlName(link.ConditionColumn));
    }
    // The links by one column to the table's key.
    QList<CMergeRules::SLink> LinksTo(const QString& table, const QString& key) const
    {
        QList<CMergeRules::SLink> links;
        for (const CMergeRules::SLink& link : m_rules.Links)
            if (link.Target.compare(table, Qt::CaseInsensitive) == 0 && link.Columns.size() == 1 &&
                link.TargetColumns.size() == 1 && link.TargetColumns.first().compare(key, Qt::CaseInsensitive) == 0)
                links << link;
        return links;
    }

    // A record as the folder's installation shipped it is not the user's.
    void DropAsShipped(int i, const QString& table)
    {
        const QStringList common = Common(i, table, 'b');
        if (common.isEmpty())
            return;
        ExecQueryGuarded(m_query, QStringLiteral("delete from %1.%2 as f where exists (select 1 from %3.%2 b where %4)")
                                      .arg(Schema('f', i), QuoteSqlName(table), Schema('b', i),
                                           Same(QStringLiteral("f"), QStringLiteral("b"), common, false)));
    }

    // The names of a record as the program finds them (letters of either case alike), as one value.
    static QString NameOf(const QString& alias, const QStringList& identity)
    {
        QStringList parts;
        for (const QString& column : identity)
            parts << QStringLiteral("lower(%1%2)").arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'), QuoteSqlName(column));
        return QStringLiteral("json_array(%1)").arg(parts.join(QLatin1Char(',')));
    }

    // The columns a user knows a record of the table by.
    QStringList Identity(const CMergeRules::STable* rule, const QStringList& common) const
    {
        if (!rule)
            return {};
        const QStringList identity = rule->Names.isEmpty() ? rule->Caption : rule->Names;
        if (identity.isEmpty() || !std::all_of(identity.begin(), identity.end(), [&](const QString& c) { return Has(common, c); }))
            return {};
        return identity;
    }

    // The column that numbers the table's records: its primary key of integers, or, where it has
    // none, a column of integers unique and never empty (the nodes of the material tree).
    QString NumberColumn(int i, const QString& table)
    {
        const QString schema = Schema('f', i);
        const QStringList keys =
            Texts(m_query, {QStringLiteral("select name from pragma_table_info(?, ?) where pk > 0"), {table, schema}});
        const auto integers = [&](const QString& column, bool notNull) {
            return Number(m_query, {QStringLiteral("select count(*) from pragma_table_info(?, ?) where name = ? and "
                                                   "upper(type) like '%INT%' and (\"notnull\" or not ?)"),
                                    {table, schema, column, notNull}}) == 1;
        };
        if (!keys.isEmpty())
            return keys.size() == 1 && integers(keys.first(), false) ? keys.first() : QString();
        for (const QString& index :
             Texts(m_query, {QStringLiteral("select name from pragma_index_list(?, ?) where \"unique\" = 1"), {table, schema}})) {
            const QStringList columns =
                Texts(m_query, {QStringLiteral("select name from pragma_index_info(?, ?)"), {index, schema}});
            if (columns.size() == 1 && integers(columns.first(), true))
                return columns.first();
        }
        return QString();
    }

    // Gives each record of the folder the number of the copy's record it is, or a number of its own
    // where the copy gives its number to another; a record the copy holds as it is under another
    // number (one given back before, or taken from the same place) goes, and what refers to it
    // follows the copy's; drops the parts of the records the copy holds. False for a table whose
    // records are not numbered so (the merge finds them by their names or values).
    bool Match(int i, const QString& table)
    {
        const CMergeRules::STable* rule = m_rules.Find(table);
        if (rule && rule->KeyIsRowNumber)
            return false;
        const QString key = NumberColumn(i, table);
        const QStringList common = Common(i, table, 'c');
        if (key.isEmpty() || !Has(common, key))
            return false;
        QStringList values = common;
        values.removeIf([&](const QString& column) { return column.compare(key, Qt::CaseInsensitive) == 0; });
        // What a record holds wherever it stands: a node of a tree is the same node under another
        // parent number.
        QStringList content = values;
        if (rule && !rule->ParentColumn.isEmpty())
            content.removeIf([&](const QString& column) { return column.compare(rule->ParentColumn, Qt::CaseInsensitive) == 0; });
        const QStringList identity = Identity(rule, common);
        const QString f = Schema('f', i) + QLatin1Char('.') + QuoteSqlName(table);
        const QString c = Schema('c', i) + QLatin1Char('.') + QuoteSqlName(table);
        const QString k = QuoteSqlName(key);
        const QString x = QStringLiteral("x");
        const QString y = QStringLiteral("y");
        const QString z = QStringLiteral("z");
        ExecQueryGuarded(m_query, "drop table if exists temp.renumber");
        ExecQueryGuarded(m_query, "drop table if exists temp.held");
        ExecQueryGuarded(m_query, "create temp table renumber (old INTEGER PRIMARY KEY, new INTEGER, gone INTEGER NOT NULL "
                                  "DEFAULT 0)");
        ExecQueryGuarded(m_query, "create temp table held (number INTEGER PRIMARY KEY)");
        // The record the copy holds: by its names where they are one record's in each, ...
        if (!identity.isEmpty())
            ExecQueryGuarded(m_query, {QStringLiteral("insert or ignore into temp.renumber (old, new) select x.%1, y.%1 from %2 x "
                                                      "join %3 y on %4 where not exists (select 1 from temp.twice t where t.db = ? "
                                                      "and t.tbl = ? and t.name = %5) and (select count(*) from %3 z where %6) = 1")
                                           .arg(k, f, c, Same(x, y, identity, true), NameOf(x, identity),
                                                Same(z, y, identity, true)),
                                       {i, table}});
        // ... else the one under its number with its values, ...
        ExecQueryGuarded(m_query, QStringLiteral("insert or ignore into temp.renumber (old, new) select x.%1, y.%1 from %2 x join "
                                                 "%3 y on x.%1 = y.%1 and %4")
                                      .arg(k, f, c, Same(x, y, values, false)));
        // ... else one with its values under another number: the folder's goes.
        if (!content.isEmpty())
            ExecQueryGuarded(m_query, QStringLiteral("insert or ignore into temp.renumber (old, new, gone) select x.%1, (select "
                                                     "min(y.%1) from %3 y where %4), 1 from %2 x where exists (select 1 from "
                                                     "%3 y where %4)")
                                          .arg(k, f, c, Same(x, y, content, false)));
        ExecQueryGuarded(m_query, "insert or ignore into temp.held select new from temp.renumber");
        // A record the copy holds none of, under a number the copy gives another.
        ExecQueryGuarded(m_query, QStringLiteral("insert or ignore into temp.renumber (old, new) select x.%1, null from %2 x join "
                                                 "%3 z on x.%1 = z.%1")
                                      .arg(k, f, c));
        qint64 next = std::max({Number(m_query, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(k, f)),
                                Number(m_query, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(k, c)),
                                CDatabaseMerge::UserNumbersFrom - 1});
        for (const QVariant& old : Column(m_query, QStringLiteral("select old from temp.renumber where new is null order by old")))
            ExecQueryGuarded(m_query, {QStringLiteral("update temp.renumber set new = ? where old = ?"), {++next, old}});
        Renumber(i, table, key, f, next);
        DropParts(i, table, key, f);
        return true;
    }

    void Renumber(int i, const QString& table, const QString& key, const QString& f, qint64 highest)
    {
        if (Number(m_query, QStringLiteral("select count(*) from temp.renumber where gone or old is not new")) == 0)
            return;
        const QString k = QuoteSqlName(key);
        const auto follow = [&](const QString& referrer, const QString& column, const QString& condition, QVariantList values) {
            const QString name = QuoteSqlName(column);
            ExecQueryGuarded(m_query, {QStringLiteral("update %1 set %2 = (select new from temp.renumber where old = %2) where %2 in "
                                                      "(select old from temp.renumber where gone or old is not new)%3")
                                           .arg(referrer, name, condition),
                                       values});
        };
        if (const CMergeRules::STable* rule = m_rules.Find(table); rule && !rule->ParentColumn.isEmpty())
            follow(f, rule->ParentColumn, QString(), {});
        for (const CMergeRules::SLink& link : LinksTo(table, key)) {
            const QString schema = Referrer(link, i);
            if (schema.isEmpty() || !Has(Columns(schema, link.Table), link.Columns.first()))
                continue;
            QVariantList values;
            const QString condition = Condition(link, values);
            follow(schema + QLatin1Char('.') + QuoteSqlName(link.Table), link.Columns.first(), condition, values);
        }
        // Before any number moves: the record that goes may hold one that another takes.
        ExecQueryGuarded(m_query, QStringLiteral("delete from %1 where %2 in (select old from temp.renumber where gone)").arg(f, k));
        // Out of the way first: a number may pass from one record to another.
        const qint64 shift = highest - std::min<qint64>(0, Number(m_query, QStringLiteral("select min(%1) from %2").arg(k, f))) + 1;
        ExecQueryGuarded(m_query, {QStringLiteral("update %1 set %2 = %2 + ? where %2 in (select old from temp.renumber where "
                                                  "not gone and old is not new)")
                                       .arg(f, k),
                                   {shift}});
        ExecQueryGuarded(m_query, {QStringLiteral("update %1 set %2 = (select new from temp.renumber where old = %2 - ?) where %2 > ?")
                                       .arg(f, k),
                                   {shift, highest}});
    }

    // The parts of a record the copy holds, or that is not the user's, stay the copy's.
    void DropParts(int i, const QString& table, const QString& key, const QString& f)
    {
        for (const CMergeRules::SLink& link : LinksTo(table, key)) {
            const QString schema = Referrer(link, i);
            if (!link.Part || schema.isEmpty() || !Has(Columns(schema, link.Table), link.Columns.first()))
                continue;
            QVariantList values;
            const QString condition = Condition(link, values);
            const QString column = QuoteSqlName(link.Columns.first());
            ExecQueryGuarded(m_query, {QStringLiteral("delete from %1.%2 where (%3 in (select number from temp.held) or %3 not in "
                                                      "(select %4 from %5))%6")
                                           .arg(schema, QuoteSqlName(link.Table), column, QuoteSqlName(key), f, condition),
                                       values});
        }
    }

    CDbQuery m_query;
    QStringList m_databases;
    const CMergeRules& m_rules;
};

// Copies a database of the folder into the work folder with what SQLite keeps beside it while it
// writes: a write the folder was left in the middle of is played back there, not taken as done.
void TakeCopy(const QString& from, const QString& to, const QString& workFolder)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    const QStringList journals = CDbJournal::Files(from);
    const QStringList copies = CDbJournal::Files(to);
    for (int i = -1; i < journals.size(); ++i) {
        QFile source(i < 0 ? from : journals[i]);
        if (i >= 0 && !source.exists())
            continue;
        if (!source.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("无法读取%1：%2")
                                .arg(QDir::toNativeSeparators(source.fileName()), CFileWriteError::Cause(source.errorString())));
        source.close();
        if (!source.copy(i < 0 ? to : copies[i]))
            throw Exception(QStringLiteral("无法写入临时文件夹%1：%2")
                                .arg(QDir::toNativeSeparators(workFolder),
                                     CFileWriteError::DiskFull(workFolder) ? QStringLiteral("磁盘空间不足")
                                                                           : CFileWriteError::Cause(source.errorString())));
    }
}

// The tables a database file holds, -1 for a file that is no database that can be read whole.
int Tables(const QString& path)
{
    try {
        CDbConnection connection(QStringLiteral("setaside-read-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        connection.Open(path);
        CDbQuery query(connection);
        if (Texts(query, QStringLiteral("pragma quick_check")) != QStringList{QStringLiteral("ok")})
            return -1;
        return int(Number(query, QStringLiteral("select count(*) from sqlite_master where type = 'table'")));
    } catch (const Exception&) {
        return -1;
    }
}

// The databases others refer to come first, so that a record moved apart is followed.
QStringList InMergeOrder(QStringList databases, const CMergeRules& rules)
{
    std::stable_partition(databases.begin(), databases.end(), [&](const QString& database) {
        return std::none_of(rules.Links.begin(), rules.Links.end(), [&](const CMergeRules::SLink& link) {
            return link.Database.compare(database, Qt::CaseInsensitive) == 0;
        });
    });
    return databases;
}
} // namespace

CSetAsideRecords::SResult CSetAsideRecords::GiveBack(const QString& folder, const QString& copyFolder,
                                                     const CMergeRules& rules)
{
    const QString scratch = CPrivateTempFolder::Path();
    if (scratch.isEmpty())
        throw Exception(QStringLiteral("无法建立临时文件夹：%1").arg(CPrivateTempFolder::Problem()));
    QTemporaryDir work(scratch + QStringLiteral("/setaside-XXXXXX"));
    if (!work.isValid())
        throw Exception(QStringLiteral("无法建立临时文件夹：%1").arg(work.errorString()));
    const QString bases = CUserDataCopy::BasesFolder() + QLatin1Char('/');
    SResult result;
    QStringList databases;
    QList<bool> based;
    for (const QString& database : CUserDataCopy::UserDatabases()) {
        const QString theirs = CProgramFolder::ResolveIn(folder, database);
        if (!QFileInfo(theirs).isFile() || !QFileInfo(CProgramFolder::ResolveIn(copyFolder, database)).isFile())
            continue;
        // Worked on in a copy: the folder set aside is only read.
        const QString taken = work.filePath(database);
        QDir().mkpath(QFileInfo(taken).absolutePath());
        TakeCopy(theirs, taken, work.path());
        // The base too: the folder is never opened, also where a journal lies beside a file.
        const QString base = CProgramFolder::ResolveIn(folder, bases + database);
        const bool hasBase = QFileInfo(base).isFile();
        if (hasBase)
            TakeCopy(base, work.filePath(bases + database), work.path());
        // Read through before anything is given back: a stop may have left a file empty, and a file
        // that is no database never becomes one.
        if (const int tables = Tables(taken); tables <= 0) {
            if (tables < 0)
                result.Unreadable << database;
            continue;
        }
        databases << database;
        based << hasBase;
    }
    // A folder of an older schema version is brought up in its copy, as a start brings up the copy
    // in use.
    const bool older = std::any_of(databases.begin(), databases.end(), [&](const QString& database) {
        return CDatabaseMerge::SchemaVersion(work.filePath(database)) <
               CDatabaseMerge::SchemaVersion(CProgramFolder::ResolveIn(copyFolder, database));
    });
    if (older && rules.UpgradeSchema)
        rules.UpgradeSchema(work.path());
    for (const QString& database : databases)
        if (CDatabaseMerge::SchemaVersion(work.filePath(database)) >
            CDatabaseMerge::SchemaVersion(CProgramFolder::ResolveIn(copyFolder, database))) {
            result.Later = true;
            return result;
        }
    QStringList matched;
    {
        CDbConnection connection(QStringLiteral("setaside-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        connection.Open(work.filePath(QStringLiteral("match.db")), true);
        CDbQuery query(connection);
        for (int i = 0; i < databases.size(); ++i) {
            ExecQueryGuarded(query, {QStringLiteral("attach database ? as f%1").arg(i), {work.filePath(databases[i])}});
            ExecQueryGuarded(query, {QStringLiteral("attach database ? as c%1").arg(i),
                                     {CProgramFolder::ResolveIn(copyFolder, databases[i])}});
            if (based[i])
                ExecQueryGuarded(query, {QStringLiteral("attach database ? as b%1").arg(i), {work.filePath(bases + databases[i])}});
        }
        CDbTransaction transaction(connection);
        matched = CRecordMatch(connection, databases, rules).Run(based);
        transaction.Commit();
    }
    // The user's own records are this user's: the recent projects too. A record matched by its
    // number that the copy does not hold arrives, also under a name the copy gives another.
    CMergeRules merging = rules;
    for (CMergeRules::STable& table : merging.Tables) {
        table.UsersOwnValues.clear();
        if (Has(matched, table.Table))
            table.Names.clear();
    }
    for (const QString& database : InMergeOrder(databases, rules)) {
        const CDatabaseMerge::SResult merged =
            CDatabaseMerge::Merge(CProgramFolder::ResolveIn(copyFolder, database), QString(), work.filePath(database), merging);
        if (merged.Deferred)
            result.Waiting << database;
        else
            result.GivenBack << database;
        result.Kept << merged.Clashes << merged.Unsure;
    }
    // The files that are parts of the records, where the copy holds a record without its file.
    for (const CMergeRules::SRecordFile& file : rules.RecordFiles) {
        if (!Has(result.GivenBack, file.Database))
            continue;
        CDbConnection connection(QStringLiteral("setaside-files-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        connection.Open(CProgramFolder::ResolveIn(copyFolder, file.Database));
        CDbQuery query(connection);
        if (!Has(Texts(query, QStringLiteral("select name from sqlite_master where type = 'table'")), file.Table))
            continue;
        for (const QString& name : Texts(query, QStringLiteral("select distinct %1 from %2 where %1 is not null")
                                                    .arg(QuoteSqlName(file.Column), QuoteSqlName(file.Table)))) {
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            const QString from = CProgramFolder::ResolveIn(folder, file.Path.arg(name));
            const QString to = CProgramFolder::ResolveIn(copyFolder, file.Path.arg(name));
            if (!QFileInfo(from).isFile() || QFileInfo::exists(to))
                continue;
            QByteArray bytes;
            QString cause;
            if (!CRegularFile::Read(from, MaxRecordFileBytes, bytes, cause))
                throw Exception(QStringLiteral("无法读取%1：%2").arg(QDir::toNativeSeparators(from), cause));
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!CFileCommit::Write(to, bytes, cause))
                throw Exception(QStringLiteral("无法写入%1：%2").arg(QDir::toNativeSeparators(to), cause));
        }
    }
    return result;
}
