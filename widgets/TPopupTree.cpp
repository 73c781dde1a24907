/*
 * Fills a drop-down tree with a copy of one branch of the project tree and reports which item the
 * user picked. AssignTree finds the branch and DepthAppendNode copies it; once the window is
 * shown, mouseReleaseEvent decides whether a release picks, cancels or does nothing, and CloseUp
 * ends the choice. The items hold raw node pointers, so they are valid only while the source nodes
 * live.
 */
#include "widgets/TPopupTree.h"
#include "widgets/CElementImages.h"

#include "model/CElementManage.h"
#include "model/CTreeItem.h"
#include "widgets/CDropDownCapture.h"
#include "widgets/CTreeWidgetImages.h"

#include <QMouseEvent>
#include <QPointer>

namespace {
constexpr int kNodeRole = Qt::UserRole + 22;
}

TPopupTree::TPopupTree(QWidget* owner) : QTreeWidget(owner)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    CDropDownCapture::MakeDropDown(this);
}

TPopupTree& TPopupTree::SharedPopupTree()
{
    static QPointer<TPopupTree> shared;
    if (!shared) {
        shared = new TPopupTree;
        shared->SetImages(CElementImages::ElementImages());
    }
    return *shared;
}

bool TPopupTree::AssignTree(int type, CTreeItem* item)
{
    clear();
    CTreeItem* source = item ? item->Parent() : nullptr;
    // For type 1 and an item whose parent has type 2 and grandparent type 1, this climbs once and
    // stops at the grandparent.
    while (source && source->Type() != type)
        source = source->Parent();
    if (!source)
        return false;
    auto* root = new QTreeWidgetItem(QStringList(QStringLiteral("建筑元素")));
    addTopLevelItem(root);
    CTreeWidgetImages::SetIndexes(root, 0, 0, m_images);
    DepthAppendNode(source, root);
    return true;
}

QTreeWidgetItem* TPopupTree::DepthAppendNode(CTreeItem* source, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem(QStringList(source->Text()));
    parent->addChild(item);
    // Must come before the TypeOf test below, which derives the type from the image index stored
    // here.
    CTreeWidgetImages::SetIndexes(item, source->ImageIndex(), source->ImageIndex(), m_images);
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(source->Node())));
    if (TypeOf(item) != PickType)
        for (int i = 0; i < source->Count(); ++i)
            DepthAppendNode(source->Item(i), item);
    return item;
}

CNodeData* TPopupTree::NodeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CNodeData*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

int TPopupTree::TypeOf(const QTreeWidgetItem* item)
{
    return CElementManage::ImageIndexToType(CTreeWidgetImages::ImageIndex(item));
}

void TPopupTree::SetImages(const QList<QIcon>& images)
{
    m_images = images;
    CTreeWidgetImages::Refresh(this, m_images);
}

void TPopupTree::SetOwnerWindow(QWidget* opener)
{
    QWidget* window = opener ? opener->window() : nullptr;
    // The flags are passed on because setParent without them would turn the drop-down into an
    // embedded child widget.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
}

void TPopupTree::setVisible(bool visible)
{
    // CDropDownCapture hears of hiding while the tree is still visible, and of showing once it is.
    // hide and show come through here too.
    if (!visible)
        CDropDownCapture::Hiding(this);
    QTreeWidget::setVisible(visible);
    if (visible)
        CDropDownCapture::Shown(this);
}

// The order matters: Accepted is set before the callback can read it, and the items are cleared
// only afterwards, because the callback may still need the current item and its node.
void TPopupTree::CloseUp(bool accepted)
{
    hide();
    Accepted = accepted;
    if (OnCloseUp)
        OnCloseUp(this);
    clear();
}

void TPopupTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    // The outside test comes first, so a release there cancels with whichever button it was made.
    if (CDropDownCapture::IsOutside(this, at.x(), at.y()))
        CloseUp(false);
    else if (event->button() == Qt::LeftButton && item && TypeOf(item) == PickType) {
        setCurrentItem(item);
        CloseUp(true);
    }
}

void TPopupTree::enterEvent(QEnterEvent* event)
{
    QTreeWidget::enterEvent(event);
    CDropDownCapture::PointerEntered(this);
}

void TPopupTree::leaveEvent(QEvent* event)
{
    QTreeWidget::leaveEvent(event);
    CDropDownCapture::PointerLeft(this);
}
