/*
 * Describes six internal load pages as lists of fields and hands each list to the common base,
 * TInternalLoadForm. A row gives the kind of control, the control's name, its caption and the
 * element's column, and where needed a further text and the entries of a list. The constructors
 * add nothing of their own, so a page is changed by editing its list.
 */
#include "pages/InternalLoadForms.h"

#include "model/CElectricEquipment.h"
#include "model/CPeople.h"

namespace {
using K = ELoadControl;

// Shared by five of the six lists, so a change here reaches all five. The electric equipment page
// has its own row because it gives a caption.
const SLoadField kSchedule{K::Schedule, "ScheduleFram1", nullptr, "ScheduleName"};

std::vector<SLoadField> PeopleFields()
{
    // The nullptr fills the place of the further text, so that the list entries land in the place
    // after it.
    return {{K::List, "Edit_LaborType", "劳动类型:", "LaborType", nullptr,
             CPeople::LaborTypeNames()},
            {K::Real, "Edit_PeopleClassifyCoeffient", "群体系数:", "PeopleClassifyCoeffient"},
            kSchedule};
}

std::vector<SLoadField> LightingFields()
{
    // Three rows share this text. The pointer is local, but a string literal lives as long as the
    // program, so the rows may keep it after the function returns.
    const char* fluorescent = "荧光灯功率(W)";
    return {{K::Real, "Edit_LampPower", "白炽灯功率(W):", "LampPower"},
            {K::Real, "Edit_SimultaneousUseCoefficient", "同时使用系数:", "SimultaneousUseCoefficient"},
            {K::Real, "Edit_ExposedFluorescencePower_Inside", "明装(镇流器在空调房间内):",
             "ExposedFluorescencePower_Inside", fluorescent},
            {K::Real, "Edit_ExposedFluorescencePower_Outside", "明装(镇流器在空调房间外):",
             "ExposedFluorescencePower_Outside", fluorescent},
            {K::Real, "Edit_ConcealedFluorescencePower", "暗装在吊顶玻璃罩内:", "ConcealedFluorescencePower",
             fluorescent},
            {K::List, "Check_LampshadeType", "灯罩类型:", "LampshadeType", nullptr, {"荧光灯罩有小孔", "荧光灯罩无小孔"}},
            kSchedule};
}

std::vector<SLoadField> HeatingEquipmentFields()
{
    // The unit row has no caption of its own and comes directly after the power it belongs to.
    return {{K::Real, "Edit_Power", "安装功率:", "Power"},
            {K::Unit, "ComBox1", nullptr, "TypeP"},
            {K::Real, "Edit_SimultaneousUseCoefficient", "同时使用系数:", "SimultaneousUseCoefficient"},
            {K::Real, "Edit_UsageCoefficient", "利用系数:", "UsageCoefficient"},
            {K::Real, "Edit_LoadCoefficient", "负荷系数:", "LoadCoefficient"},
            {K::Real, "Edit_VentilationCoefficient", "通风保温系数:", "VentilationCoefficient"},
            {K::Real, "Edit_HumidityLoad", "湿负荷(g/h):", "HumidityLoad"},
            kSchedule};
}

std::vector<SLoadField> ElectricEquipmentFields()
{
    // Go by the column here, not by the caption: "负荷系数" edits LoadMultiple_Move and "利用系数" edits
    // InputPowerMultiple_Move, while on the heating equipment page the same words stand for
    // LoadCoefficient and UsageCoefficient.
    return {{K::Real, "Edit_Power", "安装功率:", "Power"},
            {K::Unit, "ComBox1", nullptr, "TypeP"},
            {K::Real, "Edit_SimultaneousUseCoefficient", "同时使用系数:", "SimultaneousUseCoefficient"},
            {K::Real, "Edit_LoadMultiple_Move", "负荷系数", "LoadMultiple_Move"},
            {K::Real, "Edit_InputPowerCoefficient", "输入功率系数:", "InputPowerCoefficient"},
            {K::Real, "Edit_InputPowerMultiple_Move", "利用系数", "InputPowerMultiple_Move"},
            {K::Real, "Edit_ElectromotorEfficient", "电动机效率", "ElectromotorEfficient"},
            {K::Real, "Edit_HumidityLoad", "湿负荷(g/h):", "HumidityLoad"},
            {K::List, "Check_EquipmentLocation", "设备位置:", "EquipmentLocation", nullptr,
             CElectricEquipment::LocationNames()},
            {K::Schedule, "ScheduleFram1", "时间表", "ScheduleName"}};
}

std::vector<SLoadField> EvaporatingFields()
{
    // The shortest of the lists along with the one for people: two numbers and the shared schedule
    // row.
    return {{K::Real, "Edit_SurfaceArea", "蒸发表面积(m^2):", "SurfaceArea"},
            {K::Real, "Edit_WaterTemperature", "水温(℃):", "WaterTemperature"},
            kSchedule};
}

std::vector<SLoadField> OthersFields()
{
    // The four heat consumption rows carry the first text and the four heat emission rows the
    // second; the two humidity rows carry neither.
    const char* consumption = "耗热量(W)";
    const char* emission = "散热量(W)";
    return {{K::Real, "Edit_HeatConsumption_Water", "水分蒸发的耗热量：", "HeatConsumption_Water", consumption},
            {K::Real, "Edit_HeatConsumption_ColdObject", "加热由外部运入的冷物料和运输工具的耗热量：",
             "HeatConsumption_ColdObject", consumption},
            {K::Real, "Edit_HeatConsumption_Ventilation", "通风耗热量:", "HeatConsumption_Ventilation", consumption},
            {K::Real, "Edit_HeatConsumption_Other", "通过其他途径散失的热量：", "HeatConsumption_Other", consumption},
            {K::Real, "Edit_HeatEmission_Equipment", "最小负荷班的工艺设备散热量：", "HeatEmission_Equipment", emission},
            {K::Real, "Edit_HeatEmission_HotDuct", "热管道及其他热表面的散热量：", "HeatEmission_HotDuct", emission},
            {K::Real, "Edit_HeatEmission_HotObject", "热物料的散热量：", "HeatEmission_HotObject", emission},
            {K::Real, "Edit_HeatEmission_Other", "通过其他途径获得的热量：", "HeatEmission_Other", emission},
            {K::Real, "Edit_Humidity_Other", "其他加湿量:", "Humidity_Other"},
            {K::Real, "Edit_DeHumidity_Other", "其他去湿量:", "DeHumidity_Other"},
            kSchedule};
}
} // namespace

// The name handed to the base is the class name without its leading "T", as on the other pages
// here. The list is built anew for each page.
TPeopleForm::TPeopleForm(QWidget* host) : TInternalLoadForm(host, QStringLiteral("PeopleForm"), PeopleFields()) {}

TLightingForm::TLightingForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("LightingForm"), LightingFields())
{
}

THeatingEquipmentForm::THeatingEquipmentForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("HeatingEquipmentForm"), HeatingEquipmentFields())
{
}

// Not to be mixed up with TElectronicEquipmentForm: CreateEditForm makes this page for code 8 and
// that one for code 7.
TElectricEquipmentForm::TElectricEquipmentForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("ElectricEquipmentForm"), ElectricEquipmentFields())
{
}

TEvaporatingForm::TEvaporatingForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("EvaporatingForm"), EvaporatingFields())
{
}

// Has the longest list of the six: ten numbers and the schedule.
TOthersForm::TOthersForm(QWidget* host) : TInternalLoadForm(host, QStringLiteral("OthersForm"), OthersFields()) {}
