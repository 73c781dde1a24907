#pragma once

class CCADInfo;
class CNodeData;

// The CAD model follows copies made in the project tree: every storey among the copied nodes
// whose drawing was traced gets a copy of that drawing (drawing reference, outline, rooms with
// their walls), tied to the copied rooms and walls by their new IDs and named as they are. A room
// or wall of the drawing that has no copy is left out, as the modelling window leaves out rooms
// whose Room element is gone. A storey that already has a drawing (a paste over it) takes the
// copied one in its place.
class CStoreyDrawingCopy
{
public:
    // Source and copy side by side: the copy holds the source's children in their order, less
    // those it could not hold. The model changes once the tree edit the copy belongs to has
    // committed (at once outside an edit), so a copy rolled back leaves it as it was. True when
    // it takes a drawing.
    static bool NodeCopied(const CNodeData& source, const CNodeData& copy, CCADInfo& model);
};
