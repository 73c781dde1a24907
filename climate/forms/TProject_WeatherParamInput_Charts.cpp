// The hourly weather page and the weather report of the project weather form.
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CWeatherDailyStatistics.h"
#include "climate/forms/TProject_WeatherParamInput.h"

#include "model/NameTables.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "report/engine/CQORReport.h"
#include "widgets/TBMPButton.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QTabBar>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
const char* const kTabs[6] = {"逐时干球温度℃-h",
                              "逐时湿球温度℃-h",
                              "逐时水平面上总太阳辐射强度W/m2-h",
                              "日平均干球温度℃-d",
                              "日平均水平面上总太阳辐射强度W/m2-d",
                              "日出和日落时间h-d"};

QComboBox* MonthList(int chosen, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int m = 1; m <= 12; ++m)
        box->addItem(QStringLiteral("%1月").arg(m));
    box->setCurrentIndex(chosen);
    return box;
}

void FillDays(QComboBox* days, int month, bool last)
{
    days->clear();
    for (int d = 1; d <= DaysOfMonth(qMax(0, month)); ++d)
        days->addItem(QStringLiteral("%1日").arg(d));
    days->setCurrentIndex(last ? days->count() - 1 : 0);
}
} // namespace

QWidget* TProject_WeatherParamInput::BuildChartPage()
{
    auto* page = new QWidget;
    cbb1 = MonthList(0, page);
    cbb3 = new QComboBox(page);
    cbb2 = MonthList(11, page);
    cbb4 = new QComboBox(page);
    btn1 = new TBMPButton(QStringLiteral("刷新"), page);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("从"), page));
    range->addWidget(cbb1);
    range->addWidget(cbb3);
    range->addSpacing(12);
    range->addWidget(new QLabel(QStringLiteral("到"), page));
    range->addWidget(cbb2);
    range->addWidget(cbb4);
    range->addSpacing(12);
    range->addWidget(btn1);
    range->addStretch(1);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    Series1 = new QLineSeries(chart);
    Series1->setPen(QPen(Qt::red, 1));
    Series2 = new QLineSeries(chart);
    Series2->setPen(QPen(Qt::darkGreen, 1));
    chart->addSeries(Series1);
    chart->addSeries(Series2);
    m_axisX = new QValueAxis(chart);
    m_axisY = new QValueAxis(chart);
    m_axisX->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    for (QLineSeries* series : {Series1, Series2}) {
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }
    Chart1 = new QChartView(chart, page);
    Chart1->setRenderHint(QPainter::Antialiasing);

    TabSet1 = new QTabBar(page);
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setExpanding(false);
    for (const char* tab : kTabs)
        TabSet1->addTab(QString::fromUtf8(tab));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(range);
    layout->addWidget(Chart1, 1);
    layout->addWidget(TabSet1);

    connect(cbb1, &QComboBox::currentIndexChanged, this, &TProject_WeatherParamInput::cbb1Change);
    connect(cbb2, &QComboBox::currentIndexChanged, this, &TProject_WeatherParamInput::cbb2Change);
    connect(btn1, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::btn1Click);
    connect(TabSet1, &QTabBar::currentChanged, this, &TProject_WeatherParamInput::TabSet1Change);
    return page;
}

void TProject_WeatherParamInput::cbb1Change()
{
    FillDays(cbb3, cbb1->currentIndex(), false);
}

void TProject_WeatherParamInput::cbb2Change()
{
    FillDays(cbb4, cbb2->currentIndex(), true);
}

void TProject_WeatherParamInput::TabSheet4Show()
{
    cbb1Change();
    cbb2Change();
    TabSet1Change(TabSet1->currentIndex());
}

void TProject_WeatherParamInput::btn1Click()
{
    TabSet1Change(TabSet1->currentIndex());
}

void TProject_WeatherParamInput::TabSet1Change(int tab)
{
    Series1->clear();
    Series2->clear();
    const int first = MonthFirstDay(qMax(0, cbb1->currentIndex())) + qMax(0, cbb3->currentIndex());
    const int end = MonthFirstDay(qMax(0, cbb2->currentIndex())) + qMax(0, cbb4->currentIndex()) + 1;
    DrawChart(first < end ? tab : -1);
    if (first >= end)
        return;

    CLIB_WeatherParameter& weather = Weather();
    // Without the hourly year every hourly and daily curve would be a flat 0: the chart says so.
    const bool fromHours = tab >= 0 && tab <= 4;
    if (fromHours && !weather.HourlyBlob.isEmpty())
        weather.Load8760hData();
    Chart1->chart()->setTitle(!fromHours || weather.HourlyDataLoaded
                                  ? QString()
                                  : weather.HourlyBlob.isEmpty()
                                        ? QStringLiteral("没有8760h逐时气象数据：请在“气象参数”页用“...”载入.qsw或EPW文件")
                                        : QStringLiteral("8760h逐时气象数据有误，不能显示"));
    // An empty chart shows no scale: whole-number labels of 0 to 1 would read "0 0 0 0 1". The
    // labels keep their room, unseen: an axis without them leaves its title none, and elides it.
    const bool empty = fromHours && !weather.HourlyDataLoaded;
    for (QValueAxis* axis : {m_axisX, m_axisY}) {
        QColor labels = axis->labelsColor();
        labels.setAlpha(empty ? 0 : 255);
        axis->setLabelsColor(labels);
    }
    if (empty) {
        m_axisX->setRange(0, 1);
        m_axisY->setRange(0, 1);
        return;
    }
    QList<QPointF> points1, points2;
    auto hourly = [&](int column) {
        for (int h = 24 * first; h < 24 * end; ++h)
            points1.append(QPointF(points1.size(), weather.HourlyData[h][column]));
    };
    switch (tab) {
    case 0:
        hourly(3);
        break;
    case 1:
        hourly(4);
        break;
    case 2:
        hourly(5);
        break;
    case 3:
        for (int d = first; d < end; ++d)
            points1.append(QPointF(points1.size(), weather.DailyMeanDryBulb[d]));
        break;
    case 4:
        hourly(6);
        break;
    case 5:
        weather.CalcSunriseSunset();
        for (int d = first; d < end; ++d) {
            points1.append(QPointF(points1.size(), weather.SunriseTime[d]));
            points2.append(QPointF(points2.size(), weather.SunsetTime[d]));
        }
        break;
    default:
        return;
    }
    Series1->replace(points1);
    Series2->replace(points2);

    double low = 0, high = 1;
    bool any = false;
    for (const QList<QPointF>* points : {&points1, &points2})
        for (const QPointF& p : *points) {
            low = any ? qMin(low, p.y()) : p.y();
            high = any ? qMax(high, p.y()) : p.y();
            any = true;
        }
    if (high - low < 1e-6)
        high = low + 1;
    m_axisX->setRange(0, qMax<qsizetype>(1, points1.size() - 1));
    m_axisY->setRange(low, high);
    m_axisY->applyNiceNumbers();
}

void TProject_WeatherParamInput::DrawChart(int tab)
{
    // The library gives sunrise and sunset in apparent solar time, which differs from the clock
    // by the longitude's offset within the time zone.
    const bool daily = tab == 3 || tab == 4 || tab == 5;
    m_axisX->setTitleText(tab < 0             ? QString()
                          : daily && tab != 4 ? QStringLiteral("日")
                                              : QStringLiteral("小时"));
    if (tab == 5)
        m_axisY->setTitleText(QStringLiteral("日出和日落时间 h（真太阳时）"));
    else
        m_axisY->setTitleText(tab < 0 ? QString()
                                      : QString::fromUtf8(kTabs[tab]).section(QLatin1Char('-'), 0, 0));
}

void TProject_WeatherParamInput::BMPButton4Click()
{
    // The report reads the hourly data as the form shows them; no copy of them goes through a file.
    std::vector<CWeatherDailyStatistics::SDay> days;
    const QString problem = CWeatherDailyStatistics::Read(m_hourly.Data, days);
    if (!problem.isEmpty()) {
        CTool::Current().ShowMessageBox(QStringLiteral("注意"),
                                        QStringLiteral("不能生成气象报告：\n%1").arg(problem), 6, 0);
        return;
    }

    CQORReport report;
    report.LoadReportTemplate(CProgramFolder::Resolve(QStringLiteral("lib\\Report\\weatherdata.grf")));
    for (const char* field : {"Month", "day", "averageDB", "averageWB", "maxDB", "maxWB", "minDB", "minWB"})
        report.AddReportField(QString::fromLatin1(field));
    int row = 0;
    for (const CWeatherDailyStatistics::SDay& day : days) {
        report.SetReportCellInt(row, 0, day.Month);
        report.SetReportCellInt(row, 1, day.Day);
        report.SetReportCellFormat(row, 2, day.DryBulb.Mean, "%.2f");
        report.SetReportCellFormat(row, 3, day.WetBulb.Mean, "%.2f");
        report.SetReportCellFormat(row, 4, day.DryBulb.Max, "%.2f");
        report.SetReportCellFormat(row, 5, day.WetBulb.Max, "%.2f");
        report.SetReportCellFormat(row, 6, day.DryBulb.Min, "%.2f");
        report.SetReportCellFormat(row, 7, day.WetBulb.Min, "%.2f");
        ++row;
    }
    report.PreviewReport();
}
