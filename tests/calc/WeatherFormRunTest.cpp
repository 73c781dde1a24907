// The daily cooling run of the office room after the hourly year came in through the weather form
// against the same year handed over in code: the form adds nothing and loses nothing.
#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "tests/app/TestApplication.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {
using StepRecord = CCalculate_Result_IsACLoadStepCalculation;
constexpr int kDays = 365;

class WeatherFormRunTest : public OfficeRoomFixture
{
protected:
    WeatherFormRunTest() { EnsureTestApplication(); }

    // Every hourly array of every day of a daily cooling run of the room.
    std::vector<float> DailyRun()
    {
        SetDesignType(5);
        EXPECT_EQ(RunReal(), 3);
        std::vector<float> values;
        const StepRecord* days = &Total<StepRecord>();
        for (int d = 0; d < kDays; ++d)
            for (int k = 0; k < StepRecord::ArrayCount; ++k)
                values.insert(values.end(), days[d].Hourly[k], days[d].Hourly[k] + 24);
        return values;
    }
};
} // namespace

TEST_F(WeatherFormRunTest, ADailyRunAfterImportingTheYearInTheFormEqualsTheYearTakenInCode)
{
    const QByteArray year = CSyntheticWeatherYear().FileText();
    m_weather.HourlyBlob = year;
    m_weather.HourlyDataLoaded = 0;
    const std::vector<float> inCode = DailyRun();

    m_weather.HourlyBlob.clear();
    m_weather.HourlyDataLoaded = 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("北京.qsw"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(year);
    }
    {
        TProject_WeatherParamInput form;
        form.FormShow();
        Dialogs().FileAnswers << path;
        form.Button4Click();
        form.BMPButton1->click();
        ASSERT_EQ(form.result(), mrOk);
    }
    ASSERT_EQ(m_weather.HourlyBlob, year);
    const std::vector<float> throughForm = DailyRun();
    ASSERT_EQ(throughForm.size(), inCode.size());
    EXPECT_TRUE(throughForm == inCode);

    EXPECT_EQ(m_project.QueryInt(CSQLStatement("select length(RIZARIR_WeatherData) from WeatherParameter")),
              year.size())
        << "stored";
    // And as the next opening of the project reads it back.
    m_weather.Load();
    EXPECT_TRUE(DailyRun() == inCode);
}
