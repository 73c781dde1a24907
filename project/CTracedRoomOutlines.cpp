#include "project/CTracedRoomOutlines.h"

#include "cad/model/CCADInfo.h"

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
            SOutline outline{polygon->area, 0, static_cast<int>(corners.size())};
            for (size_t i = 0; i < corners.size(); ++i)
                outline.Perimeter += CCADAreaInfo::GetEdgeLength(corners[i], corners[(i + 1) % corners.size()],
                                                                 storey->drawing.unit);
            return outline;
        }
    }
    return std::nullopt;
}
