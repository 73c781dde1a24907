#pragma once

class QDialog;

// What the batch delete, copy and add dialogs share: the window (fixed border, system menu only,
// the light grey-blue face 15658211) and what leaving them does to the main window.
class CBulkDialogFrame
{
public:
    // Title bar with the close button only, the face colour, and the client size fixed.
    static void Apply(QDialog& dialog, int width, int height);
    // Empties the shared drop-down tree (it may point at nodes that have gone), refreshes the
    // main window and rebuilds its tree, keeping the selection where it can.
    static void RefreshMainWindow();
};
