#pragma once
#include <QStringList>
#include <Qt>

class CTreeItem;
class QAction;
class QMenu;
class QString;
class QToolButton;
class QPoint;
class QWidget;
class TVoro_Main;

// The main window driven as a user drives it: the mouse on the tree's rows and expand marks, on a
// command's tool button or, where no bar shows the command, on its menu item; keys go where the
// focus is.
class MainWindowUser
{
public:
    explicit MainWindowUser(TVoro_Main& window) : m_window(window) {}

    // A click in the middle of the item's row, scrolled into view first.
    void ClickItem(CTreeItem* item, Qt::MouseButton button = Qt::LeftButton);
    // A click on the expand mark left of the item's row.
    void ClickExpandMark(CTreeItem* item);
    // The item's row clicked, F2, the name typed over it through the input method, as Chinese is,
    // and Enter.
    void Rename(CTreeItem* item, const QString& name);
    // The command's tool button, or null when no tool bar of the window shows it.
    QToolButton* ToolButton(const QString& actionName) const;
    // Clicks the command's tool button or else chooses its menu item, of the menu bar or of a tool
    // button's drop-down; false when none is there.
    bool Run(const QString& actionName);
    // Opens the menus on the way to the action with the mouse and clicks its item.
    bool ChooseMenuItem(QAction* action);
    // Opens the drop-down of the tool button whose menu holds the action and clicks its item.
    bool ChooseDropDownItem(QAction* action);
    // The status bar's "工具" button clicked and the entry of that caption clicked in its menu;
    // false when the menu did not open or holds no such entry.
    bool ChooseToolEntry(const QString& caption);
    // The project's row clicked and "展开": every row is shown for the clicks that follow.
    void ShowEveryRow();
    // The design type chosen in its menu; every row shown again in the refilled tree.
    bool ChooseDesignType(int designType);
    // The projects 打开工程 lists, read as it opens and left with 取消.
    QStringList RecentProjects();
    // A key pressed and released in the widget with the focus, or in the window when none of its
    // widgets has it.
    static void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One notch of the mouse wheel (towards the user: down) at the point of the widget, delivered
    // as the window system delivers it: to the deepest widget there, passed up while unaccepted.
    static void WheelNotch(QWidget* widget, const QPoint& at, bool down = true);

private:
    TVoro_Main& m_window;
};
