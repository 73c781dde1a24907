#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "model/CActionState.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "pages/TBuildingRotating.h"
#include "pages/TElectronicEquipmentForm.h"
#include "project/CSystemGlobalData.h"
#include "tools/CDemoProject.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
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
    picture->setPixmap(ShotPicture(window));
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

// Runs on the shown page before its picture; answers what puts the page back afterwards.
using FPrepare = std::function<std::function<void()>()>;

// The node's page under the design type, the design type put back afterwards.
std::unique_ptr<QWidget> NodeUnder(TVoro_Main& window, int designType, CNodeData* node,
                                   const FPrepare& prepare = {})
{
    const int before = CProjectData::Current().DesignType;
    ChooseDesignType(window, designType);
    OpenWayTo(window, node);
    // From another node, so that the page is loaded under the chosen type.
    if (CTreeItem* top = CTreeView2DB::Current().Root().TreeItem())
        window.MainTreeView()->Select(top);
    std::unique_ptr<QWidget> picture;
    if (node && node->TreeItem()) {
        window.MainTreeView()->Select(node->TreeItem());
        const std::function<void()> restore = prepare ? prepare() : std::function<void()>();
        picture = WindowWithSelected(window, node->TreeItem());
        if (restore)
            restore();
    }
    ChooseDesignType(window, before);
    return picture;
}

CNodeData* FirstOfType(int type)
{
    return CTreeView2DB::Current().Root().FindNodeByCaption(type, QString());
}

CNodeData* FirstRoom()
{
    return FirstOfType(3);
}

// The page of the first element of the type under the design type; an element the demonstration
// lacks is added to its first room for the picture and taken away again.
std::unique_ptr<QWidget> ElementUnder(TVoro_Main& window, int type, int designType, const FPrepare& prepare = {})
{
    CNodeData* element = CTreeView2DB::Current().Root().FindNodeByCaption(type, QString());
    CNodeData* added = nullptr;
    if (!element) {
        CNodeData* room = FirstRoom();
        OpenWayTo(window, room);
        if (!room || !room->TreeItem())
            return nullptr;
        window.AddElementUnderNode(room->TreeItem(), type);
        added = room->Child(room->ChildCount() - 1);
        if (!added || added->Type() != type)
            return nullptr;
        element = added;
    }
    std::unique_ptr<QWidget> picture = NodeUnder(window, designType, element, prepare);
    if (added) {
        if (CNodeData* building = Building(); building && building->TreeItem())
            window.MainTreeView()->Select(building->TreeItem());
        added->DeleteNodeRows(true);
    }
    return picture;
}

// The page of an internal load under the detailed cooling calculation, or the heating calculation
// for a type only that shows (the estimates show no internal loads in the tree). With a method, the
// electronic equipment page shows that method's inputs, its own method chosen again afterwards.
std::unique_ptr<QWidget> LoadPage(TVoro_Main& window, int type, int method = -1)
{
    const int designType = CSystemGlobalData::IsElementTypeUsed(type, 3) ? 3 : 6;
    FPrepare prepare;
    if (method >= 0)
        prepare = [&window, method]() -> std::function<void()> {
            auto* electronic = window.findChild<TElectronicEquipmentForm*>();
            if (!electronic)
                return {};
            auto choose = [electronic](int m) {
                if (QRadioButton* button = electronic->RadioGroup_EleCatMethod->Button(m))
                    button->click();
            };
            const int shown = electronic->CurrentMethod;
            choose(method);
            return [choose, shown] { choose(shown); };
        };
    return ElementUnder(window, type, designType, prepare);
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
        shots.push_back({QStringLiteral("TRoomForm-dt%1").arg(designType), [designType](TVoro_Main& window) {
                             return NodeUnder(window, designType, FirstRoom());
                         }});
    // The envelope pages under the detailed cooling calculation; those with a heating half also
    // under the heating calculation.
    struct SEnvelopeShot
    {
        const char* page;
        int type;
        bool heating;
    };
    const SEnvelopeShot envelopes[] = {
        {"TOutsideWallForm", 9, false},   {"TInsideWallForm", 13, true},       {"TCeilingForm", 16, true},
        {"TRoofForm", 17, false},         {"TBlindStoreyForm", 19, false},     {"TFloorForm", 21, true},
        {"TGroundForm", 22, false},       {"TProjectionFloorForm", 23, false}, {"TGapWallForm", 24, false},
        {"TBasementWallForm", 29, false},
    };
    for (const SEnvelopeShot& shot : envelopes) {
        const int type = shot.type;
        shots.push_back({QString::fromLatin1(shot.page),
                         [type](TVoro_Main& window) { return ElementUnder(window, type, 3); }});
        if (shot.heating)
            shots.push_back({QString::fromLatin1(shot.page) + QStringLiteral("-dt6"),
                             [type](TVoro_Main& window) { return ElementUnder(window, type, 6); }});
    }
    const std::pair<const char*, int> loadPages[] = {
        {"TPeopleForm", 4},           {"TLightingForm", 5},     {"THeatingEquipmentForm", 6},
        {"TElectronicEquipmentForm", 7}, {"TElectricEquipmentForm", 8}, {"TFoodForm", 25},
        {"TEvaporatingForm", 26},     {"TInfiltrationForm", 27}, {"TOthersForm", 28}};
    for (const auto& [name, type] : loadPages)
        shots.push_back({QString::fromLatin1(name), [type = type](TVoro_Main& window) { return LoadPage(window, type); }});
    for (int method : {1, 2, 3})
        shots.push_back({QStringLiteral("TElectronicEquipmentForm-m%1").arg(method),
                         [method](TVoro_Main& window) { return LoadPage(window, 7, method); }});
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
                         [page](TVoro_Main& window) { return NodeUnder(window, page.designType, FirstOfType(page.type)); }});
    shots.push_back({QStringLiteral("TBuildingRotating"),
                     [](TVoro_Main&) -> std::unique_ptr<QWidget> { return std::make_unique<TBuildingRotating>(); }});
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
