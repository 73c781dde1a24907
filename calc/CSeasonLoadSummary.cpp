#include "calc/CSeasonLoadSummary.h"

#include "calc/CResultLayout.h"
#include "calc/CalcCalendar.h"
#include "model/NameTables.h"

#include <cmath>

namespace {

// "7月" of a month step, "7月21日" of a day step.
QString SeasonStepText(int step, int steps)
{
    if (steps == 12)
        return QStringLiteral("%1月").arg(step + 1);
    int month = 0;
    while (month < 11 && step >= DaysOfMonth(month))
        step -= DaysOfMonth(month++);
    return QStringLiteral("%1月%2日").arg(month + 1).arg(step + 1);
}
} // namespace

CSeasonLoadSummary::CSeasonLoadSummary(const CSeasonBounds& seasons, CSeasonBounds::Season season, int steps,
                                       const LoadAt& load)
    : m_seasons(seasons), m_season(season), m_steps(steps)
{
    const float sign = season == CSeasonBounds::Cooling ? 1.0f : -1.0f;
    for (int step = 0; step < steps; ++step) {
        if (!seasons.ContainsStep(season, step, steps))
            continue;
        for (int hour = 0; hour < kHours; ++hour) {
            const float value = load(step, hour) * sign;
            if (!(value > 0))
                continue;
            if (steps != 12)
                m_energy += value;
            // The earlier hour keeps a tie.
            if (value > m_peak * sign) {
                m_peak = value * sign;
                m_peakStep = step;
                m_peakHour = hour;
            }
        }
    }
}

QString CSeasonLoadSummary::WinterStepsText(int designType, const CSeasonBounds& seasons)
{
    const bool daily = designType == 5 || designType == 8;
    const QString steps = daily ? QStringLiteral("日子") : QStringLiteral("月份");
    const QString where = QStringLiteral("（在“设计参数→设计类型→供冷供热季节”中设定）");
    if (designType == 7 || designType == 8)
        return QStringLiteral("制热季节%1%2：制热季节以外的%3不计采暖负荷。")
            .arg(seasons.Text(CSeasonBounds::Heating), where, steps);
    const QString byWeather = daily ? QStringLiteral("当日最高室外温度低于冬、夏季空调室内设计温度平均值的判为冬季")
                                    : QStringLiteral("设计日室外空气平均焓值低于冬季空调室内设计状态焓值的判为冬季");
    return QStringLiteral("制冷季节%1，制热季节%2%3：只在制热季节内的%4按冬季计算，只在制冷季节内的%4按夏季计算，"
                          "两季都含或都不含的%4，%5；制冷季节以外的%4不计冷负荷，制热季节以外的%4不计热负荷。")
        .arg(seasons.Text(CSeasonBounds::Cooling), seasons.Text(CSeasonBounds::Heating), where, steps, byWeather);
}

QString CSeasonLoadSummary::Line(bool kcal, const QString& hours, const QString& load) const
{
    const bool cooling = m_season == CSeasonBounds::Cooling;
    const bool monthly = m_steps == 12;
    const QString counted = monthly || hours.isEmpty() ? QString() : QStringLiteral("；计入") + hours;
    const QString head = QStringLiteral("%1（%2%3）：").arg(CSeasonBounds::Name(m_season), m_seasons.Text(m_season), counted);
    const QString kind = !load.isEmpty() ? load : cooling ? QStringLiteral("冷负荷") : QStringLiteral("热负荷");
    if (!HasLoad())
        return head + QStringLiteral("无") + kind;
    const QString peak = head + QStringLiteral("%1最大值 %2 %3（%4 %5:00）")
                                    .arg(kind, QString::number(m_peak, 'f', 2),
                                         kcal ? QStringLiteral("kcal/h") : QStringLiteral("W"),
                                         SeasonStepText(m_peakStep, m_steps))
                                    .arg(m_peakHour);
    if (monthly)
        return peak + QStringLiteral("；逐月计算每月只算一个设计日，不计季节累计%1（设计日负荷×天数不是能耗，能耗见逐日计算）").arg(kind);
    const double kWh = m_energy / (kcal ? static_cast<double>(CResultLayout::KcalPerW) : 1.0) / 1000.0;
    return peak + QStringLiteral("，季节累计%1 %2 kWh").arg(kind, QString::number(kWh, 'f', 2));
}
