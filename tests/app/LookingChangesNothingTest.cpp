// Looking changes nothing: the wheel passing over the lists of a page scrolls the page (the walk
// through every page and dialog is LookingAtEverythingTest.cpp, on a screen with a window manager).
#include "tests/app/DemoWindowFixture.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TRoomForm.h"
#include "platform/core/CSQLStatement.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
class LookingChangesNothing : public DemoWindowFixture
{
protected:
    static CNodeData* Room(const QString& caption)
    {
        return CTreeView2DB::Current().Root().FindNodeByCaption(3, caption);
    }
    static QString Stored(const QString& columns, const QString& room)
    {
        return TDM_Project::Current().QueryString(CSQLStatement(
            QStringLiteral("select %1 from Room where Name = ?").arg(columns), {room}));
    }
};
} // namespace

// At 1366 x 768 the room page is taller than its place: two notches over each of 房间类型, 新风时间表
// and the people density's unit scroll the page and change neither the list nor the room. A list
// clicked first takes the wheel.
TEST_F(LookingChangesNothing, TheWheelOverTheRoomPagesListsScrollsThePageAndChangesNoValue)
{
    m_user->ShowEveryRow();
    m_user->ClickItem(Room(QStringLiteral("办公室1"))->TreeItem());
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    QApplication::processEvents(); // the page laid out in its place
    ASSERT_GT(bar->maximum(), 0) << "the room page fits: nothing to scroll";
    const QString columns = QStringLiteral("RoomType || '|' || ScheduleName || '|' || InputTypeofPeopleDensity");
    const QString before = Stored(columns, QStringLiteral("办公室1"));

    for (QComboBox* list : {page->ComboBox_RoomType, page->ScheduleFram1->Edit_ScheduleName,
                            page->Edit_InputTypeofPeopleDensity}) {
        ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
        scroll->ensureWidgetVisible(list, 0, 80);
        const int index = list->currentIndex();
        // The pointer rests where the list is; the page moves under it.
        const QPoint at = list->mapTo(scroll->viewport(), list->rect().center());
        for (int notch = 0; notch < 2; ++notch) {
            const int value = bar->value();
            MainWindowUser::WheelNotch(scroll->viewport(), at, value < bar->maximum());
            EXPECT_NE(bar->value(), value) << list->objectName().toStdString() << " notch " << notch;
        }
        EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
    }
    m_user->ClickItem(Room(QStringLiteral("会议室1"))->TreeItem());
    EXPECT_EQ(Stored(columns, QStringLiteral("办公室1")), before);

    // Clicked (its list opened and closed again), the list has the focus and takes the wheel.
    m_user->ClickItem(Room(QStringLiteral("办公室1"))->TreeItem());
    page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    QComboBox* roomType = page->ComboBox_RoomType;
    scroll->ensureWidgetVisible(roomType, 0, 80);
    QTest::mouseClick(roomType, Qt::LeftButton, Qt::NoModifier, roomType->rect().center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(roomType->hasFocus());
    const int index = roomType->currentIndex();
    MainWindowUser::WheelNotch(roomType, roomType->rect().center(), index == 0);
    EXPECT_NE(roomType->currentIndex(), index);
}
