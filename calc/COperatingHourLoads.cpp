#include "calc/COperatingHourLoads.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CScopedResult.h"
#include "calc/ResultAccumulation.h"

#include <algorithm>

namespace {

constexpr int kDailyACType = 5;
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

COperatingHourLoads::COperatingHourLoads() = default;

COperatingHourLoads::~COperatingHourLoads() = default;

COperatingHourLoads::SGroup& COperatingHourLoads::GroupOf(int roomNodeId)
{
    const RunTimeSys* scheme = CRunTimeMgr::Exists() ? CRunTimeMgr::Current().SchemeOfRoom(roomNodeId) : nullptr;
    SGroup* group = &m_allDay;
    if (scheme) {
        auto plan = std::find_if(m_plans.begin(), m_plans.end(),
                                 [&](const SGroup& known) { return known.Name == scheme->Name; });
        if (plan == m_plans.end())
            plan = m_plans.insert(m_plans.end(), SGroup{scheme->Name,
                                                        std::vector<unsigned char>(scheme->HourFlags.begin(),
                                                                                   scheme->HourFlags.end()),
                                                        nullptr});
        group = &*plan;
    }
    if (!group->Total)
        group->Total = std::make_unique<CScopedResult>(kDailyACType);
    return *group;
}

void COperatingHourLoads::AddRoom(int roomNodeId, CCalculate_Result_IsACLoadStepCalculation* days)
{
    if (!days)
        return;
    AddRoomResultToTotal(GroupOf(roomNodeId).Total->Get(), days, 0, kDailyACType);
    m_sums.reset();
}

const COperatingHourLoads::SSums& COperatingHourLoads::Sums() const
{
    if (m_sums)
        return *m_sums;
    m_sums = std::make_unique<SSums>();
    m_sums->Cooling.assign(static_cast<size_t>(Days) * 24, 0.0f);
    m_sums->Heating.assign(static_cast<size_t>(Days) * 24, 0.0f);
    const auto add = [this](const SGroup& group) {
        if (!group.Total)
            return;
        const auto* days = &group.Total->As<CCalculate_Result_IsACLoadStepCalculation>();
        for (int d = 0; d < Days; ++d)
            for (int h = 0; h < 24; ++h) {
                if (!group.Flags.empty() && group.Flags[Index(d, h)] == 0)
                    continue;
                m_sums->Cooling[Index(d, h)] += days[d].Hourly[kTotalCooling][h];
                m_sums->Heating[Index(d, h)] += days[d].Hourly[kTotalHeating][h];
            }
    };
    for (const SGroup& plan : m_plans)
        add(plan);
    add(m_allDay);
    return *m_sums;
}

QString COperatingHourLoads::HoursText(const CSeasonBounds& seasons, CSeasonBounds::Season season) const
{
    if (m_plans.empty())
        return AllDayText(seasons, season);
    QStringList parts;
    for (const SGroup& plan : m_plans) {
        int hours = 0;
        for (int d = 0; d < Days; ++d)
            if (seasons.ContainsDay(season, d))
                for (int h = 0; h < 24; ++h)
                    hours += plan.Flags[Index(d, h)] != 0 ? 1 : 0;
        parts << QStringLiteral("运行方案“%1”的运行小时，共%2小时").arg(plan.Name).arg(hours);
    }
    if (m_allDay.Total)
        parts << QStringLiteral("其余房间") + AllDayText(seasons, season);
    return parts.join(QStringLiteral("；"));
}

QString COperatingHourLoads::AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season)
{
    return QStringLiteral("每日24小时，共%1小时").arg(SeasonDays(seasons, season) * 24);
}
