// The rules that hold a room's elements to the room: the heat of its sources per m² of floor, its
// envelope against its floor and sides.
#include "model/CValueRules.h"

#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CEnvelopeElement.h"
#include "model/CEvaporating.h"
#include "model/CFood.h"
#include "model/CGlassRoof.h"
#include "model/CHeatingEquipment.h"
#include "model/CLighting.h"
#include "model/COthers.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CStorey.h"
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

// A wall's length is measured to the outer faces of the walls at its ends (the usual rule of
// heat-loss calculations), the room's sides often between wall axes or clear: each side of the room
// may count up to 2 m more, for walls up to 1 m thick at both corners.
constexpr double kWallSideAllowance = 2;
// A wall higher than twice its room is no wall of it, whatever the storey; one higher than the room
// is doubtful (a gable, a parapet counted in).
constexpr double kWallHeightPerRoomMax = 2;
// A slab of a room, or the plan of its roof, measured to the wall axes is at most half as large
// again as the floor of a usual room; a small room's slab measured to the outer faces of walls
// 0.5 m thick may be larger still. Without the room's sides (a room of any shape entered by its
// area), twice the floor is beyond any.
constexpr double kSlabPerFloorMax = 1.5;
constexpr double kSlabWallThickness = 0.5;
constexpr double kSlabPerFloorMaxAnyShape = 2;
// Sizes worked out (an area times the cosine of a slope) may come out a hair above what they equal.
constexpr double kSizeTolerance = 1e-9;
// A room entered by its area and never traced shows no shape. It may be a corridor or a shaft, so
// only what no room of its floor holds is refused: a strip half a metre wide, the narrowest a room
// is. What a square of its floor would not hold is only warned about.
constexpr double kNarrowestRoom = 0.5;
enum class Shapeless { Strip, Square };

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
        return SPowerShare{&kind, caption, value, perArea, value, QString()};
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

// What the floor bounds of a source other than its heat: a motor's efficiency where the location
// reads it, the diners at a room's tables, the water surface that lies on its floor.
std::optional<CInvalidValue> SourceRefusal(const CElementBase& element, double floor)
{
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        if (MotorLocation(e->EquipmentLocation) != kMachineOnly && e->ElectromotorEfficient > 0 &&
            e->ElectromotorEfficient < kMotorEfficiencyMin)
            return Refuse(CFieldRanges::CaptionOf(QStringLiteral("ElectromotorEfficient")), e->ElectromotorEfficient,
                          QStringLiteral("电动机的效率不低于%1").arg(kMotorEfficiencyMin));
    if (floor <= 0)
        return std::nullopt;
    if (const auto* e = dynamic_cast<const CFood*>(&element);
        e && e->PeopleQuantity > CValueRules::MaxPersonsPerArea * floor)
        return Refuse(CFieldRanges::CaptionOf(QStringLiteral("PeopleQuantity")), e->PeopleQuantity,
                      QStringLiteral("%1m²的房间每平方米不能多于%2人").arg(Plain(floor)).arg(CValueRules::MaxPersonsPerArea));
    if (const auto* e = dynamic_cast<const CEvaporating*>(&element); e && e->SurfaceArea > floor * (1 + kSizeTolerance))
        return Refuse(CFieldRanges::CaptionOf(QStringLiteral("SurfaceArea")), e->SurfaceArea,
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

std::optional<CInvalidValue> LoadRefusal(const CElementBase& element, double floor)
{
    if (auto refusal = SourceRefusal(element, floor))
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

// The heat of each kind of the room's sources together, W per m² of floor.
std::map<const SPowerKind*, double> PowerTotals(const std::vector<const CElementBase*>& elements,
                                                double floor)
{
    std::map<const SPowerKind*, double> totals;
    for (const CElementBase* element : elements)
        for (const SPowerShare& share : PowerShares(*element))
            if (const auto perFloor = PerFloor(share, floor))
                totals[share.Kind] += *perFloor;
    return totals;
}

// ---- Envelope ------------------------------------------------------------------------------------

bool IsWall(int type)
{
    constexpr int kWalls[] = {9, 12, 13, 24, 29}; // outside, curtain, inside, gap and basement walls
    return std::find(std::begin(kWalls), std::end(kWalls), type) != std::end(kWalls);
}

// Walls that face the outside or the ground: every kind but the inside wall.
bool IsOutsideWall(int type)
{
    return IsWall(type) && type != 13;
}

// Ceilings, blind storeys, roofs and glass roofs above the room; floors, ground and projecting
// floors below it.
bool IsSlabAbove(int type)
{
    return type == 16 || type == 17 || type == 19 || type == 20;
}

bool IsSlabBelow(int type)
{
    return type == 21 || type == 22 || type == 23;
}

bool HasSides(const CValueRules::SRoomSpace& room)
{
    return room.Length > 0 && room.Width > 0;
}

bool HasOutline(const CValueRules::SRoomSpace& room)
{
    return room.OutlinePerimeter > 0 && room.OutlineCorners > 0;
}

bool IsShapeless(const CValueRules::SRoomSpace& room)
{
    return !HasSides(room) && !HasOutline(room);
}

// The sides of a shapeless room taken as shape says, m.
double ShapelessLong(const CValueRules::SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? room.Floor / kNarrowestRoom : std::sqrt(room.Floor);
}

double ShapelessShort(const CValueRules::SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? kNarrowestRoom : std::sqrt(room.Floor);
}

// The length of the room's walls all round, m, each side taken longer by the corner allowance: of
// its sides, of the outline traced for it, or of a room of its floor shaped as shape says.
double WallRound(const CValueRules::SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return 2 * (room.Length + room.Width) + 4 * kWallSideAllowance;
    if (HasOutline(room))
        return room.OutlinePerimeter + room.OutlineCorners * kWallSideAllowance;
    return 2 * (ShapelessLong(room, shape) + ShapelessShort(room, shape)) + 4 * kWallSideAllowance;
}

// The most the walls facing one way may measure together, m: the room's longest side and the
// corner allowance; without sides half the walls all round, since the walls facing one way are met
// by as long a run of the others as an outline of any shape closes.
double FacingMax(const CValueRules::SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return std::max(room.Length, room.Width) + kWallSideAllowance;
    if (IsShapeless(room))
        return ShapelessLong(room, shape) + kWallSideAllowance;
    return WallRound(room) / 2;
}

// The room as a refusal names it: "长6m、宽6m", "地面20m²、描图轮廓周长18m", "地面20m²（按宽0.5m的狭长房间计）"
// or "地面20m²（按正方形计）".
QString RoomText(const CValueRules::SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return QStringLiteral("长%1m、宽%2m").arg(Plain(room.Length), Plain(room.Width));
    if (HasOutline(room))
        return QStringLiteral("地面%1m²、描图轮廓周长%2m").arg(Plain(room.Floor), Plain(room.OutlinePerimeter));
    if (shape == Shapeless::Strip)
        return QStringLiteral("地面%1m²（按宽%2m的狭长房间计）").arg(Plain(room.Floor), Plain(kNarrowestRoom));
    return QStringLiteral("地面%1m²（按正方形计）").arg(Plain(room.Floor));
}

QString SidesNote(const CValueRules::SRoomSpace& room)
{
    return QStringLiteral("（%1各加%2m，计入墙角的墙厚）")
        .arg(HasOutline(room) && !HasSides(room) ? QStringLiteral("每边") : QStringLiteral("四边"),
             Plain(kWallSideAllowance));
}

// "大于长6m、宽6m的房间四周高3.3m的墙面积105.6m²（…）".
QString WallAreaReason(const CValueRules::SRoomSpace& room, double walls, Shapeless shape = Shapeless::Strip)
{
    return QStringLiteral("大于%1的房间四周高%2m的墙面积%3m²%4")
        .arg(RoomText(room, shape), Plain(room.WallReach), Plain(walls), SidesNote(room));
}

QString FacingReason(const CValueRules::SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room) || IsShapeless(room))
        return QStringLiteral("大于%1的房间最长的边%2m（加%3m，计入墙角的墙厚）")
            .arg(RoomText(room, shape),
                 Plain(HasSides(room) ? std::max(room.Length, room.Width) : ShapelessLong(room, shape)),
                 Plain(kWallSideAllowance));
    return QStringLiteral("大于%1的房间四周的墙长%2m%3的一半")
        .arg(RoomText(room), Plain(WallRound(room)), SidesNote(room));
}

// The way an outside or curtain wall faces, its direction (1 south … 8 south-east) and deviation;
// none for a wall of no one facing (a horizontal one, the other kinds).
std::optional<std::pair<int, double>> FacingOf(const CEnvelopeElement& wall)
{
    constexpr int kOutsideWall = 9, kCurtainWall = 12;
    if (wall.Type() != kOutsideWall && wall.Type() != kCurtainWall)
        return std::nullopt;
    const int direction = wall.GetAttribute(QStringLiteral("Direction")).toInt();
    if (direction < 1 || direction > 8)
        return std::nullopt;
    return std::pair(direction, wall.GetAttribute(QStringLiteral("Direction_Angle")).toDouble());
}

QString FacingText(const std::pair<int, double>& facing)
{
    static const char* const kNames[] = {"", "南", "西南", "西", "西北", "北", "东北", "东", "东南"};
    const QString name = QString::fromUtf8(kNames[facing.first]);
    return facing.second == 0 ? name : QStringLiteral("%1偏%2°").arg(name, Number(facing.second));
}

std::optional<CInvalidValue> WallRefusal(const CEnvelopeElement& wall, const CValueRules::SRoomSpace& room,
                                         Shapeless shape = Shapeless::Strip)
{
    const double round = WallRound(room, shape);
    if (wall.IsLWInputArea == 0) {
        if (FacingOf(wall) && wall.Length > FacingMax(room, shape) * (1 + kSizeTolerance))
            return Refuse(QStringLiteral("长度"), wall.Length, FacingReason(room, shape));
        if (wall.Length > round * (1 + kSizeTolerance))
            return Refuse(QStringLiteral("长度"), wall.Length,
                          QStringLiteral("大于%1的房间的周长%2m%3")
                              .arg(RoomText(room, shape), Plain(round), SidesNote(room)));
        // A basement wall's height is entered as its width.
        constexpr int kBasementWall = 29;
        if (room.Height > 0 && wall.SecondSize() > kWallHeightPerRoomMax * room.Height * (1 + kSizeTolerance))
            return Refuse(
                wall.Type() == kBasementWall ? QStringLiteral("宽度") : QStringLiteral("高度"),
                wall.SecondSize(),
                QStringLiteral("大于房间高度%1m的%2倍").arg(Plain(room.Height)).arg(kWallHeightPerRoomMax));
    }
    const double area = wall.SizedArea();
    if (room.WallReach > 0 && area > round * room.WallReach * (1 + kSizeTolerance))
        return Refuse(QStringLiteral("面积"), area, WallAreaReason(room, round * room.WallReach, shape));
    // A wall entered by its area is at least as long as that area over the walls' reach.
    if (wall.IsLWInputArea != 0 && room.WallReach > 0 && FacingOf(wall) &&
        area > FacingMax(room, shape) * room.WallReach * (1 + kSizeTolerance))
        return Refuse(QStringLiteral("面积"), area,
                      QStringLiteral("%1上高%2m的墙面积%3m²")
                          .arg(FacingReason(room, shape), Plain(room.WallReach),
                               Plain(FacingMax(room, shape) * room.WallReach)));
    return std::nullopt;
}

// The largest plan a slab of the room can have, m².
double SlabPlanMax(const CValueRules::SRoomSpace& room)
{
    if (!HasSides(room))
        return kSlabPerFloorMaxAnyShape * room.Floor;
    return std::max(kSlabPerFloorMax * room.Floor,
                    (room.Length + 2 * kSlabWallThickness) * (room.Width + 2 * kSlabWallThickness));
}

QString SlabReason(const CValueRules::SRoomSpace& room)
{
    if (!HasSides(room))
        return QStringLiteral("大于所在房间地面%1m²的%2倍")
            .arg(Plain(room.Floor))
            .arg(kSlabPerFloorMaxAnyShape);
    return QStringLiteral("大于%1的房间的楼板所能有的%2m²").arg(RoomText(room), Plain(SlabPlanMax(room)));
}

// The plan of a slab or a sloped roof, m²; none for any other element. Walls and slabs have no
// quantity: each is its sized area.
// The slope of a roof or glass roof from the horizontal, degrees; 0 for any other element.
double Tilt(const CEnvelopeElement& element)
{
    if (const auto* roof = dynamic_cast<const CRoof*>(&element))
        return roof->Obliquity;
    if (const auto* glass = dynamic_cast<const CGlassRoof*>(&element))
        return glass->Obliquity;
    return 0;
}

std::optional<double> SlabPlan(const CEnvelopeElement& element)
{
    const double tilt = Tilt(element);
    if (tilt == 0 && !IsSlabAbove(element.Type()) && !IsSlabBelow(element.Type()))
        return std::nullopt;
    return element.SizedArea() * std::abs(std::cos(tilt * M_PI / 180));
}

std::optional<CInvalidValue> EnvelopeRefusal(const CEnvelopeElement& element,
                                             const CValueRules::SRoomSpace& room)
{
    if (room.Floor <= 0)
        return std::nullopt;
    if (IsWall(element.Type()))
        return WallRefusal(element, room);
    const auto plan = SlabPlan(element);
    if (!plan)
        return std::nullopt;
    const double area = element.SizedArea();
    if (*plan <= SlabPlanMax(room) * (1 + kSizeTolerance)) {
        // A steep roof rises as walls do: no larger seen from the side than the room's walls all
        // round, however small its plan (a roof at 90° has none).
        const double elevation = area * std::abs(std::sin(Tilt(element) * M_PI / 180));
        if (room.WallReach <= 0 || elevation <= WallRound(room) * room.WallReach * (1 + kSizeTolerance))
            return std::nullopt;
        return Refuse(QStringLiteral("面积"), area,
                      QStringLiteral("其竖直投影%1m²").arg(Plain(elevation)) +
                          WallAreaReason(room, WallRound(room) * room.WallReach));
    }
    return Refuse(QStringLiteral("面积"), area,
                  (*plan < area ? QStringLiteral("其水平投影%1m²").arg(Plain(*plan)) : QString()) +
                      SlabReason(room));
}

const CEnvelopeElement* AsEnvelope(const CElementBase* element)
{
    return dynamic_cast<const CEnvelopeElement*>(element);
}
} // namespace

CValueRules::SRoomSpace CValueRules::SpaceOf(const CElementBase& element)
{
    SRoomSpace space;
    const auto* room = dynamic_cast<const CRoom*>(&element);
    if (!room && element.Node)
        room = dynamic_cast<const CRoom*>(element.Node->AncestorElement(CRoom::TypeCode));
    if (!room)
        return space;
    space.Floor = room->FloorArea();
    space.Height = room->Height;
    space.WallReach = room->Height;
    if (const auto* storey =
            element.Node ? dynamic_cast<const CStorey*>(element.Node->AncestorElement(CStorey::TypeCode)) : nullptr)
        space.WallReach =
            std::max(room->Height, std::min(storey->StoreyHeight, kWallHeightPerRoomMax * room->Height));
    if (room->IsLWInputArea != 1) {
        if (room->Length > 0 && room->Width > 0) {
            space.Length = room->Length;
            space.Width = room->Width;
        }
        return space;
    }
    // The outline stands for the room while the room keeps the area it was traced with (stored to
    // two decimals).
    constexpr double kSameArea = 0.005;
    if (const auto outline = CRoomOutlines::Exists() ? CRoomOutlines::Current().Find(room->ID) : std::nullopt;
        outline && std::abs(outline->Area - room->Area) <= kSameArea) {
        space.OutlinePerimeter = outline->Perimeter;
        space.OutlineCorners = outline->Corners;
    }
    return space;
}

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
    for (const auto& [column, unit] : kUsePowers) {
        const double power = valueOf(column);
        if (auto reason = valueOf(unit) != 0 ? PowerReason(power, true, 0, bound) : std::nullopt)
            return Refuse(CFieldRanges::CaptionOf(QString::fromLatin1(column)), power, *reason);
    }
    return std::nullopt;
}

namespace {
// The outside walls of a room together: those facing one way against its longest side, all of them
// against its walls round.
std::optional<CInvalidValue> WallsTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                  const CValueRules::SRoomSpace& room, Shapeless shape)
{
    if (room.Floor <= 0)
        return std::nullopt;
    // Each wall's length, or for a wall entered by its area the least length it can have.
    std::map<std::pair<int, double>, double> facings;
    std::map<std::pair<int, double>, bool> byArea;
    for (const CElementBase* element : elements)
        if (const auto* wall = AsEnvelope(element); wall && (wall->IsLWInputArea == 0 || room.WallReach > 0))
            if (const auto facing = FacingOf(*wall)) {
                const bool area = wall->IsLWInputArea != 0;
                facings[*facing] += area ? wall->SizedArea() / room.WallReach : wall->Length;
                byArea[*facing] = byArea[*facing] || area;
            }
    for (const auto& [facing, length] : facings)
        if (length > FacingMax(room, shape) * (1 + kSizeTolerance))
            return Refuse(QStringLiteral("房间朝向%1的外墙长度之和%2")
                              .arg(FacingText(facing),
                                   byArea[facing] ? QStringLiteral("（按面积输入的墙以面积除以高%1m计）")
                                                        .arg(Plain(room.WallReach))
                                                  : QString()),
                          length, FacingReason(room, shape));
    if (room.WallReach <= 0)
        return std::nullopt;
    double outside = 0;
    for (const CElementBase* element : elements)
        if (const auto* wall = AsEnvelope(element); wall && IsOutsideWall(wall->Type()))
            outside += wall->SizedArea();
    const double walls = WallRound(room, shape) * room.WallReach;
    if (outside > walls * (1 + kSizeTolerance))
        return Refuse(QStringLiteral("房间的外墙面积之和"), outside, WallAreaReason(room, walls, shape));
    return std::nullopt;
}

// What a shapeless room would refuse were it square, as a doubt: "长度的值“13”大于…，请确认".
QStringList AsSquareDoubt(const std::optional<CInvalidValue>& refusal)
{
    if (!refusal)
        return {};
    QString text = refusal->Message();
    text.replace(QStringLiteral("无效，"), QString());
    return {text + QStringLiteral("，请确认（房间按长和宽输入时按其边长判断）")};
}
} // namespace

std::optional<CInvalidValue> CValueRules::ElementRefusal(const CElementBase& element, const SRoomSpace& room)
{
    if (const auto* envelope = AsEnvelope(&element))
        return EnvelopeRefusal(*envelope, room);
    return LoadRefusal(element, room.Floor);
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
    return WallsTogetherRefusal(elements, room, Shapeless::Strip);
}

QStringList CValueRules::RoomElementsUnusual(const std::vector<const CElementBase*>& elements,
                                             const SRoomSpace& room)
{
    QStringList texts;
    for (const auto& [kind, perFloor] : PowerTotals(elements, room.Floor)) {
        const double usual = BoundOf(*kind).UsualMax;
        if (perFloor > usual)
            texts << QStringLiteral("%1之和相当于每平方米地面%2W，不常见（常见不超过%3W），请确认")
                         .arg(QString::fromUtf8(kind->Total), Beyond(perFloor, usual), Plain(usual));
    }
    if (room.Floor <= 0)
        return texts;
    if (IsShapeless(room) && !RoomElementsRefusal(elements, room))
        texts << AsSquareDoubt(WallsTogetherRefusal(elements, room, Shapeless::Square));
    double walls = 0, above = 0, below = 0;
    for (const CElementBase* element : elements) {
        const auto* envelope = AsEnvelope(element);
        if (!envelope)
            continue;
        if (IsWall(envelope->Type()))
            walls += envelope->SizedArea();
        else if (const auto plan = SlabPlan(*envelope))
            (IsSlabAbove(envelope->Type()) ? above : below) += *plan;
    }
    // Walls together are held to the room as a square: the walls of a strip room are rather warned
    // about than its walls each.
    const Shapeless usual = Shapeless::Square;
    if (room.WallReach > 0 && walls > WallRound(room, usual) * room.WallReach * (1 + kSizeTolerance))
        texts << QStringLiteral("墙面积之和%1m²%2，请确认")
                     .arg(Plain(walls), WallAreaReason(room, WallRound(room, usual) * room.WallReach, usual));
    const double plan = SlabPlanMax(room);
    if (above > plan * (1 + kSizeTolerance))
        texts << QStringLiteral("屋面和顶板的水平投影之和%1m²%2，请确认").arg(Plain(above), SlabReason(room));
    if (below > plan * (1 + kSizeTolerance))
        texts << QStringLiteral("地面和楼板面积之和%1m²%2，请确认").arg(Plain(below), SlabReason(room));
    return texts;
}

QStringList CValueRules::ElementUnusual(const CElementBase& element, const SRoomSpace& room)
{
    const auto* wall = AsEnvelope(&element);
    if (wall && IsWall(wall->Type()) && IsShapeless(room) && !WallRefusal(*wall, room))
        if (auto doubt = AsSquareDoubt(WallRefusal(*wall, room, Shapeless::Square)); !doubt.isEmpty())
            return doubt;
    if (!wall || !IsWall(wall->Type()) || wall->IsLWInputArea != 0 || room.Height <= 0 ||
        wall->SecondSize() <= room.Height * (1 + kSizeTolerance))
        return {};
    return {
        QStringLiteral("墙高%1m高于房间的%2m，请确认").arg(Plain(wall->SecondSize()), Plain(room.Height))};
}

double CValueRules::OpeningArea(const CEnvelopeElement& opening)
{
    bool whole = false;
    const int quantity = opening.GetAttribute(QStringLiteral("Quantity")).toInt(&whole);
    return opening.SizedArea() * (whole ? quantity : 1);
}
