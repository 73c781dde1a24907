#pragma once
#include "calc/CScheduleDayCache.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class CCalculate_MaterialManager;
class CDayScheduleData;
class CElementSchedule;
class CDbQuery;
class CScheduleData;

// The schedules and day schedules one run reads from the project, each loaded on first use and
// kept with the days already looked up: every room on a schedule asks for the same days.
class CRunSchedules
{
public:
    // The material cache says whether a day schedule holding an invalid value fails the room.
    explicit CRunSchedules(const CCalculate_MaterialManager& materials);
    ~CRunSchedules();
    CRunSchedules(const CRunSchedules&) = delete;
    CRunSchedules& operator=(const CRunSchedules&) = delete;

    // The 24 hourly factors (fractions) of the schedule for the month (1..12) and day type
    // (1..10). Where the day does not resolve to hours the factors are 24 zeros and the result says
    // why, worded to follow "<schedule>无效，": no schedule has the name (names match exactly), the
    // month names no week row the project holds, the week row names no day schedule for the day
    // type or one the project lacks, or an hour holds no percentage (NULL, no number, beyond 0 to
    // 100). Empty when it resolves. A month or day type out of range is a programming error and
    // raises.
    QString GetDaySchedule(const QString& name, int month, int dayType, float* values);
    // The same of a schedule an element names; while a room is calculated (the material cache
    // refuses invalid values), a day that does not resolve raises the element's refusal naming the
    // schedule and why (CElementSchedule::Refusal) rather than give zeros, where the schedule
    // scales a load.
    void GetDaySchedule(const CElementSchedule& schedule, int month, int dayType, float* values);
    // Index in the run's schedule list, read on first use; -1 when no schedule has the name.
    int FindSchedule(const QString& name);
    int FindDaySchedule(const QString& name);
    // Closes the queries and drops what was read.
    void Clear();

private:
    void OpenQueries();

    const CCalculate_MaterialManager& m_materials;
    std::array<std::unique_ptr<CDbQuery>, 3> m_queries;
    std::vector<std::unique_ptr<CScheduleData>> m_schedules;
    std::vector<std::unique_ptr<CDayScheduleData>> m_daySchedules;
    // Day schedules holding an hour that is no percentage, with why; never kept.
    QHash<QString, QString> m_invalidDaySchedules;
    // Names that found no schedule.
    QSet<QString> m_missing;
    CScheduleDayCache m_days;

    // Positions of the previous hits, shared by every run of the program.
    static inline int s_lastSchedule = -1;
    static inline int s_lastDaySchedule = -1;
};
