#include "calc/LoadFigureNotes.h"

#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/ResultByType.h"
#include "calc/SeriesStatistics.h"
#include "model/CDefaultValue.h"
#include "model/CProjectData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace LoadFigureNotes {

bool SteadyFreshAir()
{
    return CDefaultValue::Int(QStringLiteral("newwind_steadystate")) == 1;
}

bool SteadyFreshAirArray(int designType, int array)
{
    // The loads, and the volumes they are computed from.
    const bool cooling = array == 5 || array == 6 || array == 7;
    const bool heating = array == 15 || array == 16 || array == 19;
    const bool flattened = (designType == 2 && cooling) || (designType == 3 && (cooling || heating));
    return flattened && SteadyFreshAir();
}

QString SteadyFreshAirNote(bool room)
{
    return room ? QStringLiteral("（按设计工况稳态计算，有新风的时刻均取此值）")
                : QStringLiteral("（各房间按设计工况稳态计算，每个房间在其有新风的时刻取其计算新风量（设计新风量×"
                                 "时间表设计日的最大系数）时的值；此为各房间之和的最大值）");
}

QString SteadyFreshAirCaption(bool room)
{
    return room ? QStringLiteral("(稳态计算值)") : QStringLiteral("(各房间稳态计算值之和)");
}

QString CoolingPeakNote(double peak, const float* hours, int decimals, const QString& unit)
{
    // A figure that prints as -0 or -0.00 is no loss worth a word, nor a gain that prints as 0.
    const double half = 0.5 * std::pow(10.0, -decimals);
    if (peak > -half)
        return QString();
    constexpr int kHours = 24;
    const double gain = FindPeakValue(hours, kHours, 1);
    if (gain < half)
        return QStringLiteral("（负值：室内设计温度下失热）");
    return QStringLiteral("（负值：室内设计温度下失热；最大得热%1 %2，%3）")
        .arg(QString::number(gain, 'f', decimals), unit, FormatHourText(FindPeakIndex(hours, kHours, 1)));
}

QString OwnPeaksNote()
{
    return QStringLiteral("各项负荷为该项逐时值中的最大值，出现在该项自己的时刻：各分项之和一般不等于总负荷"
                          "（如外墙与外窗之和不等于外墙(含外门窗)），各分项之和也可大于总负荷。");
}

QString HeatBetweenDwellingsNote(int designType)
{
    const QString where = designType == 6 ? QStringLiteral("采暖负荷计算书和“最大负荷”")
                                          : QStringLiteral("“最大负荷”和负荷曲线");
    return QStringLiteral("采暖负荷不含户间传热（即采暖负荷计算书的Q总）；户间传热Q6及含户间传热的负荷Qg"
                          "（计入户内采暖设备容量）见%1。")
        .arg(where);
}

bool HoldsHeatBetweenDwellings(const void* result, int designType)
{
    if (!result || designType < 6 || designType > 8)
        return false;
    const auto* days = static_cast<const CCalculate_Result_IsHeatingLoadStepCalculation*>(result);
    return std::any_of(days, days + ResultStepCount(designType), DayHoldsHeatBetweenDwellings);
}

bool DayHoldsHeatBetweenDwellings(const CCalculate_Result_IsHeatingLoadStepCalculation& day)
{
    return std::any_of(std::begin(day.Hourly[25]), std::end(day.Hourly[25]), [](float value) { return value != 0; });
}

QString HeatBetweenDwellingsCaption(bool counted)
{
    return counted ? QStringLiteral("户间传热负荷(计入需热房间的部分)") : QStringLiteral("户间传热负荷");
}

QString LoadUnit()
{
    return CProjectData::Exists() && CProjectData::Current().Unit != 0 ? QStringLiteral("kcal/h")
                                                                       : QStringLiteral("W");
}

QString IncompleteMark(bool incomplete)
{
    return incomplete ? QStringLiteral("(不完整)") : QString();
}

QString RefusedRoomsNote(const QStringList& rooms)
{
    // The rows' index would divide a part of the load by the whole area.
    return QStringLiteral("标有“%1”的合计未计入%2个输入数据无效的房间（%3），不给出单位面积指标。")
        .arg(IncompleteMark(true))
        .arg(rooms.size())
        .arg(rooms.join(QStringLiteral("、")));
}

} // namespace LoadFigureNotes
