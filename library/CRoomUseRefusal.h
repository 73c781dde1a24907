#pragma once
#include <QString>

class CHvacData;

// Why a room use's values, as an editor holds them, cannot be used by the rooms that take the
// use: its people density and outdoor air in their units, its equipment as the heat a room makes of
// it (CValueRules::UseRefusal, UsePowersRefusal). Empty when they can, and for a storey use
// (no PeopleDensityUnit).
namespace CRoomUseRefusal {
QString Of(const CHvacData& values);
}
