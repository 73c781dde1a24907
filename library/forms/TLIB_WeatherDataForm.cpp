/*
 * Edits the weather library: a tree of locations on the left, and the design values, soil
 * temperatures and hourly data of the selected city beside it. Selecting a city reads its row into
 * the boxes, and leaving it, or confirming the dialog, writes the row back if something was
 * edited. One query, m_query, serves lookups, edits and appends, so a method that needs a row must
 * look it up again and not rely on where an earlier call left the query. What was read is kept
 * beside what is on show, and that pair decides whether a city counts as edited, how changes made
 * elsewhere are merged and which exact values go back. Commands that reach beyond the city on
 * show, such as import, export and copy, save it first.
 */
#include "library/forms/TLIB_WeatherDataForm.h"

#include "climate/CWeatherLocation.h"
#include "climate/forms/HourlyWeatherControls.h"
#include "climate/forms/WeatherLocationTree.h"
#include "library/CHvacData.h"
#include "library/CTypedRecordValues.h"
#include "library/LibrarySchema.h"
#include "library/forms/LibraryFormLook.h"
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "model/CFieldRanges.h"
#include "model/NameTables.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCommandScope.h"
#include "widgets/CShownValue.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlDatabase>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
// The widest the city tree makes itself for its names: every station of the library reads whole
// without scrolling sideways.
constexpr int kCityTreeWidth = CWholeNames::DefaultMaxWidth;

// The import and export dialogs both receive this kind, so they work on the same library as this
// editor.
constexpr int kWeatherKind = 20;

// The value boxes of the two centre panels, top to bottom.
const char* const kPanel1[] = {
    "Altitude",
    "TimeZone",
    "WinterAirConditioningDesignDrybulbTemperature",
    "SummerAirConditioningDesignDrybulbTemperature",
    "WinterVentilationDesignDrybulbTemperature",
    "SummerVentilationDesignDrybulbTemperature",
    "WinterHeatingDesignDrybulbTemperature",
    "SummerAirConditioningDesignWetbulbTemperature",
    "WinterAirConditioningDesignRelativeHumidity",
    "AtmosphereClarity",
    "SoilHeatConductivity",
    "MaximumFrozenEarthDepth",
    "WinterSunlight",
    "WinterMajorAverageWindSpeed",
};
// As in the panel above, an entry serves three ends: it is the column read and written, the tail
// of the box's object name and the key of its caption. Its spelling therefore has to stay that of
// the table.
const char* const kPanel2[] = {
    "WinterWindSpeed",
    "SummerWindSpeed",
    "WinterBarometric",
    "SummerBarometric",
    "SummerTemperatueRange",
    "WinterLowestDesignDrybulbTemperature",
    "SummerAirConditioningDailyAverageDesignDrybulbTemperature",
    "HottestMonthAverageTemperature",
    "HottestMonthAverageRelativeHumidity",
    "HottestMonth14hAverageRelativeaHumidity",
    "ExtremelyLowTemperature",
    "ExtremelyHighTemperature",
    "AverageExtremelyLowTemperature",
    "AverageExtremelyHighTemperature",
    "YearlyAverageTemperature",
};
const char* const kMonths[] = {"一月份：", "二月份：", "三月份：", "四月份：", "五月份：",   "六月份：",
                               "七月份：", "八月份：", "九月份：", "十月份：", "十一月份：", "十二月份："};

// Months count from 0 here and from 1 in the table: month 0 gives GroundTemperature_1 and month 11
// gives GroundTemperature_12.
QString GroundColumn(int month)
{
    return QStringLiteral("GroundTemperature_%1").arg(month + 1);
}

// An empty key as an empty text, never NULL: a bound null matches no row and stores NULL.
QString KeyText(const QString& text)
{
    return text.isNull() ? QString::fromLatin1("", 0) : text;
}

// The four columns that together pick out one city's row. The same city name may stand under
// several areas or libraries, so a lookup by fewer of them could hit the wrong row.
struct SKeys
{
    QString Country;
    QString Area;
    QString City;
    QString LibName;
};

SKeys KeysOf(const QTreeWidgetItem* node)
{
    SKeys keys;
    GetWeatherLocationKeys(node, keys.Country, keys.Area, keys.City, keys.LibName);
    // The values are matched to the fields by position, so this order has to follow the
    // declaration of SKeys.
    return {KeyText(keys.Country), KeyText(keys.Area), KeyText(keys.City), KeyText(keys.LibName)};
}

// Replaces the content of one tree with deep copies from another. clone() takes the children
// along, and the target owns the copies, so either tree can be destroyed without harm to the
// other.
void CopyItems(const QTreeWidget* from, QTreeWidget* to)
{
    to->clear();
    for (int i = 0; i < from->topLevelItemCount(); ++i)
        to->addTopLevelItem(from->topLevelItem(i)->clone());
}

void ShowError(const Exception& e)
{
    CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
}

TBMPButton* NewButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new TBMPButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

// Takes just the connection name from the caller's query and works on a query of its own, so its
// lookups do not move the caller's result. The tree stays empty here and is filled when the form
// is first shown.
TLIB_WeatherDataForm::TLIB_WeatherDataForm(const CDbQuery& libraryQuery, QWidget* owner)
    : TProgramDialog(owner, CancelUndoes), m_query(libraryQuery.ConnectionName())
{
    setObjectName(QStringLiteral("LIB_WeatherDataForm"));
    setWindowTitle(QStringLiteral("气象数据"));
    ApplyLibraryFormLook(this);

    // Makes a number box and enters it in both lists. The prefix "Edit_" has five characters, and
    // the rest of the class gets the column back with mid(5): "Edit_Altitude" gives "Altitude".
    // The order of creation matters too, because m_shown.Values is matched to m_valueEdits by
    // index.
    const auto valueEdit = [this](const QString& column, QWidget* parent) {
        auto* edit = new TControlEdit(parent);
        edit->setObjectName(QStringLiteral("Edit_") + column);
        edit->setToolTip(CWeatherLocation::EntryHint(column));
        edit->SetControlMode(MFLOAT);
        edit->setFixedWidth(72);
        m_valueEdits << edit;
        m_allEdits << edit;
        return edit;
    };
    // Builds one scrolling panel from pairs of column and caption, a row for each pair. The scroll
    // area takes ownership of the content widget, which is why that one is made without a parent.
    const auto valuePanel = [&valueEdit, this](const char* name, const QList<QPair<QString, QString>>& rows) {
        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(2);
        for (int r = 0; r < rows.size(); ++r) {
            grid->addWidget(new QLabel(rows[r].second, content), r, 0);
            grid->addWidget(valueEdit(rows[r].first, content), r, 1);
        }
        auto* box = new QScrollArea(this);
        box->setObjectName(QLatin1String(name));
        box->setWidget(content);
        box->setWidgetResizable(true);
        // Wide enough for its captions and values beside a scroll bar; should the form be made
        // narrower still, the panel scrolls sideways rather than cut the values.
        box->setMinimumWidth(content->minimumSizeHint().width() + 2 * box->frameWidth() +
                             box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box));
        return box;
    };
    const auto captioned = [](const char* const* columns, int count) {
        QList<QPair<QString, QString>> rows;
        for (int i = 0; i < count; ++i)
            rows.append({QLatin1String(columns[i]), CWeatherLocation::Caption(QLatin1String(columns[i]))});
        return rows;
    };

    // Left: the locations and the buttons that change them.
    auto* group = new QGroupBox(QStringLiteral("城市列表"), this);
    TreeView1 = new QTreeWidget(group);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(TreeView1);
    Button1 = NewButton(QStringLiteral("添加"), "Button1", this);
    Button5 = NewButton(QStringLiteral("更名"), "Button5", this);
    Button2 = NewButton(QStringLiteral("删除"), "Button2", this);
    Button8 = NewButton(QStringLiteral("复制"), "Button8", this);
    Button4 = NewButton(QStringLiteral("交换数据"), "Button4", this);
    BMPButton1 = NewButton(QStringLiteral("导入"), "BMPButton1", this);
    BMPButton2 = NewButton(QStringLiteral("导出"), "BMPButton2", this);
    auto* leftButtons = new QGridLayout;
    const QList<TBMPButton*> left{Button1, Button5, Button2, Button8, Button4, BMPButton1, BMPButton2};
    // Fills two columns row by row: index 4 lands in row 2, column 0, and the seventh button,
    // index 6, stands alone in row 3.
    for (int i = 0; i < left.size(); ++i)
        leftButtons->addWidget(left[i], i / 2, i % 2);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(group, 1);
    leftColumn->addLayout(leftButtons);

    // Centre: where the city lies, then its design values.
    Edit_Latitude = valueEdit(QStringLiteral("Latitude"), this);
    Edit_Longitude = valueEdit(QStringLiteral("Longitude"), this);
    auto* place = new QHBoxLayout;
    place->addWidget(new QLabel(CWeatherLocation::Caption(QStringLiteral("Latitude")), this));
    place->addWidget(Edit_Latitude);
    place->addStretch();
    place->addWidget(new QLabel(CWeatherLocation::Caption(QStringLiteral("Longitude")), this));
    place->addWidget(Edit_Longitude);
    ScrollBox1 = valuePanel("ScrollBox1", captioned(kPanel1, std::size(kPanel1)));
    ScrollBox2 = valuePanel("ScrollBox2", captioned(kPanel2, std::size(kPanel2)));
    auto* centre = new QVBoxLayout;
    centre->addLayout(place);
    centre->addWidget(ScrollBox1, 1);
    centre->addWidget(ScrollBox2, 1);

    // Right: the soil temperatures and the hourly data.
    QList<QPair<QString, QString>> months;
    // Pairs column and caption by the same index, so m = 0 joins GroundTemperature_1 with 一月份.
    for (int m = 0; m < 12; ++m)
        months.append({GroundColumn(m), QString::fromUtf8(kMonths[m])});
    ScrollBox3 = valuePanel("ScrollBox3", months);
    Button3 = NewButton(QStringLiteral("..."), "Button3", this);
    FlatButton1 = NewButton(QStringLiteral("删除"), "FlatButton1", this);
    BMPButton3 = NewButton(QStringLiteral("导出"), "BMPButton3", this);
    Button6 = NewButton(QStringLiteral("批量导入8760数据"), "Button6", this);
    Button6->hide();
    Label50 = new QLabel(this);
    Label50->setObjectName(QStringLiteral("Label50"));
    Edit_RIZARIR_WeatherName = new QLineEdit(this);
    Edit_RIZARIR_WeatherName->setObjectName(QStringLiteral("Edit_RIZARIR_WeatherName"));
    Edit_RIZARIR_WeatherName->setReadOnly(true);
    // Joins just the list of boxes to be cleared. It holds a text and not a number, so the loops
    // that read and write numeric columns must not meet it.
    m_allEdits << Edit_RIZARIR_WeatherName;
    auto* hourlyButtons = new QHBoxLayout;
    for (TBMPButton* button : {Button3, FlatButton1, BMPButton3})
        hourlyButtons->addWidget(button);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("土壤温度℃"), this));
    right->addWidget(ScrollBox3, 1);
    right->addWidget(new QLabel(QStringLiteral("8760h逐时气象数据"), this));
    right->addLayout(hourlyButtons);
    right->addWidget(Label50);
    right->addWidget(Edit_RIZARIR_WeatherName);

    FlatButton2 = NewButton(QStringLiteral("确定"), "FlatButton2", this);
    // No click handler is connected to this button or to 取消: the modal result reaches done(),
    // which does the saving.
    FlatButton2->SetModalResult(mrOk);
    FlatButton3 = NewButton(QStringLiteral("取消"), "FlatButton3", this);
    FlatButton3->SetModalResult(mrCancel);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FlatButton2);
    bottom->addWidget(FlatButton3);

    // The cities keep the width of their longest name up to a bound that leaves the values their
    // room; the splitter lets the user widen them.
    CWholeNames::Attach(TreeView1, kCityTreeWidth);
    auto* leftPane = new QWidget(this);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftPane->setLayout(leftColumn);
    auto* rest = new QWidget(this);
    auto* restLayout = new QHBoxLayout(rest);
    restLayout->setContentsMargins(0, 0, 0, 0);
    restLayout->addLayout(centre, 9);
    restLayout->addLayout(right, 4);
    auto* columns = new QSplitter(Qt::Horizontal, this);
    columns->setObjectName(QStringLiteral("CitySplitter"));
    columns->setChildrenCollapsible(false);
    columns->addWidget(leftPane);
    columns->addWidget(rest);
    // Gives later gains in width to the values pane; the city pane has no stretch and keeps its
    // size when the window grows.
    columns->setStretchFactor(1, 1);
    // The values take what they need, the cities the rest (a splitter shares by these weights).
    columns->setSizes({1000, 1});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(columns, 1);
    layout->addLayout(bottom);
    setMinimumSize(693, 415);
    resize(693, 415);

    // The signal arrives when the current item has already moved. The city being left is therefore
    // saved from the boxes, which still hold its values, before TreeView1Change clears them for
    // the new one. If the save is refused, the selection is put back with signals blocked, since
    // the move back would otherwise start another round of saving and loading.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                if (!TreeView1Changing(previous)) {
                    // The refused city stays shown with what was typed.
                    const QSignalBlocker quiet(TreeView1);
                    TreeView1->setCurrentItem(previous);
                    return;
                }
                TreeView1Change(current);
            });
    connect(Button1, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button1Click);
    connect(Button5, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button5Click);
    connect(Button2, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button2Click);
    connect(Button8, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button8Click);
    connect(Button4, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button4Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::BMPButton1Click);
    connect(BMPButton2, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::BMPButton2Click);
    connect(Button3, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button3Click);
    connect(BMPButton3, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::BMPButton3Click);
    connect(FlatButton1, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::FlatButton1Click);
    connect(Button6, &TBMPButton::OnClick, this, &TLIB_WeatherDataForm::Button6Click);
}

TLIB_WeatherDataForm::~TLIB_WeatherDataForm() = default;

// Finds a box by its column name, given without the "Edit_" prefix. A column that has no box gives
// a null pointer, which the caller must be ready for.
TControlEdit* TLIB_WeatherDataForm::ValueEdit(const QString& column) const
{
    const QString name = QStringLiteral("Edit_") + column;
    for (TControlEdit* edit : m_valueEdits)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}

void TLIB_WeatherDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // An empty tree marks the first showing. Hiding and showing the form again keeps the tree, the
    // selection and the typed values.
    if (TreeView1->topLevelItemCount() == 0)
        FormShow();
}

bool TLIB_WeatherDataForm::event(QEvent* event)
{
    // The window's activation reaches it as this event.
    if (event->type() == QEvent::WindowActivate)
        TakeLocationsAddedElsewhere();
    return TProgramDialog::event(event);
}

// Adds locations that have appeared in the database since the tree was last brought up to date. It
// runs at each activation of the window, so the version number is compared first and the tree is
// left alone when it has not moved. A negative version, or a tree not yet filled, also ends it.
void TLIB_WeatherDataForm::TakeLocationsAddedElsewhere()
{
    const qint64 version = CDbConnection::DataVersion(m_query.ConnectionName());
    if (version < 0 || version == m_dataVersion || TreeView1->topLevelItemCount() == 0)
        return;
    // A query of its own: the form's keeps the row of the city on show.
    CDbQuery query(m_query.ConnectionName());
    AddWeatherLocations(query, TreeView1);
    // Stores the number read before the rows were fetched, not a fresh one: a change that lands
    // during the fetch then still differs at the next activation.
    m_dataVersion = version;
}

void TLIB_WeatherDataForm::FormShow()
{
    // The version is taken before the tree is built. A change arriving in between is then seen as
    // new at the next activation, where the opposite order could miss it.
    m_dataVersion = CDbConnection::DataVersion(m_query.ConnectionName());
    BuildWeatherLocationTree(m_query, TreeView1);
    // Without rows nothing is selected; the controls still follow the root.
    if (!TreeView1->currentItem())
        TreeView1Change(TreeView1->topLevelItem(0));
}

// Opens the row of one location in m_query and returns the result of the open. Callers read a
// negative number as a failure, 0 as no such row and a positive number as found, with the query
// standing on the row. Every call replaces what m_query held before, so a loop that tests names
// also loses the row it started from.
int TLIB_WeatherDataForm::FindCity(const QString& country, const QString& area, const QString& city,
                                   const QString& libName)
{
    return CTool::OpenQuery(
        m_query,
        CSQLStatement(
            " select * From WeatherData where Country = ? and Area = ? and City = ? and Lib_name = ?",
            {KeyText(country), KeyText(area), KeyText(city), KeyText(libName)}));
}

void TLIB_WeatherDataForm::ShowCity(QTreeWidgetItem* node)
{
    // Levels count down from the root at 0: library 1, country 2, area 3, city 4. Only a city has
    // a row of its own to show.
    if (WeatherLocationLevel(node) != 4)
        return;
    const SKeys keys = KeysOf(node);
    if (FindCity(keys.Country, keys.Area, keys.City, keys.LibName) <= 0)
        return;
    // Values are appended in the order of the boxes, so m_shown.Values must be empty on entry;
    // ResetControls sees to that. Otherwise index i would no longer name the same column in both
    // lists.
    for (TControlEdit* edit : m_valueEdits) {
        const QVariant read = m_query.FieldByName(edit->objectName().mid(5));
        ShowValue(edit, read);
        m_shown.Values << read;
    }
    // Set after the values are in. Until then HourlyAsRead answers false, because there is nothing
    // read to compare with.
    m_shown.Read = true;
    ShowHourlyRead();
}

// Keeps the hourly data in two forms. The raw field values are there to be written back unchanged,
// so a NULL stays NULL. The converted copy in m_shown.Hourly is what m_hourly is compared with, as
// both have gone through the same conversion. m_query must stand on the city's row.
void TLIB_WeatherDataForm::ShowHourlyRead()
{
    m_shown.HourlyData = m_query.FieldByName(QStringLiteral("RIZARIR_WeatherData"));
    m_shown.HourlyName = m_query.FieldByName(QStringLiteral("RIZARIR_WeatherName"));
    m_hourly.Data = m_shown.HourlyData.toByteArray();
    m_hourly.Name = m_shown.HourlyName.toString();
    m_shown.Hourly = m_hourly;
    ShowHourlyData();
}

void TLIB_WeatherDataForm::ShowValue(TControlEdit* edit, const QVariant& read)
{
    // A value the standard does not give stays an empty box, never 0.
    if (read.isNull()) {
        edit->clear();
    } else {
        const double value = read.toDouble();
        // Coordinates are shown with two fixed decimals, so 39.9333 appears as 39.93; the other
        // values go through the trimmed format with four.
        const bool place = edit == Edit_Latitude || edit == Edit_Longitude;
        // Rounded, so that a value stored as a quotient (8.653846153846153) or with the last
        // bits of a double (7.499999999999997) reads whole in its narrow box; a box left as
        // shown still stores the exact value read.
        edit->setText(place ? QString::number(value, 'f', 2) : FormatFloatTrimmed(DecimalFormat(4), value));
    }
    // Ties the exact value to the box as it now stands, which lets a later save tell a rounded
    // display from a typed number.
    CShownValue::Remember(edit, read);
}

// Merges three states of the row before a save: what was read when the city was shown, what the
// boxes stand for now, and what the table holds at this moment. The caller must have just looked
// up the row, since the third state comes from m_query. Columns that the merge does not mark for
// writing are brought up to the stored value, so the save that follows does not put an old number
// over a newer one.
void TLIB_WeatherDataForm::TakeWrittenElsewhere(const QString& record)
{
    // Fifteen significant digits drop the noise in the last bits: 7.499999999999997 and 7.5 both
    // give "7.5" and count as equal. A missing value gives an empty text, which keeps it apart
    // from 0.
    const auto text = [](const QVariant& value) {
        return value.isNull() || !value.isValid() ? QString() : QString::number(value.toDouble(), 'g', 15);
    };
    CHvacData shown, onShow, stored;
    for (int i = 0; i < m_valueEdits.size(); ++i) {
        const TControlEdit* edit = m_valueEdits[i];
        const QString column = edit->objectName().mid(5);
        shown.Values.insert(column, text(m_shown.Values.value(i)));
        stored.Values.insert(column, text(m_query.FieldByName(column)));
        const bool typed = !CShownValue::Unchanged(edit);
        // An untouched box stands for the value read, not for its text. Otherwise 39.9333
        // displayed as 39.93 would look like an edit.
        onShow.Values.insert(column, !typed                           ? shown.Values.value(column)
                                     : edit->text().trimmed().isEmpty() ? QString()
                                                                        : text(edit->AsDouble()));
    }
    CTypedRecordValues typed(shown, onShow, stored);
    typed.Settle(record, [](const QString& column) { return CWeatherLocation::Caption(column); });
    const CHvacData toWrite = typed.ToWrite();
    for (int i = 0; i < m_valueEdits.size(); ++i) {
        TControlEdit* edit = m_valueEdits[i];
        const QString column = edit->objectName().mid(5);
        // A column to be written keeps what the user has in its box.
        if (toWrite.Values.contains(column))
            continue;
        const QVariant inFile = m_query.FieldByName(column);
        // Suppose the box stands for 3 and the table now holds 5: the box is redrawn with 5. If
        // both agree, the text stays and just the remembered value is renewed.
        if (stored.Values.value(column) != onShow.Values.value(column))
            ShowValue(edit, inFile);
        else
            CShownValue::Remember(edit, inFile);
        // The read values have to follow as well, because ValuesRefusal later uses them as the
        // state before the edit.
        if (i < m_shown.Values.size())
            m_shown.Values[i] = inFile;
    }
    // Hourly data the user has not replaced or removed is taken afresh from the row; changed data
    // stays as it is and will be written.
    if (HourlyAsRead())
        ShowHourlyRead();
}

void TLIB_WeatherDataForm::ShowHourlyData()
{
    ShowHourlyWeather(m_hourly, Label50, Edit_RIZARIR_WeatherName);
}

// Writes the boxes and the hourly data into the row that m_query has open. The caller must have
// called Edit or Append first: SaveCity uses it to update a row, Button8Click to fill a new one.
// It ends with either Post or Cancel, so on false no half-filled row is left open and the user has
// been told why.
bool TLIB_WeatherDataForm::PostShownValues()
{
    // Every value is read before the row is touched: the row takes all of them in one write or none.
    // A box still showing what was read gives the value read: the rounded text of a latitude or a
    // value of more digits than shown would otherwise replace it.
    QList<QPair<QString, QVariant>> values;
    for (const TControlEdit* edit : m_valueEdits) {
        QVariant value;
        if (const std::optional<QVariant> read = CShownValue::Unchanged(edit))
            value = *read;
        else if (edit->text().trimmed().isEmpty())
            value = QVariant(QMetaType::fromType<double>());
        else
            value = edit->AsDouble();
        // The list keeps the order of m_valueEdits, and ValuesRefusal relies on that when it goes
        // from a value to its box by index.
        values.append({edit->objectName().mid(5), value});
    }
    if (const auto refusal = ValuesRefusal(values)) {
        // The row was opened before the check, so a refusal has to close it again.
        m_query.Cancel();
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), *refusal + QStringLiteral("，请改正后再保存。"), 6, 1);
        return false;
    }
    try {
        for (const auto& [column, value] : values)
            m_query.SetFieldValue(column, value);
        // Unchanged hourly data goes back as the raw field values, not as the converted copy, so
        // saving an edited temperature does not alter how these two columns are stored.
        if (HourlyAsRead()) {
            m_query.SetFieldValue(QStringLiteral("RIZARIR_WeatherData"), m_shown.HourlyData);
            m_query.SetFieldValue(QStringLiteral("RIZARIR_WeatherName"), m_shown.HourlyName);
        } else {
            m_query.SetFieldValue(QStringLiteral("RIZARIR_WeatherData"),
                                  m_hourly.Data.isNull() ? QByteArray("") : m_hourly.Data);
            m_query.SetFieldValue(QStringLiteral("RIZARIR_WeatherName"), KeyText(m_hourly.Name));
        }
        m_query.Post();
        return true;
    } catch (const Exception& e) {
        m_query.Cancel();
        ShowError(e);
        return false;
    }
}

// Returns the text of the first objection to the values, or nothing if they may be saved. The
// range check covers typed boxes that hold a number: an empty box passes, and so does an odd value
// that was already in the table, so old data does not block an unrelated edit.
std::optional<QString> TLIB_WeatherDataForm::ValuesRefusal(const QList<QPair<QString, QVariant>>& values) const
{
    const auto number = [](const QVariant& value) {
        return value.isNull() ? CWeatherLocation::NoValue : value.toDouble();
    };
    for (int i = 0; i < values.size(); ++i) {
        const auto& [column, value] = values[i];
        const bool typed = !CShownValue::Unchanged(m_valueEdits[i]);
        if (typed && !value.isNull() && !CFieldRanges::Accepts(column, number(value)))
            return CFieldRanges::CheckText(column, m_valueEdits[i]->text());
    }
    // Runs the same rule over either set of values: false takes those about to be written, true
    // those read from the table. A column that is not in the list is reported as NoValue.
    const auto refusal = [&](bool shown) {
        return CWeatherLocation::TypedValueRefusal([&](const char* column) {
            for (int i = 0; i < values.size(); ++i)
                if (values[i].first == QLatin1String(column))
                    return number(shown && i < m_shown.Values.size() ? m_shown.Values[i] : values[i].second);
            return CWeatherLocation::NoValue;
        });
    };
    const auto typed = refusal(false);
    if (!typed)
        return std::nullopt;
    const auto read = refusal(true);
    // The row as read already drew the same objection, so this edit did not cause it and the save
    // goes on. A different message, or none for the old values, means the edit brought the
    // conflict in.
    if (read && read->Message() == typed->Message())
        return std::nullopt;
    return typed->Message();
}

// Saves the city on show if it was edited, and returns whether the caller may go on. Nodes above
// the city level and unedited cities return true at once. Otherwise the order is fixed: look up
// the row, merge what others wrote, open it for editing, then post. False keeps the selection or
// the dialog where it is, so the typed values are not lost.
bool TLIB_WeatherDataForm::SaveCity(QTreeWidgetItem* node)
{
    if (WeatherLocationLevel(node) != 4)
        return true;
    const SKeys keys = KeysOf(node);
    // Looking at a city writes nothing.
    if (!ShownCityEdited())
        return true;
    const QString record = QStringLiteral("气象参数“%1”").arg(keys.City);
    // The second argument of database() is false, so asking for the file name does not open the
    // connection.
    if (!CTypedRecordValues::OthersLanded(QSqlDatabase::database(m_query.ConnectionName(), false).databaseName(), record))
        return false;
    // A row that has been deleted leaves nothing to write to and must not hold the user on it.
    // Button2Click depends on this when it moves off a branch whose rows are already gone.
    if (FindCity(keys.Country, keys.Area, keys.City, keys.LibName) <= 0)
        return true;
    TakeWrittenElsewhere(record);
    m_query.Edit();
    return PostShownValues();
}

// True when a city has been read and its hourly data and name are still those read. Replacing the
// data under an unchanged name counts as a change, and so does a new name alone.
bool TLIB_WeatherDataForm::HourlyAsRead() const
{
    return m_shown.Read && m_hourly.Data == m_shown.Hourly.Data && m_hourly.Name == m_shown.Hourly.Name;
}

bool TLIB_WeatherDataForm::ShownCityEdited() const
{
    if (!HourlyAsRead())
        return true;
    // Asks the boxes one by one and stops at the first that was changed. The comparison is with
    // the value as shown, so rounding for display does not make a city look edited.
    return std::any_of(m_valueEdits.cbegin(), m_valueEdits.cend(),
                       [](const TControlEdit* edit) { return !CShownValue::Unchanged(edit); });
}

// Empties the right side before another node is shown. Forgetting the remembered values goes with
// clearing the boxes: a value left behind would belong to the former city. It also sets the
// buttons that make sense for a city alone, 复制 and 更名.
void TLIB_WeatherDataForm::ResetControls(QTreeWidgetItem* node)
{
    for (QLineEdit* edit : m_allEdits) {
        edit->clear();
        CShownValue::Forget(edit);
    }
    m_shown = {};
    Label50->clear();
    const bool city = WeatherLocationLevel(node) == 4;
    Button8->setEnabled(city);
    Button5->setEnabled(city);
}

bool TLIB_WeatherDataForm::TreeView1Changing(QTreeWidgetItem* leaving)
{
    return SaveCity(leaving);
}

// Shows a node, in a fixed order: clear the boxes and the read state, drop the hourly data, then
// load the row. ShowCity appends to the read values, so it must not run before the reset. For a
// node that is not a city the boxes stay empty and disabled.
void TLIB_WeatherDataForm::TreeView1Change(QTreeWidgetItem* node)
{
    ResetControls(node);
    m_hourly = {};
    ShowCity(node);
    const int level = WeatherLocationLevel(node);
    // The root, level 0, cannot be deleted; a library, a country, an area or a city can.
    Button2->setEnabled(level > 0);
    const bool city = level == 4;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Button3, FlatButton1, BMPButton3, ScrollBox1, ScrollBox2, ScrollBox3,
                                         Edit_Latitude, Edit_Longitude})
        control->setEnabled(city);
}

void TLIB_WeatherDataForm::Button1Click()
{
    const SKeys keys = KeysOf(TreeView1->currentItem());
    const QStringList labels{QStringLiteral("气象参数库"), QStringLiteral("国家"), QStringLiteral("地区"),
                             QStringLiteral("城市")};
    // The dialog lists the library first, while FindCity takes it last, hence the order 1, 2, 3, 0
    // in the call below. The fields start from the keys of the selected node, so a neighbour of
    // the selected city needs just a new name.
    QStringList values{keys.LibName, keys.Country, keys.Area, keys.City};
    for (;;) {
        if (CTool::Current().InputList(labels, values, 2, QStringLiteral("请输入...")) != 6)
            return;
        // Makes sure that indexes 0 to 3 exist whatever the dialog handed back.
        while (values.size() < 4)
            values << QString();
        // A location that already exists brings the dialog up again with the entries kept; a
        // failed lookup gives up.
        const int found = FindCity(values[1], values[2], values[3], values[0]);
        if (found < 0)
            return;
        if (found == 0)
            break;
    }
    try {
        m_query.Append();
        m_query.SetFieldValue(QStringLiteral("Lib_name"), KeyText(values[0]));
        m_query.SetFieldValue(QStringLiteral("Country"), KeyText(values[1]));
        m_query.SetFieldValue(QStringLiteral("Area"), KeyText(values[2]));
        m_query.SetFieldValue(QStringLiteral("City"), KeyText(values[3]));
        // A new city starts with 0 in its design values and coordinates and with 20 in its twelve
        // ground temperatures. The boxes serve here just as a list of column names; what they show
        // belongs to the selected city and is not used.
        for (const TControlEdit* edit : m_valueEdits)
            if (!edit->objectName().startsWith(QStringLiteral("Edit_GroundTemperature_")))
                m_query.SetFieldValue(edit->objectName().mid(5), 0.0);
        for (int m = 0; m < 12; ++m)
            m_query.SetFieldValue(GroundColumn(m), 20.0);
        m_query.Post();
    } catch (const Exception& e) {
        m_query.Cancel();
        ShowError(e);
        return;
    }
    // The tree gets the location after the post has gone through, so a failed insert leaves no
    // node without a row.
    AddWeatherLocation(TreeView1, KeyText(values[0]), KeyText(values[1]), KeyText(values[2]),
                       KeyText(values[3]));
}

void TLIB_WeatherDataForm::Button2Click()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    const int level = WeatherLocationLevel(node);
    if (level < 1 || level > 4)
        return;
    const SKeys keys = KeysOf(node);
    QString question;
    CSQLStatement remove;
    // Each level adds one key to the condition. Deleting an area also names its country and
    // library, so areas of the same name elsewhere keep their rows.
    switch (level) {
    case 1:
        question = QStringLiteral("确实需要删除 气象参数库(%1) ").arg(keys.LibName);
        remove = CSQLStatement("delete from WeatherData where Lib_name = ?", {keys.LibName});
        break;
    case 2:
        question = QStringLiteral("确实需要删除 国家(%1) ").arg(keys.Country);
        remove = CSQLStatement("delete from WeatherData where Country = ? and Lib_name = ?",
                               {keys.Country, keys.LibName});
        break;
    case 3:
        question = QStringLiteral("确实需要删除 地区(%1) ").arg(node->text(0));
        remove = CSQLStatement("delete from WeatherData where Area = ? and Country = ? and Lib_name = ?",
                               {keys.Area, keys.Country, keys.LibName});
        break;
    default:
        question = QStringLiteral("确实需要删除 城市(%1) ").arg(node->text(0));
        remove = CSQLStatement(
            "delete from WeatherData where City = ? and Area = ? and Country = ? and Lib_name = ?",
            {keys.City, keys.Area, keys.Country, keys.LibName});
        break;
    }
    // Asked before the statement runs, since it takes the whole branch: at level 1 that is every
    // row of the library.
    if (CTool::Current().AskBeforeLoss(QStringLiteral("删除气象信息"), question, 2) != 6)
        return;
    // A failed statement was shown; the branch stays as its rows do.
    if (CTool::ExecQuery(m_query, remove) <= 0)
        return;
    // The selection moves off the branch before it goes; its rows are gone, so nothing is saved.
    TreeView1->setCurrentItem(node->parent());
    delete node;
}

void TLIB_WeatherDataForm::Button8Click()
{
    QTreeWidgetItem* source = TreeView1->currentItem();
    if (WeatherLocationLevel(source) != 4)
        return;
    // The copy is made from the boxes, so typed values are checked and saved to the source first;
    // if that is refused, no copy is made.
    if (!SaveCity(source))
        return;
    const SKeys keys = KeysOf(source);
    QString name;
    // Counts up until a name is free within the same area and library: for a city X with 复制X(1)
    // already present, the first lookup finds a row and the second tries 复制X(2), which is taken if
    // it has none. The lookups move m_query off the source row, one more reason for taking the
    // values from the boxes.
    for (int counter = 1;; ++counter) {
        name = QStringLiteral("复制%1(%2)").arg(keys.City).arg(counter);
        const int found = FindCity(keys.Country, keys.Area, name, keys.LibName);
        if (found < 0)
            return;
        if (found == 0)
            break;
    }
    // The copy takes the values on show (those of the source, just saved) with its own keys.
    m_query.Append();
    m_query.SetFieldValue(QStringLiteral("Lib_name"), keys.LibName);
    m_query.SetFieldValue(QStringLiteral("Country"), keys.Country);
    m_query.SetFieldValue(QStringLiteral("Area"), keys.Area);
    m_query.SetFieldValue(QStringLiteral("City"), name);
    // A refusal or a database error has already cancelled the new row, so returning here leaves
    // neither a row nor a node.
    if (!PostShownValues())
        return;
    auto* copy = new QTreeWidgetItem(source->parent());
    copy->setText(0, name);
}

void TLIB_WeatherDataForm::Button5Click()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (WeatherLocationLevel(node) != 4)
        return;
    const SKeys keys = KeysOf(node);
    QString value = keys.City;
    QString prompt = QStringLiteral("请输入新的名称");
    for (;;) {
        if (CTool::Current().Input(prompt, value, 0, QStringLiteral("请输入...")) != 6)
            return;
        // The old name is not looked up, as it would find the city itself; it leads to the second
        // prompt just as a name already taken does.
        if (value != keys.City) {
            const int found = FindCity(keys.Country, keys.Area, value, keys.LibName);
            if (found < 0)
                return;
            if (found == 0)
                break;
        }
        prompt = QStringLiteral("请重新输入");
    }
    // The condition uses the old keys and the new name goes into the SET part, so the one city row
    // is addressed by its full key.
    const CSQLStatement rename(
        "update WeatherData set City = ? where Lib_name = ? and Country = ? and Area = ? and City = ?",
        {KeyText(value), keys.LibName, keys.Country, keys.Area, keys.City});
    if (CTool::ExecQuery(m_query, rename) <= 0)
        return;
    // The node follows the table: when the update fails or touches no row, it keeps the old name.
    node->setText(0, KeyText(value));
}

void TLIB_WeatherDataForm::Button4Click()
{
    // Moving to the root leaves the city on show, which runs its save through the selection
    // handler before the exchange dialog starts to work.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    {
        TExchange_WeatherDataForm exchange(m_query, this);
        CopyItems(TreeView1, exchange.TreeView1);
        // The cities told as copied stand however this editor closes: the exchange keeps them as it
        // says so.
        if (exchange.OpenReleaseData())
            exchange.exec();
        // The tree is cleared and refilled here. Without the blocker the selection handler would
        // run while items are being removed.
        const QSignalBlocker quiet(TreeView1);
        CopyItems(exchange.TreeView1, TreeView1);
    }
    // Passing through no selection makes sure the signal comes for the root even if it is already
    // current, so the boxes and buttons are set again for the new tree.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

void TLIB_WeatherDataForm::BMPButton1Click()
{
    // The city on show is stored first, so an imported row of the same location is not overwritten
    // by the values shown before the import.
    if (!SaveCity(TreeView1->currentItem()))
        return;
    // Told as done, the import stands however this editor closes: the dialog keeps it as it says so.
    TGuideMaterials guide(this);
    guide.SetLibraryKind(kWeatherKind);
    if (guide.exec() != mrOk)
        return;
    // Rebuilding the tree changes the current item. With signals blocked this neither saves nor
    // loads anything, and TreeView1Change is called by hand afterwards to reset the right side.
    const QSignalBlocker quiet(TreeView1);
    BuildWeatherLocationTree(m_query, TreeView1);
    TreeView1Change(TreeView1->topLevelItem(0));
}

void TLIB_WeatherDataForm::BMPButton2Click()
{
    // The exporter works on the library, not on the boxes, so typed values have to be in the table
    // first.
    if (!SaveCity(TreeView1->currentItem()))
        return;
    TExportMaterials exporter(this);
    exporter.SetLibraryKind(kWeatherKind);
    exporter.exec();
}

void TLIB_WeatherDataForm::Button3Click()
{
    const QTreeWidgetItem* city = TreeView1->currentItem();
    // The import gets the city's name and the coordinates as they stand in the boxes, typed
    // changes included. It fills m_hourly in memory; the row changes later, when the city is saved
    // and HourlyAsRead finds the difference.
    if (ImportHourlyWeather(m_hourly, {city ? city->text(0) : QString(), Edit_Latitude->AsDouble(),
                                       Edit_Longitude->AsDouble()}))
        ShowHourlyData();
}

void TLIB_WeatherDataForm::BMPButton3Click()
{
    ExportHourlyWeather(m_hourly);
}

void TLIB_WeatherDataForm::FlatButton1Click()
{
    const QTreeWidgetItem* city = TreeView1->currentItem();
    // Removal also acts on m_hourly alone. The row keeps its hourly data until the city is saved,
    // so cancelling the dialog straight afterwards leaves it in place.
    if (m_hourly.Remove(city ? city->text(0) : QString()))
        ShowHourlyData();
}

void TLIB_WeatherDataForm::Button6Click()
{
    QString folder;
    if (!CTool::Current().GetFolderName(QStringLiteral("批量导入8760数据"), folder))
        return;
    // The city on show is stored before and shown again after, so that leaving it later does not
    // write the data shown before over what its file brought.
    QTreeWidgetItem* shown = TreeView1->currentItem();
    if (!SaveCity(shown))
        return;
    try {
        // The years filled stand however this editor closes, as an import does; the city's edits
        // written before stay this editor's.
        CCommandScope import(QStringLiteral("批量导入8760数据"));
        // The command is kept just when the import reports a result above 0. An exception skips
        // Keep as well and is shown below.
        if (CHourlyWeatherFile::ImportFolder(folder, m_query) > 0)
            import.Keep();
    } catch (const Exception& e) {
        ShowError(e);
    }
    // Runs after a failure too, so the boxes and the read state again match the row before the
    // user goes on.
    TreeView1Change(shown);
}

// Every way of closing the dialog comes through here, as QDialog sends accept, reject and the
// close box to done(). If the save on 确定 is refused, the base class is not called and the dialog
// stays open with the typed values.
void TLIB_WeatherDataForm::done(int result)
{
    // Only 确定 keeps the edits of the city on show; 取消 and the close box leave its row as stored.
    if (result == mrOk && !SaveCity(TreeView1->currentItem()))
        return;
    m_hourly = {};
    TProgramDialog::done(result);
}
