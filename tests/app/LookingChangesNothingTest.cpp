// Looking changes nothing: the wheel passing over the lists of a page scrolls the page (the walk
// through every page and dialog is LookingAtEverythingTest.cpp, on a screen with a window manager).
#include "tests/app/DemoWindowFixture.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "pages/TBuildingForm.h"
#include "pages/TStoreyForm.h"
#include "tools/CDemoProject.h"
#include "widgets/TControlEdit.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/TRoomForm.h"
#include "platform/core/CSQLStatement.h"
#include "project/CSystemGlobalData.h"
#include "tests/support/ValueOnDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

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

// One area of the storey and the building, whatever was shown or run before: the demonstration's
// meeting room heated but not cooled, its office cooled and heated, both 6 × 5 m and no area typed.
// The building area is every room's, 60 m², and the cooling index divides the total by it; the
// air-conditioned area is the office's 30 m², the heated area both rooms'. Pages viewed and runs made
// under the heating type store nothing and change none of it.
TEST_F(LookingChangesNothing, PagesAndRunsOfEveryTypeLeaveOneAreaOfTheStoreyAndTheBuilding)
{
    TDM_Project::Current().ExecSQL(CSQLStatement(QStringLiteral(
        "update Room set ACRoomQuantity = 0, ACHRoomQuantity = 0, HLRoomQuantity = 1 where Name = '会议室1'")));
    CTreeView2DB::Current().Root().ReleaseElements(true, false);
    m_user->ShowEveryRow();
    // The tree is built anew with each design type: its items are found each time.
    const auto building = [this] { return Item(1, CDemoProject::BuildingCaption()); };
    const auto storey = [&building] { return building()->Item(0); };
    const auto stored = [] {
        return TDM_Project::Current().QueryString(CSQLStatement(QStringLiteral(
            "select printf('%g %g', b.OverGroundBuildingArea, s.StoreyArea) from Building b join Storey s on s.parent_id = b.ID")));
    };
    const QString before = stored();
    const auto coolingIndex = [this, building] {
        const QStringList lines = MaximumLoads(building());
        const double total = Load(lines, QStringLiteral("总冷负荷(全热):"));
        static const QRegularExpression index(QStringLiteral("^总冷负荷\\(全热\\):.*指标\\(W/m\\^2\\):\\s*(-?[0-9.]+)"));
        for (const QString& line : lines)
            if (const QRegularExpressionMatch m = index.match(line); m.hasMatch())
                return std::pair{total, m.captured(1).toDouble()};
        ADD_FAILURE() << lines.join(QLatin1Char('\n')).toStdString();
        return std::pair{total, 0.0};
    };
    const auto pages = [this, building, storey](const char* conditioned) {
        m_user->ClickItem(building());
        auto* page = qobject_cast<TBuildingForm*>(m_window->OpenPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ControlEdit2->text(), QStringLiteral("60"));
        EXPECT_EQ(page->ControlEdit8->text(), QString::fromLatin1(conditioned));
        m_user->ClickItem(storey());
        auto* storeyPage = qobject_cast<TStoreyForm*>(m_window->OpenPage());
        ASSERT_NE(storeyPage, nullptr);
        EXPECT_EQ(storeyPage->Edit_StoreyArea->text(), QStringLiteral("60"));
        EXPECT_EQ(storeyPage->ControlEdit1->text(), QString::fromLatin1(conditioned));
    };

    ASSERT_TRUE(m_user->ChooseDesignType(3));
    pages("30");
    const auto [firstTotal, firstIndex] = coolingIndex();
    ASSERT_GT(firstTotal, 0);
    EXPECT_NEAR(firstIndex, firstTotal / 60, 0.006);

    ASSERT_TRUE(m_user->ChooseDesignType(6));
    pages("60");
    MaximumLoads(building());
    ASSERT_TRUE(m_user->ChooseDesignType(3));
    pages("30");
    const auto [total, index] = coolingIndex();
    EXPECT_EQ(total, firstTotal);
    EXPECT_EQ(index, firstIndex);
    m_user->ClickItem(Item(3, QStringLiteral("办公室1")));
    EXPECT_EQ(stored(), before);
}

// The demonstration opened and closed without a click writes nothing to its file: neither the node
// the opening selects (the project's, which the stored "" already names) nor the parameters it read.
// A file written when only looked at stops the closing of a project another program reads.
TEST_F(LookingChangesNothing, OpeningAndClosingTheProjectWritesNothingToIt)
{
    const auto bytes = [this] {
        QFile file(m_projectPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    ASSERT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    const QByteArray before = bytes();
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    EXPECT_TRUE(bytes() == before) << "the file was written";
    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select NodeFullPath from ProjectParameter")), QString());
}

// A book prints a building at least as tall as its storeys and leaves every element as it is: the
// demonstration's building of 3 m on its storey of 3.3 m, its page on show, 计算书 written, then 退出:
// the file still holds 3, and every element's row as before.
TEST_F(LookingChangesNothing, ABookLeavesTheBuildingsHeightAsTyped)
{
    // Every element's row, every value with its type, as another program reads the file.
    const auto elements = [this] {
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("elements"));
            db.setDatabaseName(m_projectPath);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open());
            for (int type = 1; type < ElementTypeCount; ++type) {
                QSqlQuery query(db);
                EXPECT_TRUE(query.exec(QStringLiteral("select * from %1 order by ID").arg(ElementTableName(type))));
                while (query.next()) {
                    QStringList values{ElementTableName(type)};
                    for (int c = 0; c < query.record().count(); ++c)
                        values << query.record().fieldName(c) + QLatin1Char('=') + query.value(c).typeName() +
                                      QLatin1Char(':') + query.value(c).toString();
                    rows << values.join(QLatin1Char('|'));
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("elements"));
        return rows;
    };
    const QString height = QStringLiteral("select BuildingHeight from Building");
    ASSERT_EQ(ValueOnDisk(m_projectPath, height), QStringLiteral("3"));
    const QStringList before = elements();
    CNodeData* building = CTreeView2DB::Current().Root().FindNodeByCaption(1, CDemoProject::BuildingCaption());
    ASSERT_NE(building, nullptr);
    m_user->ClickItem(building->TreeItem());
    const QString book = m_folder.File(QStringLiteral("User/计算书.txt"));
    m_dialogs->FilterAnswers = {3}; // a text file
    ASSERT_TRUE(WriteBookToFile(book));
    QFile printed(book);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(printed.readAll()).contains(QStringLiteral("3.30"))) << "the storey's height printed";
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
    EXPECT_EQ(ValueOnDisk(m_projectPath, height), QStringLiteral("3"));
    const QStringList after = elements();
    for (int i = 0; i < std::max(before.size(), after.size()); ++i)
        EXPECT_EQ(after.value(i).toStdString(), before.value(i).toStdString());
}
