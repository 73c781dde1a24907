#pragma once
#include "calc/CSeasonBounds.h"

#include <QString>
#include <array>
#include <vector>

class CCalculate_Result_IsACLoadStepCalculation;

// The daily air-conditioning loads of a node over the hours its plant runs, for the seasons' peaks
// and energies: a room that an operating scheme lists (CRunTimeMgr::SchemeOfRoom) counts in the
// hours of that scheme's plan, any other room in every hour. Holds the rooms' total cooling
// (array 0) and heating (array 2) loads summed, 365 days x 24 hours, and the plans they ran by.
class COperatingHourLoads
{
public:
    static constexpr int Days = 365;

    COperatingHourLoads();

    // Adds the room's 365 day records by the plan of its scheme.
    void AddRoom(int roomNodeId, const CCalculate_Result_IsACLoadStepCalculation* days);
    float Cooling(int day, int hour) const { return m_cooling[Index(day, hour)]; }
    float Heating(int day, int hour) const { return m_heating[Index(day, hour)]; }

    // Which hours of the season count: "运行方案“学校”的运行小时，共1234小时", each scheme met so,
    // then "其余房间每日24小时，共2208小时" when rooms of no scheme were added too; AllDayText when
    // no room had a scheme.
    QString HoursText(const CSeasonBounds& seasons, CSeasonBounds::Season season) const;
    // "每日24小时，共2208小时": every hour of the season's days.
    static QString AllDayText(const CSeasonBounds& seasons, CSeasonBounds::Season season);

private:
    struct SPlan
    {
        QString Name;
        std::array<unsigned char, Days * 24> Flags;
    };
    static size_t Index(int day, int hour) { return static_cast<size_t>(day) * 24 + static_cast<size_t>(hour); }

    std::vector<SPlan> m_plans; // in the order met
    bool m_allDayRooms = false;
    std::vector<float> m_cooling;
    std::vector<float> m_heating;
};
