#include "app/TVoro_Main.h"

#include "climate/CClimateZone.h"
#include "model/CActionState.h"
#include "model/ProjectWritesLanded.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "project/CSystemGlobalData.h"
#include "report/forms/TECO_OutWindow.h"
#include "report/forms/TECO_OutsideDoor.h"
#include "report/forms/TFigureParamSet.h"
#include "report/forms/TReport.h"
#include "report/forms/TWinWallRatio.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>

// The energy-saving menu: the standard, the current check building and the check commands.

void TVoro_Main::act_STDType1Execute(QAction* sender)
{
    if (!sender || !CSystemGlobalData::Current().IsProjectOpen())
        return;
    m_stdTypeIndex = sender->data().toInt();
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    CTool::ExecQuery(
        query,
        CSQLStatement(QStringLiteral("update tbl_registry set f_value = ? where f_key = 'stdtypeindex'"),
                      {QString::number(m_stdTypeIndex)}));
}

void TVoro_Main::act_SetCurBuilderExecute(QAction* sender)
{
    if (!sender || !CSystemGlobalData::Current().IsProjectOpen())
        return;
    m_curBuildingId = sender->data().toInt();
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    CTool::ExecQuery(
        query,
        CSQLStatement(QStringLiteral("update tbl_registry set f_value = ? where f_key = 'curbuildingid'"),
                      {QString::number(m_curBuildingId)}));
    sender->setChecked(true);
}

void TVoro_Main::act_RefreshBuilerListExecute()
{
    FillCurrentBuildingActions();
}

namespace {
bool RequireCheckBuilding(const QString& name)
{
    if (!name.isEmpty())
        return true;
    CTool::Current().ShowMessageBox(QStringLiteral("警告"), QStringLiteral("请先设定当前计算建筑"), 6, 0);
    return false;
}

// The check dialog for the check building named, shown modally; nothing without one.
template <typename Dialog> void OpenCheck(const QString& buildingName)
{
    if (buildingName.isEmpty())
        return;
    Dialog dialog(nullptr, buildingName);
    dialog.exec();
}
} // namespace

QString TVoro_Main::CheckBuildingToRead()
{
    // The checks read the project: a value typed on the open page and not yet stored would be left out.
    if (!CommitCurrentEditor() || !ProjectWritesLanded(QStringLiteral("节能计算")))
        return QString();
    const QString name = GetCurrentBuildingName();
    return RequireCheckBuilding(name) ? name : QString();
}

void TVoro_Main::act_FigureParamExecute()
{
    OpenCheck<TFigureParamSet>(CheckBuildingToRead());
}

void TVoro_Main::act_WindowWallCoffExecute()
{
    OpenCheck<TWinWallRatio>(CheckBuildingToRead());
}

void TVoro_Main::act_outsidewindowcoffExecute()
{
    OpenCheck<TECO_OutWindow>(CheckBuildingToRead());
}

void TVoro_Main::act_outsidewallcoffExecute()
{
    OpenCheck<TECO_OutsideDoor>(CheckBuildingToRead());
}

void TVoro_Main::act_outputtableExecute()
{
    const QString report = CProgramFolder::Resolve(QStringLiteral("Lib\\reportA.fr3"));
    if (!QFileInfo::exists(report)) {
        CTool::Current().ShowMessageBox(QStringLiteral("警告"),
                                        QStringLiteral("报表文件缺失，请联系软件供应商"), 6, 0);
        return;
    }
    const QString name = CheckBuildingToRead();
    if (name.isEmpty())
        return;
    try {
        TReport window(nullptr);
        window.SetBuildingName(name);
        window.SetTemplatePath(report);
        window.LoadIndexCheckValues();
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
}

namespace {
// The standard of the menu for a building thermal climate zone: GB 50189-2005 names one for the
// cold, the hot-summer cold-winter and the hot-summer warm-winter zones; the severe cold zone has
// two (A and B) that the zone alone does not tell apart, and the mild zone none.
int StandardOfZone(const QString& zone)
{
    static const QHash<QString, int> standards = {
        {QStringLiteral("寒冷"), 2}, {QStringLiteral("夏热冬冷"), 3}, {QStringLiteral("夏热冬暖"), 4}};
    return standards.value(zone, CActionState::NoEnergyStandard);
}
} // namespace

void TVoro_Main::LoadEnergyCheckSettings()
{
    m_curBuildingId = -1;
    m_stdTypeIndex = 0;
    CDbQuery& query = TDM_Project::Current().qryTemp;
    // The first row of the select, its columns as trimmed texts; empty without a row.
    auto firstRow = [&query](const CSQLStatement& statement) {
        query.Close();
        OpenQueryGuarded(query, statement);
        QStringList row;
        for (int i = 0; !query.Eof() && i < query.FieldCount(); ++i)
            row << query.Field(i).toString().trimmed();
        query.Close();
        return row;
    };
    auto registry = [&firstRow](const char* key) {
        return firstRow(CSQLStatement(QStringLiteral("select f_value from tbl_registry where f_key = ?"),
                                      {QString::fromLatin1(key)}))
            .value(0);
    };
    m_curBuildingId = registry("curbuildingid").toInt(); // 0 when not a number
    const QString standard = registry("stdtypeindex");
    if (!standard.isEmpty()) {
        m_stdTypeIndex = standard.toInt();
        return;
    }
    // No choice stored: the standard of the zone of the project's city.
    const QStringList place =
        firstRow(CSQLStatement(QStringLiteral("select Area, City from WeatherParameter")));
    m_stdTypeIndex =
        place.size() < 2 || !TDM_SysParam::Exists()
            ? CActionState::NoEnergyStandard
            : StandardOfZone(CClimateZone::Of(TDM_SysParam::Current().ADOConnection2, place[0], place[1]));
}

void TVoro_Main::FillCurrentBuildingActions()
{
    HideCurrentBuildingActions();
    const int current = CurrentCheckBuildingId();
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    if (CTool::OpenQuery(query, CSQLStatement(QStringLiteral("select ID,Name from Building"))) < 0)
        return;
    for (int slot = 1; slot <= 10 && !query.Eof(); ++slot, query.Next()) {
        QAction* action = Action(QStringLiteral("act_SetCurBuilder%1").arg(slot));
        const int id = query.FieldByName(QStringLiteral("ID")).toInt();
        action->setData(id);
        action->setText(query.FieldByName(QStringLiteral("Name")).toString());
        action->setEnabled(true);
        action->setVisible(true);
        action->setChecked(id == current);
    }
    query.Close();
}

int TVoro_Main::CurrentCheckBuildingId() const
{
    if (!CSystemGlobalData::Current().IsProjectOpen())
        return -1;
    // A project of one building leaves nothing to choose: that building is checked while none is
    // chosen. Nothing is stored for it, so a second building asks for a choice again.
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    if (CTool::OpenQuery(query, CSQLStatement(QStringLiteral("select ID from Building"))) < 0)
        return -1;
    int buildings = 0;
    int only = -1;
    for (; !query.Eof(); query.Next(), ++buildings) {
        const int id = query.Field(0).toInt();
        if (id == m_curBuildingId && m_curBuildingId >= 0) {
            query.Close();
            return id;
        }
        only = id;
    }
    query.Close();
    return buildings == 1 ? only : -1;
}

QString TVoro_Main::GetCurrentBuildingName() const
{
    const int id = CurrentCheckBuildingId();
    if (id < 0)
        return {};
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    if (CTool::OpenQuery(query, CSQLStatement(QStringLiteral("select Name from Building where ID = ?"), {id})) < 0)
        return {};
    const QString name = query.Eof() ? QString() : query.FieldByName(QStringLiteral("Name")).toString();
    query.Close();
    return name;
}
