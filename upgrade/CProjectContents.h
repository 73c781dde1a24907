#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class CDbQuery;

// What a project database holds that the program relies on by its version: its tables with their
// columns, and the rows the schema steps write that the program looks up by their key (registry
// rows and default values by name, output options by ID with their names).
// Names of tables, columns and keys compare without regard to letter case, as SQLite's do.
class CProjectContents
{
public:
    // Reads the database of the query's connection. Writes nothing.
    static CProjectContents Read(CDbQuery& query);
    // Those of the new-project template "Project\ProjectModule.dat": what a project of the current
    // version holds. Read once per template file; a missing template raises Exception
    // "系统找不到配置文件\n<path>".
    static const CProjectContents& Current();

    // What this database lacks of the expected one, each named: its tables and their columns ("表
    // Room 没有列 WindQuantity"), then the keyed rows given as (table, key) ("表 Initialization 没有
    // 缺省值 newwind_steadystate"); with names, also the output options both hold that are named
    // otherwise ("输出选项 203 名为“…”，应为“…”").
    QStringList Lacks(const CProjectContents& expected, const QList<std::pair<QString, QString>>& rows,
                      bool names) const;
    // The keys held by more than one row (a step's row written a second time), each named.
    QStringList Repeated() const;
    // The tables whose rows are compared.
    static QStringList KeyedTables();

private:
    struct STable
    {
        QString Name;
        QString Statement; // CREATE TABLE as the database holds it
    };
    // The names of the columns, folded; read from the statement.
    static QSet<QString> FoldedColumns(const STable& table);
    // A table whose rows the program finds by a key, with the text of each row that must match.
    struct SKeyedRows
    {
        QStringList Keys;             // as the rows hold them, in row order, once each
        QHash<QString, QString> Text; // folded key -> the name compared
        QStringList Repeated;         // keys of more than one row
    };

    QList<STable> m_tables;            // in the order of the database
    QHash<QString, int> m_tableIndex; // folded name -> index
    QHash<QString, SKeyedRows> m_rows; // folded table -> rows
};
