#include "model/CFieldSwitches.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CRoom.h"

#include <iterator>
#include <vector>

namespace {
// The columns of a type read behind one switch while it holds one of the values.
struct SBehind
{
    int Type;
    const char* Switch;
    QList<int> Values;
    std::vector<const char*> Columns;
};

const std::vector<SFieldSwitch>& Switches()
{
    static const std::vector<SFieldSwitch> switches = [] {
        const char* const outsideShade[] = {"OutsideShield_B", "OutsideShield_H", "OutsideShield_f",
                                            "OutsideShield_g", "OutsideShield_l", "OutsideShield_m"};
        const SBehind groups[] = {
            // Room: the values the room holds of its own, each behind its tick.
            {3, "Is_WinterHeatGainCoefficient", {1}, {"WinterHeatGainCoefficient"}},
            {3, "IsWinterHeatRebateCoefficient", {1}, {"WinterHeatRebateCoefficient"}},
            {3, "IsFenCengAir", {1}, {"FenCengAir"}},
            {3, "NewWind_Type", {1}, {"NewWind_Temp_St", "NewWind_Temp_Wt", "NewWind_Humidity_Sh", "NewWind_Humidity_Wh"}},
            // Electronic equipment: each calculation method reads its own values.
            {7, "EleCatMethod", {0, 1}, {"Power", "TypeP"}},
            {7, "EleCatMethod", {0}, {"NormalSimUseCoefficient", "NormalUsageCoefficient", "NormalLoadCoefficient"}},
            {7, "EleCatMethod", {1}, {"SimultaneousUseCoefficient", "UsageCoefficient", "LoadCoefficient"}},
            {7, "EleCatMethod", {2}, {"HeatRelease", "HeatReleaseUnit"}},
            {7, "EleCatMethod", {3}, {"PowerDensity"}},
            // Outside windows and doors: the inside shade (1, 3) and the outside one (2, 3); a curtain
            // wall's inside shade.
            {10, "ShieldType", {1, 3}, {"InsideShieldMaterials"}},
            {11, "ShieldType", {1, 3}, {"InsideShieldMaterials"}},
            {12, "ShieldType", {1}, {"InsideShieldMaterials"}},
            {10, "ShieldType", {2, 3}, {std::begin(outsideShade), std::end(outsideShade)}},
            {11, "ShieldType", {2, 3}, {std::begin(outsideShade), std::end(outsideShade)}},
            // An outside door's type sets the cold air it lets in, counted only where that is asked for.
            {11, "IsColdAir", {1}, {"DoorType"}},
            // What lies beyond an inside wall, a ceiling or a floor: a difference typed, a discount
            // coefficient, the heated room named.
            {13, "AdjacentRoomStatus", {4}, {"Summer_NearRoomDeltaT", "Winter_NearRoomDeltaT"}},
            {13, "AdjacentRoomStatus", {5}, {"Coefficient"}},
            {13, "AdjacentRoomStatus_Heating", {3}, {"AdjacentRoomName"}},
            {13, "AdjacentRoomStatus_Heating", {4}, {"Temperature_Range"}},
            {16, "AdjacentRoomStatus", {4}, {"NearRoomDeltaT_Sum", "NearRoomDeltaT_Win"}},
            {16, "AdjacentRoomStatus", {5}, {"Coefficient_Value"}},
            {16, "AdjacentRoomStatus_Heating", {2}, {"AdjacentRoomName"}},
            {16, "AdjacentRoomStatus_Heating", {3}, {"Temperature_Range"}},
            {21, "AdjacentRoomStatus", {4}, {"NearRoomDeltaT_Sum", "NearRoomDeltaT_Win"}},
            {21, "AdjacentRoomStatus", {5}, {"Coefficient_Value"}},
            {21, "AdjacentRoomStatus_Heating", {6}, {"AdjacentRoomName"}},
            {21, "AdjacentRoomStatus_Heating", {7}, {"Temperature_Range"}},
        };
        std::vector<SFieldSwitch> entries;
        for (const SBehind& group : groups)
            for (const char* column : group.Columns)
                entries.push_back({group.Type, column, group.Switch, group.Values});
        return entries;
    }();
    return switches;
}
} // namespace

const SFieldSwitch* CFieldSwitches::Find(int type, const QString& column)
{
    for (const SFieldSwitch& entry : Switches())
        if (entry.Type == type && column == QLatin1String(entry.Column))
            return &entry;
    return nullptr;
}

void CFieldSwitches::Write(CElementBase& element, const QString& column, const QVariant& value, int shown)
{
    const QVariant before = EleAttrsReadColumn(element, column);
    EleAttrsWriteColumn(element, column, value);
    if (auto* room = dynamic_cast<CRoom*>(&element)) {
        if (column == QLatin1String("ACRoomQuantity") || column == QLatin1String("ACHRoomQuantity"))
            room->FollowCoolingCount();
        else if (column == QLatin1String("HLRoomQuantity") && before.toInt() != room->HLRoomQuantity)
            room->FollowHeatingCount();
    }
    const SFieldSwitch* entry = Find(element.Type(), column);
    if (!entry)
        return;
    const QString switchColumn = QString::fromLatin1(entry->Switch);
    // A switch the editor shows off is the user's choice: the value is kept for it, unread.
    if (entry->Values.contains(EleAttrsReadColumn(element, switchColumn).toInt()) ||
        (shown >= 0 && !entry->Values.contains(shown)))
        return;
    EleAttrsWriteColumn(element, switchColumn, shown >= 0 ? shown : entry->Values.first());
}
