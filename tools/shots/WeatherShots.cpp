#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "widgets/TControlEdit.h"

#include <QTabBar>
#include <QTreeWidget>

namespace {
// The form on the page, the location tree opened down to the cities of the first area.
std::unique_ptr<QWidget> WeatherForm(TVoro_Main& window, int page, int chartTab = 0)
{
    auto form = std::make_unique<TProject_WeatherParamInput>(&window);
    form->FormShow();
    for (QTreeWidgetItem* item = form->TreeView1->topLevelItem(0); item; item = item->child(0)) {
        item->setExpanded(true);
        if (item->childCount() == 0 || item->child(0)->childCount() == 0)
            break;
    }
    if (page == 3) {
        // The charts of a made-up year; the project keeps its own hourly data.
        CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
        const QByteArray kept = weather.HourlyBlob;
        weather.HourlyBlob = CSyntheticWeatherYear().FileText();
        weather.HourlyDataLoaded = 0;
        form->TabSet1->setCurrentIndex(chartTab);
        form->FlatTabControl1->setCurrentIndex(page);
        weather.HourlyBlob = kept;
        weather.HourlyDataLoaded = 0;
    } else {
        form->FlatTabControl1->setCurrentIndex(page);
    }
    return form;
}
// The hourly page of a project without an hourly year: the chart with its titles and no scale.
std::unique_ptr<QWidget> EmptyYearChart(TVoro_Main& window)
{
    CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    const QByteArray kept = weather.HourlyBlob;
    weather.HourlyBlob.clear();
    weather.HourlyDataLoaded = 0;
    auto form = std::make_unique<TProject_WeatherParamInput>(&window);
    form->FormShow();
    form->FlatTabControl1->setCurrentIndex(3);
    weather.HourlyBlob = kept;
    weather.HourlyDataLoaded = 0;
    return form;
}
// The first page at a size (empty: the smallest the form allows), the cities of 上海 shown.
std::unique_ptr<QWidget> WeatherFormSized(TVoro_Main& window, QSize size)
{
    auto form = WeatherForm(window, 0);
    auto& weather = static_cast<TProject_WeatherParamInput&>(*form);
    const QList<QTreeWidgetItem*> areas =
        weather.TreeView1->findItems(QStringLiteral("上海"), Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* item = areas.isEmpty() ? nullptr : areas.first(); item; item = item->parent())
        item->setExpanded(true);
    if (!areas.isEmpty())
        weather.TreeView1->scrollToItem(areas.first(), QAbstractItemView::PositionAtTop);
    form->resize(size.isEmpty() ? form->minimumSizeHint() : size);
    return form;
}
} // namespace

void AddWeatherFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TProject_WeatherParamInput"),
                     [](TVoro_Main& window) { return WeatherForm(window, 0); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-min"),
                     [](TVoro_Main& window) { return WeatherFormSized(window, QSize()); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-1600"),
                     [](TVoro_Main& window) { return WeatherFormSized(window, QSize(1600, 1000)); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-temperature"),
                     [](TVoro_Main& window) { return WeatherForm(window, 1); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-solar"),
                     [](TVoro_Main& window) { return WeatherForm(window, 2); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-hourly"),
                     [](TVoro_Main& window) { return WeatherForm(window, 3); }});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-hourly-empty"), EmptyYearChart});
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-sun"),
                     [](TVoro_Main& window) { return WeatherForm(window, 3, 5); }});
    // A design value typed away from the library's: its box marked, the note beside the city; the
    // hourly data named by a station's file.
    shots.push_back({QStringLiteral("TProject_WeatherParamInput-edited"), [](TVoro_Main& window) {
                         CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
                         const QString kept = weather.RIZARIR_WeatherName;
                         weather.RIZARIR_WeatherName = QStringLiteral("CHN_Shanghai.Shanghai.583670_CSWD.epw");
                         auto form = WeatherForm(window, 0);
                         weather.RIZARIR_WeatherName = kept;
                         static_cast<TProject_WeatherParamInput&>(*form)
                             .ValueEdit(QStringLiteral("SummerAirConditioningDesignDrybulbTemperature"))
                             ->setText(QStringLiteral("36"));
                         return form;
                     }});
}
