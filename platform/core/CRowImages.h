#pragma once
#include "platform/core/CSQLStatement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

// Rows of the main database of a connection as they stood when read: each row's values, or that
// there was none under its rowid. Compared with what the rows hold later, and written back.
class CRowImages
{
public:
    struct SKey
    {
        QString Table;
        qint64 RowId = 0;
        bool operator<(const SKey& other) const
        {
            return RowId != other.RowId ? RowId < other.RowId : Table < other.Table;
        }
        bool operator==(const SKey&) const = default;
    };

    explicit CRowImages(const QString& connection);

    // Reads the rows as they stand now. False where a table cannot be read.
    bool Read(const std::vector<SKey>& rows);
    // The columns of a table read here, in order; empty where none was.
    QStringList Columns(const QString& table) const;
    // What a row read here held, in the order of Columns; none where there was no row or it was not
    // read.
    std::optional<QVariantList> Values(const SKey& row) const;
    // The rows read here whose values or presence differ from what other read for them.
    std::vector<SKey> Differing(const CRowImages& other) const;
    // Statements that make the rows hold what was read here, whatever they hold when they run: a
    // row read as none is deleted, another written over, or inserted under its rowid. The column
    // that is the rowid is never written over, so that nothing cascades from it.
    std::vector<CSQLStatement> WriteBack(const std::vector<SKey>& rows) const;
    // The rows read, present or not.
    std::vector<SKey> Keys() const;
    // The row's name as the user knows the record: its column Name, else the first column whose
    // name ends so ("StoreyGroupName"); empty where it has none or there was no row.
    QString NameOf(const SKey& key) const;

private:
    struct STable
    {
        QStringList Columns;
        // The one column that is the rowid itself (INTEGER PRIMARY KEY), or empty.
        QString RowIdColumn;
    };

    const STable* Table(const QString& name);

    QString m_connection;
    std::map<QString, STable> m_tables;
    std::map<SKey, std::optional<QVariantList>> m_rows;
};
