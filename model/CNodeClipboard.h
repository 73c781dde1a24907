#pragma once
#include "platform/core/CCurrent.h"

#include <QStringList>
#include <functional>

class CNodeData;
class CTreeItem;

// Copy, cut and paste of project-tree nodes. It holds the node id of what was copied or cut,
// never a pointer, so a node deleted after the copy is simply not found and a node changed after
// the copy is pasted as it is at paste time. One exists for the run, registered as Current();
// the project lifecycle clears it whenever another project is opened or the project is closed.
//
// A paste runs as one tree edit: for a cut, taking the source out, copying it and deleting it
// succeed together or not at all, so a failed copy leaves the source where it was. Inside walls,
// floor slabs and floors of the copy, and after a cut those of the project that named a room cut,
// name the room of their room's name in the storey they lie against, or hold the name alone
// (CCopiedNeighbours); Paste tells which hold it alone. A paste that would leave a room refused by the value
// rules (CRoomNodeCheck), a copied room where its source was not or the room pasted into where it
// was not, says why and changes nothing. Pasted onto a node, its values and what it held go only
// after a question naming them, also when it held nothing, and the user is told what went
// (CNodeDeletion); a storey copied onto a storey brings its rooms' tops and bottoms only on a side
// where the same stands by both (no 地面 from the ground floor upstairs, no roofs from the top under a
// storey), elsewhere its rooms keep their own (CMemberSides), as the question and the notice say side
// by side; a copied room takes the place in the operating schemes and the air systems of the
// room of its name it replaces, a cut room keeps its own (CRoomSchemesBase), and any other copy joins
// its source's schemes, which the paste tells. A write that fails (a full disk) takes the paste back
// whole and says that nothing was pasted.
class CNodeClipboard : public CCurrent<CNodeClipboard>
{
public:
    static constexpr const char* SlotName = "CNodeClipboard";
    // Mirrors the copy of a paste (the batch copy's room mirroring): mode 0 point, 1 north-south,
    // 2 east-west; it may write the copy's rows and runs inside the paste's edit.
    using MirrorFunction = std::function<void(int mirrorMode, CNodeData& source, CNodeData& copy)>;

    // Remembers the main tree view's selected node in copy mode; nothing without a selection.
    void Copy();
    // Remembers the item's node in copy mode; nothing for a null item.
    void CopyNode(CTreeItem* item);
    // Remembers the selected node in cut mode; nothing (the clipboard unchanged) without one.
    void Cut();
    // 0 refused (the user is told why when a node is held), 1 paste over a node of the same type,
    // 2 paste as a child.
    int CanPaste(CTreeItem* target);
    // Pastes onto the main tree view's selected item (kind 1 or 2, as CanPaste answered), rebuilds
    // the main tree view and selects the result.
    void Paste(int kind);
    // Pastes onto the given item and mirrors the copy; the tree view, and telling what LeftByName
    // holds, are left to the caller. Returns the pasted node, or null when nothing was pasted.
    CNodeData* PasteMirrored(CTreeItem* target, int kind, int mirrorMode, const MirrorFunction& mirror);
    // The lines of the last paste's elements that hold the name of their room beyond alone
    // (CCopiedNeighbours::LeftByName).
    const QStringList& LeftByName() const { return m_leftByName; }
    // Forgets what is held.
    void Clear();

    // Whether a node is held that is still in the project: there is something to paste.
    bool Holds() const { return Held() != nullptr; }
    int NodeId() const { return m_nodeId; }
    // 0 copy, 1 cut, -1 nothing held.
    int Mode() const { return m_mode; }
    // The held node's type, or for a folder the type of the first node inside it that is no
    // folder (30 when it holds only folders or nothing).
    int ContentType() const { return m_contentType; }

private:
    CNodeData* Held() const;
    bool Remember(CTreeItem* item);
    // Over a node (kind 1) it first asks whether what the node holds may go (CNodeDeletion), and
    // then tells what went; the wait note shows while it works (none when empty).
    CNodeData* PasteOnto(CTreeItem* target, CNodeData& source, int kind, const MirrorFunction* mirror,
                         int mirrorMode, const QString& waitNote);

    int m_nodeId = -1;
    int m_mode = -1;
    int m_contentType = -1;
    QStringList m_leftByName;
};
