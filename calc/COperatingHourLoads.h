#pragma once
#include "calc/CSeasonBounds.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CCalculate_Manager;
class CCalculate_Result_IsACLoadStepCalculation;
class CNodeData;
class CScopedResult;

// The daily air-conditioning loads of a node as its plant meets them, for every figure of a
// season's plant (the seasons' peaks and energies of the load summary and the book, the scheme
// summary, the annual chart): each room by PlantDays, and a room that an operating scheme lists
// (CRunTimeMgr::SchemeOfRoom) only in the hours of that scheme's plan, any other room in every hour.
// The rooms are summed as every sum of rooms is (AddRoomResultToTotal).
class COperatingHourLoads
{
public:
    static constexpr int Days = 365;

    explicit COperatingHourLoads(const CSeasonBounds& seasons);
    ~COperatingHourLoads();
    COperatingHourLoads(const COperatingHourLoads&) = delete;
    COperatingHourLoads& operator=(const COperatingHourLoads&) = delete;

    // Adds the room's 365 day records (left as they are) by the plan of its scheme; the room's node,
    // when given, names it among the rooms of no scheme.
    void AddRoom(int roomNodeId, const CCalculate_Result_IsACLoadStepCalculation* days,
                 const CNodeData* room = nullptr);
    // The rooms added, summed: every array of the day records, the split parts by PlantDays.
    const CCalculate_Result_IsACLoadStepCalculation* Total() const;
    // The total cooling (array 0) and heating (array 2) load of an hour.
    float Cooling(int day, int hour) const;
    float Heating(int day, int hour) const;

    // Rewrites a room's 365 day records as its plant meets each hour: the room's outdoor air is
    // conditioned with the room, so its load adds to the room's own (outdoor air cooler than the
    // room lowers the room's cooling load, warmer its heating load), and the hour's sum (array 10,
    // its sensible part 11) is the room's cooling where it is 0 or more, its heating where it is
    // below; the indoor (6..9) and outdoor-air (4, 5) parts go with it to that side, so that each
    // side is its indoor part plus its outdoor-air part. A room's hour never offsets another room's:
    // sums add the rooms' sides. A day outside both seasons carries no outdoor air (array 51): no
    // plant conditions it.
    static void PlantDays(CCalculate_Result_IsACLoadStepCalculation* days, const CSeasonBounds& seasons);
    // The rule of PlantDays in one sentence, for beside the figures it gives.
    static QString RuleNote();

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
    // The plan of the room's scheme, met before or new; null for a room of no scheme.
    const SPlan* PlanOf(int roomNodeId);

    CSeasonBounds m_seasons;
    std::vector<SPlan> m_plans; // in the order met
    bool m_allDay = false;      // rooms of no scheme were added
    QStringList m_allDayRooms;  // "storey~room" of those named
    std::unique_ptr<CScopedResult> m_total;
    std::unique_ptr<CScopedResult> m_room; // the room in hand, rewritten
};

// While it lives, collects every room the manager's Calculate adds into loads of a daily run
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
