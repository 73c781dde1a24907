/*
 * Compares a project's design weather with the library record of the same place, value by value.
 * Column names serve as keys: Columns lists them, ValueOf turns each into a number of either
 * location, and Differ decides whether the pair counts as an edit. Compare first lets FindStation
 * choose the record, then keeps the differing pairs in m_edits, from which Text builds the line
 * shown to the user. FindStation uses the same comparison to choose among several records.
 */
#include "climate/CProjectWeatherEdits.h"

#include "model/NameTables.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <cmath>

namespace {
// The edits come out in the order of Columns. FindStation uses only their number, Compare keeps
// the list.
std::vector<CProjectWeatherEdits::SEdit> EditsOf(const CWeatherLocation& location, const CWeatherLocation& station)
{
    std::vector<CProjectWeatherEdits::SEdit> edits;
    for (const QString& column : CProjectWeatherEdits::Columns()) {
        const double project = CProjectWeatherEdits::ValueOf(location, column);
        const double library = CProjectWeatherEdits::ValueOf(station, column);
        if (CProjectWeatherEdits::Differ(column, project, library))
            edits.push_back({column, project, library});
    }
    return edits;
}

// Fifteen significant digits give back a decimal as it was entered: 0.1 prints as "0.1", where
// seventeen would print 0.10000000000000001.
QString EditNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// A value neither side holds is said in words: a number the library lacks is no "nan".
QString ProjectValueText(double value)
{
    return CWeatherLocation::HasValue(value) ? EditNumber(value) : QStringLiteral("无");
}

QString LibraryValueText(double value)
{
    return CWeatherLocation::HasValue(value) ? QStringLiteral("气象库%1").arg(EditNumber(value))
                                             : QStringLiteral("气象库中没有此值");
}
} // namespace

// Built on the first call and shared afterwards. A column added here also needs a branch in
// ValueOf, or both sides read as 0 and it never differs.
const QStringList& CProjectWeatherEdits::Columns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const CWeatherLocation::SDesignValue& value : CWeatherLocation::DesignValues())
            list << QString::fromLatin1(value.Column);
        list << QStringLiteral("SoilHeatConductivity") << QStringLiteral("TimeZone");
        for (int m = 1; m <= 12; ++m)
            list << QStringLiteral("GroundTemperature_%1").arg(m);
        return list;
    }();
    return columns;
}

double CProjectWeatherEdits::ValueOf(const CWeatherLocation& location, const QString& column)
{
    for (const CWeatherLocation::SDesignValue& value : CWeatherLocation::DesignValues())
        if (column == QLatin1String(value.Column))
            return location.*value.Member;
    if (column == QLatin1String("SoilHeatConductivity"))
        return location.SoilHeatConductivity;
    if (column == QLatin1String("TimeZone"))
        return location.TimeZone;
    if (column.startsWith(QLatin1String("GroundTemperature_"))) {
        // "GroundTemperature_12" gives 12 and so index 11. Text that is no number gives 0, which
        // the range test rejects.
        const int month = column.section(QLatin1Char('_'), 1).toInt();
        if (month >= 1 && month <= 12)
            return location.GroundTemperature[month - 1];
    }
    return 0;
}

QString CProjectWeatherEdits::CaptionOf(const QString& column)
{
    if (column.startsWith(QLatin1String("GroundTemperature_")))
        return ChineseNumeral(column.section(QLatin1Char('_'), 1).toInt()) + QStringLiteral("月份土壤温度℃");
    return CWeatherLocation::Caption(column);
}

bool CProjectWeatherEdits::Differ(const QString& column, double project, double library)
{
    // Only this column treats a missing value as 0, so none against 0 is equal but none against
    // 0.5 is an edit.
    if (column == QLatin1String("MaximumFrozenEarthDepth")) {
        if (!CWeatherLocation::HasValue(project))
            project = 0;
        if (!CWeatherLocation::HasValue(library))
            library = 0;
    }
    // A comparison with NaN is false, so without this test a value missing on one side would pass
    // as equal. Missing on both sides is no difference.
    if (std::isnan(project) || std::isnan(library))
        return std::isnan(project) != std::isnan(library);
    // The tolerance grows with the value but is at least 1e-9: near 100000 it is about 0.0001, and
    // between 0 and 0.5 it is 1e-9.
    return std::abs(project - library) > 1e-9 * std::max({1.0, std::abs(project), std::abs(library)});
}

// On false m_station keeps what it held before, so HasStation has to be asked before Station is
// used.
bool CProjectWeatherEdits::FindStation(const CWeatherLocation& location, CDbQuery& library)
{
    m_hasStation = false;
    if (location.City.isEmpty())
        return false;
    const CSQLStatement select("select * from WeatherData where Country = ? and Area = ? and City = ? order by ID",
                               {location.Country, location.Area, location.City});
    if (CTool::OpenQuery(library, select) <= 0)
        return false;
    size_t fewest = 0;
    for (library.First(); !library.Eof(); library.Next()) {
        CLIB_WeatherData record;
        record.DataSet = &library;
        record.Load();
        const size_t differing = EditsOf(location, record).size();
        // The strict comparison keeps the lowest ID on a tie: with 3, 1 and 1 differing values the
        // second record is chosen.
        if (!m_hasStation || differing < fewest) {
            m_station = record;
            // The kept copy outlives the query, which may be a local of the one-argument Compare,
            // so its pointer is cleared.
            m_station.DataSet = nullptr;
            fewest = differing;
            m_hasStation = true;
        }
    }
    return m_hasStation;
}

bool CProjectWeatherEdits::Compare(const CWeatherLocation& location, CDbQuery& library)
{
    // Cleared before the search, so a place without a station does not keep the edits of the
    // previous one.
    m_edits.clear();
    if (!FindStation(location, library))
        return false;
    m_edits = EditsOf(location, m_station);
    return true;
}

bool CProjectWeatherEdits::Compare(const CWeatherLocation& location)
{
    m_edits.clear();
    m_hasStation = false;
    if (!TDM_SysParam::Exists())
        return false;
    // A separate query on the same connection leaves the rows and position of the shared
    // WeatherData query alone.
    CDbQuery library;
    library.SetConnection(TDM_SysParam::Current().WeatherData.ConnectionName());
    return Compare(location, library);
}

QString CProjectWeatherEdits::Text() const
{
    QStringList parts;
    for (const SEdit& edit : m_edits)
        parts << EditText(edit);
    return parts.join(QStringLiteral("；"));
}

QString CProjectWeatherEdits::EditText(const SEdit& edit)
{
    // All three texts are filled in by one call, so a percent sign within a caption is not taken
    // for a placeholder.
    return QStringLiteral("%1：%2（%3）")
        .arg(CaptionOf(edit.Column), ProjectValueText(edit.Project), LibraryValueText(edit.Library));
}
