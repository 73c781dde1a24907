#pragma once
#include <QString>

class CRoom;

// Whether the design type calculates the room: the heating types 6 to 8 a heated room
// (HLRoomQuantity 1), the air-conditioning types 0 to 5 a room its air conditioning cools or heats
// (ACRoomQuantity or ACHRoomQuantity 1). Other design types calculate every room.
bool RoomDesignedFor(const CRoom& room, int designType);

// What stands beside such a room wherever a book lists it with its design values:
// "（非空调房间，不计负荷）" for the air-conditioning types, "（非采暖房间，不计负荷）" for heating.
QString NotDesignedRoomNote(int designType);
