#pragma once
#include "report/CAnnualHourRange.h"

#include "platform/ui/TProgramDialog.h"
#include <vector>

class CCurveLegend;
class CLoadCurveList;
class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QGraphicsScene;
class QImage;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QValueAxis;

// "负荷曲线图" of the daily cooling calculation: every component of the list over the 8760 hours
// of the year, the ticked ones drawn between a start and an end month, day and hour (a range may
// run over the year's end), with dates on the horizontal axis; "导出" writes the picture and the
// hourly values of the ticked components to a workbook through the report engine. The list must
// outlive the window.
class TLoadChartForm : public TProgramDialog
{
public:
    explicit TLoadChartForm(const CLoadCurveList& curves, QWidget* parent = nullptr);
    ~TLoadChartForm() override;

    // The month, day and hour choices: 1 January 0:00 to 31 December 23:00.
    void FillRangeCombos();
    // Days 1..n of the month in the list, the 1st chosen.
    static void FillDayCombo(int month, QComboBox& list);
    // Redraws the ticked components over the chosen range into the chart (cht1 when null), heat,
    // moisture and air flow each against a value axis of its unit.
    void DrawChart(QChart* chart = nullptr);
    // Hours of the chosen range (BuildTimeRange); dated from the year given, by default a year of
    // the run's own calendar (CRunTimeCalendar::DatedYear), which the chart's labels do not name.
    const CAnnualHourRange& BuildTimeRange(int year = 0);
    // Writes the workbook to the file: the chart's picture page, then pages of ten components.
    // The picture passes through a private temporary file, removed afterwards. False when it
    // could not be written (the user was told).
    bool Export(const QString& fileName);
    // "导出": the workbook to the chosen file, then opened with the desktop's program for it (the
    // user is told when there is none).
    void btn3Click();
    void SetAllChecked(bool checked);

    // Colour of check-list item i; items past the 255 of the palette start it again.
    static QColor SeriesColor(int index);

    QListWidget* chklst1 = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QPushButton* btn3 = nullptr;
    QComboBox* cbb_smonth = nullptr;
    QComboBox* cbb_sday = nullptr;
    QComboBox* cbb_stime = nullptr;
    QComboBox* cbb_emonth = nullptr;
    QComboBox* cbb_eday = nullptr;
    QComboBox* cbb_etime = nullptr;
    QChart* cht1 = nullptr;
    QChartView* ChartView1 = nullptr;
    // The drawn components by name under the chart (the chart's own legend cuts names short when
    // many are ticked); the exported picture takes it whole.
    CCurveLegend* Legend = nullptr;
    QScrollArea* LegendScroll = nullptr;
    // What the figures are (the list's notes: how a sum counts, which hours), above the chart and
    // on the workbook's picture page; hidden when the list has none.
    QLabel* NoteLabel = nullptr;
    // The exported picture's drawing surface, never shown: laid out in a scene of its own at the
    // picture's size.
    QChart* cht2 = nullptr;

private:
    void SetUpChart(QChart& chart);
    // After the start or the end month changed: an end before a start in the same month moves to
    // the month's last day (and hour), so that the range stays within the year. Only an end in
    // an earlier month than the start runs the range on into the next year.
    void KeepEndAfterStart();
    // "负荷数据" with the node's name, then the first and the last hour of the range (HTML).
    QString Title() const;
    // The range on the date axis: a range of a few days labelled by date and hour on whole hours,
    // a longer one by its dates.
    void SetDateAxis(QDateTimeAxis& axis) const;
    void UpdateLegend(const std::vector<int>& ticked);
    // The chart of the export at that size with the whole legend under it.
    QImage ExportPicture(int width, int height);
    const CLoadCurveList& m_curves;
    QGraphicsScene* m_exportScene = nullptr;
    CAnnualHourRange m_range;
    bool m_filling = false;
};
