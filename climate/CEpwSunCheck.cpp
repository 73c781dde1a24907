#include "climate/CEpwSunCheck.h"

#include "calclib/dizedozev.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
constexpr int kDayHours = 24;
// Light without the sun: before sunrise and after sunset the sky gives a few W/m² at most. An hour
// is dark when the sun stays below kDarkAltitude (the sun's rim, lifted by refraction, shows at
// about −0.8°) from half an hour before it begins to half an hour after it ends, whatever the
// file's convention of stamping an hour.
constexpr double kTwilightRadiation = 20; // Wh/m²
constexpr double kDarkAltitude = -1;      // °
constexpr double kHourSlack = 0.5;        // h
// A clock is off by whole hours where the radiation comes nearer a whole hour than half an hour
// off the sun: files that stamp an hour by its end or its middle are half an hour off.
constexpr double kWholeHourFrom = 0.75; // h
// Of a month's days with sun, the clearest third, and at least three, show where its noon lies.
constexpr int kClearDaysMin = 3;
// An hour's radiation measured above what the sun gives outside the atmosphere: the quality limits
// of radiation networks (the BSRN's "extremely rare" limit) leave 50 W/m² for the low sun and the
// instruments; an hour of sun is never clearer than the top of the air.
constexpr double kAboveExtraterrestrial = 50; // Wh/m²

constexpr double kPi = 3.14159265358979323846;

QString LineFault(int line, const QString& what)
{
    return QStringLiteral("第%1行有误：%2").arg(line).arg(what);
}

// A value of the file as it was written (or as short), never in exponent form.
QString ValueText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString HourText(const CEpwSunCheck::SHour& hour)
{
    return QStringLiteral("%1月%2日%3时").arg(hour.Month).arg(hour.Day).arg(hour.Hour + 1);
}

// "早2小时" or "晚1小时" for radiation so many hours before (after) the sun.
QString ShiftText(int hours)
{
    return (hours > 0 ? QStringLiteral("早") : QStringLiteral("晚")) +
           QStringLiteral("%1小时").arg(std::abs(hours));
}

QString YearText(int hours)
{
    return QStringLiteral("全年的辐射都比太阳的位置%1：文件的时钟看来偏移了%"
                          "2小时（如按世界时记录，或LOCATION行的时区有误），"
                          "请使用按当地标准时间记录的文件。")
        .arg(ShiftText(hours))
        .arg(std::abs(hours));
}

// The whole hours by which a clock is off: the shift rounded where it is nearer a whole hour than
// half of one; 0 otherwise, and for a month without a shift found (NaN).
int WholeHours(double shift)
{
    return std::abs(shift) >= kWholeHourFrom ? static_cast<int>(std::lround(shift)) : 0;
}

// The centre of a day's values over its hours on the clock's circle, h in [0, 24); NaN without any.
double Centre(const double* values)
{
    double x = 0, y = 0, sum = 0;
    for (int h = 0; h < kDayHours; ++h) {
        const double angle = 2 * kPi * (h + 0.5) / kDayHours;
        x += values[h] * std::cos(angle);
        y += values[h] * std::sin(angle);
        sum += values[h];
    }
    if (sum <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double hours = std::atan2(y, x) * kDayHours / (2 * kPi);
    return hours < 0 ? hours + kDayHours : hours;
}

// Hours by which each month's radiation comes before the sun (negative: after it): the median, over
// the month's clearest third of days, of a day's centre of sun less its centre of radiation; NaN for
// a month of fewer days with both. Clouds that gather in the afternoons move the centre of a cloudy
// day's radiation, never that of a clear one.
std::array<double, 12> MonthShifts(const std::vector<CEpwSunCheck::SHour>& hours,
                                   const std::vector<double>& sun)
{
    struct SDay
    {
        double Clearness, Shift;
    };
    std::array<std::vector<SDay>, 12> days;
    for (size_t first = 0; first + kDayHours <= hours.size(); first += kDayHours) {
        double global[kDayHours], sunny[kDayHours], sumGlobal = 0, sumSun = 0;
        for (int h = 0; h < kDayHours; ++h) {
            global[h] = std::max(0.0, hours[first + h].Global);
            sunny[h] = sun[first + h];
            sumGlobal += global[h];
            sumSun += sunny[h];
        }
        if (sumGlobal <= 0 || sumSun <= 0)
            continue;
        double shift = Centre(sunny) - Centre(global);
        if (shift > kDayHours / 2)
            shift -= kDayHours;
        else if (shift <= -kDayHours / 2)
            shift += kDayHours;
        days[static_cast<size_t>(hours[first].Month - 1)].push_back({sumGlobal / sumSun, shift});
    }
    std::array<double, 12> shifts;
    for (size_t m = 0; m < days.size(); ++m) {
        std::vector<SDay>& month = days[m];
        if (month.size() < static_cast<size_t>(kClearDaysMin)) {
            shifts[m] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        std::sort(month.begin(), month.end(),
                  [](const SDay& a, const SDay& b) { return a.Clearness > b.Clearness; });
        std::vector<double> clearest;
        for (size_t i = 0; i < std::max<size_t>(kClearDaysMin, month.size() / 3); ++i)
            clearest.push_back(month[i].Shift);
        std::sort(clearest.begin(), clearest.end());
        const size_t n = clearest.size();
        shifts[m] = n % 2 ? clearest[n / 2] : (clearest[n / 2 - 1] + clearest[n / 2]) / 2;
    }
    return shifts;
}

// The shift of the whole year's clock: that of every month with sun where all agree; 0 otherwise.
int YearShift(const std::array<double, 12>& shifts)
{
    int year = 0;
    bool any = false;
    for (const double shift : shifts) {
        if (std::isnan(shift))
            continue;
        if (any && WholeHours(shift) != year)
            return 0;
        year = WholeHours(shift);
        any = true;
    }
    return year;
}

// The months whose clocks are off, in runs of the same shift: "4月至9月的辐射比太阳的位置晚1小时".
QString MonthsText(const std::array<double, 12>& shifts)
{
    QStringList runs;
    bool anyRight = false;
    for (int m = 0; m < 12;) {
        const int hours = std::isnan(shifts[m]) ? 0 : WholeHours(shifts[m]);
        anyRight = anyRight || (hours == 0 && !std::isnan(shifts[m]));
        int last = m;
        while (hours != 0 && last + 1 < 12 && !std::isnan(shifts[last + 1]) &&
               WholeHours(shifts[last + 1]) == hours)
            ++last;
        if (hours != 0)
            runs << (last > m ? QStringLiteral("%1月至%2月").arg(m + 1).arg(last + 1)
                              : QStringLiteral("%1月").arg(m + 1)) +
                        QStringLiteral("的辐射比太阳的位置") + ShiftText(hours);
        m = last + 1;
    }
    if (runs.isEmpty())
        return QString();
    return runs.join(QStringLiteral("，")) + (anyRight ? QStringLiteral("，其余月份与太阳相符") : QString()) +
           QStringLiteral(
               "：文件的时钟看来在这些月份偏移了（如按夏令时记录），请使用全年按当地标准时间记录的文件。");
}
} // namespace

CEpwSunCheck::CEpwSunCheck(double latitude, double longitude, double timeZone)
    : m_latitude(static_cast<float>(latitude)), m_longitude(static_cast<float>(longitude)),
      m_timeZone(static_cast<float>(timeZone))
{
}

QString CEpwSunCheck::Fault(const std::vector<SHour>& hours) const
{
    const int count = static_cast<int>(hours.size());
    // The sun at the middle of each hour (its sine, 0 below the horizon) and at its highest over the
    // hour and half an hour either side (°).
    std::vector<double> middle(hours.size()), highest(hours.size());
    for (int r = 0; r < count; ++r) {
        const SHour& hour = hours[r];
        const float centre = static_cast<float>(hour.Hour + 0.5);
        middle[r] = std::max(0.0, std::sin(GetHighestSunAltitude(m_latitude, m_longitude, m_timeZone,
                                                                 hour.Month, hour.Day, centre, centre) *
                                           kPi / 180));
        highest[r] = GetHighestSunAltitude(m_latitude, m_longitude, m_timeZone, hour.Month, hour.Day,
                                           static_cast<float>(hour.Hour - kHourSlack),
                                           static_cast<float>(hour.Hour + 1 + kHourSlack));
    }
    const std::array<double, 12> shifts = MonthShifts(hours, middle);
    const int yearShift = YearShift(shifts);

    // Radiation in the dark, with the shift of the clock where that puts it in the light.
    const auto later = [count](int row, int shift) { return ((row + shift) % count + count) % count; };
    const auto darkRadiation = [&](int shift) {
        int n = 0;
        for (int r = 0; r < count; ++r)
            n += hours[r].Global > kTwilightRadiation && highest[later(r, shift)] < kDarkAltitude;
        return n;
    };
    if (const int unshifted = darkRadiation(0); unshifted > 0) {
        int first = 0;
        while (!(hours[first].Global > kTwilightRadiation && highest[first] < kDarkAltitude))
            ++first;
        QString fault = QStringLiteral("%1太阳在地平线以下，水平面总辐射却有%2Wh/m²。")
                            .arg(HourText(hours[first]), ValueText(hours[first].Global));
        if (yearShift != 0 && darkRadiation(yearShift) * 20 <= unshifted)
            fault += YearText(yearShift);
        return LineFault(hours[first].Line, fault);
    }
    if (yearShift != 0)
        return YearText(yearShift);
    if (const QString months = MonthsText(shifts); !months.isEmpty())
        return months;

    for (int r = 0; r < count; ++r) {
        const SHour& hour = hours[r];
        const double top = GetExtraterrestrialIrradiance(hour.Month, hour.Day) *
                           std::max(0.0, std::sin(highest[r] * kPi / 180));
        if (hour.Global > top + kAboveExtraterrestrial)
            return LineFault(hour.Line,
                             QStringLiteral("%1水平面总辐射%2Wh/m²，大于太阳在大气层外所能给的%3Wh/m²"
                                            "（该小时太阳最高%4°）。")
                                 .arg(HourText(hour), ValueText(hour.Global))
                                 .arg(std::lround(top))
                                 .arg(highest[r], 0, 'f', 1));
    }
    return QString();
}
