#include "model/CNodeMove.h"

#include "model/CNodeData.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"

namespace {
// Further than any parent holds children: the first or the last place.
constexpr int kFarthest = 100000;
} // namespace

int CNodeMove::Offset(const CNodeData& node, EWhere where)
{
    switch (where) {
    case EWhere::Front:
        return -1;
    case EWhere::Back:
        return 1;
    case EWhere::Top:
        break;
    }
    // Those below ground stand downward from the first place, as every other node's top is its first;
    // a folder holding storeys above ground (a tower) stands upward as they do.
    bool upward = false;
    const_cast<CNodeData&>(node).Traverse([&upward](CNodeData* below) {
        if (below->Type() == CStorey::TypeCode)
            if (const auto* storey = dynamic_cast<const CStorey*>(below->LoadElement()))
                upward = !storey->IsBelowGroundStorey;
        return upward;
    });
    return upward && (node.Type() == CStorey::TypeCode || node.Type() == CSubTree::TypeCode) ? kFarthest
                                                                                             : -kFarthest;
}

bool CNodeMove::Move(CNodeData& node, EWhere where)
{
    CNodeData* root = &node;
    while (root->Parent())
        root = root->Parent();
    CTreeEdit edit;
    if (!node.MoveBy(Offset(node, where)))
        return false;
    if ((node.Type() == CStorey::TypeCode || node.Type() == CSubTree::TypeCode) &&
        !CStackMending(*root, {&node}).AskAndMend())
        return false;
    edit.Commit();
    return true;
}
