#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "model/CActionState.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "tools/CDemoProject.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <functional>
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

// The first room of the demonstration under the design type, the design type put back afterwards.
std::unique_ptr<QWidget> RoomUnder(TVoro_Main& window, int designType)
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, designType);
    CNodeData* room = CTreeView2DB::Current().Root().FindNodeByCaption(3, QString());
    // The tree makes a node's item when its parent opens: open the way down from the top.
    std::vector<CNodeData*> way;
    for (CNodeData* node = room ? room->Parent() : nullptr; node; node = node->Parent())
        way.insert(way.begin(), node);
    for (CNodeData* node : way)
        if (node->TreeItem())
            window.MainTreeView()->Expand(node->TreeItem());
    // From another node, so that the room's page is loaded under the chosen type.
    if (CNodeData* building = Building(); building && building->TreeItem())
        window.MainTreeView()->Select(building->TreeItem());
    std::unique_ptr<QWidget> picture =
        room && room->TreeItem() ? WindowWithSelected(window, room->TreeItem()) : nullptr;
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
                         [designType](TVoro_Main& window) { return RoomUnder(window, designType); }});
}

namespace {
// The type of the node a new element of the type is made under: windows and doors in a wall,
// skylights in a roof, the rest in the room.
int GlazedHostType(int type)
{
    switch (type) {
    case 10:
    case 11:
        return 9;
    case 14:
    case 15:
        return 13;
    case 18:
        return 17;
    default:
        return 3;
    }
}

// The last child the main window added under the item, when it is of the type.
CNodeData* AddedUnder(TVoro_Main& window, CNodeData* parent, int type)
{
    window.AddElementUnderNode(parent->TreeItem(), type);
    CNodeData* added = parent->Child(parent->ChildCount() - 1);
    return added && added->Type() == type && added->TreeItem() ? added : nullptr;
}

// The page of a new element of the type in the demonstration's first room under the design type,
// the element set up by prepare; the nodes made for it and the design type are put back afterwards.
std::unique_ptr<QWidget> GlazedUnder(TVoro_Main& window, int type, int designType,
                                     const std::function<void(CElementBase&)>& prepare)
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, designType);
    CTreeView2DB& tree = CTreeView2DB::Current();
    tree.ExpandTreeToLevel(tree.Root().TreeItem(), 3);
    CNodeData* room = tree.Root().FindNodeByCaption(3, QString());
    std::unique_ptr<QWidget> picture;
    if (room && room->TreeItem()) {
        const int hostType = GlazedHostType(type);
        CNodeData* made = hostType == 3 ? room : AddedUnder(window, room, hostType);
        CNodeData* element = made ? AddedUnder(window, made, type) : nullptr;
        if (made == room)
            made = element;
        if (element) {
            if (CElementBase* loaded = element->LoadElement(); loaded && prepare) {
                prepare(*loaded);
                loaded->UpdateRecord();
            }
            picture = WindowWithSelected(window, element->TreeItem());
        }
        if (CNodeData* building = Building(); building && building->TreeItem())
            window.MainTreeView()->Select(building->TreeItem());
        if (made)
            made->DeleteNodeRows(true);
    }
    ChooseDesignType(window, before);
    return picture;
}
} // namespace

// The window, door and glazed pages; the outside window and door with inside and outside shading,
// also under the heating calculation (crack length, the door's cold air and type).
void AddGlazedPageFormShots(FormShotList& shots)
{
    const std::function<void(CElementBase&)> shaded = [](CElementBase& element) {
        element.SetAttribute(QStringLiteral("ShieldType"), QStringLiteral("3"));
        element.SetAttribute(QStringLiteral("IsColdAir"), QStringLiteral("1"));
    };
    struct SGlazedShot
    {
        const char* page;
        int type;
        bool opening; // an outside window or door: shaded, and a picture under heating as well
    };
    const SGlazedShot glazed[] = {
        {"TOutsideWindowForm", 10, true},     {"TOutsideDoorForm", 11, true},
        {"TGlassCurtainWallForm", 12, false}, {"TInsideWindowForm", 14, false},
        {"TInsideDoorForm", 15, false},       {"TSkyWindowForm", 18, false},
        {"TGlassRoofForm", 20, false},
    };
    for (const SGlazedShot& shot : glazed) {
        const int type = shot.type;
        const std::function<void(CElementBase&)> prepare = shot.opening ? shaded : nullptr;
        shots.push_back({QString::fromLatin1(shot.page), [type, prepare](TVoro_Main& window) {
                             return GlazedUnder(window, type, 3, prepare);
                         }});
        if (shot.opening)
            shots.push_back(
                {QString::fromLatin1(shot.page) + QStringLiteral("-dt6"),
                 [type, prepare](TVoro_Main& window) { return GlazedUnder(window, type, 6, prepare); }});
    }
}
