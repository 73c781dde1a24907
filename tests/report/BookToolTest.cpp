// didivov_book: the book of the demonstration project written without a window.
#include "calc/CRunTimeMgr.h"
#include "calc/RunTimeSys.h"
#include "report/engine/CReportPage.h"
#include "report/engine/CReportPainter.h"
#include "platform/core/CDbConnection.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/ForeignTextFiles.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/upgrade/COldSchema.h"
#include "tests/upgrade/MisleadingVersionTags.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <cmath>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <csignal>

namespace {
class BookToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("示例工程.VLZ"));
        ASSERT_TRUE(QFile::copy(QDir(GeneratedProgramFolder()).filePath(QStringLiteral("User/示例工程/示例工程.VLZ")), m_project));
        QFile(m_project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    int Run(const QStringList& arguments, QString* errors = nullptr, QString* output = nullptr,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(BookTool(), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        if (errors)
            *errors = QString::fromUtf8(process.readAllStandardError());
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitCode();
    }
    void Sql(const QString& statement) { RunTool(QStringLiteral("sqlite3"), {m_project, statement}); }
    // The project's design weather taken from the weather library's record of the city, as shipped.
    void TakeShippedCity(const char* city)
    {
        const QString sysData = QDir(GeneratedProgramFolder()).filePath(QStringLiteral("System/SysData.dat"));
        const QString columns = QString::fromUtf8(
            RunTool(
                QStringLiteral("sqlite3"),
                {sysData, QStringLiteral("select group_concat(name) from pragma_table_info('WeatherData') "
                                         "where name <> 'ID'")})
                .trimmed());
        ASSERT_TRUE(columns.contains(QStringLiteral("WinterAirConditioningDesignRelativeHumidity")));
        Sql(QStringLiteral(
                "attach '%1' as s; update WeatherParameter set (%2) = (select %2 from s.WeatherData "
                "where City = '%3' and Lib_name = 'GB50736-2012')")
                .arg(sysData, columns, QString::fromUtf8(city)));
    }
    // The load summary the tool prints for the design type.
    QString Summary(int designType)
    {
        QString output;
        EXPECT_EQ(Run({m_project, m_dir.filePath(QStringLiteral("summary.txt")), QStringLiteral("--summary"),
                       QStringLiteral("--type"), QString::number(designType)},
                      nullptr, &output),
                  0);
        return output;
    }
    // The figure of a summary line ("新风热负荷: -2858.58 ...").
    static double Figure(const QString& summary, const QString& name)
    {
        const QRegularExpression line(
            QStringLiteral("^%1: (-?[0-9.]+)").arg(QRegularExpression::escape(name)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(summary);
        EXPECT_TRUE(match.hasMatch()) << name.toStdString() << "\n" << summary.toStdString();
        return match.captured(1).toDouble();
    }
    // The lines of the error stream, but for Qt's own notes in English (a missing XDG_RUNTIME_DIR).
    static QStringList ToolLines(const QString& errors)
    {
        static const QRegularExpression notQts(QStringLiteral("^(didivov_book: |[^A-Za-z])"));
        return errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(notQts);
    }

    QTemporaryDir m_dir;
    QString m_project;
};
} // namespace

TEST_F(BookToolTest, TheDemoBookHoldsItsSectionsInOrderForCoolingAndHeating)
{
    const struct
    {
        const char* type;
        const char* typeName;
    } cases[] = {{"3", "空调负荷详细计算"}, {"6", "采暖负荷详细计算"}};
    for (const auto& c : cases) {
        const QString pdf = m_dir.filePath(QStringLiteral("book%1.pdf").arg(QString::fromLatin1(c.type)));
        QString errors;
        ASSERT_EQ(Run({m_project, pdf, QStringLiteral("--type"), QString::fromLatin1(c.type)}, &errors), 0)
            << errors.toStdString();
        const QString text = PdfText(pdf);
        const QStringList order = {QStringLiteral("暖通空调负荷计算书"), QString::fromUtf8(c.typeName),
                                   QStringLiteral("工程名称:"),     QStringLiteral("一、建筑概况"),
                                   QStringLiteral("示例办公楼"),     QStringLiteral("二、室外气象参数"),
                                   QStringLiteral("北京"),           QStringLiteral("三、室内设计参数"),
                                   QStringLiteral("办公室"),         QStringLiteral("四、围护结构参数"),
                                   QStringLiteral("外墙(冬季)"),     QStringLiteral("五、负荷计算方法及公式")};
        qsizetype at = 0;
        for (const QString& part : order) {
            const qsizetype found = text.indexOf(part, at);
            EXPECT_GE(found, 0) << c.type << ": " << part.toStdString() << " after position " << at;
            if (found >= 0)
                at = found + part.size();
        }
    }
    // The project keeps its own design type.
    EXPECT_TRUE(RunTool(QStringLiteral("sqlite3"), {m_project, QStringLiteral("select DesignType from ProjectParameter")})
                    .startsWith("3"));
}

TEST_F(BookToolTest, EveryOptionTickedWritesABookOfEveryDesignTypeWhoseStatisticsMatchTheLoadSummary)
{
    // Every option of every design type, every node printing all it can, statistics by storey.
    for (const char* column : {"IsACLoadSimpleEstimation_Output", "IsACLoadItemsEstimation_Output",
                               "IsACLoadIntelligentEstimation_Output", "IsACLoadCalculation_Output",
                               "IsACLoadMonthlyCalculation_Output", "IsACLoadDailyCalculation_Output",
                               "IsHeatingLoadCalculation_Output", "IsHeatingLoadMonthlyCalculation_Output",
                               "IsHeatingLoadDailyCalculation_Output"})
        Sql(QStringLiteral("update OutputOption set %1 = 1 where %1 >= 0").arg(QString::fromLatin1(column)));
    for (const char* table : {"Building", "Storey", "Room"})
        Sql(QStringLiteral("update %1 set IsOutputLoadStatisticsData = 1, IsOutputLoadHourlyData = 1, "
                           "HIsOutputLoadStatisticsData = 1, HIsOutputLoadHourlyData = 1")
                .arg(QString::fromLatin1(table)));
    Sql(QStringLiteral("update Room set IsOutputLoadCalculationParameter = 1"));
    // 1 January ticked for the daily statistics.
    Sql(QStringLiteral("update ProjectParameter set StatisticsType = 1, DayCheck_Total = '1' || substr(DayCheck_Total, 2)"));
    static const QRegularExpression firstNumber(QStringLiteral("(-?[0-9]+\\.[0-9]+)"));
    for (int type = 0; type <= 8; ++type) {
        const QString name = m_dir.filePath(QStringLiteral("all%1").arg(type));
        QString errors;
        const int status =
            Run({m_project, name + QStringLiteral(".pdf"), QStringLiteral("--type"), QString::number(type)}, &errors);
        if (type == 5 || type == 8) {
            // The daily types calculate every day of the year, from the hourly weather the
            // demonstration does not ship: refused before the run, once, with where to load it.
            EXPECT_EQ(status, 1) << type;
            EXPECT_EQ(errors.count(QStringLiteral("缺少全年气象参数")), 1) << type << errors.toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("didivov_book: 注意：缺少全年气象参数,请到气象参数中配置. 全年逐时气象数据在"
                                                       "“气象参数”的“8760h逐时气象数据”一栏用“...”载入")))
                << type << errors.toStdString();
            EXPECT_FALSE(errors.contains(QStringLiteral("计算书未能写入"))) << type;
            EXPECT_FALSE(QFile::exists(name + QStringLiteral(".pdf")));
            continue;
        }
        ASSERT_EQ(status, 0) << type << errors.toStdString();
        EXPECT_GT(PdfPageCount(name + QStringLiteral(".pdf")), 1) << type;
        QString summary;
        ASSERT_EQ(Run({m_project, name + QStringLiteral(".xlsx"), QStringLiteral("--type"), QString::number(type),
                       QStringLiteral("--summary")},
                      &errors, &summary),
                  0)
            << type << errors.toStdString();
        // The building's peak in the statistics is the project's peak in the load summary (the
        // one building of the demonstration project); the step types print a row per month or day.
        if (type == 4 || type == 7)
            continue;
        const SWorkbook book = ReadWorkbook(name + QStringLiteral(".xlsx"));
        if (type == 3) {
            // The lobby's office equipment takes its 15 W/m² of floor: its power cell holds 15.
            const qsizetype equipment = book.sheets.indexOf(QStringLiteral("电子设备"));
            ASSERT_GE(equipment, 0) << book.sheets.join(QLatin1Char(' ')).toStdString();
            const QMap<QString, QString>& cells = book.cells.at(equipment);
            static const QRegularExpression reference(QStringLiteral("^([A-Z]+)([0-9]+)$"));
            QString powerColumn, lobbyRow;
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                const QRegularExpressionMatch m = reference.match(it.key());
                if (it.value() == QStringLiteral("功率"))
                    powerColumn = m.captured(1);
                if (m.captured(1) == QStringLiteral("A") && it.value().endsWith(QStringLiteral("~大堂")))
                    lobbyRow = m.captured(2);
            }
            ASSERT_FALSE(powerColumn.isEmpty() || lobbyRow.isEmpty());
            EXPECT_EQ(cells.value(powerColumn + lobbyRow), QStringLiteral("15"));
        }
        const qsizetype sheet = book.sheets.indexOf(
            type == 6 ? QStringLiteral("采暖负荷统计")
                      : type == 2 ? QStringLiteral("智能估算负荷统计")
                                  : type == 3 ? QStringLiteral("空调负荷统计") : QStringLiteral("估算负荷统计"));
        ASSERT_GE(sheet, 0) << type << book.sheets.join(QLatin1Char(' ')).toStdString();
        const QMap<QString, QString>& cells = book.cells.at(sheet);
        QString peak;
        for (int row = 1; row < 200 && peak.isEmpty(); ++row)
            if (cells.value(QStringLiteral("A%1").arg(row)) == QStringLiteral("示例办公楼"))
                peak = cells.value(QStringLiteral("B%1").arg(row));
        const QRegularExpressionMatch expected = firstNumber.match(summary);
        ASSERT_TRUE(expected.hasMatch()) << type << summary.toStdString();
        EXPECT_NEAR(peak.toDouble(), expected.captured(1).toDouble(), 0.005) << type << summary.toStdString();
    }
}

// The lobby's equipment taken as motors whose machines stand outside (15 W/m², 0.80, 0.90), on all
// day, the project's only electronic load: what the book prints of it, multiplied out by hand as the
// book's note says (area × power × c_1 × c_2 × (1 − η)/η), is the load of the run.
TEST_F(BookToolTest, TheFiguresPrintedForEquipmentTakenAsMotorsGiveItsLoad)
{
    Sql(QStringLiteral("update ElectronicEquipment set EleCatMethod = 1, Power = 0"));
    Sql(QStringLiteral("update ElectronicEquipment set Power = 15, TypeP = 1, SimultaneousUseCoefficient = 0.8, "
                       "UsageCoefficient = 0.9, ScheduleName = '全天运行' "
                       "where parent_id = (select ID from Room where Name = '大堂')"));
    const QString book = m_dir.filePath(QStringLiteral("motors.txt"));
    QString errors;
    QString summary;
    ASSERT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3"), QStringLiteral("--summary")},
                  &errors, &summary),
              0)
        << errors.toStdString();
    const QStringList rows = QString::fromUtf8(ReadAll(book)).split(QLatin1Char('\n'));
    // The row of a table by its first cells, and the cell of the column captioned so in the table's
    // head, the nearest row above it that holds the caption.
    const auto cell = [&](const QString& head, const QString& caption) -> QString {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (!rows[r].startsWith(head))
                continue;
            for (qsizetype h = r - 1; h >= 0; --h) {
                const QStringList titles = rows[h].split(QLatin1Char('\t'));
                if (const qsizetype at = titles.indexOf(caption); at >= 0)
                    return rows[r].split(QLatin1Char('\t')).value(at);
            }
        }
        return QString();
    };
    const QString lobby = QStringLiteral("示例办公楼~一层~大堂\t");
    const QString equipment = lobby + QStringLiteral("电子设备1\t");
    EXPECT_EQ(cell(equipment, QStringLiteral("计算方法")), QStringLiteral("将电子设备视为工艺设备不在室内的电动设备"));
    const QString power = cell(equipment, QStringLiteral("功率"));
    ASSERT_TRUE(power.endsWith(QStringLiteral(" W/m²"))) << power.toStdString();
    const double area = cell(lobby + QStringLiteral("大堂、四季厅\t"), QStringLiteral("面积 (m²)")).toDouble();
    const double c1 = cell(equipment, QStringLiteral("同时使用系数")).toDouble();
    const double c2 = cell(equipment, QStringLiteral("利用系数")).toDouble();
    const double eta = cell(equipment, QStringLiteral("电动机效率η")).toDouble();
    ASSERT_GT(eta, 0) << "the efficiency is printed";
    const double byHand = area * power.chopped(5).toDouble() * c1 * c2 * (1 - eta) / eta;
    EXPECT_NEAR(byHand, 15 * 54 * 0.8 * 0.9 * 0.16 / 0.84, 1e-9);
    EXPECT_TRUE(QString::fromUtf8(ReadAll(book)).contains(QStringLiteral("(1 - η)/η，η——电动机效率")));

    static const QRegularExpression load(QStringLiteral("夏季电子设备冷负荷: ([0-9.]+)"));
    const QRegularExpressionMatch match = load.match(summary);
    ASSERT_TRUE(match.hasMatch()) << summary.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), byHand, 0.005);
}

// Other sections calculate the rooms before the hourly tables of the monthly and daily types do:
// whatever is ticked for them, the hourly rows hold the loads of the run, its summary's figures.
TEST_F(BookToolTest, TheHourlyRowsOfTheStepTypesAreTheRunsLoadsWhateverTheStatisticsTick)
{
    const QString year = m_dir.filePath(QStringLiteral("year.qsw"));
    WriteFile(year, CSyntheticWeatherYear().FileText());
    Sql(QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = readfile('%1'), "
                       "RIZARIR_WeatherName = 'year.qsw'").arg(year));
    auto flags = [](int count, std::initializer_list<int> set) {
        QString text(count, QLatin1Char('0'));
        for (int i : set)
            text[i] = QLatin1Char('1');
        return text;
    };
    const struct
    {
        int type;
        std::initializer_list<int> steps; // months or days (0-based) of the hourly tables
        int otherStep;                    // a step the statistics may tick instead
        QStringList labels;               // the steps' labels, as the book and the summary write them
    } cases[] = {
        {4, {0, 6}, 2, {QStringLiteral("一月"), QStringLiteral("七月")}},
        {5, {19, CSyntheticWeatherYear::HottestDay}, 59, {QStringLiteral("一月二十日"), QStringLiteral("七月十八日")}},
        // July gains more than it loses: its heating peak is its largest loss, not the gain.
        {7, {0, 6}, 2, {QStringLiteral("一月"), QStringLiteral("七月")}},
        {8, {19}, 59, {QStringLiteral("一月二十日")}},
    };
    for (const auto& c : cases) {
        const bool daily = c.type == 5 || c.type == 8;
        const int count = daily ? 365 : 12;
        const QString hourly = flags(count, c.steps);
        const QString column = daily ? QStringLiteral("DayCheck") : QStringLiteral("MonthCheck");
        for (const QString& statistics : {flags(count, {}), hourly, flags(count, {c.otherStep})}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", statistics " << statistics.indexOf('1'));
            Sql(QStringLiteral("update ProjectParameter set %1 = '%2', %1_Total = '%3'").arg(column, hourly, statistics));
            const QString book = m_dir.filePath(QStringLiteral("steps.txt"));
            QString errors;
            QString summary;
            ASSERT_EQ(Run({m_project, book, QStringLiteral("--type"), QString::number(c.type), QStringLiteral("--summary")},
                          &errors, &summary),
                      0)
                << errors.toStdString();
            const QStringList rows = QString::fromUtf8(ReadAll(book)).split(QLatin1Char('\n'));
            for (const QString& label : c.labels) {
                // The summary: "七月份" (a month) or "七月十八日" (a day), its total load on the next line.
                const QRegularExpression total(
                    QStringLiteral("^%1%2\\s*\\n(总负荷\\(全热\\)|总采暖负荷): (-?[0-9.]+)")
                        .arg(label, daily ? QString() : QStringLiteral("份")),
                    QRegularExpression::MultilineOption);
                const QRegularExpressionMatch match = total.match(summary);
                ASSERT_TRUE(match.hasMatch()) << label.toStdString();
                const double expected = match.captured(2).toDouble();
                // The building's row of the same sign, its peak in the column before the last.
                const QString item = c.type >= 7 ? QStringLiteral("总采暖负荷")
                                                 : expected < 0 ? QStringLiteral("总热负荷(全热)")
                                                                : QStringLiteral("总冷负荷(全热)");
                const QString head = label + QStringLiteral("  示例办公楼\t") + item;
                QStringList found;
                for (const QString& row : rows)
                    if (row.startsWith(head))
                        found << row;
                ASSERT_EQ(found.size(), 1) << head.toStdString();
                const QStringList cells = found.first().split(QLatin1Char('\t'));
                EXPECT_NEAR(cells.at(cells.size() - 2).toDouble(), expected, 0.005) << head.toStdString();
            }
        }
    }
}

// A school's year: its operating scheme runs the plant 8:00 to 18:00 on weekdays and not at all in
// the summer break (July and August). The tool reads the project's scheme file as the program does:
// the summary counts the scheme's hours, and the book names the peak day the summary names, a
// school day.
TEST_F(BookToolTest, TheOperatingSchemeOfTheProjectCountsInTheSummaryAndTheBook)
{
    const QString year = m_dir.filePath(QStringLiteral("year.qsw"));
    WriteFile(year, CSyntheticWeatherYear().FileText());
    Sql(QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = readfile('%1'), "
                       "RIZARIR_WeatherName = 'year.qsw'").arg(year));
    // Cooling from 1 May (day 120) to 1 October (day 273); no day ticked, so the book names the peak.
    for (const auto& [key, value] : {std::pair{"cool_beginmonth", "5"}, std::pair{"cool_beginday", "1"},
                                     std::pair{"cool_endmonth", "10"}, std::pair{"cool_endday", "1"}})
        Sql(QStringLiteral("update tbl_config set paramvalue = '%1' where paramkey = '%2'")
                .arg(QLatin1String(value), QLatin1String(key)));
    Sql(QStringLiteral("update ProjectParameter set DayCheck = '%1', DayCheck_Total = '%1'").arg(QString(365, '0')));
    Sql(QStringLiteral("update Building set IsOutputLoadStatisticsData = 1"));

    const auto breakDay = [](int day) { return day >= 181 && day <= 242; }; // 1 July to 31 August
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("学校");
    int hours = 0;
    for (int day = 0; day < RunTimeSys::Days; ++day)
        for (int hour = 0; hour < RunTimeSys::Hours; ++hour) {
            // 1 January is a Sunday: days 1 to 5 of each week are Monday to Friday.
            const bool on = day % 7 >= 1 && day % 7 <= 5 && !breakDay(day) && hour >= 8 && hour < 18;
            scheme->HourFlags[static_cast<size_t>(day * RunTimeSys::Hours + hour)] = on ? 1 : 0;
            hours += on && day >= 120 && day <= 273 ? 1 : 0;
        }
    for (const QByteArray& id :
         RunTool(QStringLiteral("sqlite3"), {m_project, QStringLiteral("select f_nodeid from tbl_tree where f_imageindex = 3")})
             .split('\n'))
        if (!id.trimmed().isEmpty())
            scheme->RoomIds << id.trimmed().toInt();
    ASSERT_FALSE(scheme->RoomIds.isEmpty());
    {
        CRunTimeMgr schemes;
        ASSERT_TRUE(schemes.AddScheme(QStringLiteral("学校"), scheme));
        WriteFile(QFileInfo(m_project).path() + QLatin1Char('/') + QFileInfo(m_project).completeBaseName() +
                      QStringLiteral(".run"),
                  schemes.SchemeFileBytes());
    }

    const QString book = m_dir.filePath(QStringLiteral("school.txt"));
    QString errors;
    QString summary;
    ASSERT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("5"), QStringLiteral("--summary")},
                  &errors, &summary),
              0)
        << errors.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("运行方案“学校”的运行小时，共%1小时").arg(hours))) << summary.toStdString();
    static const QRegularExpression peak(QStringLiteral("冷负荷最大值 [0-9.]+ W（([0-9]+)月([0-9]+)日 "));
    const QRegularExpressionMatch match = peak.match(summary);
    ASSERT_TRUE(match.hasMatch()) << summary.toStdString();
    const int month = match.captured(1).toInt();
    const int dayOfMonth = match.captured(2).toInt();
    EXPECT_TRUE(month != 7 && month != 8) << summary.toStdString();

    const auto chinese = [](int n) {
        static const QString digits = QStringLiteral("〇一二三四五六七八九");
        if (n <= 10)
            return n == 10 ? QStringLiteral("十") : QString(digits[n]);
        return (n >= 20 ? QString(digits[n / 10]) : QString()) + QStringLiteral("十") +
               (n % 10 ? QString(digits[n % 10]) : QString());
    };
    const QString named = QStringLiteral("本次计算全部房间的最大冷负荷出现在%1月%2日")
                              .arg(chinese(month), chinese(dayOfMonth));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(book)).contains(named)) << named.toStdString();
}

// What opening the project noted, the tool prints before the run's own lines (the run once emptied
// them unread): an operating-scheme file read in UTF-8 or UTF-16, or whose names stand in two codes,
// and an upgrade a killed run left between two steps, which this opening went on with and which
// no later opening can tell again.
TEST_F(BookToolTest, WhatTheOpeningNotedIsPrinted)
{
    const QString runFile = QFileInfo(m_project).path() + QLatin1Char('/') + QFileInfo(m_project).completeBaseName() +
                            QStringLiteral(".run");
    const auto gbk = [](const QString& text) { return QTextCodec::codecForName("GBK")->fromUnicode(text); };
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const struct
    {
        const char* what;
        QList<QByteArray> names;
        const char* note;
    } cases[] = {
        {"UTF-8", {QStringLiteral("学校").toUtf8(), QStringLiteral("系统1").toUtf8()},
         "的文字按UTF-8编码读取，其中“学校”按GBK编码则读作“瀛︽牎”，“系统1”按GBK编码则读作“绯荤粺1”。"},
        {"UTF-16", {utf16(QStringLiteral("系统1")), utf16(QStringLiteral("国家"))},
         "的文字按UTF-16编码读取，其中“国家”按GBK编码则读作“齎禰”。"},
        {"GBK and UTF-8", {gbk(QStringLiteral("系统1")), gbk(QStringLiteral("学校")), QStringLiteral("方案").toUtf8()},
         "的文字按GBK编码读取，其中“方案”按UTF-8编码读取。"},
        // The file the window's test opens.
        {"GBK and UTF-8, one name read by a guess",
         {gbk(QStringLiteral("系统1")), gbk(QStringLiteral("学校")), QStringLiteral("方案").toUtf8(), QByteArray("Caf\xC3\xA9")},
         "的文字按GBK编码读取，其中“方案”按UTF-8编码读取，“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。"},
    };
    const QString txt = m_dir.filePath(QStringLiteral("book.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(runFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ForeignTextFiles::SchemeFile(c.names));
        file.close();
        QString errors;
        EXPECT_EQ(Run({m_project, txt}, &errors), 0) << errors.toStdString();
        EXPECT_TRUE(ToolLines(errors).contains(QStringLiteral("didivov_book: 警告：运行方案文件“%1”")
                                                   .arg(QDir::toNativeSeparators(runFile)) +
                                               QString::fromUtf8(c.note)))
            << errors.toStdString();
    }
    QFile::remove(runFile);

    // A CAD model as the window's test opens it: its drawing's name in GBK, its room "Café" in UTF-8.
    const QString cadFile = QFileInfo(m_project).path() + QLatin1Char('/') + QFileInfo(m_project).completeBaseName() +
                            QStringLiteral(".qcd");
    const QByteArray cad = ForeignTextFiles::CadFile(gbk(QStringLiteral("一层.dxf")), QByteArray("Caf\xC3\xA9"));
    {
        QFile file(cadFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cad);
    }
    {
        QString errors;
        EXPECT_EQ(Run({m_project, txt}, &errors), 0) << errors.toStdString();
        EXPECT_TRUE(ToolLines(errors).contains(
            QStringLiteral("didivov_book: 警告：CAD模型文件%1的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。")
                .arg(cadFile)))
            << errors.toStdString();
        // The tool writes no file of the project's but the project's own.
        EXPECT_EQ(ReadAll(cadFile), cad);
    }
    QFile::remove(cadFile);

    {
        CDbConnection connection(QStringLiteral("schema50"));
        connection.Open(m_project);
        COldSchema::DowngradeProject(connection, 50);
    }
    Sql(QStringLiteral("insert into tbl_registry (f_key, f_value) values ('UpgradeStartedFrom', '44')"));
    const QString told = QStringLiteral("上次从数据库版本44开始的升级没有完成（程序在升级中途被结束或出错），停在了版本50。"
                                        "这次已从版本50继续升级到59");
    QString errors;
    EXPECT_EQ(Run({m_project, txt}, &errors), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
    EXPECT_EQ(Run({m_project, txt}, &errors), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(told)) << errors.toStdString();
}

TEST_F(BookToolTest, FailuresEndWithTheReasonAndANonZeroStatus)
{
    QString errors;
    EXPECT_EQ(Run({m_dir.filePath(QStringLiteral("缺少.VLZ")), m_dir.filePath(QStringLiteral("a.pdf"))}, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("缺少.VLZ：文件不存在"))) << errors.toStdString();
    // A folder of a project's name is no missing file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("x.VLZ")));
    EXPECT_EQ(Run({m_dir.filePath(QStringLiteral("x.VLZ")), m_dir.filePath(QStringLiteral("a.pdf"))}, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("x.VLZ：这是一个文件夹，不是文件"))) << errors.toStdString();
    // A file that cannot be written: one line, with the file and the cause.
    EXPECT_EQ(Run({m_project, QStringLiteral("/nonexistent-folder/a.txt")}, &errors), 1);
    EXPECT_EQ(errors.count(QStringLiteral("didivov_book: ")), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("计算书未能写入：导出报表失败：无法写入文件/nonexistent-folder/a.txt：")))
        << errors.toStdString();

    // A program folder without its report templates: one message names the template, no book.
    CTestProgramFolder folder;
    ASSERT_TRUE(QDir(folder.File(QStringLiteral("lib/Report"))).removeRecursively());
    for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--heating-book")}}) {
        const QString pdf = m_dir.filePath(QStringLiteral("b.pdf"));
        EXPECT_EQ(Run(QStringList{m_project, pdf, QStringLiteral("--bin"), folder.Path()} + extra, &errors), 1);
        EXPECT_EQ(errors.count(QStringLiteral("不存在或无法读取")), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(extra.isEmpty() ? QStringLiteral("main.grf") : QStringLiteral("HLOutput.grf")))
            << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// A project whose tables are at schema 44 and whose version tag no upgrade step covers, or a newer
// one than its tables (57 was opened and failed in the book: "计算书已保存" for 276 bytes, then
// "系统发生异常"), is refused, the file byte for byte as it was, and no book is written.
TEST_F(BookToolTest, AProjectWhoseVersionTagItsTablesDoNotBearOutIsRefusedUnchanged)
{
    {
        CDbConnection connection(QStringLiteral("schema44"));
        connection.Open(m_project);
        COldSchema::DowngradeProject(connection, 44);
    }
    for (const SMisleadingVersionTag& tagged : MisleadingVersionTags()) {
        SCOPED_TRACE(tagged.Tag.toStdString());
        Sql(QStringLiteral("update tbl_registry set f_value = '%1' where f_key = 'prjversion'")
                .arg(tagged.Tag));
        QFile file(m_project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const QString pdf = m_dir.filePath(QStringLiteral("refused.pdf"));
        QString errors;
        EXPECT_NE(Run({m_project, pdf}, &errors), 0);
        EXPECT_TRUE(errors.contains(tagged.Expected())) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("计算书已保存"))) << errors.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Backup"))));
    }
}

// The office of a project of schema 44 lacks its air-conditioning flag: the upgrade copies what the
// file lacks into the winter flag it adds, and the run refuses the room naming the flag (both
// lacking, the cooling types left the room out without a word).
TEST_F(BookToolTest, AFlagAnOlderFileLacksIsRefusedByNameAfterItsUpgrade)
{
    {
        CDbConnection connection(QStringLiteral("schema44"));
        connection.Open(m_project);
        COldSchema::DowngradeProject(connection, 44);
    }
    Sql(QStringLiteral("update Room set ACRoomQuantity = NULL where Name = '办公室101'"));
    QString errors;
    EXPECT_EQ(Run({m_project, m_dir.filePath(QStringLiteral("old.txt")), QStringLiteral("--type"), QStringLiteral("3"),
                   QStringLiteral("--summary")},
                  &errors),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("错误：工程~示例办公楼~一层~办公室101：空调供冷房间的值“空”无效")))
        << errors.toStdString();
}

// A section that fails midway (here at a column the database cannot compute) leaves the sections
// before it in the book: the book says so on its cover, and the tool says it in one line and ends
// non-zero (it said "saved", then the failure, then "系统发生异常，请与我们联系").
TEST_F(BookToolTest, ABookWhoseAssemblyFailedSaysSoAtItsHeadAndInOneLine)
{
    // A column that the book's schedule section reads and the database cannot compute.
    Sql(QStringLiteral("alter table WeekSchedule add column Broken as (abs(-9223372036854775808))"));
    const QString pdf = m_dir.filePath(QStringLiteral("broken.pdf"));
    QString errors;
    EXPECT_EQ(Run({m_project, pdf, QStringLiteral("--type"), QStringLiteral("3")}, &errors), 1);
    const QString failure = QStringLiteral("计算书不完整：生成时发生异常（查询SQL发生异常:\nSQL语句执行失败：integer overflow\n"
                                           "执行的语句:select * from WeekSchedule），其后的部分没有输出。");
    // The cause's lines in the tool's one line.
    EXPECT_EQ(ToolLines(errors), QStringList{QStringLiteral("didivov_book: %1已保存到%2，文件开头注明了这一点。")
                                                 .arg(QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' ')), pdf)});
    const QString text = PdfText(pdf).simplified();
    const qsizetype mark = text.indexOf(failure.simplified());
    EXPECT_GE(mark, 0) << text.left(400).toStdString();
    EXPECT_LT(mark, text.indexOf(QStringLiteral("工程名称"))) << text.left(400).toStdString();
}

// Wrong arguments are told in Chinese with the usage line and status 2; --help is Chinese too.
TEST_F(BookToolTest, WrongArgumentsAreToldInChineseWithStatus2)
{
    const QString pdf = m_dir.filePath(QStringLiteral("a.pdf"));
    const struct
    {
        QStringList arguments;
        const char* cause;
    } cases[] = {
        {{m_project, pdf, QStringLiteral("--bogus")}, "不认识的选项“--bogus”"},
        {{m_project, pdf, QStringLiteral("--type")}, "选项--type后缺少取值"},
        {{m_project, pdf, QStringLiteral("--type"), QStringLiteral("9")}, "--type 取0到8"},
        {{m_project}, "需要两个文件"},
        {{m_project, m_dir.filePath(QStringLiteral("a.doc"))}, "不支持的输出格式"},
    };
    for (const auto& c : cases) {
        QString errors;
        EXPECT_EQ(Run(c.arguments, &errors), 2) << c.cause;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.cause)) && errors.contains(QStringLiteral("用法：didivov_book")))
            << errors.toStdString();
        EXPECT_FALSE(errors.contains(QRegularExpression(QStringLiteral("[A-Z][a-z]+ [a-z]+"))))
            << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    QString errors, output;
    EXPECT_EQ(Run({QStringLiteral("--help")}, &errors, &output), 0);
    EXPECT_TRUE(output.startsWith(QStringLiteral("用法：didivov_book")) && output.contains(QStringLiteral("退出状态")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Usage")) || output.contains(QStringLiteral("Options")));
}

// Every run added a whole copy of the project to its Backup folder, though it only read it. A run
// that changes nothing adds none; one whose opening corrects the file backs up the file as it was.
TEST_F(BookToolTest, ARunThatOnlyReadsTheProjectAddsNoBackup)
{
    const QString txt = m_dir.filePath(QStringLiteral("book.txt"));
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(Run({m_project, txt}), 0);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Backup"))));

    // An output option name an older program wrote, which every opening corrects.
    Sql(QStringLiteral("update OutputOption set OutputOptionName = '旧名称' where ID = 385"));
    ASSERT_EQ(Run({m_project, txt}), 0);
    const QStringList copies = QDir(m_dir.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("*.vlz")});
    ASSERT_EQ(copies.size(), 1);
    const QString kept = m_dir.filePath(QStringLiteral("Backup/") + copies.first());
    EXPECT_TRUE(RunTool(QStringLiteral("sqlite3"), {kept, QStringLiteral("select OutputOptionName from OutputOption where ID = 385")})
                    .startsWith("旧名称"));
    EXPECT_TRUE(RunTool(QStringLiteral("sqlite3"), {m_project, QStringLiteral("select OutputOptionName from OutputOption where ID = 385")})
                    .startsWith("屋顶热负荷"));
}

// Files of the size of the project below the folder, and files of that size the process holds
// open after their names were removed.
QStringList CopiesIn(const QString& folder, qint64 size)
{
    QStringList copies;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        if (const QString file = it.next(); QFileInfo(file).size() == size)
            copies << file;
    return copies;
}
int UnnamedCopiesHeld(qint64 pid, qint64 size)
{
    int held = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (const QFileInfo link(fds.filePath(fd)); link.symLinkTarget().endsWith(QStringLiteral(" (deleted)")) && link.size() == size)
            ++held;
    return held;
}

// Killed while it worked, the tool left a whole copy of the project in the temporary folder each
// time, never removed. The copy it keeps to see whether the run changed the project has no name.
// The empty folder of its own it left in the temporary folder is removed by the next run.
TEST_F(BookToolTest, ARunThatIsKilledLeavesNoCopyOfTheProjectAndTheNextRunRemovesItsFolder)
{
    const QString temp = m_dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);
    const qint64 size = QFileInfo(m_project).size();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(BookTool(), {m_project, m_dir.filePath(QStringLiteral("killed.pdf"))});
    ASSERT_TRUE(process.waitForStarted());
    bool kept = false;
    for (int wait = 0; wait < 20000 && !kept && process.state() == QProcess::Running; ++wait) {
        kept = !CopiesIn(temp, size).isEmpty() || UnnamedCopiesHeld(process.processId(), size) > 0;
        if (!kept)
            QThread::usleep(500);
    }
    ASSERT_TRUE(kept) << "the run ended before its copy was seen";
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(CopiesIn(temp, size), QStringList());

    // Qt's own runtime folder may stand beside it.
    const auto folders = [&temp] { return QDir(temp).entryList({QStringLiteral("didivov-*")}, QDir::Dirs); };
    ASSERT_EQ(folders().size(), 1);
    QString errors;
    ASSERT_EQ(Run({m_project, m_dir.filePath(QStringLiteral("book.txt"))}, &errors, nullptr, environment), 0)
        << errors.toStdString();
    EXPECT_EQ(folders(), QStringList());
}

// A temporary folder that cannot hold the copy (full, or none to be had) made every run back the
// project up as if it changed it: the copy is kept beside the project instead, without a name.
TEST_F(BookToolTest, ARunWhoseTemporaryFolderCannotHoldTheCopyAddsNoBackupEither)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString notAFolder = m_dir.filePath(QStringLiteral("tmp-is-a-file"));
    CFileSizeLimit::Write(notAFolder, "x");
    environment.insert(QStringLiteral("TMPDIR"), notAFolder);
    const QString txt = m_dir.filePath(QStringLiteral("book.txt"));
    QString errors;
    ASSERT_EQ(Run({m_project, txt}, &errors, nullptr, environment), 0) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Backup"))));
    EXPECT_EQ(CopiesIn(m_dir.path(), QFileInfo(m_project).size()), QStringList{m_project});

    Sql(QStringLiteral("update OutputOption set OutputOptionName = '旧名称' where ID = 385"));
    ASSERT_EQ(Run({m_project, txt}, &errors, nullptr, environment), 0) << errors.toStdString();
    const QStringList copies = QDir(m_dir.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("*.vlz")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(RunTool(QStringLiteral("sqlite3"), {m_dir.filePath(QStringLiteral("Backup/") + copies.first()),
                                                   QStringLiteral("select OutputOptionName from OutputOption where ID = 385")})
                    .startsWith("旧名称"));
}

// A workbook is made in the temporary folder before it is saved: a full temporary folder was told
// as "磁盘空间不足" though the target had room. The cause names the temporary folder. The full folder
// is a small file system of the run's own, in a mount namespace of its own.
TEST_F(BookToolTest, AWorkbookTheTemporaryFolderCannotHoldNamesThatFolder)
{
    const QString temp = m_dir.filePath(QStringLiteral("small-tmp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString xlsx = m_dir.filePath(QStringLiteral("book.xlsx"));
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                   QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99; TMPDIR=\"$1\" exec \"$2\" \"$3\" \"$4\""),
                   QStringLiteral("sh"), temp, BookTool(), m_project, xlsx});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "no mount namespace to be had: " << process.errorString().toStdString();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitCode() == 99 || errors.startsWith(QStringLiteral("unshare:")))
        GTEST_SKIP() << "no small file system to be had: " << errors.toStdString();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("didivov_book: 计算书未能写入：导出报表失败：无法在临时文件夹%1中生成工作簿："
                                               "磁盘空间不足\n")
                                    .arg(temp)))
        << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(xlsx));
}

// Qt's own "-platform xcb" without a display aborted the tool (status 134); it opens no window.
TEST_F(BookToolTest, QtsChoiceOfPlatformDoesNotStopTheTool)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString txt = m_dir.filePath(QStringLiteral("book.txt"));
    for (const QStringList& choice : {QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")},
                                      QStringList{QStringLiteral("--platform"), QStringLiteral("xcb")}}) {
        QString errors;
        QFile::remove(txt);
        EXPECT_EQ(Run(choice + QStringList{m_project, txt}, &errors, nullptr, environment), 0) << errors.toStdString();
        EXPECT_TRUE(QFileInfo(txt).size() > 0);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString errors;
    EXPECT_EQ(Run({m_project, txt}, &errors, nullptr, environment), 0) << errors.toStdString();
}

// The project the tool read became the program's last project ("ActiveProjectName" of the
// program folder's system parameters), offered at the program's next start.
TEST_F(BookToolTest, TheProjectReadIsNotRecordedAsTheProgramsLastProject)
{
    CTestProgramFolder folder;
    const QString parameters = folder.File(QStringLiteral("System/SysParam.dat"));
    const QString last = QStringLiteral("select KeyValue from RegistryTable where Name = 'ActiveProjectName'");
    RunTool(QStringLiteral("sqlite3"),
            {parameters, QStringLiteral("delete from RegistryTable where Name = 'ActiveProjectName'; "
                                        "insert into RegistryTable (Name, KeyValue, Type) values "
                                        "('ActiveProjectName', '/用户/上次的工程.VLZ', 2)")});
    QString errors;
    ASSERT_EQ(Run({m_project, m_dir.filePath(QStringLiteral("book.txt")), QStringLiteral("--bin"), folder.Path()},
                  &errors),
              0)
        << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(RunTool(QStringLiteral("sqlite3"), {parameters, last})).trimmed(),
              QStringLiteral("/用户/上次的工程.VLZ"));
}

// What the loads leave out is said of every element and room it concerns, as the window's message
// panel says it: the warnings named one window of sixteen, and the rooms without people were not
// printed at all. An infiltration element, which the heating types take through the cracks, is
// only noted in the window, where no load is in doubt: no warning names it.
TEST_F(BookToolTest, TheWarningsNameEveryElementAndRoomTheLoadsLeaveOut)
{
    const QStringList rooms{"一层~大堂", "一层~办公室101", "一层~会议室102", "一层~办公室103",
                            "二层~办公室201", "二层~设计室202", "二层~会议室203", "二层~办公室204"};
    QStringList heating;
    for (const QString& room : rooms) {
        const QString path = QStringLiteral("工程~示例办公楼~") + room;
        for (const char* wall : {"外墙1", "外墙2"})
            heating << path + QStringLiteral("~%1~外窗1：没有可开启部分的缝隙长度，不计入冷风渗透耗热量").arg(QString::fromUtf8(wall));
    }
    const QString people = QStringLiteral("(select f_nodeid from tbl_tree where f_imageindex = 4 and f_parentid = "
                                          "(select f_nodeid from tbl_tree where f_caption = '办公室103'))");
    const struct
    {
        const char* type;
        QStringList sql;
        QStringList warnings;
    } cases[] = {
        {"6", {QStringLiteral("update OutsideWindow set ApertureLength = 0")}, heating},
        {"3",
         {QStringLiteral("update Room set PeopleDensity = 0 where Name = '办公室101'"),
          QStringLiteral("delete from People where ID = (select f_elementid from tbl_tree where f_nodeid = %1)")
              .arg(people),
          QStringLiteral("delete from tbl_tree where f_nodeid = %1").arg(people)},
         {QStringLiteral("房间[示例办公楼~一层~办公室101]的人员密度为0，不计人员负荷，按人数计算的新风量为0。"
                         "请在房间页输入人员密度，或选用给出人员密度的房间用途。"),
          QStringLiteral("房间[示例办公楼~一层~办公室103]的人员密度为0.1人/m^2，但房间下没有人员元素，"
                         "人员负荷和湿负荷按0计算。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        for (const QString& statement : c.sql)
            Sql(statement);
        QString errors;
        Run({m_project, m_dir.filePath(QStringLiteral("warned.txt")), QStringLiteral("--type"),
             QString::fromLatin1(c.type)},
            &errors);
        for (const QString& warning : c.warnings)
            EXPECT_EQ(errors.count(QStringLiteral("didivov_book: 警告：") + warning + QLatin1Char('\n')), 1)
                << warning.toStdString() << "\n" << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("空气渗透1"))) << errors.toStdString();
        // A terminal has no panel below it.
        EXPECT_FALSE(errors.contains(QStringLiteral("软件下方"))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("见上面以“警告：”开头的行"))) << errors.toStdString();
    }
}

// 办公室101's general lighting of 324 W with a feature lamp beside it, in one lamp or in several (an
// idle one too): the book's room row gives what one lamp of their sum gives (424 W), its lighting
// table a row of each lamp counted; two people a row each with their share of the room's 3.6 persons,
// named among the warnings.
TEST_F(BookToolTest, TheBookListsEveryLampAndPersonOfARoomAndItsRowTheirSum)
{
    const QString room = QStringLiteral("示例办公楼~一层~办公室101");
    const QString node = QStringLiteral("(select f_nodeid from tbl_tree where f_caption = '办公室101')");
    const QString lamp1 = QStringLiteral("(select f_elementid from tbl_tree where f_imageindex = 5 and f_parentid = %1)").arg(node);
    // A copy of 照明1 (or 人员1) of the ID, caption, image and values given, placed under the room.
    const auto copy = [&](const QString& table, int image, int id, const QString& caption, const QString& sets) {
        Sql(QStringLiteral("create table c as select * from %1 where ID = (select f_elementid from tbl_tree where "
                           "f_imageindex = %2 and f_parentid = %3); update c set ID = %4, Name = '%5', %6; insert into %1 "
                           "select * from c; drop table c; insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, "
                           "f_caption, f_imageindex, f_elementid) values (4, 20 + %4, (select max(f_nodeid) + 1 from "
                           "tbl_tree), %3, '%5', %7, %4)")
                .arg(table).arg(image % 30).arg(node).arg(id).arg(caption, sets).arg(image));
    };
    // Each line of the book that names the room first, split at its tabs.
    const auto rows = [&](const QString& name) {
        QString errors;
        EXPECT_EQ(Run({m_project, m_dir.filePath(name), QStringLiteral("--type"), QStringLiteral("3")}, &errors), 0)
            << errors.toStdString();
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QStringList> found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(room))
                found << line.trimmed().split(QLatin1Char('\t'));
        return std::make_pair(found, errors);
    };
    // The room's row of the load statistics: its widest.
    const auto statistics = [](const QList<QStringList>& found) {
        QStringList widest;
        for (const QStringList& row : found)
            if (row.first().count(QLatin1Char('~')) == 2 && row.size() > widest.size())
                widest = row;
        return widest;
    };

    Sql(QStringLiteral("update Lighting set LampPower = 424 where ID = %1").arg(lamp1));
    const QStringList one = statistics(rows(QStringLiteral("one.txt")).first);
    ASSERT_GT(one.size(), 20);

    Sql(QStringLiteral("update Lighting set LampPower = 324 where ID = %1").arg(lamp1));
    copy(QStringLiteral("Lighting"), 5, 1002, QStringLiteral("照明2"), QStringLiteral("LampPower = 60"));
    copy(QStringLiteral("Lighting"), 5, 1003, QStringLiteral("照明3"), QStringLiteral("LampPower = 40"));
    copy(QStringLiteral("Lighting"), 35, 1004, QStringLiteral("照明4"), QStringLiteral("LampPower = 500"));
    const auto [found, errors] = rows(QStringLiteral("three.txt"));
    const QStringList three = statistics(found);
    ASSERT_EQ(three.size(), one.size());
    for (qsizetype i = 1; i < one.size(); ++i) {
        bool number = false;
        const double expected = one[i].toDouble(&number);
        if (number)
            EXPECT_NEAR(three[i].toDouble(), expected, 0.015) << "column " << i;
        else
            EXPECT_EQ(three[i], one[i]) << "column " << i;
    }
    QStringList lamps;
    for (const QStringList& row : found)
        if (row.first().contains(QStringLiteral("~照明")))
            lamps << row.mid(0, 2).join(QLatin1Char(' '));
    EXPECT_EQ(lamps, (QStringList{room + QStringLiteral("~照明1 324.00"), room + QStringLiteral("~照明2 60.00"),
                                  room + QStringLiteral("~照明3 40.00")}));
    EXPECT_FALSE(errors.contains(QStringLiteral("照明"))) << errors.toStdString();

    copy(QStringLiteral("People"), 4, 1002, QStringLiteral("人员2"), QStringLiteral("LaborType = 3"));
    const auto [shared, named] = rows(QStringLiteral("people.txt"));
    QStringList people;
    for (const QStringList& row : shared)
        if (row.first().contains(QStringLiteral("~人员")))
            people << row.mid(0, 4).join(QLatin1Char(' '));
    EXPECT_EQ(people, (QStringList{room + QStringLiteral("~人员1 1.80 1.62 极轻劳动"),
                                   room + QStringLiteral("~人员2 1.80 1.62 中等劳动")}));
    EXPECT_TRUE(ToolLines(named).contains(
        QStringLiteral("didivov_book: 警告：[人员]工程~%1[房间有2个人员元素（人员1、人员2）：房间的人数（3.6人）由它们均分，"
                       "各计1.8人，各按其劳动类型、群集系数和时间表计算]")
            .arg(room)))
        << named.toStdString();
}

TEST_F(BookToolTest, AProjectWithOneBadValueEndsNonZeroNamingTheValueAndTheBookSaysItIsIncomplete)
{
    Sql(QStringLiteral("update OutsideWindow set Quantity = -2 where ID = (select min(f_elementid) from tbl_tree "
                       "where f_imageindex = 10 and f_parentid = (select f_nodeid from tbl_tree where f_caption = "
                       "'外墙1' and f_parentid = (select f_nodeid from tbl_tree where f_caption = '大堂')))"));
    const QString book = m_dir.filePath(QStringLiteral("bad.txt"));
    QString errors;
    QString summary;
    EXPECT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3"),
                   QStringLiteral("--summary")},
                  &errors, &summary),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("错误：工程~示例办公楼~一层~大堂~外墙1~外窗1：数量的值“-2”无效")))
        << errors.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("计算未完成：1个房间的输入数据无效")))
        << summary.toStdString();
    QFile text(book);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("计算未完成：1个房间的输入数据无效，未计入")));
    // The room is counted once, though every section of loads asks for it.
    EXPECT_FALSE(written.contains(QRegularExpression(QStringLiteral("计算未完成：(?!1个)\\d+个房间"))));

    // A room whose node says it is a wall is named when the project opens.
    Sql(QStringLiteral("update OutsideWindow set Quantity = 2"));
    Sql(QStringLiteral("update tbl_tree set f_imageindex = 9 where f_caption = '大堂'"));
    Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3")}, &errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("工程~示例办公楼~一层~大堂：外墙不能位于楼层之下"))) << errors.toStdString();
}

// A wall whose construction is missing from the library: its cause is said once, in one wording,
// beside the outcome (the input check, the book's tables of inputs and of constructions each told it).
TEST_F(BookToolTest, AWallWhoseConstructionIsMissingIsNamedOnce)
{
    Sql(QStringLiteral("update OutsideWall set material_id = 99999 where ID = (select f_elementid from tbl_tree "
                       "where f_caption = '外墙1' and f_parentid = (select f_nodeid from tbl_tree where f_caption = "
                       "'大堂'))"));
    const QString book = m_dir.filePath(QStringLiteral("missing.txt"));
    QString errors;
    EXPECT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3")}, &errors), 1);
    EXPECT_EQ(ToolLines(errors),
              (QStringList{QStringLiteral("didivov_book: 错误：工程~示例办公楼~一层~大堂~外墙1：外墙构造的值“ID:99999”无效，"
                                          "构造库中没有这条记录，请重新指定构造"),
                           QStringLiteral("didivov_book: 计算书不完整：1个房间的输入数据无效（工程~示例办公楼~一层~大堂），"
                                          "其负荷未计入，未计入其负荷的合计标有“(不完整)”。已保存到%1，"
                                          "文件开头注明了这一点。")
                               .arg(book)}))
        << errors.toStdString();
}

TEST_F(BookToolTest, TheBookWithTheDefaultOptionsPrintsTheStatisticsOfTheStoreysAndRoomsWithTheirLoads)
{
    // The demonstration project defines no air system and keeps "按系统统计", as a new one does.
    ASSERT_TRUE(RunTool(QStringLiteral("sqlite3"), {m_project, QStringLiteral("select StatisticsType from ProjectParameter")})
                    .startsWith("0"));
    for (const char* type : {"3", "6"}) {
        const QString pdf = m_dir.filePath(QStringLiteral("default%1.pdf").arg(QString::fromLatin1(type)));
        QString errors;
        ASSERT_EQ(Run({m_project, pdf, QStringLiteral("--type"), QString::fromLatin1(type)}, &errors), 0)
            << errors.toStdString();
        const QString text = PdfText(pdf);
        const qsizetype begin = text.indexOf(QStringLiteral("七、负荷统计数据 单位:W"));
        ASSERT_GE(begin, 0) << type;
        const QString section = text.mid(begin, text.indexOf(QStringLiteral("八、"), begin) - begin);
        EXPECT_TRUE(section.contains(QStringLiteral("工程中没有定义空调系统（没有房间属于回风系统或新风系统），负荷按楼层统计。")))
            << type;
        // Each room, storey and the building on a row of its own with a load that is not 0.
        for (const char* name : {"示例办公楼~一层~办公室101", "示例办公楼~二层~会议室203", "示例办公楼~一层",
                                 "示例办公楼~二层", "示例办公楼"}) {
            const QRegularExpression row(QStringLiteral("^\\s*%1\\s+(-?[0-9]+\\.[0-9]{2})\\s")
                                             .arg(QRegularExpression::escape(QString::fromUtf8(name))),
                                         QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = row.match(section);
            ASSERT_TRUE(match.hasMatch()) << type << " " << name << "\n" << section.toStdString();
            EXPECT_GT(std::abs(match.captured(1).toDouble()), 100) << type << " " << name;
        }
    }
    EXPECT_TRUE(RunTool(QStringLiteral("sqlite3"), {m_project, QStringLiteral("select StatisticsType from ProjectParameter")})
                    .startsWith("0"));
}

// The documents quote the demonstration project's figures as the tool prints them today: its
// summary's total and outdoor air, and the statistics rows of the two rooms the text names.
TEST_F(BookToolTest, TheShippedDataDocumentQuotesTheDemoFiguresTheToolPrints)
{
    QFile document(QStringLiteral(SHIPPED_DATA_DOC));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QString quoted = QString::fromUtf8(document.readAll()).simplified();
    const QLocale grouped(QLocale::English);
    auto quotes = [&](double value) { return quoted.contains(grouped.toString(value, 'f', 2)); };

    QString output;
    ASSERT_EQ(Run({m_project, m_dir.filePath(QStringLiteral("summary.txt")), QStringLiteral("--summary"),
                   QStringLiteral("--type"), QStringLiteral("3")},
                  nullptr, &output),
              0);
    for (const char* line : {"总冷负荷\\(全热\\): (-?[0-9.]+)", "夏季新风量\\(m\\^3/h\\): (-?[0-9.]+)"}) {
        const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(line)).match(output);
        ASSERT_TRUE(match.hasMatch()) << line << output.toStdString();
        EXPECT_TRUE(quotes(match.captured(1).toDouble())) << match.captured(0).toStdString();
    }

    Sql(QStringLiteral("update Room set IsOutputLoadStatisticsData = 1"));
    const QString book = m_dir.filePath(QStringLiteral("rooms.txt"));
    ASSERT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3")}), 0);
    QFile text(book);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(text.readAll());
    const QString rows = all.mid(all.indexOf(QStringLiteral("负荷统计数据")));
    for (const char* room : {"会议室102", "大堂"}) {
        const QRegularExpression row(QStringLiteral("^示例办公楼~一层~%1\\t(-?[0-9.]+)\\t").arg(QString::fromUtf8(room)),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(rows);
        ASSERT_TRUE(match.hasMatch()) << room;
        EXPECT_TRUE(quotes(match.captured(1).toDouble())) << room << " " << match.captured(1).toStdString();
    }
}

// The winter design air of 海口 (10.3 ℃, 86 %) and of 三亚 (17.9 ℃, 73 %), as the weather library
// ships them, holds more moisture than the demo's rooms are heated to (22 ℃ / 30 %): a heating plant
// warms it and turns none of that moisture into heat, so that the winter total of the intelligent
// estimate (2) and of the detailed type (3) is the rooms' loss and the air's warming, its full
// figure its sensible one (these rooms hold no winter moisture of their own), and the summary's
// indoor and outdoor-air parts add up to it.
TEST_F(BookToolTest, HumidWinterDesignAirIsWarmedNeverCreditedWithItsMoisture)
{
    const struct
    {
        const char* City;
        int Type;
        double Total;
    } cases[] = {{"海口", 2, -31098.81}, {"海口", 3, -14070.78}, {"三亚", 2, -27036.81}, {"三亚", 3, -7289.69}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.City << ", design type " << c.Type);
        TakeShippedCity(c.City);
        const QString output = Summary(c.Type);
        const QString winter = c.Type == 3 ? QStringLiteral("冬季") : QString();
        const double total = Figure(output, winter + QStringLiteral("总热负荷(全热)"));
        EXPECT_NEAR(total, c.Total, 0.005);
        EXPECT_NEAR(Figure(output, winter + QStringLiteral("总热负荷(显热)")), c.Total, 0.005);
        const double outdoorAir = Figure(output, QStringLiteral("新风热负荷"));
        EXPECT_LT(outdoorAir, 0);
        EXPECT_NEAR(Figure(output, winter + QStringLiteral("室内热负荷(全热)")) + outdoorAir, total, 0.015);
    }
}

// The summer design air of 乌鲁木齐 (33.5 ℃, wet bulb 18.2 ℃, 91120 Pa), as the weather library
// ships it, is hot but so dry that it holds less heat than the demo's rooms (26 ℃ / 60 %): held at
// the design state (the demo's steady outdoor air), its 1344.04 m³/h count by hand W_o 8.248 g/kg,
// h_o 54.842 kJ/kg against W_n 14.085 g/kg, h_n 62.064 kJ/kg, ρ = 91120/(287.042·306.65·(1 +
// 1.607858·0.008248)) = 1.0217 kg/m³: 1.0217·1344.04·(54.842 − 62.064)/3.6 = −2754.65 W, which the
// cooling total takes; the summary of the intelligent estimate (2) prints it as the detailed type
// (3) does, so that the indoor and outdoor-air parts add up to the total.
TEST_F(BookToolTest, DrySummerDesignAirPrintsThePartOfTheCoolingTotalItHolds)
{
    TakeShippedCity("乌鲁木齐");
    for (const int type : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "design type " << type);
        const QString output = Summary(type);
        const double outdoorAir = Figure(output, QStringLiteral("新风冷负荷"));
        EXPECT_NEAR(outdoorAir, -2754.65, 0.02);
        EXPECT_NEAR(Figure(output, QStringLiteral("室内冷负荷(全热)")) + outdoorAir,
                    Figure(output, QStringLiteral("总冷负荷(全热)")), 0.015);
    }
}

TEST_F(BookToolTest, EveryCharacterOfTheBookAndItsTemplatesLeavesInkInTheReportFont)
{
    // The texts the book prints: the demonstration's books of both kinds and every template and
    // formula text shipped, whatever a project ticks.
    QString text;
    for (const char* type : {"3", "6"}) {
        const QString book = m_dir.filePath(QStringLiteral("chars%1.txt").arg(QString::fromLatin1(type)));
        ASSERT_EQ(Run({m_project, book, QStringLiteral("--type"), QString::fromLatin1(type)}), 0);
        text += QString::fromUtf8(ReadAll(book));
    }
    QDirIterator files(GeneratedProgramFolder() + QStringLiteral("/lib"), {QStringLiteral("*.grf"), QStringLiteral("*.txt"),
                                                                          QStringLiteral("*.fr3")},
                       QDir::Files, QDirIterator::Subdirectories);
    int fileCount = 0;
    while (files.hasNext()) {
        text += QString::fromUtf8(ReadAll(files.next()));
        ++fileCount;
    }
    EXPECT_GT(fileCount, 50);
    QList<char32_t> characters;
    for (const char32_t c : text.toUcs4())
        if (!QChar::isSpace(c) && QChar::isPrint(c) && !characters.contains(c))
            characters << c;
    ASSERT_GT(characters.size(), 500);
    for (const char* sign : {"℃", "²", "³", "°", "·", "×", "α", "ρ", "Δ", "Σ", "～", "—"})
        EXPECT_TRUE(characters.contains(QString::fromUtf8(sign).toUcs4().first())) << sign;

    // Each character alone in a 20 mm box, as the book draws it, plain and bold, 10 dots a mm.
    QString blank;
    for (const char32_t c : characters)
        for (const bool bold : {false, true}) {
            CReportPage page;
            page.size = QSizeF(20, 20);
            CReportPage::SItem item;
            item.rect = QRectF(0, 0, 20, 20);
            item.lineHeight = 10;
            item.font.bold = bold;
            item.lines << QString::fromUcs4(&c, 1);
            page.items << item;
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            CReportPainter::PaintPage(painter, page, 10);
            painter.end();
            int ink = 0;
            for (int y = 0; y < image.height() && ink == 0; ++y)
                for (int x = 0; x < image.width() && ink == 0; ++x)
                    ink += qGray(image.pixel(x, y)) < 160;
            if (ink == 0 && !blank.endsWith(QString::fromUcs4(&c, 1)))
                blank += QString::fromUcs4(&c, 1);
        }
    EXPECT_TRUE(blank.isEmpty()) << "drawn without ink: " << blank.toStdString();
}

// Values no building can have, each of which the demonstration's book was once calculated with
// without a word: the tool ends non-zero naming each, and the book says it is incomplete.
TEST_F(BookToolTest, EveryValueNoBuildingCanHaveIsRefusedNamingIt)
{
    const QString lobby = QStringLiteral("工程~示例办公楼~一层~大堂");
    const struct
    {
        const char* sql;
        QString named;
    } cases[] = {
        {"update OutsideWindow_Lib set g = 1000", QStringLiteral("外窗1：外窗构造“%1”的构造修正系数/太阳得热系数的值“1000”无效")},
        {"update OutsideWindow_Lib set Inside_Sunshade = 1000", QStringLiteral("外窗1：外窗构造“%1”的内遮阳系数的值“1000”无效")},
        {"update OutsideWindow_Lib set Outside_Sunshade = 1000", QStringLiteral("外窗1：外窗构造“%1”的外遮阳系数的值“1000”无效")},
        {"update Room set InputTypeofPeopleDensity = 0, PeopleDensity = 1e9", lobby + QStringLiteral("：人员密度的值“1000000000”无效")},
        {"update Room set InputTypeofPeopleDensity = 1, PeopleDensity = 1e-9",
         lobby + QStringLiteral("：人员密度的值“1e-09”无效，人均面积不能小于0.1m²")},
        {"update Room set OutsideAirSupply = 1e9", lobby + QStringLiteral("：新风量的值“1000000000”无效")},
        {"update ElectronicEquipment set PowerDensity = 1e8", QStringLiteral("电子设备1：功率密度的值“100000000”无效")},
        {"update Room set InputTypeofPeopleDensity = 2, PeopleDensity = 10000",
         lobby + QStringLiteral("：人员密度的值“10000”无效，54m²的房间每平方米不能多于10人")},
        {"update OutsideWall set IsLWInputArea = 1, Area = 1e6", lobby + QStringLiteral("~外墙1：面积的值“1000000”无效")},
        {"update OutsideWall_Lib set K_S = 1000", lobby + QStringLiteral("~外墙1：外墙构造“%1”的夏季传热系数K的值“1000”无效")},
        {"update OutsideWindow set IsLWInputArea = 0, Length = 10, Height = 3.3, Quantity = 1",
         lobby + QStringLiteral("~外墙1：门窗面积之和的值“33”无效，大于外墙1的面积29.7m²")},
        {"update OutsideWindow set Quantity = 0.5", QStringLiteral("外窗1：数量的值“0.5”无效")},
        {"update Room set SummerACTemperature = 80", lobby + QStringLiteral("：夏季空调设计温度的值“80”无效")},
        {"update Initialization set I_Value = '-100' where I_Name = 'ACLoadPlusPercent'",
         QStringLiteral("初始化参数：空调负荷附加百分比的值“-100”无效")},
        {"update Room set Height = 0", lobby + QStringLiteral("：高度的值“0”无效，房间高度应不小于1m")},
        {"update Room set IsLWInputArea = 1, Area = 1e-9", lobby + QStringLiteral("：面积的值“1e-09”无效，房间面积应不小于0.5m²")},
        {"update WeatherParameter set SummerAirConditioningDesignWetbulbTemperature = "
         "SummerAirConditioningDesignDrybulbTemperature + 10",
         QStringLiteral("气象参数：夏季空调室外湿球温度的值“43.5”无效，湿球温度不能高于干球温度33.5℃")},
        {"update WeatherParameter set SummerBarometric = 1", QStringLiteral("气象参数：夏季大气压的值“1”无效")},
        {"update Infiltration set n_data = 1000", QStringLiteral("空气渗透1：换气次数的值“1000”无效")},
        {"update People set PeopleClassifyCoeffient = 1000", QStringLiteral("人员1：群体系数的值“1000”无效")},
        {"update OutsideWall set material_id = 999",
         lobby + QStringLiteral("~外墙1：外墙构造的值“ID:999”无效，构造库中没有这条记录，请重新指定构造")},
    };
    const QString pristine = m_dir.filePath(QStringLiteral("pristine.VLZ"));
    ASSERT_TRUE(QFile::copy(m_project, pristine));
    const QString window = QString::fromUtf8(RunTool(QStringLiteral("sqlite3"),
                                                     {pristine, QStringLiteral("select Name from OutsideWindow_Lib where ID = "
                                                                              "(select min(material_id) from OutsideWindow)")}))
                               .trimmed();
    const QString wall = QString::fromUtf8(RunTool(QStringLiteral("sqlite3"),
                                                   {pristine, QStringLiteral("select Name from OutsideWall_Lib where ID = "
                                                                            "(select min(material_id) from OutsideWall)")}))
                             .trimmed();
    const QString book = m_dir.filePath(QStringLiteral("limits.txt"));
    for (const auto& c : cases) {
        const QString named = c.named.contains(QStringLiteral("%1"))
                                  ? c.named.arg(c.named.contains(QStringLiteral("外墙构造")) ? wall : window)
                                  : c.named;
        SCOPED_TRACE(named.toStdString());
        QFile::remove(m_project);
        ASSERT_TRUE(QFile::copy(pristine, m_project));
        QFile(m_project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Sql(QString::fromUtf8(c.sql));
        QString errors;
        EXPECT_EQ(Run({m_project, book, QStringLiteral("--type"), QStringLiteral("3")}, &errors), 1);
        EXPECT_TRUE(errors.contains(QStringLiteral("错误：")) && errors.contains(named)) << errors.toStdString();
        QFile text(book);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains(QStringLiteral("计算未完成：")));
    }
}
