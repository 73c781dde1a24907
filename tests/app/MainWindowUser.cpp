/*
 * Drives the main window through synthetic mouse, key and wheel events, so that a test passes
 * through the same widgets as a user. Tree methods look up an item's row, scroll to it and click
 * in viewport coordinates. Commands start in Run, which tries a visible tool button, then the menu
 * bar, then a tool button's drop-down. A popup that may hold up the click opening it needs its
 * answer set up beforehand, by a timer or a modal step. The window reference is the only state
 * kept between calls.
 */
#include "tests/app/MainWindowUser.h"

#include "app/TOpenProject.h"
#include "app/TVoro_Main.h"
#include "model/CActionState.h"
#include "model/CNodeTreeView.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The menus from the top one down to the one holding the action.
bool MenuPath(QMenu* menu, const QAction* action, QList<QMenu*>& path)
{
    // The menu is added before its entries are searched and taken off again when none matches, so
    // a failed search leaves the path as it came. ChooseMenuItem relies on this: an empty path
    // means not found. For an action in submenu B of menu A the path ends as A, B.
    path << menu;
    for (QAction* entry : menu->actions()) {
        if (entry == action)
            return true;
        if (entry->menu() && MenuPath(entry->menu(), action, path))
            return true;
    }
    path.removeLast();
    return false;
}

void ClickAt(QWidget* widget, const QPoint& at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

// The application's own hook for events as the window system delivers them: only those travel up to
// the parents of a widget that did not take them (a wheel). Declared a friend by QCoreApplication.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

void MainWindowUser::ClickItem(CTreeItem* item, Qt::MouseButton button)
{
    QTreeWidget* tree = m_window.TreeWidget();
    QTreeWidgetItem* row = m_window.WidgetItem(item);
    if (!row) {
        ADD_FAILURE() << "the tree shows no row for the item";
        return;
    }
    tree->scrollToItem(row);
    // Taken after the scrolling, which moves the row. The rectangle is in viewport coordinates, so
    // the click has to go to the viewport and not to the tree.
    const QRect rect = tree->visualItemRect(row);
    if (!rect.isValid()) {
        ADD_FAILURE() << "the row of " << row->text(0).toStdString() << " is hidden";
        return;
    }
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, rect.center());
}

void MainWindowUser::Rename(CTreeItem* item, const QString& name)
{
    ClickItem(item);
    QTreeWidget* tree = m_window.TreeWidget();
    // Keyboard focus takes effect only in the active window, so the window is activated before the
    // tree gets the focus. The click above has made the row current, which is the one F2 edits.
    QApplication::setActiveWindow(&m_window);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The committed text replaces a selection; without one it would be inserted into the old
    // caption.
    editor->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QApplication::sendEvent(editor, &typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits and closes the editor through queued calls, which run here. The editor's
    // deletion is deferred and is sent explicitly, else the next Rename could find the old editor
    // under the viewport.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowUser::ClickExpandMark(CTreeItem* item)
{
    QTreeWidget* tree = m_window.TreeWidget();
    QTreeWidgetItem* row = m_window.WidgetItem(item);
    ASSERT_NE(row, nullptr);
    tree->scrollToItem(row);
    // With a label starting at x = 40 and an indentation of 20, the click lands at x = 30.
    const QRect rect = tree->visualItemRect(row);
    ASSERT_TRUE(rect.isValid());
    // The mark sits in the indentation just left of the row's label.
    ClickAt(tree->viewport(), QPoint(rect.left() - tree->indentation() / 2, rect.center().y()));
}

QToolButton* MainWindowUser::ToolButton(const QString& actionName) const
{
    QAction* action = m_window.Action(actionName);
    if (!action)
        return nullptr;
    for (QToolBar* bar : m_window.findChildren<QToolBar*>()) {
        for (QAction* entry : bar->actions()) {
            // The bar beside the tree carries buttons of its own that run the command's action.
            const bool same = entry == action || (entry->text() == action->iconText() &&
                                                  entry->toolTip() == action->toolTip() && !entry->menu());
            // A match without a visible tool button does not end the search: another bar may still
            // show the command.
            auto* button = same ? qobject_cast<QToolButton*>(bar->widgetForAction(entry)) : nullptr;
            if (button && button->isVisible())
                return button;
        }
    }
    return nullptr;
}

bool MainWindowUser::Run(const QString& actionName)
{
    // True says that something was clicked, not that the command took effect.
    if (QToolButton* button = ToolButton(actionName)) {
        ClickAt(button, button->rect().center());
        return true;
    }
    QAction* action = m_window.Action(actionName);
    return action && (ChooseMenuItem(action) || ChooseDropDownItem(action));
}

bool MainWindowUser::ChooseDropDownItem(QAction* action)
{
    for (QToolBar* bar : m_window.findChildren<QToolBar*>())
        for (QAction* entry : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(entry));
            QMenu* menu = entry->menu();
            // Only direct entries of the drop-down count; an action in one of its submenus is not
            // found.
            if (!button || !button->isVisible() || !menu || !menu->actions().contains(action))
                continue;
            // The drop-down runs a loop of its own: its item is clicked from there once it shows.
            QTimer poll;
            // Started before the click on the arrow, which may not return until the menu closes.
            // The timer stops itself before clicking, so the item is clicked once, and a timer
            // still active at the end means the menu never showed.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (!menu->isVisible())
                    return;
                poll.stop();
                ClickAt(menu, menu->actionGeometry(action).center());
            });
            poll.start(2);
            // The arrow at the button's right edge.
            ClickAt(button, QPoint(button->width() - 4, button->height() / 2));
            QCoreApplication::processEvents();
            return !poll.isActive();
        }
    return false;
}

bool MainWindowUser::ChooseMenuItem(QAction* action)
{
    QMenuBar* bar = m_window.menuBar();
    QList<QMenu*> path;
    for (QAction* top : bar->actions())
        if (top->menu() && MenuPath(top->menu(), action, path))
            break;
    if (path.isEmpty())
        return false;
    const auto open = [&] {
        ClickAt(bar, bar->actionGeometry(path.first()->menuAction()).center());
        // A menu shows once the event loop got to it, later on a busy machine.
        if (!QTest::qWaitFor([&] { return path.first()->isVisible(); }, 2000))
            return false;
        // Each menu is opened from the one before it: for A, B, C the first round opens B from A,
        // the second C from B.
        for (int i = 1; i < path.size(); ++i) {
            // A submenu opens after the pointer has rested on its item.
            const QPoint at = path[i - 1]->actionGeometry(path[i]->menuAction()).center();
            QTest::mouseMove(path[i - 1], at);
            ClickAt(path[i - 1], at);
            if (!QTest::qWaitFor([&] { return path[i]->isVisible(); }, 2000))
                return false;
        }
        return path.last()->isVisible();
    };
    if (!open()) {
        // The clicks just before may still count with these as one double-click: once more, apart.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // With an interval of 400 ms this waits 450 ms, so the next click cannot pair with an
        // earlier one.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        if (!open())
            return false;
    }
    QMenu* menu = path.last();
    ClickAt(menu, menu->actionGeometry(action).center());
    return true;
}

void MainWindowUser::ShowEveryRow()
{
    ClickItem(m_window.MainTreeView()->TopItem(0));
    EXPECT_TRUE(Run(QStringLiteral("Action_Expand")));
}

bool MainWindowUser::ChooseDesignType(int designType)
{
    // A null action equals no menu entry, so an unknown design type ends here with false.
    if (!ChooseMenuItem(m_window.Action(CActionState::DesignTypeActionName(designType))))
        return false;
    ShowEveryRow();
    return true;
}

void MainWindowUser::Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // The window passed must be a top-level one, as window() returns; for a child widget the
    // comparison fails and the key goes to that child itself.
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void MainWindowUser::WheelNotch(QWidget* widget, const QPoint& at, bool down)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target)
        target = window;
    // The event needs the position relative to its receiver: a point at (15, 25) in the window is
    // (3, 3) in a target whose corner lies at (12, 22).
    const QPointF local = target->mapFrom(window, inWindow);
    // Qt counts wheel angles in eighths of a degree: 120 is one 15 degree notch, negative towards
    // the user.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    qt_sendSpontaneousEvent(target, &wheel);
}

bool MainWindowUser::ChooseToolEntry(const QString& caption)
{
    auto* tools = m_window.findChild<TBMPButton*>(QStringLiteral("ToolButtonStatus"));
    if (!tools)
        return false;
    QTest::mouseClick(tools, Qt::LeftButton);
    // Read after the click has returned, so the button must leave its menu open without waiting
    // for it to close.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions())
        if (action->text() == caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    return false;
}

QStringList MainWindowUser::RecentProjects()
{
    QStringList listed;
    CModalSteps steps;
    // Registered before the command runs, because the dialog has to be read and left while it is
    // up.
    steps.On<TOpenProject>([&listed](TOpenProject& dialog) {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    EXPECT_TRUE(Run(QStringLiteral("Action_OpenProject")));
    // Tells an empty list from a dialog that never opened.
    EXPECT_EQ(steps.Pending(), 0);
    return listed;
}
