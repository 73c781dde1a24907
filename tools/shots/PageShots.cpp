#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TBuildingRotating.h"
#include "tools/CDemoProject.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <vector>

namespace {
// The main window as it stands with the item selected: pages without controls of their own are
// seen with the coordinate bar they set.
std::unique_ptr<QWidget> WindowWithSelected(TVoro_Main& window, CTreeItem* item)
{
    window.MainTreeView()->Select(item);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    auto picture = std::make_unique<QLabel>();
    picture->setPixmap(window.grab());
    picture->setFixedSize(picture->pixmap().size());
    return picture;
}

CNodeData* Building()
{
    return CTreeView2DB::Current().Root().FindNodeByCaption(1, CDemoProject::BuildingCaption());
}

void ChooseDesignType(TVoro_Main& window, int designType)
{
    if (QAction* action = window.Action(CActionState::DesignTypeActionName(designType)))
        action->trigger();
}

// The first node of the type in the demonstration under the design type, the design type put back
// afterwards.
std::unique_ptr<QWidget> NodeUnder(TVoro_Main& window, int type, int designType)
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, designType);
    CNodeData* node = CTreeView2DB::Current().Root().FindNodeByCaption(type, QString());
    // The tree makes a node's item when its parent opens: open the way down from the top.
    std::vector<CNodeData*> way;
    for (CNodeData* above = node ? node->Parent() : nullptr; above; above = above->Parent())
        way.insert(way.begin(), above);
    for (CNodeData* above : way)
        if (above->TreeItem())
            window.MainTreeView()->Expand(above->TreeItem());
    // From another node, so that the page is loaded under the chosen type.
    if (CTreeItem* top = CTreeView2DB::Current().Root().TreeItem())
        window.MainTreeView()->Select(top);
    std::unique_ptr<QWidget> picture =
        node && node->TreeItem() ? WindowWithSelected(window, node->TreeItem()) : nullptr;
    ChooseDesignType(window, before);
    return picture;
}
} // namespace

// The property pages, each on a node of the demonstration project.
void AddPageFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TTProjectForm"), [](TVoro_Main& window) {
                         return WindowWithSelected(window, CTreeView2DB::Current().Root().TreeItem());
                     }});
    // The demonstration has no folder: one is made under the building for the picture and taken away.
    shots.push_back({QStringLiteral("TSubTreeForm"), [](TVoro_Main& window) -> std::unique_ptr<QWidget> {
                         CNodeData* building = Building();
                         if (!building || !building->TreeItem())
                             return nullptr;
                         window.AddElementUnderNode(building->TreeItem(), 30);
                         CNodeData* folder = building->Child(building->ChildCount() - 1);
                         if (!folder || folder->Type() != 30 || !folder->TreeItem())
                             return nullptr;
                         std::unique_ptr<QWidget> picture = WindowWithSelected(window, folder->TreeItem());
                         window.MainTreeView()->Select(building->TreeItem());
                         folder->DeleteNodeRows(true);
                         return picture;
                     }});
    for (int designType : {0, 3, 6})
        shots.push_back({QStringLiteral("TRoomForm-dt%1").arg(designType),
                         [designType](TVoro_Main& window) { return NodeUnder(window, 3, designType); }});
    // The building's and the storey's pages under a heating and a cooling design type; the
    // building's pump group shows under the detailed cooling calculation only.
    const struct
    {
        const char* name;
        int type;
        int designType;
    } pages[] = {{"TBuildingForm", 1, 6}, {"TBuildingForm-dt3", 1, 3}, {"TStoreyForm", 2, 3},
                 {"TStoreyForm-dt6", 2, 6}};
    for (const auto& page : pages)
        shots.push_back({QString::fromLatin1(page.name),
                         [page](TVoro_Main& window) { return NodeUnder(window, page.type, page.designType); }});
    shots.push_back({QStringLiteral("TBuildingRotating"),
                     [](TVoro_Main&) -> std::unique_ptr<QWidget> { return std::make_unique<TBuildingRotating>(); }});
}
