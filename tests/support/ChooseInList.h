#pragma once
// A drop-down list's item chosen as a hand chooses it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// Opens the drop-down list with the mouse and clicks the item of the text in it.
inline void ChooseInList(QComboBox* list, const QString& text)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the list did not open";
    auto* view = popup->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    const int row = list->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    const QModelIndex index = view->model()->index(row, 0);
    // The open list takes no release within a double click of the press that opened it; a loaded
    // machine may still be laying it out meanwhile, so the item's place is read after the wait.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    view->scrollTo(index);
    // The hand moves onto the item before it clicks: the list then takes the release even where
    // the machine was too busy to end the double-click wait on time. An item wider than the list
    // is clicked where the list shows it.
    const QPoint item = view->visualRect(index).intersected(view->viewport()->rect()).center();
    QTest::mouseMove(view->viewport(), item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item);
    EXPECT_EQ(list->currentText(), text);
}
