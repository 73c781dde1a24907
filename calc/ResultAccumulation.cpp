#include "calc/ResultAccumulation.h"

#include "calc/CRunTimeSchemeSourceBase.h"
#include "calc/ResultDispatch.h"

#include <array>

namespace {
using HeatingRecord = CCalculate_Result_IsHeatingLoadStepCalculation;

constexpr int kHeatingTotal = 0;
constexpr int kEquipmentCapacity = 24;
constexpr int kExchangeAll = 25;

// Arrays 24 and 26..32 go with the exchange; 25 is the exchange; the rest make Q总.
constexpr auto kHeatingRows = [] {
    std::array<EHeatingRow, HeatingRecord::ArrayCount> rows{};
    for (int k = 0; k < HeatingRecord::ArrayCount; ++k)
        rows[static_cast<size_t>(k)] = k == kExchangeAll                                ? EHeatingRow::Exchange
                                       : k == kEquipmentCapacity || k > kExchangeAll ? EHeatingRow::WithExchange
                                                                                        : EHeatingRow::Load;
    return rows;
}();

void AddHeatingRoom(HeatingRecord& total, const HeatingRecord& room, unsigned long long filled)
{
    AddHeatingRoomHours(total.Hourly, room.Hourly, kHeatingRows, kHeatingTotal, kExchangeAll, filled);
}

template <typename Record>
void AddOne(Record& total, Record& member, int peakMode, unsigned long long filled, bool oneOfRooms)
{
    if constexpr (HasTotalsRecord<Record>) {
        if (peakMode != 0) {
            total.AddTotals(member);
            return;
        }
    }
    if constexpr (std::is_same_v<Record, HeatingRecord>) {
        if (oneOfRooms) {
            AddHeatingRoom(total, member, filled);
            return;
        }
    }
    if constexpr (requires { total.AddArrays(member, filled); })
        total.AddArrays(member, filled);
    else
        total.Add(member);
}

template <typename Visit> void ForEachStep(void* total, void* member, int designType, Visit visit)
{
    VisitResultType(designType, [&](auto* tag, int steps) {
        using Record = ResultRecordOf<decltype(tag)>;
        auto* totals = static_cast<Record*>(total);
        auto* members = static_cast<Record*>(member);
        for (int i = 0; i < steps; ++i)
            visit(totals[i], members[i]);
    });
}

void Accumulate(void* total, void* member, int peakMode, int designType, bool oneOfRooms)
{
    if (!total || !member)
        return;
    // The member's arrays left at +0 are neither read nor added; the total's may now be filled where
    // the member's are.
    const unsigned long long filled = ResultFilledArrays(member);
    if (peakMode == 0)
        SetResultFilledArrays(total, ResultFilledArrays(total) | filled);
    ForEachStep(total, member, designType,
                [&](auto& to, auto& from) { AddOne(to, from, peakMode, filled, oneOfRooms); });
}
} // namespace

void AddResultToTotal(void* total, void* member, int peakMode, int designType)
{
    Accumulate(total, member, peakMode, designType, false);
}

void AddRoomResultToTotal(void* total, void* room, int peakMode, int designType)
{
    Accumulate(total, room, peakMode, designType, true);
}

SHeatingHourShare HeatingHourShare(float without, float exchange)
{
    SHeatingHourShare share;
    const float with = without + exchange;
    share.Without = !(without > 0);
    share.With = !(with > 0);
    // A room that needs heat either way adds its exchange as it is.
    share.Exchange = share.With && share.Without
                         ? exchange
                         : (share.With ? with : 0.0f) - (share.Without ? without : 0.0f);
    return share;
}

void AddHeatingRoomHours(float (*total)[24], const float (*room)[24], std::span<const EHeatingRow> rows,
                         int load, int exchange, unsigned long long added)
{
    constexpr int kHours = 24;
    SHeatingHourShare shares[kHours];
    for (int h = 0; h < kHours; ++h)
        shares[h] = HeatingHourShare(room[load][h], room[exchange][h]);
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k < 64 && !((added >> k) & 1ull))
            continue;
        const EHeatingRow row = rows[k];
        for (int h = 0; h < kHours; ++h) {
            if (row == EHeatingRow::Exchange)
                total[k][h] += shares[h].Exchange;
            else if (row == EHeatingRow::WithExchange ? shares[h].With : shares[h].Without)
                total[k][h] += room[k][h];
        }
    }
}

void HeatBetweenDwellingsCounted(const CCalculate_Result_IsHeatingLoadStepCalculation& day, float* hours)
{
    for (int h = 0; h < HeatingRecord::Hours; ++h)
        hours[h] = HeatingHourShare(day.Hourly[kHeatingTotal][h], day.Hourly[kExchangeAll][h]).Exchange;
}

void ComputeResultTotals(void* result, int designType)
{
    if (!result)
        return;
    VisitResultType(designType, [&](auto* tag, int steps) {
        using Record = ResultRecordOf<decltype(tag)>;
        if constexpr (HasTotalsRecord<Record>) {
            auto* records = static_cast<Record*>(result);
            for (int i = 0; i < steps; ++i)
                records[i].ComputeTotals();
        }
    });
}

void ApplyRunTimeScheme(int roomNodeId, void* stepResults, int designType)
{
    if (!stepResults || designType != 5 || !CRunTimeSchemeSourceBase::Exists())
        return;
    const unsigned char* flags = CRunTimeSchemeSourceBase::Current().SchemeFlagsOfRoom(roomNodeId);
    if (!flags)
        return;
    auto* days = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(stepResults);
    for (int d = 0; d < CRunTimeSchemeSourceBase::Days; ++d)
        for (int h = 0; h < CRunTimeSchemeSourceBase::Hours; ++h)
            days[d].ApplyHourFactor(h, flags[d * CRunTimeSchemeSourceBase::Hours + h]);
}
