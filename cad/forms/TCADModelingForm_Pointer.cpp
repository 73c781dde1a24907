// The pointer on the drawing: panning, area zoom, snapping, tracing of the outline and the rooms,
// the building origin and the picks for the settings dialogs. Markers, rubber bands and the
// zoom rectangle are state that the paint handler draws over the rendered drawing.
#include "cad/forms/DirectionArrow.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/model/CADPointList.h"
#include "widgets/TRadioGroup.h"

#include <QPainter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kNear = 5;
const QColor kBlue(Qt::blue);

// The near square of a pixel: from 5 pixels left and above, included, to 5 right and below,
// excluded.
bool IsNear(const QPoint& at, const QPoint& point)
{
    // A point is tested against a square around the pointer, so with the pointer at x 100 a point
    // at x 95 to 104 is near and one at 105 is not.
    return point.x() >= at.x() - kNear && point.x() < at.x() + kNear && point.y() >= at.y() - kNear &&
           point.y() < at.y() + kNear;
}
} // namespace

// The result is still relative to the drawing's box. Values shown to the user or handed to the
// point dialog go through OwnCoordinates as well.
CCADPoint TCADModelingForm::ScreenToDrawing(const QPoint& at) const
{
    return {m_underlay.ScreenToDrawingX(at.x()), m_underlay.ScreenToDrawingY(at.y())};
}

CCADPoint TCADModelingForm::OwnCoordinates(const CCADPoint& point) const
{
    const CCADPoint origin = m_underlay.BoxOrigin();
    return {point.x + origin.x, point.y + origin.y};
}

// Inverse of OwnCoordinates: with a box origin of (100, 50), the box point (20, 5) has the own
// coordinates (120, 55), and this takes them back to (20, 5).
CCADPoint TCADModelingForm::BoxCoordinates(double x, double y) const
{
    const CCADPoint origin = m_underlay.BoxOrigin();
    return {x - origin.x, y - origin.y};
}

// The casts cut towards zero, so a position of 99.8 lands on pixel 99.
QPoint TCADModelingForm::DrawingToScreen(const CCADPoint& point) const
{
    return {int(m_underlay.DrawingToScreenX(point.x)), int(m_underlay.DrawingToScreenY(point.y))};
}

// The pending corners are kept in drawing coordinates and converted anew for each paint, so a
// half-traced polygon stays on the drawing when the view is panned or zoomed.
std::vector<QPoint> TCADModelingForm::PendingScreenPoints() const
{
    std::vector<QPoint> points;
    for (auto* node = m_pending.NodeAt(0); node; node = node->next)
        points.push_back(DrawingToScreen(*node->item));
    return points;
}

// Btn_Storey traces the storey's outline and Btn_Build a room. PaintBox1MouseUp tells the two
// apart when the polygon ends.
bool TCADModelingForm::Tracing() const
{
    return Btn_Build->isChecked() || Btn_Storey->isChecked();
}

// Returns 1 for a corner of the traced model, 2 for a point of the drawing and 0 for none;
// PlaceCorner relies on these numbers. The radio group decides which source is tried first, and
// the other serves as fallback. With neither of the first two items chosen, nothing snaps.
int TCADModelingForm::FindSnap(const QPoint& at)
{
    // The old snap is dropped before the search, because callers read m_snapAt afterwards and (-1,
    // -1) means that there is none.
    m_snapAt = QPoint(-1, -1);
    m_snapLabel.clear();
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        return FindModelSnap(at) ? 1 : FindDrawingSnap(at) ? 2 : 0;
    case 1:
        return FindDrawingSnap(at) ? 2 : FindModelSnap(at) ? 1 : 0;
    default:
        return 0;
    }
}

// The first near corner wins, not the nearest: the outline comes before the rooms, so an outline
// corner 4 pixels away beats a room corner 1 pixel away.
bool TCADModelingForm::FindModelSnap(const QPoint& at)
{
    std::vector<CCADPoint> corners;
    if (m_storey.OutlineExists())
        corners = m_storey.Outline().Corners();
    for (int room = 0; room < m_storey.RoomCount(); ++room)
        for (const CCADPoint& corner : m_storey.RoomDrawing(room)->Corners())
            corners.push_back(corner);
    for (const CCADPoint& corner : corners) {
        const QPoint screen = DrawingToScreen(corner);
        if (IsNear(at, screen)) {
            m_snapAt = screen;
            // The exact corner is kept beside its pixel, so that PlaceCorner can reuse it without
            // the rounding of a trip through screen coordinates.
            m_snappedCorner = corner;
            m_snapLabel.clear();
            return true;
        }
    }
    return false;
}

bool TCADModelingForm::FindDrawingSnap(const QPoint& at)
{
    const QPoint offset(m_underlay.offsetX, m_underlay.offsetY);
    // GetEntityText works relative to the drawing's top left and moves the point it is given, so
    // the offset is taken off before the call and put back after it.
    QPoint point = at - offset;
    QString text;
    // Nothing near leaves the point where it was and the text empty: that is no snap.
    if (!m_underlay.GetEntityText(point, text) || text.isEmpty())
        return false;
    const QPoint screen = point + offset;
    if (!IsNear(at, screen))
        return false;
    m_snapAt = screen;
    m_snapLabel = text;
    return true;
}

void TCADModelingForm::ShowSnapMarker()
{
    // A snap left of or above the paint box has a negative pixel and gets no marker, even though
    // FindSnap reported it.
    m_markerShown = m_snapAt.x() > -1 && m_snapAt.y() > -1;
    if (!m_markerShown)
        return;
    const CCADPoint point = OwnCoordinates(ScreenToDrawing(m_snapAt));
    StatusBar1->showMessage(
        QStringLiteral("[%1]X: %2 Y: %3 ")
            .arg(m_snapLabel, QString::number(point.x, 'f', 2), QString::number(point.y, 'f', 2)));
}

void TCADModelingForm::ShowPlainStatus(const QPoint& at)
{
    // The message about a missed corner stays while the pointer is near the failed click. After a
    // miss at (100, 100), moving to (104, 100) keeps it and moving to (106, 100) brings the
    // coordinates back.
    if (m_missAt.x() >= 0 && IsNear(m_missAt, at))
        return;
    m_missAt = QPoint(-1, -1);
    const CCADPoint point = OwnCoordinates(ScreenToDrawing(at));
    StatusBar1->showMessage(
        QStringLiteral("X:%1 Y:%2 ").arg(QString::number(point.x, 'f', 2), QString::number(point.y, 'f', 2)));
}

void TCADModelingForm::ShowSnapOrStatus(const QPoint& at)
{
    if (FindSnap(at) > 0) {
        ShowSnapMarker();
    } else {
        m_markerShown = false;
        ShowPlainStatus(at);
    }
}

void TCADModelingForm::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& at)
{
    // Remembered for every button, since CutPanOffset and the zoom rectangle both measure from
    // here. Only a left press in the move or area mode starts a drag.
    m_downAt = at;
    if (m_underlay.IsOpen() && button == Qt::LeftButton && (Btn_Move->isChecked() || Btn_Area->isChecked())) {
        m_dragging = true;
        m_dragAt = at;
    }
}

void TCADModelingForm::PaintBox1MouseMove(Qt::KeyboardModifiers, const QPoint& at)
{
    if (!m_underlay.IsOpen())
        return;
    if (Btn_Move->isChecked()) {
        if (m_dragging)
            m_dragAt = at;
        ShowPlainStatus(at);
    } else if (Btn_Area->isChecked()) {
        if (m_dragging) {
            m_zoomRectShown = true;
            m_zoomRectAt = at;
        }
        ShowPlainStatus(at);
    } else if (Tracing()) {
        ShowSnapOrStatus(at);
        // The rubber band needs a placed corner to start from, so before the first click there is
        // none.
        m_bandShown = m_pending.Count() > 0;
        m_bandAt = at;
    } else if (Btn_OXY->isChecked() || m_pickMode == 0) {
        ShowSnapOrStatus(at);
    } else if (m_pickMode == 1) {
        ShowSnapOrStatus(at);
        m_arrowShown = m_directionFirstSet;
        m_arrowTo = at;
    } else {
        // Without an active mode nothing on the box has changed, so the repaint below is skipped.
        return;
    }
    PaintBox1->update();
}

void TCADModelingForm::PaintBox1Click(Qt::KeyboardModifiers shift, const QPoint& at)
{
    // A corner of the drawing's box snaps from the snap distance around it, so clicks that far
    // outside count as well: the plan's outer corners lie on the box's edge.
    const QRect drawn(QPoint(m_underlay.offsetX, m_underlay.offsetY), m_underlay.GetDrawnSize());
    // The extra 1 is there because a QRect's right edge is its last pixel inside. A drawing 100
    // pixels wide at offset 0 takes clicks from x -5 to 105, and 105 is the last pixel from which
    // a corner at 100 is near.
    if (!m_underlay.IsOpen() || !drawn.adjusted(-kNear, -kNear, kNear + 1, kNear + 1).contains(at))
        return;
    // Shift turns snapping off: the origin and the dialog picks then take the exact pixel, while
    // tracing places no corner at all.
    const int snap = shift.testFlag(Qt::ShiftModifier) ? 0 : FindSnap(at);
    QPoint pointer = at;
    if (snap > 0 && m_snapAt.x() > -1 && m_snapAt.y() > -1)
        pointer = m_snapAt;
    const CCADPoint point = ScreenToDrawing(pointer);

    if (snap > 0 && Tracing()) {
        PlaceCorner(snap, point);
    } else if (Tracing()) {
        // A corner is placed only where it snaps: a click beside every point says so, until the
        // pointer moves away.
        m_missAt = at;
        StatusBar1->showMessage(QStringLiteral("未捕捉到图纸上的点"));
    } else if (Btn_OXY->isChecked()) {
        if (m_drawing) {
            // The origin is stored as it comes from ScreenToDrawing, without the box origin,
            // because PaintOriginMarker passes it straight to DrawingToScreen.
            m_drawing->originX = point.x;
            m_drawing->originY = point.y;
        }
        PaintBox1->update();
    } else if (m_pickMode == 0) {
        const CCADPoint own = OwnCoordinates(point);
        if (TCADPointSetForm* dialog = TCADPointSetForm::Shared())
            dialog->SetPickedPoint(own.x, own.y);
        Btn_MoveClick();
    } else if (m_pickMode == 1) {
        // A direction takes two clicks. The first only stores the start and leaves the mode
        // running; the second yields the angle and ends the pick.
        if (!m_directionFirstSet) {
            m_directionFirst = point;
            m_directionFirstSet = true;
            return;
        }
        // The start was kept in drawing coordinates and is converted again here, so both ends are
        // measured in the same view even if it changed between the clicks.
        const int angle = DirectionAngle(DrawingToScreen(m_directionFirst), DrawingToScreen(point));
        m_directionFirstSet = false;
        RepaintView();
        Btn_MoveClick();
        if (TDrectionSet* dialog = TDrectionSet::Shared())
            dialog->SetPickedAngle(angle);
    }
}

void TCADModelingForm::PlaceCorner(int snap, const CCADPoint& at)
{
    // At the limit the click is refused and the corners placed so far are kept, so the polygon can
    // still be finished.
    if (m_pending.Count() >= MaxCorners) {
        MessageBox(QStringLiteral("注意"),
                   QStringLiteral("一个多边形最多有%1个角点，这一点没有加入。\n请单击右键结束这个多边形。")
                       .arg(MaxCorners),
                   2);
        return;
    }
    CCADPoint point = at;
    // A drawing snap is known only to the pixel, so the underlay moves the point onto the entity
    // itself. A model snap takes the stored corner, which makes neighbouring polygons share
    // exactly equal corners.
    if (snap == 2)
        m_underlay.SnapToEntity(point);
    else
        point = m_snappedCorner;
    m_pending.Add(new CCADPoint(point));
    PaintBox1->update();
}

// The distance from the press to the given pixel, limited by m_panLimits if there are any.
// Painting and EndDrag both use it, so the drawing stays on release where the drag showed it.
QPoint TCADModelingForm::CutPanOffset(const QPoint& at) const
{
    int dx = at.x() - m_downAt.x();
    int dy = at.y() - m_downAt.y();
    if (!m_panLimits)
        return {dx, dy};
    // The fitted extent is not pulled off the box: zoomed in it keeps covering the box, zoomed
    // out it stays within it.
    const auto cut = [](int d, int low, int high, int size) {
        const int toLow = -low;
        const int toHigh = size - high;
        // With a box 800 wide, an extent from -100 to 1000 may move by -200 to 100, and one from
        // 50 to 450 by -50 to 350. The two bounds change places between these cases, hence the min
        // and max: std::clamp needs the lower one first.
        return std::clamp(d, std::min(toLow, toHigh), std::max(toLow, toHigh));
    };
    dx = cut(dx, int(m_underlay.DrawingToScreenX(m_panLimits->left)),
             int(m_underlay.DrawingToScreenX(m_panLimits->right)), PaintBox1->width());
    dy = cut(dy, int(m_underlay.DrawingToScreenY(m_panLimits->top)),
             int(m_underlay.DrawingToScreenY(m_panLimits->bottom)), PaintBox1->height());
    return {dx, dy};
}

void TCADModelingForm::EndDrag(const QPoint& at)
{
    // Cleared before the repaint, as PaintBox1Paint would otherwise add the drag's shift to an
    // offset that already contains it.
    m_dragging = false;
    if (Btn_Move->isChecked()) {
        const QPoint offset = CutPanOffset(at);
        // A pan cut to nothing in one direction is no pan at all.
        if (offset.x() != 0 && offset.y() != 0) {
            const BusyScope busy(*this);
            m_underlay.offsetX += offset.x();
            m_underlay.offsetY += offset.y();
            RenderUnderlay();
        }
        RepaintView();
    } else if (Btn_Area->isChecked()) {
        m_zoomRectShown = false;
        // A rectangle without width or height, such as a plain click, leaves the view as it is.
        if (at.x() != m_downAt.x() && at.y() != m_downAt.y()) {
            // The sorting lets the rectangle be dragged in any direction. All four edges are
            // converted before FitRect, which changes the view that the conversion depends on.
            const int left = int(m_underlay.ScreenToDrawingX(std::min(at.x(), m_downAt.x())));
            const int right = int(m_underlay.ScreenToDrawingX(std::max(at.x(), m_downAt.x())));
            const int top = int(m_underlay.ScreenToDrawingY(std::min(at.y(), m_downAt.y())));
            const int bottom = int(m_underlay.ScreenToDrawingY(std::max(at.y(), m_downAt.y())));
            const BusyScope busy(*this);
            m_underlay.FitRect(std::max(1, PaintBox1->height()), std::max(1, PaintBox1->width()), left, top,
                               right, bottom);
            RenderUnderlay();
        }
        RepaintView();
    }
}

void TCADModelingForm::PaintBox1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& at)
{
    // The release that ends a drag does nothing else, so panning never reaches the code that
    // finishes a polygon.
    if (m_dragging) {
        EndDrag(at);
        return;
    }
    if (button != Qt::RightButton)
        return;
    if (Tracing() && m_underlay.IsOpen()) {
        // Repeated corners go before the count: three clicks of which two coincide leave two
        // corners, and no polygon is made.
        const std::vector<CCADPoint> corners =
            CADDealStorey::WithoutRepeatedCorners(CADPointsToVector(m_pending), Unit());
        // The corners are already copied. The list is emptied first so that the repaints while
        // finishing do not draw the pending line over the new polygon.
        m_pending.Clear();
        if (corners.size() < 3)
            RepaintView();
        else if (Btn_Storey->isChecked())
            FinishOutline(corners);
        else
            FinishRoom(corners);
    }
    // Every right release ends what was under way: tracing, a pick, the origin mode.
    m_pending.Clear();
    m_directionFirstSet = false;
    Btn_MoveClick();
}

void TCADModelingForm::FinishOutline(const std::vector<CCADPoint>& corners)
{
    // A negative room index stands for the outline, as in UpdateWalls below. A highlight on one of
    // its edges would point at an edge that is about to be replaced.
    if (m_highlightRoom < 0)
        ClearEdgeHighlight();
    // There is one outline, so the old one is emptied before the new corners go in. The walls must
    // then exist before their kinds are checked and before the rows and the area are shown.
    m_storey.Outline().Clear();
    m_storey.AddTracedPolygon(corners, true);
    m_storey.CommitPolygon(true);
    m_storey.UpdateWalls(-1, Translator(), *m_drawing);
    m_storey.CheckAllWallKinds(m_drawing->unit);
    SplitWallsAtNeighbours();
    ShowWallKinds();
    ShowOutlineArea();
    BuildStoreyEdgeRows();
    RepaintView();
}

// The new room is added and painted before the question about an equal name, so refusing keeps
// both rooms and accepting removes the earlier one.
void TCADModelingForm::FinishRoom(const std::vector<CCADPoint>& corners)
{
    m_storey.AddTracedPolygon(corners, false);
    m_storey.CommitPolygon(false);
    const int room = m_storey.RoomCount() - 1;
    m_storey.UpdateWalls(room, Translator(), *m_drawing);
    SplitWallsAtNeighbours(room);
    AddRoomPage(room);
    RepaintView();
    const int duplicate = m_storey.FindDuplicateName(room);
    if (duplicate < 0 ||
        !Ask(RoomsQuestion(QStringLiteral("出现相同名称的房间,是否删除原先"), {m_storey.Room(duplicate)}, true)))
        return;
    CCADAreaInfo* earlier = m_storey.Room(duplicate);
    // An id of -1 means that no element belongs to the room, so there is nothing to record for
    // deletion. The id and name are read here because RemoveRoom comes next.
    if (earlier->roomElementId != -1) {
        m_storey.roomsToDelete.Add(earlier->roomElementId);
        m_storey.changedRoomNames.Add(earlier->name);
    }
    RemoveRoom(duplicate);
    RepaintView();
    // The new room's page was added last, so it is found by the page count and not by the index
    // taken before the removal.
    PageControl1->setCurrentIndex(PageControl1->count() - 1);
}

// Hides the overlays only; the pending corners and the first direction point stay.
void TCADModelingForm::ForgetOverlays()
{
    m_markerShown = false;
    m_bandShown = false;
    m_zoomRectShown = false;
    m_arrowShown = false;
}

void TCADModelingForm::PaintBox1Paint(QPainter& painter)
{
    // The whole box is filled because TCADPaintBox declares itself opaque, so Qt does not erase it
    // beforehand.
    painter.fillRect(PaintBox1->rect(), Qt::white);
    if (!m_underlay.IsOpen())
        return;
    // While a pan is dragged, the rendered drawing and the traced polygons follow the pointer.
    QPoint shift;
    if (m_dragging && Btn_Move->isChecked()) {
        const QPoint offset = CutPanOffset(m_dragAt);
        if (offset.x() != 0 && offset.y() != 0)
            shift = offset;
    }
    painter.save();
    painter.translate(shift);
    painter.drawImage(0, 0, m_back);
    PaintOriginMarker(painter);
    if (Tracing())
        PaintPendingPolyline(painter);
    m_storey.Draw(m_underlay, painter);
    // The shift ends here: the marker, band and zoom rectangle are kept in pixels of the box and
    // must not move with the drawing.
    painter.restore();
    PaintOverlays(painter);
}

// The arms are 50 pixels long at every zoom, one pointing up the screen and one to the right.
void TCADModelingForm::PaintOriginMarker(QPainter& painter)
{
    if (!m_drawing)
        return;
    const QPoint o = DrawingToScreen({m_drawing->originX, m_drawing->originY});
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(o, o + QPoint(0, -50));
    painter.drawLine(o, o + QPoint(50, 0));
    painter.drawPolyline(QPolygon({o + QPoint(-5, -40), o + QPoint(0, -50), o + QPoint(5, -40)}));
    painter.drawPolyline(QPolygon({o + QPoint(40, -5), o + QPoint(50, 0), o + QPoint(40, 5)}));
}

void TCADModelingForm::PaintPendingPolyline(QPainter& painter)
{
    const std::vector<QPoint> points = PendingScreenPoints();
    if (points.empty())
        return;
    painter.setPen(QPen(kBlue, 1));
    painter.drawPolyline(points.data(), int(points.size()));
    // From three corners on, an outline is also drawn closed, while a room stays open until it is
    // finished.
    if (!Btn_Build->isChecked() && points.size() > 2)
        painter.drawLine(points.back(), points.front());
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (points.size() >= 2)
        painter.drawLine(points[points.size() - 2], points.back());
    painter.setBrush(kBlue);
    painter.setPen(Qt::NoPen);
    for (const QPoint& point : points)
        painter.drawRect(point.x() - 2, point.y() - 2, 4, 4);
    // The painter goes on to m_storey.Draw, which would otherwise inherit the blue fill.
    painter.setBrush(Qt::NoBrush);
}

void TCADModelingForm::PaintOverlays(QPainter& painter)
{
    if (m_bandShown && Tracing()) {
        const std::vector<QPoint> points = PendingScreenPoints();
        if (!points.empty()) {
            painter.setPen(QPen(kBlue, 1));
            // The two lines show the polygon as if the pointer were its next corner. With a single
            // corner both would coincide, so one is enough.
            painter.drawLine(points.front(), m_bandAt);
            if (points.size() > 1)
                painter.drawLine(m_bandAt, points.back());
        }
    }
    if (m_markerShown) {
        painter.setPen(QPen(kBlue, 1));
        painter.setBrush(kBlue);
        painter.drawEllipse(QRect(m_snapAt - QPoint(3, 3), m_snapAt + QPoint(3, 3)));
        painter.setBrush(Qt::NoBrush);
    }
    if (m_zoomRectShown && m_dragging) {
        painter.setPen(QPen(kBlue, 1, Qt::DotLine));
        // Dragging up or to the left gives a negative size, which normalized turns into a proper
        // rectangle.
        painter.drawRect(QRect(m_downAt, m_zoomRectAt).normalized());
    }
    if (m_arrowShown && m_directionFirstSet)
        DrawDirectionArrow(painter, DrawingToScreen(m_directionFirst), m_arrowTo, QBrush(kBlue));
}
