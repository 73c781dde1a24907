#include "climate/CWeatherLocation.h"

#include "model/CFieldRanges.h"
#include "platform/core/CDbQuery.h"

#include <QVariant>
#include <algorithm>

namespace {
const QString kHourlyBlob = QStringLiteral("RIZARIR_WeatherData");
const QString kHourlyName = QStringLiteral("RIZARIR_WeatherName");

QString GroundColumn(int month)
{
    return QStringLiteral("GroundTemperature_%1").arg(month + 1);
}

QVariant ColumnValue(double value)
{
    return CWeatherLocation::HasValue(value) ? QVariant(value) : QVariant(QMetaType::fromType<double>());
}
} // namespace

const std::array<CWeatherLocation::SDesignValue, 29>& CWeatherLocation::DesignValues()
{
    using W = CWeatherLocation;
    static const std::array<SDesignValue, 29> values{{
        {"Latitude", &W::Latitude, "纬度°"},
        {"Longitude", &W::Longitude, "经度°"},
        {"Altitude", &W::Altitude, "海拔高度m"},
        {"WinterBarometric", &W::WinterBarometric, "冬季大气压力Pa"},
        {"SummerBarometric", &W::SummerBarometric, "夏季大气压力Pa"},
        {"WinterWindSpeed", &W::WinterWindSpeed, "冬季平均室外风速m/s"},
        {"SummerWindSpeed", &W::SummerWindSpeed, "夏季平均室外风速m/s"},
        {"WinterAirConditioningDesignDrybulbTemperature", &W::WinterAirConditioningDesignDrybulbTemperature, "冬季空调室外设计干球温度℃"},
        {"SummerAirConditioningDesignDrybulbTemperature", &W::SummerAirConditioningDesignDrybulbTemperature, "夏季空调室外设计干球温度℃"},
        {"WinterVentilationDesignDrybulbTemperature", &W::WinterVentilationDesignDrybulbTemperature, "冬季通风室外设计干球温度℃"},
        {"SummerVentilationDesignDrybulbTemperature", &W::SummerVentilationDesignDrybulbTemperature, "夏季通风室外设计干球温度℃"},
        {"WinterHeatingDesignDrybulbTemperature", &W::WinterHeatingDesignDrybulbTemperature, "冬季采暖室外设计干球温度℃"},
        {"SummerAirConditioningDesignWetbulbTemperature", &W::SummerAirConditioningDesignWetbulbTemperature, "夏季空调室外设计湿球温度℃"},
        {"WinterAirConditioningDesignRelativeHumidity", &W::WinterAirConditioningDesignRelativeHumidity, "冬季空调室外设计相对湿度%"},
        {"MaximumFrozenEarthDepth", &W::MaximumFrozenEarthDepth, "最大冻土深度cm"},
        {"YearlyAverageTemperature", &W::YearlyAverageTemperature, "年平均温度℃"},
        {"WinterLowestDesignDrybulbTemperature", &W::WinterLowestDesignDrybulbTemperature, "冬季最低日平均室外计算干球温度℃"},
        {"SummerAirConditioningDailyAverageDesignDrybulbTemperature",
         &W::SummerAirConditioningDailyAverageDesignDrybulbTemperature, "夏季空气调节日平均室外计算干球温度℃"},
        {"SummerTemperatueRange", &W::SummerTemperatueRange, "夏季计算日较差℃"},
        {"HottestMonthAverageTemperature", &W::HottestMonthAverageTemperature, "最热月平均温度℃"},
        {"HottestMonthAverageRelativeHumidity", &W::HottestMonthAverageRelativeHumidity, "最热月平均室外相对湿度%"},
        {"HottestMonth14hAverageRelativeaHumidity", &W::HottestMonth14hAverageRelativeaHumidity, "最热月14时平均相对湿度%"},
        {"WinterMajorAverageWindSpeed", &W::WinterMajorAverageWindSpeed, "冬季最多风向平均室外风速m/s"},
        {"WinterSunlight", &W::WinterSunlight, "冬季日照率%"},
        {"ExtremelyLowTemperature", &W::ExtremelyLowTemperature, "极端最低温度℃"},
        {"ExtremelyHighTemperature", &W::ExtremelyHighTemperature, "极端最高温度℃"},
        {"AverageExtremelyLowTemperature", &W::AverageExtremelyLowTemperature, "极端最低温度平均值℃"},
        {"AverageExtremelyHighTemperature", &W::AverageExtremelyHighTemperature, "极端最高温度平均值℃"},
        {"AtmosphereClarity", &W::AtmosphereClarity, "大气透明率"},
    }};
    return values;
}

QString CWeatherLocation::Caption(const QString& column)
{
    for (const SDesignValue& value : DesignValues())
        if (column == QLatin1String(value.Column))
            return QString::fromUtf8(value.Caption);
    if (column == QLatin1String("SoilHeatConductivity"))
        return QStringLiteral("土壤导热系数W/m^2℃");
    if (column == QLatin1String("TimeZone"))
        return QStringLiteral("时区/时差(GMT+/-),h");
    return QString();
}

QString CWeatherLocation::EntryHint(const QString& column)
{
    // No public table of the shipped stations gives it, so the library leaves it empty.
    if (column == QLatin1String("WinterLowestDesignDrybulbTemperature"))
        return QStringLiteral("热惰性指标D≤6的围护结构的最小传热阻校核需要此值。气象库中没有时，请按GB 50176"
                              "附录A填写本地的累年最低日平均温度（℃）。");
    return QString();
}

double CWeatherLocation::DesignValue(const char* column) const
{
    for (const SDesignValue& value : DesignValues())
        if (qstrcmp(value.Column, column) == 0)
            return this->*value.Member;
    return NoValue;
}

CValueRules::SDesignWeather CWeatherLocation::TiedDesignValues() const
{
    return CValueRules::SDesignWeather::FromColumns([this](const char* column) { return DesignValue(column); });
}

std::optional<CInvalidValue> CWeatherLocation::DesignValueRefusal() const
{
    return DesignValueRefusal([this](const char* column) { return DesignValue(column); });
}

std::optional<CInvalidValue> CWeatherLocation::DesignValueRefusal(const std::function<double(const char* column)>& valueOf)
{
    for (const SDesignValue& value : DesignValues()) {
        const double number = valueOf(value.Column);
        const SFieldRange* range = CFieldRanges::Find(QString::fromLatin1(value.Column));
        if (HasValue(number) && range && !CFieldRanges::Accepts(*range, number))
            return CInvalidValue(QString(), QString::fromUtf8(range->Caption), CFieldRanges::ValueText(number),
                                 CFieldRanges::RangeText(QString::fromLatin1(value.Column)));
    }
    return CValueRules::WeatherRefusal(CValueRules::SDesignWeather::FromColumns(valueOf));
}

std::optional<CInvalidValue> CWeatherLocation::TypedValueRefusal(const std::function<double(const char* column)>& valueOf)
{
    if (auto refusal = DesignValueRefusal(valueOf))
        return refusal;
    // No day's mean lies below the lowest temperature ever recorded there.
    const double lowestDailyMean = valueOf("WinterLowestDesignDrybulbTemperature");
    const double extremeLow = valueOf("ExtremelyLowTemperature");
    if (HasValue(lowestDailyMean) && HasValue(extremeLow) && lowestDailyMean < extremeLow)
        if (const SFieldRange* range = CFieldRanges::Find(QStringLiteral("WinterLowestDesignDrybulbTemperature")))
            return CInvalidValue(QString(), QString::fromUtf8(range->Caption), CFieldRanges::ValueText(lowestDailyMean),
                                 QStringLiteral("不能低于极端最低温度%1℃").arg(CFieldRanges::ValueText(extremeLow)));
    return std::nullopt;
}

void CWeatherLocation::ReadLocation(const CDbQuery& row)
{
    Country = row.AsString(QStringLiteral("Country"));
    Area = row.AsString(QStringLiteral("Area"));
    City = row.AsString(QStringLiteral("City"));
    m_unreadable.clear();
    auto number = [&](const QString& column) {
        const QVariant stored = row.FieldByName(column);
        if (!CFieldRanges::StoredNumber(stored))
            m_unreadable.emplace_back(column, CFieldRanges::ValueText(stored));
        return stored.toDouble();
    };
    for (const SDesignValue& value : DesignValues()) {
        const QString column = QString::fromLatin1(value.Column);
        this->*value.Member = row.FieldByName(column).isNull() ? NoValue : number(column);
    }
    SoilHeatConductivity = number(QStringLiteral("SoilHeatConductivity"));
    TimeZone = number(QStringLiteral("TimeZone"));
    RIZARIR_WeatherName = row.AsString(kHourlyName);
    for (int m = 0; m < 12; ++m)
        GroundTemperature[m] = number(GroundColumn(m));
    HourlyBlob = row.FieldByName(kHourlyBlob).toByteArray();
}

void CWeatherLocation::WriteLocation(CDbQuery& row) const
{
    row.SetFieldValue(QStringLiteral("Country"), Country);
    row.SetFieldValue(QStringLiteral("Area"), Area);
    row.SetFieldValue(QStringLiteral("City"), City);
    for (const SDesignValue& value : DesignValues())
        row.SetFieldValue(QString::fromLatin1(value.Column), ColumnValue(this->*value.Member));
    row.SetFieldValue(QStringLiteral("SoilHeatConductivity"), ColumnValue(SoilHeatConductivity));
    row.SetFieldValue(QStringLiteral("TimeZone"), ColumnValue(TimeZone));
    row.SetFieldValue(kHourlyName, RIZARIR_WeatherName);
    for (int m = 0; m < 12; ++m)
        row.SetFieldValue(GroundColumn(m), ColumnValue(GroundTemperature[m]));
    // A non-null empty array: the column holds an empty blob rather than NULL, as a cleared blob does.
    row.SetFieldValue(kHourlyBlob, HourlyBlob.isNull() ? QByteArray("") : HourlyBlob);
}

void CWeatherLocation::ClearLocation()
{
    Country.clear();
    Area.clear();
    City.clear();
    for (const SDesignValue& value : DesignValues())
        this->*value.Member = 0;
    SoilHeatConductivity = 0;
    TimeZone = 0;
    std::fill(std::begin(GroundTemperature), std::end(GroundTemperature), 0.0);
    HourlyBlob.clear();
    RIZARIR_WeatherName.clear();
    m_unreadable.clear();
}
