#include "app/TVoro_Main.h"

#include "library/forms/OpenLibraryEditor.h"

#include <QAction>

void TVoro_Main::Action_OutsidWallExecute(QAction* sender)
{
    if (!sender)
        return;
    if (!CommitCurrentEditor())
        return;
    OpenLibraryEditor(sender->data().toInt());
    RefreshSelectedPage();
}
