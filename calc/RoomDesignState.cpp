#include "calc/RoomDesignState.h"

#include "model/CRoom.h"

namespace {
bool HeatingType(int designType)
{
    return designType >= 6 && designType <= 8;
}
} // namespace

bool RoomDesignedFor(const CRoom& room, int designType)
{
    if (HeatingType(designType))
        return room.HLRoomQuantity != 0;
    if (designType >= 0 && designType <= 5)
        return room.ACRoomQuantity != 0 || room.ACHRoomQuantity != 0;
    return true;
}

QString NotDesignedRoomNote(int designType)
{
    return HeatingType(designType) ? QStringLiteral("（非采暖房间，不计负荷）") : QStringLiteral("（非空调房间，不计负荷）");
}
