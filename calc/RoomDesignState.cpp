#include "calc/RoomDesignState.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "model/CRoom.h"

#include <algorithm>

namespace {
bool HeatingType(int designType)
{
    return designType >= 6 && designType <= 8;
}

int FlagOf(const CRoom& room, const QString& column)
{
    if (column == QLatin1String("HLRoomQuantity"))
        return room.HLRoomQuantity;
    return column == QLatin1String("ACRoomQuantity") ? room.ACRoomQuantity : room.ACHRoomQuantity;
}

// Which arrays of a record are of summer: the summer totals from 0, the winter totals from 9, the
// people of summer and then of winter (three arrays each), then the parts summer and winter in
// turn, but for a pair stored winter first (the detailed record's sun, 94 and 95).
struct SDesignSideArrays
{
    int People;          // the first array of the summer people
    int WinterFirstPair; // -1 for none
};
constexpr SDesignSideArrays kIntelligentSeasons{18, -1};
constexpr SDesignSideArrays kDetailedSeasons{20, 94};

bool SummerArray(const SDesignSideArrays& seasons, int array)
{
    constexpr int winterTotals = 9;
    if (array < winterTotals)
        return true;
    if (array < seasons.People)
        return false;
    if (array < seasons.People + 6)
        return array < seasons.People + 3;
    const bool even = array % 2 == 0;
    return array == seasons.WinterFirstPair || array == seasons.WinterFirstPair + 1 ? !even : even;
}

template <typename Record>
void ClearSides(Record& record, const SDesignSideArrays& seasons, bool summer, bool winter)
{
    for (int array = 0; array < Record::ArrayCount; ++array)
        if (SummerArray(seasons, array) ? !summer : !winter)
            std::fill(std::begin(record.Hourly[array]), std::end(record.Hourly[array]), 0.0f);
}
} // namespace

QStringList DesignFlagsReadBy(int designType)
{
    if (HeatingType(designType))
        return {QStringLiteral("HLRoomQuantity")};
    if (designType >= 0 && designType <= 5)
        return {QStringLiteral("ACRoomQuantity"), QStringLiteral("ACHRoomQuantity")};
    return {};
}

QStringList DesignFlagsNotReadBy(int designType)
{
    QStringList flags{QStringLiteral("HLRoomQuantity"), QStringLiteral("ACRoomQuantity"),
                      QStringLiteral("ACHRoomQuantity")};
    for (const QString& read : DesignFlagsReadBy(designType))
        flags.removeOne(read);
    return flags;
}

bool RoomDesignedFor(const CRoom& room, int designType)
{
    const QStringList flags = DesignFlagsReadBy(designType);
    return flags.isEmpty() || std::any_of(flags.cbegin(), flags.cend(), [&room](const QString& column) {
               return FlagOf(room, column) != 0 || room.HoldsStoredValue(column);
           });
}

QString NotDesignedRoomNote(int designType)
{
    return HeatingType(designType) ? QStringLiteral("（非采暖房间，不计负荷）") : QStringLiteral("（非空调房间，不计负荷）");
}

void KeepDesignedSides(void* result, int designType, bool summer, bool winter)
{
    if (!result || (summer && winter))
        return;
    if (designType == 2)
        ClearSides(*static_cast<CCalculate_Result_IsACLoadIntelligentEstimation*>(result),
                   kIntelligentSeasons, summer, winter);
    else if (designType == 3)
        ClearSides(*static_cast<CCalculate_Result_IsACLoadCalculation*>(result), kDetailedSeasons, summer,
                   winter);
}
