// What the user is told after commands whose result lies outside the window: a file or folder the
// desktop cannot open is named with its place, a book written as a data file says where it went,
// and applying a room use says how many rooms changed. Driven by mouse in the real dialogs.
#include "tests/app/MainWindowFixture.h"

#include "bulk/TTChangeUseForm.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CSQLStatement.h"
#include "report/forms/TOutputParamSet.h"
#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTreeWidget>

namespace {
class CommandNotices : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        auto programs = std::make_unique<CFakeDesktopPrograms>(QStringList{}, true);
        m_programs = programs.get();
        m_window->SetDesktopPrograms(std::move(programs));
    }
    QString Folder() const { return QFileInfo(m_projectPath).absolutePath(); }
    // The entry of the status bar's "工具" menu, chosen by mouse.
    void ToolMenu(const QString& caption)
    {
        EXPECT_TRUE(MainWindowUser(*m_window).ChooseToolEntry(caption)) << "no entry " << caption.toStdString();
    }
    // "输出选项和输出": the output mode chosen, "输出" pressed, the dialog closed.
    void Output(int mode)
    {
        CModalSteps steps;
        steps.On<TOutputParamSet>([mode](TOutputParamSet& dialog) {
            QRadioButton* choice = dialog.RadioGroup1->Button(mode);
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
            ASSERT_EQ(dialog.RadioGroup1->ItemIndex(), mode);
            QTest::mouseClick(dialog.Button2, Qt::LeftButton);
            QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
        });
        Trigger("Action_OutputAndSet");
        EXPECT_EQ(steps.Pending(), 0);
    }
    // The notices naming a place.
    QStringList PlaceNotices() const
    {
        QStringList notices;
        for (const auto& box : m_dialogs->MessageBoxes)
            if (box.message.contains(QStringLiteral("保存到")) ||
                box.message.contains(QStringLiteral("工程目录是")))
                notices << box.message;
        return notices;
    }
    static void ClickBox(TCheckTreeView& tree, QTreeWidgetItem* item)
    {
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
    }

    CFakeDesktopPrograms* m_programs = nullptr;
};

TEST_F(CommandNotices, TheToolButtonStaysWhileAStatusTipShows)
{
    auto* tools = m_window->findChild<TBMPButton*>(QStringLiteral("ToolButtonStatus"));
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->isVisible());
    // What a pointer resting on a command with a long hint sends.
    QStatusTipEvent tip(QStringLiteral("工程概况"));
    QApplication::sendEvent(m_window.get(), &tip);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QStringLiteral("工程概况"));
    EXPECT_TRUE(tools->isVisible());
    ToolMenu(QStringLiteral("联系我们"));
}

TEST_F(CommandNotices, AFileTheDesktopCannotOpenIsNamedWithItsPlace)
{
    const QString folder = Folder();
    const QString log = folder + QStringLiteral("/repairlog.txt");
    const QString document = folder + QStringLiteral("/UnName.doc");
    const QString book = folder + QStringLiteral("/计算书.pdf");
    const QString noProgram = QStringLiteral("，但本机没有可以打开它的程序");
    auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    const struct
    {
        const char* command;
        QString opened; // what the desktop is asked to open; empty: nothing
        QString notice; // when the desktop opens nothing
    } cases[] = {
        {"转到当前工程目录", folder, QStringLiteral("工程目录是") + native(folder) + noProgram},
        {"工程有效性检测", log, QStringLiteral("文件已保存到") + native(log) + noProgram},
        {"WORD文档", document, QStringLiteral("文件已保存到") + native(document) + noProgram},
        {"数据文件", QString(), QStringLiteral("计算书已保存到") + native(book)},
    };
    for (const bool opens : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.command) + (opens ? " opens" : " opens nothing"));
            m_programs->Opens = opens;
            m_programs->Opened.clear();
            m_dialogs->MessageBoxes.clear();
            const QString caption = QString::fromUtf8(c.command);
            if (caption == QStringLiteral("WORD文档")) {
                Output(2);
            } else if (caption == QStringLiteral("数据文件")) {
                m_dialogs->FileAnswers << book;
                m_dialogs->FilterAnswers << 1;
                Output(1);
                EXPECT_TRUE(QFileInfo::exists(book));
            } else {
                if (caption == QStringLiteral("工程有效性检测")) {
                    // A room row no node stands for, which the check removes and reports.
                    TDM_Project::Current().ExecSQL(CSQLStatement(
                        QStringLiteral("insert into Room (ID,Name,parent_id) values (900,'幽灵',%1)")
                            .arg(Node(2, QStringLiteral("楼层1"))->GetElementId())));
                }
                ToolMenu(caption);
            }
            QStringList opened;
            for (const QString& path : m_programs->Opened)
                opened << QDir::cleanPath(path);
            EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
            // A data file is never opened: its place is always named.
            const bool named = !opens || c.opened.isEmpty();
            EXPECT_EQ(PlaceNotices(), named ? QStringList{c.notice} : QStringList());
        }
    }
}

TEST_F(CommandNotices, ApplyingARoomUseSaysHowManyRoomsChanged)
{
    int useId = -1;
    QStringList messages;
    CModalSteps useDialog;
    useDialog.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
        TCheckTreeView& tree = *dialog.TreeView1;
        QTreeWidgetItem* project = tree.topLevelItem(0);
        for (int i = 0; i < 2 && TCheckTreeView::State(project) != 0; ++i)
            ClickBox(tree, project);
        ASSERT_EQ(TCheckTreeView::State(project), 0);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        messages << m_dialogs->Messages;
        EXPECT_TRUE(dialog.isVisible()) << "left open for the rooms to be ticked";

        const QList<QTreeWidgetItem*> rooms =
            tree.findItems(QStringLiteral("房间1---"), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(rooms.size(), 1);
        ClickBox(tree, rooms[0]);
        m_dialogs->Messages.clear();
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        messages << m_dialogs->Messages;
        EXPECT_FALSE(dialog.isVisible());
    });
    CModalSteps editor;
    editor.On<TLIB_RoomOccupationForm>([&](TLIB_RoomOccupationForm& form) {
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
        // Not the use the new rooms hold.
        const int held = TDM_Project::Current().QueryInt(CSQLStatement("select max(RoomUse) from Room"));
        QTreeWidgetItem* record = nullptr;
        for (int i = 0; !record && i < project->childCount(); ++i)
            if (project->child(i)->data(0, TMetrailTree::IdRole).toInt() != held)
                record = project->child(i);
        ASSERT_NE(record, nullptr);
        tree->scrollToItem(record);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(record).center());
        useId = form.RecordId();
        m_dialogs->Messages.clear();
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
        form.reject();
    });
    Trigger("Action_RoomUsage");
    EXPECT_EQ(editor.Pending(), 0);
    EXPECT_EQ(useDialog.Pending(), 0);
    // The room made with its people only gets the lighting and electronic equipment the use sizes.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("没有勾选任何房间，没有房间被修改。"),
                                     QStringLiteral("已修改1个房间，房间中没有的负荷按该用途添加了1个照明、1个电子设备。\n"
                                                    "房间用途添加和替换的负荷数值已列在“其它信息”中。")}));
    ASSERT_GT(useId, 0);
    EXPECT_EQ(TDM_Project::Current().QueryInt(
                  CSQLStatement("select count(*) from Room where RoomUse = ?", {useId})),
              1);
}
} // namespace

