#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "app/controls/TRadioGroup.h"
#include "pages/TElectronicEquipmentForm.h"
#include "project/CSystemGlobalData.h"
#include "tools/CDemoProject.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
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

// The tree makes a node's item when its parent opens: opens the way down from the top.
void OpenWayTo(TVoro_Main& window, CNodeData* target)
{
    std::vector<CNodeData*> way;
    for (CNodeData* node = target ? target->Parent() : nullptr; node; node = node->Parent())
        way.insert(way.begin(), node);
    for (CNodeData* node : way)
        if (node->TreeItem())
            window.MainTreeView()->Expand(node->TreeItem());
}

// The first room of the demonstration under the design type, the design type put back afterwards.
std::unique_ptr<QWidget> RoomUnder(TVoro_Main& window, int designType)
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, designType);
    CNodeData* room = CTreeView2DB::Current().Root().FindNodeByCaption(3, QString());
    OpenWayTo(window, room);
    // From another node, so that the room's page is loaded under the chosen type.
    if (CNodeData* building = Building(); building && building->TreeItem())
        window.MainTreeView()->Select(building->TreeItem());
    std::unique_ptr<QWidget> picture =
        room && room->TreeItem() ? WindowWithSelected(window, room->TreeItem()) : nullptr;
    ChooseDesignType(window, before);
    return picture;
}

// The page of the first element of the type, one made for the picture when there is none.
std::unique_ptr<QWidget> LoadPageUnderTheDesignType(TVoro_Main& window, int type, int method)
{
    CNodeData& root = CTreeView2DB::Current().Root();
    CNodeData* node = root.FindNodeByCaption(type, QString());
    CNodeData* made = nullptr;
    if (!node) {
        CNodeData* room = root.FindNodeByCaption(3, QString());
        OpenWayTo(window, room);
        if (!room || !room->TreeItem())
            return nullptr;
        window.AddElementUnderNode(room->TreeItem(), type);
        made = room->Child(room->ChildCount() - 1);
        if (!made || made->Type() != type)
            return nullptr;
        node = made;
    }
    OpenWayTo(window, node);
    if (!node->TreeItem())
        return nullptr;
    window.MainTreeView()->Select(node->TreeItem());
    auto* electronic = method >= 0 ? window.findChild<TElectronicEquipmentForm*>() : nullptr;
    const int shownMethod = electronic ? electronic->CurrentMethod : -1;
    auto choose = [electronic](int m) {
        if (QRadioButton* button = electronic ? electronic->RadioGroup_EleCatMethod->Button(m) : nullptr)
            button->click();
    };
    choose(method);
    std::unique_ptr<QWidget> picture = WindowWithSelected(window, node->TreeItem());
    choose(shownMethod);
    if (made) {
        if (CNodeData* building = Building(); building && building->TreeItem())
            window.MainTreeView()->Select(building->TreeItem());
        made->DeleteNodeRows(true);
    }
    return picture;
}

// The page of the demonstration's first element of the type under the detailed cooling calculation,
// or the heating calculation for a type only that shows (the estimates show no internal loads in
// the tree); one is made in the first room for the picture and taken away when the demonstration
// has none. With a method, the electronic equipment page shows that method's inputs.
std::unique_ptr<QWidget> LoadPage(TVoro_Main& window, int type, int method = -1)
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, CSystemGlobalData::IsElementTypeUsed(type, 3) ? 3 : 6);
    std::unique_ptr<QWidget> picture = LoadPageUnderTheDesignType(window, type, method);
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
    const std::pair<const char*, int> loadPages[] = {
        {"TPeopleForm", 4},           {"TLightingForm", 5},     {"THeatingEquipmentForm", 6},
        {"TElectronicEquipmentForm", 7}, {"TElectricEquipmentForm", 8}, {"TFoodForm", 25},
        {"TEvaporatingForm", 26},     {"TInfiltrationForm", 27}, {"TOthersForm", 28}};
    for (const auto& [name, type] : loadPages)
        shots.push_back({QString::fromLatin1(name), [type = type](TVoro_Main& window) { return LoadPage(window, type); }});
    for (int method : {1, 2, 3})
        shots.push_back({QStringLiteral("TElectronicEquipmentForm-m%1").arg(method),
                         [method](TVoro_Main& window) { return LoadPage(window, 7, method); }});
}
