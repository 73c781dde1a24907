#pragma once
#include "calc/CSeasonBounds.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CCalculate_Manager;
class CCalculate_Result_IsACLoadStepCalculation;
class CCalculate_Room;
class CNodeData;

// The daily air-conditioning loads as the plant meets them, the one rule behind every figure of
// the daily type (the load summary and its seasons, the curves and the annual chart, the book, the
// scheme summary, plug-in results, the condition-analysis file): every room is calculated through
// CCalculate_Manager::CalculateRoomLoads, which leaves its days by PlantDays; sums add the rooms'
// days as they are. Beside that, which hours of the seasons the rooms of a run count, for the
// figures that name them.
class COperatingHourLoads
{
public:
    static constexpr int Days = 365;

    explicit COperatingHourLoads(const CSeasonBounds& seasons);
    ~COperatingHourLoads();
    COperatingHourLoads(const COperatingHourLoads&) = delete;
    COperatingHourLoads& operator=(const COperatingHourLoads&) = delete;

    // A room's 365 day records (after the daily calculation kept them to their seasons) as its
    // plant meets them: the records part each hour's room load (14) and outdoor-air load (12) into
    // cooling and heating each by its own sign (SumLoads), as a plant with its own outdoor-air unit
    // meets them, so neither offsets the other; a day in no season carries nothing, its outdoor air
    // neither; a room that an operating scheme lists (CRunTimeMgr::SchemeOfRoom, whether or not
    // the scheme mode is on) carries nothing in the hours its plan is off (ApplyRunTimeScheme).
    static void PlantDays(CCalculate_Result_IsACLoadStepCalculation* days, const CSeasonBounds& seasons,
                          int roomNodeId);
    // The rule of PlantDays in one sentence, for beside the figures it gives.
    static QString RuleNote();

    // Notes which hours the room counts: those of its scheme's plan, or all day; the room's node,
    // when given, names it among the rooms of no scheme.
    void AddRoom(int roomNodeId, const CNodeData* room = nullptr);

    // Which hours of the season count: "运行方案“学校”的运行小时，共1234小时", each scheme met so,
    // then "其余房间（一层~大堂、一层~门厅）每日24小时，共2208小时" when rooms of no scheme were added too,
    // the first ten named ("…等12个房间"); AllDayText when
    // no room had a scheme.
    QString HoursText(CSeasonBounds::Season season) const;
    // "每日24小时，共2208小时": every hour of the season's days.
    static QString AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season);
    // Of the whole year: "运行方案“学校”中的房间只计其运行小时，其余房间计全天。"; empty when no room
    // had a scheme.
    QString PlanNote() const;

private:
    struct SPlan
    {
        QString Name;
        std::vector<unsigned char> Flags;
    };

    CSeasonBounds m_seasons;
    std::vector<SPlan> m_plans; // in the order met
    bool m_allDay = false;      // rooms of no scheme were added
    QStringList m_allDayRooms;  // "storey~room" of those named
};

// While it lives, notes the hours of every room the manager's Calculate adds in a daily run
// (design type 5); of any other type, nothing.
class COperatingHourCollector
{
public:
    COperatingHourCollector(CCalculate_Manager& manager, bool daily);
    ~COperatingHourCollector();
    COperatingHourCollector(const COperatingHourCollector&) = delete;
    COperatingHourCollector& operator=(const COperatingHourCollector&) = delete;

    // Null unless daily.
    const COperatingHourLoads* Loads() const { return m_loads.get(); }

private:
    CCalculate_Manager& m_manager;
    std::unique_ptr<COperatingHourLoads> m_loads;
};
