#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CLoadCurveList.h"
#include "calc/CNodeDataBuffer.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "report/CHLDReport.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPage.h"
#include "report/engine/CReportPaginator.h"
#include "report/engine/CReportPreviewBase.h"
#include "report/forms/THLReport_SetForm.h"
#include "report/forms/TLoadChartForm.h"
#include "report/forms/TViewLoadCurve.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace {

void Choose(TVoro_Main& window, int designType)
{
    if (QAction* action = window.Action(CActionState::DesignTypeActionName(designType)))
        action->trigger();
}

std::map<int, std::unique_ptr<CLoadCurveList>>& MadeCurves()
{
    static std::map<int, std::unique_ptr<CLoadCurveList>> made;
    return made;
}

// The curves of the demonstration building under the design type, kept for the window that shows
// them.
const CLoadCurveList& BuildingCurves(TVoro_Main& window, int designType)
{
    std::unique_ptr<CLoadCurveList>& curves = MadeCurves()[designType];
    if (curves)
        return *curves;
    Choose(window, designType);
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultPool;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr, [&] {
        CCalculate_Manager manager;
        CNodeData* building = CTreeView2DB::Current().Root().FindNodeByCaption(1, QString());
        curves = manager.BuildLoadCurves(building ? building->TreeItem() : nullptr);
    });
    if (!curves)
        curves = std::make_unique<CLoadCurveList>(designType);
    return *curves;
}

// The outdoor temperature of a made-up Beijing-like year on day d (0..364) at hour h.
double Outdoor(int d, int h)
{
    const double season = std::cos(2 * std::numbers::pi * (d - 198) / 365.0);
    return 12 + 15 * season + 5 * std::cos(2 * std::numbers::pi * (h - 15) / 24.0);
}

// A made-up year of a daily design type: one curve per name, valued by component, day and hour.
std::unique_ptr<CLoadCurveList> SyntheticCurves(int designType, const std::vector<const char*>& names,
                                                const std::function<double(int, int, int)>& value)
{
    auto curves = std::make_unique<CLoadCurveList>(designType);
    float day[24];
    for (int component = 0; component < static_cast<int>(names.size()); ++component)
        for (int d = 0; d < 365; ++d) {
            for (int h = 0; h < 24; ++h)
                day[h] = static_cast<float>(value(component, d, h));
            curves->AddCurve(QString::fromUtf8(names[static_cast<size_t>(component)]), day, d);
        }
    return curves;
}

// A daily cooling year of an office: the cooling load follows the season and the working hours,
// the outdoor air and the envelope follow the outdoor temperature.
const CLoadCurveList& SyntheticYear()
{
    static const std::unique_ptr<CLoadCurveList> curves = SyntheticCurves(
        5, {"总负荷(全热)", "室内负荷(全热)", "新风负荷", "围护负荷"}, [](int component, int d, int h) {
            const double outdoor = Outdoor(d, h);
            const bool working = h >= 8 && h < 18 && d % 7 < 5;
            const double envelope = 120 * (outdoor - 22);
            const double air = working ? 90 * (outdoor - 24) : 0;
            const double internal = working ? 2500 + 15 * (outdoor - 22) : 0;
            const double values[] = {internal + air + envelope, internal + envelope, air, envelope};
            return values[component];
        });
    return *curves;
}

// The same office's cooling, moisture and outdoor air, each read on an axis of its unit.
const CLoadCurveList& SyntheticYearOfUnits()
{
    static const std::unique_ptr<CLoadCurveList> curves = SyntheticCurves(
        5, {"总负荷(全热)", "夏季室内湿负荷(g/h)", "夏季新风量(m^3/h)"}, [](int component, int d, int h) {
            const double outdoor = Outdoor(d, h);
            const bool working = h >= 8 && h < 18 && d % 7 < 5;
            const double values[] = {(working ? 2500 + 90 * (outdoor - 24) : 0) + 120 * (outdoor - 22),
                                     working ? 850.0 : 0.0, working ? 1360.0 : 0.0};
            return values[component];
        });
    return *curves;
}

// A daily heating year of the same office, its losses following the outdoor temperature below
// 18 ℃: the demonstration holds no hourly weather, which a daily heating run needs.
const CLoadCurveList& SyntheticHeatingYear()
{
    static const std::unique_ptr<CLoadCurveList> curves = SyntheticCurves(
        8, {"总采暖负荷", "围护传热采暖负荷", "门窗空气渗透采暖负荷"}, [](int component, int d, int h) {
            const double below = std::max(0.0, 18 - Outdoor(d, h));
            const double envelope = 140 * below;
            const double air = 45 * below;
            // Losses are negative loads, as the heating run gives them.
            const double values[] = {envelope + air, envelope, air};
            return -values[component];
        });
    return *curves;
}

// Lays out the first page of each book the heating-load book would preview.
class CPagePreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport& report) override
    {
        report.ApplyPrintSettings();
        Pages = CReportPaginator::Paginate(report.ReportObject());
    }
    QList<CReportPage> Pages;
};

std::unique_ptr<QWidget> HeatingBookPage(TVoro_Main& window)
{
    Choose(window, 6);
    CPagePreview preview;
    {
        CNodeDataBuffer nodeBuffer;
        CCalResultBuffer resultPool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr, [&] {
            CCalculate_Manager manager;
            manager.BuildCalcStructureFrom(window.MainTreeView()->TopItem(0));
            CHLDReport book;
            book.BuildReport(manager);
        });
    }
    return PagePicture(preview.Pages.isEmpty() ? nullptr : &preview.Pages.first());
}
} // namespace

void ForgetChartShotResults()
{
    MadeCurves().clear();
}

void AddChartFormShots(FormShotList& shots)
{
    const auto curveWindow = [](const CLoadCurveList& list) {
        auto curves = std::make_unique<TViewLoadCurve>(list);
        curves->resize(1280, 720);
        curves->BuildSeries();
        curves->ShowPeriod();
        curves->show();
        return std::unique_ptr<QWidget>(std::move(curves));
    };
    for (int designType : {2, 3, 4, 6, 7})
        shots.push_back({QStringLiteral("TViewLoadCurve-dt%1").arg(designType), [=](TVoro_Main& window) {
                             return curveWindow(BuildingCurves(window, designType));
                         }});
    // Every curve of the detailed types by name, at the window's largest and smallest sizes.
    for (int designType : {3, 6})
        for (const QSize size : {QSize(1600, 1000), QSize()})
            shots.push_back({QStringLiteral("TViewLoadCurve-dt%1-%2")
                                 .arg(designType)
                                 .arg(size.isEmpty() ? QStringLiteral("min") : QStringLiteral("1600")),
                             [=](TVoro_Main& window) {
                                 auto form = curveWindow(BuildingCurves(window, designType));
                                 form->resize(size.isEmpty() ? form->minimumSizeHint() : size);
                                 return form;
                             }});
    shots.push_back({QStringLiteral("TViewLoadCurve-dt8"),
                     [=](TVoro_Main&) { return curveWindow(SyntheticHeatingYear()); }});
    shots.push_back({QStringLiteral("TLoadChartForm-dt5"), [](TVoro_Main&) {
                         auto chart = std::make_unique<TLoadChartForm>(SyntheticYear());
                         chart->FillRangeCombos();
                         chart->DrawChart();
                         chart->show();
                         return std::unique_ptr<QWidget>(std::move(chart));
                     }});
    // Chosen again after "全不选" and "全选", and the heat unticked and ticked again: its axis goes
    // and comes back on the left, the others' move right.
    shots.push_back({QStringLiteral("TLoadChartForm-dt5-units"), [](TVoro_Main&) {
                         auto chart = std::make_unique<TLoadChartForm>(SyntheticYearOfUnits());
                         chart->FillRangeCombos();
                         chart->DrawChart();
                         chart->show();
                         chart->btn2->click();
                         chart->btn1->click();
                         for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked})
                             chart->chklst1->item(0)->setCheckState(state);
                         return std::unique_ptr<QWidget>(std::move(chart));
                     }});
    shots.push_back({QStringLiteral("THLReport_SetForm"), [](TVoro_Main& window) {
                         Choose(window, 6);
                         auto dialog = std::make_unique<THLReport_SetForm>(&window);
                         dialog->show();
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
    shots.push_back(
        {QStringLiteral("CHLDReport-page1"), [](TVoro_Main& window) { return HeatingBookPage(window); }});
}
