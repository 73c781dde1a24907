#include "climate/ExportWeatherToExcel.h"

#include "climate/CWeatherLocation.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/COLEExcel.h"
#include "platform/core/CTool.h"

#include <QHash>
#include <QStringList>

namespace {
struct SColumn
{
    const char* Letters;
    const char* Field;
};

// The sheet's columns in the order they are written; A, E, H, N and W to Z stay empty.
const SColumn kColumns[] = {
    {"B", "Country"},
    {"C", "Area"},
    {"D", "City"},
    {"F", "Latitude"},
    {"G", "Longitude"},
    {"I", "SummerBarometric"},
    {"J", "SummerAirConditioningDesignDrybulbTemperature"},
    {"K", "SummerVentilationDesignDrybulbTemperature"},
    {"L", "SummerAirConditioningDesignWetbulbTemperature"},
    {"M", "SummerAirConditioningDailyAverageDesignDrybulbTemperature"},
    {"O", "SummerWindSpeed"},
    {"P", "AtmosphereClarity"},
    {"Q", "WinterBarometric"},
    {"R", "WinterHeatingDesignDrybulbTemperature"},
    {"S", "WinterVentilationDesignDrybulbTemperature"},
    {"T", "WinterAirConditioningDesignRelativeHumidity"},
    {"U", "WinterWindSpeed"},
    {"V", "WinterMajorAverageWindSpeed"},
    {"AA", "Altitude"},
    {"AB", "YearlyAverageTemperature"},
    {"AC", "SummerTemperatueRange"},
    {"AD", "HottestMonthAverageTemperature"},
    {"AE", "HottestMonthAverageRelativeHumidity"},
    {"AF", "HottestMonth14hAverageRelativeaHumidity"},
    {"AG", "WinterSunlight"},
    {"AH", "MaximumFrozenEarthDepth"},
    {"AI", "ExtremelyLowTemperature"},
    {"AJ", "ExtremelyHighTemperature"},
    {"AK", "AverageExtremelyLowTemperature"},
    {"AL", "AverageExtremelyHighTemperature"},
    {"AM", "TimeZone"},
    {"AN", "SoilHeatConductivity"},
    {"AO", "GroundTemperature_1"},
    {"AP", "GroundTemperature_2"},
    {"AQ", "GroundTemperature_3"},
    {"AR", "GroundTemperature_4"},
    {"AS", "GroundTemperature_5"},
    {"AT", "GroundTemperature_6"},
    {"AU", "GroundTemperature_7"},
    {"AV", "GroundTemperature_8"},
    {"AW", "GroundTemperature_9"},
    {"AX", "GroundTemperature_10"},
    {"AY", "GroundTemperature_11"},
    {"AZ", "GroundTemperature_12"},
    {"BA", "WinterAirConditioningDesignDrybulbTemperature"},
    {"BB", "WinterLowestDesignDrybulbTemperature"},
};

QString Heading(const QString& field)
{
    static const QHash<QString, QString> keys{{QStringLiteral("Country"), QStringLiteral("国家")},
                                              {QStringLiteral("Area"), QStringLiteral("地区")},
                                              {QStringLiteral("City"), QStringLiteral("城市")}};
    static const QStringList months{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                    QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                    QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
    if (keys.contains(field))
        return keys.value(field);
    static const QString ground = QStringLiteral("GroundTemperature_");
    if (field.startsWith(ground))
        return QStringLiteral("%1月份土壤温度℃").arg(months.value(field.mid(ground.size()).toInt() - 1));
    return CWeatherLocation::Caption(field);
}
} // namespace

int ColumnLetterToIndex(const QString& letters)
{
    const auto place = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' + 1 : 0; };
    if (letters.size() == 1)
        return place(letters[0]);
    if (letters.size() == 2 && place(letters[0]) && place(letters[1]))
        return 26 * place(letters[0]) + place(letters[1]);
    return 0;
}

bool ExportWeatherToExcel(CDbQuery& query, const QString& fileName)
{
    const int records = CTool::OpenQuery(query, CSQLStatement("select * From WeatherData"));
    if (records < 0)
        return false;

    COLEExcel excel;
    excel.SetCellValue(1, 1, QStringLiteral("气象参数库"));
    for (const SColumn& column : kColumns)
        excel.SetCellValue(ColumnLetterToIndex(QLatin1String(column.Letters)), 1,
                           Heading(QLatin1String(column.Field)));

    QHash<QStringList, int> rows; // library, country, area, city -> sheet row
    int nextFreeRow = 2;
    for (int record = 1; record <= records; ++record) {
        query.MoveTo(record);
        const QString library = query.AsString(QStringLiteral("Lib_name"));
        const QStringList key{library, query.AsString(QStringLiteral("Country")),
                              query.AsString(QStringLiteral("Area")), query.AsString(QStringLiteral("City"))};
        int row = rows.value(key);
        if (row == 0) {
            row = nextFreeRow++;
            rows.insert(key, row);
        }
        excel.SetCellValue(1, row, library);
        for (const SColumn& column : kColumns)
            excel.SetCellValue(ColumnLetterToIndex(QLatin1String(column.Letters)), row,
                               query.AsString(QLatin1String(column.Field)));
    }
    excel.SaveAs(fileName);
    return true;
}
