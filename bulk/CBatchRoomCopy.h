#pragma once
#include <QList>
#include <QStringList>

class CNodeData;

// Copies many rooms, each with its whole subtree, into many storeys in one tree edit, through
// the project-tree clipboard (which afterwards holds the last room copied). A copy keeps its
// room's caption unless the storey already has a room of that caption; it is then named
// "<caption>[副本n]" with the first free n.
class CBatchRoomCopy
{
public:
    struct SResult
    {
        // A ticked room met a ticked storey, whether it was copied there or not.
        bool PairFound = false;
        int Copied = 0;
        // A copy could not be written: nothing of the run was kept.
        bool Failed = false;
        // The copies' inside walls, floor slabs and floors that hold the name of their room beyond
        // alone (CCopiedNeighbours::LeftByName).
        QStringList LeftByName;
        // The air systems and operating schemes the copies joined, as their sources are in them
        // (CCopiesJoined); empty when they joined none.
        QString Joined;
    };

    // Every room into every storey; with ownStoreyOnly only into the storey the room sits in.
    // mode 0 keeps every direction; 1 (north-south) and 2 (east-west) mirror each copy as the
    // room mirror does. An exception passes after the rollback.
    static SResult Copy(const QList<CNodeData*>& rooms, const QList<CNodeData*>& storeys, bool ownStoreyOnly,
                        int mode);
};
