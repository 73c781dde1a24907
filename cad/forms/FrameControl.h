#pragma once

class QLabel;
class QToolButton;

// The row of one edge of the storey outline on the storey page: its name ("边框AB：") and the
// button that opens the edge coordinate dialog. The controls sit on the permanent storey page,
// so the window destroys them explicitly when the rows are rebuilt.
struct FrameControl
{
    QLabel* headLabel = nullptr;
    QToolButton* pointButton = nullptr;
};
