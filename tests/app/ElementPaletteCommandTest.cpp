// "批量添加" of the element bar through the main window: the palette under the page area, a kind
// chosen on it, the batch add run and its count said, and the tree showing the new elements.
#include "tests/app/MainWindowFixture.h"

#include "bulk/TBatch_AddForm.h"
#include "bulk/TElement_Form.h"
#include "model/CTreeItem.h"
#include "widgets/TCheckTreeView.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <QToolButton>

using ElementPaletteCommand = MainWindowFixture;

TEST_F(ElementPaletteCommand, PeopleAddedToEveryRoomFromThePalette)
{
    OpenSmallProject();
    Select(Item(3, QStringLiteral("房间1")));
    ASSERT_TRUE(m_window->Action(QStringLiteral("Action_ADD"))->isEnabled());
    Trigger("Action_ADD");
    TElement_Form* palette = m_window->ElementPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    auto* pageArea = m_window->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    EXPECT_EQ(palette->y(), pageArea->mapToGlobal(pageArea->contentsRect().topLeft()).y());

    QString shown;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TBatch_AddForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = form->windowTitle();
        form->CheckTreeView1->SetCheck(form->CheckTreeView1->topLevelItem(0), false);
        form->FlatButton2Click();
    });
    palette->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    EXPECT_EQ(shown, QStringLiteral("添加人员"));
    EXPECT_FALSE(palette->isVisible());
    for (const char* room : {"房间1", "房间2"})
        EXPECT_EQ(WidgetChildren(Item(3, QString::fromUtf8(room))), QStringList({"人员1", "人员2"})) << room;
    // Both rooms held people already: the add asked first, naming them, and was answered 是.
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.startsWith(QStringLiteral("以下房间已有[人员]")))
        << m_dialogs->MessageBoxes[0].message.toStdString();
    // Closed with the count, as every batch add says it.
    EXPECT_EQ(m_dialogs->Messages, QStringList{QStringLiteral("成功添加 [人员]，共2个")});

    // The same palette serves the next use.
    Trigger("Action_ADD");
    EXPECT_EQ(m_window->ElementPalette(), palette);
    EXPECT_TRUE(palette->isVisible());
    palette->FormDeactivate();
}
