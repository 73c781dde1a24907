// The rules that hold a room's elements to the room: the heat of its sources per m² of floor, what
// else its floor bounds of them; its envelope is ValueRuleEnvelope's.
#include "model/CValueRules.h"

#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CEnvelopeElement.h"
#include "model/CEvaporating.h"
#include "model/CFood.h"
#include "model/CHeatingEquipment.h"
#include "model/CLighting.h"
#include "model/COthers.h"
#include "model/CWaterSurfaceHeat.h"
#include "model/ValueRuleEnvelope.h"
#include "model/ValueRuleText.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace ValueRuleText;

namespace {
// Heat a fuel gives, kJ/h per W.
constexpr double kKilojoulesPerHourPerWatt = 3.6;
// The latent heat of the water vapour a fuel gives, kJ/kg, as the calculation library takes it.
constexpr double kVapourLatentHeat = 2450;

// Sizes worked out may come out a hair above what they equal.
constexpr double kSizeTolerance = 1e-9;
// ---- Powers --------------------------------------------------------------------------------------

// A kind of heat a room's sources give, bounded per m² of floor by a column of CFieldRanges and
// warned about above its usual values.
struct SPowerKind
{
    const char* BoundColumn;
    const char* Total; // UTF-8, the caption of the room's sum
};
const SPowerKind kEquipmentHeat{"EquipmentPerArea", "设备散热"};
const SPowerKind kLamps{"LightingPerArea", "照明功率"};
// The other loads of heating: what process heat gives the room and what it takes, apart.
const SPowerKind kOtherGains{"PowerPerArea", "其它得热"};
const SPowerKind kOtherLosses{"PowerPerArea", "其它耗热"};

// One value of an element that gives a room heat of a kind.
struct SPowerShare
{
    const SPowerKind* Kind;
    QString Caption; // of the value as entered
    double Value;    // as entered
    bool PerArea;    // entered per m² of floor
    // W, or W per m² with PerArea: the heat the value gives at full use, its coefficients that take
    // a part of it (never more than 1) taken whole and what multiplies it (a motor's losses, a
    // ballast) counted, as the calculation library does.
    double Heat;
    QString Basis; // how the value becomes heat, before the reason ("以热值…燃烧，")
    // Held to the usual values of its kind: the equipment's tables say nothing of water surfaces,
    // which give pools and baths their heat by nature.
    bool Usual = true;
};

// The calculation library's motor rule: where motor and machine are in the room all the power the
// motor draws becomes heat (1/η), where the motor alone is its losses ((1 − η)/η), where the machine
// alone is its power. A location outside the list is read as both in the room; an efficiency not
// given (0) or above 1 as 1.
constexpr int kMotorAndMachine = 0, kMotorOnly = 1, kMachineOnly = 2;
int MotorLocation(int location)
{
    return location >= kMotorAndMachine && location <= kMachineOnly ? location : kMotorAndMachine;
}

double MotorHeatFactor(int location, double efficiency)
{
    const double eta = efficiency > 0 && efficiency <= 1 ? efficiency : 1;
    switch (MotorLocation(location)) {
    case kMotorAndMachine:
        return 1 / eta;
    case kMotorOnly:
        return (1 - eta) / eta;
    default:
        return 1;
    }
}

// The least efficiency of an electric motor: the smallest motors (some tens of watts) reach about
// 0.3-0.5, motors of some kW 0.8-0.95 (IEC 60034-30-1).
constexpr double kMotorEfficiencyMin = 0.3;
// A fluorescent lamp's ballast inside the room adds a fifth to the lamp's power, as the library
// counts it.
constexpr double kBallastInRoomFactor = 1.2;

std::vector<SPowerShare> PowerShares(const CElementBase& element)
{
    const auto caption = [](const char* column) {
        return CFieldRanges::CaptionOf(QString::fromLatin1(column));
    };
    const auto share = [](const SPowerKind& kind, const QString& caption, double value, bool perArea) {
        return SPowerShare{&kind, caption, value, perArea, value, QString(), true};
    };
    if (const auto* e = dynamic_cast<const CHeatingEquipment*>(&element))
        return {share(kEquipmentHeat, caption("Power"), e->Power, e->TypeP != 0)};
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element)) {
        SPowerShare motor = share(kEquipmentHeat, caption("Power"), e->Power, e->TypeP != 0);
        if (const double factor = MotorHeatFactor(e->EquipmentLocation, e->ElectromotorEfficient); factor > 1) {
            motor.Heat = e->Power * factor;
            motor.Basis = QStringLiteral("电动机效率%1，散热为安装功率的%2倍，")
                              .arg(Number(e->ElectromotorEfficient), Rounded(factor));
        }
        return {motor};
    }
    if (const auto* e = dynamic_cast<const CElectronicEquipment*>(&element)) {
        // Only what the chosen method reads: the page shows no other value. Read as a motor's
        // equipment (method 1), its motor (MotorEfficiency) is alone in the room and gives less
        // than its power.
        constexpr int kDirectLoad = 2, kOffice = 3;
        if (e->EleCatMethod == kDirectLoad)
            return {share(kEquipmentHeat, caption("HeatRelease"), e->HeatRelease, e->HeatReleaseUnit != 0)};
        if (e->EleCatMethod == kOffice)
            return {share(kEquipmentHeat, caption("PowerDensity"), e->PowerDensity, true)};
        return {share(kEquipmentHeat, caption("Power"), e->Power, e->TypeP != 0)};
    }
    if (const auto* e = dynamic_cast<const CLighting*>(&element)) {
        const double inside = e->ExposedFluorescencePower_Inside;
        SPowerShare lamps = share(kLamps, QStringLiteral("照明功率之和"),
                                  e->LampPower + e->ConcealedFluorescencePower + inside +
                                      e->ExposedFluorescencePower_Outside,
                                  false);
        if (inside > 0) {
            lamps.Heat += (kBallastInRoomFactor - 1) * inside;
            lamps.Basis = QStringLiteral("镇流器在空调房间内的荧光灯按%1倍功率散热，").arg(kBallastInRoomFactor);
        }
        return {lamps};
    }
    if (const auto* e = dynamic_cast<const CFood*>(&element)) {
        SPowerShare burnt =
            share(kEquipmentHeat, caption("Chemistry_Max_Value"), e->Chemistry_Max_Value, false);
        burnt.Heat = e->Chemistry_Max_Value * e->Chemistry_Heat_Value / kKilojoulesPerHourPerWatt;
        burnt.Basis = QStringLiteral("以热值%1kJ/m³燃烧，").arg(Number(e->Chemistry_Heat_Value));
        // The library counts no less than the vapour's latent heat, whatever the heat value.
        if (const double vapour = e->Chemistry_Max_Value * e->Chemistry_Moisure_Gain * kVapourLatentHeat /
                                  kKilojoulesPerHourPerWatt;
            vapour > burnt.Heat) {
            burnt.Heat = vapour;
            burnt.Basis = QStringLiteral("燃料单位散湿量%1kg/m³的水汽带入潜热，").arg(Number(e->Chemistry_Moisure_Gain));
        }
        return {burnt};
    }
    if (const auto* e = dynamic_cast<const CEvaporating*>(&element); e && CWaterSurfaceHeat::Exists()) {
        const double perArea = CWaterSurfaceHeat::Current().HeatPerArea(e->WaterTemperature);
        SPowerShare water = share(kEquipmentHeat, caption("SurfaceArea"), e->SurfaceArea, false);
        water.Heat = e->SurfaceArea * perArea;
        water.Basis = QStringLiteral("水温%1℃的水面蒸发散热每平方米水面%2W，")
                          .arg(Number(e->WaterTemperature), Rounded(perArea));
        water.Usual = false;
        return {water};
    }
    if (const auto* e = dynamic_cast<const COthers*>(&element)) {
        const std::pair<const char*, double> losses[] = {
            {"HeatConsumption_Water", e->HeatConsumption_Water},
            {"HeatConsumption_ColdObject", e->HeatConsumption_ColdObject},
            {"HeatConsumption_Ventilation", e->HeatConsumption_Ventilation},
            {"HeatConsumption_Other", e->HeatConsumption_Other},
        };
        const std::pair<const char*, double> gains[] = {
            {"HeatEmission_Equipment", e->HeatEmission_Equipment},
            {"HeatEmission_HotDuct", e->HeatEmission_HotDuct},
            {"HeatEmission_HotObject", e->HeatEmission_HotObject},
            {"HeatEmission_Other", e->HeatEmission_Other},
        };
        std::vector<SPowerShare> shares;
        for (const auto& [column, heat] : losses)
            shares.push_back(share(kOtherLosses, caption(column), heat, false));
        for (const auto& [column, heat] : gains)
            shares.push_back(share(kOtherGains, caption(column), heat, false));
        return shares;
    }
    return {};
}

// The diners at a room's tables beside its persons (none where the room's floor is not known):
// together no more than a crowd packed body to body on the floor. The persons alone are the room's
// own bound (RoomRefusal): without diners nothing is said here.
std::optional<CInvalidValue> CrowdRefusal(const QString& caption, double diners,
                                          const CValueRules::SRoomSpace& room)
{
    const double floor = room.Floor;
    if (floor <= 0 || diners <= 0 ||
        diners + room.Persons <= CValueRules::MaxPersonsPerArea * floor * (1 + kSizeTolerance))
        return std::nullopt;
    const QString bound = QStringLiteral("%1m²的房间每平方米不能多于%2人")
                              .arg(Plain(floor))
                              .arg(CValueRules::MaxPersonsPerArea);
    if (room.Persons <= 0)
        return Refuse(caption, diners, bound);
    return Refuse(caption, diners,
                  QStringLiteral("与房间的人员%1人合计%2人，相当于每平方米%3人，%4")
                      .arg(Rounded(room.Persons), Rounded(diners + room.Persons),
                           Rounded((diners + room.Persons) / floor), bound));
}

// What the floor bounds of a source other than its heat: a motor's efficiency where the location
// reads it, the diners at a room's tables, the water surface that lies on its floor.
std::optional<CInvalidValue> SourceRefusal(const CElementBase& element, const CValueRules::SRoomSpace& room)
{
    const double floor = room.Floor;
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        if (MotorLocation(e->EquipmentLocation) != kMachineOnly && e->ElectromotorEfficient > 0 &&
            e->ElectromotorEfficient < kMotorEfficiencyMin)
            return Refuse(CFieldRanges::CaptionOf(QStringLiteral("ElectromotorEfficient")), e->ElectromotorEfficient,
                          QStringLiteral("电动机的效率不低于%1").arg(kMotorEfficiencyMin));
    if (floor <= 0)
        return std::nullopt;
    if (const auto* e = dynamic_cast<const CFood*>(&element))
        if (auto refusal = CrowdRefusal(CFieldRanges::CaptionOf(QStringLiteral("PeopleQuantity")),
                                        e->PeopleQuantity, room))
            return refusal;
    if (const auto* e = dynamic_cast<const CEvaporating*>(&element); e && e->SurfaceArea > floor * (1 + kSizeTolerance))
        return Refuse(CFieldRanges::CaptionOf(QStringLiteral("SurfaceArea")), e->SurfaceArea,
                      QStringLiteral("大于所在房间的地面%1m²").arg(Plain(floor)));
    return std::nullopt;
}

// The diners of a room's tables and the water surfaces on its floor together, as SourceRefusal
// holds each.
std::optional<CInvalidValue> SourcesTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                    const CValueRules::SRoomSpace& room)
{
    const double floor = room.Floor;
    if (floor <= 0)
        return std::nullopt;
    double diners = 0, water = 0;
    for (const CElementBase* element : elements)
        if (const auto* food = dynamic_cast<const CFood*>(element))
            diners += food->PeopleQuantity;
        else if (const auto* surface = dynamic_cast<const CEvaporating*>(element))
            water += surface->SurfaceArea;
    if (auto refusal = CrowdRefusal(QStringLiteral("房间的就餐人数之和"), diners, room))
        return refusal;
    if (water > floor * (1 + kSizeTolerance))
        return Refuse(QStringLiteral("房间的蒸发表面积之和"), water,
                      QStringLiteral("大于所在房间的地面%1m²").arg(Plain(floor)));
    return std::nullopt;
}

const SFieldRange& BoundOf(const SPowerKind& kind)
{
    return *CFieldRanges::Find(QString::fromLatin1(kind.BoundColumn));
}

// W per m² of the floor; none for a power in W where the floor is not known.
std::optional<double> PerFloor(const SPowerShare& share, double floor)
{
    if (share.PerArea)
        return share.Heat;
    if (floor <= 0)
        return std::nullopt;
    return share.Heat / floor;
}

// Why perFloor W of heat per m² of floor (floor m², 0 where not known) exceeds the bound; none when
// it does not. A value entered per m² that counts as it stands (asEntered) is named as such.
std::optional<QString> PowerReason(double perFloor, bool asEntered, double floor, double bound)
{
    if (perFloor <= bound)
        return std::nullopt;
    if (asEntered || floor <= 0)
        return QStringLiteral("每平方米地面不能超过%1W").arg(Plain(bound));
    return QStringLiteral("相当于每平方米地面%1W（房间地面%2m²），不能超过%3W")
        .arg(Beyond(perFloor, bound), Plain(floor), Plain(bound));
}

std::optional<CInvalidValue> LoadRefusal(const CElementBase& element, const CValueRules::SRoomSpace& room)
{
    const double floor = room.Floor;
    if (auto refusal = SourceRefusal(element, room))
        return refusal;
    for (const SPowerShare& share : PowerShares(element)) {
        const auto perFloor = PerFloor(share, floor);
        if (!perFloor)
            continue;
        const bool asEntered = share.PerArea && share.Heat == share.Value;
        if (auto reason = PowerReason(*perFloor, asEntered, floor, BoundOf(*share.Kind).Max))
            return Refuse(share.Caption, share.Value, share.Basis + *reason);
    }
    return std::nullopt;
}

// The heat of each kind of the room's sources together, W per m² of floor; for the usual values,
// of the sources they are for.
std::map<const SPowerKind*, double> PowerTotals(const std::vector<const CElementBase*>& elements,
                                                double floor, bool usual = false)
{
    std::map<const SPowerKind*, double> totals;
    for (const CElementBase* element : elements)
        for (const SPowerShare& share : PowerShares(*element))
            if (const auto perFloor = PerFloor(share, floor); perFloor && (share.Usual || !usual))
                totals[share.Kind] += *perFloor;
    return totals;
}

} // namespace

namespace {
// A room use's equipment powers with the columns of their units (0 W, 1 W per m² of floor).
constexpr std::pair<const char*, const char*> kUsePowers[] = {
    {"ElectricEquipmentPower", "ElecPowerUnit"},
    {"HeatingEquipmentPower", "ElecHeatUnit"},
    {"ElectronicEquipmentPower", "ElecUnit"},
};
} // namespace

std::optional<CInvalidValue> CValueRules::UsePowersRefusal(const std::function<double(const char* column)>& valueOf)
{
    const double bound = BoundOf(kEquipmentHeat).Max;
    double total = 0;
    for (const auto& [column, unit] : kUsePowers) {
        if (valueOf(unit) == 0)
            continue;
        const double power = valueOf(column);
        // The motors a use brings into a room take the efficiency of a new one, in the room with
        // their machines: all they draw becomes heat.
        const bool motor = QLatin1String(column) == QLatin1String(kUsePowers[0].first);
        const double factor = motor ? MotorHeatFactor(kMotorAndMachine, CElectricEquipment::DefaultMotorEfficiency) : 1;
        const QString basis = motor ? QStringLiteral("电动机效率%1，散热为安装功率的%2倍，")
                                          .arg(Number(CElectricEquipment::DefaultMotorEfficiency), Rounded(factor))
                                    : QString();
        if (auto reason = PowerReason(power * factor, !motor, 0, bound))
            return Refuse(CFieldRanges::CaptionOf(QString::fromLatin1(column)), power, basis + *reason);
        total += power * factor;
    }
    // The equipment of one room together, as the room holds it.
    if (auto reason = PowerReason(total, true, 0, bound))
        return Refuse(QStringLiteral("房间用途的%1之和").arg(QString::fromUtf8(kEquipmentHeat.Total)), total, *reason);
    return std::nullopt;
}

std::optional<CInvalidValue> CValueRules::ElementRefusal(const CElementBase& element, const SRoomSpace& room)
{
    if (const auto* envelope = dynamic_cast<const CEnvelopeElement*>(&element))
        return ValueRuleEnvelope::ElementRefusal(*envelope, room);
    return LoadRefusal(element, room);
}

std::optional<CInvalidValue>
CValueRules::RoomElementsRefusal(const std::vector<const CElementBase*>& elements, const SRoomSpace& room)
{
    for (const auto& [kind, perFloor] : PowerTotals(elements, room.Floor)) {
        const double bound = BoundOf(*kind).Max;
        if (perFloor <= bound)
            continue;
        const bool knownFloor = room.Floor > 0;
        return Refuse(QStringLiteral("房间的%1之和").arg(QString::fromUtf8(kind->Total)),
                      knownFloor ? perFloor * room.Floor : perFloor,
                      *PowerReason(perFloor, !knownFloor, room.Floor, bound));
    }
    if (auto refusal = SourcesTogetherRefusal(elements, room))
        return refusal;
    return ValueRuleEnvelope::RoomRefusal(elements, UnderRoofs(room, elements));
}

QStringList CValueRules::RoomElementsUnusual(const std::vector<const CElementBase*>& elements,
                                             const SRoomSpace& room)
{
    QStringList texts;
    for (const auto& [kind, perFloor] : PowerTotals(elements, room.Floor, true)) {
        const double usual = BoundOf(*kind).UsualMax;
        if (perFloor > usual)
            texts << QStringLiteral("%1之和相当于每平方米地面%2W，不常见（常见不超过%3W），请确认")
                         .arg(QString::fromUtf8(kind->Total), Beyond(perFloor, usual), Plain(usual));
    }
    return texts << ValueRuleEnvelope::RoomUnusual(elements, UnderRoofs(room, elements));
}

QStringList CValueRules::ElementUnusual(const CElementBase& element, const SRoomSpace& room)
{
    if (const auto* envelope = dynamic_cast<const CEnvelopeElement*>(&element))
        return ValueRuleEnvelope::ElementUnusual(*envelope, room);
    return {};
}

double CValueRules::OpeningArea(const CEnvelopeElement& opening)
{
    bool whole = false;
    const int quantity = opening.GetAttribute(QStringLiteral("Quantity")).toInt(&whole);
    return opening.SizedArea() * (whole ? quantity : 1);
}
