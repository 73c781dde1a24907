#include "report/forms/TLoadChartForm.h"

#include "calc/CLoadCurveList.h"
#include "calc/CRunTimeCalendar.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "report/engine/CQORReport.h"
#include "report/forms/CCurveLegend.h"
#include "report/forms/CUnitValueAxes.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryFile>
#include <QUrl>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kPaletteSize = 255;
constexpr int kColumnsPerPage = 10;

// The palette in 0x00BBGGRR: its first ten and its last entry are fixed, the rest spread over
// the hue circle so that neighbours differ.
const std::vector<QColor>& Palette()
{
    static const std::vector<QColor> palette = [] {
        const unsigned fixed[] = {6663804, 14983894, 2419436, 1908666, 9372365, 16614800, 8646822, 3112810, 8120468,
                                  8199598};
        const auto fromBgr = [](unsigned bgr) {
            return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                          static_cast<int>((bgr >> 16) & 0xFF));
        };
        std::vector<QColor> colors;
        for (unsigned bgr : fixed)
            colors.push_back(fromBgr(bgr));
        for (int i = 10; i < kPaletteSize - 1; ++i)
            colors.push_back(QColor::fromHsv((i * 137) % 360, 150 + (i * 53) % 106, 110 + (i * 29) % 120));
        colors.push_back(fromBgr(11460089));
        return colors;
    }();
    return palette;
}

constexpr qint64 kHourMsecs = 3600 * 1000;
// At most this many steps between the labels of a short range, so that they read apart.
constexpr qint64 kMostDateSteps = 8;

// Ticked items of the list in order, with their palette index.
std::vector<int> TickedRows(const QListWidget& list)
{
    std::vector<int> rows;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            rows.push_back(row);
    return rows;
}
} // namespace

QColor TLoadChartForm::SeriesColor(int index)
{
    return Palette()[static_cast<size_t>(index % kPaletteSize)];
}

TLoadChartForm::TLoadChartForm(const CLoadCurveList& curves, QWidget* parent) : TProgramDialog(parent, NoCancel), m_curves(curves)
{
    setObjectName(QStringLiteral("TLoadChartForm"));
    setWindowTitle(QStringLiteral("负荷曲线图"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1065, 638);
    setStyleSheet(QStringLiteral("TLoadChartForm { background: #E3ECEE; }"));

    auto* options = new QGroupBox(QStringLiteral("负荷选项"), this);
    chklst1 = new QListWidget(options);
    btn1 = new QPushButton(QStringLiteral("全选"), options);
    btn2 = new QPushButton(QStringLiteral("全不选"), options);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(chklst1);
    auto* tickButtons = new QHBoxLayout;
    tickButtons->addWidget(btn1);
    tickButtons->addWidget(btn2);
    optionLayout->addLayout(tickButtons);

    auto* times = new QGroupBox(QStringLiteral("时间选项"), this);
    auto* timeLayout = new QGridLayout(times);
    const auto combo = [times](const char* name) {
        auto* box = new QComboBox(times);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cbb_smonth = combo("cbb_smonth");
    cbb_sday = combo("cbb_sday");
    cbb_stime = combo("cbb_stime");
    cbb_emonth = combo("cbb_emonth");
    cbb_eday = combo("cbb_eday");
    cbb_etime = combo("cbb_etime");
    timeLayout->addWidget(new QLabel(QStringLiteral("起始时间"), times), 0, 0, 1, 3);
    timeLayout->addWidget(cbb_smonth, 1, 0);
    timeLayout->addWidget(cbb_sday, 1, 1);
    timeLayout->addWidget(cbb_stime, 1, 2);
    timeLayout->addWidget(new QLabel(QStringLiteral("终止时间"), times), 2, 0, 1, 3);
    timeLayout->addWidget(cbb_emonth, 3, 0);
    timeLayout->addWidget(cbb_eday, 3, 1);
    timeLayout->addWidget(cbb_etime, 3, 2);
    btn3 = new QPushButton(QStringLiteral("导出"), this);

    auto* side = new QVBoxLayout;
    side->addWidget(options, 1);
    side->addWidget(times);
    side->addWidget(btn3);

    cht1 = new QChart();
    SetUpChart(*cht1);
    ChartView1 = new QChartView(cht1, this);
    m_exportScene = new QGraphicsScene(this);
    // Without an index the picture finds every item where the last layout put it, not where the
    // index, brought up to date only by a later event, last saw it.
    m_exportScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    cht2 = new QChart();
    SetUpChart(*cht2);
    m_exportScene->addItem(cht2);
    Legend = new CCurveLegend;
    LegendScroll = Legend->InScrollArea(this);
    NoteLabel = new QLabel(curves.Notes().join(QLatin1Char('\n')), this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    NoteLabel->setVisible(!curves.Notes().isEmpty());
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(0);
    chartColumn->addWidget(NoteLabel);
    chartColumn->addWidget(ChartView1, 3);
    chartColumn->addWidget(LegendScroll, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(chartColumn, 1);

    for (int i = 0; i < curves.Count(); ++i) {
        auto* item = new QListWidgetItem(curves.Curve(i).Name, chklst1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    connect(chklst1, &QListWidget::itemChanged, this, [this] { DrawChart(); });
    connect(btn1, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(btn2, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    connect(cbb_smonth, &QComboBox::currentIndexChanged, this, [this](int month) {
        if (m_filling)
            return;
        FillDayCombo(month, *cbb_sday);
        KeepEndAfterStart();
        DrawChart();
    });
    connect(cbb_emonth, &QComboBox::currentIndexChanged, this, [this](int month) {
        if (m_filling)
            return;
        FillDayCombo(month, *cbb_eday);
        KeepEndAfterStart();
        DrawChart();
    });
    for (QComboBox* box : {cbb_sday, cbb_stime})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (m_filling)
                return;
            KeepEndAfterStart();
            DrawChart();
        });
    for (QComboBox* box : {cbb_eday, cbb_etime})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                DrawChart();
        });
}

TLoadChartForm::~TLoadChartForm() = default;

void TLoadChartForm::SetUpChart(QChart& chart)
{
    chart.setTitle(QStringLiteral("负荷数据"));
    QFont font(QStringLiteral("黑体"));
    font.setPixelSize(19);
    chart.setTitleFont(font);
    chart.setTitleBrush(QBrush(Qt::blue));
    chart.legend()->hide();
    chart.setBackgroundBrush(Qt::white);
    CCurveLegend::GroupThousands(chart);
    auto* x = new QDateTimeAxis(&chart);
    x->setFormat(QStringLiteral("M/d"));
    x->setTitleText(QStringLiteral("发生时间"));
    chart.addAxis(x, Qt::AlignBottom);
}

void TLoadChartForm::FillDayCombo(int month, QComboBox& list)
{
    const QSignalBlocker blocker(list);
    list.clear();
    for (int day = 1; day <= CAnnualHourRange::MonthDays(month); ++day)
        list.addItem(QString::number(day));
    list.setCurrentIndex(0);
}

void TLoadChartForm::FillRangeCombos()
{
    m_filling = true;
    for (QComboBox* box : {cbb_smonth, cbb_emonth}) {
        box->clear();
        for (int month = 1; month <= 12; ++month)
            box->addItem(QString::number(month));
    }
    for (QComboBox* box : {cbb_stime, cbb_etime}) {
        box->clear();
        for (int hour = 0; hour < 24; ++hour)
            box->addItem(QStringLiteral("%1:00").arg(hour));
    }
    cbb_smonth->setCurrentIndex(0);
    FillDayCombo(0, *cbb_sday);
    cbb_emonth->setCurrentIndex(11);
    FillDayCombo(11, *cbb_eday);
    cbb_eday->setCurrentIndex(30);
    cbb_stime->setCurrentIndex(0);
    cbb_etime->setCurrentIndex(23);
    m_filling = false;
}

void TLoadChartForm::KeepEndAfterStart()
{
    // A start moved past the end of its month, or the end day back at the 1st, would put the end
    // before the start, and the range would silently run on to that day of the next year.
    if (cbb_emonth->currentIndex() != cbb_smonth->currentIndex())
        return;
    const auto endHour = [this] {
        return CAnnualHourRange::HourOfYear(cbb_emonth->currentIndex(), cbb_eday->currentIndex(),
                                            cbb_etime->currentIndex());
    };
    const int start =
        CAnnualHourRange::HourOfYear(cbb_smonth->currentIndex(), cbb_sday->currentIndex(), cbb_stime->currentIndex());
    if (endHour() >= start)
        return;
    const QSignalBlocker dayBlocker(cbb_eday);
    cbb_eday->setCurrentIndex(cbb_eday->count() - 1);
    if (endHour() < start) {
        const QSignalBlocker hourBlocker(cbb_etime);
        cbb_etime->setCurrentIndex(cbb_etime->count() - 1);
    }
}

const CAnnualHourRange& TLoadChartForm::BuildTimeRange(int year)
{
    m_range.Build(cbb_smonth->currentIndex(), cbb_sday->currentIndex(), cbb_stime->currentIndex(),
                  cbb_emonth->currentIndex(), cbb_eday->currentIndex(), cbb_etime->currentIndex(),
                  year > 0 ? year : CRunTimeCalendar::DatedYear);
    return m_range;
}

void TLoadChartForm::DrawChart(QChart* chart)
{
    BuildTimeRange();
    QChart& target = chart ? *chart : *cht1;
    QAbstractAxis* x = target.axes(Qt::Horizontal).value(0);
    const std::vector<CAnnualHourRange::SPoint>& points = m_range.Points();
    const std::vector<int> ticked = TickedRows(*chklst1);

    QStringList names;
    for (int row : ticked)
        names << chklst1->item(row)->text();
    const QHash<QString, QValueAxis*> axes = CUnitValueAxes::Arrange(target, CUnitValueAxes::UnitsOf(names));

    // The series of items still ticked stay and take their new points in one replace; the chart
    // then lays each out once instead of once per point.
    QHash<int, QLineSeries*> kept;
    for (QAbstractSeries* series : target.series()) {
        const int row = series->property("row").toInt();
        if (std::find(ticked.begin(), ticked.end(), row) != ticked.end() && !kept.contains(row)) {
            kept.insert(row, static_cast<QLineSeries*>(series));
        } else {
            target.removeSeries(series);
            delete series;
        }
    }
    // The value range of each unit, 0 always inside.
    QHash<QString, std::pair<float, float>> ranges;
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (int row : ticked) {
        const QString name = chklst1->item(row)->text();
        const int curve = m_curves.Find(name);
        if (curve < 0)
            continue;
        const QString unit = CUnitValueAxes::UnitOf(name);
        std::pair<float, float>& range = ranges[unit];
        const std::vector<float>& values = m_curves.Curve(curve).Values;
        line.clear();
        for (const CAnnualHourRange::SPoint& point : points) {
            const float value = values[static_cast<size_t>(point.Hour)];
            range.first = std::min(range.first, value);
            range.second = std::max(range.second, value);
            line.append(QPointF(static_cast<qreal>(point.Msecs), value));
        }
        QLineSeries* series = kept.value(row);
        if (!series) {
            series = new QLineSeries(&target);
            series->setProperty("row", row);
            if (!name.isEmpty())
                series->setName(name);
            series->setColor(SeriesColor(row));
            series->replace(line);
            target.addSeries(series);
            series->attachAxis(x);
        } else {
            series->replace(line);
        }
        // A kept series loses its axis when the axis changes sides.
        CUnitValueAxes::Attach(*series, *axes.value(unit));
    }
    target.setTitle(Title());
    SetDateAxis(static_cast<QDateTimeAxis&>(*x));
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        const auto [low, high] = it.value();
        const float top = high > low ? high : low + 1;
        QValueAxis* axis = axes.value(it.key());
        axis->setRange(low, top);
        // Whole numbers would read alike on a small span ("0, 0, 1, 1, 1").
        axis->setLabelFormat(top - low >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    }
    ChartView1->setVisible(!ticked.empty());
    UpdateLegend(ticked);
}

QString TLoadChartForm::Title() const
{
    // What is charted, the node and the stretch of the year, so that an exported picture tells it.
    // The chart reads its title as HTML: the range on a line of its own, which a long name does
    // not push out of the picture.
    const QString subject = m_curves.Subject().toHtmlEscaped();
    QString title = subject.isEmpty() ? QStringLiteral("负荷数据") : QStringLiteral("%1 负荷数据").arg(subject);
    const std::vector<CAnnualHourRange::SPoint>& points = m_range.Points();
    if (points.empty())
        return title;
    const auto when = [](const CAnnualHourRange::SPoint& point) {
        return QStringLiteral("%1 %2:00").arg(point.Date.toString(QStringLiteral("M/d"))).arg(point.HourOfDay);
    };
    return QStringLiteral("<center>%1<br>%2 至 %3</center>").arg(title, when(points.front()), when(points.back()));
}

void TLoadChartForm::SetDateAxis(QDateTimeAxis& axis) const
{
    const std::vector<CAnnualHourRange::SPoint>& points = m_range.Points();
    if (points.empty())
        return;
    const qint64 first = points.front().Msecs;
    const qint64 last = points.back().Msecs;
    const qint64 hours = (last - first + kHourMsecs / 2) / kHourMsecs;
    if (hours > kMostDateSteps * 24) {
        axis.setFormat(QStringLiteral("M/d"));
        axis.setTickCount(5);
        axis.setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
        return;
    }
    // A few days are read by their hours: the labels on whole hours, a whole number of hours
    // apart, the axis running on to the next label after the last point when it falls between.
    qint64 step = 24;
    for (const qint64 candidate : {1, 2, 3, 4, 6, 12})
        if ((hours + candidate - 1) / candidate <= kMostDateSteps) {
            step = candidate;
            break;
        }
    const qint64 steps = std::max<qint64>(1, (hours + step - 1) / step);
    axis.setFormat(QStringLiteral("M/d H:mm"));
    axis.setTickCount(static_cast<int>(steps) + 1);
    axis.setRange(QDateTime::fromMSecsSinceEpoch(first),
                  QDateTime::fromMSecsSinceEpoch(first + steps * step * kHourMsecs));
}

void TLoadChartForm::UpdateLegend(const std::vector<int>& ticked)
{
    QList<CCurveLegend::SEntry> entries;
    for (int row : ticked)
        entries.append({chklst1->item(row)->text(), SeriesColor(row), true});
    Legend->SetEntries(entries);
    // A short legend takes its own height; a long one a quarter of the column, and scrolls.
    LegendScroll->setMaximumHeight(Legend->heightForWidth(ChartView1->width()));
    LegendScroll->setVisible(!ticked.empty());
}

QImage TLoadChartForm::ExportPicture(int width, int height)
{
    // The chart at the size asked for, the whole legend under it however long.
    const int legendHeight = Legend->heightForWidth(width);
    const QRectF chartRect(0, 0, width, height);
    // A chart of its own for each picture, sized after its series are in: a date axis sized
    // before its range is known keeps no labels until some later event lays it out again.
    delete cht2;
    cht2 = new QChart();
    SetUpChart(*cht2);
    m_exportScene->addItem(cht2);
    DrawChart(cht2);
    cht2->setGeometry(chartRect);
    // The layout otherwise waits for a posted request; the picture is taken now.
    if (QGraphicsLayout* layout = cht2->layout())
        layout->activate();
    QImage image(width, height + legendHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_exportScene->setSceneRect(chartRect);
    m_exportScene->render(&painter, chartRect, chartRect);
    Legend->RenderBelow(painter, static_cast<int>(chartRect.height()), width);
    return image;
}

void TLoadChartForm::SetAllChecked(bool checked)
{
    const QSignalBlocker blocker(chklst1);
    for (int row = 0; row < chklst1->count(); ++row)
        chklst1->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    DrawChart();
}

bool TLoadChartForm::Export(const QString& fileName)
{
    BuildTimeRange();
    // Sub-reports are deleted after the report they hang in.
    std::vector<std::unique_ptr<CQORReport>> pages;
    auto main = std::make_unique<CQORReport>();
    main->LoadReportTemplate(CProgramFolder::Resolve(QStringLiteral("Lib\\report\\loadrpt.main.grf")));

    pages.push_back(std::make_unique<CQORReport>());
    CQORReport& picture = *pages.back();
    picture.LoadReportTemplate(CProgramFolder::Resolve(QStringLiteral("Lib\\report\\loadrpt.pic.grf")));
    int width = 0, height = 0;
    if (!picture.GetControlSize(QStringLiteral("PictureBox1"), width, height) || width <= 0 || height <= 0) {
        width = 1000;
        height = 600;
    }
    // The picture passes through a file of this export alone, which no other user or run shares
    // or can slip a link under, and which goes when the export is done.
    QTemporaryFile pictureFile(CPrivateTempFolder::Path() + QStringLiteral("/chart-XXXXXX.bmp"));
    if (!pictureFile.open() || !ExportPicture(width, height).save(&pictureFile, "BMP") || !pictureFile.flush()) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("错误"),
            QStringLiteral("无法写入临时图片文件：%1").arg(CFileWriteError::Cause(pictureFile.errorString())),
            6, 1);
        return false;
    }
    picture.SetPictureFile(QStringLiteral("PictureBox1"), pictureFile.fileName());
    for (const QString& note : m_curves.Notes())
        picture.AddReportNote(note);
    main->AddSubReport(&picture);

    const std::vector<CAnnualHourRange::SPoint>& points = m_range.Points();
    CQORReport* page = nullptr;
    int count = 0;
    for (int row : TickedRows(*chklst1)) {
        const QString name = chklst1->item(row)->text();
        const int curve = m_curves.Find(name);
        if (curve < 0)
            continue;
        if (count % kColumnsPerPage == 0) {
            pages.push_back(std::make_unique<CQORReport>());
            page = pages.back().get();
            page->LoadReportTemplate(CProgramFolder::Resolve(QStringLiteral("Lib\\report\\loadrpt.grid.grf")));
            page->SetReportTitle(QStringLiteral("数据%1").arg((count + 1) / kColumnsPerPage + 1));
            page->m_PageBreakFlag = false;
            page->AddReportField(QStringLiteral("month")).AddReportField(QStringLiteral("day")).AddReportField(QStringLiteral("time"));
            for (int field = 1; field <= kColumnsPerPage; ++field)
                page->AddReportField(QStringLiteral("Field%1").arg(field));
            main->AddSubReport(page);
        }
        const int column = count % kColumnsPerPage;
        page->SetColumnTitle(QStringLiteral("Column%1").arg(column + 9), name);
        const std::vector<float>& values = m_curves.Curve(curve).Values;
        for (size_t n = 0; n < points.size(); ++n) {
            const int r = static_cast<int>(n);
            page->SetReportCellInt(r, 0, points[n].Date.month());
            page->SetReportCellInt(r, 1, points[n].Date.day());
            page->SetReportCellInt(r, 2, points[n].HourOfDay);
            page->SetReportCellFormat(r, column + 3, values[static_cast<size_t>(points[n].Hour)], "%.2f");
        }
        ++count;
    }
    if (page && count % kColumnsPerPage != 0)
        for (int column = count % kColumnsPerPage + 9; column <= 18; ++column)
            page->SetColumnTitle(QStringLiteral("Column%1").arg(column), QString());
    const bool written = main->ExportReport(fileName, static_cast<int>(ReportExportType::Xls), nullptr);
    main.reset();
    return written;
}

void TLoadChartForm::btn3Click()
{
    // The loads are the project's: the workbook is offered beside it.
    QString fileName = TDM_Project::Exists() ? TDM_Project::Current().ProjectFolder() : QString();
    // The workbook takes the chosen name's base with its own extension.
    const auto workbook = [](const QString& chosen) {
        return QFileInfo(chosen).path() + QLatin1Char('/') + QFileInfo(chosen).completeBaseName() +
               QStringLiteral(".xlsx");
    };
    if (!CTool::Current().GetSaveFileName(QStringLiteral("导出"), QStringLiteral("Excel文件(*.xlsx)"),
                                          fileName, CTool::Replacing([&workbook](const QString& chosen, int) {
                                              return QStringList{workbook(chosen)};
                                          })))
        return;
    fileName = workbook(fileName);
    if (!Export(fileName))
        return;
    // The program's own opener says when no program on the computer opens the file.
    CProjectTreeHostBase* host = CTreeView2DB::Exists() ? CTreeView2DB::Current().Host() : nullptr;
    if (host)
        host->OpenWithShell(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}
