#pragma once
#include <QString>
#include <QVariantMap>
#include <vector>

// What a library record holds as stored: its row and, for a layered construction, its layers.
// Records compare by what they hold, not by where they are kept: the IDs and the layers' links to
// their row are left out, a number compares by its value whatever type its column gave it, and an
// empty text or blob holds nothing, as NULL does.
class CDbQuery;

class CStoredRecord
{
public:
    // The query's current row, every column by its case-folded name.
    static QVariantMap RowOf(const CDbQuery& query);
    // The row of the ID in the table on the connection, every column by its case-folded name, with
    // the layers of the kind where layers is set. A failed statement raises Exception.
    static CStoredRecord Read(const QString& connection, const QString& table, int id, int kind = -1);

    // Whether the columns both rows have agree.
    static bool SameRow(const QVariantMap& a, const QVariantMap& b);
    // Whether the layers agree one by one.
    static bool SameLayers(const std::vector<QVariantMap>& a, const std::vector<QVariantMap>& b);
    bool operator==(const CStoredRecord& other) const;

    QVariantMap Row;
    std::vector<QVariantMap> Layers;
};
