#pragma once
#include <QList>

class CElementNode;
class CNodeData;

// The rooms below a storey or a building that a run takes: those it does not leave out as 闲置 (an
// idle room, or one below an idle storey, folder or building). The load indexes divide by their
// areas, whatever else the model holds. Read from the tree's nodes; the rooms' elements are read only
// for FloorArea, each given back as it was (a run that released them keeps them released). An
// element loaded without its node (none) answers nothing, and its owner reads its rows as before.
class CCountedRooms
{
public:
    // What the areas of a room counted rest on.
    struct SRoom
    {
        double FloorArea = 0; // m²
        int ACRoomQuantity = 0;
        int ACHRoomQuantity = 0;
        int HLRoomQuantity = 0;
    };

    // Of the element's node; empty (Known false) where the element has none.
    explicit CCountedRooms(const CElementNode* node);

    bool Known() const { return m_known; }
    // Whether a room below is left out.
    bool LeavesOut() const { return m_leftOut; }
    // Of the rooms counted, the floor area, m², of those the test takes (all without one).
    double FloorArea(bool (*counted)(const SRoom&) = nullptr) const;
    // The tests of the rooms each area rests on: the conditioned rooms ("空调面积", "采暖面积": the
    // heated ones under the heating types), and those the cooling and the heating index count.
    static bool Conditioned(const SRoom& room);
    static bool CoolingIndexed(const SRoom& room);
    static bool HeatingIndexed(const SRoom& room);
    // Below a building: its storeys, folders entered, each with nothing left out below it.
    QList<CNodeData*> WholeStoreys() const { return m_wholeStoreys; }
    // The storeys, folders entered, with a room left out or left out themselves.
    QList<CNodeData*> PartStoreys() const { return m_partStoreys; }

private:
    void Walk(CNodeData& node, bool active);

    bool m_known = false;
    bool m_leftOut = false;
    QList<CNodeData*> m_rooms; // counted
    QList<CNodeData*> m_wholeStoreys;
    QList<CNodeData*> m_partStoreys;
};
