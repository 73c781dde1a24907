#pragma once
#include "calc/CSeasonBounds.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class CCalculate_Result_IsACLoadStepCalculation;
class CScopedResult;

// The daily air-conditioning loads of a node over the hours its plant runs, for the seasons' peaks
// and energies: a room that an operating scheme lists (CRunTimeMgr::SchemeOfRoom) counts in the
// hours of that scheme's plan, any other room in every hour. The rooms of each plan are summed as
// every sum of rooms is (AddRoomResultToTotal), and read as the total cooling (array 0) and heating
// (array 2) loads of the plan's hours.
class COperatingHourLoads
{
public:
    static constexpr int Days = 365;

    COperatingHourLoads();
    ~COperatingHourLoads();

    // Adds the room's 365 day records by the plan of its scheme.
    void AddRoom(int roomNodeId, CCalculate_Result_IsACLoadStepCalculation* days);
    float Cooling(int day, int hour) const { return Sums().Cooling[Index(day, hour)]; }
    float Heating(int day, int hour) const { return Sums().Heating[Index(day, hour)]; }

    // Which hours of the season count: "运行方案“学校”的运行小时，共1234小时", each scheme met so,
    // then "其余房间每日24小时，共2208小时" when rooms of no scheme were added too; AllDayText when
    // no room had a scheme.
    QString HoursText(const CSeasonBounds& seasons, CSeasonBounds::Season season) const;
    // "每日24小时，共2208小时": every hour of the season's days.
    static QString AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season);

private:
    // The rooms of one plan (no flags: every hour), summed.
    struct SGroup
    {
        QString Name;
        std::vector<unsigned char> Flags;
        std::unique_ptr<CScopedResult> Total;
    };
    struct SSums
    {
        std::vector<float> Cooling;
        std::vector<float> Heating;
    };
    static size_t Index(int day, int hour) { return static_cast<size_t>(day) * 24 + static_cast<size_t>(hour); }
    SGroup& GroupOf(int roomNodeId);
    // The groups' loads in their hours, made again after a room was added.
    const SSums& Sums() const;

    std::vector<SGroup> m_plans; // in the order met
    SGroup m_allDay;             // the rooms of no scheme
    mutable std::unique_ptr<SSums> m_sums;
};
