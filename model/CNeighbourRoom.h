#pragma once
#include <QHash>
#include <QString>

#include <optional>

// A room of the project as an inside wall (13), floor slab (16) or floor (21) beyond which it lies
// sees it: heated or not, cooled or not, at which design temperatures, and its kind for the
// temperature-difference correction of an unheated space (a stair well by its name holding
// "楼梯"; outside windows, doors or curtain walls of its own).
class CNeighbourRoom
{
public:
    // The room of the ID, read from the open project; none when no room has it.
    static std::optional<CNeighbourRoom> Read(int roomId);
    // Every room of the open project by its ID, in two statements: what a run reads once.
    static QHash<int, CNeighbourRoom> ReadAll();

    QString Name;
    bool Heated = true;            // HLRoomQuantity
    bool SummerCooled = true;      // ACRoomQuantity
    bool WinterConditioned = true; // ACHRoomQuantity
    double WinterHeatingTemperature = 0;
    double SummerACTemperature = 0;
    double WinterACTemperature = 0;
    double Height = 0;       // m
    bool Industrial = false; // IsIndustryBuilding: takes no height addition
    bool OutsideOpenings = false;
    bool StairWell = false;

    // The heating option of the element kind towards the room: "采暖房间" when it is heated,
    // else the unheated option of its kind (inside walls: 0 stair well with outside openings,
    // 1 room with, 2 without; slabs: 0 with, 1 without; floors: 4 with, 5 without). -1 for
    // another kind.
    int HeatingStatus(int kind) const;
    // The heating option an element of the kind takes when the user picks this room beyond it, the
    // option chosen being chosen: it stays unless the room's state contradicts it ("采暖房间" for a
    // room not heated, an unheated option for a heated room), which takes the option of the room
    // as it is (HeatingStatus). A typed difference stays.
    int StatusOnPick(int kind, int chosen) const;
    // What the page says when the pick changed the option, e.g. "邻室“楼梯间”不采暖，邻室状况由“采暖房间”
    // 改为“有外门窗的不采暖楼梯间”"; empty when it stayed.
    QString PickNote(int kind, int chosen, int taken) const;
    // The option "采暖房间" of the element kind, -1 for another kind.
    static int HeatedRoomStatus(int kind);
    // The option "直接输入邻室温差" of the element kind, the one after "采暖房间"; -1 for another kind.
    static int TypedDifferenceStatus(int kind);
    // The caption of a heating option of the element kind.
    static QString HeatingStatusText(int kind, int status);
    // The caption of a cooling option of an inside wall.
    static QString CoolingStatusText(int status);
    // The cooling option "散热量很少（如办公室等）" of an inside wall, floor slab or floor: what a wall
    // linked to a room of the project takes while that room is not conditioned; a run takes the two
    // rooms' design temperature difference in a season it is.
    static constexpr int kLittleHeatRelease = 1;
    static constexpr int kEnteredDifference = 4;
    static constexpr int kCoefficient = 5;
};
