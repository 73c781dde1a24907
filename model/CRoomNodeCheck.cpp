#include "model/CRoomNodeCheck.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"

std::vector<const CElementBase*> CRoomNodeCheck::Elements(CNodeData& room, const CElementBase* shown,
                                                          const CNodeData* shownNode)
{
    QList<CNodeData*> below;
    room.CollectDescendants(below);
    std::vector<const CElementBase*> elements;
    for (CNodeData* each : below)
        if (each->IsActive())
            if (const CElementBase* element = shown && each == shownNode ? shown : each->LoadElement())
                elements.push_back(element);
    return elements;
}

std::optional<CInvalidValue> CRoomNodeCheck::ElementsRefusal(const std::vector<const CElementBase*>& elements,
                                                             const CValueRules::SRoomSpace& space, bool each,
                                                             const CNodeData& room)
{
    const CValueRules::SRoomSpace underRoofs = CValueRules::UnderRoofs(space, elements);
    if (each)
        for (const CElementBase* element : elements)
            if (auto refusal = CValueRules::ElementRefusal(*element, underRoofs))
                return refusal->WithSubject(element->Node ? element->Node->NodePath() : element->Name);
    if (auto refusal = CValueRules::RoomElementsRefusal(elements, underRoofs))
        return refusal->WithSubject(room.NodePath());
    return std::nullopt;
}

std::optional<CInvalidValue> CRoomNodeCheck::Refusal(CNodeData& room)
{
    const auto* element = room.Type() == CRoom::TypeCode ? dynamic_cast<const CRoom*>(room.LoadElement()) : nullptr;
    if (!element)
        return std::nullopt;
    if (auto refusal = CValueRules::RoomRefusal(*element, CValueRules::EStage::Editor, true))
        return refusal->WithSubject(room.NodePath());
    return ElementsRefusal(Elements(room), CValueRules::SpaceOf(*element), true, room);
}

QString CRoomNodeCheck::MessageOf(const std::optional<CInvalidValue>& refusal)
{
    return refusal ? refusal->Message() : QString();
}
