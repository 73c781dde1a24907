#pragma once
#include "calc/ResultByType.h"

#include <span>

// Combining the result records of a run, by design type, so that callers need not know whether a
// holder keeps one record or 12 or 365 step records (step i always meets step i). peakMode is the
// project's StatisticalStyle: 0 sums the hourly arrays (the peaks of the sum are found later by
// ComputeResultTotals), non-zero sums only the peaks (AddTotals). Null pointers and design types
// outside 0..8 do nothing.

// Adds the member into the total as it is: types 0 and 1 always by Add (loads only); 2, 3, 6 and
// each step of 4, 5, 7, 8 by AddTotals in peak mode, else by Add. For what is not a sum of rooms:
// a node that is itself one room, a building's own pump and pipe load.
void AddResultToTotal(void* total, void* member, int peakMode, int designType = CurrentDesignType());

// How one hour of a heated room counts in a sum of rooms. without: the room's load without the
// heat it exchanges between dwellings (Q总, array 0 of a heating record), exchange: that heat (Q6,
// array 25; 0 outside the detailed type). A room needs heat at an hour it does not gain on the
// whole; one that gains heats no other room.
struct SHeatingHourShare
{
    bool Without = false; // the room's parts of Q总 add: it needs heat without the exchange
    bool With = false;    // its parts of the exchange add: it needs heat with it
    float Exchange = 0;   // what its exchange adds to the sum's Q6, so that Q总 + Q6 of the sum
                          // (Qg) is the sum of the rooms' own Qg at that hour
};
SHeatingHourShare HeatingHourShare(float without, float exchange);

// What a row of a heated room's hours is to a sum of rooms: a part of its load without the heat
// exchanged between dwellings (Q总 and its parts), a part of the load with it (the load with it,
// the equipment sized on it, the exchange by element kind), or the exchange itself (Q6).
enum class EHeatingRow { Load, WithExchange, Exchange };

// Adds the 24 hours of a heated room's rows into a sum's by HeatingHourShare: Load rows at the
// hours the room needs heat without the exchange, WithExchange rows at the hours it needs heat
// with it, the Exchange row its share. load and exchange: the room's rows of Q总 and Q6. Rows
// whose bit in added is clear are left out (their hours are +0). Every sum of heating rooms comes
// here: AddRoomResultToTotal's and the heating book's.
void AddHeatingRoomHours(float (*total)[24], const float (*room)[24], std::span<const EHeatingRow> rows,
                         int load, int exchange, unsigned long long added = ~0ull);

// The heat exchanged between dwellings of a day of heating loads as the heating loads count it,
// hour by hour: the load with it less the load without it, each of the hours it needs heat alone
// (HeatingHourShare). Of a sum of rooms that is its array 25; of a room, its own exchange at the
// hours it needs heat either way.
void HeatBetweenDwellingsCounted(const CCalculate_Result_IsHeatingLoadStepCalculation& day, float* hours);

// Adds a room into a sum of rooms (a storey, building, air system, operating scheme or the whole
// run): every output that sums rooms does it here. The air-conditioning types add as
// AddResultToTotal: their records part each hour of a room into its cooling and its heating by
// sign (arrays 0..9 of the step records, the cooling and heating totals of types 2 and 3), so one
// room's cooling never offsets another's heating. A heating room (6..8) adds each hour by
// HeatingHourShare: arrays 0..23 when it needs heat without the exchange, 24 (the equipment,
// sized with the exchange) and 26..32 (the exchange by element kind) when it needs heat with it,
// and its share to array 25. In peak mode the peaks are added (a heating total's largest loss).
void AddRoomResultToTotal(void* total, void* room, int peakMode, int designType = CurrentDesignType());

// ComputeTotals of the record or of every step; nothing for types 0 and 1.
void ComputeResultTotals(void* result, int designType = CurrentDesignType());

// Design type 5 only: multiplies hour h of day d of the room's 365 step records by the flag of
// the operating scheme that holds the room (CRunTimeSchemeSourceBase); rooms without a scheme are
// left as they are.
void ApplyRunTimeScheme(int roomNodeId, void* stepResults, int designType = CurrentDesignType());
