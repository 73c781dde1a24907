#include "data/dbgen/GroundData.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace GroundData {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDaysInYear = 365.0;
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool HasTable(CDbQuery& query, const QString& table)
{
    query.SetSQL(
        CSQLStatement("select count(*) from sqlite_master where type = 'table' and name = ?", {table}));
    query.Open();
    const bool found = query.Field(0).toInt() > 0;
    query.Close();
    return found;
}

QString MonthColumns()
{
    QStringList columns;
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("GroundTemperature_%1 = ?").arg(m);
    return columns.join(QStringLiteral(", "));
}

int FillTable(CDbQuery& query, const QString& table)
{
    query.SetSQL(
        CSQLStatement(QStringLiteral("select rowid, YearlyAverageTemperature, "
                                     "WinterVentilationDesignDrybulbTemperature from %1 where "
                                     "GroundTemperature_1 is null and YearlyAverageTemperature is "
                                     "not null and WinterVentilationDesignDrybulbTemperature is not null")
                          .arg(table)));
    query.Open();
    QList<QVariantList> updates;
    for (query.First(); !query.Eof(); query.Next()) {
        QVariantList values;
        for (double t : MonthlyGroundTemperatures(query.Field(1).toDouble(), query.Field(2).toDouble()))
            values << std::round(t * 10.0) / 10.0;
        values << query.Field(0);
        updates << values;
    }
    query.Close();
    const QString update = QStringLiteral("update %1 set %2 where rowid = ?").arg(table, MonthColumns());
    for (const QVariantList& values : updates) {
        query.SetSQL(CSQLStatement(update, values));
        query.ExecSQL();
    }
    query.SetSQL(CSQLStatement(
        QStringLiteral("update %1 set SoilHeatConductivity = ? where SoilHeatConductivity is null")
            .arg(table),
        {kSoilConductivity}));
    query.ExecSQL();
    return static_cast<int>(updates.size());
}

} // namespace

std::array<double, 12> MonthlyGroundTemperatures(double annualMean, double coldestMonthMean)
{
    const double diffusivity = kSoilConductivity / kSoilHeatCapacity * 86400.0; // m²/day
    const double dampingDepth = std::sqrt(kDaysInYear * diffusivity / kPi);
    const double ratio = kDepth / dampingDepth;
    const double amplitude = (annualMean - coldestMonthMean) * std::exp(-ratio);
    std::array<double, 12> months{};
    int firstDay = 0; // days of the year before the month
    for (int m = 0; m < 12; ++m) {
        const double day = firstDay + kDayOfMonth;
        months[m] = annualMean - amplitude * std::cos(2.0 * kPi * (day - kColdestDay) / kDaysInYear - ratio);
        firstDay += kDaysInMonth[m];
    }
    return months;
}

int Fill(CDbQuery& query)
{
    int rows = 0;
    for (const QString& table : {QStringLiteral("WeatherData"), QStringLiteral("WeatherParameter")})
        if (HasTable(query, table))
            rows += FillTable(query, table);
    return rows;
}

} // namespace GroundData
