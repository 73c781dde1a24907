#include "tests/data/GeneratedDatabase.h"

#include "calclib/dizedozev.h"
#include "platform/core/CDbQuery.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {
const QString IssueData = QStringLiteral("IssueData/SysData.dat");
const QString ScheduleNew = QStringLiteral("System/Schedule_New.dat");

QStringList Numbered(const QString& format, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << format.arg(i);
    return names;
}

// The 29 design values that the project weather and a weather library row carry.
const QStringList& DesignValues()
{
    static const QStringList names{"Latitude",
                                   "Longitude",
                                   "Altitude",
                                   "WinterBarometric",
                                   "SummerBarometric",
                                   "WinterWindSpeed",
                                   "SummerWindSpeed",
                                   "WinterAirConditioningDesignDrybulbTemperature",
                                   "SummerAirConditioningDesignDrybulbTemperature",
                                   "WinterVentilationDesignDrybulbTemperature",
                                   "SummerVentilationDesignDrybulbTemperature",
                                   "WinterHeatingDesignDrybulbTemperature",
                                   "SummerAirConditioningDesignWetbulbTemperature",
                                   "WinterAirConditioningDesignRelativeHumidity",
                                   "MaximumFrozenEarthDepth",
                                   "YearlyAverageTemperature",
                                   "WinterLowestDesignDrybulbTemperature",
                                   "SummerAirConditioningDailyAverageDesignDrybulbTemperature",
                                   "SummerTemperatueRange",
                                   "HottestMonthAverageTemperature",
                                   "HottestMonthAverageRelativeHumidity",
                                   "HottestMonth14hAverageRelativeaHumidity",
                                   "WinterMajorAverageWindSpeed",
                                   "WinterSunlight",
                                   "ExtremelyLowTemperature",
                                   "ExtremelyHighTemperature",
                                   "AverageExtremelyLowTemperature",
                                   "AverageExtremelyHighTemperature",
                                   "AtmosphereClarity"};
    return names;
}

const QStringList& DayColumns()
{
    static const QStringList names{
        "DaySchedule_DesignDay", "DaySchedule_WinterDesignDay", "DaySchedule_Monday", "DaySchedule_Tuesday",
        "DaySchedule_Wednesday", "DaySchedule_Thursday",        "DaySchedule_Friday", "DaySchedule_Saturday",
        "DaySchedule_Sunday",    "DaySchedule_Holiday"};
    return names;
}

// Members 1 to 26 of a room use, shared with the storey use.
const QStringList& UseMembers()
{
    static const QStringList names{"SummerACTemperature",
                                   "WinterACTemperature",
                                   "WinterHeatingTemperature",
                                   "TemperatureVariation",
                                   "TemperatureVariation_Heating",
                                   "SummerACRH",
                                   "WinterACRH",
                                   "WinterHeatingRH",
                                   "RHVariation",
                                   "RHVariation_Heating",
                                   "PeopleDensity",
                                   "LightingPower",
                                   "Noise",
                                   "OutsideAirSupply",
                                   "MaximumAirVelocity",
                                   "TotalCoolIndex",
                                   "TotalHeatIndex",
                                   "EnclosureCoolIndex",
                                   "EnclosureHeatIndex",
                                   "PeopleCoolIndex",
                                   "PeopleHeatIndex",
                                   "OutsideAirCoolIndex",
                                   "OutsideAirHeatIndex",
                                   "OthersCoolIndex",
                                   "PthersHeatIndex",
                                   "LaborType"};
    return names;
}

const QStringList& RoomUseScheduleColumns()
{
    static const QStringList names{"NewWindScheduleName",
                                   "PeopleScheduleName",
                                   "LightScheduleName",
                                   "ElectricEquipmentScheduleName",
                                   "HeatingEquipmentScheduleName",
                                   "ElectronicEquipmentScheduleName",
                                   "Fan_Time",
                                   "Chemistry_Time",
                                   "Maintenance_Time"};
    return names;
}

QStringList RoomUseColumns()
{
    return QStringList{"ID", "Name"} + UseMembers() + RoomUseScheduleColumns() +
           QStringList{"LightPower",
                       "ElectricEquipmentPower",
                       "HeatingEquipmentPower",
                       "ElectronicEquipmentPower",
                       "ElectricUseCoefficient",
                       "HeatingUseCoefficient",
                       "ElectronicUseCoefficient",
                       "ElecUnit",
                       "ElecPowerUnit",
                       "ElecHeatUnit",
                       "NewWindUnit",
                       "PeopleDensityUnit",
                       "SimultaneousUseCoefficient",
                       "FoodPeopleDensity"};
}

QStringList ScheduleColumns()
{
    return QStringList{"ID", "Name", "ScheduleType"} + Numbered("WeekSchedule_%1", 1, 12);
}

struct STableColumns
{
    QString database;
    QString table;
    QStringList columns;
};

const QVector<STableColumns>& ExpectedColumns()
{
    static const QStringList weatherRow =
        QStringList{"Country", "Area", "City"} + DesignValues() +
        QStringList{"SoilHeatConductivity", "TimeZone", "RIZARIR_WeatherName", "RIZARIR_WeatherData"} +
        Numbered("GroundTemperature_%1", 1, 12);
    static const QStringList day = QStringList{"DayScheduleName"} + Numbered("Value_%1", 0, 23);
    static const QStringList week = QStringList{"ID"} + DayColumns();
    static const QVector<STableColumns> tables{
        {SysData, "WeatherData", QStringList{"ID", "Lib_name"} + weatherRow},
        {SysData, "DaySchedule", day},
        {SysData, "WeekSchedule", week},
        {SysData, "Schedule", ScheduleColumns()},
        {SysData, "RoomOccupation", RoomUseColumns()},
        {SysData, "StoreyOccupation", QStringList{"ID", "Name"} + UseMembers()},
        {IssueData, "WeatherData", QStringList{"ID", "Lib_name"} + weatherRow},
        {ScheduleNew, "DaySchedule", day},
        {ScheduleNew, "WeekSchedule", week},
        {ScheduleNew, "Schedule", ScheduleColumns()},
        // The library export reads Lib_name from the project weather as well.
        {ProjectModule, "WeatherParameter", QStringList{"Lib_name", "GroundGrade"} + weatherRow},
        {ProjectModule, "TemperatureParameter",
         QStringList{"Month", "DrybulbOrWetbulb"} + Numbered("Temperature_%1", 0, 23)},
        {ProjectModule,
         "SolarRadiation",
         {"Month", "Multiple", "Radiation_East", "Radiation_SouthEast", "Radiation_South",
          "Radiation_SouthWest", "Radiation_West", "Radiation_NorthWest", "Radiation_North",
          "Radiation_NorthEast", "Radiation_Level"}},
        {ProjectModule, "DaySchedule", day},
        {ProjectModule, "WeekSchedule", week + QStringList{"Old_ID"}},
        {ProjectModule, "Schedule", ScheduleColumns() + QStringList{"Old_ID"}},
        {ProjectModule, "StoreyGroup", {"StoreyGroupName", "BaseStorey", "Old_ID"}},
        {ProjectModule, "OutsideAirSystem", {"OutsideAirSystemName", "Old_ID"}},
        {ProjectModule, "PrimaryAirSystem", {"PrimaryAirSystemName", "Old_ID"}},
        {ProjectModule, "RoomOccupation", RoomUseColumns() + QStringList{"Old_ID"}},
        {ProjectModule, "StoreyOccupation", QStringList{"ID", "Name", "Old_ID"} + UseMembers()},
    };
    return tables;
}

const QStringList StandardSchedules{
    "商场人员-公共建筑节能标准", "商场设备-公共建筑节能标准", "商场照明-公共建筑节能标准",
    "办公人员-公共建筑节能标准", "办公设备-公共建筑节能标准", "办公照明-公共建筑节能标准",
    "宾馆人员-公共建筑节能标准", "宾馆设备-公共建筑节能标准", "宾馆照明-公共建筑节能标准"};
const QString AlwaysOn = QStringLiteral("全天运行");
// The teaching building's schedules, beside the standard ones in the system data and the blank project.
const QStringList SchoolSchedules{"学校人员-公共建筑节能标准", "学校设备-公共建筑节能标准",
                                  "学校照明-公共建筑节能标准"};
// The restaurant's (WAC 51-11C-71037 Table B103(7)), beside them likewise.
const QStringList RestaurantSchedules{"餐厅人员-华盛顿州节能规范", "餐厅设备-华盛顿州节能规范",
                                      "餐厅照明-华盛顿州节能规范"};

double Real(const GeneratedDatabase& db, const QString& sql, const QVariantList& values = {})
{
    const QVariant value = db.Scalar(sql, values);
    EXPECT_TRUE(value.isValid() && !value.isNull()) << sql.toStdString();
    return value.toDouble();
}

std::vector<double> DayValues(const GeneratedDatabase& db, const QString& name)
{
    std::vector<double> values;
    for (int h = 0; h < 24; ++h)
        values.push_back(
            Real(db, QString("SELECT Value_%1 FROM DaySchedule WHERE DayScheduleName = ?").arg(h), {name}));
    return values;
}
} // namespace

TEST(WeatherScheduleData, TablesHoldEveryColumnTheProgramReadsAndWrites)
{
    for (const STableColumns& expected : ExpectedColumns()) {
        GeneratedDatabase db(expected.database);
        ASSERT_TRUE(db.HasTable(expected.table))
            << expected.database.toStdString() << ' ' << expected.table.toStdString();
        EXPECT_EQ(db.MissingColumns(expected.table, expected.columns), QStringList())
            << expected.database.toStdString() << ' ' << expected.table.toStdString();
    }
}

// The upgrades read the standard-schedule database by field position; New copies every column of the
// system schedule tables into the project's, so the project must have them all.
TEST(WeatherScheduleData, ScheduleTablesKeepTheColumnOrderAndFitTheProject)
{
    GeneratedDatabase standard(ScheduleNew);
    const QStringList schedule = standard.Columns("Schedule");
    ASSERT_GE(schedule.size(), 14);
    EXPECT_EQ(schedule[1], "Name");
    EXPECT_EQ(schedule.mid(2, 12), Numbered("WeekSchedule_%1", 1, 12));
    EXPECT_EQ(standard.Columns("WeekSchedule").mid(0, 11), QStringList{"ID"} + DayColumns());
    EXPECT_EQ(standard.Columns("DaySchedule").mid(0, 25),
              QStringList{"DayScheduleName"} + Numbered("Value_%1", 0, 23));

    GeneratedDatabase system(SysData);
    GeneratedDatabase project(ProjectModule);
    for (const QString& table :
         QStringList{"Schedule", "WeekSchedule", "DaySchedule", "RoomOccupation", "StoreyOccupation"})
        EXPECT_EQ(project.MissingColumns(table, system.Columns(table)), QStringList()) << table.toStdString();
}

TEST(WeatherScheduleData, WeatherLibraryHoldsEveryStationOfGB50736)
{
    GeneratedDatabase db(SysData);
    // Stations per province as the header of GB 50736-2012 表A declares them.
    const QVector<QPair<QString, int>> provinces{
        {"北京", 1},    {"天津", 2},  {"河北", 10}, {"山西", 10}, {"内蒙古", 12}, {"辽宁", 12}, {"吉林", 8},
        {"黑龙江", 12}, {"上海", 1},  {"江苏", 9},  {"浙江", 10}, {"安徽", 12},   {"福建", 7},  {"江西", 9},
        {"山东", 14},   {"河南", 12}, {"湖北", 11}, {"湖南", 12}, {"广东", 15},   {"广西", 13}, {"海南", 2},
        {"重庆", 3},    {"四川", 16}, {"贵州", 9},  {"云南", 16}, {"西藏", 7},    {"陕西", 9},  {"甘肃", 13},
        {"青海", 8},    {"宁夏", 5},  {"新疆", 14}};
    for (const auto& [area, stations] : provinces)
        EXPECT_EQ(
            db.Scalar("SELECT COUNT(*) FROM WeatherData WHERE Lib_name = 'GB50736-2012' AND Area = ?", {area})
                .toInt(),
            stations)
            << area.toStdString();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM WeatherData WHERE Lib_name = 'GB50736-2012'").toInt(), 294);
    // The four texts key a location: no two rows may share them.
    EXPECT_EQ(
        db.Scalar("SELECT COUNT(*) FROM (SELECT 1 FROM WeatherData GROUP BY Lib_name, Country, Area, City "
                  "HAVING COUNT(*) > 1)")
            .toInt(),
        0);
    // Pressures in Pa, not hPa: from about 58 kPa on the Tibetan plateau to sea level.
    EXPECT_EQ(
        db.Scalar("SELECT COUNT(*) FROM WeatherData WHERE WinterBarometric NOT BETWEEN 50000 AND 105000 "
                  "OR SummerBarometric NOT BETWEEN 50000 AND 105000")
            .toInt(),
        0);
    // The release copy carries the same library.
    GeneratedDatabase issue(IssueData);
    EXPECT_EQ(issue.Scalar("SELECT COUNT(*) FROM WeatherData WHERE Lib_name = 'GB50736-2012'").toInt(), 294);
}

TEST(WeatherScheduleData, WeatherValuesFollowTheStandardsTable)
{
    GeneratedDatabase db(SysData);
    struct SCase
    {
        QString city;
        QString column;
        double value;
    };
    // Values of GB 50736-2012 表A (pressures there in hPa).
    const QVector<SCase> cases{
        {"北京", "SummerAirConditioningDesignDrybulbTemperature", 33.5},
        {"北京", "SummerAirConditioningDesignWetbulbTemperature", 26.4},
        {"北京", "WinterAirConditioningDesignDrybulbTemperature", -9.9},
        {"北京", "WinterAirConditioningDesignRelativeHumidity", 44},
        {"北京", "WinterHeatingDesignDrybulbTemperature", -7.6},
        {"北京", "WinterBarometric", 1021.7 * 100},
        {"北京", "SummerBarometric", 1000.2 * 100},
        {"北京", "SummerAirConditioningDailyAverageDesignDrybulbTemperature", 29.6},
        {"北京", "HottestMonth14hAverageRelativeaHumidity", 61},
        {"北京", "WinterMajorAverageWindSpeed", 4.7},
        {"北京", "MaximumFrozenEarthDepth", 66},
        // (33.5 - 29.6) / 0.52, GB 50736-2012 4.1.11
        {"北京", "SummerTemperatueRange", 7.5},
        {"上海徐家汇", "SummerAirConditioningDesignDrybulbTemperature", 34.4},
        {"上海徐家汇", "WinterBarometric", 1025.4 * 100},
        {"长沙", "SummerAirConditioningDesignWetbulbTemperature", 27.7},
        {"拉萨", "WinterBarometric", 650.6 * 100},
        {"哈尔滨", "WinterHeatingDesignDrybulbTemperature", -24.2},
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(Real(db, QString("SELECT %1 FROM WeatherData WHERE City = ?").arg(c.column), {c.city}),
                    c.value, 1e-6)
            << c.city.toStdString() << ' ' << c.column.toStdString();
    // Every provincial capital can be chosen, Changsha under its city name.
    for (const QString& city :
         QStringList{"石家庄", "太原", "呼和浩特", "沈阳", "长春", "哈尔滨", "南京", "杭州", "合肥",
                     "福州",   "南昌", "济南",     "郑州", "武汉", "长沙",   "广州", "南宁", "海口",
                     "成都",   "贵阳", "昆明",     "拉萨", "西安", "兰州",   "西宁", "银川", "乌鲁木齐"})
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM WeatherData WHERE City = ?", {city}).toInt(), 1)
            << city.toStdString();
    // A value the table marks as missing stays empty, never 0.
    EXPECT_TRUE(
        db.Scalar("SELECT SummerAirConditioningDesignWetbulbTemperature FROM WeatherData WHERE City = '精河'")
            .isNull());
}

// The station values the standards give are there and every other stays empty, never 0, so the
// forms show an empty box and the calculation cannot take a 0 for them. GB 50736 表A gives every
// station all its design values but for the gaps its transcription lists (a wet bulb the standard
// marks "*", two impossible altitudes, 安庆's winter air-conditioning temperature, frost depths
// printed "-" or impossible). The values not in 表A have no public per-station table: GB 50176-2016
// 附录A gives the hottest month's mean and the lowest daily mean per station, but no public copy of
// it was found, and the extreme-minimum and humidity averages and the atmospheric clarity are not
// tabulated per station by a current standard. A value entered later must carry its source in
// data/Library/Weather.sql and be listed here.
TEST(WeatherScheduleData, NoShippedStationShowsZeroForAValueTheStandardGives)
{
    const QStringList notInTableA{"HottestMonthAverageTemperature",
                                  "HottestMonthAverageRelativeHumidity",
                                  "AverageExtremelyLowTemperature",
                                  "AverageExtremelyHighTemperature",
                                  "AtmosphereClarity",
                                  "WinterLowestDesignDrybulbTemperature"};
    // Station, column: the empty values of 表A's columns, as Weather.sql's comments give them.
    const QSet<QPair<QString, QString>> gaps{
        {"河南", "Altitude"},
        {"错那", "Altitude"},
        {"安庆", "WinterAirConditioningDesignDrybulbTemperature"},
        {"武功", "SummerAirConditioningDesignWetbulbTemperature"},
        {"罗甸", "SummerAirConditioningDesignWetbulbTemperature"},
        {"精河", "SummerAirConditioningDesignWetbulbTemperature"},
        {"阿克苏", "SummerAirConditioningDesignWetbulbTemperature"},
        {"塔城", "SummerAirConditioningDesignWetbulbTemperature"},
        {"乌恰", "SummerAirConditioningDesignWetbulbTemperature"},
    };
    GeneratedDatabase db(SysData);
    CDbQuery query(db.ConnectionName());
    query.SetSQL({QStringLiteral("SELECT City, %1 FROM WeatherData").arg(DesignValues().join(", "))});
    query.Open();
    ASSERT_EQ(query.RecordCount(), 294);
    int frostDepthGaps = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString city = query.Field(0).toString();
        for (int i = 0; i < DesignValues().size(); ++i) {
            const QString& column = DesignValues()[i];
            const QVariant value = query.Field(1 + i);
            if (notInTableA.contains(column))
                EXPECT_TRUE(value.isNull()) << city.toStdString() << ' ' << column.toStdString();
            else if (column == QLatin1String("MaximumFrozenEarthDepth"))
                frostDepthGaps += value.isNull() ? 1 : 0;
            else
                EXPECT_EQ(value.isNull(), gaps.contains({city, column}))
                    << city.toStdString() << ' ' << column.toStdString();
        }
    }
    // Where the ground does not freeze 表A prints "-"; three printed depths are impossible.
    EXPECT_EQ(frostDepthGaps, 120);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM WeatherData WHERE MaximumFrozenEarthDepth = 0").toInt(), 0);
}

// The minimum thermal-resistance check takes the lowest daily mean (累年最低日平均温度) for light
// constructions. It is never another quantity: no station's equals its extreme minimum (极端最低气温,
// colder) unless a source says so, and every station with a value has a published source, listed
// here with it. No public copy of GB 50176-2016 附录A or GB 50176-93 附录三 was found, so none has one
// yet; the check names the missing value instead.
TEST(WeatherScheduleData, NoStationTakesTheExtremeMinimumForItsLowestDailyMean)
{
    // Station: the published lowest daily mean and its source.
    const QMap<QString, QPair<double, QString>> published{};
    for (const auto& [file, table] : {std::pair{SysData, QStringLiteral("WeatherData")},
                                      std::pair{ProjectModule, QStringLiteral("WeatherParameter")}}) {
        GeneratedDatabase db(file);
        CDbQuery query(db.ConnectionName());
        query.SetSQL(
            {QStringLiteral("SELECT City, WinterLowestDesignDrybulbTemperature, ExtremelyLowTemperature "
                            "FROM %1")
                 .arg(table)});
        query.Open();
        ASSERT_GT(query.RecordCount(), 0);
        for (query.First(); !query.Eof(); query.Next()) {
            const QString city = query.Field(0).toString();
            SCOPED_TRACE((file + ' ' + city).toStdString());
            const QVariant lowest = query.Field(1);
            ASSERT_EQ(lowest.isNull(), !published.contains(city));
            if (lowest.isNull())
                continue;
            EXPECT_DOUBLE_EQ(lowest.toDouble(), published[city].first)
                << published[city].second.toStdString();
            EXPECT_NE(lowest.toDouble(), query.Field(2).toDouble());
        }
    }
}

// Soil temperatures follow the station's annual course of monthly mean air temperature, damped and
// delayed: each month lies between the coldest month's mean (冬季通风室外计算温度 of GB 50736 表A) and
// the hottest month's 14:00 mean (夏季通风室外计算温度), which is above the hottest monthly mean; the
// year's mean stays within 2 K of the air's (年平均温度); the soil is coldest in January to March
// and warmest in July to September. Every location of the library and the blank project's has them.
TEST(WeatherScheduleData, EveryLocationHasSoilTemperaturesOfItsOwnClimate)
{
    const QString columns =
        QStringLiteral("City, WinterVentilationDesignDrybulbTemperature, "
                       "SummerVentilationDesignDrybulbTemperature, YearlyAverageTemperature, "
                       "SoilHeatConductivity, ") +
        Numbered("GroundTemperature_%1", 1, 12).join(QStringLiteral(", "));
    for (const auto& [file, table, rows] :
         {std::tuple{SysData, QStringLiteral("WeatherData"), 294},
          std::tuple{ProjectModule, QStringLiteral("WeatherParameter"), 1}}) {
        GeneratedDatabase db(file);
        CDbQuery query(db.ConnectionName());
        query.SetSQL({QStringLiteral("SELECT %1 FROM %2").arg(columns, table)});
        query.Open();
        ASSERT_EQ(query.RecordCount(), rows) << file.toStdString();
        for (query.First(); !query.Eof(); query.Next()) {
            SCOPED_TRACE(query.Field(0).toString().toStdString());
            const double coldestMonth = query.Field(1).toDouble(),
                         hottestMonth14h = query.Field(2).toDouble();
            const double annual = query.Field(3).toDouble();
            // A moist soil's conductivity.
            EXPECT_DOUBLE_EQ(query.Field(4).toDouble(), 1.5);
            std::vector<double> soil;
            for (int m = 0; m < 12; ++m) {
                ASSERT_FALSE(query.Field(5 + m).isNull()) << "month " << m + 1;
                soil.push_back(query.Field(5 + m).toDouble());
            }
            for (int m = 0; m < 12; ++m) {
                EXPECT_GE(soil[m], coldestMonth) << "month " << m + 1;
                EXPECT_LE(soil[m], hottestMonth14h) << "month " << m + 1;
            }
            double sum = 0;
            for (double t : soil)
                sum += t;
            EXPECT_NEAR(sum / 12, annual, 2.0);
            const auto coldest = std::min_element(soil.begin(), soil.end()) - soil.begin();
            const auto warmest = std::max_element(soil.begin(), soil.end()) - soil.begin();
            EXPECT_LE(coldest, 2);
            EXPECT_GE(warmest, 6);
            EXPECT_LE(warmest, 8);
        }
    }
    // The release copy of the library carries them too.
    GeneratedDatabase issue(IssueData);
    EXPECT_EQ(issue.Scalar("SELECT COUNT(*) FROM WeatherData WHERE GroundTemperature_7 IS NULL").toInt(), 0);
}

TEST(WeatherScheduleData, TwelveMonthWeekRowsNameExistingDaySchedules)
{
    for (const QString& file : {SysData, ScheduleNew, ProjectModule}) {
        GeneratedDatabase db(file);
        QStringList names = StandardSchedules;
        if (file != ScheduleNew)
            names << AlwaysOn << SchoolSchedules << RestaurantSchedules;
        for (const QString& name : names) {
            const QVariant id = db.Scalar("SELECT ID FROM Schedule WHERE Name = ?", {name});
            ASSERT_TRUE(id.isValid()) << file.toStdString() << ' ' << name.toStdString();
            for (int m = 1; m <= 12; ++m) {
                const QVariant week =
                    db.Scalar(QString("SELECT WeekSchedule_%1 FROM Schedule WHERE ID = ?").arg(m), {id});
                for (const QString& column : DayColumns()) {
                    const QString day =
                        db.Scalar(QString("SELECT %1 FROM WeekSchedule WHERE ID = ?").arg(column), {week})
                            .toString();
                    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DaySchedule WHERE DayScheduleName = ?", {day})
                                  .toInt(),
                              1)
                        << file.toStdString() << ' ' << name.toStdString() << " month " << m << ' '
                        << column.toStdString() << " '" << day.toStdString() << "'";
                }
            }
        }
        // Percentages of the hour: 0 to 100.
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(
                db.Scalar(QString("SELECT COUNT(*) FROM DaySchedule WHERE Value_%1 NOT BETWEEN 0 AND 100 "
                                  "OR Value_%1 IS NULL")
                              .arg(h))
                    .toInt(),
                0)
                << file.toStdString() << " hour " << h;
    }
}

// The upgrades copy "<standard name>_<n>" for n = 0 to 7 from the standard-schedule database.
TEST(WeatherScheduleData, StandardDaySchedulesAreComplete)
{
    for (const QString& file : {ScheduleNew, SysData}) {
        GeneratedDatabase db(file);
        for (const QString& name : StandardSchedules)
            for (int n = 0; n <= 7; ++n)
                EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DaySchedule WHERE DayScheduleName = ?",
                                    {QString("%1_%2").arg(name).arg(n)})
                              .toInt(),
                          1)
                    << file.toStdString() << ' ' << name.toStdString() << '_' << n;
    }
}

TEST(WeatherScheduleData, StandardProfilesFollowGB50189)
{
    GeneratedDatabase db(SysData);
    struct SCase
    {
        QString day;
        int hour;
        double percent;
    };
    // GB 50189-2015 附录B profiles (as GB 55015-2021 附录C carries them), fractions as percentages, at
    // the clock hours the source stamps them with: Value_h holds h:00 to h+1:00. Offices fill from
    // 07:00 (10 %), 08:00 (50 %) and 09:00 (95 %), dip to 80 % over lunch from 12:00 to 14:00 and keep
    // 30 % from 18:00 to 20:00; malls open at 08:00 and close at 22:00; hotel rooms are busy from
    // 18:00 to 23:00.
    const QVector<SCase> cases{
        {"办公人员-公共建筑节能标准_1", 6, 0},    {"办公人员-公共建筑节能标准_1", 7, 10},
        {"办公人员-公共建筑节能标准_1", 8, 50},   {"办公人员-公共建筑节能标准_1", 9, 95},
        {"办公人员-公共建筑节能标准_1", 12, 80},  {"办公人员-公共建筑节能标准_1", 14, 95},
        {"办公人员-公共建筑节能标准_1", 19, 30},  {"办公人员-公共建筑节能标准_1", 20, 0},
        {"办公人员-公共建筑节能标准_7", 10, 0},   {"办公设备-公共建筑节能标准_3", 13, 50},
        {"办公照明-公共建筑节能标准_0", 14, 95},  {"商场人员-公共建筑节能标准_0", 7, 0},
        {"商场人员-公共建筑节能标准_0", 8, 20},   {"商场人员-公共建筑节能标准_0", 20, 70},
        {"商场设备-公共建筑节能标准_0", 10, 80},  {"商场设备-公共建筑节能标准_0", 12, 80},
        {"商场照明-公共建筑节能标准_6", 21, 100}, {"商场照明-公共建筑节能标准_6", 22, 10},
        {"宾馆人员-公共建筑节能标准_2", 8, 70},   {"宾馆人员-公共建筑节能标准_2", 9, 50},
        {"宾馆照明-公共建筑节能标准_7", 18, 90},  {"宾馆设备-公共建筑节能标准_0", 17, 0},
        {"宾馆设备-公共建筑节能标准_0", 22, 80},  {AlwaysOn, 3, 100},
        // The teaching building (GB 55015 附录C, School Building): school days as the office's, the
        // equipment at half over lunch.
        {"学校人员-公共建筑节能标准_0", 7, 10},   {"学校人员-公共建筑节能标准_3", 9, 95},
        {"学校人员-公共建筑节能标准_1", 12, 80},  {"学校设备-公共建筑节能标准_1", 12, 50},
        {"学校照明-公共建筑节能标准_5", 18, 30},  {"学校人员-公共建筑节能标准_1", 20, 0},
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(DayValues(db, c.day)[c.hour], c.percent, 1e-9) << c.day.toStdString() << ' ' << c.hour;
    // Offices stand empty at the weekend; the design day is a working day.
    EXPECT_EQ(DayValues(db, "办公人员-公共建筑节能标准_6"), std::vector<double>(24, 0.0));
    EXPECT_EQ(DayValues(db, "办公人员-公共建筑节能标准_0"), DayValues(db, "办公人员-公共建筑节能标准_1"));
    for (const QString& school : SchoolSchedules) {
        EXPECT_EQ(DayValues(db, school + "_7"), std::vector<double>(24, 0.0)) << school.toStdString();
        EXPECT_EQ(DayValues(db, school + "_0"), DayValues(db, school + "_1")) << school.toStdString();
    }
}

// A lobby, a dining room and a banquet hall keep their own day, not the guest rooms' (70 % at night,
// 50 % by day): the lobby the mall's public-space day (no standard gives a lobby's), the dining room
// and the banquet hall, whose meals are served at lunch and dinner, the restaurant day of
// WAC 51-11C-71037 Table B103(7): lunch 80 % at 12:00-13:00 and dinner 80 % from 18:00 to
// 21:00 on weekdays, 15 % after midnight, closed from 03:00 to 07:00, Saturday's peak 90 % at 19:00;
// lighting 85 % and receptacles 90 % from 10:00 to 22:00 (hours 11 to 22 of the table).
TEST(WeatherScheduleData, PublicRoomsOfAHotelKeepTheirOwnDay)
{
    for (const QString& file : {SysData, ProjectModule}) {
        SCOPED_TRACE(file.toStdString());
        GeneratedDatabase db(file);
        const auto schedule = [&db](const char* use, const char* column) {
            return db.Scalar(QString("SELECT %1 FROM RoomOccupation WHERE Name = ?").arg(column), {use}).toString();
        };
        for (const QString& column : RoomUseScheduleColumns())
            for (const char* use : {"大堂、四季厅", "餐厅(中餐厅)", "宴会厅、多功能厅"})
                EXPECT_FALSE(schedule(use, column.toLatin1().constData()).startsWith(QStringLiteral("宾馆")))
                    << use << ' ' << column.toStdString();
        const std::vector<double> lobby = DayValues(db, schedule("大堂、四季厅", "PeopleScheduleName") + "_0");
        EXPECT_GT(lobby[12], lobby[0]);
        for (const char* use : {"餐厅(中餐厅)", "宴会厅、多功能厅"}) {
            EXPECT_EQ(schedule(use, "PeopleScheduleName"), RestaurantSchedules[0]) << use;
            EXPECT_EQ(schedule(use, "ElectricEquipmentScheduleName"), RestaurantSchedules[1]) << use;
            EXPECT_EQ(schedule(use, "LightScheduleName"), RestaurantSchedules[2]) << use;
        }
        const std::vector<double> weekday{15, 15, 5, 0, 0, 0, 0, 5, 5, 5, 20, 50,
                                          80, 70, 40, 20, 25, 50, 80, 80, 80, 50, 35, 20};
        EXPECT_EQ(DayValues(db, RestaurantSchedules[0] + "_0"), weekday);
        EXPECT_EQ(DayValues(db, RestaurantSchedules[0] + "_3"), weekday);
        EXPECT_EQ(DayValues(db, RestaurantSchedules[0] + "_6")[19], 90);
        EXPECT_EQ(DayValues(db, RestaurantSchedules[2] + "_1")[10], 85);
        EXPECT_EQ(DayValues(db, RestaurantSchedules[1] + "_1")[21], 90);
        EXPECT_EQ(DayValues(db, RestaurantSchedules[2] + "_1")[22], 45);
    }
}

// A use's equipment density is the standard's (GB 50189 / GB 55015 附录C), given with the standard's
// equipment day: electronic equipment runs on the use's equipment schedule, not on its people's. A
// classroom's pupils stay at 80 % over lunch while its equipment drops to 50 %.
TEST(WeatherScheduleData, EquipmentDensitiesRunOnTheEquipmentDay)
{
    for (const QString& file : {SysData, ProjectModule}) {
        SCOPED_TRACE(file.toStdString());
        GeneratedDatabase db(file);
        const QVariantList apart = db.Column("SELECT Name FROM RoomOccupation WHERE "
                                             "ElectronicEquipmentScheduleName <> ElectricEquipmentScheduleName");
        EXPECT_TRUE(apart.isEmpty()) << apart.value(0).toString().toStdString();
        const QString classroom =
            db.Scalar("SELECT ElectronicEquipmentScheduleName FROM RoomOccupation WHERE Name = '教室'").toString();
        EXPECT_EQ(classroom, SchoolSchedules[1]);
        EXPECT_EQ(DayValues(db, classroom + "_0")[12], 50);
        EXPECT_EQ(DayValues(db, SchoolSchedules[0] + "_0")[12], 80);
    }
}

TEST(WeatherScheduleData, RoomUsesNameExistingSchedules)
{
    for (const QString& file : {SysData, ProjectModule}) {
        GeneratedDatabase db(file);
        EXPECT_GE(db.Scalar("SELECT COUNT(*) FROM RoomOccupation").toInt(), 15) << file.toStdString();
        EXPECT_GE(db.Scalar("SELECT COUNT(*) FROM StoreyOccupation").toInt(), 1) << file.toStdString();
        for (const QString& column : RoomUseScheduleColumns()) {
            const QVariantList dangling = db.Column(QString("SELECT Name FROM RoomOccupation WHERE %1 IS "
                                                            "NULL OR %1 NOT IN (SELECT Name FROM Schedule)")
                                                        .arg(column));
            EXPECT_TRUE(dangling.isEmpty()) << file.toStdString() << ' ' << column.toStdString() << ": "
                                            << dangling.value(0).toString().toStdString();
        }
    }
}

TEST(WeatherScheduleData, RoomUsesCarryTheReferenceValues)
{
    GeneratedDatabase db(SysData);
    struct SCase
    {
        QString use;
        QString column;
        double value;
    };
    const QVector<SCase> cases{
        // GB 50736-2012 comfort class I and the reference room-use table.
        {"办公室", "SummerACTemperature", 26},
        {"办公室", "SummerACRH", 60},
        {"办公室", "WinterACTemperature", 22},
        {"办公室", "WinterACRH", 30},
        {"办公室", "OutsideAirSupply", 30},
        {"办公室", "NewWindUnit", 0},
        {"办公室", "PeopleDensity", 0.1},
        {"办公室", "PeopleDensityUnit", 0},
        {"办公室", "LightingPower", 9},
        {"办公室", "ElectronicEquipmentPower", 15},
        {"办公室", "ElecUnit", 1},
        {"旅馆客房", "PeopleDensity", 0.1},
        {"旅馆客房", "LightingPower", 7},
        {"百货商场", "OutsideAirSupply", 16},
        {"百货商场", "ElectronicEquipmentPower", 13},
        {"教室", "PeopleDensity", 0.72},
        // Two air changes per hour of a 3 m high room, per square metre of floor.
        {"病房", "OutsideAirSupply", 6},
        {"病房", "NewWindUnit", 1},
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(Real(db, QString("SELECT %1 FROM RoomOccupation WHERE Name = ?").arg(c.column), {c.use}),
                    c.value, 1e-9)
            << c.use.toStdString() << ' ' << c.column.toStdString();
    // GB 50736 gives no humidity for rooms heated to 18-22 ℃: empty, never 0.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM RoomOccupation WHERE WinterHeatingRH IS NOT NULL").toInt(), 0);
    // The three room uses the program updates by name, with their standard schedules.
    const QVector<QPair<QString, QString>> people{{"百货商场", StandardSchedules[0]},
                                                  {"办公室", StandardSchedules[3]},
                                                  {"旅馆客房", StandardSchedules[6]}};
    for (const auto& [use, schedule] : people)
        EXPECT_EQ(db.Scalar("SELECT PeopleScheduleName FROM RoomOccupation WHERE Name = ?", {use}).toString(),
                  schedule)
            << use.toStdString();
    // A classroom follows the teaching building's day, its people, lamps and equipment each their own.
    const QString classroom = QStringLiteral("SELECT %1 FROM RoomOccupation WHERE Name = '教室'");
    EXPECT_EQ(db.Scalar(classroom.arg("PeopleScheduleName")).toString(), SchoolSchedules[0]);
    EXPECT_EQ(db.Scalar(classroom.arg("ElectricEquipmentScheduleName")).toString(), SchoolSchedules[1]);
    EXPECT_EQ(db.Scalar(classroom.arg("LightScheduleName")).toString(), SchoolSchedules[2]);
}

// Every shipped room use has occupants in the standards and handbooks, so a density: people and
// the outdoor air per person come from it. Each use with its published density and its outdoor air,
// which for the high-density rooms of GB 50736 表3.0.6-4 is the row of that density (PF <= 0.4,
// 0.4 < PF <= 1.0, PF > 1.0). Both the system data and the blank project's copy.
TEST(WeatherScheduleData, EveryShippedRoomUseHasAPeopleDensityWithItsSource)
{
    struct SUse
    {
        QString use;
        double density;    // persons per m²
        double outdoorAir; // m³/(h·person), or m³/(h·m²) where perArea
        bool perArea;
        const char* source;
    };
    const QVector<SUse> uses{
        {"办公室", 0.1, 30, false, "GB 50189-2015 附录B / GB 55015 附录C, 10 m2 per person"},
        {"高档办公室、设计室", 0.1, 30, false, "the office building average"},
        {"会议室", 0.667, 12, false, "handbook 大会议室 1.5 m2 per person; 表3.0.6-4 0.4 < PF <= 1.0"},
        {"旅馆客房", 0.1, 30, false, "handbook 客房 10 m2 per person"},
        {"大堂、四季厅", 0.3, 10, false, "ASHRAE 62.1 hotel lobbies, 30 per 100 m2"},
        {"百货商场", 0.833, 16, false, "handbook 商场二层 1.2 m2 per person; 0.4 < PF <= 1.0"},
        {"超市营业厅(一般超市)", 0.125, 19, false, "the mall building average: no room table gives one"},
        {"餐厅(中餐厅)", 0.7, 25, false,
         "ASHRAE 62.1 restaurant dining rooms, 70 per 100 m2; 0.4 < PF <= 1.0"},
        {"宴会厅、多功能厅", 0.8, 25, false, "handbook 宴会厅 1.25 m2 per person; 0.4 < PF <= 1.0"},
        {"教室", 0.72, 24, false, "GB 50099-2011 表7.1.1 1.39 m2 per pupil; 0.4 < PF <= 1.0"},
        {"病房", 0.04, 6, true, "GB 55015 附录C in-patient; 2 air changes per hour"},
        {"诊室、治疗室", 0.125, 6, true, "GB 55015 附录C out-patient; 2 air changes per hour"},
        {"候诊室、挂号厅", 0.125, 6, true, "the out-patient average; the 门诊室 air changes"},
        {"阅览室(图书馆)", 0.1, 20, false, "handbook 阅览室 10 m2 per person; PF <= 0.4"},
        {"健身房", 0.2, 40, false, "handbook 健身房保龄球 5 m2 per person; PF <= 0.4"},
        {"影剧院、音乐厅观众厅", 2.0, 11, false, "handbook 观众厅 0.5 m2 per person; PF > 1.0"},
    };
    for (const QString& file : {SysData, ProjectModule}) {
        GeneratedDatabase db(file);
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM RoomOccupation").toInt(), uses.size())
            << file.toStdString();
        for (const SUse& u : uses) {
            SCOPED_TRACE((file + ' ' + u.use + ": " + QString::fromUtf8(u.source)).toStdString());
            const QString row = QStringLiteral("SELECT %1 FROM RoomOccupation WHERE Name = ?");
            EXPECT_NEAR(Real(db, row.arg("PeopleDensity"), {u.use}), u.density, 1e-9);
            EXPECT_EQ(db.Scalar(row.arg("PeopleDensityUnit"), {u.use}).toInt(), 0) << "persons per m2";
            EXPECT_NEAR(Real(db, row.arg("OutsideAirSupply"), {u.use}), u.outdoorAir, 1e-9);
            EXPECT_EQ(db.Scalar(row.arg("NewWindUnit"), {u.use}).toInt(), u.perArea ? 1 : 0);
            // Every use is lit.
            EXPECT_GT(Real(db, row.arg("LightingPower"), {u.use}), 0);
        }
        // The diners of a food element in the dining rooms are the rooms' occupants.
        for (const QString& use : {QStringLiteral("餐厅(中餐厅)"), QStringLiteral("宴会厅、多功能厅")})
            EXPECT_DOUBLE_EQ(
                Real(db, "SELECT FoodPeopleDensity - PeopleDensity FROM RoomOccupation WHERE Name = ?",
                     {use}),
                0)
                << use.toStdString();
    }
}

// The quick and itemised estimates multiply these indexes by the area; every shipped use carries
// them, its parts adding up to its totals.
TEST(WeatherScheduleData, RoomAndStoreyUsesCarryLoadIndexesWhosePartsAddUp)
{
    for (const QString& file : {SysData, ProjectModule}) {
        GeneratedDatabase db(file);
        for (const QString table : {"RoomOccupation", "StoreyOccupation"}) {
            const QString columns = "Name, TotalCoolIndex, EnclosureCoolIndex, PeopleCoolIndex, "
                                    "OutsideAirCoolIndex, OthersCoolIndex, TotalHeatIndex, EnclosureHeatIndex, "
                                    "PeopleHeatIndex, OutsideAirHeatIndex, PthersHeatIndex";
            CDbQuery query(db.ConnectionName());
            query.SetSQL(CSQLStatement(QString("SELECT %1 FROM %2").arg(columns, table)));
            query.Open();
            int rows = 0;
            for (query.First(); !query.Eof(); query.Next(), ++rows) {
                const std::string use = (file + ' ' + table + ' ' + query.Field(0).toString()).toStdString();
                const auto value = [&](int i) { return query.Field(i).toDouble(); };
                // Published estimate ranges reach from about 75 to 350 W/m2 of cooling.
                EXPECT_GE(value(1), 75) << use;
                EXPECT_LE(value(1), 350) << use;
                EXPECT_NEAR(value(2) + value(3) + value(4) + value(5), value(1), 1e-9) << use;
                for (int i : {2, 3, 4, 5})
                    EXPECT_GT(value(i), 0) << use << " cooling part " << i;
                EXPECT_GT(value(6), 0) << use;
                EXPECT_NEAR(value(7) + value(8) + value(9) + value(10), value(6), 1e-9) << use;
                EXPECT_GT(value(7), 0) << use << " envelope heating";
                EXPECT_GT(value(9), 0) << use << " outdoor-air heating";
                // Internal gains are not credited against a heating load.
                EXPECT_EQ(value(8), 0) << use;
                EXPECT_EQ(value(10), 0) << use;
            }
            EXPECT_GT(rows, 0) << file.toStdString() << ' ' << table.toStdString();
        }
    }
    // The office: the middle of the handbook's 办公 90~120 W/m2; envelope heating the middle of
    // 办公楼、教室 58~81 W/m2; outdoor air 4 m3/(h.m2) heated by 30 K at 0.335 W.h/(m3.K).
    GeneratedDatabase db(SysData);
    const auto office = [&](const QString& column) {
        return Real(db, QString("SELECT %1 FROM RoomOccupation WHERE Name = ?").arg(column), {"办公室"});
    };
    EXPECT_DOUBLE_EQ(office("TotalCoolIndex"), 105);
    EXPECT_DOUBLE_EQ(office("EnclosureHeatIndex"), 69.5);
    EXPECT_NEAR(office("OutsideAirHeatIndex"), 4 * 1.2 * 1.005 / 3.6 * 30, 0.5);
}

// The blank project starts on one location with the monthly data the weather form would derive.
TEST(WeatherScheduleData, BlankProjectCarriesOneWeatherLocationWithItsMonthlyData)
{
    GeneratedDatabase db(ProjectModule);
    ASSERT_EQ(db.Scalar("SELECT COUNT(*) FROM WeatherParameter").toInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT City FROM WeatherParameter").toString(), "北京");
    const auto value = [&](const QString& column) {
        return static_cast<float>(Real(db, QString("SELECT %1 FROM WeatherParameter").arg(column)));
    };
    const float twg = value("SummerAirConditioningDesignDrybulbTemperature");
    const float range = value("SummerTemperatueRange");
    const float twk = value("WinterAirConditioningDesignDrybulbTemperature");
    EXPECT_NEAR(range, 7.5, 1e-5);

    // The stored profiles are those the weather form derives from the row; an empty clarity reads as 0,
    // as the form reads it.
    std::vector<float> db12(12 * 24), wb12(12 * 24), shg(12 * 9);
    GetDB12(twg, range, twk, db12.data());
    GetWB12(value("SummerBarometric"), value("WinterBarometric"), twg,
            value("SummerAirConditioningDesignWetbulbTemperature"), range, twk,
            value("WinterAirConditioningDesignRelativeHumidity"), wb12.data());
    GetMaxSHG12(value("Latitude"), value("Longitude"), value("TimeZone"),
                db.Scalar("SELECT GroundGrade FROM WeatherParameter").toInt(), shg.data(),
                db.Scalar("SELECT AtmosphereClarity FROM WeatherParameter").toFloat(), 0, 2003);

    ASSERT_EQ(db.Scalar("SELECT COUNT(*) FROM TemperatureParameter").toInt(), 24);
    const auto hour = [&](int month, int kind, int h) {
        return Real(
            db,
            QString(
                "SELECT Temperature_%1 FROM TemperatureParameter WHERE Month = ? AND DrybulbOrWetbulb = ?")
                .arg(h),
            {month, kind});
    };
    for (int m = 0; m < 12; ++m)
        for (int h = 0; h < 24; ++h) {
            EXPECT_NEAR(hour(m, 0, h), db12[m * 24 + h], 1e-4) << "dry bulb month " << m << " hour " << h;
            EXPECT_NEAR(hour(m, 1, h), wb12[m * 24 + h], 1e-4) << "wet bulb month " << m << " hour " << h;
        }
    // GB 50736-2012 4.1.11: the July design day peaks at the design dry bulb 33.5 and averages the
    // daily mean 29.6; the wet bulb peaks at the design wet bulb 26.4.
    double julyMax = -100, julySum = 0, julyWetMax = -100;
    for (int h = 0; h < 24; ++h) {
        julyMax = std::max(julyMax, hour(6, 0, h));
        julySum += hour(6, 0, h);
        julyWetMax = std::max(julyWetMax, hour(6, 1, h));
    }
    EXPECT_NEAR(julyMax, 33.5, 0.01);
    EXPECT_NEAR(julySum / 24, 29.6, 0.05);
    EXPECT_NEAR(julyWetMax, 26.4, 0.01);

    // Library order per month: horizontal, S, SW, W, NW, N, NE, E, SE.
    const QVector<QPair<QString, int>> faces{
        {"Radiation_Level", 0},     {"Radiation_South", 1},     {"Radiation_SouthWest", 2},
        {"Radiation_West", 3},      {"Radiation_NorthWest", 4}, {"Radiation_North", 5},
        {"Radiation_NorthEast", 6}, {"Radiation_East", 7},      {"Radiation_SouthEast", 8}};
    ASSERT_EQ(db.Scalar("SELECT COUNT(*) FROM SolarRadiation").toInt(), 12);
    const auto solar = [&](int month, const QString& column) {
        return Real(db, QString("SELECT %1 FROM SolarRadiation WHERE Month = ?").arg(column), {month});
    };
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(solar(m, "Multiple"), 1.0);
        for (const auto& [column, index] : faces)
            EXPECT_NEAR(solar(m, column), shg[(m - 1) * 9 + index], 1e-3)
                << column.toStdString() << " month " << m;
    }
    // At 40 degrees north the low December sun favours the south face, the high June sun the roof.
    EXPECT_GT(solar(12, "Radiation_South"), solar(12, "Radiation_East"));
    EXPECT_GT(solar(12, "Radiation_South"), solar(12, "Radiation_North"));
    EXPECT_GT(solar(6, "Radiation_Level"), solar(6, "Radiation_South"));
}

// The monthly design days of every shipped station (the weather form's and the monthly calculation's
// GetDB12 and GetWB12): a month's humidity lies between the winter and summer design values, so it
// reaches saturation (wet bulb = dry bulb) only at an hour where January or July does, when the
// station's own design values and the daily range saturate the night air. 北京 held more water in
// March, April, October and November than their air can, saturated all day.
TEST(WeatherScheduleData, MonthlyDesignDaysSaturateOnlyWhereTheDesignDaysDo)
{
    GeneratedDatabase db(SysData);
    const QString where = QStringLiteral(" FROM WeatherData WHERE SummerAirConditioningDesignWetbulbTemperature "
                                         "IS NOT NULL AND WinterAirConditioningDesignRelativeHumidity IS NOT NULL "
                                         "ORDER BY ID");
    const auto column = [&](const char* name) { return db.Column(QStringLiteral("SELECT %1").arg(name) + where); };
    const QVariantList city = column("City"), twg = column("SummerAirConditioningDesignDrybulbTemperature"),
                       tws = column("SummerAirConditioningDesignWetbulbTemperature"),
                       range = column("SummerTemperatueRange"),
                       twk = column("WinterAirConditioningDesignDrybulbTemperature"),
                       rh = column("WinterAirConditioningDesignRelativeHumidity"),
                       ps = column("SummerBarometric"), pw = column("WinterBarometric");
    ASSERT_GT(city.size(), 280);
    for (qsizetype i = 0; i < city.size(); ++i) {
        SCOPED_TRACE(city[i].toString().toStdString());
        std::vector<float> dry(12 * 24), wet(12 * 24);
        GetDB12(twg[i].toFloat(), range[i].toFloat(), twk[i].toFloat(), dry.data());
        GetWB12(ps[i].toFloat(), pw[i].toFloat(), twg[i].toFloat(), tws[i].toFloat(), range[i].toFloat(),
                twk[i].toFloat(), rh[i].toFloat(), wet.data());
        const auto saturated = [&](int m, int h) { return wet[m * 24 + h] >= dry[m * 24 + h] - 1e-3f; };
        for (int m = 0; m < 12; ++m)
            for (int h = 0; h < 24; ++h)
                if (saturated(m, h)) {
                    EXPECT_TRUE(saturated(0, h) || saturated(6, h)) << "month " << m + 1 << " hour " << h;
                }
        if (city[i].toString() == QStringLiteral("北京")) {
            for (int m : {2, 3, 9, 10})
                for (int h = 0; h < 24; ++h)
                    EXPECT_FALSE(saturated(m, h)) << "北京 month " << m + 1 << " hour " << h;
        }
    }
}

// New copies schedules and room uses again by name and relies on the IDs the default values hold.
TEST(WeatherScheduleData, BlankProjectCopiesMatchTheSystemData)
{
    GeneratedDatabase system(SysData);
    GeneratedDatabase project(ProjectModule);
    for (const QString& sql :
         QStringList{"SELECT ID || ':' || Name FROM Schedule ORDER BY ID",
                     "SELECT ID || ':' || Name FROM RoomOccupation ORDER BY ID",
                     "SELECT ID || ':' || Name FROM StoreyOccupation ORDER BY ID",
                     "SELECT ID || ':' || DaySchedule_Monday FROM WeekSchedule ORDER BY ID",
                     "SELECT DayScheduleName || ':' || Value_9 FROM DaySchedule ORDER BY DayScheduleName"})
        EXPECT_EQ(project.Column(sql), system.Column(sql)) << sql.toStdString();
}
