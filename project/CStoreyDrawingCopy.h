#pragma once

class CCADInfo;
class CNodeData;

// The CAD model follows copies made in the project tree, so that a copy of a traced room keeps its
// outline where it stands on its source's plan and has none elsewhere. Every storey among the copied
// nodes whose drawing was traced (a storey or building copied whole, a storey pasted onto a storey,
// a 楼层组 member) gets a copy of that drawing (drawing reference, outline, rooms with their walls),
// tied to the copied rooms and walls by their new IDs and named as they are. A room or wall of the
// drawing that has no copy is left out, as the modelling window leaves out rooms whose Room element
// is gone. A storey that already has a drawing (a paste over it) takes the copied one in its place.
// A mirrored copy takes no drawing. A room written over in place (a room pasted onto a room,
// 房间镜像) keeps its ID but no longer stands as it was traced: its outline goes, unless it was
// traced in its source's place on the same drawing (a room of a copied storey written over by its
// source again), where it takes its source's outline and walls. A room copied alone is a new room,
// traced nowhere.
class CStoreyDrawingCopy
{
public:
    // Source and copy side by side: the copy holds copies of the source's children, those of each
    // kind in their order, less those it could not hold or its road took away (roofs where a storey
    // covers it) and more of those it kept (a 楼层组 member's own). The model changes once the tree
    // edit the copy belongs to has committed (at once outside an edit), so a copy rolled back leaves
    // it as it was. True when it changes the model.
    static bool NodeCopied(const CNodeData& source, const CNodeData& copy, CCADInfo& model,
                           bool mirrored = false);
};
