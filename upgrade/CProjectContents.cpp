#include "upgrade/CProjectContents.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"
#include "upgrade/CStandardScheduleFile.h"
#include "upgrade/CTableDefinition.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <map>
#include <memory>

namespace {
// The rows of a table that the program finds by a key, and the name it shows of them.
struct SKeyedTable
{
    const char* Table;
    const char* Key;
    const char* Text; // compared with names; nullptr: presence alone
    const char* Missing;  // %1 the key, %2 the expected text
    const char* Differs;  // %1 the key, %2 the text held, %3 the expected one
};

const std::array<SKeyedTable, 3>& KeyedTableList()
{
    static const std::array<SKeyedTable, 3> tables{{
        {"tbl_registry", "f_key", nullptr, "表 tbl_registry 没有 f_key 为 %1 的行", nullptr},
        {"Initialization", "I_Name", nullptr, "表 Initialization 没有缺省值 %1", nullptr},
        {"OutputOption", "ID", "OutputOptionName", "表 OutputOption 没有 ID 为 %1 的输出选项“%2”",
         "输出选项 %1 名为“%2”，应为“%3”"},
    }};
    return tables;
}

QString Folded(const QString& name)
{
    return name.toCaseFolded();
}
} // namespace

CProjectContents CProjectContents::Read(CDbQuery& query)
{
    CProjectContents contents;
    // The statements alone: a table declared as the template declares it needs no more reading.
    OpenQueryGuarded(query, "select name, sql from sqlite_master where type = 'table' and "
                            "name not like 'sqlite\\_%' escape '\\' and sql is not null order by rowid");
    for (query.First(); !query.Eof(); query.Next()) {
        const QString table = query.Field(0).toString();
        contents.m_tableIndex.insert(Folded(table), static_cast<int>(contents.m_tables.size()));
        contents.m_tables.push_back({table, query.Field(1).toString()});
    }
    for (const SKeyedTable& keyed : KeyedTableList()) {
        const auto table = contents.m_tableIndex.constFind(Folded(QString::fromLatin1(keyed.Table)));
        if (table == contents.m_tableIndex.constEnd())
            continue;
        const STable& held = contents.m_tables[table.value()];
        const QSet<QString> columns = FoldedColumns(held);
        const QString key = QString::fromLatin1(keyed.Key);
        const QString text = keyed.Text ? QString::fromLatin1(keyed.Text) : QString();
        if (!columns.contains(Folded(key)) || (!text.isEmpty() && !columns.contains(Folded(text))))
            continue; // the missing column is named with the columns
        OpenQueryGuarded(query, QStringLiteral("select %1, %2 from %3 order by rowid")
                                    .arg(QuoteSqlName(key), text.isEmpty() ? QStringLiteral("''") : QuoteSqlName(text),
                                         QuoteSqlName(held.Name)));
        SKeyedRows& rows = contents.m_rows[Folded(held.Name)];
        for (query.First(); !query.Eof(); query.Next()) {
            const QString value = query.Field(0).toString();
            const QString folded = Folded(value);
            if (rows.Text.contains(folded)) {
                if (!rows.Repeated.contains(value, Qt::CaseInsensitive))
                    rows.Repeated << value;
                continue;
            }
            rows.Keys << value;
            rows.Text.insert(folded, query.Field(1).toString());
        }
    }
    return contents;
}

const CProjectContents& CProjectContents::Current()
{
    const QString path =
        QDir::toNativeSeparators(CProgramFolder::Resolve(QStringLiteral("Project\\ProjectModule.dat")));
    const QFileInfo info(path);
    if (!info.isFile())
        throw Exception(CStandardScheduleFile::MissingFileMessage(path));
    struct SRead
    {
        QDateTime Modified;
        qint64 Size = 0;
        CProjectContents Contents;
    };
    // One template a program folder; a test may point the program at several.
    static std::map<QString, std::unique_ptr<SRead>> read;
    std::unique_ptr<SRead>& entry = read[path];
    if (!entry || entry->Modified != info.lastModified() || entry->Size != info.size()) {
        static int counter = 0;
        CDbConnection connection(QStringLiteral("project_template_%1").arg(++counter));
        connection.Open(path);
        CDbQuery query(connection);
        entry = std::make_unique<SRead>(SRead{info.lastModified(), info.size(), Read(query)});
    }
    return entry->Contents;
}

QStringList CProjectContents::Lacks(const CProjectContents& expected,
                                    const QList<std::pair<QString, QString>>& rows, bool names) const
{
    QStringList lacks;
    for (const STable& table : expected.m_tables)
        if (!m_tableIndex.contains(Folded(table.Name)))
            lacks << QStringLiteral("没有表 %1").arg(table.Name);
    for (const STable& table : expected.m_tables) {
        const auto held = m_tableIndex.constFind(Folded(table.Name));
        if (held == m_tableIndex.constEnd())
            continue;
        const STable& own = m_tables[held.value()];
        if (own.Statement == table.Statement)
            continue;
        const QSet<QString> columns = FoldedColumns(own);
        for (const QString& column : CTableDefinition::Parse(table.Statement).ColumnNames())
            if (!columns.contains(Folded(column)))
                lacks << QStringLiteral("表 %1 没有列 %2").arg(table.Name, column);
    }
    for (const SKeyedTable& keyed : KeyedTableList()) {
        const QString folded = Folded(QString::fromLatin1(keyed.Table));
        const auto heldRows = m_rows.constFind(folded);
        if (heldRows == m_rows.constEnd())
            continue; // the table or its key column is named missing above
        const SKeyedRows wanted = expected.m_rows.value(folded);
        for (const auto& [table, key] : rows)
            if (Folded(table) == folded && !heldRows->Text.contains(Folded(key))) {
                const QString missing = QString::fromUtf8(keyed.Missing);
                lacks << (keyed.Text ? missing.arg(key, wanted.Text.value(Folded(key))) : missing.arg(key));
            }
        if (!names || !keyed.Differs)
            continue;
        for (const QString& key : wanted.Keys) {
            const auto held = heldRows->Text.constFind(Folded(key));
            const QString want = wanted.Text.value(Folded(key));
            if (held != heldRows->Text.constEnd() && held.value() != want)
                lacks << QString::fromUtf8(keyed.Differs).arg(key, held.value(), want);
        }
    }
    return lacks;
}

QSet<QString> CProjectContents::FoldedColumns(const STable& table)
{
    QSet<QString> columns;
    for (const QString& column : CTableDefinition::Parse(table.Statement).ColumnNames())
        columns.insert(Folded(column));
    return columns;
}

QStringList CProjectContents::Repeated() const
{
    QStringList repeated;
    for (const SKeyedTable& keyed : KeyedTableList()) {
        const auto rows = m_rows.constFind(Folded(QString::fromLatin1(keyed.Table)));
        if (rows == m_rows.constEnd())
            continue;
        for (const QString& key : rows->Repeated)
            repeated << QStringLiteral("表 %1 中 %2 为 %3 的行有多行").arg(QString::fromLatin1(keyed.Table),
                                                                       QString::fromLatin1(keyed.Key), key);
    }
    return repeated;
}

QStringList CProjectContents::KeyedTables()
{
    QStringList tables;
    for (const SKeyedTable& keyed : KeyedTableList())
        tables << QString::fromLatin1(keyed.Table);
    return tables;
}
