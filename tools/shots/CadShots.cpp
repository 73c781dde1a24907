#include "tools/shots/CFormShots.h"

#include "cad/CADDealStorey.h"
#include "cad/CCADImage.h"
#include "cad/forms/FrameControl.h"
#include "cad/forms/TBusyAnimation.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "cad/model/CCADInfo.h"
#include "cad/model/CDWGInfo.h"
#include "tools/CDemoDxfPlan.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
std::vector<CCADPoint> Points(const std::vector<QPointF>& corners)
{
    std::vector<CCADPoint> points;
    for (const QPointF& corner : corners)
        points.push_back({corner.x(), corner.y()});
    return points;
}

// The office storey drawn as the modelling window's underlay, with the storey outline and two
// offices traced on it and the second office's corridor wall selected.
std::unique_ptr<QWidget> OfficeUnderlay()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("标准层.dxf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(CDemoDxfPlan::OfficeStorey()) < 0)
        return nullptr;
    file.close();
    CCADImage underlay;
    if (!underlay.Open(file.fileName()))
        return nullptr;
    const QSize size(1280, 640);
    underlay.FitAll(size.height(), size.width());

    CADDealStorey storey;
    storey.SetWallTypeFlags({true, false, true, true});
    storey.storeyHeight = 3.6;
    CDWGInfo drawing;
    storey.AddTracedPolygon(Points(CDemoDxfPlan::OutlineCorners()), true);
    storey.CommitPolygon(true);
    storey.UpdateWalls(-1, {}, drawing);
    std::vector<CCADPoint> office = Points(CDemoDxfPlan::FirstOfficeCorners());
    for (int k = 0; k < 2; ++k) {
        storey.AddTracedPolygon(office, false);
        storey.CommitPolygon(false);
        storey.Room(k)->name = QStringLiteral("办公室%1").arg(101 + k);
        storey.UpdateWalls(k, {}, drawing);
        for (CCADPoint& corner : office)
            corner.x += CDemoDxfPlan::Bay;
    }
    storey.HighlightWall(1, 2);

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    underlay.Draw(painter);
    storey.Draw(underlay, painter);
    painter.end();

    auto label = std::make_unique<QLabel>();
    label->setWindowTitle(QStringLiteral("建模"));
    label->setPixmap(QPixmap::fromImage(picture));
    label->setFixedSize(size);
    return label;
}
void ClickAt(QWidget* box, const QPoint& at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

// The modelling window over the office storey: the outline and three offices traced by clicks
// that snap to the drawing; the second office's page shown, or the storey page with an edge
// of the outline highlighted.
std::unique_ptr<TCADModelingForm> ModelingWindow(bool storeyPage)
{
    static CCADInfo model;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("标准层.dxf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(CDemoDxfPlan::OfficeStorey()) < 0)
        return nullptr;
    file.close();
    auto form = std::make_unique<TCADModelingForm>(nullptr, &model);
    form->SetStoreyName(QStringLiteral("标准层"));
    form->SetStoreyId(-1);
    form->SetRoomNumberBase(1);
    form->SetStoreyHeight(3.6f);
    form->AddWallType(QStringLiteral("外墙"), true);
    form->AddWallType(QStringLiteral("内墙"), false);
    form->AddWallType(QStringLiteral("玻璃幕墙"), true);
    form->AddWallType(QStringLiteral("缝墙"), true);
    form->OpenStoreyDrawing(dir.path());
    form->setWindowState(Qt::WindowNoState);
    form->resize(1366, 768);
    // Shown, so that the paint box has its size before the corners are clicked.
    form->show();
    QApplication::processEvents();
    form->Edit1->setText(QFileInfo(file).fileName());
    form->SpeedButton4->click();
    if (!form->Underlay().IsOpen())
        return nullptr;

    // Every corner is clicked zoomed in on it, as a user would; it snaps exactly to where the wall
    // face and the axis cross there, not to the column drawn over the crossing.
    const auto trace = [&form](QToolButton* mode, const std::vector<QPointF>& corners) {
        mode->click();
        for (const QPointF& corner : corners) {
            const int x = int(corner.x());
            const int y = int(corner.y());
            form->Underlay().FitRect(form->PaintBox1->height(), form->PaintBox1->width(), x - 1500, y + 1500,
                                     x + 1500, y - 1500);
            form->RenderUnderlay();
            ClickAt(form->PaintBox1,
                    QPoint(int(form->Underlay().DrawingToScreenX(corner.x())),
                           int(form->Underlay().DrawingToScreenY(corner.y()))),
                    Qt::LeftButton);
        }
        ClickAt(form->PaintBox1, QPoint(5, 5), Qt::RightButton);
    };
    trace(form->Btn_Storey, CDemoDxfPlan::OutlineCorners());
    std::vector<QPointF> office = CDemoDxfPlan::FirstOfficeCorners();
    for (int k = 0; k < 3; ++k) {
        trace(form->Btn_Build, office);
        // The next office starts on this one's east side.
        for (QPointF& corner : office)
            corner.rx() += CDemoDxfPlan::Bay;
        office[0].setX(office[1].x() - CDemoDxfPlan::Bay);
        office[3].setX(office[2].x() - CDemoDxfPlan::Bay);
    }
    form->SpeedButton4->click();
    form->PageControl1->setCurrentIndex(storeyPage ? 0 : 2);
    if (storeyPage)
        if (FrameControl* row = form->EdgeRow(1))
            ClickAt(row->headLabel, QPoint(2, 2), Qt::LeftButton);
    return form;
}

// Takes the window's picture the moment its busy sign shows: the render that follows blocks the
// event loop, so no later moment shows it.
class CBusyPicture : public QObject
{
public:
    explicit CBusyPicture(TCADModelingForm& form) : m_form(form) { form.Animate1->installEventFilter(this); }
    QPixmap Picture;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && Picture.isNull())
            Picture = m_form.grab();
        return false;
    }

private:
    TCADModelingForm& m_form;
};

// The office storey zoomed in one step: the busy sign over the drawing while it renders.
std::unique_ptr<QWidget> BusyModelingWindow()
{
    std::unique_ptr<TCADModelingForm> form = ModelingWindow(false);
    if (!form)
        return nullptr;
    CBusyPicture busy(*form);
    form->SpeedButton3->click();
    auto picture = std::make_unique<QLabel>();
    picture->setWindowTitle(form->windowTitle());
    picture->setPixmap(busy.Picture);
    picture->setFixedSize(busy.Picture.size());
    return picture;
}
} // namespace

void AddCadFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("CCADImage-office"), [](TVoro_Main&) { return OfficeUnderlay(); }});
    shots.push_back({QStringLiteral("TCADModelingForm"), [](TVoro_Main&) { return ModelingWindow(false); }});
    shots.push_back(
        {QStringLiteral("TCADModelingForm-storey"), [](TVoro_Main&) { return ModelingWindow(true); }});
    shots.push_back({QStringLiteral("TCADModelingForm-busy"), [](TVoro_Main&) { return BusyModelingWindow(); }});
}
