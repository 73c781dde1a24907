#pragma once
#include <QString>

class CHvacData;

// Why a room use's values, as an editor holds them, cannot be used by the rooms that take the
// use: its people density and outdoor air in their units, its equipment as the heat a room makes of
// it (CValueRules::UseRefusal, UsePowersRefusal). Empty when they can, and for a storey use
// (no PeopleDensityUnit).
namespace CRoomUseRefusal {
QString Of(const CHvacData& values);
// Of the record as it will be stored: the values edited over those stored, which hold what the
// editor shows no box for (the diners of the room-use editor's record, held with its persons).
QString Of(const CHvacData& stored, const CHvacData& edited);
} // namespace CRoomUseRefusal
