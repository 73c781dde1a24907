#include "model/CAdjacentRoomLink.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"

CRoomBeyond::SLink CAdjacentRoomLink::Of(const CElementBase& element, int ownRoomId)
{
    if (const auto* wall = dynamic_cast<const CInsideWall*>(&element))
        return {CInsideWall::TypeCode, ownRoomId, wall->AdjacentRoomID, wall->AdjacentRoomName, QString()};
    if (const auto* slab = dynamic_cast<const CAdjacentRoomSlab*>(&element))
        return {slab->Type(), ownRoomId, slab->AdjacentRoomID, slab->AdjacentRoomName,
                slab->AdjacentRoomStoreyName};
    return {};
}

CRoomBeyond CAdjacentRoomLink::ProjectRooms()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    return CRoomBeyond::Read(query);
}

bool CAdjacentRoomLink::Write(CNodeData& node, int roomId, const QString& name, const QString* storey)
{
    CElementBase* element = node.LoadElement();
    if (!element)
        return false;
    node.KeepElementsForUndo(false);
    if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
        wall->AdjacentRoomID = roomId;
        wall->AdjacentRoomName = name;
    } else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element)) {
        slab->AdjacentRoomID = roomId;
        slab->AdjacentRoomName = name;
        if (storey)
            slab->AdjacentRoomStoreyName = *storey;
    } else {
        return false;
    }
    return element->UpdateRecord() == 1;
}
