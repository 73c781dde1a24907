// The commands that delete or overwrite the user's data, reached as a hand reaches them, with the
// program's own message boxes: each question names what goes, its default button is the keeping
// one, and Enter leaves every row of the project as it was.
#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/app/CQuestionAnswers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/support/DatabaseRows.h"

#include "bulk/TTChangeUseForm.h"
#include "climate/CDayScheduleData.h"
#include "climate/CScheduleRules.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "report/forms/TOutputParamSet.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TSeachForm.h"
#include "widgets/TSysOutputPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

class LossQuestionsRoad : public MainWindowFixture
{
protected:
    LossQuestionsRoad() { RealDialogs = true; }

    // The small project with what the later commands would delete or overwrite: a room row no
    // node stands for (工程有效性检测), a day schedule no week names, an output option off its default.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        TDM_Project& project = TDM_Project::Current();
        project.ExecSQL(
            CSQLStatement(QStringLiteral("insert into Room (ID,Name,parent_id) values (900,'幽灵',%1)")
                              .arg(Node(2, QStringLiteral("楼层1"))->GetElementId())));
        project.ExecSQL(CSQLStatement("insert into DaySchedule (DayScheduleName) values ('试删')"));
        project.ExecSQL(
            CSQLStatement("update OutputOption set IsACLoadCalculation_Output = 0 where ID = 70"));
        m_window->SetDesktopPrograms(std::make_unique<CFakeDesktopPrograms>(QStringList{}, true));
        m_window->TreeWidget()->expandAll();
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }

    static QStringList Rows(const QStringList& tables)
    {
        return DatabaseRows(TDM_Project::Current().ProjectCon.Database(), tables);
    }

    void DeleteKeyInTheTree(CTreeItem* item)
    {
        m_user->ClickItem(item);
        QApplication::setActiveWindow(m_window.get());
        m_window->TreeWidget()->setFocus();
        ASSERT_TRUE(m_window->TreeWidget()->hasFocus());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_Delete);
    }

    // Found with 查找, then 删除 of the hit's menu.
    void DeleteAmongTheSearchHits(const QString& caption)
    {
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Find")));
        TSeachForm* search = m_window->SearchForm();
        ASSERT_NE(search, nullptr);
        auto* text = search->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QTest::mouseClick(text, Qt::LeftButton);
        QInputMethodEvent typed; // Chinese comes through the input method
        typed.setCommitString(caption);
        QApplication::sendEvent(text, &typed);
        QTest::mouseClick(search->findChild<TBMPButton*>(QStringLiteral("BMPButton1")), Qt::LeftButton);
        QListView* list = m_window->MessagePanel()->SysOutputInfoListBox;
        ASSERT_EQ(list->model()->rowCount(), 1);
        const QPoint hit = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, hit);
        QContextMenuEvent press(QContextMenuEvent::Mouse, hit, list->viewport()->mapToGlobal(hit));
        QApplication::sendEvent(list->viewport(), &press);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("删除")) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                EXPECT_EQ(list->model()->rowCount(), 1) << "the hit stays";
                return;
            }
        ADD_FAILURE() << "no 删除 in the hit's menu";
    }

    // 房间用途's "应用于工程": both rooms ticked by their boxes, another use chosen by key, 确定.
    static void ApplyAnotherUseToTheRooms()
    {
        TTChangeUseForm form;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([](TTChangeUseForm& dialog) {
            CRejectAtEnd close(dialog);
            TCheckTreeView& tree = *dialog.TreeView1;
            tree.expandAll();
            for (QTreeWidgetItem* item : CBulkTree::Items(tree)) {
                CNodeData* node = CBulkTree::NodeOf(item);
                if (!node || node->Type() != 3)
                    continue;
                tree.scrollToItem(item);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
            }
            dialog.ComboBox1->setFocus();
            QTest::keyClick(dialog.ComboBox1, Qt::Key_Down);
            ASSERT_GE(dialog.ComboBox1->currentIndex(), 0);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        EXPECT_EQ(steps.Pending(), 0);
    }

    // "输出选项和输出"'s "恢复缺省值", the dialog then left with Escape.
    void RestoreTheOutputDefaults()
    {
        CModalSteps steps;
        steps.On<TOutputParamSet>([](TOutputParamSet& dialog) {
            CRejectAtEnd close(dialog);
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            MainWindowUser::Key(&dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OutputAndSet")));
        EXPECT_EQ(steps.Pending(), 0);
    }

    // The status bar's "工具" > "工程有效性检测".
    void CheckTheProject() { EXPECT_TRUE(m_user->ChooseToolEntry(QStringLiteral("工程有效性检测"))); }

    std::unique_ptr<MainWindowUser> m_user;
};

TEST_F(LossQuestionsRoad, EnterKeepsWhatEachQuestionWouldDeleteOrOverwrite)
{
    const struct
    {
        const char* command;
        std::function<void()> ask;
        QString named;   // what the question names
        QString keeping; // its default button
        int boxes = 1;   // the question, and the notices after it
        // The tables compared; every one when none is named.
        QStringList tables = {};
    } cases[] = {
        {"树 删除 (Del)", [this] { DeleteKeyInTheTree(Item(2, QStringLiteral("楼层1"))); },
         QStringLiteral("楼层1"), QStringLiteral("取消")},
        {"树 删除 (按钮)",
         [this] {
             m_user->ClickItem(Item(3, QStringLiteral("房间2")));
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Delete")));
         },
         QStringLiteral("房间2"), QStringLiteral("取消")},
        {"查找结果 删除", [this] { DeleteAmongTheSearchHits(QStringLiteral("房间1")); },
         QStringLiteral("房间1"), QStringLiteral("取消")},
        {"房间用途 应用于工程", [] { ApplyAnotherUseToTheRooms(); }, QStringLiteral("2个房间"),
         QStringLiteral("取消")},
        {"时间表 删除",
         [] {
             CScheduleRules rules(TDM_Project::Current().Schedule);
             CDayScheduleData day;
             day.Name = QStringLiteral("试删");
             EXPECT_FALSE(rules.DeleteDaySchedule(day));
         },
         QStringLiteral("试删"), QStringLiteral("否")},
        // The dialog keeps its own settings in tbl_registry as it closes.
        {"恢复缺省值",
         [this] { RestoreTheOutputDefaults(); },
         QStringLiteral("全部输出选项"),
         QStringLiteral("取消"),
         1,
         {QStringLiteral("OutputOption")}},
        // The rooms lacking their use's lighting and office equipment are asked about next, "处理完毕"
        // follows.
        {"工程有效性检测", [this] { CheckTheProject(); }, QStringLiteral("房间有1个元素不在目录树中"),
         QStringLiteral("否"), 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const QStringList before = Rows(c.tables);
        CQuestionAnswers answers;
        for (int i = 0; i < c.boxes; ++i)
            answers.Answer();
        c.ask();
        EXPECT_EQ(answers.Pending(), 0) << "asked";
        EXPECT_TRUE(answers.Texts.value(0).contains(c.named)) << answers.Texts.value(0).toStdString();
        EXPECT_EQ(answers.Defaults.value(0), c.keeping);
        const QStringList after = Rows(c.tables);
        QStringList changed;
        for (const QString& row : before)
            if (!after.contains(row))
                changed << QStringLiteral("- ") + row;
        for (const QString& row : after)
            if (!before.contains(row))
                changed << QStringLiteral("+ ") + row;
        EXPECT_EQ(changed.join(QLatin1Char('\n')).toStdString(), "") << "Enter changed the project";
    }
}

} // namespace
