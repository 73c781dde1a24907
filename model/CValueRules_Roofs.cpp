// The rules that hold a room's roofs, slabs and horizontal walls to the room: each against its plan
// and the height a room can have, the flat parts of one side of the room together against its plan,
// its steep roofs together round its outline.
#include "model/ValueRuleRoofs.h"

#include "model/CBuildingRotation.h"
#include "model/CEnvelopeElement.h"
#include "model/CFacingSides.h"
#include "model/CFieldRanges.h"
#include "model/CGlassRoof.h"
#include "model/CRoof.h"
#include "model/CSkyWindow.h"
#include "model/CWallFacings.h"
#include "model/NameTables.h"
#include "model/ValueRuleShape.h"
#include "model/ValueRuleText.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <numbers>

using namespace ValueRuleShape;
using namespace ValueRuleText;

namespace {
// A slab of a room, or the plan of its roof, measured to the wall axes is at most half as large
// again as the floor of a usual room; a small room's slab measured to the outer faces of walls
// 0.5 m thick may be larger still. Without the room's sides (a room of any shape entered by its
// area), twice the floor is beyond any.
constexpr double kSlabPerFloorMax = 1.5;
constexpr double kSlabWallThickness = 0.5;
constexpr double kSlabPerFloorMaxAnyShape = 2;
// A roof at 90° is a wall: the cooling counts a roof by its plan, which it has none of, the heating
// by its whole area. From 60° on the heating takes a roof's facing as a wall's (GB 50736). A steep
// roof rises above the walls, out of their band of the room's height, as high as its slope over the
// room's breadth takes it: its side view is its plan times the tangent of its slope, so a roof that
// would rise above the room higher than any hall is high (CFieldRanges' "Height") is refused.
constexpr double kRoofTiltMax = 90;
constexpr double kSteepRoofTilt = 60;
// The steep faces over a room of no known shape stand round a square of its floor, as those over a
// room of sides stand round its sides: over a strip 0.5 m wide any faces would stand, and faces that
// rise beyond any room over the square would stand tens of metres above a corridor of that floor.
constexpr Shapeless kSteepShape = Shapeless::Square;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The highest a room can be, m.
double HighestRoom()
{
    return CFieldRanges::Find(QStringLiteral("Height"))->Max;
}

// The most a roof may rise above the room's walls, m: the room with the space under its roofs is
// no higher than a room can be.
double HeadRoom(const SRoomSpace& room)
{
    // A room already as high as any leaves its steep roofs a hair, which they all rise beyond.
    constexpr double kHair = 1e-9;
    return std::max(HighestRoom() - std::max(room.Height, 0.0), kHair);
}

const CEnvelopeElement* EnvelopeOf(const CElementBase* element)
{
    return dynamic_cast<const CEnvelopeElement*>(element);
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

// The way a roof or glass roof faces, degrees clockwise from north; none where its facing is not
// given ("0-水平") and for any other element.
std::optional<double> RoofAzimuth(const CEnvelopeElement& element)
{
    if (const auto* roof = dynamic_cast<const CRoof*>(&element))
        return CBuildingRotation::Azimuth(roof->Direction, roof->Direction_Angle);
    if (const auto* glass = dynamic_cast<const CGlassRoof*>(&element))
        return CBuildingRotation::Azimuth(glass->Direction, glass->Direction_Angle);
    return std::nullopt;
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
    return element.SizedArea() * std::abs(std::cos(Radians(tilt)));
}

// A roof seen from the side, m².
double Elevation(const CEnvelopeElement& element)
{
    return element.SizedArea() * std::abs(std::sin(Radians(Tilt(element))));
}

// The longest line the room's plan holds, m, each side with the corner allowance: the longest a
// roof's ridge or a flat element can run. A closed outline holds no line longer than half the way
// round it; a room of no known shape is taken as shape says.
double PlanSpan(const SRoomSpace& room, Shapeless shape = Shapeless::Strip)
{
    if (HasSides(room))
        return std::hypot(room.Length + kWallSideAllowance, room.Width + kWallSideAllowance);
    if (IsShapeless(room) && shape == Shapeless::Square)
        return std::hypot(ShapelessLong(room, shape) + kWallSideAllowance,
                          ShapelessShort(room, shape) + kWallSideAllowance);
    return WallRound(room, shape) / 2;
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

// "在长6m、宽6m的房间上（平面最长11.3m）至少高出325.4m，超过房间所能有的高度200m": side views of
// roofs over the length they rise side by side along; the room's height named where the roofs rise
// too high only with it.
QString RiseReason(double elevation, double along, const QString& where, const SRoomSpace& room)
{
    const double rise = elevation / along;
    return QStringLiteral("%1至少高出%2m，%3超过房间所能有的高度%4m")
        .arg(where, Plain(rise),
             rise > HighestRoom() ? QString() : QStringLiteral("与房间高度%1m之和").arg(Plain(room.Height)),
             Plain(HighestRoom()));
}

QString OverSpan(const SRoomSpace& room)
{
    return QStringLiteral("在%1的房间上（平面最长%2m）")
        .arg(RoomText(room, kSteepShape), Plain(PlanSpan(room, kSteepShape)));
}

double Opposite(double azimuth)
{
    return std::fmod(azimuth + 180, 360.0);
}

// Steep faces seen from a way that rise higher over the room's breadth across it than the room's
// walls leave a room to be.
struct SFacesBeyond
{
    double Azimuth; // the way they are seen from, degrees clockwise from north
    double Seen;    // their side views seen from it, m²
    double Breadth; // the room's breadth across it, m, with the corner allowance
};

// A steep face stands over the room's breadth across its facing, as a wall stands along the side it
// faces, and rises above the walls at least its side view over that breadth. A face facing away
// from a way stands over the same breadth, behind those facing it (the two slopes of a gable, the
// faces of a spire): seen from any way, the faces facing it and those facing away from it rise
// together. The room turned along one of the faces, as CWallFacings turns it along its walls; a room
// of no known shape as a square of its floor. faces: side views, m².
std::optional<SFacesBeyond> FacesBeyond(const std::vector<CWallFacings::SRun>& faces, const SRoomSpace& room)
{
    const double highest = HeadRoom(room);
    // Each face as the least breadth it stands over, seen from its way and from the opposite one.
    std::vector<CWallFacings::SRun> bothWays;
    for (const CWallFacings::SRun& face : faces)
        for (const double azimuth : {face.Azimuth, Opposite(face.Azimuth)})
            bothWays.push_back({azimuth, face.Length / highest});
    const auto misfit = CWallFacings::Misfit(bothWays, SidesOf(room, kSteepShape));
    if (!misfit)
        return std::nullopt;
    // Named by the way more of them face.
    const double way = CWallFacings::Across(faces, misfit->WallAzimuth) <
                               CWallFacings::Across(faces, Opposite(misfit->WallAzimuth))
                           ? Opposite(misfit->WallAzimuth)
                           : misfit->WallAzimuth;
    return SFacesBeyond{way, misfit->Walls * highest, misfit->Sides};
}

// "在长6m、宽6m的房间朝向南的一边8m（四边各加2m，计入墙角的墙厚）上".
QString OverBreadth(const SRoomSpace& room, const SFacesBeyond& beyond)
{
    const bool traced = !HasSides(room) && HasOutline(room);
    return QStringLiteral("在%1的房间%2朝向%3的%4%5m%6上")
        .arg(RoomText(room, kSteepShape), traced ? QStringLiteral("轮廓") : QString(),
             CFacingSides::Name(beyond.Azimuth), traced ? QStringLiteral("边共") : QStringLiteral("一边"),
             Plain(beyond.Breadth), SidesNote(room));
}

// A roof rises over the room at least its side view over the room's breadth across its facing, or,
// of no facing given, over the longest line the room's plan holds.
std::optional<CInvalidValue> RoofRiseRefusal(const CEnvelopeElement& roof, const SRoomSpace& room)
{
    if (Tilt(roof) <= 0)
        return std::nullopt;
    const double elevation = Elevation(roof);
    double along = PlanSpan(room, kSteepShape);
    QString where = OverSpan(room);
    if (const auto azimuth = RoofAzimuth(roof)) {
        const auto beyond = FacesBeyond({{*azimuth, elevation}}, room);
        if (!beyond)
            return std::nullopt;
        along = beyond->Breadth;
        where = OverBreadth(room, *beyond);
    } else if (elevation <= HeadRoom(room) * along) {
        return std::nullopt;
    }
    return Refuse(QStringLiteral("面积"), roof.SizedArea(),
                  QStringLiteral("倾角%1°的屋面竖直投影%2m²，").arg(Number(Tilt(roof)), Plain(elevation)) +
                      RiseReason(elevation, along, where, room));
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

// The skylights a roof holds, as its node holds them.
bool HoldsSkylights(const CEnvelopeElement& roof)
{
    if (!roof.Node)
        return false;
    const QList<CElementBase*> below = roof.Node->DescendantElements();
    return std::any_of(below.cbegin(), below.cend(), [](const CElementBase* element) {
        return element && element->Type() == CSkyWindow::TypeCode && element->Status == 1;
    });
}

// Glazing in a slope steeper than 60° is nearly upright, while the run gives a glass roof and a
// skylight the sun of a horizontal surface: a glass roof so steep is a curtain wall, a roof so steep
// with skylights a wall with windows.
std::optional<CInvalidValue> SteepGlazingRefusal(const CEnvelopeElement& element)
{
    const QString steep = QStringLiteral("倾角大于%1°").arg(kSteepRoofTilt);
    const QString sun = QStringLiteral("近于竖直，而计算按水平面取日射");
    if (element.Type() == CGlassRoof::TypeCode && Tilt(element) > kSteepRoofTilt)
        return Refuse(QStringLiteral("倾角"), Tilt(element),
                      QStringLiteral("%1的玻璃屋顶%2，应作为玻璃幕墙输入").arg(steep, sun));
    const QString asWall = QStringLiteral("应将屋顶作为外墙、天窗作为外窗输入");
    if (element.Type() == CRoof::TypeCode && Tilt(element) > kSteepRoofTilt && HoldsSkylights(element))
        return Refuse(QStringLiteral("倾角"), Tilt(element),
                      QStringLiteral("%1的屋顶上的天窗%2，%3").arg(steep, sun, asWall));
    if (element.Type() != CSkyWindow::TypeCode || !element.Node)
        return std::nullopt;
    const auto* roof = dynamic_cast<const CEnvelopeElement*>(element.Node->AncestorElement(CRoof::TypeCode));
    if (!roof || Tilt(*roof) <= kSteepRoofTilt)
        return std::nullopt;
    return Refuse(QStringLiteral("所在屋顶的倾角"), Tilt(*roof),
                  QStringLiteral("%1的屋顶上的天窗%2，%3").arg(steep, sun, asWall));
}

// The flat parts of one side of the room, above it (roofs by their plans, ceilings, attics and
// horizontal walls) or below it: their plans together and the kinds that have one, by name in the
// order of their types, the horizontal walls last.
struct SFlatParts
{
    double Plan = 0;
    QStringList Kinds;
};

SFlatParts FlatPartsOf(const std::vector<const CElementBase*>& elements, bool above)
{
    constexpr int kHorizontalWalls = 100;
    std::map<int, QString> kinds;
    SFlatParts parts;
    for (const CElementBase* element : elements) {
        const auto* envelope = EnvelopeOf(element);
        if (!envelope)
            continue;
        const bool flat = IsHorizontalWall(*envelope);
        if (above ? !(flat || IsSlabAbove(envelope->Type())) : !IsSlabBelow(envelope->Type()))
            continue;
        const double plan = SlabPlan(*envelope).value_or(0);
        parts.Plan += plan;
        if (plan > 0)
            kinds[flat ? kHorizontalWalls : envelope->Type()] =
                flat ? QStringLiteral("水平的墙") : ElementTypeName(envelope->Type());
    }
    for (const auto& [type, name] : kinds)
        parts.Kinds << name;
    return parts;
}

// The flat parts above the room lie over its plan side by side, and so do those below it: a roof
// entered over a ceiling, or two floors under one room, would count the same plan twice.
std::optional<CInvalidValue> FlatPartsTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                      const SRoomSpace& room)
{
    for (const bool above : {true, false}) {
        const SFlatParts parts = FlatPartsOf(elements, above);
        if (parts.Plan <= SlabPlanMax(room) * (1 + kEnvelopeTolerance))
            continue;
        return CInvalidValue(QString(),
                             QStringLiteral("房间%1的%2之和")
                                 .arg(parts.Kinds.join(QStringLiteral("、")),
                                      above ? QStringLiteral("水平投影") : QStringLiteral("面积")),
                             Beyond(parts.Plan, SlabPlanMax(room)), SlabReason(room));
    }
    return std::nullopt;
}

// The steep roofs of a room stand round it as its walls do, each rising above them no higher than
// a room can be: those given a facing side by side over the room's breadth across it, with those
// facing away (FacesBeyond); those of no facing given as one way, side by side over the longest
// line of the plan; all of them, each with those facing away, over half the way round the room
// (the breadths across two ways at right angles). Their side views together over those lengths are
// how high they at least rise; one roof alone is RoofRiseRefusal's.
std::optional<CInvalidValue> SteepRoofsTogetherRefusal(const std::vector<const CElementBase*>& elements,
                                                       const SRoomSpace& room)
{
    std::vector<CWallFacings::SRun> faced; // the side views, m², by the way they face
    double unfaced = 0, all = 0;
    for (const CElementBase* element : elements)
        if (const auto* envelope = EnvelopeOf(element); envelope && IsSteepRoof(*envelope)) {
            const double elevation = Elevation(*envelope);
            all += elevation;
            if (const auto azimuth = RoofAzimuth(*envelope))
                faced.push_back({*azimuth, elevation});
            else
                unfaced += elevation;
        }
    const QString steep = QStringLiteral("倾角不小于%1°的屋面竖直投影之和").arg(kSteepRoofTilt);
    const double span = PlanSpan(room, kSteepShape);
    const double headRoom = HeadRoom(room);
    const auto beyond = [headRoom](double elevation, double along) {
        return elevation > headRoom * along * (1 + kEnvelopeTolerance);
    };
    const auto refuse = [&](const QString& caption, double elevation, double along, const QString& where) {
        return CInvalidValue(QString(), caption, Beyond(elevation, headRoom * along),
                             RiseReason(elevation, along, where, room));
    };
    if (beyond(unfaced, span))
        return refuse(QStringLiteral("房间未定朝向的") + steep, unfaced, span, QStringLiteral("并排") + OverSpan(room));
    if (const auto faces = FacesBeyond(faced, room))
        return refuse(
            QStringLiteral("房间朝向%1和%2的%3（朝向相反的相加，朝向相近的按其投影计）")
                .arg(CFacingSides::Name(faces->Azimuth), CFacingSides::Name(Opposite(faces->Azimuth)), steep),
            faces->Seen, faces->Breadth, QStringLiteral("并排") + OverBreadth(room, *faces));
    if (const double half = WallRound(room, kSteepShape) / 2; beyond(all, half))
        return refuse(QStringLiteral("房间") + steep, all, half,
                      QStringLiteral("沿%1的房间四周的一半%2m%3并排")
                          .arg(RoomText(room, kSteepShape), Plain(half), SidesNote(room)));
    return std::nullopt;
}

// The narrowest the room's plan is across any way, m, as the room is measured (no corner allowance):
// across its shorter side, across the narrowest way of its traced outline, or of a room of no known
// shape as shape says.
double NarrowestBreadth(const SRoomSpace& room, Shapeless shape)
{
    if (HasSides(room))
        return std::min(room.Length, room.Width);
    if (!HasOutline(room))
        return ShapelessShort(room, shape);
    std::vector<CWallFacings::SRun> edges;
    for (const CRoomOutlines::SEdge& edge : room.OutlineEdges)
        edges.push_back({edge.Azimuth, edge.Length});
    double narrowest = PlanSpan(room);
    for (const CWallFacings::SRun& edge : edges)
        narrowest = std::min(narrowest, CWallFacings::Across(edges, edge.Azimuth));
    return narrowest;
}

// How far a sloped roof reaches into the room from its eave, m: entered by its sizes, its longer
// side's plan (a shed entered either way round); entered by its area, its plan over the breadth it
// spans, taken as the room's narrowest (a roof spanning less is deeper); never beyond the longest
// line of the plan. A room of no known shape as shape says.
double RoofDepth(const CEnvelopeElement& roof, const SRoomSpace& room, Shapeless shape)
{
    const double depth = roof.IsLWInputArea == 0
                             ? std::max(roof.Length, roof.SecondSize()) * std::cos(Radians(Tilt(roof)))
                             : SlabPlan(roof).value_or(0) / NarrowestBreadth(room, shape);
    return std::min(depth, PlanSpan(room, shape));
}
} // namespace

std::optional<CInvalidValue> ValueRuleRoofs::ElementRefusal(const CEnvelopeElement& element, const SRoomSpace& room)
{
    if (element.Type() == CRoof::TypeCode && Tilt(element) >= kRoofTiltMax)
        return Refuse(QStringLiteral("倾角"), Tilt(element),
                      QStringLiteral("倾角%1°的屋面是墙，应作为外墙输入").arg(kRoofTiltMax));
    if (auto refusal = SteepGlazingRefusal(element))
        return refusal;
    if (room.Floor <= 0)
        return std::nullopt;
    return SlabRefusal(element, room);
}

std::optional<CInvalidValue> ValueRuleRoofs::RoomRefusal(const std::vector<const CElementBase*>& elements,
                                                         const SRoomSpace& room)
{
    if (room.Floor <= 0)
        return std::nullopt;
    if (auto refusal = FlatPartsTogetherRefusal(elements, room))
        return refusal;
    return SteepRoofsTogetherRefusal(elements, room);
}

std::vector<CValueRules::SRoofFace> ValueRuleRoofs::Faces(const std::vector<const CElementBase*>& elements,
                                                          const SRoomSpace& room, Shapeless shape)
{
    std::vector<CValueRules::SRoofFace> faces;
    if (room.Floor <= 0)
        return faces;
    for (const CElementBase* element : elements) {
        const auto* roof = EnvelopeOf(element);
        const double tilt = roof ? Tilt(*roof) : 0;
        if (!(tilt > 0 && tilt < kRoofTiltMax))
            continue;
        const double depth = RoofDepth(*roof, room, shape);
        faces.push_back({RoofAzimuth(*roof), depth, depth * std::tan(Radians(tilt))});
    }
    return faces;
}

double ValueRuleRoofs::Rise(const std::vector<CValueRules::SRoofFace>& faces)
{
    // Roofs facing one way may stand one above the other (the lower and upper slopes of a mansard)
    // and rise together; those facing apart meet at a ridge. Those of no facing given may face any
    // way.
    std::vector<CWallFacings::SRun> faced; // the rise of each, m, by the way it faces
    double unfaced = 0;
    for (const CValueRules::SRoofFace& face : faces) {
        if (face.Azimuth)
            faced.push_back({*face.Azimuth, face.Rise});
        else
            unfaced += face.Rise;
    }
    double rise = unfaced;
    for (const CWallFacings::SRun& face : faced)
        rise = std::max(rise, CWallFacings::Across(faced, face.Azimuth) + unfaced);
    rise = std::min(rise, HighestRoom());
    return rise <= 0 ? 0 : TypedUp(rise);
}

double ValueRuleRoofs::AboveWalls(const SRoomSpace& room, double azimuth, double length)
{
    const double whole = length * room.RoofRise;
    // The faces of the two sides of the section, each side's rises stacked from its eave. Stacked
    // steepest lowest they close the most (a mansard's section), whatever order they stand in.
    struct SSide
    {
        std::vector<const CValueRules::SRoofFace*> Faces;
        double Depth = 0;
        double Area = 0;
    } sides[2];
    for (const CValueRules::SRoofFace& face : room.RoofFaces) {
        if (!face.Azimuth)
            return whole;
        const double turn = *face.Azimuth - azimuth;
        if (!CFacingSides::Same(turn, 90) && !CFacingSides::Same(turn, -90))
            return whole;
        if (face.Depth > 0)
            sides[CFacingSides::Same(turn, 90) ? 0 : 1].Faces.push_back(&face);
    }
    for (SSide& side : sides) {
        std::sort(side.Faces.begin(), side.Faces.end(),
                  [](const auto* a, const auto* b) { return a->Rise * b->Depth > b->Rise * a->Depth; });
        double risen = 0;
        for (const CValueRules::SRoofFace* face : side.Faces) {
            side.Area += face->Depth * (risen + face->Rise / 2);
            risen += face->Rise;
            side.Depth += face->Depth;
        }
    }
    // Beyond the slopes, a flat top at the full rise; the wall reaches past the roofs' eaves by the
    // walls' thickness at its ends.
    const double flat = std::max(0.0, length - kWallSideAllowance - sides[0].Depth - sides[1].Depth);
    return std::min(whole, sides[0].Area + sides[1].Area + flat * room.RoofRise);
}
