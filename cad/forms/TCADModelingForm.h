#pragma once
#include "cad/CADDealStorey.h"
#include "cad/CCADImage.h"
#include "cad/forms/ICADModelingWindow.h"
#include "cad/model/CDWGInfo.h"
#include "lang/forms/CLgForm.h"
#include "platform/core/CMyList.h"

#include "platform/ui/TProgramDialog.h"
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCADInfo;
class CRoomControl;
class FrameControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TBusyAnimation;
class TCADPaintBox;
class TControlEdit;
class TLayersForm;
class TRadioGroup;

// The modal window "建模" in which one storey of the project is traced on a DXF drawing: first
// the storey outline, then one polygon per room. The storey page hands it the storey and the wall
// types, shows it, and after "确定" (result 1) reads the rooms, the rooms to delete and the
// changed names back and calls SaveStoreyToCadInfo. "确定" without a drawing gives 7, "取消" and
// closing give 2.
//
// The window works on copies: the stored storey and its drawing reference are copied when the
// drawing is opened, and the project's CAD model changes only through SaveStoreyToCadInfo ("保存",
// or the storey page after "确定"). A traced polygon holds at most MaxCorners corners.
//
// Coordinates: "drawing" coordinates are the underlay's (CCADImage), pixels are PaintBox1's.
class TCADModelingForm : public TProgramDialog, public ICADModelingWindow
{
    Q_OBJECT
public:
    static constexpr int MaxCorners = 100;
    // Modal result of "确定" before any drawing was chosen.
    static constexpr int ResultNoDrawing = 7;

    // The CAD model is the project's (CCADInfo::Global()) unless a test gives its own.
    explicit TCADModelingForm(QWidget* parent = nullptr, CCADInfo* model = nullptr);
    ~TCADModelingForm() override;

    // Set by the storey page before OpenStoreyDrawing.
    void SetStoreyName(const QString& name);
    void SetStoreyId(int id) { m_storey.storeyId = id; }
    void SetRoomNumberBase(int number) { m_storey.nextRoomNumber = number; }
    // The height as typed (3.6 stays 3.6, not the float's 3.5999999): it becomes every new
    // room's and wall's height.
    void SetStoreyHeight(float height);
    // Whether the project still holds the Room element of an ID: a stored room whose element is
    // gone is not opened again. The project tree is asked unless a test says otherwise.
    void SetRoomExists(CADRoomExists roomExists) { m_roomExists = std::move(roomExists); }
    // Gives a stored room, as it is opened, the names the project has for it and its walls: the
    // drawing names them as the tree does. Without it the stored names are shown.
    void SetProjectNames(std::function<void(CCADAreaInfo& room)> takeNames) { m_projectNames = std::move(takeNames); }
    // Asked at "确定" once the rooms beyond the inside walls are found: false keeps the window
    // open with everything drawn as it is. Without it "确定" closes.
    void SetConfirm(std::function<bool()> confirm) { m_confirm = std::move(confirm); }
    // Run at "确定" once confirmed and the rooms are in metres: carries the drawing into the project
    // while the window is still open, so that false (the project refused it) keeps the window open
    // with the drawing as it was. Without it "确定" closes.
    void SetApply(std::function<bool()> apply) { m_apply = std::move(apply); }
    // Wall type k (in the order offered) is wall kind k; outward types may lie on the outline.
    void AddWallType(const QString& name, bool outward);
    // Makes the folder (ending in a separator) the drawing folder and, when the project's CAD
    // model holds this storey and its drawing lies in the folder, opens it with the stored
    // outline and rooms.
    void OpenStoreyDrawing(const QString& cadFolder);
    // Writes the storey (outline, rooms with the IDs the storey page wrote back, the drawing
    // reference) into the project's CAD model: replaces the stored one, or adds it the first time.
    void SaveStoreyToCadInfo();
    // Whether the storey differs from what was opened or last saved: "取消" and the close box
    // then ask before the work is given up.
    bool HasUnsavedChanges() const;

    // Read back by the storey page after "确定".
    QString StoreyName() const;
    CADDealStorey& Storey() { return m_storey; }
    const CMyList_S<int>& RoomsToDelete() const { return m_storey.roomsToDelete; }
    const CMyList_S<QString>& ChangedRoomNames() const { return m_storey.changedRoomNames; }
    // The stored rooms as the window showed them when their drawing opened; empty for a storey
    // not stored before.
    std::vector<const CCADAreaInfo*> OpenedRooms() const;
    int RoomCount() const { return m_storey.RoomCount(); }
    CCADAreaInfo* Room(int index) { return m_storey.Room(index); }

    // ICADModelingWindow: what the drawing settings dialogs report.
    void ApplyDrawingSettings(int north, int unit, double originX, double originY) override;
    void BeginDirectionPick() override;
    void ApplyEdgePoints(int edge, double x1, double y1, double x2, double y2) override;
    void BeginPointPick() override;
    void SetLayerVisible(int layer, bool visible) override;
    void SetAllLayersVisible(int layerCount, bool visible) override;
    void DrawingSettingsClosed() override;

    // What tests and the pages look at.
    const CCADImage& Underlay() const { return m_underlay; }
    CCADImage& Underlay() { return m_underlay; }
    // Null until a drawing was chosen or a stored one opened.
    const CDWGInfo* Drawing() const { return m_drawing.get(); }
    const QString& DrawingFolder() const { return m_drawingFolder; }
    int PendingPointCount() const { return m_pending.Count(); }
    int PickMode() const { return m_pickMode; }
    // The highlighted edge: room (-1 the outline) and edge; (-1, -1) none.
    int HighlightedRoom() const { return m_highlightRoom; }
    int HighlightedEdge() const { return m_highlightEdge; }

    // Components, named as in the form: the paint box and the controls a user works with.
    TCADPaintBox* PaintBox1 = nullptr;
    // Shown, centred on the paint box, while a render or a load keeps the window busy.
    TBusyAnimation* Animate1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QWidget* Panel3 = nullptr;
    QToolButton* SpeedButton8 = nullptr; // 配置
    QToolButton* SpeedButton7 = nullptr; // 图层设置
    QToolButton* Btn_Move = nullptr;
    QToolButton* Btn_Area = nullptr;
    QToolButton* Btn_Storey = nullptr;
    QToolButton* Btn_Build = nullptr;
    QToolButton* Btn_OXY = nullptr;
    QToolButton* SpeedButton4 = nullptr; // 充满
    QToolButton* SpeedButton5 = nullptr; // 适高
    QToolButton* SpeedButton6 = nullptr; // 适宽
    QToolButton* SpeedButton3 = nullptr; // 放大
    QToolButton* SpeedButton2 = nullptr; // 缩小
    TRadioGroup* RadioGroup1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* Label4 = nullptr; // 楼层名称
    QLineEdit* Edit3 = nullptr;
    QPushButton* BtnDeleteF = nullptr;
    QLabel* Label2 = nullptr; // 楼层面积
    TControlEdit* ControlEdit2 = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Clear = nullptr;
    QPushButton* Button1 = nullptr; // 确定
    QPushButton* Button2 = nullptr; // 取消
    QStatusBar* StatusBar1 = nullptr;

    // Row records of the pages (TCADModelingForm_Pages.cpp): edge row i of the outline, and
    // the page record of room i (page i + 1).
    FrameControl* EdgeRow(int edge);
    int EdgeRowCount() const;
    CRoomControl* RoomPage(int room);
    int RoomPageCount() const;

    // Tool buttons and view commands.
    void Btn_MoveClick();
    void Btn_AreaClick();
    void Btn_StoreyClick();
    void Btn_BuildClick();
    void Btn_OXYClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void Btn_SaveClick();
    void Button1Click();
    // Storey and room pages.
    void Btn_ClearClick();
    void BtnDeleteFClick();
    void DeleteCurrentRoom();
    void ZoomToRoom();
    void RefreshRoomPage(int room, bool show);
    void RefreshAllRoomPages();

    // Paint-box handlers (TCADModelingForm_Pointer.cpp), called by TCADPaintBox.
    void PaintBox1Paint(QPainter& painter);
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& at);
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, const QPoint& at);
    void PaintBox1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& at);
    void PaintBox1Click(Qt::KeyboardModifiers shift, const QPoint& at);
    // Wheel notches are summed and applied by the 20 ms timer once a tick passes without one.
    void PaintBox1Wheel(int delta, const QPoint& at);
    void Timer1Timer();
    void PaintBox1Resized();

    // Renders the drawing into the back bitmap at the current view; a view zoomed out to a
    // quarter of the fitted one is fitted again, and then true is returned.
    bool RenderUnderlay();
    // Repaints the paint box, overlays (markers, bands) forgotten.
    void RepaintView();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // Construction (TCADModelingForm_Layout.cpp).
    void BuildLayout();
    QWidget* BuildTopPanel();
    QWidget* BuildStoreyPage();
    QToolButton* AddToolButton(QWidget* parent, const QString& name, const QString& caption,
                               const QString& hint, bool toggles);

    void EnsureWallTypes();
    QByteArray ModelState() const;
    void Edit1Change();
    void Edit3Change();
    void LoadDrawing(const QString& fileName);
    // Fits the whole drawing to the paint box, renders and takes the pan limits from there.
    void FitToView();
    // The underlay's fit into the paint box less a margin on every side.
    void FitUnderlay(void (CCADImage::*fit)(int, int));
    void TakePanLimits();
    // Pixels the fitted view's extent (the pan limits) spans at the current view; empty before
    // the first fit. Whether it spans at least 1/share of the box both ways.
    QSizeF FittedExtent() const;
    bool FittedExtentFills(int share) const;
    void ShowBusy(bool on);
    // Busy from its construction to its end, also when the work between throws.
    class BusyScope
    {
    public:
        explicit BusyScope(TCADModelingForm& form) : m_form(form) { m_form.ShowBusy(true); }
        ~BusyScope() { m_form.ShowBusy(false); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TCADModelingForm& m_form;
    };
    void SetToolMode(QToolButton* down, Qt::CursorShape cursor);
    void ApplyZoom(int amount, const QPoint& about);
    void ViewCommand(void (CCADImage::*fit)(int, int));
    CADTranslator Translator() const;
    int Unit() const { return m_drawing ? m_drawing->unit : 0; }
    void MessageBox(const QString& caption, const QString& text, int icon);
    bool Ask(const QString& text);
    // lead + "房间“工程~大楼1~一层~办公室101”及其下的9个节点?", several rooms by a line each, then the
    // operating schemes that lose them (CNodeDeletion::Question), none when tracedAgain: a room traced
    // again under its name takes their place; rooms the project does not hold by their names in the
    // drawing: lead + "房间“房间-1”、“房间-2”?".
    static QString RoomsQuestion(const QString& lead, const QList<const CCADAreaInfo*>& polygons,
                                 bool tracedAgain = false);
    QString Tr(const char* key, const char* defaultText) const;

    // Pointer interaction (TCADModelingForm_Pointer.cpp).
    int FindSnap(const QPoint& at);
    bool FindModelSnap(const QPoint& at);
    bool FindDrawingSnap(const QPoint& at);
    void ShowSnapMarker();
    void ShowPlainStatus(const QPoint& at);
    void ShowSnapOrStatus(const QPoint& at);
    bool Tracing() const;
    CCADPoint ScreenToDrawing(const QPoint& at) const;
    // A point of the underlay in the drawing's own coordinates, which the user reads and types,
    // and back.
    CCADPoint OwnCoordinates(const CCADPoint& point) const;
    CCADPoint BoxCoordinates(double x, double y) const;
    QPoint DrawingToScreen(const CCADPoint& point) const;
    std::vector<QPoint> PendingScreenPoints() const;
    void PlaceCorner(int snap, const CCADPoint& at);
    void FinishOutline(const std::vector<CCADPoint>& corners);
    void FinishRoom(const std::vector<CCADPoint>& corners);
    // Splits the room sides where their neighbour changes (CADDealStorey::SplitAtNeighbours) and
    // gives every room that changed, but the one still without page, a page of its new walls.
    void SplitWallsAtNeighbours(int roomWithoutPage = -1);
    void EndDrag(const QPoint& at);
    QPoint CutPanOffset(const QPoint& at) const;
    void ForgetOverlays();
    void PaintOverlays(QPainter& painter);
    void PaintOriginMarker(QPainter& painter);
    void PaintPendingPolyline(QPainter& painter);

    // Pages (TCADModelingForm_Pages.cpp).
    // After the translator set their texts: the storey page's captions show whole.
    void PlaceStoreyCaptions();
    void BuildStoreyEdgeRows();
    void FreeEdgeRowControls();
    // The page of room i, placed as page i + 1 (after those of the rooms before it) and shown.
    void AddRoomPage(int room);
    // The page of room i made anew (its walls changed in number); the page shown stays.
    void RebuildRoomPage(int room);
    void RemoveRoomPage(int room);
    void RemoveRoom(int room);
    void ShowOutlineArea();
    void ShowWallKinds();
    int CurrentRoom() const;
    CADDrawBase* PolygonOfPage(int room);
    void RoomNameChanged(int room, const QString& name);
    void WallKindChanged(int room, int wall, int kind);
    void WallNameChanged(int room, int wall, const QString& name);
    void HighlightEdgeRow(int edge);
    void ClearEdgeHighlight();
    void SetRowHeadColour(int room, int edge, const QColor& colour);
    void EditEdgePoints(QToolButton* button, int edge);
    void RoomDeleteClicked();
    void PageControl1Change();

    CCADInfo& m_model;
    CLgForm m_translator;
    CCADImage m_underlay;
    CADDealStorey m_storey;
    QString m_storeyName;
    QString m_drawingFolder;
    std::unique_ptr<CDWGInfo> m_drawing;
    bool m_storeyStored = false;
    // ModelState() when opened or last saved; none before the window was opened or shown.
    std::optional<QByteArray> m_savedState;
    QStringList m_wallTypeNames;
    std::vector<bool> m_wallTypeOutward;
    CMyList<CCADPoint> m_pending{true};
    int m_pickMode = -1;
    QImage m_back;
    std::vector<unsigned char> m_layerFlags;
    // The drawings whose reading note was shown in this window, each once.
    QStringList m_toldReadings;
    // Drawing coordinates (rounded outwards) of the paint box's corners at the fitted view.
    struct SPanLimits
    {
        int left, top, right, bottom;
    };
    std::optional<SPanLimits> m_panLimits;
    CADRoomExists m_roomExists;
    std::function<void(CCADAreaInfo&)> m_projectNames;
    std::function<bool()> m_confirm;
    std::function<bool()> m_apply;
    CMyList<CCADAreaInfo> m_openedRooms{true};
    int m_pendingWheel = 0;
    int m_lastSeenWheel = 0;
    QPoint m_wheelCentre;
    QTimer* m_timer1 = nullptr;
    CMyList<CRoomControl> m_roomPages{true};
    CMyList<FrameControl> m_edgeRows{true};
    QWidget* m_edgeRowHost = nullptr;
    int m_highlightRoom = -1;
    int m_highlightEdge = -1;
    TLayersForm* m_layers = nullptr;
    QImage m_glyph;
    int m_busy = 0;
    bool m_shownOnce = false;

    // Pointer state.
    bool m_dragging = false;
    QPoint m_downAt;
    QPoint m_dragAt;
    QPoint m_snapAt{-1, -1};
    QPoint m_missAt{-1, -1}; // where a click in a tracing mode snapped to nothing
    CCADPoint m_snappedCorner;
    QString m_snapLabel;
    bool m_markerShown = false;
    bool m_bandShown = false;
    QPoint m_bandAt;
    bool m_zoomRectShown = false;
    QPoint m_zoomRectAt;
    bool m_directionFirstSet = false;
    CCADPoint m_directionFirst;
    bool m_arrowShown = false;
    QPoint m_arrowTo;
};
