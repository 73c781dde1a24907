/*
 * Checks the pictures CElementImages::Image hands out for the element types, and that the tree and
 * the tool bars show them. Picture() turns an icon into an image of fixed size and format, so that
 * two icons can be compared by content. The first test goes through the images by index; the other
 * two open a project and compare what the window shows with the same indexes.
 */
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "tests/app/MainWindowFixture.h"
#include "widgets/CElementImages.h"

#include <QAction>
#include <QImage>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace {
// QIcon has no comparison by content, QImage has. Converting to one pixel format keeps a mere
// difference of storage from counting as a different drawing. An icon without a picture ends as a
// null image, and two null images compare equal, hence the separate null checks.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

class ElementImagesTest : public MainWindowFixture
{
};
} // namespace

TEST_F(ElementImagesTest, EveryImageIndexOfTheRegistryHasItsOwnPicture)
{
    ShowWindow();
    CElementManage& registry = CElementManage::Current();
    QList<QImage> active;
    for (int type = 0; type < CElementManage::TypeCount; ++type) {
        SCOPED_TRACE(type);
        const SElementTypeInfo& info = registry.Info(type);
        const QImage picture = Picture(CElementImages::Image(info.TypeIndex));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // Each type is told apart by its picture alone.
        EXPECT_FALSE(active.contains(picture));
        // Added only after the search above, or the picture would find itself.
        active << picture;
        // An idle element (type + 30) shows the same drawing greyed, never the active picture.
        if (type > 0) {
            // Type 3 has its idle picture at 33. Type 0 is left out, so index 30 is not looked at.
            const QImage idle = Picture(CElementImages::Image(type + 30));
            ASSERT_FALSE(idle.isNull());
            EXPECT_NE(idle, picture);
        }
    }
    EXPECT_FALSE(CElementImages::Image(61).isNull()); // the element bar's arrow
    EXPECT_TRUE(CElementImages::Image(62).isNull());
    EXPECT_TRUE(CElementImages::Image(-1).isNull());
}

TEST_F(ElementImagesTest, TreeShowsTheRoomPictureAndTheGreyedOneWhileIdle)
{
    OpenSmallProject();
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    QTreeWidgetItem* widgetItem = m_window->WidgetItem(room->TreeItem());
    ASSERT_NE(widgetItem, nullptr);
    EXPECT_EQ(Picture(widgetItem->icon(0)), Picture(CElementImages::Image(3)));
    Select(room->TreeItem());
    Trigger("Action_DisEnabled");
    // 33 is the room's image 3 plus 30. The same widgetItem is read after each command, so the
    // icon has to change in the existing item.
    EXPECT_EQ(Picture(widgetItem->icon(0)), Picture(CElementImages::Image(33)));
    Trigger("Action_Enabled");
    EXPECT_EQ(Picture(widgetItem->icon(0)), Picture(CElementImages::Image(3)));
}

TEST_F(ElementImagesTest, ElementBarAndToolBarsShowPictures)
{
    OpenSmallProject();
    auto* elementBar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
    ASSERT_NE(elementBar, nullptr);
    // An empty bar would let the loop below pass without comparing anything.
    ASSERT_FALSE(elementBar->actions().isEmpty());
    for (QAction* button : elementBar->actions()) {
        SCOPED_TRACE(button->text().toStdString());
        const int tag = button->data().toInt();
        // A button with a negative tag stands for no element type and carries the arrow, image 61.
        EXPECT_EQ(Picture(button->icon()), Picture(CElementImages::Image(tag < 0 ? 61 : tag)));
    }
    for (QAction* button : m_window->findChild<QToolBar*>(QStringLiteral("ActionToolBar2"))->actions())
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
    for (const char* name : {"Action_NewProject", "Action_OpenProject", "Action_Save", "Action_Exit"})
        EXPECT_FALSE(m_window->Action(QString::fromLatin1(name))->icon().isNull()) << name;
    // The commands of the two upper tool bars each with a picture of its own.
    QList<QImage> pictures;
    for (const char* name : {"Action_RetailDesign_AirCase", "Action_CloudRegister", "Action_CloudCal",
                             "atc_BatchAlter", "atc_BatchAdd", "Action_PlugManage", "Action_ParamInit",
                             "act_base_material"}) {
        const QImage picture = Picture(m_window->Action(QString::fromLatin1(name))->icon());
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_FALSE(pictures.contains(picture)) << name;
        pictures << picture;
    }
}
