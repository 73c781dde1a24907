// Project weather edited away from its station, as the user meets it: the box marked and
// "已修改（与气象库不同）" in the form, the city in the status bar, the note in the book.
#include "tests/app/DemoWindowFixture.h"

#include "calc/CCalculate_Manager.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "report/CCalculationBook.h"
#include "report/engine/CQORReport.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QLabel>
#include <QTest>

namespace {
const QString kEditedSummerDryBulb = QStringLiteral("SummerAirConditioningDesignDrybulbTemperature");

using WeatherEditsRoadTest = DemoWindowFixture;

// A new value typed into the box: clicked, everything selected, typed.
void TypeInto(TControlEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The last row of the book's weather section (the note of the changed values), its cells joined
// by "|"; empty without the section.
QString WeatherNote()
{
    CCalculate_Manager manager;
    CCalculationBook book(manager);
    const CQORReport* weather = book.BuildWeatherSection();
    if (!weather)
        return QString();
    const int last = weather->RecordCount() - 1;
    return weather->Cell(last, 0) + QLatin1Char('|') + weather->Cell(last, 1);
}
} // namespace

TEST_F(WeatherEditsRoadTest, AnEditedDesignValueIsMarkedInTheFormTheStatusBarAndTheBook)
{
    EXPECT_EQ(m_window->StatusText(3), QStringLiteral("所在城市:北京"));
    CModalSteps steps;
    steps.On<TProject_WeatherParamInput>([](TProject_WeatherParamInput& form) {
        TControlEdit* summer = form.ValueEdit(kEditedSummerDryBulb);
        EXPECT_FALSE(form.Label_Edited->isVisible()) << "the demonstration holds 北京 as the library does";
        EXPECT_FALSE(form.IsMarkedEdited(summer));
        TypeInto(summer, QStringLiteral("36"));
        EXPECT_TRUE(form.IsMarkedEdited(summer));
        EXPECT_EQ(summer->toolTip(), QStringLiteral("已修改，气象库中为33.5"));
        EXPECT_FALSE(form.IsMarkedEdited(form.ValueEdit(QStringLiteral("Latitude"))));
        EXPECT_TRUE(form.Label_Edited->isVisible());
        // The library's value again: nothing is marked.
        TypeInto(summer, QStringLiteral("33.5"));
        EXPECT_FALSE(form.IsMarkedEdited(summer));
        EXPECT_FALSE(form.Label_Edited->isVisible());
        TypeInto(summer, QStringLiteral("36"));
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(CLIB_WeatherParameter::Current().SummerAirConditioningDesignDrybulbTemperature, 36);
    EXPECT_EQ(m_window->StatusText(3), QStringLiteral("所在城市:北京（已修改）"));

    // Shown again, the form marks what is stored.
    CModalSteps again;
    again.On<TProject_WeatherParamInput>([](TProject_WeatherParamInput& form) {
        EXPECT_TRUE(form.IsMarkedEdited(form.ValueEdit(kEditedSummerDryBulb)));
        EXPECT_TRUE(form.Label_Edited->isVisible());
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(again.Pending(), 0);

    // The book's weather section ends with the note naming the changed value.
    EXPECT_EQ(WeatherNote(), QStringLiteral("注：气象参数已修改，与气象库（GB50736-2012 北京）不同|"
                                            "夏季空调室外设计干球温度℃：36（气象库33.5）"));
}

TEST_F(WeatherEditsRoadTest, AValueTypedWhereTheLibraryHasNoneIsSaidSoInTheBook)
{
    const QString lowest = QStringLiteral("WinterLowestDesignDrybulbTemperature");
    CModalSteps steps;
    steps.On<TProject_WeatherParamInput>([&lowest](TProject_WeatherParamInput& form) {
        TControlEdit* box = form.ValueEdit(lowest);
        TypeInto(box, QStringLiteral("-8"));
        EXPECT_EQ(box->toolTip(), QStringLiteral("已修改，气象库中没有此值"));
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(steps.Pending(), 0);

    EXPECT_TRUE(WeatherNote().endsWith(QStringLiteral("|冬季最低日平均室外计算干球温度℃：-8（气象库中没有此值）")))
        << WeatherNote().toStdString();
}

// A lowest daily mean typed below the station's extreme minimum (a day's mean under its coldest
// hour on record) is named when the form is confirmed, and the form stays for it.
TEST_F(WeatherEditsRoadTest, ALowestDailyMeanBelowTheExtremeMinimumIsRefused)
{
    CModalSteps steps;
    QString extreme;
    steps.On<TProject_WeatherParamInput>([&](TProject_WeatherParamInput& form) {
        extreme = form.ValueEdit(QStringLiteral("ExtremelyLowTemperature"))->text();
        ASSERT_FALSE(extreme.isEmpty());
        const QString below = QString::number(extreme.toDouble() - 0.2);
        TypeInto(form.ValueEdit(QStringLiteral("WinterLowestDesignDrybulbTemperature")), below);
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
        EXPECT_EQ(m_dialogs->MessageBoxes[0].message,
                  QStringLiteral("冬季最低日平均室外设计干球温度的值“%1”无效，不能低于极端最低温度%2℃，请改正后再保存。")
                      .arg(below, extreme));
        EXPECT_TRUE(form.isVisible()) << "the form stays for the value";
        // The extreme minimum itself can be a day's mean.
        TypeInto(form.ValueEdit(QStringLiteral("WinterLowestDesignDrybulbTemperature")), extreme);
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(CLIB_WeatherParameter::Current().WinterLowestDesignDrybulbTemperature, extreme.toDouble());
}
