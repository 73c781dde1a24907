#pragma once
#include <QString>

class QDialog;
class QWidget;

// The library editor form of the kind code (0 to 16, 18, 19), owned by the owner; null for a code
// without one (17 schedules, 20 weather, any other).
QDialog* CreateLibraryEditorForm(int kind, QWidget* owner);

// Opens the library of the kind in a modal window and answers the name of the record selected
// when it closed with "确定", else the empty text. With "mode" of [lib] in lib/config.ini reading
// exactly "new" the library manager opens for every kind and the answer is always empty; otherwise
// the kind's editor form (a code without one opens nothing). The project record of preselectId,
// when there is one, is selected first. The configuration is read at every call; the window is
// destroyed before the call returns, also when an exception passes.
QString OpenLibraryEditor(int kind, int preselectId = -1);
