#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "climate/CHourlyWeatherFile.h"
#include "climate/forms/HourlyWeatherControls.h"
#include "climate/forms/WeatherLocationTree.h"
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "model/TDM_SysParam.h"

#include <QTreeWidget>

namespace {
// The path's item below the root, every item on the way expanded; null when the path is missing.
QTreeWidgetItem* Expand(QTreeWidget* tree, const QStringList& path)
{
    QTreeWidgetItem* node = tree->topLevelItem(0);
    for (const QString& text : path) {
        if (!node)
            return nullptr;
        node->setExpanded(true);
        node = FindChildNodeByText(node, text);
    }
    return node;
}

const QStringList kBeijing{QStringLiteral("GB50736-2012"), QStringLiteral("中国"), QStringLiteral("北京"),
                           QStringLiteral("北京")};
} // namespace

void AddWeatherLibraryFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TLIB_WeatherDataForm"), [](TVoro_Main& window) -> std::unique_ptr<QWidget> {
                         auto form = std::make_unique<TLIB_WeatherDataForm>(TDM_SysParam::Current().MaterialParamTable,
                                                                            &window);
                         form->FormShow();
                         form->TreeView1->setCurrentItem(Expand(form->TreeView1, kBeijing));
                         // The hourly data of a station, named as its import names it.
                         CHourlyWeatherFile hourly;
                         hourly.Name = QStringLiteral("中国_北京_北京南郊观象台.qsw");
                         ShowHourlyWeather(hourly, form->Label50, form->Edit_RIZARIR_WeatherName);
                         return form;
                     }});
    shots.push_back({QStringLiteral("TExchange_WeatherDataForm"), [](TVoro_Main& window) -> std::unique_ptr<QWidget> {
                         auto form = std::make_unique<TExchange_WeatherDataForm>(
                             TDM_SysParam::Current().MaterialParamTable, &window);
                         form->RefreshSystemTree();
                         form->OpenReleaseData();
                         Expand(form->TreeView1, kBeijing.mid(0, 2));
                         form->TreeView2->setCurrentItem(Expand(form->TreeView2, kBeijing.mid(0, 3)));
                         return form;
                     }});
}
