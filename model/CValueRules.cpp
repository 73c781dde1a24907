#include "model/CValueRules.h"

#include "model/CFieldRanges.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/ValueRuleText.h"

#include <algorithm>
#include <cmath>

using namespace ValueRuleText;

namespace {
constexpr int kUnitPersonsPerArea = 0, kUnitAreaPerPerson = 1, kUnitPersonsInRoom = 2;
constexpr int kUnitAirPerPerson = 0, kUnitAirPerArea = 1;
// The densest rows of the room-use tables (audience halls, waiting halls) hold 1 to 2 persons per m².
constexpr double kRulePersonsPerAreaMax = CValueRules::MaxPersonsPerArea, kRulePersonsPerAreaUsual = 2;
// Outdoor air changing a room's air more than 100 times an hour is beyond even rooms run on
// outdoor air alone (operating rooms, laboratories: some tens); the standards' rates for people
// give rooms of usual height a few changes an hour.
constexpr double kOutdoorAirChangesMax = 100, kOutdoorAirChangesUsual = 10;
// Without a room's volume: a person's supply of 1000 m³/h, or 300 m³/h per m² (100 changes of a
// room 3 m high), is beyond any requirement.
constexpr double kRuleAirPerPersonMax = 1000, kRuleAirPerAreaMax = 300;

// The design day of GB 50736 (the calculation library's): its peak, the design dry bulb, lies 0.52
// daily ranges above its mean, and the standard derives the range from the two so. The published
// values, to 0.1 ℃ and 0.1 K, give a range within 0.25 K of the one the two temperatures give. A
// design dry bulb raised a few kelvin for safety leaves the range some kelvin off: doubtful. A range
// more than twice or less than half the one the temperatures give (and 2 K off it), or temperatures
// that give a range beyond the largest any place has, make a design day no place has.
constexpr double kDesignDayPeakPerRange = 0.52;
constexpr double kRangeSlack = 0.5, kRangeFactorMax = 2, kRangeMissMin = 2; // K, -, K

// The daily range the design dry bulb and the daily mean give, K; NaN where one is not given.
double DesignDayRange(const CValueRules::SDesignWeather& weather)
{
    return (weather.SummerDryBulb - weather.SummerDailyMean) / kDesignDayPeakPerRange;
}

// Whether a is more than b as the typed decimals are: a difference the arithmetic of the range
// leaves (0.52 has no exact binary value) decides nothing. False where either is not given.
bool MoreThan(double a, double b)
{
    return a - b > 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

QString DesignDayText(const CValueRules::SDesignWeather& weather)
{
    return QStringLiteral("与夏季空调室外干球温度%1℃和日平均温度%2℃不符：设计日的最高温度比日平均温度高%3倍日较差，"
                          "日较差应约为%4K")
        .arg(Number(weather.SummerDryBulb), Number(weather.SummerDailyMean))
        .arg(kDesignDayPeakPerRange)
        .arg(Plain(DesignDayRange(weather)));
}

const QString kPeopleCaption = QStringLiteral("人员密度");
const QString kDinersCaption = QStringLiteral("就餐人数密度");
const QString kAirCaption = QStringLiteral("新风量");

// People per unit where the unit alone bounds them.
std::optional<CInvalidValue> RulePeopleRefusal(int unit, double density)
{
    if (unit == kUnitPersonsPerArea && density > kRulePersonsPerAreaMax)
        return Refuse(kPeopleCaption, density, QStringLiteral("每平方米不能多于%1人").arg(kRulePersonsPerAreaMax));
    if (unit == kUnitAreaPerPerson && density > 0 && density < 1.0 / kRulePersonsPerAreaMax)
        return Refuse(kPeopleCaption, density, QStringLiteral("人均面积不能小于%1m²").arg(1.0 / kRulePersonsPerAreaMax));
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
        return Refuse(kAirCaption, supply, QStringLiteral("每人不能超过%1m³/h").arg(kRuleAirPerPersonMax));
    if (unit == kUnitAirPerArea && supply > kRuleAirPerAreaMax)
        return Refuse(kAirCaption, supply, QStringLiteral("每平方米不能超过%1m³/h").arg(kRuleAirPerAreaMax));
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
        return Refuse(QStringLiteral("面积"), area,
                      entered ? QStringLiteral("房间面积应不小于%1m²").arg(MinRoomArea)
                              : QStringLiteral("房间面积（长度×宽度）应不小于%1m²").arg(MinRoomArea));
    if (readsHeight && room.Height < MinRoomHeight && !(stage == EStage::Editor && room.Height == 0))
        return Refuse(QStringLiteral("高度"), room.Height, QStringLiteral("房间高度应不小于%1m").arg(MinRoomHeight));

    if (auto refusal = RulePeopleRefusal(room.InputTypeofPeopleDensity, room.PeopleDensity))
        return refusal;
    const double persons = CRoom::PersonsPerAreaOf(room.InputTypeofPeopleDensity, room.PeopleDensity, area);
    if (room.InputTypeofPeopleDensity == kUnitPersonsInRoom && area > 0 && persons > kRulePersonsPerAreaMax)
        return Refuse(kPeopleCaption, room.PeopleDensity,
                          QStringLiteral("%1m²的房间每平方米不能多于%2人").arg(Rounded(area)).arg(kRulePersonsPerAreaMax));
    if (auto refusal = RuleAirRefusal(room.InputTypeofOutsideAirSupply, room.OutsideAirSupply))
        return refusal;
    if (const auto changes = OutdoorAirChanges(room, area, persons); changes && *changes > kOutdoorAirChangesMax)
        return Refuse(kAirCaption, room.OutsideAirSupply,
                          QStringLiteral("相当于每小时换气%1次，不能超过%2次")
                              .arg(Rounded(*changes))
                              .arg(kOutdoorAirChangesMax));
    return std::nullopt;
}

std::optional<CInvalidValue> CValueRules::UseRefusal(int peopleUnit, double people, int airUnit, double air,
                                                     double dinersPerArea)
{
    if (auto refusal = RulePeopleRefusal(peopleUnit, people))
        return refusal;
    // A count per room says nothing per m²: its diners are held by the room that takes the use.
    const double persons = peopleUnit == kUnitPersonsInRoom ? 0.0 : CRoom::PersonsPerAreaOf(peopleUnit, people, 1.0);
    if (dinersPerArea > 0 && dinersPerArea + persons > kRulePersonsPerAreaMax * (1 + 1e-9)) {
        const QString bound = QStringLiteral("每平方米不能多于%1人").arg(kRulePersonsPerAreaMax);
        return Refuse(kDinersCaption, dinersPerArea,
                      persons > 0 ? QStringLiteral("与人员密度每平方米%1人合计%2人，%3")
                                        .arg(Rounded(persons), Rounded(dinersPerArea + persons), bound)
                                  : bound);
    }
    return RuleAirRefusal(airUnit, air);
}

std::optional<CInvalidValue> CValueRules::WeatherRefusal(const SDesignWeather& weather)
{
    // A comparison with a value not given (NaN) is false: nothing is refused for it.
    if (weather.SummerWetBulb > weather.SummerDryBulb)
        return Refuse(QStringLiteral("夏季空调室外湿球温度"), weather.SummerWetBulb,
                          QStringLiteral("湿球温度不能高于干球温度%1℃").arg(Number(weather.SummerDryBulb)));
    if (weather.SummerDailyMean > weather.SummerDryBulb)
        return Refuse(QStringLiteral("夏季空调室外日平均温度"), weather.SummerDailyMean,
                          QStringLiteral("日平均温度不能高于夏季空调室外干球温度%1℃（日较差不能为负）")
                              .arg(Number(weather.SummerDryBulb)));
    if (weather.WinterAirConditioningDryBulb > weather.WinterHeatingDryBulb)
        return Refuse(QStringLiteral("冬季空调室外设计干球温度"), weather.WinterAirConditioningDryBulb,
                          QStringLiteral("不能高于冬季室外供暖计算干球温度%1℃")
                              .arg(Number(weather.WinterHeatingDryBulb)));
    // A comparison with a value not given (NaN) is false here too.
    const double range = DesignDayRange(weather);
    const bool rangeOff = MoreThan(std::abs(range - weather.SummerRange), kRangeMissMin) &&
                          (MoreThan(range, kRangeFactorMax * weather.SummerRange) ||
                           MoreThan(weather.SummerRange, range * kRangeFactorMax));
    if (rangeOff || MoreThan(range, CFieldRanges::Find(QStringLiteral("SummerTemperatueRange"))->Max))
        return Refuse(QStringLiteral("夏季计算日较差"), weather.SummerRange, DesignDayText(weather));
    return std::nullopt;
}

CValueRules::SDesignWeather CValueRules::SDesignWeather::FromColumns(
    const std::function<double(const char* column)>& valueOf)
{
    return {valueOf("SummerAirConditioningDesignDrybulbTemperature"),
            valueOf("SummerAirConditioningDesignWetbulbTemperature"),
            valueOf("SummerAirConditioningDailyAverageDesignDrybulbTemperature"),
            valueOf("WinterHeatingDesignDrybulbTemperature"),
            valueOf("WinterAirConditioningDesignDrybulbTemperature"),
            valueOf("SummerTemperatueRange")};
}

QStringList CValueRules::WeatherUnusual(const SDesignWeather& weather)
{
    QStringList texts;
    if (MoreThan(std::abs(DesignDayRange(weather) - weather.SummerRange), kRangeSlack))
        texts << QStringLiteral("夏季计算日较差%1K%2，请确认").arg(Number(weather.SummerRange), DesignDayText(weather));
    return texts;
}

std::optional<CInvalidValue> CValueRules::OpeningsRefusal(const QString& holder, double holderArea,
                                                          double openingsArea)
{
    // Sizes typed to the centimetre may add up a hair above the wall they fill.
    constexpr double kTolerance = 1e-6;
    if (openingsArea <= holderArea * (1 + kTolerance) + kTolerance)
        return std::nullopt;
    return CInvalidValue(QString(), QStringLiteral("门窗面积之和"), Rounded(openingsArea),
                         QStringLiteral("大于%1的面积%2m²").arg(holder, Rounded(holderArea)));
}

QStringList CValueRules::RoomUnusual(const CRoom& room)
{
    QStringList texts;
    if (room.Node)
        if (const auto* storey = dynamic_cast<const CStorey*>(room.Node->AncestorElement(CStorey::TypeCode));
            storey && storey->StoreyHeight > 0 && room.Height > storey->StoreyHeight)
            texts << QStringLiteral("房间高度%1m高于所在楼层的层高%2m，请确认")
                         .arg(Number(room.Height), Number(storey->StoreyHeight));
    const double area = room.FloorArea();
    const double persons = CRoom::PersonsPerAreaOf(room.InputTypeofPeopleDensity, room.PeopleDensity, area);
    if (persons > kRulePersonsPerAreaUsual)
        texts << QStringLiteral("人员密度相当于每平方米%1人，不常见（常见不超过%2人），请确认")
                     .arg(Rounded(persons))
                     .arg(kRulePersonsPerAreaUsual);
    if (const auto changes = OutdoorAirChanges(room, area, persons); changes && *changes > kOutdoorAirChangesUsual)
        texts << QStringLiteral("新风量相当于每小时换气%1次，不常见（常见不超过%2次），请确认")
                     .arg(Rounded(*changes))
                     .arg(kOutdoorAirChangesUsual);
    return texts;
}

QStringList CValueRules::RoomAgainstWeather(const CRoom& room, double summerDryBulb, double winterHeatingDryBulb)
{
    QStringList texts;
    if (room.ACRoomQuantity == 1 && room.SummerACTemperature > summerDryBulb)
        texts << QStringLiteral("夏季空调设计温度%1℃高于夏季空调室外计算干球温度%2℃，请确认")
                     .arg(Number(room.SummerACTemperature), Number(summerDryBulb));
    if (room.HLRoomQuantity == 1 && room.WinterHeatingTemperature < winterHeatingDryBulb)
        texts << QStringLiteral("冬季采暖设计温度%1℃低于冬季室外供暖计算干球温度%2℃，请确认")
                     .arg(Number(room.WinterHeatingTemperature), Number(winterHeatingDryBulb));
    return texts;
}
