#include "climate/CLIB_WeatherData.h"

#include "library/CSameNameRecord.h"
#include "library/CStoredRecord.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

namespace {
// The weather library's kind code.
constexpr int kWeatherKind = 20;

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
                                                    const QString& area, const QString& city)
{
    const auto select = [&](const QString& cityName) {
        return CSQLStatement(
            "select * from WeatherData where Lib_name = ? and Country = ? and Area = ? and City = ? ",
            {libName, country, area, cityName});
    };
    if (CTool::OpenQuery(source, select(city)) <= 0)
        return ECopied::None;
    CLIB_WeatherData record;
    record.DataSet = &source;
    record.Load();
    record.DataSet = &target;
    // Into the row of the city the query stands on (edit), or a new one.
    const auto write = [&](bool edit) {
        if (edit)
            target.Edit();
        else
            target.Append();
        record.Save();
        try {
            target.Post();
        } catch (const Exception&) {
            target.Cancel();
            throw;
        }
    };

    const int found = CTool::OpenQuery(target, select(city));
    if (found < 0)
        return ECopied::None;
    if (found == 0) {
        write(false);
        return ECopied::Added;
    }
    // What the copy would make of the row is what the user is asked about: written and taken back.
    const QVariantMap held = CStoredRecord::RowOf(target);
    bool alike = false;
    {
        CSavepoint trial(target.ConnectionName());
        write(true);
        alike = CTool::OpenQuery(target, select(city)) > 0 &&
                CStoredRecord::SameRow(held, CStoredRecord::RowOf(target));
    }
    if (alike)
        return ECopied::Kept;
    switch (CSameNameRecord::Ask(kWeatherKind, QStringLiteral("系统"),
                                 QStringLiteral("%1（%2）").arg(city, libName))) {
    case CSameNameRecord::EAnswer::Overwrite:
        if (CTool::OpenQuery(target, select(city)) <= 0)
            return ECopied::None;
        write(true);
        return ECopied::Replaced;
    case CSameNameRecord::EAnswer::AddNew:
        record.City = CSameNameRecord::FreeName(
            city, [&](const QString& candidate) { return CTool::OpenQuery(target, select(candidate)) != 0; });
        write(false);
        return ECopied::Added;
    default:
        return ECopied::Kept;
    }
}
