/*
 * Moves a weather library row between a database and this object, and copies whole rows from one
 * database to another. Load and Save use the row DataSet stands on; they handle Lib_name
 * themselves and leave the other values to the base class. CopyRow uses none of the object's
 * fields: it works on the stored columns by name and settles a clash of keys through the user's
 * answer.
 */
#include "climate/CLIB_WeatherData.h"

#include "library/CSameNameRecord.h"
#include "library/CStoredRecord.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

namespace {
// Turns a forgotten DataSet into an exception with a readable text before anything is
// dereferenced.
CDbQuery& Bound(CDbQuery* dataSet)
{
    if (!dataSet)
        throw Exception(QStringLiteral("气象资料没有数据集"));
    return *dataSet;
}
} // namespace

void CLIB_WeatherData::Load()
{
    const CDbQuery& row = Bound(DataSet);
    Lib_name = row.AsString(QStringLiteral("Lib_name"));
    ReadLocation(row);
}

void CLIB_WeatherData::Save() const
{
    CDbQuery& row = Bound(DataSet);
    row.SetFieldValue(QStringLiteral("Lib_name"), Lib_name);
    WriteLocation(row);
}

CLIB_WeatherData::ECopied CLIB_WeatherData::CopyRow(CDbQuery& source, CDbQuery& target,
                                                    const QString& libName, const QString& country,
                                                    const QString& area, const QString& city,
                                                    CSameNameRecord* asker, bool moreFollow)
{
    const auto select = [&](const QString& cityName) {
        return CSQLStatement(
            "select * from WeatherData where Lib_name = ? and Country = ? and Area = ? and City = ? ",
            {libName, country, area, cityName});
    };
    if (CTool::OpenQuery(source, select(city)) <= 0)
        return ECopied::None;
    // The row as stored, every column: an empty value stays empty (NULL), so that a row copied
    // once is met as alike by the next copy.
    const QVariantMap row = CStoredRecord::RowOf(source);
    // Into the row of the city the query stands on (edit), or a new one.
    const auto write = [&](bool edit, const QString& cityName) {
        if (edit)
            target.Edit();
        else
            target.Append();
        // The target's columns lead: one the source lacks keeps its value, and one only the source
        // has is dropped. The ID is skipped so that the target row keeps its own identity.
        for (const QString& column : target.FieldNames()) {
            const QString key = column.toCaseFolded();
            if (key != QLatin1String("id") && row.contains(key))
                target.SetFieldValue(column, row.value(key));
        }
        // Must follow the loop, which has just written the source's city; a row added under a free
        // name needs the other one.
        target.SetFieldValue(QStringLiteral("City"), cityName);
        try {
            // The row ends as the source holds it, whatever an editor wrote there before.
            target.Post(CDbQuery::EWrite::Set);
        } catch (const Exception&) {
            // Ends the pending edit or append, so the query can be used again after the error is
            // passed on.
            target.Cancel();
            throw;
        }
    };

    const int found = CTool::OpenQuery(target, select(city));
    if (found < 0)
        return ECopied::None;
    if (found == 0) {
        write(false, city);
        return ECopied::Added;
    }
    if (CStoredRecord::SameRow(CStoredRecord::RowOf(target), row))
        return ECopied::Kept;
    const QString named = QStringLiteral("%1（%2）").arg(city, libName);
    const CSameNameRecord::EAnswer answer = asker ? asker->Ask(named, moreFollow)
                                                  : CSameNameRecord::Ask(KindCode, QStringLiteral("系统"), named);
    switch (answer) {
    case CSameNameRecord::EAnswer::Overwrite:
        // Selects the row again so that the edit lands on it, and stops if it has gone or the
        // query fails.
        if (CTool::OpenQuery(target, select(city)) <= 0)
            return ECopied::None;
        write(true, city);
        return ECopied::Replaced;
    case CSameNameRecord::EAnswer::AddNew:
        // A failed query is not 0 either, so a name counts as free only when the target was asked
        // and holds no such row.
        write(false, CSameNameRecord::FreeName(
                         city, [&](const QString& candidate) { return CTool::OpenQuery(target, select(candidate)) != 0; }));
        return ECopied::Added;
    default:
        return ECopied::Kept;
    }
}
