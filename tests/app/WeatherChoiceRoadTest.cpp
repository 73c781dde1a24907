// Cities of the weather library clicked in "气象资料输入" over the project's own weather, with the
// program's own message boxes: a value typed and a year loaded are named before they would go,
// "使用原" (Enter) keeps them, "覆盖" takes the city's, and "取消" leaves the stored weather as it was.
#include "tests/app/DemoWindowFixture.h"

#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "climate/forms/WeatherLocationTree.h"
#include "model/TDM_Project.h"
#include "tests/app/CQuestionAnswers.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tests/support/DatabaseRows.h"
#include "tools/CDemoProject.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

namespace {
const QString kHeating = QStringLiteral("WinterHeatingDesignDrybulbTemperature");
const QString kYearName = QStringLiteral("北京典型年.qsw");

class WeatherChoiceRoadTest : public DemoWindowFixture
{
protected:
    WeatherChoiceRoadTest()
    {
        RealDialogs = true;
        DemoDesignType = 6;
        Office = true;
        // The office demonstration (北京, as the library has it) with a year loaded before.
        BeforeOpening = [this](const QString& path) {
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("year"));
                db.setDatabaseName(path);
                ASSERT_TRUE(db.open());
                QSqlQuery update(db);
                update.prepare(QStringLiteral(
                    "update WeatherParameter set RIZARIR_WeatherData = ?, RIZARIR_WeatherName = ?"));
                update.addBindValue(m_year);
                update.addBindValue(kYearName);
                ASSERT_TRUE(update.exec());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("year"));
        };
    }

    static QStringList WeatherRows()
    {
        return DatabaseRows(TDM_Project::Current().ProjectCon.Database(),
                            {QStringLiteral("WeatherParameter"), QStringLiteral("TemperatureParameter"),
                             QStringLiteral("SolarRadiation")});
    }

    // The city's row of the tree clicked, its branches opened first.
    static void ClickCity(TProject_WeatherParamInput& form, const QString& area, const QString& city)
    {
        QTreeWidget* tree = form.TreeView1;
        QTreeWidgetItem* item = tree->topLevelItem(0);
        for (const QString& text : {QStringLiteral("GB50736-2012"), QStringLiteral("中国"), area, city}) {
            item = FindChildNodeByText(item, text);
            ASSERT_NE(item, nullptr) << text.toStdString();
            item->setExpanded(true);
        }
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    void InTheForm(const std::function<void(TProject_WeatherParamInput&)>& act)
    {
        CModalSteps steps;
        steps.On<TProject_WeatherParamInput>([&act](TProject_WeatherParamInput& form) {
            CRejectAtEnd close(form);
            act(form);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
        EXPECT_EQ(steps.Pending(), 0);
    }

    // The building's heating load of the type, W (negative: losses).
    double Heating()
    {
        return Load(MaximumLoads(Item(1, CDemoProject::OfficeCaption())), QStringLiteral("总采暖负荷:"));
    }

    static QString Stored(const char* column)
    {
        return TDM_Project::Current().QueryString(
            CSQLStatement(QStringLiteral("select %1 from WeatherParameter").arg(QLatin1String(column))));
    }

    const QByteArray m_year = CSyntheticWeatherYear().FileText();
};

void TypeInto(TControlEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}
} // namespace

// The figure: −9.5 ℃ typed over 北京's −7.6, 北京 clicked, 确定. Kept by Enter, the heating
// load is the one of −9.5 (−18,445.26 W, as against −17,224.65 W at −7.6).
TEST_F(WeatherChoiceRoadTest, ACityClickedOverATypedValueAndAYearAsksAndEnterKeepsThem)
{
    CQuestionAnswers answers;
    answers.Answer();
    InTheForm([this](TProject_WeatherParamInput& form) {
        TypeInto(form.ValueEdit(kHeating), QStringLiteral("-9.5"));
        ASSERT_NO_FATAL_FAILURE(ClickCity(form, QStringLiteral("北京"), QStringLiteral("北京")));
        EXPECT_EQ(form.ValueEdit(kHeating)->text(), QStringLiteral("-9.5"));
        EXPECT_TRUE(form.Label_Edited->isVisible());
        EXPECT_EQ(form.Edit_RIZARIR_WeatherName->text(), kYearName);
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    EXPECT_EQ(answers.Pending(), 0);
    ASSERT_EQ(answers.Texts.size(), 1);
    EXPECT_EQ(answers.Texts[0],
              QStringLiteral("选择北京（GB50736-2012），将覆盖工程中以下与之不同的气象参数：\n"
                             "冬季采暖室外设计干球温度℃：-9.5（气象库-7.6）\n"
                             "8760h逐时气象数据：北京典型年.qsw，%1字节（气象库中没有）\n\n"
                             "覆盖：取北京（GB50736-2012）的数据；使用原：保留工程原有的数据。")
                  .arg(m_year.size()));
    EXPECT_EQ(answers.Defaults[0], QStringLiteral("使用原"));
    EXPECT_EQ(Stored("WinterHeatingDesignDrybulbTemperature"), QStringLiteral("-9.5"));
    EXPECT_EQ(TDM_Project::Current().QueryString(
                  CSQLStatement("select hex(RIZARIR_WeatherData) from WeatherParameter")),
              QString::fromLatin1(m_year.toHex().toUpper()));
    EXPECT_NEAR(Heating(), -18445.26, 0.01);

    // "覆盖" takes the city's value and its (empty) year.
    CQuestionAnswers again;
    again.Answer(QStringLiteral("覆盖"));
    InTheForm([this](TProject_WeatherParamInput& form) {
        ASSERT_NO_FATAL_FAILURE(ClickCity(form, QStringLiteral("北京"), QStringLiteral("北京")));
        EXPECT_EQ(form.ValueEdit(kHeating)->text(), QStringLiteral("-7.6"));
        EXPECT_FALSE(form.Label_Edited->isVisible());
        EXPECT_EQ(form.Label50->text(), QStringLiteral("大小:0字节"));
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    EXPECT_EQ(again.Pending(), 0);
    EXPECT_EQ(Stored("WinterHeatingDesignDrybulbTemperature"), QStringLiteral("-7.6"));
    EXPECT_EQ(Stored("length(RIZARIR_WeatherData)"), QStringLiteral("0"));
    EXPECT_NEAR(Heating(), -17224.65, 0.01);
}

// Browsing: 北京 (its year kept by Enter), 上海徐家汇 taken over it, 天津 over that (nothing of the
// user's is shown any more: no question), then "取消": the three weather tables hold every byte
// they held, the year included, and the project weather in memory is the stored one.
TEST_F(WeatherChoiceRoadTest, CitiesBrowsedAndCancelledLeaveTheWeatherRowsAsTheyWere)
{
    const QStringList before = WeatherRows();
    CQuestionAnswers answers;
    answers.Answer();
    answers.Answer(QStringLiteral("覆盖"));
    InTheForm([this](TProject_WeatherParamInput& form) {
        ASSERT_NO_FATAL_FAILURE(ClickCity(form, QStringLiteral("北京"), QStringLiteral("北京")));
        EXPECT_EQ(form.Edit_RIZARIR_WeatherName->text(), kYearName);
        ASSERT_NO_FATAL_FAILURE(ClickCity(form, QStringLiteral("上海"), QStringLiteral("上海徐家汇")));
        EXPECT_EQ(form.Edit_City->text(), QStringLiteral("上海徐家汇"));
        EXPECT_EQ(form.Label50->text(), QStringLiteral("大小:0字节"));
        ASSERT_NO_FATAL_FAILURE(ClickCity(form, QStringLiteral("天津"), QStringLiteral("天津")));
        EXPECT_EQ(form.Edit_City->text(), QStringLiteral("天津"));
        QTest::mouseClick(form.BMPButton2, Qt::LeftButton);
    });
    EXPECT_EQ(answers.Pending(), 0);
    ASSERT_EQ(answers.Texts.size(), 2);
    EXPECT_TRUE(answers.Texts[1].contains(QStringLiteral("8760h逐时气象数据：北京典型年.qsw")))
        << answers.Texts[1].toStdString();
    EXPECT_EQ(WeatherRows(), before);
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    EXPECT_EQ(weather.City, QStringLiteral("北京"));
    EXPECT_EQ(weather.HourlyBlob, m_year);
    EXPECT_EQ(m_window->StatusText(3), QStringLiteral("所在城市:北京"));
}
