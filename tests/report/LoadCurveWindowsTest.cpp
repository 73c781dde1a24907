// The load curve window and the annual chart: periods and grid columns of each design type, the
// value axis, tabs and months, the picture and data files, the hours of a range over the year's
// end and their dates, many components, and the workbook export.
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CLoadCurveList.h"
#include "calc/COperatingHourLoads.h"
#include "calc/LoadCurveTables.h"
#include "calc/CRunTimeCalendar.h"
#include "calc/LoadFigureNotes.h"
#include "model/CProjectData.h"
#include "platform/core/CTool.h"
#include "report/CAnnualHourRange.h"
#include "report/forms/CCurveLegend.h"
#include "report/forms/TLoadChartForm.h"
#include "report/forms/TViewLoadCurve.h"
#include "report/forms/TViewLoadCurveSetup.h"
#include "tests/app/TestApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/support/ReadWorkbook.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QImage>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <QPushButton>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <climits>
#include <cmath>

namespace {

// Curves filled hour by hour with value(hour of the array).
CLoadCurveList MakeCurves(int designType, const QStringList& names, const std::function<float(int, int)>& value)
{
    CLoadCurveList curves(designType);
    float block[24];
    for (int c = 0; c < names.size(); ++c)
        for (int b = 0; b < curves.ValueCount() / 24; ++b) {
            for (int h = 0; h < 24; ++h)
                block[h] = value(c, b * 24 + h);
            curves.AddCurve(names[c], block, b);
        }
    return curves;
}

class LoadCurveWindows : public ::testing::Test
{
protected:
    // A list finds "12" by both keys only while they come within the keyboard interval; a chart
    // redrawn between them on a loaded machine must not make it "2".
    LoadCurveWindows()
    {
        EnsureTestApplication();
        m_keyInterval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60000);
    }
    ~LoadCurveWindows() override { QApplication::setKeyboardInputInterval(m_keyInterval); }
    CFakeToolDialogs& Dialogs() { return m_dialogs; }

    CFakeToolDialogs& m_dialogs = *new CFakeToolDialogs;
    CTool m_tool{std::unique_ptr<CToolDialogsBase>(&m_dialogs)};
    int m_keyInterval = 0;
};

// The texts the chart view shows: title, axis labels and titles.
QStringList SceneTexts(QChartView& view)
{
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

QString GridText(const TViewLoadCurve& window, int row, int column)
{
    const QTableWidgetItem* item = window.StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

TEST_F(LoadCurveWindows, GridColumnsFollowTheDesignTypeAndMonth)
{
    const CLoadCurveList detailed = MakeCurves(3, {QStringLiteral("总冷负荷(全热)")}, [](int, int h) { return h * 1.5f; });
    TViewLoadCurve day(detailed);
    day.BuildSeries();
    day.ShowPeriod();
    EXPECT_EQ(day.StringGrid1->columnCount(), 25);
    EXPECT_EQ(GridText(day, 0, 0), QStringLiteral("国际单位制[W]"));
    EXPECT_EQ(GridText(day, 0, 1), QStringLiteral("0:00"));
    EXPECT_EQ(GridText(day, 0, 24), QStringLiteral("23:00"));
    EXPECT_EQ(GridText(day, 1, 24), QStringLiteral("34.50"));
    EXPECT_FALSE(day.Action_AddMonth->isVisible());

    const CLoadCurveList daily = MakeCurves(8, {QStringLiteral("总采暖负荷")}, [](int, int h) { return -float(h); });
    TViewLoadCurve year(daily);
    year.BuildSeries();
    year.ShowPeriod();
    EXPECT_EQ(year.StringGrid1->columnCount(), 745);
    EXPECT_EQ(GridText(year, 0, 1), QStringLiteral("1日0时"));
    EXPECT_EQ(GridText(year, 0, 744), QStringLiteral("31日23时"));
    EXPECT_TRUE(year.Chart1->title().endsWith(QStringLiteral("一月份")));
    year.Action_AddMonthExecute();
    EXPECT_EQ(year.StringGrid1->columnCount(), 673);
    EXPECT_EQ(year.StartHour, 31 * 24);
    EXPECT_EQ(GridText(year, 1, 1), QStringLiteral("-744.00"));
    EXPECT_TRUE(year.Chart1->title().endsWith(QStringLiteral("二月份")));
    // "月份" after December comes back to January.
    year.SetCurrentMonth(11);
    year.Action_AddMonthExecute();
    EXPECT_EQ(year.CurrentMonth, 0);
    EXPECT_TRUE(year.MonthActions[0]->isChecked());
    EXPECT_EQ(year.CurveSeries[0]->count(), 744);
}

TEST_F(LoadCurveWindows, TheLegendNamesEveryCurveWholeAndTheHourGridlinesSitOnWholeHours)
{
    QStringList names;
    for (int i = 0; i < 45; ++i)
        names << (i % 3 == 0 ? QStringLiteral("外墙%1冷负荷(W)").arg(i)
                             : i % 3 == 1 ? QStringLiteral("采暖%1").arg(i)
                                          : QStringLiteral("内围护结构传热形成的冷负荷%1(W)").arg(i));
    const CLoadCurveList curves = MakeCurves(3, names, [](int c, int h) { return float(c * h); });
    TViewLoadCurve window(curves);
    window.BuildSeries();
    window.show();
    for (const QSize size : {QSize(1600, 1000), window.minimumSizeHint()}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.ShowPeriod();
        QCoreApplication::processEvents();
        const CCurveLegend& legend = *window.Legend;
        ASSERT_EQ(legend.Entries().size(), names.size() + 1); // and the reference line
        const QRect inside = legend.rect();
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(legend.Entries()[i + 1].Name, names[i]);
            const QRect name = legend.NameRect(i + 1);
            EXPECT_GE(name.width(), legend.fontMetrics().horizontalAdvance(names[i])) << qPrintable(names[i]);
            EXPECT_TRUE(inside.contains(name)) << qPrintable(names[i]);
        }
    }
    // A hidden curve keeps its name, greyed.
    window.SetCurveVisible(4, false);
    EXPECT_FALSE(window.Legend->Entries()[5].Drawn);
    EXPECT_TRUE(window.Legend->Entries()[4].Drawn);

    // One gridline per hour of a day, one per midnight of a month of hours.
    const CLoadCurveList daily = MakeCurves(8, {QStringLiteral("总采暖负荷")}, [](int, int h) { return float(h); });
    TViewLoadCurve month(daily);
    month.BuildSeries();
    month.ShowPeriod();
    for (const auto& [axis, step] : {std::pair{window.AxisX, 1.0}, {month.AxisX, 24.0}}) {
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        EXPECT_DOUBLE_EQ(axis->tickAnchor(), 0.0);
        EXPECT_DOUBLE_EQ(axis->tickInterval(), step);
    }
}

// Eighty curves at the window's smallest size: the legend scrolls in a third of the chart's panel,
// the chart keeps its height, and the saved picture holds the whole legend under the chart.
TEST_F(LoadCurveWindows, ManyCurvesLeaveTheChartItsHeightAndThePictureTheWholeLegend)
{
    QStringList names;
    for (int i = 0; i < 80; ++i)
        names << QStringLiteral("内围护结构传热形成的冷负荷%1(W)").arg(i);
    const CLoadCurveList curves = MakeCurves(3, names, [](int c, int h) { return float(c * h); });
    TViewLoadCurve window(curves);
    window.BuildSeries();
    window.show();
    window.resize(window.minimumSizeHint());
    window.ShowPeriod();
    QCoreApplication::processEvents();

    EXPECT_GE(window.Chart1->plotArea().height(), 200);
    EXPECT_LE(window.LegendScroll->height(), window.ChartPanel->height() / 3 + 1);
    const CCurveLegend& legend = *window.Legend;
    EXPECT_TRUE(legend.rect().contains(legend.NameRect(names.size()))) << "the last name scrolls into view";

    QTemporaryDir dir;
    window.SaveFiles(dir.filePath(QStringLiteral("load")));
    const QImage picture(dir.filePath(QStringLiteral("load.BMP")));
    EXPECT_EQ(picture.height(), window.ChartView->height() + legend.heightForWidth(window.ChartPanel->width()));
}

TEST_F(LoadCurveWindows, ValueAxisAlwaysHoldsZeroAndTabsShowOneCurve)
{
    // Curve 0 from -100 to 90, curve 1 from 0 to 200.
    const CLoadCurveList curves =
        MakeCurves(3, {QStringLiteral("A"), QStringLiteral("B")},
                   [](int c, int h) { return c == 0 ? (h == 3 ? -100.0f : 90.0f) : (h == 5 ? 200.0f : 0.0f); });
    TViewLoadCurve window(curves);
    window.BuildSeries();
    window.ShowPeriod();
    EXPECT_DOUBLE_EQ(window.AxisY->min(), -110.0);
    EXPECT_DOUBLE_EQ(window.AxisY->max(), 220.0);
    EXPECT_EQ(window.StringGrid1->rowCount(), 3);

    window.SetCurveVisible(0, false);
    window.SetCurrentTab(2);
    EXPECT_DOUBLE_EQ(window.AxisY->min(), 0.0);
    EXPECT_EQ(window.StringGrid1->rowCount(), 2);
    EXPECT_EQ(GridText(window, 1, 0), QStringLiteral("B"));
    // The tab of a hidden curve still draws it.
    window.SetCurrentTab(1);
    EXPECT_EQ(window.CurveSeries[0]->count(), 24);
    EXPECT_TRUE(window.Chart1->title().contains(QStringLiteral("(A)")));

    window.SetCurveVisible(1, false);
    window.SetCurrentTab(0);
    EXPECT_DOUBLE_EQ(window.AxisY->min(), 0.0);
    EXPECT_DOUBLE_EQ(window.AxisY->max(), 0.0);
    EXPECT_EQ(window.CurveSeries[0]->count(), 0);
    EXPECT_EQ(window.ReferenceSeries->count(), 24);
    // Hidden curves keep their grid rows.
    EXPECT_EQ(window.StringGrid1->rowCount(), 3);
}

// The window, its chart title (and so the saved picture) name the node the curves are of, and the
// value axis reads loads in whole numbers with thousands separated.
TEST_F(LoadCurveWindows, TheWindowNamesItsNodeAndTheValueAxisGroupsThousands)
{
    CLoadCurveList curves = MakeCurves(3, {QStringLiteral("总冷负荷(全热)")}, [](int, int h) { return h * 1000.0f; });
    curves.SetSubject(QStringLiteral("教学楼~二层~教室1"));
    TViewLoadCurve window(curves);
    window.BuildSeries();
    window.show();
    window.resize(1366, 768);
    window.ShowPeriod();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("教学楼~二层~教室1")));
    EXPECT_TRUE(window.Chart1->title().contains(QStringLiteral("教学楼~二层~教室1 (所有曲线)")))
        << window.Chart1->title().toStdString();
    const QStringList labels = SceneTexts(*window.ChartView).filter(QRegularExpression(QStringLiteral("^\\d{1,3}(,\\d{3})+$")));
    EXPECT_FALSE(labels.isEmpty()) << SceneTexts(*window.ChartView).join(QLatin1Char(' ')).toStdString();
    // The hours under the chart are still there.
    EXPECT_EQ(SceneTexts(*window.ChartView).filter(QRegularExpression(QStringLiteral("^2[0-3]$"))).size(), 4);
}

// The vertical axis a series is drawn against.
QValueAxis* ValueAxisOf(QAbstractSeries& series)
{
    for (QAbstractAxis* axis : series.attachedAxes())
        if (axis->orientation() == Qt::Vertical)
            return static_cast<QValueAxis*>(axis);
    return nullptr;
}

QStringList VisibleValueAxes(QChart& chart)
{
    QStringList titles;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical))
        if (axis->isVisible())
            titles << axis->titleText();
    return titles;
}

// What a reader sees of the value axes, against the titles of the axes to be drawn from left to
// right: one axis per quantity, each drawn axis's title and labels once and nothing of another
// axis, each drawn series on one drawn axis. Checked before the chart deletes the drawings it
// dropped, so that a drawing left standing shows.
void ExpectEachQuantityReadOnce(QChart& chart, QChartView& view, const QStringList& titles)
{
    QStringList axes;
    int ticks = 0;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        const QString title = axis->titleText();
        EXPECT_FALSE(axes.contains(title)) << "two axes of " << title.toStdString();
        axes << title;
        EXPECT_EQ(axis->isVisible(), titles.contains(title)) << title.toStdString();
        if (!axis->isVisible())
            continue;
        EXPECT_EQ(axis->alignment(), title == titles.value(0) ? Qt::AlignLeft : Qt::AlignRight) << title.toStdString();
        ticks += static_cast<QValueAxis*>(axis)->tickCount();
    }
    for (QAbstractSeries* series : chart.series()) {
        if (static_cast<QLineSeries*>(series)->count() == 0)
            continue;
        QStringList on;
        for (QAbstractAxis* axis : series->attachedAxes())
            if (axis->orientation() == Qt::Vertical)
                on << axis->titleText();
        EXPECT_EQ(on.size(), 1) << series->name().toStdString() << ": " << on.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(on.size() == 1 && titles.contains(on.first())) << series->name().toStdString();
    }
    // Beside the plot stand the value axes' titles and labels alone.
    const QRectF plot = chart.plotArea();
    static const QRegularExpression number(QStringLiteral("^-?[\\d,]+(\\.\\d+)?$"));
    std::vector<std::pair<qreal, QString>> drawnTitles;
    int drawnLabels = 0;
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QRectF box = text->sceneBoundingRect();
        if (box.right() > plot.left() && box.left() < plot.right())
            continue;
        if (number.match(text->toPlainText()).hasMatch())
            ++drawnLabels;
        else
            drawnTitles.emplace_back(box.left(), text->toPlainText());
    }
    // From left to right: the titles in the order of their quantities, however they were chosen.
    std::sort(drawnTitles.begin(), drawnTitles.end());
    QStringList drawn;
    for (const auto& title : drawnTitles)
        drawn << title.second;
    EXPECT_EQ(drawn.join(QLatin1Char(' ')).toStdString(), titles.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(drawnLabels, ticks) << "value labels drawn";
}

// A detailed day of heat, moisture and air flow: on the all-curves tab each unit is read on an axis
// of its own, titled with it, each curve reaching the top of its axis; a curve's tab shows its
// unit's axis alone. Hiding both moisture curves in the setup dialog hides their axis; drawing
// one again shows the axis over that curve.
TEST_F(LoadCurveWindows, EachUnitOfTheDayCurvesIsReadOnAnAxisOfItsOwn)
{
    // The winter volume as a steady calculation names it: its unit before the note.
    const QStringList names = {QStringLiteral("总冷负荷(全热)"), QStringLiteral("夏季室内湿负荷(g/h)"),
                               QStringLiteral("夏季新风量(m^3/h)"), QStringLiteral("夏季围护结构湿负荷"),
                               QStringLiteral("冬季新风量(m^3/h)") + LoadFigureNotes::SteadyFreshAirCaption(false)};
    const QString titles[] = {QStringLiteral("负荷(W)"), QStringLiteral("湿负荷(g/h)"), QStringLiteral("风量(m³/h)"),
                              QStringLiteral("湿负荷(g/h)"), QStringLiteral("风量(m³/h)")};
    const float peaks[] = {4669, 2287, 480, 300, 432};
    const CLoadCurveList curves = MakeCurves(3, names, [&peaks](int c, int h) { return peaks[c] * float(h + 1) / 24; });
    TViewLoadCurve window(curves);
    window.BuildSeries();
    window.show();
    window.resize(1366, 768);
    window.ShowPeriod();
    const auto clickTab = [&window](int tab) {
        QTest::mouseClick(window.TabSet1, Qt::LeftButton, {}, window.TabSet1->tabRect(tab).center());
        QCoreApplication::processEvents();
    };
    // The grid's head names the unit of the rows below it where they share one; else each row
    // names its own.
    const auto column = [&window] {
        QStringList texts;
        for (int row = 0; row < window.StringGrid1->rowCount(); ++row)
            texts << GridText(window, row, 0);
        return texts;
    };
    clickTab(2);
    EXPECT_EQ(VisibleValueAxes(*window.Chart1), QStringList{titles[1]});
    EXPECT_EQ(window.AxisY->titleText(), titles[1]);
    ExpectEachQuantityReadOnce(*window.Chart1, *window.ChartView, {titles[1]});
    EXPECT_EQ(column(), (QStringList{"国际单位制[g/h]", names[1]}));
    clickTab(3);
    EXPECT_EQ(column(), (QStringList{"国际单位制[m³/h]", names[2]}));
    clickTab(5);
    EXPECT_EQ(VisibleValueAxes(*window.Chart1), QStringList{titles[4]});
    ExpectEachQuantityReadOnce(*window.Chart1, *window.ChartView, {titles[4]});
    clickTab(1);
    EXPECT_EQ(column(), (QStringList{"国际单位制[W]", names[0]}));
    clickTab(0);
    ASSERT_EQ(window.CurrentTab, 0);
    EXPECT_EQ(VisibleValueAxes(*window.Chart1), (QStringList{titles[0], titles[1], titles[2]}));
    ExpectEachQuantityReadOnce(*window.Chart1, *window.ChartView, {titles[0], titles[1], titles[2]});
    EXPECT_EQ(column(), (QStringList{"国际单位制", "总冷负荷(全热)(W)", names[1], names[2], "夏季围护结构湿负荷(g/h)",
                                     names[4]}));
    const QStringList texts = SceneTexts(*window.ChartView);
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        QValueAxis* axis = ValueAxisOf(*window.CurveSeries[static_cast<size_t>(i)]);
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->titleText(), titles[i]);
        EXPECT_TRUE(texts.contains(titles[i]));
        // The highest value of its unit 10 % below the top of the plot.
        const QRectF plot = window.Chart1->plotArea();
        const float peak = i == 1 || i == 3 ? peaks[1] : i == 4 ? peaks[2] : peaks[i];
        const QPointF top = window.Chart1->mapToPosition(QPointF(23, peak), window.CurveSeries[static_cast<size_t>(i)]);
        EXPECT_NEAR(top.y(), plot.top() + plot.height() * (1 - 1 / 1.1), 2.0);
    }

    // The setup dialog from the menu "图形".
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* figure = bar->actions().value(0);
    ASSERT_NE(figure, nullptr);
    QAction* setupAction = window.findChild<QAction*>(QStringLiteral("Action_Setup"));
    ASSERT_NE(setupAction, nullptr);
    QValueAxis* moisture = ValueAxisOf(*window.CurveSeries[1]);
    bool hidden = false;
    CModalSteps steps;
    steps.On<TViewLoadCurveSetup>([&](TViewLoadCurveSetup& setup) {
        const CRejectAtEnd closer(setup);
        const QList<QCheckBox*> boxes = setup.ScrollBox1->findChildren<QCheckBox*>();
        ASSERT_EQ(boxes.size(), names.size());
        QTest::mouseClick(boxes[1], Qt::LeftButton);
        QTest::mouseClick(boxes[3], Qt::LeftButton);
        hidden = !moisture->isVisible();
        QTest::mouseClick(boxes[3], Qt::LeftButton);
    });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(figure).center());
    ASSERT_TRUE(figure->menu()->isVisible());
    QTest::mouseClick(figure->menu(), Qt::LeftButton, {}, figure->menu()->actionGeometry(setupAction).center());
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(moisture->isVisible());
    EXPECT_NEAR(moisture->max(), 1.1 * peaks[3], 0.01);
}

TEST_F(LoadCurveWindows, SavesThePictureAndTheGridAndTellsWhenTheDataFileFails)
{
    const CLoadCurveList curves = MakeCurves(
        6, {QStringLiteral("总采暖负荷"), QStringLiteral("一个名字很长很长的负荷曲线超过三十字节")},
        [](int c, int h) { return c == 0 ? -1234.5f : 1e12f; });
    TViewLoadCurve window(curves);
    window.resize(800, 600);
    window.BuildSeries();
    window.ShowPeriod();
    // Values past 1e9 are drawn at 0 but listed as they are.
    EXPECT_DOUBLE_EQ(window.CurveSeries[1]->at(0).y(), 0.0);

    QTemporaryDir dir;
    window.SaveFiles(dir.filePath(QStringLiteral("load")));
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("load.BMP"))));
    QFile data(dir.filePath(QStringLiteral("load.csv")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = data.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // three rows, each ending in CR LF
    // In UTF-8 behind its mark, as every CSV file of the program; the first column 30 wide, as GBK
    // counts its bytes.
    EXPECT_TRUE(lines[0].startsWith(
        "\xEF\xBB\xBF" + QStringLiteral("国际单位制[W]                 ,0:00           ,").toUtf8()))
        << lines[0].constData();
    EXPECT_TRUE(lines[0].endsWith(",\r"));
    EXPECT_TRUE(lines[1].contains(",-1234.50       ,"));
    // A name of 30 bytes or more: a blank before and after it.
    EXPECT_TRUE(lines[2].startsWith(" ")) << lines[2].constData();
    const QByteArray big = ", " + QString::asprintf("%.2f", double(1e12f)).toLatin1() + " ,";
    EXPECT_TRUE(lines[2].contains(big)) << lines[2].constData();
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].caption, QStringLiteral("导出成功"));

    // The name of the data file is taken by a folder: no success is claimed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.csv")));
    window.SaveFiles(dir.filePath(QStringLiteral("blocked")));
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 2);
    EXPECT_EQ(m_dialogs.MessageBoxes[1].caption, QStringLiteral("错误"));
    EXPECT_TRUE(m_dialogs.MessageBoxes[1].message.contains(QStringLiteral("无法写入数据文件")));
}

// The curves of heat between dwellings (户间传热) in every heating type, as their data file lists
// them: a sum's hours are those of its rooms while each needs heat, and so is its exchange, named
// for what it counts; a room's are its own, gains and all, so that its rows add up hour by hour.
TEST_F(LoadCurveWindows, TheDataFileNamesTheHeatBetweenDwellingsInEveryHeatingType)
{
    using Record = CCalculate_Result_IsHeatingLoadStepCalculation;
    CProjectData project;
    CProjectData::SetCurrent(&project);
    const struct
    {
        int Kind;
        float Without, Exchange;
        QStringList Rows;
    } nodes[] = {
        {1, -1500, -700,
         {"总采暖负荷,-1500.00", "户间传热负荷(计入需热房间的部分),-700.00", "总采暖负荷(含户间传热),-2200.00"}},
        {3, 300, -800, {"总采暖负荷,300.00", "户间传热负荷,-800.00", "总采暖负荷(含户间传热),-500.00"}},
    };
    for (int type : {6, 7, 8}) {
        project.DesignType = type;
        const int steps = type == 6 ? 1 : type == 7 ? 12 : 365;
        for (const auto& node : nodes) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", kind " << node.Kind);
            std::vector<Record> records(static_cast<size_t>(steps));
            CLoadCurveList curves(type);
            for (Record& record : records) {
                std::fill(std::begin(record.Hourly[0]), std::end(record.Hourly[0]), node.Without);
                std::fill(std::begin(record.Hourly[25]), std::end(record.Hourly[25]), node.Exchange);
            }
            LoadCurveTables::AddHeatingCurves(records.data(), steps, node.Kind, curves);
            TViewLoadCurve window(curves);
            window.BuildSeries();
            window.ShowPeriod();
            QStringList rows;
            for (const QString& line : window.DataFileLines()) {
                // The name and the first hour, without the blanks that pad them.
                const QStringList cells = line.split(QLatin1Char(','));
                if (cells.size() > 2)
                    rows << cells[0].trimmed() + QLatin1Char(',') + cells[1].trimmed();
            }
            for (const QString& row : node.Rows)
                EXPECT_TRUE(rows.contains(row)) << row.toStdString() << " in " << rows.join(QLatin1Char(' ')).toStdString();
        }
    }
    CProjectData::SetCurrent(nullptr);
}

// "保存图形和数据" onto a name in use replaced the picture and the data file beside it, which the
// user never named, without a word: one question names both, and "否" keeps them.
TEST_F(LoadCurveWindows, SavingOverFilesInUseAsksFirstNamingThePictureAndTheDataFile)
{
    const CLoadCurveList curves = MakeCurves(6, {QStringLiteral("总采暖负荷")}, [](int, int) { return 100.0f; });
    TViewLoadCurve window(curves);
    window.resize(800, 600);
    window.show();
    window.BuildSeries();
    window.ShowPeriod();
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("load.BMP"));
    const QString data = dir.filePath(QStringLiteral("load.csv"));
    CFileSizeLimit::Write(data, "the grid saved before");
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* figure = bar->actions().value(0);
    QAction* save = window.findChild<QAction*>(QStringLiteral("Action_Save"));
    ASSERT_NE(save, nullptr);
    const auto chooseSave = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(figure).center());
        ASSERT_TRUE(figure->menu()->isVisible());
        QTest::mouseClick(figure->menu(), Qt::LeftButton, {}, figure->menu()->actionGeometry(save).center());
    };

    // Only the data file is there: it is named, and "否" writes nothing.
    m_dialogs.FileAnswers = {dir.filePath(QStringLiteral("load"))};
    m_dialogs.MessageBoxAnswers = {7};
    chooseSave();
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].caption, QStringLiteral("文件已存在"));
    EXPECT_EQ(m_dialogs.MessageBoxes[0].message, QStringLiteral("以下文件已经存在，是否覆盖?\n") + data);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].defaultButton, 2);
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_EQ(CFileSizeLimit::Read(data), "the grid saved before");

    // Both there: both named; "是" replaces them.
    CFileSizeLimit::Write(picture, "the picture saved before");
    m_dialogs.MessageBoxes.clear();
    m_dialogs.FileAnswers = {dir.filePath(QStringLiteral("load"))};
    m_dialogs.MessageBoxAnswers = {6};
    chooseSave();
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 2);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].message, QStringLiteral("以下文件已经存在，是否覆盖?\n%1\n%2").arg(picture, data));
    EXPECT_EQ(m_dialogs.MessageBoxes[1].caption, QStringLiteral("导出成功"));
    EXPECT_EQ(m_dialogs.MessageBoxes[1].message,
              QStringLiteral("已经导出：图片文件：%1\n数据文件：%2").arg(picture, data));
    EXPECT_NE(CFileSizeLimit::Read(picture), "the picture saved before");
    EXPECT_NE(CFileSizeLimit::Read(data), "the grid saved before");
}

// When the disk takes no more, the picture and the grid saved before both stay whole and the
// message names the cause: neither is truncated before its new content is written.
TEST_F(LoadCurveWindows, AFailedWriteKeepsTheOldPictureAndDataFile)
{
    const CLoadCurveList curves =
        MakeCurves(6, {QStringLiteral("总采暖负荷")}, [](int, int) { return -1234.5f; });
    TViewLoadCurve window(curves);
    window.resize(800, 600);
    window.BuildSeries();
    window.ShowPeriod();
    QTemporaryDir dir;
    CFileSizeLimit::Write(dir.filePath(QStringLiteral("load.BMP")), "older picture");
    CFileSizeLimit::Write(dir.filePath(QStringLiteral("load.csv")), "older grid");
    {
        CFileSizeLimit full;
        window.SaveFiles(dir.filePath(QStringLiteral("load")));
    }
    EXPECT_EQ(CFileSizeLimit::Read(dir.filePath(QStringLiteral("load.BMP"))), "older picture");
    EXPECT_EQ(CFileSizeLimit::Read(dir.filePath(QStringLiteral("load.csv"))), "older grid");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].caption, QStringLiteral("错误"));
    EXPECT_TRUE(
        m_dialogs.MessageBoxes[0].message.endsWith(QStringLiteral("load.BMP：文件超过了系统允许的大小")))
        << m_dialogs.MessageBoxes[0].message.toStdString();
}

TEST(AnnualHourRangeTest, RangesWrapTheYearEndAndDatesNeverDrift)
{
    CAnnualHourRange range;
    range.Build(0, 0, 0, 11, 30, 23, 2026);
    ASSERT_EQ(range.PointCount(), 8760);
    EXPECT_EQ(range.Points().back().Date, QDate(2026, 12, 31));

    range.Build(11, 0, 0, 0, 30, 23, 2026);
    ASSERT_EQ(range.PointCount(), 1488);
    EXPECT_EQ(range.Points()[0].Hour, 8016);
    EXPECT_EQ(range.Points()[0].Date, QDate(2026, 12, 1));
    EXPECT_EQ(range.Points()[743].Hour, 8759);
    EXPECT_EQ(range.Points()[744].Hour, 0);
    EXPECT_EQ(range.Points()[744].Date, QDate(2027, 1, 1));
    EXPECT_EQ(range.Points().back().Hour, 743);
    EXPECT_LT(range.Points()[743].Msecs, range.Points()[744].Msecs);

    range.Build(6, 14, 13, 6, 14, 13, 2026);
    ASSERT_EQ(range.PointCount(), 1);
    EXPECT_EQ(range.Points()[0].Hour, (181 + 14) * 24 + 13);

    // A leap year: the data of 1 March (day 59) is dated 1 March, not 29 February.
    range.Build(1, 27, 0, 2, 0, 23, 2028);
    ASSERT_EQ(range.PointCount(), 48);
    EXPECT_EQ(range.Points()[24].Hour, 59 * 24);
    EXPECT_EQ(range.Points()[24].Date, QDate(2028, 3, 1));
    EXPECT_EQ(range.Points()[0].Date, QDate(2028, 2, 28));
}

TEST_F(LoadCurveWindows, AnnualChartDrawsTheTickedComponentsOverTheRange)
{
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("负荷%1").arg(i);
    const CLoadCurveList curves = MakeCurves(5, names, [](int c, int h) { return float(c + h); });
    TLoadChartForm form(curves);
    form.FillRangeCombos();
    EXPECT_EQ(form.cbb_eday->currentText(), QStringLiteral("31"));
    EXPECT_EQ(form.cbb_etime->currentText(), QStringLiteral("23:00"));
    form.DrawChart();
    // More components than palette colours: the palette starts again.
    ASSERT_EQ(form.cht1->series().size(), 300);
    EXPECT_EQ(static_cast<QLineSeries*>(form.cht1->series()[0])->count(), 8760);
    EXPECT_EQ(TLoadChartForm::SeriesColor(255), TLoadChartForm::SeriesColor(0));
    EXPECT_EQ(TLoadChartForm::SeriesColor(0), QColor(0x7C, 0xAE, 0x65)); // 6663804 as 0x00BBGGRR

    // Changing the end month puts the end day back to the 1st.
    form.cbb_emonth->setCurrentIndex(0);
    EXPECT_EQ(form.cbb_eday->currentIndex(), 0);
    form.cbb_smonth->setCurrentIndex(11);
    form.cbb_etime->setCurrentIndex(0);
    const CAnnualHourRange& range = form.BuildTimeRange(2026);
    EXPECT_EQ(range.PointCount(), 31 * 24 + 1);

    form.SetAllChecked(false);
    EXPECT_TRUE(form.cht1->series().isEmpty());
    EXPECT_FALSE(form.ChartView1->isVisibleTo(&form));
}

// The annual chart's "导出" replaced a workbook of the name chosen unasked: the question names the
// workbook the name gives (its own extension in place of the one typed), and "否" keeps it.
TEST_F(LoadCurveWindows, TheWorkbookExportOntoAWorkbookThereAsksNamingIt)
{
    const CLoadCurveList curves =
        MakeCurves(5, {QStringLiteral("负荷")}, [](int, int h) { return float(h); });
    TLoadChartForm form(curves);
    form.FillRangeCombos();
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("year.xlsx"));
    CFileSizeLimit::Write(workbook, "the workbook saved before");
    m_dialogs.FileAnswers = {dir.filePath(QStringLiteral("year.xls"))};
    m_dialogs.MessageBoxAnswers = {7};
    QTest::mouseClick(form.btn3, Qt::LeftButton);
    ASSERT_EQ(m_dialogs.MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].caption, QStringLiteral("文件已存在"));
    EXPECT_EQ(m_dialogs.MessageBoxes[0].message, QStringLiteral("文件已经存在，是否覆盖?\n") + workbook);
    EXPECT_EQ(m_dialogs.MessageBoxes[0].defaultButton, 2);
    EXPECT_EQ(CFileSizeLimit::Read(workbook), "the workbook saved before");
}

TEST_F(LoadCurveWindows, ExportWritesTheWorkbookAndKeepsItsPictureOutOfTheProgramFolder)
{
    CTestProgramFolder program;
    QStringList names;
    for (int i = 0; i < 11; ++i)
        names << QStringLiteral("负荷%1").arg(i);
    const CLoadCurveList curves = MakeCurves(5, names, [](int c, int h) { return float(c * 10000 + h); });
    TLoadChartForm form(curves);
    form.FillRangeCombos();
    form.cbb_emonth->setCurrentIndex(0); // 1 January 0:00 to 1 January 23:00
    form.cbb_etime->setCurrentIndex(23);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.xlsx"));
    // A temporary folder of this test alone, to see what the export leaves there.
    QTemporaryDir temp;
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    ASSERT_EQ(QDir::tempPath(), temp.path());
    const bool exported = form.Export(file);
    if (hadTemp)
        qputenv("TMPDIR", oldTemp);
    else
        qunsetenv("TMPDIR");
    ASSERT_TRUE(exported);
    EXPECT_GT(QFileInfo(file).size(), 0);
    // The picture passed through a file of its own, gone afterwards; no fixed name is used.
    EXPECT_FALSE(QFile::exists(program.File(QStringLiteral("temp~.bmp"))));
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The chart sheet holds the chart's picture.
    QFile workbook(file);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    const QByteArray bytes = workbook.readAll();
    EXPECT_TRUE(bytes.contains("xl/media/image1.png"));
    EXPECT_TRUE(bytes.contains("xl/drawings/drawing1.xml"));
}

// The annual chart of a daily run says how its loads count (a room's with its outdoor air, in the
// hours its scheme runs): above the chart, whole at either screen size, and on the workbook's
// picture sheet. A list that says nothing shows no note.
TEST_F(LoadCurveWindows, TheAnnualChartAndItsWorkbookSayHowTheirLoadsCount)
{
    CTestProgramFolder program;
    CLoadCurveList curves = MakeCurves(5, {QStringLiteral("总冷负荷(全热)")}, [](int, int h) { return float(h % 24); });
    const QStringList notes = {COperatingHourLoads::RuleNote(), QStringLiteral("运行方案“商场”中的房间只计其运行小时。")};
    for (const QString& note : notes)
        curves.AddNote(note);
    TLoadChartForm form(curves);
    form.FillRangeCombos();
    form.show();
    for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        form.DrawChart();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.NoteLabel->isVisible());
        EXPECT_EQ(form.NoteLabel->text(), notes.join(QLatin1Char('\n')));
        EXPECT_GE(form.NoteLabel->height(), form.NoteLabel->heightForWidth(form.NoteLabel->width()));
        EXPECT_TRUE(form.rect().contains(form.btn3->geometry()));
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.xlsx"));
    ASSERT_TRUE(form.Export(file));
    const SWorkbook book = ReadWorkbook(file);
    ASSERT_FALSE(book.cells.isEmpty());
    const QString picture = QStringList(book.cells.first().values()).join(QLatin1Char('\n'));
    for (const QString& note : notes)
        EXPECT_TRUE(picture.contains(note)) << note.toStdString() << " in " << picture.toStdString();

    const CLoadCurveList silent = MakeCurves(5, {QStringLiteral("总负荷(全热)")}, [](int, int) { return 1.0f; });
    const TLoadChartForm plain(silent);
    EXPECT_FALSE(plain.NoteLabel->isVisibleTo(&plain));
}

// Every component ticked: the legend under the chart names each one whole (it scrolls when long),
// and the exported picture holds the legend whole under its chart.
TEST_F(LoadCurveWindows, TheAnnualLegendNamesEveryTickedComponent)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << (i % 2 ? QStringLiteral("新风冷负荷%1(W)").arg(i) : QStringLiteral("内围护结构传热形成的冷负荷%1(W)").arg(i));
    const CLoadCurveList curves = MakeCurves(5, names, [](int c, int h) { return float(c * 100 + h % 24); });
    TLoadChartForm form(curves);
    form.show();
    form.resize(1366, 768);
    form.FillRangeCombos();
    form.DrawChart();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.cht1->legend()->isVisible());
    const CCurveLegend& legend = *form.Legend;
    ASSERT_EQ(legend.Entries().size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(legend.Entries()[i].Name, names[i]);
        EXPECT_EQ(legend.Entries()[i].Colour, TLoadChartForm::SeriesColor(i));
        const QRect name = legend.NameRect(i);
        EXPECT_GE(name.width(), legend.fontMetrics().horizontalAdvance(names[i])) << qPrintable(names[i]);
        EXPECT_TRUE(legend.rect().contains(name)) << qPrintable(names[i]);
    }
    EXPECT_GE(form.ChartView1->height(), 300) << "the legend leaves the chart its room";

    form.SetAllChecked(false);
    EXPECT_TRUE(form.Legend->Entries().isEmpty());
    EXPECT_FALSE(form.LegendScroll->isVisibleTo(&form));
}

// Where the pixels of a kind lie in a picture.
struct SPixelBox
{
    int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1, Count = 0;
    void Add(int x, int y)
    {
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
        ++Count;
    }
};

SPixelBox PixelsOf(const QImage& image, const std::function<bool(QRgb)>& kind, int fromY = 0, int toY = INT_MAX)
{
    SPixelBox box;
    for (int y = std::max(0, fromY); y < std::min(image.height(), toY); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (kind(line[x]))
                box.Add(x, y);
    }
    return box;
}

// A pixel of the colour: close to it and not a grey of the text's edges.
bool Near(QRgb a, QColor b)
{
    const int grey = std::max({qRed(a), qGreen(a), qBlue(a)}) - std::min({qRed(a), qGreen(a), qBlue(a)});
    return grey > 40 &&
           std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 45;
}

QImage WorkbookPicture(const QString& file)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/media/image1.png")});
    unzip.waitForFinished(60000);
    return QImage::fromData(unzip.readAllStandardOutput()).convertToFormat(QImage::Format_RGB32);
}

// A year of heat, moisture and air flow: "全选" draws each against an axis of its unit, and the
// exported picture holds, top to bottom, the title, the whole plot, the dates and the legend, each
// clear of the others.
TEST_F(LoadCurveWindows, TheExportedPictureHoldsTitlePlotDatesAndLegendApart)
{
    CTestProgramFolder program;
    const QStringList names = {QStringLiteral("总冷负荷(全热)"), QStringLiteral("夏季室内湿负荷(g/h)"),
                               QStringLiteral("夏季新风量(m^3/h)")};
    const CLoadCurveList curves = MakeCurves(5, names, [](int c, int h) {
        const double phase = h / 700.0 + c * 2.1;
        return float((c == 0 ? 20000 : c == 1 ? 900 : 3500) * (1.2 + std::sin(phase)));
    });
    TLoadChartForm form(curves);
    form.show();
    form.FillRangeCombos();
    form.DrawChart();
    QTest::mouseClick(form.btn2, Qt::LeftButton);
    ASSERT_TRUE(form.cht1->series().isEmpty());
    QTest::mouseClick(form.btn1, Qt::LeftButton);
    ASSERT_EQ(form.cht1->series().size(), 3);
    const QString units[] = {QStringLiteral("(W)"), QStringLiteral("(g/h)"), QStringLiteral("(m³/h)")};
    EXPECT_EQ(form.cht1->axes(Qt::Vertical).size(), 3);
    for (QAbstractSeries* series : form.cht1->series()) {
        const int row = names.indexOf(series->name());
        ASSERT_GE(row, 0);
        const QList<QAbstractAxis*> attached = series->attachedAxes();
        const auto value = std::find_if(attached.begin(), attached.end(),
                                        [](QAbstractAxis* axis) { return axis->orientation() == Qt::Vertical; });
        ASSERT_NE(value, attached.end());
        EXPECT_TRUE((*value)->titleText().endsWith(units[row])) << (*value)->titleText().toStdString();
        // Each axis spans its own curve: the highest value sits at the top of its axis.
        EXPECT_NEAR(static_cast<QValueAxis*>(*value)->max(),
                    *std::max_element(curves.Curve(row).Values.begin(), curves.Curve(row).Values.end()), 1.0);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.xlsx"));
    // Twice: a second picture is laid out as the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(form.Export(file));
        const QImage picture = WorkbookPicture(file);
        ASSERT_FALSE(picture.isNull());
        const int width = picture.width();

        // Each curve, and the line of its legend entry, the lowest pixels of its colour.
        SPixelBox plot, legend;
        for (int row = 0; row < names.size(); ++row) {
            const QColor colour = TLoadChartForm::SeriesColor(row);
            const SPixelBox all = PixelsOf(picture, [&](QRgb c) { return Near(c, colour); });
            ASSERT_GT(all.Count, 0) << row;
            const SPixelBox entry =
                PixelsOf(picture, [&](QRgb c) { return Near(c, colour); }, all.Bottom - 3);
            const SPixelBox curve = PixelsOf(picture, [&](QRgb c) { return Near(c, colour); }, 0, all.Bottom - 3);
            ASSERT_GT(curve.Count, 0) << row;
            EXPECT_LE(entry.Right - entry.Left, 25) << "a short legend line, not a curve";
            EXPECT_GT(curve.Right - curve.Left, width / 2) << "the curve runs over the year";
            plot.Add(curve.Left, curve.Top);
            plot.Add(curve.Right, curve.Bottom);
            legend.Add(entry.Left, entry.Top);
            legend.Add(entry.Right, entry.Bottom);
        }
        // The plot whole, with room for the value labels on the left and the axes on the right.
        EXPECT_GT(plot.Left, 30);
        EXPECT_LT(plot.Right, width - 60);
        EXPECT_GT(plot.Right, width / 2);

        const SPixelBox title =
            PixelsOf(picture, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; });
        ASSERT_GT(title.Count, 20) << "the title";
        EXPECT_LT(title.Bottom, plot.Top);
        EXPECT_NEAR((title.Left + title.Right) / 2.0, width / 2.0, width * 0.1);

        // The dates between the plot and the legend, from its left end to its right end.
        const auto dark = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 110; };
        const SPixelBox dates = PixelsOf(picture, dark, plot.Bottom + 2, legend.Top - 2);
        ASSERT_GT(dates.Count, 50) << "the date axis";
        EXPECT_LT(dates.Left, plot.Left + 40);
        EXPECT_GT(dates.Right, plot.Right - 40);
        EXPECT_GT(legend.Top, dates.Bottom) << "the legend under the dates, clear of the curves";
        EXPECT_LT(legend.Bottom, picture.height());
    }
}

// The components of a daily run with every element: "全选" draws them all, and the picture
// exported for January names each under the plot, its line in the curve's colour and its name
// beside it, below a title that names the room and the range.
TEST_F(LoadCurveWindows, TheExportedPictureNamesEveryCurveAndWhatIsCharted)
{
    CTestProgramFolder program;
    QStringList names = {QStringLiteral("总负荷(全热)"), QStringLiteral("总负荷(显热)"), QStringLiteral("室内负荷(全热)"),
                         QStringLiteral("室内负荷(显热)"), QStringLiteral("室内湿负荷(g/h)"), QStringLiteral("新风负荷"),
                         QStringLiteral("太阳辐射负荷"), QStringLiteral("围护负荷"), QStringLiteral("新风量(m^3/h)")};
    for (const char* element : {"人员", "照明", "电热设备", "电子设备", "电动设备", "食物", "水面蒸发", "空气渗透",
                                "外墙", "内墙", "外窗", "外门", "内窗", "内门", "屋顶", "天窗", "楼板", "玻璃屋顶",
                                "地板", "悬空地板", "闷顶", "缝墙", "地面", "地下室外墙", "玻璃幕墙"})
        names << QString::fromUtf8(element) + QStringLiteral("负荷");
    for (const char* element : {"人员", "电热设备", "电动设备", "食物", "水面蒸发", "空气渗透"})
        names << QString::fromUtf8(element) + QStringLiteral("湿负荷(g/h)");
    for (const char* element : {"外墙", "内墙", "屋顶"})
        names << QString::fromUtf8(element) + QStringLiteral("负荷(含门窗)");
    names << QStringLiteral("屋顶负荷(含天窗)") << QStringLiteral("人员负荷(全热)") << QStringLiteral("人员负荷(显热)");
    ASSERT_EQ(names.size(), 46);
    names << QStringLiteral("其它负荷");
    CLoadCurveList curves = MakeCurves(5, names, [](int c, int h) { return float((c + 1) * 50 * (1.2 + std::sin(h / 500.0 + c))); });
    curves.SetSubject(QStringLiteral("教学楼~二层~教室1"));
    TLoadChartForm form(curves);
    form.show();
    form.resize(1366, 768);
    form.FillRangeCombos();
    form.DrawChart();
    QTest::mouseClick(form.btn2, Qt::LeftButton);
    QTest::keyClicks(form.cbb_emonth, QStringLiteral("1"));
    QTest::keyClicks(form.cbb_eday, QStringLiteral("31"));
    QTest::mouseClick(form.btn1, Qt::LeftButton);
    ASSERT_EQ(form.cht1->series().size(), names.size());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.xlsx"));
    ASSERT_TRUE(form.Export(file));
    const QImage picture = WorkbookPicture(file);
    ASSERT_FALSE(picture.isNull());
    const QString title = QStringLiteral("<center>教学楼~二层~教室1 负荷数据<br>1/1 0:00 至 1/31 23:00</center>");
    EXPECT_EQ(form.cht2->title(), title);
    EXPECT_EQ(form.cht1->title(), title);
    // Both lines of the title, blue, at the top.
    const SPixelBox blue =
        PixelsOf(picture, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }, 0, 100);
    ASSERT_GT(blue.Count, 20);
    EXPECT_GT(blue.Bottom - blue.Top, 30) << "two lines " << blue.Top << " " << blue.Bottom;

    // The window's legend laid out at the picture's width fills its foot.
    CCurveLegend legend;
    legend.setFont(form.Legend->font());
    legend.SetEntries(form.Legend->Entries());
    legend.resize(picture.width(), legend.heightForWidth(picture.width()));
    const int top = picture.height() - legend.height();
    EXPECT_GT(top, 500) << "the chart keeps its room";
    const SPixelBox curve = PixelsOf(picture, [](QRgb c) { return Near(c, TLoadChartForm::SeriesColor(0)); }, 0, top);
    EXPECT_GT(curve.Right - curve.Left, picture.width() / 2) << "the first curve over January, above the legend";
    const auto dark = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 110; };
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QRect entry = legend.EntryRect(i).translated(0, top);
        const QRect name = legend.NameRect(i).translated(0, top);
        ASSERT_LE(entry.bottom(), picture.height());
        ASSERT_LT(name.left() + legend.fontMetrics().horizontalAdvance(names[i]), picture.width());
        // Its line in its colour, then its name written to its end.
        const QColor colour = TLoadChartForm::SeriesColor(i);
        SPixelBox line, text;
        for (int y = entry.top(); y <= entry.bottom(); ++y)
            for (int x = entry.left() - 2; x < name.left() + legend.fontMetrics().horizontalAdvance(names[i]); ++x)
                if (x < name.left() && Near(picture.pixel(x, y), colour))
                    line.Add(x, y);
                else if (x >= name.left() && dark(picture.pixel(x, y)))
                    text.Add(x, y);
        EXPECT_GT(line.Right - line.Left, 12) << "its line";
        EXPECT_GT(text.Count, 10) << "its name";
        EXPECT_GT(text.Right, name.left() + legend.fontMetrics().horizontalAdvance(names[i]) * 3 / 4) << "whole";
    }
}

// One day is read by its hours under the plot, the year by its dates: those of the run's own year
// (365 days, 1 January a Sunday), which name no calendar year, so that a date charted is the
// weekday the run took it for (5 July a Wednesday), also past the year's end.
TEST_F(LoadCurveWindows, AShortRangeShowsItsHoursOnTheDateAxis)
{
    const CLoadCurveList curves = MakeCurves(5, {QStringLiteral("总冷负荷(全热)")}, [](int, int h) { return float(h % 24); });
    TLoadChartForm form(curves);
    form.resize(1366, 768);
    form.FillRangeCombos();
    form.DrawChart();
    form.show();
    const auto dateLabels = [&form] {
        QCoreApplication::processEvents();
        return SceneTexts(*form.ChartView1).filter(QRegularExpression(QStringLiteral("^\\d+/\\d+")));
    };
    QStringList labels = dateLabels();
    EXPECT_GE(labels.size(), 3) << SceneTexts(*form.ChartView1).join(QLatin1Char(' ')).toStdString();
    for (const QString& label : labels)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}/\\d{1,2}$")).match(label).hasMatch())
            << label.toStdString();
    for (const CAnnualHourRange::SPoint& point : form.BuildTimeRange().Points()) {
        if (point.HourOfDay == 0) {
            ASSERT_EQ(point.Date.dayOfWeek(), CRunTimeCalendar::WeekdayOfDay(point.Hour / 24)) << point.Hour / 24;
        }
    }
    EXPECT_EQ(form.BuildTimeRange().Points()[(185 * 24)].Date.dayOfWeek(), Qt::Wednesday);
    EXPECT_FALSE(form.cht1->title().contains(QString::number(QDate::currentDate().year())))
        << form.cht1->title().toStdString();

    QTest::keyClicks(form.cbb_smonth, QStringLiteral("7"));
    QTest::keyClicks(form.cbb_emonth, QStringLiteral("7")); // 7/1 0:00 to 7/1 23:00
    ASSERT_EQ(form.BuildTimeRange().PointCount(), 24);
    labels = dateLabels();
    ASSERT_GE(labels.size(), 5) << labels.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(labels.removeDuplicates(), 0) << labels.join(QLatin1Char(' ')).toStdString();
    for (const QString& label : labels)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^7/[12] \\d{1,2}:00$")).match(label).hasMatch())
            << label.toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("7/1 0:00")));
    EXPECT_TRUE(labels.contains(QStringLiteral("7/1 12:00")));
}

// Start and end chosen by key: a change that would put the end before the start in the same month
// moves the end to the month's last day, whichever of the two was changed; only an end month
// before the start month runs the range on into the next year.
TEST_F(LoadCurveWindows, ChangingTheEndMonthOrTheStartWrapsTheRangeOnlyForAnEarlierEndMonth)
{
    const CLoadCurveList curves = MakeCurves(5, {QStringLiteral("总冷负荷(全热)")}, [](int, int h) { return float(h); });
    using Box = QComboBox * TLoadChartForm::*;
    const Box smonth = &TLoadChartForm::cbb_smonth, sday = &TLoadChartForm::cbb_sday;
    const Box stime = &TLoadChartForm::cbb_stime, emonth = &TLoadChartForm::cbb_emonth;
    const Box eday = &TLoadChartForm::cbb_eday, etime = &TLoadChartForm::cbb_etime;
    const struct
    {
        const char* name;
        std::vector<std::pair<Box, const char*>> keys; // typed into the lists in this order
        QDate first;
        int firstHour;
        QDate last;
        int lastHour;
    } cases[] = {
        {"end month to the start's", {{smonth, "7"}, {sday, "20"}, {emonth, "7"}}, {2026, 7, 20}, 0, {2026, 7, 31}, 23},
        {"end month after", {{smonth, "7"}, {sday, "20"}, {emonth, "8"}}, {2026, 7, 20}, 0, {2026, 8, 1}, 23},
        {"end month before", {{smonth, "7"}, {sday, "20"}, {emonth, "6"}}, {2026, 7, 20}, 0, {2027, 6, 1}, 23},
        {"start day past the end", {{emonth, "7"}, {smonth, "7"}, {sday, "20"}}, {2026, 7, 20}, 0, {2026, 7, 31}, 23},
        {"start month to the end's",
         {{emonth, "7"}, {etime, "2:00"}, {stime, "5:00"}, {smonth, "7"}},
         {2026, 7, 1}, 5, {2026, 7, 31}, 2},
        {"December to January", {{emonth, "1"}, {eday, "31"}, {smonth, "12"}}, {2026, 12, 1}, 0, {2027, 1, 31}, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadChartForm form(curves);
        form.show();
        form.FillRangeCombos();
        form.DrawChart();
        for (const auto& [box, text] : c.keys) {
            QTest::keyClicks(form.*box, QString::fromLatin1(text));
            ASSERT_EQ((form.*box)->currentText(), QString::fromLatin1(text));
        }
        const CAnnualHourRange& range = form.BuildTimeRange(2026);
        ASSERT_GT(range.PointCount(), 0);
        EXPECT_EQ(range.Points().front().Date, c.first);
        EXPECT_EQ(range.Points().front().HourOfDay, c.firstHour);
        EXPECT_EQ(range.Points().back().Date, c.last);
        EXPECT_EQ(range.Points().back().HourOfDay, c.lastHour);
    }
}

// The tick box of a row of the list, where a hand clicks it.
QPoint CheckBoxOf(QListWidget& list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(list.item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = list.item(row)->text();
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

// Heat, moisture and air flow of a year, chosen every way a hand chooses them: "全不选" and "全选",
// single ticks (an axis moving to the left when the quantities before it go, and back), a range
// changed by key. After each, one axis per quantity: none drawn twice, none of an unticked
// quantity left standing.
TEST_F(LoadCurveWindows, EveryWayOfChoosingCurvesLeavesOneAxisPerQuantity)
{
    const QStringList names = {QStringLiteral("总冷负荷(全热)"), QStringLiteral("夏季室内湿负荷(g/h)"),
                               QStringLiteral("夏季新风量(m^3/h)")};
    const QString heat = QStringLiteral("负荷(W)"), moisture = QStringLiteral("湿负荷(g/h)"),
                  air = QStringLiteral("风量(m³/h)");
    const QString axisOf[] = {heat, moisture, air};
    const CLoadCurveList curves =
        MakeCurves(5, names, [](int c, int h) { return float((c == 0 ? 20000 : c == 1 ? 900 : 3500) + h % 24); });
    TLoadChartForm form(curves);
    form.resize(1366, 768);
    form.FillRangeCombos();
    form.DrawChart();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto click = [](QWidget* widget) { return [widget] { QTest::mouseClick(widget, Qt::LeftButton); }; };
    const auto tick = [&form](int row) {
        return [&form, row] { QTest::mouseClick(form.chklst1->viewport(), Qt::LeftButton, {}, CheckBoxOf(*form.chklst1, row)); };
    };
    const struct
    {
        const char* step;
        std::function<void()> hand;
        QStringList titles; // drawn, from left to right
    } steps[] = {
        {"as opened", [] {}, {heat, moisture, air}},
        {"全不选", click(form.btn2), {}},
        {"全选", click(form.btn1), {heat, moisture, air}},
        {"heat unticked", tick(0), {moisture, air}},
        {"heat ticked again", tick(0), {heat, moisture, air}},
        {"moisture unticked", tick(1), {heat, air}},
        {"end month 7", [&form] { QTest::keyClicks(form.cbb_emonth, QStringLiteral("7")); }, {heat, air}},
        {"全不选 again", click(form.btn2), {}},
        {"moisture ticked alone", tick(1), {moisture}},
        {"全选 again", click(form.btn1), {heat, moisture, air}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.hand();
        QCoreApplication::processEvents();
        ASSERT_EQ(form.ChartView1->isVisible(), !step.titles.isEmpty());
        ExpectEachQuantityReadOnce(*form.cht1, *form.ChartView1, step.titles);
        for (QAbstractSeries* series : form.cht1->series()) {
            const QValueAxis* axis = ValueAxisOf(*series);
            ASSERT_NE(axis, nullptr) << series->name().toStdString();
            EXPECT_EQ(axis->titleText(), axisOf[names.indexOf(series->name())]) << series->name().toStdString();
        }
    }
}

} // namespace
