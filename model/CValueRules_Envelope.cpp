// The rules that hold a room's envelope to the room: each element against its floor, height and
// sides, its walls together against the sides they stand round.
#include "model/ValueRuleEnvelope.h"

#include "model/CBuildingRotation.h"
#include "model/CEnvelopeElement.h"
#include "model/CGlassRoof.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CWallFacings.h"
#include "model/ValueRuleText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace ValueRuleText;
using SRoomSpace = CValueRules::SRoomSpace;

namespace {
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
// A roof at 90° is a wall: the cooling counts a roof by its plan, which it has none of, the heating
// by its whole area; a glass roof at 90° is a curtain wall. From 60° on the heating takes a roof's
// facing as a wall's (GB 50736). A steep roof rises above the walls, out of their band of the
// room's height, as high as its slope over the room's breadth takes it: its side view is its plan
// times the tangent of its slope, so the plans of the steep roofs together are held to the room's
// plan, and a roof that would rise above the room higher than any hall is high (CFieldRanges'
// "Height") is refused.
constexpr double kRoofTiltMax = 90;
constexpr double kSteepRoofTilt = 60;
// Sizes worked out (an area times the cosine of a slope) may come out a hair above what they equal.
constexpr double kEnvelopeTolerance = 1e-9;
// A room entered by its area and never traced shows no shape. It may be a corridor or a shaft, so
// only what no room of its floor holds is refused: a strip half a metre wide, the narrowest a room
// is. What a square of its floor would not hold is only warned about.
constexpr double kNarrowestRoom = 0.5;
enum class Shapeless { Strip, Square };
// A wall entered by its area may be of any sizes a wall entered so could have: it is refused only
// where no wall as high as twice the room holds that area along the room, and warned where only a
// wall higher than the room's walls reach does, as a wall entered by its sizes is.
enum class AreaWall { Tallest, RoomHigh };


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

// An outside or curtain wall facing "0-水平" lies flat over the room: it is held with the room's
// plan, as a roof is, and stands round the room with no wall.
bool IsHorizontalWall(const CEnvelopeElement& element)
{
    constexpr int kOutsideWall = 9, kCurtainWall = 12;
    return (element.Type() == kOutsideWall || element.Type() == kCurtainWall) &&
           element.GetAttribute(QStringLiteral("Direction")).toInt() == 0;
}

// A wall that stands round the room.
bool StandsRound(const CEnvelopeElement& element)
{
    return IsWall(element.Type()) && !IsHorizontalWall(element);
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

bool HasSides(const SRoomSpace& room)
{
    return room.Length > 0 && room.Width > 0;
}

bool HasOutline(const SRoomSpace& room)
{
    return room.OutlinePerimeter > 0 && room.OutlineCorners > 0;
}

bool IsShapeless(const SRoomSpace& room)
{
    return !HasSides(room) && !HasOutline(room);
}

// The sides the walls stand round, each with the corner allowance: the room's length and width, or
// the edges of its traced outline; none for a room of no known shape.
std::vector<CWallFacings::SRun> SidesOf(const SRoomSpace& room)
{
    if (HasSides(room)) {
        const double length = room.Length + kWallSideAllowance, width = room.Width + kWallSideAllowance;
        return {{0, length}, {90, width}, {180, length}, {270, width}};
    }
    std::vector<CWallFacings::SRun> sides;
    if (HasOutline(room))
        for (const CRoomOutlines::SEdge& edge : room.OutlineEdges)
            sides.push_back({edge.Azimuth, edge.Length + kWallSideAllowance});
    return sides;
}

// The sides of a shapeless room taken as shape says, m.
double ShapelessLong(const SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? room.Floor / kNarrowestRoom : std::sqrt(room.Floor);
}

double ShapelessShort(const SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? kNarrowestRoom : std::sqrt(room.Floor);
}

// The length of the room's walls all round, m, each side taken longer by the corner allowance: of
// its sides, of the outline traced for it, or of a room of its floor shaped as shape says.
double WallRound(const SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return 2 * (room.Length + room.Width) + 4 * kWallSideAllowance;
    if (HasOutline(room))
        return room.OutlinePerimeter + room.OutlineCorners * kWallSideAllowance;
    return 2 * (ShapelessLong(room, shape) + ShapelessShort(room, shape)) + 4 * kWallSideAllowance;
}

// The most the walls facing one way may measure together, m: the room's longest side and the
// corner allowance; of an outline known by its perimeter alone half the walls all round, since the
// walls facing one way are met by as long a run of the others as an outline of any shape closes.
double FacingMax(const SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return std::max(room.Length, room.Width) + kWallSideAllowance;
    if (IsShapeless(room))
        return ShapelessLong(room, shape) + kWallSideAllowance;
    return WallRound(room) / 2;
}

// The room as a refusal names it: "长6m、宽6m", "地面20m²、描图轮廓周长18m", "地面20m²（按宽0.5m的狭长房间计）"
// or "地面20m²（按正方形计）".
QString RoomText(const SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return QStringLiteral("长%1m、宽%2m").arg(Plain(room.Length), Plain(room.Width));
    if (HasOutline(room))
        return QStringLiteral("地面%1m²、描图轮廓周长%2m").arg(Plain(room.Floor), Plain(room.OutlinePerimeter));
    if (shape == Shapeless::Strip)
        return QStringLiteral("地面%1m²（按宽%2m的狭长房间计）").arg(Plain(room.Floor), Plain(kNarrowestRoom));
    return QStringLiteral("地面%1m²（按正方形计）").arg(Plain(room.Floor));
}

QString SidesNote(const SRoomSpace& room)
{
    return QStringLiteral("（%1各加%2m，计入墙角的墙厚）")
        .arg(HasOutline(room) && !HasSides(room) ? QStringLiteral("每边") : QStringLiteral("四边"),
             Plain(kWallSideAllowance));
}

// "大于长6m、宽6m的房间四周高3.3m的墙面积105.6m²（…）".
QString WallAreaReason(const SRoomSpace& room, double walls, Shapeless shape = Shapeless::Strip)
{
    return QStringLiteral("大于%1的房间四周高%2m的墙面积%3m²%4")
        .arg(RoomText(room, shape), Plain(room.WallReach), Plain(walls), SidesNote(room));
}

QString FacingReason(const SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room) || IsShapeless(room))
        return QStringLiteral("大于%1的房间最长的边%2m（加%3m，计入墙角的墙厚）")
            .arg(RoomText(room, shape),
                 Plain(HasSides(room) ? std::max(room.Length, room.Width) : ShapelessLong(room, shape)),
                 Plain(kWallSideAllowance));
    return QStringLiteral("大于%1的房间四周的墙长%2m%3的一半")
        .arg(RoomText(room), Plain(WallRound(room)), SidesNote(room));
}

// The way an outside or curtain wall faces, degrees clockwise from north; none for a wall of no one
// facing (a horizontal one, the other kinds).
std::optional<double> AzimuthOf(const CEnvelopeElement& wall)
{
    constexpr int kOutsideWall = 9, kCurtainWall = 12;
    if (wall.Type() != kOutsideWall && wall.Type() != kCurtainWall)
        return std::nullopt;
    return CBuildingRotation::Azimuth(wall.GetAttribute(QStringLiteral("Direction")).toInt(),
                                      wall.GetAttribute(QStringLiteral("Direction_Angle")).toDouble());
}

// "南", "南偏0.001°".
QString AzimuthText(double azimuth)
{
    static const char* const kNames[] = {"", "南", "西南", "西", "西北", "北", "东北", "东", "东南"};
    // Turned sides leave the azimuth a hair off what it was typed as.
    constexpr double kShown = 1e6;
    const auto [direction, angle] = CBuildingRotation::FacingOfAzimuth(std::round(azimuth * kShown) / kShown);
    const QString name = QString::fromUtf8(kNames[direction]);
    return angle == 0 ? name : QStringLiteral("%1偏%2°").arg(name, Fixed(angle, 6));
}

// How high a wall entered by its area is taken to be, m; 0 where the room's height is not known.
// As high as the room means as high as its walls reach: measured floor to floor, the storey's.
double AreaWallHeight(const SRoomSpace& room, AreaWall as)
{
    if (as == AreaWall::Tallest)
        return kWallHeightPerRoomMax * room.Height;
    return room.WallReach > 0 ? room.WallReach : room.Height;
}

// A wall's length along the room: as entered, or for a wall entered by its area the least it can
// be at the height taken; none where neither is known.
std::optional<double> RunLength(const CEnvelopeElement& wall, const SRoomSpace& room, AreaWall as)
{
    if (wall.IsLWInputArea == 0)
        return wall.Length;
    if (const double height = AreaWallHeight(room, as); height > 0)
        return wall.SizedArea() / height;
    return std::nullopt;
}

// The outside and curtain walls of a facing, by their length along the room.
struct SFacingRuns
{
    std::vector<CWallFacings::SRun> Runs;
    std::vector<bool> ByArea; // of each run, entered by its area
};

const CEnvelopeElement* AsEnvelope(const CElementBase* element)
{
    return dynamic_cast<const CEnvelopeElement*>(element);
}

SFacingRuns FacingRunsOf(const std::vector<const CElementBase*>& elements, const SRoomSpace& room, AreaWall as)
{
    SFacingRuns runs;
    for (const CElementBase* element : elements)
        if (const auto* wall = AsEnvelope(element))
            if (const auto azimuth = AzimuthOf(*wall))
                if (const auto length = RunLength(*wall, room, as)) {
                    runs.Runs.push_back({*azimuth, *length});
                    runs.ByArea.push_back(wall->IsLWInputArea != 0);
                }
    return runs;
}

// Why walls seen so from one way do not fit the room's sides (the misfit of CWallFacings).
QString MisfitReason(const SRoomSpace& room, const CWallFacings::SMisfit& misfit,
                     const std::vector<CWallFacings::SRun>& walls)
{
    if (HasSides(room)) {
        const double side = misfit.Sides - kWallSideAllowance;
        if (side >= std::max(room.Length, room.Width) - kEnvelopeTolerance)
            return FacingReason(room);
        // The longer side is taken by the walls across, which cannot turn to it as well.
        QString across;
        for (const double turn : {90.0, -90.0})
            if (const double seen = CWallFacings::Across(walls, misfit.WallAzimuth + turn);
                seen > side + kWallSideAllowance)
                across = QStringLiteral("，朝向%1的外墙%2m已沿其长边")
                             .arg(AzimuthText(misfit.WallAzimuth + turn), Rounded(seen));
        return QStringLiteral("大于%1的房间较短的边%2m（加%3m，计入墙角的墙厚）%4")
            .arg(RoomText(room), Plain(side), Plain(kWallSideAllowance), across);
    }
    std::vector<CWallFacings::SRun> edges;
    for (const CRoomOutlines::SEdge& edge : room.OutlineEdges)
        edges.push_back({edge.Azimuth, edge.Length});
    const double turn = std::remainder(misfit.WallAzimuth - misfit.SideAzimuth, 360.0);
    return QStringLiteral("大于%1的房间轮廓%2同一朝向的边%3m（每边加%4m，计入墙角的墙厚，共%5m）")
        .arg(RoomText(room),
             std::abs(turn) < 1e-6 ? QString() : QStringLiteral("转过%1°后").arg(Rounded(turn)),
             Plain(CWallFacings::Across(edges, misfit.SideAzimuth)), Plain(kWallSideAllowance),
             Plain(misfit.Sides));
}

// A wall against the walls the room has round it, its height and, where it faces one way, its side.
std::optional<CInvalidValue> WallRefusal(const CEnvelopeElement& wall, const SRoomSpace& room,
                                         Shapeless shape = Shapeless::Strip, AreaWall as = AreaWall::Tallest)
{
    const double round = WallRound(room, shape);
    const auto azimuth = AzimuthOf(wall);
    const auto length = RunLength(wall, room, as);
    // Where the outline's edges are known the wall is held to those of its facing.
    const std::vector<CWallFacings::SRun> edges = HasSides(room) ? std::vector<CWallFacings::SRun>() : SidesOf(room);
    const auto misfit = azimuth && length && !edges.empty()
                            ? CWallFacings::Misfit({{*azimuth, *length}}, edges)
                            : std::nullopt;
    const bool beyondFacing = edges.empty() ? azimuth && length && *length > FacingMax(room, shape) * (1 + kEnvelopeTolerance)
                                            : misfit.has_value();
    const QString facingReason = misfit ? MisfitReason(room, *misfit, {{*azimuth, *length}}) : FacingReason(room, shape);
    if (wall.IsLWInputArea == 0) {
        if (beyondFacing)
            return Refuse(QStringLiteral("长度"), wall.Length, facingReason);
        if (wall.Length > round * (1 + kEnvelopeTolerance))
            return Refuse(QStringLiteral("长度"), wall.Length,
                          QStringLiteral("大于%1的房间的周长%2m%3")
                              .arg(RoomText(room, shape), Plain(round), SidesNote(room)));
        // A basement wall's height is entered as its width.
        constexpr int kBasementWall = 29;
        if (room.Height > 0 && wall.SecondSize() > kWallHeightPerRoomMax * room.Height * (1 + kEnvelopeTolerance))
            return Refuse(
                wall.Type() == kBasementWall ? QStringLiteral("宽度") : QStringLiteral("高度"),
                wall.SecondSize(),
                QStringLiteral("大于房间高度%1m的%2倍").arg(Plain(room.Height)).arg(kWallHeightPerRoomMax));
    }
    const double area = wall.SizedArea();
    if (room.WallReach > 0 && area > round * room.WallReach * (1 + kEnvelopeTolerance))
        return Refuse(QStringLiteral("面积"), area, WallAreaReason(room, round * room.WallReach, shape));
    if (wall.IsLWInputArea != 0 && beyondFacing) {
        const double height = AreaWallHeight(room, as);
        return Refuse(QStringLiteral("面积"), area,
                      QStringLiteral("%1上高%2m的墙面积%3m²")
                          .arg(facingReason, Plain(height),
                               Plain((misfit ? misfit->Sides : FacingMax(room, shape)) * height)));
    }
    return std::nullopt;
}

// The largest plan a slab of the room can have, m².
double SlabPlanMax(const SRoomSpace& room)
{
    if (!HasSides(room))
        return kSlabPerFloorMaxAnyShape * room.Floor;
    return std::max(kSlabPerFloorMax * room.Floor,
                    (room.Length + 2 * kSlabWallThickness) * (room.Width + 2 * kSlabWallThickness));
}

QString SlabReason(const SRoomSpace& room)
{
    if (!HasSides(room))
        return QStringLiteral("大于所在房间地面%1m²的%2倍")
            .arg(Plain(room.Floor))
            .arg(kSlabPerFloorMaxAnyShape);
    return QStringLiteral("大于%1的房间的楼板所能有的%2m²").arg(RoomText(room), Plain(SlabPlanMax(room)));
}

// The slope of a roof or glass roof from the horizontal, degrees; 0 for any other element.
double Tilt(const CEnvelopeElement& element)
{
    if (const auto* roof = dynamic_cast<const CRoof*>(&element))
        return roof->Obliquity;
    if (const auto* glass = dynamic_cast<const CGlassRoof*>(&element))
        return glass->Obliquity;
    return 0;
}

bool IsSteepRoof(const CEnvelopeElement& element)
{
    return Tilt(element) >= kSteepRoofTilt;
}

// The plan of a slab, a sloped roof or a horizontal wall, m²; none for any other element. Walls and
// slabs have no quantity: each is its sized area.
std::optional<double> SlabPlan(const CEnvelopeElement& element)
{
    if (IsHorizontalWall(element))
        return element.SizedArea();
    const double tilt = Tilt(element);
    if (tilt == 0 && !IsSlabAbove(element.Type()) && !IsSlabBelow(element.Type()))
        return std::nullopt;
    return element.SizedArea() * std::abs(std::cos(tilt * std::numbers::pi / 180));
}

// A roof seen from the side, m².
double Elevation(const CEnvelopeElement& element)
{
    return element.SizedArea() * std::abs(std::sin(Tilt(element) * std::numbers::pi / 180));
}

// The longest line the room's plan holds, m, each side with the corner allowance: the longest a
// roof's ridge or a flat element can run. A closed outline holds no line longer than half the way
// round it.
double PlanSpan(const SRoomSpace& room)
{
    if (HasSides(room))
        return std::hypot(room.Length + kWallSideAllowance, room.Width + kWallSideAllowance);
    return WallRound(room) / 2;
}

// Whether a rectangle of sides p and q lies in one of sides a and b, turned as it may be (Carver's
// condition: where the longer side is longer than the longer side it lies in, it fits slanted
// only while the shorter sides allow).
bool RectangleFits(double p, double q, double a, double b)
{
    if (p < q)
        std::swap(p, q);
    if (a < b)
        std::swap(a, b);
    const auto within = [](double x, double y) {
        return x <= y * (1 + kEnvelopeTolerance) + kEnvelopeTolerance;
    };
    if (within(p, a) && within(q, b))
        return true;
    if (!within(q, b))
        return false;
    const double pp = p * p, qq = q * q;
    return within((2 * p * q * a + (pp - qq) * std::sqrt(pp + qq - a * a)) / (pp + qq), b);
}

// A horizontal wall entered by its sizes lies within the room's plan, its sides with the corner
// allowance.
std::optional<CInvalidValue> FlatWallFitRefusal(const CEnvelopeElement& wall, const SRoomSpace& room)
{
    if (!HasSides(room) || wall.IsLWInputArea != 0 ||
        RectangleFits(wall.Length, wall.SecondSize(), room.Length + kWallSideAllowance,
                      room.Width + kWallSideAllowance))
        return std::nullopt;
    return Refuse(QStringLiteral("长度"), wall.Length,
                  QStringLiteral("水平的墙长%1m、宽%2m，放不进%3的房间的平面%4")
                      .arg(Number(wall.Length), Number(wall.SecondSize()), RoomText(room), SidesNote(room)));
}

// A roof rises over the room at least its side view over the longest line the room's plan holds.
std::optional<CInvalidValue> RoofRiseRefusal(const CEnvelopeElement& roof, const SRoomSpace& room)
{
    if (Tilt(roof) <= 0)
        return std::nullopt;
    const double rise = Elevation(roof) / PlanSpan(room);
    const double highest = CFieldRanges::Find(QStringLiteral("Height"))->Max;
    if (rise <= highest)
        return std::nullopt;
    return Refuse(
        QStringLiteral("面积"), roof.SizedArea(),
        QStringLiteral(
            "倾角%1°的屋面竖直投影%2m²，在%3的房间上（平面最长%4m）至少高出%5m，超过房间所能有的高度%6m")
            .arg(Number(Tilt(roof)), Plain(Elevation(roof)), RoomText(room), Plain(PlanSpan(room)),
                 Plain(rise), Plain(highest)));
}

std::optional<CInvalidValue> SlabRefusal(const CEnvelopeElement& element, const SRoomSpace& room)
{
    const auto plan = SlabPlan(element);
    if (!plan)
        return std::nullopt;
    const double area = element.SizedArea();
    if (*plan > SlabPlanMax(room) * (1 + kEnvelopeTolerance))
        return Refuse(QStringLiteral("面积"), area,
                      (IsHorizontalWall(element) ? QStringLiteral("水平的墙")
                       : *plan < area            ? QStringLiteral("其水平投影%1m²").arg(Plain(*plan))
                                                 : QString()) +
                          SlabReason(room));
    if (IsHorizontalWall(element))
        return FlatWallFitRefusal(element, room);
    return RoofRiseRefusal(element, room);
}

// "房间朝向南的外墙长度之和（…）".
QString FacingSumCaption(double azimuth, const SFacingRuns& runs, const SRoomSpace& room, AreaWall as)
{
    bool near = false, byArea = false;
    for (size_t i = 0; i < runs.Runs.size(); ++i)
        if (const double angle = std::abs(std::remainder(runs.Runs[i].Azimuth - azimuth, 360.0)); angle < 90) {
            near = near || angle > 1e-6;
            byArea = byArea || runs.ByArea[i];
        }
    QStringList notes;
    if (near)
        notes << QStringLiteral("朝向相近的外墙按其投影计");
    if (byArea)
        notes << QStringLiteral("按面积输入的墙以面积除以高%1m计").arg(Plain(AreaWallHeight(room, as)));
    return QStringLiteral("房间朝向%1的外墙长度之和%2")
        .arg(AzimuthText(azimuth),
             notes.isEmpty() ? QString() : QStringLiteral("（%1）").arg(notes.join(QStringLiteral("，"))));
}

// The outside walls of a room together: seen from every way against its sides, all of them
// against its walls round.
std::optional<CInvalidValue> WallsTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                  const SRoomSpace& room, Shapeless shape,
                                                  AreaWall as = AreaWall::Tallest)
{
    if (room.Floor <= 0)
        return std::nullopt;
    const SFacingRuns runs = FacingRunsOf(elements, room, as);
    if (const std::vector<CWallFacings::SRun> sides = SidesOf(room); !sides.empty()) {
        if (const auto misfit = CWallFacings::Misfit(runs.Runs, sides))
            return CInvalidValue(QString(), FacingSumCaption(misfit->WallAzimuth, runs, room, as),
                                 Beyond(misfit->Walls, misfit->Sides), MisfitReason(room, *misfit, runs.Runs));
    } else {
        // A room of no known shape may turn any way: each way is held to its longest side.
        for (const CWallFacings::SRun& run : runs.Runs)
            if (const double seen = CWallFacings::Across(runs.Runs, run.Azimuth);
                seen > FacingMax(room, shape) * (1 + kEnvelopeTolerance))
                return CInvalidValue(QString(), FacingSumCaption(run.Azimuth, runs, room, as),
                                     Beyond(seen, FacingMax(room, shape)), FacingReason(room, shape));
    }
    if (room.WallReach <= 0)
        return std::nullopt;
    double outside = 0;
    for (const CElementBase* element : elements)
        if (const auto* envelope = AsEnvelope(element);
            envelope && IsOutsideWall(envelope->Type()) && StandsRound(*envelope))
            outside += envelope->SizedArea();
    const double walls = WallRound(room, shape) * room.WallReach;
    if (outside > walls * (1 + kEnvelopeTolerance))
        return CInvalidValue(QString(), QStringLiteral("房间的外墙面积之和"), Beyond(outside, walls),
                             WallAreaReason(room, walls, shape));
    return std::nullopt;
}

// The horizontal walls and the steep roofs of a room lie over its plan side by side: their plans
// together no larger than a slab of it. Roofs and ceilings of lesser slope together are only
// doubtful (RoomUnusual): a roof may be entered over a ceiling.
std::optional<CInvalidValue> FlatAndSteepTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                         const SRoomSpace& room)
{
    double flat = 0, steep = 0;
    for (const CElementBase* element : elements)
        if (const auto* envelope = AsEnvelope(element);
            envelope && (IsHorizontalWall(*envelope) || IsSteepRoof(*envelope)))
            (IsHorizontalWall(*envelope) ? flat : steep) += *SlabPlan(*envelope);
    if (flat + steep <= SlabPlanMax(room) * (1 + kEnvelopeTolerance))
        return std::nullopt;
    const QString steepRoofs = QStringLiteral("倾角不小于%1°的屋面").arg(kSteepRoofTilt);
    const QString caption = flat > 0 && steep > 0
                                ? QStringLiteral("房间水平的墙和%1的水平投影之和").arg(steepRoofs)
                            : flat > 0 ? QStringLiteral("房间水平的墙的面积之和")
                                       : QStringLiteral("房间%1的水平投影之和").arg(steepRoofs);
    return CInvalidValue(QString(), caption, Beyond(flat + steep, SlabPlanMax(room)), SlabReason(room));
}

// A refusal of what is possible but doubtful, as a doubt: "长度的值“13”大于…，请确认"; of a shapeless
// room taken as a square, saying so.
QStringList AsDoubt(const std::optional<CInvalidValue>& refusal, bool asSquare)
{
    if (!refusal)
        return {};
    QString text = refusal->Message();
    text.replace(QStringLiteral("无效，"), QString());
    return {text + QStringLiteral("，请确认") +
            (asSquare ? QStringLiteral("（房间按长和宽输入时按其边长判断）") : QString())};
}
} // namespace

SRoomSpace CValueRules::SpaceOf(const CElementBase& element)
{
    SRoomSpace space;
    const auto* room = dynamic_cast<const CRoom*>(&element);
    if (!room && element.Node)
        room = dynamic_cast<const CRoom*>(element.Node->AncestorElement(CRoom::TypeCode));
    if (!room)
        return space;
    space.Floor = room->FloorArea();
    space.Persons =
        CRoom::PersonsPerAreaOf(room->InputTypeofPeopleDensity, room->PeopleDensity, space.Floor) *
        space.Floor;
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
        space.OutlineEdges = outline->Edges;
    }
    return space;
}

std::optional<CInvalidValue> ValueRuleEnvelope::ElementRefusal(const CEnvelopeElement& element, const SRoomSpace& room)
{
    if (element.Type() == CRoof::TypeCode && Tilt(element) >= kRoofTiltMax)
        return Refuse(QStringLiteral("倾角"), Tilt(element),
                      QStringLiteral("倾角%1°的屋面是墙，应作为外墙输入").arg(kRoofTiltMax));
    // The cooling takes a glass roof's whole area under the sun of a horizontal surface.
    if (element.Type() == CGlassRoof::TypeCode && Tilt(element) >= kRoofTiltMax)
        return Refuse(QStringLiteral("倾角"), Tilt(element),
                      QStringLiteral("倾角%1°的玻璃屋顶是玻璃幕墙，应作为玻璃幕墙输入").arg(kRoofTiltMax));
    if (room.Floor <= 0)
        return std::nullopt;
    if (StandsRound(element))
        return WallRefusal(element, room);
    return SlabRefusal(element, room);
}

std::optional<CInvalidValue> ValueRuleEnvelope::RoomRefusal(const std::vector<const CElementBase*>& elements,
                                                            const SRoomSpace& room)
{
    if (room.Floor <= 0)
        return std::nullopt;
    if (auto refusal = WallsTogetherRefusal(elements, room, Shapeless::Strip))
        return refusal;
    return FlatAndSteepTogetherRefusal(elements, room);
}

QStringList ValueRuleEnvelope::RoomUnusual(const std::vector<const CElementBase*>& elements, const SRoomSpace& room)
{
    QStringList texts;
    if (room.Floor <= 0)
        return texts;
    // What a shapeless room would refuse were it square, then walls entered by their area that the
    // room holds only higher than it.
    if (!WallsTogetherRefusal(elements, room, Shapeless::Strip)) {
        const bool square = IsShapeless(room);
        const Shapeless shape = square ? Shapeless::Square : Shapeless::Strip;
        auto doubt = square ? WallsTogetherRefusal(elements, room, shape) : std::nullopt;
        if (!doubt)
            doubt = WallsTogetherRefusal(elements, room, shape, AreaWall::RoomHigh);
        texts << AsDoubt(doubt, square);
    }
    double walls = 0, above = 0, below = 0;
    for (const CElementBase* element : elements) {
        const auto* envelope = AsEnvelope(element);
        if (!envelope)
            continue;
        if (StandsRound(*envelope))
            walls += envelope->SizedArea();
        else if (const auto plan = SlabPlan(*envelope))
            (IsSlabBelow(envelope->Type()) ? below : above) += *plan;
    }
    // Walls together are held to the room as a square: the walls of a strip room are rather warned
    // about than its walls each.
    const Shapeless usual = Shapeless::Square;
    if (room.WallReach > 0 && walls > WallRound(room, usual) * room.WallReach * (1 + kEnvelopeTolerance))
        texts << QStringLiteral("墙面积之和%1m²%2，请确认")
                     .arg(Plain(walls), WallAreaReason(room, WallRound(room, usual) * room.WallReach, usual));
    const double plan = SlabPlanMax(room);
    if (above > plan * (1 + kEnvelopeTolerance))
        texts << QStringLiteral("屋面、顶板和水平的墙的水平投影之和%1m²%2，请确认")
                     .arg(Plain(above), SlabReason(room));
    if (below > plan * (1 + kEnvelopeTolerance))
        texts << QStringLiteral("地面和楼板面积之和%1m²%2，请确认").arg(Plain(below), SlabReason(room));
    return texts;
}

QStringList ValueRuleEnvelope::ElementUnusual(const CEnvelopeElement& wall, const SRoomSpace& room)
{
    if (!StandsRound(wall))
        return {};
    const bool refused = WallRefusal(wall, room).has_value();
    const bool square = IsShapeless(room);
    const Shapeless shape = square ? Shapeless::Square : Shapeless::Strip;
    if (square && !refused)
        if (auto doubt = AsDoubt(WallRefusal(wall, room, shape), true); !doubt.isEmpty())
            return doubt;
    if (wall.IsLWInputArea != 0)
        return refused ? QStringList() : AsDoubt(WallRefusal(wall, room, shape, AreaWall::RoomHigh), square);
    if (room.Height <= 0 || wall.SecondSize() <= room.Height * (1 + kEnvelopeTolerance))
        return {};
    return {QStringLiteral("墙高%1m高于房间的%2m，请确认").arg(Number(wall.SecondSize()), Number(room.Height))};
}
