#include "pages/CAdjacentRoomPopup.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CElementBase.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CTool.h"
#include "widgets/CElementImages.h"
#include "widgets/TBMPButton.h"
#include "widgets/TPopupTree.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace CAdjacentRoomPopup {

bool Open(const CElementBase& element, QWidget* panel, const QWidget* button, int level, Chosen chosen)
{
    if (TPopupTree::SharedPopupTree().isVisible())
        return false;
    const auto* node = dynamic_cast<const CNodeData*>(element.Node);
    // Over the panel, out to the button's right edge and down to its top edge.
    const QRect at(panel->mapToGlobal(QPoint(0, 0)), QSize(button->x() + button->width(), button->y()));
    if (Open(node ? node->TreeItem() : MainTreeSelection(), at, level, std::move(chosen), panel))
        return true;
    CTool::Current().ShowMessage(QStringLiteral("请先在工程树中选择%1中的一个节点，再选择邻室。")
                                     .arg(level == 1 ? QStringLiteral("大楼") : QStringLiteral("楼层")));
    return false;
}

bool Open(CTreeItem* from, const QRect& at, int level, Chosen chosen, QWidget* opener)
{
    TPopupTree& popup = TPopupTree::SharedPopupTree();
    if (popup.isVisible() || !from)
        return false;
    popup.SetOwnerWindow(opener);
    popup.PickType = 3;
    if (!popup.AssignTree(level, from))
        return false;
    // Never too small to pick from.
    popup.setGeometry(at.x(), at.y(), qMax(at.width(), 200), qMax(at.height(), 160));
    popup.setFrameShape(QFrame::NoFrame);
    if (QTreeWidgetItem* first = popup.topLevelItem(0))
        popup.expandRecursively(popup.indexFromItem(first));
    popup.OnCloseUp = [chosen](QObject* sender) {
        auto* tree = static_cast<TPopupTree*>(sender);
        if (!tree->Accepted)
            return;
        const QTreeWidgetItem* item = tree->currentItem();
        if (CNodeData* room = TPopupTree::NodeOf(item))
            chosen(room, item);
    };
    popup.show();
    return true;
}

CTreeItem* MainTreeSelection()
{
    if (!CTreeView2DB::Exists())
        return nullptr;
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    CNodeTreeView* view = host ? host->MainTreeView() : nullptr;
    return view ? view->Selected() : nullptr;
}

TBMPButton* MakeButton(QWidget* parent)
{
    auto* button = new TBMPButton(parent);
    button->setObjectName(QStringLiteral("Button1"));
    button->SetBitmap(CElementImages::Image(3).pixmap(16, 16).toImage());
    button->setFixedSize(24, 22);
    button->setToolTip(QStringLiteral("选择邻室"));
    return button;
}

QString StoreyCaption(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent())
        if (TPopupTree::TypeOf(up) == 2)
            return up->text(0);
    return QString();
}

SShownRoom ShownRoom(const CElementBase& element)
{
    const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(element, element.Node ? element.Node->ParentElementId() : -1);
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    const int found = rooms.Find(link).RoomId;
    if (found < 0)
        return {-1, link.RoomName, link.StoreyName};
    return {found, rooms.RoomName(found), rooms.StoreyName(found)};
}

int StatusOnPick(int kind, int chosen, int roomId, QString& note)
{
    note.clear();
    const std::optional<CNeighbourRoom> room = CNeighbourRoom::Read(roomId);
    if (!room)
        return chosen;
    const int taken = room->StatusOnPick(kind, chosen);
    note = room->PickNote(kind, chosen, taken);
    return taken;
}

} // namespace CAdjacentRoomPopup
