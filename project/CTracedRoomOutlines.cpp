#include "project/CTracedRoomOutlines.h"

#include "cad/model/CCADInfo.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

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
            const std::vector<CCADPoint> corners = polygon->Corners();
            if (corners.size() < 3)
                return std::nullopt;
            SOutline outline{polygon->area, 0, static_cast<int>(corners.size()), EdgesOf(corners, storey->drawing)};
            for (size_t i = 0; i < corners.size(); ++i)
                outline.Perimeter += CCADAreaInfo::GetEdgeLength(corners[i], corners[(i + 1) % corners.size()],
                                                                 storey->drawing.unit);
            return outline;
        }
    }
    return std::nullopt;
}
