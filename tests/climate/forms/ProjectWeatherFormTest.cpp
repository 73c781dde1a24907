// The project weather form on a copy of the blank project, with the shipped weather library.
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "climate/forms/WeatherLocationTree.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/app/TestApplication.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tests/support/TreeNamesShown.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
const QString kShanghai = QStringLiteral("上海徐家汇");

class RecordingPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport& report) override
    {
        ++Shown;
        Template = report.TemplateFile();
        Rows.clear();
        for (int r = 0; r < report.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < report.FieldCount(); ++c)
                cells << report.Cell(r, c);
            Rows << cells;
        }
        // The template holds every field: the rows print.
        Printed = report.ExportReport(Pdf, static_cast<int>(ReportExportType::Pdf), nullptr);
    }
    QString Pdf;
    bool Printed = false;
    int Shown = 0;
    QString Template;
    QList<QStringList> Rows;
};

// Everything of the project weather the calculation reads, as text, to compare two states.
QString Snapshot(const CLIB_WeatherParameter& w)
{
    QStringList parts{w.Country,
                      w.Area,
                      w.City,
                      w.RIZARIR_WeatherName,
                      QString::number(w.GroundGrade),
                      QString::fromLatin1(w.HourlyBlob.toHex().left(64)),
                      QString::number(w.HourlyBlob.size())};
    for (const auto& value : CWeatherLocation::DesignValues())
        parts << QString::number(w.*value.Member, 'g', 17);
    for (double t : w.GroundTemperature)
        parts << QString::number(t, 'g', 17);
    const float* temperatures = &w.TemperatureParameter.Temperature[0][0][0];
    for (int i = 0; i < 2 * 12 * 24; ++i)
        parts << QString::number(temperatures[i], 'g', 9);
    const float* radiation = &w.SolarRadiation.Radiation[0][0];
    for (int i = 0; i < 120; ++i)
        parts << QString::number(radiation[i], 'g', 9);
    return parts.join(QLatin1Char('|'));
}

// The monthly hourly temperatures and the solar radiation, coefficients included.
std::vector<float> Profiles(const CLIB_WeatherParameter& w)
{
    const float* temperatures = &w.TemperatureParameter.Temperature[0][0][0];
    const float* radiation = &w.SolarRadiation.Radiation[0][0];
    std::vector<float> values(temperatures, temperatures + 2 * 12 * 24);
    values.insert(values.end(), radiation, radiation + 12 * 10);
    return values;
}

class ProjectWeatherFormTest : public ModelFixture
{
protected:
    ProjectWeatherFormTest() : m_savedTmpDir(qgetenv("TMPDIR"))
    {
        EnsureTestApplication();
        QStandardPaths::setTestModeEnabled(true);
        // The hourly data pass through a temporary file: this test's own folder.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    ~ProjectWeatherFormTest() override
    {
        if (m_savedTmpDir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmpDir);
    }
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_weather.Load();
        m_form = std::make_unique<TProject_WeatherParamInput>();
        m_form->FormShow();
    }

    QTreeWidgetItem* City(const QString& city, const QString& areaName = QStringLiteral("上海"))
    {
        QTreeWidgetItem* root = m_form->TreeView1->topLevelItem(0);
        QTreeWidgetItem* lib = FindChildNodeByText(root, QStringLiteral("GB50736-2012"));
        QTreeWidgetItem* country = FindChildNodeByText(lib, QStringLiteral("中国"));
        QTreeWidgetItem* area = FindChildNodeByText(country, areaName);
        return FindChildNodeByText(area, city);
    }
    // Shows the form and clicks the city in its tree, as a hand does.
    void ClickCity(const QString& areaName, const QString& city)
    {
        m_form->show();
        QTreeWidget* tree = m_form->TreeView1;
        QTreeWidgetItem* item = City(city, areaName);
        ASSERT_NE(item, nullptr);
        tree->expandAll();
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_EQ(m_form->Edit_City->text(), city);
    }
    void ChooseShanghai()
    {
        QTreeWidgetItem* city = City(kShanghai);
        ASSERT_NE(city, nullptr);
        m_form->TreeView1->setCurrentItem(city);
    }
    // The stored project weather, as a fresh load reads it.
    QString Stored()
    {
        m_stored.Load();
        return Snapshot(m_stored);
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void ShowPage(int page) { m_form->FlatTabControl1->setCurrentIndex(page); }
    int Page() const { return m_form->PageControl1->currentIndex(); }

    QTemporaryDir m_temp;
    QByteArray m_savedTmpDir;
    // Reads the database back; made first, so the project weather is the current one.
    CLIB_WeatherParameter m_stored{&m_project.WeatherParameter};
    CLIB_WeatherParameter m_weather{&m_project.WeatherParameter};
    std::unique_ptr<TProject_WeatherParamInput> m_form;
};
} // namespace

TEST_F(ProjectWeatherFormTest, EveryCityShowsWholeAtTheSmallestSizeAndTheGridCornersNameTheirRows)
{
    // The values keep their room: a name wider than the cities' column scrolls into sight whole
    // and shows whole as a tip, none ends in "…".
    m_form->show();
    m_form->resize(m_form->minimumSizeHint());
    QTreeWidget* tree = m_form->TreeView1;
    tree->expandAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(ElidedNames(*tree), QStringList());
    EXPECT_EQ(TipOf(*tree, City(kShanghai)), kShanghai);

    // A name added later widens the column as well.
    const QString airport = QStringLiteral("上海浦东国际机场气象观测站");
    AddWeatherLocation(tree, QStringLiteral("GB50736-2012"), QStringLiteral("中国"), QStringLiteral("上海"), airport);
    tree->expandAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(ElidedNames(*tree), QStringList());
    EXPECT_EQ(TipOf(*tree, City(airport)), airport);

    for (const auto& [grid, rows] : {std::pair{m_form->ControlStringGrid1, "月份"},
                                     {m_form->ControlStringGrid2, "小时"},
                                     {m_form->ControlStringGrid3, "月份"}}) {
        auto* corner = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->text(), QString::fromUtf8(rows));
        EXPECT_GE(corner->width(), corner->fontMetrics().horizontalAdvance(corner->text()));
    }
}

TEST_F(ProjectWeatherFormTest, ChoosingShanghaiAndChangingAValueStoresItWithProfilesRecomputed)
{
    // A library, country or area item is no location.
    const QString before = Snapshot(m_weather);
    for (QTreeWidgetItem* item = City(kShanghai)->parent(); item; item = item->parent())
        m_form->TreeView1->setCurrentItem(item);
    EXPECT_EQ(Snapshot(m_weather), before);
    EXPECT_FALSE(m_form->Modified);

    ChooseShanghai();
    // The city's values shown (GB 50736-2012 表A: 34.4 ℃), held by the form until its page is left.
    EXPECT_EQ(m_form->Edit_City->text(), kShanghai);
    EXPECT_EQ(m_form->ValueEdit(QStringLiteral("SummerAirConditioningDesignDrybulbTemperature"))->text(),
              QStringLiteral("34.4"));
    EXPECT_EQ(m_form->ValueEdit(QStringLiteral("Latitude"))->text(), QStringLiteral("31.17"));
    EXPECT_EQ(Snapshot(m_weather), before);

    m_form->ValueEdit(QStringLiteral("SummerAirConditioningDesignDrybulbTemperature"))
        ->setText(QStringLiteral("36"));
    ShowPage(1);
    ASSERT_EQ(Page(), 1);
    // The July design day peaks at the summer design dry bulb.
    EXPECT_EQ(m_form->ControlStringGrid1->Cell(0, 6), QStringLiteral("36.00"));

    m_form->BMPButton1->click();
    EXPECT_EQ(m_form->result(), mrOk);
    const QString stored = Stored();
    EXPECT_EQ(m_stored.City, kShanghai);
    EXPECT_DOUBLE_EQ(m_stored.SummerAirConditioningDesignDrybulbTemperature, 36.0);
    EXPECT_FLOAT_EQ(m_stored.TemperatureParameter.MonthlyMax[0][6], 36.0f);
    EXPECT_DOUBLE_EQ(m_stored.Latitude, 31.1667) << "shown as 31.17, stored as the library has it";
    EXPECT_EQ(stored, Snapshot(m_weather)) << "one source of truth: memory and database agree";
}

// 哈尔滨 of GB 50736 表A has no hottest month's mean, lowest daily mean, extreme-minimum average or
// atmospheric clarity in any public table: chosen with the mouse, those boxes stay empty (not 0),
// and the project stores them empty, as the calculation must not take a 0 for them.
TEST_F(ProjectWeatherFormTest, AStationsMissingValuesShowEmptyAndAreStoredEmpty)
{
    ASSERT_NO_FATAL_FAILURE(ClickCity(QStringLiteral("黑龙江"), QStringLiteral("哈尔滨")));

    const QStringList empty{"HottestMonthAverageTemperature",
                            "HottestMonthAverageRelativeHumidity",
                            "AverageExtremelyLowTemperature",
                            "AverageExtremelyHighTemperature",
                            "AtmosphereClarity",
                            "WinterLowestDesignDrybulbTemperature"};
    for (const QString& column : empty)
        EXPECT_EQ(m_form->ValueEdit(column)->text(), QString()) << column.toStdString();
    // The lowest daily mean that the thermal check needs: its box says where the value is published.
    const QString hint =
        m_form->ValueEdit(QStringLiteral("WinterLowestDesignDrybulbTemperature"))->toolTip();
    EXPECT_TRUE(hint.contains(QStringLiteral("GB 50176附录A")) && hint.contains(QStringLiteral("最小传热阻")))
        << hint.toStdString();
    // Its own values (GB 50736-2012 表A): the heating design temperature, the extreme minimum.
    EXPECT_EQ(m_form->ValueEdit(QStringLiteral("WinterHeatingDesignDrybulbTemperature"))->text(),
              QStringLiteral("-24.2"));
    EXPECT_EQ(m_form->ValueEdit(QStringLiteral("ExtremelyLowTemperature"))->text(), QStringLiteral("-37.7"));

    QTest::mouseClick(m_form->BMPButton1, Qt::LeftButton);
    ASSERT_EQ(m_form->result(), mrOk);
    m_stored.Load();
    EXPECT_EQ(m_stored.City, QStringLiteral("哈尔滨"));
    for (const QString& column : empty) {
        EXPECT_EQ(ProjectColumn(QStringLiteral("select %1 is null from WeatherParameter").arg(column))
                      .value(0)
                      .toInt(),
                  1)
            << column.toStdString();
        for (const auto& value : CWeatherLocation::DesignValues())
            if (column == QLatin1String(value.Column)) {
                EXPECT_FALSE(CWeatherLocation::HasValue(m_stored.*value.Member)) << column.toStdString();
            }
    }
}

// 广州's ground does not freeze: the library holds no depth and the box shows "-". Chosen with the
// mouse and nothing typed, no value is marked as changed, before 确定 or after.
TEST_F(ProjectWeatherFormTest, AStationWithoutFrozenEarthIsNotMarkedAsEdited)
{
    ASSERT_NO_FATAL_FAILURE(ClickCity(QStringLiteral("广东"), QStringLiteral("广州")));
    EXPECT_EQ(m_form->ValueEdit(QStringLiteral("MaximumFrozenEarthDepth"))->text(), QStringLiteral("-"));
    for (const QString& column : CProjectWeatherEdits::Columns())
        EXPECT_FALSE(m_form->IsMarkedEdited(m_form->ValueEdit(column))) << column.toStdString();

    QTest::mouseClick(m_form->BMPButton1, Qt::LeftButton);
    ASSERT_EQ(m_form->result(), mrOk);
    m_stored.Load();
    CProjectWeatherEdits edits;
    ASSERT_TRUE(edits.Compare(m_stored));
    EXPECT_FALSE(edits.IsEdited()) << edits.Text().toStdString();
}

TEST_F(ProjectWeatherFormTest, CancelAfterEditsLeavesDatabaseAndMemoryAsBefore)
{
    const QString before = Snapshot(m_weather);
    ASSERT_EQ(Stored(), before);

    ChooseShanghai();
    m_form->ValueEdit(QStringLiteral("Altitude"))->setText(QStringLiteral("99"));
    ShowPage(1);
    m_form->ControlStringGrid2->item(0, 0)->setText(QStringLiteral("-40"));
    ShowPage(2);
    m_form->ControlStringGrid3->item(0, 0)->setText(QStringLiteral("0.5"));
    ShowPage(0);
    ASSERT_NE(Snapshot(m_weather), before);

    m_form->BMPButton2->click();
    EXPECT_EQ(m_form->result(), mrCancel);
    EXPECT_EQ(Snapshot(m_weather), before);
    EXPECT_EQ(Stored(), before);

    // Escape or the close box as well.
    m_form->FormShow();
    ChooseShanghai();
    m_form->reject();
    EXPECT_EQ(Snapshot(m_weather), before);
}

TEST_F(ProjectWeatherFormTest, AGridCellThatIsNoNumberStoresNothingAndKeepsThePage)
{
    ShowPage(1);
    const QString before = Snapshot(m_weather);
    m_form->ControlStringGrid1->item(0, 0)->setText(QStringLiteral("50"));
    m_form->ControlStringGrid2->item(5, 3)->setText(QStringLiteral("abc"));
    ShowPage(2);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(m_form->FlatTabControl1->currentIndex(), 1);
    EXPECT_EQ(Snapshot(m_weather), before);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.last().message.contains(QStringLiteral("“abc”不是有效的数值")));

    // "确定" neither saves nor closes.
    const QString stored = Stored();
    m_form->BMPButton1->click();
    EXPECT_NE(m_form->result(), mrOk);
    EXPECT_EQ(Stored(), stored);

    m_form->ControlStringGrid2->item(5, 3)->setText(QStringLiteral("12.5"));
    ShowPage(2);
    EXPECT_EQ(Page(), 2);
    EXPECT_FLOAT_EQ(m_weather.TemperatureParameter.MonthlyMax[0][0], 50.0f);
    EXPECT_FLOAT_EQ(m_weather.TemperatureParameter.Temperature[1][1][5], 12.5f);
}

// Design values that no place has, alone or against one another (a design day that does not peak
// at the dry bulb), are named at "确定" and nothing is stored: the form stays open with what was
// typed.
TEST_F(ProjectWeatherFormTest, DesignValuesNoPlaceHasAreNamedAndNotStored)
{
    ASSERT_NO_FATAL_FAILURE(ClickCity(QStringLiteral("北京"), QStringLiteral("北京")));
    const struct
    {
        const char* column;
        const char* typed;
        const char* named;
    } cases[] = {
        {"SummerAirConditioningDailyAverageDesignDrybulbTemperature", "40",
         "夏季空调室外日平均温度的值“40”无效，日平均温度不能高于夏季空调室外干球温度33.5℃（日较差不能为负）"},
        {"SummerTemperatueRange", "-5", "夏季计算日较差的值“-5”无效，应在0到25之间"},
        // Beijing's design day peaks at 33.5 ℃ over a mean of 29.6 ℃: a range of 7.5 K.
        {"SummerTemperatueRange", "20",
         "夏季计算日较差的值“20”无效，与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为7.5K"},
        {"SummerAirConditioningDesignDrybulbTemperature", "60",
         "夏季计算日较差的值“7.5”无效，与夏季空调室外干球温度60℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为58.5K"},
        {"WinterAirConditioningDesignDrybulbTemperature", "0",
         "冬季空调室外设计干球温度的值“0”无效，不能高于冬季室外供暖计算干球温度-7.6℃"},
    };
    const QString stored = Stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        TControlEdit* box = m_form->ValueEdit(QString::fromLatin1(c.column));
        const QString shown = box->text();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        Dialogs().MessageBoxes.clear();
        QTest::mouseClick(m_form->BMPButton1, Qt::LeftButton);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].message, QString::fromUtf8(c.named) + QStringLiteral("，请改正后再保存。"));
        EXPECT_TRUE(m_form->isVisible());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Stored(), stored);
        box->setText(shown);
    }
    QTest::mouseClick(m_form->BMPButton1, Qt::LeftButton);
    EXPECT_EQ(m_form->result(), mrOk);
}

TEST_F(ProjectWeatherFormTest, TheSolarCoefficientIsStoredAndShownFromEachProjectsData)
{
    ShowPage(2);
    EXPECT_EQ(m_form->ControlStringGrid3->Cell(0, 0), QStringLiteral("1.00"));
    m_form->ControlStringGrid3->item(0, 0)->setText(QStringLiteral("0.8"));
    ShowPage(0);
    EXPECT_FLOAT_EQ(m_weather.SolarRadiation.Radiation[0][CSolarRadiation::Multiple], 0.8f);

    // Another project (here: the same one as stored) shows its own coefficient, not the typed one.
    m_weather.Load();
    m_form->FormShow();
    ShowPage(2);
    EXPECT_EQ(m_form->ControlStringGrid3->Cell(0, 0), QStringLiteral("1.00"));
}

TEST_F(ProjectWeatherFormTest, HourlyFilesAreImportedWholeDeletedAndExported)
{
    const QByteArray year = CSyntheticWeatherYear().FileText();
    Dialogs().FileAnswers << WriteFile(QStringLiteral("short.qsw"), year.left(year.size() / 2))
                          << WriteFile(QStringLiteral("北京.qsw"), year);
    m_form->Button4Click();
    EXPECT_TRUE(m_weather.HourlyBlob.isEmpty()) << "half a year is refused";
    EXPECT_EQ(m_form->Label50->palette().color(QPalette::WindowText), QColor(Qt::red));
    m_form->Button4Click();
    EXPECT_EQ(m_form->Edit_RIZARIR_WeatherName->text(), QStringLiteral("北京.qsw"));
    EXPECT_EQ(m_form->Label50->text(), QStringLiteral("大小:%1字节").arg(year.size()));
    EXPECT_TRUE(m_weather.HourlyBlob.isEmpty()) << "held by the form until its page is left";
    ShowPage(1);
    EXPECT_EQ(m_weather.HourlyBlob, year);
    EXPECT_EQ(m_weather.RIZARIR_WeatherName, QStringLiteral("北京.qsw"));
    ShowPage(0);

    Dialogs().FileAnswers << m_temp.filePath(QStringLiteral("out"));
    m_form->BMPButton3Click();
    QFile exported(m_temp.filePath(QStringLiteral("out.qsw")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), year);

    m_form->FlatButton1Click();
    EXPECT_EQ(m_form->Label50->text(), QStringLiteral("大小:0字节"));
    ShowPage(1);
    EXPECT_TRUE(m_weather.HourlyBlob.isEmpty());
    EXPECT_TRUE(m_weather.RIZARIR_WeatherName.isEmpty());
    ShowPage(0);
    const int dialogs = Dialogs().FileDialogs.size();
    m_form->BMPButton3Click();
    EXPECT_EQ(Dialogs().FileDialogs.size(), dialogs) << "nothing to export";
}

// The monthly profiles derive from the design values and the ground, not from the hourly year: a
// year loaded, and one deleted, keep the temperatures and radiation the user typed.
TEST_F(ProjectWeatherFormTest, AYearLoadedOrDeletedKeepsTheProfilesTyped)
{
    ShowPage(1);
    m_form->ControlStringGrid2->item(0, 0)->setText(QStringLiteral("-40"));
    ShowPage(2);
    m_form->ControlStringGrid3->item(0, 1)->setText(QStringLiteral("777"));
    ShowPage(0);
    const std::vector<float> typed = Profiles(m_weather);
    ASSERT_NE(std::find(typed.begin(), typed.end(), -40.0f), typed.end());
    ASSERT_NE(std::find(typed.begin(), typed.end(), 777.0f), typed.end());

    Dialogs().FileAnswers << WriteFile(QStringLiteral("北京.qsw"), CSyntheticWeatherYear().FileText());
    m_form->Button4Click();
    ShowPage(1);
    EXPECT_EQ(Profiles(m_weather), typed) << "a year loaded";
    ShowPage(0);
    m_form->FlatButton1Click();
    m_form->BMPButton1->click();
    ASSERT_EQ(m_form->result(), mrOk);
    Stored();
    EXPECT_EQ(Profiles(m_stored), typed) << "a year deleted";
    EXPECT_TRUE(m_stored.HourlyBlob.isEmpty());
}

TEST_F(ProjectWeatherFormTest, ChartsDrawTheChosenRangeAndTellWhenThereIsNoYear)
{
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    m_weather.HourlyDataLoaded = 0;
    ShowPage(3);
    struct SCase
    {
        int tab;
        int fromMonth, fromDay, toMonth, toDay;
        int points;
    };
    const SCase cases[] = {
        {0, 0, 0, 11, 30, 8760}, {3, 0, 0, 11, 30, 365}, {2, 2, 0, 2, 0, 24},
        {5, 0, 0, 11, 30, 365},  {1, 5, 3, 5, 2, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.tab);
        m_form->cbb1->setCurrentIndex(c.fromMonth);
        m_form->cbb3->setCurrentIndex(c.fromDay);
        m_form->cbb2->setCurrentIndex(c.toMonth);
        m_form->cbb4->setCurrentIndex(c.toDay);
        m_form->TabSet1->setCurrentIndex(c.tab);
        m_form->btn1Click();
        EXPECT_EQ(m_form->Series1->count(), c.points);
        EXPECT_EQ(m_form->Series2->count(), c.tab == 5 ? c.points : 0);
    }
    // 1 March, day 59: its hours in order.
    m_form->cbb1->setCurrentIndex(2);
    m_form->cbb2->setCurrentIndex(2);
    m_form->cbb4->setCurrentIndex(0);
    m_form->TabSet1->setCurrentIndex(0);
    m_form->btn1Click();
    const CSyntheticWeatherYear year;
    ASSERT_EQ(m_form->Series1->count(), 24);
    EXPECT_FLOAT_EQ(m_form->Series1->at(15).y(), year.DryBulb[59][15]);

    m_form->TabSet1->setCurrentIndex(5);
    const auto axes = m_form->Chart1->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_TRUE(axes[0]->titleText().contains(QStringLiteral("真太阳时")));

    // A short year: a message, and no curve of zeros, nothing thrown.
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText().left(1000);
    m_weather.HourlyDataLoaded = 0;
    QTest::mouseClick(m_form->TabSet1, Qt::LeftButton, {}, m_form->TabSet1->tabRect(0).center());
    ASSERT_EQ(m_form->TabSet1->currentIndex(), 0);
    EXPECT_NO_THROW(m_form->btn1Click());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.last().message.contains(QStringLiteral("有误")));
    EXPECT_EQ(m_form->Series1->count(), 0);
    EXPECT_TRUE(m_form->Chart1->chart()->title().contains(QStringLiteral("有误")));

    // No year at all: every curve drawn from the hours says so on the chart, none lies at 0 ℃;
    // sunrise and sunset still show.
    m_weather.HourlyBlob.clear();
    m_weather.HourlyDataLoaded = 0;
    Dialogs().MessageBoxes.clear();
    for (int tab : {3, 0, 5}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(m_form->TabSet1, Qt::LeftButton, {}, m_form->TabSet1->tabRect(tab).center());
        ASSERT_EQ(m_form->TabSet1->currentIndex(), tab);
        if (tab == 5) {
            EXPECT_GT(m_form->Series1->count(), 0);
            EXPECT_TRUE(m_form->Chart1->chart()->title().isEmpty());
            continue;
        }
        EXPECT_EQ(m_form->Series1->count(), 0);
        EXPECT_EQ(m_form->Chart1->chart()->title(),
                  QStringLiteral("没有8760h逐时气象数据：请在“气象参数”页用“...”载入.qsw或EPW文件"));
        // No scale of nothing ("0 0 0 0 1"): its labels unseen.
        for (QAbstractAxis* axis : m_form->Chart1->chart()->axes())
            EXPECT_EQ(axis->labelsColor().alpha(), 0);
    }
    for (QAbstractAxis* axis : m_form->Chart1->chart()->axes())
        EXPECT_EQ(axis->labelsColor().alpha(), 255) << "sunrise and sunset have a scale";
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
}

TEST_F(ProjectWeatherFormTest, TheReportListsEveryDaysStatisticsOrTellsWhyNot)
{
    RecordingPreview preview;
    // Day d, hour t: dry bulb d/10 + t, wet bulb d/10 − t. So the day's mean dry bulb is d/10 + 11.5,
    // its maximum d/10 + 23 and its minimum d/10; the wet bulb mirrors it.
    QByteArray text;
    for (int d = 0; d < 365; ++d)
        for (int t = 0; t < 24; ++t)
            text += QStringLiteral("0 0 %1 %2\t%3 0\n").arg(t).arg(d / 10.0 + t).arg(d / 10.0 - t).toLatin1();
    m_weather.HourlyBlob = text;
    m_form->ShowWeather();
    preview.Pdf = m_temp.filePath(QStringLiteral("weather.pdf"));
    m_form->BMPButton4Click();
    ASSERT_EQ(preview.Shown, 1);
    EXPECT_TRUE(preview.Printed);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(preview.Template.endsWith(QStringLiteral("weatherdata.grf")));
    ASSERT_EQ(preview.Rows.size(), 365);
    EXPECT_EQ(preview.Rows[59], (QStringList{"3", "1", "17.40", "-5.60", "28.90", "5.90", "5.90", "-17.10"}));
    EXPECT_EQ(preview.Rows[364].mid(0, 2), (QStringList{"12", "31"}));

    // Half a year; a line of four fields.
    const QByteArray broken[] = {text.left(text.size() / 2), QByteArray(text).replace('\t', '\n')};
    for (const QByteArray& blob : broken) {
        m_weather.HourlyBlob = blob;
        m_form->ShowWeather();
        EXPECT_NO_THROW(m_form->BMPButton4Click());
        EXPECT_EQ(preview.Shown, 1);
        EXPECT_TRUE(Dialogs().MessageBoxes.last().message.startsWith(QStringLiteral("不能生成气象报告")));
    }
}
