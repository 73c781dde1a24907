#include "project/CTracedRoomOutlines.h"

#include "cad/model/CCADInfo.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// The area a room is traced with is stored to two decimals.
constexpr double kStoredArea = 0.005;
// Rooms are traced corner by corner; an outline of more corners is no traced room, and testing its
// edges against one another would cost the checks that ask for it more than a room is worth.
constexpr size_t kMostCorners = 1000;

// The corners without one clicked twice in a row.
std::vector<CCADPoint> Distinct(const std::vector<CCADPoint>& corners)
{
    std::vector<CCADPoint> distinct;
    for (const CCADPoint& corner : corners)
        if (distinct.empty() || corner.x != distinct.back().x || corner.y != distinct.back().y)
            distinct.push_back(corner);
    while (distinct.size() > 1 && distinct.front().x == distinct.back().x && distinct.front().y == distinct.back().y)
        distinct.pop_back();
    return distinct;
}

double Cross(const CCADPoint& o, const CCADPoint& a, const CCADPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether p, on the line of a and b, lies between them.
bool Within(const CCADPoint& a, const CCADPoint& b, const CCADPoint& p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool Meet(const CCADPoint& a, const CCADPoint& b, const CCADPoint& c, const CCADPoint& d)
{
    const double abc = Cross(a, b, c), abd = Cross(a, b, d), cda = Cross(c, d, a), cdb = Cross(c, d, b);
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    return (abc == 0 && Within(a, b, c)) || (abd == 0 && Within(a, b, d)) || (cda == 0 && Within(c, d, a)) ||
           (cdb == 0 && Within(c, d, b));
}

// Whether the corners go round a room in one piece: finite, no two edges meeting but neighbours at
// their corner, and no edge running back along the one before it (a spike of no width).
bool OnePiece(const std::vector<CCADPoint>& p)
{
    const size_t n = p.size();
    if (n < 3 || n > kMostCorners)
        return false;
    for (const CCADPoint& corner : p)
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
            return false;
    for (size_t i = 0; i < n; ++i) {
        const CCADPoint &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
        if (Cross(b, a, c) == 0 && (a.x - b.x) * (c.x - b.x) + (a.y - b.y) * (c.y - b.y) > 0)
            return false;
        for (size_t j = i + 2; j < n; ++j)
            if ((j + 1) % n != i && Meet(a, b, p[j], p[(j + 1) % n]))
                return false;
    }
    return true;
}

// The edges round the corners, each with the way its outer side faces: away from the inside, which
// the winding tells (left of every edge when the corners run counter-clockwise, y upwards), turned
// from the drawing's up direction to true north.
std::vector<CRoomOutlines::SEdge> EdgesOf(const std::vector<CCADPoint>& corners, const CDWGInfo& drawing)
{
    double twiceArea = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const CCADPoint& a = corners[i];
        const CCADPoint& b = corners[(i + 1) % corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    const double outward = twiceArea >= 0 ? 1 : -1;
    std::vector<CRoomOutlines::SEdge> edges;
    for (size_t i = 0; i < corners.size(); ++i) {
        const CCADPoint& a = corners[i];
        const CCADPoint& b = corners[(i + 1) % corners.size()];
        const double length = CCADAreaInfo::GetEdgeLength(a, b, drawing.unit);
        if (!(length > 0))
            continue;
        const double normalX = outward * (b.y - a.y), normalY = -outward * (b.x - a.x);
        edges.push_back({length, std::atan2(normalX, normalY) * 180 / kPi - drawing.north});
    }
    return edges;
}
} // namespace

std::optional<CRoomOutlines::SOutline> CTracedRoomOutlines::Find(int roomId) const
{
    const CCADInfo& model = m_model ? *m_model : CCADInfo::Global();
    for (int s = 0; s < model.Count(); ++s) {
        const CADStoreyInfo* storey = model.Get(s);
        for (auto* node = storey ? storey->rooms.NodeAt(0) : nullptr; node; node = node->next) {
            const CCADAreaInfo* polygon = node->item;
            if (polygon->roomElementId != roomId)
                continue;
            // An outline that does not enclose the area it was traced with (a model file written
            // elsewhere) would give a small room the walls round a large one.
            const std::vector<CCADPoint> corners = Distinct(polygon->Corners());
            if (!OnePiece(corners) ||
                !(std::abs(polygon->GetArea(storey->drawing.unit) - polygon->area) <=
                  kStoredArea + 1e-9 * std::abs(polygon->area)))
                return std::nullopt;
            SOutline outline{polygon->area, 0, static_cast<int>(corners.size()), EdgesOf(corners, storey->drawing)};
            const double metres = CDWGInfo::LengthFactor(storey->drawing.unit);
            const double north = storey->drawing.north * kPi / 180;
            for (const CCADPoint& corner : corners) {
                const double x = (corner.x - storey->drawing.originX) * metres;
                const double y = (corner.y - storey->drawing.originY) * metres;
                outline.Plan.emplace_back(x * std::cos(north) - y * std::sin(north),
                                             x * std::sin(north) + y * std::cos(north));
            }
            for (size_t i = 0; i < corners.size(); ++i)
                outline.Perimeter += CCADAreaInfo::GetEdgeLength(corners[i], corners[(i + 1) % corners.size()],
                                                                 storey->drawing.unit);
            return outline;
        }
    }
    return std::nullopt;
}
