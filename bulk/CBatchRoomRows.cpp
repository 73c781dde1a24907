#include "bulk/CBatchRoomRows.h"

#include "model/CElectricEquipment.h"
#include "model/CElementManage.h"
#include "model/CFieldDesignTypes.h"
#include "model/CPeople.h"
#include "model/NameTables.h"

namespace {
using In = EBatchInput;

const QStringList kYesNo = {"否", "是"};
const QStringList kOrientation = {"0-水平", "1-南", "2-西南", "3-西", "4-西北", "5-北", "6-东北", "7-东", "8-东南"};
const QStringList kShade = {"0-无遮阳设施", "1-只有内遮阳", "2-只有外遮阳", "3-设内外遮阳"};
const QStringList kShadeMaterial = {"0-涤棉平纹布-白色", "1-涤棉平纹布-浅绿", "2-涤棉平纹布-浅蓝", "3-尼龙绸-白色",
                                    "4-尼龙绸-浅绿", "5-尼龙绸-浅蓝", "6-密织布-深黄、深绿、紫红", "7-活动百叶窗-灰白色"};
const QStringList kPowerUnit = {"W", "W/m^2"};
const QStringList kColour = {"0-深色", "1-中色", "2-浅色"};
const QStringList kWindowSupply = {"0-沿窗面送风", "1-非沿窗面送风"};
// The trailing blanks are the list's own.
const QStringList kSlabCooling = {"通风良好的非空调房间", "散热量很少(如办公室、走廊等)",
                                  "散热量<23W/m^3                   ", "散热量为23~116W/m^3", "直接输入邻室温差  ",
                                  "折扣系数(以通风良好的非空调房间为依据)"};
const char* const kDiscount = "折扣系数(以通风良好的非空调房间为依据)";
const char* const kDirect = "直接输入邻室温差(邻室室温-本室室温)";

// A row built in the table's terms.
struct R : SBatchRow
{
    R(int type, const char* caption, const char* control, In input, const char* attribute, QStringList items = {})
    {
        Type = type;
        Caption = caption;
        Control = control;
        Input = input;
        Attribute = attribute;
        Items = std::move(items);
    }
    R& When(const char* list, QList<int> choices)
    {
        Switch = list;
        Choices = std::move(choices);
        return *this;
    }
    R& ColumnByChoice(const char* alt)
    {
        AltAttribute = alt;
        return *this;
    }
    R& And(const char* second, const char* control, QStringList items = {})
    {
        Second = second;
        SecondControl = control;
        SecondItems = std::move(items);
        return *this;
    }
    R& Library(int kind, const char* button)
    {
        Kind = kind;
        Button = button;
        return *this;
    }
    R& With(const char* button)
    {
        Button = button;
        return *this;
    }
    R& Grouped(const char* group)
    {
        Group = group;
        return *this;
    }
    R& OnTab(int tab)
    {
        Tab = tab;
        return *this;
    }
    R& Beside()
    {
        OnLineAbove = true;
        return *this;
    }
};

// A construction row writes the record's name with its ID: the element's name column must never
// keep the name of a construction it no longer has.
R Construction(int type, const char* control, int kind, const char* button, const char* nameColumn)
{
    return R(type, "结构名称", control, In::Construction, "material_id")
        .Library(kind, button)
        .And(nameColumn, nullptr);
}

// The length, second size and area rows of a page.
void Sizes(std::vector<SBatchRow>& rows, int type, const char* second, const char* length, const char* other,
           const char* area, const char* secondColumn)
{
    rows.push_back(R(type, "长（m）", length, In::Number, "Length"));
    rows.push_back(R(type, second, other, In::Number, secondColumn));
    rows.push_back(R(type, "面积（m^2）", area, In::Number, "Area"));
}

// The shading rows of the outside window and door.
void Shading(std::vector<SBatchRow>& rows, int type, const char* shade, const char* material,
             const std::vector<const char*>& boxes, const char* legend)
{
    rows.push_back(R(type, "遮阳类型", shade, In::List, "ShieldType", kShade));
    rows.push_back(R(type, "内遮阳材料及颜色", material, In::List, "InsideShieldMaterials", kShadeMaterial)
                       .When(shade, {1, 3}));
    const char* const captions[] = {"窗洞宽度B", "窗洞高度H", "水平板到窗边距离f", "垂直板到窗边距离g",
                                    "水平板突出长度l", "垂直板突出长度m"};
    const char* const columns[] = {"OutsideShield_B", "OutsideShield_H", "OutsideShield_f",
                                   "OutsideShield_g", "OutsideShield_l", "OutsideShield_m"};
    for (int i = 0; i < 6; ++i) {
        R row = R(type, captions[i], boxes[static_cast<size_t>(i)], In::Number, columns[i]).When(shade, {2, 3});
        if (i == 0)
            row.With(legend);
        rows.push_back(row);
    }
}

std::vector<SBatchRow> BuildRows()
{
    std::vector<SBatchRow> rows;
    auto add = [&rows](const SBatchRow& row) { rows.push_back(row); };

    // Room (3).
    add(R(3, "房间用途", "EleMaterialEdit18", In::Construction, "RoomUse").Library(16, nullptr));
    add(R(3, "长（m）", "ControlEdit152", In::Number, "Length"));
    add(R(3, "宽（m）", "ControlEdit153", In::Number, "Width"));
    add(R(3, "面积（m^2）", "ControlEdit154", In::Number, "Area"));
    add(R(3, "高（m）", "ControlEdit155", In::Number, "Height"));
    add(R(3, "空调供冷房间", "Edit_RoomTypeIndex", In::List, "ACRoomQuantity", kYesNo).OnTab(1));
    add(R(3, "空调供热房间", "ComboBox42", In::List, "ACHRoomQuantity", kYesNo).OnTab(1));
    add(R(3, "夏季温度", "ControlEdit161", In::Number, "SummerACTemperature").OnTab(1));
    add(R(3, "冬季温度", "ControlEdit165", In::Number, "WinterACTemperature").OnTab(1));
    add(R(3, "夏季相对湿度", "ControlEdit164", In::Number, "SummerACRH").OnTab(1));
    add(R(3, "冬季相对湿度", "ControlEdit166", In::Number, "WinterACRH").OnTab(1));
    add(R(3, "照明标准(W/m^2)", "ControlEdit156", In::Number, "LightingPower").OnTab(1));
    add(R(3, "人员密度(人/m^2)", "ControlEdit157", In::Number, "PeopleDensity")
            .And("InputTypeofPeopleDensity", "Check1", {"人/m^2", "m^2/人", "人"})
            .OnTab(1));
    add(R(3, "新风供应量(m^3/p.h)", "ControlEdit158", In::Number, "OutsideAirSupply")
            .And("InputTypeofOutsideAirSupply", "Check2", {"m^3/p.h", "m^3/h.m^2", "m^3/h", "次/h"})
            .OnTab(1));
    add(R(3, "新风时间表", "ScheduleFram16", In::Schedule, "ScheduleName").OnTab(1));
    add(R(3, "是否考虑冬季内墙传热", "ComboBox37", In::Flag, "IsWinter_Heat_Transfer", kYesNo).OnTab(1));
    add(R(3, "自定义冬季得热修正系数", "ControlEdit162", In::Number, "WinterHeatGainCoefficient").OnTab(1));
    add(R(3, "采暖房间", "ComboBox1", In::List, "HLRoomQuantity", kYesNo).OnTab(2));
    add(R(3, "冬季采暖温度℃", "ControlEdit159", In::Number, "WinterHeatingTemperature").OnTab(2));
    add(R(3, "冬季采暖相对湿度", "ControlEdit160", In::Number, "WinterHeatingRH").OnTab(2));
    add(R(3, "建筑物及房间类别", "Edit_BuildingType", In::List, "BuildingType",
          {"居住建筑、医院和幼儿园等", "办公建筑、学校和门诊部等", "其他公共建筑和工业企业辅建筑物（潮湿的房间除外）",
           "室内空气干燥的工业建筑", "室内空气湿度正常的工业建筑",
           "室内空气潮湿的公共建筑、工业建筑，不允许墙和顶棚内表面结露",
           "室内空气潮湿的公共建筑、工业建筑，仅不允许顶棚内表面结露", "室内空气潮湿且具有腐蚀性介质的工业建筑",
           "室内散热量大于23W/m^3，且计算相对湿度不大于50%的工业建筑"})
            .OnTab(2));
    add(R(3, "内部隔断情况", "Edit_PartitionType", In::List, "PartitionType", PartitionTypeNames()).OnTab(2));
    add(R(3, "是否为工业建筑", "ComboBox38", In::List, "IsIndustryBuilding", kYesNo).Grouped("工业建筑修正").OnTab(2));
    add(R(3, "温度梯度℃/m", "ControlEdit163", In::Number, "TemperatureGradient").Grouped("工业建筑修正").OnTab(2));
    add(R(3, "地板辐射采暖", "ComboBox39", In::List, "IsHeating_Flood_Solar", kYesNo).OnTab(2));
    add(R(3, "分户计量房间", "ComboBox40", In::List, "IsHouseholdMetering", kYesNo).OnTab(2));

    // People (4).
    add(R(4, "劳动类型", "Edit_LaborType", In::List, "LaborType", CPeople::LaborTypeNames()));
    add(R(4, "群体系数", "Edit_PeopleClassifyCoeffient", In::Number, "PeopleClassifyCoeffient"));
    add(R(4, "时间表", "ScheduleFram1", In::Schedule, "ScheduleName"));

    // Lighting (5).
    add(R(5, "白炽灯功率(W)", "ControlEdit2", In::Number, "LampPower"));
    add(R(5, "同时使用系数", "ControlEdit3", In::Number, "SimultaneousUseCoefficient"));
    add(R(5, "明装(镇流器在空调房间内)", "ControlEdit4", In::Number, "ExposedFluorescencePower_Inside"));
    add(R(5, "明装(镇流器在空调房间外)", "ControlEdit5", In::Number, "ExposedFluorescencePower_Outside"));
    add(R(5, "暗装在吊顶玻璃罩内", "ControlEdit6", In::Number, "ConcealedFluorescencePower"));
    add(R(5, "灯罩类型", "ControlEdit7", In::List, "LampshadeType", {"荧光灯罩有小孔", "荧光灯罩无小孔"}));
    add(R(5, "时间表", "ScheduleFram3", In::Schedule, "ScheduleName"));

    // Heating equipment (6).
    add(R(6, "安装功率", "ControlEdit8", In::Number, "Power"));
    add(R(6, "单位", "ComBox1", In::List, "TypeP", kPowerUnit).Beside());
    add(R(6, "同时使用系数", "ControlEdit9", In::Number, "SimultaneousUseCoefficient"));
    add(R(6, "通风保温系数", "ControlEdit10", In::Number, "VentilationCoefficient"));
    add(R(6, "利用系数", "ControlEdit11", In::Number, "UsageCoefficient"));
    add(R(6, "负荷系数", "ControlEdit12", In::Number, "LoadCoefficient"));
    add(R(6, "湿负荷(g/h)", "ControlEdit13", In::Number, "HumidityLoad"));
    add(R(6, "时间表", "ScheduleFram4", In::Schedule, "ScheduleName"));

    // Electronic equipment (7): the method decides the rows and where the coefficients go.
    add(R(7, "计算方法", "ComboBox2", In::List, "EleCatMethod",
          {"默认（将电子设备视为发热设备）", "将电子设备视为工艺设备不在室内的电动设备", "直接输入设备负荷值",
           "办公及电器设备"}));
    add(R(7, "安装功率", "ControlEdit14", In::Number, "Power").When("ComboBox2", {0, 1}));
    add(R(7, "单位", "ComboBox3", In::List, "TypeP", kPowerUnit).When("ComboBox2", {0, 1}).Beside());
    add(R(7, "同时使用系数", "ControlEdit16", In::Number, "NormalSimUseCoefficient")
            .When("ComboBox2", {0, 1})
            .ColumnByChoice("SimultaneousUseCoefficient"));
    add(R(7, "利用系数(安装系数)", "ControlEdit17", In::Number, "NormalUsageCoefficient")
            .When("ComboBox2", {0, 1})
            .ColumnByChoice("UsageCoefficient"));
    add(R(7, "负荷系数", "ControlEdit18", In::Number, "NormalLoadCoefficient")
            .When("ComboBox2", {0, 1})
            .ColumnByChoice("LoadCoefficient"));
    add(R(7, "设备负荷值", "ControlEdit19", In::Number, "HeatRelease").When("ComboBox2", {2}));
    add(R(7, "单位", "ComboBox4", In::List, "HeatReleaseUnit", kPowerUnit).When("ComboBox2", {2}).Beside());
    add(R(7, "功率密度w/m^2", "ControlEdit1", In::Number, "PowerDensity").When("ComboBox2", {3}));
    add(R(7, "时间表", "ScheduleFram5", In::Schedule, "ScheduleName"));

    // Electric equipment (8).
    add(R(8, "安装功率", "ControlEdit47", In::Number, "Power"));
    add(R(8, "单位", "ComboBox11", In::List, "TypeP", kPowerUnit).Beside());
    add(R(8, "负荷系数", "ControlEdit36", In::Number, "LoadMultiple_Move"));
    add(R(8, "同时使用系数", "ControlEdit37", In::Number, "SimultaneousUseCoefficient"));
    add(R(8, "利用系数", "ControlEdit38", In::Number, "InputPowerMultiple_Move"));
    add(R(8, "输入功率系数", "ControlEdit39", In::Number, "InputPowerCoefficient"));
    add(R(8, "电动机效率", "ControlEdit40", In::Number, "ElectromotorEfficient"));
    add(R(8, "湿负荷(g/h)", "ControlEdit46", In::Number, "HumidityLoad"));
    add(R(8, "设备位置", "ComboBox10", In::List, "EquipmentLocation",
          CElectricEquipment::LocationNames()));
    add(R(8, "时间表", "ScheduleFram10", In::Schedule, "ScheduleName"));

    // Outside wall (9).
    add(Construction(9, "EleMaterialEdit1", 0, "BMPButton1", "OutsideWallName"));
    add(R(9, "朝向", "ComboBox12", In::List, "Direction", kOrientation));
    add(R(9, "朝向偏角（度）", "ControlEdit49", In::Number, "Direction_Angle"));
    add(R(9, "长（m）", "ControlEdit50", In::Number, "Length"));
    add(R(9, "高（m）", "ControlEdit51", In::Number, "Height"));
    add(R(9, "面积（m^2）", "ControlEdit52", In::Number, "Area"));

    // Outside window (10).
    add(Construction(10, "EleMaterialEdit2", 6, "BMPButton2", "OutsideWindowName"));
    Sizes(rows, 10, "高（m）", "ControlEdit53", "ControlEdit54", "ControlEdit48", "Height");
    add(R(10, "送风情况", "ComboBox15", In::List, "AirSupplyType", kWindowSupply));
    add(R(10, "数量", "ControlEdit55", In::Count, "Quantity"));
    add(R(10, "可开启外窗缝隙长度m", "ControlEdit56", In::Number, "ApertureLength"));
    Shading(rows, 10, "ComboBox16", "ComboBox17",
            {"ControlEdit57", "ControlEdit58", "ControlEdit59", "ControlEdit60", "ControlEdit61", "ControlEdit62"},
            "FlatButton1");

    // Outside door (11).
    add(Construction(11, "EleMaterialEdit3", 7, "BMPButton4", "OutsideDoorName"));
    Sizes(rows, 11, "高（m）", "ControlEdit73", "ControlEdit72", "ControlEdit71", "Height");
    add(R(11, "送风情况", "Edit_AirSupplyType", In::List, "AirSupplyType", kWindowSupply));
    add(R(11, "数量", "ControlEdit70", In::Count, "Quantity"));
    add(R(11, "可开启外窗缝隙长度m", "ControlEdit69", In::Number, "ApertureLength"));
    add(R(11, "考虑外门开启冲入冷风耗热量", "ComboBox20", In::ColdAir, "IsColdAir", {"是", "否"}));
    add(R(11, "外门类型", "Edit_DoorType", In::List, "DoorType",
          {"一道门", "两道门（有门斗）", "三道门（有两个门斗）", "公共建筑和工业建筑的主要出入口"}));
    Shading(rows, 11, "ComboBox19", "ComboBox18",
            {"ControlEdit68", "ControlEdit67", "ControlEdit66", "ControlEdit65", "ControlEdit64", "ControlEdit63"},
            "BMPButton3");

    // Glass curtain wall (12): the construction also names its record.
    add(Construction(12, "EleMaterialEdit4", 8, "BMPButton5", "GlassCurtainWallName"));
    add(R(12, "朝向", "ComboBox22", In::List, "Direction", kOrientation));
    add(R(12, "朝向偏角（度）", "ControlEdit74", In::Number, "Direction_Angle"));
    Sizes(rows, 12, "高（m）", "ControlEdit75", "ControlEdit76", "ControlEdit77", "Height");
    add(R(12, "送风情况", "ComboBox23", In::List, "AirSupplyType", {"0-沿玻璃幕墙面送风", "1-非沿玻璃幕墙面送风"}));
    add(R(12, "遮阳类型", "Edit_ShieldType", In::List, "ShieldType", {"0-无遮阳", "1-内遮阳"}));
    add(R(12, "内遮阳材料及颜色", "Edit_InsideShieldMaterials", In::List, "InsideShieldMaterials", kShadeMaterial));

    // Inside wall (13): the rows behind the adjacency lists are written only for their choice.
    add(Construction(13, "EleMaterialEdit5", 1, "BMPButton6", "InsideWallName"));
    Sizes(rows, 13, "高（m）", "ControlEdit79", "ControlEdit80", "ControlEdit78", "Height");
    // The flag counts the wall in the winter air-conditioning load only; summer always counts it.
    add(R(13, "是否考虑冬季内墙传热(空调)", "ComboBox25", In::Flag, "Winter_Heat_Transfer", kYesNo));
    add(R(13, "是否考虑户间传热(采暖)", "ComboBox26", In::List, "TransHeat_Between", kYesNo));
    add(R(13, "邻室状况(空调)", "ComboBox21", In::List, "AdjacentRoomStatus",
          {"通风良好的非空调房间", "散热量很少（如办公室等）", "散热量<23W/m^3", "散热量为23～116W/m^3",
           "直接输入邻室温差(邻室室温-本室室温)", kDiscount}));
    add(R(13, "邻室状况(采暖)", "ComboBox24", In::List, "AdjacentRoomStatus_Heating",
          {"有外门窗的不采暖楼梯间", "有外门窗的非采暖房间", "无外门窗的非采暖房间", "采暖房间", kDirect}));
    add(R(13, "夏季温差", "ControlEdit83", In::Number, "Summer_NearRoomDeltaT").When("ComboBox21", {4}));
    add(R(13, "冬季温差", "ControlEdit84", In::Number, "Winter_NearRoomDeltaT").When("ComboBox21", {4}));
    add(R(13, kDiscount, "ControlEdit82", In::Number, "Coefficient").When("ComboBox21", {5}));
    add(R(13, "采暖房间", "Edit_AdjacentRoomName", In::Names, "AdjacentRoomName")
            .When("ComboBox24", {3})
            .With("BMPButton7"));
    add(R(13, kDirect, "ControlEdit81", In::Number, "Temperature_Range").When("ComboBox24", {4}));

    // Inside window (14), inside door (15).
    add(Construction(14, "EleMaterialEdit6", 10, "BMPButton8", "InsideWindowName"));
    add(R(14, "数量", "ControlEdit88", In::Count, "Quantity"));
    Sizes(rows, 14, "宽（m）", "ControlEdit86", "ControlEdit87", "ControlEdit85", "Width");
    add(Construction(15, "EleMaterialEdit7", 11, "BMPButton9", "InsideDoorName"));
    add(R(15, "数量", "ControlEdit92", In::Count, "Quantity"));
    Sizes(rows, 15, "宽（m）", "ControlEdit90", "ControlEdit91", "ControlEdit89", "Width");

    // Ceiling (16).
    add(Construction(16, "EleMaterialEdit8", 2, "BMPButton10", "CeilingName"));
    Sizes(rows, 16, "宽（m）", "ControlEdit94", "ControlEdit95", "ControlEdit93", "Width");
    add(R(16, "是否考虑户间传热(采暖)", "ComboBox29", In::List, "TransHeat_Between", kYesNo));
    add(R(16, "邻室状况(空调)", "ComboBox28", In::List, "AdjacentRoomStatus", kSlabCooling));
    add(R(16, "是否考虑冬季传热(空调)", "ComboBox43", In::List, "bWinter_Heat_Transfer", kYesNo));
    add(R(16, "邻室状况(采暖)", "ComboBox27", In::List, "AdjacentRoomStatus_Heating",
          {"0-有外门窗的非采暖房间", "1-无外门窗的非采暖房间", "2-采暖房间", "3-" + QString(kDirect), ""}));
    add(R(16, "夏季温差", "ControlEdit96", In::Number, "NearRoomDeltaT_Sum").When("ComboBox28", {4}));
    add(R(16, "冬季温差", "ControlEdit97", In::Number, "NearRoomDeltaT_Win").When("ComboBox28", {4}));
    add(R(16, kDiscount, "ControlEdit98", In::Number, "Coefficient_Value").When("ComboBox28", {5}));
    add(R(16, "采暖房间", "ControlEdit99", In::Names, "AdjacentRoomName")
            .And("AdjacentRoomStoreyName", "ControlEdit167")
            .When("ComboBox27", {2})
            .With("BMPButton11"));
    add(R(16, kDirect, "ControlEdit100", In::Number, "Temperature_Range").When("ComboBox27", {3}));

    // Roof (17), sky window (18), blind storey (19), glass roof (20).
    add(Construction(17, "EleMaterialEdit9", 4, "BMPButton12", "RoofName"));
    add(R(17, "朝向", "ComboBox30", In::List, "Direction", kOrientation));
    add(R(17, "朝向偏角（度）", "ControlEdit105", In::Number, "Direction_Angle"));
    add(R(17, "颜色", "Edit_Color", In::List, "Color", kColour));
    Sizes(rows, 17, "宽（m）", "ControlEdit104", "ControlEdit102", "ControlEdit103", "Width");
    add(Construction(18, "EleMaterialEdit10", 12, "BMPButton13", "SkyWindowName"));
    add(R(18, "遮阳系数", "ControlEdit109", In::Number, "Shield"));
    add(R(18, "数量", "ControlEdit108", In::Count, "Quantity"));
    Sizes(rows, 18, "宽（m）", "ControlEdit106", "ControlEdit107", "ControlEdit101", "Width");
    add(Construction(19, "EleMaterialEdit11", 5, "BMPButton14", "BlindStoreyName"));
    add(R(19, "颜色", "ComboBox31", In::List, "Color", kColour));
    add(R(19, "肋间净距（m）", "ControlEdit114", In::Number, "RibDistance"));
    add(R(19, "肋高", "ControlEdit113", In::Number, "RibHeight"));
    Sizes(rows, 19, "宽（m）", "ControlEdit111", "ControlEdit112", "ControlEdit110", "Width");
    add(Construction(20, "EleMaterialEdit12", 9, "BMPButton15", "GlassRoofName"));
    add(R(20, "朝向", "ComboBox33", In::List, "Direction", kOrientation));
    add(R(20, "朝向偏角（度）", "ControlEdit116", In::Number, "Direction_Angle"));
    add(R(20, "遮阳系数", "ControlEdit120", In::Number, "Shield"));
    add(R(20, "倾角°", "ControlEdit119", In::Number, "Obliquity"));
    Sizes(rows, 20, "宽（m）", "ControlEdit115", "ControlEdit117", "ControlEdit118", "Width");

    // Floor (21).
    add(Construction(21, "EleMaterialEdit13", 3, "BMPButton16", "FloorName"));
    Sizes(rows, 21, "宽（m）", "ControlEdit121", "ControlEdit123", "ControlEdit122", "Width");
    add(R(21, "是否考虑户间传热(采暖)", "ComboBox35", In::List, "TransHeat_Between", kYesNo));
    add(R(21, "楼下房间状况(空调)", "ComboBox32", In::List, "AdjacentRoomStatus", kSlabCooling));
    add(R(21, "是否考虑冬季传热(空调)", "ComboBox41", In::List, "bWinter_Heat_Transfer", kYesNo));
    add(R(21, "楼下房间状况(采暖)", "ComboBox34", In::List, "AdjacentRoomStatus_Heating",
          {"0-与室外空气相通的非采暖地下室", "1-非采暖地下室,外墙上有窗", "2-非采暖地下室,外墙上无窗且位于室外地坪以上",
           "3-非采暖地下室,外墙上无窗且位于室外地坪以下", "4-有外门窗的非采暖房间", "5-无外门窗的非采暖房间",
           "6-采暖房间", "7-" + QString(kDirect), ""}));
    add(R(21, "夏季温差", "ControlEdit124", In::Number, "NearRoomDeltaT_Sum").When("ComboBox32", {4}));
    add(R(21, "冬季温差", "ControlEdit125", In::Number, "NearRoomDeltaT_Win").When("ComboBox32", {4}));
    add(R(21, kDiscount, "ControlEdit126", In::Number, "Coefficient_Value").When("ComboBox32", {5}));
    add(R(21, "采暖房间", "ControlEdit127", In::Names, "AdjacentRoomName")
            .And("AdjacentRoomStoryName", "ControlEdit129")
            .When("ComboBox34", {6})
            .With("BMPButton17"));
    add(R(21, kDirect, "ControlEdit128", In::Number, "Temperature_Range").When("ComboBox34", {7}));

    // Ground (22), projection floor (23), gap wall (24).
    add(Construction(22, "EleMaterialEdit14", 13, "BMPButton18", "GroundName"));
    Sizes(rows, 22, "宽（m）", "ControlEdit131", "ControlEdit132", "ControlEdit130", "Width");
    add(Construction(23, "EleMaterialEdit15", 14, "BMPButton19", "ProjectionFloorName"));
    Sizes(rows, 23, "宽（m）", "ControlEdit134", "ControlEdit135", "ControlEdit133", "Width");
    add(Construction(24, "EleMaterialEdit16", 15, "BMPButton20", "GapWallName"));
    add(R(24, "类型", "Edit_GapWallType", In::List, "GapWallType", {"0-伸缩缝墙", "1-沉降缝墙", "2-防震缝墙"}));
    Sizes(rows, 24, "高（m）", "ControlEdit137", "ControlEdit138", "ControlEdit136", "Height");

    // Food (25), evaporating water (26), infiltration (27).
    add(R(25, "就餐人数", "ControlEdit139", In::WholePart, "PeopleQuantity").Grouped("食物"));
    add(R(25, "人员群体系数", "ControlEdit140", In::Number, "PeopleClassifyCoeffient").Grouped("食物"));
    add(R(25, "时间表", "ScheduleFram13", In::Schedule, "ScheduleName").Grouped("食物"));
    add(R(25, "考虑不完全燃烧系数", "ControlEdit141", In::Number, "Chemistry_NoRatio").Grouped("化学反应"));
    add(R(25, "化学反应负荷系数", "ControlEdit142", In::Number, "Chemistry_Ratio").Grouped("化学反应"));
    add(R(25, "每小时燃烧最大消耗量(m^3/h)", "ControlEdit143", In::Number, "Chemistry_Max_Value").Grouped("化学反应"));
    add(R(25, "燃料的热值(kJ/m^3)", "ControlEdit144", In::Number, "Chemistry_Heat_Value").Grouped("化学反应"));
    add(R(25, "燃料单位散湿量(kg/m^3)", "ControlEdit146", In::Number, "Chemistry_Moisure_Gain").Grouped("化学反应"));
    add(R(25, "时间表", "ScheduleFram12", In::Schedule, "Chemistry_Time").Grouped("化学反应"));
    add(R(26, "蒸发表面积(m^2):", "ControlEdit147", In::Number, "SurfaceArea"));
    add(R(26, "水温(℃):", "ControlEdit145", In::Number, "WaterTemperature"));
    add(R(26, "时间表", "ScheduleFram14", In::Schedule, "ScheduleName"));
    add(R(27, "人流量(人/h)", "ControlEdit148", In::WholePart, "PeopleQUantity"));
    add(R(27, "门的类型", "ComboBox36", In::List, "DoorType",
          {"0-普通门-单扇", "1-普通门-一扇以上", "2-带门斗的门-单扇", "3-带门斗的门-一扇以上", "4-转门-单扇",
           "5-转门-一扇以上"}));
    add(R(27, "时间表", "ScheduleFram15", In::Schedule, "ScheduleName"));

    // Basement wall (29).
    add(Construction(29, "EleMaterialEdit17", 19, "BMPButton21", "BasementWallName"));
    Sizes(rows, 29, "宽（m）", "ControlEdit150", "ControlEdit151", "ControlEdit149", "Width");
    return rows;
}
} // namespace

bool SBatchRow::Shown(int designType, int switchIndex, bool switchShown) const
{
    return Offered(designType) && (!Switch || (switchShown && Choices.contains(switchIndex)));
}

bool SBatchRow::Offered(int designType) const
{
    // A field the page hides in the design type is not written behind it either (an outside
    // door's type would switch its cold air on for the heating runs).
    return CBatchRoomRows::PageOffered(Type, designType) && CFieldDesignTypes::Offered(Type, Attribute, designType);
}

QString SBatchRow::WrittenColumn(int switchIndex) const
{
    // A row behind a list is a value that list's choice reads: hidden, it would write a value no
    // run reads, or turn the list to a choice other than the one ticked.
    if (!Switch)
        return QString::fromLatin1(Attribute);
    const int position = static_cast<int>(Choices.indexOf(switchIndex));
    if (position < 0)
        return QString();
    return QString::fromLatin1(position == 1 && AltAttribute ? AltAttribute : Attribute);
}

namespace CBatchRoomRows {

const std::vector<SBatchPage>& Pages()
{
    static const std::vector<SBatchPage> pages = {
        {3, "  房间"},    {4, "  人员"},    {5, "  照明"},    {6, "电热设备"},   {7, "电子设备"},
        {8, "电动设备"},  {9, "  外墙"},    {10, "  外窗"},   {11, "  外门"},    {12, "玻璃幕墙"},
        {13, "内墙"},     {14, "  内窗"},   {15, "  内门"},   {16, "  楼板"},    {17, "  屋顶"},
        {18, "  天窗"},   {19, "  闷顶"},   {20, "玻璃屋顶"}, {21, "  地板"},    {22, "  地面"},
        {23, "悬空地板"}, {24, "  缝墙"},   {25, "食物及其它"}, {26, "水面蒸发"}, {27, "空气渗透"},
        {29, "地下室外墙"},
    };
    return pages;
}

int PageOf(int type)
{
    const std::vector<SBatchPage>& pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Type == type)
            return static_cast<int>(i);
    return -1;
}

bool PageOffered(int type, int designType)
{
    if (!CElementManage::Exists())
        return true;
    return designType >= 0 && designType <= 8 && CElementManage::Current().Info(type).UsedByDesignType(designType);
}

const std::vector<SBatchRow>& Rows()
{
    static const std::vector<SBatchRow> rows = BuildRows();
    return rows;
}

int Find(int type, const QString& control)
{
    const std::vector<SBatchRow>& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Type == type && control == QLatin1String(rows[i].Control))
            return static_cast<int>(i);
    return -1;
}

bool Dimensions(int type, QString& first, QString& second)
{
    first = QStringLiteral("Length");
    switch (type) {
    case 3:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 29:
        second = QStringLiteral("Width");
        return true;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 24:
        second = QStringLiteral("Height");
        return true;
    default:
        first.clear();
        second.clear();
        return false;
    }
}

} // namespace CBatchRoomRows
