#include "model/CCopiedNeighbours.h"

#include "model/CElementBase.h"
#include "model/CNodeData.h"

#include <algorithm>

namespace {
constexpr int kRoomType = 3;
// Inside walls, floor slabs and floors name the room beyond them.
constexpr int kLinkingTypes[] = {13, 16, 21};

bool IsLinking(const CNodeData& node)
{
    return std::find(std::begin(kLinkingTypes), std::end(kLinkingTypes), node.Type()) != std::end(kLinkingTypes);
}

bool PairCopies(CNodeData& source, CNodeData& copy, QHash<int, int>& rooms, QList<CNodeData*>& linking)
{
    if (source.Type() != copy.Type() || source.ChildCount() != copy.ChildCount())
        return false;
    if (source.Type() == kRoomType)
        rooms.insert(source.GetElementId(), copy.GetElementId());
    if (IsLinking(copy))
        linking << &copy;
    for (int i = 0; i < source.ChildCount(); ++i)
        if (!PairCopies(*source.Child(i), *copy.Child(i), rooms, linking))
            return false;
    return true;
}
} // namespace

void CCopiedNeighbours::Add(CNodeData& source, CNodeData& copy)
{
    QHash<int, int> rooms;
    QList<CNodeData*> linking;
    if (!PairCopies(source, copy, rooms, linking))
        return;
    m_rooms.insert(rooms);
    m_linking << linking;
}

bool CCopiedNeighbours::Link() const
{
    return Relink(m_linking);
}

bool CCopiedNeighbours::LinkAllUnder(CNodeData& top) const
{
    QList<CNodeData*> linking;
    top.Traverse([&linking](CNodeData* node) {
        if (IsLinking(*node))
            linking << node;
        return false;
    });
    return Relink(linking);
}

bool CCopiedNeighbours::Relink(const QList<CNodeData*>& linking) const
{
    if (m_rooms.isEmpty())
        return true;
    const QString column = QStringLiteral("AdjacentRoomID");
    for (CNodeData* node : linking) {
        CElementBase* element = node->LoadElement();
        if (!element)
            return false;
        const auto beyond = m_rooms.constFind(element->GetAttribute(column).toInt());
        if (beyond == m_rooms.constEnd())
            continue;
        node->KeepElementsForUndo(false);
        element->SetAttribute(column, QString::number(*beyond));
        if (element->UpdateRecord() != 1)
            return false;
    }
    return true;
}
