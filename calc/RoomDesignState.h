#pragma once
#include <QString>
#include <QStringList>

class CRoom;

// Whether the design type calculates the room: the heating types 6 to 8 a heated room
// (HLRoomQuantity 1), the air-conditioning types 0 to 5 a room its air conditioning cools or heats
// (ACRoomQuantity or ACHRoomQuantity 1). Other design types calculate every room. A flag the file
// lacks or holds as no number (kept as stored) leaves it open whether the room is designed for:
// such a room is taken as designed, so that the run refuses it naming the flag rather than leave
// it out.
bool RoomDesignedFor(const CRoom& room, int designType);

// The flags of a room the design type reads to decide whether it calculates the room, as
// RoomDesignedFor reads them: "HLRoomQuantity" in the heating types, "ACRoomQuantity" and
// "ACHRoomQuantity" in the air-conditioning types, none in others.
QStringList DesignFlagsReadBy(int designType);
// The room's flags it does not read, which a run refuses nothing for.
QStringList DesignFlagsNotReadBy(int designType);

// What stands beside such a room wherever a book lists it with its design values:
// "（非空调房间，不计负荷）" for the air-conditioning types, "（非采暖房间，不计负荷）" for heating.
QString NotDesignedRoomNote(int designType);

// A room carries nothing of a side it is not designed for: in a record of the intelligent estimate
// (2) or the detailed calculation (3) of such a room, every array of the summer side (the cooling
// loads, summer moisture and outdoor air, their parts) when summer is false, and of the winter side
// (the heating and winter cooling loads, winter moisture and outdoor air, their parts) when winter
// is false, is zeroed. Other design types (whose records the engines part by season already) and
// null are left as they are.
void KeepDesignedSides(void* result, int designType, bool summer, bool winter);
