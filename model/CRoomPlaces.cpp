#include "model/CRoomPlaces.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CSubTree.h"

#include <QStringList>

const CNodeData* CRoomPlaces::AnchorOf(const CNodeData& node)
{
    const CNodeData* anchor = &node;
    while (anchor->Type() == CSubTree::TypeCode && anchor->Parent())
        anchor = anchor->Parent();
    return anchor;
}

QString CRoomPlaces::PlaceBelow(const CNodeData& anchor, const CNodeData& node)
{
    QStringList captions;
    for (const CNodeData* up = &node; up && up != &anchor; up = up->Parent())
        if (up->Type() >= 1 && up->Type() <= CRoom::TypeCode)
            captions.prepend(up->Caption());
    return captions.join(QLatin1Char('~'));
}

QList<CNodeData*> CRoomPlaces::RoomsAtOrBelow(CNodeData& node)
{
    QList<CNodeData*> rooms;
    node.Traverse([&rooms](CNodeData* visited) {
        if (visited->Type() == CRoom::TypeCode)
            rooms << visited;
        return false;
    });
    return rooms;
}

QString CRoomPlaces::RoomPath(const CNodeData& room)
{
    return room.NodePath().section(QLatin1Char('~'), 1);
}
