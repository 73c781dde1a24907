#include "model/CValueRules.h"

#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CEnvelopeElement.h"
#include "model/CFieldRanges.h"
#include "model/CFood.h"
#include "model/CGlassRoof.h"
#include "model/CHeatingEquipment.h"
#include "model/CLighting.h"
#include "model/COthers.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kUnitPersonsPerArea = 0, kUnitAreaPerPerson = 1, kUnitPersonsInRoom = 2;
constexpr int kUnitAirPerPerson = 0, kUnitAirPerArea = 1;
// A crowd packed body to body holds about 10 persons per m²; the densest rows of the room-use
// tables (audience halls, waiting halls) hold 1 to 2.
constexpr double kRulePersonsPerAreaMax = 10, kRulePersonsPerAreaUsual = 2;
// Outdoor air changing a room's air more than 100 times an hour is beyond even rooms run on
// outdoor air alone (operating rooms, laboratories: some tens); the standards' rates for people
// give rooms of usual height a few changes an hour.
constexpr double kOutdoorAirChangesMax = 100, kOutdoorAirChangesUsual = 10;
// Without a room's volume: a person's supply of 1000 m³/h, or 300 m³/h per m² (100 changes of a
// room 3 m high), is beyond any requirement.
constexpr double kRuleAirPerPersonMax = 1000, kRuleAirPerAreaMax = 300;

// The narrowest room, m: a corridor or shaft narrower than half a metre is no room. A room of a
// given floor has the longest walls when it is a strip that narrow.
constexpr double kNarrowestRoom = 0.5;
// A slab of a room, or the plan of its roof, measured to the wall axes is at most half as large
// again as the net floor of a small room; twice the floor is beyond any.
constexpr double kSlabPerFloorMax = 2;
// Sizes worked out (an area times the cosine of a slope) may come out a hair above what they equal.
constexpr double kSizeTolerance = 1e-9;
// Heat a fuel gives, kJ/h per W.
constexpr double kKilojoulesPerHourPerWatt = 3.6;

const QString kPeopleCaption = QStringLiteral("人员密度");
const QString kAirCaption = QStringLiteral("新风量");

QString RuleNumber(double value)
{
    return CFieldRanges::ValueText(value);
}

QString RuleRounded(double value)
{
    return QString::number(value, 'g', 4);
}

// Sizes and powers worked out from others, to a tenth and never in exponent form.
QString RulePlain(double value)
{
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

std::optional<CInvalidValue> RuleRefuse(const QString& caption, double value, const QString& reason)
{
    return CInvalidValue(QString(), caption, RuleNumber(value), reason);
}

// People per unit where the unit alone bounds them.
std::optional<CInvalidValue> RulePeopleRefusal(int unit, double density)
{
    if (unit == kUnitPersonsPerArea && density > kRulePersonsPerAreaMax)
        return RuleRefuse(kPeopleCaption, density, QStringLiteral("每平方米不能多于%1人").arg(kRulePersonsPerAreaMax));
    if (unit == kUnitAreaPerPerson && density > 0 && density < 1.0 / kRulePersonsPerAreaMax)
        return RuleRefuse(kPeopleCaption, density, QStringLiteral("人均面积不能小于%1m²").arg(1.0 / kRulePersonsPerAreaMax));
    return std::nullopt;
}

// Outdoor air changes an hour of the room with the persons per m² given; none without a volume.
std::optional<double> OutdoorAirChanges(const CRoom& room, double area, double persons)
{
    if (area <= 0 || room.Height <= 0)
        return std::nullopt;
    return CRoom::OutdoorAirVolumeOf(room.InputTypeofOutsideAirSupply, room.OutsideAirSupply, persons, area,
                                     room.Height) /
           (area * room.Height);
}

std::optional<CInvalidValue> RuleAirRefusal(int unit, double supply)
{
    if (unit == kUnitAirPerPerson && supply > kRuleAirPerPersonMax)
        return RuleRefuse(kAirCaption, supply, QStringLiteral("每人不能超过%1m³/h").arg(kRuleAirPerPersonMax));
    if (unit == kUnitAirPerArea && supply > kRuleAirPerAreaMax)
        return RuleRefuse(kAirCaption, supply, QStringLiteral("每平方米不能超过%1m³/h").arg(kRuleAirPerAreaMax));
    return std::nullopt;
}
} // namespace

std::optional<CInvalidValue> CValueRules::RoomRefusal(const CRoom& room, EStage stage, bool readsHeight)
{
    const double area = room.FloorArea();
    const bool entered = room.IsLWInputArea == 1;
    // An editor keeps a room whose size is still 0; a tiny one is a slip of the keyboard.
    const bool notEntered = entered ? room.Area == 0 : room.Length == 0 || room.Width == 0;
    if (area < MinRoomArea && !(stage == EStage::Editor && notEntered))
        return RuleRefuse(QStringLiteral("面积"), area,
                      entered ? QStringLiteral("房间面积应不小于%1m²").arg(MinRoomArea)
                              : QStringLiteral("房间面积（长度×宽度）应不小于%1m²").arg(MinRoomArea));
    if (readsHeight && room.Height < MinRoomHeight && !(stage == EStage::Editor && room.Height == 0))
        return RuleRefuse(QStringLiteral("高度"), room.Height, QStringLiteral("房间高度应不小于%1m").arg(MinRoomHeight));

    if (auto refusal = RulePeopleRefusal(room.InputTypeofPeopleDensity, room.PeopleDensity))
        return refusal;
    const double persons = CRoom::PersonsPerAreaOf(room.InputTypeofPeopleDensity, room.PeopleDensity, area);
    if (room.InputTypeofPeopleDensity == kUnitPersonsInRoom && area > 0 && persons > kRulePersonsPerAreaMax)
        return RuleRefuse(kPeopleCaption, room.PeopleDensity,
                          QStringLiteral("%1m²的房间每平方米不能多于%2人").arg(RuleRounded(area)).arg(kRulePersonsPerAreaMax));
    if (auto refusal = RuleAirRefusal(room.InputTypeofOutsideAirSupply, room.OutsideAirSupply))
        return refusal;
    if (const auto changes = OutdoorAirChanges(room, area, persons); changes && *changes > kOutdoorAirChangesMax)
        return RuleRefuse(kAirCaption, room.OutsideAirSupply,
                          QStringLiteral("相当于每小时换气%1次，不能超过%2次")
                              .arg(RuleRounded(*changes))
                              .arg(kOutdoorAirChangesMax));
    return std::nullopt;
}

std::optional<CInvalidValue> CValueRules::UseRefusal(int peopleUnit, double people, int airUnit, double air)
{
    if (auto refusal = RulePeopleRefusal(peopleUnit, people))
        return refusal;
    return RuleAirRefusal(airUnit, air);
}

std::optional<CInvalidValue> CValueRules::WeatherRefusal(const SDesignWeather& weather)
{
    // A comparison with a value not given (NaN) is false: nothing is refused for it.
    if (weather.SummerWetBulb > weather.SummerDryBulb)
        return RuleRefuse(QStringLiteral("夏季空调室外湿球温度"), weather.SummerWetBulb,
                          QStringLiteral("湿球温度不能高于干球温度%1℃").arg(RuleNumber(weather.SummerDryBulb)));
    if (weather.SummerDailyMean > weather.SummerDryBulb)
        return RuleRefuse(QStringLiteral("夏季空调室外日平均温度"), weather.SummerDailyMean,
                          QStringLiteral("日平均温度不能高于夏季空调室外干球温度%1℃（日较差不能为负）")
                              .arg(RuleNumber(weather.SummerDryBulb)));
    if (weather.WinterAirConditioningDryBulb > weather.WinterHeatingDryBulb)
        return RuleRefuse(QStringLiteral("冬季空调室外设计干球温度"), weather.WinterAirConditioningDryBulb,
                          QStringLiteral("不能高于冬季室外供暖计算干球温度%1℃")
                              .arg(RuleNumber(weather.WinterHeatingDryBulb)));
    return std::nullopt;
}

CValueRules::SRoomSpace CValueRules::SpaceOf(const CElementBase& element)
{
    SRoomSpace space;
    const auto* room = dynamic_cast<const CRoom*>(&element);
    if (!room && element.Node)
        room = dynamic_cast<const CRoom*>(element.Node->AncestorElement(CRoom::TypeCode));
    if (room) {
        space.Floor = room->FloorArea();
        space.Height = room->Height;
    }
    if (element.Node)
        if (const auto* storey = dynamic_cast<const CStorey*>(element.Node->AncestorElement(CStorey::TypeCode)))
            space.Height = std::max(space.Height, storey->StoreyHeight);
    return space;
}

namespace {
// Why a power, W, or with perArea W per m² of floor, exceeds the bound of its kind per m² of the
// room's floor; none when it does not.
std::optional<QString> PowerReason(double power, bool perArea, double floor, const char* boundColumn)
{
    const double bound = CFieldRanges::Find(QString::fromLatin1(boundColumn))->Max;
    if (perArea)
        return power > bound ? std::optional(QStringLiteral("每平方米地面不能超过%1W").arg(RulePlain(bound)))
                             : std::nullopt;
    if (floor <= 0 || power / floor <= bound)
        return std::nullopt;
    return QStringLiteral("相当于每平方米地面%1W（房间地面%2m²），不能超过%3W")
        .arg(RulePlain(power / floor), RulePlain(floor), RulePlain(bound));
}

std::optional<CInvalidValue> PowerRefusal(const QString& caption, double power, bool perArea, double floor,
                                          const char* boundColumn = "PowerPerArea")
{
    if (auto reason = PowerReason(power, perArea, floor, boundColumn))
        return RuleRefuse(caption, power, *reason);
    return std::nullopt;
}

std::optional<CInvalidValue> LoadRefusal(const CElementBase& element, double floor)
{
    const QString power = CFieldRanges::CaptionOf(QStringLiteral("Power"));
    if (const auto* e = dynamic_cast<const CHeatingEquipment*>(&element))
        return PowerRefusal(power, e->Power, e->TypeP != 0, floor);
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        return PowerRefusal(power, e->Power, e->TypeP != 0, floor);
    if (const auto* e = dynamic_cast<const CElectronicEquipment*>(&element)) {
        // Only what the chosen method reads: the page shows no other value.
        constexpr int kDirectLoad = 2, kOffice = 3;
        if (e->EleCatMethod == kDirectLoad)
            return PowerRefusal(CFieldRanges::CaptionOf(QStringLiteral("HeatRelease")), e->HeatRelease,
                                e->HeatReleaseUnit != 0, floor);
        return e->EleCatMethod == kOffice ? std::nullopt : PowerRefusal(power, e->Power, e->TypeP != 0, floor);
    }
    if (const auto* e = dynamic_cast<const CLighting*>(&element))
        return PowerRefusal(QStringLiteral("照明功率之和"),
                            e->LampPower + e->ConcealedFluorescencePower + e->ExposedFluorescencePower_Inside +
                                e->ExposedFluorescencePower_Outside,
                            false, floor, "LightingPerArea");
    if (const auto* e = dynamic_cast<const CFood*>(&element)) {
        const double burnt = e->Chemistry_Max_Value * e->Chemistry_Heat_Value / kKilojoulesPerHourPerWatt;
        if (auto reason = PowerReason(burnt, false, floor, "PowerPerArea"))
            return RuleRefuse(CFieldRanges::CaptionOf(QStringLiteral("Chemistry_Max_Value")), e->Chemistry_Max_Value,
                              QStringLiteral("以热值%1kJ/m³燃烧，").arg(RuleNumber(e->Chemistry_Heat_Value)) + *reason);
        return std::nullopt;
    }
    if (const auto* e = dynamic_cast<const COthers*>(&element)) {
        const std::pair<const char*, double> heats[] = {
            {"HeatConsumption_Water", e->HeatConsumption_Water},
            {"HeatConsumption_ColdObject", e->HeatConsumption_ColdObject},
            {"HeatConsumption_Ventilation", e->HeatConsumption_Ventilation},
            {"HeatConsumption_Other", e->HeatConsumption_Other},
            {"HeatEmission_Equipment", e->HeatEmission_Equipment},
            {"HeatEmission_HotDuct", e->HeatEmission_HotDuct},
            {"HeatEmission_HotObject", e->HeatEmission_HotObject},
            {"HeatEmission_Other", e->HeatEmission_Other},
        };
        for (const auto& [column, heat] : heats)
            if (auto refusal = PowerRefusal(CFieldRanges::CaptionOf(QString::fromLatin1(column)), heat, false, floor))
                return refusal;
    }
    return std::nullopt;
}

bool IsWall(int type)
{
    constexpr int kWalls[] = {9, 12, 13, 24, 29}; // outside, curtain, inside, gap and basement walls
    return std::find(std::begin(kWalls), std::end(kWalls), type) != std::end(kWalls);
}

bool IsSlab(int type)
{
    constexpr int kSlabs[] = {16, 19, 21, 22, 23}; // ceiling, blind storey, floor, ground, projection floor
    return std::find(std::begin(kSlabs), std::end(kSlabs), type) != std::end(kSlabs);
}

std::optional<CInvalidValue> EnvelopeRefusal(const CEnvelopeElement& element, const CValueRules::SRoomSpace& room)
{
    if (room.Floor <= 0)
        return std::nullopt;
    const double area = CValueRules::OpeningArea(element);
    const QString caption = QStringLiteral("面积");
    if (IsWall(element.Type())) {
        if (room.Height <= 0)
            return std::nullopt;
        const double walls = 2 * (room.Floor / kNarrowestRoom + kNarrowestRoom) * room.Height;
        if (area <= walls * (1 + kSizeTolerance))
            return std::nullopt;
        return RuleRefuse(caption, area,
                          QStringLiteral("大于地面%1m²、高%2m的房间所能容纳的墙面积%3m²")
                              .arg(RulePlain(room.Floor), RulePlain(room.Height), RulePlain(walls)));
    }
    double tilt = 0;
    if (const auto* roof = dynamic_cast<const CRoof*>(&element))
        tilt = roof->Obliquity;
    else if (const auto* glass = dynamic_cast<const CGlassRoof*>(&element))
        tilt = glass->Obliquity;
    else if (!IsSlab(element.Type()))
        return std::nullopt;
    const double plan = area * std::abs(std::cos(tilt * M_PI / 180));
    if (plan <= kSlabPerFloorMax * room.Floor * (1 + kSizeTolerance))
        return std::nullopt;
    return RuleRefuse(caption, area,
                      (tilt != 0 ? QStringLiteral("其水平投影%1m²").arg(RulePlain(plan)) : QString()) +
                          QStringLiteral("大于所在房间地面%1m²的%2倍").arg(RulePlain(room.Floor)).arg(kSlabPerFloorMax));
}
} // namespace

std::optional<CInvalidValue> CValueRules::UsePowerRefusal(const QString& caption, int unit, double power)
{
    return PowerRefusal(caption, power, unit != 0, 0);
}

std::optional<CInvalidValue> CValueRules::ElementRefusal(const CElementBase& element, const SRoomSpace& room)
{
    if (const auto* envelope = dynamic_cast<const CEnvelopeElement*>(&element))
        return EnvelopeRefusal(*envelope, room);
    return LoadRefusal(element, room.Floor);
}

std::optional<CInvalidValue> CValueRules::OpeningsRefusal(const QString& holder, double holderArea,
                                                          double openingsArea)
{
    // Sizes typed to the centimetre may add up a hair above the wall they fill.
    constexpr double kTolerance = 1e-6;
    if (openingsArea <= holderArea * (1 + kTolerance) + kTolerance)
        return std::nullopt;
    return CInvalidValue(QString(), QStringLiteral("门窗面积之和"), RuleRounded(openingsArea),
                         QStringLiteral("大于%1的面积%2m²").arg(holder, RuleRounded(holderArea)));
}

double CValueRules::OpeningArea(const CEnvelopeElement& opening)
{
    bool whole = false;
    const int quantity = opening.GetAttribute(QStringLiteral("Quantity")).toInt(&whole);
    return opening.SizedArea() * (whole ? quantity : 1);
}

QStringList CValueRules::RoomUnusual(const CRoom& room)
{
    QStringList texts;
    const double area = room.FloorArea();
    const double persons = CRoom::PersonsPerAreaOf(room.InputTypeofPeopleDensity, room.PeopleDensity, area);
    if (persons > kRulePersonsPerAreaUsual)
        texts << QStringLiteral("人员密度相当于每平方米%1人，不常见（常见不超过%2人），请确认")
                     .arg(RuleRounded(persons))
                     .arg(kRulePersonsPerAreaUsual);
    if (const auto changes = OutdoorAirChanges(room, area, persons); changes && *changes > kOutdoorAirChangesUsual)
        texts << QStringLiteral("新风量相当于每小时换气%1次，不常见（常见不超过%2次），请确认")
                     .arg(RuleRounded(*changes))
                     .arg(kOutdoorAirChangesUsual);
    return texts;
}

QStringList CValueRules::RoomAgainstWeather(const CRoom& room, double summerDryBulb, double winterHeatingDryBulb)
{
    QStringList texts;
    if (room.ACRoomQuantity == 1 && room.SummerACTemperature > summerDryBulb)
        texts << QStringLiteral("夏季空调设计温度%1℃高于夏季空调室外计算干球温度%2℃，请确认")
                     .arg(RuleNumber(room.SummerACTemperature), RuleNumber(summerDryBulb));
    if (room.HLRoomQuantity == 1 && room.WinterHeatingTemperature < winterHeatingDryBulb)
        texts << QStringLiteral("冬季采暖设计温度%1℃低于冬季室外供暖计算干球温度%2℃，请确认")
                     .arg(RuleNumber(room.WinterHeatingTemperature), RuleNumber(winterHeatingDryBulb));
    return texts;
}
