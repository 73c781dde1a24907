// What taking a station of the weather library would overwrite of the project's own weather: the
// user's edits and loaded year count, what came from the library with the place's station does not.
#include "climate/CWeatherOverwrite.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
const char* const kHeating = "冬季采暖室外设计干球温度℃";

CLIB_WeatherData Location(double heating, const QByteArray& year = {}, const QString& yearName = {})
{
    CLIB_WeatherData location;
    location.City = QStringLiteral("北京");
    location.Lib_name = QStringLiteral("GB50736-2012");
    location.WinterHeatingDesignDrybulbTemperature = heating;
    location.HourlyBlob = year;
    location.RIZARIR_WeatherName = yearName;
    return location;
}
} // namespace

TEST(WeatherOverwrite, TheUsersEditsAndYearCountWhatCameWithTheStationDoesNot)
{
    const QByteArray own("1 1 0 -5 -6 0\n");
    const QByteArray library("1 1 0 -4 -5 0\n");
    const struct
    {
        const char* what;
        CLIB_WeatherData shown;
        std::optional<CLIB_WeatherData> place; // the station of the place shown
        CLIB_WeatherData taken;
        QStringList lines;
    } cases[] = {
        {"edited, its own city taken",
         Location(-9.5),
         Location(-7.6),
         Location(-7.6),
         {QStringLiteral("%1：-9.5（气象库-7.6）").arg(kHeating)}},
        {"as the station, another city", Location(-7.6), Location(-7.6), Location(-7), {}},
        {"edited, another city",
         Location(-9.5),
         Location(-7.6),
         Location(-7),
         {QStringLiteral("%1：-9.5（气象库-7）").arg(kHeating)}},
        {"edited to the value taken", Location(-7), Location(-7.6), Location(-7), {}},
        {"a place without station",
         Location(-7.6),
         std::nullopt,
         Location(-7),
         {QStringLiteral("%1：-7.6（气象库-7）").arg(kHeating)}},
        {"a place without station, alike", Location(-7), std::nullopt, Location(-7), {}},
        {"a year loaded, none taken",
         Location(-7.6, own, "a.qsw"),
         Location(-7.6),
         Location(-7.6),
         {QStringLiteral("8760h逐时气象数据：a.qsw，%1字节（气象库中没有）").arg(own.size())}},
        {"a year loaded, another taken",
         Location(-7.6, own, "a.qsw"),
         Location(-7.6),
         Location(-7.6, library, "b.qsw"),
         {QStringLiteral("8760h逐时气象数据：a.qsw，%1字节（气象库b.qsw，%2字节）")
              .arg(own.size())
              .arg(library.size())}},
        {"the station's year, another city taken",
         Location(-7.6, library, "b.qsw"),
         Location(-7.6, library, "b.qsw"),
         Location(-7.6),
         {}},
        {"a year whose name holds a mark",
         Location(-7.6, own, "%1.qsw"),
         Location(-7.6),
         Location(-7.6),
         {QStringLiteral("8760h逐时气象数据：%1.qsw，") + QString::number(own.size()) +
          QStringLiteral("字节（气象库中没有）")}},
        {"the year taken", Location(-7.6, own, "a.qsw"), std::nullopt, Location(-7.6, own, "a.qsw"), {}},
        {"no year, one taken", Location(-7.6), Location(-7.6), Location(-7.6, library, "b.qsw"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CWeatherOverwrite overwrite(c.shown, c.place ? &*c.place : nullptr, c.taken);
        EXPECT_EQ(overwrite.Lines(), c.lines);
        EXPECT_EQ(overwrite.IsEmpty(), c.lines.isEmpty());
    }
}
