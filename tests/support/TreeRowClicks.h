#pragma once
// Rows of a tree widget found by their captions and clicked as a hand clicks them.
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The first item of the caption below the item, in pre-order.
inline QTreeWidgetItem* ItemBelow(QTreeWidgetItem* item, const QString& caption)
{
    for (int c = 0; item && c < item->childCount(); ++c) {
        if (item->child(c)->text(0) == caption)
            return item->child(c);
        if (QTreeWidgetItem* found = ItemBelow(item->child(c), caption))
            return found;
    }
    return nullptr;
}

// The item clicked in its row as a hand clicks it: its branches opened with a click on their
// expand marks first, then scrolled into view. press: the press alone chooses, the hand lets go after.
inline void ClickTreeRow(QTreeWidget* tree, QTreeWidgetItem* item, bool press = false)
{
    ASSERT_NE(item, nullptr);
    QList<QTreeWidgetItem*> closed;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded())
            closed.prepend(up);
    for (QTreeWidgetItem* branch : closed) {
        tree->scrollToItem(branch);
        const QRect row = tree->visualItemRect(branch);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_TRUE(branch->isExpanded()) << branch->text(0).toStdString();
    }
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    if (press) {
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    } else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
}
