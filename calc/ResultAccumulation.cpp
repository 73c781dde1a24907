#include "calc/ResultAccumulation.h"

#include "calc/CRunTimeSchemeSourceBase.h"
#include "calc/ResultDispatch.h"

namespace {
using HeatingRecord = CCalculate_Result_IsHeatingLoadStepCalculation;

// A heated room gives no heat to another: an hour at which its gains outweigh its losses needs no
// heat, and adds nothing to the storey, building or system it is summed into, so that these sum
// the loads their rooms print (their largest losses).
bool NeedsHeat(const HeatingRecord& room, int hour)
{
    return !(room.Hourly[0][hour] > 0);
}

void AddLosses(HeatingRecord& total, const HeatingRecord& member, unsigned long long filled)
{
    for (int k = 0; k < HeatingRecord::ArrayCount; ++k)
        if ((filled >> k) & 1ull)
            for (int h = 0; h < HeatingRecord::Hours; ++h)
                if (NeedsHeat(member, h))
                    total.Hourly[k][h] += member.Hourly[k][h];
}

template <typename Record>
void AddOne(Record& total, Record& member, int peakMode, unsigned long long filled, bool lossesOnly)
{
    if constexpr (HasTotalsRecord<Record>) {
        if (peakMode != 0) {
            total.AddTotals(member);
            return;
        }
    }
    if constexpr (std::is_same_v<Record, HeatingRecord>) {
        if (lossesOnly) {
            AddLosses(total, member, filled);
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

void Accumulate(void* total, void* member, int peakMode, int designType, bool lossesOnly)
{
    if (!total || !member)
        return;
    // The member's arrays left at +0 are neither read nor added; the total's may now be filled where
    // the member's are.
    const unsigned long long filled = ResultFilledArrays(member);
    if (peakMode == 0)
        SetResultFilledArrays(total, ResultFilledArrays(total) | filled);
    ForEachStep(total, member, designType,
                [&](auto& to, auto& from) { AddOne(to, from, peakMode, filled, lossesOnly); });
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

void AddHeatingResultToTotal(void* total, void* member, int peakMode, int level, int designType)
{
    if (!total || !member || designType < 6 || designType > 8)
        return;
    if (designType == 6) {
        auto& to = *static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(total);
        const auto& from = *static_cast<const CCalculate_Result_IsHeatingLoadStepCalculation*>(member);
        // Total array <- the member's exchanged heat through the same elements.
        static constexpr int pairs[][2] = {{0, 25}, {5, 27}, {17, 28}, {6, 29}, {7, 30}};
        static constexpr int storeyPairs[][2] = {{12, 31}, {13, 32}};
        // An hour the member needs no heat adds nothing, its exchanged heat included.
        for (const auto& pair : pairs)
            for (int h = 0; h < 24; ++h)
                if (NeedsHeat(from, h))
                    to.Hourly[pair[0]][h] -= from.Hourly[pair[1]][h];
        if (level == 1)
            for (const auto& pair : storeyPairs)
                for (int h = 0; h < 24; ++h)
                    if (NeedsHeat(from, h))
                        to.Hourly[pair[0]][h] -= from.Hourly[pair[1]][h];
        unsigned long long written = 0;
        for (const auto& pair : pairs)
            written |= 1ull << pair[0];
        if (level == 1)
            for (const auto& pair : storeyPairs)
                written |= 1ull << pair[0];
        SetResultFilledArrays(total, ResultFilledArrays(total) | written);
    }
    AddRoomResultToTotal(total, member, peakMode, designType);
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
