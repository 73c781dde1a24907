#pragma once

class CNodeData;

// The tree's 置于顶层, 置前 and 置后 of a node among its siblings, in one edit. 置于顶层 puts a node at
// the first place, but a storey above ground, whose building stands upward in the tree, or a folder
// holding one, at the last: on top of its building. A storey, or a folder, moved stands over and under other storeys:
// the storey question (CStackMending) asks about their roofs and 地面 inside the same edit.
class CNodeMove
{
public:
    enum class EWhere
    {
        Top,   // 置于顶层
        Front, // 置前: one place towards the first
        Back   // 置后: one place towards the last
    };

    // The places the node moves by among its siblings.
    static int Offset(const CNodeData& node, EWhere where);
    // Moves the node and asks; false, and the tree as it was, when it did not move (a row the file
    // refused raises, the edit taken back).
    static bool Move(CNodeData& node, EWhere where);
};
