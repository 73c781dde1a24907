#include "bulk/CBatchRoomDelete.h"

#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"

int CBatchRoomDelete::Delete(const QList<CNodeData*>& rooms, QStringList* orphaned)
{
    CNodeData* root = rooms.isEmpty() ? nullptr : rooms.first();
    while (root && root->Parent())
        root = root->Parent();
    const CNeighbourLinks links = root ? CNeighbourLinks::Finding(*root, rooms) : CNeighbourLinks();
    CTreeEdit edit;
    QList<CNodeData*> parents;
    int deleted = 0;
    for (CNodeData* room : rooms) {
        if (!room || room->Type() != CRoom::TypeCode)
            continue;
        CNodeData* parent = room->Parent();
        if (parent && !parents.contains(parent))
            parents << parent;
        if (!room->DeleteNodeRows(false))
            return -1;
        ++deleted;
    }
    // Rooms never hold rooms, so no parent collected here has gone with a deleted room.
    for (CNodeData* parent : parents)
        if (!parent->RenumberChildren())
            return -1;
    if (root && !links.HoldByName(*root))
        return -1;
    edit.Commit();
    if (orphaned)
        *orphaned = links.AfterDeletion();
    return deleted;
}
