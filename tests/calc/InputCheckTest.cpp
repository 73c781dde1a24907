// Values the calculation reads that are no finite number or lie outside their physical range: the
// room they belong to fails with a line in the errors naming the value, the other rooms are still
// calculated, the run ends as failed and no load is added from the value.
#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CDizedozevLibrary.h"
#include "climate/CScheduleData.h"
#include "climate/CSiteWaterSurfaceHeat.h"
#include "model/CEleAttrs.h"
#include "model/CElectronicEquipment.h"
#include "model/CFieldRanges.h"
#include "model/CGlassRoof.h"
#include "model/CInfiltration.h"
#include "model/COutsideWindow.h"
#include "model/CRoomOutlines.h"
#include "model/CRoom.h"
#include "model/CSkyWindow.h"
#include "model/CValueRules.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <QRegularExpression>
#include <deque>
#include <functional>
#include <set>

namespace {
// A damage, the design type run on it, what the refusal names first and what it ends with.
struct SRefusal
{
    int designType;
    const char* sql;
    QString holder;
    const char* tail;
};

// The office traced from a drawing as a rectangle, its long side facing south.
struct STracedRooms : CRoomOutlines
{
    STracedRooms(double length, double width)
        : Outline{length * width, 2 * (length + width), 4, {{length, 180}, {width, 270}, {length, 0}, {width, 90}}}
    {
    }
    SOutline Outline;
    int Room = 0;
    std::optional<SOutline> Find(int roomId) const override
    {
        return roomId == Room ? std::optional(Outline) : std::nullopt;
    }
};

class InputCheckTest : public OfficeRoomFixture
{
protected:
    // The damage (statements separated by ";") in a savepoint of its own, undone by Undo; the
    // elements are read again.
    void Damage(const QString& sql)
    {
        m_project.ExecSQL({QStringLiteral("savepoint damage")});
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m_project.ExecSQL({statement});
        Reread();
    }
    void Undo()
    {
        m_project.ExecSQL({QStringLiteral("rollback to damage")});
        m_project.ExecSQL({QStringLiteral("release damage")});
        Reread();
    }
    void Reread()
    {
        Root().ReleaseElements(true, true);
        m_weather.Load();
        m_weather.CalcMonthlyDesignValues();
        m_defaults.Load(m_project.Initialization);
    }
    QStringList Errors() const { return m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^1:"))); }
    // The damage fails the office with one line in the errors, the holder named first and the line
    // ending as given; nothing of the room reaches the total and the run is not stopped. Undone after.
    void ExpectRefused(int designType, const char* sql, const QString& holder, const char* tail)
    {
        const std::string what = sql;
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        Damage(QString::fromUtf8(sql));
        EXPECT_EQ(Run(m_room, &CDizedozevLibrary::Instance()), -1) << what;
        EXPECT_FALSE(m_stopped) << what;
        EXPECT_TRUE(m_calcHost.Messages.isEmpty()) << what << m_calcHost.Messages.join('\n').toStdString();
        const QStringList errors = Errors();
        EXPECT_EQ(errors.size(), 1) << what << m_calcHost.OutputLines.join('\n').toStdString();
        if (!errors.isEmpty()) {
            EXPECT_TRUE(errors[0].startsWith(QStringLiteral("1:") + holder + QStringLiteral("：")))
                << what << " " << errors[0].toStdString();
            EXPECT_TRUE(errors[0].endsWith(QString::fromUtf8(tail))) << what << " " << errors[0].toStdString();
        }
        if (designType == 0) {
            EXPECT_EQ(Total<CCalculate_Result_IsACLoadSimpleEstimation>().Value[0], 0.0f) << what;
        }
        if (designType == 3) {
            for (int hour = 0; hour < 24; ++hour)
                EXPECT_EQ(Total<CCalculate_Result_IsACLoadCalculation>().Hourly[0][hour], 0.0f) << what;
        }
        Undo();
    }
    // The warnings but that of the office's bottom: it stands on the ground with none, which the
    // storey check names whatever the damage.
    static QStringList Besides(QStringList warnings)
    {
        warnings.removeIf([](const QString& line) { return line.contains(QStringLiteral("（底部不计传热）")); });
        return warnings;
    }
    // The damage is calculated, and the run's warnings hold "<holder>：<warning>" (with none, the
    // holder is named in none). Undone after.
    void ExpectWarned(int designType, const char* sql, const QString& holder, const char* warning)
    {
        const std::string what = sql;
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        Damage(QString::fromUtf8(sql));
        EXPECT_EQ(RunReal(), 3) << what;
        EXPECT_TRUE(Errors().isEmpty()) << what << Errors().join('\n').toStdString();
        const QStringList warnings = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:")));
        if (warning)
            EXPECT_TRUE(warnings.contains(QStringLiteral("0:%1：%2").arg(holder, QString::fromUtf8(warning))))
                << what << "\n" << warnings.join('\n').toStdString();
        else
            EXPECT_TRUE(Besides(warnings.filter(QStringLiteral("0:%1：").arg(holder))).isEmpty())
                << what << "\n" << warnings.join('\n').toStdString();
        Undo();
    }
    // One internal load of each kind that has a power, on the office's schedule.
    void AddLoadOfEveryKind()
    {
        for (const int kind : {6, 7, 8, 25, 28})
            Make(m_room, kind);
        for (const char* table : {"HeatingEquipment", "ElectronicEquipment", "ElectricEquipment", "Food", "Others"})
            m_project.ExecSQL({QStringLiteral("update %1 set ScheduleName = ?").arg(QLatin1String(table)), {kOfficePeople}});
        m_project.ExecSQL({QStringLiteral("update Food set Chemistry_Time = ?"), {kOfficePeople}});
        // No heat but what a case gives.
        for (const char* sql : {"update HeatingEquipment set Power = 0", "update ElectricEquipment set Power = 0",
                                "update ElectronicEquipment set Power = 0, HeatRelease = 0, PowerDensity = 0",
                                "update Food set Chemistry_Max_Value = 0"})
            m_project.ExecSQL({QString::fromLatin1(sql)});
        Root().ReleaseElements(true, true);
        Show();
    }
    // The damage is calculated without an error. Undone after.
    void ExpectCalculated(int designType, const QString& sql)
    {
        SCOPED_TRACE(sql.toStdString() + " in type " + std::to_string(designType));
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        Damage(sql);
        EXPECT_EQ(RunReal(), 3);
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
        Undo();
    }
    // Undone, the room calculates again.
    void ExpectCalculatedAgain()
    {
        m_calcHost.OutputLines.clear();
        SetDesignType(3);
        EXPECT_EQ(RunReal(), 3);
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    }
    // A second outside wall of the office, of the same construction, facing east.
    void AddEastWall(double length)
    {
        Make(m_room, COutsideWall::TypeCode);
        m_project.ExecSQL({QStringLiteral("update OutsideWall set material_id = 1, IsLWInputArea = 0, Length = ?, "
                                          "Height = 3, Direction = 7 where ID <> ?"),
                           {length, m_room->Child(0)->GetElementId()}});
        Root().ReleaseElements(true, true);
        Show();
    }
    // The statement with the element ID of the office's child in %1, kept while the test runs.
    const char* OnChild(int child, const char* sql)
    {
        m_statements.push_back(QString::fromUtf8(sql).arg(m_room->Child(child)->GetElementId()).toStdString());
        return m_statements.back().c_str();
    }
    std::deque<std::string> m_statements;
    // Another room of 10 m² entered, cooled, in the office's storey.
    CNodeData* AddRoom(const std::function<void(CRoom&)>& edit)
    {
        CNodeData* node = Make(m_room->Parent(), CRoom::TypeCode);
        EditRoom(node, [&edit](CRoom& room) {
            room.IsLWInputArea = 1;
            room.Area = 10;
            room.ACRoomQuantity = 1;
            edit(room);
        });
        return node;
    }
};
} // namespace

TEST_F(InputCheckTest, EachDamagedValueFailsItsRoomWithTheValueNamedAndNoLoadAdded)
{
    // The office: its wall with the window, the roof, the people and the lighting, in that order.
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString window = m_room->Child(0)->Child(0)->GetFullPath(QStringLiteral("~"));
    const QString roof = m_room->Child(1)->GetFullPath(QStringLiteral("~"));
    const QString people = m_room->Child(2)->GetFullPath(QStringLiteral("~"));
    const QString lighting = m_room->Child(3)->GetFullPath(QStringLiteral("~"));
    const QString weather = QStringLiteral("气象参数");
    const struct
    {
        int designType;
        const char* sql;
        QString holder;   // what the line names first
        const char* tail; // what the line ends with
    } cases[] = {
        {3, "update Room set SummerACTemperature = 'nan'", room, "夏季空调设计温度的值“nan”无效"},
        {3, "update Room set SummerACTemperature = 'abc'", room, "夏季空调设计温度的值“abc”无效"},
        {3, "update Room set SummerACTemperature = 1e300", room, "夏季空调设计温度的值“1e+300”无效，应在0到40之间"},
        {0, "update Room set SummerACTemperature = 81", room, "夏季空调设计温度的值“81”无效，应在0到40之间"},
        {0, "update Room set IsLWInputArea = 1, Area = -100", room, "面积的值“-100”无效，应在0到100000之间"},
        {0, "update Room set IsLWInputArea = 1, Area = 2e6", room, "面积的值“2000000”无效，应在0到100000之间"},
        {0, "update Room set Length = 'inf'", room, "长度的值“inf”无效"},
        {0, "update Room set TotalCoolIndex = 'abc'", room, "总冷指标的值“abc”无效"},
        {3, "update Room set SummerACRH = 101", room, "夏季空调设计相对湿度的值“101”无效，应在0到100之间"},
        {6, "update Room set WinterHeatingTemperature = -61", room, "冬季采暖设计温度的值“-61”无效，应在0到40之间"},
        {3, "update OutsideWindow_Lib set K_S = 'nan'", window, "外窗构造“中空玻璃窗”的夏季传热系数K的值“nan”无效"},
        {6, "update OutsideWindow_Lib set K_W = -5", window, "外窗构造“中空玻璃窗”的冬季传热系数K的值“-5”无效"},
        {3, "update OutsideWindow_Lib set K_S = 1e300", window, "外窗构造“中空玻璃窗”的夏季传热系数K的值“1e+300”无效"},
        {3, "update Roof_Lib set Beta = 'abc'", roof, "屋顶构造“保温屋面”的传热衰减β的值“abc”无效"},
        {3, "update OutsideWindow set Quantity = -2", window, "数量的值“-2”无效，应在0到10000之间"},
        {6, "update OutsideWindow set Quantity = 2000000000", window, "数量的值“2000000000”无效，应在0到10000之间"},
        {3, "update People set PeopleClassifyCoeffient = -0.5", people, "群体系数的值“-0.5”无效，应在0到1之间"},
        {3, "update Lighting set ExposedFluorescencePower_Outside = 'abc'", lighting,
         "明装荧光灯功率(镇流器在空调房间外)的值“abc”无效"},
        {3, "update WeatherParameter set Latitude = 999", weather, "纬度的值“999”无效，应在-90到90之间"},
        {6, "update WeatherParameter set Latitude = 'nan'", weather, "纬度的值“nan”无效"},
        {3, "update WeatherParameter set WinterAirConditioningDesignRelativeHumidity = -1", weather,
         "冬季空调相对湿度的值“-1”无效，应在0到100之间"},
        {3, "update DaySchedule set Value_12 = 'abc'", room, "的12时的逐时系数(%)的值“abc”无效"},
        {3, "update Initialization set I_Value = '5000' where I_Name = 'ACLoadPlusPercent'",
         QStringLiteral("初始化参数"), "空调负荷附加百分比的值“5000”无效，应在0到100之间"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// The values a building cannot have, each of which was calculated without a word: every one fails
// its room naming the value, and nothing of the room reaches the total.
TEST_F(InputCheckTest, EveryValueNoBuildingCanHaveIsRefusedNamingIt)
{
    // Office equipment and infiltration beside the office's people and lighting.
    auto* equipment = dynamic_cast<CElectronicEquipment*>(Make(m_room, 7)->LoadElement());
    equipment->EleCatMethod = 3;
    equipment->PowerDensity = 15;
    equipment->SimultaneousUseCoefficient = equipment->UsageCoefficient = equipment->LoadCoefficient = 1;
    equipment->ScheduleName = kOfficePeople;
    ASSERT_EQ(equipment->UpdateRecord(), 1);
    auto* infiltration = dynamic_cast<CInfiltration*>(Make(m_room, 27)->LoadElement());
    infiltration->n_data = 0.5;
    infiltration->ScheduleName = kOfficePeople;
    ASSERT_EQ(infiltration->UpdateRecord(), 1);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString wall = m_room->Child(0)->GetFullPath(QStringLiteral("~"));
    const QString window = m_room->Child(0)->Child(0)->GetFullPath(QStringLiteral("~"));
    const QString people = m_room->Child(2)->GetFullPath(QStringLiteral("~"));
    const QString equipmentPath = m_room->Child(4)->GetFullPath(QStringLiteral("~"));
    const QString infiltrationPath = m_room->Child(5)->GetFullPath(QStringLiteral("~"));
    const SRefusal cases[] = {
        {3, "update OutsideWindow_Lib set g = 1000", window, "外窗构造“中空玻璃窗”的构造修正系数/太阳得热系数的值“1000”无效"},
        {3, "update OutsideWindow_Lib set Inside_Sunshade = 1000", window, "外窗构造“中空玻璃窗”的内遮阳系数的值“1000”无效"},
        {3, "update OutsideWindow_Lib set Outside_Sunshade = 1000", window, "外窗构造“中空玻璃窗”的外遮阳系数的值“1000”无效"},
        {3, "update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 1e9", room, "人员密度的值“1000000000”无效，应在0到100000之间"},
        {3, "update Room set InputTypeofPeopleDensity = 1, PeopleDensity = 1e-9", room,
         "人员密度的值“1e-09”无效，人均面积不能小于0.1m²"},
        {3, "update Room set OutsideAirSupply = 1e9", room, "新风量的值“1000000000”无效，应在0到10000000之间"},
        {3, "update ElectronicEquipment set PowerDensity = 1e8", equipmentPath, "功率密度的值“100000000”无效，应在0到10000之间"},
        // 10,000 persons in the office of 20 m².
        {3, "update Room set InputTypeofPeopleDensity = 2, PeopleDensity = 10000", room,
         "人员密度的值“10000”无效，20m²的房间每平方米不能多于10人"},
        {3, "update OutsideWall set IsLWInputArea = 1, Area = 1e6", wall, "面积的值“1000000”无效，应在0到100000之间"},
        {3, "update OutsideWall_Lib set K_S = 1000", wall, "外墙构造“保温砖墙”的夏季传热系数K的值“1000”无效"},
        // A construction made with 添加 and never given its coefficient.
        {6, "update OutsideWall_Lib set K_S = 0, K_W = 0", wall,
         "外墙构造“保温砖墙”的冬季传热系数K的值“0”无效，该构造还没有传热系数，请输入或计算传热系数"},
        {3, "update OutsideWall set material_id = 999", wall,
         "外墙构造的值“ID:999”无效，构造库中没有这条记录，请重新指定构造"},
        // A window of 10 x 3.3 m in the wall of 4 x 3 m.
        {3, "update OutsideWindow set Length = 10, Height = 3.3", wall, "门窗面积之和的值“33”无效，大于外墙1的面积12m²"},
        {3, "update OutsideWindow set Quantity = 0.5", window, "数量的值“0.5”无效，应在0到10000之间，应为整数"},
        {3, "update Room set SummerACTemperature = 80", room, "夏季空调设计温度的值“80”无效，应在0到40之间"},
        {3, "update Initialization set I_Value = '-100' where I_Name = 'ACLoadPlusPercent'",
         QStringLiteral("初始化参数"), "空调负荷附加百分比的值“-100”无效，应在0到100之间"},
        {3, "update Room set Height = 0", room, "高度的值“0”无效，房间高度应不小于1m"},
        {0, "update Room set IsLWInputArea = 1, Area = 1e-9", room, "面积的值“1e-09”无效，房间面积应不小于0.5m²"},
        {3, "update WeatherParameter set SummerAirConditioningDesignWetbulbTemperature = 43.5",
         QStringLiteral("气象参数"), "夏季空调室外湿球温度的值“43.5”无效，湿球温度不能高于干球温度33.5℃"},
        {3, "update WeatherParameter set SummerBarometric = 1", QStringLiteral("气象参数"), "夏季大气压的值“1”无效，应在45000到110000之间"},
        {3, "update Infiltration set n_data = 1000", infiltrationPath, "换气次数的值“1000”无效，应在0到30之间"},
        {3, "update People set PeopleClassifyCoeffient = 1000", people, "群体系数的值“1000”无效，应在0到1之间"},
        // Within the table's range, outside the row's own bounds.
        {6, "update Initialization set I_Value = '11' where I_Name = 'HeatingLoadCoefficient_North'",
         QStringLiteral("初始化参数"), "北、东北、西北向朝向修正率%的值“11”无效，应在0到10之间"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// One bound for each kind of heat a room's sources give, per m² of its floor, whatever column and
// unit carry it, for each source and for the room's sources together (10 kW/m² of equipment, 2 kW/m²
// of lamps), with the reason in every refusal; above the usual (100 W/m² of equipment, 50 W/m² of
// lamps) a warning naming the value.
TEST_F(InputCheckTest, PowersOfEveryColumnAndUnitAreHeldPerM2OfTheRoomsFloorAloneAndTogether)
{
    AddLoadOfEveryKind();
    const auto path = [this](int child) { return m_room->Child(child)->GetFullPath(QStringLiteral("~")); };
    const QString room = m_room->GetFullPath(QStringLiteral("~")), lighting = path(3), heating = path(4),
                  electronic = path(5), electric = path(6), food = path(7), others = path(8);
    // The office's floor is 20 m²: 10,000 W/m² are 200,000 W, 2,000 W/m² of lamps 40,000 W (the
    // fixture's 200 W included).
    const SRefusal cases[] = {
        {3, "update HeatingEquipment set TypeP = 1, Power = 10001", heating,
         "安装功率的值“10001”无效，每平方米地面不能超过10000W"},
        {3, "update ElectricEquipment set EquipmentLocation = 2, TypeP = 0, Power = 200020", electric,
         "安装功率的值“200020”无效，相当于每平方米地面10001W（房间地面20m²），不能超过10000W"},
        {3, "update ElectronicEquipment set EleCatMethod = 0, TypeP = 1, Power = 10001", electronic,
         "安装功率的值“10001”无效，每平方米地面不能超过10000W"},
        {3, "update ElectronicEquipment set EleCatMethod = 2, HeatReleaseUnit = 1, HeatRelease = 10001", electronic,
         "设备负荷值的值“10001”无效，每平方米地面不能超过10000W"},
        {3, "update ElectronicEquipment set EleCatMethod = 2, HeatReleaseUnit = 0, HeatRelease = 200020", electronic,
         "设备负荷值的值“200020”无效，相当于每平方米地面10001W（房间地面20m²），不能超过10000W"},
        {3, "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 10001", electronic,
         "功率密度的值“10001”无效，应在0到10000之间"},
        {3, "update Lighting set LampPower = 39820", lighting,
         "照明功率之和的值“40020”无效，相当于每平方米地面2001W（房间地面20m²），不能超过2000W"},
        {3, "update Room set LightingPower = 2001", room, "照明功率密度的值“2001”无效，应在0到2000之间"},
        // 21 m³/h of natural gas (36,000 kJ/m³): 210 kW.
        {3, "update Food set Chemistry_Max_Value = 21, Chemistry_Heat_Value = 36000", food,
         "每小时燃烧最大消耗量的值“21”无效，以热值36000kJ/m³燃烧，相当于每平方米地面10500W（房间地面20m²），"
         "不能超过10000W"},
        {6, "update Others set HeatEmission_Equipment = 200020", others,
         "最小负荷班的工艺设备散热量的值“200020”无效，相当于每平方米地面10001W（房间地面20m²），不能超过10000W"},
        // Together: 6,000 W/m² of heaters in W and 5,000 W/m² of computers as a density.
        {3,
         "update HeatingEquipment set TypeP = 0, Power = 120000;"
         "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 5000",
         room, "房间的设备散热之和的值“220000”无效，相当于每平方米地面11000W（房间地面20m²），不能超过10000W"},
        {3,
         "update ElectricEquipment set EquipmentLocation = 2, TypeP = 1, Power = 6000;"
         "update Food set Chemistry_Max_Value = 10, Chemistry_Heat_Value = 36000",
         room, "房间的设备散热之和的值“220000”无效，相当于每平方米地面11000W（房间地面20m²），不能超过10000W"},
        {6, "update Others set HeatEmission_Equipment = 120000, HeatEmission_HotObject = 100000", room,
         "房间的其它得热之和的值“220000”无效，相当于每平方米地面11000W（房间地面20m²），不能超过10000W"},
        // A hair beyond the bound is named as it is, not as the bound.
        {3,
         "update HeatingEquipment set TypeP = 1, Power = 5000;"
         "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 5000.01",
         room, "房间的设备散热之和的值“200000.2”无效，相当于每平方米地面10000.01W（房间地面20m²），不能超过10000W"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // What rooms do have, above the usual (equipment beyond 100 W/m², where the shipped room uses
    // hold at most 20), each named with its value: a data hall of 10 kW/m² as a power or as a
    // density, equipment of 150 W/m² and a hair above 100 W/m², 200 W/m² of studio lighting and a
    // hair above 50 W/m².
    const char* const dataHall = "设备散热之和相当于每平方米地面10000W，不常见（常见不超过100W），请确认";
    const SRefusal warned[] = {
        {3, "update HeatingEquipment set TypeP = 1, Power = 10000", room, dataHall},
        {3, "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 10000", room, dataHall},
        {3, "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 150", room,
         "设备散热之和相当于每平方米地面150W，不常见（常见不超过100W），请确认"},
        {3, "update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 150", electronic,
         "功率密度的值150不常见（常见范围0到100），请确认"},
        {3, "update HeatingEquipment set TypeP = 1, Power = 100.01", room,
         "设备散热之和相当于每平方米地面100.01W，不常见（常见不超过100W），请确认"},
        {3, "update Lighting set LampPower = 3800", room,
         "照明功率之和相当于每平方米地面200W，不常见（常见不超过50W），请确认"},
        {3, "update Lighting set LampPower = 800.6", room,
         "照明功率之和相当于每平方米地面50.03W，不常见（常见不超过50W），请确认"},
        {3, "update Room set LightingPower = 200", room, "照明功率密度的值200不常见（常见范围0到50），请确认"},
    };
    for (const auto& c : warned)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// The bound counts the heat a source gives the room, not the power typed: a motor's power over its
// efficiency where motor and machine are in the room, its losses (1 − η)/η where the motor alone is,
// a ballast in the room at 1.2 times its lamp, a fuel's vapour at its latent heat where that is more
// than its heat value gives (the library's rules); an efficiency below what motors
// have, diners beyond a crowd on the floor and a water surface larger than the floor are refused.
// Each of these was calculated: 2,000 W/m² at efficiency 0.1 as 20,000 W/m², 60 m³/h of such a fuel
// in 36 m² as 408 kW.
TEST_F(InputCheckTest, TheHeatOfEverySourceIsHeldWithWhatMultipliesIt)
{
    AddLoadOfEveryKind();
    Make(m_room, 26); // a water surface
    m_project.ExecSQL({QStringLiteral("update Evaporating set ScheduleName = ?"), {kOfficePeople}});
    Root().ReleaseElements(true, true);
    Show();
    const auto path = [this](int child) { return m_room->Child(child)->GetFullPath(QStringLiteral("~")); };
    const QString room = m_room->GetFullPath(QStringLiteral("~")), lighting = path(3), electric = path(6),
                  food = path(7), water = path(9);
    // The office's floor is 20 m²; the fixture's lighting holds 200 W of lamps whose ballast is
    // outside the room.
    const SRefusal cases[] = {
        {3, "update ElectricEquipment set TypeP = 1, Power = 2000, ElectromotorEfficient = 0.1", electric,
         "电动机效率的值“0.1”无效，电动机的效率不低于0.3"},
        {3, "update ElectricEquipment set EquipmentLocation = 1, ElectromotorEfficient = 0.000001", electric,
         "电动机效率的值“1e-06”无效，电动机的效率不低于0.3"},
        // 3,001 W/m² / 0.3 = 10,003.3 W/m².
        {3, "update ElectricEquipment set EquipmentLocation = 0, TypeP = 1, Power = 3001, ElectromotorEfficient = 0.3",
         electric,
         "安装功率的值“3001”无效，电动机效率0.3，散热为安装功率的3.333倍，相当于每平方米地面10003.3W（房间地面20m²），"
         "不能超过10000W"},
        // 90,000 W × 0.7 / 0.3 = 210,000 W over 20 m².
        {3, "update ElectricEquipment set EquipmentLocation = 1, TypeP = 0, Power = 90000, ElectromotorEfficient = 0.3",
         electric,
         "安装功率的值“90000”无效，电动机效率0.3，散热为安装功率的2.333倍，相当于每平方米地面10500W（房间地面20m²），"
         "不能超过10000W"},
        // 33,200 W × 1.2 + 200 W = 40,040 W over 20 m².
        {3, "update Lighting set ExposedFluorescencePower_Inside = 33200", lighting,
         "照明功率之和的值“33400”无效，镇流器在空调房间内的荧光灯按1.2倍功率散热，相当于每平方米地面2002W（房间地面20m²），"
         "不能超过2000W"},
        // 3,000 W/m² / 0.5 + 4,001 W/m² of heaters.
        {3,
         "update ElectricEquipment set EquipmentLocation = 0, TypeP = 1, Power = 3000, ElectromotorEfficient = 0.5;"
         "update HeatingEquipment set TypeP = 1, Power = 4001",
         room, "房间的设备散热之和的值“200020”无效，相当于每平方米地面10001W（房间地面20m²），不能超过10000W"},
        // 30 m³/h of a fuel without heat value giving 10 kg of water each: 204 kW of vapour.
        {3, "update Food set Chemistry_Max_Value = 30, Chemistry_Heat_Value = 0, Chemistry_Moisure_Gain = 10", food,
         "每小时燃烧最大消耗量的值“30”无效，燃料单位散湿量10kg/m³的水汽带入潜热，相当于每平方米地面10208.3W（房间地面20m²），"
         "不能超过10000W"},
        {3, "update Food set PeopleQuantity = 201", food,
         "就餐人数的值“201”无效，与房间的人员4人合计205人，相当于每平方米10.25人，20m²的房间每平方米不能多于10人"},
        {3, "update Evaporating set SurfaceArea = 20.5", water, "蒸发表面积的值“20.5”无效，大于所在房间的地面20m²"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // What rooms have: a machine driven from outside the room, whose motor's efficiency is not read;
    // a crowded dining room (196 diners beside the office's 4 persons), a pool filling its floor.
    const SRefusal taken[] = {
        {3, "update ElectricEquipment set EquipmentLocation = 2, TypeP = 1, Power = 5000, ElectromotorEfficient = 0.1",
         room, "设备散热之和相当于每平方米地面5000W，不常见（常见不超过100W），请确认"},
        {3, "update Food set PeopleQuantity = 196", food, nullptr},
        {3, "update Evaporating set SurfaceArea = 20", water, nullptr},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// The floor bounds a room's diners and water surfaces together as it bounds each, and the heat its
// water gives evaporating counts with its equipment's. Ten tables of 21 diners or ten pools of
// 2.1 m² in the office's 20 m², ten pools of boiling water filling its floor, each within its own
// bound, were calculated.
// The diners at a room's tables are held together with the room's persons (the office's 4 in its
// 20 m²) to 10 a m², each food element and all of them; water surfaces to the floor, and their
// evaporation with the room's equipment. 2 persons a m² beside 12 diners a m², and a use's 10 persons
// and 10 diners a m², were calculated.
TEST_F(InputCheckTest, DinersWaterSurfacesAndTheirEvaporationAreHeldForTheRoomTogether)
{
    const CSiteWaterSurfaceHeat waterHeat;
    for (int i = 0; i < 10; ++i) {
        Make(m_room, 25); // a food element
        Make(m_room, 26); // a water surface
    }
    m_project.ExecSQL({QStringLiteral("update Food set ScheduleName = ?, Chemistry_Time = ?, Chemistry_Max_Value = 0, "
                                      "PeopleQuantity = 19"),
                       {kOfficePeople, kOfficePeople}});
    m_project.ExecSQL({QStringLiteral("update Evaporating set ScheduleName = ?, SurfaceArea = 2, WaterTemperature = 30"),
                       {kOfficePeople}});
    Root().ReleaseElements(true, true);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString food = m_room->Child(m_room->ChildCount() - 2)->GetFullPath(QStringLiteral("~")),
                  water = m_room->Child(m_room->ChildCount() - 1)->GetFullPath(QStringLiteral("~"));
    const SRefusal cases[] = {
        {3, "update Food set PeopleQuantity = 20", room,
         "房间的就餐人数之和的值“200”无效，与房间的人员4人合计204人，相当于每平方米10.2人，20m²的房间每平方米不能多于10人"},
        {3, "update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 2; update Food set PeopleQuantity = 24", room,
         "房间的就餐人数之和的值“240”无效，与房间的人员40人合计280人，相当于每平方米14人，20m²的房间每平方米不能多于10人"},
        {3, "update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 10; update Food set PeopleQuantity = 0; "
            "update Food set PeopleQuantity = 200 where ID = (select max(ID) from Food)",
         food, "就餐人数的值“200”无效，与房间的人员200人合计400人，相当于每平方米20人，20m²的房间每平方米不能多于10人"},
        {3, "update Room set InputTypeofPeopleDensity = 1, PeopleDensity = 0.1; update Food set PeopleQuantity = 0; "
            "update Food set PeopleQuantity = 1 where ID = (select max(ID) from Food)",
         food, "就餐人数的值“1”无效，与房间的人员200人合计201人，相当于每平方米10.05人，20m²的房间每平方米不能多于10人"},
        {3, "update Room set InputTypeofPeopleDensity = 2, PeopleDensity = 0; update Food set PeopleQuantity = 21", room,
         "房间的就餐人数之和的值“210”无效，20m²的房间每平方米不能多于10人"},
        {3, "update Evaporating set SurfaceArea = 2.1", room, "房间的蒸发表面积之和的值“21”无效，大于所在房间的地面20m²"},
        {3, "update Evaporating set WaterTemperature = 100", room, "不能超过10000W"},
        {3, "update Evaporating set SurfaceArea = 0; update Evaporating set SurfaceArea = 20, WaterTemperature = 100 "
            "where ID = (select max(ID) from Evaporating)",
         water, "不能超过10000W"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // Boiling water on the whole floor evaporates (α + 0.00013·v)·p_s·(101325 Pa / p) kg/h per m²
    // (v = 0.3 m/s, α = 0.00045 at 100 ℃, p_s = 101325 Pa), each kg taking 2257 kJ (steam tables);
    // at the station's thinner air of the two seasons.
    const double pressure = std::min(m_weather.SummerBarometric, m_weather.WinterBarometric);
    const double perM2 = (0.00045 + 0.00013 * 0.3) * 101325 * (101325 / pressure) * 2257 / 3.6;
    m_calcHost.OutputLines.clear();
    Damage(QStringLiteral("update Evaporating set WaterTemperature = 100"));
    EXPECT_EQ(Run(m_room, &CDizedozevLibrary::Instance()), -1);
    const QRegularExpression sum(QStringLiteral("^1:.*：房间的设备散热之和的值“[0-9.]+”无效，相当于每平方米地面([0-9.]+)W"));
    const QRegularExpressionMatch match = sum.match(Errors().value(0));
    ASSERT_TRUE(match.hasMatch()) << Errors().join('\n').toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), perM2, perM2 * 0.01);
    Undo();
    // One pool of 20 m² alone names what a m² of it gives, in whole watts as a Chinese message writes
    // them, never in exponent form.
    m_calcHost.OutputLines.clear();
    Damage(QStringLiteral("update Evaporating set SurfaceArea = 0; update Evaporating set SurfaceArea = 20, "
                          "WaterTemperature = 100 where ID = (select max(ID) from Evaporating)"));
    EXPECT_EQ(Run(m_room, &CDizedozevLibrary::Instance()), -1);
    const QRegularExpressionMatch pool =
        QRegularExpression(QStringLiteral("水温100℃的水面蒸发散热每平方米水面([0-9]+)W，")).match(Errors().value(0));
    ASSERT_TRUE(pool.hasMatch()) << Errors().join('\n').toStdString();
    EXPECT_NEAR(pool.captured(1).toDouble(), perM2, perM2 * 0.01);
    Undo();

    // A crowded dining room, warm pools filling the floor.
    ExpectWarned(3, "update Food set PeopleQuantity = 19", food, nullptr);
    ExpectWarned(3, "update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 2; update Food set PeopleQuantity = 16",
                 food, nullptr);
    ExpectWarned(3, "update Evaporating set SurfaceArea = 2", water, nullptr);
    ExpectCalculatedAgain();
}

// Seen from any one way, the outside walls facing within a right angle of it (each by its length
// times the cosine of the angle between) cover no more than the room's side across it, the room's
// length and width turned along one of the walls: a facing split by a hair of angle adds up as one,
// and the longer side takes the walls of one facing only. Two south walls 0.001° apart and a south
// and an east wall along the longer side each were calculated. Rooms turned by 45° and 30° are taken.
TEST_F(InputCheckTest, OutsideWallsAreHeldToTheSidesSeenFromEveryWay)
{
    AddEastWall(4);
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    std::vector<std::string> statements;
    statements.reserve(8);
    // The office's first wall (its ID in %1) and the second.
    const auto walls = [&](const char* first, const char* second) {
        statements.push_back(QStringLiteral("update OutsideWall set %1 where ID = %3; update OutsideWall set %2 where ID <> %3")
                                 .arg(QString::fromUtf8(first), QString::fromUtf8(second))
                                 .arg(m_room->Child(0)->GetElementId())
                                 .toStdString());
        return statements.back().c_str();
    };
    const SRefusal cases[] = {
        {3, walls("Direction = 1, Length = 5", "Direction = 1, Direction_Angle = 0.001, Length = 4"), room,
         "房间朝向南的外墙长度之和（朝向相近的外墙按其投影计）的值“9”无效，大于长4m、宽5m的房间最长的边5m（加2m，计入墙角的墙厚）"},
        {6, walls("Direction = 1, Length = 5", "Direction = 8, Direction_Angle = 44.999, Length = 4"), room,
         "房间朝向南的外墙长度之和（朝向相近的外墙按其投影计）的值“9”无效，大于长4m、宽5m的房间最长的边5m（加2m，计入墙角的墙厚）"},
        {3, walls("Direction = 1, Length = 7", "Direction = 7, Length = 7"), room,
         "房间朝向南的外墙长度之和的值“7”无效，大于长4m、宽5m的房间较短的边4m（加2m，计入墙角的墙厚），"
         "朝向东的外墙7m已沿其长边"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    const SRefusal taken[] = {
        {3, walls("Direction = 8, Length = 7", "Direction = 2, Length = 6"), room, nullptr},
        {3, walls("Direction = 1, Direction_Angle = 30, Length = 7", "Direction = 7, Direction_Angle = 30, Length = 6"),
         room, nullptr},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// A roof slopes less than 90°: at 90° it is a wall, which the cooling counts by its plan (none) and
// the heating by its whole area; past 90° it would face the ground. A steep roof rises above the
// walls as high as its slope over the room takes it: the plans of the steep roofs together are held
// to what a slab of the room can be, and a roof that would stand higher over the room than any room
// is high is refused (its side view over the longest line of the plan, 9.2 m across the office of
// 4 × 5 m with 2 m for the walls each way). A roof at 120° and roofs at 60° of 37.5 m² of plan
// together were calculated.
TEST_F(InputCheckTest, RoofsSlopeLessThan90AndSteepOnesAreHeldToWhatARoofOverTheRoomCanBe)
{
    for (int i = 0; i < 2; ++i)
        Make(m_room, CRoof::TypeCode);
    m_project.ExecSQL({QStringLiteral("update Roof set material_id = 1, IsLWInputArea = 1, Area = 0 where ID <> ?"),
                       {m_room->Child(1)->GetElementId()}});
    Root().ReleaseElements(true, true);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~")), roof = m_room->Child(1)->GetFullPath(QStringLiteral("~"));
    // Statements on the office's roof (its ID in %1).
    const auto office = [this](const char* sql) { return OnChild(1, sql); };
    // A slab of the office is at most 1.5 × 20 m² = 30 m² (5 × 6 m to the outer faces of 0.5 m walls).
    // Three roofs of 25 m² at 60° have 3 × 12.5 m² of plan; one of 3000 m² at 89.9° 3000 × sin 89.9° =
    // 3000 m² seen from the side, at least 3000 / hypot(6, 7) = 325.4 m high.
    const SRefusal cases[] = {
        {3, office("update Roof set Obliquity = 120 where ID = %1"), roof, "倾角的值“120”无效，应在0到90之间"},
        {6, office("update Roof set Obliquity = 180 where ID = %1"), roof, "倾角的值“180”无效，应在0到90之间"},
        {3, office("update Roof set Obliquity = 90 where ID = %1"), roof, "倾角的值“90”无效，倾角90°的屋面是墙，应作为外墙输入"},
        {6, "update Roof set IsLWInputArea = 1, Area = 25, Obliquity = 60", room,
         "房间屋顶的水平投影之和的值“37.5”无效，大于长4m、宽5m的房间的楼板所能有的30m²"},
        {6, office("update Roof set IsLWInputArea = 1, Area = 3000, Obliquity = 89.9 where ID = %1"), roof,
         "面积的值“3000”无效，倾角89.9°的屋面竖直投影3000m²，在长4m、宽5m的房间上（平面最长9.2m）至少高出325.4m，"
         "超过房间所能有的高度200m"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // A gable at 45° (two roofs of 14.14 m², 10 m² of plan each); one at 60° (two of 25 m², 12.5 m²
    // of plan each, 21.7 m² seen from the side); three faces of 25 m² at 89°, a mansard's nearly
    // upright ones, 0.4 m² of plan each and at least 2.7 m high.
    const SRefusal taken[] = {
        {6, office("update Roof set IsLWInputArea = 1, Area = 14.14, Obliquity = 45 where ID in (%1, %1 + 1)"), room, nullptr},
        {6, office("update Roof set IsLWInputArea = 1, Area = 25, Obliquity = 60 where ID in (%1, %1 + 1)"), room, nullptr},
        {6, "update Roof set IsLWInputArea = 1, Area = 25, Obliquity = 89", room, nullptr},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// The parts of a room's envelope lie side by side, as its walls stand round it: the flat parts above
// it (roofs by their plans, horizontal walls) and those below it (the ground) no larger together
// than a slab of it (30 m² for the office of 4 × 5 m), and its steep roofs, which rise above its
// walls, round it no higher than a room can be with them (200 m, 197 m above walls of 3 m): seen
// from any way, those facing it and those facing away from it side by side over the room's breadth
// across it (its sides with the corners, 6 m and 7 m, at most 1379 m² seen from the side), those
// whose facing is not given over the longest line of its plan (hypot(6, 7) = 9.22 m, at most
// 1816.4 m²). Faces of 1000 m² at 89.9° are 1000 × sin 89.9° = 999.998 m² seen from the side. Each
// case passes alone; together each was calculated (four roofs of 2000 m² at 89.9° over a room of
// 36 m² gave 7.5 times its heating load; faces of 1000 m² facing south and north, and of 1400 m²
// facing south, west and north, were taken).
TEST_F(InputCheckTest, SteepRoofsRoundTheRoomAndFlatPartsOverItsPlanAreHeldTogether)
{
    m_project.ExecSQL({"insert into Ground_Lib (ID, Name, K_S, K_W) values (1, '地面', 0.5, 0.5)"});
    for (int i = 0; i < 3; ++i)
        Make(m_room, CRoof::TypeCode);
    for (int i = 0; i < 2; ++i)
        Make(m_room, 22); // ground
    m_project.ExecSQL({QStringLiteral("update Roof set material_id = 1, IsLWInputArea = 1, Area = 0, Obliquity = 0, Direction = 0")});
    m_project.ExecSQL({QStringLiteral("update Ground set material_id = 1, IsLWInputArea = 1, Area = 0")});
    Root().ReleaseElements(true, true);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    // The first n roofs so, the others of no size.
    std::deque<std::string> statements;
    const auto roofs = [&](int n, const char* set) {
        statements.push_back(
            QStringLiteral("update Roof set %1 where ID in (select ID from Roof where parent_id = %2 order by ID limit %3)")
                .arg(QString::fromUtf8(set))
                .arg(m_room->GetElementId())
                .arg(n)
                .toStdString());
        return statements.back().c_str();
    };
    // Faces of 680 m² facing south and north, and the last roof of 1300 m² of no facing given.
    const std::string withUnfaced =
        std::string(roofs(2, "Area = 680, Obliquity = 89.9, Direction = 1 + 4 * (ID % 2)")) +
        "; update Roof set Area = 1300, Obliquity = 89.9 where ID = (select max(ID) from Roof)";
    const char* const fourWays = "Area = 1350, Obliquity = 89.9, "
                                 "Direction = 1 + 2 * ((select count(*) from Roof r where r.parent_id = Roof.parent_id "
                                 "and r.ID < Roof.ID) % 4)";
    const SRefusal cases[] = {
        {6, roofs(2, "Area = 1000, Obliquity = 89.9"), room,
         "房间未定朝向的倾角不小于60°的屋面竖直投影之和的值“2000”无效，并排在长4m、宽5m的房间上（平面最长9.2m）"
         "至少高出216.9m，超过房间所能有的高度200m"},
        {3, roofs(2, "Area = 1000, Obliquity = 89.9, Direction = 1"), room,
         "房间朝向南和北的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“2000”无效，"
         "并排在长4m、宽5m的房间朝向南的一边7m（四边各加2m，计入墙角的墙厚）上至少高出285.7m，超过房间所能有的高度200m"},
        {6, roofs(2, "Area = 1000, Obliquity = 89.9, Direction = 1 + 4 * (ID % 2)"), room,
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“2000”无效，"
         "并排在长4m、宽5m的房间朝向北的一边7m（四边各加2m，计入墙角的墙厚）上至少高出285.7m，超过房间所能有的高度200m"},
        {3, roofs(3, fourWays), room,
         "房间朝向南和北的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“2700”无效，"
         "并排在长4m、宽5m的房间朝向南的一边7m（四边各加2m，计入墙角的墙厚）上至少高出385.7m，超过房间所能有的高度200m"},
        {6, withUnfaced.c_str(), room,
         "房间倾角不小于60°的屋面竖直投影之和的值“2660”无效，沿长4m、宽5m的房间四周的一半13m（四边各加2m，计入墙角的墙厚）"
         "并排至少高出204.6m，超过房间所能有的高度200m"},
        {3, roofs(2, "Area = 20"), room, "房间屋顶的水平投影之和的值“40”无效，大于长4m、宽5m的房间的楼板所能有的30m²"},
        {6, "update Ground set Area = 20", room, "房间地面的面积之和的值“40”无效，大于长4m、宽5m的房间的楼板所能有的30m²"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // Each alone; steep faces at right angles, facing apart over the longer side; flat parts side by
    // side.
    const SRefusal taken[] = {
        {6, roofs(1, "Area = 1000, Obliquity = 89.9"), room, nullptr},
        {6, roofs(2, "Area = 1000, Obliquity = 89.9, Direction = 1 + 6 * (ID % 2)"), room, nullptr},
        {3, roofs(2, "Area = 680, Obliquity = 89.9, Direction = 1 + 4 * (ID % 2)"), room, nullptr},
        {3, roofs(3, "Area = 10"), room, nullptr},
        {3, "update Ground set Area = 20 where ID = (select max(ID) from Ground)", room, nullptr},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// Glazing steeper than 60° is nearly upright, while the run gives a glass roof and a skylight the
// sun of a horizontal surface: a glass roof so steep is a curtain wall, a roof so steep with skylights
// a wall with windows. A glass roof of 500 m² at 89.9° took a horizontal surface's sun, 1000 m² of
// it at 90° too; skylights in a roof at 70° did.
TEST_F(InputCheckTest, GlazingSteeperThan60IsACurtainWallOrAWallsWindows)
{
    m_project.ExecSQL({"insert into GlassRoof_Lib (ID, Name, K_S, K_W, g) values (1, '中空玻璃屋顶', 2.5, 2.5, 0.5)"});
    m_project.ExecSQL({"insert into SkyWindow_Lib (ID, Name, K_S, K_W, g) values (1, '天窗', 2.5, 2.5, 0.5)"});
    CNodeData* glass = Make(m_room, CGlassRoof::TypeCode);
    m_project.ExecSQL({QStringLiteral("update GlassRoof set material_id = 1, Direction = 1, Shield = 1, IsLWInputArea = 1, "
                                      "Area = 10, Obliquity = 0 where ID = ?"),
                       {glass->GetElementId()}});
    CNodeData* skylight = Make(m_room->Child(1), CSkyWindow::TypeCode);
    m_project.ExecSQL({QStringLiteral("update SkyWindow set material_id = 1, Shield = 1, IsLWInputArea = 1, Area = 1, "
                                      "Quantity = 1 where ID = ?"),
                       {skylight->GetElementId()}});
    Root().ReleaseElements(true, true);
    Show();
    const QString glassPath = glass->GetFullPath(QStringLiteral("~")), roof = m_room->Child(1)->GetFullPath(QStringLiteral("~"));
    const char* const glassRoof = "无效，倾角大于60°的玻璃屋顶近于竖直，而计算按水平面取日射，应作为玻璃幕墙输入";
    const char* const skylights = "无效，倾角大于60°的屋顶上的天窗近于竖直，而计算按水平面取日射，应将屋顶作为外墙、天窗作为外窗输入";
    struct SCase
    {
        const char* sql;
        QString holder;
        std::string tail; // none: calculated
    };
    const SCase cases[] = {
        {"update GlassRoof set Obliquity = 59", glassPath, {}},
        {"update GlassRoof set Obliquity = 60", glassPath, {}},
        {"update GlassRoof set Obliquity = 61", glassPath, std::string("倾角的值“61”") + glassRoof},
        {"update GlassRoof set Obliquity = 89.9", glassPath, std::string("倾角的值“89.9”") + glassRoof},
        {"update GlassRoof set Obliquity = 90", glassPath, std::string("倾角的值“90”") + glassRoof},
        {"update Roof set Obliquity = 59", roof, {}},
        {"update Roof set Obliquity = 70", roof, std::string("倾角的值“70”") + skylights},
    };
    for (const auto& c : cases)
        for (const int designType : {3, 6}) {
            if (c.tail.empty())
                ExpectWarned(designType, c.sql, c.holder, nullptr);
            else
                ExpectRefused(designType, c.sql, c.holder, c.tail.c_str());
        }
    // A skylight put into a roof so steep (as its page holds it) is refused for its roof's slope.
    m_project.ExecSQL({QStringLiteral("update Roof set Obliquity = 70")});
    Root().ReleaseElements(true, true);
    const CElementBase& element = *skylight->LoadElement();
    const auto refusal = CValueRules::ElementRefusal(element, CValueRules::SpaceOf(element));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Message(), QStringLiteral("所在屋顶的倾角的值“70”") + QString::fromUtf8(skylights));
}

// A building of one room 6 × 6 m walled all round by four outside walls 3.3 m high under a gable of
// two slopes over its 6 m breadth: at 60° each slope is 6 m long (36 m², 18 m² of plan, 31.2 m²
// seen from the side), at 70° 3 / cos 70° = 8.77 m long (52.63 m²). The roof rises above the walls
// (5.2 m and 8.2 m): both are calculated, cooled and heated. The end walls entered whole rise with
// it: 6 × 3.3 m and the triangle of 6 × 3 tan 60° / 2 = 15.59 m², 35.4 m² by area or 6 × 5.9 m by
// their mean height, are calculated without a doubt (by area they were refused, the walls together
// 110.4 m² beyond 32 m × 3.3 m, or doubted). A wall stays within twice the room and the most the
// roofs rise, each its own: a slope of 36 m² at 60° over the room's 6 m breadth 3 tan 60° = 5.2 m,
// a slope entered 6 m long 6 sin 60° = 5.2 m, a slope of 1 m² 0.5 / 6 × tan 60° = 0.14 m (0.2 m to
// the next 0.1 m, as heights are typed); an end wall facing across the slopes within twice the room
// and the mean height of the section over it (2.6 m under the gable, 0.13 m beside the slope of
// 1 m², whose 0.08 m deep triangle and 3.9 m of flat top at 0.2 m close 0.79 m² over 6 m). A shed 6 × 6.93 m at 30° rises 3.465 m, its high wall
// 6.8 m; one 6 × 12 m at 60° 10.39 m, its high wall 13.7 m: both are calculated without a doubt.
// End walls of 6 × 20 m and 180 m² under the gable, held to a rise over the plan's longest line
// (11.3 tan 60° = 19.6 m), and a 22 m wall under the slope of 1 m² were calculated; the sheds' high
// walls doubted at every run.
TEST_F(InputCheckTest, AOneRoomBuildingUnderASteepGableIsCalculated)
{
    for (int i = 0; i < 3; ++i)
        Make(m_room, COutsideWall::TypeCode);
    Make(m_room, CRoof::TypeCode);
    m_project.ExecSQL({QStringLiteral("update Room set Length = 6, Width = 6, Height = 3.3")});
    m_project.ExecSQL({QStringLiteral("update Storey set StoreyHeight = 3.3")});
    // Facing south, west, north and east; the slopes south and north.
    m_project.ExecSQL({QStringLiteral("update OutsideWall set material_id = 1, IsLWInputArea = 0, Length = 6, Height = 3.3, "
                                      "Direction = 1 + 2 * ((select count(*) from OutsideWall w where w.ID < OutsideWall.ID) % 4), "
                                      "Direction_Angle = 0")});
    m_project.ExecSQL({QStringLiteral("update Roof set material_id = 1, Color = 1, IsLWInputArea = 1, "
                                      "Direction = 1 + 4 * ((select count(*) from Roof r where r.ID < Roof.ID) % 2)")});
    Root().ReleaseElements(true, true);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    QString eastWall;
    for (int i = 0; i < m_room->ChildCount(); ++i)
        if (const auto* wall = dynamic_cast<const COutsideWall*>(m_room->Child(i)->LoadElement()); wall && wall->Direction == 7)
            eastWall = m_room->Child(i)->GetFullPath(QStringLiteral("~"));
    for (const char* gable : {"update Roof set Area = 36, Obliquity = 60", "update Roof set Area = 52.63, Obliquity = 70"})
        for (const int designType : {3, 6})
            ExpectWarned(designType, gable, room, nullptr);

    const std::string roofs = "update Roof set Area = 36, Obliquity = 60; ";
    for (const char* ends : {"update OutsideWall set IsLWInputArea = 1, Area = 35.4 where Direction in (3, 7)",
                             "update OutsideWall set Height = 5.9 where Direction in (3, 7)",
                             "update OutsideWall set IsLWInputArea = 1, Area = 27.59 where Direction in (3, 7)"})
        for (const int designType : {3, 6}) {
            SetDesignType(designType);
            m_calcHost.OutputLines.clear();
            Damage(QString::fromStdString(roofs + ends));
            EXPECT_EQ(RunReal(), 3) << ends;
            EXPECT_TRUE(Errors().isEmpty()) << ends << Errors().join('\n').toStdString();
            EXPECT_TRUE(m_calcHost.OutputLines.filter(QStringLiteral("请确认")).isEmpty())
                << ends << m_calcHost.OutputLines.join('\n').toStdString();
            Undo();
        }
    const std::string sheds[] = {
        "update Roof set IsLWInputArea = 0, Length = 6, Width = 6.93, Obliquity = 30 where Direction = 1; "
        "update Roof set Status = 0 where Direction = 5; update OutsideWall set Height = 6.8 where Direction = 5",
        "update Roof set IsLWInputArea = 0, Length = 6, Width = 12, Obliquity = 60 where Direction = 1; "
        "update Roof set Status = 0 where Direction = 5; update OutsideWall set Height = 13.7 where Direction = 5",
    };
    for (const std::string& shed : sheds)
        for (const int designType : {3, 6}) {
            SetDesignType(designType);
            m_calcHost.OutputLines.clear();
            Damage(QString::fromStdString(shed));
            EXPECT_EQ(RunReal(), 3) << shed;
            EXPECT_TRUE(Errors().isEmpty()) << shed << Errors().join('\n').toStdString();
            EXPECT_TRUE(m_calcHost.OutputLines.filter(QStringLiteral("请确认")).isEmpty())
                << shed << m_calcHost.OutputLines.join('\n').toStdString();
            Undo();
        }

    const std::string high = roofs + "update OutsideWall set Height = 20 where Direction = 7";
    ExpectRefused(6, high.c_str(), eastWall, "高度的值“20”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m");
    const std::string large = roofs + "update OutsideWall set IsLWInputArea = 1, Area = 180 where Direction = 7";
    ExpectRefused(3, large.c_str(), eastWall,
                  "面积的值“180”无效，大于长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）上高11.8m的墙面积94.4m²");
    ExpectRefused(3,
                  "update Roof set IsLWInputArea = 0, Length = 6, Width = 6, Obliquity = 60; "
                  "update OutsideWall set Height = 11.9 where Direction = 7",
                  eastWall, "高度的值“11.9”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m");
    ExpectRefused(6,
                  "update Roof set Area = 1, Obliquity = 60 where Direction = 1; "
                  "update Roof set Area = 35, Obliquity = 0 where Direction = 5; "
                  "update OutsideWall set Height = 22 where Direction = 7",
                  eastWall, "高度的值“22”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度0.13m之和6.8m");
}

// An outside wall facing "0-水平" lies flat over the room: held with its plan as a roof is (a slab of
// the office of 4 × 5 m is at most 30 m²), entered by its sizes within the plan, each side 2 m
// longer (6 × 7 m), and the horizontal walls together within the plan too. A facing no compass has
// is refused by name, and so is one not given (NULL), which is no "0-水平". A horizontal wall of
// 78 m², one 9 m long, the facings 9 and −1 and a NULL one (as 0-水平) were calculated.
TEST_F(InputCheckTest, AHorizontalWallIsHeldToThePlanAndAStrayFacingIsRefused)
{
    AddEastWall(4);
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString wall = m_room->Child(0)->GetFullPath(QStringLiteral("~"));
    const QString roof = m_room->Child(1)->GetFullPath(QStringLiteral("~"));
    // Statements on the office's first wall (its ID in %1).
    const auto first = [this](const char* sql) { return OnChild(0, sql); };
    const SRefusal cases[] = {
        {3, first("update OutsideWall set Direction = 0, Length = 26 where ID = %1"), wall,
         "面积的值“78”无效，水平的墙大于长4m、宽5m的房间的楼板所能有的30m²"},
        {6, first("update OutsideWall set Direction = 0, Length = 9 where ID = %1"), wall,
         "长度的值“9”无效，水平的墙长9m、宽3m，放不进长4m、宽5m的房间的平面（四边各加2m，计入墙角的墙厚）"},
        {3, first("update OutsideWall set Direction = 0, IsLWInputArea = 1, Area = 31 where ID = %1"), wall,
         "面积的值“31”无效，水平的墙大于长4m、宽5m的房间的楼板所能有的30m²"},
        {6, "update OutsideWall set Direction = 0, Length = 6; update Roof set Length = 0", room,
         "房间水平的墙的水平投影之和的值“36”无效，大于长4m、宽5m的房间的楼板所能有的30m²"},
        {3, first("update OutsideWall set Direction = 9 where ID = %1"), wall, "朝向的值“9”无效，应在0到8之间"},
        {6, first("update OutsideWall set Direction = -1 where ID = %1"), wall, "朝向的值“-1”无效，应在0到8之间"},
        {3, "update Roof set Direction = 10", roof, "朝向的值“10”无效，应在0到8之间"},
        {6, first("update OutsideWall set Direction = NULL where ID = %1"), wall, "朝向的值“空”无效"},
        {3, "update Roof set Direction = NULL", roof, "朝向的值“空”无效"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // Flat over a part of the plan, each of 5 × 3 m across the plan: beside the office's roof of
    // 20 m² they lie over more than its plan.
    ExpectWarned(3, "update OutsideWall set Direction = 0, Length = 5; update Roof set Length = 0", room, nullptr);
    for (const int designType : {3, 6})
        ExpectRefused(designType, "update OutsideWall set Direction = 0, Length = 5", room,
                      "房间屋顶、水平的墙的水平投影之和的值“50”无效，大于长4m、宽5m的房间的楼板所能有的30m²");
    ExpectCalculatedAgain();
}

// An envelope element is held to what its room can hold, its storey aside: where the room's length
// and width are given, a wall to twice the room's height (warned above it), the walls facing one
// way to the room's longest side, a wall to the room's walls round and their area (each side 2 m
// longer, for the walls' thickness at the corners), the outside walls together to the sides' area,
// a slab to 1.5 times the floor. A room entered by its area, as every room traced from a drawing
// is, has the walls round of the outline traced for it, each facing held to its edges, or else of
// the square of its floor; its slab twice its floor. Each refusal was calculated (walls as high
// as twice the storey, as long as the walls of a room 0.5 m wide), each warning passed unsaid.
TEST_F(InputCheckTest, EnvelopeElementsAreHeldToTheirRoomsHeightAndSides)
{
    AddEastWall(4);
    // The office traced from a drawing as a corridor 1 m × 20 m: 42 m round its four corners.
    STracedRooms traced(20, 1);

    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString wall = m_room->Child(0)->GetFullPath(QStringLiteral("~")),
                  roof = m_room->Child(1)->GetFullPath(QStringLiteral("~"));
    // Statements on the office's first wall, which faces south (its ID in %1).
    std::vector<std::string> statements;
    const auto first = [&](const char* sql) {
        statements.push_back(QString::fromUtf8(sql).arg(m_room->Child(0)->GetElementId()).toStdString());
        return statements.back().c_str();
    };
    statements.reserve(32);
    const char* const side = "大于长4m、宽5m的房间最长的边5m（加2m，计入墙角的墙厚）";
    const std::string longest = std::string("长度的值“7.1”无效，") + side;
    const std::string facing = std::string("房间朝向东的外墙长度之和的值“7.5”无效，") + side;
    const char* const sides = "（四边各加2m，计入墙角的墙厚）";
    const std::string area = std::string("面积的值“78.1”无效，大于长4m、宽5m的房间四周高3m的墙面积78m²") + sides;
    const std::string byArea = std::string("面积的值“60”无效，") + side + "上高6m的墙面积42m²";
    const std::string facingByArea =
        std::string("房间朝向南的外墙长度之和（按面积输入的墙以面积除以高6m计）的值“8”无效，") + side;
    const SRefusal cases[] = {
        // The office is 4 x 5 x 3 m: its walls go 26 m round and cover 78 m², a side is 7 m at most,
        // its slabs 30 m². Its storey of 100 m holds no higher wall of it.
        {3, first("update Storey set StoreyHeight = 100; update OutsideWall set Height = 6.1 where ID = %1"), wall,
         "高度的值“6.1”无效，大于房间高度3m的2倍"},
        {3, first("update OutsideWall set Length = 7.1 where ID = %1"), wall, longest.c_str()},
        {3, first("update OutsideWall set Direction = 7, Length = 3.5 where ID = %1"), room, facing.c_str()},
        {3, first("update OutsideWall set IsLWInputArea = 1, Area = 78.1 where ID = %1"), wall, area.c_str()},
        // Walls laid flat ("0-水平") are held as the slabs are.
        {3, "update OutsideWall set IsLWInputArea = 1, Area = 40, Direction = 0", wall,
         "面积的值“40”无效，水平的墙大于长4m、宽5m的房间的楼板所能有的30m²"},
        // Entered by its area, a wall is at least its area over twice the room's height long: 10 m on
        // a side of 5 m, though the two walls' 72 m² fit the room's 78; with a wall of that facing, 8 m.
        {3, first("update OutsideWall set IsLWInputArea = 1, Area = 60 where ID = %1"), wall, byArea.c_str()},
        {3, first("update OutsideWall set IsLWInputArea = 1, Area = 24, Direction = 1 where ID <> %1"), room,
         facingByArea.c_str()},
        // Walls measured floor to floor cover the storey's height, never more than twice the room's.
        {3, first("update Storey set StoreyHeight = 100; update OutsideWall set IsLWInputArea = 1, Area = 156.1 where ID = %1"),
         wall, "面积的值“156.1”无效，大于长4m、宽5m的房间四周高6m的墙面积156m²（四边各加2m，计入墙角的墙厚）"},
        {3, "update Roof set IsLWInputArea = 1, Area = 30.1", roof, "面积的值“30.1”无效，大于长4m、宽5m的房间的楼板所能有的30m²"},
        {3, "update Roof set IsLWInputArea = 1, Area = 100, Obliquity = 60", roof,
         "面积的值“100”无效，其水平投影50m²大于长4m、宽5m的房间的楼板所能有的30m²"},
        // A roof at almost 90° has almost no plan: it rises over the room at least its side view over
        // the longest line of the plan (hypot(6, 7) = 9.2 m), no higher than a room is high.
        {6, "update Roof set IsLWInputArea = 1, Area = 2000, Obliquity = 89.5", roof,
         "面积的值“2000”无效，倾角89.5°的屋面竖直投影1999.9m²，在长4m、宽5m的房间上（平面最长9.2m）至少高出216.9m，"
         "超过房间所能有的高度200m"},
        // Entered by its area and not traced, the room may be a strip 0.5 m wide: 40 m long, 89 m round.
        {3, first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set Length = 42.1 where ID = %1"), wall,
         "长度的值“42.1”无效，大于地面20m²（按宽0.5m的狭长房间计）的房间最长的边40m（加2m，计入墙角的墙厚）"},
        {3, first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set IsLWInputArea = 1, Area = 267.1 where ID = %1"),
         wall, "面积的值“267.1”无效，大于地面20m²（按宽0.5m的狭长房间计）的房间四周高3m的墙面积267m²（四边各加2m，计入墙角的墙厚）"},
        {3, "update Room set IsLWInputArea = 1, Area = 20; update Roof set IsLWInputArea = 1, Area = 40.1", roof,
         "面积的值“40.1”无效，大于所在房间地面20m²的2倍"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // What rooms have: a wall along the longest side and its corners, a gable up to twice the
    // room's height, a slab measured to the outer faces, walls of a storey higher than the room;
    // a hall higher than its storey.
    const SRefusal taken[] = {
        {3, first("update OutsideWall set Length = 7 where ID = %1"), room, nullptr},
        {3, first("update Storey set StoreyHeight = 100; update OutsideWall set Height = 4 where ID = %1"), wall,
         "墙高4m高于房间的3m，请确认"},
        {3, first("update OutsideWall set Height = 3.01 where ID = %1"), wall, "墙高3.01m高于房间的3m，请确认"},
        {3, "update Roof set IsLWInputArea = 1, Area = 30", room, nullptr},
        {3, "update Room set IsLWInputArea = 1, Area = 20; update Roof set IsLWInputArea = 1, Area = 38", room, nullptr},
        // What a square of the floor (4.47 m, 25.9 m round) would not hold is doubtful.
        {3, first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set Length = 13 where ID = %1"), wall,
         "长度的值“13”大于地面20m²（按正方形计）的房间最长的边4.5m（加2m，计入墙角的墙厚），请确认（房间按长和宽输入时按其边长判断）"},
        {3, first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set IsLWInputArea = 1, Area = 78 where ID = %1"),
         wall, "面积的值“78”大于地面20m²（按正方形计）的房间四周高3m的墙面积77.7m²（四边各加2m，计入墙角的墙厚），请确认（房间按长和宽输入时按其边长判断）"},
        {3, "update Storey set StoreyHeight = 3.6; update OutsideWall set IsLWInputArea = 1, Area = 21", room, nullptr},
        {3, "update Storey set StoreyHeight = 3; update Room set Height = 12", room,
         "房间高度12m高于所在楼层的层高3m，请确认"},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);

    // Traced, the corridor holds a wall of 20 m along it (with 1 m across its end) and no more than
    // its long edge; an area changed since the tracing leaves the outline behind.
    traced.Room = m_room->GetElementId();
    ExpectWarned(3,
                 first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set Length = 1 where ID <> %1; "
                       "update OutsideWall set Length = 20 where ID = %1"),
                 room, nullptr);
    ExpectRefused(3, first("update Room set IsLWInputArea = 1, Area = 20; update OutsideWall set Length = 22.1 where ID = %1"),
                  wall, "长度的值“22.1”无效，大于地面20m²、描图轮廓周长42m的房间轮廓同一朝向的边20m（每边加2m，计入墙角的墙厚，共22m）");
    ExpectWarned(3, first("update Room set IsLWInputArea = 1, Area = 25; update OutsideWall set Length = 20 where ID = %1"),
                 wall, "长度的值“20”大于地面25m²（按正方形计）的房间最长的边5m（加2m，计入墙角的墙厚），请确认（房间按长和宽输入时按其边长判断）");
    ExpectCalculatedAgain();
}

// A wall entered by its area is held as the walls of sizes that have that area: a gable end of a
// room 6 × 6 × 3.3 m under a 45° roof (19.8 m² and its triangle of 9 m²) is taken by its sizes
// (6 m × 4.8 m mean height) and by its area alike, each warned as higher than the room; refused only
// where no wall up to twice the room's height (8 m × 6.6 m with the corners) holds it, alone or with
// the room's other walls of its facing. By its area the gable was refused.
TEST_F(InputCheckTest, AWallIsTakenByItsAreaAsByItsSizes)
{
    AddEastWall(4);
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString wall = m_room->Child(0)->GetFullPath(QStringLiteral("~"));
    const std::string gableRoom = "update Room set IsLWInputArea = 0, Length = 6, Width = 6, Height = 3.3; "
                                  "update Storey set StoreyHeight = 3.3; ";
    std::deque<std::string> statements;
    // The first wall (south) so, the other (east) turned south where given.
    const auto gable = [&](const char* first, const char* other = nullptr) {
        std::string sql = gableRoom + OnChild(0, (std::string("update OutsideWall set ") + first + " where ID = %1").c_str());
        if (other)
            sql += std::string("; ") + OnChild(0, (std::string("update OutsideWall set Direction = 1, ") + other +
                                                   " where ID <> %1").c_str());
        statements.push_back(sql);
        return statements.back().c_str();
    };
    const char* const side = "长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）";
    const std::string roomHigh = std::string("面积的值“28.8”大于") + side + "上高3.3m的墙面积26.4m²，请确认";
    const std::string tallest = std::string("面积的值“52.8”大于") + side + "上高3.3m的墙面积26.4m²，请确认";
    const std::string together = std::string("房间朝向南的外墙长度之和（按面积输入的墙以面积除以高3.3m计）的值“16”大于") +
                                 side + "，请确认";
    const SRefusal taken[] = {
        {3, gable("IsLWInputArea = 0, Length = 6, Height = 4.8"), wall, "墙高4.8m高于房间的3.3m，请确认"},
        {3, gable("IsLWInputArea = 1, Area = 28.8"), wall, roomHigh.c_str()},
        {3, gable("IsLWInputArea = 0, Length = 8, Height = 6.6"), wall, "墙高6.6m高于房间的3.3m，请确认"},
        {6, gable("IsLWInputArea = 1, Area = 52.8"), wall, tallest.c_str()},
        {3, gable("IsLWInputArea = 1, Area = 26.4"), wall, nullptr},
        {3, gable("IsLWInputArea = 1, Area = 28.8", "IsLWInputArea = 1, Area = 24"), room, together.c_str()},
    };
    for (const auto& c : taken)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);

    const std::string beyond = std::string("面积的值“52.9”无效，大于") + side + "上高6.6m的墙面积52.8m²";
    const std::string beyondTogether =
        std::string("房间朝向南的外墙长度之和（按面积输入的墙以面积除以高6.6m计）的值“8.02”无效，大于") + side;
    const SRefusal refused[] = {
        {3, gable("IsLWInputArea = 0, Length = 8, Height = 6.61"), wall, "高度的值“6.61”无效，大于房间高度3.3m的2倍"},
        {3, gable("IsLWInputArea = 1, Area = 52.9"), wall, beyond.c_str()},
        {6, gable("IsLWInputArea = 1, Area = 28.8", "IsLWInputArea = 1, Area = 24.1"), room, beyondTogether.c_str()},
    };
    for (const auto& c : refused)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

// A traced room's walls facing one way are held to the outline's edges facing that way (each 2 m
// longer for the walls' thickness at the corners), the outline turned along one of its walls as a
// building turned after its tracing is: a 12 m wall on a traced 5 × 4 m room, which half its walls
// round would take, was calculated.
TEST_F(InputCheckTest, ATracedRoomsWallsAreHeldToTheOutlinesEdgesOfTheirFacing)
{
    m_project.ExecSQL({QStringLiteral("update Room set IsLWInputArea = 1, Area = 20")});
    AddEastWall(1);
    STracedRooms traced(5, 4);
    traced.Room = m_room->GetElementId();
    const QString room = m_room->GetFullPath(QStringLiteral("~")), wall = m_room->Child(0)->GetFullPath(QStringLiteral("~"));
    const char* const southEdge = "大于地面20m²、描图轮廓周长18m的房间轮廓同一朝向的边5m（每边加2m，计入墙角的墙厚，共7m）";
    const std::string single = std::string("长度的值“12”无效，") + southEdge;
    const std::string together = std::string("房间朝向南的外墙长度之和的值“7.5”无效，") + southEdge;
    const SRefusal cases[] = {
        {3, "update OutsideWall set Length = 12 where Direction = 1", wall, single.c_str()},
        {3, "update OutsideWall set Direction = 1, Length = 3.75", room, together.c_str()},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // Along its edges with their corners; turned by 90° as a whole.
    ExpectWarned(3, "update OutsideWall set Length = 7 where Direction = 1", room, nullptr);
    ExpectWarned(3,
                 "update OutsideWall set Direction = case Direction when 1 then 3 else 1 end, "
                 "Length = case Direction when 1 then 7 else 1 end",
                 room, nullptr);
    ExpectCalculatedAgain();
}

// The design day peaks at the design dry bulb 0.52 daily ranges above the daily mean (GB 50736,
// which derives the range from the two): a range more than twice or less than half the one the dry
// bulb and the mean give, or a dry bulb and a mean that give a range no place has, is refused naming
// all three; a range half a kelvin off, as a dry bulb raised for safety leaves it, is warned about.
// Each of these was calculated.
TEST_F(InputCheckTest, DesignWeatherValuesAreHeldToTheirDesignDay)
{
    // Beijing: 33.5 ℃, daily mean 29.6 ℃, range 7.5 K.
    const QString weather = QStringLiteral("气象参数");
    const SRefusal cases[] = {
        {3, "update WeatherParameter set SummerAirConditioningDesignDrybulbTemperature = 60", weather,
         "夏季计算日较差的值“7.5”无效，与夏季空调室外干球温度60℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为58.5K"},
        {3, "update WeatherParameter set SummerTemperatueRange = 20", weather,
         "夏季计算日较差的值“20”无效，与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为7.5K"},
        {3, "update WeatherParameter set SummerAirConditioningDailyAverageDesignDrybulbTemperature = 33.5", weather,
         "夏季计算日较差的值“7.5”无效，与夏季空调室外干球温度33.5℃和日平均温度33.5℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为0K"},
        {6, "update WeatherParameter set SummerTemperatueRange = 30", weather, "夏季计算日较差的值“30”无效，应在0到25之间"},
        {3, "update WeatherParameter set SummerAirConditioningDailyAverageDesignDrybulbTemperature = 40", weather,
         "夏季空调室外日平均温度的值“40”无效，日平均温度不能高于夏季空调室外干球温度33.5℃（日较差不能为负）"},
        {6, "update WeatherParameter set WinterAirConditioningDesignDrybulbTemperature = 0", weather,
         "冬季空调室外设计干球温度的值“0”无效，不能高于冬季室外供暖计算干球温度-7.6℃"},
        {6,
         "update WeatherParameter set SummerAirConditioningDesignWetbulbTemperature = 35, "
         "WinterAirConditioningDesignDrybulbTemperature = 0",
         weather, "冬季空调室外设计干球温度的值“0”无效，不能高于冬季室外供暖计算干球温度-7.6℃"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);

    // GB 50019-2003's range of Beijing (8.8 K) beside GB 50736's temperatures, a dry bulb raised
    // 2.5 K for safety; a range of 20 K with the mean it gives. A heating run reads neither the
    // summer wet bulb nor the daily mean: what ties them to the design day is only named.
    const SRefusal warned[] = {
        {6, "update WeatherParameter set SummerTemperatueRange = 20", weather,
         "夏季计算日较差的值“20”无效，与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为7.5K；供暖负荷计算不用夏季的湿球温度和日平均温度，请确认"},
        {6, "update WeatherParameter set SummerAirConditioningDesignWetbulbTemperature = 35", weather,
         "夏季空调室外湿球温度的值“35”无效，湿球温度不能高于干球温度33.5℃；供暖负荷计算不用夏季的湿球温度和日平均温度，请确认"},
        {3, "update WeatherParameter set SummerAirConditioningDesignDrybulbTemperature = 36", weather,
         "夏季计算日较差7.5K与夏季空调室外干球温度36℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高0.52倍"
         "日较差，日较差应约为12.3K，请确认"},
        {3, "update WeatherParameter set SummerTemperatueRange = 8.8", weather,
         "夏季计算日较差8.8K与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高0.52倍"
         "日较差，日较差应约为7.5K，请确认"},
        {3,
         "update WeatherParameter set SummerTemperatueRange = 20, "
         "SummerAirConditioningDailyAverageDesignDrybulbTemperature = 23.1",
         weather, "夏季计算日较差的值20不常见（常见范围0到16），请确认"},
    };
    for (const auto& c : warned)
        ExpectWarned(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

TEST_F(InputCheckTest, UnusualValuesAndOmissionsAreNamedInTheWarningsOnce)
{
    SetDesignType(3);
    // 3 persons per m² (the room-use tables end near 2) and a summer room at 35 ℃, above Beijing's
    // 33.5 ℃: possible, to be confirmed.
    Damage(QStringLiteral("update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 3, SummerACTemperature = 35"));
    EXPECT_EQ(RunReal(), 3);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QStringList warnings = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:")));
    EXPECT_TRUE(warnings.contains(QStringLiteral("0:%1：夏季空调设计温度的值35不常见（常见范围18到30），请确认").arg(room)))
        << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("0:%1：人员密度相当于每平方米3人，不常见（常见不超过2人），请确认").arg(room)))
        << warnings.join('\n').toStdString();
    EXPECT_TRUE(
        warnings.contains(QStringLiteral("0:%1：夏季空调设计温度35℃高于夏季空调室外计算干球温度33.5℃，请确认").arg(room)))
        << warnings.join('\n').toStdString();
    Undo();

    // Under heating, infiltration is counted through the windows' cracks: an infiltration element
    // is not, which is noted, nor a window without crack length, which is warned about. Each
    // element is named, once per run.
    CNodeData* second = AddRoom([](CRoom& r) {
        r.HLRoomQuantity = 1;
        r.Height = 3;
        r.WinterHeatingTemperature = 18;
    });
    QList<CNodeData*> infiltrations;
    for (CNodeData* each : {m_room, second})
        infiltrations << Make(each, 27);
    Show();
    m_calcHost.OutputLines.clear();
    SetDesignType(6);
    EXPECT_EQ(Run(m_room->Parent(), &CDizedozevLibrary::Instance()), 2);
    const QStringList heating = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:")));
    const QStringList notes = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^5:")));
    for (const CNodeData* infiltration : infiltrations)
        EXPECT_EQ(notes.filter(infiltration->GetFullPath(QStringLiteral("~")) +
                               QStringLiteral("：该元素在当前设计类型中不参与计算"))
                      .size(),
                  1)
            << m_calcHost.OutputLines.join('\n').toStdString();
    EXPECT_TRUE(heating.filter(QStringLiteral("不参与计算")).isEmpty()) << heating.join('\n').toStdString();
    EXPECT_EQ(heating.filter(QStringLiteral("没有可开启部分的缝隙长度，不计入冷风渗透耗热量")).size(), 1)
        << heating.join('\n').toStdString();
    EXPECT_TRUE(heating.contains(QStringLiteral("0:%1：没有可开启部分的缝隙长度，不计入冷风渗透耗热量")
                                     .arg(m_window->GetFullPath(QStringLiteral("~")))))
        << heating.join('\n').toStdString();

    // The note names the method the run takes: by air changes, where they are estimated, and no
    // crack length is then wanted.
    const QString byCracks = QStringLiteral("5:%1：该元素在当前设计类型中不参与计算（采暖的冷风渗透按门窗缝隙长度计算）")
                                 .arg(infiltrations[0]->GetFullPath(QStringLiteral("~")));
    EXPECT_TRUE(notes.contains(byCracks)) << notes.join('\n').toStdString();
    m_calcHost.OutputLines.clear();
    Damage(QStringLiteral("update Initialization set I_Value = '1' where I_Name = 'IsDWLEstimation'"));
    EXPECT_EQ(Run(m_room->Parent(), &CDizedozevLibrary::Instance()), 2);
    EXPECT_TRUE(m_calcHost.OutputLines.contains(
        QStringLiteral("5:%1：该元素在当前设计类型中不参与计算（采暖的冷风渗透按房间有外窗或玻璃幕墙的面数取换气次数估算）")
            .arg(infiltrations[0]->GetFullPath(QStringLiteral("~")))))
        << m_calcHost.OutputLines.join('\n').toStdString();
    EXPECT_TRUE(m_calcHost.OutputLines.filter(QStringLiteral("缝隙长度")).isEmpty())
        << m_calcHost.OutputLines.join('\n').toStdString();
    Undo();
}

// An envelope element kept at no size (the batch add's "面积为0…是否仍要添加？" answered 是) is
// named by its path in the warnings of every run that passes over it; the others are not.
TEST_F(InputCheckTest, ElementsOfNoSizeAreNamedInTheWarnings)
{
    CNodeData* roof = nullptr;
    for (int i = 0; i < m_room->ChildCount(); ++i)
        if (m_room->Child(i)->Type() == 17)
            roof = m_room->Child(i);
    ASSERT_NE(roof, nullptr);
    Damage(QStringLiteral("update Roof set IsLWInputArea = 1, Area = 0"));
    m_project.ExecSQL({QStringLiteral("update OutsideWindow set Quantity = 0")});
    Reread();
    const QString text = QStringLiteral("：面积为0 m²，不产生负荷（尺寸、面积或数量为0）");
    for (const int designType : {3, 6}) {
        SCOPED_TRACE(designType);
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        EXPECT_NE(Run(m_room, &CDizedozevLibrary::Instance()), -1);
        const QStringList named = m_calcHost.OutputLines.filter(text);
        EXPECT_EQ(named, QStringList({QStringLiteral("0:") + roof->GetFullPath(QStringLiteral("~")) + text,
                                      QStringLiteral("0:") + m_window->GetFullPath(QStringLiteral("~")) + text}))
            << m_calcHost.OutputLines.join('\n').toStdString();
    }
    Undo();
}

// A run started below a room holds that branch alone: the room's people and lighting, which it
// did not look for, are not said to be missing. Run from the room, a missing one is still named.
TEST_F(InputCheckTest, ARunFromBelowARoomSaysNothingOfTheElementsItDidNotLookFor)
{
    SetDesignType(3);
    EditRoom(m_room, [](CRoom& room) { room.LightingPower = 10; });
    const auto missing = [&](CNodeData* from) {
        m_calcHost.OutputLines.clear();
        EXPECT_NE(Run(from, &CDizedozevLibrary::Instance()), -1) << from->Caption().toStdString();
        return m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("没有(人员|照明)元素")));
    };
    CNodeData* wall = m_room->Child(0);
    for (CNodeData* from : {m_room, wall, wall->Child(0), m_room->Child(1), m_room->Child(2)})
        EXPECT_EQ(missing(from), QStringList()) << from->Caption().toStdString();

    ASSERT_TRUE(m_room->Child(3)->DeleteNodeRows(true));
    ASSERT_TRUE(m_room->Child(2)->DeleteNodeRows(true));
    Show();
    EXPECT_EQ(missing(m_room).size(), 2);
    EXPECT_EQ(missing(wall), QStringList());
}

TEST_F(InputCheckTest, TheOtherRoomsAreCalculatedAndTheSummarySaysTheRunIsIncomplete)
{
    CNodeData* storey = m_room->Parent();
    AddRoom([](CRoom& room) { room.TotalCoolIndex = 50; });
    AddRoom([](CRoom& room) {
        room.TotalCoolIndex = 70;
        room.WinterACRH = 150;
    });
    Show();
    Root().ReleaseElements(true, true);
    SetDesignType(0);
    // The office (100 W/m² × 20 m²) and the second room (50 × 10) go into the total; the third
    // fails on its humidity.
    EXPECT_EQ(Run(storey, &CDizedozevLibrary::Instance()), -1);
    EXPECT_FALSE(m_stopped);
    EXPECT_FLOAT_EQ(Total<CCalculate_Result_IsACLoadSimpleEstimation>().Value[0], 2000 + 500);
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].endsWith(QStringLiteral("冬季空调设计相对湿度的值“150”无效，应在0到100之间")))
        << Errors()[0].toStdString();

    // The summary prints no total of the rooms that could be calculated.
    m_calcHost.OutputLines.clear();
    {
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
        CCalculate_Manager manager;
        manager.OutputLoadSummary(Item(storey));
        EXPECT_EQ(manager.InvalidRoomCount(), 1);
    }
    const QStringList load = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^3:")));
    ASSERT_EQ(load.size(), 1) << m_calcHost.OutputLines.join('\n').toStdString();
    EXPECT_EQ(load[0], QStringLiteral("3:计算未完成：1个房间的输入数据无效，没有负荷汇总，请查看错误信息"));
}

TEST_F(InputCheckTest, ALibraryRecordOrWeatherRefusedOnceNamesEveryRoomThatReadsIt)
{
    // A second room with a window of the same construction.
    CNodeData* storey = m_room->Parent();
    CNodeData* second = AddRoom([](CRoom&) {});
    CNodeData* wall = Make(second, COutsideWall::TypeCode);
    auto* window = dynamic_cast<COutsideWindow*>(Make(wall, COutsideWindow::TypeCode)->LoadElement());
    window->material_id = 1;
    window->Quantity = 1;
    window->IsLWInputArea = 1;
    window->Area = 2;
    EXPECT_EQ(window->UpdateRecord(), 1);
    Show();
    SetDesignType(3);
    Damage(QStringLiteral("update OutsideWindow_Lib set K_S = 'nan'"));
    EXPECT_EQ(Run(storey, &CDizedozevLibrary::Instance()), -1);
    EXPECT_EQ(Errors().size(), 2) << Errors().join('\n').toStdString();
    Undo();

    // The weather fails every room with one line.
    m_calcHost.OutputLines.clear();
    Damage(QStringLiteral("update WeatherParameter set SummerBarometric = -1"));
    EXPECT_EQ(Run(storey, &CDizedozevLibrary::Instance()), -1);
    ASSERT_EQ(Errors().size(), 1) << Errors().join('\n').toStdString();
    EXPECT_EQ(Errors()[0], QStringLiteral("1:气象参数：夏季大气压的值“-1”无效，应在45000到110000之间"));
    Undo();
}

// A design value the standard gives no number for is empty, never 0. A run refuses an empty value
// its design type computes with, naming it; the values it does not read (or whose emptiness the
// library or the check that reads them handles) leave it alone.
TEST_F(InputCheckTest, EmptyWeatherValuesAreRefusedOnlyWhereTheRunReadsThem)
{
    const struct
    {
        const char* column;
        int designType;
        const char* refusal; // nullptr: the run goes on
    } cases[] = {
        {"SummerAirConditioningDesignWetbulbTemperature", 3, "夏季空调室外湿球温度的值“空”无效"},
        {"SummerAirConditioningDesignWetbulbTemperature", 6, nullptr},
        {"WinterAirConditioningDesignDrybulbTemperature", 4, "冬季空调室外设计干球温度的值“空”无效"},
        {"WinterHeatingDesignDrybulbTemperature", 6, "冬季室外供暖计算干球温度的值“空”无效"},
        {"WinterHeatingDesignDrybulbTemperature", 3, nullptr},
        {"Latitude", 6, "纬度的值“空”无效"},
        {"HottestMonthAverageTemperature", 3, nullptr},
        {"AverageExtremelyLowTemperature", 6, nullptr},
        {"AtmosphereClarity", 3, nullptr},
        {"WinterLowestDesignDrybulbTemperature", 6, nullptr},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.column) + " " + std::to_string(c.designType);
        SetDesignType(c.designType);
        m_calcHost.OutputLines.clear();
        Damage(QStringLiteral("update WeatherParameter set %1 = null").arg(QLatin1String(c.column)));
        const int kind = Run(m_room, &CDizedozevLibrary::Instance());
        if (c.refusal) {
            EXPECT_EQ(kind, -1) << what;
            EXPECT_EQ(Errors(), QStringList{QStringLiteral("1:气象参数：") + QString::fromUtf8(c.refusal)})
                << what;
        } else {
            EXPECT_NE(kind, -1) << what;
            EXPECT_TRUE(Errors().isEmpty()) << what << Errors().join('\n').toStdString();
        }
        Undo();
    }
}

// A number or code the run needs that the file lacks (NULL), holds as no number ('') or holds
// outside its list is refused by name, in every element of the office, as a facing not given is:
// NULL was read as 0 (a unit "人/m^2", 户间传热 "否", no windows, 0°), 2, -1 and 0.5 as a switch.
TEST_F(InputCheckTest, EveryNumberOrCodeTheFileLacksOrHoldsOutsideItsListIsRefusedByName)
{
    AddLoadOfEveryKind();
    std::vector<std::string> sql;
    std::vector<SRefusal> cases;
    // Each column the range table holds of each element read, but an area its sizes replace and a
    // value that is "not entered" where the element does not read it.
    QList<CNodeData*> nodes{m_room->GetBuildingNode(), m_room};
    m_room->CollectDescendants(nodes);
    for (CNodeData* node : nodes) {
        const CElementBase* element = node->LoadElement();
        const QString table = element->TableName();
        const QString path = node->GetFullPath(QStringLiteral("~"));
        CEleAttrs attrs;
        const_cast<CElementBase*>(element)->ExchangeAttrs(attrs);
        int turn = 0;
        for (const CEleAttr* attr : attrs.Attributes()) {
            const SFieldRange* range = CFieldRanges::Find(attr->Name, table);
            if (attr->Kind == 2 || !range || range->NullAllowed ||
                (attr->Name == QLatin1String("Area") && element->GetAttribute(QStringLiteral("IsLWInputArea")) != "1"))
                continue;
            const QString caption = QString::fromUtf8(range->Caption);
            const bool empty = turn++ % 4 == 3; // every fourth an empty text, the others NULL
            sql.push_back(QStringLiteral("update %1 set \"%2\" = %3 where ID = %4")
                              .arg(table, attr->Name, empty ? QStringLiteral("''") : QStringLiteral("NULL"))
                              .arg(element->ID)
                              .toStdString());
            m_statements.push_back(QStringLiteral("%1的值“%2”无效").arg(caption, empty ? QString() : QStringLiteral("空")).toStdString());
            // The other loads are a heating kind; the heating flag is read by the heating types alone.
            const bool heating = node->Type() == 28 || attr->Name == QLatin1String("HLRoomQuantity");
            cases.push_back({heating ? 6 : 3, nullptr, path, m_statements.back().c_str()});
        }
    }
    ASSERT_GT(cases.size(), 100u);
    for (size_t i = 0; i < cases.size(); ++i)
        ExpectRefused(cases[i].designType, sql[i].c_str(), cases[i].holder, cases[i].tail);

    // Codes outside their lists, and a number the wall's room beyond reads though its version of the
    // file left it out.
    m_project.ExecSQL({"insert into InsideWall_Lib (ID, Name, K_S, K_W, Beta, Kesi_S, Kesi_W) values (1, '内墙', 1.5, 1.5, 0.6, 3, 3)"});
    CNodeData* inside = Make(m_room, 13);
    m_project.ExecSQL({QStringLiteral("update InsideWall set material_id = 1, IsLWInputArea = 0, Length = 4, Height = 3, "
                                      "AdjacentRoomStatus = 1, AdjacentRoomStatus_Heating = 1, TransHeat_Between = 0, "
                                      "Winter_NearRoomDeltaT = NULL, Summer_NearRoomDeltaT = NULL, Coefficient = NULL, "
                                      "Temperature_Range = NULL")});
    Root().ReleaseElements(true, true);
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString wall = inside->GetFullPath(QStringLiteral("~"));
    const QString outside = m_room->Child(0)->GetFullPath(QStringLiteral("~"));
    const SRefusal codes[] = {
        {6, "update InsideWall set TransHeat_Between = 2", wall, "户间传热的值“2”无效，应在0到1之间"},
        {6, "update InsideWall set TransHeat_Between = -1", wall, "户间传热的值“-1”无效，应在0到1之间"},
        {6, "update InsideWall set TransHeat_Between = 0.5", wall, "户间传热的值“0.5”无效，应在0到1之间，应为整数"},
        {6, "update InsideWall set AdjacentRoomStatus_Heating = 5", wall, "采暖邻室状况的值“5”无效，应在0到4之间"},
        {3, "update InsideWall set AdjacentRoomStatus = 4", wall, "冬季邻室温差的值“空”无效"},
        {3, "update InsideWall set AdjacentRoomStatus = 5", wall, "折扣系数的值“空”无效"},
        {6, "update InsideWall set AdjacentRoomStatus_Heating = 4", wall, "邻室温差的值“空”无效"},
        {3, "update Room set InputTypeofPeopleDensity = 3", room, "人员密度单位的值“3”无效，应在0到2之间"},
        {3, "update Room set IsLWInputArea = 2", room, "面积输入方式的值“2”无效，应在0到1之间"},
        {3, "update Room set ACRoomQuantity = 2", room, "空调供冷房间的值“2”无效，应在0到1之间"},
        {3, "update OutsideWall set Direction_Angle = NULL", outside, "偏角的值“空”无效"},
        {3, "update OutsideWindow set ShieldType = 4", m_window->GetFullPath(QStringLiteral("~")), "遮阳类型的值“4”无效，应在0到3之间"},
        {3, "update People set LaborType = 5", m_room->Child(2)->GetFullPath(QStringLiteral("~")), "劳动类型的值“5”无效，应在0到4之间"},
        {6, "update Storey set StoreyHeight = NULL", m_room->GetStoreyNode()->GetFullPath(QStringLiteral("~")), "层高的值“空”无效"},
    };
    for (const auto& c : codes)
        ExpectRefused(c.designType, c.sql, c.holder, c.tail);
    ExpectCalculatedAgain();
}

TEST_F(InputCheckTest, SentinelsAndSignedValuesAreNotRefused)
{
    SetDesignType(3);
    // Infiltration worked out by the calculation (-1), a wall turned west of its direction, a
    // negative temperature difference to the room next door.
    Damage(QStringLiteral("update Room set TemperatureGradient = -0.5"));
    m_project.ExecSQL({QStringLiteral("update OutsideWall set Direction_Angle = -30")});
    Root().ReleaseElements(true, true);
    EXPECT_EQ(RunReal(), 3);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    Undo();
    // Heating reads a construction's winter coefficient alone: one without its summer value is used.
    SetDesignType(6);
    Damage(QStringLiteral("update OutsideWall_Lib set K_S = 0"));
    m_calcHost.OutputLines.clear();
    EXPECT_EQ(RunReal(), 3);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    Undo();
    EXPECT_TRUE(CFieldRanges::Accepts(QStringLiteral("n_data"), -1));
    EXPECT_FALSE(CFieldRanges::Accepts(QStringLiteral("n_data"), -0.5));
    EXPECT_TRUE(CFieldRanges::Accepts(QStringLiteral("AdjacentRoomID"), -1)); // an ID is not checked
    EXPECT_TRUE(CFieldRanges::Accepts(QStringLiteral("NearRoomDeltaT_Win"), -12));
}

// What a room or its elements lack that decides whether the room is calculated, or how much load
// an element gives, is refused by name in every design type that reads it, as a value the file
// lacks is: a flag NULL or '' left the room out as not conditioned (a heating flag in the heating
// types, both air-conditioning flags in the cooling types), a schedule NULL, '' or naming none
// computed the element with hourly factors of 0. A design type that does not read it calculates
// the room: a heating flag missing refused the room in the cooling types too, and the
// air-conditioning flags in the heating types.
TEST_F(InputCheckTest, EveryFlagAndScheduleARoomOrItsElementsLackIsRefusedByNameWhereItIsRead)
{
    AddLoadOfEveryKind();
    for (const int kind : {26, 27})
        Make(m_room, kind);
    for (const char* table : {"People", "Lighting", "HeatingEquipment", "ElectronicEquipment", "ElectricEquipment",
                              "Food", "Evaporating", "Infiltration", "Others"})
        m_project.ExecSQL({QStringLiteral("update %1 set ScheduleName = ?").arg(QLatin1String(table)), {kOfficePeople}});
    m_project.ExecSQL({QStringLiteral("update Room set Fan_Time = ?, Maintenance_Time = ?"), {kOfficePeople, kOfficePeople}});
    m_project.ExecSQL({QStringLiteral("update Initialization set I_Value = '1' where I_Name = 'IsCalculateAirInfiltration'")});
    // The daily type reads a year of weather.
    m_project.ExecSQL({QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = ?"),
                       {CSyntheticWeatherYear().FileText()}});
    Reread();
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const auto pathOf = [this](int kind) {
        for (int i = 0; i < m_room->ChildCount(); ++i)
            if (m_room->Child(i)->Type() == kind)
                return m_room->Child(i)->GetFullPath(QStringLiteral("~"));
        ADD_FAILURE() << kind;
        return QString();
    };
    const std::set<int> heating{6, 7, 8};
    const std::set<int> cooling{0, 1, 2, 3, 4, 5};
    const std::set<int> schedules{2, 3, 4, 5}; // the types that read hourly schedules
    const std::set<int> detailed{3};
    const struct
    {
        const char* sql;
        QString holder;
        const char* tail;
        std::set<int> readBy;
    } cases[] = {
        {"update Room set HLRoomQuantity = NULL", room, "采暖房间的值“空”无效", heating},
        {"update Room set HLRoomQuantity = ''", room, "采暖房间的值“”无效", heating},
        {"update Room set ACRoomQuantity = NULL, ACHRoomQuantity = NULL", room, "空调供冷房间的值“空”无效", cooling},
        {"update Room set ACRoomQuantity = 0, ACHRoomQuantity = NULL", room, "空调供热房间的值“空”无效", cooling},
        {"update Room set ScheduleName = NULL", room, "新风时间表的值“空”无效，请指定时间表", schedules},
        {"update Room set Fan_Time = '', WindQuantity = 500", room, "风机/风管时间表的值“空”无效，请指定时间表", detailed},
        {"update Room set Maintenance_Time = '没有这个时间表', Maintenance_Gain = 20", room,
         "围护结构时间表的值“没有这个时间表”无效，工程中没有这个时间表，请重新指定时间表", detailed},
        {"update People set ScheduleName = NULL", pathOf(4), "时间表的值“空”无效，请指定时间表", schedules},
        {"update Lighting set ScheduleName = '没有这个时间表'", pathOf(5),
         "时间表的值“没有这个时间表”无效，工程中没有这个时间表，请重新指定时间表", schedules},
        {"update HeatingEquipment set ScheduleName = ''", pathOf(6), "时间表的值“空”无效，请指定时间表", schedules},
        {"update ElectronicEquipment set ScheduleName = NULL", pathOf(7), "时间表的值“空”无效，请指定时间表", schedules},
        // A name that only begins a schedule's is no schedule's.
        {"update ElectricEquipment set ScheduleName = '办公人员'", pathOf(8),
         "时间表的值“办公人员”无效，工程中没有这个时间表，请重新指定时间表", schedules},
        {"update Food set ScheduleName = NULL", pathOf(25), "时间表的值“空”无效，请指定时间表", schedules},
        {"update Food set Chemistry_Time = NULL, Chemistry_Max_Value = 1", pathOf(25),
         "化学反应时间表的值“空”无效，请指定时间表", detailed},
        {"update Evaporating set ScheduleName = ''", pathOf(26), "时间表的值“空”无效，请指定时间表", schedules},
        {"update Infiltration set ScheduleName = NULL", pathOf(27), "时间表的值“空”无效，请指定时间表", schedules},
        // The other loads are a heating kind, and heating reads no schedule; a fan of no air, an
        // envelope passing no moisture and a reaction burning nothing scale no load by theirs.
        {"update Others set ScheduleName = NULL", pathOf(28), nullptr, {}},
        {"update Room set Fan_Time = NULL, Maintenance_Time = ''", room, nullptr, {}},
        {"update Food set Chemistry_Time = NULL", pathOf(25), nullptr, {}},
    };
    QStringList everySchedule;
    for (const auto& c : cases) {
        for (const int designType : c.readBy)
            ExpectRefused(designType, c.sql, c.holder, c.tail);
        // A flag is read by the heating or the cooling types, and only by them.
        if (c.readBy == heating || c.readBy == cooling) {
            for (int designType = 0; designType <= 8; ++designType)
                if (!c.readBy.count(designType))
                    ExpectCalculated(designType, QString::fromUtf8(c.sql));
            continue;
        }
        everySchedule << QString::fromUtf8(c.sql);
        if (c.readBy.empty())
            for (const int designType : schedules)
                ExpectCalculated(designType, QString::fromUtf8(c.sql));
    }
    // The types that read no schedule calculate the room without any.
    for (int designType = 0; designType <= 8; ++designType)
        if (!schedules.count(designType))
            ExpectCalculated(designType, everySchedule.join(QLatin1Char(';')));
    // An outside door's and an infiltration's door type are named as their pages name them.
    ExpectRefused(3, "update Infiltration set DoorType = NULL", pathOf(27), "门的类型的值“空”无效");
    ExpectCalculatedAgain();
}

// A schedule resolves to hours through three links: each month's week row, the day schedule the row
// names for each day type, and that day's 24 values. A link missing or NULL computed its hours as 0
// without a word (the office without its July week row lost 44 % of its cooling); the run now
// refuses the room naming the element, the schedule and the link, in each design type that reads
// the link and only there: the estimate and the detailed type read the design day of January and
// July, the monthly type each month's design day, the daily type Monday to Sunday of every month;
// none reads the holiday.
TEST_F(InputCheckTest, EveryScheduleLinkMissingOrNullRefusesItsRoomByNameWhereItIsRead)
{
    // The room's outdoor air alone reads the office schedule; the daily type reads a year of weather.
    m_project.ExecSQL({QStringLiteral("update People set ScheduleName = ?"), {kOfficeLighting}});
    m_project.ExecSQL({QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = ?"),
                       {CSyntheticWeatherYear().FileText()}});
    Reread();
    Show();
    const QString room = m_room->GetFullPath(QStringLiteral("~"));
    const QString field = QStringLiteral("新风时间表的值“%1”无效，").arg(kOfficePeople);
    QStringList weekRows;
    for (int month = 1; month <= 12; ++month)
        weekRows << QStringLiteral("select WeekSchedule_%1 from Schedule where Name = '%2'").arg(month).arg(kOfficePeople);
    struct SLink
    {
        QString sql;
        QString tail;
        std::set<int> readBy;
    };
    std::vector<SLink> links;
    // The week row of every month: one the file lacks in odd months, none named in even ones.
    for (int month = 1; month <= 12; ++month)
        links.push_back({QStringLiteral("update Schedule set WeekSchedule_%1 = %2 where Name = '%3'")
                             .arg(month)
                             .arg(month % 2 == 1 ? QStringLiteral("999") : QStringLiteral("NULL"), kOfficePeople),
                         QStringLiteral("其%1月的周时间表不存在，请重新建立或导入该时间表").arg(month),
                         month == 1 || month == 7 ? std::set<int>{2, 3, 4, 5} : std::set<int>{4, 5}});
    // The day of every day type in every week row: a name the project lacks, or none.
    const QStringList& days = CScheduleData::DayColumns();
    const std::set<int> readers[] = {{2, 3}, {4}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {}};
    for (int day = 0; day < days.size(); ++day) {
        const QString caption = QStringLiteral("其1月的“%1”").arg(CScheduleData::DayCaptions()[day]);
        const bool null = day % 2 == 1;
        links.push_back({QStringLiteral("update WeekSchedule set %1 = %2 where ID in (%3)")
                             .arg(days[day], null ? QStringLiteral("NULL") : QStringLiteral("'没有的日时间表'"),
                                  weekRows.join(QStringLiteral(" union "))),
                         caption + (null ? QStringLiteral("没有指定日时间表，请在时间表编辑中指定")
                                         : QStringLiteral("使用的日时间表“没有的日时间表”不存在，请在时间表编辑中重新指定")),
                         readers[day]});
    }
    // Every hour of the design day, which the monthly type reads as each month's too; the daily
    // type reads the weekdays' own.
    for (int hour = 0; hour < 24; ++hour)
        links.push_back({QStringLiteral("update DaySchedule set Value_%1 = NULL where DayScheduleName = '%2_0'")
                             .arg(hour)
                             .arg(kOfficePeople),
                         QStringLiteral("其日时间表“%1_0”的%2时的逐时系数(%)的值“空”无效").arg(kOfficePeople).arg(hour),
                         {2, 3, 4}});
    for (const SLink& link : links)
        for (const int designType : {2, 3, 4, 5}) {
            if (link.readBy.count(designType))
                ExpectRefused(designType, link.sql.toUtf8().constData(), room, (field + link.tail).toUtf8().constData());
            else
                ExpectCalculated(designType, link.sql);
        }
    ExpectCalculatedAgain();
}

// A schedule's name is one name in any letter case, as the schedule editor keeps names apart,
// renames and deletes schedules in use: the run refused a room whose element or week row wrote it in
// another case ("工程中没有这个时间表"), while the editor would not delete the schedule it used. Every
// type that reads hours calculates the room as with the name as written.
TEST_F(InputCheckTest, AScheduleNamedInAnotherLetterCaseIsThatSchedule)
{
    m_project.ExecSQL({QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = ?"),
                       {CSyntheticWeatherYear().FileText()}});
    Reread();
    Show();
    // The office schedule named "Office", its days "Office_<n>"; the links to them as given.
    const auto renamed = [](const QString& links) {
        QStringList sql{QStringLiteral("update Schedule set Name = 'Office' where Name = '%1'").arg(kOfficePeople),
                        QStringLiteral("update DaySchedule set DayScheduleName = replace(DayScheduleName, '%1', "
                                       "'Office')").arg(kOfficePeople)};
        for (const QString& day : CScheduleData::DayColumns())
            sql << QStringLiteral("update WeekSchedule set %1 = replace(%1, '%2', '%3')").arg(day, kOfficePeople, links);
        for (const char* table : {"Room", "People"})
            sql << QStringLiteral("update %1 set ScheduleName = '%2' where ScheduleName = '%3'")
                       .arg(QLatin1String(table), links, kOfficePeople);
        return sql.join(QLatin1Char(';'));
    };
    for (const int designType : {2, 3, 4, 5}) {
        SCOPED_TRACE(designType);
        std::vector<std::vector<float>> hours;
        for (const QString& links : {QStringLiteral("Office"), QStringLiteral("OFFICE"), QStringLiteral("office")}) {
            SetDesignType(designType);
            m_calcHost.OutputLines.clear();
            Damage(renamed(links));
            EXPECT_EQ(RunReal(), 3) << links.toStdString();
            EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
            if (designType == 3) {
                const auto& hourly = Total<CCalculate_Result_IsACLoadCalculation>().Hourly[0];
                hours.emplace_back(std::begin(hourly), std::begin(hourly) + 24);
            }
            Undo();
        }
        if (!hours.empty())
            EXPECT_GT(hours[0][14], 0.0f);
        for (size_t i = 1; i < hours.size(); ++i)
            EXPECT_EQ(hours[i], hours[0]);
    }
    ExpectCalculatedAgain();
}

// The detailed type moves a building's water by its "水泵/水管" schedule: with water and no schedule
// found, the pump and pipe load was computed as 0 without a word; now the building and its field are
// named and its rooms still calculated. Without water no schedule is asked for.
TEST_F(InputCheckTest, ABuildingsPumpScheduleMissingIsNamedWhereWaterMoves)
{
    SetDesignType(3);
    CNodeData* building = m_room->Parent()->Parent();
    const QString path = building->GetFullPath(QStringLiteral("~"));
    const struct
    {
        const char* sql;
        const char* tail;
    } cases[] = {
        {"update Building set WaterYield = 10, Water_Time = NULL", "水泵/水管时间表的值“空”无效，请指定时间表"},
        {"update Building set WaterYield = 10, Water_Time = '没有这个时间表'",
         "水泵/水管时间表的值“没有这个时间表”无效，工程中没有这个时间表，请重新指定时间表"},
        {"update Building set WaterYield = 10, Water_Time = '全天运行'; "
         "update Schedule set WeekSchedule_7 = NULL where Name = '全天运行'",
         "水泵/水管时间表的值“全天运行”无效，其7月的周时间表不存在，请重新建立或导入该时间表"},
        {"update Building set WaterYield = 0, Water_Time = NULL", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        m_calcHost.OutputLines.clear();
        Damage(QString::fromUtf8(c.sql));
        EXPECT_EQ(Run(building, &CDizedozevLibrary::Instance()), 1);
        const QStringList errors = Errors();
        if (c.tail) {
            ASSERT_EQ(errors.size(), 1) << m_calcHost.OutputLines.join('\n').toStdString();
            EXPECT_TRUE(errors[0].startsWith(QStringLiteral("1:") + path + QStringLiteral("："))) << errors[0].toStdString();
            EXPECT_TRUE(errors[0].endsWith(QString::fromUtf8(c.tail))) << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
        EXPECT_GT(Total<CCalculate_Result_IsACLoadCalculation>().Hourly[0][14], 0.0f);
        Undo();
    }
    // A schedule found moves the water: the building holds a summer pump and pipe load.
    Damage(QStringLiteral("update Building set WaterYield = 10, WaterPumpTemRise = 0.5, Water_Time = '%1'").arg(kOfficePeople));
    EXPECT_EQ(Run(building, &CDizedozevLibrary::Instance()), 1);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    EXPECT_GT(Total<CCalculate_Result_IsACLoadCalculation>().Hourly[106][14], 1.0f);
    Undo();
}
