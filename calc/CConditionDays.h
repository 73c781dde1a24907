#pragma once
#include <QString>
#include <vector>

class CCalculate_Result_IsACLoadStepCalculation;
class CSeasonBounds;

// The days of the daily air-conditioning year whose loads the condition-analysis file carries for
// one air system: in each season the day on which the system's rooms together need the most, the
// outdoor air's load included, each room on its own schedule that day and hours, as its plant
// meets them (COperatingHourLoads: the room's own load and its outdoor air's each on the side of
// its sign). Cooling takes the day of the largest hourly sum of the cooling load the file writes
// (total, sensible, or total less sensible), heating the day of the most negative hourly sum of
// the total heating load; with summed peaks the sum of the rooms' own
// peaks of the day instead of the hourly sum. A season without such a load (or without days) keeps
// 22 July and 22 January.
class CConditionDays
{
public:
    static constexpr int FixedSummerDay = 202; // 22 July: 1 July (181) + 21
    static constexpr int FixedWinterDay = 21;  // 22 January

    CConditionDays() = default;
    // rooms: the 365 day records of each room of the system. loadType: the file's cooling load
    // (CCalculate_System_Manage::LoadType).
    CConditionDays(const std::vector<const CCalculate_Result_IsACLoadStepCalculation*>& rooms,
                   const CSeasonBounds& seasons, int loadType, bool summedPeaks);

    int SummerDay() const { return m_summer; }
    int WinterDay() const { return m_winter; }
    // "夏季7月18日，冬季1月16日", for the file.
    QString Text() const;
    // "夏季7月18日（星期二），冬季1月16日（星期一）", for the message.
    QString TextWithWeekdays() const;

private:
    int m_summer = FixedSummerDay;
    int m_winter = FixedWinterDay;
};
