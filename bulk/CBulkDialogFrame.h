#pragma once
#include <QString>


class QDialog;
class QWidget;
class TCheckTreeView;

// What the batch delete, copy and add dialogs share: the window (fixed border, system menu only,
// the light grey-blue face 15658211) and what leaving them does to the main window.
class CBulkDialogFrame
{
public:
    // Title bar with the close button only, the face colour, and the client size fixed.
    static void Apply(QDialog& dialog, int width, int height);
    // A check tree filling the group box, ticks passed down to the subtree and up to the ancestors.
    static TCheckTreeView* CheckTree(QWidget* group, const QString& name);
    // Fills the tree with the nodes of the type and their ancestors, nothing ticked, all expanded.
    static void FillUnticked(TCheckTreeView& tree, int type);
    // Empties the shared drop-down tree (it may point at nodes that have gone), refreshes the
    // main window and rebuilds its tree, keeping the selection where it can.
    static void RefreshMainWindow();
    // Refreshes the main window's actions and rebuilds its tree, keeping the selected node (or
    // its deepest surviving ancestor); nothing without a main window.
    static void ReloadMainTree();
};
