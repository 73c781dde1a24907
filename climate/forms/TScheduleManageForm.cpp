/*
 * Builds the two pages of the schedule editor and decides when data is loaded, shown and stored.
 * The constructor only makes controls and connections; the first show event runs FormShow, which
 * loads both kinds of schedule and opens the year page, so the data set and the preset name must
 * be set before that. Edits wait in the controls until a change of page, or done() when the form
 * closes, stores them. The list helpers differ in one point that matters to callers: ShowNewRow
 * lets the list's click handler run, SelectRow and RemoveRow hold it back. Wheel and mouse events
 * of the strip reach the form through eventFilter.
 */
#include "climate/forms/TScheduleManageForm.h"

#include "climate/CDayScheduleData.h"
#include "climate/CScheduleData.h"
#include "climate/forms/TScheduleImportFormBase.h"
#include "model/CMaterialParamNameList.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TWorkTime.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
// One fixed size for the page buttons keeps the two columns under each list even, whatever the
// caption's length.
TBMPButton* Button(const QString& caption, QWidget* parent)
{
    auto* button = new TBMPButton(caption, parent);
    button->setFixedSize(80, 24);
    return button;
}

// The range takes in both ends, so a value can serve directly as a column of the hours grids,
// which are numbered from 0.
QSpinBox* HourSpin(int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 23);
    spin->setValue(value);
    return spin;
}

// The limits are set as text and before the first value. An empty text is a valid start:
// ControlEdit1 begins so, as no day schedule is shown yet.
TControlEdit* PercentEdit(const QString& text, QWidget* parent)
{
    auto* edit = new TControlEdit(parent);
    edit->SetControlMode(MFLOAT);
    edit->SetMinValue(QStringLiteral("0"));
    edit->SetMaxValue(QStringLiteral("100"));
    edit->setText(text);
    edit->setFixedWidth(64);
    return edit;
}

// The list of a page with its four buttons under it.
QVBoxLayout* ListColumn(QListWidget* list, TBMPButton* const (&buttons)[4])
{
    auto* grid = new QGridLayout;
    // Fills row by row, two to a row: button 0 goes to row 0, column 0, button 1 beside it, button
    // 2 to row 1, column 0.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(buttons[i], i / 2, i % 2);
    auto* column = new QVBoxLayout;
    column->addWidget(list, 1);
    column->addLayout(grid);
    return column;
}
} // namespace

TScheduleManageForm::TScheduleManageForm(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("ScheduleManageForm"));
    setWindowTitle(QStringLiteral("时间表编辑"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FlatTabControl1 = new QTabBar(this);
    FlatTabControl1->addTab(QStringLiteral("日时间表编辑"));
    FlatTabControl1->addTab(QStringLiteral("年时间表指派"));
    FlatTabControl1->setDrawBase(false);
    Pages = new QStackedWidget(this);
    // The pages are added in the order of the tabs, day page 0 and schedule page 1.
    // FlatTabControl1TabChanged passes the tab's index straight to Pages, so the two orders must
    // stay the same.
    TabSheet1 = BuildDayPage();
    TabSheet2 = BuildSchedulePage();
    Pages->addWidget(TabSheet1);
    Pages->addWidget(TabSheet2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FlatTabControl1);
    layout->addWidget(Pages, 1);

    // The hour numbers of both hour grids.
    for (QTableWidget* grid : {StringGrid2, StringGrid3})
        for (int hour = 0; hour < CDayScheduleData::Hours; ++hour)
            grid->setItem(0, hour, new QTableWidgetItem(QString::number(hour)));
    WorkTime_Edit->SetActiving(true);
    WorkTime_Edit->SetStatus(true);
    WorkTime_Edit->MyPaint();

    // Connected last: adding the first tab to an empty bar already makes it current and emits
    // currentChanged, at a time when Pages does not exist yet.
    connect(FlatTabControl1, &QTabBar::currentChanged, this, &TScheduleManageForm::FlatTabControl1TabChanged);
    resize(980, 680);
}

// Defined here and not in the header because the vectors of unique_ptr need the complete
// CDayScheduleData and CScheduleData to delete their items; the header only declares these
// classes.
TScheduleManageForm::~TScheduleManageForm() = default;

// A read-only grid of two rows: row 0 takes the hour numbers, row 1 the values. Nothing in it can
// be selected, edited or focused, and it has no scroll bars, so its size must hold the whole
// content.
QTableWidget* TScheduleManageForm::NewHoursGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(2, CDayScheduleData::Hours, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every hour's column holds "100" whole (its value at full), so the grid is never narrower.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int column = grid->fontMetrics().horizontalAdvance(QStringLiteral("100")) + margins;
    grid->horizontalHeader()->setMinimumSectionSize(column);
    grid->setMinimumWidth(CDayScheduleData::Hours * column + 2 * grid->frameWidth());
    const int rowHeight = grid->fontMetrics().height() + 6;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Exactly two rows and the frame. With a font 16 pixels high and a frame of 1, a row is 22 and
    // the grid 2 * 22 + 2 = 46 pixels high.
    grid->setFixedHeight(2 * rowHeight + 2 * grid->frameWidth());
    return grid;
}

QWidget* TScheduleManageForm::BuildDayPage()
{
    auto* page = new QWidget(this);
    ListBox1 = new QListWidget(page);
    ListBox1->setFixedWidth(190);
    Button4 = Button(QStringLiteral("添加"), page);
    Button5 = Button(QStringLiteral("更名"), page);
    Button6 = Button(QStringLiteral("删除"), page);
    Button10 = Button(QStringLiteral("交换数据"), page);
    Button8 = Button(QStringLiteral("关闭"), page);
    // No click handler is connected to this button; it only carries the result mrOk. Pending edits
    // are stored in done(), as for the other ways out.
    Button8->SetModalResult(mrOk);

    WorkTime_Edit = new TWorkTime(page);
    WorkTime_Edit->setMinimumHeight(300);
    CSpinEdit1 = HourSpin(0, page);
    ControlEdit1 = PercentEdit(QString(), page);
    // The range starts as the whole day, 0 to 23, so a value can be given to all hours without
    // touching the boxes.
    CSpinEdit2 = HourSpin(0, page);
    CSpinEdit3 = HourSpin(23, page);
    ControlEdit2 = PercentEdit(QStringLiteral("0"), page);
    Button7 = Button(QStringLiteral("设置"), page);
    StringGrid2 = NewHoursGrid(page);

    auto* hour = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("时间"), page), CSpinEdit1, new QLabel(QStringLiteral("值"), page),
             ControlEdit1, new QLabel(QStringLiteral("%"), page)})
        hour->addWidget(widget);
    hour->addSpacing(40);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("从"), page), CSpinEdit2, new QLabel(QStringLiteral("到"), page), CSpinEdit3,
             new QLabel(QStringLiteral("值"), page), ControlEdit2, new QLabel(QStringLiteral("%"), page), Button7})
        hour->addWidget(widget);
    hour->addStretch();
    auto* close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(Button8);
    auto* editor = new QVBoxLayout;
    editor->addWidget(WorkTime_Edit, 1);
    editor->addLayout(hour);
    editor->addWidget(StringGrid2);
    editor->addLayout(close);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(ListColumn(ListBox1, {Button4, Button5, Button6, Button10}));
    layout->addLayout(editor, 1);

    // currentRowChanged also fires for the keyboard and for setCurrentRow in code, not just for
    // the mouse. ShowNewRow relies on this, and SelectRow has to block it.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(WorkTime_Edit, &TWorkTime::OnValueChange, this, &TScheduleManageForm::WorkTime_EditValueChange);
    connect(WorkTime_Edit, &TWorkTime::OnWindowValueChange, this,
            &TScheduleManageForm::WorkTime_EditWindowValueChange);
    connect(WorkTime_Edit, &TWorkTime::OnActiveChange, this, &TScheduleManageForm::WorkTime_EditActiveChange);
    // valueChanged comes from setValue in code as well, so moving the box from elsewhere runs the
    // handler too.
    connect(CSpinEdit1, &QSpinBox::valueChanged, this, [this] { CSpinEdit1Change(); });
    // Only what the user types: the form's own texts must not count as an edit of the profile.
    connect(ControlEdit1, &QLineEdit::textEdited, this, [this] { ControlEdit1Change(); });
    // Once typed, the box shows what the hour took (0 for a value out of range).
    connect(ControlEdit1, &QLineEdit::editingFinished, this, [this] { ShowHourValue(); });
    connect(Button4, &TBMPButton::OnClick, this, &TScheduleManageForm::Button4Click);
    connect(Button5, &TBMPButton::OnClick, this, &TScheduleManageForm::Button5Click);
    connect(Button6, &TBMPButton::OnClick, this, &TScheduleManageForm::Button6Click);
    connect(Button7, &TBMPButton::OnClick, this, &TScheduleManageForm::Button7Click);
    connect(Button10, &TBMPButton::OnClick, this, &TScheduleManageForm::Button10Click);
    return page;
}

QWidget* TScheduleManageForm::BuildSchedulePage()
{
    auto* page = new QWidget(this);
    ListBox2 = new QListWidget(page);
    ListBox2->setFixedWidth(190);
    Button1 = Button(QStringLiteral("添加"), page);
    Button2 = Button(QStringLiteral("更名"), page);
    Button3 = Button(QStringLiteral("删除"), page);
    Button11 = Button(QStringLiteral("交换数据"), page);
    Button9 = Button(QStringLiteral("确定"), page);
    Button9->SetModalResult(mrOk);

    RadioGroup1 = new QGroupBox(QStringLiteral("时间表类型"), page);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    auto* types = new QHBoxLayout(RadioGroup1);
    const QString typeNames[] = {QStringLiteral("普通类型"), QStringLiteral("自动控制(开关型)")};
    for (int type = 0; type < 2; ++type) {
        auto* radio = new QRadioButton(typeNames[type], RadioGroup1);
        // The button's id is its index in typeNames: 0 for the first type, 1 for the second.
        RadioGroup1Items->addButton(radio, type);
        types->addWidget(radio, 1);
    }

    // Rows are day types and columns are months, both counted from 0: July is column 6.
    StringGrid1 = new QTableWidget(CScheduleData::DayTypes, CScheduleData::Months, page);
    QStringList months;
    for (const char* month : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月",
                              "十一月", "十二月"})
        months << QString::fromUtf8(month);
    StringGrid1->setHorizontalHeaderLabels(months);
    StringGrid1->setVerticalHeaderLabels(CScheduleData::DayCaptions());
    // Day names are longer than a month's column ("商场设备-公共建筑节能标准_7"): they wrap, and every
    // row is as tall as the longest name of any day schedule needs (FitYearRows), the grid
    // scrolling when the rows outgrow it. A name put into a cell never moves the rows under the
    // mouse, so a second drag at the same place takes the same days.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setWordWrap(true);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setMinimumHeight(10 * (fontMetrics().height() + 6));
    // Never narrower than the month titles and the day names beside them.
    int titles = 0;
    // Adds up what each month title needs; the row captions, the frame and a vertical scroll bar
    // are added below, so the titles still fit when the scroll bar appears.
    for (int month = 0; month < CScheduleData::Months; ++month)
        titles += StringGrid1->horizontalHeader()->sectionSizeHint(month);
    StringGrid1->setMinimumWidth(titles + StringGrid1->verticalHeader()->sizeHint().width() +
                                 2 * StringGrid1->frameWidth() +
                                 style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StringGrid1));
    // The rows follow the months' width, which follows the grid's.
    StringGrid1->viewport()->installEventFilter(this);
    for (int day = 0; day < CScheduleData::DayTypes; ++day) {
        for (int month = 0; month < CScheduleData::Months; ++month) {
            auto* item = new QTableWidgetItem;
            // The design day of the year is read in January (winter) and July (summer) only.
            if (day == 0 && month != 0 && month != 6) {
                // Without flags the cell can be neither selected nor enabled, so a drag across row
                // 0 picks up only columns 0 and 6.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(palette().window());
            }
            StringGrid1->setItem(day, month, item);
        }
    }
    // As in a string grid, a cell is current from the start.
    StringGrid1->setCurrentCell(0, 0);
    StringGrid3 = NewHoursGrid(page);

    auto* strip = new QHBoxLayout;
    for (int k = 0; k < StripSize; ++k) {
        SWorkSchedule[k] = new QWidget(page);
        // The wheel over the strip scrolls it, as over its scroll bar.
        SWorkSchedule[k]->installEventFilter(this);
        SLabel[k] = new QLabel(SWorkSchedule[k]);
        // The profile covers most of its panel and gets the mouse events there itself, so the
        // filter is installed on both the panel and the profile.
        WorkTime[k] = new TWorkTime(SWorkSchedule[k]);
        WorkTime[k]->setFixedHeight(64);
        WorkTime[k]->setCursor(Qt::PointingHandCursor);
        WorkTime[k]->installEventFilter(this);
        auto* panel = new QVBoxLayout(SWorkSchedule[k]);
        panel->setContentsMargins(0, 0, 0, 0);
        panel->addWidget(SLabel[k]);
        panel->addWidget(WorkTime[k], 1);
        strip->addWidget(SWorkSchedule[k], 1);
    }
    ScrollBar1 = new QScrollBar(Qt::Vertical, page);
    // A click beside the slider moves by one position, the same as a click on an arrow, so no day
    // schedule is skipped.
    ScrollBar1->setPageStep(1);
    strip->addWidget(ScrollBar1);

    auto* ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(Button9);
    auto* right = new QVBoxLayout;
    right->addWidget(RadioGroup1);
    right->addWidget(StringGrid1, 1);
    right->addWidget(StringGrid3);
    right->addLayout(strip);
    right->addLayout(ok);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(ListColumn(ListBox2, {Button1, Button2, Button3, Button11}));
    layout->addLayout(right, 1);

    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    // idClicked is not emitted by setChecked, so a type can be shown by code without being taken
    // for the user's choice.
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    // Connected after setCurrentCell above, so building the page does not run the handler before
    // there is data. FormShow calls it once everything is loaded.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { StringGrid1Click(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Button1, &TBMPButton::OnClick, this, &TScheduleManageForm::Button1Click);
    connect(Button2, &TBMPButton::OnClick, this, &TScheduleManageForm::Button2Click);
    connect(Button3, &TBMPButton::OnClick, this, &TScheduleManageForm::Button3Click);
    connect(Button11, &TBMPButton::OnClick, this, &TScheduleManageForm::Button11Click);
    return page;
}

// Goes by m_currentSchedule and not by the list itself. The index -1, for no schedule, gives null
// from Schedule() and so an empty name.
QString TScheduleManageForm::SelectedSchedule() const
{
    const CScheduleData* schedule = Schedule(m_currentSchedule);
    return schedule ? schedule->Name : QString();
}

// Any index may be passed, -1 included; outside the vector the result is null. The object stays
// owned by m_days, so the pointer must not be kept longer than its entry there.
const CDayScheduleData* TScheduleManageForm::DaySchedule(int index) const
{
    return index >= 0 && index < static_cast<int>(m_days.size()) ? m_days[index].get() : nullptr;
}

const CScheduleData* TScheduleManageForm::Schedule(int index) const
{
    return index >= 0 && index < static_cast<int>(m_schedules.size()) ? m_schedules[index].get() : nullptr;
}

// A row past the end counts as none: row 5 of a list of 5 clears the selection. Only the list's
// own signals are blocked, so the view still follows, but a caller must bring the current index
// and the shown values up to date itself.
void TScheduleManageForm::SelectRow(QListWidget* list, int row)
{
    const QSignalBlocker blocker(list);
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(row);
    }
}

// The new item must already be the last one in the list, since its row is taken as count - 1.
void TScheduleManageForm::ShowNewRow(QListWidget* list)
{
    // Chosen as a click chooses it (the edits of the one shown before are stored), and in view.
    const int row = list->count() - 1;
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

// The row to select is worked out from the row removed: after removing row 3 it is row 2, after
// row 0 it is the new row 0, and with the list empty it is -1.
void TScheduleManageForm::RemoveRow(QListWidget* list, int row)
{
    {
        const QSignalBlocker blocker(list);
        // takeItem hands the item over to the caller, hence the delete. It also moves the current
        // row, which without the blocker would run the click handler in the middle of the
        // deletion.
        delete list->takeItem(row);
    }
    SelectRow(list, list->count() == 0 ? -1 : row > 0 ? row - 1 : 0);
}

void TScheduleManageForm::RunExchange(TScheduleImportFormBase& exchange, const QListWidget* names)
{
    for (int row = 0; row < names->count(); ++row)
        exchange.ListBox1->addItem(names->item(row)->text());
    // The names are filled in first. When the partner cannot be loaded the user has already been
    // told, so the dialog is not run.
    if (exchange.LoadPartner())
        exchange.exec();
}

void TScheduleManageForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window gets a show event again when it is restored or shown anew; loading a second time
    // would replace edits still held in the controls.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Day schedules are loaded before the strip is set up, because the strip shows them, and the
// grid's cell is handled last, as it needs both the schedules and the strip.
void TScheduleManageForm::FormShow()
{
    LoadDaySchedules();
    LoadSchedules();
    SetUpStrip();
    // The strip shows the day schedule of the grid's current cell.
    StringGrid1Click();
    {
        // Without the blocker the tab change would run FlatTabControl1TabChanged, which would
        // treat the day page as being left and store and rebuild what was just loaded. For this
        // reason Pages is switched by hand below.
        const QSignalBlocker blocker(FlatTabControl1);
        FlatTabControl1->setCurrentIndex(SchedulePage);
    }
    Pages->setCurrentIndex(SchedulePage);
}

void TScheduleManageForm::FlatTabControl1TabChanged(int index)
{
    // The tab bar has already moved but Pages has not, so Pages still tells which page is being
    // left. It is switched last, after the edits of that page are stored.
    const int leaving = Pages->currentIndex();
    if (index == leaving)
        return;
    if (leaving == DayPage) {
        TabSheet1Exit();
        // The day schedules may have changed.
        SetUpStrip();
        StringGrid1Click();
    } else {
        StoreSchedule();
    }
    Pages->setCurrentIndex(index);
}

void TScheduleManageForm::TabSheet1Exit()
{
    // Stored first: showing the stored values must not drop the edits.
    StoreDaySchedule();
    // The list's row is used as the index of the day schedule; it is -1 when no row is current.
    ShowDayInEditor(ListBox1->currentRow());
}

// Both kinds are stored, whichever page is in front. The program's names are reloaded only
// afterwards, so that they are read from what was just written, and only if such a list exists.
void TScheduleManageForm::FormClose()
{
    StoreSchedule();
    StoreDaySchedule();
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ReloadSchedules();
}

void TScheduleManageForm::done(int result)
{
    // Every way out stores the pending edits, the close box included. A store the database refuses
    // raises and keeps the form open, edits and all.
    if (!m_closed) {
        FormClose();
        // Set only after FormClose has returned: if a store raises, the flag stays false and the
        // next attempt to close stores again. Once set, a repeated done() does not store twice.
        m_closed = true;
    }
    // Escape and the close box arrive as Rejected, Qt's own code; it is turned into mrCancel so
    // that the opener can compare with the mr values alone.
    TProgramDialog::done(result == Rejected ? mrCancel : result);
}

bool TScheduleManageForm::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is not consumed: it goes on to the grid, which needs it for its own layout.
    if (event->type() == QEvent::Resize && watched == StringGrid1->viewport())
        FitYearRows();
    if (event->type() == QEvent::Wheel) {
        // Generic because the two arrays hold different pointer types, QWidget and TWorkTime;
        // watched is compared with each element by address.
        const auto onStrip = [watched](auto& widgets) {
            return std::find(std::begin(widgets), std::end(widgets), watched) != std::end(widgets);
        };
        if (onStrip(SWorkSchedule) || onStrip(WorkTime)) {
            // The scroll bar handles the wheel as its own, and its valueChanged then moves the
            // strip. Returning true keeps the event from the widget under the mouse.
            QCoreApplication::sendEvent(ScrollBar1, event);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < StripSize; ++k) {
            // The widget pressed also gets the release when the mouse has left it, so the position
            // is checked: on a profile 64 pixels high, a release at y = 70 chooses nothing. This
            // lets the user drag away to cancel.
            if (watched == WorkTime[k] && WorkTime[k]->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                // k is the place in the strip, 0 to StripSize - 1, and not the index of a day
                // schedule, since the strip scrolls.
                WorkTime1Click(k);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
