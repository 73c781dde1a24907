#pragma once
#include "model/CUseLoadChanges.h"
#include "upgrade/CRoomBeyond.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

class CBatchRoomInputs;
class CElementBase;
class CNodeData;

// One column and the value the batch room editor writes into it; Shown is what the list the row
// stands behind showed (-1 for none), which the switch the column is read behind takes with it.
struct SBatchWrite
{
    QString Column;
    QVariant Value;
    int Shown = -1;
};

// The apply of the batch room editor ("修改"), apart from its widgets. The constructor gathers
// what the ticked rows write, page by page, of those the current design type offers
// (SBatchRow::Offered); the apply writes it into rooms.
//
// Gathering refuses, before anything is written, a ticked box without a number (a count box
// without a whole number), a ticked list showing nothing, a construction frame holding no record,
// a schedule list showing no schedule and a room name box showing no room (CBatchInputError names the page and the row); and, when
// the room's sizes or lighting density are ticked, a default "LightingPowerTo" that is no whole
// number (Exception).
//
// A room named for inside walls, slabs or floors goes, with the heating option, only onto those of
// each ticked room that face it (CBatchAdjacentRoom::Facing); slabs and floors of rooms of several
// storeys cannot take one room; an element left passing "采暖房间" without a room is refused.
//
// Apply writes the rooms in the order given, each completely before the next: a use chosen in the
// room-use row applied whole, as "将房间用途应用到工程" applies it; the room's own values then, in memory, so that what is written below it is held to its new size, then the
// elements below it in pre-order (each element of a page with writes: the columns, the area rule,
// its row), then
// its lamps and diners following a new lighting density or floor as the room's page has them follow
// (CRoom::FollowArea: lamps typed stay as a floor or density changes) and its winter inside-wall option over its
// inside walls, then the room itself. All of it is one CTreeEdit: when a row cannot be written, a
// room's written values break what ties them (CValueRules) or a statement fails, nothing stays written, the element objects in memory take back the values
// they had, and Exception is raised.
class CBatchRoomApply
{
public:
    explicit CBatchRoomApply(const CBatchRoomInputs& inputs);

    // Whether any row is ticked (with its choice, so that it writes).
    bool HasWrites() const { return !m_writes.empty(); }
    // The writes of the page of the type, in row order; empty for a page without ticked rows.
    const std::vector<SBatchWrite>& Writes(int type) const;

    // Answers the number of rooms in which anything was written.
    int Apply(const QList<CNodeData*>& rooms);
    // What the last apply changed: rooms whose own values now differ (a room field written), and
    // elements below the rooms that do (written values equal to those stored change nothing, a
    // use's values or the answer to OfferUntold too) or that a use written added.
    int ChangedRooms() const { return m_changedRooms; }
    int ChangedElements() const
    {
        return static_cast<int>((m_changedElements | m_useChanges.ChangedLoads()).size() +
                                m_useChanges.AddedTypes().size());
    }
    // Values the last apply brought in that are possible but unusual, each once, named by the
    // element's path: the editor warns of them, as the pages do.
    const QStringList& Unusual() const { return m_unusual; }
    // What a use written did to the loads below the rooms: each element added and each value
    // replaced, old and new, a line each, for the editor to list.
    const QStringList& UseChanges() const { return m_useChanges.Lines(); }
    // Offers the loads the last apply left as they were because nobody can tell whether the former
    // use gave them their size (CUntoldUseSizes), its answer's lines joining UseChanges.
    void OfferUntold();

    struct SBefore
    {
        QList<QVariant> Values;
        QStringList Unusual;
    };

    // The area rule: with a dimension written, area = first x second and IsLWInputArea 0; else
    // with the area written, IsLWInputArea 1; else nothing. For types without sizes nothing.
    static void ApplyAreaRule(CElementBase& element, const std::vector<SBatchWrite>& writes);
    // The crack length of an outside window or door follows a size or an area written, unless it
    // is written too, while it holds defaultBefore, the default of the size input before, as on the
    // element's page.
    static void FollowCrackLength(CElementBase& element, std::optional<double> defaultBefore,
                                  const std::vector<SBatchWrite>& writes);

private:
    // Answers whether anything was written; roomChanged is set when a value of the room itself
    // now differs.
    bool ApplyToRoom(CNodeData* room, bool& roomChanged);
    // Counts the element stored when its values differ from those taken before the writes, and
    // keeps the unusual values the writes brought in; answers whether they differ.
    bool CountChange(CElementBase& element, const CNodeData* node, const SBefore& before);
    // Loads the node's element, keeps its values for a rollback and answers it; raises when the
    // element cannot be loaded.
    static CElementBase* Editable(CNodeData* node);
    // Raises unless the store changed exactly one row.
    static void Store(int changedRows);
    // The rooms beyond that the written inside walls, slabs and floors under the room take: the ID
    // for each kind whose room row is written, and the elements facing it, which alone take it.
    struct SLinks
    {
        std::map<int, int> RoomOf;
        QList<CNodeData*> Facing;
    };
    SLinks Links(CNodeData& room, const QList<CNodeData*>& written) const;
    // Why the room's values cannot be used together (CValueRules); empty when they can.
    static QString RoomRefusal(const CElementBase& room);
    // Why an element cannot be stored as its page would refuse it (CPageValueCheck: its values, its
    // power or size in its room, a window or door with the other openings of its wall), or why it
    // names no room beyond where its heating option says a heated one lies (CAdjacentRoomCheck);
    // empty when none.
    QString ElementRefusal(const CElementBase& element, const CNodeData* node) const;
    // Changes and stores each element of the type at or below the room, breadth first; change
    // answers the rows its store changed.
    template <typename Element, typename Change>
    void ChangeEach(CNodeData* room, int type, Change change);

    std::map<int, std::vector<SBatchWrite>> m_writes;
    bool m_spreadLighting = false;
    bool m_spreadWinter = false;
    bool m_winterFlag = false;
    int m_changedRooms = 0;
    CUseLoadChanges m_useChanges; // what a use written did to the loads
    QSet<const CElementBase*> m_changedElements;
    QStringList m_unusual;
    // The project's rooms, read once an apply: the rooms beyond are found among them.
    std::optional<CRoomBeyond> m_rooms;
};
