#include "pages/CPageValueCheck.h"

#include "model/CAdjacentRoomCheck.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CEnvelopeElement.h"
#include "model/CFieldRanges.h"
#include "model/CGlassRoof.h"
#include "model/CNodeData.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CRoomNodeCheck.h"
#include "model/CValueRules.h"

#include <memory>

namespace {
// Windows and doors of outside and inside walls, skylights of roofs; the walls and roof that hold them.
bool IsOpening(int type)
{
    return type == 10 || type == 11 || type == 14 || type == 15 || type == 18;
}

bool HoldsOpenings(int type)
{
    return type == 9 || type == 13 || type == 17;
}

// The page's own element for its node (with what was typed), any other node's as stored.
const CEnvelopeElement* EnvelopeOf(CNodeData* node, const CElementBase& shown, const CNodeData* shownNode)
{
    return dynamic_cast<const CEnvelopeElement*>(node == shownNode ? &shown : node->LoadElement());
}

std::optional<QString> OpeningsRefusal(const CElementBase& element, CNodeData* node)
{
    CNodeData* holderNode = IsOpening(element.Type())      ? node->GetNonFolderParent()
                            : HoldsOpenings(element.Type()) ? node
                                                            : nullptr;
    const CEnvelopeElement* holder = holderNode ? EnvelopeOf(holderNode, element, node) : nullptr;
    // A wall whose size is not entered yet holds anything for now; the run holds it to its openings.
    if (!holder || holder->SizedArea() == 0)
        return std::nullopt;
    QList<CNodeData*> below;
    holderNode->CollectDescendants(below);
    double openings = 0;
    for (CNodeData* each : below)
        if (IsOpening(each->Type()) && each->IsActive())
            if (const CEnvelopeElement* opening = EnvelopeOf(each, element, node))
                openings += CValueRules::OpeningArea(*opening);
    if (auto refusal = CValueRules::OpeningsRefusal(holderNode->Caption(), holder->SizedArea(), openings))
        return refusal->Message();
    return std::nullopt;
}

// The values as the run takes them: an Area that sizes replace is the one they stand for.
std::unique_ptr<CElementBase> AsTheRunTakesIt(const CElementBase& element)
{
    std::unique_ptr<CElementBase> copy = CElementManage::CreateElement(element.Type());
    copy->CopyFrom(element);
    copy->Node = element.Node;
    if (auto* room = dynamic_cast<CRoom*>(copy.get()); room && room->IsLWInputArea != 1)
        room->Area = room->FloorArea();
    if (auto* envelope = dynamic_cast<CEnvelopeElement*>(copy.get()); envelope && envelope->IsLWInputArea != 1)
        envelope->Area = envelope->SizedArea();
    return copy;
}

// The room of the page's element: the element itself or the room above its node.
CNodeData* RoomNodeOf(const CElementBase& element, const CNodeData* node)
{
    if (!node)
        return nullptr;
    // Loading the room's elements only fills the nodes' caches.
    return element.Type() == CRoom::TypeCode ? const_cast<CNodeData*>(node) : node->GetRoomNode();
}

// The room's elements together, and with each a room's size that changed, each against the room.
std::optional<QString> ElementsRefusal(CNodeData& roomNode, const CElementBase& shown, const CNodeData* shownNode,
                                       const CValueRules::SRoomSpace& space, bool each)
{
    const auto refusal =
        CRoomNodeCheck::ElementsRefusal(CRoomNodeCheck::Elements(roomNode, &shown, shownNode), space, each, roomNode);
    return refusal ? std::optional(refusal->Message()) : std::nullopt;
}
} // namespace

std::optional<QString> CPageValueCheck::Refusal(const CElementBase& element, CNodeData* node)
{
    if (auto refusal = OwnRefusal(element, node))
        return refusal;
    if (element.Type() <= 0 || element.Type() >= CElementManage::TypeCount - 1)
        return std::nullopt;
    // A room's size, or a roof's slope that the walls under it rise with, holds each element anew.
    const bool each = element.Type() == CRoom::TypeCode || element.Type() == CRoof::TypeCode ||
                      element.Type() == CGlassRoof::TypeCode;
    std::unique_ptr<CElementBase> copy = AsTheRunTakesIt(element);
    CNodeData* roomNode = RoomNodeOf(element, node);
    return roomNode ? ElementsRefusal(*roomNode, *copy, node, CValueRules::SpaceOf(*copy), each) : std::nullopt;
}

std::optional<QString> CPageValueCheck::OwnRefusal(const CElementBase& element, CNodeData* node)
{
    if (element.Type() <= 0 || element.Type() >= CElementManage::TypeCount - 1)
        return std::nullopt;
    if (auto refusal = CAdjacentRoomCheck::Refusal(element, node))
        return refusal;
    std::unique_ptr<CElementBase> copy = AsTheRunTakesIt(element);
    auto* room = dynamic_cast<CRoom*>(copy.get());
    QString column;
    QString value;
    if (copy->FindInvalidValue(column, value, true))
        return CFieldRanges::CheckText(column, value, QString(), copy->TableName());
    if (room)
        if (auto refusal = CValueRules::RoomRefusal(*room, CValueRules::EStage::Editor, true))
            return refusal->Message();
    const CValueRules::SRoomSpace space = CValueRules::SpaceOf(*copy);
    if (auto refusal = CValueRules::ElementRefusal(*copy, space))
        return refusal->Message();
    return node ? OpeningsRefusal(element, node) : std::nullopt;
}

std::optional<QString> CPageValueCheck::RoomElementsRefusal(CNodeData* roomNode)
{
    const CElementBase* room = roomNode && roomNode->Type() == CRoom::TypeCode ? roomNode->LoadElement() : nullptr;
    if (!room)
        return std::nullopt;
    return ElementsRefusal(*roomNode, *room, roomNode, CValueRules::SpaceOf(*room), true);
}

QStringList CPageValueCheck::Unusual(const CElementBase& element, const CNodeData* node)
{
    const CValueRules::SRoomSpace space = CValueRules::SpaceOf(element);
    QStringList texts = element.UnusualValues(true);
    if (const auto* room = dynamic_cast<const CRoom*>(&element))
        texts << CValueRules::RoomUnusual(*room);
    texts << CValueRules::ElementUnusual(element, space);
    const QString path = node ? node->GetFullPath(QStringLiteral("~")) : element.Name;
    for (QString& text : texts)
        text = QStringLiteral("%1：%2").arg(path, text);
    // What the room's elements are together is said of the room.
    if (CNodeData* roomNode = RoomNodeOf(element, node))
        for (const QString& text :
             CValueRules::RoomElementsUnusual(CRoomNodeCheck::Elements(*roomNode, &element, node), space))
            texts << QStringLiteral("%1：%2").arg(roomNode->GetFullPath(QStringLiteral("~")), text);
    return texts;
}
