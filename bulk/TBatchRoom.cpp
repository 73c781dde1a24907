/*
 * Sets chosen values in many rooms at once, driven by the row table CBatchRoomRows::Rows(). The
 * constructor builds a widget set for the table's rows, and m_rows holds it at the same index, so
 * an index from the table finds the widgets and the other way round. Choosing a room or page runs
 * ShowPage, which picks a room and has FillPage show its values, sparing rows that were typed or
 * ticked, and EnablePage then decides which rows are visible and enabled. Button1Click goes the
 * other way: Inputs() collects the widgets' contents and CBatchRoomApply writes them to the ticked
 * rooms. The tree has to be filled by FormShow before there are rooms to show or change.
 */
#include "bulk/TBatchRoom.h"

#include "bulk/CBatchInputError.h"
#include "bulk/CBatchRoomApply.h"
#include "bulk/CBatchRoomRows.h"
#include "bulk/CBulkDialogFrame.h"
#include "bulk/TPageTabs.h"
#include "bulk/TRowLineGrid.h"
#include "climate/forms/TScheduleFram.h"
#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CUseLoadChanges.h"
#include "model/TInitalizationManage.h"
#include "pages/CAdjacentRoomPopup.h"
#include "pages/CPageMissing.h"
#include "pages/PageDesignType.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/CDbError.h"
#include "platform/core/CTool.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CBulkTree.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TPopupTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>


namespace {
// The captions' column of a page: this wide, or as wide as its widest caption.
constexpr int kCaptionWidth = 210;

// The room-use row applies the whole use; the note under it says so.
QLabel* RoomUseNote(QWidget* parent)
{
    auto* note = new QLabel(QStringLiteral("注：选择的用途整个应用到房间，与“应用于工程”相同：设计参数、人员、照明、设备、"
                                           "食物及时间表都取该用途的值（用途中为0的设备功率和就餐人数：原用途所给的随之改为0，输入的保留），房间中没有的负荷随之添加，"
                                           "添加和替换的数值列在“其它信息”中；同时勾选的其他行按输入的值写入。"),
                            parent);
    note->setObjectName(QStringLiteral("RoomUseNote"));
    note->setWordWrap(true);
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x00));
    note->setPalette(grey);
    return note;
}

// The schedules a page's lists select while no element is shown: the default whose value is the
// schedule's ID.
struct SDefaultSchedule
{
    // Compared with the Control name of a schedule row in FillSchedules, so it has to be spelled
    // exactly as in the row table.
    const char* Control;
    // The name handed to GetInitValue, whose text FillSchedules parses as an integer schedule ID.
    const char* Key;
};
// A schedule row whose control is not listed here opens with nothing selected.
constexpr SDefaultSchedule kDefaultSchedules[] = {
    {"ScheduleFram1", "ScheduleName_People"},
    {"ScheduleFram3", "ScheduleName_Lighting"},
    {"ScheduleFram4", "ScheduleName_HeatingEquipment"},
    {"ScheduleFram5", "ScheduleName_ElectronicEquipment"},
    {"ScheduleFram10", "ScheduleName_ElectricEquipment"},
    {"ScheduleFram13", "ScheduleName_Food"},
    {"ScheduleFram12", "Chemistry_Time"},
    {"ScheduleFram14", "ScheduleName_Evaporating"},
    {"ScheduleFram15", "ScheduleName_Infiltration"},
};

// The row each room drop-down opens at, by page.
struct SDropDownAnchor
{
    int Type;
    // The row where the search in DropDownAnchor starts; it may be hidden, in which case a later
    // row of the same page serves.
    const char* Control;
};
// Pages whose type is not listed open the drop-down at the row of the button itself.
constexpr SDropDownAnchor kDropDownAnchors[] = {
    {13, "ComboBox25"},       // "是否考虑冬季内墙传热(空调)"
    {16, "EleMaterialEdit8"}, // "结构名称"
    {21, "ComboBox35"},       // "是否考虑户间传热(采暖)"
};

// Does no range check, so a negative result of Index() must not be passed on to it.
const SBatchRow& RowAt(int index)
{
    return CBatchRoomRows::Rows()[static_cast<size_t>(index)];
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    // Starts at the first item; an empty list has no item to select and stays at -1.
    list->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // Sizes the list by the contents length set below instead of by its longest item, so a long
    // item does not widen the whole page.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(12);
    return list;
}

TControlEdit* Box(QWidget* parent, const char* name, EControlMode mode)
{
    auto* box = new TControlEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetControlMode(mode);
    return box;
}

// Returns null for an input that is no TScheduleFram, which lets AddRow and Inputs() use it as the
// last test in their chains of casts.
QComboBox* ScheduleList(QWidget* input)
{
    auto* frame = qobject_cast<TScheduleFram*>(input);
    return frame ? frame->Edit_ScheduleName : nullptr;
}
} // namespace

// m_rows gets its full size here, before the pages are built, because AddRows and AddRow store
// into it by index and never append.
TBatchRoom::TBatchRoom(QWidget* owner) : TProgramDialog(owner, NoCancel), m_rows(CBatchRoomRows::Rows().size())
{
    setObjectName(QStringLiteral("TBatchRoom"));
    setWindowTitle(QStringLiteral("批量修改房间"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Read once, before EnablePage can run: the visibility of pages, tabs and rows is decided from
    // this copy for as long as the dialog exists.
    m_designType = PageDesignType();

    auto* source = new QGroupBox(QStringLiteral("房间源"), this);
    CheckTreeView3 = new TCheckTreeView(source);
    CWholeNames::Attach(CheckTreeView3);
    CheckTreeView3->setObjectName(QStringLiteral("CheckTreeView3"));
    CheckTreeView3->ApplyToParent = true;
    CheckTreeView3->ApplyToChild = true;
    CheckTreeView3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckTreeView3->OnManualStatueChanged = [this](QTreeWidgetItem*) { ShowCurrentPage(); };
    // Touched is the first of three calls on m_carried: Confirm in Button1Click can stop a write
    // to the ticked rooms, and Applied is told of the rooms after one.
    CheckTreeView3->OnNodeSatueChange = [this](QTreeWidgetItem* item) { m_carried.Touched(CBulkTree::NodeOf(item)); };
    // Changes of the current item before FormShow has started are ignored, since there are no
    // values to show yet.
    connect(CheckTreeView3, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_filled)
            ShowCurrentPage();
    });
    (new QVBoxLayout(source))->addWidget(CheckTreeView3);

    AdvPageControl2 = new TPageTabs(9, this);
    AdvPageControl2->setObjectName(QStringLiteral("AdvPageControl2"));
    // The pages are added in the order of Pages(), so a tab's position is also its index in that
    // table; ShowPage, EnablePage and FocusRow rely on this.
    for (const SBatchPage& page : CBatchRoomRows::Pages())
        AdvPageControl2->AddPage(page.Type == CRoom::TypeCode ? BuildRoomPage() : BuildPage(page.Type),
                                 QString::fromUtf8(page.Caption));
    // Connected after the pages were added, so that a change of the current page during building
    // does not run ShowCurrentPage on a half-built dialog.
    connect(AdvPageControl2, &TPageTabs::CurrentChanged, this, [this] { ShowCurrentPage(); });

    Button1 = new TBMPButton(QStringLiteral("修改"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button8 = new TBMPButton(QStringLiteral("取消"), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    // Unlike the 取消 of other dialogs it keeps the window open: its tip says so, and where to close.
    Button8->setToolTip(QStringLiteral("放弃尚未修改的输入和勾选，重新显示房间现有的值（窗口不关闭；关闭请按“关闭”）"));
    Button7 = new TBMPButton(QStringLiteral("关闭"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    for (TBMPButton* button : {Button1, Button8, Button7})
        button->setFixedSize(80, 26);
    connect(Button1, &TBMPButton::OnClick, this, &TBatchRoom::Button1Click);
    connect(Button8, &TBMPButton::OnClick, this, &TBatchRoom::Button8Click);
    connect(Button7, &TBMPButton::OnClick, this, &TBatchRoom::Button7Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button8);
    buttons->addWidget(Button7);
    auto* right = new QVBoxLayout;
    right->addWidget(AdvPageControl2, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(source, 2);
    layout->addLayout(right, 5);
    resize(900, 600);
}

// Builds a page without inner tabs. It asks for tab 0 alone, so a row of such a type with another
// Tab value would get no widgets, and Inputs() would then meet a null Check.
QWidget* TBatchRoom::BuildPage(int type)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The content gets its layout and rows before setWidget, as QScrollArea requires for the
    // content to appear.
    AddRows(type, 0, content, new QVBoxLayout(content));
    scroll->setWidget(content);
    return scroll;
}

// Sets RoomTabs, which EnablePage and FocusRow use without a null check when they deal with the
// room type.
QWidget* TBatchRoom::BuildRoomPage()
{
    RoomTabs = new QTabWidget;
    RoomTabs->setObjectName(QStringLiteral("AdvPageControl1"));
    const char* const names[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    const char* const captions[] = {"基本信息", "计算信息", "计算信息"};
    // The loop counter is the Tab value of the row table, so a fourth tab needs a longer loop and
    // an entry in both arrays above.
    for (int tab = 0; tab < 3; ++tab) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(names[tab]));
        AddRows(CRoom::TypeCode, tab, sheet, new QVBoxLayout(sheet));
        RoomTabs->addTab(sheet, QString::fromUtf8(captions[tab]));
    }
    return RoomTabs;
}

// Walks the whole table and builds the rows of one page and tab in table order, so the order in
// the table is the order on screen. The variables group and line carry over from one row to the
// next and decide where the next one goes.
void TBatchRoom::AddRows(int type, int tab, QWidget* page, QVBoxLayout* layout)
{
    layout->setSpacing(2);
    auto* grid = new TRowLineGrid(page);
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    QGroupBox* group = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    QWidget* line = nullptr;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SBatchRow& row = rows[static_cast<size_t>(i)];
        if (row.Type != type || row.Tab != tab)
            continue;
        m_rows[static_cast<size_t>(i)].Grid = grid;
        // The row is put into the line of the row before it, and line keeps pointing to that host,
        // so several rows in succession can join it. The cast holds because AddRow gives each line
        // a QHBoxLayout. As a child of the host's line, a joined row disappears whenever the host
        // is hidden.
        if (row.OnLineAbove && line) {
            AddRow(i, line, static_cast<QBoxLayout*>(line->layout()));
            continue;
        }
        // A row without a group closes the open one. Boxes therefore follow runs of equal names:
        // rows grouped A, A, none, A give two boxes titled A with the plain row between them.
        if (!row.Group) {
            group = nullptr;
            AddRow(i, page, layout);
        } else {
            if (!group || group->title() != QString::fromUtf8(row.Group)) {
                group = new QGroupBox(QString::fromUtf8(row.Group), page);
                groupLayout = new QVBoxLayout(group);
                groupLayout->setSpacing(2);
                layout->addWidget(group);
            }
            AddRow(i, group, groupLayout);
        }
        line = m_rows[static_cast<size_t>(i)].Line;
        grid->AddRow(line);
        // The note goes into the page's layout, so it stands below the group box of the room-use
        // row and not inside it.
        if (row.Input == EBatchInput::Construction && row.Kind == CLIB_RoomOccupation::Kind)
            layout->addWidget(RoomUseNote(page));
    }
    // Takes up the spare height, so the rows stay together at the top of the page.
    layout->addStretch(1);
    // Every caption of the page whole ("直接输入邻室温差(邻室室温-本室室温)"), the column alike for all
    // its rows, whichever the design type and the lists show.
    QList<QCheckBox*> captions;
    int width = kCaptionWidth;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SBatchRow& row = rows[static_cast<size_t>(i)];
        // Rows that joined another line are left out because their captions do not stand in the
        // column. With size hints of 150 and 260 both captions become 260 wide; with 150 and 180
        // both stay at 210.
        if (row.Type == type && row.Tab == tab && !row.OnLineAbove) {
            captions << m_rows[static_cast<size_t>(i)].Check;
            width = std::max(width, captions.back()->sizeHint().width());
        }
    }
    for (QCheckBox* caption : captions)
        caption->setFixedWidth(width);
}

// Creates the widgets of one row and connects them: the line, the tick box, the input, and where
// the table names them a second control and a button. The handlers capture the row's index and not
// a pointer to its widgets, so they look the row up again when they run.
void TBatchRoom::AddRow(int index, QWidget* parent, QBoxLayout* layout)
{
    const SBatchRow& row = RowAt(index);
    SRowWidgets& widgets = m_rows[static_cast<size_t>(index)];
    widgets.Line = new QWidget(parent);
    auto* line = new QHBoxLayout(widgets.Line);
    line->setContentsMargins(0, 0, 0, 0);
    widgets.Check = new QCheckBox(QString::fromUtf8(row.Caption), widgets.Line);
    widgets.Check->setToolTip(QString::fromUtf8(row.Caption));
    line->addWidget(widgets.Check);

    QWidget* input = nullptr;
    // A new kind of input needs a case here, or input stays null and the code below fails on it.
    // It also needs one in ShowValue, and Inputs() has to recognise its widget class.
    switch (row.Input) {
    // Both kinds are typed as real numbers; they differ in ShowValue, which displays a WholePart
    // as an integer.
    case EBatchInput::Number:
    case EBatchInput::WholePart:
        input = Box(widgets.Line, row.Control, MFLOAT);
        break;
    case EBatchInput::Count:
        input = Box(widgets.Line, row.Control, MINTEGER);
        break;
    // The three kinds share a plain drop-down; ShowValue is where their stored values are matched
    // to list positions differently.
    case EBatchInput::List:
    case EBatchInput::Flag:
    case EBatchInput::ColdAir:
        input = List(widgets.Line, row.Control, row.Items);
        break;
    case EBatchInput::Construction: {
        auto* frame = new TEleMaterialEdit(widgets.Line);
        frame->setObjectName(QString::fromLatin1(row.Control));
        if (row.Kind == 16)
            frame->SetKind(QStringLiteral("RoomOccupation"));
        else
            frame->KindCode = row.Kind;
        input = frame;
        break;
    }
    case EBatchInput::Schedule: {
        auto* frame = new TScheduleFram(widgets.Line);
        frame->setObjectName(QString::fromLatin1(row.Control));
        // The manager acts on the main window's element, not on these rooms: only the list is used.
        frame->Label1->hide();
        frame->FlatButton1->hide();
        input = frame;
        break;
    }
    case EBatchInput::Names: {
        auto* box = Box(widgets.Line, row.Control, MSTRING);
        // Read-only because the row also hands on the room's ID in RoomId, which typing would not
        // change: the name and the ID would then mean different rooms.
        box->setReadOnly(true);
        input = box;
        break;
    }
    }
    line->addWidget(input, 1);
    widgets.Input = input;
    // What the user types or chooses, not what a page shows of an element.
    if (auto* box = qobject_cast<TControlEdit*>(input))
        connect(box, &QLineEdit::textEdited, this, [this, index] { MarkTyped(index); });
    else if (auto* list = qobject_cast<QComboBox*>(input))
        connect(list, &QComboBox::activated, this, [this, index] { MarkTyped(index); });
    else if (auto* frame = qobject_cast<TEleMaterialEdit*>(input))
        frame->OnMaterialChange = [this, index](int, const QString&, const QString&) { MarkTyped(index); };
    else if (QComboBox* schedules = ScheduleList(input))
        connect(schedules, &QComboBox::activated, this, [this, index] { MarkTyped(index); });

    if (row.SecondControl) {
        // For an adjacent room the second control shows the storey and is filled by the pick, so
        // it is read-only and needs no handler; otherwise it is a list the user chooses from.
        if (row.Input == EBatchInput::Names) {
            auto* storey = Box(widgets.Line, row.SecondControl, MSTRING);
            storey->setReadOnly(true);
            widgets.Second = storey;
        } else {
            auto* unit = List(widgets.Line, row.SecondControl, row.SecondItems);
            unit->setMinimumContentsLength(6);
            connect(unit, &QComboBox::activated, this, [this, index] { MarkTyped(index); });
            widgets.Second = unit;
        }
        line->addWidget(widgets.Second, 1);
    }

    if (row.Button) {
        const QString name = QString::fromLatin1(row.Button);
        TBMPButton* button = nullptr;
        if (row.Input == EBatchInput::Construction) {
            button = new TBMPButton(QStringLiteral("..."), widgets.Line);
            button->setFixedSize(26, 22);
            auto* frame = static_cast<TEleMaterialEdit*>(input);
            // The frame is the context object of the connection, so the handler cannot run after
            // the frame is destroyed.
            connect(button, &TBMPButton::OnClick, frame, [frame] {
                frame->PickConstruction();
                frame->SetMaterialId(frame->MaterialId);
            });
        } else if (row.Input == EBatchInput::Names) {
            button = CAdjacentRoomPopup::MakeButton(widgets.Line);
            connect(button, &TBMPButton::OnClick, this, [this, index] { PickAdjacentRoom(index); });
        } else {
            // The shading legend has no action here.
            button = new TBMPButton(name == QLatin1String("FlatButton1") ? QStringLiteral("None")
                                                                       : QStringLiteral("图例"),
                                    widgets.Line);
            button->setFixedSize(50, 22);
        }
        button->setObjectName(name);
        line->addWidget(button);
        widgets.Button = button;
    }
    layout->addWidget(widgets.Line);

    const int type = row.Type;
    // Ticking enables the inputs by way of EnablePage, which goes over the whole page and not just
    // this row.
    connect(widgets.Check, &QCheckBox::toggled, this, [this, type] { EnablePage(type); });
    // A list other rows depend on shows and hides them as it changes.
    for (const SBatchRow& other : CBatchRoomRows::Rows())
        if (other.Type == type && other.Switch && QLatin1String(other.Switch) == QLatin1String(row.Control)) {
            // Uses currentIndexChanged and not activated, so the dependent rows also follow when
            // ShowValue or a room pick sets the list from code. One connection is enough however
            // many rows depend on the list, hence the break. The cast requires that a control
            // named as Switch is a drop-down row.
            connect(static_cast<QComboBox*>(input), &QComboBox::currentIndexChanged, this,
                    [this, type] { EnablePage(type); });
            break;
        }
}

void TBatchRoom::showEvent(QShowEvent* event)
{
    // Once: a dialog prepared before it shows keeps its ticks.
    if (!m_filled)
        FormShow();
    QDialog::showEvent(event);
}

void TBatchRoom::FormShow()
{
    // Set before the tree is filled, so that showEvent does not fill it a second time and
    // current-item changes are handled from here on.
    m_filled = true;
    CBulkDialogFrame::FillUnticked(*CheckTreeView3, CRoom::TypeCode);
    // All pages are gone through here because ShowCurrentPage handles the active one alone; the
    // pages the design type does not offer would otherwise stay visible at first.
    for (const SBatchPage& page : CBatchRoomRows::Pages())
        EnablePage(page.Type);
    ShowCurrentPage();
}

QList<CNodeData*> TBatchRoom::CheckedRooms() const
{
    return CBulkTree::TickedNodes(*CheckTreeView3, CRoom::TypeCode);
}

// Used when the room, the ticks or the page change: rows the user has typed in or ticked keep
// their contents.
void TBatchRoom::ShowCurrentPage()
{
    ShowPage(true);
}

// Drops the typed state on all pages but refills the active one alone. Unticked rows of the other
// pages are no longer protected, so they take a room's values when their page is next opened.
void TBatchRoom::ShowPageAfresh()
{
    for (SRowWidgets& row : m_rows)
        row.Typed = false;
    ShowPage(false);
}

// Picks the one room whose values the active page displays. That is the highlighted room if it has
// an element of the page's type, otherwise one of the ticked rooms. The choice affects the display
// alone; a write goes to the ticked rooms.
void TBatchRoom::ShowPage(bool keep)
{
    // With no active page the index is negative, and the first page's type is used instead.
    const int type = CBatchRoomRows::Pages()[static_cast<size_t>(qMax(0, ActivePage()))].Type;
    // A room always has the values of the room page itself; for another page it needs an element
    // node of that type below it.
    const auto holds = [type](CNodeData* room) {
        return type == CRoom::TypeCode || room->FindNodeByCaption(type, QString());
    };
    // The values beside the rows are those of the room the user has highlighted.
    CNodeData* shown = CBulkTree::NodeOf(CheckTreeView3->currentItem());
    if (!shown || shown->Type() != CRoom::TypeCode || !holds(shown)) {
        shown = nullptr;
        // Stops at the first ticked room that has such an element. With A, B and C ticked and the
        // element in B alone, B is shown. If none has it, the last one, C, remains and FillPage
        // finds no node in it; with nothing ticked shown stays null.
        for (CNodeData* room : CheckedRooms()) {
            shown = room;
            if (holds(room))
                break;
        }
    }
    FillPage(type, shown, keep);
}

// A tick protects a row as typing does, because the contents of a ticked row are what the next 修改
// writes.
bool TBatchRoom::Kept(int index) const
{
    const SRowWidgets& row = m_rows[static_cast<size_t>(index)];
    return row.Typed || row.Check->isChecked();
}

// Refills the schedule lists first, because ShowRow selects a schedule by searching for its name
// in them. Without a room or an element the other rows keep what they display, while schedule
// lists that are not kept fall back to their defaults. EnablePage comes last, when the lists that
// decide on visibility have their new positions.
void TBatchRoom::FillPage(int type, CNodeData* room, bool keep)
{
    FillSchedules(type, keep);
    CNodeData* node = nullptr;
    if (room)
        node = type == CRoom::TypeCode ? room : room->FindNodeByCaption(type, QString());
    if (CElementBase* element = node ? node->LoadElement() : nullptr) {
        const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[static_cast<size_t>(i)].Type == type && !(keep && Kept(i)))
                ShowRow(i, *element);
    }
    EnablePage(type);
}

// Rebuilds the schedule lists of a page from the current names, so that schedules added or renamed
// meanwhile are offered. A kept row gets its former choice back, another row its default.
void TBatchRoom::FillSchedules(int type, bool keep)
{
    const CNameIdList& schedules = CMaterialParamNameList::Current().GetNameList(CMaterialParamNameList::ScheduleKind);
    QStringList names;
    for (const CNameWithId& schedule : schedules)
        names << schedule.Name;
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Type != type || rows[i].Input != EBatchInput::Schedule)
            continue;
        QComboBox* list = ScheduleList(m_rows[i].Input);
        const bool kept = keep && Kept(static_cast<int>(i));
        // Read before clear(), which would lose the text. The name is remembered and not the
        // position, since positions can shift when the names change.
        const QString chosen = list->currentText();
        list->clear();
        list->addItems(names);
        // A QComboBox selects its first item when items are added to an empty list. Without this
        // reset a row that has no default would appear to hold the first schedule.
        list->setCurrentIndex(-1);
        if (kept) {
            // A name that is no longer in the list gives -1, so nothing is selected in place of a
            // wrong schedule.
            list->setCurrentIndex(static_cast<int>(names.indexOf(chosen)));
            continue;
        }
        for (const SDefaultSchedule& entry : kDefaultSchedules) {
            if (QLatin1String(entry.Control) != QLatin1String(rows[i].Control))
                continue;
            // A default that is no schedule ID selects nothing.
            bool ok = false;
            // The ID goes by way of its name to a list position: with a default of "7" and
            // schedule 7 standing third in names, index 2 is selected. Text that is no integer
            // clears ok and leaves the list at -1.
            const int id = TInitalizationManage::Current().GetInitValue(QString::fromLatin1(entry.Key)).trimmed().toInt(&ok);
            if (ok)
                list->setCurrentIndex(static_cast<int>(names.indexOf(CMaterialParamNameList::Current().GetScheduleNameById(id))));
        }
    }
}

// Puts a stored value into the row's input in the form its kind needs. The user's signals
// connected in AddRow, textEdited and activated, are not emitted by setText and setCurrentIndex,
// so displaying a value in an edit or a list does not mark the row as typed.
void TBatchRoom::ShowValue(const SBatchRow& row, SRowWidgets& widgets, const QVariant& value, const CElementBase& element)
{
    switch (row.Input) {
    case EBatchInput::Number:
        static_cast<TControlEdit*>(widgets.Input)->setText(EleAttrRealText(value.toDouble()));
        break;
    case EBatchInput::Count:
    case EBatchInput::WholePart:
        static_cast<TControlEdit*>(widgets.Input)->setText(QString::number(value.toInt()));
        break;
    case EBatchInput::List:
        static_cast<QComboBox*>(widgets.Input)->setCurrentIndex(value.toInt());
        break;
    case EBatchInput::Flag:
    case EBatchInput::ColdAir: {
        // A switch is 0 or 1; any other code is none of the two.
        const int flag = value.toInt();
        // The list of a ColdAir row runs opposite to its stored value: 0 selects index 1 and 1
        // selects index 0. A Flag uses its value as the index.
        const int shown = row.Input == EBatchInput::Flag ? flag : 1 - flag;
        static_cast<QComboBox*>(widgets.Input)->setCurrentIndex(flag == 0 || flag == 1 ? shown : -1);
        break;
    }
    case EBatchInput::Construction:
        static_cast<TEleMaterialEdit*>(widgets.Input)->SetMaterialId(value.toInt());
        break;
    case EBatchInput::Schedule: {
        QComboBox* list = ScheduleList(widgets.Input);
        // findText returns -1 for a schedule name that is not in the list, which leaves the list
        // without a selection.
        list->setCurrentIndex(list->findText(value.toString()));
        break;
    }
    case EBatchInput::Names:
        static_cast<TControlEdit*>(widgets.Input)->setText(value.toString());
        // The ID is taken from the same element as the name just shown, because Inputs() hands
        // both on together.
        widgets.RoomId = EleAttrsReadColumn(element, QStringLiteral("AdjacentRoomID")).toInt();
        break;
    }
}

// Shows one row from an element: first the column for the main input, then the one for the second
// control if the row has it.
void TBatchRoom::ShowRow(int index, CElementBase& element)
{
    const SBatchRow& row = RowAt(index);
    SRowWidgets& widgets = m_rows[static_cast<size_t>(index)];
    QString column = QString::fromLatin1(row.Attribute);
    if (row.AltAttribute) {
        // The coefficients of electronic equipment show the columns of the method on show.
        column = row.WrittenColumn(static_cast<QComboBox*>(m_rows[static_cast<size_t>(Index(row.Type, QString::fromLatin1(row.Switch)))].Input)->currentIndex());
        if (column.isEmpty())
            return;
    }
    // A value the file lacks shows as none, as on the pages.
    if (!CPageMissing::Show(widgets.Input, element, column))
        ShowValue(row, widgets, EleAttrsReadColumn(element, column), element);
    if (!row.SecondControl)
        return;
    const QVariant second = EleAttrsReadColumn(element, QString::fromLatin1(row.Second));
    if (row.Input == EBatchInput::Names)
        static_cast<TControlEdit*>(widgets.Second)->setText(second.toString());
    else if (!CPageMissing::Show(widgets.Second, element, QString::fromLatin1(row.Second)))
        static_cast<QComboBox*>(widgets.Second)->setCurrentIndex(second.toInt());
}

// Asks the row itself, giving it the position of its switch list and whether that list is shown.
// The call recurses along the chain: if C depends on B and B on A, Shown(C) asks Shown(B), which
// asks Shown(A). Switches must therefore never form a circle, and each must name an existing
// drop-down row of the same type.
bool TBatchRoom::Shown(int index) const
{
    const SBatchRow& row = RowAt(index);
    int switchIndex = -1;
    bool switchShown = false;
    if (row.Switch) {
        const int list = Index(row.Type, QString::fromLatin1(row.Switch));
        switchIndex = static_cast<QComboBox*>(m_rows[static_cast<size_t>(list)].Input)->currentIndex();
        switchShown = Shown(list);
    }
    return row.Shown(m_designType, switchIndex, switchShown);
}

// Brings the page's visibility and enabling in line with the design type, the switch lists and the
// ticks. It changes no values, so it can be called after any change on the page.
void TBatchRoom::EnablePage(int type)
{
    // Pages, and the room's tabs, offer what the design type offers of them.
    AdvPageControl2->SetPageVisible(CBatchRoomRows::PageOf(type), CBatchRoomRows::PageOffered(type, m_designType));
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    if (type == CRoom::TypeCode)
        for (int tab = 1; tab < RoomTabs->count(); ++tab) {
            // The loop starts at the second tab, so the first is never hidden here. Another tab is
            // offered as soon as one of its rows is shown.
            bool offered = false;
            for (size_t i = 0; i < rows.size() && !offered; ++i)
                offered = rows[i].Type == type && rows[i].Tab == tab && Shown(static_cast<int>(i));
            RoomTabs->setTabVisible(tab, offered);
        }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Type != type)
            continue;
        const SRowWidgets& widgets = m_rows[i];
        const bool ticked = widgets.Check->isChecked();
        // Second and Button are null for rows whose table entry names none.
        for (QWidget* part : {widgets.Input, widgets.Second, widgets.Button})
            if (part)
                part->setEnabled(ticked);
        // A room is picked before its row is ticked: the pick ticks it.
        if (rows[i].Input == EBatchInput::Names && widgets.Button)
            widgets.Button->setEnabled(true);
        // Hides the row without clearing its tick or contents, so they are still there when the
        // row is shown again.
        widgets.Line->setVisible(Shown(static_cast<int>(i)));
    }
}

// Collects all rows, shown or hidden and ticked or not, with the tick passed along as Ticked.
// Numbers are passed as the text in the box, without being parsed or checked here.
CBatchRoomInputs TBatchRoom::Inputs() const
{
    CBatchRoomInputs inputs;
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SRowWidgets& widgets = m_rows[i];
        SBatchRowInput& input = inputs.At(static_cast<int>(i));
        input.Ticked = widgets.Check->isChecked();
        if (auto* box = qobject_cast<TControlEdit*>(widgets.Input))
            input.Text = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(widgets.Input))
            input.Index = list->currentIndex();
        else if (auto* frame = qobject_cast<TEleMaterialEdit*>(widgets.Input)) {
            // Both the ID and the name of the chosen construction are handed over.
            input.Id = frame->MaterialId;
            input.Name = frame->MaterialName;
        } else if (QComboBox* schedules = ScheduleList(widgets.Input))
            input.Text = schedules->currentText();
        // The input of this kind is a text box, so the branch above has stored the room's name;
        // the ID comes from RoomId.
        if (rows[i].Input == EBatchInput::Names)
            input.Id = widgets.RoomId;
        // qobject_cast returns null for a null pointer, so rows without a second control leave
        // these fields at their defaults.
        if (auto* box = qobject_cast<TControlEdit*>(widgets.Second))
            input.SecondText = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(widgets.Second))
            input.SecondIndex = list->currentIndex();
    }
    return inputs;
}

// Writes the ticked rows into the ticked rooms. The checks run from cheap to final: rooms ticked,
// rows to write, the question of m_carried, then Apply. Each early return leaves ticks and typed
// values as they are, so the user can correct something and press again.
void TBatchRoom::Button1Click()
{
    CTool& tool = CTool::Current();
    const QList<CNodeData*> rooms = CheckedRooms();
    if (rooms.isEmpty()) {
        tool.ShowMessage(QStringLiteral("请选择修改节点!"));
        return;
    }
    // Kept apart from the two counts of changes: written is 0 when the ticked rooms have nothing
    // the rows apply to, whereas changes of 0 with written above 0 mean that the rooms already
    // held these values.
    int written = 0;
    int changedRooms = 0;
    int changedElements = 0;
    QString listed;
    try {
        // Constructed inside the try block, so an input error raised while the rows are being
        // taken over is reported by the handlers below as well.
        CBatchRoomApply apply(Inputs());
        if (!apply.HasWrites()) {
            tool.ShowMessage(QStringLiteral("请勾选要修改的参数!"));
            return;
        }
        if (!m_carried.Confirm(rooms))
            return;
        written = apply.Apply(rooms);
        apply.OfferUntold();
        changedRooms = apply.ChangedRooms();
        changedElements = apply.ChangedElements();
        // Possible but unusual values are named once, when they are entered, as on the pages.
        for (const QString& text : apply.Unusual())
            CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, text);
        CSysOutputManage::Instance().AddOutputLines(SysOutputOther, apply.UseChanges());
        listed = CUseLoadChanges::ListedNote(apply.UseChanges());
    } catch (const CBatchInputError& error) {
        // The message comes first and the focus afterwards, so that the cursor stands in the
        // offending input once the message has been closed.
        tool.ShowMessage(error.Message());
        FocusRow(error.Row);
        return;
    } catch (const CDbUserCause& error) {
        // Refused by the project file: the rows stay as typed, for a 修改 once it takes writes.
        m_refused = true;
        tool.ShowMessageBox(QStringLiteral("修改失败"),
                            QStringLiteral("修改没有写入工程，工程未作修改，窗口中的输入仍在：\n") + error.Message(), 6, 1);
        return;
    } catch (const Exception& error) {
        // Handlers are tried in order, so this general one has to stay behind the two specific
        // ones.
        tool.ShowMessage(error.Message());
        return;
    }
    // Reached when the write ended without an exception, so an earlier refusal no longer applies.
    m_refused = false;
    // 应用 is this dialog's 确定: what it wrote stands, however the dialog closes.
    CCancelUndo::Keep(this);
    // Adds up over all presses of 修改 while the dialog exists: one that changes 2 rooms and 5
    // elements adds 7, and one that changes nothing adds 0.
    m_changes += changedRooms + changedElements;
    if (written == 0)
        tool.ShowMessage(QStringLiteral("勾选的房间中没有要修改的元素，工程未作任何修改。"));
    else if (changedRooms == 0 && changedElements == 0)
        tool.ShowMessage(QStringLiteral("勾选的房间已是输入的值，工程没有变化。") + listed);
    else if (changedElements == 0)
        tool.ShowMessage(QStringLiteral("修改成功!已修改%1个房间。").arg(changedRooms) + listed);
    else if (changedRooms == 0)
        tool.ShowMessage(QStringLiteral("修改成功!已修改%1个元素。").arg(changedElements) + listed);
    else
        tool.ShowMessage(QStringLiteral("修改成功!已修改%1个房间、%2个元素。").arg(changedRooms).arg(changedElements) +
                         listed);
    // Applied: the page shows what the rooms now hold, and no tick is left to write itself again
    // into the rooms ticked next.
    if (written > 0) {
        // Done before the page is shown again: a row left ticked on another page would count as
        // kept and go on displaying the old input when that page is opened.
        UntickRows();
        m_carried.Applied(rooms);
    }
    ShowPageAfresh();
}

// Clearing a tick emits toggled, so EnablePage also disables the row's inputs; rows that were not
// ticked emit nothing.
void TBatchRoom::UntickRows()
{
    for (SRowWidgets& row : m_rows)
        row.Check->setChecked(false);
}

// Page and inner tab are switched before the focus is set, because a widget on a hidden page
// cannot take the keyboard.
void TBatchRoom::FocusRow(int index)
{
    const SBatchRow& row = RowAt(index);
    SetActivePage(CBatchRoomRows::PageOf(row.Type));
    if (row.Type == CRoom::TypeCode)
        RoomTabs->setCurrentIndex(row.Tab);
    m_rows[static_cast<size_t>(index)].Input->setFocus();
}

void TBatchRoom::Button8Click()
{
    // Cancelled: what was typed gives way to the rooms' values.
    m_refused = false;
    ShowPageAfresh();
}

void TBatchRoom::Button7Click()
{
    // Returns mrCancel even after a successful 修改, so the result does not tell a caller whether
    // the project was changed.
    done(mrCancel);
}

// Opens the room tree for an adjacent-room row. The room is taken over later, in the chosen
// callback, and not when this method returns.
void TBatchRoom::PickAdjacentRoom(int index)
{
    // A node on the left is required even when the project tree supplies the building, since it is
    // the second choice at the end of this method.
    CNodeData* left = CBulkTree::NodeOf(CheckTreeView3->currentItem());
    if (!left) {
        CTool::Current().ShowMessage(QStringLiteral("请选择左侧房间节点!"));
        return;
    }
    // The popup is one shared object, so a second press while it is open does nothing.
    if (TPopupTree::SharedPopupTree().isVisible())
        return;
    const SRowWidgets& widgets = m_rows[static_cast<size_t>(index)];
    // At the anchor row, out to the button's right edge and as high as the button stands on the page.
    QWidget* page = widgets.Grid->parentWidget();
    // Measured in the page's coordinates. For a button at x 300, y 80 and 26 wide, QRect::right()
    // is 325, so adding 1 below gives a width of 326 that reaches the button's true edge, and the
    // height becomes 80.
    const QRect button(widgets.Button->mapTo(page, QPoint(0, 0)), widgets.Button->size());
    const QRect at(DropDownAnchor(index)->mapToGlobal(QPoint(0, 0)), QSize(button.right() + 1, button.top()));
    // Captures the index and looks the row up again, because the references and locals of this
    // method may be gone when the user picks a room.
    const auto chosen = [this, index](CNodeData* room, const QTreeWidgetItem* item) {
        const SBatchRow& row = RowAt(index);
        SRowWidgets& target = m_rows[static_cast<size_t>(index)];
        static_cast<TControlEdit*>(target.Input)->setText(room->Caption());
        target.RoomId = room->GetElementId();
        if (auto* storey = qobject_cast<TControlEdit*>(target.Second))
            storey->setText(CAdjacentRoomPopup::StoreyCaption(item));
        // The row's Switch names the list holding the status that goes with an adjacent room, so a
        // row of this kind needs one in the table.
        const int list = Index(row.Type, QString::fromLatin1(row.Switch));
        auto* status = static_cast<QComboBox*>(m_rows[static_cast<size_t>(list)].Input);
        QString note;
        // The pick can also change the status: StatusOnPick returns the list position to take and
        // may fill note with a message for the user.
        const int taken = CAdjacentRoomPopup::StatusOnPick(row.Type, status->currentIndex(), target.RoomId, note);
        // Both rows are ticked and marked, since the room and its status are to be written
        // together. The marking has to be explicit because setText and setCurrentIndex do not emit
        // the signals that report user input.
        for (const int ticked : {index, list}) {
            m_rows[static_cast<size_t>(ticked)].Check->setChecked(true);
            MarkTyped(ticked);
        }
        status->setCurrentIndex(taken);
        if (!note.isEmpty())
            CTool::Current().ShowMessage(note);
    };
    // The rooms of the building of the node selected in the project tree; without a building
    // there, those of the node chosen on the left.
    if (!CAdjacentRoomPopup::Open(CAdjacentRoomPopup::MainTreeSelection(), at, 1, chosen, this) &&
        !CAdjacentRoomPopup::Open(left->TreeItem(), at, 1, chosen, this))
        CTool::Current().ShowMessage(QStringLiteral("请在工程树或左侧选择大楼中的节点!"));
}

// Finds the line below which the room tree is placed: the first visible one from the page's anchor
// row downwards. If the anchor row is hidden and the next row of that type is shown, the next one
// is taken.
QWidget* TBatchRoom::DropDownAnchor(int index) const
{
    const int type = RowAt(index).Type;
    QWidget* page = m_rows[static_cast<size_t>(index)].Grid->parentWidget();
    for (const SDropDownAnchor& anchor : kDropDownAnchors) {
        if (anchor.Type != type)
            continue;
        const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
        // The walk needs the rows of a type to stand together in the table, as it ends at the
        // first row of another type. An anchor that is not found gives a negative start and skips
        // the loop.
        for (int i = Index(type, QString::fromLatin1(anchor.Control));
             i >= 0 && i < static_cast<int>(rows.size()) && rows[static_cast<size_t>(i)].Type == type; ++i)
            if (m_rows[static_cast<size_t>(i)].Line->isVisibleTo(page))
                return m_rows[static_cast<size_t>(i)].Line;
    }
    // Reached when the page has no anchor or no visible row from the anchor on; the button's own
    // line is used then.
    return m_rows[static_cast<size_t>(index)].Line;
}

// Gives a negative number for an unknown control. Widgets() checks for that, while callers that
// index m_rows directly rely on a name taken from the row table.
int TBatchRoom::Index(int type, const QString& control) const
{
    return CBatchRoomRows::Find(type, control);
}

// Common lookup of the Row... accessors below, which pass its null for an unknown row on to their
// callers. The pointer refers into m_rows and stays valid because that vector is not resized after
// construction.
const TBatchRoom::SRowWidgets* TBatchRoom::Widgets(int type, const QString& control) const
{
    const int index = Index(type, control);
    return index < 0 ? nullptr : &m_rows[static_cast<size_t>(index)];
}

QCheckBox* TBatchRoom::RowCheck(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    return row ? row->Check : nullptr;
}

QWidget* TBatchRoom::RowInput(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    return row ? row->Input : nullptr;
}

QWidget* TBatchRoom::RowLine(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    return row ? row->Line : nullptr;
}

QWidget* TBatchRoom::RowButton(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    return row ? row->Button : nullptr;
}

TRowLineGrid* TBatchRoom::RowGrid(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    return row ? row->Grid : nullptr;
}

bool TBatchRoom::RowShown(int type, const QString& control) const
{
    const SRowWidgets* row = Widgets(type, control);
    // isHidden() reflects what EnablePage set on the line itself, so the answer also holds while
    // the page or the dialog is not on screen, where isVisible() would be false.
    return row && !row->Line->isHidden();
}

// The index is a position in CBatchRoomRows::Pages(), as CBatchRoomRows::PageOf returns it.
void TBatchRoom::SetActivePage(int index)
{
    AdvPageControl2->SetCurrentIndex(index);
}

int TBatchRoom::ActivePage() const
{
    return AdvPageControl2->CurrentIndex();
}
