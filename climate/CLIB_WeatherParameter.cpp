/*
 * Keeps the project's weather row in memory, derives monthly design values and sun times from it,
 * and unpacks the hourly year on demand. Load comes first: it records the row both as stored
 * (m_filedRow) and as understood (m_asRead). Save compares the file with these records to tell
 * changes made here from those another program wrote, and KeepWrittenElsewhere merges the two.
 * Load also resets SunTimesComputed and HourlyDataLoaded, the flags that let CalcSunriseSunset and
 * Load8760hData do their work once per loaded row.
 */
#include "climate/CLIB_WeatherParameter.h"

#include "calclib/dizedozev.h"
#include "climate/CHourlyWeatherFile.h"
#include "climate/CProjectWeatherEdits.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>

namespace {
// No condition and no order: the table is used as holding one row, and the first is taken.
const CSQLStatement kSelect(" select * from WeatherParameter ");
} // namespace

// make_unique sets the arrays to zero. HourlyData is one unbroken block of rows, which is why the
// address of its first element can be handed to the library as the whole year.
CLIB_WeatherParameter::CLIB_WeatherParameter(CDbQuery* dataSet)
    : HourlyData(std::make_unique<float[][HourlyColumns]>(YearHours)),
      DailyValues1(std::make_unique<float[]>(YearDays)),
      DailyMeanDryBulb(std::make_unique<float[]>(YearDays)),
      DailyValues3(std::make_unique<float[]>(YearDays)), SunriseTime(std::make_unique<float[]>(YearDays)),
      SunsetTime(std::make_unique<float[]>(YearDays)), m_dataSet(dataSet)
{
}

QString CLIB_WeatherParameter::MissingYearText()
{
    return QStringLiteral("缺少全年气象参数,请到气象参数中配置.\n全年逐时气象数据在“气象参数”的"
                          "“8760h逐时气象数据”一栏用“...”载入（.qsw或EPW文件）。");
}

CLIB_WeatherParameter::~CLIB_WeatherParameter() = default;

CDbQuery& CLIB_WeatherParameter::Query() const
{
    if (!m_dataSet)
        throw Exception(QStringLiteral("工程气象参数没有数据集"));
    return *m_dataSet;
}

void CLIB_WeatherParameter::Load()
{
    CDbQuery& query = Query();
    // Emptied before the query, so a project without a row leaves no columns of the previous one
    // to compare with.
    m_filedRow.clear();
    if (CTool::OpenQuery(query, kSelect) > 0) {
        query.First();
        ReadLocation(query);
        GroundGrade = query.AsInt(QStringLiteral("GroundGrade"));
        for (const QString& column : query.FieldNames())
            m_filedRow.insert(column, query.FieldByName(column));
    } else {
        // The object outlives projects: a project without its row must not show the last one's
        // location, design values and hourly data as its own.
        ClearLocation();
        GroundGrade = 0;
    }
    TemperatureParameter.DataSet = &query;
    TemperatureParameter.Load();
    SolarRadiation.DataSet = &query;
    SolarRadiation.Load();
    // Both results belong to the former row; clearing the flags makes the next call compute them
    // anew.
    SunTimesComputed = 0;
    HourlyDataLoaded = 0;
    m_readVersion = CDbConnection::DataVersion(query.ConnectionName());
    // Kept even when no row was found, so it matches what the object holds from here on.
    m_asRead = std::make_unique<SLocation>(*this);
    m_asReadGroundGrade = GroundGrade;
}

// Compares the version noted by Load with the database's present one; a negative version means
// there is nothing to compare. Loading again drops values changed here but not saved.
bool CLIB_WeatherParameter::LoadAgainIfWritten()
{
    if (!m_dataSet || m_readVersion < 0 || CDbConnection::DataVersion(m_dataSet->ConnectionName()) == m_readVersion)
        return false;
    Load();
    return true;
}

bool CLIB_WeatherParameter::Save()
{
    CDbQuery& query = Query();
    const int rows = CTool::OpenQuery(query, kSelect);
    if (rows < 0)
        return false;
    if (rows == 0) {
        query.Append();
        WriteLocation(query);
        query.SetFieldValue(QStringLiteral("GroundGrade"), GroundGrade);
    } else {
        query.First();
        // The row as the file holds it now, taken before the edit below overwrites the fields. It
        // may already differ from m_filedRow if another program has written since.
        QVariantMap filed;
        for (const QString& column : query.FieldNames())
            filed.insert(column, query.FieldByName(column));
        query.Edit();
        // The row as this program would write the values it read: what differs from it was changed here.
        QVariantMap asRead;
        // The values read are written into the row and taken out again, so that any change of form
        // in writing affects both sides of the comparison alike. The present values must follow,
        // since what stands in the fields last is what gets posted.
        if (m_asRead) {
            m_asRead->WriteLocation(query);
            query.SetFieldValue(QStringLiteral("GroundGrade"), m_asReadGroundGrade);
            for (const QString& column : query.FieldNames())
                asRead.insert(column, query.FieldByName(column));
        }
        WriteLocation(query);
        query.SetFieldValue(QStringLiteral("GroundGrade"), GroundGrade);
        if (m_asRead)
            KeepWrittenElsewhere(query, asRead, filed);
    }
    // Noted before posting, but it becomes the new m_filedRow only once Post has succeeded.
    QVariantMap written;
    for (const QString& column : query.FieldNames())
        written.insert(column, query.FieldByName(column));
    try {
        query.Post();
    } catch (const Exception&) {
        // The records from the last load stay as they were, so another attempt compares against
        // the same state.
        query.Cancel();
        throw;
    }
    // The values another program wrote are held here too.
    if (rows > 0 && m_asRead) {
        CWeatherLocation::ReadLocation(query);
        GroundGrade = written.value(QStringLiteral("GroundGrade")).toInt();
    }
    ForgetUnreadable();
    // What was just saved is the new starting point; the next Save counts only changes made after
    // it.
    m_asRead = std::make_unique<SLocation>(*this);
    m_asReadGroundGrade = GroundGrade;
    m_filedRow = written;
    return true;
}

// Merges column by column, with filed as the file's present row and asRead as the values loaded
// here. Suppose 33.5 was loaded and the file now says 34. If this object still has 33.5, the 34 is
// taken without a question; if it has 34 too, nothing is to be done; if it has 35, the column goes
// into the question. Columns the file has not changed keep the value from here.
void CLIB_WeatherParameter::KeepWrittenElsewhere(CDbQuery& query, const QVariantMap& asRead, const QVariantMap& filed)
{
    const auto same = [](const QVariant& a, const QVariant& b) {
        // NULL and an empty text count as the same, but NULL and 0 do not, because "0" is not an
        // empty text.
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() || a.toString().isEmpty() == b.toString().isEmpty();
        bool numberA = false, numberB = false;
        const double x = a.toDouble(&numberA);
        const double y = b.toDouble(&numberB);
        // Compared as numbers where both can be read so: a text "20" equals 20.0 and does not pass
        // for a change.
        if (numberA && numberB)
            return x == y;
        return a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray ? a.toByteArray() == b.toByteArray()
                                                                                         : a.toString() == b.toString();
    };
    const auto caption = [](const QString& column) {
        static const QHash<QString, QString> places{{QStringLiteral("Country"), QStringLiteral("国家")},
                                                    {QStringLiteral("Area"), QStringLiteral("地区")},
                                                    {QStringLiteral("City"), QStringLiteral("城市")},
                                                    {QStringLiteral("GroundGrade"), QStringLiteral("地面情况")},
                                                    {QStringLiteral("RIZARIR_WeatherName"), QStringLiteral("8760h逐时气象数据")},
                                                    {QStringLiteral("RIZARIR_WeatherData"), QStringLiteral("8760h逐时气象数据")}};
        const QString known = CProjectWeatherEdits::CaptionOf(column);
        return !known.isEmpty() ? known : places.value(column, column);
    };
    QStringList both;
    QStringList bothColumns;
    for (const QString& column : query.FieldNames()) {
        // The file's row as it was read: what another program wrote since differs from it.
        if (!m_filedRow.contains(column) || same(filed.value(column), m_filedRow.value(column)))
            continue;
        const QVariant here = query.FieldByName(column);
        if (same(here, asRead.value(column))) {
            query.SetFieldValue(column, filed.value(column));
        } else if (!same(here, filed.value(column))) {
            bothColumns << column;
            const QString line = QStringLiteral("%1：文件中为 %2，这里改为 %3")
                                     .arg(caption(column), filed.value(column).toString(), here.toString());
            // Columns may share a caption, and then two of them can give the same line; it is
            // shown once, while bothColumns still holds each column.
            if (!both.contains(line))
                both << line;
        }
    }
    // The values from here stand when nothing clashes, when there is no CTool to ask through, or
    // when the user chooses to write.
    if (both.isEmpty() || !CTool::Exists() ||
        CTool::Current().AskBeforeLoss(
            QStringLiteral("气象参数已在别处修改"),
            QStringLiteral("以下气象参数在这里显示之后，已被其它程序（如另一个运行中的本程序）写入工程文件，与这里的修改不同：\n%1\n\n"
                           "写入：用这里的值替换文件中的值；保留：保留文件中的值，这里的其它修改照常写入。")
                .arg(both.join(QLatin1Char('\n'))),
            0, QStringLiteral("写入"), QStringLiteral("保留")) == 6)
        return;
    // Only the clashing columns go back to the file's values; other changes made here are still
    // posted.
    for (const QString& column : std::as_const(bothColumns))
        query.SetFieldValue(column, filed.value(column));
}

void CLIB_WeatherParameter::CalcMonthlyDesignValues()
{
    try {
        // Fills the first block of Temperature from dry-bulb values alone. The next call fills the
        // second block and also needs pressure, wet bulb and winter humidity.
        GetDB12(static_cast<float>(SummerAirConditioningDesignDrybulbTemperature),
                static_cast<float>(SummerTemperatueRange),
                static_cast<float>(WinterAirConditioningDesignDrybulbTemperature),
                &TemperatureParameter.Temperature[0][0][0]);
        GetWB12(static_cast<float>(SummerBarometric), static_cast<float>(WinterBarometric),
                static_cast<float>(SummerAirConditioningDesignDrybulbTemperature),
                static_cast<float>(SummerAirConditioningDesignWetbulbTemperature),
                static_cast<float>(SummerTemperatueRange),
                static_cast<float>(WinterAirConditioningDesignDrybulbTemperature),
                static_cast<float>(WinterAirConditioningDesignRelativeHumidity),
                &TemperatureParameter.Temperature[1][0][0]);

        // The library gives horizontal, S, SW, W, NW, N, NE, E, SE; Radiation runs E to NE, then
        // horizontal, after the month's Multiple.
        float shg[12][9];
        GetMaxSHG12(static_cast<float>(Latitude), static_cast<float>(Longitude), static_cast<float>(TimeZone),
                    GroundGrade, &shg[0][0], static_cast<float>(AtmosphereClarity), 0, 2003);
        // Indexed by the column of Radiation, giving the library's column: East takes 7, Level
        // takes 0. The −1 stands at the place of Multiple, which the loop never reaches because it
        // starts at East.
        constexpr int kFrom[10] = {-1, 7, 8, 1, 2, 3, 4, 5, 6, 0};
        for (int m = 0; m < 12; ++m)
            for (int c = CSolarRadiation::East; c <= CSolarRadiation::Level; ++c)
                SolarRadiation.Radiation[m][c] = shg[m][kFrom[c]];

        // Takes no arguments and works on what the object holds, so it runs after both temperature
        // blocks are filled.
        TemperatureParameter.CalcMonthlyExtremes();
    } catch (const std::exception&) {
        CTool::Current().ShowMessageBox(QStringLiteral("计算错误"), QStringLiteral("计算时候发生错误！！！"),
                                        6, 1);
    }
}

void CLIB_WeatherParameter::CalcSunriseSunset()
{
    // Only the latitude enters the calculation. Whoever changes it without a Load must set the
    // flag back to 0, or the old times stay.
    if (SunTimesComputed)
        return;
    SunriseSunset(static_cast<float>(Latitude), SunriseTime.get(), SunsetTime.get());
    SunTimesComputed = 1;
}

void CLIB_WeatherParameter::ClearHourlyData()
{
    // One fill covers every row because the block is unbroken. The sun times are left alone, as
    // they do not come from the hourly data.
    std::fill_n(&HourlyData[0][0], YearHours * HourlyColumns, 0.0f);
    for (const std::unique_ptr<float[]>* daily : {&DailyValues1, &DailyMeanDryBulb, &DailyValues3})
        std::fill_n(daily->get(), YearDays, 0.0f);
}

void CLIB_WeatherParameter::Load8760hData()
{
    if (HourlyDataLoaded)
        return;
    // Done before any check, so each early return below leaves zeros and not an earlier project's
    // year. The flag also stays 0 then, and the next call tries again.
    ClearHourlyData();
    CTool& tool = CTool::Current();
    if (HourlyBlob.isEmpty()) {
        tool.ShowMessageBox(QStringLiteral("注意"), QStringLiteral("缺少全年气象参数"), 6, 0);
        return;
    }

    // The library reads a path: the bytes pass through a file of this program alone, removed when
    // read.
    const QString folder = CPrivateTempFolder::Path();
    QTemporaryFile file(folder + QStringLiteral("/WeatherFile-XXXXXX.qsw"));
    // The empty folder is tested first, since the file's path would otherwise start at the root.
    // The flush puts the bytes where the library, opening the path itself, can read them.
    if (folder.isEmpty() || !file.open() || file.write(HourlyBlob) != HourlyBlob.size() || !file.flush()) {
        tool.ShowMessageBox(
            QStringLiteral("sorry"),
            QStringLiteral("不能在临时文件夹%1中写入临时文件\n%2")
                .arg(QDir::toNativeSeparators(folder.isEmpty() ? QDir::tempPath() : folder),
                     folder.isEmpty() ? CPrivateTempFolder::Problem() : CFileWriteError::Reason(file)),
            6, 2);
        return;
    }

    // Checks and fills in one pass: HourlyData holds the year when the answer is empty.
    const QString problem = CHourlyWeatherFile::Read(file.fileName(), &HourlyData[0][0]);
    if (!problem.isEmpty()) {
        tool.ShowMessageBox(QStringLiteral("注意"),
                            QStringLiteral("全年气象参数%1有误：\n%2").arg(RIZARIR_WeatherName, problem), 6,
                            0);
        return;
    }
    // The daily values are drawn from the hourly ones, so they follow a successful read; the flag
    // is set last, when all four arrays belong to the same year.
    GetAverageWD(&HourlyData[0][0], DailyValues1.get(), DailyMeanDryBulb.get(), DailyValues3.get());
    HourlyDataLoaded = 1;
}
