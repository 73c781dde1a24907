#include "calc/CConditionDays.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CSeasonBounds.h"
#include "model/NameTables.h"

#include <algorithm>
#include <functional>

// Named apart: the file shares unity batches with others that have a kDays of their own.
namespace conditiondays {
namespace {
using DayRecord = CCalculate_Result_IsACLoadStepCalculation;
constexpr int kDays = 365;
constexpr int kHours = DayRecord::Hours;
// The room's cooling with its outdoor air's, total and sensible, and its heating with its outdoor
// air's: each part on the side of its own sign, as every figure of the daily seasons counts them.
constexpr int kCooling = 0;
constexpr int kCoolingSensible = 1;
constexpr int kHeating = 2;
// The file's loads (CCalculate_System_Manage::LoadType).
constexpr int kSensibleLoad = 1;
constexpr int kLatentLoad = 2;

using HourLoad = std::function<float(const DayRecord&, int hour)>;

// The cooling load of the file's load type.
HourLoad CoolingOf(int loadType)
{
    if (loadType == kSensibleLoad)
        return [](const DayRecord& r, int h) { return r.Hourly[kCoolingSensible][h]; };
    if (loadType == kLatentLoad)
        return [](const DayRecord& r, int h) { return r.Hourly[kCooling][h] - r.Hourly[kCoolingSensible][h]; };
    return [](const DayRecord& r, int h) { return r.Hourly[kCooling][h]; };
}

float HeatingOf(const DayRecord& r, int h)
{
    return r.Hourly[kHeating][h];
}

// The system's load of the day, signed so that more is more: cooling as it is, heating negated.
float DayLoad(const std::vector<const DayRecord*>& rooms, int day, const HourLoad& load, float sign,
              bool summedPeaks)
{
    if (summedPeaks) {
        float sum = 0;
        for (const DayRecord* room : rooms) {
            float peak = 0;
            for (int h = 0; h < kHours; ++h)
                peak = std::max(peak, sign * load(room[day], h));
            sum += peak;
        }
        return sum;
    }
    float peak = 0;
    for (int h = 0; h < kHours; ++h) {
        float sum = 0;
        for (const DayRecord* room : rooms)
            sum += load(room[day], h);
        peak = std::max(peak, sign * sum);
    }
    return peak;
}

// The season's day of the largest load, the first of equals; fallback when the season has none.
int PeakDay(const std::vector<const DayRecord*>& rooms, const CSeasonBounds& seasons, CSeasonBounds::Season season,
            const HourLoad& load, bool summedPeaks, int fallback)
{
    const float sign = season == CSeasonBounds::Cooling ? 1.0f : -1.0f;
    int peakDay = fallback;
    float peak = 0;
    for (int day = 0; day < kDays; ++day) {
        if (!seasons.ContainsDay(season, day))
            continue;
        if (const float value = DayLoad(rooms, day, load, sign, summedPeaks); value > peak) {
            peak = value;
            peakDay = day;
        }
    }
    return peakDay;
}

QString DateText(int day)
{
    int month = 0;
    while (month < 11 && day >= MonthFirstDay(month + 1))
        ++month;
    return QStringLiteral("%1月%2日").arg(month + 1).arg(day - MonthFirstDay(month) + 1);
}

// 1 January is a Sunday.
QString WeekdayText(int day)
{
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return QString::fromUtf8(names[day % 7]);
}
} // namespace
} // namespace conditiondays

CConditionDays::CConditionDays(const std::vector<const CCalculate_Result_IsACLoadStepCalculation*>& rooms,
                               const CSeasonBounds& seasons, int loadType, bool summedPeaks)
{
    using namespace conditiondays;
    m_summer = PeakDay(rooms, seasons, CSeasonBounds::Cooling, CoolingOf(loadType), summedPeaks, FixedSummerDay);
    m_winter = PeakDay(rooms, seasons, CSeasonBounds::Heating, HeatingOf, summedPeaks, FixedWinterDay);
}

QString CConditionDays::Text() const
{
    using conditiondays::DateText;
    return QStringLiteral("夏季%1，冬季%2").arg(DateText(m_summer), DateText(m_winter));
}

QString CConditionDays::TextWithWeekdays() const
{
    using namespace conditiondays;
    return QStringLiteral("夏季%1（%2），冬季%3（%4）")
        .arg(DateText(m_summer), WeekdayText(m_summer), DateText(m_winter), WeekdayText(m_winter));
}
