// The project weather, the schedule manager, the storey groups and the air systems.
#include "app/TVoro_Main.h"

#include "calc/forms/TSeasonForm.h"
#include "climate/CScheduleData.h"
#include "climate/forms/TAirSystemForm.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "climate/forms/TScheduleManageForm.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "project/CSystemGlobalData.h"

#include <QAction>

namespace {
// Node ids of the item's node and its ancestors, nearest first.
QList<int> NodePath(CTreeItem* item)
{
    QList<int> path;
    for (const CNodeData* node = item ? item->Node() : nullptr; node; node = node->Parent())
        path << node->NodeId();
    return path;
}
} // namespace

void TVoro_Main::ReloadTreeKeepingSelection(const QList<int>& path)
{
    // Applying storey groups replaces rooms and elements: the node may be gone, its ancestors not.
    ReloadTreeView();
    CNodeData& root = CTreeView2DB::Current().Root();
    for (int nodeId : path) {
        CNodeData* node = root.FindNodeById(nodeId);
        if (node && node->TreeItem()) {
            m_treeView.Select(node->TreeItem());
            return;
        }
    }
}

void TVoro_Main::Action_WeatherParamInputExecute()
{
    if (!CSystemGlobalData::Current().IsProjectOpen())
        return;
    if (!CommitCurrentEditor())
        return;
    {
        TProject_WeatherParamInput form(this);
        form.FormShow();
        form.exec();
    }
    // The status bar names the project's city; without a choice of its own the project is offered
    // the energy-saving standard of that city's zone.
    LoadEnergyCheckSettings();
    EnableProjectActions(true);
    RefreshMainWindow();
}

void TVoro_Main::Action_SeasonExecute()
{
    if (!CSystemGlobalData::Current().IsProjectOpen())
        return;
    if (!CommitCurrentEditor())
        return;
    TSeasonForm form(this);
    form.exec();
}

void TVoro_Main::Action_WorkScheduleExecute()
{
    if (!CommitCurrentEditor())
        return;
    {
        TScheduleManageForm form(this);
        form.SetDataSet(&CScheduleData::CurrentQuery());
        form.exec();
    }
    // The page shows the schedule names again, which a rename may have changed.
    if (CTreeItem* item = m_treeView.Selected())
        ShowElementEditor(item);
}

void TVoro_Main::Action_GroupFloorExecute()
{
    if (!CommitCurrentEditor())
        return;
    const QList<int> path = NodePath(m_treeView.Selected());
    {
        TStoreyGroupForm form(this);
        form.exec();
    }
    ReloadTreeKeepingSelection(path);
}

void TVoro_Main::Action_AirSystemExecute(QAction* sender)
{
    if (!sender)
        return;
    if (!CommitCurrentEditor())
        return;
    const QList<int> path = NodePath(m_treeView.Selected());
    {
        TAirSystemForm form(sender->data().toInt(), this);
        form.exec();
    }
    ReloadTreeKeepingSelection(path);
}
