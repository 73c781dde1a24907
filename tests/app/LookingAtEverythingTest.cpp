// Looking changes nothing: a walk through every page, library editor and dialog of the demonstration
// office, the element palette's batch adds, the modelling window and the weather library editor,
// scrolling each with the wheel over its boxes and cancelling, leaves the libraries byte for byte
// and the project as it was but for the values its pages store on showing. It runs on a screen of
// its own under a window manager, where a dialog gives its first control the focus as it opens.
#include "tests/app/CNextModal.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/TestApplication.h"

#include "bulk/TElement_Form.h"
#include "bulk/TInitData_Edit.h"
#include "bulk/TPageTabs.h"
#include "cad/forms/TCADModelingForm.h"
#include "climate/forms/TScheduleManageForm.h"
#include "library/forms/TBaseMaterialForm.h"
#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TElementParamEdit.h"
#include "pages/TEnvelopeForm.h"
#include "pages/TRoomForm.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CSQLStatement.h"
#include "platform/ui/CWheelGuard.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {
// Every row of every table of a database, each value with its stored type and all its digits, read
// through a connection of the test's own.
QMap<QString, QString> DatabaseRows(const QString& path)
{
    QMap<QString, QString> rows;
    const QString name = QStringLiteral("looking");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            return rows;
        }
        QStringList tables;
        QSqlQuery list(QStringLiteral("select name from sqlite_master where type = 'table'"), db);
        while (list.next())
            tables << list.value(0).toString();
        for (const QString& table : tables) {
            QSqlQuery query(QStringLiteral("select rowid, * from \"%1\"").arg(table), db);
            while (query.next()) {
                QString row;
                for (int i = 1; i < query.record().count(); ++i) {
                    const QVariant value = query.value(i);
                    row += query.record().fieldName(i) + QLatin1Char('=');
                    if (value.isNull())
                        row += QStringLiteral("NULL");
                    else if (value.typeId() == QMetaType::Double)
                        row += QString::number(value.toDouble(), 'g', 17) + QStringLiteral("(real)");
                    else if (value.typeId() == QMetaType::QByteArray)
                        row += QString::fromLatin1(value.toByteArray().toHex());
                    else
                        row += value.toString() + QLatin1Char('(') + QString::fromLatin1(value.typeName()) + QLatin1Char(')');
                    row += QLatin1Char('|');
                }
                rows.insert(table + QLatin1Char('#') + query.value(0).toString(), row);
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// The fields of the row that differ, "column: before -> after".
QStringList Differences(const QString& before, const QString& after)
{
    const QStringList a = before.split(QLatin1Char('|'));
    const QStringList b = after.split(QLatin1Char('|'));
    QStringList differences;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            differences << a.value(i) + QStringLiteral(" -> ") + b.value(i).section(QLatin1Char('='), 1);
    return differences;
}

// Closes the dialog with its "取消" button as a hand does, then with "关闭" when it stays open (an
// editor whose 取消 only puts back its boxes), else with Escape.
void Cancel(QWidget& dialog)
{
    for (const char* caption : {"取消", "关闭"}) {
        if (!dialog.isVisible())
            return;
        for (TBMPButton* button : dialog.findChildren<TBMPButton*>())
            if (button->isVisible() && button->Caption().remove(QLatin1Char(' ')) == QString::fromUtf8(caption)) {
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
                break;
            }
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (dialog.isVisible() && button->isVisible() && button->text().remove(QLatin1Char(' ')) == QString::fromUtf8(caption)) {
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
                break;
            }
    }
    if (dialog.isVisible())
        QTest::keyClick(&dialog, Qt::Key_Escape);
}

// Whether a notch down can move the control: a list or tab bar not at its last entry, a spin box
// not at its least value. Two notches go the way it can move, so that a notch that changed it would
// not be undone by the next.
bool CanMoveDown(QWidget* control)
{
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentIndex() < list->count() - 1;
    if (auto* tabs = qobject_cast<QTabBar*>(control))
        return tabs->currentIndex() < tabs->count() - 1;
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return spin->value() > spin->minimum();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
        return spin->value() > spin->minimum();
    return true;
}

// Two wheel notches the same way over every list, spin box and tab bar on show: none changes.
void WheelOverTheBoxes(QWidget& where)
{
    const auto state = [](QWidget* control) {
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentText() + QString::number(list->currentIndex());
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            return spin->text();
        if (auto* tabs = qobject_cast<QTabBar*>(control))
            return QString::number(tabs->currentIndex());
        return QString();
    };
    QList<QWidget*> controls;
    for (QWidget* widget : where.findChildren<QWidget*>())
        if (widget->isVisible() && !qobject_cast<QScrollBar*>(widget) && CWheelGuard::ValueControlAt(widget) == widget)
            controls << widget;
    for (QWidget* control : controls) {
        const QString before = state(control);
        const bool down = CanMoveDown(control);
        for (int notch = 0; notch < 2; ++notch) {
            if (!control->isVisible())
                break;
            MainWindowUser::WheelNotch(control, control->rect().center(), down);
            EXPECT_EQ(state(control).toStdString(), before.toStdString())
                << where.objectName().toStdString() << " " << control->objectName().toStdString();
        }
    }
}

// A click on the item of the tree, scrolled into view.
void ClickRow(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
}

void ClickEveryRow(QTreeWidget* tree)
{
    tree->expandAll();
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << *it;
    for (QTreeWidgetItem* item : items)
        ClickRow(tree, item);
}

void ClickEveryRow(QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    }
}
} // namespace

// Where the pages and dialogs store what they show: a room's comfort level as its temperatures
// give it (where an older program stored another), a building's height raised to what its storeys
// add up to, the node selected last, and the settings of the output options dialog, which it stores
// however it closes. The areas the pages show raised to their rooms' are never stored: the model
// gives them again whatever was shown before.
bool StoredOnShowing(const QString& table, const QString& column)
{
    static const QStringList columns{"Room.Comfort", "Building.BuildingHeight", "ProjectParameter.NodeFullPath"};
    return table == QLatin1String("tbl_registry") || columns.contains(table + QLatin1Char('.') + column);
}

// The demonstration office, every page of its tree, every library editor with every record, and the
// dialogs that looking opens, each scrolled with the wheel over its boxes and cancelled.
class LookingAtEverything : public DemoWindowFixture
{
protected:
    LookingAtEverything() { Office = true; }
    // The libraries as they were before the program started and opened the project.
    void SetUp() override
    {
        EnsureTestApplication();
        m_libraries = LibraryFiles();
        m_settings = SettingsRows();
        DemoWindowFixture::SetUp();
    }

    // Opens the command's dialog, looks at it with the step and cancels it.
    void Look(const QString& action, const std::function<void(QWidget&)>& step = {})
    {
        CNextModal next([&](QWidget& dialog) { LookAndCancel(dialog, step); });
        // The library commands' captions are the element bar's too: their menu items are meant.
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(action)) || m_user->Run(action)) << action.toStdString();
        EXPECT_TRUE(next.Ran()) << action.toStdString() << " opened no dialog";
    }
    // Clicks the button, which opens a dialog: it is looked at with the step and cancelled.
    static void LookBehind(QWidget* button, const std::function<void(QWidget&)>& step = {})
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        CNextModal next([&](QWidget& dialog) { LookAndCancel(dialog, step); });
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        EXPECT_TRUE(next.Ran()) << button->objectName().toStdString() << " opened no dialog";
    }
    static void LookAndCancel(QWidget& dialog, const std::function<void(QWidget&)>& step)
    {
        // As the user sees it: active, its first control given the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << dialog.objectName().toStdString();
        WheelOverTheBoxes(dialog);
        if (step)
            step(dialog);
        Cancel(dialog);
    }
    // Every record of the library editor, clicked; a project record is left shown.
    static void ClickEveryRecord(QWidget& editor)
    {
        auto* tree = editor.findChild<TMetrailTree*>(QStringLiteral("MetrailTree1"));
        ASSERT_NE(tree, nullptr);
        ClickEveryRow(tree->TreeView1);
        QTreeWidgetItem* project = tree->RootItem(1);
        for (QTreeWidgetItem* item = project; item && item->childCount() > 0; item = item->child(0))
            if (item->child(0)->childCount() == 0)
                ClickRow(tree->TreeView1, item->child(0));
        WheelOverTheBoxes(editor);
    }
    CTreeItem* Item(int type) const
    {
        QList<CNodeData*> nodes;
        CTreeView2DB::Current().Root().CollectDescendants(nodes);
        for (CNodeData* node : nodes)
            if (node->Type() == type && node->TreeItem())
                return node->TreeItem();
        ADD_FAILURE() << "no node of type " << type;
        return nullptr;
    }

    QMap<QString, QByteArray> LibraryFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const char* name : {"System/SysData.dat", "System/Schedule_New.dat", "lib/Material.mdb",
                                 "Project/ProjectModule.dat", "IssueData/SysData.dat"}) {
            QFile file(m_folder.File(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            files.insert(QString::fromLatin1(name), file.readAll());
        }
        return files;
    }
    // The rows of System/SysParam.dat but for the projects opened last, which opening a project
    // records there; by content, as a table written again holds the same rows under new row ids.
    QStringList SettingsRows() const
    {
        QStringList rows;
        const QMap<QString, QString> all = DatabaseRows(m_folder.File(QStringLiteral("System/SysParam.dat")));
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QString table = it.key().section(QLatin1Char('#'), 0, 0);
            if (table == QLatin1String("RegistryTable") &&
                (it.value().startsWith(QStringLiteral("Name=ActiveProjectName(")) ||
                 it.value().startsWith(QStringLiteral("Name=ProjectFileName("))))
                continue;
            rows << table + QLatin1Char(':') + it.value();
        }
        rows.sort();
        return rows;
    }

    QMap<QString, QByteArray> m_libraries;
    QStringList m_settings;
};

TEST_F(LookingAtEverything, LeavesTheLibrariesAsTheyWereAndTheProjectButForWhatShowingStores)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a screen of its own under a window manager: tests/tools/WithWindowManager.sh";
    // A room at both comfort boundaries (26 ℃ in summer, 22 ℃ in winter), with the class it was
    // stored with.
    ASSERT_EQ(TDM_Project::Current().ExecSQL(CSQLStatement(
                  QStringLiteral("update Room set SummerACTemperature = 26, WinterACTemperature = 22, "
                                 "WinterHeatingTemperature = 22, Comfort = ? where Name = ?"),
                  {QStringLiteral("舒适度等级:冷I级/热II级"), QStringLiteral("办公室101")})),
              1);
    const QMap<QString, QString> project = DatabaseRows(m_projectPath);

    // Every node's page.
    m_user->ShowEveryRow();
    QList<CNodeData*> nodes{&CTreeView2DB::Current().Root()};
    CTreeView2DB::Current().Root().CollectDescendants(nodes);
    QList<CTreeItem*> items;
    for (CNodeData* node : nodes)
        if (node->TreeItem())
            items << node->TreeItem();
    ASSERT_GT(items.size(), 50);
    for (CTreeItem* item : items) {
        m_user->ClickItem(item);
        if (TElementParamEdit* page = m_window->OpenPage())
            WheelOverTheBoxes(*page);
    }
    // The room at the comfort boundaries on the heating page too.
    ASSERT_TRUE(m_user->ChooseDesignType(6));
    m_user->ClickItem(CTreeView2DB::Current().Root().FindNodeByCaption(3, QStringLiteral("办公室101"))->TreeItem());
    ASSERT_NE(qobject_cast<TRoomForm*>(m_window->OpenPage()), nullptr);
    WheelOverTheBoxes(*m_window->OpenPage());
    ASSERT_TRUE(m_user->ChooseDesignType(3));

    // The dialogs of the pages: a construction's picker and the room mirror.
    m_user->ClickItem(Item(9));
    auto* wall = qobject_cast<TEnvelopeForm*>(m_window->OpenPage());
    ASSERT_NE(wall, nullptr);
    LookBehind(wall->PickButton, ClickEveryRecord);
    m_user->ClickItem(Item(3));
    auto* room = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(room, nullptr);
    LookBehind(room->BMPButton2);
    // A change of design type made the tree's items anew: the root's is looked up again.
    m_user->ClickItem(CTreeView2DB::Current().Root().TreeItem());

    // Every library editor and every record in it, the layers of a wall and the use applied.
    for (const char* action :
         {"Action_OutsidWall", "Action_InsideWall", "Action_Ceiling", "Action_Roof", "Action_Blindstory",
          "Action_OutsideWindow", "Action_OutsideDoor", "Action_GlassCurtainWall", "Action_GlassRoof",
          "Action_InsideWindow", "Action_InsideDoor", "Action_SkyWindow", "Action_Ground", "Action_Floor",
          "Action_ProjectionFloor", "Action_GapWall", "Action_BasementWall", "Action_StoryUsage"})
        Look(QString::fromLatin1(action), ClickEveryRecord);
    Look(QStringLiteral("Action_OutsidWall"), [](QWidget& editor) {
        ClickEveryRecord(editor);
        LookBehind(static_cast<TLIB_BaseForm&>(editor).LayerButton);
    });
    Look(QStringLiteral("Action_RoomUsage"), [](QWidget& editor) {
        ClickEveryRecord(editor);
        LookBehind(static_cast<TLIB_RoomOccupationForm&>(editor).BMPButton1);
    });
    Look(QStringLiteral("act_base_material"), [](QWidget& editor) {
        auto& form = static_cast<TBaseMaterialForm&>(editor);
        for (int type = 0; type < form.ComboBox1->count(); ++type) {
            // The type chosen in its list with the keys, as after a click on it.
            form.ComboBox1->setFocus(Qt::MouseFocusReason);
            if (type > 0)
                QTest::keyClick(form.ComboBox1, Qt::Key_Down);
            ASSERT_EQ(form.ComboBox1->currentIndex(), type);
            ClickEveryRow(form.TreeView1);
        }
    });
    Look(QStringLiteral("Action_WorkSchedule"), [](QWidget& editor) {
        auto& form = static_cast<TScheduleManageForm&>(editor);
        for (int page : {TScheduleManageForm::SchedulePage, TScheduleManageForm::DayPage}) {
            QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, Qt::NoModifier,
                              form.FlatTabControl1->tabRect(page).center());
            ClickEveryRow(page == TScheduleManageForm::DayPage ? form.ListBox1 : form.ListBox2);
            WheelOverTheBoxes(form);
        }
    });
    Look(QStringLiteral("Action_ParamInit"), [](QWidget& editor) {
        ClickEveryRow(static_cast<TInitData_Edit&>(editor).TreeView1);
        WheelOverTheBoxes(editor);
    });

    // The element palette's batch add of every kind the design type uses, and the batch add of
    // room elements, every page of it.
    m_user->ClickItem(Item(3));
    QAction* palette = m_window->Action(QStringLiteral("Action_ADD"));
    ASSERT_TRUE(palette->isEnabled());
    for (int button = 0; button < TElement_Form::ButtonCount; ++button) {
        // The palette's command sits in the drop-down of the batch button.
        palette->trigger();
        TElement_Form* kinds = m_window->ElementPalette();
        ASSERT_NE(kinds, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
        QToolButton* kind = kinds->SpeedButton(button);
        if (!kind->isEnabled()) {
            kinds->close();
            continue;
        }
        LookBehind(kind);
    }
    Look(QStringLiteral("atc_BatchAdd"), [](QWidget& dialog) {
        auto* pages = dialog.findChild<TPageTabs*>();
        ASSERT_NE(pages, nullptr);
        for (QAbstractButton* tab : pages->findChildren<QAbstractButton*>()) {
            QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
            WheelOverTheBoxes(dialog);
        }
    });
    // The modelling window of a storey, which tells on opening that the storey's rooms have no
    // outline in the drawing yet.
    const qsizetype told = m_dialogs->MessageBoxes.size();
    m_user->ClickItem(Item(2));
    auto* storey = qobject_cast<TStoreyForm*>(m_window->OpenPage());
    ASSERT_NE(storey, nullptr);
    {
        CNextModal next([](QWidget& window) {
            ASSERT_NE(qobject_cast<TCADModelingForm*>(&window), nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            WheelOverTheBoxes(window);
            window.close();
        });
        QTest::mouseClick(storey->BMPButton2, Qt::LeftButton);
        EXPECT_TRUE(next.Ran()) << "the modelling window did not open";
    }
    for (qsizetype i = m_dialogs->MessageBoxes.size() - 1; i >= told; --i)
        if (m_dialogs->MessageBoxes.at(i).message.contains(QStringLiteral("在图纸上没有轮廓")))
            m_dialogs->MessageBoxes.removeAt(i);
    m_user->ClickItem(CTreeView2DB::Current().Root().TreeItem());

    // The project's own dialogs.
    for (const char* action : {"Action_WeatherParamInput", "Action_ProjectSummary", "Action_GroupFloor",
                               "Action_FrieshAirSystem", "Action_AirSystem", "act_structure_rework",
                               "act_structure_rework1", "atc_BatchAlter", "atc_BatchDelete", "atc_BatchCopy",
                               "act_FigureParam", "act_WindowWallCoff", "act_outsidewindowcoff",
                               "act_outsidewallcoff", "Action_OutputAndSet", "Action_RetailDesign_AirCase",
                               "Action_About"})
        Look(QString::fromLatin1(action));

    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.first().message.toStdString();
    Trigger("Action_CloseProject");
    // The weather library of the system data, every city of a few areas shown.
    Look(QStringLiteral("Action_Weather"), [](QWidget& editor) {
        auto* tree = editor.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        ASSERT_NE(tree, nullptr);
        QList<QTreeWidgetItem*> cities;
        for (QTreeWidgetItemIterator it(tree); *it && cities.size() < 40; ++it)
            if ((*it)->childCount() == 0)
                cities << *it;
        for (QTreeWidgetItem* city : cities)
            ClickRow(tree, city);
        WheelOverTheBoxes(editor);
    });

    const QMap<QString, QByteArray> librariesAfter = LibraryFiles();
    for (auto it = m_libraries.cbegin(); it != m_libraries.cend(); ++it)
        EXPECT_TRUE(librariesAfter.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
    EXPECT_EQ(SettingsRows(), m_settings) << "System/SysParam.dat changed";

    QStringList changed;
    const QMap<QString, QString> projectAfter = DatabaseRows(m_projectPath);
    for (auto it = projectAfter.cbegin(); it != projectAfter.cend(); ++it) {
        const QString table = it.key().section(QLatin1Char('#'), 0, 0);
        if (!project.contains(it.key())) {
            if (!StoredOnShowing(table, QString()))
                changed << it.key() + QStringLiteral(" added");
            continue;
        }
        for (const QString& difference : Differences(project.value(it.key()), it.value()))
            if (!StoredOnShowing(table, difference.section(QLatin1Char('='), 0, 0)))
                changed << it.key() + QStringLiteral(": ") + difference;
    }
    for (auto it = project.cbegin(); it != project.cend(); ++it)
        if (!projectAfter.contains(it.key()))
            changed << it.key() + QStringLiteral(" removed");
    // The room shown at the comfort boundaries now stores the level its page showed.
    QStringList office101;
    for (auto it = projectAfter.cbegin(); it != projectAfter.cend(); ++it)
        if (it.key().startsWith(QStringLiteral("Room#")) && it.value().contains(QStringLiteral("|Name=办公室101(")))
            office101 << it.value();
    ASSERT_EQ(office101.size(), 1);
    EXPECT_TRUE(office101[0].contains(QStringLiteral("|Comfort=舒适度等级:冷II级/热I级("))) << office101[0].toStdString();
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}
