// A page that refuses what was typed on it, and every road out of the project through the main
// window: 退出, the window's close button, 关闭工程, 打开工程, 新建工程, 另存为, and another design
// type. Each stops at the page as 保存 does and asks once whether its edits may go: "返回修改", the
// answer Enter gives, leaves the program, the project and the page as they were, the typed value on
// screen and not in the file; "放弃修改" goes on without it.
#include "tests/app/DemoWindowFixture.h"

#include "app/TNewProject.h"
#include "app/TOpenProject.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TFloorForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <iterator>

namespace {
constexpr int kRefusedRoom = 3;
constexpr int kRefusedFloor = 21;
const QString kDesignRoom = QStringLiteral("设计室202"); // 6 × 6 m

// The roads out, in the order LeavingARefusedPageTest::Take knows them.
const char* const kRoads[] = {"退出", "关闭按钮", "关闭工程", "打开工程", "新建工程", "另存为", "设计类型"};

// How a road that ends the program is met: the page mended first, or its edit let go.
struct SEnding
{
    int Road; // into kRoads: 0 退出, 1 the close button
    bool LetGo;
};

std::ostream& operator<<(std::ostream& out, const SEnding& ending)
{
    return out << ending.Road << (ending.LetGo ? " 放弃修改" : " 改正");
}

class LeavingARefusedPageTest : public DemoWindowFixture, public ::testing::WithParamInterface<SEnding>
{
public:
    LeavingARefusedPageTest() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The design room's floor, 36 m² typed: the room's whole floor.
        CNodeData* room = Node(kRefusedRoom, kDesignRoom);
        ASSERT_NE(room, nullptr);
        m_floor = room->CreateChild(kRefusedFloor, QString(), nullptr, 0);
        ASSERT_NE(m_floor, nullptr);
        m_floorId = m_floor->GetElementId();
        TDM_Project::Current().ExecSQL(CSQLStatement(
            QStringLiteral("update Floor set IsLWInputArea = 1, Length = 6, Width = 6, Area = 36 where ID = ?"),
            {m_floorId}));
        m_floor->ReleaseElements(false, true);
        m_window->ReloadTreeView();
        m_user->ShowEveryRow();
        m_other = m_folder.File(QStringLiteral("User/other.VLZ"));
        ASSERT_TRUE(QFile::copy(m_projectPath, m_other));
        QFile(m_other).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // 面积 typed on the floor's page, opened with a click on its row.
    TFloorForm* TypeArea(const QString& text)
    {
        m_user->ClickItem(m_floor->TreeItem());
        auto* page = qobject_cast<TFloorForm*>(m_window->OpenPage());
        if (!page)
            return nullptr;
        TControlEdit* area = page->SelectivityFram1->Edit_Area;
        QTest::mouseClick(area, Qt::LeftButton);
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(area, text);
        return page;
    }
    // The floor's area as the project file holds it, m².
    double AreaInTheFile() const
    {
        CDbConnection con(QStringLiteral("LeavingARefusedPageTestRead"));
        con.Open(m_projectPath);
        CDbQuery query(con);
        OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select Area from Floor where ID = ?"), {m_floorId}));
        const double value = query.Eof() ? -1 : query.Field(0).toDouble();
        query.Close();
        con.Close();
        return value;
    }
    // The captions of the questions asked since the count given, marked where Enter keeps.
    QStringList Questions(int from) const
    {
        QStringList asked;
        for (int i = from; i < m_dialogs->MessageBoxes.size(); ++i) {
            const CFakeToolDialogs::SMessageBox& box = m_dialogs->MessageBoxes[i];
            asked << box.caption + (box.defaultButton == 2 ? QStringLiteral("（回车保留）") : QString());
        }
        return asked;
    }

    // The road out, as the hand takes it; the dialogs it opens before the project closes answered.
    void Take(int road)
    {
        CModalSteps steps;
        switch (road) {
        case 0:
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
            break;
        case 1:
            m_window->close();
            break;
        case 2:
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
            break;
        case 3:
            m_dialogs->FileAnswers = {m_other};
            steps.On<TOpenProject>([](TOpenProject& dialog) {
                QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
                QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
            });
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
            break;
        case 4:
            steps.On<TNewProject>([](TNewProject& dialog) {
                QTest::mouseClick(dialog.Edit1, Qt::LeftButton);
                QTest::keyClick(dialog.Edit1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(dialog.Edit1, QStringLiteral("new"));
                QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
            });
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_NewProject")));
            break;
        case 5:
            m_dialogs->FileAnswers = {m_folder.File(QStringLiteral("User/copy.VLZ"))};
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_SaveAs")));
            break;
        case 6:
            ASSERT_TRUE(m_user->ChooseDesignType(6));
            break;
        }
        EXPECT_EQ(steps.Pending(), 0);
    }

    CNodeData* m_floor = nullptr;
    int m_floorId = -1;
    QString m_other; // a second project to open
};

} // namespace

// 面积 36 → 60 m², more than the floor of a room of 6 × 6 m can have, and "返回修改" on every road:
// nothing closes, opens or is made, the design type stays, the page shows 60 and the file holds 36.
TEST_F(LeavingARefusedPageTest, EveryRoadOutStopsAtTheRefusedPage)
{
    for (int road = 0; road < static_cast<int>(std::size(kRoads)); ++road) {
        SCOPED_TRACE(kRoads[road]);
        TFloorForm* page = TypeArea(QStringLiteral("60"));
        ASSERT_NE(page, nullptr);
        const int asked = m_dialogs->MessageBoxes.size();
        m_dialogs->MessageBoxAnswers = {2};
        ASSERT_NO_FATAL_FAILURE(Take(road));
        ASSERT_EQ(Questions(asked), QStringList{QStringLiteral("修改未保存（回车保留）")});
        const QString question = m_dialogs->MessageBoxes.last().message;
        EXPECT_TRUE(question.contains(QStringLiteral("请改正后再保存"))) << question.toStdString();
        EXPECT_TRUE(question.contains(kDesignRoom)) << question.toStdString();
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), m_projectPath);
        EXPECT_EQ(CSystemGlobalData::Current().DesignType, DemoDesignType);
        EXPECT_TRUE(m_window->Action(QStringLiteral("Action_ACLoadDetailedCalculation"))->isChecked());
        EXPECT_EQ(m_window->OpenPage(), page);
        EXPECT_EQ(page->SelectivityFram1->Edit_Area->text(), QStringLiteral("60"));
        EXPECT_EQ(AreaInTheFile(), 36);
        EXPECT_FALSE(QFile::exists(m_folder.File(QStringLiteral("User/copy.VLZ"))));
        EXPECT_FALSE(QFile::exists(m_folder.File(QStringLiteral("User/new/new.VLZ"))));
        // Mended to what the file holds, for the next road.
        ASSERT_NE(TypeArea(QStringLiteral("36")), nullptr);
        m_user->ClickItem(Item(kRefusedRoom, kDesignRoom));
        ASSERT_NE(m_window->OpenPage(), page);
    }
}

// The commands that read the project or show the page again after it: 最大负荷, 负荷曲线, the output
// settings, 楼层组, the work schedules, 结构替换 and the energy checks (体形系数, 窗墙比, 外窗 and 外墙
// 传热系数, 指标判断表格输出). At a refused page each stops with its refusal told, opening nothing: none
// runs on the file's 36 m² while the page shows 60, nor shows the page again from the file, which
// would drop the 60 typed.
TEST_F(LeavingARefusedPageTest, EveryCommandStopsAtTheRefusedPage)
{
    const char* const commands[] = {"ToolButton1",          "ToolButton2",         "Action_OutputAndSet",
                                    "Action_GroupFloor",    "Action_WorkSchedule", "act_structure_rework",
                                    "act_FigureParam",      "act_WindowWallCoff",  "act_outsidewindowcoff",
                                    "act_outsidewallcoff",  "act_outputtable"};
    TFloorForm* page = TypeArea(QStringLiteral("60"));
    ASSERT_NE(page, nullptr);
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const int told = m_dialogs->Messages.size();
        CModalSteps steps;
        steps.On<QDialog>([](QDialog& dialog) { dialog.reject(); });
        ASSERT_TRUE(m_user->Run(QString::fromLatin1(command)));
        EXPECT_EQ(steps.Pending(), 1) << "a dialog opened";
        ASSERT_EQ(m_dialogs->Messages.size(), told + 1);
        EXPECT_TRUE(m_dialogs->Messages.last().contains(QStringLiteral("请改正后再保存")))
            << m_dialogs->Messages.last().toStdString();
        EXPECT_EQ(m_window->OpenPage(), page);
        EXPECT_EQ(page->SelectivityFram1->Edit_Area->text(), QStringLiteral("60"));
        EXPECT_EQ(AreaInTheFile(), 36);
    }
}

using ProgramEnd = LeavingARefusedPageTest;

// 退出 and the close button end the program once the page is mended (30 m², then stored) or its
// edit let go ("放弃修改": the file keeps 36).
TEST_P(ProgramEnd, ComesOnceThePageIsMendedOrItsEditLetGo)
{
    const int road = GetParam().Road;
    const bool letGo = GetParam().LetGo;
    ASSERT_NE(TypeArea(QStringLiteral("60")), nullptr);
    const int asked = m_dialogs->MessageBoxes.size();
    m_dialogs->MessageBoxAnswers = {letGo ? 6 : 2};
    ASSERT_NO_FATAL_FAILURE(Take(road));
    ASSERT_EQ(Questions(asked).size(), 1);
    if (!letGo) {
        ASSERT_TRUE(m_window->isVisible());
        ASSERT_NE(TypeArea(QStringLiteral("30")), nullptr);
        ASSERT_NO_FATAL_FAILURE(Take(road));
        EXPECT_EQ(Questions(asked).size(), 1) << "asked again once mended";
    }
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(AreaInTheFile(), letGo ? 36 : 30);
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseButton, ProgramEnd,
                         ::testing::Values(SEnding{0, false}, SEnding{0, true}, SEnding{1, false},
                                           SEnding{1, true}));
