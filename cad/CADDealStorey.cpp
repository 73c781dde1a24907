/*
 * Keeps the traced plan of one storey: an outline, and rooms held twice, as a CRoomDraw with the
 * drawn corners and as a CCADAreaInfo with area, walls and name. The two room lists run in
 * parallel by index, so a room must enter and leave both. Corners go from the drawings into the
 * model, UpdateWalls derives the walls from them, and the result is copied to and from a
 * CADStoreyInfo. A wall's permitted kinds depend on whether it lies on the outline, so a changed
 * outline calls for a new check of the rooms.
 */
#include "cad/CADDealStorey.h"

#include "cad/model/CADPointList.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "cad/model/CDWGInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The tolerance for a wall lying on an edge: 0.1 m in drawing units (100 in millimetres).
constexpr double kOnEdgeMetres = 0.1;

// Distance of p from the line through a and b (from a itself when a and b coincide).
double DistanceFromLine(const CCADPoint& a, const CCADPoint& b, const CCADPoint& p)
{
    // The cross product divided by the length gives the perpendicular distance: for a (0,0), b
    // (4,0) and p (2,3) it is |4 * 3 - 0 * 2| / 4 = 3. The line has no ends here; Overlap deals
    // with the stretch.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
}

// Whether the wall's stretch [w0, w1] and the edge's [e0, e1] share more than the tolerance.
bool Overlap(double e0, double e1, double w0, double w1, double tolerance)
{
    // The ends of either stretch may come in any order. With a tolerance of 100, an edge from 0 to
    // 1000 accepts a wall from 900 to 2000, as 1000 - 100 >= 900, but not one starting at 950.
    return std::max(e0, e1) - tolerance >= std::min(w0, w1) &&
           std::min(e0, e1) + tolerance <= std::max(w0, w1);
}

} // namespace

QString CADDealStorey::DefaultWallName(const CADTranslator& translator, int number)
{
    const QString fallback = QStringLiteral("墙体-%d");
    QString format = translator ? translator(QStringLiteral("wall-name-format"), fallback) : fallback;
    // An empty translation falls back as well. The marker is replaced as plain text, without
    // printf formatting: number 3 in the fallback gives "墙体-3".
    if (format.isEmpty())
        format = fallback;
    return format.replace(QLatin1String("%d"), QString::number(number));
}

// A wall of -1 clears the highlight; a room of -1 with a valid wall means the outline. At most one
// edge is highlighted at a time.
void CADDealStorey::HighlightWall(int room, int wall)
{
    if (room == m_selectedRoom && wall == m_selectedWall)
        return;
    if (m_selectedWall >= 0) {
        CADDrawBase* previous =
            m_selectedRoom >= 0 ? static_cast<CADDrawBase*>(m_roomDrawings.Get(m_selectedRoom)) : &m_outline;
        if (previous)
            previous->highlightedEdge = -1;
    }
    // Reset ahead of the returns below, so a negative wall or a missing drawing leaves nothing
    // selected.
    m_selectedRoom = -1;
    m_selectedWall = -1;
    if (wall < 0)
        return;
    CADDrawBase* drawing = room >= 0 ? static_cast<CADDrawBase*>(m_roomDrawings.Get(room)) : &m_outline;
    if (!drawing)
        return;
    // highlightedEdge counts from 1 while m_selectedWall counts from 0: wall 0 is edge 1, and -1
    // means none.
    drawing->highlightedEdge = wall + 1;
    m_selectedRoom = room;
    m_selectedWall = wall;
}

void CADDealStorey::AddTracedPolygon(const std::vector<CCADPoint>& corners, bool outline)
{
    if (outline) {
        // The corners are added to those m_outline already holds; emptying it is left to
        // ClearStoreyFrame and LoadFromCadInfo.
        for (const CCADPoint& corner : corners)
            m_outline.points.Add(new CCADPoint(corner));
        m_current = &m_outline;
        m_outlineExists = true;
        return;
    }
    auto drawing = std::make_unique<CRoomDraw>();
    drawing->SetCorners(corners);
    // m_current only borrows the drawing that the list receives next, so whoever removes the
    // drawing must reset the pointer first, as DeleteRoom and LoadFromCadInfo do.
    m_current = drawing.get();
    m_roomDrawings.Add(drawing.release());
}

void CADDealStorey::CommitPolygon(bool outline)
{
    if (outline) {
        for (const CCADPoint& corner : m_outline.Corners())
            m_outline.model.points.Add(new CCADPoint(corner));
        return;
    }
    // A room is made from the polygon traced last, so this must follow its AddTracedPolygon before
    // another one is added; otherwise the two room lists no longer match by index. The walls are
    // left to UpdateWalls.
    if (!m_current)
        return;
    auto room = std::make_unique<CCADAreaInfo>();
    CADPointsFromVector(room->points, m_current->Corners());
    room->name = QStringLiteral("房间-%1").arg(nextRoomNumber++);
    room->height = storeyHeight;
    m_rooms.Add(room.release());
}

double CADDealStorey::RoundValue(double value, const QString& format)
{
    const int point = format.indexOf(QLatin1Char('.'));
    // Only the number of characters after the point matters: "0.00" gives 4 - 1 - 1 = 2 decimals,
    // so 12.3456 becomes 12.35. A format without a point rounds to a whole number.
    const int decimals = point < 0 ? 0 : int(format.size()) - point - 1;
    return QString::number(value, 'f', decimals).toDouble();
}

void CADDealStorey::TurnToNorth(CCADAreaInfo& polygon, int north) const
{
    polygon.UpdateWallAngles();
    // Adding 360 before the second remainder brings negative angles into 0 to 359: orientation 30
    // with north 90 gives -60, then 300.
    for (auto* node = polygon.walls.NodeAt(0); node; node = node->next)
        node->item->orientation = ((node->item->orientation - north) % 360 + 360) % 360;
}

void CADDealStorey::UpdateWalls(int room, const CADTranslator& translator, const CDWGInfo& drawing)
{
    if (room < 0) {
        CCADAreaInfo& outline = m_outline.model;
        outline.area = RoundValue(outline.GetArea(drawing.unit), QStringLiteral("0.00"));
        // The outline's walls are made anew with a name and an orientation, whereas a room's walls
        // below are kept by index with their names, heights and kinds.
        outline.walls.Clear();
        for (int j = 0; j < outline.points.Count(); ++j) {
            auto* wall = new CCADWallInfo;
            wall->name = DefaultWallName(translator, j + 1);
            outline.walls.Add(wall);
        }
        TurnToNorth(outline, drawing.north);
        return;
    }

    CCADAreaInfo* polygon = m_rooms.Get(room);
    if (!polygon)
        return;
    polygon->area = RoundValue(polygon->GetArea(drawing.unit), QStringLiteral("0.00"));
    const std::vector<CCADPoint> corners = polygon->Corners();
    const int n = int(corners.size());
    // Removing from the end leaves the lower indices alone: a room going from 5 corners to 4 loses
    // wall 4, and walls 0 to 3 keep their settings.
    while (polygon->walls.Count() > n)
        polygon->walls.Delete(polygon->walls.Count() - 1);
    for (int j = 0; j < n; ++j) {
        CCADWallInfo* wall = polygon->walls.Get(j);
        if (!wall) {
            wall = new CCADWallInfo;
            wall->name = DefaultWallName(translator, j + 1);
            wall->height = polygon->height;
            polygon->walls.Add(wall);
        }
        // The remainder closes the polygon: with 4 corners, wall 3 runs from corner 3 back to
        // corner 0.
        wall->length = RoundValue(
            CCADAreaInfo::GetEdgeLength(corners[size_t(j)], corners[size_t((j + 1) % n)], drawing.unit),
            QStringLiteral("0.00"));
        // Uses the length already rounded, so the figures multiply out: 3.456 is kept as 3.46, and
        // at height 3 the area is 10.38, not 10.37.
        wall->area = RoundValue(wall->length * wall->height, QStringLiteral("0.00"));
    }
    TurnToNorth(*polygon, drawing.north);
    for (int j = 0; j < n; ++j)
        CheckWallKind(room, j, drawing.unit);
}

void CADDealStorey::RebuildAllWalls(const CADTranslator& translator, const CDWGInfo& drawing)
{
    for (int i = 0; i < m_rooms.Count(); ++i) {
        // Clearing makes UpdateWalls create all walls again, so names, heights and kinds set on
        // the old ones are lost.
        m_rooms.Get(i)->walls.Clear();
        UpdateWalls(i, translator, drawing);
    }
}

int CADDealStorey::FindEdgeOnOutline(int room, int wall, const std::vector<CCADPoint>& corners,
                                     int unit) const
{
    const auto* node = m_rooms.NodeAt(room);
    // Written as !(factor > 0), the test below also stops a NaN, before the factor is used as a
    // divisor.
    const double factor = CDWGInfo::LengthFactor(unit);
    if (!node || !(factor > 0))
        return -1;
    const std::vector<CCADPoint> own = node->item->Corners();
    const int n = int(own.size());
    if (wall < 0 || wall >= n || corners.empty())
        return -1;
    // Turns metres into drawing units: a factor of 0.001 gives 0.1 / 0.001 = 100.
    const double t = kOnEdgeMetres / factor;
    const CCADPoint& a = own[size_t(wall)];
    const CCADPoint& b = own[size_t((wall + 1) % n)];
    const size_t m = corners.size();
    for (size_t s = 0; s < m; ++s) {
        const CCADPoint& e0 = corners[s];
        const CCADPoint& e1 = corners[(s + 1) % m];
        // Both ends of the wall must lie near the edge's line before the stretches are compared.
        // In millimetres, a wall from (0,0) to (3000,0) is 50 from an edge (0,50) to (5000,50); x
        // overlaps, y has no extent to compare, and that edge is returned.
        if (DistanceFromLine(e0, e1, a) > t || DistanceFromLine(e0, e1, b) > t)
            continue;
        // An axis counts only if the wall extends along it by more than the tolerance; an upright
        // wall is judged by y alone.
        if (std::fabs(a.x - b.x) > t && !Overlap(e0.x, e1.x, a.x, b.x, t))
            continue;
        if (std::fabs(a.y - b.y) <= t || Overlap(e0.y, e1.y, a.y, b.y, t))
            return int(s);
    }
    return -1;
}

void CADDealStorey::CheckWallKind(int room, int wall, int unit)
{
    CCADAreaInfo* polygon = m_rooms.Get(room);
    CCADWallInfo* w = polygon ? polygon->walls.Get(wall) : nullptr;
    if (!w)
        return;
    const bool onOutline = m_outlineExists && FindEdgeOnOutline(room, wall, m_outline.Corners(), unit) >= 0;
    // A kind already permitted is kept, so a user's choice survives; otherwise the first permitted
    // kind replaces it. Without an outline, all walls are treated as inward.
    CMyList_S<int>& allowed = onOutline ? m_outwardKinds : m_inwardKinds;
    if (allowed.IndexOf(w->kind) < 0)
        w->kind = allowed.Get(0);
}

void CADDealStorey::CheckAllWallKinds(int unit)
{
    for (int i = 0; i < m_rooms.Count(); ++i)
        for (int j = 0; j < m_rooms.Get(i)->walls.Count(); ++j)
            CheckWallKind(i, j, unit);
}

void CADDealStorey::FindAdjacentRooms(int unit)
{
    for (int i = 0; i < m_rooms.Count(); ++i) {
        CCADAreaInfo* room = m_rooms.Get(i);
        for (int j = 0; j < room->walls.Count(); ++j) {
            CCADWallInfo* wall = room->walls.Get(j);
            if (wall->kind != CCADWallInfo::InsideWall)
                continue;
            wall->adjacentRoom.clear();
            for (int k = 0; k < m_rooms.Count(); ++k) {
                if (k == i)
                    continue;
                CCADAreaInfo* other = m_rooms.Get(k);
                const int edge = FindEdgeOnOutline(i, j, other->Corners(), unit);
                // The other room's walls may be fewer than its corners until UpdateWalls has run,
                // hence the upper bound.
                if (edge >= 0 && edge < other->walls.Count()) {
                    wall->adjacentRoom = other->name;
                    // Both sides get the name, and the first matching room wins. If the other room
                    // comes later, its inside walls are cleared and matched again in their own
                    // turn; walls of another kind keep what is written here.
                    other->walls.Get(edge)->adjacentRoom = room->name;
                    break;
                }
            }
        }
    }
}

void CADDealStorey::UpdateRoomFromDrawing(int room, const CADTranslator& translator, const CDWGInfo& drawing)
{
    CCADAreaInfo* polygon = m_rooms.Get(room);
    CRoomDraw* drawn = m_roomDrawings.Get(room);
    if (!polygon || !drawn)
        return;
    // The corners must be copied first, since UpdateWalls measures the model and not the drawing.
    CADPointsFromVector(polygon->points, drawn->Corners());
    UpdateWalls(room, translator, drawing);
}

void CADDealStorey::UpdateFrameFromDrawing(const CDWGInfo& drawing)
{
    CCADAreaInfo& outline = m_outline.model;
    CADPointsFromVector(outline.points, m_outline.Corners());
    outline.area = RoundValue(outline.GetArea(drawing.unit), QStringLiteral("0.00"));
    TurnToNorth(outline, drawing.north);
    // Moving the outline can put room walls on it or take them off, so the kinds of all rooms are
    // checked again.
    CheckAllWallKinds(drawing.unit);
}

void CADDealStorey::DeleteRoom(int room)
{
    if (room < 0 || room >= m_rooms.Count())
        return;
    // Compared while the drawing still exists, so that m_current is not left pointing at a deleted
    // object.
    if (m_current == m_roomDrawings.Get(room))
        m_current = nullptr;
    // The highlight is cleared while the indices still hold. A later room moves down by one: with
    // room 4 selected, deleting room 2 makes it room 3.
    if (m_selectedRoom == room)
        HighlightWall(-1, -1);
    else if (m_selectedRoom > room)
        --m_selectedRoom;
    m_rooms.Delete(room);
    m_roomDrawings.Delete(room);
    // The list is already shorter here, so this holds only for the last room: of 5 rooms, deleting
    // index 4 leaves a count of 4, and the number is handed back.
    if (room == m_rooms.Count())
        --nextRoomNumber;
}

void CADDealStorey::ClearStoreyFrame()
{
    if (m_selectedRoom < 0)
        HighlightWall(-1, -1);
    m_outline.Clear();
    m_outline.highlightedEdge = -1;
    m_outlineExists = false;
    // Without an outline no wall can lie on it, so kinds other than InsideWall and GapWall go back
    // to InsideWall.
    for (int i = 0; i < m_rooms.Count(); ++i)
        for (auto* node = m_rooms.Get(i)->walls.NodeAt(0); node; node = node->next)
            if (node->item->kind != CCADWallInfo::InsideWall && node->item->kind != CCADWallInfo::GapWall)
                node->item->kind = CCADWallInfo::InsideWall;
}

void CADDealStorey::FillStoreyInfo(CADStoreyInfo& info, const CDWGInfo& drawing) const
{
    info.storeyId = storeyId;
    info.drawing.Assign(drawing);
    info.outline.Clear();
    info.outlineArea = 0;
    if (m_outlineExists) {
        // The area comes from the model but the corners from the drawing, so they agree only once
        // UpdateWalls or UpdateFrameFromDrawing has run after the last move.
        info.outlineArea = m_outline.model.area;
        for (const CCADPoint& corner : m_outline.Corners())
            info.outline.Add(new CCADPoint(corner));
    }
    info.rooms.Clear();
    for (auto* node = m_rooms.NodeAt(0); node; node = node->next) {
        auto copy = std::make_unique<CCADAreaInfo>();
        // Rooms are stored as copies, so later changes here do not reach the stored storey until
        // it is filled again.
        copy->Assign(*node->item);
        info.rooms.Add(copy.release());
    }
}

void CADDealStorey::AddToCadInfo(CCADInfo& model, const CDWGInfo& drawing) const
{
    auto info = std::make_unique<CADStoreyInfo>();
    FillStoreyInfo(*info, drawing);
    model.Add(info.release());
}

void CADDealStorey::UpdateCadInfo(CCADInfo& model, const CDWGInfo& drawing) const
{
    if (CADStoreyInfo* stored = model.FindStorey(storeyId))
        FillStoreyInfo(*stored, drawing);
    else
        AddToCadInfo(model, drawing);
}

void CADDealStorey::LoadFromCadInfo(CADStoreyInfo& stored, const CADRoomExists& roomExists)
{
    stored.storeyId = storeyId;
    // A stored storey without an outline leaves the present outline in place, while the rooms are
    // replaced in either case.
    if (stored.outline.Count() > 0) {
        HighlightWall(-1, -1);
        m_outline.Clear();
        m_outline.model.area = stored.outlineArea;
        std::vector<CCADPoint> corners;
        for (auto* node = stored.outline.NodeAt(0); node; node = node->next)
            corners.push_back(*node->item);
        m_outline.SetCorners(corners);
        CADPointsFromVector(m_outline.model.points, corners);
        m_outlineExists = true;
    }
    // Must come before the drawings are cleared, because it looks up the highlighted one by its
    // old index.
    HighlightWall(-1, -1);
    m_current = nullptr;
    m_rooms.Clear();
    m_roomDrawings.Clear();
    for (int k = 0; k < stored.rooms.Count();) {
        const CCADAreaInfo* room = stored.rooms.Get(k);
        if (roomExists && !roomExists(room->roomElementId)) {
            // The room is removed from the stored storey itself. The next one moves to index k, so
            // k advances only after a room was kept.
            stored.rooms.Delete(k);
            continue;
        }
        auto copy = std::make_unique<CCADAreaInfo>();
        copy->Assign(*room);
        auto drawing = std::make_unique<CRoomDraw>();
        drawing->SetCorners(room->Corners());
        m_rooms.Add(copy.release());
        m_roomDrawings.Add(drawing.release());
        ++k;
    }
}

void CADDealStorey::SetWallTypeFlags(const std::vector<bool>& outward)
{
    m_outwardKinds.Clear();
    m_inwardKinds.Clear();
    // The position in the vector is the kind: {false, true, false} makes 1 outward and 0 and 2
    // inward. The first entry of a list is what CheckWallKind falls back to, here 1 or 0.
    for (size_t k = 0; k < outward.size(); ++k)
        (outward[k] ? m_outwardKinds : m_inwardKinds).Add(int(k));
}

int CADDealStorey::FindDuplicateName(int room) const
{
    const auto* node = m_rooms.NodeAt(room);
    if (!node)
        return -1;
    int found = -1;
    // The loop runs to the end, so the last match is returned: if rooms 1 and 3 share the name of
    // room 0, the result is 3.
    int index = 0;
    for (auto* other = m_rooms.NodeAt(0); other; other = other->next, ++index)
        if (index != room && other->item->name == node->item->name)
            found = index;
    return found;
}

std::vector<std::pair<double, double>> CADDealStorey::RoomCorners() const
{
    // Corners follow one another room by room without separators: rooms of 4 and 3 corners fill
    // entries 0 to 3 and 4 to 6. SetRoomCorners reads them in the same order, so no room or corner
    // may be added or removed in between.
    std::vector<std::pair<double, double>> corners;
    for (auto* node = m_roomDrawings.NodeAt(0); node; node = node->next)
        for (auto* corner = node->item->points.NodeAt(0); corner; corner = corner->next)
            corners.emplace_back(corner->item->x, corner->item->y);
    return corners;
}

void CADDealStorey::SetRoomCorners(const std::vector<std::pair<double, double>>& corners)
{
    std::size_t next = 0;
    // A list that is too short leaves the remaining corners as they are. Only the drawings move;
    // UpdateRoomFromDrawing carries a room's corners into the model.
    for (auto* node = m_roomDrawings.NodeAt(0); node; node = node->next)
        for (auto* corner = node->item->points.NodeAt(0); corner && next < corners.size(); corner = corner->next) {
            corner->item->x = corners[next].first;
            corner->item->y = corners[next++].second;
        }
}

void CADDealStorey::ScaleRooms(int unit)
{
    // Scales the room drawings in place, so a second call scales them again; the outline and the
    // model are not touched. With a factor of 0.001, x = 3000 becomes 3.
    const double factor = CDWGInfo::LengthFactor(unit);
    for (auto* node = m_roomDrawings.NodeAt(0); node; node = node->next)
        for (auto* corner = node->item->points.NodeAt(0); corner; corner = corner->next) {
            corner->item->x *= factor;
            corner->item->y *= factor;
        }
}
