#include "model/CFieldRanges.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bounds by kind of quantity: what a building can have, each with its reason. Values inside them
// but outside what the standards' tables give are warned about (the Usual bounds), not refused.
//
// Air anywhere people live lies between the coldest and hottest temperatures recorded at inhabited
// places, −67.7 ℃ (Oymyakon) and 56.7 ℃ (Death Valley).
constexpr double kAirMin = -70, kAirMax = 60; // ℃, outdoor air and unconditioned spaces
// A conditioned room held below freezing or above body temperature is a cold store or a process,
// not a room whose load this calculation is for.
constexpr double kRoomTempMin = 0, kRoomTempMax = 40; // ℃
constexpr double kDeltaMax = 140;                     // ℃, a difference of two air temperatures
// The largest halls under one roof (exhibition and assembly halls) have floors of the order of
// 100,000 m²; a wall or roof of one room is smaller still.
constexpr double kAreaMax = 1e5; // m², one room or element
// The largest buildings have about 2 million m² of floor.
constexpr double kBuildingAreaMax = 1e7; // m²
constexpr double kStoreyAreaMax = 1e6;   // m², one storey
// The longest halls are about a kilometre long; the tallest enclosed halls and atriums are lower
// than 200 m.
constexpr double kLengthMax = 1000; // m
constexpr double kHeightMax = 200;  // m
constexpr double kCountMax = 1e4;   // pieces of one element
// A stadium holds about 100,000 people.
constexpr double kPersonsMax = 1e5;
// One room's installed power: the largest data halls and process rooms draw some megawatts.
constexpr double kPowerMax = 1e7; // W
// A room's floor bounds the heat its sources give together, whether each power is entered per m²
// or for the element (then over its room's floor). The densest data halls hold racks of some 20 to
// 30 kW on about 3 m² of floor with their aisles: about 10 kW/m²; ordinary data rooms (racks of 4
// to 8 kW) and commercial kitchens give 1 to 3 kW/m², offices 10 to 20 W/m² (the shipped room
// uses hold at most 20 W/m²): equipment beyond 100 W/m² is worth a second look, process heat of
// workshops beyond 3 kW/m².
constexpr double kPowerPerAreaMax = 1e4, kPowerPerAreaUsual = 3000, kEquipmentPerAreaUsual = 100; // W/m²
// Lamps: the brightest rooms (television studios, plant factories lighting several tiers) stay
// below some hundreds of W per m² of floor, 2 kW/m² is beyond them; the standards' limits stay below
// about 25 W/m² (GB 50034-2013: offices 9 to 15 W/m²; ASHRAE 90.1's spaces) and older designs with
// incandescent lamps reach twice that.
constexpr double kLightingPerAreaMax = 2000, kLightingPerAreaUsual = 50; // W/m²
// The estimate indexes: the tables of the design handbooks stay below about 500 W/m², a data hall
// reaches some kW/m².
constexpr double kIndexMax = 5000, kIndexUsual = 500; // W/m²
// Air, water and moisture flows of one room or building.
constexpr double kFlowMax = 1e7; // m³/h, g/h, kJ/m³
constexpr double kAngleMax = 360; // degrees
// Infiltration through a building's leaks and doors is of the order of 0.5–2 air changes an hour
// (the standards' tables end near 3); 30 is beyond even a room open on one side.
constexpr double kAirChangesMax = 30, kAirChangesUsual = 3; // h⁻¹
// With the surface resistances of GB 50176 (0.11 inside, 0.04 outside, m²·K/W) no construction
// passes more than 1/0.15 = 6.67 W/(m²·K), taken as 6.7 for values given to one decimal; a bare
// single pane has about 6.
constexpr double kKMax = 6.7; // W/(m²·K)
// Layers: the thickest building layers (earth cover, massive masonry) stay below a few metres; the
// best conductor used in buildings, copper, has about 400 W/(m·K); the densest material, about
// 22,600 kg/m³.
constexpr double kLayerThicknessMax = 5000;  // mm
constexpr double kConstructionThicknessMax = 20000; // mm, all layers
constexpr double kConductivityMax = 500;     // W/(m·K)
constexpr double kDensityMax = 25000;        // kg/m³
// The highest towns (about 5,100 m) have about 53 kPa; the highest sea-level pressure recorded is
// 108.4 kPa.
constexpr double kPressureMin = 45000, kPressureMax = 110000; // Pa

#define RANGE(column, caption, min, max) {column, caption, min, max}
#define USUAL(column, caption, min, max, usualMin, usualMax)                                                \
    {column, caption, min, max, false, false, false, usualMin, usualMax}
#define CODE(column, caption) {column, caption, -kInf, kInf}
// A code whose list has the entries 0 to last; a switch (1 on, 0 off).
#define LIST(column, caption, last) {column, caption, 0, last, false, true}
#define FLAG(column, caption) LIST(column, caption, 1)
// A list of its own in one table.
#define TABLE_LIST(table, column, caption, last)                                                           \
    {.Column = column, .Caption = caption, .Min = 0, .Max = last, .Whole = true, .Table = table}
#define AIR(column, caption) RANGE(column, caption, kAirMin, kAirMax)
#define DELTA(column, caption) RANGE(column, caption, -kDeltaMax, kDeltaMax)
#define HUMIDITY(column, caption) RANGE(column, caption, 0, 100)
#define AREA(column, caption) RANGE(column, caption, 0, kAreaMax)
#define LENGTH(column, caption) RANGE(column, caption, 0, kLengthMax)
#define COUNT(column, caption) {column, caption, 0, kCountMax, false, true}
#define POWER(column, caption) RANGE(column, caption, 0, kPowerMax)
#define INDEX(column, caption) USUAL(column, caption, 0, kIndexMax, 0, kIndexUsual)
// A share, an efficiency or a correction factor that takes part of a load, never more than all.
#define FACTOR(column, caption) RANGE(column, caption, 0, 1)
#define FLOW(column, caption) RANGE(column, caption, 0, kFlowMax)
#define ANGLE(column, caption) RANGE(column, caption, -kAngleMax, kAngleMax)
#define K(column, caption) {column, caption, 0, kKMax, false, false, true}

const SFieldRange kRanges[] = {
    // Sizes shared by rooms and envelope elements.
    AREA("Area", "面积"),
    LENGTH("Length", "长度"),
    LENGTH("Width", "宽度"),
    RANGE("Height", "高度", 0, kHeightMax),
    COUNT("Quantity", "数量"),
    // Building and storey.
    RANGE("OverGroundBuildingArea", "地上建筑面积", 0, kBuildingAreaMax),
    RANGE("BelowGroundBuildingArea", "地下建筑面积", 0, kBuildingAreaMax),
    AIR("SiloTemperature", "竖井计算温度"),
    FLOW("WaterYield", "水流量"),
    DELTA("WaterPumpTemRise", "水泵温升"),
    DELTA("WaterPipeTemRise", "水管温升"),
    // Other tools leave the flag out (NULL): the storey stands above ground, as its page shows it
    // and every reader of the flag takes it.
    {.Column = "IsBelowGroundStorey", .Caption = "地下层", .Min = 0, .Max = 1, .Whole = true, .NullAllowed = true},
    RANGE("StoreyHeight", "层高", 0, kHeightMax),
    RANGE("StoreyArea", "建筑面积", 0, kStoreyAreaMax),
    // Room.
    FLAG("ACRoomQuantity", "空调供冷房间"),
    FLAG("ACHRoomQuantity", "空调供热房间"),
    FLAG("HLRoomQuantity", "采暖房间"),
    LIST("RoomType", "房间类型", 2),
    // 人/m^2, m^2/人, 人; m^3/p.h, m^3/h.m^2, m^3/h, 次/h.
    LIST("InputTypeofPeopleDensity", "人员密度单位", 2),
    LIST("InputTypeofOutsideAirSupply", "新风量单位", 3),
    LIST("BuildingType", "建筑物及房间类别", 8),
    LIST("PartitionType", "内部隔断情况", 5),
    FLAG("IsIndustryBuilding", "工业建筑"),
    FLAG("IsWinterHeatRebateCoefficient", "冬季热负荷折扣"),
    FLAG("IsHeating_Flood_Solar", "地板辐射采暖"),
    FLAG("IsFenCengAir", "分层空调"),
    FLAG("IsHouseholdMetering", "分户计量房间"),
    FLAG("Is_WinterHeatGainCoefficient", "自定义冬季得热修正系数"),
    FLAG("NewWind_Type", "自定义新风状态"),
    // The room's size input: 1 the area, 0 the length and width.
    TABLE_LIST("Room", "IsLWInputArea", "面积输入方式", 1),
    // The usual values are the design temperatures of GB 50736-2012 3.0.1 and 3.0.2 (cooling
    // 24–28 ℃, heating 18–24 ℃) widened for rooms of lesser comfort, and 5 ℃ of heating that only
    // keeps frost out.
    USUAL("SummerACTemperature", "夏季空调设计温度", kRoomTempMin, kRoomTempMax, 18, 30),
    USUAL("WinterACTemperature", "冬季空调设计温度", kRoomTempMin, kRoomTempMax, 16, 26),
    USUAL("WinterHeatingTemperature", "冬季采暖设计温度", kRoomTempMin, kRoomTempMax, 5, 26),
    HUMIDITY("SummerACRH", "夏季空调设计相对湿度"),
    HUMIDITY("WinterACRH", "冬季空调设计相对湿度"),
    HUMIDITY("WinterHeatingRH", "冬季采暖设计相对湿度"),
    // Per m², per person or per room, as the unit says (CValueRules); this bound holds in every unit.
    RANGE("PeopleDensity", "人员密度", 0, kPersonsMax),
    RANGE("OutsideAirSupply", "新风量", 0, kFlowMax),
    INDEX("TotalCoolIndex", "总冷指标"),
    INDEX("TotalHeatIndex", "总热指标"),
    INDEX("EnclosureCoolIndex", "围护冷指标"),
    INDEX("EnclosureHeatIndex", "围护热指标"),
    INDEX("PeopleCoolIndex", "人员冷指标"),
    INDEX("PeopleHeatIndex", "人员热指标"),
    INDEX("OutsideAirCoolIndex", "新风冷指标"),
    INDEX("OutsideAirHeatIndex", "新风热指标"),
    INDEX("OthersCoolIndex", "其它冷指标"),
    INDEX("PthersHeatIndex", "其它热指标"),
    // Stratification in tall halls stays below about 1.5 K per metre of height.
    RANGE("TemperatureGradient", "温度梯度", -5, 5),
    FACTOR("WinterHeatRebateCoefficient", "冬季热负荷折扣系数"),
    FACTOR("WinterHeatGainCoefficient", "冬季得热修正系数"),
    FLOW("WindQuantity", "风量"),
    DELTA("WindFanTemRise", "风机温升"),
    DELTA("WindPipeTemRise", "风管温升"),
    FLOW("Maintenance_Gain", "通过围护结构的湿量"),
    RANGE("FenCengAir", "分层空调负荷比例", 0, 100),
    AIR("NewWind_Temp_St", "夏季新风干球温度"),
    AIR("NewWind_Temp_Wt", "冬季新风干球温度"),
    HUMIDITY("NewWind_Humidity_Sh", "夏季新风相对湿度"),
    HUMIDITY("NewWind_Humidity_Wh", "冬季新风相对湿度"),
    // The lighting of a room and of a room use, per m² of floor; a use's equipment in its unit
    // (CValueRules holds a power per m² to the floor's bound).
    USUAL("LightingPower", "照明功率密度", 0, kLightingPerAreaMax, 0, kLightingPerAreaUsual),
    POWER("LightPower", "照明设备功率"),
    POWER("ElectricEquipmentPower", "电动设备功率"),
    POWER("HeatingEquipmentPower", "电热设备功率"),
    POWER("ElectronicEquipmentPower", "电子设备功率"),
    // The unit codes of a room use: the entries of its unit lists.
    {"PeopleDensityUnit", "人员密度单位", 0, 2, false, true},
    {"NewWindUnit", "新风量单位", 0, 2, false, true},
    {"ElecUnit", "电子设备功率单位", 0, 1, false, true},
    {"ElecPowerUnit", "电动设备功率单位", 0, 1, false, true},
    {"ElecHeatUnit", "电热设备功率单位", 0, 1, false, true},
    // Diners a m² of a room use, held with the room's persons (CValueRules), and the shares of the
    // use's equipment in use at once.
    RANGE("FoodPeopleDensity", "就餐人数密度", 0, 10),
    FACTOR("ElectricUseCoefficient", "电动设备同时使用系数"),
    FACTOR("HeatingUseCoefficient", "电热设备同时使用系数"),
    FACTOR("ElectronicUseCoefficient", "电子设备同时使用系数"),
    // Internal loads.
    LIST("LaborType", "劳动类型", 4),
    FACTOR("PeopleClassifyCoeffient", "群体系数"),
    FACTOR("SimultaneousUseCoefficient", "同时使用系数"),
    POWER("LampPower", "白炽灯功率"),
    POWER("ConcealedFluorescencePower", "暗装荧光灯功率"),
    POWER("ExposedFluorescencePower_Inside", "明装荧光灯功率(镇流器在空调房间内)"),
    POWER("ExposedFluorescencePower_Outside", "明装荧光灯功率(镇流器在空调房间外)"),
    LIST("LampshadeType", "灯罩类型", 1),
    // W, W/m^2.
    LIST("TypeP", "功率单位", 1),
    POWER("Power", "安装功率"),
    FACTOR("UsageCoefficient", "利用系数"),
    FACTOR("LoadCoefficient", "负荷系数"),
    FACTOR("VentilationCoefficient", "通风保温系数"),
    FLOW("HumidityLoad", "湿负荷"),
    LIST("HeatReleaseUnit", "设备负荷单位", 1),
    LIST("EleCatMethod", "计算方法", 3),
    POWER("HeatRelease", "设备负荷值"),
    // Per m² of floor; the room's equipment together is held to the same bound and warned about
    // above the same usual (CValueRules).
    USUAL("PowerDensity", "功率密度", 0, kPowerPerAreaMax, 0, kEquipmentPerAreaUsual),
    // Per m² of the room's floor: a power entered so, or one entered for the element over its room's
    // floor, and the sources of one kind of a room together (CValueRules): the heat of equipment
    // (fuel burnt included), of the other loads' gains and of their losses.
    USUAL("EquipmentPerArea", "每平方米地面的设备散热", 0, kPowerPerAreaMax, 0, kEquipmentPerAreaUsual),
    USUAL("PowerPerArea", "每平方米地面的功率", 0, kPowerPerAreaMax, 0, kPowerPerAreaUsual),
    USUAL("LightingPerArea", "每平方米地面的照明功率", 0, kLightingPerAreaMax, 0, kLightingPerAreaUsual),
    FACTOR("NormalSimUseCoefficient", "同时使用系数"),
    FACTOR("NormalUsageCoefficient", "利用系数"),
    FACTOR("NormalLoadCoefficient", "负荷系数"),
    LIST("EquipmentLocation", "设备位置", 2),
    FACTOR("ElectromotorEfficient", "电动机效率"),
    FACTOR("LoadMultiple_Move", "负荷系数"),
    FACTOR("InputPowerMultiple_Move", "利用系数"),
    FACTOR("InputPowerCoefficient", "输入功率系数"),
    {"PeopleQuantity", "就餐人数", 0, kPersonsMax, false, true},
    FACTOR("Chemistry_NoRatio", "不完全燃烧系数"),
    FACTOR("Chemistry_Ratio", "化学反应负荷系数"),
    FLOW("Chemistry_Max_Value", "每小时燃烧最大消耗量"),
    FLOW("Chemistry_Heat_Value", "燃料的热值"),
    // kg of water per m³ of gaseous fuel, as the library reads it: burning gives about 1.6 (natural gas),
    // 3.2 (propane) and 4.0 (butane); no fuel gas reaches 10.
    RANGE("Chemistry_Moisure_Gain", "燃料单位散湿量", 0, 10),
    AREA("SurfaceArea", "蒸发表面积"),
    RANGE("WaterTemperature", "水温", 0, 100),
    {"PeopleQUantity", "人流量", 0, kPersonsMax, false, true},
    // An infiltration's door: the ordinary, lobbied and revolving doors of one leaf or more.
    TABLE_LIST("Infiltration", "DoorType", "门的类型", 5),
    // An outside door: one door, two or three with lobbies, a main entrance.
    TABLE_LIST("OutsideDoor", "DoorType", "外门类型", 3),
    {"n_data", "换气次数", 0, kAirChangesMax, true, false, false, 0, kAirChangesUsual},
    POWER("HeatConsumption_Water", "水分蒸发的耗热量"),
    POWER("HeatConsumption_ColdObject", "加热冷物料和运输工具的耗热量"),
    POWER("HeatConsumption_Ventilation", "通风耗热量"),
    POWER("HeatConsumption_Other", "通过其他途径散失的热量"),
    POWER("HeatEmission_Equipment", "最小负荷班的工艺设备散热量"),
    POWER("HeatEmission_HotDuct", "热管道及其他热表面的散热量"),
    POWER("HeatEmission_HotObject", "热物料的散热量"),
    POWER("HeatEmission_Other", "通过其他途径获得的热量"),
    // Envelope elements.
    // The codes of the envelope pages' lists: 0 horizontal, 1 south ... 8 south-east; no other
    // way exists for the sun and the wind to find.
    LIST("Direction", "朝向", 8),
    // The area itself (1), length and width or height (0), the room's area (2).
    LIST("IsLWInputArea", "面积输入方式", 2),
    ANGLE("Direction_Angle", "偏角"),
    // A building's turn was recorded from a version of the project on: the buildings before it hold
    // none, and the run does not read it.
    {.Column = "Direction_Angle", .Caption = "偏角", .Min = -kAngleMax, .Max = kAngleMax, .NullAllowed = true,
     .Table = "Building"},
    // A roof's slope from the horizontal: past 90° it would face downwards, which no roof does.
    RANGE("Obliquity", "倾角", 0, 90),
    LIST("Color", "颜色", 2),
    LIST("AirSupplyType", "沿窗送风", 1),
    // None, inside, outside, both; a curtain wall's none or inside.
    LIST("ShieldType", "遮阳类型", 3),
    TABLE_LIST("GlassCurtainWall", "ShieldType", "遮阳类型", 1),
    LIST("InsideShieldMaterials", "内遮阳材料", 7),
    FLAG("IsColdAir", "考虑外门开启冲入冷风耗热量"),
    LENGTH("ApertureLength", "缝隙长度"),
    LENGTH("OutsideShield_B", "窗洞宽度B"),
    LENGTH("OutsideShield_H", "窗洞高度H"),
    LENGTH("OutsideShield_l", "水平板突出长度l"),
    LENGTH("OutsideShield_m", "垂直板突出长度m"),
    LENGTH("OutsideShield_f", "水平板到窗边距离f"),
    LENGTH("OutsideShield_g", "垂直板到窗边距离g"),
    FACTOR("Shield", "遮阳系数"),
    LIST("AdjacentRoomStatus", "邻室状况", 5),
    // The room beyond for heating: each kind its own list, its last entry a typed difference.
    LIST("AdjacentRoomStatus_Heating", "采暖邻室状况", 7),
    TABLE_LIST("InsideWall", "AdjacentRoomStatus_Heating", "采暖邻室状况", 4),
    TABLE_LIST("Ceiling", "AdjacentRoomStatus_Heating", "采暖邻室状况", 3),
    TABLE_LIST("Floor", "AdjacentRoomStatus_Heating", "采暖邻室状况", 7),
    FLAG("TransHeat_Between", "户间传热"),
    FLAG("bWinter_Heat_Transfer", "考虑冬季传热"),
    FLAG("Winter_Heat_Transfer", "考虑内墙传热"),
    // An inside wall's typed differences and coefficient came with a version of the project: the
    // walls before it hold none, and read them only where their rooms beyond say so.
    {.Column = "Winter_NearRoomDeltaT", .Caption = "冬季邻室温差", .Min = -kDeltaMax, .Max = kDeltaMax,
     .NullAllowed = true, .NeededWith = "AdjacentRoomStatus=4", .Table = "InsideWall"},
    // The heating one came later still, with the winter value as the upgrade found it.
    {.Column = "Temperature_Range", .Caption = "邻室温差", .Min = -kDeltaMax, .Max = kDeltaMax,
     .NullAllowed = true, .NeededWith = "AdjacentRoomStatus_Heating=4", .Table = "InsideWall"},
    {.Column = "Summer_NearRoomDeltaT", .Caption = "夏季邻室温差", .Min = -kDeltaMax, .Max = kDeltaMax,
     .NullAllowed = true, .NeededWith = "AdjacentRoomStatus=4", .Table = "InsideWall"},
    {.Column = "Coefficient", .Caption = "折扣系数", .Min = 0, .Max = 1, .NullAllowed = true,
     .NeededWith = "AdjacentRoomStatus=5", .Table = "InsideWall"},
    DELTA("Winter_NearRoomDeltaT", "冬季邻室温差"),
    DELTA("Summer_NearRoomDeltaT", "夏季邻室温差"),
    DELTA("NearRoomDeltaT_Sum", "夏季邻室温差"),
    DELTA("NearRoomDeltaT_Win", "冬季邻室温差"),
    DELTA("Temperature_Range", "邻室温差"),
    // The temperature-difference correction of a wall next to an unheated space (GB 50736).
    FACTOR("Coefficient", "折扣系数"),
    FACTOR("Coefficient_Value", "折扣系数"),
    LENGTH("RibHeight", "肋高"),
    LENGTH("RibDistance", "肋间净距"),
    LIST("GapWallType", "缝墙类型", 2),
    // Construction records (thicknesses in mm).
    RANGE("Deta", "材料层厚度δ", 0, kConstructionThicknessMax),
    K("K_S", "夏季传热系数K"),
    K("K_W", "冬季传热系数K"),
    // A wall never amplifies a temperature wave: its decrement β is at most 1. The total decrements
    // ν grow with the layers; 1e12 is far beyond the thickest wall's.
    FACTOR("Beta", "传热衰减β"),
    // A metre of concrete has a thermal inertia of about 10.
    RANGE("D", "热惰性指标D", 0, 100),
    RANGE("v_S", "夏季总衰减倍数ν", 0, 1e12),
    RANGE("v_W", "冬季总衰减倍数ν", 0, 1e12),
    RANGE("vn_S", "夏季内表面放热衰减倍数νn", 0, 1e12),
    RANGE("vn_W", "冬季内表面放热衰减倍数νn", 0, 1e12),
    // Delays in hours; the thickest walls delay a wave by about a day.
    RANGE("Kesi_S", "夏季传热延迟时间ξ", 0, 100),
    RANGE("Kesi_W", "冬季传热延迟时间ξ", 0, 100),
    RANGE("Kesin_S", "夏季内表面放热延迟时间ξn", 0, 100),
    RANGE("Kesin_W", "冬季内表面放热延迟时间ξn", 0, 100),
    // Shares of the sun let through and corrections to it: never more than all of it.
    FACTOR("g", "构造修正系数/太阳得热系数"),
    FACTOR("Inside_Sunshade", "内遮阳系数"),
    FACTOR("Outside_Sunshade", "外遮阳系数"),
    FACTOR("Glass_Revise", "玻璃修正系数"),
    RANGE("ExfiltrationCoefficient", "空气渗透系数", 0, 100),
    // The ground element's kind is kept, not read: the run takes its construction's.
    {.Column = "GroundType", .Caption = "地面类别", .Min = -kInf, .Max = kInf, .NullAllowed = true},
    // Layers (thickness in mm; conductivity, or the heat-exchange coefficient of an air layer).
    RANGE("deta", "材料层厚度", 0, kLayerThicknessMax),
    RANGE("lamda", "导热系数", 0, kConductivityMax),
    // The correction of a conductivity for moisture and ageing (GB 50176) is 1.0 to about 1.5.
    RANGE("Multiplier", "导热系数修正系数", 0, 5),
    RANGE("pho", "密度", 0, kDensityMax),
    RANGE("cp", "比热", 0, 1e5), // kJ/(kg·℃) in the editor, J/(kg·℃) in exchange files
    // Weather.
    RANGE("Latitude", "纬度", -90, 90),
    RANGE("Longitude", "经度", -180, 180),
    RANGE("TimeZone", "时区", -12, 14),
    RANGE("SummerBarometric", "夏季大气压", kPressureMin, kPressureMax),
    RANGE("WinterBarometric", "冬季大气压", kPressureMin, kPressureMax),
    // A mean wind of 40 m/s is a hurricane; the design means of the stations are below 10 m/s.
    RANGE("SummerWindSpeed", "夏季室外平均风速", 0, 40),
    RANGE("WinterWindSpeed", "冬季室外平均风速", 0, 40),
    AIR("SummerAirConditioningDesignDrybulbTemperature", "夏季空调室外干球温度"),
    AIR("SummerAirConditioningDesignWetbulbTemperature", "夏季空调室外湿球温度"),
    AIR("SummerAirConditioningDailyAverageDesignDrybulbTemperature", "夏季空调室外日平均温度"),
    AIR("WinterAirConditioningDesignDrybulbTemperature", "冬季空调室外设计干球温度"),
    AIR("WinterHeatingDesignDrybulbTemperature", "冬季室外供暖计算干球温度"),
    AIR("WinterLowestDesignDrybulbTemperature", "冬季最低日平均室外设计干球温度"),
    HUMIDITY("WinterAirConditioningDesignRelativeHumidity", "冬季空调相对湿度"),
    // The mean daily range of the design days of GB 50736's stations reaches 15.4 K (马尔康), dry
    // highland stations elsewhere about 20 K.
    USUAL("SummerTemperatueRange", "夏季计算日较差", 0, 25, 0, 16),
    RANGE("AtmosphereClarity", "大气透明度", -kInf, kInf),
    CODE("GroundGrade", "地面反射类型"),
    // Initialization values the run reads (percent where named so); each is held within its own
    // row's bounds as well.
    RANGE("ACLoadPlusPercent", "空调负荷附加百分比", 0, 100),
    RANGE("ACLoadPlusFullYearPercent", "全年空调负荷附加百分比", 0, 100),
    RANGE("HeatingLoadPlusPercent", "采暖负荷附加百分比", 0, 100),
    RANGE("IntermittentHeating_LoadRate", "间歇采暖附加率", 0, 100),
};

#undef RANGE
#undef USUAL
#undef CODE
#undef LIST
#undef FLAG
#undef TABLE_LIST
#undef AIR
#undef DELTA
#undef HUMIDITY
#undef AREA
#undef LENGTH
#undef COUNT
#undef POWER
#undef INDEX
#undef FACTOR
#undef FLOW
#undef ANGLE
#undef K

// Columns numbered by month or hour, one entry each.
struct SNumbered
{
    std::vector<SFieldRange> Entries;
    std::vector<QByteArray> Texts; // keeps the names and captions the entries point into
};

const SNumbered& Numbered()
{
    static const SNumbered numbered = [] {
        SNumbered n;
        n.Texts.reserve(2 * (12 + 24));
        auto add = [&n](const QString& column, const QString& caption, double min, double max) {
            n.Texts.push_back(column.toUtf8());
            const char* name = n.Texts.back().constData();
            n.Texts.push_back(caption.toUtf8());
            n.Entries.push_back({name, n.Texts.back().constData(), min, max, false});
        };
        for (int month = 1; month <= 12; ++month)
            add(QStringLiteral("GroundTemperature_%1").arg(month), QStringLiteral("%1月土壤温度").arg(month),
                kAirMin, kAirMax);
        // Day schedules are stored in percent.
        for (int hour = 0; hour < 24; ++hour)
            add(QStringLiteral("Value_%1").arg(hour), QStringLiteral("%1时的逐时系数(%)").arg(hour), 0, 100);
        return n;
    }();
    return numbered;
}

// A table's own entry is found under "<table>.<column>", the others under the column.
QString Key(const QString& column, const QString& table)
{
    return table.isEmpty() ? column : table + QLatin1Char('.') + column;
}

const QHash<QString, const SFieldRange*>& Index()
{
    static const QHash<QString, const SFieldRange*> index = [] {
        QHash<QString, const SFieldRange*> map;
        for (const SFieldRange& range : kRanges)
            map.insert(Key(QString::fromLatin1(range.Column), QString::fromLatin1(range.Table)), &range);
        for (const SFieldRange& range : Numbered().Entries)
            map.insert(QString::fromLatin1(range.Column), &range);
        return map;
    }();
    return index;
}

// A bound in full, never in exponent form ("1000000000000", not "1e+12").
QString BoundText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}
} // namespace

const SFieldRange* CFieldRanges::Find(const QString& column, const QString& table)
{
    const QHash<QString, const SFieldRange*>& index = Index();
    if (!table.isEmpty())
        if (const SFieldRange* own = index.value(Key(column, table), nullptr))
            return own;
    return index.value(column, nullptr);
}

bool CFieldRanges::RefusesNull(const SFieldRange& range, const std::function<int(const QString&)>& code)
{
    if (!range.NullAllowed)
        return true;
    if (!range.NeededWith)
        return false;
    for (const QString& condition : QString::fromLatin1(range.NeededWith).split(QLatin1Char(';'))) {
        const qsizetype equals = condition.indexOf(QLatin1Char('='));
        if (code(condition.left(equals)) == condition.mid(equals + 1).toInt())
            return true;
    }
    return false;
}

QString CFieldRanges::CaptionOf(const QString& column, const QString& table)
{
    const SFieldRange* range = Find(column, table);
    return range ? QString::fromUtf8(range->Caption) : column;
}

bool CFieldRanges::Accepts(const SFieldRange& range, double value)
{
    if (!std::isfinite(value))
        return false;
    if (range.MinusOneMeansAuto && value == -1.0)
        return true;
    if (range.Whole && value != std::floor(value))
        return false;
    return value >= range.Min && value <= range.Max;
}

bool CFieldRanges::Accepts(const QString& column, double value)
{
    const SFieldRange* range = Find(column);
    return range ? Accepts(*range, value) : std::isfinite(value);
}

std::optional<double> CFieldRanges::StoredNumber(const QVariant& stored)
{
    if (stored.isNull())
        return 0.0;
    bool ok = false;
    double value = 0;
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        value = stored.toDouble(&ok);
        break;
    default:
        // A text with blanks around a number is still that number, as the library tables hold them.
        value = stored.toString().trimmed().toDouble(&ok);
        break;
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString CFieldRanges::ValueText(const QVariant& stored)
{
    if (stored.isNull())
        return QStringLiteral("空");
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Float)
        return ValueText(stored.toDouble());
    return stored.toString();
}

QString CFieldRanges::ValueText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(value, 'g', 15);
}

QString CFieldRanges::InvalidText(const QString& caption, const QString& value)
{
    return QStringLiteral("%1的值“%2”无效").arg(caption, value);
}

QString CFieldRanges::CheckText(const QString& column, const QString& text, const QString& caption,
                                const QString& table)
{
    const QString shown = caption.isEmpty() ? CaptionOf(column, table) : caption;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    const SFieldRange* range = Find(column, table);
    if (ok && (range ? Accepts(*range, value) : std::isfinite(value)))
        return QString();
    QString refusal = QStringLiteral("“%1”的值“%2”无效").arg(shown, text);
    const QString reason = ok && std::isfinite(value) ? ReasonText(column, value, table) : RangeText(column, table);
    if (!reason.isEmpty())
        refusal += QStringLiteral("，") + reason;
    return refusal;
}

bool CFieldRanges::IsUnset(const QString& column, double value)
{
    const SFieldRange* range = Find(column);
    return range && range->ZeroIsUnset && value == 0.0;
}

QString CFieldRanges::UnusualText(const QString& column, double value, const QString& caption)
{
    const SFieldRange* range = Find(column);
    if (!range || !Accepts(*range, value) || (range->MinusOneMeansAuto && value == -1.0))
        return QString();
    if (value >= range->UsualMin && value <= range->UsualMax)
        return QString();
    const QString low = std::isfinite(range->UsualMin) ? BoundText(range->UsualMin) : BoundText(range->Min);
    const QString high = std::isfinite(range->UsualMax) ? BoundText(range->UsualMax) : BoundText(range->Max);
    return QStringLiteral("%1的值%2不常见（常见范围%3到%4），请确认")
        .arg(caption.isEmpty() ? CaptionOf(column) : caption, ValueText(value), low, high);
}

QString CFieldRanges::ReasonText(const QString& column, double value, const QString& table)
{
    const SFieldRange* range = Find(column, table);
    if (!range || !std::isfinite(value) || Accepts(*range, value))
        return QString();
    QString reason = RangeText(column, table);
    if (range->Whole && value != std::floor(value))
        reason += (reason.isEmpty() ? QString() : QStringLiteral("，")) + QStringLiteral("应为整数");
    return reason;
}

QString CFieldRanges::RangeText(const QString& column, const QString& table)
{
    const SFieldRange* range = Find(column, table);
    if (!range || !std::isfinite(range->Min) || !std::isfinite(range->Max))
        return QString();
    return QStringLiteral("应在%1到%2之间").arg(BoundText(range->Min), BoundText(range->Max));
}
