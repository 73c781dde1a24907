// The two construction-replacement commands of the main window: the open page is committed
// before the dialog and shown again after it, so a changed element shows its new construction.
#include "tests/app/MainWindowFixture.h"

#include "bulk/TConstructionRows.h"
#include "bulk/TDetail_StructureRework.h"
#include "bulk/TStructure_ReworkForm.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TEnvelopeForm.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QTimer>

namespace {
// Runs each command on a small project with one added outside wall and checks that the open page
// then shows construction 9201. The dialogs are modal, so a test queues its handler on a zero
// timer before triggering the command, and the handler works the form from inside the dialog's
// event loop. The window title it catches proves which dialog came up.
class StructureReworkCommand : public MainWindowFixture
{
protected:
    // The small project with an outside wall in 房间1, its page open.
    void OpenWithWall()
    {
        OpenSmallProject();
        // The forms are later handed this ID together with the same category and name, so the
        // record has to be in the project's library first.
        TDM_Project::Current().ExecSQL(CSQLStatement(
            "insert into OutsideWall_Lib (ID, Name, catergory) values (9201, '加气砼墙', '砌块')"));
        ASSERT_NE(Node(3, QStringLiteral("房间1"))->CreateChild(9, QString(), nullptr, 0), nullptr);
        // The wall was added to the model directly; the tree has to be rebuilt before 外墙1 can be
        // found and selected in it.
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        Select(Item(9, QStringLiteral("外墙1")));
        ASSERT_NE(Page(), nullptr);
    }
    // Looked up afresh on each call, and null when the open page is of another type, so no page
    // pointer is held across a command.
    TEnvelopeForm* Page() const { return qobject_cast<TEnvelopeForm*>(m_window->OpenPage()); }
};
} // namespace

TEST_F(StructureReworkCommand, ByKindShowsTheNewConstructionOnTheOpenPage)
{
    OpenWithWall();
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TStructure_ReworkForm*>(QApplication::activeModalWidget());
        // With another widget on top, shown stays empty and the title check after the command
        // fails.
        if (!form)
            return;
        shown = form->windowTitle();
        form->CheckTreeView1->SetCheck(form->CheckTreeView1->topLevelItem(0), false);
        form->ListView1->SetTicked(1, true);
        form->ListView1->selectRow(1);
        form->EleMaterialEdit1->SetValue(9201, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
        form->FlatButton2Click();
    });
    Trigger("act_structure_rework");
    EXPECT_EQ(shown, QStringLiteral("围护结构材料批量设置"));
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialId, 9201);
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialName, QStringLiteral("加气砼墙"));
    EXPECT_TRUE(m_dialogs->Messages.isEmpty());
}

TEST_F(StructureReworkCommand, DetailedShowsTheNewConstructionOnTheOpenPage)
{
    OpenWithWall();
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TDetail_StructureRework*>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = form->windowTitle();
        form->ListView1->SetTicked(0, true);
        form->ListView1->selectRow(0);
        form->EleMaterialEdit1->SetValue(9201, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
        form->FlatButton2Click();
        form->BMPButton1Click();
    });
    Trigger("act_structure_rework1");
    EXPECT_EQ(shown, QStringLiteral("围护结构详细批量修改"));
    // One row was ticked, hence the count of 1; the command by kind reports nothing.
    EXPECT_EQ(m_dialogs->Messages, QStringList{"成功修改了1个围护结构"});
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->EleMaterialEdit1->MaterialName, QStringLiteral("加气砼墙"));
}
