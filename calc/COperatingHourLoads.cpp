/*
 * Blanks the hours of a room's year that its plant does not meet, and words which hours of a
 * season were counted. PlantDays is static and works on the caller's day records alone. The texts
 * come from what AddRoom gathers in the object, the plans met and the rooms without one, so they
 * are complete only once the run's rooms have been added. The collector does that adding through
 * the manager's room result hook.
 */
#include "calc/COperatingHourLoads.h"

#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultAccumulation.h"
#include "model/CNodeData.h"

#include <algorithm>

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

// Place of an hour in a plan's flags, day and hour both counted from 0: with 24 hours a day, hour
// 5 of day 2 is 53.
size_t Index(int day, int hour)
{
    return static_cast<size_t>(day) * kHours + static_cast<size_t>(hour);
}
} // namespace

COperatingHourLoads::COperatingHourLoads(const CSeasonBounds& seasons) : m_seasons(seasons) {}

COperatingHourLoads::~COperatingHourLoads() = default;

void COperatingHourLoads::PlantDays(StepRecord* days, const CSeasonBounds& seasons, int roomNodeId)
{
    // No length is passed, so the caller must hand over a whole year of Days records.
    for (int d = 0; d < Days; ++d)
        if (!seasons.ContainsDay(CSeasonBounds::Cooling, d) && !seasons.ContainsDay(CSeasonBounds::Heating, d))
            days[d].Reset();
    ApplyRunTimeScheme(roomNodeId, days, kDailyACType);
}

QString COperatingHourLoads::RuleNote()
{
    return QStringLiteral("冷、热负荷按房间逐时计：每个房间的室内负荷和新风负荷各按其正负计入冷负荷（正）或热负荷（负），"
                          "二者不相抵消，一个房间的负荷也不抵消另一个房间的；湿不计热：室内显热负荷为热负荷时室内负荷只计显热，"
                          "室内散湿只抵减新风加湿；制冷季节只计冷负荷，制热季节只计热负荷，"
                          "两个季节以外的日子不计负荷和新风量。");
}

void COperatingHourLoads::AddRoom(int roomNodeId, const CNodeData* node)
{
    // Without a run-time manager each room counts as one of no scheme, running all day.
    const RunTimeSys* scheme = CRunTimeMgr::Exists() ? CRunTimeMgr::Current().SchemeOfRoom(roomNodeId) : nullptr;
    if (!scheme) {
        m_allDay = true;
        // A room added without a node still sets m_allDay but leaves no name, so the list can be
        // shorter than the number of rooms added.
        if (node) {
            const CNodeData* storey = node->GetStoreyNode();
            m_allDayRooms << (storey ? storey->Caption() + QLatin1Char('~') : QString()) + node->Caption();
        }
        return;
    }
    // Plans are told apart by name alone, so further rooms of a scheme add nothing and HoursText
    // states its hours once. The flags are copied, so the texts do not go back to the scheme.
    if (std::none_of(m_plans.begin(), m_plans.end(), [&](const SPlan& known) { return known.Name == scheme->Name; }))
        m_plans.push_back(SPlan{scheme->Name, std::vector<unsigned char>(scheme->HourFlags.begin(), scheme->HourFlags.end())});
}

QString COperatingHourLoads::HoursText(CSeasonBounds::Season season) const
{
    if (m_plans.empty())
        return AllDayText(m_seasons, season);
    QStringList parts;
    for (const SPlan& plan : m_plans) {
        int hours = 0;
        // The flags are read without a bounds check: a plan must hold Days * kHours of them.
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
    // A season of 92 days gives 92 * 24 = 2208.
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
    // The hook holds this object's address, which is why the destructor has to take it out again;
    // the manager must outlive the collector.
    m_manager.SetRoomResultHook(
        [this](const CCalculate_Room& room) {
            m_loads->AddRoom(room.Entry.Node ? room.Entry.Node->NodeId() : -1, room.Entry.Node);
        });
}

COperatingHourCollector::~COperatingHourCollector()
{
    // Only a daily collector set a hook; any other leaves the manager's hook as it is.
    if (m_loads)
        m_manager.SetRoomResultHook({});
}
