#include "calc/ResultAccumulation.h"

#include "calc/CRunTimeSchemeSourceBase.h"
#include "calc/ResultDispatch.h"

namespace {
using HeatingRecord = CCalculate_Result_IsHeatingLoadStepCalculation;

constexpr int kHeatingTotal = 0;
constexpr int kEquipmentCapacity = 24;
constexpr int kExchangeAll = 25;

// Arrays 24 and 26..32 go with the exchange; 25 takes the share; the rest make Q总.
bool WithExchange(int array)
{
    return array == kEquipmentCapacity || array > kExchangeAll;
}

void AddHeatingRoom(HeatingRecord& total, const HeatingRecord& room, unsigned long long filled)
{
    SHeatingHourShare shares[HeatingRecord::Hours];
    for (int h = 0; h < HeatingRecord::Hours; ++h)
        shares[h] = HeatingHourShare(room.Hourly[kHeatingTotal][h], room.Hourly[kExchangeAll][h]);
    for (int h = 0; h < HeatingRecord::Hours; ++h)
        total.Hourly[kExchangeAll][h] += shares[h].Exchange;
    for (int k = 0; k < HeatingRecord::ArrayCount; ++k) {
        if (k == kExchangeAll || !((filled >> k) & 1ull))
            continue;
        const bool with = WithExchange(k);
        for (int h = 0; h < HeatingRecord::Hours; ++h)
            if (with ? shares[h].With : shares[h].Without)
                total.Hourly[k][h] += room.Hourly[k][h];
    }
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
