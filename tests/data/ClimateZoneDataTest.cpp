// The climate zone of every shipped weather station, from which a project without a stored
// energy-saving standard is offered one.
#include "tests/data/GeneratedDatabase.h"

#include <gtest/gtest.h>

namespace {
TEST(ClimateZoneData, EveryStationHasOneZone)
{
    GeneratedDatabase db(SysData);
    ASSERT_TRUE(db.HasTable("ClimateZone"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM WeatherData w WHERE (SELECT COUNT(*) FROM ClimateZone z "
                        "WHERE z.Area = w.Area AND z.City = w.City) <> 1")
                  .toInt(),
              0);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ClimateZone").toInt(), 294);
    EXPECT_EQ(db.Column("SELECT DISTINCT Zone FROM ClimateZone ORDER BY Zone").size(), 5);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ClimateZone WHERE Zone NOT IN ('严寒', '寒冷', '夏热冬冷', "
                        "'夏热冬暖', '温和')")
                  .toInt(),
              0);
    // The blank project's 北京 is a station of the table.
    GeneratedDatabase blank(ProjectModule);
    EXPECT_EQ(blank.Scalar("SELECT Area || '/' || City FROM WeatherParameter").toString(), "北京/北京");
}

// Provincial capitals whose zone GB 50176-2016's zone map (图A.0.3) and GB 50189-2005 表4.2.1
// agree on.
TEST(ClimateZoneData, CapitalsLieInTheZonesOfTheStandard)
{
    GeneratedDatabase db(SysData);
    const struct
    {
        const char* city;
        const char* zone;
    } cases[] = {{"哈尔滨", "严寒"},   {"长春", "严寒"},
                 {"沈阳", "严寒"},     {"乌鲁木齐", "严寒"},
                 {"北京", "寒冷"},     {"天津", "寒冷"},
                 {"西安", "寒冷"},     {"济南", "寒冷"},
                 {"郑州", "寒冷"},     {"兰州", "寒冷"},
                 {"太原", "寒冷"},     {"武汉", "夏热冬冷"},
                 {"南京", "夏热冬冷"}, {"上海徐家汇", "夏热冬冷"},
                 {"长沙", "夏热冬冷"}, {"成都", "夏热冬冷"},
                 {"杭州", "夏热冬冷"}, {"合肥", "夏热冬冷"},
                 {"南昌", "夏热冬冷"}, {"重庆", "夏热冬冷"},
                 {"广州", "夏热冬暖"}, {"福州", "夏热冬暖"},
                 {"南宁", "夏热冬暖"}, {"海口", "夏热冬暖"},
                 {"昆明", "温和"},     {"大理", "温和"}};
    for (const auto& c : cases)
        EXPECT_EQ(
            db.Scalar("SELECT Zone FROM ClimateZone WHERE City = ?", {QString::fromUtf8(c.city)}).toString(),
            QString::fromUtf8(c.zone))
            << c.city;
}
} // namespace
