#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "tools/CDemoProject.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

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
}
