#pragma once
#include "upgrade/CRoomBeyond.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class CElementBase;
class CNodeData;

// The links the inside walls, floor slabs and floors of the project hold to the rooms beyond them
// (CRoomBeyond), kept with those rooms as the tree changes: a room or storey renamed carries its new
// name into the links that find it; a room deleted leaves the links that found it held by its name
// alone, their finders told what they now take; and a room pasted, or drawn again, under that name
// is found by them and gives them its number. Each writes through the elements' nodes, so that
// loaded objects and open pages hold what the rows hold, inside the caller's tree edit.
class CNeighbourLinks
{
public:
    // The links of elements outside the nodes that find a room at or below them, or, for the
    // storey nodes among them, a room of that storey: taken before the nodes change. Elements not in
    // the tree under root (a cut's, taken out before it is pasted) are none of them.
    static CNeighbourLinks Finding(CNodeData& root, const QList<CNodeData*>& nodes);

    // After the one node found was renamed: each link that found it, or a room of the storey renamed,
    // holds its present names and its number. False when a row could not be written.
    bool CarryNames(CNodeData& root) const;
    // After the nodes found were deleted (or their rooms replaced), within the same edit: each link
    // whose number no room has now is held by the name alone. False when a row could not be written.
    bool HoldByName(CNodeData& root) const;
    // After rooms were made where those deleted stood (a replacement): each link that found a room
    // of the keys (element ids) and finds none now names the room of its value, the one at its
    // place. With tookNames (the successors took the names of the rooms they replaced), a link
    // that meanwhile found another room by the name it held names its successor too: the copy that
    // held that name before the names were settled holds another now. False when a row could not
    // be written.
    bool Follow(CNodeData& root, const QHash<int, int>& successors, bool tookNames = false) const;
    // After the nodes found were deleted, one line per element that found one of their rooms: which
    // room it named and what the heating and cooling runs take now, e.g. "大楼~一层~办公室101~内墙1：
    // 邻室“会议室102”已删除，采暖按“无外门窗的非采暖房间”、空调按“散热量很少（如办公室等）”计算". With
    // lostOnly, only those that find no room now (an edit that links its own walls again).
    QStringList AfterDeletion(bool lostOnly = false) const;
    // The message that lists them under a heading; empty when there are none.
    static QString DeletionNotice(const QStringList& lines);

    // After rooms were placed under their names (pasted, or a room renamed): the links of the
    // project that now find one of the rooms at or below the node by its name take its number.
    // False when a row could not be written.
    static bool FindPlaced(CNodeData& root, CNodeData& placed);

    // The differences (℃, the room beyond minus this one) and the coefficient an element holds for
    // its typed options.
    struct STyped
    {
        double Heating = 0;
        double Summer = 0;
        double Winter = 0;
        double Coefficient = 0;
    };
    static STyped TypedOf(const CElementBase& element);
    // What the runs take through an element of the kind that finds no room beyond it, by its own
    // options: "采暖按“无外门窗的非采暖房间”、空调按“散热量很少（如办公室等）”计算", or for "采暖房间"
    // that the heating run will refuse it.
    static QString TakenWithoutRoom(int kind, int heatingStatus, int coolingStatus, const STyped& typed);

private:
    struct SHeld
    {
        CRoomBeyond::SStoredLink Stored;
        int Found = -1;
        QString FoundName;
        QString FoundStorey;
        QString Path; // of the element
        STyped Typed;
    };
    // The link as the element's row holds it now; none when the row is gone.
    static std::optional<CRoomBeyond::SStoredLink> Present(const CRoomBeyond::SStoredLink& stored);
    // Writes the link's room and names into the element of the node.
    static bool Write(CNodeData& root, const CRoomBeyond::SStoredLink& stored, int roomId,
                      const QString& name, const QString* storey);
    // Writes the room's present names and number into the element (its storey's name for a slab).
    static bool WriteRoom(CNodeData& root, const CRoomBeyond& beyond, const CRoomBeyond::SStoredLink& stored,
                          int roomId);

    QList<SHeld> m_held;
};
