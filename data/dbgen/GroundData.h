#pragma once
// The ground data of the shipped weather locations (tables WeatherData and WeatherParameter),
// computed when the databases are built from what GB 50736-2012 表A gives for each station.
//
// GroundTemperature_1..12 (soil temperature of January..December, ℃): the annual temperature wave
// of Kusuda and Achenbach (Earth temperature and thermal diffusivity at selected stations in the
// United States, ASHRAE Transactions 71(1), 1965),
//   T(z, t) = T_m − A·e^(−z/d)·cos(2π(t − t_0)/365 − z/d),  d = √(365·α/π),
// at the depth z = 0.8 m (one of the depths Chinese weather stations measure soil temperature at):
// below the daily swing, where ground floors and basement walls meet the soil. The surface wave is
// the station's own annual course of monthly mean air temperature: its mean T_m the annual mean
// (年平均温度, YearlyAverageTemperature), its lowest point the mean of the coldest month
// (冬季通风室外计算温度 = 累年最冷月平均温度, WinterVentilationDesignDrybulbTemperature), so
// A = T_m − that mean, with the coldest day t_0 on 15 January (the day the calculation library puts
// the winter extreme on). Soil: ISO 13370 "clay or silt" (a moist soil), λ 1.5 W/(m·K), ρc 3.0
// MJ/(m³·K), α = λ/ρc = 0.5·10⁻⁶ m²/s = 0.0432 m²/day: d = 2.24 m, so at 0.8 m the wave keeps 70 % of
// its amplitude and lags 21 days. Each month takes the value of its 15th, to 0.1 ℃. The soil
// follows the air's annual mean (the surface's small excess over the air is left out) and stays
// between the coldest and warmest monthly means.
//
// SoilHeatConductivity: λ of the same soil, 1.5 W/(m·K) (ISO 13370 clay or silt).
//
// WinterLowestDesignDrybulbTemperature (冬季最低日平均室外计算干球温度, the 累年最低日平均温度 of
// GB 50176) is not computed: 表A gives no lowest daily mean, and no other quantity (the extreme
// minimum 极端最低气温 is colder and a different one) takes its place. The column keeps what the
// sources write (data/Library/Weather.sql); the thermal-resistance check names it where a
// construction needs it.
//
// AtmosphereClarity is left empty: no per-station value was found in a published table, and an
// empty clarity makes the calculation library use the ASHRAE clear-sky constants (its default).
//
// A row that already holds a value keeps it; a row without the air temperatures gets no soil ones.

#include <array>

class CDbQuery;

namespace GroundData {

inline constexpr double kDepth = 0.8;              // m
inline constexpr double kSoilConductivity = 1.5;   // W/(m·K)
inline constexpr double kSoilHeatCapacity = 3.0e6; // J/(m³·K)
inline constexpr int kColdestDay = 15;             // day of the year, 15 January
inline constexpr int kDayOfMonth = 15;             // the day a month's value is taken on

// Soil temperatures of January to December at kDepth for a station with this annual mean air
// temperature and this mean of its coldest month, ℃.
std::array<double, 12> MonthlyGroundTemperatures(double annualMean, double coldestMonthMean);

// Fills the ground data into the weather tables of the query's database that it holds; returns the
// number of rows given soil temperatures.
int Fill(CDbQuery& query);

} // namespace GroundData
