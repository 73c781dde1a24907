#include "climate/CEpwSunCheck.h"

#include "calclib/dizedozev.h"
#include "climate/WeatherLineFault.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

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
// Each end of a month's light shows a whole hour's shift where its median lies within a quarter of
// an hour of it (the median of a month's whole hours, or halfway between two).
constexpr double kFirmEdges = 0.25; // h
// Of a month's days with sun, the clearest third, and at least three, show where its noon lies;
// so many days with a first and a last hour of light show where its sunrises and sunsets lie.
constexpr int kClearDaysMin = 3;
// An hour's radiation measured above what the sun gives outside the atmosphere over that hour: the
// quality limits of radiation networks (the BSRN's "extremely rare" limit) leave 50 W/m² for the
// low sun and the instruments; an hour of sun is never clearer than the top of the air. An EPW value
// is the sum over the hour ending at its stamp, and about sunrise and sunset the sun is up for a
// part of that hour only: the top of the air is summed over the hour too, never taken at the sun's
// highest, which would let twilight through. A file whose clearest days show it stamping an hour by
// its middle holds the hour half an hour off: it is held to that hour where that gives more.
constexpr double kAboveExtraterrestrial = 50; // Wh/m²
constexpr double kHalfHour = 0.5;             // h
// The hour summed in steps of a minute: a fraction of a Wh/m² from the integral.
constexpr int kHourSteps = 60;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using SHour = CEpwSunCheck::SHour;
using MonthShifts = std::array<double, 12>;

// A value of the file as it was written (or as short), never in exponent form.
QString ValueText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString HourText(const SHour& hour)
{
    return QStringLiteral("%1月%2日%3时").arg(hour.Month).arg(hour.Day).arg(hour.Hour + 1);
}

// "早2小时" or "晚1小时" for radiation so many hours before (after) the sun.
QString ShiftText(int hours)
{
    return (hours > 0 ? QStringLiteral("早") : QStringLiteral("晚")) +
           QStringLiteral("%1小时").arg(std::abs(hours));
}

// "与太阳相符" or "比太阳的位置早1小时".
QString AgainstSun(int hours)
{
    return hours == 0 ? QStringLiteral("与太阳相符") : QStringLiteral("比太阳的位置") + ShiftText(hours);
}

QString YearText(int hours)
{
    return QStringLiteral("全年的辐射都比太阳的位置%1：文件的时钟看来偏移了%"
                          "2小时（如按世界时记录，或LOCATION行的时区有误），"
                          "请使用按当地标准时间记录的文件。")
        .arg(ShiftText(hours))
        .arg(std::abs(hours));
}

// "4月至9月" or "5月".
QString MonthRunText(int first, int last)
{
    return last > first ? QStringLiteral("%1月至%2月").arg(first + 1).arg(last + 1)
                        : QStringLiteral("%1月").arg(first + 1);
}

// The whole hours by which a clock is off: the shift rounded where it is nearer a whole hour than
// half of one; 0 otherwise, and for a month without a shift found (NaN).
int WholeHours(double shift)
{
    return std::abs(shift) >= kWholeHourFrom ? static_cast<int>(std::lround(shift)) : 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
        return kNaN;
    const double hours = std::atan2(y, x) * kDayHours / (2 * kPi);
    return hours < 0 ? hours + kDayHours : hours;
}

// Hours by which each month's radiation comes before the sun (negative: after it) on its clearest
// days: the median, over the month's clearest third of days, of a day's centre of sun less its
// centre of radiation; NaN for a month of fewer days with both. Clouds that gather in the
// afternoons move the centre of a cloudy day's radiation, never that of a clear one.
MonthShifts ClearDayShifts(const std::vector<SHour>& hours, const std::vector<double>& sun)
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
    MonthShifts shifts;
    for (size_t m = 0; m < days.size(); ++m) {
        std::vector<SDay>& month = days[m];
        if (month.size() < static_cast<size_t>(kClearDaysMin)) {
            shifts[m] = kNaN;
            continue;
        }
        std::sort(month.begin(), month.end(),
                  [](const SDay& a, const SDay& b) { return a.Clearness > b.Clearness; });
        std::vector<double> clearest;
        for (size_t i = 0; i < std::max<size_t>(kClearDaysMin, month.size() / 3); ++i)
            clearest.push_back(month[i].Shift);
        shifts[m] = Median(clearest);
    }
    return shifts;
}

// The shift of the whole year's clock: that of every month with sun where all agree; 0 otherwise.
int YearShift(const MonthShifts& shifts)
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

// What a month's two signs say of its clock, hours by which its radiation comes before the sun; NaN
// where a sign is missing. The clearest days show it to minutes, unless clouds gather at one time
// of day on all of them. The first and last hours of light follow the hours in which the sun rises
// and sets whatever the clouds: a clock shift moves both ends alike by whole hours, while clouds
// that darken an end, twilight or a sun up for minutes only in its hour move one of them.
struct SMonthClock
{
    double ClearDays = kNaN;
    double Dawn = kNaN; // hours by which the first hour of light comes before the sun's
    double Dusk = kNaN; // and the last

    // The first and last hours of light together, about half an hour off the sun where one end
    // moved alone.
    double Edges() const { return (Dawn + Dusk) / 2; }
    // Both signs show the same shift: each end of the light moved by the whole hours of the clear
    // days, as only a clock moves them.
    bool Shown() const
    {
        const int hours = WholeHours(ClearDays);
        return hours != 0 && std::abs(Dawn - hours) <= kFirmEdges && std::abs(Dusk - hours) <= kFirmEdges;
    }
    // The whole hours both signs show, 0 otherwise; NaN without the clearest days.
    double Certain() const { return std::isnan(ClearDays) ? kNaN : Shown() ? WholeHours(ClearDays) : 0; }
    // Either sign shows a shift, early or late, that the other does not bear out.
    bool Doubtful() const
    {
        return !Shown() && (WholeHours(ClearDays) != 0 || std::abs(Edges()) >= kWholeHourFrom);
    }
    // What the edges show in half hours: 0 none, odd where one end moved more than the other.
    int EdgeHalves() const { return std::isnan(Edges()) ? 0 : static_cast<int>(std::lround(2 * Edges())); }
    bool operator==(const SMonthClock& other) const
    {
        return WholeHours(ClearDays) == WholeHours(other.ClearDays) &&
               std::isnan(Edges()) == std::isnan(other.Edges()) && EdgeHalves() == other.EdgeHalves();
    }
};

// Where a month shows its clock off by both signs, every month whose clearest days show a shift,
// in runs of the same shift: "4月至9月的辐射比太阳的位置晚1小时" (a month whose first or last hours of light
// are clouded is shifted as the others are), the others said to agree with the sun where none of
// them is in doubt. Empty where no month shows it by both signs.
QString MonthsText(const std::array<SMonthClock, 12>& months)
{
    if (std::none_of(months.begin(), months.end(), [](const SMonthClock& month) { return month.Shown(); }))
        return QString();
    const auto clearDays = [&months](int m) {
        return std::isnan(months[m].ClearDays) ? 0 : WholeHours(months[m].ClearDays);
    };
    QStringList runs;
    bool anyRight = false, anyDoubtful = false;
    for (int m = 0; m < 12;) {
        const int hours = clearDays(m);
        if (hours == 0) {
            anyRight = anyRight || (!std::isnan(months[m].ClearDays) && !months[m].Doubtful());
            anyDoubtful = anyDoubtful || months[m].Doubtful();
            ++m;
            continue;
        }
        int last = m;
        while (last + 1 < 12 && clearDays(last + 1) == hours)
            ++last;
        runs << MonthRunText(m, last) + QStringLiteral("的辐射") + AgainstSun(hours);
        m = last + 1;
    }
    return runs.join(QStringLiteral("，")) +
           (anyRight && !anyDoubtful ? QStringLiteral("，其余月份与太阳相符") : QString()) +
           QStringLiteral(
               "：文件的时钟看来在这些月份偏移了（如按夏令时记录），请使用全年按当地标准时间记录的文件。");
}

// "5月至9月晴天的辐射比太阳的位置早1小时，日出日落的时刻却与太阳相符；……" for the months in doubt, in
// runs of the same signs.
QString DoubtText(const std::array<SMonthClock, 12>& months)
{
    const auto edges = [](const SMonthClock& month) {
        if (std::isnan(month.Edges()))
            return QStringLiteral("看不出");
        const int halves = month.EdgeHalves();
        const QString way = halves > 0 ? QStringLiteral("早") : QStringLiteral("晚");
        if (std::abs(halves) == 1)
            return QStringLiteral("只比太阳的位置%1约半小时").arg(way);
        if (halves % 2 != 0)
            return QStringLiteral("比太阳的位置%1约%2小时").arg(way).arg(std::abs(halves) / 2.0, 0, 'f', 1);
        return AgainstSun(halves / 2);
    };
    QStringList runs;
    for (int m = 0; m < 12;) {
        int last = m;
        while (months[m].Doubtful() && last + 1 < 12 && months[last + 1] == months[m])
            ++last;
        if (months[m].Doubtful())
            runs << QStringLiteral("%1晴天的辐射%2，日出日落时的辐射却%3")
                        .arg(MonthRunText(m, last),
                             std::isnan(months[m].ClearDays) ? QStringLiteral("看不出")
                                                             : AgainstSun(WholeHours(months[m].ClearDays)),
                             edges(months[m]));
        m = last + 1;
    }
    if (runs.isEmpty())
        return QString();
    return runs.join(QStringLiteral("；")) +
           QStringLiteral("。可能是这些月份常在午后或上午多云，也可能是文件的时钟偏移了（如按夏令时记录）。");
}
} // namespace

CEpwSunCheck::CEpwSunCheck(double latitude, double longitude, double timeZone)
    : m_latitude(static_cast<float>(latitude)), m_longitude(static_cast<float>(longitude)),
      m_timeZone(static_cast<float>(timeZone))
{
}

CEpwSunCheck::SFindings CEpwSunCheck::Check(const std::vector<SHour>& hours) const
{
    const auto altitude = [this](const SHour& hour, double from, double to) {
        return static_cast<double>(GetHighestSunAltitude(m_latitude, m_longitude, m_timeZone, hour.Month, hour.Day,
                                                         static_cast<float>(from), static_cast<float>(to)));
    };
    const int count = static_cast<int>(hours.size());
    // The sun at the middle of each hour (its sine, 0 below the horizon), whether it stands above
    // the horizon in the hour, and its highest over the hour and half an hour either side (°).
    std::vector<double> middle(hours.size()), highest(hours.size());
    std::vector<bool> sunUp(hours.size());
    for (int r = 0; r < count; ++r) {
        const SHour& hour = hours[r];
        const double centre = hour.Hour + 0.5;
        middle[r] = std::max(0.0, std::sin(altitude(hour, centre, centre) * kPi / 180));
        sunUp[r] = altitude(hour, hour.Hour, hour.Hour + 1) > 0;
        highest[r] = altitude(hour, hour.Hour - kHourSlack, hour.Hour + 1 + kHourSlack);
    }

    // Each day's first and last hours of light, wherever the clouds are, are the hours in which the
    // sun rises and sets: hours by which each comes before the sun's. A day whose light or sun lasts
    // all day long (the midnight sun) or runs up to the ends of the year shows no edges.
    const auto run = [count](int centre, const std::function<bool(int)>& on) -> std::optional<std::pair<int, int>> {
        int from = centre, to = centre;
        while (from > 0 && on(from - 1) && centre - from < kDayHours)
            --from;
        while (to + 1 < count && on(to + 1) && to - centre < kDayHours)
            ++to;
        if (to - from + 1 >= kDayHours || from == 0 || to + 1 == count)
            return std::nullopt;
        return std::make_pair(from, to);
    };
    std::array<std::vector<double>, 12> dawnShifts, duskShifts;
    for (int first = 0; first + kDayHours <= count; first += kDayHours) {
        const int brightest = static_cast<int>(
            std::max_element(hours.begin() + first, hours.begin() + first + kDayHours,
                             [](const SHour& a, const SHour& b) { return a.Global < b.Global; }) -
            hours.begin());
        const int highestSun =
            static_cast<int>(std::max_element(middle.begin() + first, middle.begin() + first + kDayHours) - middle.begin());
        if (hours[brightest].Global <= 0 || !sunUp[highestSun])
            continue;
        const auto light = run(brightest, [&hours](int r) { return hours[r].Global > 0; });
        const auto sun = run(highestSun, [&sunUp](int r) { return sunUp[r]; });
        if (light && sun) {
            const auto month = static_cast<size_t>(hours[first].Month - 1);
            dawnShifts[month].push_back(sun->first - light->first);
            duskShifts[month].push_back(sun->second - light->second);
        }
    }
    const MonthShifts clearDays = ClearDayShifts(hours, middle);
    std::array<SMonthClock, 12> months;
    MonthShifts certain;
    for (size_t m = 0; m < months.size(); ++m) {
        months[m].ClearDays = clearDays[m];
        if (dawnShifts[m].size() >= static_cast<size_t>(kClearDaysMin)) {
            months[m].Dawn = Median(dawnShifts[m]);
            months[m].Dusk = Median(duskShifts[m]);
        }
        certain[m] = months[m].Certain();
    }
    const int yearShift = YearShift(certain);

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
        return {WeatherLineFault(hours[first].Line, fault), QString()};
    }
    if (yearShift != 0)
        return {YearText(yearShift), QString()};
    if (const QString shifted = MonthsText(months); !shifted.isEmpty())
        return {shifted, QString()};

    // What the sun gives outside the air over the hour the value stands for: the hour to its stamp
    // as the format has it, or, where the clearest days show the file stamping an hour by its
    // middle, half an hour later or earlier where that gives more. The months whose clearest days
    // look shifted by whole hours (fog, clouds at one time of day) tell nothing of the stamp, and no
    // sign of the clock moves the hour further. Where a sign shows a shift, the refusal says so too.
    std::vector<double> halfHours;
    for (const double shift : clearDays)
        if (std::abs(shift) < kWholeHourFrom)
            halfHours.push_back(shift);
    const double stamp =
        halfHours.empty() ? 0 : std::clamp(std::round(2 * Median(halfHours)) / 2, -kHalfHour, kHalfHour);
    const auto overHour = [&](const SHour& hour, double from) {
        double sum = 0;
        for (int i = 0; i < kHourSteps; ++i) {
            const double t = from + (i + 0.5) / kHourSteps;
            sum += std::max(0.0, std::sin(altitude(hour, t, t) * kPi / 180));
        }
        return GetExtraterrestrialIrradiance(hour.Month, hour.Day) * sum / kHourSteps;
    };
    const auto topOfTheAir = [&](const SHour& hour) {
        const double stamped = overHour(hour, hour.Hour);
        return stamp == 0 ? stamped : std::max(stamped, overHour(hour, hour.Hour + stamp));
    };
    for (int r = 0; r < count; ++r) {
        const SHour& hour = hours[r];
        if (hour.Global <= kAboveExtraterrestrial)
            continue;
        const double top = topOfTheAir(hour);
        if (hour.Global > top + kAboveExtraterrestrial)
            return {WeatherLineFault(hour.Line,
                                     QStringLiteral("%1水平面总辐射%2Wh/m²，大于太阳在大气层外所能给的%3Wh/m²"
                                                    "（该小时太阳最高%4°）。")
                                             .arg(HourText(hour), ValueText(hour.Global))
                                             .arg(std::lround(top))
                                             .arg(altitude(hour, hour.Hour, hour.Hour + 1), 0, 'f', 1) +
                                         DoubtText(months)),
                    QString()};
    }
    return {QString(), DoubtText(months)};
}
