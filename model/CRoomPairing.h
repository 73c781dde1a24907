#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class CNodeData;

// Which room of a source takes the place of each room below a node that the copies of the source's
// rooms replace (a storey written over by a paste or by 楼层组 "应用", a building pasted onto a
// building): first by what the rooms were copied from (CRoomLineage), the nearest kin first (a
// room copied from the other, then from a copy of it, then two copies of one room), whatever their
// plans became; then by name; then, between storeys, by the floor slabs and floors between them
// (CRoomStack); then by their plans (area and outline alike, within a hundredth), where one room
// of each side has the plan; then among the rooms left by their use and plan, then by their use, where
// one room of each side has it; last by their position among the rooms left. Between buildings the
// storeys pair by name, then by their position among the storeys left, and the rooms of each pair
// so, by their names within the two storeys. A room no room is left for goes, and a source's room left over comes as a new room. Read
// before anything goes, while every room is still there.
class CRoomPairing
{
public:
    enum class EBasis
    {
        Record,
        Name,
        Slab,
        Plan,
        UseAndPlan,
        Use,
        Position
    };
    struct SPair
    {
        const CNodeData* Source = nullptr; // the source's room whose copy takes the room's place
        QString Place;                     // that room's place below the source (as PlacesBelow gives it)
        EBasis Basis = EBasis::Name;
        // What tells the two apart, "面积 54 → 58.5 m²、用途 会议室 → 办公室"; empty where nothing does.
        QString Differs;
    };

    CRoomPairing(const CNodeData& anchor, const CNodeData& source);
    // By the node id of the anchor's room.
    const QHash<int, SPair>& Pairs() const { return m_pairs; }
    // Between buildings: each storey of the anchor with the source's storey whose copy takes its
    // place.
    const QList<std::pair<const CNodeData*, const CNodeData*>>& Storeys() const { return m_storeys; }
    // A pair neither the record nor the name makes, which the user is told of.
    static bool Assumed(EBasis basis) { return basis != EBasis::Record && basis != EBasis::Name; }

private:
    // A room's plan, as the user sees it on its page or its tracing: its floor area, its sides where
    // it is sized by length and width, its outline where it was traced.
    struct SPlan
    {
        double Area = 0;
        std::optional<std::pair<double, double>> Sides; // the shorter, the longer
        double Perimeter = 0;
        int Corners = 0;
        bool Matches(const SPlan& other) const;
    };
    struct SRoom
    {
        CNodeData* Node = nullptr;
        QString Place;
        QString Name; // what pairs it by name: its place, below its storey between buildings
        QHash<QString, int> Kin; // the keys of the room and of what it was copied from, by generation
        std::optional<SPlan> Plan;
        int Use = -1; // the room use's ID
    };
    // None for a room without a floor area.
    static std::optional<SPlan> PlanOf(CNodeData& room);
    SRoom RoomOf(CNodeData& room, const QString& place, const QString& name) const;
    // Pairs the rooms (below the anchor, below the source), columns giving the place of the source's
    // room an anchor's room lies over or under, by its node id.
    void Pair(const QList<SRoom>& own, const QList<SRoom>& theirs, const QHash<int, QString>& columns);
    void Add(const SRoom& own, const SRoom& theirs, EBasis basis);

    QHash<QString, QString> m_records; // every room's key to the key it was copied from
    QHash<int, SPair> m_pairs;
    QList<std::pair<const CNodeData*, const CNodeData*>> m_storeys;
};
