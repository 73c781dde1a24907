// The temperature and solar pages of the project weather form.
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"

#include "model/NameTables.h"
#include "platform/core/CTool.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlStringGrid.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QVBoxLayout>
#include <vector>

namespace {
QString MonthName(int month)
{
    return ChineseNumeral(month + 1) + QStringLiteral("月");
}

QStringList MonthNames()
{
    QStringList names;
    for (int m = 0; m < 12; ++m)
        names << MonthName(m);
    return names;
}

TControlStringGrid* Grid(int rows, int columns, const QStringList& top, const QStringList& left,
                         QWidget* parent)
{
    auto* grid = new TControlStringGrid(rows, columns, parent);
    grid->SetControlMode(MFLOAT);
    grid->setHorizontalHeaderLabels(top);
    grid->setVerticalHeaderLabels(left);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

void SetCell(TControlStringGrid* grid, int row, int column, float value)
{
    auto* item = new QTableWidgetItem(QString::number(value, 'f', 2));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

// The cells of the grid as numbers, or false after telling the user which cell is not one.
bool ReadCells(const TControlStringGrid* grid, const QString& page, std::vector<float>& values)
{
    values.clear();
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QString text = grid->Cell(column, row).trimmed();
            bool ok = false;
            const float value = text.toFloat(&ok);
            if (!ok) {
                CTool::Current().ShowMessageBox(
                    QStringLiteral("注意"),
                    QStringLiteral("%1中“%2”行“%3”列的“%4”不是有效的数值，请改正后再继续。")
                        .arg(page, grid->verticalHeaderItem(row)->text().trimmed(),
                             grid->horizontalHeaderItem(column)->text(), text),
                    6, 0);
                return false;
            }
            values.push_back(value);
        }
    }
    return true;
}
} // namespace

QWidget* TProject_WeatherParamInput::BuildTemperaturePage()
{
    auto* page = new QWidget;
    ControlStringGrid1 = Grid(12, 4, {"DB 最大℃", "DB 最小℃", "WB 最大℃", "WB 最小℃"}, MonthNames(), page);
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QString::asprintf("%2d:00", h);
    QStringList columns;
    for (int c = 0; c < 24; ++c)
        columns << MonthName(c / 2) + (c % 2 == 0 ? QStringLiteral("DB") : QStringLiteral("WB"));
    ControlStringGrid2 = Grid(24, 24, columns, hours, page);
    for (TControlStringGrid* grid : {ControlStringGrid1, ControlStringGrid2}) {
        grid->horizontalHeader()->setDefaultSectionSize(60);
        grid->setCornerButtonEnabled(false);
    }
    // A month's title ("十一月WB") is wider than its values.
    for (int column = 0; column < ControlStringGrid2->columnCount(); ++column)
        ControlStringGrid2->horizontalHeader()->resizeSection(
            column, std::max(60, ControlStringGrid2->horizontalHeader()->sectionSizeHint(column)));
    ControlStringGrid1->horizontalHeader()->setDefaultSectionSize(74);
    ControlStringGrid1->SetCornerText(QStringLiteral("月份"));
    ControlStringGrid2->SetCornerText(QStringLiteral("小时"));
    const QHeaderView* months = ControlStringGrid1->verticalHeader();
    ControlStringGrid1->setFixedWidth(std::max(months->sizeHint().width(), months->minimumWidth()) + 4 * 74 + 6);

    SpeedButton1 = new TBMPButton(QStringLiteral(">>"), page);
    SpeedButton2 = new TBMPButton(QStringLiteral("<<"), page);
    for (TBMPButton* button : {SpeedButton1, SpeedButton2})
        button->setFixedWidth(32);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(SpeedButton1);
    arrows->addWidget(SpeedButton2);
    arrows->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addWidget(ControlStringGrid1);
    layout->addLayout(arrows);
    layout->addWidget(ControlStringGrid2, 1);
    connect(SpeedButton1, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::SpeedButton1Click);
    connect(SpeedButton2, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::SpeedButton2Click);
    return page;
}

QWidget* TProject_WeatherParamInput::BuildSolarPage()
{
    auto* page = new QWidget;
    ControlStringGrid3 = Grid(
        12, 10, {"系数", "东", "东南", "南", "西南", "西", "西北", "北", "东北", "水平"}, MonthNames(), page);
    ControlStringGrid3->SetCornerText(QStringLiteral("月份"));
    ControlStringGrid3->horizontalHeader()->setDefaultSectionSize(66);
    for (int m = 0; m < 12; ++m)
        SetCell(ControlStringGrid3, m, 0, 1.0f);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addWidget(ControlStringGrid3);
    return page;
}

void TProject_WeatherParamInput::FillTemperatureGrids()
{
    const CTemperatureParameter& t = Weather().TemperatureParameter;
    for (int m = 0; m < 12; ++m) {
        SetCell(ControlStringGrid1, m, 0, t.MonthlyMax[0][m]);
        SetCell(ControlStringGrid1, m, 1, t.MonthlyMin[0][m]);
        SetCell(ControlStringGrid1, m, 2, t.MonthlyMax[1][m]);
        SetCell(ControlStringGrid1, m, 3, t.MonthlyMin[1][m]);
    }
    for (int c = 0; c < 24; ++c)
        for (int h = 0; h < 24; ++h)
            SetCell(ControlStringGrid2, h, c, t.Temperature[c % 2][c / 2][h]);
}

bool TProject_WeatherParamInput::ReadTemperatureGrids()
{
    std::vector<float> extremes, profiles;
    const QString page = QStringLiteral("温度参数");
    if (!ReadCells(ControlStringGrid1, page, extremes) || !ReadCells(ControlStringGrid2, page, profiles))
        return false;
    CTemperatureParameter& t = Weather().TemperatureParameter;
    for (int m = 0; m < 12; ++m) {
        t.MonthlyMax[0][m] = extremes[m * 4 + 0];
        t.MonthlyMin[0][m] = extremes[m * 4 + 1];
        t.MonthlyMax[1][m] = extremes[m * 4 + 2];
        t.MonthlyMin[1][m] = extremes[m * 4 + 3];
    }
    for (int h = 0; h < 24; ++h)
        for (int c = 0; c < 24; ++c)
            t.Temperature[c % 2][c / 2][h] = profiles[h * 24 + c];
    return true;
}

void TProject_WeatherParamInput::SpeedButton1Click()
{
    if (!ReadTemperatureGrids())
        return;
    Weather().TemperatureParameter.RebuildDailyProfiles();
    FillTemperatureGrids();
}

void TProject_WeatherParamInput::SpeedButton2Click()
{
    if (!ReadTemperatureGrids())
        return;
    Weather().TemperatureParameter.CalcMonthlyExtremes();
    FillTemperatureGrids();
}

void TProject_WeatherParamInput::FillSolarGrid()
{
    // The coefficient column too: a coefficient typed for one project must not be saved into the next.
    const CSolarRadiation& s = Weather().SolarRadiation;
    for (int m = 0; m < 12; ++m)
        for (int i = 0; i < 10; ++i)
            SetCell(ControlStringGrid3, m, i, s.Radiation[m][i]);
}

bool TProject_WeatherParamInput::ReadSolarGrid()
{
    std::vector<float> values;
    if (!ReadCells(ControlStringGrid3, QStringLiteral("太阳辐射强度"), values))
        return false;
    CSolarRadiation& s = Weather().SolarRadiation;
    for (int m = 0; m < 12; ++m)
        for (int i = 0; i < 10; ++i)
            s.Radiation[m][i] = values[m * 10 + i];
    return true;
}
