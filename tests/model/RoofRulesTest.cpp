// A room's roofs held to the room (CValueRules), as the run, the pages, the batch editor, a paste and
// the drawing import hold them: steep faces stand over the room's breadth across their facing, with
// the faces facing away from it, as walls stand along its sides; a sloped roof rises its own depth
// times the tangent of its slope, and the walls under it reach that high, to 0.1 m as heights are
// typed. Buildings that are built (a gable, a hip roof, a shed, a spire, a mansard) pass without a
// word.
#include "model/COutsideWall.h"
#include "model/CRoof.h"
#include "model/CValueRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace {
enum Facing
{
    None = 0,
    South = 1,
    West = 3,
    North = 5,
    East = 7
};

// A roof by its area, or by its sizes where length and width are given.
struct SRoof
{
    Facing facing;
    double tilt;
    double area;
    double length = 0;
    double width = 0;
};

// A wall by its sizes, or by its area where area is given.
struct SWall
{
    Facing facing;
    double length;
    double height;
    double area = 0;
};

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A roof of the plan given, entered by its area.
SRoof Slope(Facing facing, double tilt, double plan)
{
    return {facing, tilt, plan / std::cos(Radians(tilt))};
}

// A room of length × width × height, its walls floor to floor.
CValueRules::SRoomSpace Room(double length, double width, double height = 3.3)
{
    CValueRules::SRoomSpace room;
    room.Floor = length * width;
    room.Length = length;
    room.Width = width;
    room.Height = height;
    room.WallReach = height;
    return room;
}

// A room of that floor traced from a drawing as a rectangle of length × width, its long side
// facing south.
CValueRules::SRoomSpace Traced(double length, double width, double height = 3)
{
    CValueRules::SRoomSpace room;
    room.Floor = length * width;
    room.Height = height;
    room.WallReach = height;
    room.OutlinePerimeter = 2 * (length + width);
    room.OutlineCorners = 4;
    room.OutlineEdges = {{length, 180}, {width, 270}, {length, 0}, {width, 90}};
    return room;
}

// A room entered by its floor and never traced.
CValueRules::SRoomSpace Untraced(double floor, double height = 3)
{
    CValueRules::SRoomSpace room;
    room.Floor = floor;
    room.Height = height;
    room.WallReach = height;
    return room;
}

// The element with its columns so.
std::unique_ptr<CElementBase> Make(std::unique_ptr<CElementBase> element,
                                   std::initializer_list<std::pair<const char*, double>> columns)
{
    for (const auto& [column, value] : columns)
        element->SetAttribute(QString::fromLatin1(column), QString::number(value, 'g', 17));
    return element;
}

std::unique_ptr<CElementBase> Make(const SRoof& r)
{
    return Make(std::make_unique<CRoof>(), {{"Direction", r.facing},
                                            {"Obliquity", r.tilt},
                                            {"IsLWInputArea", r.length > 0 ? 0 : 1},
                                            {"Area", r.area},
                                            {"Length", r.length},
                                            {"Width", r.width}});
}

std::unique_ptr<CElementBase> Make(const SWall& w)
{
    return Make(std::make_unique<COutsideWall>(), {{"Direction", w.facing},
                                                   {"IsLWInputArea", w.area > 0 ? 1 : 0},
                                                   {"Length", w.length},
                                                   {"Height", w.height},
                                                   {"Area", w.area}});
}

class Elements
{
public:
    Elements(const std::vector<SRoof>& roofs, const std::vector<SWall>& walls = {})
    {
        for (const SRoof& roof : roofs)
            m_owned.push_back(Make(roof));
        for (const SWall& wall : walls)
            m_owned.push_back(Make(wall));
        for (const auto& element : m_owned)
            m_pointers.push_back(element.get());
    }

    // What is refused, each element alone and then all together, under the room's roofs; empty
    // where nothing is.
    QString Refusal(const CValueRules::SRoomSpace& room) const
    {
        const CValueRules::SRoomSpace space = CValueRules::UnderRoofs(room, m_pointers);
        for (const CElementBase* element : m_pointers)
            if (const auto refusal = CValueRules::ElementRefusal(*element, space))
                return refusal->Message();
        const auto refusal = CValueRules::RoomElementsRefusal(m_pointers, room);
        return refusal ? refusal->Message() : QString();
    }
    // What is doubted, of each element and of them together.
    QStringList Doubts(const CValueRules::SRoomSpace& room) const
    {
        const CValueRules::SRoomSpace space = CValueRules::UnderRoofs(room, m_pointers);
        QStringList doubts;
        for (const CElementBase* element : m_pointers)
            doubts << CValueRules::ElementUnusual(*element, space);
        return doubts << CValueRules::RoomElementsUnusual(m_pointers, room);
    }
    double Rise(const CValueRules::SRoomSpace& room) const
    {
        return CValueRules::UnderRoofs(room, m_pointers).RoofRise;
    }

private:
    std::vector<std::unique_ptr<CElementBase>> m_owned;
    std::vector<const CElementBase*> m_pointers;
};

struct SCase
{
    const char* what;
    CValueRules::SRoomSpace room;
    std::vector<SRoof> roofs;
    std::vector<SWall> walls;
    const char* refused; // the refusal's text, or nullptr where nothing is refused
    const char* doubted; // the one doubt, or nullptr where nothing is doubted
};

void Expect(const SCase& c)
{
    SCOPED_TRACE(c.what);
    const Elements elements(c.roofs, c.walls);
    EXPECT_EQ(elements.Refusal(c.room).toStdString(), c.refused ? c.refused : "");
    if (c.refused)
        return;
    const QStringList doubts = elements.Doubts(c.room);
    if (c.doubted)
        EXPECT_EQ(doubts, QStringList{QString::fromUtf8(c.doubted)});
    else
        EXPECT_TRUE(doubts.isEmpty()) << doubts.join('\n').toStdString();
}
} // namespace

// A room of 6 × 6 m is 8 m broad each way with the walls' thickness at the corners: faces seen from
// one way rise together at least their side views over 8 m, no higher than a room can be with its
// walls of 3.3 m (196.7 m above them, 1573.6 m² seen from the side). The faces facing away add to
// those facing it (the slopes of a gable, of a spire); faces at right angles stand over the other
// sides; a room 4 × 5 m is turned along the faces where that holds them (7 m and 6 m broad). Faces
// of no facing given stand over the longest line of the plan (11.3 m); all of them together over
// half the way round (16 m). A room entered by its area and never traced is held as a square of its
// floor. Each refused case was calculated (two faces of 1500 m² at 89° facing south and north gave
// the room −57,685.81 W of heating, entered by its sides or by its area).
TEST(RoofRules, SteepFacesStandOverTheRoomsBreadthAcrossTheirFacingWithThoseFacingAway)
{
    const auto square = Room(6, 6);
    const SCase cases[] = {
        {"two faces of 1500 m² at 89° facing south and north",
         square,
         {{South, 89, 1500}, {North, 89, 1500}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“2999."
         "5”无效，"
         "并排在长6m、宽6m的房间朝向北的一边8m（四边各加2m，计入墙角的墙厚）上至少高出374."
         "9m，超过房间所能有的高度200m",
         nullptr},
        {"three of 2000 m² at 89.9° facing south, west and north",
         square,
         {{South, 89.9, 2000}, {West, 89.9, 2000}, {North, 89.9, 2000}},
         {},
         "面积的值“2000”无效，倾角89."
         "9°的屋面竖直投影2000m²，在长6m、宽6m的房间朝向南的一边8m（四边各加2m，计入墙角的墙厚）上"
         "至少高出250m，超过房间所能有的高度200m",
         nullptr},
        {"one face of 1700 m² at 89.9°",
         square,
         {{South, 89.9, 1700}},
         {},
         "面积的值“1700”无效，倾角89."
         "9°的屋面竖直投影1700m²，在长6m、宽6m的房间朝向南的一边8m（四边各加2m，计入墙角的墙厚）上"
         "至少高出212.5m，超过房间所能有的高度200m",
         nullptr},
        {"two faces of 900 m² facing south side by side",
         square,
         {{South, 89.9, 900}, {South, 89.9, 900}},
         {},
         "房间朝向南和北的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1800”无"
         "效，"
         "并排在长6m、宽6m的房间朝向南的一边8m（四边各加2m，计入墙角的墙厚）上至少高出225m，超过房间所能有的"
         "高度200m",
         nullptr},
        {"faces of 8 × 110 m by their sizes facing south and north",
         square,
         {{South, 89.9, 0, 8, 110}, {North, 89.9, 0, 8, 110}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1760”无"
         "效，"
         "并排在长6m、宽6m的房间朝向北的一边8m（四边各加2m，计入墙角的墙厚）上至少高出220m，超过房间所能有的"
         "高度200m",
         nullptr},
        {"four faces of 900 m² round the room",
         square,
         {{South, 89.9, 900}, {West, 89.9, 900}, {North, 89.9, 900}, {East, 89.9, 900}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1800”无"
         "效，"
         "并排在长6m、宽6m的房间朝向北的一边8m（四边各加2m，计入墙角的墙厚）上至少高出225m，超过房间所能有的"
         "高度200m",
         nullptr},
        {"two faces of 1200 m² of no facing given",
         square,
         {{None, 89.9, 1200}, {None, 89.9, 1200}},
         {},
         "房间未定朝向的倾角不小于60°的屋面竖直投影之和的值“2400”无效，并排在长6m、宽6m的房间上（平面最长11."
         "3m）"
         "至少高出212.1m，超过房间所能有的高度200m",
         nullptr},
        {"four faces of 780 m² round the room and one of no facing of 200 m²",
         square,
         {{South, 89.9, 780}, {West, 89.9, 780}, {North, 89.9, 780}, {East, 89.9, 780}, {None, 89.9, 200}},
         {},
         "房间倾角不小于60°的屋面竖直投影之和的值“3320”无效，沿长6m、宽6m的房间四周的一半16m（四边各加2m，计"
         "入墙角的墙厚）"
         "并排至少高出207.5m，超过房间所能有的高度200m",
         nullptr},
        {"one face of 1600 m² at 89.9°, 200 m above walls of 3.3 m",
         square,
         {{South, 89.9, 1600}},
         {},
         "面积的值“1600”无效，倾角89."
         "9°的屋面竖直投影1600m²，在长6m、宽6m的房间朝向南的一边8m（四边各加2m，计入墙角的墙厚）上"
         "至少高出200m，与房间高度3.3m之和超过房间所能有的高度200m",
         nullptr},
        {"faces of 1350 and 1250 m² at right angles over a room of 4 × 5 m",
         Room(4, 5),
         {{South, 89.9, 1350}, {East, 89.9, 1250}},
         {},
         "房间朝向东和西的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1250”无"
         "效，"
         "并排在长4m、宽5m的房间朝向东的一边6m（四边各加2m，计入墙角的墙厚）上至少高出208."
         "3m，超过房间所能有的高度200m",
         nullptr},
        // Taken.
        {"one face of 1500 m² at 89°", square, {{South, 89, 1500}}, {}, nullptr, nullptr},
        {"faces of 1500 m² at right angles",
         square,
         {{South, 89, 1500}, {East, 89, 1500}},
         {},
         nullptr,
         nullptr},
        {"faces of 780 m² facing south and north",
         square,
         {{South, 89.9, 780}, {North, 89.9, 780}},
         {},
         nullptr,
         nullptr},
        {"faces of 8 × 98 m by their sizes facing south and north",
         square,
         {{South, 89.9, 0, 8, 98}, {North, 89.9, 0, 8, 98}},
         {},
         nullptr,
         nullptr},
        {"four faces of 780 m² round the room",
         square,
         {{South, 89.9, 780}, {West, 89.9, 780}, {North, 89.9, 780}, {East, 89.9, 780}},
         {},
         nullptr,
         nullptr},
        {"two faces of 1100 m² of no facing given",
         square,
         {{None, 89.9, 1100}, {None, 89.9, 1100}},
         {},
         nullptr,
         nullptr},
        {"faces of 1350 and 1150 m² at right angles over a room of 4 × 5 m",
         Room(4, 5),
         {{South, 89.9, 1350}, {East, 89.9, 1150}},
         {},
         nullptr,
         nullptr},
        // A traced room stands its faces over its outline's edges (7 m and 6 m with the corners); a room
        // of 20 m² never traced over a square of its floor (6.5 m across with the corners), though it
        // may be a strip 40 m long.
        {"faces of 800 m² facing south and north over a traced room of 5 × 4 m",
         Traced(5, 4),
         {{South, 89.9, 800}, {North, 89.9, 800}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1600”无"
         "效，"
         "并排在地面20m²、描图轮廓周长18m的房间轮廓朝向北的边共7m（每边各加2m，计入墙角的墙厚）上至少高出228."
         "6m，"
         "超过房间所能有的高度200m",
         nullptr},
        {"faces of 650 m² facing south and north over a room of 20 m² never traced",
         Untraced(20),
         {{South, 89.9, 650}, {North, 89.9, 650}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1300”无"
         "效，并排在地面20m²（按正方形计）的房间朝向北的一边6.5m（四边各加2m，计入墙角的墙厚）上至少高出200."
         "9m，超过房间所能有的高度200m",
         nullptr},
        {"faces of 1500 m² at 89° facing south and north over a room of 36 m² never traced",
         Untraced(36),
         {{South, 89, 1500}, {North, 89, 1500}},
         {},
         "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“2999."
         "5”无效，并排在地面36m²（按正方形计）的房间朝向北的一边8m（四边各加2m，计入墙角的墙厚）上至少高出374"
         "."
         "9m，超过房间所能有的高度200m",
         nullptr},
        {"a face of 1350 m² over a traced room of 5 × 4 m",
         Traced(5, 4),
         {{South, 89.9, 1350}},
         {},
         nullptr,
         nullptr},
        {"faces of 620 m² facing south and north over a room of 20 m² never traced",
         Untraced(20),
         {{South, 89.9, 620}, {North, 89.9, 620}},
         {},
         nullptr,
         nullptr},
    };
    for (const SCase& c : cases)
        Expect(c);
}

// A sloped roof rises its depth times the tangent of its slope: by its sizes its longer side's plan,
// by its area its plan over the room's narrowest breadth (6 m of a room 6 × 6 m), as deep as it can
// be spanning it. Faces facing apart meet at a ridge; those facing one way stack (a mansard); those
// of no facing given may. The rise is taken up to the next 0.1 m.
TEST(RoofRules, ARoofRisesItsOwnDepthTimesTheTangentOfItsSlope)
{
    const auto square = Room(6, 6);
    const struct
    {
        const char* what;
        CValueRules::SRoomSpace room;
        std::vector<SRoof> roofs;
        double rise;
    } cases[] = {
        {"1 m² at 60°: 0.5 m² of plan, 0.083 m deep", square, {{South, 60, 1}}, 0.2},
        {"a gable of two 36 m² slopes at 60°: 3 m deep, 3 tan 60° = 5.196 m",
         square,
         {{South, 60, 36}, {North, 60, 36}},
         5.2},
        {"the gable of no facing given", square, {{None, 60, 36}, {None, 60, 36}}, 10.4},
        {"the gable by its sizes, 6 × 6 m", square, {{South, 60, 0, 6, 6}, {North, 60, 0, 6, 6}}, 5.2},
        {"a shed 6 × 6.93 m at 30°", square, {{South, 30, 0, 6, 6.93}}, 3.5},
        {"the shed by its area", square, {Slope(South, 30, 36)}, 3.5},
        {"a shed 6 × 12 m at 60°", square, {{South, 60, 0, 12, 6}}, 10.4},
        {"a mansard: 1 m at 75° under 2 m at 30° each side",
         square,
         {Slope(South, 75, 6), Slope(North, 75, 6), Slope(South, 30, 12), Slope(North, 30, 12)},
         4.9},
        {"a flat roof", square, {{None, 0, 36}}, 0},
        // Over the narrowest breadth of the room: 4 m of a 6 × 4 m room, or of a traced 5 × 4 m one.
        {"a gable over 6 × 4 m, its ridge along the 6 m: 2 tan 60° = 3.46 m, or along the 4 m: 3 tan 60°",
         Room(6, 4),
         {Slope(South, 60, 12), Slope(North, 60, 12)},
         5.2},
        {"a gable of 10 m² of plan each over a traced room of 5 × 4 m: 2.5 tan 60° = 4.33 m",
         Traced(5, 4),
         {Slope(South, 60, 10), Slope(North, 60, 10)},
         4.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Elements(c.roofs).Rise(c.room), c.rise, 1e-12);
    }
}

// The walls under the roofs reach the roofs' own rise: an end wall under its gable's triangle, a
// shed's high wall under its eave, typed to 0.1 m; twice the room's height and that rise is the most
// any wall of it is, and a wall above the room and that rise is doubted. A wall facing across every
// faced roof (a gable end, a shed's side) is held to the roofs' section over it instead: the two
// slopes of 36 m² at 60° close a triangle of 6 m and 5.2 m, 15.6 m² above walls of 3.3 m (a mean
// height of 5.9 m); its rectangle up to the ridge, 6 × 8.5 m, or 60 m² by its area, passed without a
// word, and over a room of 36 m² entered by its area and never traced still did. A 22 m wall under a roof of 1 m², gable ends of 6 × 20 m and 180 m² were calculated (held to
// a rise of 19.6 m over the plan's longest line), the sheds' high walls doubted at every run.
TEST(RoofRules, TheWallsUnderTheRoofsReachTheirOwnRiseTypedTo01m)
{
    const auto square = Room(6, 6);
    const std::vector<SRoof> small = {{South, 60, 1}};
    const std::vector<SRoof> gable = {{South, 60, 36}, {North, 60, 36}};
    const std::vector<SRoof> mansard = {Slope(South, 75, 6), Slope(North, 75, 6), Slope(South, 30, 12),
                                        Slope(North, 30, 12)};
    const SCase cases[] = {
        {"a wall 6 × 22 m under a slope of 1 m²",
         square,
         small,
         {{East, 6, 22}},
         "高度的值“22”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度0.13m之和6.8m",
         nullptr},
        {"a wall 6 × 6.9 m under a slope of 1 m²",
         square,
         small,
         {{East, 6, 6.9}},
         "高度的值“6.9”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度0.13m之和6.8m",
         nullptr},
        {"a wall 6 × 6.8 m under a slope of 1 m²",
         square,
         small,
         {{East, 6, 6.8}},
         nullptr,
         "高度的值“6.8”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度0.13m之和3.5m，请确认"},
        {"a gable end 6 × 20 m",
         square,
         gable,
         {{East, 6, 20}},
         "高度的值“20”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m",
         nullptr},
        {"a gable end of 180 m²",
         square,
         gable,
         {{East, 0, 0, 180}},
         "面积的值“180”无效，大于长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）上高11.8m的墙面积94.4m²",
         nullptr},
        {"a gable end 6 × 11.9 m",
         square,
         gable,
         {{East, 6, 11.9}},
         "高度的值“11.9”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m",
         nullptr},
        {"a gable end 6 × 11.8 m",
         square,
         gable,
         {{East, 6, 11.8}},
         "高度的值“11.8”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m",
         nullptr},
        {"a gable end to the ridge, 6 × 8.5 m",
         square,
         gable,
         {{East, 6, 8.5}},
         nullptr,
         "高度的值“8.5”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度2.6m之和5.9m，请确认"},
        {"a gable end to the ridge under the gable by its sizes",
         square,
         {{South, 60, 0, 6, 6}, {North, 60, 0, 6, 6}},
         {{West, 6, 8.5}},
         nullptr,
         "高度的值“8.5”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度2.6m之和5.9m，请确认"},
        {"a gable end of 60 m² by its area",
         square,
         gable,
         {{East, 0, 0, 60}},
         nullptr,
         "面积的值“60”大于长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）上高3.3m的墙与坡屋面下的山墙15."
         "6m²之和42m²，请确认"},
        {"a gable at 70°, its end to the peak of 3.3 + 8.24 m",
         square,
         {{South, 70, 52.63}, {North, 70, 52.63}},
         {{East, 6, 11.6}},
         "高度的值“11.6”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度4.12m之和10.8m",
         nullptr},
        {"a gable end to the ridge over a traced room of 6 × 6 m",
         Traced(6, 6, 3.3),
         gable,
         {{East, 6, 8.5}},
         nullptr,
         "高度的值“8.5”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度2.6m之和5.9m，请确认"},
        // A room of 36 m² never traced may be a strip under roofs rising tens of metres: its ends are
        // refused only above that, and doubted as those of a square of its floor.
        {"a gable end 6 × 20 m over a room of 36 m² never traced",
         Untraced(36, 3.3),
         gable,
         {{East, 6, 20}},
         nullptr,
         "高度的值“20”大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m，请确认（房间按长和宽输入时按其边长判断）"},
        {"a gable end to the ridge, 6 × 8.5 m, over a room of 36 m² never traced",
         Untraced(36, 3.3),
         gable,
         {{East, 6, 8.5}},
         nullptr,
         "高度的值“8.5”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度2.6m之和5.9m，请确认（房间按长和宽输入时按其边长判断）"},
        {"a gable end of 60 m² by its area over a room of 36 m² never traced",
         Untraced(36, 3.3),
         gable,
         {{East, 0, 0, 60}},
         nullptr,
         "面积的值“60”大于地面36m²（按正方形计）的房间最长的边6m（加2m，计入墙角的墙厚）上高3.3m的墙与坡屋面下的山墙"
         "15.6m²之和42m²，请确认（房间按长和宽输入时按其边长判断）"},
        {"a shed's high wall 6 × 17.1 m under 6 × 12 m at 60°",
         square,
         {{South, 60, 0, 6, 12}},
         {{North, 6, 17.1}},
         "高度的值“17.1”无效，大于房间高度3.3m的2倍与坡屋面升起的10.4m之和",
         nullptr},
        // What is built.
        {"the gable's ends 6 × 5.9 m, their mean height",
         square,
         gable,
         {{East, 6, 5.9}, {West, 6, 5.9}},
         nullptr,
         nullptr},
        {"the gable's ends by their area, 6 × 3.3 m and the triangle of 15.59 m²",
         square,
         gable,
         {{East, 0, 0, 35.4}, {West, 0, 0, 35.4}},
         nullptr,
         nullptr},
        {"the gable by its sizes, its ends 6 × 5.9 m and 35.4 m²",
         square,
         {{South, 60, 0, 6, 6}, {North, 60, 0, 6, 6}},
         {{East, 6, 5.9}, {West, 0, 0, 35.4}},
         nullptr,
         nullptr},
        {"the gable over a traced room, its ends 6 × 5.9 m and 35.4 m²",
         Traced(6, 6, 3.3),
         gable,
         {{East, 6, 5.9}, {West, 0, 0, 35.4}},
         nullptr,
         nullptr},
        {"the gable over a room of 36 m² never traced, its ends 6 × 5.9 m and 35.4 m²",
         Untraced(36, 3.3),
         gable,
         {{East, 6, 5.9}, {West, 0, 0, 35.4}},
         nullptr,
         nullptr},
        {"the gable of no facing given, its ends to their peak",
         square,
         {{None, 60, 36}, {None, 60, 36}},
         {{East, 6, 8.5}},
         nullptr,
         nullptr},
        {"a gable at 70°, its end of 3.3 + 8.24 / 2 m mean height",
         square,
         {{South, 70, 52.63}, {North, 70, 52.63}},
         {{East, 6, 7.5}},
         nullptr,
         nullptr},
        {"a shed 6 × 6.93 m at 30°, its high wall 6.8 m",
         square,
         {{South, 30, 0, 6, 6.93}},
         {{South, 6, 3.3}, {North, 6, 6.8}},
         nullptr,
         nullptr},
        {"the shed by its area, its high wall by its area",
         square,
         {Slope(South, 30, 36)},
         {{South, 6, 3.3}, {North, 0, 0, 40.8}},
         nullptr,
         nullptr},
        {"the shed's side walls, 6 m with 3.3 + 3.465 / 2 m mean height",
         square,
         {{South, 30, 0, 6, 6.93}},
         {{East, 6, 5.1}, {West, 0, 0, 30.2}},
         nullptr,
         nullptr},
        {"a shed 6 × 12 m at 60°, its high wall 13.7 m",
         square,
         {{South, 60, 0, 6, 12}},
         {{North, 6, 13.7}},
         nullptr,
         nullptr},
        {"a mansard's ends 6 × 6.8 m (3.3 m and 20.97 m² above the walls)",
         square,
         mansard,
         {{East, 6, 6.8}, {West, 0, 0, 40.8}},
         nullptr,
         nullptr},
        {"a hip roof over 6 × 10 m at 30°: trapezoids of 21 m² and triangles of 9 m² of plan",
         Room(6, 10),
         {Slope(South, 30, 21), Slope(North, 30, 21), Slope(East, 30, 9), Slope(West, 30, 9)},
         {{South, 10, 3.3}, {North, 10, 3.3}, {East, 6, 3.3}, {West, 6, 3.3}},
         nullptr,
         nullptr},
        {"a spire of four faces at 80° over 10 × 10 m, rising 28.4 m",
         Room(10, 10),
         {Slope(South, 80, 25), Slope(West, 80, 25), Slope(North, 80, 25), Slope(East, 80, 25)},
         {{South, 10, 3.3}, {North, 10, 3.3}, {East, 10, 3.3}, {West, 10, 3.3}},
         nullptr,
         nullptr},
    };
    for (const SCase& c : cases)
        Expect(c);
}

// A gable end is warned and refused by one rule, the roofs' section over it: a wall of sizes by its
// height, one entered by its area by its area, each beyond a band of walls and the section, the band
// of a doubt the room's walls, of a refusal twice the room's height. The warning held it to the
// section while the refusal held it to the roofs' rise all along: an end 6 × 11.8 m, or 90 m² by its
// area, under a gable whose ends close 15.6 m² was only doubted. By hand: two slopes of 18 m² of
// plan at 60° over 6 × 6 m reach 3 m in from their eaves and rise 3 tan 60° = 5.196 m; the section
// over a 6 m end is two triangles of 3 × 5.196 / 2, 15.59 m², a mean height of 2.60 m. Of sizes, an
// end is doubted above 3.3 + 2.6 = 5.9 m, refused above 2 × 3.3 + 2.6 = 9.2 m (typed to 0.1 m); by
// its area, over the longest side and its corners, 8 m: doubted above 8 × 3.3 + 15.59 = 41.99 m²,
// refused above 8 × 6.6 + 15.59 = 68.39 m².
TEST(RoofRules, AGableEndIsWarnedAndRefusedByOneRuleTheSectionOverIt)
{
    const auto square = Room(6, 6);
    const std::vector<SRoof> gable = {Slope(South, 60, 18), Slope(North, 60, 18)};
    const char* const doubtedEnd = "高度的值“%1”大于房间高度3.3m与坡屋面下长6m的山墙的平均高度2.6m之和5.9m，请确认";
    const char* const refusedEnd = "高度的值“%1”无效，大于房间高度3.3m的2倍与坡屋面下长6m的山墙的平均高度2.6m之和9.2m";
    const char* const doubtedArea = "面积的值“%1”大于长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）上高3.3m的墙与坡屋面下的山墙"
                                    "15.6m²之和42m²，请确认";
    const char* const refusedArea = "面积的值“%1”无效，大于长6m、宽6m的房间最长的边6m（加2m，计入墙角的墙厚）上高6.6m的墙与坡屋面下的"
                                    "山墙15.6m²之和68.4m²";
    const struct
    {
        SWall end;
        const char* refused;
        const char* doubted;
    } cases[] = {
        {{East, 6, 5.9}, nullptr, nullptr},
        {{East, 6, 6}, nullptr, doubtedEnd},
        {{East, 6, 9.2}, nullptr, doubtedEnd},
        {{East, 6, 9.3}, refusedEnd, nullptr},
        {{East, 6, 11.8}, refusedEnd, nullptr},
        {{West, 0, 0, 41.9}, nullptr, nullptr},
        {{West, 0, 0, 42}, nullptr, doubtedArea},
        {{West, 0, 0, 60}, nullptr, doubtedArea},
        {{West, 0, 0, 68.4}, refusedArea, nullptr},
        {{West, 0, 0, 90}, refusedArea, nullptr},
    };
    for (const auto& c : cases) {
        const QString value = QString::number(c.end.area > 0 ? c.end.area : c.end.height);
        const std::string refused = c.refused ? QString::fromUtf8(c.refused).arg(value).toStdString() : std::string();
        const std::string doubted = c.doubted ? QString::fromUtf8(c.doubted).arg(value).toStdString() : std::string();
        const std::string what = "an end of " + value.toStdString() + (c.end.area > 0 ? " m²" : " m");
        Expect({what.c_str(), square, gable, {c.end}, c.refused ? refused.c_str() : nullptr,
                c.doubted ? doubted.c_str() : nullptr});
    }
}
