// The annual hourly weather of the daily design types as a user gets it: an EnergyPlus weather file
// loaded with the mouse in "气象参数", a daily run of the demonstration on it, the year exported as
// ".qsw" and loaded again; and a daily run without it refused before it starts, as a run of the
// types that read the outdoor wet bulb is without the psychrometric library.
#include "tests/app/DemoWindowFixture.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CRunTimeMgr.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "calc/forms/TMsgOutputForm.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CEpwFixture.h"
#include "tools/CDemoProject.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
constexpr int kAnnualDailyType = 5;
const QString kAnnualMissingText = QStringLiteral("缺少全年气象参数,请到气象参数中配置.");

// The annual hourly data as the project file holds them.
QByteArray StoredAnnualYear()
{
    CDbQuery query;
    query.SetConnection(TDM_Project::Current().WeatherParameter.ConnectionName());
    query.SetSQL(CSQLStatement("select RIZARIR_WeatherData from WeatherParameter"));
    query.Open();
    query.First();
    return query.Field(0).toByteArray();
}

class AnnualWeatherRoadTest : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        m_user->ShowEveryRow();
        CCalMsgOutput::SetFormFactory([this](QObject* owner) -> std::unique_ptr<CMsgOutputFormBase> {
            ++m_progressWindows;
            return std::make_unique<TMsgOutputForm>(qobject_cast<QWidget*>(owner));
        });
    }

    // "气象参数" opened from its tool button; the steps act in the form.
    void InTheWeatherForm(std::function<void(TProject_WeatherParamInput&)> act)
    {
        CModalSteps steps;
        steps.On<TProject_WeatherParamInput>(act);
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
        EXPECT_EQ(steps.Pending(), 0);
    }
    // "最大负荷" of the building, its list window closed with Escape; the lines of the load tab.
    QStringList MaximumLoadsOfTheBuilding()
    {
        m_user->ClickItem(Item(1, CDemoProject::BuildingCaption()));
        CModalSteps steps;
        steps.On<TViewMaxLoadForm>([](TViewMaxLoadForm& list) { MainWindowUser::Key(&list, Qt::Key_Escape); });
        EXPECT_TRUE(m_user->Run(QStringLiteral("ToolButton1")));
        return CSysOutputManage::Instance().Lines(SysOutputLoad);
    }

    // The building's "最大负荷" and "负荷曲线" clicked in turn, each refused before its progress
    // window with one message box, nothing in the errors and the window still taking input.
    void ExpectLoadCommandsRefused(const std::function<void(const CFakeToolDialogs::SMessageBox&)>& told)
    {
        for (const char* command : {"ToolButton1", "ToolButton2"}) {
            SCOPED_TRACE(command);
            m_dialogs->MessageBoxes.clear();
            m_progressWindows = 0;
            m_user->ClickItem(Item(1, CDemoProject::BuildingCaption()));
            ASSERT_TRUE(m_user->Run(QString::fromLatin1(command)));
            ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
            told(m_dialogs->MessageBoxes[0]);
            EXPECT_EQ(m_progressWindows, 0);
            EXPECT_EQ(CSysOutputManage::Instance().Count(SysOutputError), 0);
            EXPECT_TRUE(m_window->isEnabled());
        }
    }

    QTemporaryDir m_files;
    int m_progressWindows = 0;
};
} // namespace

TEST_F(AnnualWeatherRoadTest, AnEpwYearLoadedWithTheMouseCarriesTheDailyRunAndTravelsAsQsw)
{
    const CEpwFixture fixture(CEpwFixture::Beijing);
    const QString epw = m_files.filePath(QStringLiteral("CHN_Beijing.epw"));
    {
        QFile file(epw);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.Text());
    }
    m_dialogs->MessageBoxes.clear();
    m_dialogs->FileAnswers = {epw};
    InTheWeatherForm([](TProject_WeatherParamInput& form) {
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        EXPECT_EQ(form.Edit_RIZARIR_WeatherName->text(), QStringLiteral("CHN_Beijing.epw"));
        EXPECT_NE(form.Label50->text(), QStringLiteral("大小:0字节"));
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    const QByteArray year = StoredAnnualYear();
    ASSERT_FALSE(year.isEmpty());
    // A station 0.2° from the project's 北京: no question, no notice.
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.last().message.toStdString();

    // The daily type runs on it without a word and prints its days.
    ASSERT_TRUE(m_user->ChooseDesignType(kAnnualDailyType));
    m_dialogs->MessageBoxes.clear();
    const QStringList lines = MaximumLoadsOfTheBuilding();
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.last().message.toStdString();
    EXPECT_EQ(CSysOutputManage::Instance().Count(SysOutputError), 0)
        << CSysOutputManage::Instance().Lines(SysOutputError).join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("十二月三十一日"))) << lines.mid(0, 5).join('\n').toStdString();
    // The run's hourly dry and wet bulb are the file's.
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    ASSERT_EQ(weather.HourlyDataLoaded, 1);
    for (int r = 0; r < 8760; ++r) {
        ASSERT_NEAR(weather.HourlyData[r][3], fixture.Year.DryBulb[r / 24][r % 24], 0.05) << r;
        ASSERT_TRUE(CEpwFixture::SameWetBulb(weather.HourlyData[r][3], fixture.Year.WetBulb[r / 24][r % 24],
                                             weather.HourlyData[r][4], fixture.Station.Pressure, 0.05))
            << r << ": " << weather.HourlyData[r][4] << " for " << fixture.Year.WetBulb[r / 24][r % 24];
    }

    // Exported as ".qsw" and loaded again, the project holds the same year.
    const QString qsw = m_files.filePath(QStringLiteral("北京典型年"));
    m_dialogs->FileAnswers = {qsw, qsw + QStringLiteral(".qsw")};
    InTheWeatherForm([](TProject_WeatherParamInput& form) {
        QTest::mouseClick(form.BMPButton3, Qt::LeftButton);
        QTest::mouseClick(form.FlatButton1, Qt::LeftButton);
        EXPECT_EQ(form.Label50->text(), QStringLiteral("大小:0字节"));
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        EXPECT_EQ(form.Edit_RIZARIR_WeatherName->text(), QStringLiteral("北京典型年.qsw"));
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    EXPECT_EQ(StoredAnnualYear(), year);
    EXPECT_EQ(CLIB_WeatherParameter::Current().HourlyBlob, year);
}

TEST_F(AnnualWeatherRoadTest, ADailyRunWithoutTheYearIsRefusedOnceBeforeItsProgressWindow)
{
    ASSERT_TRUE(CLIB_WeatherParameter::Current().HourlyBlob.isEmpty());
    ASSERT_TRUE(m_user->ChooseDesignType(kAnnualDailyType));
    ExpectLoadCommandsRefused([](const CFakeToolDialogs::SMessageBox& box) {
        EXPECT_EQ(box.caption, QStringLiteral("注意"));
        EXPECT_EQ(box.message, kAnnualMissingText +
                                   QStringLiteral("\n全年逐时气象数据在“气象参数”的“8760h逐时气象数据”一栏用“...”"
                                                  "载入（.qsw或EPW文件）。"));
    });

    // A scheme's summary in "运行方案" alike.
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("白天");
    ASSERT_TRUE(CRunTimeMgr::Current().AddScheme(scheme->Name, scheme));
    m_dialogs->MessageBoxes.clear();
    m_progressWindows = 0;
    m_dialogs->FileAnswers = {m_files.filePath(QStringLiteral("方案.csv"))};
    CModalSteps steps;
    steps.On<TLoadCalculationForm>([](TLoadCalculationForm& form) {
        QTest::mouseClick(form.bmpbtnOutput, Qt::LeftButton);
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("act_LoadCalculation")));
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.startsWith(kAnnualMissingText));
    EXPECT_EQ(m_progressWindows, 0);
    EXPECT_FALSE(QFileInfo::exists(m_files.filePath(QStringLiteral("方案.csv"))));
}

TEST_F(AnnualWeatherRoadTest, ARunWithoutThePsychrometricLibraryIsRefusedOnceBeforeItsProgressWindow)
{
    ASSERT_TRUE(m_folder.RemoveLibrary(QStringLiteral("librozadizo.so")));
    ExpectLoadCommandsRefused([](const CFakeToolDialogs::SMessageBox& box) {
        EXPECT_TRUE(box.message.startsWith(QStringLiteral("未找到librozadizo.so，无法计算室外湿球温度")))
            << box.message.toStdString();
    });

    // The heating types read no wet bulb: their run goes on without a word.
    ASSERT_TRUE(m_user->ChooseDesignType(6));
    m_dialogs->MessageBoxes.clear();
    const QStringList lines = MaximumLoadsOfTheBuilding();
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.last().message.toStdString();
    EXPECT_FALSE(lines.isEmpty());
}
