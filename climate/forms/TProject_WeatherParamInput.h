#pragma once
#include "climate/CHourlyWeatherFile.h"
#include "climate/CProjectWeatherEdits.h"

#include "platform/ui/TProgramDialog.h"
#include <QHash>
#include <QList>
#include <functional>

class CLIB_WeatherParameter;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
class TBMPButton;
class TControlEdit;
class TControlStringGrid;

// "气象资料输入": the design weather of the open project (CLIB_WeatherParameter::Current()) on four
// pages: the location chosen from the weather library with the design values, soil temperatures
// and annual hourly data; the monthly hourly temperatures; the monthly solar radiation; the hourly
// charts. Values of the first page, a city chosen and the hourly year included, reach the project
// weather when the page is left or on "确定", the monthly profiles recomputed from them where the
// design values or the ground changed (a year alone keeps the profiles typed); a grid page's cells
// reach it when the page is left, all cells checked before any is stored. A city chosen over values
// or a year of the user's own asks first (CWeatherOverwrite). "确定" saves the three weather tables;
// "取消" (and closing the window) reloads the project weather from the database, so nothing of a
// cancelled showing stays in memory.
class TProject_WeatherParamInput : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TProject_WeatherParamInput(QWidget* owner = nullptr);
    ~TProject_WeatherParamInput() override;

    // Fills every page from the project weather and shows the first page.
    void FormShow();

    // Page 1.
    void ShowWeather();
    void StoreControls();
    // The place, the values and the hourly year as the first page shows them.
    void ReadControls(CWeatherLocation& weather) const;
    void ChooseLocation(QTreeWidgetItem* node);
    void TreeView1Change();
    void Edit_LongitudeChange();
    // "...", "删除", "qsw文件" (export) and "气象报告".
    void Button4Click();
    void FlatButton1Click();
    void BMPButton3Click();
    void BMPButton4Click();

    // Pages 2 and 3. Read* check every cell first: a cell that is not a number is shown to the user
    // and nothing is stored (false).
    void FillTemperatureGrids();
    bool ReadTemperatureGrids();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void FillSolarGrid();
    bool ReadSolarGrid();

    // Page 4.
    void TabSheet4Show();
    void cbb1Change();
    void cbb2Change();
    void TabSet1Change(int tab);
    void btn1Click();

    // Leaves the page shown for the tab's page; a grid that cannot be read keeps its page.
    void FlatTabControl1TabChanged(int index);
    // "确定": saves and closes; stays open when a grid cannot be read or the database refuses.
    void BMPButton1Click();
    bool SaveWeather();

    // Any end but "确定" ("取消", Escape, the window's close box) reloads the project weather.
    void done(int result) override;

    // The design-value box of the column (CWeatherLocation::DesignValues), SoilHeatConductivity,
    // TimeZone or GroundTemperature_1..12.
    TControlEdit* ValueEdit(const QString& column) const;
    // Whether the box is marked as holding another value than the station's record in the weather
    // library.
    bool IsMarkedEdited(const TControlEdit* box) const;

    bool Modified = false;

    QTabBar* FlatTabControl1;
    QStackedWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    TBMPButton* BMPButton1;
    TBMPButton* BMPButton2;

    QLineEdit* Edit_Country;
    QLineEdit* Edit_Area;
    QLineEdit* Edit_City;
    QLabel* Label_Edited; // "已修改（与气象库不同）", shown while a box differs from the station
    QTreeWidget* TreeView1;
    QList<TControlEdit*> DesignEdits; // in the order of CWeatherLocation::DesignValues()
    TControlEdit* Edit_SoilHeatConductivity;
    TControlEdit* Edit_TimeZone;
    QComboBox* Edit_GroundGrade;
    TControlEdit* Edit_GroundTemperature[12];
    QLineEdit* Edit_RIZARIR_WeatherName;
    QLabel* Label50;
    TBMPButton* Button4;
    TBMPButton* FlatButton1;
    TBMPButton* BMPButton3;
    TBMPButton* BMPButton4;

    TControlStringGrid* ControlStringGrid1;
    TControlStringGrid* ControlStringGrid2;
    TBMPButton* SpeedButton1;
    TBMPButton* SpeedButton2;
    TControlStringGrid* ControlStringGrid3;

    QComboBox* cbb1;
    QComboBox* cbb2;
    QComboBox* cbb3;
    QComboBox* cbb4;
    TBMPButton* btn1;
    QChartView* Chart1;
    QLineSeries* Series1;
    QLineSeries* Series2;
    QTabBar* TabSet1;

private:
    CLIB_WeatherParameter& Weather() const;
    QWidget* BuildFirstPage();
    QWidget* BuildTemperaturePage();
    QWidget* BuildSolarPage();
    QWidget* BuildChartPage();
    void ShowSizeText();
    // The design values, soil conductivity, time zone and soil temperatures by column name; the
    // library's coordinates show two fixed decimals, the project's trimmed ones.
    void ShowLocationValues(const std::function<double(const QString&)>& valueOf, bool fixedDegrees);
    // Stores the first page and recomputes the monthly data when it changed.
    void ApplyFirstPage();
    // Reads the grid of the page shown; false when a cell is not a number.
    bool LeavePage(int page);
    void EnterPage(int page);
    void DrawChart(int tab);
    // Shows the value in the box; StoreControls takes it back exactly while the text is unchanged,
    // so a value shown rounded is not stored rounded.
    void ShowValue(TControlEdit* box, const QString& text, double value);
    double StoredValue(const TControlEdit* box) const;

    // Marks each box whose value differs from the station's and shows Label_Edited while one does.
    void MarkEdits();

    QHash<const TControlEdit*, std::pair<QString, double>> m_shown;
    CProjectWeatherEdits m_station; // the station of the place shown
    CHourlyWeatherFile m_hourly;    // the hourly year shown
    QValueAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
};
