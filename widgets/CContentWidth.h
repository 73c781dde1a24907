#pragma once

class QWidget;

// The least width a view asks for its content, so that its names read whole: taken while the
// view's window is not yet on the screen. Once the user sees the window it keeps its size and its
// buttons their places; a longer name then scrolls in its view, whose tip shows it whole.
class CContentWidth
{
public:
    // Makes width the widget's minimum width unless its window is shown; true when it did.
    static bool Take(QWidget& widget, int width);
};
