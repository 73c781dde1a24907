#include "calc/CConditionDays.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CSeasonBounds.h"
#include "model/NameTables.h"

#include <algorithm>

// Named apart: the file shares unity batches with others that have a kDays of their own.
namespace conditiondays {
namespace {
using DayRecord = CCalculate_Result_IsACLoadStepCalculation;
constexpr int kDays = 365;
constexpr int kHours = DayRecord::Hours;
constexpr int kIndoorTotal = 14;
constexpr int kPeople = 17;
constexpr int kOutdoorAirflow = 51;

bool Operates(const std::vector<const DayRecord*>& rooms, int day)
{
    return std::any_of(rooms.begin(), rooms.end(), [day](const DayRecord* room) {
        const auto& h = room[day].Hourly;
        return std::any_of(h[kPeople], h[kPeople] + kHours, [](float v) { return v != 0; }) ||
               std::any_of(h[kOutdoorAirflow], h[kOutdoorAirflow] + kHours, [](float v) { return v > 0; });
    });
}

// The season's day of the largest load (cooling the largest positive, heating the most negative
// sum of the rooms at an hour); fallback when the season has none.
int PeakDay(const std::vector<const DayRecord*>& rooms, const CSeasonBounds& seasons, CSeasonBounds::Season season,
            int fallback)
{
    const bool cooling = season == CSeasonBounds::Cooling;
    int peakDay = fallback;
    float peak = 0;
    for (int day = 0; day < kDays; ++day) {
        if (!seasons.ContainsDay(season, day))
            continue;
        for (int hour = 0; hour < kHours; ++hour) {
            float sum = 0;
            for (const DayRecord* room : rooms)
                sum += room[day].Hourly[kIndoorTotal][hour];
            if (cooling ? sum > peak : sum < peak) {
                peak = sum;
                peakDay = day;
            }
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

QString SeasonNote(const QString& season, int taken, int fixed)
{
    QString text = QStringLiteral("%1负荷取%2").arg(season, DateText(taken));
    if (taken != fixed)
        text += QStringLiteral("（%1是%2，各房间都没有人员和新风，改取负荷最大的一天）")
                    .arg(DateText(fixed), WeekdayText(fixed));
    return text;
}
} // namespace
} // namespace conditiondays

CConditionDays::CConditionDays(const std::vector<const CCalculate_Result_IsACLoadStepCalculation*>& rooms,
                               const CSeasonBounds& seasons)
{
    using namespace conditiondays;
    if (!Operates(rooms, FixedSummerDay))
        m_summer = PeakDay(rooms, seasons, CSeasonBounds::Cooling, FixedSummerDay);
    if (!Operates(rooms, FixedWinterDay))
        m_winter = PeakDay(rooms, seasons, CSeasonBounds::Heating, FixedWinterDay);
}

QString CConditionDays::HeaderText() const
{
    return QStringLiteral("（逐日计算：夏季取%1，冬季取%2）")
        .arg(conditiondays::DateText(m_summer), conditiondays::DateText(m_winter));
}

QString CConditionDays::Note() const
{
    using conditiondays::SeasonNote;
    return QStringLiteral("逐日计算的") + SeasonNote(QStringLiteral("夏季"), m_summer, FixedSummerDay) +
           QStringLiteral("，") + SeasonNote(QStringLiteral("冬季"), m_winter, FixedWinterDay);
}
