#include "climate/forms/TProject_WeatherParamInput.h"

#include "climate/CHourlyWeatherFile.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CWeatherOverwrite.h"
#include "climate/forms/HourlyWeatherControls.h"
#include "climate/forms/WeatherLocationTree.h"
#include "model/NameTables.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The widest the city tree makes itself for its names: every station of the library reads whole
// without scrolling sideways.
constexpr int kCityTreeWidth = CWholeNames::DefaultMaxWidth;
// The form's size, unless the city names need a wider one.
constexpr QSize kFormSize(780, 539);
const char* const kGroundGrades[] = {"新混凝土", "旧混凝土", "绿草地", "碎石", "沥青砾石屋顶", "沥青停车场"};

// The general float-to-text conversion: shortest form, up to 15 significant digits; nothing for no
// value.
QString AsText(double value)
{
    return CWeatherLocation::HasValue(value) ? QString::number(value, 'g', 15) : QString();
}

QLineEdit* ReadOnlyBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

TControlEdit* FloatBox(QWidget* parent)
{
    auto* box = new TControlEdit(parent);
    box->SetControlMode(MFLOAT);
    box->setFixedWidth(68);
    return box;
}
} // namespace

TProject_WeatherParamInput::TProject_WeatherParamInput(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setWindowTitle(QStringLiteral("气象资料输入"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(kFormSize);

    FlatTabControl1 = new QTabBar(this);
    for (const char* tab : {"气象参数", "温度参数℃", "太阳辐射强度W/m2", "逐时气象参数"})
        FlatTabControl1->addTab(QString::fromUtf8(tab));
    PageControl1 = new QStackedWidget(this);
    TabSheet1 = BuildFirstPage();
    TabSheet2 = BuildTemperaturePage();
    TabSheet3 = BuildSolarPage();
    TabSheet4 = BuildChartPage();
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        PageControl1->addWidget(page);

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.CancelResult = mrCancel});
    BMPButton1 = buttons.Ok;
    BMPButton2 = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(FlatTabControl1);
    layout->addWidget(PageControl1, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons.Row);

    connect(FlatTabControl1, &QTabBar::currentChanged, this,
            &TProject_WeatherParamInput::FlatTabControl1TabChanged);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::BMPButton1Click);
}

TProject_WeatherParamInput::~TProject_WeatherParamInput() = default;

CLIB_WeatherParameter& TProject_WeatherParamInput::Weather() const
{
    return CLIB_WeatherParameter::Current();
}

QWidget* TProject_WeatherParamInput::BuildFirstPage()
{
    auto* page = new QWidget;
    Edit_Country = ReadOnlyBox(page);
    Edit_Area = ReadOnlyBox(page);
    Edit_City = ReadOnlyBox(page);
    auto* place = new QHBoxLayout;
    for (const auto& [caption, box] :
         {std::pair{"国家：", Edit_Country}, {"地区：", Edit_Area}, {"城市：", Edit_City}}) {
        place->addWidget(new QLabel(QString::fromUtf8(caption), page));
        place->addWidget(box, 1);
    }
    Label_Edited = new QLabel(QStringLiteral("已修改（与气象库不同）"), page);
    Label_Edited->setObjectName(QStringLiteral("Label_Edited"));
    Label_Edited->setStyleSheet(QStringLiteral("color: #b00000;"));
    Label_Edited->hide();
    place->addWidget(Label_Edited);

    auto* cities = new QGroupBox(QStringLiteral("其它城市气象信息"), page);
    TreeView1 = new QTreeWidget(cities);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(cities))->addWidget(TreeView1);
    // Wide enough for the library's names; longer names scroll and show whole as a tip.
    CWholeNames::Attach(TreeView1, kCityTreeWidth);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TProject_WeatherParamInput::TreeView1Change);

    // The values, two to a row, then the soil.
    auto* values = new QWidget;
    auto* grid = new QGridLayout(values);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(3);
    int slot = 0;
    auto place2 = [&](const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, values);
        label->setWordWrap(true); // the longest captions take two lines rather than hide the boxes
        grid->addWidget(label, slot / 2, (slot % 2) * 2);
        grid->addWidget(box, slot / 2, (slot % 2) * 2 + 1);
        ++slot;
    };
    for (const CWeatherLocation::SDesignValue& value : CWeatherLocation::DesignValues()) {
        TControlEdit* box = FloatBox(values);
        box->setObjectName(QStringLiteral("Edit_") + QLatin1String(value.Column));
        DesignEdits << box;
        place2(QString::fromUtf8(value.Caption), box);
    }
    Edit_SoilHeatConductivity = FloatBox(values);
    place2(CWeatherLocation::Caption(QStringLiteral("SoilHeatConductivity")), Edit_SoilHeatConductivity);
    Edit_TimeZone = FloatBox(values);
    place2(CWeatherLocation::Caption(QStringLiteral("TimeZone")), Edit_TimeZone);
    Edit_GroundGrade = new QComboBox(values);
    for (const char* grade : kGroundGrades)
        Edit_GroundGrade->addItem(QString::fromUtf8(grade));
    place2(QStringLiteral("地面情况"), Edit_GroundGrade);

    auto* soil = new QGroupBox(QStringLiteral("土壤温度℃"), values);
    auto* soilGrid = new QGridLayout(soil);
    for (int m = 0; m < 12; ++m) {
        Edit_GroundTemperature[m] = FloatBox(soil);
        soilGrid->addWidget(new QLabel(ChineseNumeral(m + 1) + QStringLiteral("月份："), soil), m / 4,
                            (m % 4) * 2);
        soilGrid->addWidget(Edit_GroundTemperature[m], m / 4, (m % 4) * 2 + 1);
    }
    grid->addWidget(soil, (slot + 1) / 2, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ValueScroller"));
    scroll->setWidget(values);
    scroll->setWidgetResizable(true);
    // Never narrower than the values beside a scroll bar.
    scroll->setMinimumWidth(values->minimumSizeHint().width() + 2 * scroll->frameWidth() +
                            scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll));

    // The user may widen the cities beyond the width of their longest name.
    auto* middle = new QSplitter(Qt::Horizontal, page);
    middle->setObjectName(QStringLiteral("CitySplitter"));
    middle->setChildrenCollapsible(false);
    middle->addWidget(cities);
    middle->addWidget(scroll);
    middle->setStretchFactor(1, 1);
    // The values take what they need, the cities the rest (a splitter shares by these weights).
    middle->setSizes({1000, 1});

    Edit_RIZARIR_WeatherName = ReadOnlyBox(page);
    Label50 = new QLabel(page);
    Label50->setMinimumWidth(130);
    Button4 = new TBMPButton(QStringLiteral("..."), page);
    Button4->setFixedWidth(28);
    FlatButton1 = new TBMPButton(QStringLiteral("删除"), page);
    BMPButton3 = new TBMPButton(QStringLiteral("导出"), page);
    BMPButton3->setToolTip(QStringLiteral("qsw文件"));
    BMPButton4 = new TBMPButton(QStringLiteral("气象报告"), page);
    auto* hourly = new QHBoxLayout;
    hourly->addWidget(new QLabel(QStringLiteral("8760h逐时气象数据"), page));
    hourly->addWidget(Edit_RIZARIR_WeatherName, 1);
    hourly->addWidget(Label50);
    for (TBMPButton* button : {Button4, FlatButton1, BMPButton3, BMPButton4})
        hourly->addWidget(button);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(place);
    layout->addWidget(middle, 1);
    layout->addLayout(hourly);

    for (TControlEdit* box : DesignEdits)
        connect(box, &QLineEdit::textChanged, this, &TProject_WeatherParamInput::Edit_LongitudeChange);
    for (TControlEdit* box : Edit_GroundTemperature)
        connect(box, &QLineEdit::textChanged, this, &TProject_WeatherParamInput::Edit_LongitudeChange);
    for (TControlEdit* box : {Edit_SoilHeatConductivity, Edit_TimeZone})
        connect(box, &QLineEdit::textChanged, this, &TProject_WeatherParamInput::Edit_LongitudeChange);
    connect(Edit_GroundGrade, &QComboBox::currentIndexChanged, this,
            &TProject_WeatherParamInput::Edit_LongitudeChange);
    connect(Button4, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::Button4Click);
    connect(FlatButton1, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::FlatButton1Click);
    connect(BMPButton3, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::BMPButton3Click);
    connect(BMPButton4, &TBMPButton::OnClick, this, &TProject_WeatherParamInput::BMPButton4Click);
    return page;
}

TControlEdit* TProject_WeatherParamInput::ValueEdit(const QString& column) const
{
    if (column == QLatin1String("SoilHeatConductivity"))
        return Edit_SoilHeatConductivity;
    if (column == QLatin1String("TimeZone"))
        return Edit_TimeZone;
    if (column.startsWith(QLatin1String("GroundTemperature_"))) {
        const int month = column.section(QLatin1Char('_'), 1).toInt();
        return month >= 1 && month <= 12 ? Edit_GroundTemperature[month - 1] : nullptr;
    }
    const auto& values = CWeatherLocation::DesignValues();
    for (size_t i = 0; i < values.size(); ++i)
        if (column == QLatin1String(values[i].Column))
            return DesignEdits[static_cast<int>(i)];
    return nullptr;
}

void TProject_WeatherParamInput::FormShow()
{
    // What another copy wrote into the project's weather since it was read is what the form shows.
    Weather().LoadAgainIfWritten();
    {
        // Selecting the tab must not apply the controls of the previous showing.
        const QSignalBlocker blocker(FlatTabControl1);
        FlatTabControl1->setCurrentIndex(0);
    }
    PageControl1->setCurrentIndex(0);
    ShowWeather();
    BuildWeatherLocationTree(TDM_SysParam::Current().WeatherData, TreeView1);
    // The city names measured at once; the form widens when they and the values need it. The
    // layouts on the way up hold the tree's old least width until told.
    CWholeNames::Attach(TreeView1, kCityTreeWidth);
    for (QWidget* up = TreeView1; up && up != this; up = up->parentWidget())
        up->updateGeometry();
    setFixedSize(kFormSize.expandedTo(layout()->totalMinimumSize()));
    // A city chosen before this showing belongs to it; the project weather decides what shows.
    Modified = false;
}

void TProject_WeatherParamInput::ShowWeather()
{
    const CLIB_WeatherParameter& weather = Weather();
    Edit_Country->setText(weather.Country);
    Edit_Area->setText(weather.Area);
    Edit_City->setText(weather.City);
    ShowLocationValues(
        [&weather](const QString& column) { return CProjectWeatherEdits::ValueOf(weather, column); }, false);
    Edit_GroundGrade->setCurrentIndex(
        weather.GroundGrade >= 0 && weather.GroundGrade < Edit_GroundGrade->count() ? weather.GroundGrade
                                                                                    : -1);
    m_hourly.Data = weather.HourlyBlob;
    m_hourly.Name = weather.RIZARIR_WeatherName;
    ShowSizeText();
    m_station.FindStation(weather, TDM_SysParam::Current().WeatherData);
    MarkEdits();
    Modified = false;
}

void TProject_WeatherParamInput::MarkEdits()
{
    bool edited = false;
    for (const QString& column : CProjectWeatherEdits::Columns()) {
        TControlEdit* box = ValueEdit(column);
        const bool noDepth =
            column == QLatin1String("MaximumFrozenEarthDepth") && box->text() == QLatin1String("-");
        const double library = CProjectWeatherEdits::ValueOf(m_station.Station(), column);
        const bool differs =
            m_station.HasStation() && CProjectWeatherEdits::Differ(column, noDepth ? 0.0 : StoredValue(box), library);
        box->setProperty("EditedFromLibrary", differs);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base,
                         differs ? QColor(255, 236, 179) : QApplication::palette(box).color(QPalette::Base));
        box->setPalette(colours);
        box->setToolTip(!differs ? CWeatherLocation::EntryHint(column)
                        : CWeatherLocation::HasValue(library) ? QStringLiteral("已修改，气象库中为%1").arg(AsText(library))
                                                              : QStringLiteral("已修改，气象库中没有此值"));
        edited |= differs;
    }
    Label_Edited->setVisible(edited);
}

bool TProject_WeatherParamInput::IsMarkedEdited(const TControlEdit* box) const
{
    return box && box->property("EditedFromLibrary").toBool();
}

void TProject_WeatherParamInput::ShowLocationValues(const std::function<double(const QString&)>& valueOf,
                                                    bool fixedDegrees)
{
    const auto& values = CWeatherLocation::DesignValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const QString column = QLatin1String(values[i].Column);
        const double value = valueOf(column);
        QString text = AsText(value);
        const bool degrees = column == QLatin1String("Latitude") || column == QLatin1String("Longitude");
        // The standard prints "-" where the ground does not freeze.
        if (column == QLatin1String("MaximumFrozenEarthDepth") &&
            (value == 0 || !CWeatherLocation::HasValue(value)))
            text = QStringLiteral("-");
        else if (!CWeatherLocation::HasValue(value))
            text.clear();
        else if (degrees && fixedDegrees)
            text = QString::number(value, 'f', 2);
        else if (degrees || column == QLatin1String("SummerTemperatueRange"))
            text = FormatFloatTrimmed(QStringLiteral("0.00"), value);
        ShowValue(DesignEdits[static_cast<int>(i)], text, value);
    }
    for (TControlEdit* box : {Edit_SoilHeatConductivity, Edit_TimeZone}) {
        const double value = valueOf(box == Edit_TimeZone ? QStringLiteral("TimeZone")
                                                          : QStringLiteral("SoilHeatConductivity"));
        ShowValue(box, AsText(value), value);
    }
    for (int m = 0; m < 12; ++m) {
        const double value = valueOf(QStringLiteral("GroundTemperature_%1").arg(m + 1));
        ShowValue(Edit_GroundTemperature[m], AsText(value), value);
    }
}

void TProject_WeatherParamInput::ShowSizeText()
{
    ShowHourlyWeather(m_hourly, Label50, Edit_RIZARIR_WeatherName);
}

void TProject_WeatherParamInput::StoreControls()
{
    CLIB_WeatherParameter& weather = Weather();
    ReadControls(weather);
    weather.GroundGrade = qMax(0, Edit_GroundGrade->currentIndex());
}

void TProject_WeatherParamInput::ReadControls(CWeatherLocation& weather) const
{
    weather.Country = Edit_Country->text();
    weather.Area = Edit_Area->text();
    weather.City = Edit_City->text();
    const auto& values = CWeatherLocation::DesignValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const TControlEdit* box = DesignEdits[static_cast<int>(i)];
        const bool noDepth = QLatin1String(values[i].Column) == QLatin1String("MaximumFrozenEarthDepth") &&
                             box->text() == QLatin1String("-");
        weather.*values[i].Member = noDepth ? CWeatherLocation::NoValue : StoredValue(box);
    }
    weather.SoilHeatConductivity = StoredValue(Edit_SoilHeatConductivity);
    weather.TimeZone = StoredValue(Edit_TimeZone);
    for (int m = 0; m < 12; ++m)
        weather.GroundTemperature[m] = StoredValue(Edit_GroundTemperature[m]);
    weather.HourlyBlob = m_hourly.Data;
    weather.RIZARIR_WeatherName = m_hourly.Name;
}

void TProject_WeatherParamInput::ShowValue(TControlEdit* box, const QString& text, double value)
{
    m_shown.insert(box, {text, value});
    box->setText(text);
}

double TProject_WeatherParamInput::StoredValue(const TControlEdit* box) const
{
    const auto shown = m_shown.constFind(box);
    if (shown != m_shown.constEnd() && shown->first == box->text())
        return shown->second;
    if (box->text().trimmed().isEmpty())
        return CWeatherLocation::NoValue;
    return box->AsDouble();
}

void TProject_WeatherParamInput::Edit_LongitudeChange()
{
    MarkEdits();
    Modified = true;
    Weather().SunTimesComputed = 0;
    Weather().HourlyDataLoaded = 0;
}

void TProject_WeatherParamInput::TreeView1Change()
{
    ChooseLocation(TreeView1->currentItem());
}

void TProject_WeatherParamInput::ChooseLocation(QTreeWidgetItem* node)
{
    if (WeatherLocationLevel(node) != 4)
        return;
    QString country, area, city, libName;
    GetWeatherLocationKeys(node, country, area, city, libName);
    CDbQuery& query = TDM_SysParam::Current().WeatherData;
    if (CTool::OpenQuery(query, CSQLStatement(" select * From WeatherData where Country = ? and Area = ? and "
                                              "City = ? and Lib_name = ?",
                                              {country, area, city, libName})) <= 0)
        return;
    query.First();
    CLIB_WeatherData chosen;
    chosen.DataSet = &query;
    chosen.Load();
    // What the user typed or loaded is not overwritten unasked, the project's own city included.
    CLIB_WeatherData shown;
    ReadControls(shown);
    if (!CWeatherOverwrite(shown, m_station.HasStation() ? &m_station.Station() : nullptr, chosen).Confirm())
        return;

    Edit_Country->setText(country);
    Edit_Area->setText(area);
    Edit_City->setText(city);
    // The library has no ground surface: the list keeps its choice.
    ShowLocationValues(
        [&query](const QString& column) {
            const QVariant stored = query.FieldByName(column);
            return stored.isNull() ? CWeatherLocation::NoValue : query.AsDouble(column);
        },
        true);

    m_hourly.Data = chosen.HourlyBlob;
    m_hourly.Name = chosen.RIZARIR_WeatherName;
    ShowSizeText();
    Edit_LongitudeChange();
    ReadControls(shown);
    m_station.FindStation(shown, query);
    MarkEdits();
}

void TProject_WeatherParamInput::ApplyFirstPage()
{
    if (!Modified)
        return;
    // The profiles derive from the values and the ground alone: a year loaded or deleted keeps
    // those typed on the grid pages.
    CLIB_WeatherData shown;
    ReadControls(shown);
    const CLIB_WeatherParameter& weather = Weather();
    bool derived = qMax(0, Edit_GroundGrade->currentIndex()) != weather.GroundGrade;
    for (const QString& column : CProjectWeatherEdits::Columns())
        derived |= CProjectWeatherEdits::Differ(column, CProjectWeatherEdits::ValueOf(shown, column),
                                                CProjectWeatherEdits::ValueOf(weather, column));
    StoreControls();
    if (derived)
        Weather().CalcMonthlyDesignValues();
    Modified = false;
}

void TProject_WeatherParamInput::Button4Click()
{
    // A file that is not a whole year is refused with its reason, before the project holds it.
    CHourlyWeatherFile file;
    const TControlEdit* latitude = ValueEdit(QStringLiteral("Latitude"));
    const TControlEdit* longitude = ValueEdit(QStringLiteral("Longitude"));
    if (!ImportHourlyWeather(file, {Edit_City->text(), StoredValue(latitude), StoredValue(longitude)}))
        return;
    m_hourly = file;
    ShowSizeText();
    Modified = true;
    Weather().HourlyDataLoaded = 0;
}

void TProject_WeatherParamInput::FlatButton1Click()
{
    if (!m_hourly.Remove(Edit_City->text()))
        return;
    ShowSizeText();
    Modified = true;
    Weather().HourlyDataLoaded = 0;
}

void TProject_WeatherParamInput::BMPButton3Click()
{
    ExportHourlyWeather(m_hourly);
}

void TProject_WeatherParamInput::FlatTabControl1TabChanged(int index)
{
    const int shown = PageControl1->currentIndex();
    if (index == shown)
        return;
    if (!LeavePage(shown)) {
        const QSignalBlocker blocker(FlatTabControl1);
        FlatTabControl1->setCurrentIndex(shown);
        return;
    }
    PageControl1->setCurrentIndex(index);
    EnterPage(index);
}

bool TProject_WeatherParamInput::LeavePage(int page)
{
    switch (page) {
    case 0:
        ApplyFirstPage();
        return true;
    case 1:
        return ReadTemperatureGrids();
    case 2:
        return ReadSolarGrid();
    default:
        return true;
    }
}

void TProject_WeatherParamInput::EnterPage(int page)
{
    switch (page) {
    case 1:
        FillTemperatureGrids();
        break;
    case 2:
        FillSolarGrid();
        break;
    case 3:
        TabSheet4Show();
        break;
    default:
        break;
    }
}

void TProject_WeatherParamInput::BMPButton1Click()
{
    // A grid page still shown is left as a page change would leave it.
    const int shown = PageControl1->currentIndex();
    if (shown != 0 && !LeavePage(shown))
        return;
    if (SaveWeather())
        done(mrOk);
}

bool TProject_WeatherParamInput::SaveWeather()
{
    ApplyFirstPage();
    CLIB_WeatherParameter& weather = Weather();
    // A design value no place has is said now, not at the first calculation.
    if (const auto refusal =
            CWeatherLocation::TypedValueRefusal([&weather](const char* column) { return weather.DesignValue(column); })) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), refusal->Message() + QStringLiteral("，请改正后再保存。"), 6, 1);
        return false;
    }
    CCutomProgres wait(QStringLiteral("正在保存气象资料"));
    try {
        CSavepoint savepoint(weather.DataSet()->ConnectionName());
        if (!weather.Save())
            return false;
        // The tables as another copy wrote them stay unless changed here.
        if (weather.TemperatureParameter.ChangedSinceRead())
            weather.TemperatureParameter.Save();
        if (weather.SolarRadiation.ChangedSinceRead())
            weather.SolarRadiation.Save();
        savepoint.Commit();
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
        return false;
    }
    return true;
}

void TProject_WeatherParamInput::done(int result)
{
    // What this showing changed in memory goes, so the next calculation reads what is stored.
    if (result != mrOk)
        Weather().Load();
    TProgramDialog::done(result);
}
