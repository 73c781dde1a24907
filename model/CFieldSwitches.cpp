#include "model/CFieldSwitches.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CRoom.h"

#include <vector>

namespace {
const std::vector<SFieldSwitch>& Switches()
{
    static const std::vector<SFieldSwitch> switches = {
        // Room: the values the room holds of its own, each behind its tick.
        {3, "WinterHeatGainCoefficient", "Is_WinterHeatGainCoefficient", {1}},
        {3, "WinterHeatRebateCoefficient", "IsWinterHeatRebateCoefficient", {1}},
        {3, "FenCengAir", "IsFenCengAir", {1}},
        {3, "NewWind_Temp_St", "NewWind_Type", {1}},
        {3, "NewWind_Temp_Wt", "NewWind_Type", {1}},
        {3, "NewWind_Humidity_Sh", "NewWind_Type", {1}},
        {3, "NewWind_Humidity_Wh", "NewWind_Type", {1}},
        // Electronic equipment: each calculation method reads its own values.
        {7, "Power", "EleCatMethod", {0, 1}},
        {7, "TypeP", "EleCatMethod", {0, 1}},
        {7, "NormalSimUseCoefficient", "EleCatMethod", {0}},
        {7, "NormalUsageCoefficient", "EleCatMethod", {0}},
        {7, "NormalLoadCoefficient", "EleCatMethod", {0}},
        {7, "SimultaneousUseCoefficient", "EleCatMethod", {1}},
        {7, "UsageCoefficient", "EleCatMethod", {1}},
        {7, "LoadCoefficient", "EleCatMethod", {1}},
        {7, "HeatRelease", "EleCatMethod", {2}},
        {7, "HeatReleaseUnit", "EleCatMethod", {2}},
        {7, "PowerDensity", "EleCatMethod", {3}},
        // Outside windows and doors: the inside shade (1, 3) and the outside one (2, 3).
        {10, "InsideShieldMaterials", "ShieldType", {1, 3}},
        {11, "InsideShieldMaterials", "ShieldType", {1, 3}},
        {12, "InsideShieldMaterials", "ShieldType", {1}},
        // An outside door's type sets the cold air it lets in, counted only where that is asked for.
        {11, "DoorType", "IsColdAir", {1}},
        {10, "OutsideShield_B", "ShieldType", {2, 3}},
        {10, "OutsideShield_H", "ShieldType", {2, 3}},
        {10, "OutsideShield_f", "ShieldType", {2, 3}},
        {10, "OutsideShield_g", "ShieldType", {2, 3}},
        {10, "OutsideShield_l", "ShieldType", {2, 3}},
        {10, "OutsideShield_m", "ShieldType", {2, 3}},
        {11, "OutsideShield_B", "ShieldType", {2, 3}},
        {11, "OutsideShield_H", "ShieldType", {2, 3}},
        {11, "OutsideShield_f", "ShieldType", {2, 3}},
        {11, "OutsideShield_g", "ShieldType", {2, 3}},
        {11, "OutsideShield_l", "ShieldType", {2, 3}},
        {11, "OutsideShield_m", "ShieldType", {2, 3}},
        // What lies beyond an inside wall, a ceiling or a floor: a difference typed, a discount
        // coefficient, the heated room named.
        {13, "Summer_NearRoomDeltaT", "AdjacentRoomStatus", {4}},
        {13, "Winter_NearRoomDeltaT", "AdjacentRoomStatus", {4}},
        {13, "Coefficient", "AdjacentRoomStatus", {5}},
        {13, "AdjacentRoomName", "AdjacentRoomStatus_Heating", {3}},
        {13, "Temperature_Range", "AdjacentRoomStatus_Heating", {4}},
        {16, "NearRoomDeltaT_Sum", "AdjacentRoomStatus", {4}},
        {16, "NearRoomDeltaT_Win", "AdjacentRoomStatus", {4}},
        {16, "Coefficient_Value", "AdjacentRoomStatus", {5}},
        {16, "AdjacentRoomName", "AdjacentRoomStatus_Heating", {2}},
        {16, "Temperature_Range", "AdjacentRoomStatus_Heating", {3}},
        {21, "NearRoomDeltaT_Sum", "AdjacentRoomStatus", {4}},
        {21, "NearRoomDeltaT_Win", "AdjacentRoomStatus", {4}},
        {21, "Coefficient_Value", "AdjacentRoomStatus", {5}},
        {21, "AdjacentRoomName", "AdjacentRoomStatus_Heating", {6}},
        {21, "Temperature_Range", "AdjacentRoomStatus_Heating", {7}},
    };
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
