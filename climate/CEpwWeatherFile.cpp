/*
 * Turns the bytes of an EPW file into plain text with one line per hour, or returns a message for
 * the user about the first fault found. Reading goes in file order: the LOCATION line fills the
 * place members, the last header line is checked, then each hourly row must match the date
 * expected from its position before its values are checked and a wet bulb is worked out. The
 * finished year then goes through the sun check, whose fault refuses the file and whose doubt is
 * kept beside the result. An empty return means success. The hourly text is set as the last step,
 * while place members and the reading note may already be filled when a later check refuses the
 * file.
 */
#include "climate/CEpwWeatherFile.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CReadingNote.h"

#include "calclib/dizedozev.h"
#include "climate/CEpwSunCheck.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kEpwHeaderLines = 8;
constexpr int kEpwYearHours = 8760;
constexpr int kEpwMinFields = 32; // files of older converters end after the snow and albedo fields
constexpr int kEpwMaxFields = 35;
// January's 31 and February's 28 days give 59 days, so this is row 1416, the place where a leap
// day's hours may stand.
constexpr int kEpwFirstOfMarch = 59 * 24; // the row of 1 March 0:00 in a year without 29 February

// The file's own range of each value, as its format defines it (a value at or above the missing
// mark is missing); the dry bulb also within what the hourly year takes.
constexpr double kEpwTemperatureMissing = 99.9;
// Shared by dry bulb and dew point, and itself outside the range: exactly -70 is refused.
constexpr double kEpwTemperatureLow = -70;
constexpr double kEpwDewPointHigh = 70;
constexpr double kEpwRhMissing = 999;
constexpr double kEpwRhHigh = 110;
constexpr double kEpwPressureMissing = 999999;
constexpr double kEpwPressureLow = 31000;
constexpr double kEpwPressureHigh = 120000;
constexpr double kEpwRadiationMissing = 9999;
// Air holds no more water than saturates it: a dew point above the dry bulb by more than what
// rounding and a wet sensor in fog make (some tenths of a kelvin) is no air.
constexpr double kEpwDewPointAboveDryBulb = 1.0; // K

// The text goes in last, so a percent sign within it is not taken for a placeholder. Lines count
// from 1.
QString EpwFault(int line, const QString& what)
{
    return QStringLiteral("第%1行有误：%2").arg(line).arg(what);
}

// A value of the file as it was written (or as short), never in exponent form.
QString EpwValue(double value)
{
    // The shortest digits that read back as the same double, so 21.3 stays "21.3".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// An empty field fails. The value is overwritten even on failure, so callers must look at the
// result first.
bool EpwNumber(const QByteArray& field, double& value)
{
    bool ok = false;
    value = field.trimmed().toDouble(&ok); // the C locale, whatever the program runs in
    // The conversion accepts "nan" and "inf" as numbers. NaN would slip through the range
    // comparisons that follow, as each of them is false for it.
    return ok && std::isfinite(value);
}

// Decimal whole numbers with or without leading zeros pass, "1.0" does not.
bool EpwInt(const QByteArray& field, int& value)
{
    bool ok = false;
    value = field.trimmed().toInt(&ok);
    return ok;
}

// Month, day (from 1) and hour 0..23 of row 0..8759 of a year without 29 February.
void EpwTimeOfRow(int row, int& month, int& day, int& hour)
{
    // 2001 is not a leap year, so row 1416 gives 59 days after 1 January, which is 1 March, hour
    // 0.
    const QDate date = QDate(2001, 1, 1).addDays(row / 24);
    month = date.month();
    day = date.day();
    hour = row % 24;
}

// The pressure of the standard atmosphere at an elevation (ASHRAE Handbook Fundamentals ch. 1).
double EpwStandardPressure(double elevation)
{
    // Metres in, Pa out: 0 m gives 101325 and 1000 m about 89.9 kPa.
    return 101325.0 * std::pow(1.0 - 2.25577e-5 * elevation, 5.2559);
}

// The sign becomes the hemisphere word: -33.87 with the latitude words gives 南纬33.87°. Zero takes
// the positive word.
QString EpwDegrees(double value, const char* positive, const char* negative)
{
    return QStringLiteral("%1%2°").arg(QString::fromUtf8(value < 0 ? negative : positive)).arg(std::abs(value), 0, 'f', 2);
}

QByteArray EpwText(double value, int decimals)
{
    // No "-0.00" for a value that rounds to zero.
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // At two decimals -0.004 rounds to negative zero, which compares equal to 0 and is replaced by
    // plain 0.0.
    return QByteArray::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

// Blank lines between others are kept, so that index + 1 remains the line number shown to the
// user.
QList<QByteArray> EpwLines(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // With the byte order mark left in place, the first line would not start with LOCATION.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // The newline ending a file leaves an empty last piece, which would otherwise count as a row
    // after 31 December. An empty file ends up as an empty list.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

bool CEpwWeatherFile::IsEpwName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".epw"), Qt::CaseInsensitive);
}

// Names that are blank or a lone "-" are left out, so "Beijing", "-", "CHN" gives "Beijing, CHN".
QString CEpwWeatherFile::PlaceText() const
{
    QStringList names;
    for (const QString& name : {City, Region, Country})
        if (!name.trimmed().isEmpty() && name.trimmed() != QLatin1String("-"))
            names << name.trimmed();
    return PlaceText(names.join(QStringLiteral(", ")), Latitude, Longitude);
}

QString CEpwWeatherFile::PlaceText(const QString& name, double latitude, double longitude)
{
    // All three texts are put in by one call, so a "%2" inside a name stays as it is.
    return QStringLiteral("%1（%2，%3）")
        .arg(name, EpwDegrees(latitude, "北纬", "南纬"), EpwDegrees(longitude, "东经", "西经"));
}

QString CEpwWeatherFile::Read(const QByteArray& bytes)
{
    // Cleared before any check, so a refused file leaves no text or doubt from an earlier read.
    QswText.clear();
    Doubt.clear();
    ReadingNote.clear();
    // Another program may have written the file in UTF-16: its fields are then read from UTF-8.
    const CTextCode code = CFileTextDecoder::JudgeWhole(bytes);
    // In UTF-16 commas and line ends take two bytes, so splitting by single bytes needs UTF-8
    // first. Other files are split as they are and their names decoded later.
    const QList<QByteArray> lines = EpwLines(code.IsUtf16() ? code.Decode(bytes).toUtf8() : bytes);
    if (lines.isEmpty() || !lines.first().trimmed().toUpper().startsWith("LOCATION"))
        return QStringLiteral("不是EPW气象文件：第1行应以LOCATION开头。");
    const QList<QByteArray> location = lines.first().split(',');
    // The size test comes first because it guards the indexes after it. The numbers are written
    // straight into the members, so a refusal here can leave some of them changed.
    if (location.size() < 10 || !EpwNumber(location[6], Latitude) || !EpwNumber(location[7], Longitude) ||
        !EpwNumber(location[8], TimeZone) || !EpwNumber(location[9], Elevation) || std::abs(Latitude) > 90 ||
        std::abs(Longitude) > 180 || TimeZone < -12 || TimeZone > 14)
        return EpwFault(1, QStringLiteral("LOCATION行应依次为城市、地区、国家、来源、台站号、纬度、经度、时区、海拔。"));
    // Names are read in the file's own code (a Chinese station's file may be GBK), each in its own
    // where it shows one.
    const CTextCode namesCode = code.IsUtf16() ? CTextCode(CTextCode::Kind::Utf8, true) : code;
    CReadingNote note;
    QString* const names[] = {&City, &Region, &Country};
    for (int i = 0; i < 3; ++i) {
        const CFileTextDecoder::SPiece name = CFileTextDecoder::ReadPiece(location[i + 1], namesCode);
        *names[i] = name.Text.trimmed();
        note.Add(name.Text.trimmed(), name.ReadCode, name.OtherCode, name.Other.trimmed());
    }
    ReadingNote = note.Text(QStringLiteral("文件"), namesCode.Name());
    if (lines.size() < kEpwHeaderLines)
        return QStringLiteral("文件只有%1行，EPW文件应有%2行表头和%3小时的逐时数据。")
            .arg(lines.size())
            .arg(kEpwHeaderLines)
            .arg(kEpwYearHours);
    if (!lines[kEpwHeaderLines - 1].trimmed().toUpper().startsWith("DATA PERIODS"))
        return EpwFault(kEpwHeaderLines, QStringLiteral("EPW文件的第8行应为DATA PERIODS。"));
    // A missing field comes back from value() as an empty array, which is no integer, so a short
    // line is refused too.
    if (int perHour = 0; !EpwInt(lines[kEpwHeaderLines - 1].split(',').value(2), perHour) || perHour != 1)
        return EpwFault(kEpwHeaderLines, QStringLiteral("每小时应只有一条记录（DATA PERIODS的第2项应为1）。"));

    QByteArray text;
    text.reserve(kEpwYearHours * 40);
    std::vector<CEpwSunCheck::SHour> hours;
    hours.reserve(kEpwYearHours);
    // Counts the hours accepted, not the lines read: leap day lines do not advance it, so it stays
    // in step with a 365-day year.
    int row = 0;
    int leapHours = 0; // hours of 29 February passed over
    int number = kEpwHeaderLines;
    for (int i = kEpwHeaderLines; i < lines.size(); ++i) {
        number = i + 1;
        // Tested before the line is parsed, so anything after the last hour is refused whatever it
        // holds.
        if (row == kEpwYearHours)
            return EpwFault(number, QStringLiteral("12月31日24时之后不应再有数据。"));
        const QList<QByteArray> fields = lines[i].split(',');
        if (fields.size() < kEpwMinFields || fields.size() > kEpwMaxFields)
            return EpwFault(number, QStringLiteral("EPW逐时数据每行应有%1个以逗号分隔的字段，该行有%2个。")
                                     .arg(kEpwMaxFields)
                                     .arg(fields.size()));
        int month = 0, day = 0, hour = 0;
        if (!EpwInt(fields[1], month) || !EpwInt(fields[2], day) || !EpwInt(fields[3], hour))
            return EpwFault(number, QStringLiteral("第2至4个字段应为月、日、时（整数）。"));
        // The leap day is accepted in order, hours 1 to 24, and dropped. Since row stays at 1416,
        // the line after hour 24 must be 1 March, hour 1.
        if (row == kEpwFirstOfMarch && month == 2 && day == 29 && hour == leapHours + 1 && leapHours < 24) {
            ++leapHours;
            continue;
        }
        int expectedMonth = 0, expectedDay = 0, expectedHour = 0;
        EpwTimeOfRow(row, expectedMonth, expectedDay, expectedHour);
        // Once a leap day has begun it must be complete: if 1 March follows its hour 10, the
        // message asks for hour 11.
        if (row == kEpwFirstOfMarch && leapHours > 0 && leapHours < 24)
            return EpwFault(number, QStringLiteral("该行应为2月29日%1时的数据（闰年的2月29日应有24小时）。")
                                     .arg(leapHours + 1));
        // The file numbers hours 1 to 24 by their end, rows 0 to 23 by their start, hence the + 1.
        // Repeated, skipped and swapped lines all fail here. The year in the first field is not
        // compared.
        if (month != expectedMonth || day != expectedDay || hour != expectedHour + 1)
            return EpwFault(number, QStringLiteral("该行应为%1月%2日%3时的数据（逐时数据从1月1日1时起逐时排列，"
                                                "每小时一行）。")
                                     .arg(expectedMonth)
                                     .arg(expectedDay)
                                     .arg(expectedHour + 1));

        double dryBulb = 0;
        // The missing mark is tested before the range so that it gets its own message.
        if (!EpwNumber(fields[6], dryBulb) || dryBulb >= kEpwTemperatureMissing)
            return EpwFault(number, QStringLiteral("干球温度缺测或不是数。"));
        if (dryBulb <= kEpwTemperatureLow || dryBulb > WeatherTemperatureMax)
            return EpwFault(number, QStringLiteral("干球温度%1℃超出%2℃至%3℃的范围。")
                                     .arg(EpwValue(dryBulb))
                                     .arg(EpwValue(kEpwTemperatureLow))
                                     .arg(WeatherTemperatureMax));
        double pressure = 0;
        if (!EpwNumber(fields[9], pressure))
            return EpwFault(number, QStringLiteral("大气压力不是数。"));
        // Unlike temperature and radiation, a missing pressure is replaced, by the standard one at
        // the station's elevation.
        if (pressure >= kEpwPressureMissing)
            pressure = EpwStandardPressure(Elevation);
        else if (pressure <= kEpwPressureLow || pressure >= kEpwPressureHigh)
            return EpwFault(number, QStringLiteral("大气压力%1Pa超出%2Pa至%3Pa的范围。")
                                     .arg(EpwValue(pressure))
                                     .arg(EpwValue(kEpwPressureLow))
                                     .arg(EpwValue(kEpwPressureHigh)));
        double dewPoint = 0, rh = 0;
        float wetBulb = 0;
        // Dew point is preferred and humidity serves when it is missing or not a number. A dew
        // point outside its range refuses the file instead of falling back to humidity.
        if (EpwNumber(fields[7], dewPoint) && dewPoint < kEpwTemperatureMissing) {
            if (dewPoint <= kEpwTemperatureLow || dewPoint >= kEpwDewPointHigh)
                return EpwFault(number, QStringLiteral("露点温度%1℃超出%2℃至%3℃的范围。")
                                         .arg(EpwValue(dewPoint))
                                         .arg(EpwValue(kEpwTemperatureLow))
                                         .arg(EpwValue(kEpwDewPointHigh)));
            // At a dry bulb of 20.0 a dew point of 20.8 passes and 21.1 is refused.
            if (dewPoint > dryBulb + kEpwDewPointAboveDryBulb)
                return EpwFault(number, QStringLiteral("露点温度%1℃高于干球温度%2℃，空气中的水汽不会多于饱和（露点和干球温度两列是否颠倒？）。")
                                         .arg(EpwValue(dewPoint))
                                         .arg(EpwValue(dryBulb)));
            wetBulb = GetWetBulbFromDewPoint(static_cast<float>(pressure), static_cast<float>(dryBulb),
                                             static_cast<float>(dewPoint));
        } else if (EpwNumber(fields[8], rh) && rh < kEpwRhMissing) {
            if (rh < 0 || rh > kEpwRhHigh)
                return EpwFault(number, QStringLiteral("相对湿度%1%超出0%至%2%的范围。").arg(EpwValue(rh)).arg(EpwValue(kEpwRhHigh)));
            wetBulb = GetWetBulbFromRH(static_cast<float>(pressure), static_cast<float>(dryBulb),
                                       static_cast<float>(rh));
        } else {
            return EpwFault(number, QStringLiteral("露点温度和相对湿度均缺测，求不出湿球温度。"));
        }
        double global = 0;
        if (!EpwNumber(fields[13], global) || global >= kEpwRadiationMissing)
            return EpwFault(number, QStringLiteral("水平面总辐射缺测或不是数。"));
        if (global < 0 || global > WeatherIrradianceMax)
            return EpwFault(number, QStringLiteral("水平面总辐射%1Wh/m²超出0至%2Wh/m²的范围。")
                                     .arg(EpwValue(global))
                                     .arg(WeatherIrradianceMax));

        // Carries the file's line number, which differs from row + 9 after a leap day, so that a
        // sun fault can name the line. The hour is the 0 to 23 one the check expects.
        hours.push_back({number, expectedMonth, expectedDay, expectedHour, global});
        // Dry bulb and radiation keep the file's value, while the computed wet bulb is rounded to
        // two decimals.
        text += QByteArray::number(expectedMonth) + ' ' + QByteArray::number(expectedDay) + ' ' +
                QByteArray::number(expectedHour) + ' ' + EpwValue(dryBulb).toLatin1() + ' ' + EpwText(wetBulb, 2) + ' ' +
                EpwValue(global).toLatin1() + '\n';
        ++row;
    }
    // Row is now the index of the first hour lacking: a file ending with 31 January has 744 rows,
    // and the message names 1 February, hour 1.
    if (row < kEpwYearHours) {
        int month = 0, day = 0, hour = 0;
        EpwTimeOfRow(row, month, day, hour);
        return QStringLiteral("文件只有%1小时的逐时数据，全年应有%2小时：第%3行之后缺少%4月%5日%6时起的数据。")
            .arg(row)
            .arg(kEpwYearHours)
            .arg(number)
            .arg(month)
            .arg(day)
            .arg(hour + 1);
    }
    // Run after the loop because the check takes a whole year of 8760 hours from 1 January.
    const CEpwSunCheck::SFindings sun = CEpwSunCheck(Latitude, Longitude, TimeZone).Check(hours);
    if (!sun.Fault.isEmpty())
        return sun.Fault;
    // A doubt does not refuse the file: the text is handed over with it and the caller can put it
    // to the user.
    Doubt = sun.Doubt;
    QswText = text;
    return QString();
}
