// The load results of "最大负荷" as the demonstration's user reads them: the estimates' indexes in
// W/m² beside each load, the unit chosen in "工程概况" on the results shown, and the results kept
// when a calculation book is made.
#include "tests/app/DemoWindowFixture.h"

#include "app/TProjectInfoFields.h"
#include "model/CActionState.h"
#include "app/TProjectSurveyForm.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "tools/CDemoProject.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
constexpr int kResultsSimpleType = 0;
constexpr int kResultsItemizedType = 1;
constexpr double kResultsOfficeArea = 60; // the demonstration's two offices of 30 m²

class LoadResultsRoadTest : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        DemoDesignType = kResultsSimpleType;
        DemoWindowFixture::SetUp();
        m_user->ShowEveryRow();
    }
    // "最大负荷" of the building.
    QStringList MaximumLoadsOfTheBuilding() { return MaximumLoads(Item(1, CDemoProject::BuildingCaption())); }
    static QStringList Panel() { return CSysOutputManage::Instance().Lines(SysOutputLoad); }
};
} // namespace

TEST_F(LoadResultsRoadTest, TheEstimatesShowTheIndexBesideEachLoad)
{
    // The offices take the office use's 105 W/m² of cooling and 109.5 W/m² of heating.
    QStringList lines = MaximumLoadsOfTheBuilding();
    EXPECT_EQ(lines, Panel());
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("总冷负荷：\t6300.00  指标(W/m^2)：105.00"));
    EXPECT_EQ(lines[2], QStringLiteral("总热负荷：\t6570.00  指标(W/m^2)：109.50"));
    // What the indexes are per, named as the book names it: 6300 W over the offices' 60 m².
    EXPECT_EQ(lines[3], QStringLiteral("冷指标面积:60.00m^2 热指标面积:60.00m^2"));

    // Each of the twelve loads of the itemised estimate with its own index on the offices' area.
    ASSERT_TRUE(m_user->ChooseDesignType(kResultsItemizedType));
    lines = MaximumLoadsOfTheBuilding();
    ASSERT_EQ(lines.size(), 14) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("冷指标面积:60.00m^2 热指标面积:60.00m^2"));
    static const QRegularExpression line(QStringLiteral("^.+: (-?[0-9.]+)  指标\\(W/m\\^2\\): (-?[0-9.]+)$"));
    for (const QString& text : lines.mid(1, 12)) {
        const QRegularExpressionMatch match = line.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        EXPECT_NEAR(match.captured(2).toDouble(), match.captured(1).toDouble() / kResultsOfficeArea, 0.006)
            << text.toStdString();
    }
    EXPECT_NEAR(Load(lines, QStringLiteral("总冷 负 荷:")), 6300, 0.5);
}

TEST_F(LoadResultsRoadTest, TheResultsShowTheUnitChosenAndStayWhenABookIsMade)
{
    MaximumLoadsOfTheBuilding();
    ASSERT_EQ(Panel().value(0), QStringLiteral("====================国际单位制[W]===================="));

    // "工程概况": 工程单位制 chosen with the mouse and confirmed.
    const auto chooseUnit = [this](int unit) {
        CModalSteps steps;
        steps.On<TProjectSurveyForm>([unit](TProjectSurveyForm& form) {
            QRadioButton* choice = form.Fields->Units[unit];
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
            ASSERT_TRUE(choice->isChecked());
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ProjectSummary")));
        EXPECT_EQ(steps.Pending(), 0);
    };
    chooseUnit(1);
    EXPECT_EQ(Panel().value(0), QStringLiteral("====================工程单位制[kcal/h]===================="));
    EXPECT_NEAR(Load(Panel(), QStringLiteral("总冷负荷：")), 6300 * 0.8598452, 0.01);
    // The index stays in W/m².
    EXPECT_TRUE(Panel().value(1).endsWith(QStringLiteral("指标(W/m^2)：105.00"))) << Panel().value(1).toStdString();
    chooseUnit(0);
    EXPECT_EQ(Panel().value(0), QStringLiteral("====================国际单位制[W]===================="));
    EXPECT_NEAR(Load(Panel(), QStringLiteral("总冷负荷：")), 6300, 0.01);
    const QStringList results = Panel();

    // A book written to a file: the results stay in the panel.
    QTemporaryDir folder;
    ASSERT_TRUE(WriteBookToFile(folder.filePath(QStringLiteral("计算书.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("计算书.pdf"))));
    EXPECT_EQ(Panel(), results);
}

namespace {
// The two-storey office under the detailed heating calculation, its windows the program's own.
class HeatingRunNotesTest : public DemoWindowFixture
{
protected:
    HeatingRunNotesTest()
    {
        Office = true;
        DemoDesignType = 6;
        RealDialogs = true;
    }
    // Every modal window a command opens, by its class or, for a message box, its text; each is
    // closed as it comes (a message box with its first button, the load list with Escape).
    QStringList ModalsOf(const std::function<void()>& command)
    {
        QStringList seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (seen.isEmpty() || seen.last() != box->text())
                    seen << box->text();
                QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
            } else if (qobject_cast<TViewMaxLoadForm*>(modal)) {
                seen << QStringLiteral("TViewMaxLoadForm");
                MainWindowUser::Key(modal, Qt::Key_Escape);
            }
        });
        poll.start(1);
        command();
        return seen;
    }
};
} // namespace

// An infiltration element, which the heating types take through the cracks of the windows, is noted
// in 其它信息: no load is in doubt, so the run asks nothing before its list. Another design type
// takes the run's notes away with its loads; what the panel held besides stays.
TEST_F(HeatingRunNotesTest, ANoteInterruptsNoRunAndGoesWithItsDesignType)
{
    CSysOutputManage& output = CSysOutputManage::Instance();
    m_user->ShowEveryRow();
    m_user->ClickItem(Item(1, CDemoProject::OfficeCaption()));
    const QStringList modals = ModalsOf([this] { EXPECT_TRUE(m_user->Run(QStringLiteral("ToolButton1"))); });
    EXPECT_EQ(modals, QStringList{QStringLiteral("TViewMaxLoadForm")});
    EXPECT_EQ(output.Count(SysOutputWarning), 0) << output.Lines(SysOutputWarning).join('\n').toStdString();
    const QStringList notes = output.Lines(SysOutputOther);
    ASSERT_EQ(notes.size(), 8) << notes.join('\n').toStdString();
    EXPECT_EQ(notes[0], QStringLiteral("工程~示例办公楼~一层~大堂~空气渗透1：该元素在当前设计类型中不参与计算"
                                       "（采暖的冷风渗透按门窗缝隙长度计算）"));

    // A line that no run wrote, as an edit leaves one.
    const QString edit = QStringLiteral("编辑时的提示");
    output.AddOutputLine(SysOutputOther, edit);
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(3))));
    EXPECT_EQ(output.Lines(SysOutputOther), QStringList{edit});
    EXPECT_EQ(output.Count(SysOutputLoad), 0);
}
