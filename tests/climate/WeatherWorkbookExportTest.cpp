#include "climate/CLIB_WeatherData.h"
#include "climate/ExportWeatherToExcel.h"
#include "platform/core/Exception.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ReadWorkbook.h"

#include <QTemporaryDir>

namespace {
TEST(ColumnLetterToIndex, OneOrTwoCapitalsCountFromA)
{
    const struct
    {
        const char* letters;
        int index;
    } cases[] = {{"A", 1}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"BB", 54},
                 // anything else names no column
                 {"", 0}, {"a", 0}, {"A1", 0}, {"ABC", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLetterToIndex(QString::fromLatin1(c.letters)), c.index) << c.letters;
}

// The weather library of the system data, replaced by a few rows whose every value is known.
class WeatherWorkbookExport : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ExecQueryGuarded(m_sysParam.WeatherData, CSQLStatement("delete from WeatherData"));
    }
    // Every value of the row is base plus a small step per column, so each column tells its source.
    void Insert(const QString& library, const QString& area, const QString& city, double base)
    {
        CLIB_WeatherData record;
        record.Lib_name = library;
        record.Country = QStringLiteral("中国");
        record.Area = area;
        record.City = city;
        double step = 0;
        for (const auto& value : CWeatherLocation::DesignValues())
            record.*value.Member = base + (step += 0.25);
        record.SoilHeatConductivity = base + 20;
        record.TimeZone = base + 21;
        for (int m = 0; m < 12; ++m)
            record.GroundTemperature[m] = base + 30 + m;
        CDbQuery& query = m_sysParam.WeatherData;
        OpenQueryGuarded(query, CSQLStatement("select * from WeatherData where 0"));
        query.Append();
        record.DataSet = &query;
        record.Save();
        query.Post();
    }
    static QString Number(double value) { return QString::number(value, 'g', 15); }

    QTemporaryDir m_dir;
};

TEST_F(WeatherWorkbookExport, OneRowPerLibraryAndLocationWithEveryValueInItsColumn)
{
    const QString gb = QStringLiteral("GB50736-2012");
    const QString other = QStringLiteral("自定义");
    Insert(gb, QStringLiteral("北京"), QStringLiteral("北京"), 100);
    Insert(other, QStringLiteral("北京"), QStringLiteral("北京"), 200);
    Insert(gb, QStringLiteral("上海"), QStringLiteral("上海徐家汇"), 300);
    Insert(gb, QStringLiteral("北京"), QStringLiteral("北京"), 400); // the same location again

    const QString file = m_dir.filePath(QStringLiteral("气象资料数据.xlsx"));
    ASSERT_TRUE(ExportWeatherToExcel(m_sysParam.WeatherData, file));
    const SWorkbook book = ReadWorkbook(file);
    ASSERT_EQ(book.cells.size(), 1);
    const QMap<QString, QString>& cells = book.cells.first();

    const auto rowCells = [&cells](int row) {
        QMap<QString, QString> found;
        const QString number = QString::number(row);
        for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
            QString letters = cell.key();
            if (letters.endsWith(number) && !letters.chopped(number.size()).back().isDigit())
                found.insert(letters.chopped(number.size()), cell.value());
        }
        return found;
    };
    // The location and its 43 values are 46 columns, with the library in column A.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowCells(row).size(), 47) << "row " << row;
    EXPECT_TRUE(rowCells(5).isEmpty());
    for (const char* empty : {"E", "H", "N", "W", "X", "Y", "Z"})
        EXPECT_FALSE(rowCells(2).contains(QLatin1String(empty))) << empty;

    // Headings.
    const QMap<QString, QString> headings = rowCells(1);
    EXPECT_EQ(headings.value("A"), QStringLiteral("气象参数库"));
    EXPECT_EQ(headings.value("D"), QStringLiteral("城市"));
    EXPECT_EQ(headings.value("F"), QStringLiteral("纬度°"));
    EXPECT_EQ(headings.value("AM"), QStringLiteral("时区/时差(GMT+/-),h"));
    EXPECT_EQ(headings.value("AO"), QStringLiteral("一月份土壤温度℃"));
    EXPECT_EQ(headings.value("AZ"), QStringLiteral("十二月份土壤温度℃"));
    EXPECT_EQ(headings.value("BB"), QStringLiteral("冬季最低日平均室外计算干球温度℃"));

    // Rows in the order of the table; the repeated location keeps its row and takes the later
    // values, the same city of the other library has a row of its own.
    const struct
    {
        int row;
        QString library;
        QString city;
        double base;
    } rows[] = {{2, gb, QStringLiteral("北京"), 400}, {3, other, QStringLiteral("北京"), 200},
                {4, gb, QStringLiteral("上海徐家汇"), 300}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const QMap<QString, QString> values = rowCells(r.row);
        EXPECT_EQ(values.value("A"), r.library);
        EXPECT_EQ(values.value("B"), QStringLiteral("中国"));
        EXPECT_EQ(values.value("D"), r.city);
        // Column letters of the workbook's layout; steps count the design values in table order.
        EXPECT_EQ(values.value("F"), Number(r.base + 0.25));  // Latitude, the 1st design value
        EXPECT_EQ(values.value("G"), Number(r.base + 0.5));   // Longitude
        EXPECT_EQ(values.value("I"), Number(r.base + 1.25));  // SummerBarometric, the 5th
        EXPECT_EQ(values.value("AA"), Number(r.base + 0.75)); // Altitude, the 3rd
        EXPECT_EQ(values.value("AC"), Number(r.base + 4.75)); // SummerTemperatueRange, the 19th
        EXPECT_EQ(values.value("P"), Number(r.base + 7.25));  // AtmosphereClarity, the 29th
        EXPECT_EQ(values.value("AM"), Number(r.base + 21));   // TimeZone
        EXPECT_EQ(values.value("AN"), Number(r.base + 20));   // SoilHeatConductivity
        EXPECT_EQ(values.value("AO"), Number(r.base + 30));   // January soil
        EXPECT_EQ(values.value("AZ"), Number(r.base + 41));   // December soil
        EXPECT_EQ(values.value("BA"), Number(r.base + 2));    // WinterAirConditioning..., the 8th
        EXPECT_EQ(values.value("BB"), Number(r.base + 4.25)); // WinterLowest..., the 17th
    }
}

TEST_F(WeatherWorkbookExport, AnUnwritableFileIsReported)
{
    Insert(QStringLiteral("GB50736-2012"), QStringLiteral("北京"), QStringLiteral("北京"), 1);
    const QString file = m_dir.filePath(QStringLiteral("missing/气象资料数据.xlsx"));
    EXPECT_THROW(ExportWeatherToExcel(m_sysParam.WeatherData, file), Exception);
    EXPECT_FALSE(QFile::exists(file));
}
} // namespace
