#pragma once
#include <QList>
#include <QString>

class CNodeData;

// Where rooms stand below a node, as the roads that replace what a node holds take them: a room's
// place is its captions below the node (folders passed over), "二层~办公室201" below a building.
class CRoomPlaces
{
public:
    // The node, or above a folder the node that holds it.
    static const CNodeData* AnchorOf(const CNodeData& node);
    // The captions of the buildings, storeys and rooms from below the anchor down to the node.
    static QString PlaceBelow(const CNodeData& anchor, const CNodeData& node);
    // The rooms at or below the node, in tree order.
    static QList<CNodeData*> RoomsAtOrBelow(CNodeData& node);
    // The room's path from its building down: the project's name says nothing.
    static QString RoomPath(const CNodeData& room);
};
