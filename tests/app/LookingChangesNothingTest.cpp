// Looking changes nothing: the wheel passing over the lists of a page scrolls the page, and a
// walk through every page, library editor and dialog of the demonstration office, scrolling each
// with the wheel over its boxes and cancelling, leaves the libraries byte for byte and the project
// as it was but for the values its pages store on showing.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TInitData_Edit.h"
#include "climate/forms/TScheduleFram.h"
#include "climate/forms/TScheduleManageForm.h"
#include "library/forms/TBaseMaterialForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TElementParamEdit.h"
#include "pages/TRoomForm.h"
#include "platform/core/CSQLStatement.h"
#include "platform/ui/CWheelGuard.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {
class LookingChangesNothing : public DemoWindowFixture
{
protected:
    static CNodeData* Room(const QString& caption)
    {
        return CTreeView2DB::Current().Root().FindNodeByCaption(3, caption);
    }
    static QString Stored(const QString& columns, const QString& room)
    {
        return TDM_Project::Current().QueryString(CSQLStatement(
            QStringLiteral("select %1 from Room where Name = ?").arg(columns), {room}));
    }
};
} // namespace

// At 1366 x 768 the room page is taller than its place: two notches over each of 房间类型, 新风时间表
// and the people density's unit scroll the page and change neither the list nor the room. A list
// clicked first takes the wheel.
TEST_F(LookingChangesNothing, TheWheelOverTheRoomPagesListsScrollsThePageAndChangesNoValue)
{
    m_user->ShowEveryRow();
    m_user->ClickItem(Room(QStringLiteral("办公室1"))->TreeItem());
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    QApplication::processEvents(); // the page laid out in its place
    ASSERT_GT(bar->maximum(), 0) << "the room page fits: nothing to scroll";
    const QString columns = QStringLiteral("RoomType || '|' || ScheduleName || '|' || InputTypeofPeopleDensity");
    const QString before = Stored(columns, QStringLiteral("办公室1"));

    for (QComboBox* list : {page->ComboBox_RoomType, page->ScheduleFram1->Edit_ScheduleName,
                            page->Edit_InputTypeofPeopleDensity}) {
        ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
        scroll->ensureWidgetVisible(list, 0, 80);
        const int index = list->currentIndex();
        // The pointer rests where the list is; the page moves under it.
        const QPoint at = list->mapTo(scroll->viewport(), list->rect().center());
        for (int notch = 0; notch < 2; ++notch) {
            const int value = bar->value();
            MainWindowUser::WheelNotch(scroll->viewport(), at, value < bar->maximum());
            EXPECT_NE(bar->value(), value) << list->objectName().toStdString() << " notch " << notch;
        }
        EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
    }
    m_user->ClickItem(Room(QStringLiteral("会议室1"))->TreeItem());
    EXPECT_EQ(Stored(columns, QStringLiteral("办公室1")), before);

    // Clicked (its list opened and closed again), the list has the focus and takes the wheel.
    m_user->ClickItem(Room(QStringLiteral("办公室1"))->TreeItem());
    page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    QComboBox* roomType = page->ComboBox_RoomType;
    scroll->ensureWidgetVisible(roomType, 0, 80);
    QTest::mouseClick(roomType, Qt::LeftButton, Qt::NoModifier, roomType->rect().center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(roomType->hasFocus());
    const int index = roomType->currentIndex();
    MainWindowUser::WheelNotch(roomType, roomType->rect().center(), index == 0);
    EXPECT_NE(roomType->currentIndex(), index);
}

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

// Acts once on the next modal dialog that shows, from a timer of its own, so that the action may
// open dialogs of its own.
class CNextModal
{
public:
    explicit CNextModal(std::function<void(QWidget&)> step)
    {
        QWidget* before = QApplication::activeModalWidget();
        QObject::connect(&m_timer, &QTimer::timeout, [this, before, step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before || !modal->isVisible())
                return;
            m_timer.stop();
            m_ran = true;
            step(*modal);
            // A step that failed half way leaves its dialog to the test's end: close it.
            if (modal->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
        });
        m_timer.start(2);
    }
    bool Ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};

bool IsCancelCaption(QString caption)
{
    caption.remove(QLatin1Char(' ')).remove(QStringLiteral("(&C)"));
    return caption == QStringLiteral("取消") || caption == QStringLiteral("关闭");
}

// Closes the dialog with its "取消" (or "关闭") button as a hand does; Escape when it has none.
void Cancel(QWidget& dialog)
{
    for (TBMPButton* button : dialog.findChildren<TBMPButton*>())
        if (button->isVisible() && IsCancelCaption(button->Caption())) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            return;
        }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && IsCancelCaption(button->text())) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            return;
        }
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// One wheel notch down and one up over every list, spin box and tab bar on show: none changes.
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
        for (bool down : {true, false})
            if (control->isVisible() && control->rect().isValid())
                MainWindowUser::WheelNotch(control, control->rect().center(), down);
        EXPECT_EQ(state(control).toStdString(), before.toStdString())
            << where.objectName().toStdString() << " " << control->objectName().toStdString();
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

// The demonstration office, every page of its tree, every library editor with every record, and the
// dialogs that looking opens, each scrolled with the wheel over its boxes and cancelled.
class LookingAtEverything : public LookingChangesNothing
{
protected:
    LookingAtEverything() { Office = true; }

    // Opens the command's dialog, looks at it with the step and cancels it.
    void Look(const QString& action, const std::function<void(QWidget&)>& step = {})
    {
        CNextModal next([&](QWidget& dialog) {
            WheelOverTheBoxes(dialog);
            if (step)
                step(dialog);
            Cancel(dialog);
        });
        // The library commands' captions are the element bar's too: their menu items are meant.
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(action)) || m_user->Run(action)) << action.toStdString();
        if (getenv("LOOKDEBUG")) {
            const QMap<QString, QString> now = DatabaseRows(m_projectPath);
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (m_last.value(it.key()) != it.value())
                    qDebug() << action << it.key() << Differences(m_last.value(it.key()), it.value());
            m_last = now;
            const auto files = LibraryFiles();
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (m_lastFiles.value(it.key()) != it.value())
                    qDebug() << action << it.key() << "changed";
            m_lastFiles = files;
        }
        EXPECT_TRUE(next.Ran()) << action.toStdString() << " opened no dialog";
    }

    QMap<QString, QString> m_last;
    QMap<QString, QByteArray> m_lastFiles;
    QMap<QString, QByteArray> LibraryFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const char* name : {"System/SysData.dat", "System/SysParam.dat", "System/Schedule_New.dat",
                                 "lib/Material.mdb", "Project/ProjectModule.dat", "IssueData/SysData.dat"}) {
            QFile file(m_folder.File(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            files.insert(QString::fromLatin1(name), file.readAll());
        }
        return files;
    }
};

TEST_F(LookingAtEverything, LeavesTheLibrariesAsTheyWereAndTheProjectButForWhatShowingStores)
{
    const QMap<QString, QByteArray> libraries = LibraryFiles();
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
    m_user->ClickItem(items.first());
    if (getenv("LOOKDEBUG")) {
        m_last = DatabaseRows(m_projectPath);
        m_lastFiles = LibraryFiles();
        for (auto it = m_last.cbegin(); it != m_last.cend(); ++it)
            if (project.value(it.key()) != it.value())
                qDebug() << "pages" << it.key() << Differences(project.value(it.key()), it.value());
    }

    // Every library editor and every record in it.
    for (const char* action :
         {"Action_OutsidWall", "Action_InsideWall", "Action_Ceiling", "Action_Roof", "Action_Blindstory",
          "Action_OutsideWindow", "Action_OutsideDoor", "Action_GlassCurtainWall", "Action_GlassRoof",
          "Action_InsideWindow", "Action_InsideDoor", "Action_SkyWindow", "Action_Ground", "Action_Floor",
          "Action_ProjectionFloor", "Action_GapWall", "Action_BasementWall", "Action_RoomUsage",
          "Action_StoryUsage"})
        Look(QString::fromLatin1(action), [](QWidget& editor) {
            auto* tree = editor.findChild<TMetrailTree*>(QStringLiteral("MetrailTree1"));
            ASSERT_NE(tree, nullptr);
            ClickEveryRow(tree->TreeView1);
            WheelOverTheBoxes(editor);
        });
    Look(QStringLiteral("act_base_material"), [](QWidget& editor) {
        auto& form = static_cast<TBaseMaterialForm&>(editor);
        for (int type = 0; type < form.ComboBox1->count(); ++type) {
            QTest::mouseClick(form.ComboBox1, Qt::LeftButton, Qt::NoModifier, form.ComboBox1->rect().center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (type > 0)
                QTest::keyClick(form.ComboBox1, Qt::Key_Down);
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
    });

    // The project's own dialogs.
    for (const char* action : {"Action_WeatherParamInput", "Action_ProjectSummary", "Action_GroupFloor",
                               "Action_FrieshAirSystem", "Action_AirSystem", "act_structure_rework",
                               "act_structure_rework1", "atc_BatchAlter", "atc_BatchDelete", "atc_BatchCopy",
                               "act_FigureParam", "act_WindowWallCoff", "act_outsidewindowcoff",
                               "act_outsidewallcoff", "Action_OutputAndSet", "Action_About"})
        Look(QString::fromLatin1(action));

    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.first().message.toStdString();
    Trigger("Action_CloseProject");

    const QMap<QString, QByteArray> librariesAfter = LibraryFiles();
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it)
        EXPECT_TRUE(librariesAfter.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
    const QMap<QString, QString> projectAfter = DatabaseRows(m_projectPath);
    QStringList changed;
    for (auto it = projectAfter.cbegin(); it != projectAfter.cend(); ++it)
        if (project.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(": ") + Differences(project.value(it.key()), it.value()).join(QStringLiteral(", "));
    for (auto it = project.cbegin(); it != project.cend(); ++it)
        if (!projectAfter.contains(it.key()))
            changed << it.key() + QStringLiteral(" removed");
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}
