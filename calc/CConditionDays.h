#pragma once
#include <QString>
#include <vector>

class CCalculate_Result_IsACLoadStepCalculation;
class CSeasonBounds;

// The days of the daily air-conditioning year whose loads the condition-analysis file carries as
// the systems' design loads: 22 July and 22 January, a Saturday and a Sunday of the year. Where no
// room of the file has people or outdoor air on such a day, its schedules run nothing then (a
// weekend under weekday schedules), and the day of the season with the largest load of the file's
// rooms (their indoor loads summed hour by hour: cooling in the cooling season, heating in the
// heating season) takes its place.
class CConditionDays
{
public:
    static constexpr int FixedSummerDay = 202; // 22 July: 1 July (181) + 21
    static constexpr int FixedWinterDay = 21;  // 22 January

    // rooms: the 365 day records of each room the file holds.
    CConditionDays(const std::vector<const CCalculate_Result_IsACLoadStepCalculation*>& rooms,
                   const CSeasonBounds& seasons);

    int SummerDay() const { return m_summer; }
    int WinterDay() const { return m_winter; }
    // "（逐日计算：夏季取7月22日，冬季取1月22日）", after the project's name in the file.
    QString HeaderText() const;
    // For the message: "逐日计算的夏季负荷取7月18日（7月22日是星期六，各房间都没有人员和新风，改取负荷
    // 最大的一天），冬季负荷取1月22日".
    QString Note() const;

private:
    int m_summer = FixedSummerDay;
    int m_winter = FixedWinterDay;
};
