// The rules that hold a room's envelope to the room: each element against its floor, height and
// sides, its walls together against the sides they stand round.
#include "model/ValueRuleEnvelope.h"

#include "model/CBuildingRotation.h"
#include "model/CEnvelopeElement.h"
#include "model/CFacingSides.h"
#include "model/CGlassCurtainWall.h"
#include "model/CGlassRoof.h"
#include "model/COutsideWall.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CWallFacings.h"
#include "model/ValueRuleRoofs.h"
#include "model/ValueRuleShape.h"
#include "model/ValueRuleText.h"

#include <algorithm>
#include <cmath>

using namespace ValueRuleShape;
using namespace ValueRuleText;
using SRoomSpace = CValueRules::SRoomSpace;

namespace {
// A wall higher than twice its room is no wall of it, whatever the storey; one higher than the room
// is doubtful (a gable, a parapet counted in).
constexpr double kWallHeightPerRoomMax = 2;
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

// A wall that stands round the room.
bool StandsRound(const CEnvelopeElement& element)
{
    return IsWall(element.Type()) && !IsHorizontalWall(element);
}

// The height the room's walls cover, m, up to their reach and under its sloped roofs the rise of
// the roofs above them (a gable end); 0 where the room's height is not known.
double Reach(const SRoomSpace& room)
{
    return room.WallReach > 0 ? room.WallReach + room.RoofRise : 0;
}

// The highest a wall of the room may be, m: twice the room, and the rise of its roofs above it.
double TallestWall(const SRoomSpace& room)
{
    return kWallHeightPerRoomMax * room.Height + room.RoofRise;
}

// "，其中坡屋面下升起5.2m" where the room's roofs rise above its walls.
QString RiseNote(const SRoomSpace& room)
{
    return room.RoofRise > 0 ? QStringLiteral("（其中坡屋面下升起%1m）").arg(Plain(room.RoofRise)) : QString();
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

// "大于长6m、宽6m的房间四周高3.3m的墙面积105.6m²（…）".
QString WallAreaReason(const SRoomSpace& room, double walls, Shapeless shape = Shapeless::Strip)
{
    return QStringLiteral("大于%1的房间四周高%2m%3的墙面积%4m²%5")
        .arg(RoomText(room, shape), Plain(Reach(room)), RiseNote(room), Plain(walls), SidesNote(room));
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
    if (const auto* outside = dynamic_cast<const COutsideWall*>(&wall))
        return CBuildingRotation::Azimuth(outside->Direction, outside->Direction_Angle);
    if (const auto* curtain = dynamic_cast<const CGlassCurtainWall*>(&wall))
        return CBuildingRotation::Azimuth(curtain->Direction, curtain->Direction_Angle);
    return std::nullopt;
}

// How high a wall entered by its area is taken to be, m; 0 where the room's height is not known.
// As high as the room means as high as its walls reach: measured floor to floor, the storey's.
double AreaWallHeight(const SRoomSpace& room, AreaWall as)
{
    if (as == AreaWall::Tallest)
        return TallestWall(room);
    return room.WallReach > 0 ? Reach(room) : room.Height + room.RoofRise;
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

// A wall facing across every faced sloped roof of the room (a gable end, a shed's side) reaches
// above the band of its walls only under the roofs' section over it: a triangle of the span and the
// rise, not the rise all along. Its length as entered, or entered by its area the longest a wall of
// the room facing one way runs; the section's area above the walls, m².
struct SGable
{
    double Length;
    double Section;
};

std::optional<SGable> GableOf(const CEnvelopeElement& wall, const SRoomSpace& room, Shapeless shape)
{
    const auto azimuth = AzimuthOf(wall);
    if (!azimuth || room.RoofRise <= 0 || room.Height <= 0)
        return std::nullopt;
    const double length = wall.IsLWInputArea == 0 ? wall.Length : FacingMax(room, shape);
    if (!(length > 0))
        return std::nullopt;
    const double section = ValueRuleRoofs::AboveWalls(room, *azimuth, length);
    if (section >= length * room.RoofRise * (1 - kEnvelopeTolerance))
        return std::nullopt;
    return SGable{length, section};
}

// One rule for a gable end, refused and doubted alike: beyond its band and the section over it, a
// wall of sizes by its height (the band and the section's mean height, typed to 0.1 m), a wall
// entered by its area by its area. The band of a refusal (Tallest) is twice the room's height, of a
// doubt (RoomHigh) the height its walls reach, a wall of sizes the room's own.
std::optional<CInvalidValue> GableBeyond(const CEnvelopeElement& wall, const SGable& gable, const SRoomSpace& room,
                                         Shapeless shape, AreaWall as)
{
    const bool tallest = as == AreaWall::Tallest;
    const double mean = gable.Section / gable.Length;
    if (wall.IsLWInputArea == 0) {
        const double band = tallest ? kWallHeightPerRoomMax * room.Height : room.Height;
        const double height = TypedUp(band + mean);
        if (wall.SecondSize() <= height * (1 + kEnvelopeTolerance))
            return std::nullopt;
        return Refuse(QStringLiteral("高度"), wall.SecondSize(),
                      QStringLiteral("大于房间高度%1m%2与坡屋面下长%3m的山墙的平均高度%4m之和%5m")
                          .arg(Plain(room.Height),
                               tallest ? QStringLiteral("的%1倍").arg(kWallHeightPerRoomMax) : QString(),
                               Number(gable.Length), Fixed(mean, 2), Plain(height)));
    }
    const double band = tallest ? kWallHeightPerRoomMax * room.Height : room.WallReach > 0 ? room.WallReach : room.Height;
    const double held = gable.Length * band + gable.Section;
    if (wall.SizedArea() <= held * (1 + kEnvelopeTolerance))
        return std::nullopt;
    return Refuse(QStringLiteral("面积"), wall.SizedArea(),
                  QStringLiteral("%1上高%2m的墙与坡屋面下的山墙%3m²之和%4m²")
                      .arg(FacingReason(room, shape), Plain(band), Plain(gable.Section), Plain(held)));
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
                             .arg(CFacingSides::Name(misfit.WallAzimuth + turn), Rounded(seen));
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
    // Worded only for a refusal: every wall of every room is held to the room.
    const auto facingReason = [&] {
        return misfit ? MisfitReason(room, *misfit, {{*azimuth, *length}}) : FacingReason(room, shape);
    };
    const auto gable = GableOf(wall, room, shape);
    if (wall.IsLWInputArea == 0) {
        if (beyondFacing)
            return Refuse(QStringLiteral("长度"), wall.Length, facingReason());
        if (wall.Length > round * (1 + kEnvelopeTolerance))
            return Refuse(QStringLiteral("长度"), wall.Length,
                          QStringLiteral("大于%1的房间的周长%2m%3")
                              .arg(RoomText(room, shape), Plain(round), SidesNote(room)));
        // A basement wall's height is entered as its width.
        constexpr int kBasementWall = 29;
        if (gable) {
            if (auto refusal = GableBeyond(wall, *gable, room, shape, as))
                return refusal;
        } else if (room.Height > 0 && wall.SecondSize() > TallestWall(room) * (1 + kEnvelopeTolerance))
            return Refuse(wall.Type() == kBasementWall ? QStringLiteral("宽度") : QStringLiteral("高度"),
                          wall.SecondSize(),
                          QStringLiteral("大于房间高度%1m的%2倍%3")
                              .arg(Plain(room.Height))
                              .arg(kWallHeightPerRoomMax)
                              .arg(room.RoofRise > 0 ? QStringLiteral("与坡屋面升起的%1m之和").arg(Plain(room.RoofRise))
                                                     : QString()));
    }
    const double area = wall.SizedArea();
    if (Reach(room) > 0 && area > round * Reach(room) * (1 + kEnvelopeTolerance))
        return Refuse(QStringLiteral("面积"), area, WallAreaReason(room, round * Reach(room), shape));
    if (wall.IsLWInputArea != 0 && beyondFacing) {
        const double height = AreaWallHeight(room, as);
        return Refuse(QStringLiteral("面积"), area,
                      QStringLiteral("%1上高%2m的墙面积%3m²")
                          .arg(facingReason(), Plain(height),
                               Plain((misfit ? misfit->Sides : FacingMax(room, shape)) * height)));
    }
    if (wall.IsLWInputArea != 0 && gable)
        return GableBeyond(wall, *gable, room, shape, as);
    return std::nullopt;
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
        .arg(CFacingSides::Name(azimuth),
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
    if (Reach(room) <= 0)
        return std::nullopt;
    double outside = 0;
    for (const CElementBase* element : elements)
        if (const auto* envelope = AsEnvelope(element);
            envelope && IsOutsideWall(envelope->Type()) && StandsRound(*envelope))
            outside += envelope->SizedArea();
    const double walls = WallRound(room, shape) * Reach(room);
    if (outside > walls * (1 + kEnvelopeTolerance))
        return CInvalidValue(QString(), QStringLiteral("房间的外墙面积之和"), Beyond(outside, walls),
                             WallAreaReason(room, walls, shape));
    return std::nullopt;
}

// What a doubt of a shapeless room taken as a square says of it.
QString SquareNote(bool asSquare)
{
    return asSquare ? QStringLiteral("（房间按长和宽输入时按其边长判断）") : QString();
}

// A refusal of what is possible but doubtful, as a doubt: "长度的值“13”大于…，请确认"; of a shapeless
// room taken as a square, saying so.
QStringList AsDoubt(const std::optional<CInvalidValue>& refusal, bool asSquare)
{
    if (!refusal)
        return {};
    QString text = refusal->Message();
    text.replace(QStringLiteral("无效，"), QString());
    return {text + QStringLiteral("，请确认") + SquareNote(asSquare)};
}

// The room as its walls are doubted: a room of no known shape as a square of its floor, its roofs
// standing over the square, so that a gable end is held to the section over the square's side as
// over a room's; any other room as it is.
SRoomSpace Doubted(const SRoomSpace& room)
{
    SRoomSpace doubted = room;
    if (IsShapeless(room)) {
        doubted.RoofRise = room.SquareRoofRise;
        doubted.RoofFaces = room.SquareRoofFaces;
    }
    return doubted;
}
} // namespace

namespace ValueRuleShape {
bool IsHorizontalWall(const CEnvelopeElement& element)
{
    if (const auto* outside = dynamic_cast<const COutsideWall*>(&element))
        return outside->Direction == 0;
    if (const auto* curtain = dynamic_cast<const CGlassCurtainWall*>(&element))
        return curtain->Direction == 0;
    return false;
}

bool IsSlabAbove(int type)
{
    return type == 16 || type == 17 || type == 19 || type == 20;
}

bool IsSlabBelow(int type)
{
    return type == 21 || type == 22 || type == 23;
}

double TypedUp(double height)
{
    constexpr double kStepsPerMetre = 10;
    // A hair above a step, as the arithmetic of a slope leaves it, is no step more.
    constexpr double kHair = 1e-6;
    return std::ceil(height * kStepsPerMetre - kHair) / kStepsPerMetre;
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

double ShapelessLong(const SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? room.Floor / kNarrowestRoom : std::sqrt(room.Floor);
}

double ShapelessShort(const SRoomSpace& room, Shapeless shape)
{
    return shape == Shapeless::Strip ? kNarrowestRoom : std::sqrt(room.Floor);
}

double WallRound(const SRoomSpace& room, Shapeless shape)
{
    if (HasSides(room))
        return 2 * (room.Length + room.Width) + 4 * kWallSideAllowance;
    if (HasOutline(room))
        return room.OutlinePerimeter + room.OutlineCorners * kWallSideAllowance;
    return 2 * (ShapelessLong(room, shape) + ShapelessShort(room, shape)) + 4 * kWallSideAllowance;
}

std::vector<CWallFacings::SRun> SidesOf(const SRoomSpace& room, Shapeless shape)
{
    if (HasSides(room) || (IsShapeless(room) && shape == Shapeless::Square)) {
        const double length =
            (HasSides(room) ? room.Length : ShapelessLong(room, shape)) + kWallSideAllowance;
        const double width = (HasSides(room) ? room.Width : ShapelessShort(room, shape)) + kWallSideAllowance;
        return {{0, length}, {90, width}, {180, length}, {270, width}};
    }
    std::vector<CWallFacings::SRun> sides;
    if (HasOutline(room))
        for (const CRoomOutlines::SEdge& edge : room.OutlineEdges)
            sides.push_back({edge.Azimuth, edge.Length + kWallSideAllowance});
    return sides;
}

QString RoomText(const SRoomSpace& room, Shapeless shape)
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

} // namespace ValueRuleShape

namespace {
// The space under the room's active roofs as its node holds them; an element being edited is the
// caller's to put in. Only roofs and glass roofs rise over it: the room's other elements are not
// loaded for it.
SRoomSpace UnderRoofsOf(const CRoom& room, SRoomSpace space)
{
    if (!room.Node)
        return space;
    std::vector<const CElementBase*> active;
    for (const CElementBase* roof : room.Node->DescendantElementsOf({CRoof::TypeCode, CGlassRoof::TypeCode}))
        if (roof->Status == 1)
            active.push_back(roof);
    return CValueRules::UnderRoofs(std::move(space), active);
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
        return UnderRoofsOf(*room, std::move(space));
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
    return UnderRoofsOf(*room, std::move(space));
}

SRoomSpace CValueRules::UnderRoofs(SRoomSpace room, const std::vector<const CElementBase*>& elements)
{
    room.RoofFaces = ValueRuleRoofs::Faces(elements, room);
    room.RoofRise = ValueRuleRoofs::Rise(room.RoofFaces);
    room.SquareRoofFaces.clear();
    room.SquareRoofRise = 0;
    if (IsShapeless(room)) {
        room.SquareRoofFaces = ValueRuleRoofs::Faces(elements, room, Shapeless::Square);
        room.SquareRoofRise = ValueRuleRoofs::Rise(room.SquareRoofFaces);
    }
    return room;
}

std::optional<CInvalidValue> ValueRuleEnvelope::ElementRefusal(const CEnvelopeElement& element, const SRoomSpace& room)
{
    if (StandsRound(element))
        return room.Floor > 0 ? WallRefusal(element, room) : std::nullopt;
    return ValueRuleRoofs::ElementRefusal(element, room);
}

std::optional<CInvalidValue> ValueRuleEnvelope::RoomRefusal(const std::vector<const CElementBase*>& elements,
                                                            const SRoomSpace& room)
{
    if (room.Floor <= 0)
        return std::nullopt;
    if (auto refusal = WallsTogetherRefusal(elements, room, Shapeless::Strip))
        return refusal;
    return ValueRuleRoofs::RoomRefusal(elements, room);
}

QStringList ValueRuleEnvelope::RoomUnusual(const std::vector<const CElementBase*>& elements, const SRoomSpace& room)
{
    QStringList texts;
    if (room.Floor <= 0)
        return texts;
    const bool square = IsShapeless(room);
    const SRoomSpace doubted = Doubted(room);
    // What a shapeless room would refuse were it square, then walls entered by their area that the
    // room holds only higher than it.
    if (!WallsTogetherRefusal(elements, room, Shapeless::Strip)) {
        const Shapeless shape = square ? Shapeless::Square : Shapeless::Strip;
        auto doubt = square ? WallsTogetherRefusal(elements, doubted, shape) : std::nullopt;
        if (!doubt)
            doubt = WallsTogetherRefusal(elements, doubted, shape, AreaWall::RoomHigh);
        texts << AsDoubt(doubt, square);
    }
    double walls = 0;
    for (const CElementBase* element : elements)
        if (const auto* envelope = AsEnvelope(element); envelope && StandsRound(*envelope))
            walls += envelope->SizedArea();
    // Walls together are held to the room as a square: the walls of a strip room are rather warned
    // about than its walls each.
    const Shapeless usual = Shapeless::Square;
    if (const double reach = Reach(doubted);
        reach > 0 && walls > WallRound(doubted, usual) * reach * (1 + kEnvelopeTolerance))
        texts << QStringLiteral("墙面积之和%1m²%2，请确认")
                     .arg(Plain(walls), WallAreaReason(doubted, WallRound(doubted, usual) * reach, usual));
    return texts;
}

QStringList ValueRuleEnvelope::ElementUnusual(const CEnvelopeElement& wall, const SRoomSpace& room)
{
    if (!StandsRound(wall))
        return {};
    const bool refused = WallRefusal(wall, room).has_value();
    const bool square = IsShapeless(room);
    const Shapeless shape = square ? Shapeless::Square : Shapeless::Strip;
    const SRoomSpace doubted = Doubted(room);
    if (square && !refused)
        if (auto doubt = AsDoubt(WallRefusal(wall, doubted, shape), true); !doubt.isEmpty())
            return doubt;
    if (wall.IsLWInputArea != 0)
        return refused ? QStringList() : AsDoubt(WallRefusal(wall, doubted, shape, AreaWall::RoomHigh), square);
    if (const auto gable = GableOf(wall, doubted, shape))
        return AsDoubt(GableBeyond(wall, *gable, doubted, shape, AreaWall::RoomHigh), square);
    if (doubted.Height <= 0 ||
        wall.SecondSize() <= (doubted.Height + doubted.RoofRise) * (1 + kEnvelopeTolerance))
        return {};
    if (doubted.RoofRise > 0)
        return {QStringLiteral("墙高%1m高于房间的%2m与坡屋面升起的%3m之和，请确认%4")
                    .arg(Number(wall.SecondSize()), Number(doubted.Height), Plain(doubted.RoofRise),
                         SquareNote(square))};
    return {QStringLiteral("墙高%1m高于房间的%2m，请确认").arg(Number(wall.SecondSize()), Number(doubted.Height))};
}
