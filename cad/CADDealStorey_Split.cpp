// Walls one per neighbour: a room side is split where the outline or another room begins or ends
// along it, and a traced polygon loses the corners that repeat the one before.
#include "cad/CADDealStorey.h"

#include "cad/model/CADPointList.h"
#include "cad/model/CDWGInfo.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// A side is not split nearer than this to its ends (the tolerance of a wall lying on an edge).
constexpr double kSplitMetres = 0.1;
// Corners nearer than this make a wall that measures 0.00 m: they are one corner.
constexpr double kSameCornerMetres = 0.005;
// A traced polygon holds at most this many corners.
constexpr size_t kMostCorners = 100;

struct SSplit
{
    double along; // distance from the side's first corner, drawing units
    CCADPoint at;
};

// The corners of the others that lie on the side a-b between its ends, in order from a.
std::vector<SSplit> SplitsOfSide(const CCADPoint& a, const CCADPoint& b, const std::vector<CCADPoint>& others,
                                 double tolerance)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    std::vector<SSplit> splits;
    if (!(length > 2 * tolerance))
        return splits;
    for (const CCADPoint& p : others) {
        const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
        const double off = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
        if (off <= tolerance && along > tolerance && along < length - tolerance)
            splits.push_back({along, p});
    }
    std::sort(splits.begin(), splits.end(), [](const SSplit& x, const SSplit& y) { return x.along < y.along; });
    // Corners of two neighbours at one place split the side once.
    std::vector<SSplit> distinct;
    for (const SSplit& split : splits)
        if (distinct.empty() || split.along - distinct.back().along > tolerance)
            distinct.push_back(split);
    return distinct;
}

bool IsDefaultName(const CADTranslator& translator, const QString& name, int number)
{
    return name == CADDealStorey::DefaultWallName(translator, number);
}
} // namespace

std::vector<CCADPoint> CADDealStorey::WithoutRepeatedCorners(const std::vector<CCADPoint>& corners, int unit)
{
    const double factor = CDWGInfo::LengthFactor(unit);
    const double same = factor > 0 ? kSameCornerMetres / factor : 0;
    std::vector<CCADPoint> kept;
    for (const CCADPoint& corner : corners)
        if (kept.empty() || std::hypot(corner.x - kept.back().x, corner.y - kept.back().y) > same)
            kept.push_back(corner);
    // Closing on the first corner by clicking it again repeats it at the end.
    while (kept.size() > 1 && std::hypot(kept.back().x - kept.front().x, kept.back().y - kept.front().y) <= same)
        kept.pop_back();
    return kept;
}

std::vector<int> CADDealStorey::SplitAtNeighbours(const CADTranslator& translator, const CDWGInfo& drawing)
{
    const double factor = CDWGInfo::LengthFactor(drawing.unit);
    std::vector<int> changed;
    if (!(factor > 0))
        return changed;
    const double tolerance = kSplitMetres / factor;
    for (int i = 0; i < m_rooms.Count(); ++i) {
        CCADAreaInfo* room = m_rooms.Get(i);
        std::vector<CCADPoint> others;
        if (m_outlineExists)
            others = m_outline.Corners();
        for (int k = 0; k < m_rooms.Count(); ++k)
            if (k != i)
                for (const CCADPoint& corner : m_rooms.Get(k)->Corners())
                    others.push_back(corner);

        const std::vector<CCADPoint> corners = room->Corners();
        const size_t n = corners.size();
        if (n < 3 || room->walls.Count() != int(n))
            continue;
        std::vector<std::vector<SSplit>> splits(n);
        size_t added = 0;
        for (size_t j = 0; j < n; ++j) {
            splits[j] = SplitsOfSide(corners[j], corners[(j + 1) % n], others, tolerance);
            added += splits[j].size();
        }
        if (added == 0 || n + added > kMostCorners)
            continue;

        // A new room still named as traced is numbered anew in its new order; otherwise the pieces
        // take the numbers no wall of the room has.
        bool defaultNames = room->roomElementId == -1;
        QSet<QString> names;
        for (int j = 0; j < room->walls.Count(); ++j) {
            defaultNames = defaultNames && IsDefaultName(translator, room->walls.Get(j)->name, j + 1);
            names.insert(room->walls.Get(j)->name);
        }
        int number = 0;
        const auto nextName = [&] {
            QString name;
            do
                name = DefaultWallName(translator, ++number);
            while (names.contains(name));
            names.insert(name);
            return name;
        };

        std::vector<CCADPoint> split;
        CMyList<CCADWallInfo> walls(true);
        for (size_t j = 0; j < n; ++j) {
            // The first piece is the wall the side had; the others are new walls like it.
            CCADWallInfo* kept = room->walls.Get(0);
            room->walls.Delete(0, 0);
            split.push_back(corners[j]);
            walls.Add(kept);
            for (const SSplit& at : splits[j]) {
                split.push_back(at.at);
                auto* piece = new CCADWallInfo;
                piece->kind = kept->kind;
                piece->height = kept->height;
                walls.Add(piece);
            }
        }
        for (int j = 0; j < walls.Count(); ++j) {
            CCADWallInfo* wall = walls.Get(j);
            if (defaultNames)
                wall->name = DefaultWallName(translator, j + 1);
            else if (wall->name.isEmpty())
                wall->name = nextName();
        }
        while (walls.Count() > 0) {
            room->walls.Add(walls.Get(0));
            walls.Delete(0, 0);
        }
        if (m_selectedRoom == i)
            HighlightWall(-1, -1);
        CADPointsFromVector(room->points, split);
        if (CRoomDraw* drawn = m_roomDrawings.Get(i))
            drawn->SetCorners(split);
        UpdateWalls(i, translator, drawing);
        changed.push_back(i);
    }
    return changed;
}
