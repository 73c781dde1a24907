/*
 * Checks how a year of hourly weather text is imported, exported, removed, read in bulk from a
 * folder and loaded into the arrays of the calculation. The tests script their dialogs through the
 * fixture's Dialogs(): answers are queued first, then the call runs, then the recorded file
 * dialogs and message boxes are compared. Most inputs derive from one synthetic year of 8760
 * lines, cut or with a line replaced, so a refusal can be traced to one defect. Text taken in by
 * CHourlyWeatherFile is handed on as HourlyBlob, which Load8760hData turns into HourlyData and
 * DailyMeanDryBulb.
 */
#include "tests/climate/WeatherFixture.h"

#include "climate/CHourlyWeatherFile.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/Exception.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CFileVariants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// GoogleTest builds a new fixture object for each test, so the recorded dialogs and m_weather
// carry over between the cases of a loop but not between tests. Loops therefore have to clear or
// reset what they check.
class HourlyWeatherFileTest : public WeatherFixture
{
protected:
    // The first n lines of the synthetic year.
    static QByteArray FirstLines(const QByteArray& text, int n)
    {
        int end = 0;
        // Each pass moves end just past the next line end, so n = 0 gives an empty text. The text
        // must hold at least n line ends: a search that finds none returns -1, which puts end back
        // to 0 and restarts at the beginning.
        for (int i = 0; i < n; ++i)
            end = text.indexOf('\n', end) + 1;
        return text.left(end);
    }
    static QByteArray ReplaceLine(QByteArray text, int line, const QByteArray& replacement)
    {
        const QByteArray head = FirstLines(text, line - 1);
        const int next = text.indexOf('\n', head.size()) + 1;
        return head + replacement + text.mid(next);
    }
    QString LastMessage() const
    {
        auto& boxes = const_cast<HourlyWeatherFileTest*>(this)->Dialogs().MessageBoxes;
        // With no box recorded this gives an empty string, so it can be streamed into a failure
        // text even when the missing box is the failure.
        return boxes.isEmpty() ? QString() : boxes.last().message;
    }

    const SSyntheticYear m_year = MakeSyntheticYear();
};

TEST_F(HourlyWeatherFileTest, AYearImportsExportsUnchangedAndGivesItsOwnDailyMeans)
{
    const QString source = WriteFile(QStringLiteral("上海_徐家汇.qsw"), m_year.Text);
    CHourlyWeatherFile hourly;
    Dialogs().FileAnswers = {source};
    ASSERT_TRUE(hourly.Import());
    EXPECT_EQ(hourly.Data, m_year.Text);
    EXPECT_EQ(hourly.Name, QStringLiteral("上海_徐家汇.qsw"));
    EXPECT_EQ(hourly.SizeText(), QStringLiteral("大小:%1字节").arg(m_year.Text.size()));
    ASSERT_EQ(Dialogs().FileDialogs.size(), 1);
    EXPECT_FALSE(Dialogs().FileDialogs[0].save);
    EXPECT_EQ(Dialogs().FileDialogs[0].filter, QStringLiteral("8760h逐时气象文件(*.qsw *.epw)"));

    // Exported under a name without the suffix, it gets one; with the suffix in any case, none.
    const QString bare = m_temp.filePath(QStringLiteral("out"));
    const QString upper = m_temp.filePath(QStringLiteral("OUT2.QSW"));
    WriteFile(QStringLiteral("OUT2.QSW"), "an older file, replaced after the question naming it");
    // The answers are used up in order, one per file dialog: the first export gets the bare name,
    // the second the name that already has a suffix and an existing file.
    Dialogs().FileAnswers = {bare, upper};
    ASSERT_TRUE(hourly.Export());
    ASSERT_TRUE(hourly.Export());
    // Two exports but one question, because out.qsw did not exist yet. The question is expected to
    // carry the full path.
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("文件已经存在，是否覆盖?\n") + upper);
    // The overwrite question has to go, since the load further down is checked by finding no
    // message box at all.
    Dialogs().MessageBoxes.clear();
    // The list of file dialogs runs on through the test: index 0 was the import, 1 is the first
    // export.
    EXPECT_TRUE(Dialogs().FileDialogs[1].save);
    EXPECT_TRUE(Dialogs().FileDialogs[1].proposed.isEmpty());
    EXPECT_EQ(ReadFile(bare + QStringLiteral(".qsw")), m_year.Text);
    EXPECT_EQ(ReadFile(upper), m_year.Text);
    EXPECT_FALSE(QFileInfo::exists(upper + QStringLiteral(".qsw")));

    // The exported file reaches the calculation as the year it was made from.
    CHourlyWeatherFile again;
    Dialogs().FileAnswers = {bare + QStringLiteral(".qsw")};
    ASSERT_TRUE(again.Import());
    m_weather.HourlyBlob = again.Data;
    m_weather.Load8760hData();
    ASSERT_EQ(m_weather.HourlyDataLoaded, 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << LastMessage().toStdString();
    for (int d = 0; d < 365; ++d)
        ASSERT_NEAR(m_weather.DailyMeanDryBulb[d], m_year.DailyMeanDryBulb[d], 1e-4) << "day " << d;
    // 1 March (day 59) at 13:00, and the last hour of the year, as written.
    EXPECT_FLOAT_EQ(m_weather.HourlyData[24 * 59 + 13][0], 3);
    // Rows count hours from 0: January and February give 31 + 28 = 59 days, so 1 March at 13:00 is
    // row 24 * 59 + 13 = 1429. The columns follow the fields of a text line: month, day, hour, dry
    // bulb, wet bulb, irradiance.
    EXPECT_FLOAT_EQ(m_weather.HourlyData[24 * 59 + 13][1], 1);
    EXPECT_FLOAT_EQ(m_weather.HourlyData[24 * 59 + 13][2], 13);
    EXPECT_FLOAT_EQ(m_weather.HourlyData[8759][2], 23);
    EXPECT_FLOAT_EQ(m_weather.HourlyData[24 * 59 + 13][3] - m_weather.HourlyData[24 * 59 + 13][4], 3);
    EXPECT_NEAR(m_weather.HourlyData[24 * 59 + 12][5], 800, 1e-3);

    // Computed once: a second call reads nothing again.
    m_weather.HourlyBlob = "changed";
    // The blob is now no valid year. A second read would raise a message box and zero the daily
    // means, so the two checks below would both notice it.
    m_weather.Load8760hData();
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_NEAR(m_weather.DailyMeanDryBulb[200], m_year.DailyMeanDryBulb[200], 1e-4);
}

TEST_F(HourlyWeatherFileTest, ANonYearIsRefusedWithTheReason)
{
    const struct
    {
        const char* name;
        QByteArray text;
        // A part of the expected message, not the whole. An empty reason marks a file that must be
        // accepted, as with a missing final line end or blank lines after the last hour.
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "只有0行逐时数据，全年应有8760行"},
        {"one hour short", FirstLines(m_year.Text, 8759), "只有8759行逐时数据"},
        {"no line end at the last hour", m_year.Text.left(m_year.Text.size() - 2), ""},
        {"a word for a number", ReplaceLine(m_year.Text, 300, "1 13 11 abc 1.0 0\r\n"), "第300行有误"},
        {"five fields", ReplaceLine(m_year.Text, 8760, "12 31 23 1.0 0.5\r\n"), "第8760行有误"},
        {"an empty line", ReplaceLine(m_year.Text, 2, "\r\n"), "第2行有误"},
        {"not a number at all", ReplaceLine(m_year.Text, 1, "1 1 0 nan 1 0\n"), "第1行有误"},
        {"two years", m_year.Text + m_year.Text, "第8761行有误：全年只有8760小时"},
        {"month 13", ReplaceLine(m_year.Text, 745, "13 1 0 5.0 2.0 0\r\n"),
         "第745行有误：该行应为2月1日0时的数据"},
        {"hour 24 for 23", ReplaceLine(m_year.Text, 24, "1 1 24 5.0 2.0 0\r\n"),
         "第24行有误：该行应为1月1日23时"},
        {"dry bulb -999", ReplaceLine(m_year.Text, 4000, "6 16 15 -999 -999 0\r\n"),
         "第4000行有误：干球温度应在-90℃至60℃之间"},
        {"wet bulb -999", ReplaceLine(m_year.Text, 5000, "7 28 7 25.5 -999 150\r\n"),
         "第5000行有误：湿球温度应不低于-90℃，且不高于干球温度"},
        {"wet bulb above dry bulb", ReplaceLine(m_year.Text, 5001, "7 28 8 25.5 27 150\r\n"),
         "第5001行有误：湿球"},
        {"irradiance above the sun's", ReplaceLine(m_year.Text, 5002, "7 28 9 25.5 20 1600\r\n"),
         "第5002行有误：水平面总辐射应在0至1500W/m²之间"},
        {"blank lines after the year", m_year.Text + "\r\n\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHourlyWeatherFile hourly;
        // Marker values: a refused import must leave both the data and the name as they were.
        hourly.Data = "kept";
        hourly.Name = QStringLiteral("kept.qsw");
        Dialogs().MessageBoxes.clear();
        Dialogs().FileAnswers = {WriteFile(QStringLiteral("case.qsw"), c.text)};
        const bool whole = QByteArray(c.reason).isEmpty();
        EXPECT_EQ(hourly.Import(), whole);
        if (whole) {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            // The checks from here on are for refused texts, so an accepted one ends its case
            // here.
            continue;
        }
        EXPECT_EQ(hourly.Data, QByteArray("kept"));
        EXPECT_EQ(hourly.Name, QStringLiteral("kept.qsw"));
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("注意"));
        EXPECT_TRUE(LastMessage().contains(QString::fromUtf8(c.reason))) << LastMessage().toStdString();

        // The same data stored as a location's hourly data never pass for a year either.
        m_weather.HourlyBlob = c.text;
        m_weather.RIZARIR_WeatherName = QStringLiteral("case.qsw");
        // m_weather is shared by the cases. A flag left at 1 would make the load return without
        // reading the new blob.
        m_weather.HourlyDataLoaded = 0;
        // Planted values, which show that a refused load zeroes the arrays instead of leaving an
        // earlier location's numbers in them.
        m_weather.HourlyData[100][3] = 55;
        m_weather.DailyMeanDryBulb[3] = 55;
        m_weather.Load8760hData();
        EXPECT_EQ(m_weather.HourlyDataLoaded, 0);
        EXPECT_EQ(m_weather.HourlyData[0][3], 0);
        EXPECT_EQ(m_weather.HourlyData[100][3], 0);
        EXPECT_EQ(m_weather.DailyMeanDryBulb[3], 0);
        // An empty blob is left out because the load reports it as missing weather data, not with
        // the line count the import gives.
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(LastMessage().contains(QString::fromUtf8(c.reason))) << LastMessage().toStdString();
        }
    }
    // A FIFO or a device hung the import or grew without end; it is refused with the cause.
    for (const FileVariants::SMaker& maker : FileVariants::NonRegularFiles()) {
        SCOPED_TRACE(maker.what);
        // The description becomes the file name, and a slash in it would otherwise name a
        // subfolder.
        const QString path = m_temp.filePath(QString::fromLatin1(maker.what).replace('/', '_') + ".qsw");
        ASSERT_TRUE(maker.make(path));
        CHourlyWeatherFile hourly;
        hourly.Data = "kept";
        Dialogs().FileAnswers = {path};
        try {
            hourly.Import();
            ADD_FAILURE() << "imported";
        } catch (const Exception& e) {
            // Bad content ends in a message box and false, but a file that cannot be read at all
            // ends in an exception that names the path.
            EXPECT_EQ(e.Message(), QStringLiteral("不能读取文件%1\n不是普通文件（设备、管道或套接字），不能读取").arg(path));
        }
        EXPECT_EQ(hourly.Data, QByteArray("kept"));
    }
    // Cancelling the choice changes nothing and says nothing.
    CHourlyWeatherFile hourly;
    Dialogs().MessageBoxes.clear();
    // A null string stands for a cancelled file dialog.
    Dialogs().FileAnswers = {QString()};
    EXPECT_FALSE(hourly.Import());
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
}

TEST_F(HourlyWeatherFileTest, ExportAndRemoveNeedDataAndRemoveAsksNamingTheYear)
{
    // Data of fewer than two bytes count as no data, so "1" is refused just like an empty text,
    // while "12" below is enough.
    for (const QByteArray& data : {QByteArray(), QByteArray("1")}) {
        CHourlyWeatherFile hourly;
        hourly.Data = data;
        EXPECT_FALSE(hourly.Export());
    }
    // The refusal comes before the user is asked for a file name.
    EXPECT_TRUE(Dialogs().FileDialogs.isEmpty());

    CHourlyWeatherFile hourly;
    hourly.Data = "12";
    Dialogs().FileAnswers = {QString()};
    EXPECT_FALSE(hourly.Export());
    EXPECT_EQ(Dialogs().FileDialogs.size(), 1);

    Dialogs().FileAnswers = {m_temp.filePath(QStringLiteral("missing/folder/x"))};
    EXPECT_THROW(hourly.Export(), Exception);

    // A year goes only after "删除" to the question naming the city and the year's file; the
    // keeping answer is the one Enter takes.
    hourly.Name = QStringLiteral("a.qsw");
    Dialogs().MessageBoxes.clear();
    // Taken in order by the two removals: 7 keeps the year, 6 deletes it.
    Dialogs().MessageBoxAnswers = {7, 6};
    EXPECT_FALSE(hourly.Remove(QStringLiteral("塘沽")));
    EXPECT_EQ(hourly.Data, QByteArray("12"));
    EXPECT_EQ(hourly.Name, QStringLiteral("a.qsw"));
    EXPECT_TRUE(hourly.Remove(QStringLiteral("塘沽")));
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("删除逐时气象数据"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("确实要删除城市“塘沽”的8760h逐时气象数据“a.qsw”（2字节）吗？"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
    EXPECT_TRUE(hourly.Data.isEmpty());
    EXPECT_TRUE(hourly.Name.isEmpty());
    EXPECT_EQ(hourly.SizeText(), QStringLiteral("大小:0字节"));
    EXPECT_FALSE(hourly.Remove(QStringLiteral("塘沽")));
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 2) << "nothing to delete, nothing asked";
}

TEST_F(HourlyWeatherFileTest, WithoutHourlyDataOrTemporaryFileTheUserIsTold)
{
    m_weather.HourlyBlob.clear();
    // A failed load leaves HourlyDataLoaded at 0, so the second call tries again and tells the
    // user again.
    for (int call = 1; call <= 2; ++call) {
        m_weather.Load8760hData();
        ASSERT_EQ(Dialogs().MessageBoxes.size(), call);
        EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("注意"));
        EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("缺少全年气象参数"));
        EXPECT_EQ(Dialogs().MessageBoxes.last().style, 6);
        EXPECT_EQ(Dialogs().MessageBoxes.last().icon, 0);
        EXPECT_EQ(m_weather.HourlyDataLoaded, 0);
    }

    // A temporary folder that cannot take the file (a file in its place: tests may run as root).
    const QString missing = WriteFile(QStringLiteral("not_a_folder"), "x");
    // Qt takes its temporary path from TMPDIR on Unix. The blob set next is a full valid year, so
    // the temporary file is the one thing left that can fail.
    qputenv("TMPDIR", missing.toLocal8Bit());
    m_weather.HourlyBlob = m_year.Text;
    m_weather.Load8760hData();
    EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("sorry"));
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("不能在临时文件夹%1中写入临时文件\n").arg(missing)))
        << LastMessage().toStdString();
    EXPECT_EQ(Dialogs().MessageBoxes.last().icon, 2);
    EXPECT_EQ(m_weather.HourlyDataLoaded, 0);
    EXPECT_EQ(m_weather.HourlyData[5000][3], 0);
}

// The library reads the hourly data from a file: one under a name of this run alone, in the
// program's private temporary folder, gone after the read. What another user or a second running
// program has under the former fixed name "WeatherFile.qsw" (here a folder, which cannot be
// removed) neither blocks the read nor is touched.
TEST_F(HourlyWeatherFileTest, TheHourlyDataPassThroughAPrivateFileRemovedAfterUse)
{
    const QString tmp = m_temp.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp + QStringLiteral("/WeatherFile.qsw/inside")));
    qputenv("TMPDIR", tmp.toLocal8Bit());
    // Beside the former name only the program's own folder, and nothing left in it.
    const auto leftBehind = [&] {
        QStringList entries = QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& entry : QDir(tmp).entryList({QStringLiteral("didivov-*")}, QDir::Dirs))
            if (tmp + '/' + entry == CPrivateTempFolder::Path()) {
                // The program's own folder is replaced by its contents: empty, it vanishes from
                // the list, while a forgotten file would show up as an extra entry. Another folder
                // with the same prefix stays listed and fails the comparison.
                entries.removeOne(entry);
                entries << QDir(tmp + '/' + entry)
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            }
        return entries;
    };
    m_weather.HourlyBlob = m_year.Text;
    m_weather.Load8760hData();
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << LastMessage().toStdString();
    ASSERT_EQ(m_weather.HourlyDataLoaded, 1);
    EXPECT_NEAR(m_weather.DailyMeanDryBulb[100], m_year.DailyMeanDryBulb[100], 1e-4);
    EXPECT_EQ(leftBehind(), QStringList{QStringLiteral("WeatherFile.qsw")});
    EXPECT_TRUE(QFileInfo(tmp + QStringLiteral("/WeatherFile.qsw/inside")).isDir());

    // A refused year leaves nothing behind either.
    m_weather.HourlyBlob = FirstLines(m_year.Text, 10);
    // The successful load above set the flag to 1. Without this reset the next call would return
    // at once and the refused year would never be tried.
    m_weather.HourlyDataLoaded = 0;
    m_weather.Load8760hData();
    EXPECT_EQ(m_weather.HourlyDataLoaded, 0);
    EXPECT_EQ(leftBehind(), QStringList{QStringLiteral("WeatherFile.qsw")});
}

TEST_F(HourlyWeatherFileTest, AFolderFillsTheLibraryRowsItsFileNamesName)
{
    const QString folder = m_temp.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    const auto put = [&](const QString& name, const QByteArray& text) {
        QFile file(folder + '/' + name);
        // A failed ASSERT returns from this lambda alone, and the test itself goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    QByteArray shanghai = m_year.Text;
    // Makes a second year of the same length that differs in the lines ending in 99, so contents
    // stored in the wrong row would be noticed.
    shanghai.replace("99\r\n", "98\r\n");
    put(QStringLiteral("any_北京_北京.qsw"), m_year.Text);
    put(QStringLiteral("北京_北京.qsw"), "never read");
    put(QStringLiteral("a_上海_上海徐家汇.d.qsw"), shanghai);
    put(QStringLiteral("x_天津_天津.qsw"), FirstLines(m_year.Text, 10));
    put(QStringLiteral("x_河北_石家庄.qsw"), m_year.Text + m_year.Text);
    put(QStringLiteral("x_重庆_重庆.txt"), m_year.Text);
    put(QStringLiteral("sub/x_重庆_重庆.qsw"), m_year.Text);
    put(QStringLiteral("x_无此_城市.qsw"), m_year.Text);
    // 重庆 and 天津 each get a second file that cannot be read, so neither row may be filled by any of
    // its candidates.
    ASSERT_TRUE(FileVariants::NonRegularFiles()[0].make(folder + QStringLiteral("/y_重庆_重庆.qsw")));
    ASSERT_TRUE(FileVariants::NonRegularFiles()[1].make(folder + QStringLiteral("/z_天津_天津.qsw")));

    // The result counts the rows filled, here 北京 and 上海. Files that are refused do not stop the
    // others.
    EXPECT_EQ(CHourlyWeatherFile::ImportFolder(folder, m_sysParam.WeatherData), 2);

    CDbQuery query(m_sysParam.ADOConnection2);
    // Reads a row back from the database, so the checks see what was stored and not what the
    // import holds in memory.
    const auto blob = [&](int id) {
        OpenQueryGuarded(query,
                         CSQLStatement("select RIZARIR_WeatherData, RIZARIR_WeatherName from WeatherData "
                                       "where ID = ?",
                                       {id}));
        return std::make_pair(query.Field(0).toByteArray(), query.Field(1).toString());
    };
    EXPECT_EQ(blob(1), std::make_pair(m_year.Text, QStringLiteral("any_北京_北京.qsw")));
    EXPECT_EQ(blob(68), std::make_pair(shanghai, QStringLiteral("a_上海_上海徐家汇.d.qsw")));
    EXPECT_TRUE(blob(2).first.isEmpty());   // 天津: ten hours only
    EXPECT_TRUE(blob(4).first.isEmpty());   // 石家庄: two years
    EXPECT_TRUE(blob(195).first.isEmpty()); // 重庆: wrong suffix, or in a subfolder
    // All refusals of one folder are gathered in a single box, each with its file name and reason.
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("x_天津_天津.qsw")));
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("只有10行")));
    EXPECT_TRUE(
        Dialogs().MessageBoxes[0].message.contains(QStringLiteral("x_河北_石家庄.qsw：第8761行有误")));
    // A FIFO and a link to /dev/zero of a location's name are named, not read.
    for (const char* name : {"y_重庆_重庆.qsw", "z_天津_天津.qsw"})
        EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(
            QStringLiteral("%1：不能读取文件%2/%1：不是普通文件").arg(QString::fromUtf8(name), folder)))
            << Dialogs().MessageBoxes[0].message.toStdString();
}

// An export of a few bytes stays in the write buffer until the commit: when the disk then takes no
// more, the file chosen keeps what it held and the user reads why.
TEST_F(HourlyWeatherFileTest, AFailedWriteKeepsTheOldFileAndNamesTheCause)
{
    const QString target = WriteFile(QStringLiteral("old.qsw"), "an older year");
    CHourlyWeatherFile hourly;
    // One day is enough here, since the export does not ask for a whole year.
    hourly.Data = FirstLines(m_year.Text, 24);
    Dialogs().FileAnswers = {target};
    try {
        // The limit lasts for the try block: it is destroyed before the handler runs, and so
        // before the old file is read back.
        CFileSizeLimit full;
        hourly.Export();
        ADD_FAILURE() << "the export said it was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("不能写入文件%1\n文件超过了系统允许的大小").arg(target));
    }
    EXPECT_EQ(ReadFile(target), "an older year");
}
} // namespace
