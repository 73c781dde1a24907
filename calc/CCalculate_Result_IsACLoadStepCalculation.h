#pragma once
#include "calc/CHeatedHour.h"
#include "calc/CHourlyResultRecord.h"

// Peaks of one step record: field k the peak of array k, except fields 12..16 which hold the
// peaks of arrays 14, 15, 16, 12, 13 (and arrays 12..16 go to fields 15, 16, 12, 13, 14).
struct TotalValue_IsACLoadStepCalculation
{
    static constexpr int ValueCount = 55;
    float Value[ValueCount]{};
};

// One day of air-conditioning loads of the monthly (design type 4, 12 records) and daily (type 5,
// 365 records) calculations: 55 hourly arrays of signed loads (cooling positive).
// 0..9 split parts recomputed by SumLoads (0/1 total cooling full/sensible, 2/3 total heating
// full/sensible, 4/5 outdoor-air heating/cooling, 6/7 indoor cooling full/sensible, 8/9 indoor
// heating full/sensible), 10/11 total full/sensible, 12/13 outdoor air full/sensible, 14/15 indoor
// full/sensible, 16 indoor moisture, 17..50 and 52..54 components, 48 envelope, 51 outdoor airflow.
// Moisture arrays 16, 19, 22, 25, 27, 29, 31 (g/h) and airflow array 51 (m3/h) are added but not
// converted.
class CCalculate_Result_IsACLoadStepCalculation
    : public CHourlyResultRecord<CCalculate_Result_IsACLoadStepCalculation, 55,
                                 TotalValue_IsACLoadStepCalculation>
{
public:
    CCalculate_Result_IsACLoadStepCalculation() = default;

    // Zeroes the hour in the load arrays (outdoor-air arrays 4, 5, 12, 13, 51 and the moisture
    // arrays keep it) and zeroes every totals field. An hour outside 0..23 does nothing.
    void ClearHour(int hour);
    // Copies the hour of all 55 arrays from the source; totals untouched.
    void CopyHour(const CCalculate_Result_IsACLoadStepCalculation& source, int hour);
    // Multiplies the hour of all 55 arrays by the factor; totals untouched.
    void ApplyHourFactor(int hour, int factor);
    // Recomputes arrays 48, 14, 15, 16, 10, 11 and 0..9 from the components, every hour, the room
    // heated at the hours given (CHeatedHour): there its full load (14) is its sensible load and
    // it has no cooling; elsewhere it keeps its full load and has no heating. The outdoor air (12,
    // 13) is taken as charged; air charged as cooling (12 >= 0) adds nothing to the heating, not
    // even a sensible part below 0. Without hours, those of a room whose heating counts.
    void SumLoads(CHeatedHour::Hours heated);
    void SumLoads();
    // Keeps the loads of the seasons the day lies in (after SumLoads). In one season the split parts
    // (0..9) of the other are 0, the room's own load (14) and its outdoor air's (12) each parted as
    // SumLoads parts them; every other array, the totals 10 and 11 and the
    // outdoor-air load 12 among them, keeps what the room and its air do, of either sign. In
    // neither season the day carries no load and no moisture (the airflow stays).
    void KeepSeasons(bool cooling, bool heating);
    // Recomputes only arrays 48, 14 and 15 and from them the indoor cooling and heating 6..9, the
    // room heated at the hours given: what deciding which indoor state conditions an hour needs.
    // The other sums are left as they were.
    void SumIndoorLoads(CHeatedHour::Hours heated);
    // The hours at which the room is heated, by its loads as its components stand, where its
    // heating counts or not (CHeatedHour::IsHeated).
    CHeatedHour::Hours HeatedHoursOf(bool heatingCounts) const;
    // The room's moisture of every hour (W) left to spare its outdoor air's humidifying, the room
    // heated at the hours given (CHeatedHour::SpareLatent).
    void SpareLatent(CHeatedHour::Hours heated, float* latent) const;

    static const CResultLayout& Layout();
};
