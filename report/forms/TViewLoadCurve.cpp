/*
 * Shows hourly load curves as a line chart with one value axis per unit, a legend and a grid of
 * the same numbers, and saves or prints the result. The constructor only makes the widgets;
 * BuildSeries must then create the series before a period can be shown. Tab and month changes both
 * end in ShowPeriod, which picks the range of hours and rebuilds axes, points, grid and legend
 * from it. CurveSeries, m_units and m_visible are indexed alike by curve, and curve i sits on tab
 * i + 1, tab 0 being all curves. The data file is written from the grid's texts, so it holds what
 * the window shows.
 */
#include "report/forms/TViewLoadCurve.h"

#include "report/CCalculateAndOutput.h"
#include "report/forms/CCurveLegend.h"
#include "report/forms/CUnitValueAxes.h"

#include "calc/CLoadCurveList.h"
#include "calc/FixedWidthText.h"
#include "model/CProjectData.h"
#include "platform/core/CCsvFile.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "report/engine/CReportPainter.h"
#include "report/forms/TViewLoadCurveSetup.h"

#include <QActionGroup>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace {
constexpr int kHours = 24;
// A year of 365 days: February has 28, so the hourly values of a year are addressed without a leap
// day.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days before each month, the running sum of kMonthDays: March starts at 31 + 28 = 59. The two
// tables must be changed together.
constexpr int kMonthFirstDay[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const char* const kMonthNames[12] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                     "七月", "八月", "九月", "十月", "十一月", "十二月"};
const char* const kMonthMenuNames[12] = {"一月(&O)", "二月(&T)", "三月(&S)", "四月(&F)", "五月(&W)", "六月(&L)",
                                         "七月(&Q)", "八月(&B)", "九月(&J)", "十月(&H)", "十一月(&Y)", "十二月(&Z)"};

// True for the design types whose values are split by month; only these get the month menu and a
// month line in the chart title. ShowPeriod's switch has to treat the same types as monthly.
bool MonthlyOrDaily(int designType)
{
    return designType == 4 || designType == 5 || designType == 7 || designType == 8;
}
} // namespace

// Colours repeat after ten curves, so curve 10 is aqua again like curve 0. Fuchsia stands in the
// table twice, which gives curves 2 and 9 the same colour. The index must not be negative.
QColor TViewLoadCurve::PaletteColor(int index)
{
    // aqua, blue, fuchsia, grey, green, maroon, red, silver, yellow, fuchsia
    static const QRgb colors[10] = {0x00FFFF, 0x0000FF, 0xFF00FF, 0x808080, 0x008000,
                                    0x800000, 0xFF0000, 0xC0C0C0, 0xFFFF00, 0xFF00FF};
    return QColor::fromRgb(colors[index % 10]);
}

TViewLoadCurve::TViewLoadCurve(const CLoadCurveList& curves, QWidget* parent)
    : TProgramDialog(parent, NoCancel), m_curves(curves)
{
    setObjectName(QStringLiteral("TViewLoadCurve"));
    setWindowTitle(QStringLiteral("显示负荷曲线图"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    auto* bar = new QMenuBar(this);
    QMenu* figure = bar->addMenu(QStringLiteral("图形(&Z)"));
    QAction* setup = figure->addAction(QStringLiteral("曲线颜色设置(&X)"));
    setup->setObjectName(QStringLiteral("Action_Setup"));
    connect(setup, &QAction::triggered, this, [this] { Action_SetupExecute(); });
    QAction* save = figure->addAction(QStringLiteral("保存图形和数据(&Z)"));
    save->setObjectName(QStringLiteral("Action_Save"));
    connect(save, &QAction::triggered, this, [this] { Action_SaveExecute(); });
    QAction* print = figure->addAction(QStringLiteral("打印(&Y)"));
    print->setObjectName(QStringLiteral("Action_Print"));
    connect(print, &QAction::triggered, this, [this] { Action_PrintExecute(); });

    QMenu* months = bar->addMenu(QStringLiteral("月份(&X)"));
    Action_AddMonth = months->menuAction();
    Action_AddMonth->setObjectName(QStringLiteral("Action_AddMonth"));
    // The group is exclusive, so checking one month unchecks the one before it.
    auto* group = new QActionGroup(this);
    for (int month = 0; month < 12; ++month) {
        QAction* action = months->addAction(QString::fromUtf8(kMonthMenuNames[month]));
        action->setObjectName(QStringLiteral("Action_Month_%1").arg(month + 1));
        action->setCheckable(true);
        group->addAction(action);
        // Bound to triggered and not to toggled: SetCurrentMonth checks the action itself, and
        // setChecked does not emit triggered, so it is not called again from there.
        connect(action, &QAction::triggered, this, [this, month] { SetCurrentMonth(month); });
        MonthActions.push_back(action);
    }
    QAction* next = months->addAction(QStringLiteral("下一月份"));
    connect(next, &QAction::triggered, this, [this] { Action_AddMonthExecute(); });
    QAction* close = bar->addAction(QStringLiteral("关闭(&Y)"));
    close->setObjectName(QStringLiteral("Action_Close"));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    Chart1 = new QChart();
    // The chart's own legend cuts names when there are many curves: CCurveLegend lists them all.
    Chart1->legend()->hide();
    // Chinese texts in the report family: a chart printed to a PDF file reads back as its characters.
    QFont titleFont;
    titleFont.setFamilies({QStringLiteral("宋体"), CReportPainter::ReportFamily()});
    titleFont.setPixelSize(13);
    Chart1->setTitleFont(titleFont);
    Chart1->setTitleBrush(QBrush(Qt::blue));
    Chart1->setBackgroundBrush(Qt::white);
    AxisX = new QValueAxis(Chart1);
    // Localized labels need a precision: "%d" would show none.
    AxisX->setLabelFormat(QStringLiteral("%.0f"));
    // Whole numbers with thousands separated ("12,345"), as loads are read.
    CCurveLegend::GroupThousands(*Chart1);
    Chart1->addAxis(AxisX, Qt::AlignBottom);
    // Asks for the unit of an empty name, so the chart has one value axis before there is a curve.
    // ArrangeValueAxes replaces this pointer for each period shown.
    AxisY = CUnitValueAxes::Arrange(*Chart1, {CUnitValueAxes::UnitOf(QString())}).begin().value();
    ChartPanel = new QWidget(this);
    ChartPanel->setObjectName(QStringLiteral("ChartPanel"));
    ChartView = new QChartView(Chart1, ChartPanel);
    ChartView->setRenderHint(QPainter::Antialiasing, false);
    Legend = new CCurveLegend;
    QFont legendFont = Legend->font();
    legendFont.setFamilies({legendFont.family(), CReportPainter::ReportFamily()});
    Legend->setFont(legendFont);
    LegendScroll = Legend->InScrollArea(ChartPanel);
    auto* chartLayout = new QVBoxLayout(ChartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    chartLayout->addWidget(ChartView, 2);
    chartLayout->addWidget(LegendScroll, 1);

    TabSet1 = new QTabBar(this);
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setExpanding(false);
    TabSet1->addTab(QStringLiteral("所有曲线"));
    // Connected only after the first tab is added. Adding a tab to an empty bar makes it current
    // and emits currentChanged, which would run ShowPeriod before the grid below exists.
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });

    StringGrid1 = new QTableWidget(this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(50);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumHeight(140);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(ChartPanel, 3);
    layout->addWidget(TabSet1);
    layout->addWidget(StringGrid1, 1);
    // Below this the legend of a detailed run's forty-odd curves would leave the chart no room.
    setMinimumSize(1000, 700);
    resize(1100, 720);
    if (!curves.Subject().isEmpty())
        setWindowTitle(QStringLiteral("显示负荷曲线图 - %1").arg(curves.Subject()));
}

TViewLoadCurve::~TViewLoadCurve() = default;

void TViewLoadCurve::SetMonthTitle()
{
    m_monthTitle = QStringLiteral("%1份").arg(QString::fromUtf8(kMonthNames[CurrentMonth]));
}

// Creates one series and one tab per curve, in the order of the curve list. It appends to
// CurveSeries, m_units and the tabs without clearing them, so it is meant to run once per window.
// Design types 0 and 1 get no series at all.
void TViewLoadCurve::BuildSeries()
{
    const int designType = m_curves.DesignType();
    if (designType == 0 || designType == 1)
        return;
    const bool months = MonthlyOrDaily(designType);
    Action_AddMonth->setVisible(months);
    if (months) {
        // Set directly and not through SetCurrentMonth, which would call ShowPeriod while the
        // series are still missing.
        CurrentMonth = 0;
        MonthActions[0]->setChecked(true);
        SetMonthTitle();
    }
    // One flag per curve, all shown at first; the flags count only on the all-curves tab.
    m_visible.assign(static_cast<size_t>(m_curves.Count()), 1);

    ReferenceSeries = new QLineSeries(Chart1);
    ReferenceSeries->setName(QStringLiteral("水平参考线"));
    ReferenceSeries->setColor(Qt::black);
    Chart1->addSeries(ReferenceSeries);
    ReferenceSeries->attachAxis(AxisX);
    // Each series takes the value axis of its unit when the period is shown.
    for (int i = 0; i < m_curves.Count(); ++i) {
        auto* series = new QLineSeries(Chart1);
        series->setColor(PaletteColor(i));
        series->setName(m_curves.Curve(i).Name);
        Chart1->addSeries(series);
        series->attachAxis(AxisX);
        CurveSeries.push_back(series);
        m_units.push_back(CUnitValueAxes::UnitOf(m_curves.Curve(i).Name));
        TabSet1->addTab(m_curves.Curve(i).Name);
    }
}

// Rebuilds the value axes for the units on the current tab and ties the series to them. It fills
// m_axes, which SetAxisRange and ShowValueAxes read, so it has to run before both.
void TViewLoadCurve::ArrangeValueAxes()
{
    // The units of the tab: every curve's on the all-curves tab, its own curve's on another.
    QStringList names;
    for (int i = 0; i < m_curves.Count(); ++i)
        if (CurrentTab == 0 || CurrentTab == i + 1)
            names << m_curves.Curve(i).Name;
    QStringList units = CUnitValueAxes::UnitsOf(names);
    // Without curves there is still one axis, since units.first() below needs an entry and the
    // reference line needs an axis.
    if (units.isEmpty())
        units << CUnitValueAxes::UnitOf(QString());
    m_axes = CUnitValueAxes::Arrange(*Chart1, units);
    // The reference line on the first axis, which is always shown.
    AxisY = m_axes.value(units.first());
    const auto attach = [](QLineSeries* series, QValueAxis* axis) {
        if (series && axis)
            CUnitValueAxes::Attach(*series, *axis);
    };
    attach(ReferenceSeries, AxisY);
    // On a single curve's tab the units of other curves may have no axis; value() then gives null
    // and attach skips that series.
    for (size_t i = 0; i < CurveSeries.size(); ++i)
        attach(CurveSeries[i], m_axes.value(m_units[i]));
}

// On the all-curves tab the visibility flag decides. On a curve's own tab that curve counts as
// drawn even when its flag is off, and the others do not.
bool TViewLoadCurve::IsDrawn(int index) const
{
    return CurrentTab == 0 ? m_visible[static_cast<size_t>(index)] != 0 : CurrentTab == index + 1;
}

void TViewLoadCurve::SetAxisRange(const QString& unit)
{
    // Both limits start from 0, so the value axis always holds 0.
    const auto [low, high] = m_unitRanges.value(unit);
    // Leaves a tenth of each limit as margin: a range of -50 to 200 becomes -55 to 220. The unit
    // must have an axis in m_axes.
    m_axes.value(unit)->setRange(low + low * 0.1, high + high * 0.1);
}

void TViewLoadCurve::ShowValueAxes()
{
    for (auto it = m_axes.cbegin(); it != m_axes.cend(); ++it) {
        // The first axis counts as drawn from the start, so it stays visible for the reference
        // line even when all its curves are hidden. Another axis needs at least one drawn curve of
        // its unit.
        bool drawn = it.value() == AxisY;
        for (int i = 0; !drawn && i < m_curves.Count(); ++i)
            drawn = IsDrawn(i) && m_units[static_cast<size_t>(i)] == it.key();
        it.value()->setVisible(drawn);
    }
}

void TViewLoadCurve::SetCurrentTab(int tab)
{
    // Stored before the tab bar is told, because setCurrentIndex calls back into this method. The
    // nested call finds the index already equal and does not set it again, which ends the
    // recursion.
    CurrentTab = tab;
    if (TabSet1->currentIndex() != tab)
        TabSet1->setCurrentIndex(tab); // comes back here through currentChanged
    ShowPeriod();
}

void TViewLoadCurve::SetCurrentMonth(int month)
{
    CurrentMonth = month;
    MonthActions[static_cast<size_t>(month)]->setChecked(true);
    SetMonthTitle();
    ShowPeriod();
}

void TViewLoadCurve::Action_AddMonthExecute()
{
    // Months are 0-based, so December (11) wraps round to January (0).
    SetCurrentMonth(CurrentMonth >= 11 ? 0 : CurrentMonth + 1);
}

// The one place where a period is put on screen. Its order matters: hours first, then axes, then
// the curves that widen the ranges, and only then the axis limits, the grid and the legend, which
// read the results.
void TViewLoadCurve::ShowPeriod()
{
    m_tabTitle = QStringLiteral("(%1)").arg(TabSet1->tabText(CurrentTab));
    // The node shown is named in the window and in the chart, so that a saved picture tells it.
    const QString subject = m_curves.Subject();
    QString title = QStringLiteral("负荷曲线图\n%1").arg(subject.isEmpty() ? m_tabTitle : subject + QLatin1Char(' ') + m_tabTitle);
    if (!m_monthTitle.isEmpty())
        title += QLatin1Char('\n') + m_monthTitle;
    Chart1->setTitle(title);

    // Turns the design type and month into the half-open range StartHour to EndHour. For March
    // (month 2), types 4 and 7 keep 24 values a month and give 48 to 72; types 5 and 8 keep every
    // hour of the year and give 59 * 24 = 1416 to 1416 + 31 * 24 = 2160. Other types leave the
    // range as it was.
    switch (m_curves.DesignType()) {
    case 2:
    case 3:
    case 6:
        StartHour = 0;
        EndHour = kHours;
        break;
    case 4:
    case 7:
        StartHour = CurrentMonth * kHours;
        EndHour = StartHour + kHours;
        break;
    case 5:
    case 8:
        StartHour = kMonthFirstDay[CurrentMonth] * kHours;
        EndHour = StartHour + kMonthDays[CurrentMonth] * kHours;
        break;
    default:
        break;
    }

    QList<QPointF> zeros;
    // Points are placed relative to StartHour, so each period begins at 0 on the time axis
    // whatever its place in the year.
    zeros.reserve(EndHour - StartHour);
    for (int hour = StartHour; hour < EndHour; ++hour)
        zeros.append(QPointF(hour - StartHour, 0));
    if (ReferenceSeries)
        ReferenceSeries->replace(zeros);

    ArrangeValueAxes();
    // The ranges are gathered afresh for each period; left over, a high month would keep the scale
    // of a lower one stretched.
    MaxCurveValue = 0;
    MinCurveValue = 0;
    m_unitRanges.clear();
    for (int i = 0; i < m_curves.Count(); ++i) {
        // Cleared here because DrawCurve leaves the series of a curve that is not drawn untouched,
        // and it would keep the points of the last period.
        CurveSeries[static_cast<size_t>(i)]->clear();
        DrawCurve(i);
    }
    for (auto it = m_axes.cbegin(); it != m_axes.cend(); ++it)
        SetAxisRange(it.key());
    ShowValueAxes();
    // The last point lies one below the count, so 24 hours span 0 to 23. The lower bound of 1
    // keeps the axis from collapsing when the range has fewer than two hours.
    AxisX->setRange(0, std::max(1, EndHour - StartHour - 1));
    // Gridlines on whole hours: every hour of a day, every midnight of a month.
    AxisX->setTickType(QValueAxis::TicksDynamic);
    AxisX->setTickAnchor(0);
    AxisX->setTickInterval(EndHour - StartHour > kHours ? kHours : 1);
    FillGrid();
    UpdateLegend();
}

// Lists every curve, drawn or not, with a flag telling which, and takes the colours from the
// series, so it must follow any change of colour, visibility or tab.
void TViewLoadCurve::UpdateLegend()
{
    QList<CCurveLegend::SEntry> entries;
    if (ReferenceSeries)
        entries.append({ReferenceSeries->name(), ReferenceSeries->color(), true});
    for (int i = 0; i < m_curves.Count(); ++i) {
        const bool drawn = CurrentTab == 0 ? m_visible[static_cast<size_t>(i)] != 0 : CurrentTab == i + 1;
        entries.append({m_curves.Curve(i).Name, CurveSeries[static_cast<size_t>(i)]->color(), drawn});
    }
    Legend->SetEntries(entries);
    FitLegend();
}

// Widens the overall limits and those of the curve's unit by the hours shown. Curves sharing a
// unit add to the same entry, so their axis fits them all. Values are indexed without a check and
// must reach up to EndHour.
void TViewLoadCurve::UpdateValueRange(int index)
{
    const std::vector<float>& values = m_curves.Curve(index).Values;
    // A unit met for the first time gets a new entry here. The references write straight into the
    // map, so nothing has to be stored back.
    auto& [low, high] = m_unitRanges[m_units[static_cast<size_t>(index)]];
    for (int hour = StartHour; hour < EndHour; ++hour) {
        const float value = values[static_cast<size_t>(hour)];
        if (value > MaxCurveValue)
            MaxCurveValue = value;
        if (value < MinCurveValue)
            MinCurveValue = value;
        // A not-a-number value fails these comparisons and leaves the limits as they were.
        high = std::max(high, value);
        low = std::min(low, value);
    }
}

// Returns false without touching the series when the curve is not drawn; otherwise it also widens
// the value ranges, which callers who want to keep the limits must save first.
bool TViewLoadCurve::DrawCurve(int index)
{
    if (!IsDrawn(index))
        return false;
    UpdateValueRange(index);
    const std::vector<float>& values = m_curves.Curve(index).Values;
    QList<QPointF> points;
    points.reserve(EndHour - StartHour);
    for (int hour = StartHour; hour < EndHour; ++hour) {
        const float value = values[static_cast<size_t>(hour)];
        // Values outside ±1e9 (and not-a-number) are plotted at 0; the grid lists them as they are.
        points.append(QPointF(hour - StartHour, value > -1e9f && value < 1e9f ? value : 0.0));
    }
    CurveSeries[static_cast<size_t>(index)]->replace(points);
    return true;
}

// One head row and one column of names, then a row per curve or a single row on a curve's own tab.
// Rows of curves hidden by their flag stay in the grid.
void TViewLoadCurve::FillGrid()
{
    const int columns = EndHour - StartHour + 1;
    const bool single = CurrentTab > 0;
    const int rows = 1 + (single ? 1 : m_curves.Count());
    StringGrid1->setUpdatesEnabled(false);
    StringGrid1->clearContents();
    StringGrid1->setColumnCount(columns);
    StringGrid1->setRowCount(rows);
    const auto set = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        if (row == 0 || column == 0)
            item->setBackground(palette().button());
        StringGrid1->setItem(row, column, item);
    };
    // The head names the unit of the rows below it where they share one; where they do not (heat
    // beside air flow), each row names its own.
    QSet<QString> units;
    // Row r stands for curve r - 1, except on a curve's own tab, where the single row stands for
    // curve CurrentTab - 1.
    for (int row = 1; row < rows; ++row)
        units.insert(m_units[static_cast<size_t>(single ? CurrentTab - 1 : row - 1)]);
    const bool kcal = CProjectData::Exists() && CProjectData::Current().Unit != 0;
    const QString system = kcal ? QStringLiteral("工程单位制") : QStringLiteral("国际单位制");
    set(0, 0, units.size() == 1 ? QStringLiteral("%1[%2]").arg(system, *units.cbegin()) : system);
    // A day has 24 hours and the name column, 25 in all, and is headed by hour alone; more columns
    // mean a month, headed by day and hour. Column 26 there is hour 25 of the period: 25 / 24 + 1
    // = day 2, 25 % 24 = hour 1.
    for (int column = 1; column < columns; ++column)
        set(0, column,
            columns <= 25 ? QStringLiteral("%1:00").arg(column - 1)
                          : QStringLiteral("%1日%2时").arg((column - 1) / kHours + 1).arg((column - 1) % kHours));
    for (int row = 1; row < rows; ++row) {
        const int index = single ? CurrentTab - 1 : row - 1;
        const CViewCurveData& curve = m_curves.Curve(index);
        const QString& unit = m_units[static_cast<size_t>(index)];
        set(row, 0, units.size() == 1 || CUnitValueAxes::NamesItsUnit(curve.Name)
                        ? curve.Name
                        : QStringLiteral("%1(%2)").arg(curve.Name, unit));
        // Column 0 holds the name, hence the - 1: column 1 shows the value at StartHour.
        for (int column = 1; column < columns; ++column)
            set(row, column,
                QString::asprintf("%.2f", curve.Values[static_cast<size_t>(StartHour + column - 1)]));
    }
    StringGrid1->resizeColumnsToContents();
    StringGrid1->setUpdatesEnabled(true);
}

QColor TViewLoadCurve::CurveColor(int index) const
{
    return CurveSeries[static_cast<size_t>(index)]->color();
}

// The series is where the colour is kept, so nothing else has to be stored; the legend is rebuilt
// from it.
void TViewLoadCurve::SetCurveColor(int index, const QColor& color)
{
    CurveSeries[static_cast<size_t>(index)]->setColor(color);
    StringGrid1->viewport()->update();
    UpdateLegend();
}

// Shows or hides one curve without rebuilding the period, so the other curves keep their scale.
void TViewLoadCurve::SetCurveVisible(int index, bool visible)
{
    m_visible[static_cast<size_t>(index)] = visible ? 1 : 0;
    CurveSeries[static_cast<size_t>(index)]->clear();
    // The axis limits stay as the last ShowPeriod set them; only an axis shown now for the first
    // curve of its unit takes that curve's range.
    const QString& unit = m_units[static_cast<size_t>(index)];
    QValueAxis* axis = m_axes.value(unit);
    // Must be read before ShowValueAxes below, which would already have made the axis visible.
    const bool newAxis = visible && axis && !axis->isVisible();
    if (visible) {
        // DrawCurve widens the ranges as a side effect, so they are kept here and put back after
        // it.
        const float max = MaxCurveValue, min = MinCurveValue;
        const auto ranges = m_unitRanges;
        // Removed so that DrawCurve gathers the range from this curve alone: if its unit's axis
        // was hidden, the axis is then scaled to this curve and not to earlier ones.
        m_unitRanges.remove(unit);
        DrawCurve(index);
        if (newAxis)
            SetAxisRange(unit);
        MaxCurveValue = max;
        MinCurveValue = min;
        m_unitRanges = ranges;
    }
    ShowValueAxes();
    StringGrid1->viewport()->update();
    UpdateLegend();
}

void TViewLoadCurve::Action_SetupExecute()
{
    TViewLoadCurveSetup setup(*this);
    setup.exec();
}

// Reads the grid cell by cell, so the lines follow the current tab and month, with the numbers as
// rounded there to two decimals. A missing cell is written as blank padding.
QStringList TViewLoadCurve::DataFileLines() const
{
    QStringList lines;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < StringGrid1->columnCount(); ++column) {
            const QTableWidgetItem* item = StringGrid1->item(row, column);
            cells << PadTextFixedWidth(column == 0 ? 30 : 15, item ? item->text() : QString(), -1);
        }
        // Each cell followed by its comma.
        lines << CCsvFile::Row(cells << QString());
    }
    return lines;
}

// Writes the picture first and the data file second, both named from the one chosen name. If the
// picture fails, the data file is not attempted; if only the data fails, the message says that the
// picture has been written.
void TViewLoadCurve::SaveFiles(const QString& chosenName)
{
    const QString picture = EnsureSuffix(chosenName, QStringLiteral(".BMP"));
    const QString data = EnsureSuffix(chosenName, QStringLiteral(".csv"));
    QImage image(PictureSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground is painted before the chart and legend
    // are drawn on it.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        RenderPicture(painter);
    }
    // Kept whole until the new picture is: a failed write leaves the last one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (!image.save(&buffer, "BMP") || !CFileCommit::Write(picture, bytes, reason)) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"),
                                        QStringLiteral("无法写入图片文件%1：%2").arg(picture, reason), 6, 1);
        return;
    }
    if (!CFileCommit::Write(data, CCsvFile::Bytes(DataFileLines()), reason)) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("错误"),
            QStringLiteral("已经导出：图片文件：%1\n无法写入数据文件%2：%3").arg(picture, data, reason), 6, 1);
        return;
    }
    CTool::Current().ShowMessageBox(QStringLiteral("导出成功"),
                                    QStringLiteral("已经导出：图片文件：%1\n数据文件：%2").arg(picture, data), 6, 2);
}

void TViewLoadCurve::Action_SaveExecute()
{
    QString fileName;
    if (CSystemGlobalData::Exists())
        fileName =
            QFileInfo(CSystemGlobalData::Current().ProjectFilePath()).absolutePath() + QLatin1Char('/');
    // The data file beside the picture is one the user did not name: both are asked about.
    if (!CTool::Current().GetSaveFileName(QStringLiteral("保存图形和数据"), QStringLiteral("BMP(*.bmp)"),
                                          fileName, CTool::Replacing([](const QString& chosen, int) {
                                              return QStringList{
                                                  EnsureSuffix(chosen, QStringLiteral(".BMP")),
                                                  EnsureSuffix(chosen, QStringLiteral(".csv"))};
                                          })))
        return;
    SaveFiles(fileName);
}

void TViewLoadCurve::Action_PrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Declared after the printer, so it is destroyed first; its end on leaving the method finishes
    // the print job.
    QPainter painter(&printer);
    RenderPicture(painter);
}

// Counts the legend at its full height and not at the height of its scroll area, so that entries
// scrolled out of sight are in the picture too. RenderPicture uses the same chart height and panel
// width, and the two must stay in agreement.
QSize TViewLoadCurve::PictureSize() const
{
    return {ChartPanel->width(), ChartView->height() + Legend->heightForWidth(ChartPanel->width())};
}

void TViewLoadCurve::RenderPicture(QPainter& painter)
{
    ChartView->render(&painter);
    Legend->RenderBelow(painter, ChartView->height(), ChartPanel->width());
}

void TViewLoadCurve::FitLegend()
{
    // A short legend takes only its own height; a long one a third of the panel, and scrolls.
    LegendScroll->setMaximumHeight(Legend->heightForWidth(width()));
}

void TViewLoadCurve::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The legend's height depends on the width it is given, so its limit is worked out again on
    // each resize.
    FitLegend();
}
