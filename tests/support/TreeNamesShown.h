#pragma once
// What a user sees of a tree's captions: which are cut off at the tree's present size, which would
// end in "…", and the tool tip that resting the mouse on an item shows.
#include <QApplication>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The captions of the shown items for which cut(item's rectangle, width of its text and picture)
// holds.
template <typename Cut> QStringList NamesWhere(QTreeWidget& tree, const Cut& cut)
{
    QStringList names;
    const QFontMetrics metrics(tree.font());
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QRect rect = tree.visualItemRect(item);
        if (rect.isEmpty())
            continue; // below a collapsed item
        const int picture = item->icon(0).isNull() ? 0 : tree.iconSize().isValid() ? tree.iconSize().width() : 16;
        if (cut(rect, metrics.horizontalAdvance(item->text(0)) + picture))
            names << item->text(0);
    }
    return names;
}

// The captions of the shown items whose text (with its picture) does not fit between the item's
// left edge and the right edge of its column, or runs past the tree's visible width.
inline QStringList CutNames(QTreeWidget& tree)
{
    const int viewport = tree.viewport()->width();
    return NamesWhere(tree, [viewport](const QRect& rect, int needed) {
        return rect.width() < needed || rect.left() + needed > viewport;
    });
}

// The captions of the shown items whose column is too narrow for their text (with its picture), so
// that they would end in "…"; a caption that only runs past the tree's visible width scrolls into
// sight.
inline QStringList ElidedNames(QTreeWidget& tree)
{
    return NamesWhere(tree, [](const QRect& rect, int needed) { return rect.width() < needed; });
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
