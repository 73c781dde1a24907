#pragma once
#include <QString>

#include <functional>

class CElementBase;
class CNodeData;
class CTreeItem;
class QRect;
class QString;
class QTreeWidgetItem;
class QWidget;
class TBMPButton;

// The shared room drop-down as the adjacent-room pages open it: laid over the page's heating
// panel, above its room button, and filled from the main tree with the branch of the element's
// storey (level 2) or building (level 1), the first branch opened all the way down; only rooms can
// be chosen. A room chosen is handed to the page; closing without a choice changes nothing.
namespace CAdjacentRoomPopup {
using Chosen = std::function<void(CNodeData* room, const QTreeWidgetItem* item)>;

// The drop-down becomes a window of the panel's window, so that it takes the input also in a modal
// dialog. An element that belongs to no node (the template of a bulk add) takes the rooms around
// the node selected in the main tree. False, and nothing shown, while the drop-down is open
// already; false, with the user told to select a node in the project tree, when there is no branch
// of the level to pick from.
bool Open(const CElementBase& element, QWidget* panel, const QWidget* button, int level, Chosen chosen);
// Filled from the branch above a main-tree item, laid at a screen rectangle, a window of the
// opener's window; false, and nothing said, without a branch of the level.
bool Open(CTreeItem* from, const QRect& at, int level, Chosen chosen, QWidget* opener);
// The item selected in the main window's project tree; null when there is none.
CTreeItem* MainTreeSelection();
// The pages' room button "Button1": a room's picture, no caption.
TBMPButton* MakeButton(QWidget* parent);
// Caption of the nearest ancestor of the item in the drop-down whose node is a storey; empty when
// there is none.
QString StoreyCaption(const QTreeWidgetItem* item);

// What a page shows of the room beyond an inside wall, floor slab or floor: the room its link
// finds (CRoomBeyond: by number, else by name in its storey) by its present name and storey; a link
// that finds none shows the names it stores, so that saving the page keeps them.
struct SShownRoom
{
    int RoomId = -1; // -1 when none is found
    QString Name;
    QString Storey;
};
SShownRoom ShownRoom(const CElementBase& element);

// The heating option of the list the pages show after the user picked the room of the ID, and
// what they say of a change (empty when the option chosen stayed): CNeighbourRoom::StatusOnPick.
int StatusOnPick(int kind, int chosen, int roomId, QString& note);
} // namespace CAdjacentRoomPopup
