#include "calc/COperatingHourLoads.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CRunTimeMgr.h"

#include <algorithm>

namespace {

constexpr int kTotalCooling = 0;
constexpr int kTotalHeating = 2;

int SeasonDays(const CSeasonBounds& seasons, CSeasonBounds::Season season)
{
    int days = 0;
    for (int month = 0; month < 12; ++month)
        days += seasons.DaysInMonth(season, month);
    return days;
}
} // namespace

COperatingHourLoads::COperatingHourLoads()
    : m_cooling(static_cast<size_t>(Days) * 24, 0.0f), m_heating(static_cast<size_t>(Days) * 24, 0.0f)
{
}

void COperatingHourLoads::AddRoom(int roomNodeId, const CCalculate_Result_IsACLoadStepCalculation* days)
{
    if (!days)
        return;
    const RunTimeSys* scheme = CRunTimeMgr::Exists() ? CRunTimeMgr::Current().SchemeOfRoom(roomNodeId) : nullptr;
    const unsigned char* flags = nullptr;
    if (scheme) {
        auto plan = std::find_if(m_plans.begin(), m_plans.end(),
                                 [&](const SPlan& known) { return known.Name == scheme->Name; });
        if (plan == m_plans.end())
            plan = m_plans.insert(m_plans.end(), SPlan{scheme->Name, scheme->HourFlags});
        flags = plan->Flags.data();
    } else {
        m_allDayRooms = true;
    }
    for (int d = 0; d < Days; ++d)
        for (int h = 0; h < 24; ++h) {
            if (flags && flags[Index(d, h)] == 0)
                continue;
            m_cooling[Index(d, h)] += days[d].Hourly[kTotalCooling][h];
            m_heating[Index(d, h)] += days[d].Hourly[kTotalHeating][h];
        }
}

QString COperatingHourLoads::HoursText(const CSeasonBounds& seasons, CSeasonBounds::Season season) const
{
    if (m_plans.empty())
        return AllDayText(seasons, season);
    QStringList parts;
    for (const SPlan& plan : m_plans) {
        int hours = 0;
        for (int d = 0; d < Days; ++d)
            if (seasons.ContainsDay(season, d))
                for (int h = 0; h < 24; ++h)
                    hours += plan.Flags[Index(d, h)] != 0 ? 1 : 0;
        parts << QStringLiteral("运行方案“%1”的运行小时，共%2小时").arg(plan.Name).arg(hours);
    }
    if (m_allDayRooms)
        parts << QStringLiteral("其余房间") + AllDayText(seasons, season);
    return parts.join(QStringLiteral("；"));
}

QString COperatingHourLoads::AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season)
{
    return QStringLiteral("每日24小时，共%1小时").arg(SeasonDays(seasons, season) * 24);
}
