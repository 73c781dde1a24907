/*
 * Drives the property pages through the real main window on a small project that has an extra
 * folder node under its building. Selecting a tree item opens that node's page, and selecting
 * another item is what commits the values typed on the page being left, so the order of the Select
 * calls carries the test. The first case follows origin coordinates from the edit boxes into the
 * element in memory and the SubTree table; the second adds storeys and rooms through a modal
 * dialog and compares node children with tree rows.
 */
#include "tests/app/MainWindowFixture.h"

#include "bulk/TStorey_Room_Form.h"
#include "model/CNodeData.h"
#include "model/CProject.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TBuildingForm.h"
#include "pages/TStoreyForm.h"
#include "pages/TSubTreeForm.h"
#include "pages/TTProjectForm.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"

#include <QLabel>
#include <QLineEdit>

namespace {
class PropertyPagesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        // The child is created with the caption 分组 but looked up as 分组1 by Folder(), so that
        // helper depends on the number added to the caption.
        ASSERT_NE(Node(1, QStringLiteral("大楼1"))->CreateChild(30, QStringLiteral("分组"), nullptr, 0), nullptr);
        m_window->ReloadTreeView();
    }
    // Looked up by object name on each call, so no box pointer is kept across a change of page.
    QLineEdit* Box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QWidget* Panel3() const { return m_window->findChild<QWidget*>(QStringLiteral("Panel3")); }
    CTreeItem* Folder() const { return Item(30, QStringLiteral("分组1")); }
};
} // namespace

TEST_F(PropertyPagesTest, ProjectAndFolderPagesHoldTheOriginAloneAndStoreItThroughTheCommit)
{
    // Starts on a room, where Panel3 shows, so that finding it hidden on the project page proves a
    // change.
    Select(Item(3, QStringLiteral("房间1")));
    EXPECT_FALSE(Panel3()->isHidden());

    CTreeItem* root = m_window->MainTreeView()->TopItem(0);
    Select(root);
    ASSERT_NE(qobject_cast<TTProjectForm*>(m_window->OpenPage()), nullptr);
    EXPECT_TRUE(Panel3()->isHidden());
    EXPECT_EQ(Box("m_X0")->text(), QStringLiteral("0"));
    Box("m_X0")->clear(); // an empty box stands for 0
    Box("m_Y0")->setText(QStringLiteral("3.5"));

    Select(Folder());
    auto* project = static_cast<CProject*>(root->Node()->LoadElement());
    EXPECT_EQ(project->X0, 0);
    EXPECT_EQ(project->Y0, 3.5);
    auto* folderPage = qobject_cast<TSubTreeForm*>(m_window->OpenPage());
    ASSERT_NE(folderPage, nullptr);
    EXPECT_EQ(folderPage->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("本节点用于更快更好地创建和管理建筑元素"));
    EXPECT_TRUE(Panel3()->isHidden());
    // The folder has its own origin: 0 here, not the 3.5 just typed for the project.
    EXPECT_EQ(Box("m_Y0")->text(), QStringLiteral("0"));
    Box("m_X0")->setText(QStringLiteral("12.5"));
    Box("m_Z0")->setText(QStringLiteral("-2"));

    Select(Item(3, QStringLiteral("房间2")));
    EXPECT_FALSE(Panel3()->isHidden());
    // There is no where clause, so the query relies on the folder being the one row in SubTree. Y0
    // was left untouched and reads 0.0.
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement(QStringLiteral("select X0 || ' ' || Y0 || ' ' || Z0 from SubTree"))),
              QStringLiteral("12.5 0.0 -2.0"));
    // Its page shows the stored origin again; the project keeps what was typed for it in memory.
    Select(Folder());
    EXPECT_EQ(Box("m_X0")->text(), QStringLiteral("12.5"));
    Select(root);
    EXPECT_EQ(Box("m_Y0")->text(), QStringLiteral("3.5"));
}

// The building and storey pages add storeys and rooms in series through the main window's dialog;
// the tree shows what it made.
TEST_F(PropertyPagesTest, BuildingAndStoreyPagesAddInSeriesThroughTheMainWindow)
{
    CancelBatchDialogs = false;
    // Answers the dialog the button opens with the counts (storeys are asked of a building only),
    // confirmed or cancelled.
    const auto click = [](TBMPButton* button, const char* storeys, const char* rooms, bool confirm) {
        CModalSteps steps;
        steps.On<TStorey_Room_Form>([=](TStorey_Room_Form& form) {
            if (form.Mode() == 2)
                form.Storey_Count->setText(QString::fromLatin1(storeys));
            form.Room_Count->setText(QString::fromLatin1(rooms));
            (confirm ? form.BMPButton3 : form.BMPButton2)->click();
            // If confirming leaves the form open, cancel it, or the modal dialog would keep
            // button->click() from returning.
            if (form.isVisible())
                form.BMPButton2->click();
        });
        button->click();
        EXPECT_EQ(steps.Pending(), 0);
    };
    Select(Item(1, QStringLiteral("大楼1")));
    auto* building = qobject_cast<TBuildingForm*>(m_window->OpenPage());
    ASSERT_NE(building, nullptr);
    click(building->Add_Storey, "2", "1", true);
    CNodeData* node = Node(1, QStringLiteral("大楼1"));
    EXPECT_EQ(node->ChildCount(), 4) << "楼层1, the folder and two new storeys";
    EXPECT_EQ(WidgetChildren(node->TreeItem()).size(), 4);
    EXPECT_TRUE(node->TreeItem()->Expanded());

    Select(Item(2, QStringLiteral("楼层1")));
    auto* storey = qobject_cast<TStoreyForm*>(m_window->OpenPage());
    ASSERT_NE(storey, nullptr);
    // Cancelling comes first: the 3 typed here must leave the 2 rooms alone, so the confirmed run
    // ends at 2 + 3 = 5.
    click(storey->Add_Storey, "", "3", false);
    EXPECT_EQ(Node(2, QStringLiteral("楼层1"))->ChildCount(), 2) << "cancelled: no room";
    click(storey->Add_Storey, "", "3", true);
    EXPECT_EQ(Node(2, QStringLiteral("楼层1"))->ChildCount(), 5);
    EXPECT_EQ(WidgetChildren(Item(2, QStringLiteral("楼层1"))).size(), 5);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}
