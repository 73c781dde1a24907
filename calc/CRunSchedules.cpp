#include "calc/CRunSchedules.h"

#include "calc/CCalculate_MaterialManager.h"
#include "calc/CElementSchedule.h"
#include "climate/CDayScheduleData.h"
#include "climate/CScheduleData.h"
#include "model/CFieldRanges.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {
enum ScheduleQuery
{
    kSchedules = 0,
    kWeekSchedules = 1,
    kDaySchedules = 2
};

void Require(bool condition, const char* text)
{
    if (!condition)
        throw Exception(QString::fromLatin1(text));
}

// Positions the query on the first row whose column holds the whole name: as written, else in
// another letter case, as the schedule editor keeps names apart, renames and deletes them. A
// shortened name must not find a longer one: an element without a schedule would otherwise take
// the first schedule.
bool LocateExact(CDbQuery& query, const QString& column, const QString& name)
{
    for (const Qt::CaseSensitivity cases : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (query.First(); !query.Eof(); query.Next())
            if (query.AsString(column).compare(name, cases) == 0)
                return true;
    return false;
}

// The index of the entry with exactly that name: the remembered one when it still fits, else the
// first in the list; -1 when none.
template <typename Entry>
int FindCached(const std::vector<std::unique_ptr<Entry>>& entries, int remembered, const QString& name)
{
    if (remembered >= 0 && remembered < static_cast<int>(entries.size()) && entries[remembered]->Name == name)
        return remembered;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&name](const auto& entry) { return entry->Name == name; });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}
} // namespace

CRunSchedules::CRunSchedules(const CCalculate_MaterialManager& materials) : m_materials(materials) {}

CRunSchedules::~CRunSchedules() = default;

void CRunSchedules::Clear()
{
    for (auto& query : m_queries)
        query.reset();
    m_schedules.clear();
    m_daySchedules.clear();
    m_invalidDaySchedules.clear();
    m_missing.clear();
    m_days.Clear();
}

void CRunSchedules::OpenQueries()
{
    static const char* const statements[] = {"select * from Schedule", "select * from WeekSchedule",
                                             "select * from DaySchedule"};
    for (int i = 0; i < 3; ++i) {
        auto query = std::make_unique<CDbQuery>(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(*query, CSQLStatement(statements[i]));
        m_queries[i] = std::move(query);
    }
}

QString CRunSchedules::GetDaySchedule(const QString& name, int month, int dayType, float* values)
{
    std::fill(values, values + 24, 0.0f);
    Require(month >= 1, "p_Month>=1");
    Require(month <= 12, "p_Month<=12");
    Require(dayType <= 10, "p_Day<=10");
    Require(dayType >= 1, "p_Day>=1");
    if (const float* kept = m_days.Find(name, month, dayType)) {
        std::copy(kept, kept + 24, values);
        return QString();
    }
    if (!m_queries[kSchedules])
        OpenQueries();

    // A name found missing is not kept with the days: every later read finds it missing again.
    const int schedule = m_missing.contains(name) ? -1 : FindSchedule(name);
    if (schedule < 0) {
        m_missing.insert(name);
        return QStringLiteral("工程中没有这个时间表，请重新指定时间表");
    }
    const CScheduleData& entry = *m_schedules[schedule];
    // What the schedule editor cannot leave, a damaged or foreign file can: each link is named.
    if (!entry.WeekFound[month - 1])
        return QStringLiteral("其%1月的周时间表不存在，请重新建立或导入该时间表").arg(month);
    const QString& dayName = entry.DayNames[month - 1][dayType - 1];
    const QString day = QStringLiteral("其%1月的“%2”").arg(month).arg(CScheduleData::DayCaptions()[dayType - 1]);
    if (dayName.isEmpty())
        return day + QStringLiteral("没有指定日时间表，请在时间表编辑中指定");
    const int found = FindDaySchedule(dayName);
    if (found < 0 && m_invalidDaySchedules.contains(dayName))
        return m_invalidDaySchedules[dayName];
    if (found < 0)
        return day + QStringLiteral("使用的日时间表“%1”不存在，请在时间表编辑中重新指定").arg(dayName);
    std::copy(m_daySchedules[found]->Values.begin(), m_daySchedules[found]->Values.end(), values);
    m_days.Keep(name, month, dayType, values);
    return QString();
}

void CRunSchedules::GetDaySchedule(const CElementSchedule& schedule, int month, int dayType, float* values)
{
    if (const QString why = GetDaySchedule(schedule.Name(), month, dayType, values);
        !why.isEmpty() && m_materials.RefusesInvalid() && schedule.ScalesALoad())
        throw schedule.Refusal(why);
}

int CRunSchedules::FindSchedule(const QString& name)
{
    int index = FindCached(m_schedules, s_lastSchedule, name);
    if (index < 0) {
        if (!m_queries[kSchedules])
            OpenQueries();
        CDbQuery& schedules = *m_queries[kSchedules];
        if (!LocateExact(schedules, QStringLiteral("Name"), name))
            return -1;
        auto entry = std::make_unique<CScheduleData>();
        entry->DataSet = &schedules;
        entry->LoadByName(QString());
        entry->DataSet = m_queries[kWeekSchedules].get();
        entry->LoadWeekSchedules();
        // Kept under the name asked for: the cache finds it again as written.
        entry->Name = name;
        m_schedules.push_back(std::move(entry));
        index = static_cast<int>(m_schedules.size()) - 1;
    }
    s_lastSchedule = index;
    return index;
}

int CRunSchedules::FindDaySchedule(const QString& name)
{
    int index = FindCached(m_daySchedules, s_lastDaySchedule, name);
    if (index < 0) {
        if (m_invalidDaySchedules.contains(name))
            return -1;
        if (!m_queries[kSchedules])
            OpenQueries();
        CDbQuery& days = *m_queries[kDaySchedules];
        if (!LocateExact(days, QStringLiteral("DayScheduleName"), name))
            return -1;
        // A day schedule holding an hour that is no percentage (none given included) is not kept:
        // while a room is calculated it fails the room, for a reader that only shows it, it reads
        // as zeros.
        for (int hour = 0; hour < CDayScheduleData::Hours; ++hour) {
            const QString column = CDayScheduleData::ValueColumn(hour);
            const QVariant stored = days.FieldByName(column);
            const auto number = CFieldRanges::StoredNumber(stored);
            if (stored.isNull() || !number || !CFieldRanges::Accepts(column, *number)) {
                m_invalidDaySchedules.insert(name, QStringLiteral("其日时间表“%1”的%2的值“%3”无效")
                                                       .arg(name, CFieldRanges::CaptionOf(column),
                                                            CFieldRanges::ValueText(stored)));
                return -1;
            }
        }
        auto entry = std::make_unique<CDayScheduleData>();
        entry->DataSet = &days;
        entry->Load(QString());
        entry->Name = name;
        // Stored in percent, used as fractions.
        for (float& value : entry->Values)
            value *= 0.01f;
        m_daySchedules.push_back(std::move(entry));
        index = static_cast<int>(m_daySchedules.size()) - 1;
    }
    s_lastDaySchedule = index;
    return index;
}
