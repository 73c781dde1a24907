#include "calc/COperatingHourLoads.h"

#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CScopedResult.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultAccumulation.h"
#include "model/CNodeData.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDailyACType = 5;
// The rooms of no scheme named beside the hours they count, the first few.
constexpr qsizetype kNamedRooms = 10;
using StepRecord = CCalculate_Result_IsACLoadStepCalculation;

int SeasonDays(const CSeasonBounds& seasons, CSeasonBounds::Season season)
{
    int days = 0;
    for (int month = 0; month < 12; ++month)
        days += seasons.DaysInMonth(season, month);
    return days;
}

size_t Index(int day, int hour)
{
    return static_cast<size_t>(day) * kHours + static_cast<size_t>(hour);
}
} // namespace

COperatingHourLoads::COperatingHourLoads(const CSeasonBounds& seasons)
    : m_seasons(seasons), m_total(std::make_unique<CScopedResult>(kDailyACType)),
      m_room(std::make_unique<CScopedResult>(kDailyACType))
{
}

COperatingHourLoads::~COperatingHourLoads() = default;

void COperatingHourLoads::PlantDays(StepRecord* days, const CSeasonBounds& seasons)
{
    constexpr int total = 10, sensible = 11, air = 12, indoor = 14, indoorSensible = 15, airflow = 51;
    for (int d = 0; d < Days; ++d) {
        auto& a = days[d].Hourly;
        const bool conditioned =
            seasons.ContainsDay(CSeasonBounds::Cooling, d) || seasons.ContainsDay(CSeasonBounds::Heating, d);
        for (int h = 0; h < kHours; ++h) {
            // A zero counts as cooling, as the records' own split does.
            const bool cooling = a[total][h] >= 0;
            const auto side = [cooling, h, &a](int coolingArray, int heatingArray, int from) {
                a[coolingArray][h] = cooling ? a[from][h] : 0.0f;
                a[heatingArray][h] = cooling ? 0.0f : a[from][h];
            };
            side(0, 2, total);
            side(1, 3, sensible);
            side(5, 4, air);
            side(6, 8, indoor);
            side(7, 9, indoorSensible);
            if (!conditioned)
                a[airflow][h] = 0;
        }
        if (days[d].Totals)
            days[d].ComputeTotals();
    }
}

QString COperatingHourLoads::RuleNote()
{
    return QStringLiteral("冷、热负荷按房间逐时计：每个房间的室内负荷与其新风负荷相加（室外空气比室内凉时减小该房间的冷负荷，"
                          "比室内热时减小其热负荷），和为正计冷负荷、为负计热负荷，一个房间的负荷不抵消另一个房间的；"
                          "制冷、制热季节以外的日子不计新风量。");
}

const COperatingHourLoads::SPlan* COperatingHourLoads::PlanOf(int roomNodeId)
{
    const RunTimeSys* scheme = CRunTimeMgr::Exists() ? CRunTimeMgr::Current().SchemeOfRoom(roomNodeId) : nullptr;
    if (!scheme) {
        m_allDay = true;
        return nullptr;
    }
    auto plan = std::find_if(m_plans.begin(), m_plans.end(),
                             [&](const SPlan& known) { return known.Name == scheme->Name; });
    if (plan == m_plans.end())
        plan = m_plans.insert(m_plans.end(),
                              SPlan{scheme->Name, std::vector<unsigned char>(scheme->HourFlags.begin(),
                                                                             scheme->HourFlags.end())});
    return &*plan;
}

void COperatingHourLoads::AddRoom(int roomNodeId, const StepRecord* days, const CNodeData* node)
{
    if (!days)
        return;
    auto* room = &m_room->As<StepRecord>();
    for (int d = 0; d < Days; ++d)
        std::memcpy(room[d].Hourly, days[d].Hourly, sizeof room[d].Hourly);
    PlantDays(room, m_seasons);
    const SPlan* plan = PlanOf(roomNodeId);
    if (!plan && node) {
        const CNodeData* storey = node->GetStoreyNode();
        m_allDayRooms << (storey ? storey->Caption() + QLatin1Char('~') : QString()) + node->Caption();
    }
    if (plan)
        for (int d = 0; d < Days; ++d)
            for (int h = 0; h < kHours; ++h)
                if (plan->Flags[Index(d, h)] == 0)
                    room[d].ApplyHourFactor(h, 0);
    AddRoomResultToTotal(m_total->Get(), room, 0, kDailyACType);
}

const StepRecord* COperatingHourLoads::Total() const
{
    return &m_total->As<StepRecord>();
}

float COperatingHourLoads::Cooling(int day, int hour) const
{
    return Total()[day].Hourly[0][hour];
}

float COperatingHourLoads::Heating(int day, int hour) const
{
    return Total()[day].Hourly[2][hour];
}

QString COperatingHourLoads::HoursText(CSeasonBounds::Season season) const
{
    if (m_plans.empty())
        return AllDayText(m_seasons, season);
    QStringList parts;
    for (const SPlan& plan : m_plans) {
        int hours = 0;
        for (int d = 0; d < Days; ++d)
            if (m_seasons.ContainsDay(season, d))
                for (int h = 0; h < kHours; ++h)
                    hours += plan.Flags[Index(d, h)] != 0 ? 1 : 0;
        parts << QStringLiteral("运行方案“%1”的运行小时，共%2小时").arg(plan.Name).arg(hours);
    }
    if (m_allDay) {
        QString rooms;
        if (!m_allDayRooms.isEmpty()) {
            rooms = m_allDayRooms.mid(0, kNamedRooms).join(QStringLiteral("、"));
            if (m_allDayRooms.size() > kNamedRooms)
                rooms += QStringLiteral("等%1个房间").arg(m_allDayRooms.size());
            rooms = QStringLiteral("（%1）").arg(rooms);
        }
        parts << QStringLiteral("其余房间") + rooms + AllDayText(m_seasons, season);
    }
    return parts.join(QStringLiteral("；"));
}

QString COperatingHourLoads::AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season)
{
    return QStringLiteral("每日24小时，共%1小时").arg(SeasonDays(seasons, season) * 24);
}

QString COperatingHourLoads::PlanNote() const
{
    if (m_plans.empty())
        return QString();
    QStringList names;
    for (const SPlan& plan : m_plans)
        names << QStringLiteral("“%1”").arg(plan.Name);
    return QStringLiteral("运行方案%1中的房间只计其运行小时%2。")
        .arg(names.join(QStringLiteral("、")), m_allDay ? QStringLiteral("，其余房间计全天") : QString());
}

COperatingHourCollector::COperatingHourCollector(CCalculate_Manager& manager, bool daily) : m_manager(manager)
{
    if (!daily)
        return;
    m_loads = std::make_unique<COperatingHourLoads>(manager.Seasons());
    m_manager.SetRoomResultHook([this](const CCalculate_Room& room) {
        m_loads->AddRoom(room.Entry.Node ? room.Entry.Node->NodeId() : -1,
                         static_cast<const CCalculate_Result_IsACLoadStepCalculation*>(room.Result),
                         room.Entry.Node);
    });
}

COperatingHourCollector::~COperatingHourCollector()
{
    if (m_loads)
        m_manager.SetRoomResultHook({});
}
