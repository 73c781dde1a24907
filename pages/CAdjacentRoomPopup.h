#pragma once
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

// False, and nothing shown, while the drop-down is open already or when the element's node is
// not in the main tree (a bulk dialog's template) or lies in no branch of the level.
bool Open(const CElementBase& element, QWidget* panel, const QWidget* button, int level, Chosen chosen);
// The same, filled from the branch above a main-tree item and laid at a screen rectangle.
bool Open(CTreeItem* from, const QRect& at, int level, Chosen chosen);
// The pages' room button "Button1": a room's picture, no caption.
TBMPButton* MakeButton(QWidget* parent);
// Caption of the nearest ancestor of the item in the drop-down whose node is a storey; empty when
// there is none.
QString StoreyCaption(const QTreeWidgetItem* item);
} // namespace CAdjacentRoomPopup
