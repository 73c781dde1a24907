// A value typed on a page and then a command of the tree, through the window's buttons and menus:
// the command first takes what the page holds into the rows, as a click on another node does, or,
// when the page refuses it, does nothing and leaves the page as typed.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TElement_Form.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TOutsideOpeningForm.h"
#include "pages/TStoreyForm.h"
#include "report/forms/TWinWallRatio.h"
#include "tests/climate/forms/CModalSteps.h"
#include "platform/core/CSQLStatement.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int kPendingStorey = 2;
constexpr int kPendingRoom = 3;
constexpr int kOutsideWindow = 10;

// Every modal dialog that shows while it lives is named and closed.
class CModalWatch
{
public:
    CModalWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                Shown << dialog->windowTitle();
                dialog->reject();
            }
        });
        m_timer.start(2);
    }
    QStringList Shown;

private:
    QTimer m_timer;
};

// A command of the tree as the hand gives it, on the storey whose page holds the typed height.
struct SCommand
{
    const char* Name;
    const char* Storey;
    const char* Action;
    // Before typing, 办公室101 is copied, so that a paste has something to place.
    bool CopyRoomFirst = false;
};

std::ostream& operator<<(std::ostream& out, const SCommand& command)
{
    return out << command.Action;
}
} // namespace

class PendingPageEditTest : public DemoWindowFixture, public ::testing::WithParamInterface<SCommand>
{
protected:
    PendingPageEditTest() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        m_user->ShowEveryRow();
    }
    // The storey's page, opened with a click on its row, with 层高 typed over.
    TStoreyForm* TypeHeight(const QString& storey, const QString& text)
    {
        m_user->ClickItem(Item(kPendingStorey, storey));
        auto* page = qobject_cast<TStoreyForm*>(m_window->OpenPage());
        if (!page)
            return nullptr;
        QTest::mouseClick(page->Edit_StoreyHeight, Qt::LeftButton);
        QTest::keyClick(page->Edit_StoreyHeight, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page->Edit_StoreyHeight, Qt::Key_Backspace);
        QTest::keyClicks(page->Edit_StoreyHeight, text);
        return page;
    }
    static double StoredHeight(const CNodeData* storey)
    {
        return TDM_Project::Current().QueryDouble(
            CSQLStatement(QStringLiteral("select StoreyHeight from Storey where ID = ?"), {storey->GetElementId()}));
    }
    QStringList Children(const CNodeData* node) const
    {
        QStringList captions;
        for (int i = 0; i < node->ChildCount(); ++i)
            captions << node->Child(i)->Caption();
        return captions;
    }
    void CopyRoomIfAsked(const SCommand& command)
    {
        if (command.CopyRoomFirst) {
            m_user->ClickItem(Item(kPendingRoom, QStringLiteral("办公室101")));
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Copy")));
        }
    }
};

using TypedStoreyHeight = PendingPageEditTest;

TEST_P(TypedStoreyHeight, IsStoredBeforeTheCommandActs)
{
    const SCommand& command = GetParam();
    CopyRoomIfAsked(command);
    const QString storeyCaption = QString::fromUtf8(command.Storey);
    TStoreyForm* page = TypeHeight(storeyCaption, QStringLiteral("4.5"));
    ASSERT_NE(page, nullptr);
    CNodeData* storey = Node(kPendingStorey, storeyCaption);
    CModalWatch dialogs;
    ASSERT_TRUE(m_user->Run(QString::fromLatin1(command.Action)));
    QCoreApplication::processEvents();

    EXPECT_DOUBLE_EQ(StoredHeight(storey), 4.5);
    if (m_window->SelectedItem() == storey->TreeItem()) {
        ASSERT_EQ(m_window->OpenPage(), page);
        EXPECT_EQ(page->Edit_StoreyHeight->text(), QStringLiteral("4.5"));
    }
    EXPECT_TRUE(m_dialogs->Messages.isEmpty()) << m_dialogs->Messages.join('\n').toStdString();
}

// 置后 of the first storey, 置前 and 置于顶层 of the second, idling, a room pasted into the storey,
// and the storey copied: a copy is made from the rows.
INSTANTIATE_TEST_SUITE_P(
    TreeCommands, TypedStoreyHeight,
    ::testing::Values(SCommand{"置后", "一层", "Action_Heir"}, SCommand{"置前", "二层", "Action_Front"},
                      SCommand{"置于顶层", "二层", "Action_Top"}, SCommand{"闲置", "一层", "Action_DisEnabled"},
                      SCommand{"粘贴", "一层", "Action_Paste", true}, SCommand{"拷贝", "一层", "Action_Copy"}));

// The commands that read the project: 建模 of the storey, and the energy checks, whose walls and
// volume go by the storey's height.
INSTANTIATE_TEST_SUITE_P(
    ReadingCommands, TypedStoreyHeight,
    ::testing::Values(SCommand{"建模", "一层", "Action_CAD"}, SCommand{"体形系数", "一层", "act_FigureParam"},
                      SCommand{"窗墙比", "一层", "act_WindowWallCoff"},
                      SCommand{"外窗传热系数", "一层", "act_outsidewindowcoff"},
                      SCommand{"外墙传热系数", "一层", "act_outsidewallcoff"},
                      SCommand{"指标判断表格输出", "一层", "act_outputtable"}));

using RefusedStoreyHeight = PendingPageEditTest;

// 层高 left empty: the command names the box, opens no dialog and changes nothing in the tree; the
// page still shows what was typed.
TEST_P(RefusedStoreyHeight, StopsTheCommand)
{
    const SCommand& command = GetParam();
    CopyRoomIfAsked(command);
    const QString storeyCaption = QString::fromUtf8(command.Storey);
    TStoreyForm* page = TypeHeight(storeyCaption, QString());
    ASSERT_NE(page, nullptr);
    CNodeData* storey = Node(kPendingStorey, storeyCaption);
    CNodeData* building = storey->Parent();
    const QStringList storeys = Children(building);
    const QStringList rooms = Children(storey);
    m_dialogs->Messages.clear();
    CModalWatch dialogs;
    ASSERT_TRUE(m_user->Run(QString::fromLatin1(command.Action)));
    if (command.Action == QLatin1String("Action_ADD")) {
        // The palette's 外窗.
        auto* palette = m_window->ElementPalette();
        ASSERT_TRUE(palette && palette->isVisible());
        QToolButton* windows = palette->findChild<QToolButton*>(QStringLiteral("SpeedButton18"));
        QTest::mouseClick(windows, Qt::LeftButton);
    }
    QCoreApplication::processEvents();

    ASSERT_EQ(m_dialogs->Messages.size(), 1) << m_dialogs->Messages.join('\n').toStdString();
    EXPECT_TRUE(m_dialogs->Messages.first().contains(QStringLiteral("层高"))) << m_dialogs->Messages.first().toStdString();
    EXPECT_EQ(dialogs.Shown, QStringList());
    EXPECT_EQ(Children(building), storeys);
    EXPECT_EQ(Children(storey), rooms);
    EXPECT_TRUE(storey->IsActive());
    EXPECT_EQ(m_window->SelectedItem(), storey->TreeItem());
    EXPECT_EQ(m_window->OpenPage(), page);
    EXPECT_TRUE(page->Edit_StoreyHeight->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    TreeCommands, RefusedStoreyHeight,
    ::testing::Values(SCommand{"置后", "一层", "Action_Heir"}, SCommand{"置前", "二层", "Action_Front"},
                      SCommand{"置于顶层", "二层", "Action_Top"}, SCommand{"闲置", "一层", "Action_DisEnabled"},
                      SCommand{"拷贝", "一层", "Action_Copy"}, SCommand{"剪切", "一层", "Action_Cut"},
                      SCommand{"粘贴", "一层", "Action_Paste", true},
                      SCommand{"批量修改", "一层", "atc_BatchAlter"}, SCommand{"批量删除", "一层", "atc_BatchDelete"},
                      SCommand{"批量复制", "一层", "atc_BatchCopy"}, SCommand{"批量添加", "一层", "atc_BatchAdd"},
                      SCommand{"元素批量添加", "一层", "Action_ADD"}));

// 建模 from the storey's page: the drawing would open on the storey's 250 m walls of a height refused.
INSTANTIATE_TEST_SUITE_P(ReadingCommands, RefusedStoreyHeight,
                         ::testing::Values(SCommand{"建模", "一层", "Action_CAD"},
                                           SCommand{"体形系数", "一层", "act_FigureParam"}));

// 外窗1 of 大堂's south wall, 1.5 x 1.8 m, from 2 to 10 typed on its page and not yet stored: 窗墙比
// (刷新 pressed, so that nothing stored before is shown) counts eight windows more to the south,
// 8 x 2.7 = 21.6 m², as the file then holds them.
TEST_F(PendingPageEditTest, TheWindowWallRatioReadsAWindowCountTyped)
{
    const auto southGlass = [this] {
        double area = -1;
        CModalSteps steps;
        steps.On<TWinWallRatio>([&](TWinWallRatio& dialog) {
            QTest::mouseClick(dialog.Button3, Qt::LeftButton);
            area = dialog.Edit(0, 0)->text().toDouble();
            dialog.reject();
        });
        EXPECT_TRUE(m_user->Run(QStringLiteral("act_WindowWallCoff")));
        EXPECT_EQ(steps.Pending(), 0);
        return area;
    };
    const double before = southGlass();
    ASSERT_GT(before, 0);
    CNodeData* window = Node(kOutsideWindow, QStringLiteral("外窗1"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(TDM_Project::Current().QueryString(CSQLStatement(
                  QStringLiteral("select Direction || ' ' || Quantity from OutsideWall w join OutsideWindow o on "
                                 "o.parent_id = w.ID where o.ID = ?"),
                  {window->GetElementId()})),
              QStringLiteral("1 2"))
        << "the south wall's pair of windows";
    m_user->ClickItem(window->TreeItem());
    auto* page = qobject_cast<TOutsideOpeningForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->Edit_Quantity, Qt::LeftButton);
    QTest::keyClick(page->Edit_Quantity, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page->Edit_Quantity, QStringLiteral("10"));
    EXPECT_NEAR(southGlass() - before, 8 * 1.5 * 1.8, 1e-6);
}
