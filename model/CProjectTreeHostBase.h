#pragma once
#include <QList>
#include <QString>

class CNodeData;
class CNodeTreeView;

// What the project tree needs of the program around it: the main window's tree view, the current
// design type's choice of element types, the open property page and the desktop. The program
// installs one with CTreeView2DB::SetHost; tests install a fake.
class CProjectTreeHostBase
{
public:
    virtual ~CProjectTreeHostBase() = default;

    // The main window's project tree (TreeView1); null when there is none.
    virtual CNodeTreeView* MainTreeView() = 0;
    // Whether the current design type shows nodes of the element type.
    virtual bool IsElementTypeUsed(int type) = 0;
    // Hides and forgets the open property page: the selected node is being deleted.
    virtual void HideOpenPage() = 0;
    // Stores the open property page into its element before the nodes are deleted, unless it shows
    // one of them or a node below one; false when the page refuses its values (it says why). A
    // program without pages (the book tool) has nothing to store.
    virtual bool CommitOpenPageBeside(const QList<CNodeData*>& /*going*/) { return true; }
    // Shows the open property page again from its element, which a tree edit may have changed (a
    // wall that named a room deleted), so that it does not write back what it showed before.
    virtual void ShowOpenPageAgain() {}
    // Hides the open page and refills the main tree view from the node tree, binding its items.
    virtual void ReloadTreeView() = 0;
    // Opens a file or folder with the desktop's program for it (the tree log, the repair report,
    // written documents); when none opens it, says where it is.
    virtual void OpenWithShell(const QString& path) = 0;
};
