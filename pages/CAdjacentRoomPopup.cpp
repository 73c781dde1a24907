#include "pages/CAdjacentRoomPopup.h"

#include "model/CNodeData.h"
#include "widgets/CElementImages.h"
#include "widgets/TBMPButton.h"
#include "widgets/TPopupTree.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace CAdjacentRoomPopup {

bool Open(const CElementBase& element, QWidget* panel, const QWidget* button, int level, Chosen chosen)
{
    const auto* node = dynamic_cast<const CNodeData*>(element.Node);
    if (!node)
        return false;
    // Over the panel, out to the button's right edge and down to its top edge.
    const QRect at(panel->mapToGlobal(QPoint(0, 0)), QSize(button->x() + button->width(), button->y()));
    return Open(node->TreeItem(), at, level, std::move(chosen));
}

bool Open(CTreeItem* from, const QRect& at, int level, Chosen chosen)
{
    TPopupTree& popup = TPopupTree::SharedPopupTree();
    if (popup.isVisible() || !from)
        return false;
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

} // namespace CAdjacentRoomPopup
