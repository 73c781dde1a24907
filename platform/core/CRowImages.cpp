#include "platform/core/CRowImages.h"

#include "platform/core/SqlName.h"

#include <QSqlDatabase>
#include <QSqlQuery>

CRowImages::CRowImages(const QString& connection) : m_connection(connection) {}

const CRowImages::STable* CRowImages::Table(const QString& name)
{
    if (const auto found = m_tables.find(name); found != m_tables.end())
        return &found->second;
    QSqlQuery info(QSqlDatabase::database(m_connection, false));
    if (!info.exec(QStringLiteral("PRAGMA main.table_info(%1)").arg(QuoteSqlName(name))))
        return nullptr;
    STable table;
    QString integerKey;
    int keys = 0;
    while (info.next()) {
        const QString column = info.value(1).toString();
        table.Columns << column;
        if (info.value(5).toInt() > 0) {
            ++keys;
            if (info.value(2).toString().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = column;
        }
    }
    if (table.Columns.isEmpty())
        return nullptr;
    // Only a key of one INTEGER column is the rowid (a WITHOUT ROWID table has no rowid to read by).
    if (keys == 1)
        table.RowIdColumn = integerKey;
    return &m_tables.emplace(name, std::move(table)).first->second;
}

bool CRowImages::Read(const std::vector<SKey>& rows)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    std::map<QString, QSqlQuery> selects;
    for (const SKey& key : rows) {
        const STable* table = Table(key.Table);
        if (!table)
            return false;
        auto select = selects.find(key.Table);
        if (select == selects.end()) {
            QStringList columns;
            for (const QString& column : table->Columns)
                columns << QuoteSqlName(column);
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("select %1 from main.%2 where rowid = ?")
                                   .arg(columns.join(QStringLiteral(", ")), QuoteSqlName(key.Table))))
                return false;
            select = selects.emplace(key.Table, std::move(query)).first;
        }
        QSqlQuery& query = select->second;
        query.bindValue(0, key.RowId);
        if (!query.exec())
            return false;
        std::optional<QVariantList> values;
        if (query.next()) {
            values.emplace();
            for (int i = 0; i < table->Columns.size(); ++i)
                values->append(query.value(i));
        }
        query.finish();
        m_rows[key] = std::move(values);
    }
    return true;
}

QStringList CRowImages::Columns(const QString& table) const
{
    const auto found = m_tables.find(table);
    return found == m_tables.end() ? QStringList() : found->second.Columns;
}

std::optional<QVariantList> CRowImages::Values(const SKey& row) const
{
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? std::nullopt : found->second;
}

std::vector<CRowImages::SKey> CRowImages::Differing(const CRowImages& other) const
{
    std::vector<SKey> differing;
    for (const auto& [key, values] : m_rows) {
        const auto theirs = other.m_rows.find(key);
        if (theirs == other.m_rows.end() || theirs->second != values)
            differing.push_back(key);
    }
    return differing;
}

std::vector<CSQLStatement> CRowImages::WriteBack(const std::vector<SKey>& rows) const
{
    std::vector<CSQLStatement> statements;
    for (const SKey& key : rows) {
        const auto row = m_rows.find(key);
        const auto table = m_tables.find(key.Table);
        if (row == m_rows.end() || table == m_tables.end())
            continue;
        const QString name = QuoteSqlName(key.Table);
        if (!row->second) {
            statements.push_back({QStringLiteral("delete from main.%1 where rowid = ?").arg(name), {key.RowId}});
            continue;
        }
        const STable& columns = table->second;
        const QVariantList& values = *row->second;
        QStringList sets;
        QVariantList setValues;
        QStringList names;
        QStringList marks;
        QVariantList insertValues;
        if (columns.RowIdColumn.isEmpty()) {
            names << QStringLiteral("rowid");
            marks << QStringLiteral("?");
            insertValues << key.RowId;
        }
        for (int i = 0; i < columns.Columns.size(); ++i) {
            const QString column = QuoteSqlName(columns.Columns[i]);
            names << column;
            marks << QStringLiteral("?");
            insertValues << values[i];
            if (columns.Columns[i] != columns.RowIdColumn) {
                sets << column + QStringLiteral(" = ?");
                setValues << values[i];
            }
        }
        if (!sets.isEmpty())
            statements.push_back({QStringLiteral("update main.%1 set %2 where rowid = ?").arg(name, sets.join(QStringLiteral(", "))),
                                  setValues + QVariantList{key.RowId}});
        statements.push_back({QStringLiteral("insert into main.%1 (%2) select %3 where not exists "
                                             "(select 1 from main.%1 where rowid = ?)")
                                  .arg(name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                              insertValues + QVariantList{key.RowId}});
    }
    return statements;
}

std::vector<CRowImages::SKey> CRowImages::Keys() const
{
    std::vector<SKey> keys;
    for (const auto& [key, values] : m_rows)
        keys.push_back(key);
    return keys;
}

QString CRowImages::NameOf(const SKey& key) const
{
    const auto row = m_rows.find(key);
    const auto table = m_tables.find(key.Table);
    if (row == m_rows.end() || !row->second || table == m_tables.end())
        return {};
    const QStringList& columns = table->second.Columns;
    int named = -1;
    for (int i = 0; i < columns.size() && named < 0; ++i)
        if (columns[i].compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0)
            named = i;
    for (int i = 0; i < columns.size() && named < 0; ++i)
        if (columns[i].endsWith(QStringLiteral("Name"), Qt::CaseInsensitive))
            named = i;
    return named < 0 ? QString() : row->second->value(named).toString();
}
