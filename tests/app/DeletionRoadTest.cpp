// A room deleted by hand from the tree, from the search hits of the message panel and in 批量删除, with
// the program's own message boxes: one delete, whose question names what goes and whose notice names
// the wall that named the room with what the heating and cooling runs take now, the wall holding the
// room's name alone, also where its page was open beside the delete.
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/TBatchDelete.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TSeachForm.h"
#include "widgets/TSysOutputPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

namespace {

enum class EWay
{
    Tree,
    SearchHits,
    BatchDelete,
};

class DeletionRoad : public MainWindowFixture, public ::testing::WithParamInterface<EWay>
{
protected:
    DeletionRoad() { RealDialogs = true; }

    // 房间2 of the small project holds 内墙1 beside 房间1: heated beyond, cooled as a room of
    // little heat.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        CNodeData* first = Node(3, QStringLiteral("房间1"));
        m_wall = Node(3, QStringLiteral("房间2"))->CreateChild(13, QString(), nullptr, 0);
        ASSERT_NE(m_wall, nullptr);
        CElementBase* wall = m_wall->LoadElement();
        wall->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(first->GetElementId()));
        wall->SetAttribute(QStringLiteral("AdjacentRoomName"), first->Caption());
        wall->SetAttribute(QStringLiteral("AdjacentRoomStatus_Heating"), QStringLiteral("3"));
        wall->SetAttribute(QStringLiteral("AdjacentRoomStatus"), QStringLiteral("1"));
        ASSERT_EQ(wall->UpdateRecord(), 1);
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }

    // The message boxes' texts in turn, each answered with its first button.
    void AnswerBoxes(CModalSteps& steps, int count)
    {
        for (int i = 0; i < count; ++i)
            steps.On<QMessageBox>([this](QMessageBox& box) {
                m_boxes << box.text();
                for (QAbstractButton* button : box.buttons())
                    if (box.buttonRole(button) == QMessageBox::AcceptRole) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
            });
    }

    void DeleteInTheTree(CNodeData* room)
    {
        CModalSteps steps;
        AnswerBoxes(steps, 2);
        m_user->ClickItem(room->TreeItem());
        QApplication::setActiveWindow(m_window.get());
        m_window->TreeWidget()->setFocus();
        ASSERT_TRUE(m_window->TreeWidget()->hasFocus());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_Delete);
        EXPECT_EQ(steps.Pending(), 0);
    }

    // Found with 查找, its hit clicked, the wall's page opened in the tree, then 删除 of the hit's menu.
    void DeleteAmongTheSearchHits(CNodeData* room)
    {
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Find")));
        TSeachForm* search = m_window->SearchForm();
        ASSERT_NE(search, nullptr);
        auto* text = search->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QTest::mouseClick(text, Qt::LeftButton);
        // Chinese comes through the input method.
        QInputMethodEvent typed;
        typed.setCommitString(room->Caption());
        QApplication::sendEvent(text, &typed);
        QTest::mouseClick(search->findChild<TBMPButton*>(QStringLiteral("BMPButton1")), Qt::LeftButton);
        QListView* list = m_window->MessagePanel()->SysOutputInfoListBox;
        ASSERT_EQ(list->model()->rowCount(), 1);
        const QPoint hit = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, hit);
        ASSERT_EQ(m_window->SelectedItem(), room->TreeItem());
        m_user->ClickItem(m_wall->TreeItem());
        ASSERT_EQ(m_window->SelectedItem(), m_wall->TreeItem());

        CModalSteps steps;
        AnswerBoxes(steps, 2);
        QContextMenuEvent press(QContextMenuEvent::Mouse, hit, list->viewport()->mapToGlobal(hit));
        QApplication::sendEvent(list->viewport(), &press);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* remove = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("删除"))
                remove = action;
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(remove).center());
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(list->model()->rowCount(), 0) << "the hit of the room gone";
    }

    void DeleteInTheBatch(CNodeData* room)
    {
        // The boxes open inside the dialog's step: steps of their own answer them.
        CModalSteps boxes;
        AnswerBoxes(boxes, 2);
        CModalSteps steps;
        steps.On<TBatchDelete>([&](TBatchDelete& form) {
            TCheckTreeView& tree = *form.CheckTreeView2;
            const QList<QTreeWidgetItem*> rows =
                tree.findItems(room->Caption(), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(rows.size(), 1);
            tree.scrollToItem(rows.first());
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                              tree.PictureRect(rows.first()).center());
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            QTest::mouseClick(form.Button3, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchDelete")));
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(boxes.Pending(), 0);
    }

    QString Stored(const char* column) const
    {
        return TDM_Project::Current().QueryString(
            {QStringLiteral("select %1 from InsideWall where ID = ?").arg(QString::fromLatin1(column)),
             {m_wall->GetElementId()}});
    }

    CNodeData* m_wall = nullptr;
    std::unique_ptr<MainWindowUser> m_user;
    QStringList m_boxes;
};

} // namespace

TEST_P(DeletionRoad, ARoomDeletedNamesWhatGoesAndWhatTheWallBesideItTakesInBothSeasons)
{
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    // The air systems it leaves are named as what goes, and its storey's group, which it stays in, is not.
    CElementBase* element = room->LoadElement();
    element->SetAttribute(QStringLiteral("PrimaryAirSystemName"), QStringLiteral("一层回风"));
    element->SetAttribute(QStringLiteral("OutsideAirSystemName"), QStringLiteral("一层新风"));
    ASSERT_EQ(element->UpdateRecord(), 1);
    TDM_Project::Current().ExecSQL({QStringLiteral("update Storey set StoreyGroupName = '标准层'"), {}});
    const QString wallPath = m_wall->GetFullPath(QStringLiteral("~"));
    switch (GetParam()) {
    case EWay::Tree:
        DeleteInTheTree(room);
        break;
    case EWay::SearchHits:
        DeleteAmongTheSearchHits(room);
        break;
    case EWay::BatchDelete:
        DeleteInTheBatch(room);
        break;
    }
    ASSERT_EQ(Node(3, QStringLiteral("房间1")), nullptr);
    const QString notice =
        QStringLiteral(
            "下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“房间1”已删除，邻室状况为“采暖房间”，"
            "采暖计算将提示找不到邻室，空调按“散热量很少（如办公室等）”计算，"
            "请重新选择邻室或改选邻室状况")
            .arg(wallPath);
    EXPECT_EQ(
        m_boxes,
        QStringList({QStringLiteral("是否删除房间“工程~大楼1~楼层1~房间1”及其下的1个节点?（删除后无法恢复）\n"
                                    "将从回风系统“一层回风”中去掉房间：大楼1~楼层1~房间1\n"
                                    "将从新风系统“一层新风”中去掉房间：大楼1~楼层1~房间1"),
                     GetParam() == EWay::BatchDelete ? QStringLiteral("删除成功\n\n") + notice : notice}));

    // The wall's page, shown and left, writes back no number of the room gone.
    m_user->ClickItem(m_wall->TreeItem());
    m_user->ClickItem(Node(3, QStringLiteral("房间2"))->TreeItem());
    EXPECT_EQ(Stored("AdjacentRoomID"), QStringLiteral("-1"));
    EXPECT_EQ(Stored("AdjacentRoomName"), QStringLiteral("房间1"));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DeletionRoad,
                         ::testing::Values(EWay::Tree, EWay::SearchHits, EWay::BatchDelete),
                         [](const ::testing::TestParamInfo<EWay>& info) {
                             switch (info.param) {
                             case EWay::Tree:
                                 return std::string("FromTheTree");
                             case EWay::SearchHits:
                                 return std::string("FromTheSearchHits");
                             case EWay::BatchDelete:
                                 return std::string("InTheBatchDelete");
                             }
                             return std::string();
                         });
