// The output options dialog: construction, layout and showing.
#include "report/forms/TOutputParamSet.h"

#include "calc/ResultByType.h"
#include "model/CProjectData.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "plugin/CPlugReportItem.h"
#include "report/COutputParams.h"
#include "widgets/TCheckPopupTree.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Smallest edge of a day cell in pixels. BuildMonthDayPages enlarges it when the grid's font needs
// more room.
constexpr int kDayCell = 22;

// Besides dragging, a day grid selects while the pointer moves with Ctrl held: the rectangle from
// the cell pressed last to the cell under the pointer.
class CtrlMoveSelection : public QObject
{
public:
    // The grid is the parent as well as the watched table, so this object is deleted with it and
    // the caller need not keep the pointer.
    explicit CtrlMoveSelection(QTableWidget* grid) : QObject(grid), m_grid(grid)
    {
        // Qt reports pointer moves without a pressed button only when tracking is on; without this
        // line the Ctrl selection would react to nothing.
        grid->viewport()->setMouseTracking(true);
        // The filter sits on the viewport because a table's mouse events go there and not to the
        // table widget itself.
        grid->viewport()->installEventFilter(this);
    }

protected:
    // Only a move that has changed the selection is swallowed. Every other event goes on to the
    // table, so plain clicks, drags and double clicks work as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press outside the cells gives an invalid index, which switches the Ctrl selection
            // off until a cell is pressed again.
            m_anchor = m_grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            const QModelIndex under = m_grid->indexAt(move->position().toPoint());
            // Moves with a button held are left to the table's own drag selection. A rectangle
            // needs both corners, so nothing happens before the first press or while the pointer
            // is outside the cells.
            if (move->buttons() == Qt::NoButton && (move->modifiers() & Qt::ControlModifier) && m_anchor.isValid()
                && under.isValid()) {
                // setRangeSelected adds to what is selected; without clearing first, cells would
                // stay selected when the pointer moves back and the rectangle shrinks.
                m_grid->clearSelection();
                // The range needs its top left corner first, whichever way the pointer went: from
                // row 0, column 5 to row 2, column 1 it covers rows 0 to 2 and columns 1 to 5.
                m_grid->setRangeSelected(QTableWidgetSelectionRange(std::min(m_anchor.row(), under.row()),
                                                                    std::min(m_anchor.column(), under.column()),
                                                                    std::max(m_anchor.row(), under.row()),
                                                                    std::max(m_anchor.column(), under.column())),
                                         true);
                // The table must not handle this move too, or it could alter the selection just
                // made.
                return true;
            }
        }
        return false;
    }

private:
    QTableWidget* m_grid;
    // Invalid until the first press. Being persistent, it follows the cell through model changes
    // and turns invalid if the cell is removed.
    QPersistentModelIndex m_anchor;
};

// Entry i names month i + 1. The month lists and the month boxes both use this order, so their row
// or index is the zero-based month that FormShow uses for the project's month flags.
QStringList MonthNames()
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << QStringLiteral("%1月").arg(m);
    return names;
}

// The parent owns the button; the caller places it in a layout and connects its click.
QPushButton* DayButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(hint);
    return button;
}

// The integer of a tbl_registry value; 0 when the key is absent or not a number.
int RegistryInt(const char* key)
{
    // This query object belongs to the project's data module and is not private to this function,
    // so the value is copied out before Close and no result is left open in it.
    CDbQuery& query = TDM_Project::Current().qryTemp;
    const int rows = CTool::OpenQuery(
        query, CSQLStatement("Select f_value from tbl_registry where f_key=?", {QString::fromLatin1(key)}));
    // Only the first row counts. toInt gives 0 for text that is no number, so "1" reads as 1 while
    // "yes", an empty value and a failed query all read as 0.
    const int value = rows > 0 ? query.Field(0).toString().trimmed().toInt() : 0;
    query.Close();
    return value;
}
} // namespace

const std::array<const char*, TOutputParamSet::SectionCount>& TOutputParamSet::SectionCaptions()
{
    // The position in this list is the section number, shared with SectionKeys: both lists must
    // change together. The order also decides which section wins when an option's caption contains
    // more than one of these texts.
    static const std::array<const char*, SectionCount> captions = {
        "设计参数", "详细计算参数", "统计数据",   "逐时数据",   "封面",       "建筑概况",   "气象资料",
        "围护结构参数", "计算方法及公式", "工况分析结果", "设备选择结果", "楼层组管理", "回风系统划分", "新风系统划分"};
    return captions;
}

const std::array<const char*, TOutputParamSet::SectionCount>& TOutputParamSet::SectionKeys()
{
    // One key per caption at the same position. Index 1 is "DetailCal" and index 3 "DetailedCal":
    // they differ by two letters and belong to different sections. Settings are stored under these
    // names, so a changed key no longer finds the values saved before.
    static const std::array<const char*, SectionCount> keys = {
        "IndoorDesignParam", "DetailCal",    "TotalCal",     "DetailedCal", "cover",       "ProjectInfo",
        "Weather",           "EncloseParam", "Loadformula",  "RetailDesign", "设备选择结果", "StoreyGroup",
        "ReboundAirSystem",  "NewAirSystem"};
    return keys;
}

int TOutputParamSet::SectionOfCaption(const QString& caption)
{
    // The test is containment and not equality: a caption such as "室内设计参数" holds "设计参数" and gives
    // section 0. The first match ends the search.
    for (int i = 0; i < SectionCount; ++i)
        if (caption.contains(QString::fromUtf8(SectionCaptions()[static_cast<size_t>(i)])))
            return i;
    return -1;
}

// The layout must be built before FormCreate, which fills the option tree and selects its first
// item. The project's values are put into the controls later, by FormShow at the first showing.
TOutputParamSet::TOutputParamSet(QWidget* parent) : TProgramDialog(parent, CancelUndoes)
{
    setWindowTitle(QStringLiteral("输出"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    BuildLayout();
    FormCreate();
}

// Defined here and not in the header because m_plugIns owns CPlugReportItem objects, a type the
// header only declares; deleting them needs the full definition included above.
TOutputParamSet::~TOutputParamSet() = default;

// Creates the controls and connects them, but loads no settings. The dialog's own connections are
// made at the end, when the controls their handlers may touch exist.
void TOutputParamSet::BuildLayout()
{
    auto* outer = new QHBoxLayout(this);

    // Left: the option tree, the settings of the selected section, the landscape box.
    auto* left = new QGridLayout;
    CheckTreeView1 = new TCheckTreeView(this);
    CheckTreeView1->setObjectName(QStringLiteral("CheckTreeView1"));
    CheckTreeView1->setColumnCount(2);
    CheckTreeView1->setHeaderHidden(true);
    // With the last section stretching, the narrow second column would take up spare width;
    // instead the captions get it and column 1 stays at 26 pixels.
    CheckTreeView1->header()->setStretchLastSection(false);
    CheckTreeView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    CheckTreeView1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    CheckTreeView1->header()->resizeSection(1, 26);
    CheckTreeView1->setIndentation(20);
    CheckTreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    CheckTreeView1->setMinimumSize(300, 480);
    // The tree covers both grid rows; the settings page stands beside it at the top and the
    // landscape box at the bottom.
    left->addWidget(CheckTreeView1, 0, 0, 2, 1);

    PageControl1 = new QStackedWidget(this);
    // Each builder also sets the member pointers of the controls on its page, so all three must
    // have run before FormShow.
    TabSheet2 = BuildDesignPage();
    TabSheet3 = BuildStatisticsPage();
    TabSheet4 = BuildHourlyPage();
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet3);
    PageControl1->addWidget(TabSheet4);
    PageControl1->setMinimumWidth(280);
    // The dialog keeps its size whether a settings page shows or not.
    QSizePolicy keepSpace = PageControl1->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    PageControl1->setSizePolicy(keepSpace);
    left->addWidget(PageControl1, 0, 1, Qt::AlignTop);

    Panel3 = new QWidget(this);
    auto* landscape = new QHBoxLayout(Panel3);
    landscape->setContentsMargins(0, 0, 0, 0);
    CheckBox4 = new QCheckBox(QStringLiteral("本章节强制横打"), Panel3);
    BMPButton1 = new QPushButton(QStringLiteral("应用到其它章节"), Panel3);
    landscape->addWidget(CheckBox4);
    landscape->addWidget(BMPButton1);
    landscape->addStretch();
    // The landscape box also keeps its space when hidden, so the layout does not jump.
    Panel3->setSizePolicy(keepSpace);
    left->addWidget(Panel3, 1, 1, Qt::AlignBottom);
    left->setColumnStretch(0, 1);
    outer->addLayout(left, 1);

    // Right: output mode, output, defaults, all or nothing, help, OK and cancel.
    auto* right = new QVBoxLayout;
    // Item 0 is the report, 1 the data file, 2 the WORD document. FormShow sets it to 0 at the
    // first showing; the choice is not read from the project.
    RadioGroup1 = new TRadioGroup(QStringLiteral("输出方式"),
                                  {QStringLiteral("报表"), QStringLiteral("数据文件"), QStringLiteral("WORD文档")}, 1, this);
    right->addWidget(RadioGroup1);
    Button2 = new QPushButton(QStringLiteral("输出"), this);
    Button1 = new QPushButton(QStringLiteral("恢复缺省值"), this);
    right->addWidget(Button2);
    right->addWidget(Button1);
    right->addSpacing(12);
    CheckBox2 = new QCheckBox(QStringLiteral("全选"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("全不选"), this);
    right->addWidget(CheckBox2);
    right->addWidget(CheckBox3);
    right->addSpacing(12);
    img2 = new QToolButton(this);
    img2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    img2->setIconSize(QSize(32, 32));
    img2->setToolTip(QStringLiteral("如何更好的节约报告纸张"));
    img2->setAutoRaise(true);
    right->addWidget(img2, 0, Qt::AlignHCenter);
    right->addStretch();
    FlatButton2 = new QPushButton(QStringLiteral("确定"), this);
    FlatButton3 = new QPushButton(QStringLiteral("取消"), this);
    right->addWidget(FlatButton2);
    right->addWidget(FlatButton3);
    outer->addLayout(right);

    CheckTreeView1->OnNodeSatueChange = [this](QTreeWidgetItem* item) { CheckTreeView1NodeSatueChange(item); };
    connect(CheckTreeView1, &QTreeWidget::currentItemChanged, this, [this] { CheckTreeView1Change(); });
    // clicked is sent for the user's clicks but not for setChecked, so code may set this box, or
    // 全选 and 全不选, without starting their handlers.
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    connect(BMPButton1, &QPushButton::clicked, this, [this] { BMPButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(img2, &QToolButton::clicked, this, [this] { img2Click(); });
    connect(FlatButton2, &QPushButton::clicked, this, [this] { FlatButton2Click(); });
    // 取消 goes through reject to done, where the options are read back. 确定 has its own handler
    // above.
    connect(FlatButton3, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TOutputParamSet::BuildDesignPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Item 0 takes the rooms as basis, item 1 the room uses; FormShow chooses item 1 for any
    // project value other than 0.
    RadioGroup2 = new TRadioGroup(QStringLiteral("室内设计参数"),
                                  {QStringLiteral("以房间为依据"), QStringLiteral("以房间用途为依据")}, 1, page);
    layout->addWidget(RadioGroup2);
    layout->addStretch();
    return page;
}

QWidget* TOutputParamSet::BuildStatisticsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // RadioGroup4 holds the way of counting (StatisticalStyle in the project) and RadioGroup3
    // below it the grouping (StatisticsType); the numbers run against the order on the page.
    RadioGroup4 = new TRadioGroup(QStringLiteral("统计方式"),
                                  {QStringLiteral("综合最大值"), QStringLiteral("累计最大值")}, 2, page);
    RadioGroup3 = new TRadioGroup(QStringLiteral("统计依据"),
                                  {QStringLiteral("按系统统计"), QStringLiteral("按楼层统计")}, 2, page);
    layout->addWidget(RadioGroup4);
    layout->addWidget(RadioGroup3);
    // The three members are passed by reference and are set by the call; the hourly page passes
    // its own three, so each page has separate months and days.
    PageControl3 = BuildMonthDayPages(CheckListBox3, StringGrid2, ComboBox4);
    layout->addWidget(PageControl3);
    layout->addStretch();
    return page;
}

QWidget* TOutputParamSet::BuildHourlyPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* hours = new QGridLayout;
    // The two buttons share the page as parent, so Qt makes them exclusive: checking one clears
    // the other.
    RadioButton5 = new QRadioButton(QStringLiteral("按时间段输出"), page);
    RadioButton6 = new QRadioButton(QStringLiteral("固定时刻输出"), page);
    ComboBox1 = new QComboBox(page);
    ComboBox2 = new QComboBox(page);
    // The entries run from 0:00 to 23:00, so an entry's index is its hour and FormShow can use the
    // project's hours directly as indexes.
    for (int h = 0; h < 24; ++h) {
        ComboBox1->addItem(QStringLiteral("%1:00").arg(h));
        ComboBox2->addItem(QStringLiteral("%1:00").arg(h));
    }
    ControlEdit1 = new TControlEdit(page);
    ControlEdit1->SetControlMode(MINTEGER);
    ControlEdit1->SetMinValue(QStringLiteral("0"));
    // A distance of 0 hours from the maximum load is allowed here, unlike the interval below.
    // FormShow replaces both starting texts with the project's values.
    ControlEdit1->SetMaxValue(QStringLiteral("12"));
    ControlEdit1->setText(QStringLiteral("0"));
    ControlEdit2 = new TControlEdit(page);
    ControlEdit2->SetControlMode(MINTEGER);
    // One hour at least: an interval of 0 would print the same hour over and over.
    ControlEdit2->SetMinValue(QStringLiteral("1"));
    ControlEdit2->SetMaxValue(QStringLiteral("12"));
    ControlEdit2->setText(QStringLiteral("1"));
    hours->addWidget(RadioButton5, 0, 0, 1, 4);
    hours->addWidget(new QLabel(QStringLiteral("从"), page), 1, 0);
    hours->addWidget(ComboBox1, 1, 1);
    hours->addWidget(new QLabel(QStringLiteral("到"), page), 1, 2);
    hours->addWidget(ComboBox2, 1, 3);
    hours->addWidget(RadioButton6, 2, 0, 1, 4);
    hours->addWidget(new QLabel(QStringLiteral("最大负荷附近"), page), 3, 0, 1, 2);
    hours->addWidget(ControlEdit1, 3, 2);
    hours->addWidget(new QLabel(QStringLiteral("h"), page), 3, 3);
    hours->addWidget(new QLabel(QStringLiteral("时间间隔:"), page), 4, 0, 1, 2);
    hours->addWidget(ControlEdit2, 4, 2);
    hours->addWidget(new QLabel(QStringLiteral("h"), page), 4, 3);
    layout->addLayout(hours);
    // 否 is item 0 and 是 item 1, matching the stored numbers: a registry value that is absent reads
    // as 0 and selects 否.
    RadioGroup6 = new TRadioGroup(QStringLiteral("数据全为零的行是否显示"), {QStringLiteral("否"), QStringLiteral("是")}, 2,
                                  page);
    RadioGroup8 = new TRadioGroup(QStringLiteral("对选定的大楼进行汇总"), {QStringLiteral("否"), QStringLiteral("是")}, 2,
                                  page);
    CheckBox5 = new QCheckBox(QStringLiteral("表头中输出冬季负荷"), page);
    CheckBox6 = new QCheckBox(QStringLiteral("表头中输出室内设计参数"), page);
    layout->addWidget(RadioGroup6);
    layout->addWidget(RadioGroup8);
    layout->addWidget(CheckBox5);
    layout->addWidget(CheckBox6);
    PageControl2 = BuildMonthDayPages(CheckListBox2, StringGrid1, ComboBox3);
    layout->addWidget(PageControl2);
    layout->addStretch();
    return page;
}

// Builds one month and day block and hands its list, grid and month box back through the
// references. Page 0 is the month list for design types 4 and 7, page 1 the day grid for types 5
// and 8; FormShow picks the page.
QStackedWidget* TOutputParamSet::BuildMonthDayPages(QListWidget*& months, QTableWidget*& grid, QComboBox*& monthBox)
{
    auto* pages = new QStackedWidget(this);
    months = new QListWidget(pages);
    for (const QString& name : MonthNames()) {
        auto* item = new QListWidgetItem(name, months);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    months->setFixedHeight(12 * 20 + 8);
    pages->addWidget(months);

    auto* dayPage = new QWidget(pages);
    auto* dayLayout = new QGridLayout(dayPage);
    monthBox = new QComboBox(dayPage);
    monthBox->addItems(MonthNames());
    // Five rows of seven make 35 cells, enough for the 31 days of the longest month.
    grid = new QTableWidget(DayRows, DayColumns, dayPage);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The headers are hidden but still hold their sections to the font's minimum, wider than a
    // day cell: the grid would show only part of the week. A cell holds two digits whole.
    const QFontMetrics metrics(grid->font());
    // The font decides once it needs more than the smallest size: if "31" is 14 pixels wide the
    // cell becomes 26, if it is 8 pixels wide the sum is 20 and the cell stays at 22.
    const int cellWidth = std::max(kDayCell, metrics.horizontalAdvance(QStringLiteral("31")) + 12);
    const int cellHeight = std::max(kDayCell, metrics.height() + 4);
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        const int cell = header == grid->horizontalHeader() ? cellWidth : cellHeight;
        header->setMinimumSectionSize(cell);
        header->setDefaultSectionSize(cell);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // A number that is slightly too wide is drawn as it is instead of being replaced by dots.
    grid->setTextElideMode(Qt::ElideNone);
    // The selection is always one block of cells, the same shape that the Ctrl selection makes.
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pointer is not kept because the grid owns the object.
    new CtrlMoveSelection(grid);
    // The size comes from the sections set above, so this must follow the loop. Seven columns of
    // 26 pixels and a frame of 1 give 184. As the whole grid fits, the scroll bars can stay off.
    grid->setFixedSize(grid->horizontalHeader()->length() + 2 * grid->frameWidth(),
                       grid->verticalHeader()->length() + 2 * grid->frameWidth());
    QPushButton* set = DayButton(QStringLiteral("输出"), QStringLiteral("输出当前选择日负荷"), dayPage);
    QPushButton* clear = DayButton(QStringLiteral("不输出"), QStringLiteral("取消输出该日负荷"), dayPage);
    QPushButton* copy = DayButton(QStringLiteral("应用到其他月份"), QStringLiteral("应用到其他月份"), dayPage);
    dayLayout->addWidget(monthBox, 0, 0);
    // The grid spans three rows so that the three buttons stand beside it, one in each.
    dayLayout->addWidget(grid, 1, 0, 3, 1);
    dayLayout->addWidget(set, 1, 1);
    dayLayout->addWidget(clear, 2, 1);
    dayLayout->addWidget(copy, 3, 1);
    // The grid tells the two states of a day by colour alone: the legend names them.
    auto* legend = new QLabel(QStringLiteral("<span style=\"color:#0000ff\">蓝色</span>日期：输出该日负荷　"
                                             "<span style=\"color:#ff0000\">红色</span>日期：不输出"),
                              dayPage);
    legend->setObjectName(QStringLiteral("DayLegend"));
    legend->setTextFormat(Qt::RichText);
    dayLayout->addWidget(legend, 4, 0, 1, 2);
    // The empty row 5 takes the spare height and keeps the rest together at the top.
    dayLayout->setRowStretch(5, 1);
    pages->addWidget(dayPage);

    // Both pages use the same handlers; the pointer captured here tells them which grid, and so
    // which set of day flags, is meant.
    QTableWidget* target = grid;
    // Connected only after the month box was filled: adding the first entry changes its index from
    // -1 to 0 and would already call RefreshDayGrid.
    connect(monthBox, &QComboBox::currentIndexChanged, this, [this, target] { RefreshDayGrid(target); });
    connect(set, &QPushButton::clicked, this, [this, target] { SetSelectedDays(target, true); });
    connect(clear, &QPushButton::clicked, this, [this, target] { SetSelectedDays(target, false); });
    connect(copy, &QPushButton::clicked, this, [this, target] { ApplyToOtherMonths(target); });
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this, target](int row, int column) { ToggleDay(target, row, column); });
    return pages;
}

void TOutputParamSet::FormCreate()
{
    // The options as the file holds them: another copy may have set them since they were read.
    if (COutputParams::Exists())
        COutputParams::Current().LoadAgainIfWritten();
    // The tree is built from the options just read; built before the reading, it could show old
    // ticks.
    BuildOptionTree();
    LandscapeRegistry.LoadRegistrySection(QStringLiteral("Landscape"));
    OutputRegistry.LoadRegistrySection(QStringLiteral("Output"));
    // Selecting the first item comes last because it runs CheckTreeView1Change through the
    // connection made in BuildLayout, by then with the tree and both registry sections loaded. An
    // empty tree has no item to select.
    if (CheckTreeView1->topLevelItemCount() > 0)
        CheckTreeView1->setCurrentItem(CheckTreeView1->topLevelItem(0));
}

void TOutputParamSet::showEvent(QShowEvent* event)
{
    // A dialog can receive this event more than once. Loading again would overwrite choices not
    // yet stored and create a second PopupTree, so FormShow runs at the first showing only.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Copies the project's and the registry's values into the controls and shows those that suit the
// design type. It runs before the base class handles the show event, so the window appears with
// its values in place.
void TOutputParamSet::FormShow()
{
    RadioGroup1->SetItemIndex(0);
    const int designType = CurrentDesignType();
    // Types 4 and 7 choose whole months and types 5 and 8 single days. For type 3, or another
    // outside these four, both blocks are hidden.
    const bool monthly = designType == 4 || designType == 7;
    const bool daily = designType == 5 || designType == 8;
    const CProjectData& project = CProjectData::Current();
    PageControl2->setVisible(monthly || daily);
    PageControl3->setVisible(monthly || daily);
    if (monthly) {
        PageControl2->setCurrentIndex(0);
        PageControl3->setCurrentIndex(0);
        for (int m = 0; m < 12; ++m) {
            // The hourly page and the statistics page keep separate month choices: MonthCheck
            // fills the first list, MonthCheck_Total the second.
            CheckListBox2->item(m)->setCheckState(project.MonthCheck[static_cast<size_t>(m)] ? Qt::Checked
                                                                                             : Qt::Unchecked);
            CheckListBox3->item(m)->setCheckState(
                project.MonthCheck_Total[static_cast<size_t>(m)] ? Qt::Checked : Qt::Unchecked);
        }
    } else if (daily) {
        PageControl2->setCurrentIndex(1);
        PageControl3->setCurrentIndex(1);
        ComboBox3->setCurrentIndex(0);
        ComboBox4->setCurrentIndex(0);
        // The grids are painted explicitly because a month box already at index 0 sends no change
        // signal when set to 0.
        RefreshDayGrid(StringGrid1);
        RefreshDayGrid(StringGrid2);
    }
    // The settings pages start hidden; CheckTreeView1Change is called at the end of this function,
    // after all values are loaded.
    PageControl1->hide();

    RadioGroup2->SetItemIndex(project.InRoomDesignParamType == 0 ? 0 : 1);
    RadioGroup3->SetItemIndex(project.StatisticsType);
    RadioGroup4->SetItemIndex(project.StatisticalStyle);
    ComboBox1->setCurrentIndex(project.TimeBeginning);
    ComboBox2->setCurrentIndex(project.TimeEnd);
    (project.TimePeriodType == 1 ? RadioButton6 : RadioButton5)->setChecked(true);
    ControlEdit1->setText(QString::number(project.HourfromMaximumLoad));
    ControlEdit2->setText(QString::number(project.HourInterval));

    // Null until the first showing, so code that runs earlier, such as CheckTreeView1Change called
    // from FormCreate, cannot count on it. The dialog owns the tree.
    PopupTree = new TCheckPopupTree(this);
    PopupTree->ConstructTree();
    PopupTree->ApplyToChild = true;
    PopupTree->ApplyToParent = true;

    // The four table settings of the hourly page are visible for design type 3 only. They are
    // filled below for every type, so that the hidden ones hold the stored values too.
    const bool detailed = designType == 3;
    RadioGroup6->setVisible(detailed);
    RadioGroup8->setVisible(detailed);
    CheckBox5->setVisible(detailed);
    CheckBox6->setVisible(detailed);
    RadioGroup6->SetItemIndex(RegistryInt("ShowZeroRow"));
    RadioGroup8->SetItemIndex(RegistryInt("PrintAllBuilding"));
    // These two are on when nothing was stored, while the two groups above fall back to 否. They
    // come from the section loaded in FormCreate, the groups straight from the database.
    CheckBox5->setChecked(OutputRegistry.ReadRegistryBool(QStringLiteral("Head_Winter"), true));
    CheckBox6->setChecked(OutputRegistry.ReadRegistryBool(QStringLiteral("Head_RoomDetail"), true));
    CheckTreeView1Change();
}

// Every way of closing ends here, with the result telling them apart. The window's close button
// counts as 取消, because QDialog turns it into a reject.
void TOutputParamSet::done(int result)
{
    // Only 确定 keeps the options.
    if (result == QDialog::Accepted)
        StoreSettings();
    // StoreSettings has to run before this call, which ends the dialog; the reading back has to
    // wait until after it, since the base class is what undoes the dialog's writes on 取消.
    TProgramDialog::done(result);
    // The option tree ticks the options in memory: given up, they are read again as the file
    // holds them (after 取消 has rolled back what the dialog wrote), or a book made next prints them.
    if (result != QDialog::Accepted && COutputParams::Exists())
        COutputParams::Current().LoadOutputParams();
}
