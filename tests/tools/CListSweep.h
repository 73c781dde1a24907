#pragma once
// Every list of a form double-clicked on an item as a hand does it: the first click goes to the
// open list, which closes on the choice, and the rest of the double-click (the second press, the
// double-click and their release) to the window then under the pointer. The rest must reach no
// widget: nothing the program's windows show changes after the first click and no window opens or
// closes, so that only the item's own field took the choice. The lists are found by kind in the
// form and in the pages behind its tabs (drop-down lists, calendars, library fields, room pickers);
// of each, a couple of items are picked, those over a tick or an option first, then those over
// another control. A list met again in a later form of the same run (the main window's own, a page
// shown in several design types) is not picked again.
//
// Lists a hand reaches only by a step of its own are swept too: a list disabled until the tick
// beside it is set (a row of a batch form) is swept with the tick set, which is then cleared again;
// a list that a click on an item view's cell opens over the cell's row (a grid's chooser, a tree's
// editor) is swept after a click on a couple of cells of each column, and the cell the view had
// current is clicked again. Such lists stand in rows alike: a couple of each kind of place (the
// classes that hold them) are swept in a run.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

struct SListOpener;
struct SListItem;

class CListSweep
{
public:
    // Sweeps the lists of the window's part and of the pages behind its tabs; where names it.
    void SweepEverywhere(QWidget& part, const QString& where);

    // What the rest of a double-click reached or changed, by form, list and item; a list that did
    // not open or whose items pick nothing.
    QStringList Faults;

private:
    void SweepLists(QWidget& part, const QString& where);
    void SweepBehindTicks(QWidget& part, const QString& where);
    void SweepInCells(QWidget& part, const QString& where);
    // Sweeps a list reached by a hand's step unless it, or enough of its kind, was swept.
    bool SweepReached(const SListOpener& opener, const QString& where);
    void SweepList(const SListOpener& opener, const QString& name);
    // The item double-clicked; false when its first click left the list open (it picks nothing).
    bool DoubleClick(const SListItem& item, const QPointer<QWidget>& popup, const QString& name);
    // Lists of this run already swept, by their place in their window.
    static QSet<QString>& Swept();
    // Lists reached by a hand's step swept in this run, by kind of place.
    static QHash<QString, int>& Kinds();
};
