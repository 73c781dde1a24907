#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// What the confirmed writes waiting for a file change, record by record, in the words a user types
// them again with: "外墙“240粘土砖墙+50模塑聚苯板外保温”：夏季传热系数K 0.59 → 1.5", "新增房间“大堂2”",
// "删除外墙“…”". The old values are the file's, the new ones those the waiting transaction holds;
// where SQLite ended that transaction (a full disk), the records are named without their values.
// The program installs the names of its tables and columns; without them the database's own names
// stand.
class CWaitingValues
{
public:
    struct SNames
    {
        // The table as the user knows it ("外墙"); empty: the table's own name.
        std::function<QString(const QString& table)> Table;
        // The column of the table as the user knows it; empty: the column's own name.
        std::function<QString(const QString& table, const QString& column)> Column;
        // The record as the user finds it where its table and name do not tell it ("工程概况", "示例办公楼
        // › 一层 › 办公室101 › 照明“照明1”"), read through the Qt connection of that name; empty: the
        // table with the record's name, else its place.
        std::function<QString(const QString& connection, const QString& table, qint64 rowId)> Record;
    };
    static void SetNames(SNames names);

    // One line per record changed, at most most of them, then one line counting the rest; none
    // where nothing waits for the file.
    static QStringList Of(const QString& file, int most = 20);

    // In the same words, for any two images of a row (CRowImages): the record, read through the
    // connection of that name where the program names it so, else by its table and name (row), else
    // its place; and the values that differ ("夏季传热系数K 0.59 → 1.5"), none where they agree.
    static QString Record(const QString& connection, const QString& table, qint64 rowId, const QStringList& columns,
                          const std::optional<QVariantList>& row);
    static QStringList Changes(const QString& table, const QStringList& columns, const QVariantList& old,
                               const QVariantList& now);
};
