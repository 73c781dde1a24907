#include "tests/tools/CListSweep.h"

#include "pages/TEleMaterialEdit.h"
#include "platform/ui/CDoubleClickRest.h"
#include "tests/support/HandClicks.h"
#include "tests/tools/FormWalk.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>

// A control that opens a list, the widget the hand clicks and where in it.
struct SListOpener
{
    QPointer<QWidget> Control;
    QPointer<QWidget> Clicked;
    QPoint At;
    QString Kind;
};

// An item of an open list: its text, its middle on the screen and what lies under it there.
struct SListItem
{
    QString Text;
    QPoint At; // on the screen
    QWidget* Under = nullptr;
};

namespace {
// Items picked in each list.
constexpr int kPicks = 2;
// Items tried in one opening of a list before it counts as choosing nothing: a category or a
// calendar's day names keep it open.
constexpr int kTries = 8;
// Lists a hand reaches only by a step of its own (the tick that enables them, the cell that opens
// them) stand in rows alike: this many of each kind in a window are swept.
constexpr int kPerKind = 2;
// Cells clicked in each column of an item view.
constexpr int kCellsPerColumn = 2;

// The kinds of list the program's forms hold, enabled or not: the control and where a hand clicks
// to open it.
std::optional<SListOpener> OpenerOf(QWidget* widget)
{
    // On the arrow, where an editable box opens its list too.
    const QPoint arrow(widget->width() - 8, widget->height() / 2);
    if (auto* list = qobject_cast<QComboBox*>(widget); list && list->count() > 1)
        return SListOpener{widget, widget, arrow, QStringLiteral("drop-down list")};
    if (auto* date = qobject_cast<QDateTimeEdit*>(widget); date && date->calendarPopup())
        return SListOpener{widget, widget, arrow, QStringLiteral("calendar")};
    if (auto* field = qobject_cast<TEleMaterialEdit*>(widget); field && field->Panel1->isVisible())
        return SListOpener{widget, field->Panel1, field->Panel1->rect().center(), QStringLiteral("library field")};
    if (auto* button = qobject_cast<TBMPButton*>(widget); button && button->toolTip() == QStringLiteral("选择邻室"))
        return SListOpener{widget, widget, widget->rect().center(), QStringLiteral("room picker")};
    return std::nullopt;
}

// Where the control lies in its window, told by the names (or classes) of the widgets that hold it.
QString PathOf(const QWidget* control)
{
    QStringList path;
    for (const QWidget* up = control; up; up = up->parentWidget()) {
        QString step = up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className()) : up->objectName();
        if (const QWidget* parent = up->parentWidget(); parent && up->objectName().isEmpty())
            step += QLatin1Char('#') + QString::number(parent->children().indexOf(const_cast<QWidget*>(up)));
        path.prepend(step);
        if (up->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

QList<QWidget*> ShownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    return shown;
}

QWidget* OpenPopup(const QList<QWidget*>& before)
{
    for (QWidget* window : ShownWindows())
        if (CDoubleClickRest::IsPopup(window) && !before.contains(window))
            return window;
    return nullptr;
}

// The view that shows the pop-up's items: the pop-up, or the largest view in it.
QAbstractItemView* ViewOf(QWidget* popup)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(popup))
        return view;
    QAbstractItemView* largest = nullptr;
    for (QAbstractItemView* view : popup->findChildren<QAbstractItemView*>())
        if (view->isVisible() && (!largest || view->width() * view->height() > largest->width() * largest->height()))
            largest = view;
    return largest;
}

// A control a click changes or presses, holding the widget or being it; null when none does.
QWidget* ControlAt(QWidget* widget)
{
    for (QWidget* up = widget; up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<QAbstractButton*>(up) || qobject_cast<TBMPButton*>(up) || qobject_cast<QComboBox*>(up) ||
            qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QLineEdit*>(up) || qobject_cast<QAbstractItemView*>(up) ||
            qobject_cast<QTabBar*>(up) || qobject_cast<TEleMaterialEdit*>(up))
            return up;
    return nullptr;
}

// What lies under the screen point in the program's windows that are not pop-ups, the window
// first that holds the list's control.
QWidget* Beneath(const QPoint& global, QWidget* first)
{
    QList<QWidget*> windows{first};
    for (QWidget* window : ShownWindows())
        if (!CDoubleClickRest::IsPopup(window) && window != first)
            windows << window;
    for (QWidget* window : windows)
        if (window->geometry().contains(global))
            return window->childAt(window->mapFromGlobal(global));
    return nullptr;
}

// The items of the open list a hand can pick, not the one chosen: shown whole enough to click,
// enabled and selectable, without items under them. Those over a tick or an option come first, then
// those over another control.
QList<SListItem> ItemsOf(QAbstractItemView* view, QWidget* formWindow, const QSet<QString>& tried)
{
    QList<SListItem> byRank[3];
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<QTreeView*>(view);
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row)
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                if (model->hasChildren(index)) {
                    if (tree && tree->isExpanded(index))
                        walk(index);
                    continue;
                }
                const Qt::ItemFlags flags = model->flags(index);
                const QRect rect = view->visualRect(index);
                const QString text = index.data().toString();
                if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsSelectable) || index == view->currentIndex() ||
                    !view->viewport()->rect().contains(rect.center()) || tried.contains(text))
                    continue;
                SListItem item{text, view->viewport()->mapToGlobal(rect.center())};
                item.Under = Beneath(item.At, formWindow);
                const QWidget* control = ControlAt(item.Under);
                const auto* button = qobject_cast<const QAbstractButton*>(control);
                byRank[button && button->isCheckable() ? 0 : control ? 1 : 2] << item;
            }
    };
    walk(view->rootIndex());
    return byRank[0] + byRank[1] + byRank[2];
}

// Everything the program's windows show that a click could change: ticks, chosen entries, texts,
// current items and tabs; keyed by the widget.
QMap<const QWidget*, QString> ShownValues()
{
    QMap<const QWidget*, QString> values;
    for (QWidget* window : ShownWindows()) {
        if (CDoubleClickRest::IsPopup(window))
            continue;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            QString value;
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
                value = button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
            else if (const auto* list = qobject_cast<const QComboBox*>(widget))
                value = QStringLiteral("%1 \"%2\"").arg(list->currentIndex()).arg(list->currentText());
            else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
                value = edit->text();
            else if (const auto* label = qobject_cast<const QLabel*>(widget))
                value = label->text();
            else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
                value = QStringLiteral("current %1,%2 under %3").arg(view->currentIndex().row()).arg(view->currentIndex().column()).arg(view->currentIndex().parent().row());
            else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
                value = QString::number(tabs->currentIndex());
            else
                continue;
            values.insert(widget, Describe(widget) + QStringLiteral(": ") + value);
        }
    }
    return values;
}

QStringList Changes(const QMap<const QWidget*, QString>& before, const QMap<const QWidget*, QString>& after)
{
    QStringList changes;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString now = after.value(it.key());
        if (now.isEmpty())
            changes << it.value() + QStringLiteral(" -> gone");
        else if (now != it.value())
            changes << it.value() + QStringLiteral(" -> ") + now.section(QStringLiteral(": "), 1);
    }
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            changes << QStringLiteral("new ") + it.value();
    return changes;
}

// Every press, double-click and release a widget receives while it watches.
class CMouseSpy : public QObject
{
public:
    CMouseSpy() { qApp->installEventFilter(this); }
    ~CMouseSpy() override { qApp->removeEventFilter(this); }
    QStringList Received;

private:
    QSet<QEvent::Type> m_seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget the event was for; not those it passed on to.
        const QEvent::Type type = event->type();
        if (watched->isWidgetType() && !m_seen.contains(type) &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)) {
            m_seen.insert(type);
            Received << QStringLiteral("%1 got the %2").arg(Describe(static_cast<QWidget*>(watched)),
                                                              type == QEvent::MouseButtonPress     ? QStringLiteral("second press")
                                                              : type == QEvent::MouseButtonRelease ? QStringLiteral("release")
                                                                                                   : QStringLiteral("double-click"));
        }
        return false;
    }
};

// A dialog a choice opens modally is closed, so that the walk goes on; the form swept, which may be
// modal itself, stays.
class CModalCloser : public QObject
{
public:
    CModalCloser() : m_open(QApplication::activeModalWidget())
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_open)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start();
    }

private:
    QPointer<QWidget> m_open;
    QTimer m_timer;
};

// The window a click is aimed at, on top at the point: a window manager slow to map or raise a
// window just shown leaves the one beneath under the pointer, where the click would go.
void Uncover(QWidget& control, const QPoint& global)
{
    QWidget* window = control.window();
    const auto onTop = [&] {
        const QWindow* top = QGuiApplication::topLevelAt(global);
        return top && top == window->windowHandle();
    };
    if (onTop())
        return;
    window->raise();
    window->activateWindow();
    static_cast<void>(QTest::qWaitFor(onTop, 2000));
}

// A hand's click on the form, which may ask or tell.
void HandClick(QWidget& target, const QPoint& global)
{
    Uncover(target, global);
    CModalCloser closer;
    ClickAt(global, NextClickTime());
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The kind of place a list has in its window: its kind and the classes that hold it, without names
// or places, so that the rows of a grid, or the cells of a column, are one kind.
QString KindOf(const SListOpener& opener)
{
    QStringList classes{opener.Kind};
    for (const QWidget* up = opener.Control; up; up = up->isWindow() ? nullptr : up->parentWidget())
        classes.prepend(QString::fromLatin1(up->metaObject()->className()));
    return classes.join(QLatin1Char('/'));
}

// The tick that enables a disabled control, as a hand would look for it: an unticked check box in
// the nearest of the control's holders that has one, the closest there.
QCheckBox* TickBeside(const QWidget* control)
{
    const QWidget* window = control->window();
    const QPoint middle = control->mapTo(window, control->rect().center());
    const auto distance = [&](const QWidget* box) { return (box->mapTo(window, box->rect().center()) - middle).manhattanLength(); };
    for (QWidget* holder = control->parentWidget(); holder; holder = holder->isWindow() ? nullptr : holder->parentWidget()) {
        QCheckBox* nearest = nullptr;
        for (QCheckBox* box : holder->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
            if (!box->isChecked() && box->isEnabled() && box->isVisibleTo(window) && (!nearest || distance(box) < distance(nearest)))
                nearest = box;
        if (nearest)
            return nearest;
    }
    return nullptr;
}

// Where a hand clicks a check box: on its box, wherever its caption leaves it.
QPoint TickPoint(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->mapToGlobal(box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// Cells of the view a hand clicks to see what a cell opens: a couple in each column, shown whole
// enough to click and not current, those without items under them first (a tree's groups open
// nothing but themselves). Only the first rows are read: those the view shows.
QList<QPersistentModelIndex> CellsOf(const QAbstractItemView* view)
{
    constexpr int kRowsRead = 100;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return {};
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const int columns = model->columnCount(view->rootIndex());
    QList<QList<QPersistentModelIndex>> leaves(columns);
    QList<QList<QPersistentModelIndex>> holders(columns);
    int read = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && read < kRowsRead; ++row, ++read) {
            for (int column = 0; column < std::min(columns, model->columnCount(parent)); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                if ((model->flags(index) & Qt::ItemIsEnabled) && index != view->currentIndex() &&
                    view->viewport()->rect().contains(view->visualRect(index).center()))
                    (model->hasChildren(index) ? holders : leaves)[column] << index;
            }
            if (const QModelIndex first = model->index(row, 0, parent); tree && tree->isExpanded(first))
                walk(first);
        }
    };
    walk(view->rootIndex());
    QList<QPersistentModelIndex> cells;
    for (int column = 0; column < columns; ++column)
        cells << (leaves[column] + holders[column]).mid(0, kCellsPerColumn);
    return cells;
}

// The lists shown and enabled in the window whose control overlaps the window's rectangle.
QList<SListOpener> OpenersOver(QWidget* window, const QRect& band)
{
    QList<SListOpener> openers;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
            QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).intersects(band))
            if (std::optional<SListOpener> opener = OpenerOf(widget))
                openers << *opener;
    return openers;
}

} // namespace

QSet<QString>& CListSweep::Swept()
{
    static QSet<QString> swept;
    return swept;
}

QHash<QString, int>& CListSweep::Kinds()
{
    static QHash<QString, int> kinds;
    return kinds;
}

void CListSweep::SweepEverywhere(QWidget& part, const QString& where)
{
    SweepLists(part, where);
    QSet<QWidget*> read;
    VisitBehindTabs(part, where, [this](QWidget& page, const QString& there) { SweepLists(page, there); }, read);
}

void CListSweep::SweepLists(QWidget& part, const QString& where)
{
    QList<SListOpener> openers;
    QWidget* window = part.window();
    for (QWidget* widget : part.findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled())
            if (std::optional<SListOpener> opener = OpenerOf(widget); opener && !Swept().contains(PathOf(widget)))
                openers << *opener;
    for (const SListOpener& opener : std::as_const(openers)) {
        if (!opener.Control || !opener.Control->isVisible())
            continue;
        Swept().insert(PathOf(opener.Control));
        SweepList(opener, QStringLiteral("%1: %2 %3").arg(where, opener.Kind, Describe(opener.Control)));
    }
    SweepBehindTicks(part, where);
    SweepInCells(part, where);
}

bool CListSweep::SweepReached(const SListOpener& opener, const QString& where)
{
    const QString path = PathOf(opener.Control);
    int& ofKind = Kinds()[KindOf(opener)];
    if (Swept().contains(path) || ofKind >= kPerKind)
        return false;
    Swept().insert(path);
    ++ofKind;
    SweepList(opener, QStringLiteral("%1: %2 %3").arg(where, opener.Kind, Describe(opener.Control)));
    return true;
}

void CListSweep::SweepBehindTicks(QWidget& part, const QString& where)
{
    QWidget* window = part.window();
    QList<QPointer<QWidget>> disabled;
    for (QWidget* widget : part.findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisibleTo(window) && !widget->isEnabled() && OpenerOf(widget))
            disabled << widget;
    for (const QPointer<QWidget>& control : std::as_const(disabled)) {
        if (!control || control->isEnabled() || !control->isVisible() || Swept().contains(PathOf(control)) ||
            Kinds().value(KindOf(*OpenerOf(control))) >= kPerKind)
            continue;
        const QPointer<QCheckBox> tick = TickBeside(control);
        if (!tick)
            continue;
        ScrollIntoView(tick);
        HandClick(*tick, TickPoint(tick));
        if (control && control->isVisible() && control->isEnabled())
            if (std::optional<SListOpener> opener = OpenerOf(control))
                SweepReached(*opener, QStringLiteral("%1 behind the tick %2").arg(where, tick ? tick->text() : QString()));
        // The tick as the form had it.
        if (tick && tick->isVisible() && tick->isChecked()) {
            ScrollIntoView(tick);
            HandClick(*tick, TickPoint(tick));
        }
    }
}

void CListSweep::SweepInCells(QWidget& part, const QString& where)
{
    QWidget* window = part.window();
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* view : part.findChildren<QAbstractItemView*>())
        if (view->window() == window && view->isVisibleTo(window) && view->isEnabled() && !Swept().contains(PathOf(view)))
            views << view;
    for (const QPointer<QAbstractItemView>& view : std::as_const(views)) {
        if (!view || !view->isVisible())
            continue;
        Swept().insert(PathOf(view));
        ScrollIntoView(view);
        const QPersistentModelIndex current = view->currentIndex();
        const auto clickCell = [&view](const QModelIndex& cell) {
            const QRect rect = view->visualRect(cell);
            if (!view->viewport()->rect().contains(rect.center()))
                return QRect();
            HandClick(*view->viewport(), view->viewport()->mapToGlobal(rect.center()));
            return rect;
        };
        for (const QPersistentModelIndex& cell : CellsOf(view)) {
            if (!view || !cell.isValid())
                break;
            const QString text = cell.data().toString();
            const QRect rect = clickCell(cell);
            if (!view || rect.isEmpty())
                continue;
            // What the click opened over the cell's row.
            const QRect band(view->viewport()->mapTo(window, QPoint(0, rect.top())), QSize(view->viewport()->width(), rect.height()));
            for (const SListOpener& opener : OpenersOver(window, band))
                if (opener.Control)
                    SweepReached(opener, QStringLiteral("%1 in the cell \"%2\" of %3").arg(where, text, Describe(view)));
        }
        // The cell the form had current.
        if (view && current.isValid() && view->currentIndex() != current)
            clickCell(current);
    }
}

void CListSweep::SweepList(const SListOpener& opener, const QString& name)
{
    QSet<QString> tried;
    for (int picked = 0; picked < kPicks; ++picked) {
        if (!opener.Control || !opener.Clicked || !opener.Control->isVisible() || !opener.Control->isEnabled())
            return;
        // A choice may rebuild the form, the list and its pop-up with it; an editor just opened in a
        // cell may take a busy machine's moment to stand where it is drawn: a hand clicks again.
        QPointer<QWidget> popup;
        for (int click = 0; click < 2 && !popup && opener.Control && opener.Clicked; ++click) {
            ScrollIntoView(opener.Clicked);
            // Where it stands now: a choice may have resized or moved it.
            const std::optional<SListOpener> now = OpenerOf(opener.Control);
            if (!now || !now->Clicked)
                return;
            Uncover(*now->Clicked, now->Clicked->mapToGlobal(now->At));
            if (!now->Clicked)
                return;
            const QList<QWidget*> before = ShownWindows();
            ClickAt(now->Clicked->mapToGlobal(now->At), NextClickTime());
            static_cast<void>(QTest::qWaitFor([&] { return (popup = OpenPopup(before)) != nullptr; }, 2000));
        }
        if (!popup) {
            // A cell's editor may close with the choice it made.
            if (picked == 0 || (opener.Control && opener.Control->isVisible()))
                Faults << name + QStringLiteral(": its list did not open");
            return;
        }
        Settle(popup);
        const QPointer<QAbstractItemView> view = ViewOf(popup);
        bool chosen = false;
        for (int tries = 0; view && popup && popup->isVisible() && opener.Control && tries < kTries; ++tries) {
            const QList<SListItem> items = ItemsOf(view, opener.Control->window(), tried);
            if (items.isEmpty())
                break;
            tried << items.first().Text;
            chosen = DoubleClick(items.first(), popup, name);
        }
        if (popup && popup->isVisible()) {
            QWidget* keys = popup->focusWidget();
            QTest::keyClick(keys ? keys : popup.data(), Qt::Key_Escape);
            if (popup)
                popup->hide();
        }
        if (!chosen) {
            if (picked == 0)
                Faults << name + QStringLiteral(": no item of its list picks");
            return;
        }
    }
}

bool CListSweep::DoubleClick(const SListItem& item, const QPointer<QWidget>& popup, const QString& name)
{
    const QString what = QStringLiteral("%1, item \"%2\" over %3")
                             .arg(name, item.Text, item.Under ? Describe(item.Under) : QStringLiteral("no window"));
    MoveTo(item.At);
    const int first = NextClickTime();
    // A choice may ask or tell; the rest of the double-click must not answer.
    CModalCloser closer;
    ClickAt(item.At, first);
    QApplication::processEvents();
    if (popup && popup->isVisible())
        return false;
    const QMap<const QWidget*, QString> values = ShownValues();
    const QList<QWidget*> windows = ShownWindows();
    CMouseSpy spy;
    ClickAt(item.At, first + 80);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QStringList faults = spy.Received;
    // The first changes tell what happened; a window gone takes all its widgets with it.
    const QStringList changes = Changes(values, ShownValues());
    faults << changes.mid(0, 12);
    if (changes.size() > 12)
        faults << QStringLiteral("%1 more changes").arg(changes.size() - 12);
    if (ShownWindows() != windows)
        faults << QStringLiteral("the windows shown changed");
    if (!faults.isEmpty())
        Faults << what + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
    return true;
}
