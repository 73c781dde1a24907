#pragma once
// What a user sees of a tree's captions: which are cut off at the tree's present size, which would
// end in "…", and the tool tip that resting the mouse on an item shows.
#include <QApplication>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The captions of the shown items whose text (with its picture) does not fit between the item's
// left edge and the right edge of its column, or runs past the tree's visible width.
inline QStringList CutNames(QTreeWidget& tree)
{
    QStringList cut;
    const QFontMetrics metrics(tree.font());
    const int viewport = tree.viewport()->width();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QRect rect = tree.visualItemRect(item);
        if (rect.isEmpty())
            continue; // below a collapsed item
        const int picture = item->icon(0).isNull() ? 0 : tree.iconSize().isValid() ? tree.iconSize().width() : 16;
        const int needed = metrics.horizontalAdvance(item->text(0)) + picture;
        if (rect.width() < needed || rect.left() + needed > viewport)
            cut << item->text(0);
    }
    return cut;
}

// The captions of the shown items whose column is too narrow for their text (with its picture), so
// that they would end in "…"; a caption that only runs past the tree's visible width scrolls into
// sight.
inline QStringList ElidedNames(QTreeWidget& tree)
{
    QStringList cut;
    const QFontMetrics metrics(tree.font());
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QRect rect = tree.visualItemRect(item);
        if (rect.isEmpty())
            continue; // below a collapsed item
        const int picture = item->icon(0).isNull() ? 0 : tree.iconSize().isValid() ? tree.iconSize().width() : 16;
        if (rect.width() < metrics.horizontalAdvance(item->text(0)) + picture)
            cut << item->text(0);
    }
    return cut;
}

// The tool tip shown when the mouse rests on the item.
inline QString TipOf(QTreeWidget& tree, QTreeWidgetItem* item)
{
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
