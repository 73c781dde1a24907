// The windows the calculation commands open after their run, driven from the main window's buttons
// and menus on the demonstration project: the run's progress window is gone by then, the result
// window takes the input, and the key or item a user would press closes it.
#include "tests/app/DemoWindowFixture.h"

#include "app/CMainCalcHost.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CSchemePlugInBase.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "calc/forms/TMsgOutputForm.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CNodeData.h"
#include "model/COutsideWall.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "project/CSystemGlobalData.h"
#include "report/engine/CQORReport.h"
#include "report/forms/TECO_OutWindow.h"
#include "report/forms/TECO_OutsideDoor.h"
#include "report/forms/TFigureParamSet.h"
#include "report/forms/THLReport_SetForm.h"
#include "report/forms/TOutputParamSet.h"
#include "report/forms/TLoadChartForm.h"
#include "report/forms/TReport.h"
#include "report/forms/TTQORPreviewForm_5.h"
#include "report/forms/TViewLoadCurve.h"
#include "report/forms/TWinWallRatio.h"
#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tools/CDemoProject.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QApplication>
#include <QChart>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <deque>
#include <functional>

namespace {
constexpr int kDetailedCooling = 3;
constexpr int kDailyCooling = 5;
constexpr int kDetailedHeating = 6;

bool ProgressShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<TMsgOutputForm*>(widget) && widget->isVisible())
            return true;
    return false;
}

// What the user met in one window a command opened.
struct SMet
{
    QString Window;
    bool TookInput = false;     // it was the window that takes the input
    bool ProgressShown = false; // a progress window was still on the screen
    bool Closed = false;        // what the user did in it closed it
};

// The windows a command opens, in order, met as a user meets them: each step waits for a shown
// window of its class, notes whether it takes the input, then acts in it. A window that does not
// take the input is closed in code instead, so that a failing command cannot hang the test.
class WindowSteps : public QObject
{
public:
    WindowSteps()
    {
        m_waiting.start();
        Arm();
    }

    template <typename Window> WindowSteps& Then(const QString& name, std::function<void(Window&)> act)
    {
        m_steps.push_back({name, [](QWidget* widget) { return dynamic_cast<Window*>(widget) != nullptr; },
                           [act](QWidget* widget) { act(*dynamic_cast<Window*>(widget)); }});
        return *this;
    }
    // The step that closes the window with Escape.
    template <typename Window> WindowSteps& ThenEscape(const QString& name)
    {
        return Then<Window>(name, [](Window& window) { MainWindowUser::Key(&window, Qt::Key_Escape); });
    }
    // Every window was met, took the input with no progress window left, and closed.
    void ExpectMetAsAUser(const std::string& command) const
    {
        EXPECT_EQ(m_steps.size(), 0u) << command << ": a window never opened";
        for (const SMet& met : Met) {
            EXPECT_TRUE(met.TookInput) << command << ": " << met.Window.toStdString() << " takes no input";
            EXPECT_FALSE(met.ProgressShown) << command << ": the progress window is still up over "
                                            << met.Window.toStdString();
            EXPECT_TRUE(met.Closed) << command << ": " << met.Window.toStdString() << " stayed open";
        }
    }

    QList<SMet> Met;

private:
    struct SStep
    {
        QString Name;
        std::function<bool(QWidget*)> Matches;
        std::function<void(QWidget*)> Act;
    };

    void Arm()
    {
        QTimer::singleShot(2, this, [this] { Check(); });
    }
    void Check()
    {
        // Armed again first: the act may run a modal window of its own, whose steps follow.
        Arm();
        if (m_steps.empty())
            return;
        QWidget* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && m_steps.front().Matches(widget))
                window = widget;
        if (!window) {
            if (m_waiting.elapsed() > kLongestWaitMs)
                GiveUp();
            return;
        }
        const SStep step = m_steps.front();
        m_steps.pop_front();
        m_waiting.start();
        SMet met;
        met.Window = step.Name;
        met.TookInput = QApplication::activeModalWidget() == window;
        met.ProgressShown = ProgressShown();
        const qsizetype index = Met.size();
        Met << met;
        QPointer<QWidget> guard(window);
        if (met.TookInput)
            step.Act(window);
        Met[index].Closed = !guard || !guard->isVisible();
        if (guard && guard->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->reject();
            else
                guard->close();
        }
    }

    // The window never came: every dialog shown is closed, so that the command returns.
    void GiveUp()
    {
        ADD_FAILURE() << m_steps.front().Name.toStdString() << " never opened";
        m_steps.clear();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    }

    static constexpr qint64 kLongestWaitMs = 60000;
    std::deque<SStep> m_steps;
    QElapsedTimer m_waiting;
};

// A scheme report plug-in whose report is an empty page.
class ReportPlugIn : public CSchemePlugInBase
{
public:
    QString Name() const override { return QStringLiteral("方案报表"); }
    int Index() const override { return 0; }
    void OutPutOrMainForm(int) override {}
    bool RunConfig() override { return true; }
    bool HasReport() const override { return true; }
    CQORReport* GetReport() override { return &m_report; }
    void RunExe() override {}

private:
    CQORReport m_report;
};

// The program's calculation host with that plug-in as the only scheme report.
class ReportPlugInHost : public CMainCalcHost
{
public:
    using CMainCalcHost::CMainCalcHost;
    std::vector<CSchemePlugInBase*> SchemePlugIns() const override { return {&m_plugIn}; }

private:
    mutable ReportPlugIn m_plugIn;
};
} // namespace

class ResultWindowsTest : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The daily types run on a year of hourly weather.
        CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
        weather.HourlyBlob = CSyntheticWeatherYear().FileText();
        weather.HourlyDataLoaded = 0;
        m_user->ShowEveryRow();
    }

    void ChooseDesignType(int designType)
    {
        ASSERT_TRUE(m_user->ChooseDesignType(designType));
        ASSERT_EQ(CSystemGlobalData::Current().DesignType, designType);
    }
    void ClickNode(int type, const QString& caption = QString())
    {
        CTreeItem* item = Item(type, caption);
        ASSERT_NE(item, nullptr) << type;
        m_user->ClickItem(item);
        ASSERT_EQ(m_window->SelectedItem(), item);
    }
    // After the command: no window left over it and the main window takes the input again.
    void ExpectMainWindowBack(const std::string& command)
    {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << command;
        EXPECT_FALSE(ProgressShown()) << command;
        EXPECT_TRUE(m_window->isEnabled()) << command;
    }
};

TEST_F(ResultWindowsTest, CurveWindowsOfEveryDesignTypeTakeTheInputAndCloseWithEscape)
{
    for (int designType = 2; designType <= 8; ++designType) {
        SCOPED_TRACE(designType);
        ChooseDesignType(designType);
        ClickNode(3, QStringLiteral("办公室1"));
        WindowSteps steps;
        if (designType == kDailyCooling)
            steps.ThenEscape<TLoadChartForm>(QStringLiteral("TLoadChartForm"));
        else
            steps.Then<TViewLoadCurve>(QStringLiteral("TViewLoadCurve"), [](TViewLoadCurve& window) {
                EXPECT_TRUE(window.isMaximized());
                MainWindowUser::Key(&window, Qt::Key_Escape);
            });
        ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
        steps.ExpectMetAsAUser("负荷曲线");
        ExpectMainWindowBack("负荷曲线");
    }
}

// The load tab keeps what "最大负荷" wrote into it when the curve window of "负荷曲线" closes: the
// curves write nothing of their own there.
TEST_F(ResultWindowsTest, TheCurveWindowLeavesTheLoadTabAsItWas)
{
    ChooseDesignType(kDetailedCooling);
    ClickNode(3, QStringLiteral("办公室1"));
    WindowSteps list;
    list.ThenEscape<TViewMaxLoadForm>(QStringLiteral("TViewMaxLoadForm"));
    ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton1")));
    list.ExpectMetAsAUser("最大负荷");
    const QStringList loads = CSysOutputManage::Instance().Lines(SysOutputLoad);
    ASSERT_GT(loads.size(), 2);
    WindowSteps curve;
    curve.ThenEscape<TViewLoadCurve>(QStringLiteral("TViewLoadCurve"));
    ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
    curve.ExpectMetAsAUser("负荷曲线");
    EXPECT_EQ(CSysOutputManage::Instance().Lines(SysOutputLoad), loads);
}

// "报表" previews the book over the output dialog: the preview's "导出" says on screen where the
// file went (the message panel lies behind the preview), and when the preview closes the output
// dialog is in front again and takes the input, not left behind the main window.
TEST_F(ResultWindowsTest, ThePreviewsExportIsSaidAndTheOutputDialogComesBackInFront)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("预览导出.pdf"));
    m_dialogs->FileAnswers << file;
    m_dialogs->FilterAnswers << 1;
    m_dialogs->MessageBoxes.clear();
    const QWidget* output = nullptr;
    QWidget* previewOwner = nullptr;
    QWidget* inFrontAfter = nullptr;
    QWidget* activeAfter = nullptr;
    WindowSteps steps;
    steps.Then<TOutputParamSet>(QStringLiteral("TOutputParamSet"), [&](TOutputParamSet& dialog) {
        output = &dialog;
        QRadioButton* report = dialog.RadioGroup1->Button(0);
        QTest::mouseClick(report, Qt::LeftButton, {}, QPoint(6, report->height() / 2));
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        inFrontAfter = QApplication::activeModalWidget();
        // The window system hands the activation on as it handles events.
        for (int i = 0; i < 50 && QApplication::activeWindow() != &dialog; ++i)
            QTest::qWait(20);
        activeAfter = QApplication::activeWindow();
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    steps.Then<TTQORPreviewForm_5>(QStringLiteral("TTQORPreviewForm_5"), [&](TTQORPreviewForm_5& preview) {
        previewOwner = preview.parentWidget();
        auto* bar = preview.findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions())
            if (action->text() == QStringLiteral("导出"))
                QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        MainWindowUser::Key(&preview, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutputAndSet"))) ||
                m_user->Run(QStringLiteral("Action_OutputAndSet")));
    steps.ExpectMetAsAUser("输出");
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    QStringList said;
    for (const auto& box : m_dialogs->MessageBoxes)
        said << box.caption + QLatin1Char('|') + box.message;
    EXPECT_TRUE(said.filter(QStringLiteral("导出成功|")).join(QString()).endsWith(
        QStringLiteral("已导出到") + QDir::toNativeSeparators(file)))
        << said.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(previewOwner, output);
    EXPECT_EQ(inFrontAfter, output);
    EXPECT_EQ(activeAfter, output);
    ExpectMainWindowBack("输出");
}

TEST_F(ResultWindowsTest, TheCurveWindowClosesWithItsCloseItem)
{
    ClickNode(1, CDemoProject::BuildingCaption());
    WindowSteps steps;
    steps.Then<TViewLoadCurve>(QStringLiteral("TViewLoadCurve"), [](TViewLoadCurve& window) {
        auto* bar = window.findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* item : bar->actions())
            if (item->text() == QStringLiteral("关闭(&Y)"))
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item).center());
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
    steps.ExpectMetAsAUser("负荷曲线");
    ExpectMainWindowBack("负荷曲线");
}

// The 24-hour window names the node it shows; the annual chart's "导出" writes the workbook and,
// when no program on the computer opens it, says where it was saved.
TEST_F(ResultWindowsTest, CurveWindowsNameTheirNodeAndTheExportSaysWhenNothingOpensIt)
{
    auto programs = std::make_unique<CFakeDesktopPrograms>(QStringList{}, false, false);
    CFakeDesktopPrograms& desktop = *programs;
    m_window->SetDesktopPrograms(std::move(programs));
    const CNodeData* room = Node(3, QStringLiteral("办公室1"));
    ASSERT_NE(room, nullptr);
    const QString path = QStringLiteral("%1~%2~办公室1").arg(room->Parent()->Parent()->Caption(), room->Parent()->Caption());

    ChooseDesignType(kDetailedCooling);
    ClickNode(3, QStringLiteral("办公室1"));
    QString windowTitle, chartTitle;
    WindowSteps day;
    day.Then<TViewLoadCurve>(QStringLiteral("TViewLoadCurve"), [&](TViewLoadCurve& window) {
        windowTitle = window.windowTitle();
        chartTitle = window.Chart1->title();
        MainWindowUser::Key(&window, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
    day.ExpectMetAsAUser("负荷曲线");
    EXPECT_TRUE(windowTitle.contains(path)) << windowTitle.toStdString();
    EXPECT_TRUE(chartTitle.contains(path)) << chartTitle.toStdString();

    ChooseDesignType(kDailyCooling);
    ClickNode(3, QStringLiteral("办公室1"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("全年.xlsx"));
    m_dialogs->FileAnswers << file;
    m_dialogs->MessageBoxes.clear();
    WindowSteps year;
    year.Then<TLoadChartForm>(QStringLiteral("TLoadChartForm"), [](TLoadChartForm& form) {
        QTest::mouseClick(form.btn3, Qt::LeftButton);
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
    year.ExpectMetAsAUser("负荷曲线");
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(desktop.Opened, QStringList{file});
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(QStringLiteral("没有可以打开它的程序")))
        << m_dialogs->MessageBoxes[0].message.toStdString();
}

TEST_F(ResultWindowsTest, LoadListHeatingBookChecksAndEnergyReportsTakeTheInput)
{
    // The energy-saving checks work on the chosen check building.
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("act_SetCurBuilder1"))));
    const struct
    {
        const char* command;
        int designType;
        int nodeType; // the node clicked first; -1 for none
        std::function<void(WindowSteps&)> windows;
    } cases[] = {
        {"ToolButton1", kDetailedCooling, 1,
         [](WindowSteps& s) { s.ThenEscape<TViewMaxLoadForm>(QStringLiteral("TViewMaxLoadForm")); }},
        {"act_HeatReport", kDetailedHeating, -1,
         [](WindowSteps& s) {
             s.Then<THLReport_SetForm>(QStringLiteral("THLReport_SetForm"), [](THLReport_SetForm& dialog) {
                 QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
                 MainWindowUser::Key(&dialog, Qt::Key_Escape);
             });
             s.ThenEscape<TTQORPreviewForm_5>(QStringLiteral("TTQORPreviewForm_5"));
         }},
        // The check writes its lines into the message panel and opens no window.
        {"ToolButton3", kDetailedHeating, COutsideWall::TypeCode, [](WindowSteps&) {}},
        {"act_FigureParam", kDetailedHeating, -1,
         [](WindowSteps& s) { s.ThenEscape<TFigureParamSet>(QStringLiteral("TFigureParamSet")); }},
        {"act_WindowWallCoff", kDetailedHeating, -1,
         [](WindowSteps& s) { s.ThenEscape<TWinWallRatio>(QStringLiteral("TWinWallRatio")); }},
        {"act_outsidewindowcoff", kDetailedHeating, -1,
         [](WindowSteps& s) { s.ThenEscape<TECO_OutWindow>(QStringLiteral("TECO_OutWindow")); }},
        {"act_outsidewallcoff", kDetailedHeating, -1,
         [](WindowSteps& s) { s.ThenEscape<TECO_OutsideDoor>(QStringLiteral("TECO_OutsideDoor")); }},
        {"act_outputtable", kDetailedHeating, -1,
         [](WindowSteps& s) { s.ThenEscape<TReport>(QStringLiteral("TReport")); }},
    };
    CSysOutputManage::Instance().ClearOutput(SysOutputThermalCheck);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (CSystemGlobalData::Current().DesignType != c.designType)
            ChooseDesignType(c.designType);
        if (c.nodeType >= 0)
            ClickNode(c.nodeType);
        WindowSteps steps;
        c.windows(steps);
        ASSERT_TRUE(m_user->Run(QString::fromLatin1(c.command)));
        steps.ExpectMetAsAUser(c.command);
        ExpectMainWindowBack(c.command);
    }
    // Its line, and where to type the lowest daily mean the demonstration's weather lacks.
    EXPECT_EQ(CSysOutputManage::Instance().Count(SysOutputThermalCheck), 2) << "the wall was checked";
}

TEST_F(ResultWindowsTest, TheSchemeReportTakesTheInput)
{
    ReportPlugInHost host(CSysOutputManage::Instance(), m_window.get());
    ChooseDesignType(kDailyCooling);
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("白天");
    ASSERT_TRUE(CRunTimeMgr::Current().AddScheme(scheme->Name, scheme));

    WindowSteps steps;
    steps.Then<TLoadCalculationForm>(QStringLiteral("TLoadCalculationForm"), [](TLoadCalculationForm& form) {
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    steps.ThenEscape<TTQORPreviewForm_5>(QStringLiteral("TTQORPreviewForm_5"));
    ASSERT_TRUE(m_user->Run(QStringLiteral("act_LoadCalculation")));
    steps.ExpectMetAsAUser("运行方案");
    ExpectMainWindowBack("运行方案");
}
