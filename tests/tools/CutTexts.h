#pragma once
// What a user reads of the texts a widget shows. A text is cut when its widget, column, section,
// tab or cell is narrower or lower than the text needs (clipped, or elided with "…" where resting
// the mouse on it does not show it whole), when it runs past the edge of a view that has no scroll
// bar to bring it into sight, or when it wraps inside a word, a number or a unit ("19.00 m³/(h·" /
// "人)"). A text out of sight behind a scroll bar the user sees is not cut: scrolling shows it.
// Geometry and font metrics answer, no pixel is read.
#include <QString>
#include <QStringList>

class QWidget;

// Each text the widget shows cut, as "<what> \"<text>\" <why>"; empty when it shows them whole.
// Reads the captions of buttons, check and radio buttons and tool buttons that show text, labels,
// group box titles, tab titles, the value of value boxes and the items of their drop-down lists,
// the sections of the headers and the items of item views, the lines of text views, the titles of
// charts and of their axes, and the texts a widget of the program paints itself, each within the
// room it is painted in. Widgets inside a tab bar, a combo box or a spin box are read with it, not
// alone.
QStringList CutTextsOf(QWidget* widget);

// Whether a line break between before and after falls inside a word, a number or a unit: between
// two Latin letters or digits, after an opening bracket, a slash or a middle dot, or before a
// closing bracket, a slash, a middle dot or a superscript.
bool BreaksInsideAUnit(const QString& before, const QString& after);
