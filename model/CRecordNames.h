#pragma once
#include <QString>

// Records and their columns as the user knows them, for what names the confirmed writes still
// waiting for a file (CWaitingValues): the project summary's fields by the captions of 工程概况, an
// element of the project by its place in the tree ("示例办公楼 › 一层 › 办公室101 › 照明“照明1”"), a
// library's records and the columns of the value ranges by their kinds and captions.
class CRecordNames
{
public:
    // The table as the user knows it; empty where the program has no name for it.
    static QString Table(const QString& table);
    // The column as the user knows it; the column's own name where the program has none.
    static QString Column(const QString& table, const QString& column);
    // The record where its table and name do not tell it, read through the Qt connection of that
    // name; empty otherwise.
    static QString Record(const QString& connection, const QString& table, qint64 rowId);
    // Makes them the names CWaitingValues gives.
    static void Install();
};
