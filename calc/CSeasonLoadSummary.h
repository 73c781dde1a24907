#pragma once
#include "calc/CSeasonBounds.h"

#include <QString>
#include <functional>

// What a season asked of the plant over the steps of a monthly (12) or daily (365) design type:
// the season's largest load, with its month or day and hour, and for the daily types its energy,
// the load summed over the hours of the season's days that the caller's load counts. A monthly
// type calculates one design day a month, which times the month's days is no energy: it gives
// none. Cooling counts the positive loads, heating the negative ones; loads in the project's unit.
class CSeasonLoadSummary
{
public:
    // The load of a step's hour.
    using LoadAt = std::function<float(int step, int hour)>;

    CSeasonLoadSummary(const CSeasonBounds& seasons, CSeasonBounds::Season season, int steps, const LoadAt& load);

    bool HasLoad() const { return m_peakStep >= 0; }
    // The largest load, with its sign (0 without load), and where it is.
    float Peak() const { return m_peak; }
    int PeakStep() const { return m_peakStep; }
    int PeakHour() const { return m_peakHour; }
    // The season's energy in the load's unit times hours (Wh, or kcal in kcal/h); 0 for the monthly
    // types.
    double Energy() const { return m_energy; }

    // How the months (design types 4, 7) or days (5, 8) are judged winter and which load each
    // carries by the seasons, with where the seasons are set.
    static QString WinterStepsText(int designType, const CSeasonBounds& seasons);

    // Daily: "制冷季节（5月1日至10月1日；计入<hours>）：冷负荷最大值 1234.56 W（7月21日 15:00），
    // 季节累计冷负荷 5678.90 kWh", hours naming the hours the load counts (COperatingHourLoads).
    // Monthly: "制冷季节（5月1日至10月1日）：冷负荷最大值 1234.56 W（7月 15:00）；逐月计算每月只算一个
    // 设计日，不计季节累计冷负荷（…）".
    // kcal names the project's unit kcal/h (the energy then stays in kWh). load names the load in
    // place of "冷负荷" or "热负荷" ("热负荷(含户间传热)").
    QString Line(bool kcal, const QString& hours = QString(), const QString& load = QString()) const;

private:
    const CSeasonBounds& m_seasons;
    CSeasonBounds::Season m_season;
    int m_steps;
    float m_peak = 0;
    int m_peakStep = -1;
    int m_peakHour = -1;
    double m_energy = 0;
};
