#include "cad/forms/TCADModelingForm.h"

#include "cad/CDxfReader.h"
#include "cad/forms/CRoomControl.h"
#include "cad/forms/FrameControl.h"
#include "cad/forms/TBusyAnimation.h"
#include "cad/forms/TCADPaintBox.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/forms/TLayersForm.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADFileWriter.h"
#include "cad/model/CCADInfo.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include <cmath>

namespace {
const QString kNoDrawing = QStringLiteral("请选择CAD图纸");
constexpr int kRoomElementType = 3;
constexpr int kWheelStep = 4;
constexpr int kButtonZoom = 5;
// A fitted drawing keeps this many pixels free on every side: the lines at its edges and the
// corner letters of an outline traced on them stay in view.
constexpr int kFitMargin = 24;
// Zooming out goes on while the fitted view's extent fills at least this share of the box.
constexpr int kZoomOutShare = 4;
constexpr double kZoomOutStep = 0.96; // one step of CCADImage::Zoom out

// A deep copy of a stored storey, so that loading it (which drops rooms whose Room element is
// gone) leaves the project's CAD model as it is until the window saves.
std::unique_ptr<CADStoreyInfo> CopyStorey(const CADStoreyInfo& stored)
{
    auto copy = std::make_unique<CADStoreyInfo>();
    copy->Assign(stored);
    return copy;
}

bool ProjectHoldsRoom(int roomElementId)
{
    if (roomElementId < 0 || !CTreeView2DB::Exists())
        return false;
    return CTreeView2DB::Current().Root().FindNode(kRoomElementType, roomElementId) != nullptr;
}
} // namespace

TCADModelingForm::TCADModelingForm(QWidget* parent, CCADInfo* model)
    : TProgramDialog(parent, CancelUndoes), m_model(model ? *model : CCADInfo::Global()), m_roomExists(ProjectHoldsRoom)
{
    setObjectName(QStringLiteral("CADModelingForm"));
    setWindowTitle(QStringLiteral("建模"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xE3, 0xEA, 0xEE));
    setPalette(background);
    resize(1036, 738);
    BuildLayout();

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(20);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    m_drawingFolder = QDir::fromNativeSeparators(CProgramFolder::Path()) + QLatin1Char('/');
    m_layers = new TLayersForm(this, this);
    // The settings dialogs are the program's, made by the first window and kept for the next.
    TDrectionSet::Shared();
    TCADPointSetForm::Shared();
    Btn_MoveClick();
    m_translator.Attach(this);
    PlaceStoreyCaptions();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TCADModelingForm::~TCADModelingForm()
{
    // The shared dialogs outlive the window: they must not report to it any more.
    if (TDrectionSet* settings = TDrectionSet::Shared(); settings && settings->Linked() == this) {
        settings->hide();
        settings->Link(nullptr);
    }
    if (TCADPointSetForm* points = TCADPointSetForm::Shared())
        points->hide();
    m_edgeRows.Clear();
    m_roomPages.Clear();
}

void TCADModelingForm::SetStoreyName(const QString& name)
{
    m_storeyName = name;
    Edit3->setText(name);
}

void TCADModelingForm::SetStoreyHeight(float height)
{
    m_storey.storeyHeight = QString::number(height, 'g', 7).toDouble();
}

QString TCADModelingForm::StoreyName() const
{
    return const_cast<CADDealStorey&>(m_storey).Outline().model.name;
}

void TCADModelingForm::AddWallType(const QString& name, bool outward)
{
    m_wallTypeNames.append(name);
    m_wallTypeOutward.push_back(outward);
    m_storey.SetWallTypeFlags(m_wallTypeOutward);
}

void TCADModelingForm::EnsureWallTypes()
{
    if (!m_wallTypeNames.isEmpty())
        return;
    // Without types offered every wall kind check would fail; the storey page's four are the
    // program's wall types.
    AddWallType(QStringLiteral("外墙"), true);
    AddWallType(QStringLiteral("内墙"), false);
    AddWallType(QStringLiteral("玻璃幕墙"), true);
    AddWallType(QStringLiteral("缝墙"), true);
}

void TCADModelingForm::OpenStoreyDrawing(const QString& cadFolder)
{
    EnsureWallTypes();
    Edit3->setText(m_storeyName);
    QString folder = QDir::fromNativeSeparators(cadFolder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_drawingFolder = folder;
    const CADStoreyInfo* stored = m_model.FindStorey(m_storey.storeyId);
    if (!stored || stored->drawing.fileName.isEmpty() ||
        !QFileInfo::exists(folder + stored->drawing.fileName)) {
        m_savedState = ModelState();
        return;
    }
    Edit1->setText(stored->drawing.fileName);
    Panel3->show();
    SpeedButton1->hide();
    m_savedState = ModelState();
}

void TCADModelingForm::SaveStoreyToCadInfo()
{
    if (!m_drawing)
        return;
    if (m_storeyStored && m_model.FindStorey(m_storey.storeyId))
        m_storey.UpdateCadInfo(m_model, *m_drawing);
    else
        m_storey.AddToCadInfo(m_model, *m_drawing);
    m_storeyStored = true;
    m_savedState = ModelState();
}

QByteArray TCADModelingForm::ModelState() const
{
    // What the storey would be saved as, with the name given to the storey and the corners of a
    // polygon still being traced; in UTF-8, which keeps every sign of a name.
    CCADFileWriter bytes(CFileTextEncoder(CTextCode(CTextCode::Kind::Utf8, true)));
    bytes.WriteString(StoreyName());
    bytes.WriteInt(m_pending.Count());
    if (m_drawing) {
        CCADInfo scratch;
        m_storey.AddToCadInfo(scratch, *m_drawing);
        scratch.Get(0)->Write(bytes);
    }
    return bytes.Data();
}

std::vector<const CCADAreaInfo*> TCADModelingForm::OpenedRooms() const
{
    std::vector<const CCADAreaInfo*> rooms;
    for (auto* node = m_openedRooms.NodeAt(0); node; node = node->next)
        rooms.push_back(node->item);
    return rooms;
}

bool TCADModelingForm::HasUnsavedChanges() const
{
    return m_savedState && *m_savedState != ModelState();
}

void TCADModelingForm::SpeedButton1Click()
{
    if (!CTool::Exists())
        return;
    QString chosen;
    if (!CTool::Current().GetOpenFileName(
            QStringLiteral("打开"), QStringLiteral("CAD(*.dwg *.dxf);;CAD(*.dwg);;DXF(*.dxf)"), chosen) ||
        chosen.isEmpty())
        return;
    // A device or a FIFO would hang the copy or fill the disk.
    QFile source;
    if (QString cause; !CRegularFile::Open(source, chosen, CDxfReader::MaxFileBytes, cause)) {
        MessageBox(Tr("error", "错误"), QStringLiteral("无法打开文件%1：%2。").arg(chosen, cause), 1);
        return;
    }
    source.close();
    const QString name = QFileInfo(chosen).fileName();
    const QString target = m_drawingFolder + name;
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath()) {
        // Another storey's drawing may be the one of that name the project holds.
        if (QFileInfo::exists(target) && !CRegularFile::SameContent(chosen, target) &&
            !Ask(QStringLiteral("工程的CAD文件夹中已有图纸“%1”，其他楼层可能正在使用它。\n以所选文件覆盖它吗?").arg(name)))
            return;
        // Copied beside the target first, so a failed copy leaves a drawing of that name whole.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        const bool copied = QFile::copy(chosen, partial) &&
                            (!QFile::exists(target) || QFile::remove(target)) &&
                            QFile::rename(partial, target);
        if (!copied) {
            QFile::remove(partial);
            MessageBox(Tr("error", "错误"), Tr("overrite_error", "无法拷贝CAD文件"), 1);
            return;
        }
    }
    Edit1->setText(name);
    SpeedButton1->hide();
}

void TCADModelingForm::Edit1Change()
{
    m_pending.Clear();
    Panel3->show();
    const QString fileName = Edit1->text();
    if (fileName == kNoDrawing)
        return;
    EnsureWallTypes();
    if (const CADStoreyInfo* stored = m_model.FindStorey(m_storey.storeyId)) {
        m_drawing = std::make_unique<CDWGInfo>();
        m_drawing->Assign(stored->drawing);
        m_storeyStored = true;
        std::unique_ptr<CADStoreyInfo> copy = CopyStorey(*stored);
        if (m_projectNames)
            for (int room = 0; room < copy->rooms.Count(); ++room)
                m_projectNames(*copy->rooms.Get(room));
        m_storey.LoadFromCadInfo(*copy, m_roomExists);
        if (m_storey.OutlineExists()) {
            ShowOutlineArea();
            BuildStoreyEdgeRows();
        }
        m_openedRooms.Clear();
        for (int room = 0; room < m_storey.RoomCount(); ++room) {
            AddRoomPage(room);
            auto opened = std::make_unique<CCADAreaInfo>();
            opened->Assign(*m_storey.Room(room));
            m_openedRooms.Add(opened.release());
        }
    } else {
        m_storeyStored = false;
        m_drawing = std::make_unique<CDWGInfo>();
        // The storeys of a building stand turned alike: a new storey's drawing takes the north
        // the drawings already set hold, which the user may still change.
        if (const int north = m_model.UsualNorth(); north != 0) {
            m_drawing->north = north;
            MessageBox(QStringLiteral("提示"),
                       QStringLiteral("本楼层图纸的正北方向已取其它楼层图纸的%1°；如本图纸不同，请在“配置”中修改。")
                           .arg(north),
                       2);
        }
        SpeedButton1->hide();
    }
    // A stored storey whose drawing was missing takes the drawing chosen for it now.
    m_drawing->fileName = fileName;
    LoadDrawing(fileName);
}

void TCADModelingForm::LoadDrawing(const QString& fileName)
{
    const BusyScope busy(*this);
    if (m_underlay.Open(m_drawingFolder + fileName)) {
        if (const QString& note = m_underlay.ReadingNote(); !note.isEmpty() && !m_toldReadings.contains(fileName)) {
            m_toldReadings << fileName;
            MessageBox(QStringLiteral("注意"), note, 2);
        }
        const int layers = m_underlay.GetLayerCount();
        if (m_layerFlags.empty() && layers > 0) {
            m_layers->CheckListBox1->clear();
            for (int layer = 0; layer < layers; ++layer) {
                const bool shown = m_underlay.IsLayerVisible(layer);
                m_layerFlags.push_back(shown ? 1 : 0);
                m_layers->AddLayer(m_underlay.GetLayerName(layer), shown);
            }
        }
        FitToView();
    }
}

void TCADModelingForm::FitToView()
{
    if (!m_underlay.IsOpen())
        return;
    m_panLimits.reset();
    FitUnderlay(&CCADImage::FitAll);
    RenderUnderlay();
    RepaintView();
    TakePanLimits();
}

void TCADModelingForm::FitUnderlay(void (CCADImage::*fit)(int, int))
{
    const int w = std::max(1, PaintBox1->width());
    const int h = std::max(1, PaintBox1->height());
    const int margin = std::min({kFitMargin, (w - 1) / 4, (h - 1) / 4});
    (m_underlay.*fit)(h - 2 * margin, w - 2 * margin);
    m_underlay.offsetX += margin;
    m_underlay.offsetY += margin;
}

void TCADModelingForm::TakePanLimits()
{
    const int w = std::max(1, PaintBox1->width());
    const int h = std::max(1, PaintBox1->height());
    // Rounded outwards: the margin of the fitted view lies beyond the drawing's box, where
    // truncation toward zero would pull the limits a pixel into the view.
    m_panLimits = SPanLimits{
        int(std::floor(m_underlay.ScreenToDrawingX(0))), int(std::ceil(m_underlay.ScreenToDrawingY(0))),
        int(std::ceil(m_underlay.ScreenToDrawingX(w))), int(std::floor(m_underlay.ScreenToDrawingY(h)))};
}

bool TCADModelingForm::RenderUnderlay()
{
    if (!m_underlay.IsOpen())
        return false;
    const int w = std::max(1, PaintBox1->width());
    const int h = std::max(1, PaintBox1->height());
    bool refitted = false;
    for (;;) {
        m_back = QImage(w, h, QImage::Format_RGB32);
        m_back.fill(Qt::white);
        {
            QPainter painter(&m_back);
            m_underlay.Draw(painter);
        }
        if (!m_panLimits || refitted || FittedExtentFills(kZoomOutShare))
            break;
        // Zoomed out to a small fraction of the fitted view: the fitted view is shown again.
        FitUnderlay(&CCADImage::FitAll);
        refitted = true;
    }
    if (refitted)
        TakePanLimits();
    return refitted;
}

QSizeF TCADModelingForm::FittedExtent() const
{
    if (!m_panLimits)
        return {};
    return {m_underlay.DrawingToScreenX(m_panLimits->right) - m_underlay.DrawingToScreenX(m_panLimits->left),
            m_underlay.DrawingToScreenY(m_panLimits->bottom) - m_underlay.DrawingToScreenY(m_panLimits->top)};
}

bool TCADModelingForm::FittedExtentFills(int share) const
{
    const QSizeF extent = FittedExtent();
    return extent.width() >= (std::max(1, PaintBox1->width()) - 3) / share &&
           extent.height() >= (std::max(1, PaintBox1->height()) - 3) / share;
}

void TCADModelingForm::RepaintView()
{
    ForgetOverlays();
    PaintBox1->update();
}

void TCADModelingForm::ShowBusy(bool on)
{
    // Nested work (a load that fits and renders) shows the sign once and hides it at the end.
    if (on) {
        if (m_busy++ == 0) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Animate1->ShowCentred();
        }
    } else if (m_busy > 0 && --m_busy == 0) {
        Animate1->hide();
        QGuiApplication::restoreOverrideCursor();
    }
}

void TCADModelingForm::SetToolMode(QToolButton* down, Qt::CursorShape cursor)
{
    for (QToolButton* button : {Btn_Move, Btn_Area, Btn_Storey, Btn_Build, Btn_OXY})
        button->setChecked(button == down);
    PaintBox1->setCursor(cursor);
    m_pickMode = -1;
    m_dragging = false;
    ForgetOverlays();
    PaintBox1->update();
}

void TCADModelingForm::Btn_MoveClick()
{
    SetToolMode(Btn_Move, Qt::OpenHandCursor);
}

void TCADModelingForm::Btn_AreaClick()
{
    SetToolMode(Btn_Area, Qt::ArrowCursor);
}

void TCADModelingForm::Btn_StoreyClick()
{
    SetToolMode(Btn_Storey, Qt::CrossCursor);
}

void TCADModelingForm::Btn_BuildClick()
{
    SetToolMode(Btn_Build, Qt::CrossCursor);
}

void TCADModelingForm::Btn_OXYClick()
{
    SetToolMode(Btn_OXY, Qt::CrossCursor);
}

void TCADModelingForm::BeginDirectionPick()
{
    SetToolMode(nullptr, Qt::CrossCursor);
    m_pickMode = 1;
    m_directionFirstSet = false;
}

void TCADModelingForm::BeginPointPick()
{
    SetToolMode(nullptr, Qt::CrossCursor);
    m_pickMode = 0;
}

void TCADModelingForm::ApplyZoom(int amount, const QPoint& about)
{
    if (!m_underlay.IsOpen())
        return;
    if (amount < 0 && m_panLimits) {
        // Zooming out stops before the fitted view's extent shrinks below a quarter of the box.
        const int w = std::max(1, PaintBox1->width());
        const int h = std::max(1, PaintBox1->height());
        const QSizeF extent = FittedExtent();
        int steps = std::abs(amount / kWheelStep);
        while (steps > 0 && (extent.width() * std::pow(kZoomOutStep, steps) < (w - 3) / kZoomOutShare ||
                             extent.height() * std::pow(kZoomOutStep, steps) < (h - 3) / kZoomOutShare))
            --steps;
        if (steps == 0)
            return;
        amount = -kWheelStep * steps;
    }
    const BusyScope busy(*this);
    m_underlay.Zoom(amount, about);
    RenderUnderlay();
    RepaintView();
}

void TCADModelingForm::SpeedButton3Click()
{
    ApplyZoom(kButtonZoom, PaintBox1->rect().center());
}

void TCADModelingForm::SpeedButton2Click()
{
    ApplyZoom(-kButtonZoom, PaintBox1->rect().center());
}

void TCADModelingForm::ViewCommand(void (CCADImage::*fit)(int, int))
{
    if (!m_underlay.IsOpen())
        return;
    const BusyScope busy(*this);
    FitUnderlay(fit);
    RenderUnderlay();
    RepaintView();
}

void TCADModelingForm::SpeedButton4Click()
{
    ViewCommand(&CCADImage::FitAll);
}

void TCADModelingForm::SpeedButton5Click()
{
    ViewCommand(&CCADImage::FitHeight);
}

void TCADModelingForm::SpeedButton6Click()
{
    ViewCommand(&CCADImage::FitWidth);
}

void TCADModelingForm::PaintBox1Resized()
{
    if (!m_underlay.IsOpen())
        return;
    // A box grown past the fitted view (the window shown maximised after the drawing was opened)
    // is fitted anew.
    if (m_panLimits && !FittedExtentFills(1)) {
        FitToView();
        return;
    }
    RenderUnderlay();
    RepaintView();
}

void TCADModelingForm::PaintBox1Wheel(int delta, const QPoint& at)
{
    if (!m_underlay.IsOpen() || !PaintBox1->rect().contains(at))
        return;
    if (m_pendingWheel == 0)
        m_timer1->start();
    m_pendingWheel += delta > 0 ? kWheelStep : -kWheelStep;
    m_wheelCentre = at;
}

void TCADModelingForm::Timer1Timer()
{
    // A fast turn of the wheel renders once, a tick after its last notch.
    if (m_pendingWheel != m_lastSeenWheel) {
        m_lastSeenWheel = m_pendingWheel;
        return;
    }
    m_timer1->stop();
    const int amount = m_pendingWheel;
    m_pendingWheel = 0;
    m_lastSeenWheel = 0;
    ApplyZoom(amount, m_wheelCentre);
}

void TCADModelingForm::ApplyDrawingSettings(int north, int unit, double originX, double originY)
{
    if (!m_drawing)
        return;
    m_drawing->north = ((north % 360) + 360) % 360;
    if (unit >= 0 && unit < CDWGInfo::UnitCount)
        m_drawing->unit = unit;
    EnsureWallTypes();
    m_storey.RebuildAllWalls(Translator(), *m_drawing);
    if (m_storey.OutlineExists()) {
        // The outline's area and orientations follow the unit and the north as the rooms' do.
        m_storey.UpdateWalls(-1, Translator(), *m_drawing);
        ShowOutlineArea();
    }
    RefreshAllRoomPages();
    SplitWallsAtNeighbours();
    // The dialog speaks the drawing's own coordinates.
    const CCADPoint origin = BoxCoordinates(originX, originY);
    m_drawing->originX = origin.x;
    m_drawing->originY = origin.y;
    RepaintView();
}

void TCADModelingForm::SetLayerVisible(int layer, bool visible)
{
    if (!m_underlay.IsOpen() || layer < 0 || layer >= int(m_layerFlags.size()))
        return;
    const BusyScope busy(*this);
    m_layerFlags[size_t(layer)] = visible ? 1 : 0;
    m_underlay.SetLayerVisible(layer, visible);
    RenderUnderlay();
    RepaintView();
}

void TCADModelingForm::SetAllLayersVisible(int layerCount, bool visible)
{
    if (!m_underlay.IsOpen())
        return;
    const BusyScope busy(*this);
    const int count = std::min(layerCount, int(m_layerFlags.size()));
    for (int layer = 0; layer < count; ++layer)
        if ((m_layerFlags[size_t(layer)] != 0) != visible) {
            m_layerFlags[size_t(layer)] = visible ? 1 : 0;
            m_underlay.SetLayerVisible(layer, visible);
        }
    RenderUnderlay();
    RepaintView();
}

void TCADModelingForm::DrawingSettingsClosed()
{
    SpeedButton8->setChecked(false);
}

void TCADModelingForm::SpeedButton8Click()
{
    if (!m_drawing || Edit1->text() == kNoDrawing || Edit1->text() == QStringLiteral("0")) {
        SpeedButton8->setChecked(false);
        return;
    }
    SpeedButton8->setChecked(true);
    TDrectionSet* settings = TDrectionSet::Shared();
    settings->Link(this);
    const CCADPoint origin = OwnCoordinates({m_drawing->originX, m_drawing->originY});
    settings->ShowSettings(m_drawing->north, m_drawing->unit, origin.x, origin.y, SpeedButton8);
    m_arrowShown = false;
}

void TCADModelingForm::SpeedButton7Click()
{
    m_layers->move(508, 60);
    m_layers->exec();
}

void TCADModelingForm::Btn_SaveClick()
{
    SaveStoreyToCadInfo();
}

void TCADModelingForm::Button1Click()
{
    if (!m_drawing) {
        done(ResultNoDrawing);
        return;
    }
    // Rooms opened from a drawing imported before, or drawn before a neighbour, are split too.
    SplitWallsAtNeighbours();
    m_storey.FindAdjacentRooms(m_drawing->unit);
    // Declined, the user goes on working on the drawing as it is.
    if (m_confirm && !m_confirm())
        return;
    const auto drawn = m_storey.RoomCorners();
    m_storey.ScaleRooms(m_drawing->unit);
    if (m_apply && !m_apply()) {
        m_storey.SetRoomCorners(drawn);
        return;
    }
    done(mrOk);
}

void TCADModelingForm::reject()
{
    if (HasUnsavedChanges() &&
        !Ask(QStringLiteral("在图纸上所做的修改尚未应用到工程，关闭后将丢失。是否放弃这些修改？")))
        return;
    done(mrCancel);
}

void TCADModelingForm::keyPressEvent(QKeyEvent* event)
{
    // Escape pauses tracing (the traced points stay); it does not close the window.
    if (event->key() == Qt::Key_Escape) {
        Btn_MoveClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCADModelingForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PlaceStoreyCaptions();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    EnsureWallTypes();
    if (!m_savedState)
        m_savedState = ModelState();
    if (!m_storeyName.isEmpty())
        Edit3->setText(m_storeyName);
    // Opened before the window had its size: fit the drawing to the box the user sees.
    FitToView();
}

CADTranslator TCADModelingForm::Translator() const
{
    return [this](const QString& key, const QString& defaultText) {
        return m_translator.GetText(key, defaultText);
    };
}

QString TCADModelingForm::Tr(const char* key, const char* defaultText) const
{
    return m_translator.GetText(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

void TCADModelingForm::MessageBox(const QString& caption, const QString& text, int icon)
{
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(caption, text, 6, icon, QStringLiteral("确定"), QString());
}

bool TCADModelingForm::Ask(const QString& text)
{
    if (!CTool::Exists())
        return false;
    return CTool::Current().AskBeforeLoss(QStringLiteral("注意"), text, 2, QStringLiteral("确定"),
                                          QStringLiteral("取消")) == 6;
}
