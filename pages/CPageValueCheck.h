#pragma once
#include <QStringList>
#include <optional>

class CElementBase;
class CNodeData;

// The values a page has written into its element, held to the range table (CFieldRanges) and the
// rules (CValueRules) before the element's row is written, as the run will hold them: a value the
// calculation could not use is refused with CPageInputError naming it; a size still 0 is kept (not
// entered yet). A window or door is held against its wall together with the other openings of the
// wall, a wall or roof against its own openings, once the wall's size is entered; an internal
// load's power and an envelope element's size against the room's floor or sides, once the room's
// are, with the room's other elements together; a room's new size against each of its elements.
// An inside wall, slab or floor passing "采暖房间" names a room of the project (CAdjacentRoomCheck).
class CPageValueCheck
{
public:
    // Why the first value refused cannot be used; none when every value can.
    static std::optional<QString> Refusal(const CElementBase& element, CNodeData* node);
    // The same but for what the room's elements are together, which an editor writing many
    // elements of a room holds once they are all written (RoomElementsRefusal).
    static std::optional<QString> OwnRefusal(const CElementBase& element, CNodeData* node);
    // Why the elements of the room, as held now, cannot be used: each against the room, and
    // together; none for a node that is no room.
    static std::optional<QString> RoomElementsRefusal(CNodeData* roomNode);
    // The values that are possible but unusual, each "<path>：<text>"; what the elements of the room
    // are together is said of the room.
    static QStringList Unusual(const CElementBase& element, const CNodeData* node);
};
