// The storey page with one row per edge of the outline, and one page per room with one block per
// wall: renaming, wall kinds, edge coordinates, highlighting, zooming to a room and deleting.
#include "cad/forms/CRoomControl.h"
#include "cad/forms/FrameControl.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "cad/forms/TCADPointSetForm.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CRoom.h"
#include "model/CTreeView2DB.h"
#include "widgets/EControlMode.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The leftmost place of the value column; longer captions push the column further right.
constexpr int kValueLeft = 100;
constexpr int kValueWidth = 110;
constexpr int kMinValueWidth = 70;
// The width a page shows without scrolling sideways, in the 330 pixels of the settings strip.
constexpr int kPageWidth = 300;
constexpr int kButtonWidth = 64;
constexpr int kRowStep = 28;
// The second caption row starts at about 40 and its box is 22 high, so it ends near 62 and the
// first edge row clears it.
constexpr int kFirstEdgeRowTop = 69;
// Name of the dynamic property that carries an edge or wall index on the row widgets. The value -1
// marks a room's own boxes, which belong to no wall; eventFilter tells the two apart.
const char* const kEdgeTag = "cadEdgeTag";

// A label that reports a click (the edge rows' names highlight their edge).
class TClickLabel : public QLabel
{
public:
    TClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Reacts to the press, not the release, and doesn't pass the event on to QLabel.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QString Number(double value)
{
    return QString::number(value, 'g', 15);
}

// Styles and places a row's heading. The bold font is set before adjustSize because callers put
// the coordinate button right after the label's final width.
QLabel* HeadLabel(QLabel* label, int left, int top)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black"));
    label->adjustSize();
    label->move(left, top);
    return label;
}

// Makes the button that opens the coordinate dialog for one edge. It is checkable so that
// EditEdgePoints can show it pressed while the dialog is up.
QToolButton* PointButton(QWidget* parent, const QImage& glyph, const QString& hint, int tag)
{
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setToolTip(hint);
    button->setFixedSize(31, 21);
    button->setProperty(kEdgeTag, tag);
    return button;
}

// Where a page's values stand: far enough right that every caption, right-aligned to them, shows
// whole however long its translation is, and narrower then, so that a row's button stays on the
// page.
struct SValueColumn
{
    int left;
    int width;
};

// Computes one column for all captions of a page. A widest caption of 80 gives left 100 and width
// 110 (130 clamped down). One of 130 gives left 140 and width 90, so the row's button still ends
// at 300. One of 170 gives left 180 and the minimum width 70; the row then ends at 320 and the
// page scrolls sideways.
SValueColumn ValueColumn(const QFontMetrics& metrics, const QStringList& captions)
{
    int widest = 0;
    for (const QString& caption : captions)
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    const int left = std::max(kValueLeft, widest + 10);
    return {left, std::clamp(kPageWidth - left - 6 - kButtonWidth, kMinValueWidth, kValueWidth)};
}

// Ends the label exactly at the column and centres the 22-pixel control on it: for a label 16 high
// at top 100, the control starts at 97.
void PlaceValueRow(QLabel* label, QWidget* control, const SValueColumn& column, int top)
{
    label->adjustSize();
    label->move(column.left - label->width(), top);
    control->setGeometry(column.left, top - (22 - label->height()) / 2, column.width, 22);
}

// A value row: the label right-aligned to the value column, the control beside it.
template <typename Control>
Control* ValueRow(QWidget* parent, const QString& caption, Control* control, const SValueColumn& column, int top)
{
    // The control arrives without a parent; from here on the page owns it and destroys it.
    control->setParent(parent);
    PlaceValueRow(new QLabel(caption, parent), control, column, top);
    return control;
}

// Returns a box without a parent, for ValueRow to adopt.
TControlEdit* ReadOnlyNumber()
{
    auto* edit = new TControlEdit;
    edit->SetControlMode(MFLOAT);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

FrameControl* TCADModelingForm::EdgeRow(int edge)
{
    return m_edgeRows.Get(edge);
}

int TCADModelingForm::EdgeRowCount() const
{
    return m_edgeRows.Count();
}

CRoomControl* TCADModelingForm::RoomPage(int room)
{
    return m_roomPages.Get(room);
}

int TCADModelingForm::RoomPageCount() const
{
    return m_roomPages.Count();
}

// Turns the tab index into a room index: the storey page gives -1 and tab 3 gives room 2. A
// negative room stands for the storey outline throughout these methods.
int TCADModelingForm::CurrentRoom() const
{
    return PageControl1->currentIndex() - 1;
}

// Gives the polygon a page edits: the outline for a negative room, or else that room's drawing.
// The result is null on the storey page while no outline exists, so callers check it.
CADDrawBase* TCADModelingForm::PolygonOfPage(int room)
{
    if (room < 0)
        return m_storey.OutlineExists() ? &m_storey.Outline() : nullptr;
    return m_storey.RoomDrawing(room);
}

// Shows the area stored in the outline's model and computes nothing, so the model must be brought
// up to date first, as ApplyEdgePoints does.
void TCADModelingForm::ShowOutlineArea()
{
    ControlEdit2->setText(Number(m_storey.Outline().model.area));
}

void TCADModelingForm::Edit3Change()
{
    m_storey.Outline().model.name = Edit3->text();
}

// Measures the captions as they read now, so it has to run again whenever their texts change. The
// host is only widened here, never narrowed, so that the delete button stays reachable by
// scrolling.
void TCADModelingForm::PlaceStoreyCaptions()
{
    const SValueColumn column = ValueColumn(Label4->fontMetrics(), {Label4->text(), Label2->text()});
    PlaceValueRow(Label4, Edit3, column, 12);
    PlaceValueRow(Label2, ControlEdit2, column, 40);
    BtnDeleteF->setGeometry(Edit3->geometry().right() + 6, Edit3->y(), kButtonWidth, 22);
    m_edgeRowHost->resize(std::max(m_edgeRowHost->width(), BtnDeleteF->geometry().right() + 4),
                          m_edgeRowHost->height());
}

// Destroys the widgets of all edge rows and then the records that point to them. The order
// matters, since the pointers are gone once the list is cleared.
void TCADModelingForm::FreeEdgeRowControls()
{
    for (int i = 0; i < m_edgeRows.Count(); ++i) {
        FrameControl* row = m_edgeRows.Get(i);
        delete row->headLabel;
        delete row->pointButton;
    }
    m_edgeRows.Clear();
    // A highlight on an outline edge loses its row here and is dropped; one on a room's wall
    // stays.
    if (m_highlightRoom < 0 && m_highlightEdge >= 0)
        ClearEdgeHighlight();
}

// Replaces all edge rows with one per edge of the current outline. The outline is closed, so n
// corners make n edges, and the row index is the index of the edge's first corner. With no corners
// the loop doesn't run and just the old rows are removed.
void TCADModelingForm::BuildStoreyEdgeRows()
{
    FreeEdgeRowControls();
    const int n = m_storey.Outline().points.Count();
    int top = kFirstEdgeRowTop;
    const QString format = Tr("line-head-label-format", "边框%s：");
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<FrameControl>();
        // A fresh copy for each row, because replace changes the string in place.
        QString text = format;
        // The remainder closes the outline: with 4 corners, edge 3 is named after corners 3 and 0.
        text.replace(QStringLiteral("%s"), CADDrawBase::CornerName(i) + CADDrawBase::CornerName((i + 1) % n));
        row->headLabel =
            HeadLabel(new TClickLabel(text, m_edgeRowHost, [this, i] { HighlightEdgeRow(i); }), 42, top);
        row->headLabel->setProperty(kEdgeTag, i);
        // The host may already be on screen, and a child added to a visible widget stays hidden
        // until it is shown.
        row->headLabel->show();
        row->pointButton = PointButton(m_edgeRowHost, m_glyph, Tr("line-points-modify", "编辑线坐标信息"), i);
        row->pointButton->move(row->headLabel->x() + row->headLabel->width() + 10,
                               top - (21 - row->headLabel->height()) / 2);
        QToolButton* button = row->pointButton;
        // The index is captured by value and stays right because a changed outline gets new rows
        // instead of reusing old ones.
        connect(button, &QToolButton::clicked, this, [this, button, i] { EditEdgePoints(button, i); });
        button->show();
        // With labels 16 high the rows start at 69, 95, 121 and so on.
        top += row->headLabel->height() + 10;
        m_edgeRows.Add(row.release());
    }
    m_edgeRowHost->resize(m_edgeRowHost->width(), std::max(top + 10, kFirstEdgeRowTop));
    // Brings the storey page to the front. If a room page was showing, this also clears its
    // highlight through PageControl1Change.
    PageControl1->setCurrentIndex(0);
}

// Builds the page of a room that m_storey already holds at this index, inserts it at the matching
// place in m_roomPages and in the tabs, and shows it. All rows are laid out on a plain host widget
// first, which is then handed to the scroll area. An index without a room adds nothing.
void TCADModelingForm::AddRoomPage(int room)
{
    CCADAreaInfo* polygon = m_storey.Room(room);
    if (!polygon)
        return;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    auto* host = new QWidget;

    const QString roomName = Tr("room-name-label", "房间名称:");
    const QString roomArea = Tr("room-area-label", "房间面积:");
    const QString wallName = Tr("wall-name-label", "结构名称:");
    const QString wallType = Tr("wall-type-label", "结构类型:");
    const QString wallLength = Tr("wall-length-label", "长度(m):");
    const QString wallHeight = Tr("wall-height-label", "高度(m):");
    const QString wallArea = Tr("wall-area-label", "面积(m^2):");
    const QString wallAngle = Tr("wall-angle-label", "旋转角度:");
    // Room rows and wall rows share one column, so all eight captions take part in the measuring.
    const SValueColumn column = ValueColumn(host->fontMetrics(), {roomName, roomArea, wallName, wallType, wallLength,
                                                         wallHeight, wallArea, wallAngle});

    auto record = std::make_unique<CRoomControl>();
    record->page = page;
    record->nameEdit = ValueRow(host, roomName, new QLineEdit, column, 20);
    record->deleteButton = new QPushButton(QStringLiteral("删除"), host);
    record->deleteButton->setAutoDefault(false);
    record->deleteButton->setGeometry(record->nameEdit->geometry().right() + 6, record->nameEdit->y(),
                                      kButtonWidth, 22);
    record->areaEdit = ValueRow(host, roomArea, ReadOnlyNumber(), column, 48);
    record->fitButton = new QPushButton(QStringLiteral("等宽显示"), host);
    record->fitButton->setAutoDefault(false);
    record->fitButton->setGeometry(record->areaEdit->geometry().right() + 6, record->areaEdit->y(),
                                   kButtonWidth, 22);
    // The second room row stands at 48, and one row step of 28 more gives the start of the first
    // wall block.
    record->nextTop = 76;
    record->nameEdit->setText(polygon->name);
    record->areaEdit->setText(Number(polygon->area));
    // The room's own boxes get -1, so focusing one of them takes the highlight off any wall.
    for (QWidget* edit : {static_cast<QWidget*>(record->nameEdit), static_cast<QWidget*>(record->areaEdit)}) {
        edit->setProperty(kEdgeTag, -1);
        edit->installEventFilter(this);
    }
    // Looks the room up when a signal arrives instead of storing its index. Deleting room 0 moves
    // the page of room 2 from tab 3 to tab 2, and edits there must then reach room 1.
    const auto roomOfPage = [this, page] { return PageControl1->indexOf(page) - 1; };
    // textEdited fires for typing but not for setText, so RefreshRoomPage can fill the box without
    // writing back to the model.
    connect(record->nameEdit, &QLineEdit::textEdited, this,
            [this, roomOfPage](const QString& name) { RoomNameChanged(roomOfPage(), name); });
    // Deleting and zooming act on the current page, which is the page whose button can be clicked.
    connect(record->deleteButton, &QPushButton::clicked, this, [this] { RoomDeleteClicked(); });
    connect(record->fitButton, &QPushButton::clicked, this, [this] { ZoomToRoom(); });

    const QString headFormat = Tr("wall-head-label-format", "第%d面墙");
    const QString hint = Tr("wall-points-modify", "编辑结构坐标信息");
    for (int j = 0; j < polygon->walls.Count(); ++j) {
        auto row = std::make_unique<CWallControl>();
        const int start = record->nextTop;
        QString head = headFormat;
        head.replace(QStringLiteral("%d"), QString::number(j + 1));
        row->headLabel = HeadLabel(new QLabel(head, host), 15, start);
        row->pointButton = PointButton(host, m_glyph, hint, j);
        row->pointButton->move(row->headLabel->x() + row->headLabel->width() + 30,
                               start - (21 - row->headLabel->height()) / 2);
        QToolButton* button = row->pointButton;
        connect(button, &QToolButton::clicked, this, [this, button, j] { EditEdgePoints(button, j); });
        // From here top walks down the block. With start 76 and a heading 16 high, the name stands
        // at 100, the kind at 128 and the angle at 240; rowHeight becomes 192 and the next wall
        // starts at 268.
        int top = start + row->headLabel->height() + 8;
        row->nameEdit = ValueRow(host, wallName, new QLineEdit, column, top);
        row->kindCombo = ValueRow(host, wallType, new QComboBox, column, top += kRowStep);
        // A wall's kind is used directly as an index into this list, so the order of the names is
        // part of the data's meaning.
        row->kindCombo->addItems(m_wallTypeNames);
        row->lengthEdit = ValueRow(host, wallLength, ReadOnlyNumber(), column, top += kRowStep);
        row->heightEdit = ValueRow(host, wallHeight, ReadOnlyNumber(), column, top += kRowStep);
        row->areaEdit = ValueRow(host, wallArea, ReadOnlyNumber(), column, top += kRowStep);
        row->angleEdit = ValueRow(host, wallAngle, ReadOnlyNumber(), column, top += kRowStep);
        row->rowHeight = top - start + kRowStep;
        record->nextTop = top + kRowStep;
        for (QWidget* control :
             {static_cast<QWidget*>(row->nameEdit), static_cast<QWidget*>(row->kindCombo),
              static_cast<QWidget*>(row->lengthEdit), static_cast<QWidget*>(row->heightEdit),
              static_cast<QWidget*>(row->areaEdit), static_cast<QWidget*>(row->angleEdit)}) {
            control->setProperty(kEdgeTag, j);
            // Lets eventFilter see the focus enter any box of the block, which highlights the wall
            // on the drawing.
            control->installEventFilter(this);
        }
        // activated reports a choice by the user only, so setting the index from code doesn't come
        // back as a change.
        connect(row->kindCombo, &QComboBox::activated, this,
                [this, roomOfPage, j](int kind) { WallKindChanged(roomOfPage(), j, kind); });
        connect(row->nameEdit, &QLineEdit::textEdited, this,
                [this, roomOfPage, j](const QString& name) { WallNameChanged(roomOfPage(), j, name); });
        record->wallRows.Add(row.release());
    }
    // With the column at 100 and 110 wide, the host is 284 wide and fits the page without
    // scrolling sideways.
    host->resize(column.left + column.width + 6 + kButtonWidth + 4, record->nextTop + 10);
    scroll->setWidget(host);
    // The record goes into the list before the refresh, because RefreshRoomPage finds it there by
    // index.
    m_roomPages.Insert(room, record.release());
    // Fills the wall boxes. The page isn't a tab yet, so it can't be asked to show itself.
    RefreshRoomPage(room, false);
    PageControl1->insertTab(room + 1, page, polygon->name);
    PageControl1->setCurrentWidget(page);
}

// Throws the page away and builds it anew, which is needed when the number of walls has changed:
// RefreshRoomPage fills existing rows but adds none.
void TCADModelingForm::RebuildRoomPage(int room)
{
    if (!m_roomPages.Get(room))
        return;
    if (m_highlightRoom == room)
        ClearEdgeHighlight();
    // Noted before the removal, which changes the current tab.
    QWidget* shown = PageControl1->currentWidget();
    const bool wasShown = shown == m_roomPages.Get(room)->page;
    RemoveRoomPage(room);
    AddRoomPage(room);
    // AddRoomPage has brought the new page to the front, so the page the user was looking at is
    // put back. If that was the rebuilt page itself, the new one rightly stays in front.
    if (!wasShown)
        PageControl1->setCurrentWidget(shown);
}

// Has m_storey split walls where rooms meet, and rebuilds the page of each room it reports. The
// room passed as roomWithoutPage is left out, for a caller that deals with that page itself.
// Nothing happens without an open drawing.
void TCADModelingForm::SplitWallsAtNeighbours(int roomWithoutPage)
{
    if (!m_drawing)
        return;
    for (int room : m_storey.SplitAtNeighbours(Translator(), *m_drawing))
        if (room != roomWithoutPage)
            RebuildRoomPage(room);
}

// Copies the model's values into an existing page. None of the setters used here triggers the
// handlers that write to the model, so there is no feedback loop.
void TCADModelingForm::RefreshRoomPage(int room, bool show)
{
    CRoomControl* record = m_roomPages.Get(room);
    CCADAreaInfo* polygon = m_storey.Room(room);
    if (!record || !polygon)
        return;
    record->nameEdit->setText(polygon->name);
    record->areaEdit->setText(Number(polygon->area));
    // The page may have more or fewer rows than the room has walls until it is rebuilt, so only
    // the pairs that exist on both sides are filled.
    const int count = std::min(record->wallRows.Count(), polygon->walls.Count());
    for (int j = 0; j < count; ++j) {
        CWallControl* row = record->wallRows.Get(j);
        const CCADWallInfo* wall = polygon->walls.Get(j);
        row->nameEdit->setText(wall->name);
        row->kindCombo->setCurrentIndex(wall->kind);
        row->lengthEdit->setText(Number(wall->length));
        row->heightEdit->setText(Number(wall->height));
        row->areaEdit->setText(Number(wall->area));
        row->angleEdit->setText(QString::number(wall->orientation));
    }
    if (show)
        PageControl1->setCurrentIndex(room + 1);
}

void TCADModelingForm::RefreshAllRoomPages()
{
    for (int room = 0; room < m_roomPages.Count(); ++room)
        RefreshRoomPage(room, false);
}

// Refreshes just the kind boxes, on all room pages. It is called after the outline was edited or
// deleted and after walls were split, since rooms other than the one on screen may be affected.
void TCADModelingForm::ShowWallKinds()
{
    for (int room = 0; room < m_roomPages.Count(); ++room) {
        CRoomControl* record = m_roomPages.Get(room);
        CCADAreaInfo* polygon = m_storey.Room(room);
        const int count = polygon ? std::min(record->wallRows.Count(), polygon->walls.Count()) : 0;
        for (int j = 0; j < count; ++j)
            record->wallRows.Get(j)->kindCombo->setCurrentIndex(polygon->walls.Get(j)->kind);
    }
}

// Carries a typed name to the model, the tab's caption and the drawing, which is repainted at
// once.
void TCADModelingForm::RoomNameChanged(int room, const QString& name)
{
    CCADAreaInfo* polygon = m_storey.Room(room);
    if (!polygon)
        return;
    polygon->name = name;
    PageControl1->setTabText(room + 1, name);
    PaintBox1->update();
}

void TCADModelingForm::WallKindChanged(int room, int wall, int kind)
{
    CCADAreaInfo* polygon = m_storey.Room(room);
    // A kind of -1 is what a combo box uses for no selection, and it is not stored.
    if (CCADWallInfo* w = polygon ? polygon->walls.Get(wall) : nullptr; w && kind >= 0)
        w->kind = kind;
}

void TCADModelingForm::WallNameChanged(int room, int wall, const QString& name)
{
    CCADAreaInfo* polygon = m_storey.Room(room);
    if (CCADWallInfo* w = polygon ? polygon->walls.Get(wall) : nullptr)
        w->name = name;
}

// Follows the keyboard focus: entering a tagged box highlights its wall, and entering a room's own
// box clears the highlight. The event is observed and then passed on, so the box still gets its
// focus.
bool TCADModelingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->property(kEdgeTag).isValid()) {
        const int edge = watched->property(kEdgeTag).toInt();
        if (edge < 0)
            ClearEdgeHighlight();
        else
            HighlightEdgeRow(edge);
    }
    return QDialog::eventFilter(watched, event);
}

// Colours the heading of one row, on the storey page for a negative room and on a room page
// otherwise. A row that can't be found is skipped.
void TCADModelingForm::SetRowHeadColour(int room, int edge, const QColor& colour)
{
    QLabel* head = nullptr;
    if (room < 0) {
        if (FrameControl* row = m_edgeRows.Get(edge))
            head = row->headLabel;
    } else if (CRoomControl* record = m_roomPages.Get(room)) {
        if (CWallControl* row = record->wallRows.Get(edge))
            head = row->headLabel;
    }
    if (head)
        head->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

// Moves the highlight to an edge of the current page, both on the drawing and in the row's
// heading. An index outside the polygon leaves the old highlight untouched.
void TCADModelingForm::HighlightEdgeRow(int edge)
{
    const int room = CurrentRoom();
    const CADDrawBase* polygon = PolygonOfPage(room);
    if (!polygon || edge < 0 || edge >= polygon->points.Count())
        return;
    // The old heading goes back to black while the stored pair still points to it. The edge
    // decides whether there is a highlight at all, because room -1 is also the valid value for the
    // storey page.
    if (m_highlightEdge >= 0)
        SetRowHeadColour(m_highlightRoom, m_highlightEdge, Qt::black);
    m_storey.HighlightWall(room, edge);
    SetRowHeadColour(room, edge, Qt::blue);
    m_highlightRoom = room;
    m_highlightEdge = edge;
    PaintBox1->update();
}

void TCADModelingForm::ClearEdgeHighlight()
{
    m_storey.HighlightWall(-1, -1);
    if (m_highlightEdge >= 0)
        SetRowHeadColour(m_highlightRoom, m_highlightEdge, Qt::black);
    m_highlightRoom = -1;
    m_highlightEdge = -1;
    PaintBox1->update();
}

// A highlight belongs to the page it was set on, so it ends when another page comes forward.
void TCADModelingForm::PageControl1Change()
{
    ClearEdgeHighlight();
}

// Opens the coordinate dialog beside the clicked button, filled with the two ends of the edge. The
// corners are converted to the drawing's own coordinates first, and ApplyEdgePoints converts them
// back.
void TCADModelingForm::EditEdgePoints(QToolButton* button, int edge)
{
    // The click has already toggled the button; setting the state makes it pressed whatever it was
    // before, until ShowEdge returns.
    button->setChecked(true);
    HighlightEdgeRow(edge);
    const CADDrawBase* polygon = PolygonOfPage(CurrentRoom());
    const std::vector<CCADPoint> corners = polygon ? polygon->Corners() : std::vector<CCADPoint>();
    const int n = int(corners.size());
    if (n >= 2 && edge >= 0 && edge < n) {
        const CCADPoint& a = corners[size_t(edge)];
        // The last edge ends at the first corner, so with 4 corners edge 3 runs from corner 3 to
        // corner 0.
        const CCADPoint& b = corners[size_t((edge + 1) % n)];
        const CCADPoint ownA = OwnCoordinates(a);
        const CCADPoint ownB = OwnCoordinates(b);
        if (TCADPointSetForm* dialog = TCADPointSetForm::Shared())
            dialog->ShowEdge(this, edge, ownA.x, ownA.y, ownB.x, ownB.y, n,
                             QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    button->setChecked(false);
}

// Writes new end points for one edge of the current page and updates everything derived from them.
// Corners are shared, so the neighbouring edges change too: moving edge 1 of 4 sets corners 1 and
// 2, and with them edges 0 and 2.
void TCADModelingForm::ApplyEdgePoints(int edge, double x1, double y1, double x2, double y2)
{
    const int room = CurrentRoom();
    CADDrawBase* polygon = PolygonOfPage(room);
    if (!polygon || !m_drawing)
        return;
    const int n = polygon->points.Count();
    if (edge < 0 || edge >= n)
        return;
    // The dialog speaks the drawing's own coordinates.
    *polygon->points.Get(edge) = BoxCoordinates(x1, y1);
    *polygon->points.Get((edge + 1) % n) = BoxCoordinates(x2, y2);
    // The model is recomputed from the drawn corners before the page is refreshed, as the boxes
    // show the model's values.
    if (room >= 0) {
        m_storey.UpdateRoomFromDrawing(room, Translator(), *m_drawing);
        RefreshRoomPage(room, true);
    } else {
        m_storey.UpdateFrameFromDrawing(*m_drawing);
        ShowOutlineArea();
        ShowWallKinds();
    }
    // Comes after the update because the split has to work with the moved corners. The kinds are
    // shown again afterwards, for the pages that were not rebuilt.
    SplitWallsAtNeighbours();
    ShowWallKinds();
    RepaintView();
}

void TCADModelingForm::RoomDeleteClicked()
{
    // The button lies on the page the deletion destroys: delete after its click has finished.
    QMetaObject::invokeMethod(
        this, [this] { DeleteCurrentRoom(); }, Qt::QueuedConnection);
}

// Asks, then removes the room of the current page. An element id of -1 means the room has no
// counterpart in the project, so a plain question is enough. Otherwise the id and name are noted
// in m_storey's lists; the project's own room is not touched here.
void TCADModelingForm::DeleteCurrentRoom()
{
    const int room = CurrentRoom();
    CCADAreaInfo* polygon = m_storey.Room(room);
    if (!polygon)
        return;
    if (polygon->roomElementId == -1) {
        if (!Ask(QStringLiteral("确定要删除房间(删除后将不能恢复)?")))
            return;
    } else {
        if (!Ask(RoomsQuestion(QStringLiteral("是否删除工程中相应的"), {polygon})))
            return;
        m_storey.roomsToDelete.Add(polygon->roomElementId);
        m_storey.changedRoomNames.Add(polygon->name);
    }
    RemoveRoom(room);
    RepaintView();
}

// Words the question about deleting project rooms. When every polygon has its room in the project
// tree, CNodeDeletion phrases it. If even one is missing, say 1 found out of 2, the names from the
// drawing are listed instead. With no project tree, none is found.
QString TCADModelingForm::RoomsQuestion(const QString& lead, const QList<const CCADAreaInfo*>& polygons,
                                        bool tracedAgain)
{
    QList<CNodeData*> rooms;
    QStringList names;
    CNodeData* root = CTreeView2DB::Exists() ? &CTreeView2DB::Current().Root() : nullptr;
    for (const CCADAreaInfo* polygon : polygons) {
        names << QStringLiteral("“%1”").arg(polygon->name);
        if (CNodeData* room = root ? root->FindNode(CRoom::TypeCode, polygon->roomElementId) : nullptr)
            rooms << room;
    }
    // A room the project does not hold goes by the name the drawing gives it.
    if (rooms.size() != polygons.size())
        return lead + QStringLiteral("房间") + names.join(QStringLiteral("、")) + QStringLiteral("?");
    CNodeDeletion deletion(rooms);
    // When the rooms are being traced again, each caption is announced as coming back under the
    // same parent before the question is worded.
    if (tracedAgain)
        for (const CNodeData* room : std::as_const(rooms))
            deletion.Incoming(*room->Parent(), {room->Caption()});
    return deletion.Question(lead, QStringLiteral("?"));
}

void TCADModelingForm::RemoveRoomPage(int room)
{
    CRoomControl* record = m_roomPages.Get(room);
    if (!record)
        return;
    // Read before the record is deleted from the list, as the tab and the widget still have to be
    // removed.
    QWidget* page = record->page;
    // The record goes before the tab does: removeTab can change the current page, and
    // PageControl1Change then looks up rows by an index that RemoveRoom has already lowered.
    m_roomPages.Delete(room);
    PageControl1->removeTab(PageControl1->indexOf(page));
    // removeTab only takes the page out of the tab widget and doesn't destroy it.
    page->deleteLater();
}

// Removes a room from the storey and its page from the form, which keeps the two lists index for
// index in step. A highlight on the room is cleared first, and one on a later room moves down with
// it: deleting room 1 turns highlighted room 3 into room 2.
void TCADModelingForm::RemoveRoom(int room)
{
    if (m_highlightRoom == room)
        ClearEdgeHighlight();
    else if (m_highlightRoom > room)
        --m_highlightRoom;
    m_storey.DeleteRoom(room);
    RemoveRoomPage(room);
}

// Fits the view to the bounding box of the current room's corners. It does nothing without an open
// underlay or with fewer than 3 corners.
void TCADModelingForm::ZoomToRoom()
{
    const CRoomDraw* polygon = m_storey.RoomDrawing(CurrentRoom());
    if (!m_underlay.IsOpen() || !polygon || polygon->points.Count() < 3)
        return;
    // The minimums start at the far side of the box and the maximums at 0, so the first corner
    // inside replaces them. Corners (200,100), (600,100) and (600,400) give x from 200 to 600 and
    // y from 100 to 400.
    double minX = m_underlay.GetBoxWidth();
    double minY = m_underlay.GetBoxHeight();
    double maxX = 0;
    double maxY = 0;
    for (const CCADPoint& corner : polygon->Corners()) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    // Lives until the method returns, so it spans the rendering and the repaint request as well.
    const BusyScope busy(*this);
    // FitRect takes the height before the width, and the larger y before the smaller one. The
    // lower limit of 1 keeps a collapsed paint box from passing a zero size.
    m_underlay.FitRect(std::max(1, PaintBox1->height()), std::max(1, PaintBox1->width()), int(minX),
                       int(maxY), int(maxX), int(minY));
    RenderUnderlay();
    RepaintView();
}

// Deletes the outline with its edge rows, after a question that is put only if an outline exists.
// Rooms stay, and their wall kinds are shown afresh afterwards.
void TCADModelingForm::BtnDeleteFClick()
{
    if (!m_storey.OutlineExists() || !Ask(QStringLiteral("确定要删除楼层框么(删除后将不能恢复)?")))
        return;
    FreeEdgeRowControls();
    m_storey.ClearStoreyFrame();
    ShowWallKinds();
    ControlEdit2->clear();
    RepaintView();
}

// Clears the outline and every room after one confirmation. A second question concerns the
// project's rooms; answering no to it still empties the drawing but marks nothing for deletion in
// the project.
void TCADModelingForm::Btn_ClearClick()
{
    if (!Ask(QStringLiteral("您确定要清空所有房间?")))
        return;
    // Done while the rows still exist, so that the coloured heading can be found and reset.
    ClearEdgeHighlight();
    FreeEdgeRowControls();
    if (m_storey.OutlineExists()) {
        m_storey.ClearStoreyFrame();
        ControlEdit2->clear();
    }
    // One answer for every project room of this clearing.
    QList<const CCADAreaInfo*> projectRooms;
    for (int room = 0; room < m_storey.RoomCount(); ++room)
        if (const CCADAreaInfo* polygon = m_storey.Room(room); polygon->roomElementId != -1)
            projectRooms << polygon;
    // The question reads the collected polygons, so it must be put before the loop below removes
    // them. Without project rooms it is skipped.
    const bool deleteFromProject =
        !projectRooms.isEmpty() && Ask(RoomsQuestion(QStringLiteral("是否删除工程中相应的"), projectRooms));
    // Runs from the last room to the first, because removing a room shifts those after it: with 3
    // rooms the order 2, 1, 0 misses none.
    for (int room = m_storey.RoomCount() - 1; room >= 0; --room) {
        CCADAreaInfo* polygon = m_storey.Room(room);
        if (polygon->roomElementId != -1 && deleteFromProject) {
            m_storey.roomsToDelete.Add(polygon->roomElementId);
            m_storey.changedRoomNames.Add(polygon->name);
        }
        RemoveRoom(room);
    }
    RepaintView();
}
