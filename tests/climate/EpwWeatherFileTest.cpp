// EnergyPlus weather files taken as the annual hourly weather: the year they convert to, the wet
// bulb from dew point or humidity, a leap year, damaged files and a place far from the station.
#include "tests/climate/WeatherFixture.h"

#include "climate/CEpwWeatherFile.h"
#include "climate/CHourlyWeatherFile.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/Exception.h"
#include "tests/support/CEpwFixture.h"
#include "tests/support/CFileVariants.h"
#include "tests/support/TextBytes.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {
constexpr int kHeader = 8;

// The ".qsw" text as rows of numbers.
std::vector<std::vector<double>> Rows(const QByteArray& qsw)
{
    std::vector<std::vector<double>> rows;
    for (const QByteArray& line : qsw.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        std::vector<double> row;
        for (const QByteArray& field : line.simplified().split(' '))
            row.push_back(field.toDouble());
        rows.push_back(row);
    }
    return rows;
}

// Line n (from 1) of the file with field i replaced.
void SetField(QList<QByteArray>& lines, int n, int field, const QByteArray& value)
{
    QList<QByteArray> fields = lines[n - 1].split(',');
    fields[field] = value;
    lines[n - 1] = fields.join(',');
}

// Each hour's values taken from the hour so many later (fields 6 on), in the months given: the clock
// of a station 8 hours east of Greenwich stamped in universal time, a clock an hour off, summer time.
QList<QByteArray> Shifted(QList<QByteArray> lines, int hours, int firstMonth = 1, int lastMonth = 12)
{
    const QList<QByteArray> from = lines;
    for (int r = 0; r < 8760; ++r) {
        QList<QByteArray> fields = lines[kHeader + r].split(',');
        if (fields[1].toInt() < firstMonth || fields[1].toInt() > lastMonth)
            continue;
        const QList<QByteArray> later = from[kHeader + (r + hours + 8760) % 8760].split(',');
        for (int f = 6; f < fields.size(); ++f)
            fields[f] = later[f];
        lines[kHeader + r] = fields.join(',');
    }
    return lines;
}

// The radiation of every EPW hour after fromHour up to toHour (hour h ends at h:00) cut to a share,
// in whole Wh/m² as the files hold it, in the months given, on the days chosen (all by default).
QList<QByteArray> Clouded(QList<QByteArray> lines, double share, int fromHour, int toHour, int firstMonth, int lastMonth,
                          const std::function<bool(int dayOfYear)>& day = {})
{
    for (int n = kHeader + 1; n <= lines.size(); ++n) {
        const QList<QByteArray> fields = lines[n - 1].split(',');
        const int month = fields[1].toInt(), hour = fields[3].toInt();
        if (month >= firstMonth && month <= lastMonth && hour > fromHour && hour <= toHour &&
            (!day || day(QDate(2001, month, fields[2].toInt()).dayOfYear())))
            SetField(lines, n, 13, QByteArray::number(std::round(fields[13].toDouble() * share)));
    }
    return lines;
}

class EpwWeatherFileTest : public WeatherFixture
{
protected:
    QString LastMessage()
    {
        return Dialogs().MessageBoxes.isEmpty() ? QString() : Dialogs().MessageBoxes.last().message;
    }
};

TEST_F(EpwWeatherFileTest, AYearBecomesTheHourlyYearWithItsWetBulb)
{
    for (const CEpwFixture::SStation* station : {&CEpwFixture::Beijing, &CEpwFixture::Guangzhou, &CEpwFixture::Harbin}) {
        SCOPED_TRACE(station->City);
        const CEpwFixture fixture(*station);
        CEpwWeatherFile file;
        ASSERT_EQ(file.Read(fixture.Text()), QString());
        EXPECT_EQ(file.City, QString::fromLatin1(station->City));
        EXPECT_EQ(file.Country, QStringLiteral("CHN"));
        EXPECT_DOUBLE_EQ(file.Latitude, station->Latitude);
        EXPECT_DOUBLE_EQ(file.Longitude, station->Longitude);

        const auto rows = Rows(file.QswText);
        ASSERT_EQ(rows.size(), 8760u);
        for (int r = 0; r < 8760; ++r) {
            const int day = r / 24, hour = r % 24;
            ASSERT_EQ(rows[r].size(), 6u) << r;
            ASSERT_EQ(rows[r][2], hour) << r;
            ASSERT_NEAR(rows[r][3], fixture.Year.DryBulb[day][hour], 0.005) << r;
            // The wet bulb the dew point was made from, at the station's pressure.
            ASSERT_TRUE(CEpwFixture::SameWetBulb(rows[r][3], fixture.Year.WetBulb[day][hour], rows[r][4],
                                                 station->Pressure, 0.05))
                << r << ": " << rows[r][4] << " for " << fixture.Year.WetBulb[day][hour];
            ASSERT_NEAR(rows[r][5], fixture.Global(day, hour), 0.05) << r;
        }
        // 1 March 0:00 follows 28 February 23:00.
        EXPECT_EQ(rows[59 * 24][0], 3);
        EXPECT_EQ(rows[59 * 24][1], 1);
        // What is stored reads as a year through the hourly reader itself.
        m_weather.HourlyBlob = file.QswText;
        m_weather.HourlyDataLoaded = 0;
        m_weather.Load8760hData();
        EXPECT_EQ(m_weather.HourlyDataLoaded, 1) << LastMessage().toStdString();
    }
}

// A Chinese station's file in any code another program may write it in: the place's names read as
// written (学校 in GBK is no "ѧУ"), and the year is the same.
TEST_F(EpwWeatherFileTest, TheHeaderIsReadInTheFilesCode)
{
    QList<QByteArray> lines = CEpwFixture(CEpwFixture::Guangzhou).Lines();
    SetField(lines, 1, 1, QStringLiteral("学校").toUtf8());
    SetField(lines, 1, 2, QStringLiteral("广东").toUtf8());
    const QString text = QString::fromUtf8(CEpwFixture::Join(lines));
    CEpwWeatherFile plain;
    ASSERT_EQ(plain.Read(TextBytes::Of(text, TextBytes::Code::Utf8Marked)), QString());
    for (const TextBytes::SCode& code : TextBytes::AllCodes()) {
        SCOPED_TRACE(code.name);
        CEpwWeatherFile file;
        ASSERT_EQ(file.Read(TextBytes::Of(text, code.code)), QString());
        EXPECT_EQ(file.City, QStringLiteral("学校"));
        EXPECT_EQ(file.Region, QStringLiteral("广东"));
        EXPECT_EQ(file.QswText, plain.QswText);
    }
}

// A place named in Latin letters in UTF-8 (two bytes each, which GBK reads as Chinese inside the
// words) reads as written, so does one in GBK beside them; where a name could be read otherwise
// too, the file says which reading it took, and the question about a place far from the station
// says it.
TEST_F(EpwWeatherFileTest, LatinPlaceNamesReadAsWrittenAndTheReadingIsSaid)
{
    const struct
    {
        const char* what;
        QByteArray city, country;
        QString readCity, readCountry;
        const char* note;
    } cases[] = {
        {"UTF-8", QStringLiteral("São Paulo").toUtf8(), QStringLiteral("Brésil").toUtf8(), QStringLiteral("São Paulo"),
         QStringLiteral("Brésil"),
         "文件的文字按UTF-8编码读取，其中“São Paulo”按GBK编码则读作“S茫o Paulo”，“Brésil”按GBK编码则读作“Br茅sil”。"},
        {"UTF-8 beside GBK", QStringLiteral("Zürich").toUtf8(), CGbkCodec::ToGbk(QStringLiteral("瑞士")),
         QStringLiteral("Zürich"), QStringLiteral("瑞士"), "文件的文字按GBK编码读取，其中“Zürich”按UTF-8编码读取（按GBK编码则读作“Z眉rich”）。"},
        {"GBK", CGbkCodec::ToGbk(QStringLiteral("学校")), CGbkCodec::ToGbk(QStringLiteral("中国")), QStringLiteral("学校"),
         QStringLiteral("中国"), nullptr},
    };
    const QString path = WriteFile(QStringLiteral("far.epw"), QByteArray());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> lines = CEpwFixture(CEpwFixture::Guangzhou).Lines();
        SetField(lines, 1, 1, c.city);
        SetField(lines, 1, 3, c.country);
        CEpwWeatherFile file;
        ASSERT_EQ(file.Read(CEpwFixture::Join(lines)), QString());
        EXPECT_EQ(file.City, c.readCity);
        EXPECT_EQ(file.Country, c.readCountry);
        EXPECT_EQ(file.ReadingNote, c.note ? QString::fromUtf8(c.note) : QString());

        WriteFile(QStringLiteral("far.epw"), CEpwFixture::Join(lines));
        CHourlyWeatherFile hourly;
        const CHourlyWeatherFile::SStation station{QStringLiteral("北京"), 39.93, 116.28};
        Dialogs().MessageBoxes.clear();
        Dialogs().MessageBoxAnswers = {7};
        Dialogs().FileAnswers = {path};
        EXPECT_FALSE(hourly.Import(&station));
        EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("文件far.epw的地点%1, Guangdong, %2（").arg(c.readCity, c.readCountry)))
            << LastMessage().toStdString();
        EXPECT_EQ(LastMessage().contains(QString::fromUtf8(c.note ? c.note : "\x01")), c.note != nullptr) << LastMessage().toStdString();
    }
}

// A place in any alphabet GBK reads as Chinese, or with a unit's sign, in UTF-8 reads as written:
// three names to a file, as its city, region and country.
TEST_F(EpwWeatherFileTest, PlaceNamesOfEveryAlphabetInUtf8ReadAsWritten)
{
    QList<QByteArray> lines = CEpwFixture(CEpwFixture::Guangzhou).Lines();
    const std::vector<QString>& names = TextBytes::OtherAlphabetNames();
    for (size_t first = 0; first < names.size(); first += 3) {
        QStringList place, named;
        for (size_t i = first; i < first + 3; ++i) {
            const QString name = names[std::min(i, names.size() - 1)];
            SetField(lines, 1, static_cast<int>(i - first) + 1, name.toUtf8());
            place << name;
            named << QStringLiteral("“%1”按GBK编码则读作“%2”").arg(name, TextBytes::GbkReadingOfUtf8(name));
        }
        SCOPED_TRACE(place.join(' ').toStdString());
        CEpwWeatherFile file;
        ASSERT_EQ(file.Read(CEpwFixture::Join(lines)), QString());
        EXPECT_EQ((QStringList{file.City, file.Region, file.Country}), place);
        named.removeDuplicates();
        EXPECT_EQ(file.ReadingNote, QStringLiteral("文件的文字按UTF-8编码读取，其中%1。").arg(named.join(QStringLiteral("，"))));
    }
}

TEST_F(EpwWeatherFileTest, ALeapYearLeavesOut29FebruaryAndMissingValuesAreMadeUp)
{
    const CEpwFixture plain(CEpwFixture::Harbin);
    CEpwFixture leap(CEpwFixture::Harbin);
    leap.LeapYear = true;
    ASSERT_EQ(leap.Lines().size(), kHeader + 8784);
    CEpwWeatherFile a, b;
    ASSERT_EQ(a.Read(plain.Text()), QString());
    ASSERT_EQ(b.Read(leap.Text()), QString());
    EXPECT_EQ(a.QswText, b.QswText);

    // Without a dew point the humidity gives the wet bulb (whole percent: within 0.2 K); without a
    // station pressure, the standard atmosphere at the station's 142 m (99.6 kPa for 99.2).
    QList<QByteArray> lines = plain.Lines();
    const int july = kHeader + 24 * 190 + 15; // 10 July 14:00
    SetField(lines, july, 7, "99.9");
    SetField(lines, july + 1, 9, "999999");
    CEpwWeatherFile made;
    ASSERT_EQ(made.Read(CEpwFixture::Join(lines)), QString());
    const auto rows = Rows(made.QswText);
    EXPECT_NEAR(rows[july - kHeader - 1][4], plain.Year.WetBulb[190][14], 0.2);
    EXPECT_NEAR(rows[july - kHeader][4], plain.Year.WetBulb[190][15], 0.05);
}

TEST_F(EpwWeatherFileTest, ADamagedOrForeignFileIsRefusedWithTheLineAndTheCause)
{
    const CEpwFixture fixture;
    const QList<QByteArray> good = fixture.Lines();
    CEpwFixture leapFixture;
    leapFixture.LeapYear = true;
    const auto changed = [&](const std::function<void(QList<QByteArray>&)>& change,
                             const QList<QByteArray>& from) {
        QList<QByteArray> lines = from;
        change(lines);
        return CEpwFixture::Join(lines);
    };
    const auto field = [&](int line, int index, const QByteArray& value) {
        return changed([=](QList<QByteArray>& lines) { SetField(lines, line, index, value); }, good);
    };
    const struct
    {
        const char* name;
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"an hourly .qsw year", CSyntheticWeatherYear().FileText(), "不是EPW气象文件：第1行应以LOCATION开头"},
        {"empty", QByteArray(), "不是EPW气象文件"},
        {"no latitude", changed([](auto& l) { l[0] = "LOCATION,Beijing,Beijing,CHN,CSWD,545110"; }, good),
         "第1行有误：LOCATION行应依次为"},
        {"a header alone", changed([](auto& l) { l = l.mid(0, 5); }, good), "文件只有5行，EPW文件应有8行表头"},
        {"two records an hour", changed([](auto& l) { l[7] = "DATA PERIODS,1,2,Data,Sunday, 1/ 1,12/31"; }, good),
         "第8行有误：每小时应只有一条记录"},
        {"a cut line", changed([](auto& l) { l[108] = l[108].left(l[108].indexOf(",0,1415")); }, good),
         "第109行有误：EPW逐时数据每行应有35个以逗号分隔的字段，该行有10个"},
        {"an hour missing", changed([](auto& l) { l.removeAt(kHeader + 500); }, good),
         "第509行有误：该行应为1月21日21时的数据"},
        {"hours swapped", changed([](auto& l) { l.swapItemsAt(kHeader + 30, kHeader + 31); }, good),
         "第39行有误：该行应为1月2日7时的数据"},
        {"a blank line", changed([](auto& l) { l[kHeader + 2000] = ""; }, good), "第2009行有误：EPW逐时数据每行"},
        {"dry bulb missing", field(kHeader + 4000, 6, "99.9"), "第4008行有误：干球温度缺测"},
        {"dry bulb a word", field(kHeader + 4001, 6, "warm"), "第4009行有误：干球温度缺测或不是数"},
        {"dry bulb 75 ℃", field(kHeader + 4002, 6, "75"), "第4010行有误：干球温度75℃超出-70℃至60℃的范围"},
        {"dew point 80 ℃", field(kHeader + 4003, 7, "80"), "第4011行有误：露点温度80℃超出"},
        {"no humidity at all", changed([](auto& l) {
             SetField(l, kHeader + 4004, 7, "99.9");
             SetField(l, kHeader + 4004, 8, "999");
         }, good),
         "第4012行有误：露点温度和相对湿度均缺测"},
        {"humidity 130 %", changed([](auto& l) {
             SetField(l, kHeader + 4005, 7, "99.9");
             SetField(l, kHeader + 4005, 8, "130");
         }, good),
         "第4013行有误：相对湿度130%超出0%至110%的范围"},
        {"pressure 20 kPa", field(kHeader + 4006, 9, "20000"), "第4014行有误：大气压力20000Pa超出"},
        {"radiation missing", field(kHeader + 4007, 13, "9999"), "第4015行有误：水平面总辐射缺测"},
        {"radiation 1600", field(kHeader + 4008, 13, "1600"), "第4016行有误：水平面总辐射1600Wh/m²超出0至1500"},
        {"an hour after the year", changed([](auto& l) { l << l.last(); }, good),
         "第8769行有误：12月31日24时之后不应再有数据"},
        {"the year cut short", changed([](auto& l) { l = l.mid(0, l.size() - 100); }, good),
         "文件只有8660小时的逐时数据，全年应有8760小时"},
        {"29 February half there",
         changed([](auto& l) { l.removeAt(kHeader + 59 * 24 + 10); }, leapFixture.Lines()),
         "第1435行有误：该行应为2月29日11时的数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEpwWeatherFile file;
        const QString problem = file.Read(c.text);
        EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.reason))) << problem.toStdString();
        EXPECT_TRUE(file.QswText.isEmpty());

        // Chosen with "...", the file is refused with its reason and the data shown stay.
        CHourlyWeatherFile hourly;
        hourly.Data = "kept";
        hourly.Name = QStringLiteral("kept.qsw");
        Dialogs().MessageBoxes.clear();
        Dialogs().FileAnswers = {WriteFile(QStringLiteral("case.epw"), c.text)};
        EXPECT_FALSE(hourly.Import());
        EXPECT_EQ(hourly.Data, QByteArray("kept"));
        EXPECT_EQ(hourly.Name, QStringLiteral("kept.qsw"));
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_TRUE(LastMessage().contains(QString::fromUtf8(c.reason))) << LastMessage().toStdString();
    }
    // The limits of every file the program reads for the user.
    for (const FileVariants::SMaker& maker : FileVariants::NonRegularFiles()) {
        SCOPED_TRACE(maker.what);
        const QString path = m_temp.filePath(QString::fromLatin1(maker.what).replace('/', '_') + ".epw");
        ASSERT_TRUE(maker.make(path));
        CHourlyWeatherFile hourly;
        Dialogs().FileAnswers = {path};
        EXPECT_THROW(hourly.Import(), Exception);
        EXPECT_TRUE(hourly.Data.isEmpty());
    }
}

// Air no wetter than saturated and radiation only while the sun is up and no more than it gives
// outside the atmosphere, by the sun's position at the station: what breaks them is refused naming
// the line, and a year whose radiation follows the sun by whole hours, all year or in some months,
// names that shift of the file's clock.
TEST_F(EpwWeatherFileTest, HoursThatCannotExistAreRefusedNamingTheLine)
{
    const CEpwFixture fixture;
    const QList<QByteArray> good = fixture.Lines();
    const auto line = [](int month, int day, int hour) {
        return kHeader + 24 * (QDate(2001, month, day).dayOfYear() - 1) + hour;
    };
    const auto changed = [&](const std::function<void(QList<QByteArray>&)>& change,
                             const CEpwFixture::SStation* station = nullptr) {
        QList<QByteArray> lines = station ? CEpwFixture(*station).Lines() : good;
        change(lines);
        return CEpwFixture::Join(lines);
    };
    const auto shifted = [&](int hours, int firstMonth = 1, int lastMonth = 12,
                             const CEpwFixture::SStation* station = nullptr) {
        return CEpwFixture::Join(Shifted(station ? CEpwFixture(*station).Lines() : good, hours, firstMonth, lastMonth));
    };
    // Each hour's radiation the mean of its own and the next hour's: stamped by the middle of the
    // hour, half an hour early.
    const QByteArray halfHourEarly = changed([](QList<QByteArray>& lines) {
        const QList<QByteArray> from = lines;
        for (int r = 0; r + 1 < 8760; ++r) {
            const double mean = (from[kHeader + r].split(',')[13].toDouble() + from[kHeader + r + 1].split(',')[13].toDouble()) / 2;
            SetField(lines, kHeader + r + 1, 13, QByteArray::number(mean, 'f', 2));
        }
    });
    const int july = line(7, 1, 1);
    const struct
    {
        const char* name;
        QByteArray text;
        const char* reason; // nullptr: taken
    } cases[] = {
        {"dew point and dry bulb swapped",
         changed([](QList<QByteArray>& lines) {
             for (int n = kHeader; n < lines.size(); ++n) {
                 QList<QByteArray> fields = lines[n].split(',');
                 fields.swapItemsAt(6, 7);
                 lines[n] = fields.join(',');
             }
         }),
         "第9行有误：露点温度-6.005℃高于干球温度-15.957℃"},
        {"dew point 0.4 K above the dry bulb, as fog and rounding give",
         changed([&](QList<QByteArray>& lines) {
             SetField(lines, july, 7, QByteArray::number(lines[july - 1].split(',')[6].toDouble() + 0.4));
         }),
         nullptr},
        {"radiation at 1 o'clock in July", changed([&](QList<QByteArray>& lines) { SetField(lines, july, 13, "300"); }),
         "第4353行有误：7月1日1时太阳在地平线以下，水平面总辐射却有300Wh/m²。"},
        {"twilight before sunrise", changed([&](QList<QByteArray>& lines) { SetField(lines, line(7, 1, 4), 13, "15"); }),
         nullptr},
        {"a year stamped in universal time", shifted(8), "偏移了8小时"},
        {"a clock two hours fast", shifted(-2), "全年的辐射都比太阳的位置晚2小时：文件的时钟看来偏移了2小时"},
        // An hour off puts no radiation in the dark: each month's clearest days show it.
        {"radiation an hour early all year", shifted(1), "全年的辐射都比太阳的位置早1小时：文件的时钟看来偏移了1小时"},
        {"a clock an hour fast", shifted(-1), "全年的辐射都比太阳的位置晚1小时"},
        {"summer time from April to September", shifted(-1, 4, 9),
         "4月至9月的辐射比太阳的位置晚1小时，其余月份与太阳相符：文件的时钟看来在这些月份偏移了（如按夏令时记录）"},
        // Clouds that take September's first hour of light every day leave its clearest days showing
        // the shift: September is named with the others.
        {"summer time from April to September, September's dawns clouded", changed([](QList<QByteArray>& lines) {
             lines = Shifted(lines, -1, 4, 9);
             for (int n = kHeader + 1; n <= lines.size(); n += 24)
                 if (lines[n - 1].split(',')[1].toInt() == 9)
                     for (int h = 0; h < 24; ++h)
                         if (lines[n - 1 + h].split(',')[13].toDouble() > 0) {
                             SetField(lines, n + h, 13, "0");
                             break;
                         }
         }),
         "4月至9月的辐射比太阳的位置晚1小时，其余月份与太阳相符：文件的时钟看来在这些月份偏移了（如按夏令时记录）"},
        {"summer time in May at Guangzhou", shifted(-1, 5, 5, &CEpwFixture::Guangzhou),
         "5月的辐射比太阳的位置晚1小时，其余月份与太阳相符：文件的时钟看来在这些月份偏移了（如按夏令时记录）"},
        {"hours stamped by their middle", halfHourEarly, nullptr},
        // From 12 to 13 o'clock on 1 July the sun, 73.3° high at noon, gives 1253 W/m² outside the
        // air (Duffie & Beckman ch. 1 with 1353 W/m²).
        {"1450 Wh/m² at noon in July", changed([&](QList<QByteArray>& lines) { SetField(lines, line(7, 1, 13), 13, "1450"); }),
         "第4365行有误：7月1日13时水平面总辐射1450Wh/m²，大于太阳在大气层外所能给的125"},
        {"1250 Wh/m² at noon in July, a clear sky's most",
         changed([&](QList<QByteArray>& lines) { SetField(lines, line(7, 1, 13), 13, "1250"); }), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEpwWeatherFile file;
        const QString problem = file.Read(c.text);
        if (!c.reason) {
            EXPECT_EQ(problem, QString()) << problem.toStdString();
            continue;
        }
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << problem.toStdString();
        EXPECT_TRUE(file.QswText.isEmpty());
    }
    // The stations' own years, their twilight hours included, are taken as they are.
    for (const CEpwFixture::SStation* station : {&CEpwFixture::Guangzhou, &CEpwFixture::Harbin}) {
        CEpwWeatherFile file;
        EXPECT_EQ(file.Read(CEpwFixture(*station).Text()), QString()) << station->City;
    }
}

// A year on the right clock whose summer afternoons are clouded keeps its sunrises and sunsets:
// taken, after a question naming the months whose clearest days alone look shifted; a clock an hour
// off in summer moves both and is refused. The radiation of an hour is held to what the sun gives
// outside the air over that hour, the hour ending at its stamp, and 50 Wh/m² more: about sunrise and
// sunset the sun is up for a part of the hour only. (Beijing's station, by the formulas of Duffie &
// Beckman ch. 1 with 1353 W/m², summed over the hour minute by minute: 1 July, sunrise 4:54 and
// sunset 19:41, 1.1 Wh/m² from 4 to 5 o'clock, 139.7 from 5 to 6 and 54.3 from 19 to 20; 15 June
// 3.1 from 4 to 5 and 155.1 from 5 to 6; 15 December 214.3 from 8 to 9.)
TEST_F(EpwWeatherFileTest, CloudedAfternoonsAndTheHoursAboutSunriseAreHeldToTheSun)
{
    const CEpwFixture fixture;
    const auto line = [](int month, int day, int hour) {
        return kHeader + 24 * (QDate(2001, month, day).dayOfYear() - 1) + hour;
    };
    // Clouds on the days chosen of May to September (or the months given), at Beijing's station or
    // another.
    const auto clouded = [&](int fromHour, double share, const std::function<bool(int dayOfYear)>& day,
                             const CEpwFixture::SStation& station = CEpwFixture::Beijing, int toHour = 24,
                             int firstMonth = 5, int lastMonth = 9) {
        return CEpwFixture::Join(Clouded(CEpwFixture(station).Lines(), share, fromHour, toHour, firstMonth, lastMonth, day));
    };
    const auto everyDay = [](int) { return true; };
    const struct
    {
        const char* name;
        QByteArray text;
        const char* doubt; // nullptr: taken without a question
    } monsoons[] = {
        {"from 15 h cut to 30 % on four days of five, May to September",
         clouded(15, 0.3, [](int day) { return day % 5 != 0; }), nullptr},
        {"from 14 h cut to 50 % every day, May to September", clouded(14, 0.5, everyDay), nullptr},
        {"from 13 h cut to 30 % every day, May to September", clouded(13, 0.3, everyDay),
         "6月至9月晴天的辐射比太阳的位置早1小时，日出日落时的辐射却与太阳相符"},
        // Such clouds take the last (or first) hour of light on most days of some months too: one
        // end of the light moves, never both as a clock shift moves them.
        {"Guangzhou, from 13 h cut to 30 % every day, May to September",
         clouded(13, 0.3, everyDay, CEpwFixture::Guangzhou),
         "7月晴天的辐射比太阳的位置早1小时，日出日落时的辐射却只比太阳的位置早约半小时"},
        {"Harbin, from 13 h cut to 30 % every day, May to September", clouded(13, 0.3, everyDay, CEpwFixture::Harbin),
         "6月至7月晴天的辐射比太阳的位置早1小时，日出日落时的辐射却只比太阳的位置早约半小时"},
        {"Guangzhou, to 11 h cut to 20 % every day, June to August",
         clouded(0, 0.2, everyDay, CEpwFixture::Guangzhou, 11, 6, 8),
         "6月至7月晴天的辐射比太阳的位置晚1小时，日出日落时的辐射却只比太阳的位置晚约半小时"},
    };
    for (const auto& c : monsoons) {
        SCOPED_TRACE(c.name);
        CEpwWeatherFile file;
        ASSERT_EQ(file.Read(c.text), QString());
        EXPECT_FALSE(file.QswText.isEmpty());
        const QString path = WriteFile(QStringLiteral("monsoon.epw"), c.text);
        // "否" to the question keeps what was there, "是" takes the year.
        for (const int answer : {7, 6}) {
            CHourlyWeatherFile hourly;
            Dialogs().MessageBoxes.clear();
            Dialogs().MessageBoxAnswers = {answer};
            Dialogs().FileAnswers = {path};
            const bool taken = hourly.Import();
            if (!c.doubt) {
                EXPECT_TRUE(taken);
                EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << LastMessage().toStdString();
                continue;
            }
            EXPECT_EQ(taken, answer == 6);
            EXPECT_EQ(hourly.Data.isEmpty(), answer != 6);
            EXPECT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes.value(0).style, 9);
            EXPECT_TRUE(LastMessage().contains(QString::fromUtf8(c.doubt))) << LastMessage().toStdString();
        }
    }

    const struct
    {
        const char* name;
        int line;
        const char* global;
        double top; // Wh/m² the sun gives outside the air over the hour; NaN: taken
    } sunrise[] = {
        {"60 Wh/m² from 4 to 5 o'clock on 1 July", line(7, 1, 5), "60", 1.1},
        {"50 Wh/m² from 4 to 5 o'clock on 1 July", line(7, 1, 5), "50", NAN},
        {"200 Wh/m² from 5 to 6 o'clock on 1 July", line(7, 1, 6), "200", 139.7},
        {"185 Wh/m² from 5 to 6 o'clock on 1 July", line(7, 1, 6), "185", NAN},
        {"110 Wh/m² from 19 to 20 o'clock on 1 July", line(7, 1, 20), "110", 54.3},
        {"100 Wh/m² from 19 to 20 o'clock on 1 July", line(7, 1, 20), "100", NAN},
        {"60 Wh/m² from 4 to 5 o'clock on 15 June", line(6, 15, 5), "60", 3.1},
        {"225 Wh/m² from 5 to 6 o'clock on 15 June", line(6, 15, 6), "225", 155.1},
        {"282 Wh/m² from 8 to 9 o'clock on 15 December", line(12, 15, 9), "282", 214.3},
        {"255 Wh/m² from 8 to 9 o'clock on 15 December", line(12, 15, 9), "255", NAN},
    };
    for (const auto& c : sunrise) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = fixture.Lines();
        SetField(lines, c.line, 13, c.global);
        CEpwWeatherFile file;
        const QString fault = file.Read(CEpwFixture::Join(lines));
        if (std::isnan(c.top)) {
            EXPECT_EQ(fault, QString());
            continue;
        }
        const QString lead = QStringLiteral("第%1行有误：").arg(c.line);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^第\\d+行有误：\\d+月\\d+日\\d+时水平面总辐射(\\d+)Wh/m²，大于太阳在大气层外所能给的(\\d+)Wh/m²"))
                .match(fault);
        ASSERT_TRUE(fault.startsWith(lead) && match.hasMatch()) << fault.toStdString();
        EXPECT_EQ(match.captured(1), QString::fromLatin1(c.global));
        EXPECT_NEAR(match.captured(2).toDouble(), c.top, 3);
    }
}

// Fog on summer mornings moves the clearest days' radiation later, as summer time does, but leaves
// the hours in which the light begins and ends where the sun puts them: such a year is taken (after
// the question), and a fog-free winter morning of it is held to the hour its stamp names, whatever
// the summer shows. Summer time under the same fog, the clock an hour late or early from April to
// September, moves both ends of the light and is never taken without a word. At four stations,
// Urumqi's noon near 14:10 on the clock.
TEST_F(EpwWeatherFileTest, FoggyMorningsAreTakenAndSummerTimeUnderThemIsNeverTakenSilently)
{
    const auto foggy = [](const QList<QByteArray>& lines, const CEpwFixture::SStation& station, double share) {
        // Until 10 o'clock, at Urumqi until 12, April to September.
        return Clouded(lines, share, 0, &station == &CEpwFixture::Urumqi ? 12 : 10, 4, 9);
    };
    for (const CEpwFixture::SStation* station :
         {&CEpwFixture::Harbin, &CEpwFixture::Beijing, &CEpwFixture::Guangzhou, &CEpwFixture::Urumqi}) {
        SCOPED_TRACE(station->City);
        const QList<QByteArray> good = CEpwFixture(*station).Lines();
        CEpwWeatherFile fogged;
        EXPECT_EQ(fogged.Read(CEpwFixture::Join(foggy(good, *station, 0.1))), QString());
        for (const int hours : {-1, 1})
            for (const double share : {0.2, 0.3}) {
                CEpwWeatherFile shifted;
                const QString fault = shifted.Read(CEpwFixture::Join(foggy(Shifted(good, hours, 4, 9), *station, share)));
                EXPECT_FALSE(fault.isEmpty() && shifted.Doubt.isEmpty()) << hours << " h, fog " << share;
            }
    }

    // Beijing, 1 January, by Duffie & Beckman ch. 1 with 1353 W/m²: the sun rises at 7:40 and gives
    // 190 Wh/m² outside the air from 8 to 9 o'clock (12.2° high at 9:00), only 81 from 7:30 to 8:30.
    // 137 Wh/m² is what dry winter air lets through; the foggy summer never moves that hour.
    QList<QByteArray> lines = foggy(CEpwFixture().Lines(), CEpwFixture::Beijing, 0.1);
    SetField(lines, kHeader + 9, 13, "137");
    CEpwWeatherFile winter;
    EXPECT_EQ(winter.Read(CEpwFixture::Join(lines)), QString());
    EXPECT_TRUE(winter.Doubt.contains(QStringLiteral("晴天的辐射比太阳的位置晚1小时，日出日落时的辐射却与太阳相符")))
        << winter.Doubt.toStdString();
    // Its light an hour early all summer: the first and last hours of light say so.
    CEpwWeatherFile early;
    EXPECT_EQ(early.Read(CEpwFixture::Join(foggy(Shifted(CEpwFixture().Lines(), 1, 4, 9), CEpwFixture::Beijing, 0.2))),
              QString());
    EXPECT_TRUE(early.Doubt.contains(QStringLiteral("晴天的辐射与太阳相符，日出日落时的辐射却比太阳的位置早1小时")))
        << early.Doubt.toStdString();
}

TEST_F(EpwWeatherFileTest, AFileFarFromTheStationIsTakenAfterAQuestionNamingBoth)
{
    const QString beijing = WriteFile(QStringLiteral("Beijing.epw"), CEpwFixture(CEpwFixture::Beijing).Text());
    const QString guangzhou = WriteFile(QStringLiteral("Guangzhou.epw"), CEpwFixture(CEpwFixture::Guangzhou).Text());
    const CHourlyWeatherFile::SStation station{QStringLiteral("北京"), 39.93, 116.28};

    // 0.13° and 0.19° apart: taken without a word, as the year it converts to.
    CHourlyWeatherFile hourly;
    Dialogs().FileAnswers = {beijing};
    ASSERT_TRUE(hourly.Import(&station));
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << LastMessage().toStdString();
    EXPECT_EQ(Dialogs().FileDialogs.last().filter, QStringLiteral("8760h逐时气象文件(*.qsw *.epw)"));
    CEpwWeatherFile converted;
    ASSERT_EQ(converted.Read(ReadFile(beijing)), QString());
    EXPECT_EQ(hourly.Data, converted.QswText);
    EXPECT_EQ(hourly.Name, QStringLiteral("Beijing.epw"));

    // 16.8° of latitude apart: "否" keeps the data, "是" takes the file.
    for (const int answer : {7, 6}) {
        Dialogs().MessageBoxes.clear();
        Dialogs().MessageBoxAnswers = {answer};
        Dialogs().FileAnswers = {guangzhou};
        EXPECT_EQ(hourly.Import(&station), answer == 6);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].style, 9);
        EXPECT_EQ(LastMessage(), QStringLiteral("文件Guangzhou.epw的地点Guangzhou, Guangdong, CHN（北纬23.17°，东经113.33°）"
                                                "与所选城市北京（北纬39.93°，东经116.28°）的纬度或经度相差1°以上。\n"
                                                "仍要载入该文件的逐时气象数据吗？"));
        EXPECT_EQ(hourly.Name, answer == 6 ? QStringLiteral("Guangzhou.epw") : QStringLiteral("Beijing.epw"));
    }

    // A Chinese station's file names its place in GBK: the question shows it, not stray signs.
    QList<QByteArray> lines = CEpwFixture(CEpwFixture::Guangzhou).Lines();
    SetField(lines, 1, 1, CGbkCodec::ToGbk(QStringLiteral("广州")));
    SetField(lines, 1, 2, CGbkCodec::ToGbk(QStringLiteral("广东")));
    Dialogs().MessageBoxes.clear();
    Dialogs().MessageBoxAnswers = {7};
    Dialogs().FileAnswers = {WriteFile(QStringLiteral("gbk.epw"), CEpwFixture::Join(lines))};
    EXPECT_FALSE(hourly.Import(&station));
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("文件gbk.epw的地点广州, 广东, CHN（北纬23.17°"))) << LastMessage().toStdString();
}
} // namespace
