#pragma once
#include <QList>
#include <QStringList>

class CNodeData;

// Deletes many rooms with everything below them in one tree edit: either all go or none does.
// The siblings left behind are renumbered once per parent at the end rather than after every
// room, which gives the same rows at a fraction of the writes when many rooms of a storey go.
class CBatchRoomDelete
{
public:
    // The number of rooms deleted (nodes of other types in the list are passed over); -1, and the
    // project as it was, when a row cannot be deleted or renumbered. An exception passes after
    // the rollback. With orphaned, the lines of CNeighbourLinks::AfterDeletion: the inside walls,
    // slabs and floors left that named a room deleted, and what they now take.
    static int Delete(const QList<CNodeData*>& rooms, QStringList* orphaned = nullptr);
};
